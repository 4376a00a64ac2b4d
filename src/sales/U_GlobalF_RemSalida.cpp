#include "sales/U_GlobalF.h"
#include "sales/U_GlobalF_AsentarDocs.h"
#include "sales/U_GlobalF_Asentar.h"
#include "sales/U_GlobalF_CompVenta.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"

#include <QDateTime>

// Posting, reversal and voiding of an outgoing remission: its stock, its "RS" voucher and the
// consumption of its combos in one transaction, after the checks that can refuse it.

using sales::asentardocs::Canal;
using sales::asentardocs::valor;
using sales::compventa::Fila;
using sales::compventa::leer;
using sales::compventa::num;
using sales::compventa::txt;
using sales::asentardocs::CabeceraDoc;
using sales::asentardocs::LeerCabecera;

namespace {

} // namespace

bool TGlobalF::AsentarRemSalida(const QString& kardexid, bool asentar, bool interactivo, bool anular)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    const long long id = kardexid.toLongLong();
    const sales::asiento::MemoAjustes memo;
    const bool inicial = g.PeriodoActual.trimmed() == QLatin1String("00");

    // 1-3. the row, recalculated first when posting
    CabeceraDoc c;
    if (!LeerCabecera(id, c) || c.codcomp != QLatin1String("RS"))
        return Canal{interactivo, QStringLiteral("Documento No. RS: ")}.rechazar(QStringLiteral("No existe la Remisión de Salida."),
                                                                                 QStringLiteral("No existe la Remisión de Salida."));
    if (asentar && !inicial) {
        if (!RecalcularDocumento(kardexid, interactivo))
            return false;
        LeerCabecera(id, c);
    }
    const QString pn = c.prefijo + c.numero;
    const Canal canal{interactivo, QStringLiteral("Documento No. RS") + pn};

    // 4. a locked invoicing period ends the caller's action (db::Abort)
    ValidarPeriodoFacturacion(c.periodo, QStringLiteral("RS") + pn, interactivo);

    // 5. credit, unless cash or every line comes from another remission
    if (asentar && c.formapago != QLatin1String("CO") && Bandera(QStringLiteral("GCONTROLMAXCREDITO"))
        && valor(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX D LEFT JOIN DEKARDEXSELF S ON S.DEKARDEXID = D.DEKARDEXID "
                                "WHERE D.KARDEXID = ? AND S.REMISIONID IS NULL"),
                 {id})
                .toInt()
            > 0) {
        sales::asentardocs::Credito cr;
        cr.clase = QStringLiteral("RS");
        cr.prefijo = c.prefijo;
        cr.numero = c.numero;
        cr.cliente = c.cliente;
        cr.maximo = c.maximo;
        cr.maximoDias = c.maximoDias;
        cr.valor = c.total + c.ajusteNeto;
        // batch findings are written and the posting goes on
        if (sales::asentardocs::ChequeoCredito(cr, canal) == sales::asentardocs::ResultadoCredito::Rechazo)
            return false;
    }
    // 6. a reversal of invoiced or taken-over quantities
    if (!asentar
        && (valor(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX WHERE KARDEXID = ? AND COALESCE(REMTOTFAC, 0) <> 0"), {id}).toInt() > 0
            || valor(QStringLiteral("SELECT COUNT(*) FROM DEKARDEXSELF S JOIN DEKARDEX D ON D.DEKARDEXID = S.REMISIONID "
                                    "WHERE D.KARDEXID = ?"),
                     {id})
                    .toInt()
                > 0))
        return canal.rechazar(QStringLiteral("No puede reversar la Remisión porque tiene artículos que han sido facturados."),
                              QStringLiteral(": La remisión tiene artículos que han sido facturados."));
    // 7. expired health registrations; the batch line has its own heading
    if (asentar && g.LeerVariable(QStringLiteral("GMOSREGSAN")) == QLatin1String("S")) {
        const QString codigo = txt(valor(QStringLiteral("SELECT FIRST 1 M.CODIGO FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID "
                                                        "WHERE D.KARDEXID = ? AND M.FECHAREGSAN IS NOT NULL AND M.FECHAREGSAN < ? "
                                                        "ORDER BY D.DEKARDEXID"),
                                         {id, QDateTime(c.fecha.toDate(), QTime(0, 0))}));
        if (!codigo.isEmpty())
            return Canal{interactivo, QString()}.rechazar(
                QStringLiteral("Registro Sanitario del Articulo ") + codigo + QStringLiteral(" Vencido. No puede asentar la Remisión de Salida!!!"),
                QStringLiteral("Documento No. RS ") + c.prefijo + QLatin1Char(' ') + c.numero
                    + QStringLiteral(": No se puede asentar, Registro Sanitario del Articulo ") + codigo + QStringLiteral(" Vencido!!!"));
    }
    // 8. the voucher's accounts and its existence
    const bool contable = Bandera(QStringLiteral("GFACINTEGRAR")) && !sales::asentardocs::usuarioAlmacen() && !inicial;
    if (contable && g.LeerVariable(QStringLiteral("GNOCAUSREMSAL")) != QLatin1String("S")) {
        if (!ValidarCuentasRemSalida(asentar, interactivo, c.prefijo, c.numero, kardexid))
            return false;
        const bool existe = valor(QStringLiteral("SELECT COUNT(*) FROM MOVI WHERE CODCOMP = 'RS' AND CODPREFIJO = ? AND NUMERO = ? "
                                                 "AND SUCID = ?"),
                                  {c.prefijo, c.numero, g.SucursalActual})
                                .toInt()
            > 0;
        const bool diaCerrado = Bandera(QStringLiteral("GRESDIAOPERCONT")) && !g.ValidarDiaOperativo(QStringLiteral("CONT"), c.fecha.toDate());
        if (asentar && existe)
            return canal.rechazar(QStringLiteral("El Comprobante de Contabilidad Número RS") + c.prefijo + QLatin1Char(' ') + c.numero
                                      + QStringLiteral(" de la Remisión de Salida ya Existe"),
                                  QStringLiteral(": Comprobante de Contabilidad ya existe. "));
        if (asentar && diaCerrado)
            return canal.rechazarSinCabeza(
                QStringLiteral("No se puede Asentar Comprobante de Contabilidad, Transacción Restringida al Dia Operativo"));
        if (!asentar && !existe)
            return canal.rechazar(QStringLiteral("No existe comprobante de Contabilidad para la Remisión de Salida Nro. ") + c.prefijo
                                      + QLatin1Char(' ') + c.numero,
                                  QStringLiteral(": Comprobante de Contabilidad No Existe."));
        if (!asentar && diaCerrado)
            return canal.rechazarSinCabeza(
                QStringLiteral("No se puede Reversar Comprobante de Contabilidad, Transacción Restringida al Dia Operativo"));
    }
    // 9. cost vouchers made up to the date
    const QDate cierre = sales::asentardocs::cierreCostos();
    if (cierre.isValid() && c.fecha.toDate() <= cierre) {
        const QString hasta = QStringLiteral("Ya se contabilizaron Documentos hasta ") + cierre.toString(QStringLiteral("dd/MM/yyyy"))
            + QLatin1Char('.');
        return canal.rechazar(QStringLiteral("No se puede realizar la transacción.\n") + hasta,
                              QStringLiteral(": No se puede realizar la transacción.\n") + hasta);
    }
    // 10. serials
    if (asentar && !inicial && Bandera(QStringLiteral("GPRECIOSLOTE"))
        && !ValidarSerialesRequeridos(interactivo, QStringLiteral("RS"), c.numero, c.prefijo))
        return false;

    // 11-17. one transaction; no step below begins, commits or rolls back
    {
        db::TransactionGuard tr(bd, g.TD1);
        try {
            if (Bandera(QStringLiteral("GPRECIOSLOTE")) && !ActualizarSeriales(kardexid, c.codcomp, interactivo, asentar))
                return false;
            switch (AsentarKardex(kardexid, asentar, interactivo)) {
            case ResultadoKardex::Hecho:
                break;
            case ResultadoKardex::Reclamado: {
                const QString t = asentar ? QStringLiteral("Remisión YA ASENTADA") : QStringLiteral("Remisión YA REVERSADA!!!");
                return canal.rechazar(t, QStringLiteral(": ") + t);
            }
            case ResultadoKardex::Advertencias:
                return false;
            }
            if (contable && !ComprobanteRemSalida(asentar, interactivo, kardexid))
                return false;
            if (!asentar && anular)
                AnularRemSalida(kardexid, interactivo);
            if (!GenerarConsumoCombo(asentar, interactivo, kardexid, QStringLiteral("RS")))
                return false;
            // orders invoiced before their remissions: the remission is issued today
            if (asentar && g.LeerVariable(QStringLiteral("GFACTREMPOST")) == QLatin1String("S")
                && valor(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX D JOIN DEKARDEXSELF S ON S.DEKARDEXID = D.DEKARDEXID "
                                        "JOIN DEKARDEX P ON P.DEKARDEXID = S.PEDIDOID JOIN KARDEX K ON K.KARDEXID = P.KARDEXID "
                                        "WHERE D.KARDEXID = ? AND K.FACTREMPOST = 'S'"),
                         {id})
                        .toInt()
                    > 0)
                sales::asiento::ejecutar(QStringLiteral("UPDATE KARDEX SET FECEMI = ? WHERE KARDEXID = ?"),
                                         {QDateTime(QDate::currentDate(), QTime(0, 0)), id});
            tr.commit();
        } catch (const db::Abort&) {
            throw;
        } catch (const db::Error& e) {
            tr.rollback();
            // this report does not raise the warnings flag
            const bool antes = g.HayAdvertencias;
            canal.rechazar(QStringLiteral("Aborta Transacción: \n\r") + e.message(), QStringLiteral(": Aborta Transacción: ") + e.message());
            if (!interactivo && !g.ModoDesatendido)
                g.HayAdvertencias = antes;
            return false;
        }
    }
    // 18. audit
    const QString etiqueta = !asentar && anular ? QStringLiteral("Anular Remisión No. ")
        : asentar                               ? QStringLiteral("Asentar Remisión de Salida No. ")
                                                : QStringLiteral("Reversar Remisión de Salida No. ");
    g.GrabarLogAudi(etiqueta + c.prefijo + QLatin1Char(' ') + c.numero + g.TextoDiaOperacion(QStringLiteral("F"), c.fecha.toDate()));
    return true;
}

namespace sales {

void instalarMotoresDocumentos()
{
    TGlobalC::MotoresAsentamiento& m = GlobalC().Motores;
    m.AsentarRemSalida = [](const QString& id, bool asentar, bool mensajes, bool anular) {
        return GlobalF().AsentarRemSalida(id, asentar, mensajes, anular);
    };
    m.AsentarPedidoVenta = [](const QString& id, bool asentar, bool mensajes, bool anular) {
        return GlobalF().AsentarPedidoVenta(id, asentar, mensajes, anular);
    };
}

void retirarMotoresDocumentos()
{
    if (!hasGlobalC())
        return;
    TGlobalC::MotoresAsentamiento& m = GlobalC().Motores;
    m.AsentarRemSalida = nullptr;
    m.AsentarPedidoVenta = nullptr;
}

} // namespace sales
