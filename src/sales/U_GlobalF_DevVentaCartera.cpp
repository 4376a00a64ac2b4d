#include "sales/U_GlobalF.h"
#include "sales/U_GlobalF_AsentarDocs.h"
#include "sales/U_GlobalF_Asentar.h"
#include "sales/U_GlobalF_CompVenta.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Query.h"

#include <QDateTime>

// What a credit sales return does to the customer's receivables: a receipt applying its value to
// the returned invoice's open instalments (posted by the receivables engine), or a credit document
// with one instalment per returned concept. Inside the return's transaction.

using sales::asentardocs::Canal;
using sales::asentardocs::valor;
using sales::asiento::centavos;
using sales::compventa::Fila;
using sales::compventa::leer;
using sales::compventa::num;
using sales::compventa::txt;
using sales::asentardocs::CabeceraDoc;
using sales::asentardocs::LeerCabecera;

namespace {

// The return's lines per sales-return concept of their accounting group: concept, its kind,
// value (with the consumption tax the company does not assume) and base.
QList<Fila> carteraConceptos(long long id)
{
    return leer(QStringLiteral("SELECT G.CONDEVVENTAS, C.TIPOIE, SUM(COALESCE(D.PARCVTA, 0) + CASE WHEN COALESCE(M.INCASUMIDO, 'N') = 'N' "
                               "THEN COALESCE(D.DVRINC, 0) ELSE 0 END), SUM(COALESCE(D.PRECIOBASE, 0) * COALESCE(D.CANLISTA, 0)) "
                               "FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID JOIN GCMAT G ON G.GCMATID = M.GCMATID "
                               "LEFT JOIN CONCEPTO C ON C.CONCID = G.CONDEVVENTAS WHERE D.KARDEXID = ? GROUP BY 1, 2 ORDER BY 1"),
                {id});
}

} // namespace

bool TGlobalF::DocumentoCarteraDevVenta(bool asentar, bool interactivo, const QString& kardexid)
{
    TGlobalC& g = GlobalC();
    const long long id = kardexid.toLongLong();
    DocuidCartera.clear();
    CabeceraDoc c;
    if (!LeerCabecera(id, c))
        return false;
    const QString pn = c.prefijo + c.numero;
    const Canal canal{interactivo, QStringLiteral("Documento No. DV") + pn};
    const bool comoDocumento = Bandera(QStringLiteral("GGENDEVCOMODOC"));
    const bool aplicar = c.docuid.isValid() && !comoDocumento;
    const QString clase = comoDocumento ? QStringLiteral("DV") : QStringLiteral("NC");
    auto marcar = [&](const QVariant& recibo, bool si) {
        if (!MarcarAsentadoRecibo)
            return g.MotorNoDisponible(QStringLiteral("MarcarAsentadoRecibo"), interactivo && !g.ModoDesatendido);
        return MarcarAsentadoRecibo(txt(recibo), si);
    };

    if (!asentar) {
        if (aplicar) {
            QVariant recibo = valor(QStringLiteral("SELECT FIRST 1 RECIBOID FROM RECIBO WHERE CODCOMP = 'RC' AND CODPREFIJO = ? AND NUMERO = ? "
                                                   "AND SUCID = ? AND TIPOIE = 'I'"),
                                    {c.prefijo, c.numero, c.sucid});
            if (!recibo.isValid() || recibo.isNull())
                recibo = valor(QStringLiteral("SELECT FIRST 1 RECIBOID FROM RECIBO WHERE CODCOMP = 'RC' AND CODPREFIJO = ? AND NUMERO = ? "
                                              "AND SUCID = ? AND TIPOIE = 'I'"),
                               {c.prefijo, c.numero + QStringLiteral("-1"), c.sucid});
            if (!recibo.isValid() || recibo.isNull())
                return true;
            if (!marcar(recibo, false))
                return false;
            sales::asiento::ejecutar(QStringLiteral("DELETE FROM DERECIBO WHERE RECIBOID = ?"), {recibo});
            sales::asiento::ejecutar(QStringLiteral("DELETE FROM RECIBO WHERE RECIBOID = ?"), {recibo});
            sales::asiento::ejecutar(QStringLiteral("UPDATE DEDOCUM D SET VRBASE = COALESCE(VRBASE, 0) + ? WHERE DOCUID = ? AND EXISTS "
                                                    "(SELECT 1 FROM CONCEPTO C WHERE C.CONCID = D.CONCID AND C.TIPOIE = 'I')"),
                                     {c.vrbase, c.docuid});
            return true;
        }
        sales::asiento::ejecutar(QStringLiteral("UPDATE KARDEX SET DOCUID2 = NULL WHERE KARDEXID = ?"), {id});
        const QVariant doc = valor(QStringLiteral("SELECT FIRST 1 DOCUID FROM DOCUMENTO WHERE CODCOMP = ? AND CODPREFIJO = ? AND NUMERO = ? "
                                                  "AND SUCID = ? AND TIPOIE = 'I'"),
                                   {clase, c.prefijo, c.numero, c.sucid});
        if (doc.isValid() && !doc.isNull()) {
            sales::asiento::ejecutar(QStringLiteral("DELETE FROM DEDOCUM WHERE DOCUID = ?"), {doc});
            sales::asiento::ejecutar(QStringLiteral("DELETE FROM DOCUMENTO WHERE DOCUID = ?"), {doc});
        }
        return true;
    }

    // every returned item's group needs its sales-return concept
    const QString sinConcepto = txt(valor(QStringLiteral("SELECT FIRST 1 G.CODIGO FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID "
                                                         "JOIN GCMAT G ON G.GCMATID = M.GCMATID WHERE D.KARDEXID = ? AND G.CONDEVVENTAS IS NULL "
                                                         "ORDER BY D.DEKARDEXID"),
                                          {id}));
    if (!sinConcepto.isEmpty()) {
        const QString t = QStringLiteral("Debe configurar el Concepto de Devoluciones en Ventas del Grupo Contable No. ") + sinConcepto;
        return canal.rechazar(t, QStringLiteral(": ") + t);
    }
    const QString detalle = Bandera(QStringLiteral("GGENERAROBSERCAR")) ? c.observ : QStringLiteral("DEVOLUCION EN VENTA No. ") + pn;
    const QList<Fila> conceptos = carteraConceptos(id);

    if (aplicar) {
        // A1. the receipt's number; the return's advance receipt already holds the plain one
        QString numero = c.numero;
        const QList<Fila> previo = leer(QStringLiteral("SELECT DETALLE FROM RECIBO WHERE CODCOMP = 'RC' AND CODPREFIJO = ? AND NUMERO = ? "
                                                       "AND SUCID = ? AND TIPOIE = 'I'"),
                                        {c.prefijo, c.numero, c.sucid});
        if (!previo.isEmpty()) {
            if (!txt(previo.first()[0]).contains(QLatin1String("IA DE DEVOLUCION EN VENTA No.")))
                return canal.rechazar(QStringLiteral("En cartera ya existe el Recibo de Caja No. ") + pn,
                                      QStringLiteral(": Recibo de Caja ya existe en Cartera."));
            numero += QStringLiteral("-1");
        }
        // A3-A4. the value to apply, less the advances given back with the "CIA" forms
        double aplicarValor = c.total + c.ajusteNeto + c.vrinc;
        if (Bandera(QStringLiteral("GEMPAUTOCREE")))
            aplicarValor += c.vrrcree;
        if (Bandera(QStringLiteral("GEMPAUTOICA")))
            aplicarValor += c.vrrica;
        double anticipo = 0;
        if (c.formapago == QLatin1String("MU") && Bandera(QStringLiteral("GDEVOLVERIAENDV")) && numero.contains(QLatin1Char('-'))) {
            const double cia = num(valor(QStringLiteral("SELECT SUM(P.VALOR) FROM DEKARDEXFP P JOIN FORMAPAGO F ON F.FORMAPAGOID = P.FORMAPAGOID "
                                                        "WHERE P.KARDEXID = ? AND F.CODIGO STARTING WITH 'CIA'"),
                                         {id}));
            if (cia > 0)
                anticipo = cia;
        }
        aplicarValor -= anticipo;
        // A5. the receipt, id from its insert
        db::Query& q = sales::asiento::consulta(QStringLiteral(
            "INSERT INTO RECIBO (TIPOIE, CODCOMP, CODPREFIJO, NUMERO, TERID, DETALLE, TOTAL, NETO, PERIODO, SUCID, IMPORTADO, FECHA, "
            "AREADID, FACTORCONV, CENID, TOTDESC, TOTALFP, COBRADOR, ANTICIPODV) VALUES ('I', 'RC', :PRE, :NUM, :TER, :DET, :TOT, 0, "
            ":PER, :SUC, 'S', :FEC, :AREA, :FAC, :CEN, :DESC, 0, 1, 'S') RETURNING RECIBOID"));
        q.setParam(QStringLiteral("PRE"), c.prefijo);
        q.setParam(QStringLiteral("NUM"), numero.left(8));
        q.setParam(QStringLiteral("TER"), c.cliente);
        q.setParam(QStringLiteral("DET"), detalle.left(500));
        q.setParam(QStringLiteral("TOT"), centavos(aplicarValor));
        q.setParam(QStringLiteral("PER"), c.periodo);
        q.setParam(QStringLiteral("SUC"), c.sucid);
        q.setParam(QStringLiteral("FEC"), c.fecha);
        q.setParam(QStringLiteral("AREA"), c.areadid);
        q.setParam(QStringLiteral("FAC"), c.factorconv);
        q.setParam(QStringLiteral("CEN"), c.cenid);
        q.setParam(QStringLiteral("DESC"), centavos(aplicarValor));
        q.execute();
        const long long recibo = q.field(0).asInt64();
        // A6. the open instalments, restricted to the returned items' concepts on credit
        QString restriccion;
        if (c.formapago == QLatin1String("CR")) {
            const QString grupos = QStringLiteral("(SELECT G.%1 FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID "
                                                  "JOIN GCMAT G ON G.GCMATID = M.GCMATID WHERE D.KARDEXID = ?)");
            if (c.exportacion == QLatin1String("S"))
                restriccion = QStringLiteral(" AND E.CONCID IN ") + grupos.arg(QStringLiteral("CONEXPORTA"));
            else if (!Bandera(QStringLiteral("GFACT_SERVPUB")))
                restriccion = QStringLiteral(" AND (E.CONCID IN ") + grupos.arg(QStringLiteral("CONVENTAS"))
                    + QStringLiteral(" OR E.CONCID IN (SELECT T.CONCID FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID "
                                     "JOIN TIPOIVA T ON T.TIPOIVAID = M.TIPOIVAID WHERE D.KARDEXID = ?))");
        }
        QVariantList valores{c.docuid};
        if (!restriccion.isEmpty())
            valores << id;
        if (restriccion.contains(QLatin1String("TIPOIVA")))
            valores << id;
        const QList<Fila> cuotas = leer(QStringLiteral("SELECT E.DEDOCUMID, E.CONCID, E.SALVAL, E.SALBASE, E.VALBASE, C.TIPOIE FROM DEDOCUM E "
                                                       "LEFT JOIN CONCEPTO C ON C.CONCID = E.CONCID WHERE E.DOCUID = ? AND E.SALVAL > 0")
                                            + restriccion + QStringLiteral(" ORDER BY E.DEDOCUMID"),
                                        valores);
        // A7-A9. applied in turn
        if (c.formapago == QLatin1String("MU"))
            aplicarValor -= num(valor(QStringLiteral("SELECT FIRST 1 P.VALOR FROM DEKARDEXFP P JOIN FORMAPAGO F ON F.FORMAPAGOID = P.FORMAPAGOID "
                                                     "WHERE P.KARDEXID = ? AND F.TIPO = '1' ORDER BY P.DEKARDEXFPID"),
                                      {id}));
        double base = c.vrbase - anticipo;
        double ultimo = 0;
        int i = 0;
        for (; i < cuotas.size() && aplicarValor > 0; ++i) {
            const Fila& e = cuotas[i];
            const double aplicado = num(e[2]) < aplicarValor ? num(e[2]) : aplicarValor;
            double parte = 0;
            if (base > 0) {
                parte = num(e[3]) >= base && num(e[4]) >= base ? base : num(e[3]);
                base -= parte;
            }
            sales::asiento::ejecutar(QStringLiteral("INSERT INTO DERECIBO (RECIBOID, DEDOCUMID, CONCID, VALOR, INTERES, MORA, VALBASE) "
                                                    "VALUES (?, ?, ?, ?, 0, 0, ?)"),
                                     {recibo, e[0], e[1], centavos(aplicado), centavos(parte)});
            sales::asiento::ejecutar(QStringLiteral("UPDATE DEDOCUM SET VRBASE = COALESCE(VRBASE, 0) - ? WHERE DEDOCUMID = ?"),
                                     {c.vrbase, e[0]});
            aplicarValor += txt(e[5]) == QLatin1String("E") ? aplicado : -aplicado;
            ultimo = aplicado;
        }
        // A10. several forms with an advance form
        if (Bandera(QStringLiteral("GGenAntCarFPMultiple")) && i < cuotas.size() && txt(cuotas[i][5]) == QLatin1String("I")
            && valor(QStringLiteral("SELECT COUNT(*) FROM DEKARDEXFP P JOIN FORMAPAGO F ON F.FORMAPAGOID = P.FORMAPAGOID "
                                    "WHERE P.KARDEXID = ? AND F.CODIGO = 'IA'"),
                     {id})
                    .toInt()
                > 0)
            aplicarValor = base - ultimo;
        // A11. what is left becomes an advance of the customer
        if (Bandera(QStringLiteral("GGENANTDVCO")) && centavos(aplicarValor) > 0) {
            sales::asiento::ejecutar(QStringLiteral("INSERT INTO DERECIBO (RECIBOID, DEDOCUMID, CONCID, VALOR, INTERES, MORA, VALBASE, TERID) "
                                                    "VALUES (?, 1, (SELECT FIRST 1 CONCID FROM CONCEPTO WHERE CODIGO = 'IA'), ?, 0, 0, 0, ?)"),
                                     {recibo, centavos(aplicarValor), c.cliente});
            aplicarValor = 0;
        }
        // A12
        if (centavos(aplicarValor) > 0) {
            const QString t = QStringLiteral("El documento de Cartera no tiene saldo suficiente para hacer la devolución.");
            return canal.rechazar(t, QStringLiteral(": ") + t);
        }
        // A13. the returned concepts
        const bool icaN = Ajuste(QStringLiteral("GEMPAUTOICA")) == QLatin1String("N");
        const double descuentos = num(valor(QStringLiteral("SELECT SUM(VALORDTO) FROM DEKARDEXDTO WHERE KARDEXID = ?"), {id}));
        for (int n = 0; n < conceptos.size(); ++n) {
            const Fila& k = conceptos[n];
            double v = num(k[2]);
            if (icaN)
                v -= c.vrrica;
            v -= c.vrriva;
            v -= c.vrrfte;
            if (Bandera(QStringLiteral("GFACT_SERVPUB"))) {
                if (txt(k[1]) == QLatin1String("E") && v < 0) {
                    g.ComunicarRazon(QStringLiteral("El Concepto de Devolucion del Subsidio Debe Ser Tipo Ingreso"), interactivo);
                    g.HayAdvertencias = true;
                    return false;
                }
                v = std::fabs(v);
            }
            if (n == 0 && txt(k[1]) == QLatin1String("E"))
                v -= descuentos;
            v -= anticipo;
            sales::asiento::ejecutar(QStringLiteral("INSERT INTO DERECIBO (RECIBOID, DEDOCUMID, CONCID, VALOR, INTERES, MORA) "
                                                    "VALUES (?, 1, ?, ?, 0, 0)"),
                                     {recibo, k[0], centavos(v)});
        }
        // A14. posted by the receivables engine
        return marcar(recibo, true);
    }

    // D1. the credit document, once
    if (valor(QStringLiteral("SELECT COUNT(*) FROM DOCUMENTO WHERE CODCOMP = ? AND CODPREFIJO = ? AND NUMERO = ? AND SUCID = ? "
                             "AND TIPOIE = 'I'"),
              {clase, c.prefijo, c.numero, c.sucid})
            .toInt()
        > 0)
        return Canal{interactivo, QStringLiteral("Documento No. ") + clase + pn}.rechazar(
            QStringLiteral("En Cartera ya existe el Documento No. ") + clase + pn, QStringLiteral(": Nota Crédito ya existe en Cartera."));
    // D2-D3. its value and due date
    double total = 0;
    if (c.formapago != QLatin1String("MU")) {
        total = c.total + c.ajusteNeto + c.vrinc;
        if (Bandera(QStringLiteral("GEMPAUTOCREE")))
            total += c.vrrcree;
    } else {
        total = num(valor(QStringLiteral("SELECT SUM(P.VALOR) FROM DEKARDEXFP P JOIN FORMAPAGO F ON F.FORMAPAGOID = P.FORMAPAGOID "
                                         "WHERE P.KARDEXID = ? AND F.TIPO = '2'"),
                          {id}));
    }
    if (Bandera(QStringLiteral("GEMPAUTOICA")))
        total += c.vrrica;
    QVariant vence = c.fecvence;
    if (!vence.isValid() || vence.isNull())
        vence = valor(QStringLiteral("SELECT MAX(P.FECVENCE) FROM DEKARDEXFP P JOIN FORMAPAGO F ON F.FORMAPAGOID = P.FORMAPAGOID "
                                     "WHERE P.KARDEXID = ? AND F.TIPO = '2'"),
                      {id});
    if (!vence.isValid() || vence.isNull())
        vence = c.fecha;
    // D4. the document, id from its insert
    QVariant contratoInm;
    if (Bandera(QStringLiteral("GFACT_INM")))
        contratoInm = valor(QStringLiteral("SELECT FIRST 1 CONTRATOINMID FROM KARDEX WHERE CODPREFIJO || NUMERO = ? AND CONTRATOINMID IS NOT NULL"),
                            {c.nrofactven});
    const bool contratos = Bandera(QStringLiteral("GFACCONTRATOS"));
    const QDate hoy = g.FechaTerminal ? g.FechaTerminal() : QDate::currentDate();
    db::Query& q = sales::asiento::consulta(QStringLiteral(
        "INSERT INTO DOCUMENTO (TIPOIE, CODCOMP, CODPREFIJO, NUMERO, TERID, DETALLE, VALOR, NETO, SALDO, PERIODO, SUCID, IMPORTADO, "
        "CONTRATOID, CONTRATO, CONTRATOINMID, FECHA, AREADID, CENID, FECASENT, FECVENCE, VENDEDOR, VRBASE) VALUES ('I', :CLASE, :PRE, "
        ":NUM, :TER, :DET, :VAL, :NETO, :SALDO, :PER, :SUC, 'S', :CID, :CON, :INM, :FEC, :AREA, :CEN, :ASE, :VEN, :VEND, :BASE) "
        "RETURNING DOCUID"));
    q.setParam(QStringLiteral("CLASE"), clase);
    q.setParam(QStringLiteral("PRE"), c.prefijo);
    q.setParam(QStringLiteral("NUM"), c.numero);
    q.setParam(QStringLiteral("TER"), c.cliente);
    q.setParam(QStringLiteral("DET"), detalle.left(500));
    q.setParam(QStringLiteral("VAL"), -centavos(total));
    q.setParam(QStringLiteral("NETO"), -centavos(total));
    q.setParam(QStringLiteral("SALDO"), -centavos(total));
    q.setParam(QStringLiteral("PER"), c.periodo);
    q.setParam(QStringLiteral("SUC"), c.sucid);
    q.setParam(QStringLiteral("CID"), contratos ? c.contratoid : QVariant());
    q.setParam(QStringLiteral("CON"), contratos && !c.contrato.isEmpty() ? QVariant(c.contrato) : QVariant());
    q.setParam(QStringLiteral("INM"), contratoInm);
    q.setParam(QStringLiteral("FEC"), c.fecha);
    q.setParam(QStringLiteral("AREA"), c.areadid);
    q.setParam(QStringLiteral("CEN"), c.cenid);
    q.setParam(QStringLiteral("ASE"), QDateTime(hoy, QTime(0, 0)));
    q.setParam(QStringLiteral("VEN"), vence);
    q.setParam(QStringLiteral("VEND"), c.vendedor);
    q.setParam(QStringLiteral("BASE"), -c.vrbase);
    q.execute();
    const long long docuid = q.field(0).asInt64();
    DocuidCartera = QString::number(docuid);
    // D5. one instalment per returned concept
    int item = 0;
    double suma = 0;
    for (const Fila& k : conceptos) {
        const double v = centavos(num(k[2]));
        suma += v;
        sales::asiento::ejecutar(QStringLiteral("INSERT INTO DEDOCUM (DOCUID, ITEM, CONCID, FECVENCE, VALOR, SALVAL, VALORINI, INTERES, SALINT, "
                                                "RETEN, VRBASE) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?)"),
                                 {docuid, QStringLiteral("%1").arg(++item, 3, 10, QLatin1Char('0')), k[0], vence, v, v, v, num(k[3])});
    }
    // D6. instalments trimmed, in order, to the document's value; one cut to nothing goes
    double diferencia = centavos(suma - total);
    for (const Fila& e : leer(QStringLiteral("SELECT DEDOCUMID, VALOR, VALORINI FROM DEDOCUM WHERE DOCUID = ? ORDER BY DEDOCUMID"), {docuid})) {
        if (diferencia == 0)
            break;
        const double tomar = num(e[1]) >= diferencia ? diferencia : num(e[1]);
        const double nuevo = centavos(num(e[2]) - tomar);
        if (nuevo != 0)
            sales::asiento::ejecutar(QStringLiteral("UPDATE DEDOCUM SET VALOR = ?, SALVAL = ?, VALORINI = ? WHERE DEDOCUMID = ?"),
                                     {nuevo, nuevo, nuevo, e[0]});
        else
            sales::asiento::ejecutar(QStringLiteral("DELETE FROM DEDOCUM WHERE DEDOCUMID = ?"), {e[0]});
        diferencia = centavos(diferencia - tomar);
    }
    return true;
}
