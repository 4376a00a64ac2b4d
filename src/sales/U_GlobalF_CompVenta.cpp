#include "sales/U_GlobalF_CompVenta.h"
#include "sales/U_GlobalF.h"
#include "sales/U_GlobalF_Asentar.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Database.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <cmath>

using sales::asiento::ajuste;
using sales::asiento::ajusteSi;

namespace sales::compventa {

QList<Fila> leer(const QString& sql, const QVariantList& valores)
{
    QString conNombres;
    int n = 0;
    for (QChar c : sql)
        conNombres += c == QLatin1Char('?') ? QStringLiteral(":P%1").arg(n++) : QString(c);
    db::Query& q = sales::asiento::consulta(conNombres);
    for (int i = 0; i < valores.size(); ++i)
        q.setParam(QStringLiteral("P%1").arg(i), valores[i]);
    QList<Fila> r;
    for (q.open(); !q.eof(); q.next()) {
        Fila f;
        f.reserve(q.fieldCount());
        for (int i = 0; i < q.fieldCount(); ++i)
            f << q.field(i).value();
        r << f;
    }
    q.close();
    return r;
}

double num(const QVariant& v)
{
    return v.isNull() || !v.isValid() ? 0.0 : v.toDouble();
}

QString txt(const QVariant& v)
{
    return v.isNull() || !v.isValid() ? QString() : v.toString().trimmed();
}

QVariant cuentaId(const QVariant& v)
{
    const long long id = txt(v).toLongLong();
    return id > 0 ? QVariant(id) : QVariant();
}

namespace {

// Half to the even unit, as card charges are rounded to whole amounts.
QString cvMonto(double v)
{
    return QString::number(sales::asiento::redondear(v, 2), 'f', 2);
}

} // namespace

ComprobanteFV::ComprobanteFV(long long id, bool inter) : kardexid(id), interactivo(inter) {}

bool ComprobanteFV::rechazar(const QString& texto)
{
    TGlobalC& g = GlobalC();
    if (g.ModoDesatendido) {
        g.MensajesDesatendido += texto;
        g.HayAdvertencias = true;
    } else if (interactivo) {
        dialogs::current().warning(texto.trimmed());
    } else {
        g.EscribirAdvertencia(QStringLiteral("Factura ") + codcomp + QLatin1Char(' ') + prefijo + QLatin1Char(' ') + numero
                              + QStringLiteral(": ") + texto.trimmed());
    }
    return false;
}

QVariant ComprobanteFV::cuentaAjuste(const QString& clave, bool codigo)
{
    const QString v = ajuste(clave).trimmed();
    if (v.isEmpty())
        return QVariant();
    // the settings form stores the account id; older companies kept the account's code
    if (!codigo) {
        const QList<Fila> r = leer(QStringLiteral("SELECT PUCID FROM PLANCUENTAS WHERE PUCID = ?"), {v.toLongLong()});
        if (!r.isEmpty())
            return r.first().value(0);
    }
    const QList<Fila> r = leer(QStringLiteral("SELECT PUCID FROM PLANCUENTAS WHERE CODIGO = ?"), {v});
    if (!r.isEmpty())
        return r.first().value(0);
    return codigo ? QVariant() : cuentaId(v);
}

QString ComprobanteFV::sucursalColumnas() const
{
    return porSucursal ? QStringLiteral(", S.AREADID, S.CENID") : QStringLiteral(", CAST(NULL AS INTEGER), CAST(NULL AS INTEGER)");
}

QString ComprobanteFV::sucursalGrupo(int primera) const
{
    return porSucursal ? QStringLiteral(", %1, %2").arg(primera).arg(primera + 1) : QString();
}

void ComprobanteFV::sucursalFila(const Fila& r, int primera, Linea* propia)
{
    if (!porSucursal)
        return;
    if (cuentaId(r.value(primera)).isValid())
        areaActual = r.value(primera);
    if (cuentaId(r.value(primera + 1)).isValid()) {
        if (propia)
            propia->cenid = r.value(primera + 1);
        else
            cenActual = r.value(primera + 1);
    }
}

bool ComprobanteFV::linea(const Linea& l)
{
    const QVariant pucid = cuentaId(l.pucid);
    if (!pucid.isValid())
        return rechazar(l.falta.isEmpty() ? QStringLiteral("Falta la cuenta contable de una línea del comprobante.")
                                          : QStringLiteral("Debe configurar la cuenta contable de ") + l.falta + QLatin1Char('.'));
    const QVariant terid = l.terid.isValid() && !l.terid.isNull() ? l.terid : cliente;
    const QVariant cen = l.cenid.isValid() && !l.cenid.isNull() ? l.cenid : (l.reducido ? cenid : cenActual);
    const QString tipdoc = l.docPropio ? l.tipdocum : QStringLiteral("FV");
    const QString nrodoc = l.docPropio ? l.nrodocum : referencia;
    QVariant credito;
    if (!l.reducido && !l.sinCredFiscal && !sinCredFiscalDesde)
        credito = l.credFiscalPropio ? l.credFiscal : credFiscal;
    auto dos = [](const QVariant& v) { return v.isValid() && !v.isNull() ? QVariant(sales::asiento::redondear(v.toDouble(), 2)) : QVariant(); };
    sales::asiento::ejecutar(
        QStringLiteral("INSERT INTO DEMOVI (MOVID, PUCID, VALORTRA, TIPOCD, SIGNO, TERID, OBSTRA, TIPDOCUM, NRODOCUM, CENID, "
                       "FUENTERECID, CREDFISCAL, NROCONTROL, AREADID, BASERET, PORCRET, PORIVA) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {movid, pucid, sales::asiento::redondear(l.valor, 2), QString(QLatin1Char(l.lado)), l.lado == 'D' ? 1 : -1, terid,
         textoLinea.left(300), tipdoc.left(2), nrodoc.left(14), cen, fuente, credito,
         l.reducido ? QVariant() : QVariant(nrocontrol.isEmpty() ? QVariant() : QVariant(nrocontrol.left(14))),
         l.reducido ? QVariant() : areaActual, l.reducido ? QVariant() : dos(l.baseret),
         l.reducido ? QVariant() : dos(l.porcret), l.reducido ? QVariant() : dos(l.poriva)});
    return true;
}

bool ComprobanteFV::leerCabecera()
{
    const QList<Fila> r = leer(
        QStringLiteral("SELECT K.TOTAL, K.AJUSTENETO, K.FECHA, K.FECANULADO, K.OBSERV, K.CLIENTE, K.FORMAPAGO, K.CODCOMP, "
                       "K.CODPREFIJO, K.NUMERO, K.TIPODOC, K.DOCUMENTO, K.CENID, K.PERIODO, K.SUCID, K.AREADID, K.RETFTE, "
                       "K.RETICA, K.RETCREE, K.RETIVA, K.VRRFTE, K.VRRICA, K.VRRCREE, K.VRRIVA, K.TIPOICA2ID, K.TIPOCREEID, "
                       "K.VRIPUU, K.VRICUI, K.VRBASE, K.AJUSTEBASE, K.VRIVA, K.AJUSTEIVA, K.VRIVAEXC, K.AJUSTEIVAEXC, "
                       "K.BCOID, K.EXPORTACION, K.ZONAFRANCA, K.NETO, K.NROCONTROL, K.FACTREMPOST, K.PORCUTIAIU, "
                       "T.NOMBRE, T.CTACLI, T.CTARETCLI, S.CREDFISCAL, P.CTACLIDEU, B.PUCID "
                       "FROM KARDEX K LEFT JOIN TERCEROS T ON T.TERID = K.CLIENTE "
                       "LEFT JOIN TERCEROSSELF S ON S.TERID = K.CLIENTE "
                       "LEFT JOIN PREFIJO P ON P.CODPREFIJO = K.CODPREFIJO "
                       "LEFT JOIN BANCO B ON B.BCOID = K.BCOID WHERE K.KARDEXID = ?"),
        {kardexid});
    if (r.isEmpty())
        return false;
    const Fila& f = r.first();
    total = num(f[0]);
    ajusteNeto = num(f[1]);
    fecha = f[2].toDate();
    anulada = !f[3].isNull() && f[3].isValid();
    obs = txt(f[4]);
    cliente = f[5];
    formapago = txt(f[6]);
    codcomp = txt(f[7]);
    prefijo = txt(f[8]);
    numero = txt(f[9]);
    tipodoc = txt(f[10]);
    documento = txt(f[11]);
    cenid = f[12];
    periodo = txt(f[13]);
    sucid = f[14];
    areadid = f[15];
    retfte = num(f[16]);
    retica = num(f[17]);
    retcree = num(f[18]);
    retiva = num(f[19]);
    vrrfte = num(f[20]);
    vrrica = num(f[21]);
    vrrcree = num(f[22]);
    vrriva = num(f[23]);
    tipoica2id = f[24];
    tipocreeid = f[25];
    vripuu = num(f[26]);
    vricui = num(f[27]);
    vrbase = num(f[28]);
    ajusteBase = num(f[29]);
    vriva = num(f[30]);
    ajusteIva = num(f[31]);
    vrivaexc = num(f[32]);
    ajusteIvaExc = num(f[33]);
    bcoid = f[34];
    exportacion = txt(f[35]) == QLatin1String("S");
    zonafranca = txt(f[36]) == QLatin1String("S");
    neto = num(f[37]);
    nrocontrol = txt(f[38]);
    factrempost = txt(f[39]);
    porcutiaiu = num(f[40]);
    const QString nombre = txt(f[41]);
    ctaCliente = cuentaId(f[42]);
    if (!ctaCliente.isValid())
        ctaCliente = cuentaId(f[45]);
    if (!ctaCliente.isValid())
        ctaCliente = cuentaAjuste(QStringLiteral("GCTACLI"));
    ctaRetCli = cuentaId(f[43]);
    if (!ctaRetCli.isValid())
        ctaRetCli = cuentaAjuste(QStringLiteral("GCTARETCLI"));
    credFiscal = txt(f[44]).isEmpty() ? QVariant() : QVariant(txt(f[44]));
    ctaBanco = cuentaId(f[46]);

    textoComp = anulada ? QStringLiteral("A N U L A D A ") : (obs.isEmpty() ? nombre : obs);
    textoLinea = ajusteSi(QStringLiteral("GCOPIOBSCOMP")) ? textoComp : QStringLiteral("Factura de Venta No. ") + prefijo + numero;
    referencia = prefijo + numero;
    areaLinea = ajusteSi(QStringLiteral("GAREAADMMULNIVEL")) ? areadid : QVariant();
    porSucursal = ajuste(QStringLiteral("GMANTERSUCRSFV")) == QLatin1String("S");
    sucursalReiniciar();
    const QString f0 = GlobalC().FuenteRecursoCeroId;
    fuente = f0.isEmpty() ? QVariant() : QVariant(f0.toLongLong());
    return true;
}

long long ComprobanteFV::buscarComprobante(const QVariant& suc)
{
    const QList<Fila> r = leer(QStringLiteral("SELECT MOVID FROM MOVI WHERE SUCID = ? AND CODCOMP = 'FV' AND CODPREFIJO = ? "
                                              "AND NUMERO = ?"),
                               {suc, prefijo, numero});
    return r.isEmpty() ? 0 : r.first().value(0).toLongLong();
}

bool ComprobanteFV::eliminar()
{
    if (!leerCabecera())
        return true;
    const long long id = buscarComprobante(static_cast<long long>(GlobalC().SucursalActual));
    if (id != 0 && GlobalC().ComprobanteAsentado(QString::number(id))
        && !GlobalC().AsentarComprobante(QString::number(id), false, interactivo))
        return false;
    sales::asiento::ejecutar(QStringLiteral("UPDATE KARDEX SET MOVID2 = NULL WHERE KARDEXID = ?"), {kardexid});
    if (id != 0)
        sales::asiento::ejecutar(QStringLiteral("DELETE FROM MOVI WHERE MOVID = ?"), {id});
    return true;
}

bool ComprobanteFV::generar()
{
    TGlobalC& g = GlobalC();
    if (!leerCabecera())
        return rechazar(QStringLiteral("No existe la Factura."));
    leerArriendo();

    // accounts of the withholding types
    if (!tipoica2id.isNull() && tipoica2id.isValid()) {
        const QList<Fila> r = leer(QStringLiteral("SELECT PUCIDV, CTAAUTOICAV, CODICA FROM TIPOICA2 WHERE TIPOICA2ID = ?"),
                                   {tipoica2id});
        if (!r.isEmpty()) {
            ctaIcaV = cuentaId(r.first()[0]);
            ctaAutoIcaV = cuentaId(r.first()[1]);
            codIca = txt(r.first()[2]);
        }
        if (!ctaAutoIcaV.isValid())
            return rechazar(QStringLiteral("La cuenta AutoRetención Ica en Ventas no está configurada en el Tipo Ica: ") + codIca
                            + QLatin1Char('.'));
    }
    ctaCreeAsumida = cuentaAjuste(QStringLiteral("GCTAAUTORETECREE"));
    ctaCreeVta = cuentaAjuste(QStringLiteral("GCTARETCREE"));
    if (!tipocreeid.isNull() && tipocreeid.isValid()) {
        const QList<Fila> r = leer(QStringLiteral("SELECT CTACREEVTA, CTACREEASUMIDA FROM TIPOCREE WHERE TIPOCREEID = ?"),
                                   {tipocreeid});
        if (!r.isEmpty()) {
            if (cuentaId(r.first()[0]).isValid())
                ctaCreeVta = cuentaId(r.first()[0]);
            if (cuentaId(r.first()[1]).isValid())
                ctaCreeAsumida = cuentaId(r.first()[1]);
        }
    }
    if (vripuu > 0 && ajuste(QStringLiteral("GCTAVTAIPUU")).trimmed().isEmpty())
        return rechazar(QStringLiteral(" La cuenta Impuesto al Plastico de Unico Uso en Ventas no está configurada en el Tipo IPUU."));
    if (vricui > 0 && ajuste(QStringLiteral("GCTAVTAICUI")).trimmed().isEmpty())
        return rechazar(QStringLiteral("  La cuenta Impuesto a los Productos Comestible Ultraprocesados Industrialmente y/o con "
                                       "Alto Contenido de Azucares Añadidos, Sodio o Grasas Saturadas no está configurada, en la "
                                       "Integracion a Contabilidad."));

    // self-withholding totals
    {
        const QList<Fila> r = leer(QStringLiteral("SELECT A.AUTORRETEN FROM TERCEROS T JOIN TERCEROSSELF A ON A.TERID = T.TERID "
                                                  "WHERE T.NIT = ?"),
                                   {ajuste(QStringLiteral("GNITTEREMP")).trimmed()});
        autorretenedor = !r.isEmpty() && txt(r.first()[0]) == QLatin1String("S");
    }
    autoCree = ajusteSi(QStringLiteral("GEMPAUTOCREE"));
    double dtoR = 0, dtoE = 0;
    if (autorretenedor || autoCree) {
        const QList<Fila> r = leer(QStringLiteral("SELECT SUM(CASE WHEN C.RETTIPO = 'R' THEN D.VALORDTO ELSE 0 END), "
                                                  "SUM(CASE WHEN C.RETTIPO = 'E' THEN D.VALORDTO ELSE 0 END) "
                                                  "FROM DEKARDEXDTO D JOIN CONCEPTO C ON C.CONCID = D.CONCID WHERE D.KARDEXID = ?"),
                                   {kardexid});
        if (!r.isEmpty()) {
            dtoR = num(r.first()[0]);
            dtoE = num(r.first()[1]);
        }
    }
    autoFuente = autorretenedor ? vrrfte + dtoR : 0;
    autoCreeTotal = (autorretenedor || autoCree) ? vrrcree + dtoE : 0;

    // 1. provisional total
    double provisional = total + ajusteNeto + (autorretenedor ? autoFuente + autoCreeTotal : autoCree ? autoCreeTotal : 0);
    provisional += num(leer(QStringLiteral("SELECT SUM(D.DVRINC) FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID "
                                           "WHERE D.KARDEXID = ? AND COALESCE(M.INC, 0) <> 0 AND COALESCE(M.INCASUMIDO, 'N') = 'N'"),
                            {kardexid})
                           .value(0)
                           .value(0));
    if (ajusteSi(QStringLiteral("GEMPAUTOICA")))
        provisional += vrrica;

    // 3. header
    {
        db::Query& q = sales::asiento::consulta(
            QStringLiteral("INSERT INTO MOVI (SUCID, CODCOMP, CODPREFIJO, NUMERO, OBS, FECHA, TOTDB, TOTCR, PERIODO, AREADID, "
                           "IMPORTADO, USUARIO) VALUES (:SUC, 'FV', :PRE, :NUM, :OBS, :FEC, :TOT, :TOT2, :PER, :AREA, :IMP, :USU) "
                           "RETURNING MOVID"));
        q.setParam(QStringLiteral("SUC"), sucid);
        q.setParam(QStringLiteral("PRE"), prefijo);
        q.setParam(QStringLiteral("NUM"), numero);
        q.setParam(QStringLiteral("OBS"), textoComp.left(300));
        q.setParam(QStringLiteral("FEC"), QDateTime(fecha, QTime(0, 0)));
        q.setParam(QStringLiteral("TOT"), sales::asiento::redondear(provisional, 2));
        q.setParam(QStringLiteral("TOT2"), sales::asiento::redondear(provisional, 2));
        q.setParam(QStringLiteral("PER"), periodo);
        q.setParam(QStringLiteral("AREA"), areadid);
        q.setParam(QStringLiteral("IMP"), ajusteSi(QStringLiteral("GFACINTEGRAR")) ? QStringLiteral("S") : QStringLiteral("N"));
        q.setParam(QStringLiteral("USU"), g.NombreUsuario.left(10));
        q.execute();
        movid = q.field(0).asInt64();
    }

    // 4. the families, in order, each a step of the progress
    sales::asiento::progresoAvanzar();
    const auto paso = [](bool hecho) {
        sales::asiento::progresoAvanzar();
        return hecho;
    };
    if (!paso(lineasCartera()) || !paso(lineasRetenciones()) || !paso(lineasIngresos()) || !lineasDescuentos() || !lineasAiu()
        || !paso(lineasIva()) || !lineasIvaExcluido() || !paso(lineasImpuestos()) || !lineasAjusteNeto() || !paso(lineasRemisiones())
        || !paso(lineasConceptos()) || !lineasAutorretencion())
        return false;
    if (factrempost == QLatin1String("S") && !lineasCombos())
        return false;

    // 5. closing steps
    const QList<Fila> sumas = leer(QStringLiteral("SELECT SUM(CASE WHEN TIPOCD = 'D' THEN VALORTRA ELSE 0 END), "
                                                  "SUM(CASE WHEN TIPOCD = 'C' THEN VALORTRA ELSE 0 END) FROM DEMOVI WHERE MOVID = ?"),
                                   {movid});
    const double debitos = sales::asiento::redondear(num(sumas.value(0).value(0)), 2), creditos = sales::asiento::redondear(num(sumas.value(0).value(1)), 2);
    if (anulada && debitos != creditos)
        return rechazar(QStringLiteral("Al Anular la Factura la Suma de los Debitos y Creditos no es igual a 0, su Total es de:")
                        + cvMonto(debitos));
    if (ajuste(QStringLiteral("GRESUMENFPCONTA")) == QLatin1String("S")) {
        const QList<Fila> grupos = leer(
            QStringLiteral("SELECT PUCID, TERID, OBSTRA, TIPDOCUM, NRODOCUM, CENID, FUENTERECID, SUM(BASERET), SUM(PORCRET), "
                           "SUM(CASE WHEN TIPOCD = 'D' THEN VALORTRA ELSE -VALORTRA END) FROM DEMOVI WHERE MOVID = ? "
                           "GROUP BY PUCID, TERID, OBSTRA, TIPDOCUM, NRODOCUM, CENID, FUENTERECID ORDER BY PUCID"),
            {movid});
        sales::asiento::ejecutar(QStringLiteral("DELETE FROM DEMOVI WHERE MOVID = ?"), {movid});
        for (const Fila& r : grupos) {
            const double netoGrupo = sales::asiento::redondear(num(r[9]), 2);
            if (netoGrupo == 0)
                continue;
            const char lado = netoGrupo < 0 ? 'C' : 'D';
            sales::asiento::ejecutar(
                QStringLiteral("INSERT INTO DEMOVI (MOVID, PUCID, VALORTRA, TIPOCD, SIGNO, TERID, OBSTRA, TIPDOCUM, NRODOCUM, "
                               "CENID, FUENTERECID, BASERET, PORCRET) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {movid, r[0], std::fabs(netoGrupo), QString(QLatin1Char(lado)), lado == 'D' ? 1 : -1, r[1], r[2], r[3], r[4],
                 r[5], r[6], r[7], r[8]});
        }
    }
    if (aiuReducido)
        cuadrarAiu();
    if (arriendo.hay)
        cuadrarArriendo();
    // a difference of rounding (cents) goes to the first line of the short side; a larger one is
    // left for the posting to refuse as unbalanced
    if (debitos != creditos && std::fabs(debitos - creditos) <= 0.05)
        g.CuadrarComprobante(QString::number(movid), 1);
    sales::asiento::progresoAvanzar();
    if (!g.AsentarComprobante(QString::number(movid), true, interactivo))
        return false;
    if (!interactivo)
        cuentaCartera.clear();
    return true;
}

bool ComprobanteFV::lineasCartera()
{
    const bool porConcepto = ajusteSi(QStringLiteral("GCAUSAXCONCEPTO"));
    if (formapago == QLatin1String("CO") || (formapago == QLatin1String("CR") && !porConcepto)) {
        Linea l;
        const bool contado = formapago == QLatin1String("CO");
        l.pucid = contado ? ctaBanco : ctaCliente;
        l.valor = anulada ? 0 : neto;
        l.lado = 'D';
        if (contado) {
            l.docPropio = true;
            l.tipdocum = tipodoc;
            l.nrodocum = documento;
        }
        l.falta = contado ? QStringLiteral("la caja o banco de la factura") : QStringLiteral("deudores del tercero de la factura");
        cuentaCartera = txt(l.pucid);
        return linea(l);
    }
    if (formapago == QLatin1String("CR")) {
        const QList<Fila> cuotas = leer(
            QStringLiteral("SELECT DD.VALOR, C.CTAVAL, C.CTAACREE, C.TIPOIE, C.CODIGO FROM DOCUMENTO D "
                           "JOIN DEDOCUM DD ON DD.DOCUID = D.DOCUID LEFT JOIN CONCEPTO C ON C.CONCID = DD.CONCID "
                           "WHERE D.CODCOMP = 'FV' AND D.CODPREFIJO = ? AND D.NUMERO = ? AND D.SUCID = ? AND D.TIPOIE = 'I' "
                           "ORDER BY DD.ITEM"),
            {prefijo, numero, static_cast<long long>(GlobalC().SucursalActual)});
        if (cuotas.isEmpty())
            return rechazar(QStringLiteral("Para utilizar la opcion Causación de cuentas por cobrar por concepto debe estar "
                                           "integrado con Cartera."));
        int debitosEscritos = 0;
        for (const Fila& c : cuotas) {
            QVariant cuenta = cuentaId(c[1]);
            if (ajusteSi(QStringLiteral("GCAUSAORDACREE")) && cuentaId(c[2]).isValid())
                cuenta = cuentaId(c[2]);
            if (!cuenta.isValid())
                return rechazar(QStringLiteral("Parametrizar la Cuenta del Concepto ") + txt(c[4]));
            Linea l;
            l.pucid = cuenta;
            l.valor = num(c[0]);
            l.lado = txt(c[3]) == QLatin1String("I") ? 'D' : 'C';
            if (l.lado == 'D') {
                cuentaCartera = txt(cuenta);
                ++debitosEscritos;
            }
            if (!linea(l))
                return false;
        }
        if (debitosEscritos > 1)
            cuentaCartera.clear();
        return true;
    }

    // several payment forms
    const QList<Fila> formas = leer(
        QStringLiteral("SELECT F.TIPO, P.VALOR, P.TERID, P.VRIVA, F.CONCID, F.TERID, F.PORCOMI, B.PUCID, B.CODIGO, B.TERBAN, "
                       "B.PORCOMI, B.PORGRAVA, I.PORCICA, I.PUCIDV, S.CREDFISCAL, C.CTAACREE, C.CTAORDEN, C.CTAVAL, C.CODIGO "
                       "FROM DEKARDEXFP P JOIN FORMAPAGO F ON F.FORMAPAGOID = P.FORMAPAGOID "
                       "LEFT JOIN BANCO B ON B.BCOID = F.BCOID LEFT JOIN TIPOICA2 I ON I.TIPOICA2ID = B.TIPOICA2ID "
                       "LEFT JOIN TERCEROSSELF S ON S.TERID = P.TERID LEFT JOIN CONCEPTO C ON C.CONCID = F.CONCID "
                       "WHERE P.KARDEXID = ? ORDER BY P.DEKARDEXFPID"),
        {kardexid});
    static const QStringList tiposBanco = {QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("5"),
                                           QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")};
    for (const Fila& f : formas) {
        if (!tiposBanco.contains(txt(f[0])))
            continue;
        if (!cuentaId(f[7]).isValid())
            return rechazar(QStringLiteral("Debe asignar Cuenta Contable al Banco ") + txt(f[8]));
        Linea l;
        l.pucid = f[7];
        l.valor = num(f[1]);
        l.terid = f[2];
        l.tipdocum = tipodoc;
        l.nrodocum = documento;
        l.docPropio = true;
        l.credFiscalPropio = true;
        l.credFiscal = txt(f[14]).isEmpty() ? QVariant() : QVariant(txt(f[14]));
        if (!linea(l))
            return false;
    }
    if (porConcepto) {
        int escritas = 0;
        for (const Fila& f : formas) {
            if (txt(f[0]) != QLatin1String("2"))
                continue;
            QVariant cuenta = cuentaId(f[15]);
            if (!cuenta.isValid())
                cuenta = cuentaId(f[16]);
            if (!cuenta.isValid())
                cuenta = cuentaId(f[17]);
            if (!cuenta.isValid()) {
                if (interactivo || GlobalC().ModoDesatendido)
                    return rechazar(QStringLiteral("Las cuentas del Concepto ") + txt(f[18]) + QStringLiteral(" no están configuradas."));
                return rechazar(QStringLiteral("La cuenta del Concepto ") + txt(f[18]) + QStringLiteral(" no está configurada."));
            }
            Linea l;
            l.pucid = cuenta;
            l.valor = num(f[1]);
            l.terid = cuentaId(f[5]).isValid() ? f[5] : cliente;
            cuentaCartera = txt(cuenta);
            ++escritas;
            if (!linea(l))
                return false;
        }
        if (escritas > 1)
            cuentaCartera.clear();
    } else {
        // credit forms summed per third party, in the order they first appear
        QList<QVariant> terceros;
        QList<double> sumas;
        for (const Fila& f : formas) {
            if (txt(f[0]) != QLatin1String("2"))
                continue;
            int i = 0;
            while (i < terceros.size() && txt(terceros[i]) != txt(f[2]))
                ++i;
            if (i == terceros.size()) {
                terceros << f[2];
                sumas << 0.0;
            }
            sumas[i] += num(f[1]);
        }
        for (int i = 0; i < terceros.size(); ++i) {
            if (sumas[i] <= 0)
                continue;
            Linea l;
            l.pucid = ctaCliente;
            l.valor = sumas[i];
            l.terid = terceros[i];
            l.falta = QStringLiteral("deudores del tercero de la factura");
            if (!linea(l))
                return false;
        }
        cuentaCartera = txt(ctaCliente);
    }
    // cards with their charges
    double monto = total + (autorretenedor ? autoFuente + autoCreeTotal : autoCree ? autoCreeTotal : 0);
    if (ajusteSi(QStringLiteral("GAJUSTARNETO")))
        monto += ajusteNeto;
    const QString porcRet = ajuste(QStringLiteral("GPORCRETTARJ")).trimmed();
    const QString porcBase = ajuste(QStringLiteral("GPORCBASETARJ")).trimmed();
    const double porcRetIva = ajuste(QStringLiteral("GPORCTARRETIVA")).trimmed().toDouble();
    const bool dosDecimales = ajusteSi(QStringLiteral("GFCCONTROL"));
    for (const Fila& f : formas) {
        if (txt(f[0]) != QLatin1String("3"))
            continue;
        const double valor = num(f[1]);
        const double base = monto > 0 ? vrbase * valor / monto : 0;
        if (base <= 0)
            continue;
        const QVariant banco = cuentaId(f[7]);
        if (!banco.isValid())
            return rechazar(QStringLiteral("Debe asignar Cuenta Contable al Banco ") + txt(f[8]));
        double retencion = 0, baseRet = 0, comision = 0, gravamen = 0;
        QVariant ctaRet, ctaCom, ctaGrava;
        if (!porcRet.isEmpty()) {
            baseRet = porcBase.isEmpty() ? base : porcBase.toDouble() / 100 * base;
            retencion = porcRet.toDouble() / 100 * baseRet;
            ctaRet = cuentaAjuste(QStringLiteral("GCARETTARJCRED"));
            if (!ctaRet.isValid())
                return rechazar(QStringLiteral("Debe Configurar la Cuenta de Retención de Tarjetas de Crédito"));
        }
        const double porcCom = num(f[6]) != 0 ? num(f[6]) : num(f[10]);
        if (porcCom != 0) {
            comision = porcCom / 100 * valor;
            ctaCom = cuentaAjuste(QStringLiteral("GCTACOMITARJE"));
            if (!ctaCom.isValid())
                return rechazar(QStringLiteral("Debe Configurar la Cuenta de Comisión de Tarjetas de Crédito"));
        }
        if (num(f[11]) != 0) {
            gravamen = num(f[11]) * base / 1000;
            ctaGrava = cuentaAjuste(QStringLiteral("GCTAGRAVAMOVFIN"));
            if (!ctaGrava.isValid())
                return rechazar(QStringLiteral("Debe Configurar la Cuenta de Gravamen al Movimiento Financiero"));
        }
        const QVariant terBanco = cuentaId(f[9]).isValid() ? f[9] : QVariant(1);
        retencion = sales::asiento::pesos(retencion);
        gravamen = sales::asiento::pesos(gravamen);
        comision = dosDecimales ? sales::asiento::redondear(comision, 2) : sales::asiento::pesos(comision);
        Linea pago;
        pago.pucid = banco;
        pago.valor = valor;
        pago.terid = f[2];
        pago.docPropio = true;
        pago.tipdocum = tipodoc;
        pago.nrodocum = documento;
        pago.sinCredFiscal = true;
        if (!linea(pago))
            return false;
        auto par = [&](const QVariant& cuenta, double monto2, const QVariant& baseret, const QVariant& porcret, bool documentoFactura) {
            Linea d;
            d.pucid = cuenta;
            d.valor = monto2;
            d.terid = terBanco;
            d.sinCredFiscal = true;
            d.baseret = baseret;
            d.porcret = porcret;
            if (documentoFactura) {
                d.docPropio = true;
                d.tipdocum = pago.tipdocum;
                d.nrodocum = documento;
            }
            Linea c = d;
            c.pucid = banco;
            c.lado = 'C';
            c.baseret = QVariant();
            c.porcret = QVariant();
            return linea(d) && linea(c);
        };
        if (retencion > 0 && !par(ctaRet, retencion, baseRet, porcRet.toDouble(), false))
            return false;
        if (comision > 0 && !par(ctaCom, comision, QVariant(), QVariant(), false))
            return false;
        if (num(f[12]) > 0) {
            const double ica = dosDecimales ? sales::asiento::redondear(num(f[12]) / 1000 * base, 2) : sales::asiento::pesos(num(f[12]) / 1000 * base);
            if (ica > 0) {
                if (!cuentaId(f[13]).isValid())
                    return rechazar(QStringLiteral("Debe configurar la cuenta de Rete ICA del Tipo Ica del Banco ") + txt(f[8]));
                if (!par(f[13], ica, QVariant(), QVariant(), false))
                    return false;
            }
        }
        if (gravamen > 0 && !par(ctaGrava, gravamen, QVariant(), QVariant(), false))
            return false;
        const double retIva = sales::asiento::pesos(num(f[3]) * porcRetIva / 100);
        if (retIva > 0 && !par(cuentaAjuste(QStringLiteral("GCTAVTARETEIVA")), retIva, num(f[3]), porcRetIva, true))
            return false;
    }
    return true;
}

bool ComprobanteFV::lineasRetenciones()
{
    if (vrrfte > 0) {
        Linea l;
        l.pucid = ctaRetCli;
        l.valor = vrrfte;
        l.baseret = vrbase;
        l.porcret = retfte;
        l.falta = QStringLiteral("Rete Fte de Ventas del tercero de la factura");
        if (!linea(l))
            return false;
    }
    // INC per accounting group: the whole of it credited, the assumed part debited
    const QList<Fila> inc = leer(
        QStringLiteral("SELECT G.CTAINCCR, G.CTAINCDB, G.CODIGO, SUM(COALESCE(D.DVRINC, 0)), "
                       "SUM(CASE WHEN M.INCASUMIDO = 'S' THEN COALESCE(D.DVRINC, 0) ELSE 0 END) "
                       "FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID LEFT JOIN GCMAT G ON G.GCMATID = M.GCMATID "
                       "WHERE D.KARDEXID = ? AND COALESCE(M.INC, 0) <> 0 GROUP BY G.GCMATID, G.CTAINCCR, G.CTAINCDB, G.CODIGO"),
        {kardexid});
    double incTotal = 0;
    for (const Fila& r : inc)
        incTotal += num(r[3]);
    if (incTotal != 0) {
        for (const Fila& r : inc) {
            if (num(r[3]) == 0)
                continue;
            Linea l;
            l.pucid = r[0];
            l.valor = anulada ? 0 : num(r[3]);
            l.lado = 'C';
            l.baseret = 0.0;
            l.porcret = 0.0;
            l.falta = QStringLiteral("INC del grupo contable ") + txt(r[2]);
            if (!linea(l))
                return false;
        }
        for (const Fila& r : inc) {
            if (num(r[4]) == 0)
                continue;
            Linea l;
            l.pucid = r[1];
            l.valor = anulada ? 0 : num(r[4]);
            l.baseret = 0.0;
            l.porcret = 0.0;
            l.falta = QStringLiteral("INC asumido del grupo contable ") + txt(r[2]);
            if (!linea(l))
                return false;
        }
    }
    if (vrrcree > 0) {
        Linea l;
        l.pucid = ctaCreeVta;
        l.valor = anulada ? 0 : vrrcree;
        l.baseret = vrbase;
        l.porcret = retcree;
        l.falta = QStringLiteral("Rete CREE de ventas");
        if (!linea(l))
            return false;
        if (autoCree) {
            l.pucid = ctaCreeAsumida;
            l.lado = 'C';
            l.falta = QStringLiteral("CREE asumido");
            if (!linea(l))
                return false;
        }
    }
    if (vrrica > 0) {
        Linea l;
        l.pucid = ctaIcaV;
        l.valor = vrrica;
        l.baseret = vrbase;
        l.porcret = retica;
        l.falta = QStringLiteral("Rete ICA de ventas del tipo ICA de la factura");
        if (!linea(l))
            return false;
    }
    for (const auto& [valor, clave] : {std::pair{vripuu, QStringLiteral("GCTAVTAIPUU")}, std::pair{vricui, QStringLiteral("GCTAVTAICUI")}}) {
        if (valor <= 0)
            continue;
        Linea l;
        l.pucid = cuentaAjuste(clave);
        l.valor = valor;
        l.lado = 'C';
        l.baseret = 0.0;
        l.porcret = 0.0;
        l.falta = clave;
        if (!linea(l))
            return false;
    }
    return true;
}

bool ComprobanteFV::lineasConceptos()
{
    const QList<Fila> grupos = leer(
        QStringLiteral("SELECT C.CTAVAL, D.CONCID, D.TERID, C.RETTIPO, C.CODIGO, SUM(D.PORIVAD), SUM(D.PORCRETD), "
                       "SUM(D.BASERETD), SUM(D.VALORDTO) FROM DEKARDEXDTO D LEFT JOIN CONCEPTO C ON C.CONCID = D.CONCID "
                       "WHERE D.KARDEXID = ? GROUP BY C.CTAVAL, D.KARDEXID, D.CONCID, D.TERID, C.RETTIPO, C.CODIGO"),
        {kardexid});
    bool pasada = false;
    static const QStringList retenciones = {QStringLiteral("A"), QStringLiteral("U"), QStringLiteral("F")};
    const bool inquilino = arriendo.hay && arriendo.esArrendatario(cliente);
    for (const Fila& r : grupos) {
        const QString tipo = txt(r[3]);
        if (inquilino) {
            // split among the owners of the leased property
            Linea l;
            l.pucid = r[0];
            l.valor = num(r[8]);
            l.baseret = num(r[7]);
            l.porcret = num(r[6]);
            l.poriva = num(r[5]);
            l.falta = QStringLiteral("del concepto ") + txt(r[4]);
            if (!conceptoInmueble(l, txt(r[4])))
                return false;
            continue;
        }
        if (!retenciones.contains(tipo)) {
            Linea l;
            l.pucid = r[0];
            l.valor = num(r[8]);
            l.baseret = num(r[7]);
            l.porcret = num(r[6]);
            l.poriva = num(r[5]);
            l.falta = QStringLiteral("del concepto ") + txt(r[4]);
            if (!linea(l))
                return false;
            continue;
        }
        if (pasada)
            continue;
        pasada = true;
        // the withholding concepts, once for the whole invoice; their types are the invoice's
        const QList<Fila> filas = leer(QStringLiteral("SELECT C.RETTIPO, D.VALORDTO, D.BASERETD, D.PORCRETD FROM DEKARDEXDTO D "
                                                      "JOIN CONCEPTO C ON C.CONCID = D.CONCID WHERE D.KARDEXID = ? "
                                                      "ORDER BY D.DEKARDEXDTOID"),
                                       {kardexid});
        for (const Fila& f : filas) {
            const double valor = num(f[1]);
            if (valor <= 0)
                continue;
            const QString t = txt(f[0]);
            Linea d;
            d.valor = valor;
            d.baseret = num(f[2]);
            d.porcret = num(f[3]);
            if (t == QLatin1String("F")) {
                d.pucid = ctaRetCli;
                d.falta = QStringLiteral("Rete Fte de Ventas del tercero de la factura");
                if (!linea(d))
                    return false;
            } else if (t == QLatin1String("U") || t == QLatin1String("A")) {
                if (t == QLatin1String("U") && anulada)
                    d.valor = 0;
                d.pucid = t == QLatin1String("U") ? ctaCreeVta : ctaIcaV;
                d.falta = t == QLatin1String("U") ? QStringLiteral("Rete CREE de ventas") : QStringLiteral("Rete ICA de ventas");
                Linea c = d;
                c.lado = 'C';
                c.pucid = t == QLatin1String("U") ? ctaCreeAsumida : ctaAutoIcaV;
                c.falta = t == QLatin1String("U") ? QStringLiteral("CREE asumido") : QStringLiteral("AutoRetención ICA en ventas");
                if (!linea(d) || !linea(c))
                    return false;
            }
        }
    }
    return true;
}

bool ComprobanteFV::lineasAutorretencion()
{
    if (autorretenedor && autoFuente > 0) {
        Linea l;
        l.pucid = cuentaAjuste(QStringLiteral("GCTAAUTORETE"));
        l.valor = autoFuente;
        l.lado = 'C';
        l.baseret = vrbase;
        l.porcret = retfte;
        l.falta = QStringLiteral("autorretención en la fuente");
        if (!linea(l))
            return false;
    }
    if (autoCree && autoCreeTotal > 0) {
        const QList<Fila> filas = leer(QStringLiteral("SELECT D.VALORDTO, D.BASERETD, D.PORCRETD FROM DEKARDEXDTO D "
                                                      "JOIN CONCEPTO C ON C.CONCID = D.CONCID WHERE D.KARDEXID = ? "
                                                      "AND C.RETTIPO = 'E' ORDER BY D.DEKARDEXDTOID"),
                                       {kardexid});
        const QVariant cuenta = cuentaAjuste(QStringLiteral("GCTAAUTORETECREE"));
        for (const Fila& f : filas) {
            Linea l;
            l.pucid = cuenta;
            l.valor = num(f[0]);
            l.lado = 'C';
            l.baseret = num(f[1]);
            l.porcret = num(f[2]);
            l.falta = QStringLiteral("autorretención CREE");
            if (!linea(l))
                return false;
        }
    } else if (autorretenedor && autoCreeTotal > 0) {
        Linea l;
        l.pucid = ctaCreeAsumida;
        l.valor = autoCreeTotal;
        l.lado = 'C';
        l.baseret = vrbase;
        l.porcret = retcree;
        l.falta = QStringLiteral("CREE asumido");
        if (!linea(l))
            return false;
    }
    if (ajusteSi(QStringLiteral("GEMPAUTOICA")) && vrrica > 0) {
        Linea l;
        l.pucid = ctaAutoIcaV;
        l.valor = vrrica;
        l.lado = 'C';
        l.baseret = vrbase;
        l.porcret = retica;
        l.falta = QStringLiteral("AutoRetención ICA en ventas");
        if (!linea(l))
            return false;
    }
    return true;
}

} // namespace sales::compventa

namespace sales {

// The voucher routine as the posting engine reaches it.
bool comprobanteVenta(bool generar, bool interactivo, const QString& kardexid)
{
    const sales::asiento::MemoAjustes memo;
    compventa::ComprobanteFV c(kardexid.toLongLong(), interactivo);
    sales::asiento::progresoItem(generar ? QStringLiteral("Generando Comprobante de Contabilidad ...")
                                         : QStringLiteral("Eliminando Comprobante de Contabilidad ..."));
    if (!generar) {
        sales::asiento::progresoAvanzar();
        return c.eliminar();
    }
    GlobalF().CuentaCarteraFV.clear();
    const bool ok = c.generar();
    if (ok)
        GlobalF().CuentaCarteraFV = c.cuentaCartera;
    return ok;
}

} // namespace sales
