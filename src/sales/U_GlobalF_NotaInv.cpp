#include "sales/U_GlobalF.h"
#include "sales/U_GlobalF_Asentar.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <optional>

// Before an inventory note is posted its lines are made complete: empty values become 0 or the sale
// price, the base-unit quantity follows the line's unit, cost, value and fiscal cost follow the unit
// price; then the note's total.

namespace {

void notaInvLineas(long long id)
{
    using sales::asiento::redondear;
    db::Database& bd = DatosC().BDActual;
    for (const char* sql : {"UPDATE DEKARDEX SET PRECIOLISTA = PRECIOVTA WHERE KARDEXID = ? AND PRECIOLISTA IS NULL",
                            "UPDATE DEKARDEX SET PRECIONETO = PRECIOVTA WHERE KARDEXID = ? AND PRECIONETO IS NULL",
                            "UPDATE DEKARDEX SET DESCUENTO = 0 WHERE KARDEXID = ? AND DESCUENTO IS NULL",
                            "UPDATE DEKARDEX SET PRECIOICONSUMO = 0 WHERE KARDEXID = ? AND PRECIOICONSUMO IS NULL",
                            "UPDATE DEKARDEX SET PRECIOEXCENTO = 0 WHERE KARDEXID = ? AND PRECIOEXCENTO IS NULL",
                            "UPDATE DEKARDEX SET CANLISTA = 0 WHERE KARDEXID = ? AND CANLISTA IS NULL",
                            "UPDATE DEKARDEX SET PORCIVA = 0 WHERE KARDEXID = ? AND PORCIVA IS NULL",
                            "UPDATE DEKARDEX SET REMTOTFAC = 0 WHERE KARDEXID = ? AND REMTOTFAC IS NULL",
                            "UPDATE DEKARDEX SET PARCOSTO = 0 WHERE KARDEXID = ? AND PARCOSTO IS NULL",
                            "UPDATE DEKARDEX SET PARCOSTOFISCAL = 0 WHERE KARDEXID = ? AND PARCOSTOFISCAL IS NULL"})
        bd.execute(QString::fromLatin1(sql), {id});

    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT K.DETERIORO, K.DCTOCOND FROM KARDEX K WHERE K.KARDEXID = :ID"));
    q.setParam(QStringLiteral("ID"), id);
    q.open();
    auto marca = [](const QString& v) { return v == QLatin1String("T") || v == QLatin1String("S"); };
    const bool sinFiscal = !q.eof() && (marca(q.field(0).asString().trimmed()) || marca(q.field(1).asString().trimmed()));
    q.close();

    struct Linea {
        long long id;
        double canmat, costo, fiscal;
    };
    std::vector<Linea> lineas;
    q.setSql(QStringLiteral("SELECT D.DEKARDEXID, D.TIPUND, D.CANLISTA, D.PRECIOVTA, D.PARCOSTO, D.AJUSTECOSTOFISCAL, M.FACTOR "
                            "FROM DEKARDEX D LEFT JOIN MATERIAL M ON M.MATID = D.MATID WHERE D.KARDEXID = :ID ORDER BY D.DEKARDEXID"));
    q.setParam(QStringLiteral("ID"), id);
    for (q.open(); !q.eof(); q.next()) {
        const double canlista = q.field(2).asFloat(), precio = q.field(3).asFloat();
        const double factor = q.field(6).isNull() || q.field(6).asFloat() == 0 ? 1.0 : q.field(6).asFloat();
        Linea l;
        l.id = q.field(0).asInt64();
        l.canmat = q.field(1).asString().trimmed() == QLatin1String("D") ? canlista : redondear(redondear(canlista * factor, 3), 2);
        l.costo = canlista != 0 && precio != 0 ? redondear(canlista * precio, 2) : redondear(q.field(4).asFloat(), 2);
        l.fiscal = sinFiscal ? 0 : l.costo;
        if (q.field(5).asFloat() != 0)
            l.fiscal += q.field(5).asFloat();
        lineas.push_back(l);
    }
    q.close();
    for (const Linea& l : lineas)
        bd.execute(QStringLiteral("UPDATE DEKARDEX SET CANMAT = ?, PARCOSTO = ?, PARCVTA = ?, PARCOSTOFISCAL = ? WHERE DEKARDEXID = ?"),
                   {l.canmat, l.costo, l.costo, redondear(l.fiscal, 2), l.id});
    // the note's total
    bd.execute(QStringLiteral("UPDATE KARDEX SET TOTAL = COALESCE((SELECT SUM(PARCOSTO) FROM DEKARDEX WHERE KARDEXID = ?), 0) "
                              "WHERE KARDEXID = ?"),
               {id, id});
}

bool notaInvFallo(long long id, const QString& texto, bool interactivo)
{
    TGlobalC& g = GlobalC();
    if (interactivo) {
        if (g.ModoDesatendido)
            g.MensajesDesatendido += QStringLiteral("Inconsistencias al calcular valores del documento: ") + texto;
        else
            dialogs::current().warning(QStringLiteral("Inconsistencias al calcular valores del documento: ") + texto);
        return false;
    }
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT CODCOMP, CODPREFIJO, NUMERO FROM KARDEX WHERE KARDEXID = :ID"));
    q.setParam(QStringLiteral("ID"), id);
    q.open();
    const QString doc = q.eof() ? QString()
                                : q.field(0).asString().trimmed() + q.field(1).asString().trimmed() + q.field(2).asString().trimmed();
    q.close();
    g.EscribirAdvertencia(QStringLiteral("Documento No. ") + doc + QStringLiteral(": Inconsistencias al calcular valores: ") + texto);
    return false;
}

} // namespace

bool TGlobalF::RecalcularNotaInv(const QString& kardexid, bool interactivo)
{
    db::Database& bd = DatosC().BDActual;
    const long long id = kardexid.toLongLong();
    std::optional<db::TransactionGuard> tr;
    if (!TransaccionExterna)
        tr.emplace(bd, GlobalC().TD1);
    try {
        notaInvLineas(id);
    } catch (const db::Error& e) {
        // an outer transaction is its owner's to roll back
        if (tr)
            tr->rollback();
        return notaInvFallo(id, e.message(), interactivo);
    }
    if (tr)
        tr->commit();
    return true;
}

bool TGlobalF::RecalcularNotaInvTraslado(const QString& kardexid, bool interactivo)
{
    const long long id = kardexid.toLongLong();
    try {
        notaInvLineas(id);
    } catch (const db::Error& e) {
        return notaInvFallo(id, e.message(), interactivo);
    }
    return true;
}
