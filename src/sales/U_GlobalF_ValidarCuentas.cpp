#include "sales/U_GlobalF.h"
#include "sales/U_GlobalF_Asentar.h"
#include "sales/U_GlobalF_CompVenta.h"

#include "services/U_GlobalC.h"

#include "dialogs/Dialogs.h"

// Whether the "FV" voucher of an invoice can be built: the period open in accounting and every
// account the voucher needs configured. Reads only; one report for the first thing missing.

using sales::compventa::Fila;
using sales::compventa::cuentaId;
using sales::compventa::leer;
using sales::compventa::num;
using sales::compventa::txt;

namespace {

bool vcVacio(const QVariant& v)
{
    return !cuentaId(v).isValid();
}

} // namespace

bool TGlobalF::ValidarCuentasVenta(bool asentar, bool interactivo, const QString& prefijo, const QString& numero,
                                   const QString& kardexid)
{
    TGlobalC& g = GlobalC();
    const QString cabeza = QStringLiteral("Documento No. FV") + prefijo + numero;
    // dialog text, batch text after the heading (": " + dialog when empty), remote reply (dialog when empty)
    auto rechazar = [&](const QString& dialogo, const QString& lote = QString(), const QString& remota = QString()) {
        const QString linea = cabeza + (lote.isEmpty() ? QStringLiteral(": ") + dialogo : lote);
        if (g.ModoDesatendido) {
            g.MensajesDesatendido = remota.isEmpty() ? dialogo : remota;
            g.HayAdvertencias = true;
        } else if (interactivo) {
            dialogs::current().warning(dialogo);
        } else {
            g.EscribirAdvertencia(linea);
        }
        return false;
    };

    const QList<Fila> k = leer(QStringLiteral("SELECT K.PERIODO, K.TOTAL, K.RETFTE, K.RETIVA, K.RETICA, K.RETCREE, K.TIPOICA2ID, "
                                              "K.TIPOCREEID, K.FORMAPAGO, K.AJUSTENETO, K.EXPORTACION, K.ZONAFRANCA, K.PORCUTIAIU, "
                                              "T.CTARETCLI, T.CTACLI, B.PUCID FROM KARDEX K LEFT JOIN TERCEROS T ON T.TERID = K.CLIENTE "
                                              "LEFT JOIN BANCO B ON B.BCOID = K.BCOID WHERE K.KARDEXID = ?"),
                               {kardexid.toLongLong()});
    if (k.isEmpty())
        return true;
    const Fila& c = k.first();
    const QVariant id = kardexid.toLongLong();

    // period lock of the accounting, also before a reversal
    const QString periodo = txt(c[0]);
    const QString bloqueo = g.BloqueoContabilidad.trimmed();
    if (!bloqueo.isEmpty() && periodo < bloqueo)
        return rechazar(QStringLiteral("Periodo bloqueado en Contablidad."),
                        QStringLiteral(": Periodo ") + periodo + QStringLiteral(" bloqueado en Contabilidad."));

    const QVariant ctaRetCli = cuentaId(c[13]).isValid() ? c[13] : QVariant(Ajuste(QStringLiteral("GCTARETCLI")).trimmed());
    const QVariant ctaCli = cuentaId(c[14]).isValid() ? c[14] : QVariant(Ajuste(QStringLiteral("GCTACLI")).trimmed());

    // step A: the withholding concepts; a user who is there sees it, a batch gets a line
    auto siempre = [&](const QString& texto) {
        g.ComunicarRazon(interactivo ? texto : cabeza + QStringLiteral(": ") + texto, interactivo);
        return false;
    };
    for (const Fila& r : leer(QStringLiteral("SELECT C.RETTIPO, D.VALORDTO FROM DEKARDEXDTO D JOIN CONCEPTO C ON C.CONCID = D.CONCID "
                                             "WHERE D.KARDEXID = ? ORDER BY D.DEKARDEXDTOID"),
                              {id})) {
        if (num(r[1]) <= 0)
            continue;
        const QString t = txt(r[0]);
        // the concept lines take the invoice's ICA and CREE types
        if (t == QLatin1String("F") && vcVacio(ctaRetCli))
            return siempre(QStringLiteral("Debe configurar la Cuenta Auxiliar Rete Fte de Ventas del Tercero de la Factura"));
        if (t == QLatin1String("A")) {
            const QList<Fila> i = leer(QStringLiteral("SELECT PUCIDV, CTAAUTOICAV FROM TIPOICA2 WHERE TIPOICA2ID = ?"), {c[6]});
            if (i.isEmpty() || vcVacio(i.first()[0]))
                return siempre(QStringLiteral("Debe configurar la Cuenta de Rete ICA de Ventas en la Opción Archivo/Tablas/Tipos de Ica"));
            if (vcVacio(i.first()[1]))
                return siempre(QStringLiteral("Debe configurar la Cuenta de Autorete ICA de Ventas en la Opción Archivo/Tablas/Tipos de Ica"));
        }
        if (t == QLatin1String("U")) {
            const QList<Fila> u = leer(QStringLiteral("SELECT CTACREEVTA, CTACREEASUMIDA FROM TIPOCREE WHERE TIPOCREEID = ?"), {c[7]});
            if (u.isEmpty() || vcVacio(u.first()[0]))
                return siempre(QStringLiteral("Debe configurar la Cuenta de Rete C.R.E.E. de Ventas en la Opción Archivo/Tablas/Tipos de CREE"));
            if (vcVacio(u.first()[1]))
                return siempre(QStringLiteral("Debe configurar la Cuenta de Autorete C.R.E.E. de Ventas en la Opción Archivo/Tablas/Tipos de CREE"));
        }
    }
    if (!asentar)
        return true;

    // step B
    const bool total = num(c[1]) > 0;
    const bool autorretenedor = [&]() {
        const QList<Fila> r = leer(QStringLiteral("SELECT A.AUTORRETEN FROM TERCEROS T JOIN TERCEROSSELF A ON A.TERID = T.TERID WHERE T.NIT = ?"),
                                   {Ajuste(QStringLiteral("GNITTEREMP")).trimmed()});
        return !r.isEmpty() && txt(r.first()[0]) == QLatin1String("S");
    }();
    if (total && num(c[3]) > 0 && Ajuste(QStringLiteral("GCTAVTARETEIVA")).trimmed().isEmpty())
        return rechazar(QStringLiteral("Debe configurar la Cuenta de Rete IVA de Ventas en la Opción Archivo/Configuración/Generales"));
    if (total && num(c[4]) > 0) {
        const QList<Fila> i = leer(QStringLiteral("SELECT PUCIDV FROM TIPOICA2 WHERE TIPOICA2ID = ?"), {c[6]});
        if (i.isEmpty() || vcVacio(i.first()[0])) {
            const QString t = QStringLiteral("Debe configurar la Cuenta de Rete ICA de Ventas en la Opción Archivo/Tablas/Tipos de Ica");
            return rechazar(t, QString(), cabeza + QStringLiteral(": ") + t);
        }
    }
    if (total && num(c[2]) > 0 && vcVacio(ctaRetCli)) {
        const QString lote = QStringLiteral(": Tercero no tiene configurada la Cuenta de Rete Fte de Ventas.");
        return rechazar(QStringLiteral("Debe configurar la Cuenta Auxiliar Rete Fte de Ventas del Tercero de la Factura"), lote, cabeza + lote);
    }
    if (total && num(c[2]) > 0 && autorretenedor && Ajuste(QStringLiteral("GCTAAUTORETE")).trimmed().isEmpty())
        return rechazar(QStringLiteral("Debe configurar la Cuenta de Ret. x Pagar AutoRetenedor en la Opción Archivo/Configuración/Integración"));
    if (total && num(c[5]) > 0) {
        QVariant venta, asumida;
        const QList<Fila> u = leer(QStringLiteral("SELECT CTACREEVTA, CTACREEASUMIDA FROM TIPOCREE WHERE TIPOCREEID = ?"), {c[7]});
        if (!u.isEmpty()) {
            venta = u.first()[0];
            asumida = u.first()[1];
        }
        if (vcVacio(asumida))
            asumida = Ajuste(QStringLiteral("GCTAAUTORETECREE")).trimmed();
        if (autorretenedor || Bandera(QStringLiteral("GEMPAUTOCREE"))) {
            if (vcVacio(asumida))
                return rechazar(QStringLiteral("Debe configurar la Cuenta de Ret. x Pagar AutoRetenedor en la Opción Archivo/Tablas/Tipos de CREE"));
        } else {
            if (vcVacio(venta))
                venta = Ajuste(QStringLiteral("GCTARETCREE")).trimmed();
            if (vcVacio(venta))
                return rechazar(QStringLiteral("Debe configurar la Cuenta de Rete C.R.E.E. de Ventas en la Opción Archivo/Tablas/Tipos de CREE"));
        }
    }
    // 6. concept lines without account
    {
        const QList<Fila> r = leer(QStringLiteral("SELECT FIRST 1 C.CODIGO, C.RETTIPO FROM DEKARDEXDTO D JOIN CONCEPTO C ON C.CONCID = D.CONCID "
                                                  "WHERE D.KARDEXID = ? AND C.CTAVAL IS NULL"),
                                   {id});
        if (!r.isEmpty() && txt(r.first()[1]) != QLatin1String("A") && txt(r.first()[1]) != QLatin1String("U"))
            return rechazar(QStringLiteral("Debe asignar la Cuenta Contable al concepto ") + txt(r.first()[0]));
    }
    // 7. INC of the groups; never a remote reply
    for (const Fila& r : leer(QStringLiteral("SELECT COALESCE(M.INCASUMIDO, 'N'), SUM(D.DVRINC) FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID "
                                             "WHERE D.KARDEXID = ? AND COALESCE(M.INC, 0) <> 0 GROUP BY 1"),
                              {id})) {
        if (num(r[1]) == 0)
            continue;
        const bool asumido = txt(r[0]) == QLatin1String("S");
        const QString filtro = asumido ? QStringLiteral(" AND M.INCASUMIDO = 'S'") : QStringLiteral(" AND COALESCE(M.INCASUMIDO, 'N') <> 'S'");
        for (int lado = 0; lado < (asumido ? 2 : 1); ++lado) {
            const QString columna = lado == 0 ? QStringLiteral("CTAINCCR") : QStringLiteral("CTAINCDB");
            const QList<Fila> g2 = leer(QStringLiteral("SELECT FIRST 1 G.CODIGO FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID "
                                                       "JOIN GCMAT G ON G.GCMATID = M.GCMATID WHERE D.KARDEXID = ? AND COALESCE(M.INC, 0) <> 0 AND G.")
                                            + columna + QStringLiteral(" IS NULL") + filtro,
                                        {id});
            if (!g2.isEmpty()) {
                const QString t = (lado == 0 ? QStringLiteral("Debe Asignar la Cuenta Contable INC Crédito al Grupo Contable: ")
                                             : QStringLiteral("Debe Asignar la Cuenta Contable INC Debito al Grupo Contable: "))
                    + txt(g2.first()[0]);
                if (interactivo)
                    dialogs::current().warning(t);
                else
                    g.EscribirAdvertencia(cabeza + QStringLiteral(": ") + t);
                return false;
            }
        }
    }
    // 8. payment
    const QString formapago = txt(c[8]);
    if (formapago == QLatin1String("CR")) {
        if (vcVacio(ctaCli))
            return rechazar(QStringLiteral("Debe configurar la Cuenta Auxiliar Deudores del Tercero de la Factura"),
                            QStringLiteral(": Tercero no tiene configurada la Cuenta de Auxiliar de Deudores."));
    } else if (formapago == QLatin1String("CO")) {
        if (vcVacio(c[15]))
            return rechazar(QStringLiteral("Debe configurar la Cuenta Contable del Banco de la Factura"),
                            QStringLiteral(": Banco no tiene configurada Cuenta Contable."));
    } else {
        const QList<Fila> formas = leer(QStringLiteral("SELECT F.TIPO, F.CODIGO, F.DESCRIP, F.BCOID, B.CODIGO, B.NOMBRE, B.PUCID, "
                                                       "F.PORCOMI, B.PORCOMI, I.PORCICA, I.PUCIDV FROM DEKARDEXFP P "
                                                       "JOIN FORMAPAGO F ON F.FORMAPAGOID = P.FORMAPAGOID LEFT JOIN BANCO B ON B.BCOID = F.BCOID "
                                                       "LEFT JOIN TIPOICA2 I ON I.TIPOICA2ID = B.TIPOICA2ID WHERE P.KARDEXID = ? "
                                                       "ORDER BY P.DEKARDEXFPID"),
                                        {id});
        for (const Fila& f : formas)
            if (txt(f[0]) == QLatin1String("1") && vcVacio(f[6]))
                return rechazar(vcVacio(f[3]) ? QStringLiteral("Debe asignar un banco a la forma de pago ") + txt(f[1])
                                              : QStringLiteral("Debe asignar la Cuenta Contable al banco ") + txt(f[4]));
        bool credito = false, tarjeta = false;
        for (const Fila& f : formas) {
            credito = credito || txt(f[0]) == QLatin1String("2");
            tarjeta = tarjeta || txt(f[0]) == QLatin1String("3");
        }
        if (credito && vcVacio(ctaCli))
            return rechazar(QStringLiteral("Debe configurar la Cuenta Auxiliar de Deudores del Tercero de la Factura"),
                            QStringLiteral(": Tercero no tiene configurada la Cuenta Auxiliar de Deudores."));
        if (tarjeta) {
            auto conPunto = [&](const QString& t) { return rechazar(t, QStringLiteral(": ") + t + QLatin1Char('.')); };
            if (!Ajuste(QStringLiteral("GPORCRETTARJ")).trimmed().isEmpty() && Ajuste(QStringLiteral("GCARETTARJCRED")).trimmed().isEmpty())
                return conPunto(QStringLiteral("Debe Configurar la Cuenta de Retención de Tarjetas de Crédito"));
            for (const Fila& f : formas)
                if (txt(f[0]) == QLatin1String("3") && (num(f[7]) != 0 || num(f[8]) != 0)
                    && Ajuste(QStringLiteral("GCTACOMITARJE")).trimmed().isEmpty())
                    return conPunto(QStringLiteral("Debe Configurar la Cuenta de Comisión de Tarjetas de Crédito"));
            for (const Fila& f : formas)
                if (txt(f[0]) == QLatin1String("3") && num(f[9]) != 0) {
                    if (vcVacio(f[10]))
                        return conPunto(QStringLiteral("Debe Configurar la Cuenta de Ventas en Retención ICA de Tarjetas de Crédito"));
                    break;
                }
            if (Ajuste(QStringLiteral("GCTAVTARETEIVA")).trimmed().isEmpty() && Ajuste(QStringLiteral("GPORCTARRETIVA")).trimmed().toDouble() > 0)
                return conPunto(QStringLiteral("Debe Configurar la Cuenta de Rete IVA"));
            for (const Fila& f : formas)
                if (txt(f[0]) == QLatin1String("3") && vcVacio(f[6]))
                    return rechazar(vcVacio(f[3]) ? QStringLiteral("Debe asignar un banco a la forma de pago ") + txt(f[1]) + QStringLiteral(" - ") + txt(f[2])
                                                  : QStringLiteral("Debe asignar la Cuenta Contable al banco ") + txt(f[4]) + QStringLiteral(" - ") + txt(f[5]));
        }
    }
    // 9. net adjustment: the setting holds the account's code
    if (Bandera(QStringLiteral("GAJUSTARNETO")) && num(c[9]) != 0) {
        const QString cta = Ajuste(QStringLiteral("GCTAAJUSTENETO")).trimmed();
        if (cta.isEmpty() || leer(QStringLiteral("SELECT PUCID FROM PLANCUENTAS WHERE CODIGO = ?"), {cta}).isEmpty())
            return rechazar(QStringLiteral("Debe configurar la Cuenta Contable de ajustes al Neto de la Factura en la Opción Archivo/Configuración/Generales"));
    }
    const QString lineas = QStringLiteral(" FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID ");
    auto primero = [&](const QString& sql) {
        const QList<Fila> r = leer(sql, {id});
        return r.isEmpty() ? QString() : txt(r.first()[0]) + QChar(0x1F);
    };
    // 10 to 12. VAT types
    QString falta = primero(QStringLiteral("SELECT FIRST 1 T.CODIGO") + lineas
                            + QStringLiteral("JOIN TIPOIVA T ON T.TIPOIVAID = M.TIPOIVAID WHERE D.KARDEXID = ? AND D.PORCIVA > 0 "
                                             "AND T.CTAIVAVENTAS IS NULL"));
    if (!falta.isEmpty())
        return rechazar(QStringLiteral("Debe asignar la Cuenta de Ventas en Tipo de Iva con Código ") + falta.chopped(1));
    if (num(c[12]) == 0) {
        falta = primero(QStringLiteral("SELECT FIRST 1 T.CODIGO") + lineas
                        + QStringLiteral("JOIN TIPOIVA T ON T.TIPOIVAID = M.TIPOIVAID WHERE D.KARDEXID = ? "
                                         "AND D.PRECIOBASE + COALESCE(D.DAJUSTEBASE, 0) = 0 AND COALESCE(D.DAJUSTEBASE, 0) <> 0 "
                                         "AND T.CTAIVABONI IS NULL"));
        if (!falta.isEmpty())
            return rechazar(QStringLiteral("Debe asignar la Cuenta de IVA Bonificado en Tipo de Iva con Código ") + falta.chopped(1));
    }
    if (Bandera(QStringLiteral("GMANDEC2694"))) {
        falta = primero(QStringLiteral("SELECT FIRST 1 T.CODIGO") + lineas
                        + QStringLiteral("JOIN TIPOIVA T ON T.TIPOIVAID = M.TIPOIVAID WHERE D.KARDEXID = ? AND D.PORCIVA > 0 "
                                         "AND D.EXCLUIDO = 'S' AND T.CTAIVAEXC IS NULL"));
        if (!falta.isEmpty())
            return rechazar(QStringLiteral("Debe asignar la Cuenta de Iva Excluido con Código ") + falta.chopped(1));
        if (leer(QStringLiteral("SELECT TERID FROM TERCEROS WHERE NIT = ?"), {g.LeerVariable(QStringLiteral("GNITDIAN")).trimmed()}).isEmpty()) {
            const QString t = QStringLiteral("Debe configurar el Tercero DIAN en Configuración del Módulo de Contabilidad");
            if (g.ModoDesatendido || interactivo)
                return rechazar(t);
            g.EscribirAdvertencia(t);
            return false;
        }
    }
    // 13 to 17. accounting groups
    const QString grupos = lineas + QStringLiteral("JOIN GCMAT G ON G.GCMATID = M.GCMATID WHERE D.KARDEXID = ? AND ");
    const bool exportacion = txt(c[10]) == QLatin1String("S"), zona = txt(c[11]) == QLatin1String("S");
    const QString ingreso = exportacion ? QStringLiteral("G.VTACREXP") : zona ? QStringLiteral("G.VTAZNFRANCA") : QStringLiteral("G.VTACR");
    falta = primero(QStringLiteral("SELECT FIRST 1 G.CODIGO") + grupos + ingreso + QStringLiteral(" IS NULL"));
    if (!falta.isEmpty())
        return rechazar((exportacion ? QStringLiteral("Debe asignar la Cuenta de Ingresos de Exportación en el grupo Contable ")
                         : zona      ? QStringLiteral("Debe asignar la Cuenta de Ingresos de Zona Franca en el grupo Contable ")
                                     : QStringLiteral("Debe asignar la Cuenta de Ingresos en el grupo Contable "))
                        + falta.chopped(1));
    falta = primero(QStringLiteral("SELECT FIRST 1 G.CODIGO") + grupos + QStringLiteral("D.PRECIOICONSUMO > 0 AND G.IMPCONSVTA IS NULL"));
    if (!falta.isEmpty())
        return rechazar(QStringLiteral("Debe asignar la Cuenta de Imp. Consumo al Grupo Contable ") + falta.chopped(1));
    falta = primero(QStringLiteral("SELECT FIRST 1 G.CODIGO") + grupos + QStringLiteral("D.IMPADVA > 0 AND G.IMPADVAVEN IS NULL"));
    if (!falta.isEmpty())
        return rechazar(QStringLiteral("Debe asignar la Cuenta de Imp. ADVA al Grupo Contable ") + falta.chopped(1));
    const QString remision = QStringLiteral("EXISTS (SELECT 1 FROM DEKARDEXSELF S WHERE S.DEKARDEXID = D.DEKARDEXID AND S.REMISIONID IS NOT NULL) AND ");
    falta = primero(QStringLiteral("SELECT FIRST 1 G.CODIGO") + grupos + remision + QStringLiteral("G.REMVTADB IS NULL"));
    if (!falta.isEmpty())
        return rechazar(QStringLiteral("Debe asignar la Cuenta Débito de Remisiones de Venta al Grupo Contable ") + falta.chopped(1));
    falta = primero(QStringLiteral("SELECT FIRST 1 G.CODIGO") + grupos + remision + QStringLiteral("G.REMVTACR IS NULL"));
    if (!falta.isEmpty())
        return rechazar(QStringLiteral("Debe asignar la Cuenta Crédito de Remisiones de Venta al Grupo Contable ") + falta.chopped(1));
    if (Bandera(QStringLiteral("GCAUSAXCONCEPTO"))) {
        const QList<Fila> r = leer(QStringLiteral("SELECT FIRST 1 C.CODIGO") + lineas
                                       + QStringLiteral("JOIN GCMAT G ON G.GCMATID = M.GCMATID JOIN CONCEPTO C ON C.CONCID = G.CONVENTAS "
                                                        "WHERE D.KARDEXID = ? AND C.CTAVAL IS NULL"),
                                   {id});
        if (!r.isEmpty())
            return rechazar(QStringLiteral("Debe asignar la Cuenta del Concepto ") + txt(r.first()[0]));
    }
    return true;
}

bool TGlobalF::ValidarCuentasRemSalida(bool asentar, bool interactivo, const QString& prefijo, const QString& numero,
                                       const QString& kardexid)
{
    TGlobalC& g = GlobalC();
    const QString cabeza = QStringLiteral("Documento No. RS") + prefijo + numero;
    // a dialog with a user, else a line of the warnings file (never the window)
    auto rechazar = [&](const QString& dialogo, const QString& lote = QString()) {
        if (g.ModoDesatendido) {
            g.MensajesDesatendido = dialogo;
            g.HayAdvertencias = true;
        } else if (interactivo) {
            dialogs::current().warning(dialogo);
        } else {
            g.EscribirAdvertencia(cabeza + (lote.isEmpty() ? QStringLiteral(": ") + dialogo : lote));
        }
        return false;
    };
    const QVariant id = kardexid.toLongLong();
    const QString periodo = txt(leer(QStringLiteral("SELECT PERIODO FROM KARDEX WHERE KARDEXID = ?"), {id}).value(0).value(0));
    const QString bloqueo = g.BloqueoContabilidad.trimmed();
    if (!bloqueo.isEmpty() && periodo < bloqueo)
        return rechazar(QStringLiteral("Periodo bloqueado en Contablidad."),
                        QStringLiteral(": Periodo ") + periodo + QStringLiteral(" bloqueado en Contabilidad."));
    if (!asentar)
        return true;
    for (const auto& [columna, texto] :
         {std::pair{QStringLiteral("REMVTADB"), QStringLiteral("Debe asignar la Cuenta Débito de Remisiones de Salida del Grupo Contable ")},
          std::pair{QStringLiteral("REMVTACR"), QStringLiteral("Debe asignar la Cuenta Crédito de Remisiones de Salida del Grupo Contable ")}}) {
        const QList<Fila> r = leer(QStringLiteral("SELECT FIRST 1 G.CODIGO FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID "
                                                  "JOIN GCMAT G ON G.GCMATID = M.GCMATID WHERE D.KARDEXID = ? AND G.")
                                       + columna + QStringLiteral(" IS NULL"),
                                   {id});
        if (!r.isEmpty())
            return rechazar(texto + txt(r.first()[0]));
    }
    return true;
}

bool TGlobalF::ValidarCuentasDevVenta(bool asentar, bool interactivo, const QString& prefijo, const QString& numero,
                                      const QString& kardexid)
{
    TGlobalC& g = GlobalC();
    const QString cabeza = QStringLiteral("Documento No. DV") + prefijo + numero;
    auto rechazar = [&](const QString& dialogo, const QString& lote = QString()) {
        if (interactivo && !g.ModoDesatendido)
            dialogs::current().warning(dialogo);
        else
            g.EscribirAdvertencia(cabeza + (lote.isEmpty() ? QStringLiteral(": ") + dialogo : lote));
        return false;
    };
    const QList<Fila> k = leer(QStringLiteral("SELECT K.PERIODO, K.TOTAL, K.RETFTE, K.RETIVA, K.RETICA, K.RETCREE, K.TIPOICA2ID, "
                                              "K.TIPOCREEID, K.FORMAPAGO, K.AJUSTENETO, K.EXPORTACION, K.ZONAFRANCA, "
                                              "T.CTARETCLI, T.CTACLI, B.PUCID FROM KARDEX K LEFT JOIN TERCEROS T ON T.TERID = K.CLIENTE "
                                              "LEFT JOIN BANCO B ON B.BCOID = K.BCOID WHERE K.KARDEXID = ?"),
                               {kardexid.toLongLong()});
    if (k.isEmpty())
        return true;
    const Fila& c = k.first();
    const QVariant id = kardexid.toLongLong();
    const QString periodo = txt(c[0]);
    const QString bloqueo = g.BloqueoContabilidad.trimmed();
    if (!bloqueo.isEmpty() && periodo < bloqueo)
        return rechazar(QStringLiteral("Periodo bloqueado en Contablidad."),
                        QStringLiteral(": Periodo ") + periodo + QStringLiteral(" bloqueado en Contabilidad."));
    if (!asentar)
        return true;
    const bool total = num(c[1]) > 0;
    const QVariant ctaRetCli = cuentaId(c[12]).isValid() ? c[12] : QVariant(Ajuste(QStringLiteral("GCTARETCLI")).trimmed());
    const QVariant ctaCli = cuentaId(c[13]).isValid() ? c[13] : QVariant(Ajuste(QStringLiteral("GCTACLI")).trimmed());
    if (total && num(c[3]) > 0 && Ajuste(QStringLiteral("GCTAVTARETEIVA")).trimmed().isEmpty())
        return rechazar(QStringLiteral("Debe configurar la Cuenta de Rete IVA de Ventas en la Opción Archivo/Configuración/Generales"));
    if (total && num(c[4]) > 0) {
        const QList<Fila> i = leer(QStringLiteral("SELECT PUCIDV FROM TIPOICA2 WHERE TIPOICA2ID = ?"), {c[6]});
        if (i.isEmpty() || vcVacio(i.first()[0]))
            return rechazar(QStringLiteral("Debe configurar la Cuenta de Rete ICA de Ventas en la Opción Archivo/Configuración/Generales"));
    }
    if (total && num(c[2]) > 0 && vcVacio(ctaRetCli))
        return rechazar(QStringLiteral("Debe configurar la Cuenta de Auxiliar Rete Fte de Ventas del Tercero de la Factura"),
                        QStringLiteral(": Tercero no tiene configurada la Cuenta de Rete Fte de Ventas."));
    if (total && num(c[5]) > 0) {
        QVariant venta = leer(QStringLiteral("SELECT CTACREEVTA FROM TIPOCREE WHERE TIPOCREEID = ?"), {c[7]}).value(0).value(0);
        if (vcVacio(venta))
            venta = Ajuste(QStringLiteral("GCTARETCREE")).trimmed();
        if (vcVacio(venta))
            return rechazar(QStringLiteral("Debe configurar la Cuenta de Rete C.R.E.E. de Ventas en la Opción Archivo/Tablas/Tipos de CREE"));
    }
    const QString formapago = txt(c[8]);
    if (formapago == QLatin1String("CR")) {
        if (vcVacio(ctaCli))
            return rechazar(QStringLiteral("Debe configurar la Cuenta Auxiliar de Deudores del Tercero de la Factura"),
                            QStringLiteral(": Tercero no tiene configurada la Cuenta Auxiliar de Deudores."));
    } else if (formapago == QLatin1String("CO")) {
        if (vcVacio(c[14]))
            return rechazar(QStringLiteral("Debe configurar la Cuenta Contable del Banco de la Factura"),
                            QStringLiteral(": Banco no tiene configurada Cuenta Contable."));
    } else {
        const QList<Fila> formas = leer(QStringLiteral("SELECT F.TIPO, F.CODIGO, F.BCOID, B.CODIGO, B.PUCID, B.PORCOMI FROM DEKARDEXFP P "
                                                       "JOIN FORMAPAGO F ON F.FORMAPAGOID = P.FORMAPAGOID LEFT JOIN BANCO B ON B.BCOID = F.BCOID "
                                                       "WHERE P.KARDEXID = ? ORDER BY P.DEKARDEXFPID"),
                                        {id});
        bool credito = false, tarjeta = false;
        for (const Fila& f : formas) {
            if (txt(f[0]) == QLatin1String("1") && vcVacio(f[4]))
                return rechazar(vcVacio(f[2]) ? QStringLiteral("Debe asignar un banco a la forma de pago ") + txt(f[1])
                                              : QStringLiteral("Debe asignar la Cuenta Contable al banco ") + txt(f[3]));
            credito = credito || txt(f[0]) == QLatin1String("2");
            tarjeta = tarjeta || txt(f[0]) == QLatin1String("3");
        }
        if (credito && vcVacio(ctaCli))
            return rechazar(QStringLiteral("Debe configurar la Cuenta Auxiliar de Deudores del Tercero de la Factura"),
                            QStringLiteral(": Tercero no tiene configurada la Cuenta Auxiliar de Deudores."));
        if (tarjeta) {
            auto conPunto = [&](const QString& t) { return rechazar(t, QStringLiteral(": ") + t + QLatin1Char('.')); };
            if (!Ajuste(QStringLiteral("GPORCRETTARJ")).trimmed().isEmpty() && Ajuste(QStringLiteral("GCARETTARJCRED")).trimmed().isEmpty())
                return conPunto(QStringLiteral("Debe Configurar la Cuenta de Retención de Tarjetas de Crédito"));
            for (const Fila& f : formas)
                if (txt(f[0]) == QLatin1String("3") && num(f[5]) != 0 && Ajuste(QStringLiteral("GCTACOMITARJE")).trimmed().isEmpty())
                    return conPunto(QStringLiteral("Debe Configurar la Cuenta de Comisión de Tarjetas de Crédito"));
            if (Ajuste(QStringLiteral("GCTAVTARETEIVA")).trimmed().isEmpty() && Ajuste(QStringLiteral("GPORCTARRETIVA")).trimmed().toDouble() > 0)
                return conPunto(QStringLiteral("Debe Configurar la Cuenta de Rete IVA"));
        }
    }
    if (Bandera(QStringLiteral("GAJUSTARNETO")) && num(c[9]) != 0 && Ajuste(QStringLiteral("GCTAAJUSTENETO")).trimmed().isEmpty())
        return rechazar(QStringLiteral("Debe configurar la Cuenta Contable de ajustes al Neto de la Factura en la Opción Archivo/Configuración/Generales"));
    const QString lineas = QStringLiteral(" FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID ");
    auto primero = [&](const QString& sql) {
        const QList<Fila> r = leer(sql, {id});
        return r.isEmpty() ? QString() : txt(r.first()[0]) + QChar(0x1F);
    };
    const QString tipos = QStringLiteral("SELECT FIRST 1 T.CODIGO") + lineas + QStringLiteral("JOIN TIPOIVA T ON T.TIPOIVAID = M.TIPOIVAID WHERE D.KARDEXID = ? AND ");
    QString falta = primero(tipos + QStringLiteral("D.PORCIVA > 0 AND T.CTAIVADEVVTA IS NULL"));
    if (!falta.isEmpty())
        return rechazar(QStringLiteral("Debe asignar la Cuenta de Devolución en Ventas en Tipo de Iva con Código ") + falta.chopped(1));
    falta = primero(tipos + QStringLiteral("D.PRECIOBASE + COALESCE(D.DAJUSTEBASE, 0) = 0 AND COALESCE(D.DAJUSTEBASE, 0) <> 0 AND T.CTAIVABONIDEVVTA IS NULL"));
    if (!falta.isEmpty())
        return rechazar(QStringLiteral("Debe Asignar la Cuenta de Iva Bonificado en Devolución en Ventas al Tipo de Iva: ") + falta.chopped(1),
                        QStringLiteral(": Debe Asignar la Cuenta de Iva Bonificado en Devolución en Ventas al Tipo de Iva; ") + falta.chopped(1));
    const QString grupos = lineas + QStringLiteral("JOIN GCMAT G ON G.GCMATID = M.GCMATID WHERE D.KARDEXID = ? AND ");
    for (const auto& [columna, texto] :
         {std::pair{QStringLiteral("CTAINCCR IS NULL"), QStringLiteral("Debe Asignar la Cuenta Contable INC Crédito al Grupo Contable: ")},
          std::pair{QStringLiteral("CTAINCDB IS NULL AND M.INCASUMIDO = 'S'"),
                    QStringLiteral("Debe Asignar la Cuenta Contable INC Debito al Grupo Contable: ")}}) {
        falta = primero(QStringLiteral("SELECT FIRST 1 G.CODIGO") + grupos + QStringLiteral("COALESCE(M.INC, 0) <> 0 AND COALESCE(D.DVRINC, 0) <> 0 AND G.")
                        + columna);
        if (!falta.isEmpty())
            return rechazar(texto + falta.chopped(1));
    }
    if (Bandera(QStringLiteral("GMANDEC2694"))) {
        falta = primero(tipos + QStringLiteral("D.PORCIVA > 0 AND D.EXCLUIDO = 'S' AND T.CTAIVAEXC IS NULL"));
        if (!falta.isEmpty())
            return rechazar(QStringLiteral("Debe asignar la Cuenta de Iva Excluido con Código ") + falta.chopped(1));
        if (leer(QStringLiteral("SELECT TERID FROM TERCEROS WHERE NIT = ?"), {g.LeerVariable(QStringLiteral("GNITDIAN")).trimmed()}).isEmpty())
            return rechazar(QStringLiteral("Debe configurar el Tercero DIAN en Configuración del Módulo de Contabilidad"));
    }
    falta = primero(QStringLiteral("SELECT FIRST 1 G.CODIGO") + grupos + QStringLiteral("G.DEVVCR IS NULL"));
    if (!falta.isEmpty())
        return rechazar(QStringLiteral("Debe asignar la Cuenta de Devolución en Ventas en el grupo Contable ") + falta.chopped(1));
    falta = primero(QStringLiteral("SELECT FIRST 1 G.CODIGO") + grupos + QStringLiteral("D.IMPADVA > 0 AND G.IMPADVAVEN IS NULL"));
    if (!falta.isEmpty())
        return rechazar(QStringLiteral("Debe asignar la Cuenta de Imp. ADVA en Ventas al Grupo Contable ") + falta.chopped(1));
    const bool exportacion = txt(c[10]) == QLatin1String("S"), zona = txt(c[11]) == QLatin1String("S");
    if (exportacion) {
        falta = primero(QStringLiteral("SELECT FIRST 1 G.CODIGO") + grupos + QStringLiteral("G.DEVVTAEXP IS NULL"));
        if (!falta.isEmpty())
            return rechazar(QStringLiteral("Debe asignar la Cuenta de Devolución de Exportación en el grupo Contable ") + falta.chopped(1));
    } else if (zona) {
        falta = primero(QStringLiteral("SELECT FIRST 1 G.CODIGO") + grupos + QStringLiteral("G.DEVVTAZNFRANCA IS NULL"));
        if (!falta.isEmpty())
            return rechazar(QStringLiteral("Debe asignar la Cuenta de Devolución de Zona Franca en el grupo Contable ") + falta.chopped(1));
    } else {
        falta = primero(QStringLiteral("SELECT FIRST 1 G.CODIGO") + grupos + QStringLiteral("D.PRECIOICONSUMO > 0 AND G.IMPCONSVTA IS NULL"));
        if (!falta.isEmpty())
            return rechazar(QStringLiteral("Debe asignar la Cuenta de Imp. Consumo del Grupo Contable ") + falta.chopped(1));
    }
    return true;
}
