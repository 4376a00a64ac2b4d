#include "masters/lotes/U_Existencias.h"
#include "masters/lotes/U_Lotes.h"

#include "sales/U_DatosF.h"
#include "sales/U_LotesLinea.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "app/KVR_Libreria.h"

#include "db/DataSet.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QDate>
#include <QDateTime>

namespace masters::existencias {

namespace {

QString periodoMes(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString bodidDeCodigo(const QString& codigo)
{
    return GlobalC().ConsultarCampo(codigo, QStringLiteral("BODEGA"), QStringLiteral("BODID"), QStringLiteral("CODIGO"));
}

// " AND <columna> IN (1,2)" from ids read from the database (numbers only), or "".
QString condicionBodegas(const QString& columna)
{
    QStringList ids;
    for (const QString& id : FiltroBodegas())
        ids << QString::number(id.toLongLong());
    return ids.isEmpty() ? QString() : QStringLiteral(" AND %1 IN (%2)").arg(columna, ids.join(QLatin1Char(',')));
}

} // namespace

QStringList FiltroBodegas()
{
    TGlobalC& g = GlobalC();
    QStringList ids;
    const QString predeterminada = g.TextoCargado(QStringLiteral("GBODEGA")).trimmed();
    if ((g.LeerVariable(QStringLiteral("MOSTEXISTBODPRE")) == QLatin1String("S") || g.BanderaCargada(QStringLiteral("GEXISBODPRED")))
        && !predeterminada.isEmpty()) {
        const QString id = bodidDeCodigo(predeterminada);
        if (!id.isEmpty())
            ids << id;
    }
    const QString permitidas = g.TextoCargado(QStringLiteral("GBODPERFV"));
    if (g.LeerVariable(QStringLiteral("GEXISBODPERM")) == QLatin1String("S") && !permitidas.trimmed().isEmpty()) {
        for (const QString& e : permitidas.split(QLatin1Char(','))) {
            const QString codigo = e.trimmed();
            if (codigo.isEmpty() || codigo.contains(QLatin1Char('@')))
                continue;
            const QString id = bodidDeCodigo(codigo);
            if (!id.isEmpty() && !ids.contains(id))
                ids << id;
        }
    }
    return ids;
}

void CargarExistenciaBodegas(const QString& matid)
{
    TDatosF& f = DatosF();
    db::DataSet& ds = f.TExisBod;
    ds.close();
    if (matid.trimmed().isEmpty())
        return;
    TGlobalC& g = GlobalC();
    QString articulo = matid.trimmed();
    try {
        const QString grupo = g.ConsultarCampo(
            g.ConsultarCampo(articulo, QStringLiteral("MATERIAL"), QStringLiteral("GRUPMATID"), QStringLiteral("MATID")),
            QStringLiteral("GRUPMAT"), QStringLiteral("CODIGO"), QStringLiteral("GRUPMATID"));
        if (grupo.left(3) == QLatin1String("00.") && g.LeerVariable(QStringLiteral("GREEMPCOMBOS")) == QLatin1String("S")) {
            db::Query q(&DatosC().BDActual);
            q.setSql(QStringLiteral("SELECT FIRST 1 MATIDHIJO FROM COMBOMAT WHERE MATID = :M AND PRECIOC = 1"));
            q.setParam(QStringLiteral("M"), articulo.toLongLong());
            q.open();
            articulo = q.eof() ? QStringLiteral("0") : q.field(0).asString();
            q.close();
        }
        const double divisor = lotes::DivisorUnidad(articulo);
        ds.setCommandText(
            QStringLiteral("SELECT S.MATID, S.BODID, B.CODIGO, B.NOMBRE, CAST(S.EXISTENC / CAST(:DIVISOR AS DOUBLE PRECISION) AS NUMERIC(15,3)) AS VALOR, "
                           "CAST(SUBSTRING((SELECT LIST(U.UBICACION, ', ') FROM UBICACIONXBOD U "
                           "WHERE U.MATID = S.MATID AND U.BODID = S.BODID) FROM 1 FOR 200) AS VARCHAR(200)) AS UBICACION "
                           "FROM SALMATERIAL S JOIN BODEGA B ON B.BODID = S.BODID JOIN MATERIAL M ON M.MATID = S.MATID "
                           "WHERE S.MATID = :MATID AND S.SUCID = :SUCID AND S.EXISTENC > 0 AND COALESCE(B.BODTEMP, 'N') <> 'S'") +
            condicionBodegas(QStringLiteral("S.BODID")));
        ds.clearParams();
        ds.setParam(QStringLiteral("DIVISOR"), divisor);
        ds.setParam(QStringLiteral("MATID"), articulo.toLongLong());
        ds.setParam(QStringLiteral("SUCID"), g.SucursalActual);
        ds.open();
        if (!ds.isEmpty())
            return;
        // Nothing in stock: the warehouse of the latest movement of the year that has a location.
        const int ano = g.AnoFiscal > 0 ? g.AnoFiscal : QDate::currentDate().year();
        ds.close();
        ds.setCommandText(QStringLiteral(
            "SELECT FIRST 1 D.MATID, D.BODID, B.CODIGO, B.NOMBRE, CAST(0 AS NUMERIC(15,3)) AS VALOR, "
            "CAST(U.UBICACION AS VARCHAR(200)) AS UBICACION "
            "FROM KARDEX K JOIN DEKARDEX D ON D.KARDEXID = K.KARDEXID JOIN MATERIAL M ON M.MATID = D.MATID "
            "JOIN BODEGA B ON B.BODID = D.BODID JOIN UBICACIONXBOD U ON U.MATID = D.MATID AND U.BODID = D.BODID "
            "WHERE K.CODCOMP NOT IN ('PV', 'PC', 'CT', 'TC', 'RQ', 'NE') AND (K.CODCOMP <> 'OC' OR K.PERIODO <> '00') "
            "AND K.FECASENTAD IS NOT NULL AND K.SUCID = :SUCID AND D.MATID = :MATID AND K.FECHA >= :DESDE AND K.FECHA < :HASTA "
            "AND U.UBICACION IS NOT NULL AND U.UBICACION <> '' "
            "ORDER BY K.FECHA DESC, CASE WHEN D.PRIORIDAD = '5' AND D.CANMAT < 0 THEN 6 "
            "WHEN D.PRIORIDAD IN ('6', '7', '8') THEN CAST(D.PRIORIDAD AS INTEGER) + 1 "
            "WHEN D.PRIORIDAD BETWEEN '0' AND '9' THEN CAST(D.PRIORIDAD AS INTEGER) ELSE 0 END, "
            "D.PRIORIDAD, K.KARDEXID, D.DEKARDEXID"));
        ds.clearParams();
        ds.setParam(QStringLiteral("SUCID"), g.SucursalActual);
        ds.setParam(QStringLiteral("MATID"), articulo.toLongLong());
        ds.setParam(QStringLiteral("DESDE"), QDateTime(QDate(ano, 1, 1), QTime(0, 0)));
        // The last day of the year itself is left out, as the stock views always did.
        ds.setParam(QStringLiteral("HASTA"), QDateTime(QDate(ano, 12, 31), QTime(0, 0)));
        ds.open();
    } catch (const db::Error& e) {
        dialogs::current().warning(e.message());
    }
}

bool CargarExistenciaRemota(const QString& matid)
{
    TGlobalC& g = GlobalC();
    db::DataSet& ds = DatosF().TExisBodAnt;
    ds.close();
    const QString servidor = g.LeerVariable(QStringLiteral("SIN_SERVIDORSINCRONIZA")).trimmed();
    const QString ruta = g.LeerVariable(QStringLiteral("SIN_RUTASINCRONIZA")).trimmed();
    const QString destino = servidor + QLatin1Char(':') + ruta;
    db::Database& remota = DatosC().BDAnterior;
    TDatosC::Desconectar(remota);
    try {
        // A bare path (no server) opens the database in-process.
        TDatosC::Conectar(remota, servidor.isEmpty() ? ruta : destino, g.ClaveBD);
    } catch (const db::Error&) {
        dialogs::current().warning(QStringLiteral("No se puede Conectar a ") + destino);
        return false;
    }
    const QString filtro = condicionBodegas(QStringLiteral("S.BODID"));
    if (!matid.trimmed().isEmpty()) {
        try {
            const QString codigo =
                g.ConsultarCampo(matid, QStringLiteral("MATERIAL"), QStringLiteral("CODIGO"), QStringLiteral("MATID")).trimmed();
            const QString codsuc = g.ConsultarCampo(QString::number(g.SucursalActual), QStringLiteral("SUCURSAL"),
                                                    QStringLiteral("CODSUC"), QStringLiteral("SUCID"));
            ds.setCommandText(
                QStringLiteral("SELECT S.MATID, S.BODID, B.CODIGO, B.NOMBRE, CAST(S.EXISTENC / CAST(:DIVISOR AS DOUBLE PRECISION) AS NUMERIC(15,3)) AS VALOR "
                               "FROM SALMATERIAL S JOIN BODEGA B ON B.BODID = S.BODID JOIN MATERIAL M ON M.MATID = S.MATID "
                               "JOIN SUCURSAL X ON X.SUCID = S.SUCID "
                               "WHERE M.CODIGO = :CODIGO AND X.CODSUC = :CODSUC AND S.EXISTENC > 0") +
                filtro);
            ds.clearParams();
            ds.setParam(QStringLiteral("DIVISOR"), lotes::DivisorUnidad(matid));
            ds.setParam(QStringLiteral("CODIGO"), codigo);
            ds.setParam(QStringLiteral("CODSUC"), codsuc);
            ds.open();
        } catch (const db::Error& e) {
            dialogs::current().warning(e.message());
        }
    }
    TDatosC::Desconectar(remota);
    return true;
}

void CalcularSaldosMes(db::DataSet& ds)
{
    double cantidad = 0, valor = 0;
    for (int n = 0; n <= 12; ++n) {
        const QString p = periodoMes(n);
        cantidad = ds.field(QStringLiteral("COENTCAN") + p).asFloat() + cantidad - ds.field(QStringLiteral("COSALCAN") + p).asFloat();
        valor = ds.field(QStringLiteral("COENTVAL") + p).asFloat() + valor - ds.field(QStringLiteral("COSALVAL") + p).asFloat();
        ds.field(QStringLiteral("COSACCAN") + p).setValue(cantidad);
        ds.field(QStringLiteral("COSACVAL") + p).setValue(valor);
    }
}

namespace {

void prepararTotales(db::DataSet& ds)
{
    if (ds.findField(QStringLiteral("COSACCAN00")))
        return;
    for (int n = 0; n <= 12; ++n)
        for (const char* nombre : {"COSACCAN", "COSACVAL"}) {
            db::FieldDef f;
            f.name = QLatin1String(nombre) + periodoMes(n);
            f.type = db::FieldType::Float;
            f.calculated = true;
            f.displayFormat = QStringLiteral("#,###,###,###,##0.00");
            ds.addField(f);
        }
    ds.onCalcFields = CalcularSaldosMes;
}

} // namespace

void CargarTotalesMes(const QString& matid, const QString& bodid)
{
    TDatosF& f = DatosF();
    QStringList columnas;
    for (int n = 0; n <= 12; ++n) {
        const QString p = periodoMes(n);
        for (const char* c : {"ENTCAN", "ENTVAL", "SALCAN", "SALVAL"})
            columnas << QStringLiteral("SUM(%1%2) AS CO%1%2").arg(QLatin1String(c), p);
    }
    // One warehouse: its rows of every branch are summed, as for all warehouses.
    QString sql = QStringLiteral("SELECT ") + columnas.join(QStringLiteral(", ")) +
                  QStringLiteral(" FROM SALMATERIAL WHERE MATID = :MATID");
    if (!bodid.trimmed().isEmpty())
        sql += QStringLiteral(" AND BODID = :BODID");
    int i = 0;
    for (db::DataSet* ds : {&f.TTotalesMes, &f.TTotalesMesSuc}) {
        ds->close();
        prepararTotales(*ds);
        ds->setCommandText(i == 0 ? sql : sql + QStringLiteral(" AND SUCID = :SUCID"));
        ds->clearParams();
        ds->setParam(QStringLiteral("MATID"), matid.toLongLong());
        if (!bodid.trimmed().isEmpty())
            ds->setParam(QStringLiteral("BODID"), bodid.toLongLong());
        if (i == 1)
            ds->setParam(QStringLiteral("SUCID"), GlobalC().SucursalActual);
        ds->open();
        ++i;
    }
}

SaldoDisponible CalcularSaldoDisponible(const QString& matid)
{
    SaldoDisponible s;
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral(
        "SELECT (SELECT EXISTENC FROM MATERIALSUC WHERE MATID = :M AND SUCID = :S), "
        "(SELECT SUM(D.CANMAT - D.REMTOTFAC) FROM DEKARDEX D JOIN KARDEX K ON K.KARDEXID = D.KARDEXID "
        "WHERE K.CODCOMP = 'PC' AND K.FECASENTAD IS NOT NULL AND K.FECEMI IS NULL AND K.SUCID = :S AND D.MATID = :M), "
        "(SELECT SUM(D.CANMAT - D.REMTOTFAC) FROM DEKARDEX D JOIN KARDEX K ON K.KARDEXID = D.KARDEXID "
        "WHERE K.CODCOMP = 'PV' AND K.FECASENTAD IS NOT NULL AND K.FECEMI IS NULL AND K.SUCID = :S AND D.MATID = :M), "
        "(SELECT LIST(COALESCE(D.REDESPACHO, ''), '|') FROM DEKARDEX D JOIN KARDEX K ON K.KARDEXID = D.KARDEXID "
        "WHERE K.CODCOMP = 'PV' AND K.FECASENTAD IS NOT NULL AND K.FECEMI IS NULL AND K.SUCID = :S AND D.MATID = :M "
        "AND D.REDESPACHO IS NOT NULL AND D.REDESPACHO <> ''), "
        "(SELECT FACTOR FROM MATERIAL WHERE MATID = :M) FROM RDB$DATABASE"));
    q.setParam(QStringLiteral("M"), matid.toLongLong());
    q.setParam(QStringLiteral("S"), GlobalC().SucursalActual);
    q.open();
    s.existencia = q.field(0).asFloat();
    s.porRecibir = q.field(1).asFloat();
    s.porDespachar = q.field(2).asFloat();
    // The re-dispatch column is text: each value read as a number with 3 decimals, unreadable ones as 0.
    for (const QString& t : q.field(3).asString().split(QLatin1Char('|'), Qt::SkipEmptyParts))
        s.porDespachar += app::TLib::Redondear(QStringLiteral("3"), t.trimmed().toDouble());
    const double factor = q.field(4).asFloat();
    s.factor = factor == 0 ? 1 : factor;
    q.close();
    s.disponible = s.existencia + s.porRecibir - s.porDespachar;
    return s;
}

MinMax LeerMinMax(const QString& matid, const QString& bodid)
{
    MinMax r;
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT (SELECT EXISTENC FROM SALMATERIAL WHERE MATID = :M AND BODID = :B AND SUCID = :S), "
                            "X.EXISTMIN, X.EXISTMAX FROM RDB$DATABASE LEFT JOIN MATEXBOD X "
                            "ON X.MATID = :M AND X.BODID = :B AND X.SUCID = :S"));
    q.setParam(QStringLiteral("M"), matid.toLongLong());
    q.setParam(QStringLiteral("B"), bodid.toLongLong());
    q.setParam(QStringLiteral("S"), GlobalC().SucursalActual);
    q.open();
    r.total = q.field(0).asFloat();
    if (!q.field(1).isNull())
        r.minimo = QString::number(q.field(1).asFloat(), 'g', 15);
    if (!q.field(2).isNull())
        r.maximo = QString::number(q.field(2).asFloat(), 'g', 15);
    q.close();
    return r;
}

bool GrabarMinMax(const QString& matid, const QString& bodid, const QString& minimo, const QString& maximo, QString* error)
{
    using sales::lotes::SinMiles;
    if (minimo.trimmed().isEmpty())
        return false;
    bool ok1 = false, ok2 = true;
    const double min = SinMiles(minimo).toDouble(&ok1);
    const double max = SinMiles(maximo).isEmpty() ? 0 : SinMiles(maximo).toDouble(&ok2);
    if (!ok1 || !ok2) {
        *error = QStringLiteral("Digite un valor numérico");
        return false;
    }
    DatosC().BDActual.execute(QStringLiteral("UPDATE OR INSERT INTO MATEXBOD (MATID, BODID, SUCID, EXISTMIN, EXISTMAX) "
                                             "VALUES (?, ?, ?, ?, ?) MATCHING (MATID, BODID, SUCID)"),
                              {matid.toLongLong(), bodid.toLongLong(), GlobalC().SucursalActual, min, max});
    return true;
}

} // namespace masters::existencias
