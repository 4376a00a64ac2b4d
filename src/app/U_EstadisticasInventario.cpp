#include "app/U_EstadisticasInventario.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <vector>

// The inventory console's batch-balance check, opening stock by age and the purchase and sale
// statistics of items and third parties.
namespace app::inventario {

namespace {

QString errorEstadisticasConsola(const std::exception& e)
{
    if (const auto* error = dynamic_cast<const db::Error*>(&e))
        return error->message();
    return QString::fromLocal8Bit(e.what());
}

// "ACTSALLOTE": reads the batch-item lines of the branch without a remission link and looks each
// up; it writes nothing (what to write for a line without its companion row was never settled),
// and asks for an inventory recalculation.
void InicializarSaldoLotesCore()
{
    dialogs::Dialogs& d = dialogs::current();
    auto progreso = d.progress(QStringLiteral("Ejecutar Comando"), 2);
    progreso->setMessage(QStringLiteral("Inicializando Saldo de Lotes"));
    progreso->setItem(QStringLiteral("Un momento por favor ..."));
    progreso->setPosition(0);
    progreso->step();
    try {
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral(
            "SELECT D.DEKARDEXID, (SELECT COUNT(*) FROM DEKARDEXSELF X WHERE X.DEKARDEXID = D.DEKARDEXID) "
            "FROM MATERIALSUC MS JOIN MATERIAL M ON M.MATID = MS.MATID JOIN DEKARDEX D ON D.MATID = M.MATID "
            "LEFT JOIN DEKARDEXSELF DS ON DS.DEKARDEXID = D.DEKARDEXID JOIN KARDEX K ON K.KARDEXID = D.KARDEXID "
            "WHERE M.TIPSERIAL = 'L' AND DS.REMISIONID IS NULL AND MS.SUCID = :SUCID "
            "AND K.CODCOMP NOT IN ('CT', 'PV', 'PC', 'RQ') ORDER BY M.MATID, D.KARDEXID"));
        q.setParam(QStringLiteral("SUCID"), GlobalC().SucursalActual);
        std::vector<long long> lineas;
        for (q.open(); !q.eof(); q.next())
            lineas.push_back(q.field(0).asInteger());
        q.close();
        progreso->step();
        progreso->setMaximum(int(lineas.size()));
        progreso->setPosition(0);
        for (size_t i = 0; i < lineas.size(); ++i)
            progreso->step();
    } catch (const std::exception& e) {
        progreso->finish();
        d.error(errorEstadisticasConsola(e));
        return;
    }
    d.information(QStringLiteral("Proceso de Asignación de Saldos de Lotes Finalizado con Exito. \r\n"
                                 "Advertencia: Debe Recalcular el Inventario "));
    progreso->finish();
}

// "INVEDAD": the branch's opening stock by age, all of it in the oldest range, from the posted
// opening notes; one transaction.
void InventarioPorEdadesCore()
{
    dialogs::Dialogs& d = dialogs::current();
    db::Database& bd = DatosC().BDActual;
    const long long sucid = GlobalC().SucursalActual;
    auto progreso = d.progress(QStringLiteral("Ejecutar Comando"), 2);
    progreso->setMessage(QStringLiteral("Actualizando Saldos Iniciales de Inv. por Edades ..."));
    progreso->setPosition(0);
    db::TransactionGuard tx(bd, GlobalC().TD1);
    try {
        bd.execute(QStringLiteral("DELETE FROM INIINVEDAD WHERE SUCID = ?"), {sucid});
        progreso->step();
        bd.execute(QStringLiteral(
                       "INSERT INTO INIINVEDAD (MATID, BODID, SUCID, CANT30, CANT60, CANT90, CANT120, CANTMAS) "
                       "SELECT D.MATID, D.BODID, ?, 0, 0, 0, 0, ROUND(SUM(COALESCE(D.CANMAT, 0)), 3) FROM DEKARDEX D "
                       "JOIN KARDEX K ON K.KARDEXID = D.KARDEXID WHERE K.CODCOMP = 'NI' AND K.PERIODO = '00' "
                       "AND K.SUCID = ? AND K.FECASENTAD IS NOT NULL AND D.MATID IS NOT NULL AND D.BODID IS NOT NULL "
                       "GROUP BY D.MATID, D.BODID"),
                   {sucid, sucid});
        progreso->step();
        tx.commit();
        progreso->finish();
        d.information(QStringLiteral("Saldos Iniciales de Inv. por Edades Actualizados."));
    } catch (const std::exception& e) {
        if (tx.active())
            tx.rollback();
        progreso->finish();
        d.error(errorEstadisticasConsola(e));
    }
}

// The unit price of a line: a package line priced per base unit.
QString precioUnitarioEst(const QString& precio)
{
    return QStringLiteral("IIF(D.TIPUND = 'M' AND D.CANMAT > 0, ROUND(D.CANLISTA * %1 / D.CANMAT, 2), %1)").arg(precio);
}

// The last posted line of kind `codcomp` of every item (adjustment prefix left out), newest first
// by date, priority, prefix, number and line.
QString ultimaLineaEst(const QString& precio)
{
    return QStringLiteral(
               "SELECT D.MATID, K.CLIENTE, K.FECHA, D.CANMAT, %1 AS PRECIO, ROW_NUMBER() OVER (PARTITION BY D.MATID "
               "ORDER BY K.FECHA DESC, D.PRIORIDAD DESC, K.CODPREFIJO DESC, K.NUMERO DESC, D.DEKARDEXID DESC) AS N "
               "FROM DEKARDEX D JOIN KARDEX K ON K.KARDEXID = D.KARDEXID WHERE K.CODCOMP = :CODCOMP "
               "AND K.FECASENTAD IS NOT NULL AND COALESCE(K.CODPREFIJO, '') <> :AJUSTE")
        .arg(precioUnitarioEst(precio));
}

struct LadoEst {
    const char* codcomp;
    const char* precio;          // price column of this company's lines
    const char* tercero;         // MATERIALSUC columns
    const char* fecha;
    const char* cantidad;
    const char* valor;
    const char* fechaTercero;    // TERCEROS columns
    const char* valorTercero;
    const char* numeroTercero;
};

const LadoEst kLadosEst[] = {
    {"FC", "D.PRECIOBASE", "ULTPRO", "FECULTPROV", "CANULTPROV", "PRECULTPROV", "FECHULTCOM", "VRULTCOM", "NROULTCOM"},
    {"FV", "D.PRECIONETO", "ULTCLI", "FECULTCLI", "CANULTCLI", "PRECULTCLI", "FECHULTVEN", "VRULTVEN", "NROULTVEN"},
};

// One grouped statement per side for the items of the branch.
void articulosEst(db::Database& bd, const LadoEst& l, long long sucid, const QString& ajuste)
{
    db::Query q(&bd);
    q.setSql(QStringLiteral("MERGE INTO MATERIALSUC S USING (SELECT * FROM (%1) U WHERE U.N = 1) U "
                            "ON S.MATID = U.MATID AND S.SUCID = :SUCID WHEN MATCHED THEN UPDATE SET "
                            "%2 = U.CLIENTE, %3 = U.FECHA, %4 = U.CANMAT, %5 = U.PRECIO")
                 .arg(ultimaLineaEst(QLatin1String(l.precio)), QLatin1String(l.tercero), QLatin1String(l.fecha),
                      QLatin1String(l.cantidad), QLatin1String(l.valor)));
    q.setParam(QStringLiteral("CODCOMP"), QLatin1String(l.codcomp));
    q.setParam(QStringLiteral("AJUSTE"), ajuste);
    q.setParam(QStringLiteral("SUCID"), sucid);
    q.execute();
}

// One grouped statement per side for the third parties: their last document of the branch.
void tercerosEst(db::Database& bd, const LadoEst& l, long long sucid)
{
    db::Query q(&bd);
    q.setSql(QStringLiteral(
                 "MERGE INTO TERCEROS T USING (SELECT * FROM (SELECT K.CLIENTE, K.FECHA, K.TOTAL, "
                 "SUBSTRING(TRIM(COALESCE(K.CODPREFIJO, '')) || TRIM(COALESCE(K.NUMERO, '')) FROM 1 FOR 10) AS NRO, "
                 "ROW_NUMBER() OVER (PARTITION BY K.CLIENTE ORDER BY K.FECHA DESC, K.CODPREFIJO DESC, K.NUMERO DESC) AS N "
                 "FROM KARDEX K WHERE K.CODCOMP = :CODCOMP AND K.SUCID = :SUCID AND K.FECASENTAD IS NOT NULL "
                 "AND K.CLIENTE IS NOT NULL) U WHERE U.N = 1) U ON T.TERID = U.CLIENTE "
                 "WHEN MATCHED THEN UPDATE SET %1 = U.FECHA, %2 = U.TOTAL, %3 = U.NRO")
                 .arg(QLatin1String(l.fechaTercero), QLatin1String(l.valorTercero), QLatin1String(l.numeroTercero)));
    q.setParam(QStringLiteral("CODCOMP"), QLatin1String(l.codcomp));
    q.setParam(QStringLiteral("SUCID"), sucid);
    q.execute();
}

// The previous-year fallback of the items that have no line of that side here and never had one.
void articulosAnteriorEst(db::Database& bd, db::Database& ant, const LadoEst& l, long long sucid, const QString& ajuste)
{
    struct Pendiente {
        long long matid;
        QString codigo;
    };
    std::vector<Pendiente> pendientes;
    {
        db::Query q(&bd);
        q.setSql(QStringLiteral("SELECT S.MATID, M.CODIGO FROM MATERIALSUC S JOIN MATERIAL M ON M.MATID = S.MATID "
                                "WHERE S.SUCID = :SUCID AND S.%1 IS NULL").arg(QLatin1String(l.fecha)));
        q.setParam(QStringLiteral("SUCID"), sucid);
        for (q.open(); !q.eof(); q.next())
            pendientes.push_back({q.field(0).asInteger(), q.field(1).asString()});
        q.close();
    }
    db::Query linea(&ant);
    linea.setSql(QStringLiteral("SELECT FIRST 1 T.NIT, K.FECHA, D.CANMAT, %1 FROM DEKARDEX D "
                                "JOIN KARDEX K ON K.KARDEXID = D.KARDEXID JOIN MATERIAL M ON M.MATID = D.MATID "
                                "LEFT JOIN TERCEROS T ON T.TERID = K.CLIENTE WHERE K.CODCOMP = :CODCOMP "
                                "AND K.FECASENTAD IS NOT NULL AND COALESCE(K.CODPREFIJO, '') <> :AJUSTE AND M.CODIGO = :CODIGO "
                                "ORDER BY K.FECHA DESC, D.PRIORIDAD DESC, K.CODPREFIJO DESC, K.NUMERO DESC, D.DEKARDEXID DESC")
                     .arg(precioUnitarioEst(QStringLiteral("D.PRECIOBASE"))));
    db::Query previa(&ant);
    previa.setSql(QStringLiteral("SELECT %1, %2, %3, %4 FROM MATERIALSUC WHERE MATID = :MATID AND SUCID = :SUCID")
                      .arg(QLatin1String(l.tercero), QLatin1String(l.fecha), QLatin1String(l.cantidad), QLatin1String(l.valor)));
    db::Query escribir(&bd);
    escribir.setSql(QStringLiteral("UPDATE MATERIALSUC SET %1 = :TERID, %2 = :FECHA, %3 = :CANT, %4 = :PRECIO "
                                   "WHERE MATID = :MATID AND SUCID = :SUCID")
                        .arg(QLatin1String(l.tercero), QLatin1String(l.fecha), QLatin1String(l.cantidad), QLatin1String(l.valor)));
    for (const Pendiente& p : pendientes) {
        try {
            linea.setParam(QStringLiteral("CODCOMP"), QLatin1String(l.codcomp));
            linea.setParam(QStringLiteral("AJUSTE"), ajuste);
            linea.setParam(QStringLiteral("CODIGO"), p.codigo);
            linea.open();
            escribir.setParam(QStringLiteral("MATID"), p.matid);
            escribir.setParam(QStringLiteral("SUCID"), sucid);
            if (!linea.eof()) {
                const QString nit = linea.field(0).asString();
                const QVariant fecha = linea.field(1).value(), cant = linea.field(2).value(), precio = linea.field(3).value();
                linea.close();
                const QString terid = GlobalC().ConsultarCampo(nit, QStringLiteral("TERCEROS"), QStringLiteral("TERID"),
                                                               QStringLiteral("NIT")).trimmed();
                if (terid.isEmpty())
                    continue;
                escribir.setParam(QStringLiteral("TERID"), terid.toLongLong());
                escribir.setParam(QStringLiteral("FECHA"), fecha);
                escribir.setParam(QStringLiteral("CANT"), cant);
                escribir.setParam(QStringLiteral("PRECIO"), precio);
                escribir.execute();
                continue;
            }
            linea.close();
            previa.setParam(QStringLiteral("MATID"), p.matid);
            previa.setParam(QStringLiteral("SUCID"), sucid);
            previa.open();
            const bool copia = !previa.eof() && !previa.field(1).isNull();
            escribir.setParam(QStringLiteral("TERID"), copia ? previa.field(0).value() : QVariant());
            escribir.setParam(QStringLiteral("FECHA"), copia ? previa.field(1).value() : QVariant());
            escribir.setParam(QStringLiteral("CANT"), copia ? previa.field(2).value() : QVariant(0.0));
            escribir.setParam(QStringLiteral("PRECIO"), copia ? previa.field(3).value() : QVariant(0.0));
            previa.close();
            escribir.execute();
        } catch (const db::Error& e) {
            // errors of the fallback are skipped, but a lost connection ends the run
            if (e.isConnectionLost())
                throw;
        }
    }
}

// The previous-year fallback of the third parties without a document of that side here.
void tercerosAnteriorEst(db::Database& bd, db::Database& ant, const LadoEst& l, long long sucid)
{
    std::vector<long long> pendientes;
    {
        db::Query q(&bd);
        q.setSql(QStringLiteral("SELECT TERID FROM TERCEROS WHERE %1 IS NULL").arg(QLatin1String(l.fechaTercero)));
        for (q.open(); !q.eof(); q.next())
            pendientes.push_back(q.field(0).asInteger());
        q.close();
    }
    db::Query doc(&ant);
    doc.setSql(QStringLiteral("SELECT FIRST 1 FECHA, TOTAL, SUBSTRING(TRIM(COALESCE(CODPREFIJO, '')) || "
                              "TRIM(COALESCE(NUMERO, '')) FROM 1 FOR 10) FROM KARDEX WHERE CODCOMP = :CODCOMP AND "
                              "SUCID = :SUCID AND CLIENTE = :TERID AND FECASENTAD IS NOT NULL "
                              "ORDER BY FECHA DESC, CODPREFIJO DESC, NUMERO DESC"));
    db::Query previa(&ant);
    previa.setSql(QStringLiteral("SELECT %1, %2, %3 FROM TERCEROS WHERE TERID = :TERID")
                      .arg(QLatin1String(l.fechaTercero), QLatin1String(l.valorTercero), QLatin1String(l.numeroTercero)));
    db::Query escribir(&bd);
    escribir.setSql(QStringLiteral("UPDATE TERCEROS SET %1 = :FECHA, %2 = :VALOR, %3 = :NRO WHERE TERID = :TERID")
                        .arg(QLatin1String(l.fechaTercero), QLatin1String(l.valorTercero), QLatin1String(l.numeroTercero)));
    for (long long terid : pendientes) {
        try {
            QVariantList valores;
            doc.setParam(QStringLiteral("CODCOMP"), QLatin1String(l.codcomp));
            doc.setParam(QStringLiteral("SUCID"), sucid);
            doc.setParam(QStringLiteral("TERID"), terid);
            doc.open();
            if (!doc.eof())
                valores = {doc.field(0).value(), doc.field(1).value(), doc.field(2).value()};
            doc.close();
            if (valores.isEmpty()) {
                previa.setParam(QStringLiteral("TERID"), terid);
                previa.open();
                if (!previa.eof() && !previa.field(0).isNull())
                    valores = {previa.field(0).value(), previa.field(1).value(), previa.field(2).value()};
                previa.close();
            }
            if (valores.isEmpty())
                continue;
            escribir.setParam(QStringLiteral("FECHA"), valores[0]);
            escribir.setParam(QStringLiteral("VALOR"), valores[1]);
            escribir.setParam(QStringLiteral("NRO"), valores[2]);
            escribir.setParam(QStringLiteral("TERID"), terid);
            escribir.execute();
        } catch (const db::Error& e) {
            if (e.isConnectionLost())
                throw;
        }
    }
}

} // namespace

void ActualizarEstadisticas()
{
    TGlobalC& g = GlobalC();
    dialogs::Dialogs& d = dialogs::current();
    const QString actual = g.LeerVariable(QStringLiteral("GRUTAEMPANTREP"));
    const QString ruta = d.input(QStringLiteral("Ruta Empresa Anterior"), QStringLiteral("Digite la ruta de la Empresa Año Anterior."), actual)
                             .value_or(QString())
                             .trimmed();
    db::Database& ant = DatosC().BDAnterior;
    if (!ruta.isEmpty()) {
        try {
            ant.close();
            db::ConnectionParams p = DatosC().BDActual.params();
            p.database = ruta;  // a path, or host:path on a server
            ant.open(p);
        } catch (const std::exception&) {
            d.warning(QStringLiteral("No se pudo conectar con ") + ruta);
            return;
        }
    }
    const long long sucid = g.SucursalActual;
    QString ajuste = g.Cargado(QStringLiteral("GPREFIJOAD")).texto;
    if (ajuste.isEmpty())
        ajuste = g.LeerVariable(QStringLiteral("GPREFIJOAD"));
    ajuste = ajuste.trimmed();
    db::Database& bd = DatosC().BDActual;
    auto progreso = d.progress(QStringLiteral("Ejecutar Comando"), 4);
    progreso->setMessage(QStringLiteral("Actualizando Estadisticas de Artículos ..."));
    progreso->setItem(QStringLiteral("Un momento por favor"));
    progreso->setPosition(0);
    db::TransactionGuard tx(bd, g.TD1);
    try {
        for (const LadoEst& l : kLadosEst) {
            articulosEst(bd, l, sucid, ajuste);
            if (!ruta.isEmpty())
                articulosAnteriorEst(bd, ant, l, sucid, ajuste);
            progreso->step();
        }
        progreso->setMessage(QStringLiteral("Actualizando Estadisticas de Clientes ..."));
        for (const LadoEst& l : kLadosEst) {
            tercerosEst(bd, l, sucid);
            if (!ruta.isEmpty())
                tercerosAnteriorEst(bd, ant, l, sucid);
            progreso->step();
        }
        tx.commit();
    } catch (const std::exception& e) {
        if (tx.active())
            tx.rollback();
        progreso->finish();
        d.error(errorEstadisticasConsola(e));
        return;
    }
    progreso->finish();
    d.information(QStringLiteral("Proceso de Actualizar Estadisticas Culminado con Exito"));
}

void InicializarSaldoLotes()
{
    InicializarSaldoLotesCore();
}

void InventarioPorEdades()
{
    InventarioPorEdadesCore();
}

} // namespace app::inventario
