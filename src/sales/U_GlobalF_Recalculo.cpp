#include "sales/U_GlobalF.h"
#include "sales/U_GlobalF_Comun.h"

#include "sales/U_DatosF.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QHash>
#include <array>
#include <QSet>
#include <map>
#include <optional>
#include <tuple>

namespace recalculoinv {

using sales::comun::condicionIds;
using sales::comun::enlazarIds;
using sales::comun::redondear;

// Quantities and values of one item in one warehouse, by period "00" to "12".
struct Mes {
    double entCan = 0, entVal = 0, salCan = 0, salVal = 0, remVal = 0;
};
using Clave = std::pair<long long, long long>;  // item, warehouse
using Meses = std::map<Clave, std::array<Mes, 13>>;

int periodo(const QString& texto)
{
    bool ok = false;
    const int p = texto.trimmed().toInt(&ok);
    return ok && p >= 0 && p <= 12 ? p : -1;
}

QString dos(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The date of the latest cost voucher as the module keeps it; invalid when none.
QDate fechaCostos(const QString& texto, const QString& formato)
{
    QDate f = QDate::fromString(texto.trimmed(), formato);
    if (!f.isValid())
        f = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    return f;
}

// Condition that leaves out the documents of the additional-cost prefix when the setting asks it.
QString sinPrefijoAdicional(QString* prefijo)
{
    *prefijo = TGlobalF::Ajuste(QStringLiteral("GPREFIJOAD")).trimmed();
    if (TGlobalF::Ajuste(QStringLiteral("GChkNoSumAdUlPreCom")) != QLatin1String("S") || prefijo->isEmpty())
        return QString();
    return QStringLiteral(" AND COALESCE(K.CODPREFIJO, '') <> :PAD");
}

void leerMovimientos(db::Database& bd, const QList<qlonglong>& ids, long long sucid, const QDate& inicio, Meses& meses)
{
    QString prefijo;
    const QString adicional = sinPrefijoAdicional(&prefijo);
    const QString entrada = QStringLiteral(
        "((K.CODCOMP IN ('RE', 'FC', 'DV', 'PT', 'TR') AND D.CANMAT >= 0) "
        "OR (K.CODCOMP = 'NI' AND (D.CANMAT > 0 OR (D.CANMAT = 0 AND D.PARCOSTO > 0)))) "
        "AND (COALESCE(D.CONREM, '') <> 'S' OR K.CODCOMP IN ('RE', 'DV'))");
    const QString salida = QStringLiteral(
        "(K.CODCOMP IN ('RS', 'FV', 'PS', 'DC', 'CO', 'OC') "
        "OR (K.CODCOMP = 'NI' AND (D.CANMAT < 0 OR (D.CANMAT = 0 AND D.PARCOSTO < 0))) "
        "OR (K.CODCOMP = 'TR' AND D.CANMAT < 0)) "
        "AND (COALESCE(D.CONREM, '') <> 'S' OR K.CODCOMP = 'RS') AND NOT (K.CODCOMP = 'OC' AND K.PERIODO = '00')");
    const QString signo = QStringLiteral("(CASE WHEN K.CODCOMP IN ('NI', 'TR') THEN -1 ELSE 1 END)");
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT D.MATID, D.BODID, K.PERIODO, "
                            "SUM(CASE WHEN %1 THEN D.CANMAT ELSE 0 END), SUM(CASE WHEN %1 THEN D.PARCOSTO ELSE 0 END), "
                            "SUM(CASE WHEN %2 THEN D.CANMAT * %3 ELSE 0 END), SUM(CASE WHEN %2 THEN D.PARCOSTO * %3 ELSE 0 END) "
                            "FROM DEKARDEX D JOIN KARDEX K ON K.KARDEXID = D.KARDEXID "
                            "WHERE K.FECASENTAD IS NOT NULL AND K.SUCID = :S AND K.FECHA >= :F AND D.BODID IS NOT NULL")
                 .arg(entrada, salida, signo) +
             condicionIds(QStringLiteral("D.MATID"), ids) + adicional +
             QStringLiteral(" GROUP BY D.MATID, D.BODID, K.PERIODO"));
    q.setParam(QStringLiteral("S"), sucid);
    q.setParam(QStringLiteral("F"), QDateTime(inicio, QTime(0, 0)));
    enlazarIds(q, ids);
    if (!adicional.isEmpty())
        q.setParam(QStringLiteral("PAD"), prefijo);
    q.open();
    for (; !q.eof(); q.next()) {
        const int p = periodo(q.field(2).asString());
        if (p < 0)
            continue;
        Mes& m = meses[{q.field(0).asInt64(), q.field(1).asInt64()}][p];
        m.entCan += q.field(3).asFloat();
        m.entVal += q.field(4).asFloat();
        m.salCan += q.field(5).asFloat();
        m.salVal += q.field(6).asFloat();
    }
    q.close();

    // The cost of remitted goods invoiced by a purchase, with no date bound.
    db::Query r(&bd);
    r.setSql(QStringLiteral("SELECT D.MATID, D.BODID, K.PERIODO, SUM(D.CANLISTA * D.PRECIOEXCENTO) "
                            "FROM DEKARDEX D JOIN KARDEX K ON K.KARDEXID = D.KARDEXID "
                            "JOIN DEKARDEXSELF S ON S.DEKARDEXID = D.DEKARDEXID "
                            "WHERE K.CODCOMP = 'FC' AND K.FECASENTAD IS NOT NULL AND K.SUCID = :S "
                            "AND S.REMISIONID IS NOT NULL AND D.BODID IS NOT NULL") +
             condicionIds(QStringLiteral("D.MATID"), ids) + adicional +
             QStringLiteral(" GROUP BY D.MATID, D.BODID, K.PERIODO"));
    r.setParam(QStringLiteral("S"), sucid);
    enlazarIds(r, ids);
    if (!adicional.isEmpty())
        r.setParam(QStringLiteral("PAD"), prefijo);
    r.open();
    for (; !r.eof(); r.next()) {
        const int p = periodo(r.field(2).asString());
        if (p >= 0)
            meses[{r.field(0).asInt64(), r.field(1).asInt64()}][p].remVal += r.field(3).asFloat();
    }
    r.close();
}

// Items whose group code begins with "00.": services, whose quantities and values count as zero.
QSet<long long> servicios(db::Database& bd, const QList<qlonglong>& ids)
{
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT M.MATID FROM MATERIAL M JOIN GRUPMAT G ON G.GRUPMATID = M.GRUPMATID "
                            "WHERE G.CODIGO STARTING WITH '00.'") +
             condicionIds(QStringLiteral("M.MATID"), ids));
    enlazarIds(q, ids);
    q.open();
    QSet<long long> r;
    for (; !q.eof(); q.next())
        r.insert(q.field(0).asInt64());
    return r;
}

// The monthly balance rows and the branch stock they add up to.
void escribirSaldos(db::Database& bd, long long sucid, const Meses& meses, const QSet<long long>& sinCantidad)
{
    TGlobalC& g = GlobalC();
    QStringList columnas{QStringLiteral("MATID"), QStringLiteral("BODID"), QStringLiteral("SUCID"), QStringLiteral("EXISTENC")};
    for (int p = 0; p <= 12; ++p)
        columnas << QStringLiteral("ENTCAN") + dos(p) << QStringLiteral("ENTVAL") + dos(p) << QStringLiteral("SALCAN") + dos(p)
                 << QStringLiteral("SALVAL") + dos(p);
    for (int p = 1; p <= 12; ++p)
        columnas << QStringLiteral("SANCAN") + dos(p) << QStringLiteral("SANVAL") + dos(p);
    QStringList marcas;
    for (int i = 0; i < columnas.size(); ++i)
        marcas << QStringLiteral("?");
    const QString insertar = QStringLiteral("INSERT INTO SALMATERIAL (%1) VALUES (%2)")
                                 .arg(columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
    std::map<long long, double> existencias;
    for (const auto& [clave, porMes] : meses) {
        const bool cero = sinCantidad.contains(clave.first);
        QVariantList valores{clave.first, clave.second, sucid, 0.0};
        QVariantList saldos;
        double cantidad = 0, valor = 0;
        for (int p = 0; p <= 12; ++p) {
            const Mes& m = porMes[p];
            const double ec = cero ? 0 : redondear(m.entCan, 4);
            const double ev = cero ? 0 : redondear(m.entVal, 2) + redondear(m.remVal, 2);
            const double sc = cero ? 0 : redondear(m.salCan, 4);
            const double sv = cero ? 0 : redondear(m.salVal, 2);
            valores << ec << ev << sc << sv;
            cantidad = redondear(cantidad + ec - sc, 4);
            valor = redondear(valor + ev - sv, 2);
            if (p < 12)
                saldos << cantidad << valor;
        }
        valores[3] = cantidad;
        valores += saldos;
        try {
            bd.execute(insertar, valores);
        } catch (const db::Error& e) {
            g.EscribirAdvertencia(QStringLiteral(": Advertencia al calcular valores: ") + e.message());
            continue;
        }
        existencias[clave.first] += cantidad;
    }
    for (const auto& [matid, cantidad] : existencias) {
        if (bd.execute(QStringLiteral("UPDATE MATERIALSUC SET EXISTENC = COALESCE(EXISTENC, 0) + ? WHERE MATID = ? AND SUCID = ?"),
                       {cantidad, matid, sucid}) == 0)
            bd.execute(QStringLiteral("INSERT INTO MATERIALSUC (MATID, SUCID, EXISTENC) VALUES (?, ?, ?)"),
                       {matid, sucid, cantidad});
    }
}

// Year-end average cost of every item and branch from its balance rows.
void costoDeSaldos(db::Database& bd, const QList<qlonglong>& ids)
{
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT MATID, SUCID, SUM(SANCAN12 + ENTCAN12 - SALCAN12), SUM(SANVAL12 + ENTVAL12 - SALVAL12) "
                            "FROM SALMATERIAL WHERE 1 = 1") +
             condicionIds(QStringLiteral("MATID"), ids) + QStringLiteral(" GROUP BY MATID, SUCID"));
    enlazarIds(q, ids);
    q.open();
    std::vector<std::tuple<long long, long long, double, double>> filas;
    for (; !q.eof(); q.next())
        filas.emplace_back(q.field(0).asInt64(), q.field(1).asInt64(), q.field(2).asFloat(), q.field(3).asFloat());
    q.close();
    for (const auto& [matid, sucid, cantidad, valor] : filas) {
        if (cantidad != 0)
            bd.execute(QStringLiteral("UPDATE MATERIALSUC SET COSTO = ? WHERE MATID = ? AND SUCID = ?"),
                       {redondear(valor / cantidad, 2), matid, sucid});
        else
            bd.execute(QStringLiteral("UPDATE MATERIALSUC SET COSTO = 0, COSTOFICAL = 0 WHERE MATID = ? AND SUCID = ?"),
                       {matid, sucid});
    }
}

// What of each remission line later documents of the branch took, and what of each order line
// they delivered.
void saldosRemisiones(db::Database& bd, const QList<qlonglong>& ids, long long sucid)
{
    TGlobalC& g = GlobalC();
    // Only lines of the branch's documents start again from zero: the balances of other branches'
    // remissions are theirs to rebuild.
    db::Query z(&bd);
    z.setSql(QStringLiteral("UPDATE DEKARDEX D SET D.REMTOTFAC = 0 WHERE EXISTS (SELECT 1 FROM KARDEX K "
                            "WHERE K.KARDEXID = D.KARDEXID AND K.SUCID = :S)") +
             condicionIds(QStringLiteral("D.MATID"), ids));
    z.setParam(QStringLiteral("S"), sucid);
    enlazarIds(z, ids);
    z.execute();

    const bool soloFacturas = TGlobalF::Ajuste(QStringLiteral("GNOREACTRSENDV")) == QLatin1String("S");
    const QString suma = soloFacturas ? QStringLiteral("SUM(CASE WHEN K.CODCOMP IN ('FV', 'FC', 'RE', 'RS') THEN D.CANMAT ELSE 0 END)")
                                      : QStringLiteral("SUM(CASE WHEN K.CODCOMP IN ('CT', 'TC', 'PC', 'PV') THEN 0 "
                                                       "WHEN K.CODCOMP = 'DV' THEN -D.CANMAT ELSE D.CANMAT END)");
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT S.REMISIONID, RK.CODCOMP, RK.CODPREFIJO, RK.NUMERO, M.CODIGO, ") + suma +
             QStringLiteral(" FROM DEKARDEXSELF S JOIN DEKARDEX D ON D.DEKARDEXID = S.DEKARDEXID "
                            "JOIN KARDEX K ON K.KARDEXID = D.KARDEXID "
                            "JOIN DEKARDEX R ON R.DEKARDEXID = S.REMISIONID JOIN KARDEX RK ON RK.KARDEXID = R.KARDEXID "
                            "LEFT JOIN MATERIAL M ON M.MATID = R.MATID "
                            "WHERE K.FECASENTAD IS NOT NULL AND K.SUCID = :S") +
             condicionIds(QStringLiteral("R.MATID"), ids) +
             QStringLiteral(" GROUP BY S.REMISIONID, RK.CODCOMP, RK.CODPREFIJO, RK.NUMERO, M.CODIGO"));
    q.setParam(QStringLiteral("S"), sucid);
    enlazarIds(q, ids);
    q.open();
    struct Remision {
        long long id;
        QString clase, etiqueta, codigo;
        double cantidad;
    };
    std::vector<Remision> remisiones;
    for (; !q.eof(); q.next())
        remisiones.push_back({q.field(0).asInt64(), q.field(1).asString().trimmed(),
                              q.field(1).asString().trimmed() + QLatin1Char(' ') + q.field(2).asString().trimmed() +
                                  q.field(3).asString().trimmed(),
                              q.field(4).asString().trimmed(), q.field(5).asFloat()});
    q.close();
    for (const Remision& r : remisiones) {
        if (r.clase == QLatin1String("DV"))
            continue;
        try {
            bd.execute(QStringLiteral("UPDATE DEKARDEX SET REMTOTFAC = ? WHERE DEKARDEXID = ?"), {r.cantidad, r.id});
        } catch (const db::Error& e) {
            g.EscribirAdvertencia(QStringLiteral(": Inconsistencias al calcular Saldos de Remisiones ") + r.etiqueta +
                                  QStringLiteral(" en el ") + r.codigo + QLatin1Char(' ') + e.message());
        }
    }

    db::Query p(&bd);
    p.setSql(QStringLiteral("SELECT S.PEDIDOID, SUM(D.CANMAT) FROM DEKARDEXSELF S "
                            "JOIN DEKARDEX D ON D.DEKARDEXID = S.DEKARDEXID JOIN KARDEX K ON K.KARDEXID = D.KARDEXID "
                            "JOIN DEKARDEX P ON P.DEKARDEXID = S.PEDIDOID "
                            "WHERE K.FECASENTAD IS NOT NULL AND K.SUCID = :S AND K.CODCOMP NOT IN ('CT', 'TC')") +
             condicionIds(QStringLiteral("P.MATID"), ids) + QStringLiteral(" GROUP BY S.PEDIDOID"));
    p.setParam(QStringLiteral("S"), sucid);
    enlazarIds(p, ids);
    p.open();
    std::vector<std::pair<long long, double>> pedidos;
    for (; !p.eof(); p.next())
        pedidos.emplace_back(p.field(0).asInt64(), p.field(1).asFloat());
    p.close();
    for (const auto& [id, cantidad] : pedidos)
        bd.execute(QStringLiteral("UPDATE DEKARDEX SET REMTOTFAC = ? WHERE DEKARDEXID = ?"), {cantidad, id});
}

} // namespace recalculoinv

void TGlobalF::RecalcularInventario(const QString& matids, const QString& sucid)
{
    using namespace sales::comun;
    TGlobalC& g = GlobalC();
    dialogs::Dialogs& dlg = dialogs::current();
    const QList<qlonglong> ids = listaIds(matids);
    if (matids.trimmed().isEmpty() && !dlg.confirm(QStringLiteral("Recalcular Inventario")))
        return;
    const long long sucursal = sucid.trimmed().toLongLong();
    db::Database& bd = DatosC().BDActual;
    auto progreso = dlg.progress(QStringLiteral("Recalculando Inventario"), 15);

    // Posting periods follow the documents' dates (periods "00" and "13" are the opening and closing ones).
    progreso->setMessage(QStringLiteral("Verificando Periodo de los movimientos..."));
    progreso->setItem(QStringLiteral("Un momento por favor..."));
    const QString mesFecha = QStringLiteral("LPAD(CAST(EXTRACT(MONTH FROM FECHA) AS VARCHAR(2)), 2, '0')");
    try {
        bd.execute(QStringLiteral("UPDATE KARDEX SET PERIODO = %1 WHERE FECASENTAD IS NOT NULL AND PERIODO NOT IN ('00', '13') "
                                  "AND PERIODO <> %1")
                       .arg(mesFecha));
    } catch (const db::Error& e) {
        progreso->finish();
        dlg.warning(QStringLiteral("Aborta Transaccion:") + e.message());
        g.HayAdvertencias = true;
        return;
    }

    // A transaction the caller holds open is joined; otherwise the rebuild has one of its own.
    std::optional<db::TransactionGuard> propia;
    if (!bd.inTransaction(g.TD1.id))
        propia.emplace(bd, g.TD1);
    try {
        progreso->step();
        AsignarSerialPorDefecto(matids, QStringLiteral("T"), true, QStringLiteral("0000"));
        AsignarSerialPorDefecto(matids, QStringLiteral("L"), false, QStringLiteral("00"));

        if (Bandera(QStringLiteral("GPRECIOSLOTE"))) {
            progreso->setMessage(QStringLiteral("Recalculando Existencia de Seriales/Lotes ..."));
            db::Query q(&bd);
            q.setSql(QStringLiteral("SELECT M.MATID, M.CODIGO FROM MATERIAL M WHERE M.TIPSERIAL IN ('S', 'L', 'T') "
                                    "AND EXISTS (SELECT 1 FROM MATERIALSUC S WHERE S.MATID = M.MATID AND S.SUCID = :S)") +
                     condicionIds(QStringLiteral("M.MATID"), ids) + QStringLiteral(" ORDER BY M.CODIGO"));
            q.setParam(QStringLiteral("S"), sucursal);
            enlazarIds(q, ids);
            q.open();
            std::vector<std::pair<QString, QString>> seriales;
            for (; !q.eof(); q.next())
                seriales.emplace_back(q.field(0).asString(), q.field(1).asString().trimmed());
            q.close();
            for (const auto& [matid, codigo] : seriales) {
                progreso->setItem(QStringLiteral("Articulo ") + codigo);
                RegenerarSeriales(matid);
            }
        }
        progreso->step();

        progreso->setMessage(QStringLiteral("Consultando Movimientos ..."));
        {
            db::Query q(&bd);
            q.setSql(QStringLiteral("DELETE FROM SALMATERIAL WHERE SUCID = :S") + condicionIds(QStringLiteral("MATID"), ids));
            q.setParam(QStringLiteral("S"), sucursal);
            enlazarIds(q, ids);
            q.execute();
            q.reset();
            q.setSql(QStringLiteral("UPDATE MATERIALSUC SET EXISTENC = 0 WHERE SUCID = :S") +
                     condicionIds(QStringLiteral("MATID"), ids));
            q.setParam(QStringLiteral("S"), sucursal);
            enlazarIds(q, ids);
            q.execute();
        }
        // Transfer periods typed with one digit.
        bd.execute(QStringLiteral("UPDATE TRASLA SET PERIODO = '0' || TRIM(PERIODO) WHERE CHAR_LENGTH(TRIM(PERIODO)) = 1"));
        bd.execute(QStringLiteral("UPDATE KARDEX SET PERIODO = '0' || TRIM(PERIODO) WHERE CODCOMP = 'TR' "
                                  "AND CHAR_LENGTH(TRIM(PERIODO)) = 1"));
        progreso->step();

        // Costs, replayed from the day after the latest cost voucher (from 1 January when asked).
        progreso->setMessage(QStringLiteral("Actualizando costos ..."));
        progreso->setItem(QStringLiteral("Un momento por favor"));
        const QDate inicioAno = sales::comun::inicioAno(g.AnoFiscal);
        QDate desde = inicioAno;
        const QDate cierre = recalculoinv::fechaCostos(FechaCompCostos, g.FormatoFechaCorta);
        if (cierre.isValid() && !RecalcularDesdeInicio && cierre.addDays(1) > inicioAno)
            desde = cierre.addDays(1);
        RecalcularDesdeInicio = false;
        {
            db::Query q(&bd);
            q.setSql(QStringLiteral("SELECT M.MATID FROM MATERIALSUC S JOIN MATERIAL M ON M.MATID = S.MATID "
                                    "LEFT JOIN GRUPMAT G ON G.GRUPMATID = M.GRUPMATID "
                                    "WHERE S.SUCID = :S AND COALESCE(G.CODIGO, '') NOT STARTING WITH '00.'") +
                     condicionIds(QStringLiteral("M.MATID"), ids) + QStringLiteral(" ORDER BY M.CODIGO"));
            q.setParam(QStringLiteral("S"), sucursal);
            enlazarIds(q, ids);
            q.open();
            std::vector<long long> articulos;
            for (; !q.eof(); q.next())
                articulos.push_back(q.field(0).asInt64());
            q.close();
            for (long long matid : articulos) {
                // A remission mark on a line that no longer points at its remission goes.
                bd.execute(QStringLiteral("UPDATE DEKARDEX D SET D.CONREM = NULL WHERE D.MATID = ? AND D.CONREM = 'S' "
                                          "AND EXISTS (SELECT 1 FROM DEKARDEXSELF S WHERE S.DEKARDEXID = D.DEKARDEXID "
                                          "AND S.REMISIONID IS NULL)"),
                           {matid});
                RecalcularCostoPromedio(matid, desde, sucursal, true, false);
                bd.execute(QStringLiteral("UPDATE MATERIALSUC SET COSTO = ?, COSTOFICAL = ? WHERE MATID = ? AND SUCID = ?"),
                           {SaldoCosteo.Promedio, SaldoCosteo.PromedioFiscal, matid, sucursal});
                if (SaldoCosteo.UltimoPromedio > 0)
                    bd.execute(QStringLiteral("UPDATE MATERIALSUC SET ULTCOSTPROM = ? WHERE MATID = ? AND SUCID = ?"),
                               {SaldoCosteo.UltimoPromedio, matid, sucursal});
            }
        }
        progreso->step();

        progreso->setMessage(QStringLiteral("Actualizando inventario ..."));
        recalculoinv::Meses meses;
        recalculoinv::leerMovimientos(bd, ids, sucursal, inicioAno, meses);
        recalculoinv::escribirSaldos(bd, sucursal, meses, recalculoinv::servicios(bd, ids));
        progreso->step();

        progreso->setMessage(QStringLiteral("Actualizando Costo Promedio de Articulos ..."));
        recalculoinv::costoDeSaldos(bd, ids);
        progreso->step();

        progreso->setMessage(QStringLiteral("Actualizando saldos de remisiones ..."));
        recalculoinv::saldosRemisiones(bd, ids, sucursal);
        progreso->step();

        CrearArticulosBodegas(matids, sucid);
        progreso->finish();
        if (propia)
            propia->commit();
    } catch (const db::Error& e) {
        progreso->finish();
        if (propia)
            propia->rollback();
        dlg.warning(QStringLiteral("Aborta Transaccion:") + e.message());
        g.HayAdvertencias = true;
        return;
    }
    if (hasDatosF()) {
        db::DataSet& articulos = DatosF().TMaterial;
        if (articulos.state() == db::DataSetState::Browse)
            articulos.refresh();
    }
}

void TGlobalF::EjecutarRecalculoInventario(const QString& matids, const QString& sucid, bool mensaje)
{
    TGlobalC& g = GlobalC();
    g.HayAdvertencias = false;
    if (!g.AbrirArchivoAdvertencias())
        return;
    RecalcularInventario(matids, sucid);
    if (g.HayAdvertencias) {
        dialogs::current().warning(QStringLiteral("Se Produjeron Advertencias al recalcular inventario"));
        g.MostrarAdvertencias();
    } else {
        g.CerrarArchivoTexto();
        if (mensaje)
            dialogs::current().information(QStringLiteral("Proceso de recalculo finalizado con Exito"));
    }
}
