#include "sales/U_GlobalF.h"
#include "sales/U_GlobalF_AsentarDocs.h"
#include "sales/U_GlobalF_Asentar.h"
#include "sales/U_GlobalF_CompVenta.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QDateTime>
#include <QLocale>

// Posting of sales orders and quotes: no stock, money or voucher of their own. An order passes its
// quantities on to the quote or order lines it was made from and may set goods aside (layaway);
// both are stamped. An order's writes run in one transaction, so a refused one leaves nothing.

using sales::asentardocs::Canal;
using sales::asentardocs::valor;
using sales::compventa::Fila;
using sales::compventa::leer;
using sales::compventa::num;
using sales::compventa::txt;
using sales::asentardocs::CabeceraDoc;
using sales::asentardocs::LeerCabecera;

namespace {

QString pedidoCantidad(double v)
{
    static const QLocale en(QLocale::English, QLocale::UnitedStates);
    return en.toString(sales::asiento::redondear(v, 2), 'f', 2);
}

// The posting stamp: the server's date, or the workstation's for a user who asks for it.
QVariant pedidoSello()
{
    TGlobalC& g = GlobalC();
    QDate d;
    if (g.LeerVariable(QStringLiteral("GFECHATERMINAL") + g.NombreUsuario) == QLatin1String("S"))
        d = g.FechaTerminal ? g.FechaTerminal() : QDate::currentDate();
    else
        d = valor(QStringLiteral("SELECT CURRENT_TIMESTAMP FROM RDB$DATABASE"), {}).toDate();
    return QDateTime(d, QTime(0, 0));
}

// Quantities passed on to the quote or order lines the order's lines were made from; a line that
// takes more than its origin has left gives a reason (never a dialog). True when none was given.
bool pedidoReferencias(long long id, bool asentar, const QString& cabeza)
{
    bool limpio = true;
    db::Database& bd = DatosC().BDActual;
    for (const Fila& l : leer(QStringLiteral("SELECT D.CANMAT, COALESCE(S.PEDIDOID, S.COTIZACIONID), M.CODIGO FROM DEKARDEX D "
                                             "JOIN DEKARDEXSELF S ON S.DEKARDEXID = D.DEKARDEXID JOIN MATERIAL M ON M.MATID = D.MATID "
                                             "WHERE D.KARDEXID = ? AND COALESCE(S.PEDIDOID, S.COTIZACIONID) IS NOT NULL "
                                             "ORDER BY D.DEKARDEXID"),
                              {id})) {
        const double canmat = num(l[0]);
        const long long origen = l[1].toLongLong();
        try {
            bd.execute(QStringLiteral("UPDATE DEKARDEX SET REMTOTFAC = COALESCE(REMTOTFAC, 0) + ? WHERE DEKARDEXID = ?"),
                       {asentar ? canmat : -canmat, origen});
        } catch (const db::Error&) {
            // a referenced line that cannot be written is left as it is
        }
        const QList<Fila> o = leer(QStringLiteral("SELECT D.CANMAT, D.REMTOTFAC, K.CODCOMP, K.CODPREFIJO, K.NUMERO FROM DEKARDEX D "
                                                  "JOIN KARDEX K ON K.KARDEXID = D.KARDEXID WHERE D.DEKARDEXID = ?"),
                                   {origen});
        if (o.isEmpty() || num(o.first()[0]) - num(o.first()[1]) >= 0)
            continue;
        const Fila& f = o.first();
        const QString documento = txt(f[2]) + txt(f[3]) + txt(f[4]);
        const double maximo = canmat + num(f[0]) - num(f[1]);
        const QString texto = maximo != 0
            ? QStringLiteral("La máxima cantidad del Artículo ") + txt(l[2]) + QStringLiteral(" que puede referenciar del documento ")
                + documento + QStringLiteral(" es ") + pedidoCantidad(maximo)
            : QStringLiteral("No hay cantidad pendiente por facturar del Artículo ") + txt(l[2]) + QStringLiteral(" del documento ")
                + documento;
        GlobalC().EscribirAdvertencia(cabeza + texto);
        bd.execute(QStringLiteral("UPDATE DEKARDEX SET REMTOTFAC = COALESCE(REMTOTFAC, 0) - ? WHERE DEKARDEXID = ?"),
                   {asentar ? canmat : -canmat, origen});
        limpio = false;
    }
    return limpio;
}

// What an electronic invoice of the order will need; each gap gives a reason. True when none.
bool pedidoDatosElectronicos(long long id, const QString& cabeza)
{
    TGlobalC& g = GlobalC();
    QStringList razones;
    const QList<Fila> lineas = leer(
        QStringLiteral("SELECT T.EMAIL, T.NIT, C.CODIGO, M.CODIGO, CASE WHEN D.TIPUND = 'D' THEN U.CODIGO ELSE UM.CODIGO END, "
                       "P.FACTELECTRONICA, P.RESOLUCION, P.FECINIFEL, P.FECFINFEL, P.NUMINIFACELE, P.NUMFINFACELE, "
                       "P.CLAVETECNICAFV, P.CONTINGENCIA, K.CODPREFIJO FROM DEKARDEX D JOIN KARDEX K ON K.KARDEXID = D.KARDEXID "
                       "JOIN TERCEROS T ON T.TERID = K.CLIENTE JOIN CIUDANE C ON C.CIUDANEID = T.CIUDANEID "
                       "JOIN PREFIJO P ON P.CODPREFIJO = K.CODPREFIJO JOIN MATERIAL M ON M.MATID = D.MATID "
                       "LEFT JOIN CODIGOSUNIDADES U ON U.CODUNIDADID = M.CODUNIDADID "
                       "LEFT JOIN CODIGOSUNIDADES UM ON UM.CODUNIDADID = M.CODUNIDADMAYID "
                       "WHERE D.KARDEXID = ? ORDER BY D.DEKARDEXID"),
        {id});
    for (int i = 0; i < lineas.size(); ++i) {
        const Fila& l = lineas[i];
        if (i == 0) {
            const QString prefijo = txt(l[13]);
            if (txt(l[5]) == QLatin1String("S")) {
                const std::pair<int, const char*> campos[] = {
                    {6, "Debe Parametrizar Resolución en el Prefijo "},
                    {7, "Debe Parametrizar Fecha Inicial de la Resolución en el Prefijo "},
                    {8, "Debe Parametrizar Fecha Final de la Resolución en el Prefijo "},
                    {9, "Debe Parametrizar Rango Inicial de la Resolución en el Prefijo "},
                    {10, "Debe Parametrizar Rango Final de la Resolución en el Prefijo "}};
                for (const auto& [col, texto] : campos)
                    if (txt(l[col]).isEmpty())
                        razones << QString::fromUtf8(texto) + prefijo;
                if (txt(l[11]).isEmpty() && txt(l[12]) != QLatin1String("S"))
                    razones << QStringLiteral("Debe Parametrizar la Clave Técnica en el Prefijo ") + prefijo;
            }
            if (g.LeerVariable(QStringLiteral("GNOPEDIRCORREO")) != QLatin1String("S")) {
                if (txt(l[0]).isEmpty())
                    razones << QStringLiteral("Debe Parametrizar Correo del Cliente ") + txt(l[1]);
                if (txt(l[2]).size() < 5)
                    razones << QStringLiteral("Debe Asignar un Codigo de Ciudad Valido del Cliente ") + txt(l[1]);
            }
        }
        if (txt(l[4]).isEmpty())
            razones << QStringLiteral("Debe Parametrizar Codigo Unidad en el Articulo ") + txt(l[3]);
    }
    for (const QString& r : razones)
        g.EscribirAdvertencia(cabeza + r);
    return razones.isEmpty();
}

} // namespace

bool TGlobalF::AsentarPedidoVenta(const QString& kardexid, bool asentar, bool interactivo, bool anular)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    const long long id = kardexid.toLongLong();
    const sales::asiento::MemoAjustes memo;
    const bool enVentana = g.LeerVariable(QStringLiteral("GLOGMEMO") + g.NombreUsuario) == QLatin1String("S");

    // 1. the reasons of this call go to a fresh warnings file when a user is there
    if (interactivo && !enVentana && !g.ModoDesatendido && !g.AbrirArchivoAdvertencias())
        return false;
    bool razones = false;
    auto terminar = [&](bool resultado) {
        if (interactivo && !g.ModoDesatendido && razones) {
            dialogs::current().warning(QStringLiteral("Se Produjeron Advertencias al Asentar o Reversar el Documento. \n"
                                                      "Corrijalos e Intententelo de Nuevo"));
            g.MostrarAdvertencias();
        }
        return resultado;
    };

    // 2. the row, recalculated first when posting
    CabeceraDoc c;
    if (!LeerCabecera(id, c) || c.codcomp != QLatin1String("PV"))
        return Canal{interactivo, QStringLiteral("Documento No. PV: ")}.rechazar(QStringLiteral("No existe el Pedido de Venta."),
                                                                                 QStringLiteral("No existe el Pedido de Venta."));
    if (asentar) {
        if (!RecalcularDocumento(kardexid, interactivo))
            return false;
        LeerCabecera(id, c);
    }
    const QString pn = c.prefijo + c.numero;
    const Canal canal{interactivo, QStringLiteral("Documento No. PV") + pn};
    // 3. a locked invoicing period ends the caller's action (db::Abort)
    ValidarPeriodoFacturacion(c.periodo, QStringLiteral("PV") + pn, interactivo);
    // 4. lines taken over by later documents
    if (!asentar && valor(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX WHERE KARDEXID = ? AND COALESCE(REMTOTFAC, 0) <> 0"), {id}).toInt() > 0)
        return canal.rechazar(QStringLiteral("No puede reversar el Pedido de Venta porque tiene artículos que han sido facturados o remisionados."),
                              QStringLiteral(": Pedido de Venta tiene artículos que han sido facturados o remisionados."));
    // 5. credit; without a user the findings refuse the order at the end
    if (asentar && c.formapago != QLatin1String("CO") && Bandera(QStringLiteral("GCONTROLMAXPEDIDO"))) {
        sales::asentardocs::Credito cr;
        cr.clase = QStringLiteral("PV");
        cr.prefijo = c.prefijo;
        cr.numero = c.numero;
        cr.cliente = c.cliente;
        cr.maximo = c.maximo;
        cr.maximoDias = c.maximoDias;
        cr.valor = c.total;
        cr.revisarMonto = g.LeerVariable(QStringLiteral("ASENTARSINCUPO") + g.NombreUsuario) != QLatin1String("S");
        switch (sales::asentardocs::ChequeoCredito(cr, canal)) {
        case sales::asentardocs::ResultadoCredito::Rechazo:
            return false;
        case sales::asentardocs::ResultadoCredito::Hallazgos:
            razones = true;
            break;
        case sales::asentardocs::ResultadoCredito::Sigue:
            break;
        }
    }

    // 6-10. every write in one transaction: a refused order leaves its referenced lines as they were
    struct ApartadoInteractivo {
        bool antes;
        explicit ApartadoInteractivo(bool v) : antes(sales::asentardocs::apartadoInteractivo()) { sales::asentardocs::apartadoInteractivo() = v; }
        ~ApartadoInteractivo() { sales::asentardocs::apartadoInteractivo() = antes; }
    } marcaInteractivo(interactivo);
    {
        db::TransactionGuard tr(bd, g.TD1);
        try {
            const QString cabeza = QStringLiteral("Documento No. ") + pn + QStringLiteral(": ");
            if (!pedidoReferencias(id, asentar, cabeza))
                razones = true;
            if (!pedidoDatosElectronicos(id, cabeza))
                razones = true;
            if (!razones && c.apartado == QLatin1String("S")
                && (Bandera(QStringLiteral("GAPARTADO"))
                    || g.LeerVariable(QStringLiteral("GAPARTADOUSU") + g.NombreUsuario) == QLatin1String("S"))) {
                if (asentar && (!DistribuirLotesPedido(kardexid) || !ValidarAnticipoPedido(kardexid)))
                    return terminar(false);
                if (!TrasladoApartado(kardexid, asentar))
                    return terminar(false);
            }
            if (razones)
                return terminar(false);
            bd.execute(QStringLiteral("UPDATE KARDEX SET FECASENTAD = ? WHERE KARDEXID = ?"), {asentar ? pedidoSello() : QVariant(), id});
            if (!asentar && anular)
                AnularPedidoVenta(kardexid);
            tr.commit();
        } catch (const db::Abort&) {
            throw;
        } catch (const db::Error& e) {
            tr.rollback();
            canal.rechazar(QStringLiteral("Aborta Transacción: \n\r") + e.message(), QStringLiteral(": Aborta Transacción: ") + e.message());
            return terminar(false);
        }
    }
    if (!asentar && anular)
        g.GrabarLogAudi(QStringLiteral("XA7"), QStringLiteral("Anular Pedido de Venta No. ") + c.prefijo + QLatin1Char(' ') + c.numero
                                                   + g.TextoDiaOperacion(QStringLiteral("F"), c.fecha.toDate()));
    else if (asentar)
        g.GrabarLogAudi(QStringLiteral("627"), QStringLiteral("Asentar Pedido de Venta No. ") + pn);
    else
        g.GrabarLogAudi(QStringLiteral("628"), QStringLiteral("Reversar Pedido de Venta No. ") + pn);
    return terminar(true);
}

bool TGlobalF::AsentarCotizacion(const QString& kardexid, bool asentar, bool interactivo, bool recalcular)
{
    TGlobalC& g = GlobalC();
    const long long id = kardexid.toLongLong();
    const sales::asiento::MemoAjustes memo;
    CabeceraDoc c;
    if (!LeerCabecera(id, c) || (c.codcomp != QLatin1String("CT") && c.codcomp != QLatin1String("TC")))
        return Canal{interactivo, QStringLiteral("Documento No. CT: ")}.rechazar(QStringLiteral("No existe la Cotización."),
                                                                                 QStringLiteral("No existe la Cotización."));
    if (asentar && recalcular) {
        if (!RecalcularDocumento(kardexid, interactivo))
            return false;
        LeerCabecera(id, c);
    }
    const QString pn = c.prefijo + c.numero;
    const Canal canal{interactivo, QStringLiteral("Documento No. ") + c.codcomp + pn};
    if (c.codcomp == QLatin1String("CT")) {
        ValidarPeriodoFacturacion(c.periodo, QStringLiteral("CT") + pn, interactivo);
    } else {
        const QString bloqueo = g.BloqueoInventario.trimmed();
        if (!bloqueo.isEmpty() && c.periodo < bloqueo) {
            canal.rechazar(QStringLiteral("Operación no Válida. Periodo bloqueado en Facturación."),
                           QStringLiteral(": El Periodo ") + c.periodo + QStringLiteral(" esta bloqueado."));
            throw db::Abort();
        }
    }
    // a quote whose lines were taken over stays posted
    if (!asentar && valor(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX WHERE KARDEXID = ? AND COALESCE(REMTOTFAC, 0) <> 0"), {id}).toInt() > 0)
        return canal.rechazar(QStringLiteral("No puede reversar la Cotización porque tiene artículos que han sido facturados o remisionados."),
                              QStringLiteral(": Cotización tiene artículos que han sido facturados o remisionados."));
    DatosC().BDActual.execute(QStringLiteral("UPDATE KARDEX SET FECASENTAD = ? WHERE KARDEXID = ?"),
                              {asentar ? pedidoSello() : QVariant(), id});
    if (asentar)
        g.GrabarLogAudi(QStringLiteral("707"), QStringLiteral("Asentar Cotización No. ") + c.codcomp + QLatin1Char(' ') + pn);
    else
        g.GrabarLogAudi(QStringLiteral("708"), QStringLiteral("Reversar Cotización No. ") + c.codcomp + QLatin1Char(' ') + pn);
    return true;
}
