#include "sales/U_GlobalF_DevVentaComp.h"

#include "sales/U_GlobalF.h"
#include "sales/U_GlobalF_Asentar.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <cmath>

// The voucher that reverses a sale: the customer side (receivable, cash, bank, card or the credit
// concepts), the withholdings and taxes the customer had, then the sales side; balanced to the cent
// and posted. It writes in the return's transaction and leaves a refusal's undoing to it.

using sales::asiento::ajuste;
using sales::asiento::ajusteSi;
using sales::asiento::centavos;
using sales::compventa::cuentaId;
using sales::compventa::leer;
using sales::compventa::num;
using sales::compventa::txt;

namespace sales::compdev {

namespace {

// Half to the even unit, as card charges are rounded to whole amounts.
} // namespace

ComprobanteDV::ComprobanteDV(long long id, bool inter) : kardexid(id), interactivo(inter) {}

bool ComprobanteDV::rechazar(const QString& dialogo, const QString& lineaLote)
{
    TGlobalC& g = GlobalC();
    if (g.ModoDesatendido) {
        g.MensajesDesatendido += dialogo;
        g.HayAdvertencias = true;
    } else if (interactivo) {
        dialogs::current().warning(dialogo.trimmed());
    } else {
        g.EscribirAdvertencia(lineaLote);
    }
    return false;
}

QVariant ComprobanteDV::cuentaAjuste(const QString& clave)
{
    const QString v = ajuste(clave).trimmed();
    if (v.isEmpty())
        return QVariant();
    const QList<Fila> r = leer(QStringLiteral("SELECT PUCID FROM PLANCUENTAS WHERE PUCID = ?"), {v.toLongLong()});
    if (!r.isEmpty())
        return r.first().value(0);
    const QList<Fila> c = leer(QStringLiteral("SELECT PUCID FROM PLANCUENTAS WHERE CODIGO = ?"), {v});
    return c.isEmpty() ? cuentaId(v) : c.first().value(0);
}

bool ComprobanteDV::linea(const LineaDV& l)
{
    const QVariant pucid = cuentaId(l.pucid);
    if (!pucid.isValid()) {
        const QString t = QStringLiteral("Debe configurar la cuenta contable de ")
            + (l.falta.isEmpty() ? QStringLiteral("una línea del comprobante") : l.falta) + QLatin1Char('.');
        return rechazar(t, QStringLiteral("Devolucion ") + codcomp + QLatin1Char(' ') + prefijo + QLatin1Char(' ') + numero
                               + QStringLiteral(": ") + t);
    }
    QString tipdoc, nrodoc;
    switch (l.ref) {
    case Ref::DV:
        tipdoc = QStringLiteral("DV");
        nrodoc = prefijo + numero;
        break;
    case Ref::Propia:
        tipdoc = prefijo;
        nrodoc = numero;
        break;
    case Ref::Cabecera:
        tipdoc = l.tipdocum.isNull() ? tipodoc : l.tipdocum;
        nrodoc = l.nrodocum.isNull() ? documento : l.nrodocum;
        break;
    case Ref::FV:
        tipdoc = QStringLiteral("FV");
        nrodoc = prefijo + numero;
        break;
    }
    auto dos = [](const QVariant& v) { return v.isValid() && !v.isNull() ? QVariant(centavos(v.toDouble())) : QVariant(); };
    const QVariant terid = l.terid.isValid() && !l.terid.isNull() ? l.terid : cliente;
    sales::asiento::ejecutar(
        QStringLiteral("INSERT INTO DEMOVI (MOVID, PUCID, VALORTRA, TIPOCD, SIGNO, TERID, OBSTRA, TIPDOCUM, NRODOCUM, CENID, "
                       "FUENTERECID, CREDFISCAL, NROCONTROL, AREADID, BASERET, PORCRET, PORIVA) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {movid, pucid, centavos(l.valor), QString(QLatin1Char(l.lado)), l.lado == 'D' ? 1 : -1, terid,
         (QStringLiteral("Devolución en Venta No. ") + prefijo + numero).left(300), tipdoc.left(2), nrodoc.left(14), cenid, fuente,
         l.credFiscal ? credFiscal : QVariant(),
         l.sinControl || nrocontrol.isEmpty() ? QVariant() : QVariant(nrocontrol.left(14)), areaLinea, dos(l.baseret),
         dos(l.porcret), dos(l.poriva)});
    return true;
}

bool ComprobanteDV::leerCabecera()
{
    const QList<Fila> r = leer(
        QStringLiteral("SELECT K.CODCOMP, K.CODPREFIJO, K.NUMERO, K.SUCID, K.FECHA, K.PERIODO, K.OBSERV, K.CLIENTE, K.FORMAPAGO, "
                       "K.TIPODOC, K.DOCUMENTO, K.CENID, K.AREADID, K.TOTAL, K.AJUSTENETO, K.VRBASE, K.AJUSTEBASE, K.AJUSTEIVA, "
                       "K.VRIVAEXC, K.RETFTE, K.VRRFTE, K.RETCREE, K.VRRCREE, K.TIPOCREEID, K.RETICA, K.VRRICA, K.TIPOICA2ID, "
                       "K.RETIVA, K.VRRIVA, K.VRIPUU, K.VRICUI, K.BCOID, K.EXPORTACION, K.ZONAFRANCA, K.NROCONTROL, K.NROFACTVEN, "
                       "T.NOMBRE, T.CTACLI, T.CTARETCLI, S.CREDFISCAL FROM KARDEX K LEFT JOIN TERCEROS T ON T.TERID = K.CLIENTE "
                       "LEFT JOIN TERCEROSSELF S ON S.TERID = K.CLIENTE WHERE K.KARDEXID = ?"),
        {kardexid});
    if (r.isEmpty())
        return false;
    const Fila& f = r.first();
    codcomp = txt(f[0]);
    prefijo = txt(f[1]);
    numero = txt(f[2]);
    sucid = f[3];
    fecha = f[4].toDate();
    periodo = txt(f[5]);
    obs = txt(f[6]);
    cliente = f[7];
    formapago = txt(f[8]);
    tipodoc = txt(f[9]);
    documento = txt(f[10]);
    cenid = f[11];
    areadid = f[12];
    total = num(f[13]);
    ajusteNeto = num(f[14]);
    vrbase = num(f[15]);
    ajusteBase = num(f[16]);
    ajusteIva = num(f[17]);
    vrivaexc = num(f[18]);
    retfte = num(f[19]);
    vrrfte = num(f[20]);
    retcree = num(f[21]);
    vrrcree = num(f[22]);
    tipocreeid = cuentaId(f[23]);
    retica = num(f[24]);
    vrrica = num(f[25]);
    tipoica2id = cuentaId(f[26]);
    retiva = num(f[27]);
    vrriva = num(f[28]);
    vripuu = num(f[29]);
    vricui = num(f[30]);
    bcoid = f[31];
    exportacion = txt(f[32]) == QLatin1String("S");
    zonafranca = txt(f[33]) == QLatin1String("S");
    nrocontrol = txt(f[34]);
    nrofactven = txt(f[35]);
    nombre = txt(f[36]);
    ctaCliente = cuentaId(f[37]);
    if (!ctaCliente.isValid())
        ctaCliente = cuentaAjuste(QStringLiteral("GCTACLI"));
    ctaRetCli = cuentaId(f[38]);
    if (!ctaRetCli.isValid())
        ctaRetCli = cuentaAjuste(QStringLiteral("GCTARETCLI"));
    credFiscal = txt(f[39]).isEmpty() ? QVariant() : QVariant(txt(f[39]));
    areaLinea = ajusteSi(QStringLiteral("GAREAADMMULNIVEL")) ? areadid : QVariant();
    const QString f0 = GlobalC().FuenteRecursoCeroId;
    fuente = f0.isEmpty() ? QVariant() : QVariant(f0.toLongLong());
    return true;
}

bool ComprobanteDV::eliminar()
{
    TGlobalC& g = GlobalC();
    if (!leerCabecera())
        return true;
    const QList<Fila> m = leer(QStringLiteral("SELECT MOVID FROM MOVI WHERE CODCOMP = 'DV' AND CODPREFIJO = ? AND NUMERO = ? AND SUCID = ?"),
                               {prefijo, numero, static_cast<long long>(g.SucursalActual)});
    const QString id = m.isEmpty() ? QString() : txt(m.first()[0]);
    if (!id.isEmpty() && g.ComprobanteAsentado(id) && !g.AsentarComprobante(id, false, interactivo))
        return false;
    sales::asiento::ejecutar(QStringLiteral("UPDATE KARDEX SET MOVID2 = NULL WHERE KARDEXID = ?"), {kardexid});
    if (!id.isEmpty()) {
        sales::asiento::ejecutar(QStringLiteral("DELETE FROM DEMOVI WHERE MOVID = ?"), {id.toLongLong()});
        sales::asiento::ejecutar(QStringLiteral("DELETE FROM MOVI WHERE MOVID = ?"), {id.toLongLong()});
    }
    return true;
}

bool ComprobanteDV::generar()
{
    TGlobalC& g = GlobalC();
    TGlobalF& f = GlobalF();
    if (!leerCabecera())
        return false;
    const QString cabezaLote = QStringLiteral("Devolucion ") + codcomp + QLatin1Char(' ') + prefijo + QLatin1Char(' ') + numero;
    // 3-5. accounts that must exist before anything is written
    if (tipoica2id.isValid()) {
        const QList<Fila> r = leer(QStringLiteral("SELECT PUCIDV, CODICA, CTAAUTOICAV FROM TIPOICA2 WHERE TIPOICA2ID = ?"), {tipoica2id});
        if (!r.isEmpty()) {
            ctaIcaV = cuentaId(r.first()[0]);
            codIca = txt(r.first()[1]);
            ctaAutoIcaV = cuentaId(r.first()[2]);
        }
        if (!ctaAutoIcaV.isValid())
            return rechazar(QStringLiteral("La cuenta AutoRetención Ica en Ventas no está configurada en el Tipo Ica: ") + codIca + QLatin1Char('.'),
                            cabezaLote + QStringLiteral(": La cuenta AutoRetención Ica en Devolucion no está configurada en el Tipo Ica: ")
                                + codIca + QLatin1Char('.'));
    }
    autoCree = ajusteSi(QStringLiteral("GEMPAUTOCREE"));
    if (tipocreeid.isValid()) {
        const QList<Fila> r = leer(QStringLiteral("SELECT CTACREEVTA, CTACREEASUMIDA FROM TIPOCREE WHERE TIPOCREEID = ?"), {tipocreeid});
        ctaCree = r.isEmpty() ? QVariant() : cuentaId(r.first()[0]);
        if (!ctaCree.isValid())
            ctaCree = cuentaAjuste(QStringLiteral("GCTARETCREE"));
        if (autoCree) {
            ctaCreeAsumida = r.isEmpty() ? QVariant() : cuentaId(r.first()[1]);
            if (!ctaCreeAsumida.isValid())
                ctaCreeAsumida = cuentaAjuste(QStringLiteral("GCTAAUTORETECREE"));
        }
    }
    if (vripuu > 0 && ajuste(QStringLiteral("GCTAVTAIPUU")).trimmed().isEmpty()) {
        const QString t = QStringLiteral(" La cuenta Impuesto al Plastico de Unico Uso en Ventas no está configurada en el Tipo IPUU.");
        return rechazar(t, cabezaLote + (g.AdvertenciasEnVentana ? QStringLiteral(": ") : QStringLiteral(":")) + t);
    }
    if (vricui > 0 && ajuste(QStringLiteral("GCTAVTAICUI")).trimmed().isEmpty()) {
        const QString t = QStringLiteral("  La cuenta Impuesto a los Productos Comestible Ultraprocesados Industrialmente y/o con Alto "
                                         "Contenido de Azucares Añadidos, Sodio o Grasas Saturadas no está configurada,");
        return rechazar(t + QStringLiteral(" en la Integracion a Contabilidad."),
                        QStringLiteral("Factura ") + codcomp + QLatin1Char(' ') + prefijo + QLatin1Char(' ') + numero + QStringLiteral(":")
                            + t + QStringLiteral(" en la Integracion a Contabilidad."));
    }
    // 6. the voucher total
    {
        const QList<Fila> r = leer(QStringLiteral("SELECT A.AUTORRETEN FROM TERCEROS T JOIN TERCEROSSELF A ON A.TERID = T.TERID WHERE T.NIT = ?"),
                                   {ajuste(QStringLiteral("GNITTEREMP")).trimmed()});
        autorretenedor = !r.isEmpty() && txt(r.first()[0]) == QLatin1String("S");
    }
    double dtoR = 0, dtoE = 0;
    if (autorretenedor || autoCree) {
        const QList<Fila> r = leer(QStringLiteral("SELECT SUM(CASE WHEN C.RETTIPO = 'R' THEN D.VALORDTO ELSE 0 END), "
                                                  "SUM(CASE WHEN C.RETTIPO = 'E' THEN D.VALORDTO ELSE 0 END) FROM DEKARDEXDTO D "
                                                  "JOIN CONCEPTO C ON C.CONCID = D.CONCID WHERE D.KARDEXID = ?"),
                                   {kardexid});
        dtoR = r.isEmpty() ? 0 : num(r.first()[0]);
        dtoE = r.isEmpty() ? 0 : num(r.first()[1]);
    }
    autoFuente = autorretenedor ? vrrfte + dtoR : 0;
    autoCreeTotal = (autorretenedor || autoCree) ? vrrcree + dtoE : 0;
    valorTotal = total + ajusteNeto + (autorretenedor ? autoFuente + autoCreeTotal : autoCree ? autoCreeTotal : 0);
    valorTotal = centavos(valorTotal);
    {
        const QList<Fila> r = leer(QStringLiteral("SELECT SUM(CASE WHEN COALESCE(M.INCASUMIDO, 'N') = 'N' THEN D.DVRINC ELSE 0 END), "
                                                  "SUM(D.DVRINC) FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID "
                                                  "WHERE D.KARDEXID = ? AND COALESCE(M.INC, 0) <> 0"),
                                   {kardexid});
        valorTotal += r.isEmpty() ? 0 : num(r.first()[0]);
        incTotal = r.isEmpty() ? 0 : num(r.first()[1]);
    }
    if (ajusteSi(QStringLiteral("GEMPAUTOICA")))
        valorTotal = centavos(valorTotal + vrrica);
    // 7. the cash account, or the advance concept's when the refund was settled against advances
    if (formapago == QLatin1String("CO")) {
        const QList<Fila> b = leer(QStringLiteral("SELECT PUCID FROM BANCO WHERE BCOID = ?"), {bcoid});
        const QVariant banco = b.isEmpty() ? QVariant() : cuentaId(b.first()[0]);
        ctaCliente = banco;
        if (f.DevolucionContadoAnticipo) {
            const QList<Fila> c = leer(QStringLiteral("SELECT FIRST 1 CTAVAL FROM CONCEPTO WHERE CODIGO = 'IA'"), {});
            const QVariant ia = c.isEmpty() ? QVariant() : cuentaId(c.first()[0]);
            ctaCliente = ia.isValid() ? ia : banco;
            f.DevolucionContadoAnticipo = false;
        }
    }
    // 8. the header, id from its insert
    db::Query& q = sales::asiento::consulta(
        QStringLiteral("INSERT INTO MOVI (SUCID, CODCOMP, CODPREFIJO, NUMERO, OBS, FECHA, TOTDB, TOTCR, PERIODO, AREADID, IMPORTADO, USUARIO) "
                       "VALUES (:SUC, 'DV', :PRE, :NUM, :OBS, :FEC, :TOT, :TOT2, :PER, :AREA, :IMP, :USU) RETURNING MOVID"));
    q.setParam(QStringLiteral("SUC"), sucid);
    q.setParam(QStringLiteral("PRE"), prefijo);
    q.setParam(QStringLiteral("NUM"), numero);
    q.setParam(QStringLiteral("OBS"), (obs.isEmpty() ? nombre : obs).left(300));
    q.setParam(QStringLiteral("FEC"), QDateTime(fecha, QTime(0, 0)));
    q.setParam(QStringLiteral("TOT"), valorTotal);
    q.setParam(QStringLiteral("TOT2"), valorTotal);
    q.setParam(QStringLiteral("PER"), periodo);
    q.setParam(QStringLiteral("AREA"), areadid);
    q.setParam(QStringLiteral("IMP"), ajusteSi(QStringLiteral("GFACINTEGRAR")) ? QStringLiteral("S") : QStringLiteral("N"));
    q.setParam(QStringLiteral("USU"), g.NombreUsuario.left(10));
    q.execute();
    movid = q.field(0).asInt64();
    lado = 'C';
    // 9-11. the families of lines
    if (!ladoCliente())
        return false;
    f.DevolucionContadoAnticipo = false;
    if (!lineasImpuestos() || !ladoVentas())
        return false;
    // 12. balanced to the cent and posted
    g.CuadrarComprobante(QString::number(movid), 0);
    // the customer account stays for the return's credit document in batch runs too; the return's
    // posting clears it when it ends
    return g.AsentarComprobante(QString::number(movid), true, interactivo);
}

bool ComprobanteDV::ladoCliente()
{
    TGlobalF& f = GlobalF();
    const bool porConcepto = ajusteSi(QStringLiteral("GCAUSAXCONCEPTO"));
    // C1: one customer line
    if (formapago != QLatin1String("MU") && !(formapago == QLatin1String("CR") && porConcepto)) {
        LineaDV l;
        l.pucid = ctaCliente;
        l.lado = lado;
        l.valor = valorTotal;
        l.ref = formapago == QLatin1String("CR") ? Ref::Propia : Ref::Cabecera;
        l.falta = formapago == QLatin1String("CR") ? QStringLiteral("deudores del cliente de la devolución")
                                                   : QStringLiteral("la caja o banco de la devolución");
        f.PucidCartera = txt(l.pucid);
        return linea(l);
    }
    // C2: the credit concepts of the receipt or document the return produced
    if (formapago == QLatin1String("CR")) {
        TGlobalC& g = GlobalC();
        const bool comoDocumento = ajusteSi(QStringLiteral("GGENDEVCOMODOC"));
        const bool conDocumento = !txt(leer(QStringLiteral("SELECT DOCUID FROM KARDEX WHERE KARDEXID = ?"), {kardexid}).value(0).value(0)).isEmpty();
        const QList<Fila> filas = conDocumento && !comoDocumento
            ? leer(QStringLiteral("SELECT D.VALOR, C.CTAVAL, C.CTAACREE, C.TIPOIE, C.CODIGO FROM DERECIBO D JOIN RECIBO R ON R.RECIBOID = D.RECIBOID "
                                  "LEFT JOIN CONCEPTO C ON C.CONCID = D.CONCID WHERE R.CODCOMP = 'RC' AND R.CODPREFIJO = ? AND R.NUMERO = ? "
                                  "AND R.SUCID = ? AND R.TIPOIE = 'I' AND D.DEDOCUMID = 1 ORDER BY D.DRECIBOID"),
                   {prefijo, numero, static_cast<long long>(g.SucursalActual)})
            : leer(QStringLiteral("SELECT E.VALOR, C.CTAVAL, C.CTAACREE, C.TIPOIE, C.CODIGO FROM DEDOCUM E JOIN DOCUMENTO O ON O.DOCUID = E.DOCUID "
                                  "LEFT JOIN CONCEPTO C ON C.CONCID = E.CONCID WHERE O.CODCOMP = ? AND O.CODPREFIJO = ? AND O.NUMERO = ? "
                                  "AND O.SUCID = ? AND O.TIPOIE = 'I' ORDER BY E.DEDOCUMID"),
                   {comoDocumento ? QStringLiteral("DV") : QStringLiteral("NC"), prefijo, numero, static_cast<long long>(g.SucursalActual)});
        if (filas.isEmpty()) {
            g.ComunicarRazon(QStringLiteral("El saldo del documento es mayor al valor a devolver."), interactivo);
            return false;
        }
        const bool anticipoDv = ajusteSi(QStringLiteral("GGENANTDVCO"));
        const bool acree = ajusteSi(QStringLiteral("GCAUSAORDACREE"));
        double pendiente = 0;
        for (const Fila& r : filas) {
            LineaDV l;
            l.pucid = acree && cuentaId(r[2]).isValid() ? r[2] : r[1];
            const QString codigo = txt(r[4]);
            const bool ia = codigo == QLatin1String("IA");
            if (txt(r[3]) == QLatin1String("I")) {
                lado = 'D';
                if (anticipoDv && ia) {
                    lado = 'C';
                    pendiente = num(r[0]);
                }
            } else {
                lado = 'C';
                ++lineasCliente;
                f.PucidCartera = txt(l.pucid);
            }
            double v = 0;
            if (ia) {
                v = num(r[0]);
            } else if (num(r[0]) > pendiente) {
                v = num(r[0]) - pendiente;
                pendiente = 0;
            } else {
                pendiente -= num(r[0]);
            }
            if (v > 0) {
                l.lado = lado;
                l.valor = v;
                l.ref = Ref::DV;
                l.falta = QStringLiteral("el concepto ") + codigo;
                if (!linea(l))
                    return false;
            }
        }
        if (lineasCliente > 1)
            f.PucidCartera.clear();
        return true;
    }
    // "MU": C3 payment lines with a bank, C4/C5 credit, C6 cards
    const QList<Fila> formas = leer(QStringLiteral("SELECT P.VALOR, P.VRIVA, P.TERID, P.TIPODOC, P.DOCUMENTO, F.TIPO, F.BCOID, F.CONCID, F.CODIGO, "
                                                   "B.PUCID, B.TERBAN, B.PORCOMI FROM DEKARDEXFP P JOIN FORMAPAGO F ON F.FORMAPAGOID = P.FORMAPAGOID "
                                                   "LEFT JOIN BANCO B ON B.BCOID = F.BCOID WHERE P.KARDEXID = ? ORDER BY P.DEKARDEXFPID"),
                                    {kardexid});
    const QVariant terceroCero = leer(QStringLiteral("SELECT FIRST 1 TERID FROM TERCEROS WHERE NIT = '00'"), {}).value(0).value(0);
    static const QStringList efectivo = {QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                                         QStringLiteral("7"), QStringLiteral("8")};
    QVariant ctaAnticipo;
    if (f.DevolucionContadoAnticipo) {
        QString concepto = QStringLiteral("IA");
        if (ajusteSi(QStringLiteral("GCRUANTI")) && !formas.isEmpty())
            concepto += txt(formas.first()[8]).mid(3);
        ctaAnticipo = cuentaId(leer(QStringLiteral("SELECT FIRST 1 CTAVAL FROM CONCEPTO WHERE CODIGO = ?"), {concepto}).value(0).value(0));
    }
    QList<LineaDV> pagos;
    for (const Fila& p : formas) {
        if (!efectivo.contains(txt(p[5])) || !cuentaId(p[6]).isValid())
            continue;
        LineaDV l;
        l.lado = lado;
        l.valor = num(p[0]);
        l.terid = cuentaId(p[2]).isValid() ? p[2] : terceroCero;
        l.ref = Ref::Cabecera;
        l.pucid = ctaAnticipo.isValid() ? ctaAnticipo : p[9];
        l.falta = QStringLiteral("el banco de la forma de pago ") + txt(p[8]);
        // against advances: one line per document reference and third party
        if (ctaAnticipo.isValid()) {
            l.tipdocum = txt(p[3]);
            l.nrodocum = txt(p[4]);
            bool sumada = false;
            for (LineaDV& x : pagos)
                if (x.tipdocum == l.tipdocum && x.nrodocum == l.nrodocum && x.terid == l.terid) {
                    x.valor += l.valor;
                    sumada = true;
                }
            if (sumada)
                continue;
        }
        pagos << l;
    }
    for (const LineaDV& l : pagos)
        if (!linea(l))
            return false;
    if (!ajusteSi(QStringLiteral("GCAUSAXCONCEPTO"))) {
        double credito = 0;
        for (const Fila& p : formas)
            if (txt(p[5]) == QLatin1String("2"))
                credito += num(p[0]);
        if (credito > 0) {
            LineaDV l;
            l.pucid = ctaCliente;
            l.lado = lado;
            l.valor = credito;
            l.ref = Ref::DV;
            l.falta = QStringLiteral("deudores del cliente de la devolución");
            f.PucidCartera = txt(l.pucid);
            if (!linea(l))
                return false;
        }
    } else {
        int n = 0;
        for (const Fila& p : formas) {
            if (txt(p[5]) != QLatin1String("2"))
                continue;
            const QList<Fila> c = leer(QStringLiteral("SELECT CODIGO, CTAACREE, CTAORDEN, CTAVAL FROM CONCEPTO WHERE CONCID = ?"), {p[7]});
            QVariant cuenta;
            for (int i = 1; i <= 3 && !c.isEmpty() && !cuenta.isValid(); ++i)
                if (cuentaId(c.first()[i]).isValid()
                    && !leer(QStringLiteral("SELECT PUCID FROM PLANCUENTAS WHERE PUCID = ?"), {c.first()[i]}).isEmpty())
                    cuenta = c.first()[i];
            const QString codigo = c.isEmpty() ? QString() : txt(c.first()[0]);
            if (!cuenta.isValid())
                return rechazar(QStringLiteral("Las cuentas del Concepto ") + codigo + QStringLiteral(" no están configuradas."),
                                QStringLiteral("La Devolucion en Venta ") + prefijo + numero + QStringLiteral(": La cuenta del Concepto ")
                                    + codigo + QStringLiteral(" no está configurada."));
            LineaDV l;
            l.pucid = cuenta;
            l.lado = lado;
            l.valor = num(p[0]);
            l.ref = Ref::DV;
            f.PucidCartera = txt(cuenta);
            ++n;
            if (!linea(l))
                return false;
        }
        if (n > 1)
            f.PucidCartera.clear();
    }
    // the card lines' base share is taken over the return's total
    double denominador = total + (autorretenedor ? autoFuente + autoCreeTotal : autoCree ? autoCreeTotal : 0);
    if (ajusteSi(QStringLiteral("GAJUSTARNETO")))
        denominador += ajusteNeto;
    for (const Fila& p : formas)
        if (txt(p[5]) == QLatin1String("3") && !lineasTarjeta(p, denominador))
            return false;
    return true;
}

bool ComprobanteDV::lineasTarjeta(const Fila& p, double denominador)
{
    // columns: VALOR, VRIVA, TERID, TIPODOC, DOCUMENTO, TIPO, BCOID, CONCID, CODIGO, PUCID, TERBAN, PORCOMI
    const double valorLinea = num(p[0]);
    const double parte = denominador > 0 ? vrbase * valorLinea / denominador : 0;
    if (parte <= 0)
        return true;
    double retencion = 0;
    const QString porcRet = ajuste(QStringLiteral("GPORCRETTARJ")).trimmed();
    double base = parte;
    if (!porcRet.isEmpty()) {
        const QString porcBase = ajuste(QStringLiteral("GPORCBASETARJ")).trimmed();
        if (!porcBase.isEmpty())
            base = parte * porcBase.toDouble() / 100;
        retencion = sales::asiento::pesos(porcRet.toDouble() / 100 * base);
    }
    const double comision = num(p[11]) != 0 ? sales::asiento::pesos(num(p[11]) / 100 * valorLinea) : 0;
    const double retIva = sales::asiento::pesos(num(p[1]) * ajuste(QStringLiteral("GPORCTARRETIVA")).toDouble() / 100);
    const QVariant terBanco = cuentaId(p[10]).isValid() ? p[10] : QVariant(1);
    const QVariant banco = p[9];
    auto par = [&](const QVariant& cuenta, double v, Ref ref, const QVariant& baseret, const QVariant& porcret, const QString& falta) {
        LineaDV a;
        a.pucid = cuenta;
        a.lado = lado;
        a.valor = v;
        a.terid = terBanco;
        a.ref = ref;
        a.baseret = baseret;
        a.porcret = porcret;
        a.falta = falta;
        LineaDV b;
        b.pucid = banco;
        b.lado = 'D';
        b.valor = v;
        b.terid = terBanco;
        b.ref = ref;
        b.falta = QStringLiteral("el banco de la tarjeta");
        return linea(a) && linea(b);
    };
    LineaDV t;
    t.pucid = banco;
    t.lado = lado;
    t.valor = valorLinea;
    t.terid = p[2];
    t.ref = Ref::Cabecera;
    t.falta = QStringLiteral("el banco de la tarjeta");
    if (!linea(t))
        return false;
    if (retencion > 0 && !par(cuentaAjuste(QStringLiteral("GCARETTARJCRED")), retencion, Ref::DV, base, porcRet.toDouble(),
                              QStringLiteral("retención de tarjetas")))
        return false;
    if (comision > 0 && !par(cuentaAjuste(QStringLiteral("GCTACOMITARJE")), comision, Ref::DV, QVariant(), QVariant(),
                             QStringLiteral("comisión de tarjetas")))
        return false;
    if (retIva > 0 && !par(cuentaAjuste(QStringLiteral("GCTAVTARETEIVA")), retIva, Ref::Cabecera, p[1],
                           ajuste(QStringLiteral("GPORCTARRETIVA")).toDouble(), QStringLiteral("retención de IVA en ventas")))
        return false;
    return true;
}

bool ComprobanteDV::lineasImpuestos()
{
    auto con = [&](const QVariant& cuenta, char l, double v, Ref ref, bool credito, const QVariant& baseret, const QVariant& porcret,
                   const QString& falta) {
        LineaDV x;
        x.pucid = cuenta;
        x.lado = l;
        x.valor = v;
        x.ref = ref;
        x.credFiscal = credito;
        x.baseret = baseret;
        x.porcret = porcret;
        x.falta = falta;
        return linea(x);
    };
    // T1 withholding at source
    if (vrrfte > 0 && !con(ctaRetCli, lado, vrrfte, Ref::Propia, false, vrbase, retfte, QStringLiteral("retención en la fuente del cliente")))
        return false;
    // T2 consumption tax, and the tax the company assumed
    if (incTotal != 0) {
        for (const Fila& r : leer(QStringLiteral("SELECT G.CTAINCCR, SUM(D.DVRINC) FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID "
                                                 "JOIN GCMAT G ON G.GCMATID = M.GCMATID WHERE D.KARDEXID = ? AND COALESCE(M.INC, 0) <> 0 "
                                                 "GROUP BY 1"),
                                  {kardexid}))
            if (num(r[1]) != 0 && !con(r[0], 'D', num(r[1]), Ref::Propia, true, 0.0, 0.0, QStringLiteral("impuesto al consumo del grupo")))
                return false;
        for (const Fila& r : leer(QStringLiteral("SELECT G.CTAINCDB, SUM(D.DVRINC) FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID "
                                                 "JOIN GCMAT G ON G.GCMATID = M.GCMATID WHERE D.KARDEXID = ? AND COALESCE(M.INC, 0) <> 0 "
                                                 "AND M.INCASUMIDO = 'S' GROUP BY 1"),
                                  {kardexid}))
            if (num(r[1]) != 0
                && !con(r[0], 'C', num(r[1]), Ref::Propia, true, 0.0, 0.0, QStringLiteral("impuesto al consumo asumido del grupo")))
                return false;
    }
    // T3-T6
    if (vrrcree > 0 && !con(ctaCree, lado, vrrcree, Ref::Propia, false, vrbase, retcree, QStringLiteral("retención CREE")))
        return false;
    if (vrrica > 0) {
        if (!con(ctaIcaV, lado, vrrica, Ref::Propia, false, vrbase, retica, QStringLiteral("ICA del tipo ") + codIca))
            return false;
        if (ajusteSi(QStringLiteral("GEMPAUTOICA"))
            && !con(ctaAutoIcaV, 'D', vrrica, Ref::DV, true, vrbase, retica, QStringLiteral("autorretención ICA del tipo ") + codIca))
            return false;
    }
    if (vripuu > 0 && !con(cuentaAjuste(QStringLiteral("GCTAVTAIPUU")), 'D', vripuu, Ref::DV, true, 0.0, 0.0, QStringLiteral("IPUU")))
        return false;
    if (vricui > 0 && !con(cuentaAjuste(QStringLiteral("GCTAVTAICUI")), 'D', vricui, Ref::DV, true, 0.0, 0.0, QStringLiteral("ICUI")))
        return false;
    lado = 'D';
    // T7-T9 self-withholdings
    if (autorretenedor && autoFuente > 0
        && !con(cuentaAjuste(QStringLiteral("GCTAAUTORETE")), 'D', autoFuente, Ref::DV, true, vrbase, retfte,
                QStringLiteral("autorretención en la fuente")))
        return false;
    if (autoCree && vrrcree > 0 && !con(ctaCreeAsumida, lado, vrrcree, Ref::Propia, false, vrbase, retcree, QStringLiteral("CREE asumido")))
        return false;
    if (autoCree && autoCreeTotal > 0) {
        for (const Fila& r : leer(QStringLiteral("SELECT D.VALORDTO, D.BASERETD, D.PORCRETD FROM DEKARDEXDTO D JOIN CONCEPTO C ON C.CONCID = D.CONCID "
                                                 "WHERE D.KARDEXID = ? AND C.RETTIPO = 'E' ORDER BY D.DEKARDEXDTOID"),
                                  {kardexid}))
            if (!con(cuentaAjuste(QStringLiteral("GCTAAUTORETECREE")), lado, num(r[0]), Ref::FV, true, r[1], r[2],
                     QStringLiteral("autorretención CREE")))
                return false;
    } else if (autorretenedor && autoCreeTotal > 0
               && !con(cuentaAjuste(QStringLiteral("GCTAAUTORETECREE")), lado, autoCreeTotal, Ref::FV, true, vrbase, retcree,
                       QStringLiteral("autorretención CREE"))) {
        return false;
    }
    // T10 ad-valorem tax
    for (const Fila& r : leer(QStringLiteral("SELECT G.IMPADVAVEN, ROUND(SUM(D.IMPADVA * D.CANLISTA), 2) FROM DEKARDEX D "
                                             "JOIN MATERIAL M ON M.MATID = D.MATID JOIN GCMAT G ON G.GCMATID = M.GCMATID "
                                             "WHERE D.KARDEXID = ? AND D.IMPADVA > 0 GROUP BY 1"),
                              {kardexid}))
        if (num(r[1]) > 0 && !con(r[0], lado, num(r[1]), Ref::Propia, true, vrbase, retcree, QStringLiteral("impuesto ad valorem del grupo")))
            return false;
    return true;
}

} // namespace sales::compdev

bool TGlobalF::ComprobanteDevVenta(bool generar, bool interactivo, const QString& kardexid)
{
    const sales::asiento::MemoAjustes memo;
    sales::compdev::ComprobanteDV c(kardexid.toLongLong(), interactivo);
    return generar ? c.generar() : c.eliminar();
}
