#include "sales/U_GlobalF.h"
#include "sales/U_GlobalF_Asentar.h"
#include "sales/U_GlobalF_Comun.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QDateTime>

using namespace sales::comun;

namespace {

// The first value of a one-row query; null when there is none.
QVariant chequeoValor(const QString& sql, const QVariantList& valores)
{
    return sales::asiento::valor(sql, valores);
}

QDate chequeoFecha(const QString& texto)
{
    for (const char* formato : {"dd/MM/yyyy", "yyyy-MM-dd", "MM/dd/yyyy"}) {
        const QDate d = QDate::fromString(texto.trimmed().left(10), QLatin1String(formato));
        if (d.isValid())
            return d;
    }
    return {};
}

} // namespace

void TGlobalF::ValidarPeriodoFacturacion(const QString& periodo, const QString& documento, bool interactivo)
{
    TGlobalC& g = GlobalC();
    const QString bloqueo = g.BloqueoFacturacion.trimmed();
    if (bloqueo.isEmpty() || !(periodo.trimmed() < bloqueo))
        return;
    const QString texto = QStringLiteral("Operación no Válida. Periodo bloqueado en Facturación.");
    if (g.ModoDesatendido) {
        g.MensajesDesatendido += texto;
        g.HayAdvertencias = true;
    } else if (interactivo) {
        dialogs::current().warning(texto);
    } else {
        g.EscribirAdvertencia(QStringLiteral("Documento No. ") + documento + QStringLiteral(": El Periodo ") + periodo
                              + QStringLiteral(" esta bloqueado."));
    }
    throw db::Abort();
}

bool TGlobalF::DocumentoAsentado(const QString& kardexid)
{
    const QString id = kardexid.trimmed();
    if (id.isEmpty())
        return false;
    return !GlobalC()
                .ConsultarCampo(id, QStringLiteral("kardex"), QStringLiteral("fecasentad"), QStringLiteral("kardexid"))
                .isEmpty();
}

bool TGlobalF::ChequearVenta(const QString& kardexid, bool asentar, bool interactivo, bool /*anular*/)
{
    TGlobalC& g = GlobalC();
    const long long id = kardexid.toLongLong();
    db::Query& q = sales::asiento::consulta(QStringLiteral("SELECT CODCOMP, CODPREFIJO, NUMERO, PERIODO, FECHA, FORMAPAGO, "
                                                           "CLIENTE FROM KARDEX WHERE KARDEXID = :ID"));
    q.setParam(QStringLiteral("ID"), id);
    q.open();
    if (q.eof()) {
        q.close();
        return false;
    }
    const QString codcomp = q.field(0).asString().trimmed(), p = q.field(1).asString().trimmed(),
                  n = q.field(2).asString().trimmed(), periodo = q.field(3).asString().trimmed(),
                  formapago = q.field(5).asString().trimmed();
    const QDate fecha = q.field(4).asDate();
    const QVariant cliente = q.field(6).value();
    q.close();
    const QString conBlancos = QStringLiteral("Documento No. FV ") + p + QLatin1Char(' ') + n + QStringLiteral(": ");
    const QString junto = QStringLiteral("Documento No. ") + codcomp + p + n + QStringLiteral(": ");
    auto rechazar = [&](const QString& dialogo, const QString& linea, const QString& respuesta = QString()) {
        if (g.ModoDesatendido) {
            g.MensajesDesatendido += respuesta.isEmpty() ? dialogo : respuesta;
            g.HayAdvertencias = true;
        } else if (interactivo) {
            dialogs::current().warning(dialogo);
        } else {
            g.EscribirAdvertencia(linea);
        }
        return false;
    };

    // 1. lines present
    if (chequeoValor(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX WHERE KARDEXID = ?"), {id}).toInt() == 0)
        return rechazar(QStringLiteral("La Factura no tiene detalle. No puede asentar la Venta!!!"),
                        conBlancos + QStringLiteral("No se puede asentar, La Factura no tiene detalle!!!"));
    // 2. customer active; without a user the refusal is a line, never a dialog
    if (cliente.isValid()
        && chequeoValor(QStringLiteral("SELECT INACTIVO FROM TERCEROS WHERE TERID = ?"), {cliente}).toString().trimmed()
            == QLatin1String("S")) {
        g.ComunicarRazon(interactivo ? QStringLiteral("Cliente Inactivo. No se puede Facturar!!!")
                                     : junto + QStringLiteral("Cliente Inactivo. No se puede Facturar!!!"),
                         interactivo);
        return false;
    }
    // 3. the customer's term
    if (!sales::asiento::ChequeoPlazo(id, interactivo))
        return false;
    // 4. invoicing period lock: throws
    ValidarPeriodoFacturacion(periodo, QStringLiteral("FV") + p + n, interactivo);
    // 5. prefix allowed
    if (!g.PrefijoPermitido(p))
        return rechazar(QStringLiteral("No puede asentar la Factura, Prefijo no permitido por el sistema"),
                        conBlancos + QStringLiteral("No se puede asentar, Prefijo No permitido para el usuario por el sistema "),
                        conBlancos + QStringLiteral("No se puede asentar, Prefijo No permitido para el usuario por el sistema "));
    // 6. not the opening period
    if (asentar && periodo == QLatin1String("00"))
        return rechazar(QStringLiteral("No puede asentar la Factura porque es del Periodo Inicial."),
                        conBlancos + QStringLiteral("No puede asentar porque es del Periodo Inicial."));
    // 7. health registrations of the items
    if (asentar && Bandera(QStringLiteral("GMOSREGSAN"))) {
        const QString codigo = chequeoValor(QStringLiteral("SELECT FIRST 1 M.CODIGO FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID "
                                                           "WHERE D.KARDEXID = ? AND M.FECHAREGSAN IS NOT NULL AND M.FECHAREGSAN < ? "
                                                           "ORDER BY D.DEKARDEXID"),
                                            {id, QDateTime(fecha, QTime(0, 0))})
                                   .toString()
                                   .trimmed();
        if (!codigo.isEmpty())
            return rechazar(QStringLiteral("Registro Sanitario del Articulo ") + codigo + QStringLiteral(" Vencido. No puede asentar la Venta!!!"),
                            conBlancos + QStringLiteral("No se puede asentar, Registro Sanitario del Articulo ") + codigo
                                + QStringLiteral(" Vencido!!!"));
    }
    // 8. payment forms against the invoice amount
    if (asentar && formapago == QLatin1String("MU") && !sales::asiento::ChequeoPagos(id, conBlancos, junto, interactivo))
        return false;
    // 9. receivables period lock
    if (Bandera(QStringLiteral("GINTFACCAR")) && formapago != QLatin1String("CO")) {
        const QString bloqueo = g.BloqueoCartera.trimmed();
        if (!bloqueo.isEmpty() && periodo < bloqueo)
            return rechazar(QStringLiteral("Periodo bloqueado en Cartera. No puede asentar el Documento!!"),
                            QStringLiteral("Documento No. FV") + p + n + QStringLiteral(": Periodo ") + periodo
                                + QStringLiteral(" bloqueado en Cartera."));
    }
    // 10. credit limit and overdue documents
    if (asentar && !sales::asiento::ChequeoCupo(id, p + n, interactivo))
        return false;
    // 11. the accounts of the voucher
    if (Bandera(QStringLiteral("GFACINTEGRAR")) && !ValidarCuentasVenta(asentar, interactivo, p, n, kardexid))
        return false;
    // 12 and 14. the ledger voucher absent before posting, present before a reversal
    if (Bandera(QStringLiteral("GFACINTEGRAR"))) {
        const bool existe = chequeoValor(QStringLiteral("SELECT COUNT(*) FROM MOVI WHERE CODCOMP = 'FV' AND CODPREFIJO = ? "
                                                        "AND NUMERO = ? AND SUCID = ?"),
                                         {p, n, g.SucursalActual})
                                .toInt()
            > 0;
        if (asentar && existe) {
            const QString linea = junto + QStringLiteral("Comprobante de Contabilidad ya existe. ");
            return rechazar(QStringLiteral("El Comprobante de Contabilidad Número ") + p + QLatin1Char(' ') + n
                                + QStringLiteral(" de la Factura de Venta ya Existe"),
                            linea, linea);
        }
        if (!asentar && !existe) {
            const QString linea = junto + QStringLiteral("Comprobante de Contabilidad No Existe.");
            return rechazar(QStringLiteral("No existe comprobante de Contabilidad para la factura de Venta Nro. ") + p
                                + QLatin1Char(' ') + n,
                            linea, linea);
        }
    }
    // 13 and 15. the operating day of the accounting
    if (Bandera(QStringLiteral("GFACINTEGRAR")) && Bandera(QStringLiteral("GRESDIAOPERCONT"))
        && !g.ValidarDiaOperativo(QStringLiteral("CONT"), fecha)) {
        const QString t = asentar
            ? QStringLiteral("No se puede Asentar Comprobante de Contabilidad, Transacción Restringida al Dia Operativo")
            : QStringLiteral("No se puede Reversar Comprobante de Contabilidad, Transacción Restringida al Dia Operativo");
        return rechazar(t, t);
    }
    // 16. cost vouchers already made up to the date
    const QString costos = Ajuste(QStringLiteral("GULTCOMPCOSTO") + QString::number(g.SucursalActual)).trimmed();
    const QDate hasta = chequeoFecha(costos);
    if (hasta.isValid() && hasta >= fecha)
        return rechazar(QStringLiteral("No se puede realizar la transacción.\nYa se generaron comprobantes de Costos hasta ")
                            + costos + QLatin1Char('.'),
                        junto + QStringLiteral("No se puede realizar la transacción.\nYa se realizaron comprobantes de Costos hasta ")
                            + costos + QLatin1Char('.'));
    if (asentar) {
        // 17 and 18. the remissions it bills
        const QString remisiones = QStringLiteral(
            "SELECT COUNT(*) FROM DEKARDEX D JOIN DEKARDEXSELF S ON S.DEKARDEXID = D.DEKARDEXID "
            "JOIN DEKARDEX R ON R.DEKARDEXID = S.REMISIONID JOIN KARDEX K ON K.KARDEXID = R.KARDEXID WHERE D.KARDEXID = ? AND ");
        if (chequeoValor(remisiones + QStringLiteral("K.FECHA > ?"), {id, QDateTime(fecha, QTime(0, 0))}).toInt() > 0)
            return rechazar(QStringLiteral("Documento con remisiones posteriores a su fecha."),
                            junto + QStringLiteral("No se puede asentar por presentar articulos con remisiones posteriores a su fecha."));
        if (chequeoValor(remisiones + QStringLiteral("K.FECASENTAD IS NULL"), {id}).toInt() > 0) {
            const QString t = QStringLiteral("Remisión sin asentar!!! No se puede asentar factura.");
            return rechazar(t, t);
        }
        // 19. serials
        if (Bandera(QStringLiteral("GPRECIOSLOTE")) && !ValidarSerialesRequeridos(interactivo, QStringLiteral("FV"), n, p))
            return false;
    }
    return true;
}
