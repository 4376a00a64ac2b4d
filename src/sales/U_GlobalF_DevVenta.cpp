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

// Posting and reversal of a sales return: the goods back into stock, the money settled with the
// customer (receipts and receivable documents through the receivables engine's services), the
// voucher that reverses the sale, owner payables of a lease invoice and the combo consumption, all
// in one transaction after the checks that can refuse it.

using sales::asentardocs::Canal;
using sales::asentardocs::valor;
using sales::compventa::Fila;
using sales::compventa::leer;
using sales::compventa::num;
using sales::compventa::txt;
using sales::asentardocs::CabeceraDoc;
using sales::asentardocs::LeerCabecera;

namespace {

// The previous year's company database, opened afresh; false after the message.
bool devAbrirAnterior(const QString& ruta, bool interactivo)
{
    db::Database& anterior = DatosC().BDAnterior;
    try {
        anterior.close();
        db::ConnectionParams p = DatosC().BDActual.params();
        p.database = ruta;
        anterior.open(p);
        return true;
    } catch (const std::exception&) {
        GlobalC().ComunicarRazon(QStringLiteral("Base de Datos Anterior: ") + ruta + QStringLiteral(" No Existe!!!"), interactivo);
        return false;
    }
}

QList<Fila> devLeerEn(db::Database& bd, const QString& sql, const QVariantList& valores)
{
    db::Query q(&bd);
    QString conNombres;
    int n = 0;
    for (QChar ch : sql)
        conNombres += ch == QLatin1Char('?') ? QStringLiteral(":P%1").arg(n++) : QString(ch);
    q.setSql(conNombres);
    for (int i = 0; i < valores.size(); ++i)
        q.setParam(QStringLiteral("P%1").arg(i), valores[i]);
    QList<Fila> r;
    for (q.open(); !q.eof(); q.next()) {
        Fila fila;
        for (int i = 0; i < q.fieldCount(); ++i)
            fila << q.field(i).value();
        r << fila;
    }
    q.close();
    return r;
}

// Clears the shared values of one return posting when it ends, whatever the way out.
struct DevContexto {
    TGlobalF& f;
    explicit DevContexto(TGlobalF& g) : f(g) { limpiar(); }
    ~DevContexto() { limpiar(); }
    void limpiar()
    {
        f.DocuidCartera.clear();
        f.PucidCartera.clear();
        f.DevolucionContadoAnticipo = false;
        f.DevolucionContadoMU = false;
        f.DevolucionAnticipoMU = QStringLiteral("N");
    }
};

} // namespace

bool TGlobalF::AsentarDevVenta(const QString& kardexid, bool asentar, bool interactivo, bool recalcular)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    const long long id = kardexid.toLongLong();
    const sales::asiento::MemoAjustes memo;
    const DevContexto contexto(*this);

    // 1-2. the row, recalculated first when asked
    CabeceraDoc c;
    if (!LeerCabecera(id, c) || c.codcomp != QLatin1String("DV"))
        return Canal{interactivo, QStringLiteral("Documento No. DV: ")}.rechazar(QStringLiteral("No existe la Devolución en Venta."),
                                                                                 QStringLiteral("No existe la Devolución en Venta."));
    if (asentar && recalcular) {
        if (!RecalcularDocumento(kardexid, interactivo))
            return false;
        LeerCabecera(id, c);
    }
    const QString pn = c.prefijo + c.numero;
    const Canal canal{interactivo, QStringLiteral("Documento No. DV") + pn};
    // 3. what the payment forms must add up to
    double esperado = c.total + c.ajusteNeto + c.vrinc;
    if (Bandera(QStringLiteral("GEMPAUTOICA"))) {
        const QString desde = Ajuste(QStringLiteral("FECAUTOICA")).trimmed();
        const QDate d = QDate::fromString(desde.left(10), QStringLiteral("dd/MM/yyyy"));
        if (desde.isEmpty() || (d.isValid() && d < c.fecha.toDate()))
            esperado += c.vrrica;
    }
    if (Bandera(QStringLiteral("GEMPAUTOCREE")))
        esperado += c.vrrcree;
    // 4. a locked invoicing period ends the caller's action (db::Abort)
    ValidarPeriodoFacturacion(c.periodo, QStringLiteral("DV") + pn, interactivo);
    // 5. payment forms against the total; an automatic adjustment is written at once
    if (asentar && c.formapago == QLatin1String("MU")) {
        const double formas = num(valor(QStringLiteral("SELECT SUM(VALOR) FROM DEKARDEXFP WHERE KARDEXID = ?"), {id}));
        if (sales::asiento::redondear(esperado, 2) != sales::asiento::redondear(formas, 2)) {
            if (!Bandera(QStringLiteral("GAJUSTARPAGOSFAC")))
                return canal.rechazar(QStringLiteral("El total de las formas de pago no es igual al total de la devolución."),
                                      QStringLiteral(": El total de las formas de pago no es igual al total de la devolución."));
            const QVariant forma = valor(QStringLiteral("SELECT FIRST 1 FORMAPAGOID FROM FORMAPAGO WHERE CODIGO = ?"),
                                         {Ajuste(QStringLiteral("GBANCOVTARAP")).trimmed()});
            if (!forma.isValid() || forma.isNull())
                return Canal{interactivo, QStringLiteral("Documento No. DV ") + c.prefijo + QLatin1Char(' ') + c.numero}.rechazar(
                    QStringLiteral("Banco de Ajustes de Forma de pago Automática no Existe."),
                    QStringLiteral(": Banco de Ajustes de Forma de pago Automática no Existe."));
            const double diferencia = esperado - formas;
            if (sales::asiento::ejecutar(QStringLiteral("UPDATE DEKARDEXFP SET VALOR = VALOR + ? WHERE KARDEXID = ? AND FORMAPAGOID = ?"),
                                         {diferencia, id, forma})
                == 0)
                sales::asiento::ejecutar(QStringLiteral("INSERT INTO DEKARDEXFP (KARDEXID, FORMAPAGOID, VALOR, TERID) VALUES (?, ?, ?, ?)"),
                                         {id, forma, diferencia, c.cliente});
        }
    }
    // 6. the returned invoice and the remission lines the return gives back
    QList<Fila> remisiones;
    if (!c.nrofactven.isEmpty()) {
        const bool existe = valor(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CODCOMP || CODPREFIJO || NUMERO = ?"),
                                  {QStringLiteral("FV") + c.nrofactven})
                                .toInt()
            > 0;
        if (asentar && !existe) {
            const QString ruta = g.LeerVariable(QStringLiteral("GCONBDCOMPARATIVO")).trimmed();
            bool anterior = false;
            if (!ruta.isEmpty() && devAbrirAnterior(ruta, interactivo))
                anterior = !devLeerEn(DatosC().BDAnterior,
                                      QStringLiteral("SELECT FIRST 1 1 FROM KARDEX WHERE CODCOMP || CODPREFIJO || NUMERO = ?"),
                                      {QStringLiteral("FV") + c.nrofactven})
                                .isEmpty();
            if (!anterior) {
                g.ComunicarRazon(QStringLiteral("Numero de Factura Anterior NO EXISTE!"), interactivo);
                return false;
            }
        }
        if (g.LeerVariable(QStringLiteral("GNOREACTRSENDV")) != QLatin1String("S")) {
            remisiones = leer(QStringLiteral("SELECT D.CANMAT, S.REMISIONID, R.CANMAT - COALESCE(R.REMTOTFAC, 0) FROM DEKARDEX D "
                                             "JOIN DEKARDEXSELF S ON S.DEKARDEXID = D.DEKARDEXID "
                                             "JOIN DEKARDEX R ON R.DEKARDEXID = S.REMISIONID WHERE D.KARDEXID = ? ORDER BY D.DEKARDEXID"),
                              {id});
            if (!asentar)
                for (const Fila& r : remisiones)
                    if (num(r[2]) == 0) {
                        const QString t = QStringLiteral("Contiene Remisión Facturada. No puede reversar el Documento");
                        return Canal{interactivo, QStringLiteral("Documento No. ") + pn}.rechazar(t, QStringLiteral(": ") + t);
                    }
        }
    }
    // 7. receivables period lock, but for cash returns
    const QString bloqueo = g.BloqueoCartera.trimmed();
    if (!bloqueo.isEmpty() && c.periodo < bloqueo && c.formapago != QLatin1String("CO"))
        return canal.rechazar(QStringLiteral("Periodo bloqueado en Cartera. No puede asentar el Documento!!"),
                              QStringLiteral(": Periodo ") + c.periodo + QStringLiteral(" bloqueado en Cartera."));
    // 8. the voucher's accounts and its existence
    const bool contable = Bandera(QStringLiteral("GFACINTEGRAR"));
    if (contable) {
        if (!ValidarCuentasDevVenta(asentar, interactivo, c.prefijo, c.numero, kardexid))
            return false;
        const bool existe = valor(QStringLiteral("SELECT COUNT(*) FROM MOVI WHERE CODCOMP = 'DV' AND CODPREFIJO = ? AND NUMERO = ? "
                                                 "AND SUCID = ?"),
                                  {c.prefijo, c.numero, g.SucursalActual})
                                .toInt()
            > 0;
        const Canal junto{interactivo, QStringLiteral("Documento No. DV") + pn};
        if (asentar && existe)
            return junto.rechazar(QStringLiteral("El Comprobante de Contabilidad Número ") + c.prefijo + QLatin1Char(' ') + c.numero
                                      + QStringLiteral(" de la Devolución en Venta ya Existe"),
                                  QStringLiteral(": Comprobante de Contabilidad ya existe. "));
        if (!asentar && !existe)
            return junto.rechazar(QStringLiteral("No existe comprobante de Contabilidad para la Devolución en Venta No. ") + c.prefijo
                                      + QLatin1Char(' ') + c.numero,
                                  QStringLiteral(": Comprobante de Contabilidad No Existe."));
        if (Bandera(QStringLiteral("GRESDIAOPERCONT")) && !g.ValidarDiaOperativo(QStringLiteral("CONT"), c.fecha.toDate()))
            return canal.rechazarSinCabeza(
                asentar ? QStringLiteral("No se puede Asentar Comprobante de Contabilidad, Transacción Restringida al Dia Operativo")
                        : QStringLiteral("No se puede Reversar Comprobante de Contabilidad, Transacción Restringida al Dia Operativo"));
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
    if (asentar && Bandera(QStringLiteral("GPRECIOSLOTE"))
        && !ValidarSerialesRequeridos(interactivo, QStringLiteral("DV"), c.numero, c.prefijo))
        return false;

    // 11-23. one transaction; no step below begins, commits or rolls back
    {
        db::TransactionGuard tr(bd, g.TD1);
        try {
            for (const Fila& r : remisiones)
                sales::asiento::ejecutar(QStringLiteral("UPDATE DEKARDEX SET REMTOTFAC = COALESCE(REMTOTFAC, 0) + ? WHERE DEKARDEXID = ?"),
                                         {asentar ? -num(r[0]) : num(r[0]), r[1]});
            if (Bandera(QStringLiteral("GPRECIOSLOTE")) && !ActualizarSeriales(kardexid, c.codcomp, interactivo, asentar))
                return false;
            switch (AsentarKardex(kardexid, asentar, interactivo)) {
            case ResultadoKardex::Hecho:
                break;
            case ResultadoKardex::Reclamado: {
                const QString t = asentar ? QStringLiteral("Devolución YA ASENTADA") : QStringLiteral("Devolución YA REVERSADA!!!");
                return canal.rechazar(t, QStringLiteral(": ") + t);
            }
            case ResultadoKardex::Advertencias:
                return false;
            }
            // 14. what the payment forms of a several-forms return make of it
            const QList<Fila> tipos = leer(QStringLiteral("SELECT DISTINCT F.TIPO FROM DEKARDEXFP P JOIN FORMAPAGO F "
                                                          "ON F.FORMAPAGOID = P.FORMAPAGOID WHERE P.KARDEXID = ?"),
                                           {id});
            QStringList tiposFormas;
            for (const Fila& t : tipos)
                tiposFormas << txt(t[0]);
            if (Bandera(QStringLiteral("GCHKMANABONOSANT")) && c.formapago == QLatin1String("MU")
                && !tiposFormas.contains(QStringLiteral("2"))) {
                DevolucionContadoMU = tiposFormas.contains(QStringLiteral("1")) || tiposFormas.contains(QStringLiteral("3"))
                    || tiposFormas.contains(QStringLiteral("8"));
                if (tiposFormas.contains(QStringLiteral("8")))
                    DevolucionAnticipoMU = QStringLiteral("S");
            }
            // 15. a credit return of an invoice paid off in another year counts as cash
            bool pagadaOtroAno = false;
            if (asentar && c.formapago == QLatin1String("CR") && !c.nrofactven.isEmpty()) {
                const QString sql = QStringLiteral("SELECT SALDO, FECHA FROM DOCUMENTO WHERE CODCOMP = 'FV' AND CODPREFIJO || NUMERO = ? "
                                                   "AND SUCID = ? AND TIPOIE = 'I'");
                QList<Fila> d = leer(sql, {c.nrofactven, g.SucursalActual});
                const QString ruta = g.LeerVariable(QStringLiteral("GCONBDCOMPARATIVO")).trimmed();
                if (!ruta.isEmpty()) {
                    if (!devAbrirAnterior(ruta, interactivo))
                        return false;
                    if (d.isEmpty())
                        d = devLeerEn(DatosC().BDAnterior, sql, {c.nrofactven, g.SucursalActual});
                }
                pagadaOtroAno = !d.isEmpty() && num(d.first()[0]) == 0 && d.first()[1].toDate().year() != g.AnoFiscal;
            }
            // 16. advances paid with the "CIA" forms given back
            if (Bandera(QStringLiteral("GDEVOLVERIAENDV"))) {
                const double cia = num(valor(QStringLiteral("SELECT SUM(P.VALOR) FROM DEKARDEXFP P JOIN FORMAPAGO F ON F.FORMAPAGOID = P.FORMAPAGOID "
                                                            "WHERE P.KARDEXID = ? AND F.CODIGO STARTING WITH 'CIA'"),
                                             {id}));
                if (cia > 0) {
                    if (!ReciboAnticipoDevVenta)
                        return g.MotorNoDisponible(QStringLiteral("ReciboAnticipoDevVenta"), interactivo && !g.ModoDesatendido);
                    if (!ReciboAnticipoDevVenta(asentar, interactivo, kardexid, cia))
                        return false;
                }
            }
            // 17. the money with the customer
            const bool integrada = Bandera(QStringLiteral("GINTFACCAR"));
            const bool contado = c.formapago == QLatin1String("CO") || DevolucionContadoMU || pagadaOtroAno;
            if (!integrada || contado) {
                if (!Bandera(QStringLiteral("GNOGENDVCO"))
                    && (Bandera(QStringLiteral("GGENANTDVCO")) || DevolucionAnticipoMU == QLatin1String("S")) && integrada && contado) {
                    if (!ReciboDevVentaContado)
                        return g.MotorNoDisponible(QStringLiteral("ReciboDevVentaContado"), interactivo && !g.ModoDesatendido);
                    if (!ReciboDevVentaContado(asentar, interactivo, kardexid))
                        return false;
                }
            } else {
                const bool credito = c.formapago != QLatin1String("MU") || tiposFormas.contains(QStringLiteral("2"));
                const bool abonos = Bandera(QStringLiteral("GCHKMANABONOSANT"));
                auto abonar = [&]() {
                    if (!AbonarDevVentaFactura)
                        return g.MotorNoDisponible(QStringLiteral("AbonarDevVentaFactura"), interactivo && !g.ModoDesatendido);
                    return AbonarDevVentaFactura(asentar, interactivo, kardexid);
                };
                if (asentar && credito && abonos && !abonar())
                    return false;
                if (credito && !DocumentoCarteraDevVenta(asentar, interactivo, kardexid))
                    return false;
                if (!asentar && abonos && !abonar())
                    return false;
            }
            // 18. the voucher, and the customer account it used on the credit document
            if (contable) {
                if (!ComprobanteDevVenta(asentar, interactivo, kardexid))
                    return false;
                if (!PucidCartera.isEmpty() && !DocuidCartera.isEmpty())
                    sales::asiento::ejecutar(QStringLiteral("UPDATE DOCUMENTO SET PUCID = ? WHERE DOCUID = ?"),
                                             {PucidCartera.toLongLong(), DocuidCartera.toLongLong()});
            }
            // 19. the owners' payables of a lease invoice
            if (Bandera(QStringLiteral("GFACT_INM")) && !c.nrofactven.isEmpty()) {
                const QList<Fila> fac = leer(QStringLiteral("SELECT FIRST 1 K.KARDEXID, K.CONTRATOINMID, C.ARRENDATARIO1, C.ARRENDATARIO2, "
                                                            "C.ARRENDATARIO3, I.PROPIETARIO1, I.PROPIETARIO2, I.PROPIETARIO3 FROM KARDEX K "
                                                            "JOIN CONTRATOINM C ON C.CONTRATOINMID = K.CONTRATOINMID "
                                                            "LEFT JOIN INMUEBLE I ON I.INMUEBLEID = C.INMUEBLEID "
                                                            "WHERE K.CODPREFIJO || K.NUMERO = ? AND K.CONTRATOINMID IS NOT NULL "
                                                            "ORDER BY K.KARDEXID"),
                                             {c.nrofactven});
                if (!fac.isEmpty()) {
                    const Fila& x = fac.first();
                    const QString cli = txt(c.cliente);
                    auto entre = [&](int desde) {
                        for (int i = desde; i < desde + 3; ++i)
                            if (!txt(x[i]).isEmpty() && txt(x[i]) == cli)
                                return true;
                        return false;
                    };
                    const auto* servicio = entre(2) ? &DevArriendoCxP : entre(5) ? &DevArriendoContrato : nullptr;
                    if (servicio) {
                        if (!*servicio)
                            return g.MotorNoDisponible(servicio == &DevArriendoCxP ? QStringLiteral("DevArriendoCxP")
                                                                                   : QStringLiteral("DevArriendoContrato"),
                                                       interactivo && !g.ModoDesatendido);
                        if (!(*servicio)(asentar, kardexid, txt(x[0]), txt(x[1])))
                            return false;
                    }
                }
            }
            // 20. the combos' components come back
            if (!GenerarConsumoCombo(asentar, interactivo, kardexid, QStringLiteral("DV")))
                return false;
            // 21. the electronic invoice of a previous year's invoice
            if (asentar) {
                const QString ruta = g.LeerVariable(QStringLiteral("GCONBDCOMPARATIVO")).trimmed();
                if (!ruta.isEmpty() && !c.nrofactven.isEmpty()
                    && valor(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CODPREFIJO || NUMERO = ?"), {c.nrofactven}).toInt() == 0) {
                    if (!devAbrirAnterior(ruta, interactivo))
                        return false;
                    const QList<Fila> a = devLeerEn(DatosC().BDAnterior,
                                                    QStringLiteral("SELECT FIRST 1 CUFE, FECHA, HORAASEN FROM KARDEX WHERE CODPREFIJO || NUMERO = ? "
                                                                   "AND FECASENTAD IS NOT NULL AND CUFE IS NOT NULL"),
                                                    {c.nrofactven});
                    if (!a.isEmpty())
                        sales::asiento::ejecutar(QStringLiteral("UPDATE KARDEX SET CUFEFACTANT = ?, FECHAFACTANT = ? WHERE KARDEXID = ?"),
                                                 {txt(a.first()[0]),
                                                  (a.first()[1].toDate().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char('.')
                                                   + txt(a.first()[2]))
                                                      .left(20),
                                                  id});
                }
            } else if (!c.cufeAnterior.isEmpty()) {
                sales::asiento::ejecutar(QStringLiteral("UPDATE KARDEX SET CUFEFACTANT = '...', FECHAFACTANT = NULL WHERE KARDEXID = ?"), {id});
            }
            // 22. links to the voucher and the receivable document
            if (contable)
                sales::asiento::ejecutar(QStringLiteral("UPDATE KARDEX SET MOVID2 = (SELECT FIRST 1 MOVID FROM MOVI WHERE CODCOMP = 'DV' "
                                                        "AND CODPREFIJO = ? AND NUMERO = ? AND SUCID = ?) WHERE KARDEXID = ?"),
                                         {c.prefijo, c.numero, g.SucursalActual, id});
            // the credit document written by this posting is linked whatever its kind ("NC" too)
            if (integrada && !DocuidCartera.isEmpty())
                sales::asiento::ejecutar(QStringLiteral("UPDATE KARDEX SET DOCUID2 = ? WHERE KARDEXID = ?"), {DocuidCartera.toLongLong(), id});
            else if (integrada)
                sales::asiento::ejecutar(QStringLiteral("UPDATE KARDEX SET DOCUID2 = (SELECT FIRST 1 DOCUID FROM DOCUMENTO WHERE CODCOMP = 'DV' "
                                                        "AND CODPREFIJO = ? AND NUMERO = ? AND SUCID = ? AND TIPOIE = 'I') WHERE KARDEXID = ?"),
                                         {c.prefijo, c.numero, g.SucursalActual, id});
            tr.commit();
        } catch (const db::Abort&) {
            throw;
        } catch (const db::Error& e) {
            tr.rollback();
            g.ComunicarRazon(QStringLiteral("Aborta Transacción: \n\r") + e.message(), interactivo);
            return false;
        }
    }
    const QString sufijo = g.TextoDiaOperacion(QStringLiteral("F"), c.fecha.toDate());
    if (asentar)
        g.GrabarLogAudi(QStringLiteral("687"), QStringLiteral("Asentar Devolución en Venta No. ") + c.prefijo + QLatin1Char(' ') + c.numero + sufijo);
    else
        g.GrabarLogAudi(QStringLiteral("688"), QStringLiteral("Reversar Devolución en Venta No. ") + c.prefijo + QLatin1Char(' ') + c.numero + sufijo);
    return true;
}
