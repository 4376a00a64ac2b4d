#include "sales/U_GlobalF.h"
#include "sales/U_GlobalF_Asentar.h"
#include "sales/U_GlobalF_Comun.h"
#include "sales/U_GlobalI_Ventas.h"
#include "sales/U_SocketAsentar.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QLocale>

using namespace sales::comun;

namespace {

struct VentaCabecera {
    QString numero, prefijo, periodo, codcomp, formapago, cliente;
    QDate fecha;
    double total = 0, ajusteNeto = 0;
};

bool ventaLeerCabecera(long long id, VentaCabecera& c)
{
    db::Query& q = sales::asiento::consulta(QStringLiteral("SELECT NUMERO, CODPREFIJO, PERIODO, CODCOMP, FORMAPAGO, CLIENTE, "
                                                           "FECHA, TOTAL, AJUSTENETO FROM KARDEX WHERE KARDEXID = :ID"));
    q.setParam(QStringLiteral("ID"), id);
    q.open();
    const bool hay = !q.eof();
    if (hay) {
        c.numero = q.field(0).asString().trimmed();
        c.prefijo = q.field(1).asString().trimmed();
        c.periodo = q.field(2).asString().trimmed();
        c.codcomp = q.field(3).asString().trimmed();
        c.formapago = q.field(4).asString().trimmed();
        c.cliente = q.field(5).asString().trimmed();
        c.fecha = q.field(6).asDate();
        c.total = q.field(7).asFloat();
        c.ajusteNeto = q.field(8).asFloat();
    }
    q.close();
    return hay;
}

QString ventaMonto(double v)
{
    static const QLocale en(QLocale::English, QLocale::UnitedStates);
    return en.toString(sales::asiento::redondear(v, 2), 'f', 2);
}

// The resolution range of the invoice's prefix; empty when it fits. Unreadable pairs pass.
QString ventaFueraDeResolucion(long long id)
{
    db::Query& q = sales::asiento::consulta(QStringLiteral("SELECT K.NUMERO, K.FECHA, P.FACTELECTRONICA, P.CHKALERTA, P.ALERTINICIAL, P.ALERTFINAL, "
                            "P.FECHARESO_VEN, P.FECINIFEL, P.FECFINFEL, P.NUMINIFACELE, P.NUMFINFACELE FROM KARDEX K "
                            "JOIN PREFIJO P ON P.CODPREFIJO = K.CODPREFIJO WHERE K.KARDEXID = :ID"));
    q.setParam(QStringLiteral("ID"), id);
    q.open();
    QString r;
    if (!q.eof() && q.field(3).asString().trimmed() == QLatin1String("S")) {
        bool ok = false;
        const long long numero = q.field(0).asString().trimmed().toLongLong(&ok);
        const QDate fecha = q.field(1).asDate();
        auto entero = [&q](int i, bool& bien) {
            const long long v = q.field(i).asString().trimmed().toLongLong(&bien);
            return v;
        };
        if (q.field(2).asString().trimmed() == QLatin1String("S")) {
            const QDate ini = q.field(7).asDate(), fin = q.field(8).asDate();
            bool a = false, b = false;
            const long long ni = entero(9, a), nf = entero(10, b);
            if (ini.isValid() && fin.isValid() && (fecha < ini || fecha > fin))
                r = QStringLiteral("No puede asentar la Factura, La fecha de la factura esta fuera del rango de la Resolución de Factura Electronica");
            else if (ok && a && b && (numero < ni || numero > nf))
                r = QStringLiteral("No puede asentar la Factura, El numero de la factura esta fuera del rango de la Resolución de Factura Electronica");
        }
        if (r.isEmpty()) {
            const QDate vence = q.field(6).asDate();
            bool a = false, b = false;
            const long long ni = entero(4, a), nf = entero(5, b);
            if (vence.isValid() && fecha > vence)
                r = QStringLiteral("No puede asentar la Factura, La fecha de la factura esta fuera del rango de la Resolución");
            else if (ok && a && b && (numero < ni || numero > nf))
                r = QStringLiteral("No puede asentar la Factura, El numero de la factura esta fuera del rango de la Resolución");
        }
    }
    q.close();
    return r;
}

// MOVID2 and DOCUID2 of the invoice; a posted voucher is netted when the company asks for it.
void ventaEnlazar(long long id, bool asentar)
{
    TGlobalC& g = GlobalC();
    VentaCabecera c;
    ventaLeerCabecera(id, c);
    auto buscar = [&](const QString& sql) {
        db::Query& q = sales::asiento::consulta(sql);
        q.setParam(QStringLiteral("SUC"), g.SucursalActual);
        q.setParam(QStringLiteral("PRE"), c.prefijo);
        q.setParam(QStringLiteral("NUM"), c.numero);
        q.open();
        const QVariant v = q.eof() ? QVariant() : q.field(0).value();
        q.close();
        return v;
    };
    if (TGlobalF::Bandera(QStringLiteral("GFACINTEGRAR"))) {
        const QVariant movid = buscar(QStringLiteral("SELECT MOVID FROM MOVI WHERE SUCID = :SUC AND CODCOMP = 'FV' "
                                                     "AND CODPREFIJO = :PRE AND NUMERO = :NUM"));
        sales::asiento::ejecutar(QStringLiteral("UPDATE KARDEX SET MOVID2 = ? WHERE KARDEXID = ?"), {movid, id});
        if (asentar && movid.isValid() && g.LeerVariable(QStringLiteral("GRESCOMP")) == QLatin1String("S")) {
            const QString m = movid.toString();
            g.AsentarComprobante(m, false, false);
            g.ResumirComprobante(m, QString(), QStringLiteral("1"), QString());
            g.ResumirComprobante(m, QString(), QStringLiteral("2"), QString());
            g.AsentarComprobante(m, true, false);
        }
    }
    if (TGlobalF::Bandera(QStringLiteral("GINTFACCAR"))) {
        const QVariant docuid = buscar(QStringLiteral("SELECT FIRST 1 DOCUID FROM DOCUMENTO WHERE SUCID = :SUC AND CODCOMP = 'FV' "
                                                      "AND CODPREFIJO = :PRE AND NUMERO = :NUM AND TIPOIE = 'I'"));
        sales::asiento::ejecutar(QStringLiteral("UPDATE KARDEX SET DOCUID2 = ? WHERE KARDEXID = ?"), {docuid, id});
    }
}

// After a posting: the voucher is there with invoicing integrated with accounting, and the
// receivable document with receivables integrated whenever the invoice leaves something on credit.
bool ventaCompleta(long long id, bool documentoNecesario)
{
    db::Query& q = sales::asiento::consulta(QStringLiteral("SELECT K.MOVID2, K.DOCUID2, K.FORMAPAGO, (SELECT SUM(P.VALOR) FROM DEKARDEXFP P "
                            "JOIN FORMAPAGO F ON F.FORMAPAGOID = P.FORMAPAGOID WHERE P.KARDEXID = K.KARDEXID AND F.TIPO = '2' "
                            "AND F.CODIGO <> 'CNC') FROM KARDEX K WHERE K.KARDEXID = :ID"));
    q.setParam(QStringLiteral("ID"), id);
    q.open();
    const bool sinComprobante = q.field(0).isNull();
    const bool sinDocumento = q.field(1).isNull();
    const bool credito = q.field(2).asString().trimmed() != QLatin1String("MU") || q.field(3).asFloat() > 0;
    q.close();
    if (TGlobalF::Bandera(QStringLiteral("GFACINTEGRAR")) && sinComprobante)
        return false;
    if (TGlobalF::Bandera(QStringLiteral("GINTFACCAR")) && documentoNecesario && credito && sinDocumento)
        return false;
    return true;
}

} // namespace

bool TGlobalF::AsentarVenta(const QString& kardexid, bool asentar, bool interactivo, bool anular, bool calcularValores)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    const long long id = kardexid.toLongLong();
    const sales::asiento::MemoAjustes memo;
    CuentaCarteraFV.clear();
    DocuIdFV.clear();

    // Refusals go to the unattended answer, a dialog or a warnings line.
    auto rechazar = [&](const QString& dialogo, const QString& linea) {
        if (g.ModoDesatendido) {
            g.MensajesDesatendido += dialogo;
            g.HayAdvertencias = true;
        } else if (interactivo) {
            dialogs::current().warning(dialogo);
        } else {
            g.EscribirAdvertencia(linea);
        }
        return false;
    };

    // delegation to the local socket web service; its answer is the result. A run that answers a
    // request itself (the unattended answer mode of the socket server) never delegates.
    if (!g.ModoDesatendido && g.LeerVariable(QStringLiteral("GASENVTAREM") + g.NombreUsuario) == QLatin1String("S")) {
        const QString respuesta = sales::AsentarVentaRemota(kardexid, asentar, anular, calcularValores);
        if (respuesta == QLatin1String("OK"))
            return true;
        if (interactivo)
            dialogs::current().information(respuesta);
        else
            g.ComunicarRazon(QStringLiteral("Documento No. FV: ") + respuesta, false);
        return false;
    }

    VentaCabecera c;
    if (!ventaLeerCabecera(id, c))
        return rechazar(QStringLiteral("No existe la Factura."), QStringLiteral("Documento No. FV: No existe la Factura."));

    // preparation: the lines recalculated before posting
    if (asentar && calcularValores) {
        if (!RecalcularDocumentoSinINC(kardexid, interactivo))
            return false;
        ventaLeerCabecera(id, c);
    }
    // the checks run before the transaction; a locked period leaves through db::Abort
    if (!ChequearVenta(kardexid, asentar, interactivo, anular))
        return false;
    const QString cabeza = QStringLiteral("Documento No. ") + c.codcomp + c.prefijo + c.numero + QStringLiteral(": ");
    const QString prefijoTrabajo = c.prefijo;
    QString sufijoNumero;

    bool ok = false;
    {
        const bool integrada = Bandera(QStringLiteral("GFACINTEGRAR"));
        const int maximo = asentar ? (!integrada ? 0
                                      : Bandera(QStringLiteral("GINTFACCAR")) && c.formapago != QLatin1String("CO") ? 16
                                                                                                                  : 10)
                                   : (integrada ? 1 : 0);
        const sales::asiento::ProgresoAsiento progreso(interactivo, asentar ? QStringLiteral("Asentando Venta ...")
                                                                            : QStringLiteral("Reversando Venta ..."),
                                                       maximo);
        db::TransactionGuard tr(bd, g.TD1);
        try {
            // 1. serials
            if (Bandera(QStringLiteral("GPRECIOSLOTE")) && !ActualizarSeriales(kardexid, c.codcomp, interactivo, asentar))
                return false;
            // 2. the final number of a provisional one
            if (asentar && Bandera(QStringLiteral("GACTCONSECIMP")) && c.numero.startsWith(QLatin1Char('*'))) {
                QString destino = c.prefijo;
                const QString prefijoUsuario = [&g]() {
                    QString p = TGlobalF::Ajuste(QStringLiteral("GPREFIJO") + g.NombreUsuario).trimmed();
                    if (p.isEmpty())
                        p = TGlobalF::Ajuste(QStringLiteral("GPREFIJOPRED")).trimmed();
                    return p.isEmpty() ? QStringLiteral("00") : p;
                }();
                if (Bandera(QStringLiteral("GCONSECUNICOFAC")))
                    destino = QStringLiteral("00");
                else if (Bandera(QStringLiteral("GACTPRECAJ")) && prefijoUsuario != c.prefijo) {
                    destino = prefijoUsuario;
                    bd.execute(QStringLiteral("UPDATE KARDEX SET CODPREFIJO = ? WHERE KARDEXID = ?"), {destino, id});
                }
                if (!CambiarNumeroFactura(destino, kardexid))
                    return false;
                if (bd.execute(QStringLiteral("UPDATE KARDEXSELF SET NROCOMANDA = ? WHERE KARDEXID = ? "
                                              "AND COALESCE(NROCOMANDA, '') = ''"),
                               {c.numero, id})
                    == 0) {
                    db::Query e(&bd);
                    e.setSql(QStringLiteral("SELECT COUNT(*) FROM KARDEXSELF WHERE KARDEXID = :ID"));
                    e.setParam(QStringLiteral("ID"), id);
                    e.open();
                    const bool existe = e.field(0).asInt64() > 0;
                    e.close();
                    if (!existe)
                        bd.execute(QStringLiteral("INSERT INTO KARDEXSELF (KARDEXID, NROCOMANDA) VALUES (?, ?)"), {id, c.numero});
                }
                VentaCabecera nueva;
                ventaLeerCabecera(id, nueva);
                sufijoNumero = QStringLiteral(" como ") + nueva.prefijo + nueva.numero;
            }
            // 5. stock and costs, with the claim on the posting stamp
            switch (AsentarKardex(kardexid, asentar, interactivo)) {
            case ResultadoKardex::Hecho:
                break;
            case ResultadoKardex::Reclamado: {
                const QString t = asentar ? QStringLiteral("Factura YA ASENTADA") : QStringLiteral("Factura YA REVERSADA!!!");
                return rechazar(t, cabeza + t);
            }
            case ResultadoKardex::Advertencias:
                return false;
            }
            // 6. the range of the invoicing resolution: always a dialog when a user is there
            if (asentar) {
                const QString fuera = ventaFueraDeResolucion(id);
                if (!fuera.isEmpty()) {
                    g.ComunicarRazon(fuera, interactivo);
                    return false;
                }
            }
            // 7. line bases for commissions
            if (Bandera(QStringLiteral("GMANEJACOMLINEA"))) {
                if (asentar) {
                    if (!GenerarBasesLinea(kardexid, interactivo))
                        return false;
                } else {
                    sales::asiento::ejecutar(QStringLiteral("DELETE FROM KARDEXLINEA WHERE KARDEXID = ?"), {id});
                }
            }
            // 8. the crossing of advances and credit notes: a receipt of the receivables module; a
            // credit-note receipt is posted by the receivables engine, refused while it is missing
            if (c.formapago == QLatin1String("MU")) {
                db::Query& x = sales::asiento::consulta(QStringLiteral(
                    "SELECT SUM(CASE WHEN F.CODIGO STARTING WITH 'CIA' THEN 1 ELSE 0 END), "
                    "SUM(CASE WHEN F.CODIGO = 'CNC' THEN 1 ELSE 0 END) FROM DEKARDEXFP P "
                    "JOIN FORMAPAGO F ON F.FORMAPAGOID = P.FORMAPAGOID WHERE P.KARDEXID = :ID"));
                x.setParam(QStringLiteral("ID"), id);
                x.open();
                const bool anticipos = x.field(0).asInt64() > 0, notas = x.field(1).asInt64() > 0;
                x.close();
                if (anticipos || notas) {
                    if (notas && !g.Motores.AsentarReciboCaja)
                        return g.MotorNoDisponible(QStringLiteral("AsentarReciboCaja"), interactivo);
                    if (!CruceFormasPago)
                        return g.MotorNoDisponible(QStringLiteral("CruceFormasPago"), interactivo);
                    if (!CruceFormasPago(asentar, interactivo, kardexid, c.cliente, prefijoTrabajo, c.numero))
                        return false;
                    if (asentar && notas) {
                        const QVariant v = sales::asiento::valor(QStringLiteral("SELECT RECIBOID FROM KARDEX WHERE KARDEXID = ?"), {id});
                        const QString recibo = v.isNull() ? QString() : v.toString();
                        if (!recibo.isEmpty() && !sales::asentarReciboCruce(recibo, true, interactivo))
                            return false;
                    }
                }
            }
            // the receivable document; a posting takes the latest credit instalment's due date
            bool documentoNecesario = c.formapago != QLatin1String("CO");
            if (c.formapago == QLatin1String("MU")) {
                db::Query& x = sales::asiento::consulta(QStringLiteral(
                    "SELECT FIRST 1 P.FECVENCE, P.PLAZO FROM DEKARDEXFP P JOIN FORMAPAGO F ON F.FORMAPAGOID = P.FORMAPAGOID "
                    "WHERE P.KARDEXID = :ID AND F.TIPO = '2' ORDER BY P.FECVENCE DESC NULLS LAST"));
                x.setParam(QStringLiteral("ID"), id);
                x.open();
                documentoNecesario = !x.eof();
                const QVariant vence = documentoNecesario ? x.field(0).value() : QVariant();
                const int plazo = documentoNecesario ? x.field(1).asInteger() : 0;
                x.close();
                if (asentar && documentoNecesario
                    && (Bandera(QStringLiteral("GINTFACCAR")) || Bandera(QStringLiteral("GCAUSAXCONCEPTO"))))
                    sales::asiento::ejecutar(QStringLiteral("UPDATE KARDEX SET FECVENCE = ?, PLAZODIAS = ? WHERE KARDEXID = ?"),
                                             {vence, plazo, id});
            }
            if ((Bandera(QStringLiteral("GINTFACCAR")) || Bandera(QStringLiteral("GCAUSAXCONCEPTO"))) && documentoNecesario) {
                if (!DocumentoCarteraKardex)
                    return g.MotorNoDisponible(QStringLiteral("DocumentoCarteraKardex"), interactivo);
                if (!DocumentoCarteraKardex(asentar, interactivo, anular, kardexid))
                    return false;
            }
            // 9. the ledger voucher
            if (Bandera(QStringLiteral("GFACINTEGRAR"))) {
                if (!ComprobanteVenta)
                    return g.MotorNoDisponible(QStringLiteral("ComprobanteVenta"), interactivo);
                if (!ComprobanteVenta(asentar, interactivo, kardexid))
                    return false;
                if (!CuentaCarteraFV.isEmpty() && !DocuIdFV.isEmpty())
                    sales::asiento::ejecutar(QStringLiteral("UPDATE DOCUMENTO SET PUCID = ? WHERE DOCUID = ?"),
                                             {CuentaCarteraFV.toLongLong(), DocuIdFV.toLongLong()});
            }
            // 10. consumption of the combo components
            if (g.LeerVariable(QStringLiteral("GMANCOMDIN")) == QLatin1String("S")) {
                if (!GenerarConsumoComboKardex)
                    return g.MotorNoDisponible(QStringLiteral("GenerarConsumoComboKardex"), interactivo);
                if (!GenerarConsumoComboKardex(asentar, interactivo, kardexid, QStringLiteral("FV")))
                    return false;
            } else if (!GenerarConsumoCombo(asentar, interactivo, kardexid, QStringLiteral("FV"))) {
                return false;
            }
            // 11. annulment
            if (!asentar && anular && !AnularFactura(kardexid, interactivo))
                return false;
            // 12. the order made from the invoice
            const bool conPedido = sales::asiento::valor(QStringLiteral("SELECT FACTREMPOST FROM KARDEX WHERE KARDEXID = ?"), {id})
                                       .toString()
                                       .trimmed()
                == QLatin1String("S");
            if (conPedido && !GenerarPedidoFactura(kardexid, asentar, interactivo))
                return false;
            // 13. a plain reversal leaves neither voucher nor receivable document behind
            if (!asentar && !anular && !globali::VerificarAsientoVenta(kardexid, false))
                return false;
            // 15. links to the voucher and the receivable document, by the invoice's final number
            ventaEnlazar(id, asentar);
            // a posting that left no voucher or no receivable document behind is not committed
            if (asentar && !ventaCompleta(id, documentoNecesario)) {
                const QString t = QStringLiteral("No se pudo asentar la Venta. Por favor intente más tarde.");
                return rechazar(t, cabeza + t);
            }
            tr.commit();
            ok = true;
        } catch (const db::Abort&) {
            throw;
        } catch (const db::Error& e) {
            tr.rollback();
            const QString texto = e.message();
            if (texto.contains(QLatin1String("REL_DEDOC_DRECI"))) {
                const QString t = QStringLiteral("No se puede reversar la factura porque el Documento de Cartera tiene abonos.");
                return rechazar(t, cabeza + t);
            }
            if (interactivo && g.LeerVariable(QStringLiteral("MOSTRARMSJREVFV")) == QLatin1String("N"))
                return false;
            return rechazar(QStringLiteral("Aborta Transacción: \n\r") + texto, cabeza + QStringLiteral("Aborta Transacción: ") + texto);
        }
    }
    if (!ok)
        return false;

    // audit, after the commit
    const QString sufijo = g.TextoDiaOperacion(QStringLiteral("F"), c.fecha);
    if (AnulandoVtaRapida) {
        AnulandoVtaRapida = false;
    } else if (!asentar && anular) {
        g.GrabarLogAudi(QStringLiteral("XA7"), QStringLiteral("Anular Venta No. ") + prefijoTrabajo + QLatin1Char(' ')
                                                   + c.numero + sufijo);
    } else if (asentar) {
        g.GrabarLogAudi(QStringLiteral("507"), QStringLiteral("Asentar Venta No. ") + prefijoTrabajo + QLatin1Char(' ')
                                                   + c.numero + sufijo + sufijoNumero + QStringLiteral(" Valor=")
                                                   + ventaMonto(c.total + c.ajusteNeto));
    } else {
        g.GrabarLogAudi(QStringLiteral("508"), QStringLiteral("Reversar Venta No. ") + prefijoTrabajo + QLatin1Char(' ')
                                                   + c.numero + sufijo);
    }
    return true;
}

namespace sales {

void instalarMotoresVenta()
{
    TGlobalC::MotoresAsentamiento& m = GlobalC().Motores;
    m.AsentarVenta = [](const QString& id, bool asentar, bool mensajes, bool anular, bool recalcular) {
        return GlobalF().AsentarVenta(id, asentar, mensajes, anular, recalcular);
    };
    m.LimpiarAnidamientoNotaInv = []() {
        GlobalF().AnidandoNotaInv = false;
        GlobalF().AnidandoConsumo = false;
    };
}

void retirarMotoresVenta()
{
    if (!hasGlobalC())
        return;
    TGlobalC::MotoresAsentamiento& m = GlobalC().Motores;
    m.AsentarVenta = nullptr;
    m.LimpiarAnidamientoNotaInv = nullptr;
}

} // namespace sales
