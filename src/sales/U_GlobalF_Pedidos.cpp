#include "sales/U_GlobalF.h"
#include "sales/U_GlobalF_Comun.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <cmath>
#include <vector>

using namespace sales::comun;

namespace {

QDate hoyTerminalPedidos()
{
    TGlobalC& g = GlobalC();
    return g.FechaTerminal ? g.FechaTerminal() : QDate::currentDate();
}

void reportarPedido(const QString& texto, bool interactivo)
{
    TGlobalC& g = GlobalC();
    if (interactivo)
        dialogs::current().message(texto);
    else
        g.EscribirAdvertencia(texto);
}

// The numeric columns of a line that a copy writes as 0 when empty, and the ids it leaves NULL.
const char* const kNumericasLinea[] = {
    "PRIORIDAD", "REMTOTFAC", "PORCIVA", "DESCUENTO", "CANLISTA", "CANMAT", "PRECIOLISTA", "PRECIOVTA", "PRECIOBASE",
    "PRECIOIVA", "PRECIOEXCENTO", "PRECIOICONSUMO", "PRECIONETO", "PARCVTA", "PARCOSTO", "SALCAN", "SALCOST", "DCTOADIC",
    "DESCUENTO3", "SOBRANTE", "FALTANTE", "DESCUENTO4", "DAJUSTEBASE", "PRECIOTASA", "PARCTASA", "PARCOSTOFISCAL",
    "SALCOSTFISCAL", "AJUSTECOSTOFISCAL"};
const char* const kTextoLinea[] = {"TIPUND", "IMPRESO", "CAMBIO", "CALIDAD", "TALLACOLOR", "CONREM", "TIPOVTA",
                                   "EXCLUIDO", "IMPRESOP", "USUDESPACHO", "REDESPACHO"};
const char* const kIdsLinea[] = {"CENID", "REALID", "CONTRATOINMID", "FECMAXDEVRE", "AREADID", "DEKARDEXIDSIN", "CONCEPTOD",
                                 "MATHOMID"};

} // namespace

bool TGlobalF::GenerarPedidoFactura(const QString& kardexid, bool crear, bool interactivo)
{
    db::Database& bd = DatosC().BDActual;
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT CODPREFIJO, NUMERO FROM KARDEX WHERE KARDEXID = :ID"));
    q.setParam(QStringLiteral("ID"), kardexid.toLongLong());
    q.open();
    if (q.eof()) {
        q.close();
        return false;
    }
    const QString prefijo = q.field(0).asString();
    const QString numero = q.field(1).asString();
    q.close();

    const auto pedidoExistente = [&]() -> long long {
        db::Query p(&bd);
        p.setSql(QStringLiteral("SELECT FIRST 1 KARDEXID FROM KARDEX WHERE CODCOMP = 'PV' AND CODPREFIJO = :P AND NUMERO = :N "
                                "ORDER BY KARDEXID DESC"));
        p.setParam(QStringLiteral("P"), prefijo);
        p.setParam(QStringLiteral("N"), numero);
        p.open();
        const long long id = p.eof() ? 0 : p.field(0).asInt64();
        p.close();
        return id;
    };

    if (!crear) {
        const long long pedido = pedidoExistente();
        if (pedido != 0) {
            bd.execute(QStringLiteral("UPDATE KARDEX SET FECASENTAD = NULL WHERE KARDEXID = ?"), {pedido});
            // the order's lines go with it: nothing else refers to an order made from an invoice
            bd.execute(QStringLiteral("DELETE FROM DEKARDEXSELF WHERE DEKARDEXID IN (SELECT DEKARDEXID FROM DEKARDEX "
                                      "WHERE KARDEXID = ?)"),
                       {pedido});
            bd.execute(QStringLiteral("DELETE FROM DEKARDEX WHERE KARDEXID = ?"), {pedido});
            bd.execute(QStringLiteral("DELETE FROM KARDEX WHERE KARDEXID = ?"), {pedido});
        }
        return true;
    }

    if (pedidoExistente() != 0) {
        reportarPedido(QStringLiteral("Ya ha sido creado un pedido con el mismo numero de la factura"), interactivo);
        return false;
    }
    q.reset();
    q.setSql(QStringLiteral(
        "INSERT INTO KARDEX (CODCOMP, PLAZODIAS, BCOID, FORMAPAGO, IMPORTADO, CODPREFIJO, NUMERO, FECHA, FECVENCE, "
        "FECASENTAD, OBSERV, PERIODO, CENID, AREADID, SUCID, CLIENTE, VENDEDOR, DESPACHAR_A, AJUSTEIVA, AJUSTENETO, VRBASE, "
        "VRIVA, VRICONSUMO, VRRFTE, VRRICA, VRRIVA, TOTAL, FPCONTADO, FPCREDITO, DESXCAMBIO) "
        "SELECT 'PV', 0, 1, 'CO', 'S', CODPREFIJO, NUMERO, FECHA, FECVENCE, FECASENTAD, OBSERV, PERIODO, CENID, AREADID, "
        "SUCID, CLIENTE, VENDEDOR, DESPACHAR_A, AJUSTEIVA, AJUSTENETO, VRBASE, VRIVA, VRICONSUMO, VRRFTE, VRRICA, VRRIVA, "
        "TOTAL, FPCONTADO, FPCREDITO, DESXCAMBIO FROM KARDEX WHERE KARDEXID = :ID"));
    q.setParam(QStringLiteral("ID"), kardexid.toLongLong());
    q.execute();
    const long long pedido = pedidoExistente();
    if (pedido == 0) {
        reportarPedido(QStringLiteral("No se ha podido insertar el pedido de venta: ") + prefijo + QLatin1Char(' ') + numero,
                       interactivo);
        return false;
    }

    q.reset();
    q.setSql(QStringLiteral("SELECT D.DEKARDEXID, (SELECT FIRST 1 C.MATIDHIJO FROM COMBOMAT C WHERE C.MATID = D.MATID "
                            "ORDER BY C.COMBOMATID) FROM DEKARDEX D WHERE D.KARDEXID = :ID ORDER BY D.DEKARDEXID"));
    q.setParam(QStringLiteral("ID"), kardexid.toLongLong());
    q.open();
    std::vector<std::pair<long long, long long>> lineas;
    for (; !q.eof(); q.next())
        if (!q.field(1).isNull())
            lineas.emplace_back(q.field(0).asInt64(), q.field(1).asInt64());
    q.close();
    try {
        for (const auto& [linea, componente] : lineas) {
            const long long nueva = bd.generatorNext(QStringLiteral("DEKARDEXID_gen"));
            bd.execute(QStringLiteral(
                           "INSERT INTO DEKARDEX (DEKARDEXID, KARDEXID, MATID, BODID, TIPUND, CANLISTA, CANMAT, PRECIOLISTA, "
                           "PRECIOVTA, PRECIOBASE, PRECIONETO, PARCVTA, PORCIVA, DESCUENTO, PRECIOIVA, PRECIOEXCENTO, "
                           "PRECIOICONSUMO, PRIORIDAD, REMTOTFAC, CENID) "
                           "SELECT ?, ?, ?, BODID, TIPUND, CANLISTA, CANMAT, PRECIOLISTA, PRECIOVTA, PRECIOBASE, PRECIONETO, "
                           "PARCVTA, PORCIVA, DESCUENTO, PRECIOIVA, PRECIOEXCENTO, PRECIOICONSUMO, 5, 0, CENID "
                           "FROM DEKARDEX WHERE DEKARDEXID = ?"),
                       {nueva, pedido, componente, linea});
            bd.execute(QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, OBSMAT, SERIALES, FECVENLOTE, MATIDPADR, VENREFID, "
                                      "PRECIOVTALOTE, CENID, TERID, PRECIOMAYLOTE, DESCUENTOLOTE) "
                                      "SELECT ?, S.OBSMAT, S.SERIALES, S.FECVENLOTE, S.MATIDPADR, S.VENREFID, S.PRECIOVTALOTE, "
                                      "S.CENID, S.TERID, S.PRECIOMAYLOTE, NULL FROM DEKARDEX D "
                                      "LEFT JOIN DEKARDEXSELF S ON S.DEKARDEXID = D.DEKARDEXID WHERE D.DEKARDEXID = ?"),
                       {nueva, linea});
        }
    } catch (const db::Error& e) {
        reportarPedido(QStringLiteral("No se ha podido insertar el detalle de pedido de venta: ") + prefijo + QLatin1Char(' ')
                           + numero + QStringLiteral("  ") + QString::fromUtf8(e.what()).toUpper(),
                       interactivo);
        return false;
    }
    bd.execute(QStringLiteral("UPDATE KARDEX SET FECASENTAD = ? WHERE KARDEXID = ?"), {hoyTerminalPedidos(), pedido});
    return true;
}

void TGlobalF::CerrarPedidosFacturados(const QString& kardexid, bool cerrar)
{
    db::Database& bd = DatosC().BDActual;
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT DISTINCT PK.KARDEXID, PK.FECEMI, PK.FECASENTAD FROM DEKARDEX D "
                            "JOIN DEKARDEXSELF S ON S.DEKARDEXID = D.DEKARDEXID JOIN DEKARDEX PD ON PD.DEKARDEXID = S.PEDIDOID "
                            "JOIN KARDEX PK ON PK.KARDEXID = PD.KARDEXID WHERE D.KARDEXID = :ID"));
    q.setParam(QStringLiteral("ID"), kardexid.toLongLong());
    q.open();
    struct Pedido {
        long long id;
        bool cerrado;
        bool asentado;
    };
    std::vector<Pedido> pedidos;
    for (; !q.eof(); q.next())
        pedidos.push_back({q.field(0).asInt64(), !q.field(1).isNull(), !q.field(2).isNull()});
    q.close();
    for (const Pedido& p : pedidos) {
        // an order not posted has nothing ordered yet: it is neither closed nor reopened
        if (!p.asentado)
            continue;
        q.reset();
        q.setSql(QStringLiteral("SELECT CANMAT, REDESPACHO, REMTOTFAC FROM DEKARDEX WHERE KARDEXID = :ID"));
        q.setParam(QStringLiteral("ID"), p.id);
        q.open();
        double pedido = 0, facturado = 0;
        for (; !q.eof(); q.next()) {
            bool ok = false;
            const double redespacho = q.field(1).asString().trimmed().toDouble(&ok);
            pedido += q.field(0).asFloat() + (ok ? redondear(redespacho, 3) : 0);
            facturado += q.field(2).asFloat();
        }
        q.close();
        const bool iguales = redondear(pedido, 3) == redondear(facturado, 3);
        if (cerrar && iguales)
            bd.execute(QStringLiteral("UPDATE KARDEX SET FECEMI = ?, MOTIVOCIERRE = 1, CERRADO = 'S' WHERE KARDEXID = ?"),
                       {hoyTerminalPedidos(), p.id});
        else if (!cerrar && p.cerrado && !iguales)
            bd.execute(QStringLiteral("UPDATE KARDEX SET FECEMI = NULL, MOTIVOCIERRE = NULL, CERRADO = 'N' WHERE KARDEXID = ?"),
                       {p.id});
    }
}

QString TGlobalF::DuplicarLineaKardex(const QString& dekardexid)
{
    db::Database& bd = DatosC().BDActual;
    try {
        QStringList columnas{QStringLiteral("KARDEXID"), QStringLiteral("MATID"), QStringLiteral("BODID")};
        QStringList valores = columnas;
        for (const char* c : kNumericasLinea) {
            columnas << QLatin1String(c);
            valores << QStringLiteral("COALESCE(%1, 0)").arg(QLatin1String(c));
        }
        for (const char* c : kTextoLinea) {
            columnas << QLatin1String(c);
            valores << QLatin1String(c);
        }
        for (const char* c : kIdsLinea) {
            columnas << QLatin1String(c);
            valores << QLatin1String(c);
        }
        const long long nueva = bd.generatorNext(QStringLiteral("DEKARDEXID_gen"));
        bd.execute(QStringLiteral("INSERT INTO DEKARDEX (DEKARDEXID, ") + columnas.join(QStringLiteral(", "))
                       + QStringLiteral(") SELECT ?, ") + valores.join(QStringLiteral(", "))
                       + QStringLiteral(" FROM DEKARDEX WHERE DEKARDEXID = ?"),
                   {nueva, dekardexid.toLongLong()});
        const QVariant hay = [&] {
            db::Query q(&bd);
            q.setSql(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX WHERE DEKARDEXID = :ID"));
            q.setParam(QStringLiteral("ID"), nueva);
            q.open();
            const int n = q.field(0).asInteger();
            q.close();
            return QVariant(n);
        }();
        return hay.toInt() > 0 ? QString::number(nueva) : QString();
    } catch (const db::Error&) {
        return QString();
    }
}

bool TGlobalF::DistribuirLotesPedido(const QString& kardexid)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT D.DEKARDEXID, D.MATID, D.BODID, D.CANMAT, D.TIPUND, M.FACTOR, M.CODIGO, S.SERIALES, "
                            "D.REDESPACHO, D.PRECIONETO FROM DEKARDEX D JOIN DEKARDEXSELF S ON S.DEKARDEXID = D.DEKARDEXID "
                            "JOIN MATERIAL M ON M.MATID = D.MATID WHERE D.KARDEXID = :ID AND M.TIPSERIAL = 'L' "
                            "ORDER BY D.DEKARDEXID"));
    q.setParam(QStringLiteral("ID"), kardexid.toLongLong());
    q.open();
    struct LineaLote {
        long long id, matid, bodid;
        double cantidad;
        double factor;
        QString codigo, lote, redespacho;
        double precioNeto;
    };
    std::vector<LineaLote> lineas;
    for (; !q.eof(); q.next()) {
        LineaLote l;
        l.id = q.field(0).asInt64();
        l.matid = q.field(1).asInt64();
        l.bodid = q.field(2).asInt64();
        l.cantidad = std::round(q.field(3).asFloat());
        const double factorArticulo = q.field(5).asFloat();
        // a package of no units would divide by zero: it counts as units
        l.factor = q.field(4).asString().trimmed() == QLatin1String("D") || factorArticulo <= 0 ? 1 : factorArticulo;
        l.codigo = q.field(6).asString();
        l.lote = q.field(7).asString();
        l.redespacho = q.field(8).asString();
        l.precioNeto = q.field(9).asFloat();
        lineas.push_back(l);
    }
    q.close();

    for (const LineaLote& l : lineas) {
        q.reset();
        q.setSql(QStringLiteral("SELECT NROSERIAL, SALDO FROM SERIAL WHERE MATID = :M AND BODID = :B "
                                "ORDER BY FECVENCE, SERIALID"));
        q.setParam(QStringLiteral("M"), l.matid);
        q.setParam(QStringLiteral("B"), l.bodid);
        q.open();
        std::vector<std::pair<QString, double>> lotes;
        double total = 0;
        double propio = 0;
        for (; !q.eof(); q.next()) {
            const double util = std::floor(q.field(1).asFloat() / l.factor) * l.factor;
            lotes.emplace_back(q.field(0).asString(), util);
            total += util;
            if (q.field(0).asString() == l.lote)
                propio = util;
        }
        q.close();
        if (total < l.cantidad) {
            const QString texto = QStringLiteral(" Articulo: ") + l.codigo
                + QStringLiteral(", No es Posible Distribuir Lotes por Falta de Existencias.");
            if (g.ModoDesatendido)
                g.MensajesDesatendido = texto;
            else
                dialogs::current().message(texto);
            return false;
        }
        if (propio >= l.cantidad)
            continue;
        double resta = l.cantidad;
        bool primera = true;
        for (const auto& [lote, util] : lotes) {
            if (resta <= 0)
                break;
            if (util <= 0)
                continue;
            const double tomado = std::min(util, resta);
            const QString copia = DuplicarLineaKardex(QString::number(l.id));
            if (copia.isEmpty())
                return false;
            bd.execute(QStringLiteral("UPDATE DEKARDEX SET CANLISTA = ?, CANMAT = ?, PARCVTA = ?, REDESPACHO = ? "
                                      "WHERE DEKARDEXID = ?"),
                       {tomado / l.factor, tomado, tomado / l.factor * l.precioNeto,
                        primera ? l.redespacho : QString(), copia.toLongLong()});
            bd.execute(QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, SERIALES) VALUES (?, ?)"),
                       {copia.toLongLong(), lote});
            primera = false;
            resta -= tomado;
        }
        bd.execute(QStringLiteral("DELETE FROM DEKARDEXSELF WHERE DEKARDEXID = ?"), {l.id});
        bd.execute(QStringLiteral("DELETE FROM DEKARDEX WHERE DEKARDEXID = ?"), {l.id});
    }
    return true;
}
