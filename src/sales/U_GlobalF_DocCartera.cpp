#include "sales/U_GlobalF.h"
#include "sales/U_GlobalF_Asentar.h"
#include "sales/U_GlobalF_CompVenta.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QDateTime>

#include <cmath>

// The receivable document of a credit sales invoice (payable document of a purchase invoice): built
// when the invoice is posted, deleted when it is reversed, emptied when it is annulled. Runs in the
// caller's transaction.

using sales::asiento::ajuste;
using sales::asiento::ajusteSi;
using sales::compventa::Fila;
using sales::compventa::cuentaId;
using sales::compventa::leer;
using sales::compventa::num;
using sales::compventa::txt;

namespace {

struct DocFuente {
    long long id = 0;
    QString codcomp, prefijo, numero, periodo, formapago, observ, nrofacprov;
    QVariant sucid, cliente, vendedor, despachar, areadid, cenid, concepto, contratoid, contrato, contratoinmid;
    QDate fecha;
    QVariant fecvence, fecasentad;
    double total = 0, vrbase = 0, vrinc = 0, ajusteNeto = 0, ajusteBase = 0, descuentoPP = 0, factor = 0, vrrfte = 0,
           vrrica = 0, vrriva = 0, vrrcree = 0;
    bool prontoPago = false, exportacion = false;
};

QVariant dcNulo(const QVariant& v)
{
    return cuentaId(v).isValid() ? v : QVariant();
}

class DocCartera {
public:
    DocCartera(const QString& kardexid, bool interactivo) : interactivo_(interactivo) { f_.id = kardexid.toLongLong(); }

    bool ejecutar(bool crear, bool anular);

private:
    bool leerFuente();
    bool rechazar(const QString& texto, const QString& sufijo);
    bool crearCredito();
    bool crearMultiple();
    bool eliminar();
    bool anularDoc();
    void cuentaDelDocumento();
    QVariant insertarDocumento(const QVariantList& valores, const QStringList& columnas);
    void linea(const QVariantList& valores);
    bool existe();
    double creditoMultiple(QVariant* vence = nullptr);

    DocFuente f_;
    bool interactivo_;
    QString numeroDoc_, tipoie_;
    QVariant tercero_, docuid_, clasdoc_;
    double pp_[3] = {0, 0, 0};
    QVariant fpp_[3];
    TGlobalF& gf_ = GlobalF();
};

bool DocCartera::rechazar(const QString& texto, const QString& sufijo)
{
    TGlobalC& g = GlobalC();
    if (g.ModoDesatendido) {
        g.MensajesDesatendido += QLatin1Char(' ') + texto;
        g.HayAdvertencias = true;
    } else if (interactivo_) {
        dialogs::current().warning(texto);
    } else {
        g.EscribirAdvertencia(QStringLiteral("Documento No. ") + f_.codcomp + f_.prefijo + numeroDoc_ + sufijo);
    }
    return false;
}

bool DocCartera::leerFuente()
{
    const QList<Fila> r = leer(
        QStringLiteral("SELECT CODCOMP, CODPREFIJO, NUMERO, SUCID, PERIODO, FECHA, FECVENCE, CLIENTE, VENDEDOR, FORMAPAGO, "
                       "TOTAL, VRBASE, VRINC, AJUSTENETO, AJUSTEBASE, DESCUENTOPP, PRONTOPAGO, EXPORTACION, FACTORCONV, "
                       "DESPACHAR_A, OBSERV, NROFACPROV, AREADID, CENID, CONCEPTO, CONTRATOID, CONTRATO, CONTRATOINMID, "
                       "VRRFTE, VRRICA, VRRIVA, VRRCREE, FECASENTAD FROM KARDEX WHERE KARDEXID = ?"),
        {f_.id});
    if (r.isEmpty())
        return false;
    const Fila& k = r.first();
    f_.codcomp = txt(k[0]);
    f_.prefijo = txt(k[1]);
    f_.numero = txt(k[2]);
    f_.sucid = k[3];
    f_.periodo = txt(k[4]);
    f_.fecha = k[5].toDate();
    f_.fecvence = k[6];
    f_.cliente = k[7];
    f_.vendedor = dcNulo(k[8]);
    f_.formapago = txt(k[9]);
    f_.total = num(k[10]);
    f_.vrbase = num(k[11]);
    f_.vrinc = num(k[12]);
    f_.ajusteNeto = num(k[13]);
    f_.ajusteBase = num(k[14]);
    f_.descuentoPP = num(k[15]);
    f_.prontoPago = txt(k[16]) == QLatin1String("S");
    f_.exportacion = txt(k[17]) == QLatin1String("S");
    f_.factor = num(k[18]);
    f_.despachar = dcNulo(k[19]);
    f_.observ = txt(k[20]);
    f_.nrofacprov = txt(k[21]);
    f_.areadid = k[22];
    f_.cenid = k[23];
    f_.concepto = dcNulo(k[24]);
    f_.contratoid = dcNulo(k[25]);
    f_.contrato = k[26];
    f_.contratoinmid = dcNulo(k[27]);
    f_.vrrfte = num(k[28]);
    f_.vrrica = num(k[29]);
    f_.vrriva = num(k[30]);
    f_.vrrcree = num(k[31]);
    f_.fecasentad = k[32];

    numeroDoc_ = f_.numero;
    if (f_.codcomp == QLatin1String("FC") && !f_.nrofacprov.isEmpty() && ajuste(QStringLiteral("GGENTESNPROV")) != QLatin1String("N"))
        numeroDoc_ = f_.nrofacprov.left(8);
    tipoie_ = f_.codcomp == QLatin1String("FV") ? QStringLiteral("I") : QStringLiteral("E");

    // the third party of the credit forms: one financing third party takes the whole document
    tercero_ = f_.cliente;
    if (f_.formapago == QLatin1String("MU")) {
        const QList<Fila> t = leer(QStringLiteral("SELECT DISTINCT P.TERID FROM DEKARDEXFP P JOIN FORMAPAGO F ON F.FORMAPAGOID = P.FORMAPAGOID "
                                                  "WHERE P.KARDEXID = ? AND F.TIPO = '2' AND F.CODIGO <> 'CNC'"),
                                   {f_.id});
        if (t.size() == 1 && cuentaId(t.first()[0]).isValid())
            tercero_ = t.first()[0];
    }
    // prompt-payment terms: the third party's own, each missing one from the company's settings
    Fila terminos;
    if (f_.prontoPago)
        terminos = leer(QStringLiteral("SELECT PORCPP1, PORCPP2, PORCPP3, PLAZOPP1, PLAZOPP2, PLAZOPP3 FROM TERCEROSSELF WHERE TERID = ?"),
                        {tercero_})
                       .value(0);
    for (int i = 0; i < 3; ++i) {
        pp_[i] = 0;
        fpp_[i] = QVariant();
        if (!f_.prontoPago)
            continue;
        const QVariant porc = terminos.value(i), plazo = terminos.value(3 + i);
        const QString porcTexto = porc.isNull() ? ajuste(QStringLiteral("GPORCPP%1").arg(i + 1)).trimmed() : porc.toString();
        const QString dias = plazo.isNull() ? ajuste(QStringLiteral("GPLAZOPP%1").arg(i + 1)).trimmed() : plazo.toString();
        pp_[i] = porcTexto.toDouble() / 100;
        if (!dias.isEmpty())
            fpp_[i] = QDateTime(f_.fecha.addDays(dias.toInt()), QTime(0, 0));
    }
    // the contract of the invoice's hospital service classifies the document
    clasdoc_ = QVariant();
    bool entero = false;
    const long long contaid =
        txt(leer(QStringLiteral("SELECT CONTRATOHOS FROM KARDEXSELF WHERE KARDEXID = ?"), {f_.id}).value(0).value(0)).toLongLong(&entero);
    if (entero) {
        // the class column is numeric: a contract numbered otherwise leaves it empty
        const int clase =
            txt(leer(QStringLiteral("SELECT NUMERO FROM CONTRATO WHERE CONTAID = ?"), {contaid}).value(0).value(0)).toInt(&entero);
        if (entero)
            clasdoc_ = clase;
    }
    return true;
}

bool DocCartera::existe()
{
    return !leer(QStringLiteral("SELECT FIRST 1 DOCUID FROM DOCUMENTO WHERE CODCOMP = ? AND CODPREFIJO = ? AND SUCID = ? "
                                "AND NUMERO = ? AND TIPOIE = ?"),
                 {f_.codcomp, f_.prefijo, f_.sucid, numeroDoc_, tipoie_})
                .isEmpty();
}

QVariant DocCartera::insertarDocumento(const QVariantList& valores, const QStringList& columnas)
{
    QStringList marcas;
    for (int i = 0; i < columnas.size(); ++i)
        marcas << QStringLiteral(":P%1").arg(i);
    db::Query& q = sales::asiento::consulta(QStringLiteral("INSERT INTO DOCUMENTO (") + columnas.join(QStringLiteral(", "))
                                            + QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(", "))
                                            + QStringLiteral(") RETURNING DOCUID"));
    for (int i = 0; i < valores.size(); ++i)
        q.setParam(QStringLiteral("P%1").arg(i), valores[i]);
    q.execute();
    docuid_ = q.field(0).value();
    gf_.DocuIdFV = docuid_.toString();
    return docuid_;
}

void DocCartera::linea(const QVariantList& valores)
{
    // DOCUID, ITEM, CONCID, FECVENCE, VALOR, BASE, VRPRONPAG1-3, FECPRONPAG1-3, TERID, FECCOBRO
    sales::asiento::ejecutar(
        QStringLiteral("INSERT INTO DEDOCUM (DOCUID, ITEM, CONCID, FECVENCE, VALOR, SALVAL, VALORINI, VRBASE, SALBASE, VALBASE, "
                       "VRPRONPAG, VRPRONPAG2, VRPRONPAG3, FECPRONPAG, FECPRONPAG2, FECPRONPAG3, TERID, FECCOBRO, INTERES, "
                       "SALINT, RETEN, AREADID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?)"),
        {valores[0], valores[1], valores[2], valores[3], valores[4], valores[4], valores[4], valores[5], valores[5], valores[5],
         valores[6], valores[7], valores[8], valores[9], valores[10], valores[11], valores[12], valores[13], f_.areadid});
}

double DocCartera::creditoMultiple(QVariant* vence)
{
    const QList<Fila> r = leer(QStringLiteral("SELECT SUM(P.VALOR), MAX(P.FECVENCE) FROM DEKARDEXFP P "
                                              "JOIN FORMAPAGO F ON F.FORMAPAGOID = P.FORMAPAGOID "
                                              "WHERE P.KARDEXID = ? AND F.TIPO = '2' AND F.CODIGO <> 'CNC'"),
                               {f_.id});
    if (vence)
        *vence = r.value(0).value(1);
    return num(r.value(0).value(0));
}

bool DocCartera::crearMultiple()
{
    const QString columnaConcepto = f_.exportacion ? QStringLiteral("F.CONEXPORTA") : QStringLiteral("F.CONCID");
    const QList<Fila> sinConcepto = leer(QStringLiteral("SELECT F.CODIGO FROM DEKARDEXFP P JOIN FORMAPAGO F ON F.FORMAPAGOID = P.FORMAPAGOID "
                                                        "WHERE P.KARDEXID = ? AND F.TIPO = '2' AND ")
                                             + columnaConcepto + QStringLiteral(" IS NULL")
                                             + (ajusteSi(QStringLiteral("GCAUSAXCONCEPTO")) ? QString() : QStringLiteral(" AND F.CODIGO <> 'CNC'"))
                                             + QStringLiteral(" ORDER BY P.DEKARDEXFPID"),
                                         {f_.id});
    if (!sinConcepto.isEmpty()) {
        const QString texto = (f_.exportacion ? QStringLiteral("Debe asignar un concepto de Exportaciones a la forma de pago ")
                                              : QStringLiteral("Debe asignar un concepto a la forma de pago "))
            + txt(sinConcepto.first()[0]);
        return rechazar(texto, QStringLiteral(": ") + texto);
    }
    QVariant vence;
    const double credito = creditoMultiple(&vence);
    if (credito <= 0)
        return true;
    const QList<Fila> fiadores = leer(QStringLiteral("SELECT FIADOR1, FIADOR2 FROM TERCEROSSELF WHERE TERID = ?"), {f_.cliente});
    const QString detalle = ajusteSi(QStringLiteral("GGENERAROBSERCAR"))
        ? f_.observ
        : (f_.codcomp == QLatin1String("FC") ? QStringLiteral("FACTURA DE COMPRA No. ") : QStringLiteral("FACTURA DE VENTA No. "))
            + f_.prefijo + numeroDoc_;
    const QString tipo = f_.codcomp == QLatin1String("FC") ? QStringLiteral("E") : QStringLiteral("I");
    const QVariant hoy = QDateTime(GlobalC().FechaTerminal ? GlobalC().FechaTerminal() : QDate::currentDate(), QTime(0, 0));
    const double valor = sales::asiento::redondear(credito, 2);
    insertarDocumento({tipo, f_.codcomp, f_.prefijo, f_.periodo, f_.sucid, f_.nrofacprov, f_.areadid, f_.cenid, f_.vrbase,
                       f_.vendedor, QDateTime(f_.fecha, QTime(0, 0)), numeroDoc_, tercero_, detalle.left(500), valor, valor,
                       valor, valor, QStringLiteral("S"), f_.despachar, hoy, vence,
                       dcNulo(fiadores.value(0).value(0)), dcNulo(fiadores.value(0).value(1)),
                       f_.factor == 0 ? 1.0 : f_.factor},
                      {QStringLiteral("TIPOIE"), QStringLiteral("CODCOMP"), QStringLiteral("CODPREFIJO"), QStringLiteral("PERIODO"),
                       QStringLiteral("SUCID"), QStringLiteral("NROFACPROV"), QStringLiteral("AREADID"), QStringLiteral("CENID"),
                       QStringLiteral("VRBASE"), QStringLiteral("VENDEDOR"), QStringLiteral("FECHA"), QStringLiteral("NUMERO"),
                       QStringLiteral("TERID"), QStringLiteral("DETALLE"), QStringLiteral("VALOR"), QStringLiteral("NETO"),
                       QStringLiteral("SALDO"), QStringLiteral("VRINICIAL"), QStringLiteral("IMPORTADO"), QStringLiteral("DESPACHAR_A"),
                       QStringLiteral("FECASENT"), QStringLiteral("FECVENCE"), QStringLiteral("FIADOR1"), QStringLiteral("FIADOR2"),
                       QStringLiteral("FACTORCONV")});

    sales::asiento::progresoAvanzar();
    const QList<Fila> cuotas = leer(QStringLiteral("SELECT P.VALOR, P.FECVENCE, P.VRPRONPAG, P.ESCUOTAINI, P.TERID, F.TERID, F.CODIGO, ")
                                        + columnaConcepto
                                        + QStringLiteral(" FROM DEKARDEXFP P JOIN FORMAPAGO F ON F.FORMAPAGOID = P.FORMAPAGOID "
                                                         "WHERE P.KARDEXID = ? AND F.TIPO = '2' AND F.CODIGO <> 'CNC' "
                                                         "ORDER BY P.DEKARDEXFPID"),
                                    {f_.id});
    const bool item0 = ajusteSi(QStringLiteral("GITEM0"));
    const bool fechaCobro = ajusteSi(QStringLiteral("GFECHACOBRO"));
    const double divisor = f_.total + f_.vrinc + f_.ajusteNeto;
    int contador = 0;
    QVariant fecPP = fpp_[0];
    for (const Fila& c : cuotas) {
        QVariant terid = tercero_;
        if (cuentaId(c[5]).isValid())
            terid = c[5];
        if (txt(c[6]) == QLatin1String("CXP") && ajusteSi(QStringLiteral("GMANMANICOMPRAS")))
            terid = c[4];
        const bool inicial = item0 && txt(c[3]) == QLatin1String("S");
        const QString item = inicial ? QStringLiteral("000") : QStringLiteral("%1").arg(++contador, 3, 10, QLatin1Char('0'));
        if (num(c[2]) != 0)
            fecPP = c[1];
        const double base = divisor != 0 ? sales::asiento::redondear(f_.vrbase * num(c[0]) / divisor, 2) : 0;
        linea({docuid_, item, c[7], c[1], sales::asiento::redondear(num(c[0]), 2), base, num(c[2]), 0.0, 0.0, fecPP, fpp_[1], fpp_[2], terid,
               fechaCobro ? c[1] : QVariant()});
    }
    sales::asiento::progresoAvanzar();
    sales::asiento::ejecutar(QStringLiteral("UPDATE DOCUMENTO SET NROCUOTAS = (SELECT MAX(CAST(ITEM AS INTEGER)) FROM DEDOCUM WHERE DOCUID = ?), "
                                            "CUOTAINI = COALESCE((SELECT FIRST 1 VALORINI FROM DEDOCUM WHERE DOCUID = ? AND ITEM = '000'), 0) "
                                            "WHERE DOCUID = ?"),
                             {docuid_, docuid_, docuid_});
    cuentaDelDocumento();
    return true;
}

bool DocCartera::crearCredito()
{
    const bool venta = f_.codcomp == QLatin1String("FV");
    const QString columna = venta ? (f_.exportacion ? QStringLiteral("CONEXPORTA") : QStringLiteral("CONVENTAS"))
                                  : (f_.exportacion ? QStringLiteral("CONIMPORTA") : QStringLiteral("CONCOMPRAS"));
    const QList<Fila> faltan = leer(QStringLiteral("SELECT FIRST 1 G.CODIGO FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID "
                                                   "LEFT JOIN GCMAT G ON G.GCMATID = M.GCMATID WHERE D.KARDEXID = ? AND G.")
                                        + columna + QStringLiteral(" IS NULL ORDER BY D.DEKARDEXID"),
                                    {f_.id});
    if (!faltan.isEmpty()) {
        const QString texto = (venta ? (f_.exportacion ? QStringLiteral("Debe configurar el Concepto de Exportaciones del Grupo Contable No. ")
                                                       : QStringLiteral("Debe configurar el Concepto de Ventas del Grupo Contable No. "))
                                     : (f_.exportacion ? QStringLiteral("Debe configurar el Concepto de Importaciones del Grupo Contable No. ")
                                                       : QStringLiteral("Debe configurar el Concepto de Compras del Grupo Contable No. ")))
            + txt(faltan.first()[0]);
        return rechazar(texto, QStringLiteral(": ") + texto);
    }
    const QString detalle = venta ? (ajusteSi(QStringLiteral("GGENERAROBSERCAR")) ? f_.observ : QStringLiteral("FACTURA No. ") + f_.prefijo + numeroDoc_)
                                  : (ajusteSi(QStringLiteral("GGENERAROBSERTES")) ? f_.observ : QStringLiteral("FACTURA No. ") + f_.prefijo + f_.numero);

    // withholdings: the source's, plus the concept lines when someone withholds on his own
    double renta = f_.vrrfte, ica = f_.vrrica, iva = f_.vrriva, cree = f_.vrrcree, otra = 0;
    const QList<Fila> cliente = leer(QStringLiteral("SELECT REGSIMPLIF, FIADOR1, FIADOR2 FROM TERCEROSSELF WHERE TERID = ?"), {f_.cliente});
    const bool simplificado = txt(cliente.value(0).value(0)) == QLatin1String("S");
    const QList<Fila> empresa = leer(QStringLiteral("SELECT A.AUTORRETEN FROM TERCEROS T JOIN TERCEROSSELF A ON A.TERID = T.TERID WHERE T.NIT = ?"),
                                     {ajuste(QStringLiteral("GNITTEREMP")).trimmed()});
    const bool autorretenedor = txt(empresa.value(0).value(0)) == QLatin1String("S");
    const bool autoCree = ajusteSi(QStringLiteral("GEMPAUTOCREE")), autoIca = ajusteSi(QStringLiteral("GEMPAUTOICA"));
    if (simplificado || autorretenedor || autoCree || autoIca) {
        const QList<Fila> tipos = leer(QStringLiteral("SELECT C.RETTIPO, SUM(D.VALORDTO) FROM DEKARDEXDTO D JOIN CONCEPTO C ON C.CONCID = D.CONCID "
                                                      "WHERE D.KARDEXID = ? GROUP BY C.RETTIPO"),
                                       {f_.id});
        for (const Fila& t : tipos) {
            const QString tipo = txt(t[0]);
            const double v = num(t[1]);
            if (autoCree && venta) {
                if (tipo == QLatin1String("E"))
                    cree += v;
            } else if (tipo == QLatin1String("R")) {
                renta += v;
            } else if (tipo == QLatin1String("C")) {
                ica += v;
            } else if (tipo == QLatin1String("I")) {
                iva += v;
            } else if (tipo == QLatin1String("E")) {
                cree += v;
            } else if (tipo == QLatin1String("B")) {
                otra += v;
            }
        }
    }
    double valor;
    if (autorretenedor && venta)
        valor = f_.ajusteNeto + f_.total + renta + cree + ica + f_.vrinc;
    else if (autoCree && venta)
        valor = f_.ajusteNeto + f_.total + (autoIca ? ica : 0) + cree + f_.vrinc;
    else if (autoIca && venta)
        valor = f_.ajusteNeto + f_.total + ica + f_.vrinc;
    else if (simplificado && !venta)
        valor = f_.ajusteBase + f_.vrbase - (renta + ica + cree + otra) + f_.vrinc;
    else
        valor = f_.ajusteNeto + f_.total + f_.vrinc;
    valor = sales::asiento::redondear(valor, 2);
    const double descuentoPP = f_.descuentoPP / 100 * f_.vrbase;
    const QString conceptoPP = ajuste(QStringLiteral("GCONCEPTOPP")).trimmed();
    const double cabecera = conceptoPP.isEmpty() ? valor : sales::asiento::redondear(valor - descuentoPP, 2);

    const QVariant hoy = QDateTime(GlobalC().FechaTerminal ? GlobalC().FechaTerminal() : QDate::currentDate(), QTime(0, 0));
    const double parcosto = num(leer(QStringLiteral("SELECT SUM(PARCOSTO) FROM DEKARDEX WHERE KARDEXID = ?"), {f_.id}).value(0).value(0));
    const bool contratos = ajusteSi(QStringLiteral("GFACCONTRATOS"));
    insertarDocumento({tipoie_, f_.codcomp, f_.prefijo, f_.periodo, f_.sucid, f_.nrofacprov, f_.areadid, f_.cenid, f_.vrbase,
                       numeroDoc_, f_.cliente, detalle.left(500), cabecera, cabecera, cabecera, cabecera, QStringLiteral("S"),
                       QDateTime(f_.fecha, QTime(0, 0)), QDateTime(f_.fecha, QTime(0, 0)),
                       dcNulo(cliente.value(0).value(1)), dcNulo(cliente.value(0).value(2)), hoy, f_.fecvence, f_.vendedor,
                       f_.vrbase, f_.factor == 0 ? 1.0 : f_.factor, venta ? QVariant() : f_.concepto, f_.despachar,
                       contratos ? f_.contratoid : QVariant(), contratos ? f_.contrato : QVariant(), parcosto,
                       ajusteSi(QStringLiteral("GFACT_INM")) ? f_.contratoinmid : QVariant(), clasdoc_},
                      {QStringLiteral("TIPOIE"), QStringLiteral("CODCOMP"), QStringLiteral("CODPREFIJO"), QStringLiteral("PERIODO"),
                       QStringLiteral("SUCID"), QStringLiteral("NROFACPROV"), QStringLiteral("AREADID"), QStringLiteral("CENID"),
                       QStringLiteral("VRBASE"), QStringLiteral("NUMERO"), QStringLiteral("TERID"), QStringLiteral("DETALLE"),
                       QStringLiteral("VALOR"), QStringLiteral("NETO"), QStringLiteral("SALDO"), QStringLiteral("VRINICIAL"),
                       QStringLiteral("IMPORTADO"), QStringLiteral("FECSERV"), QStringLiteral("FECHA"), QStringLiteral("FIADOR1"),
                       QStringLiteral("FIADOR2"), QStringLiteral("FECASENT"), QStringLiteral("FECVENCE"), QStringLiteral("VENDEDOR"),
                       QStringLiteral("SALDOBASE"), QStringLiteral("FACTORCONV"), QStringLiteral("CONCARID"),
                       QStringLiteral("DESPACHAR_A"), QStringLiteral("CONTRATOID"), QStringLiteral("CONTRATO"),
                       QStringLiteral("PARCOSTO"), QStringLiteral("CONTRATOINMID"), QStringLiteral("CLASDOC")});

    if (ajusteSi(QStringLiteral("GMANEJACOMLINEA")) && tipoie_ == QLatin1String("I")) {
        try {
            sales::asiento::ejecutar(QStringLiteral("INSERT INTO DOC_LINEA (DOCUID, CODLINEA, VRBASEL, TIPOPRECIO) "
                                                    "SELECT ?, CODLINEA, VRBASEL, TIPOPRECIO FROM KARDEXLINEA WHERE KARDEXID = ?"),
                                     {docuid_, f_.id});
        } catch (const db::Error&) {
            gf_.DocuIdFV.clear();
            return rechazar(QStringLiteral("Ocurrio una Inconsistencia al crear totales por Lineas!! "),
                            QStringLiteral(": Ocurrio una Inconsistencia al crear totales por Lineas "));
        }
    }

    sales::asiento::progresoAvanzar();
    // concept lines per accounting group
    const bool ivaPorConcepto = ajusteSi(QStringLiteral("GGENIVACONCEP"));
    const QString inc = QStringLiteral("CASE WHEN COALESCE(M.INCASUMIDO, 'N') = 'N' THEN COALESCE(D.DVRINC, 0) ELSE 0 END");
    const QList<Fila> grupos = leer(QStringLiteral("SELECT G.") + columna + QStringLiteral(", SUM(D.PARCVTA + ") + inc
                                        + QStringLiteral("), SUM(ROUND(D.PRECIOBASE * D.CANLISTA, 2) + ") + inc
                                        + QStringLiteral("), SUM(D.PRECIOBASE * D.CANLISTA) FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID "
                                                         "JOIN GCMAT G ON G.GCMATID = M.GCMATID WHERE D.KARDEXID = ? GROUP BY 1"),
                                    {f_.id});
    sales::asiento::progresoAvanzar();
    int item = 0;
    double acumulado = 0;
    auto textoItem = [&item]() { return QStringLiteral("%1").arg(++item, 3, 10, QLatin1Char('0')); };
    for (const Fila& g : grupos) {
        const double suma = ivaPorConcepto ? num(g[2]) : num(g[1]);
        const double base = num(g[3]);
        double pp[3];
        for (int i = 0; i < 3; ++i)
            pp[i] = f_.prontoPago ? std::nearbyint(sales::asiento::redondear(base * pp_[i], 6)) : 0;
        // the lines are written to the cent: the adjustment below compares what was written
        const double escrito = sales::asiento::redondear(std::fabs(suma), 2);
        acumulado += escrito;
        linea({docuid_, textoItem(), g[0], f_.fecvence, escrito, base, pp[0], pp[1], pp[2], fpp_[0], fpp_[1],
               fpp_[2], QVariant(), QVariant()});
    }
    if (ivaPorConcepto) {
        const bool cuatro = ajusteSi(QStringLiteral("GIVA4DECIMALESFAC"));
        const int dec = cuatro ? qMax(0, ajuste(QStringLiteral("GDECVALORESDETFAC")).trimmed().toInt()) : 2;
        const QList<Fila> ivas = leer(QStringLiteral("SELECT T.CONCID, SUM(ROUND(D.PRECIOIVA * D.CANLISTA, ") + QString::number(dec)
                                          + QStringLiteral(")), SUM(ROUND(D.PRECIOIVA * D.CANLISTA, 2)) FROM DEKARDEX D "
                                                           "JOIN MATERIAL M ON M.MATID = D.MATID JOIN TIPOIVA T ON T.TIPOIVAID = M.TIPOIVAID "
                                                           "WHERE D.KARDEXID = ? GROUP BY 1"),
                                      {f_.id});
        for (const Fila& v : ivas) {
            if (num(v[2]) <= 0)
                continue;
            const double vat = num(v[1]);
            acumulado += sales::asiento::redondear(std::fabs(vat), 2);
            linea({docuid_, textoItem(), v[0], f_.fecvence, sales::asiento::redondear(std::fabs(vat), 2), std::fabs(vat), 0.0, 0.0, 0.0, fpp_[0],
                   fpp_[1], fpp_[2], QVariant(), QVariant()});
        }
    }
    if (descuentoPP > 0) {
        if (conceptoPP.isEmpty()) {
            const QString texto = QStringLiteral("No se ha asignado el concepto para el Descuento Pronto Pago");
            return rechazar(texto, QStringLiteral(": ") + texto);
        }
        const QVariant concid = leer(QStringLiteral("SELECT CONCID FROM CONCEPTO WHERE CODIGO = ?"), {conceptoPP}).value(0).value(0);
        const double d = sales::asiento::redondear(descuentoPP, 2);
        linea({docuid_, textoItem(), concid, f_.fecvence, d, d, d, d, d, fpp_[0], fpp_[1], fpp_[2], QVariant(), QVariant()});
    }

    sales::asiento::progresoAvanzar();
    // rounding: the lines add up to the document's value
    double diferencia = sales::asiento::redondear(acumulado - valor, 2);
    if (diferencia != 0) {
        const bool cuatro = ajusteSi(QStringLiteral("GIVA4DECIMALESFAC"));
        const QString decTexto = ajuste(QStringLiteral("GDECVALORESDETFAC")).trimmed();
        const int dec = cuatro && !decTexto.isEmpty() ? decTexto.toInt() : 2;
        const QList<Fila> lineas = leer(QStringLiteral("SELECT DEDOCUMID, VALOR, VALORINI FROM DEDOCUM WHERE DOCUID = ? ORDER BY ITEM"),
                                        {docuid_});
        double resto = valor;
        for (int i = 0; i < lineas.size() && diferencia != 0; ++i) {
            const double v = num(lineas[i][1]);
            const double toma = v >= diferencia ? diferencia : v;
            double nuevo = sales::asiento::redondear(num(lineas[i][2]) - toma, dec);
            if (i == lineas.size() - 1)
                nuevo = resto;
            resto -= nuevo;
            if (nuevo != 0)
                sales::asiento::ejecutar(QStringLiteral("UPDATE DEDOCUM SET VALOR = ?, SALVAL = ?, VALORINI = ? WHERE DEDOCUMID = ?"),
                                         {nuevo, nuevo, nuevo, lineas[i][0]});
            else
                sales::asiento::ejecutar(QStringLiteral("DELETE FROM DEDOCUM WHERE DEDOCUMID = ?"), {lineas[i][0]});
            diferencia = sales::asiento::redondear(diferencia - toma, 2);
        }
    }
    cuentaDelDocumento();
    return true;
}

void DocCartera::cuentaDelDocumento()
{
    if (!ajusteSi(QStringLiteral("GFACINTEGRAR")) || f_.fecasentad.isNull() || !f_.fecasentad.isValid() || gf_.DocuIdFV.isEmpty())
        return;
    const bool agrupar = f_.formapago == QLatin1String("MU") && ajusteSi(QStringLiteral("GCAUSAXCONCEPTO"));
    const QList<Fila> r = leer(agrupar ? QStringLiteral("SELECT D.PUCID, COUNT(*) FROM DEMOVI D JOIN MOVI M ON M.MOVID = D.MOVID "
                                                        "WHERE M.CODCOMP = ? AND M.CODPREFIJO = ? AND M.NUMERO = ? AND D.TIPOCD = 'D' "
                                                        "GROUP BY D.PUCID ORDER BY MIN(D.DMVID)")
                                       : QStringLiteral("SELECT FIRST 1 D.PUCID, 1 FROM DEMOVI D JOIN MOVI M ON M.MOVID = D.MOVID "
                                                        "WHERE M.CODCOMP = ? AND M.CODPREFIJO = ? AND M.NUMERO = ? AND D.TIPOCD = 'D' "
                                                        "ORDER BY D.DMVID"),
                               {f_.codcomp, f_.prefijo, f_.numero});
    if (r.isEmpty() || (agrupar && num(r.first()[1]) != 1))
        return;
    sales::asiento::ejecutar(QStringLiteral("UPDATE DOCUMENTO SET PUCID = ? WHERE DOCUID = ?"), {r.first()[0], gf_.DocuIdFV.toLongLong()});
}

bool DocCartera::eliminar()
{
    sales::asiento::ejecutar(QStringLiteral("UPDATE KARDEX SET DOCUID2 = NULL WHERE KARDEXID = ?"), {f_.id});
    if (!existe()) {
        // a multiple-payment invoice without credit value never had one
        if (f_.formapago == QLatin1String("MU") && creditoMultiple() <= 0)
            return true;
        const QString clase = f_.codcomp == QLatin1String("FV") ? QStringLiteral("cartera") : QStringLiteral("tesoreria");
        if (dialogs::Progress* p = sales::asiento::progreso()) {
            p->setPosition(0);
            p->finish();
        }
        GlobalC().ComunicarRazon(QStringLiteral("No se puede reversar factura, Documento de ") + clase + QStringLiteral(" no existe."),
                                 interactivo_);
        return false;
    }
    sales::asiento::ejecutar(QStringLiteral("DELETE FROM DOCUMENTO WHERE CODCOMP = ? AND CODPREFIJO = ? AND SUCID = ? AND NUMERO = ? "
                                            "AND TIPOIE = ?"),
                             {f_.codcomp, f_.prefijo, f_.sucid, numeroDoc_, tipoie_});
    sales::asiento::progresoAvanzar();
    return true;
}

bool DocCartera::anularDoc()
{
    const QList<Fila> doc = leer(QStringLiteral("SELECT FIRST 1 DOCUID FROM DOCUMENTO WHERE CODCOMP = 'FV' AND CODPREFIJO = ? AND NUMERO = ? "
                                                "AND SUCID = ? AND TIPOIE = 'I'"),
                                 {f_.prefijo, f_.numero, f_.sucid});
    if (doc.isEmpty())
        return true;
    const QVariant docuid = doc.first()[0];
    const bool abonos = !leer(QStringLiteral("SELECT FIRST 1 R.RECIBOID FROM DERECIBO R JOIN DEDOCUM D ON D.DEDOCUMID = R.DEDOCUMID "
                                             "JOIN RECIBO C ON C.RECIBOID = R.RECIBOID WHERE D.DOCUID = ? AND C.FECASENT IS NOT NULL"),
                              {docuid})
                             .isEmpty();
    if (abonos) {
        GlobalC().ComunicarRazon(QStringLiteral("No se puede Anular la Factura porque el Documento de Cartera tiene abonos."),
                                 interactivo_);
        return false;
    }
    sales::asiento::ejecutar(QStringLiteral("UPDATE DOCUMENTO SET VALOR = 0, NETO = 0, SALDO = 0, VRBASE = 0, "
                                            "DETALLE = SUBSTRING(COALESCE(DETALLE, '') FROM 1 FOR 472) || '              ** ANULADA **', "
                                            "TERID = COALESCE((SELECT FIRST 1 TERID FROM TERCEROS WHERE NIT = 'ANULA'), TERID) "
                                            "WHERE DOCUID = ?"),
                             {docuid});
    sales::asiento::ejecutar(QStringLiteral("UPDATE DEDOCUM SET VALOR = 0, SALVAL = 0, VALORINI = 0, VRPRONPAG = 0 WHERE DOCUID = ?"),
                             {docuid});
    return true;
}

bool DocCartera::ejecutar(bool crear, bool anular)
{
    gf_.DocuIdFV.clear();
    if (!leerFuente())
        return true;
    const bool cartera = f_.codcomp == QLatin1String("FV");
    sales::asiento::progresoMensaje(crear ? (cartera ? QStringLiteral("Generando Documento de Cartera ...")
                                                     : QStringLiteral("Generando Documento de Tesorería ..."))
                                          : (cartera ? QStringLiteral("Eliminando Documento de Cartera ...")
                                                     : QStringLiteral("Eliminando Documento de Tesorería ...")));
    sales::asiento::progresoAvanzar();
    if (!crear)
        return anular ? anularDoc() : eliminar();
    const bool yaExiste = existe();
    sales::asiento::progresoAvanzar();
    if (yaExiste) {
        const QString clase = tipoie_ == QLatin1String("I") ? QStringLiteral("Cartera") : QStringLiteral("Tesoreria");
        return rechazar(QStringLiteral("El Documento de ") + clase + QStringLiteral(" Número ") + numeroDoc_
                            + QStringLiteral(" de la Sucursal ") + QString::number(GlobalC().SucursalActual) + QStringLiteral(" ya Existe"),
                        QStringLiteral(": Documento ya existe en Cartera o Tesoreria"));
    }
    const bool ok = f_.formapago == QLatin1String("CR") ? crearCredito() : crearMultiple();
    if (ok && !interactivo_)
        gf_.DocuIdFV.clear();
    return ok;
}

} // namespace

namespace sales {

bool documentoCarteraKardex(bool crear, bool interactivo, bool anular, const QString& kardexid)
{
    const sales::asiento::MemoAjustes memo;
    DocCartera d(kardexid, interactivo);
    return d.ejecutar(crear, anular);
}

} // namespace sales
