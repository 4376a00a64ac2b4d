#include "sales/U_DatosF.h"
#include "sales/U_GlobalF.h"
#include "sales/U_GlobalF_Asentar.h"
#include "sales/U_GlobalF_CompVenta.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <cmath>

// The lines of a document recomputed from list price, discounts and the item's tax data, then the
// document's totals and points, in a transaction of their own.

using sales::asiento::ajuste;
using sales::asiento::ajusteSi;
using sales::compventa::Fila;
using sales::compventa::leer;
using sales::compventa::num;
using sales::compventa::txt;

namespace {

int rcDecimales(const QString& clave)
{
    const QString v = ajuste(clave).trimmed();
    return v.isEmpty() ? 2 : v.toInt();
}

double rcR(double v, int d)
{
    return sales::asiento::redondear(v, d);
}

const QStringList& rcVentas()
{
    static const QStringList l = {QStringLiteral("FV"), QStringLiteral("RS"), QStringLiteral("DV"), QStringLiteral("PV"), QStringLiteral("CT")};
    return l;
}

const QStringList& rcCompras()
{
    static const QStringList l = {QStringLiteral("FC"), QStringLiteral("RE"), QStringLiteral("PC"), QStringLiteral("DC"),
                                  QStringLiteral("TC"), QStringLiteral("RQ"), QStringLiteral("NE")};
    return l;
}

bool rcRecalcular(const QString& kardexid, bool interactivo, bool sinINC)
{
    TGlobalC& g = GlobalC();
    TGlobalF& f = GlobalF();
    db::Database& bd = DatosC().BDActual;
    const long long id = kardexid.toLongLong();
    const sales::asiento::MemoAjustes memo;
    const QList<Fila> k = leer(QStringLiteral("SELECT CODCOMP, CODPREFIJO, NUMERO, CLIENTE, EXPORTACION, RETFTE, RETIVA, RETICA, RETCREE "
                                              "FROM KARDEX WHERE KARDEXID = ?"),
                               {id});
    if (k.isEmpty())
        return true;
    const QString codcomp = txt(k.first()[0]);
    const bool exportacion = txt(k.first()[4]) == QLatin1String("S");

    // unit decimals
    int d = 2;
    if (!sinINC) {
        if (rcVentas().contains(codcomp))
            d = 7;
        else if (rcCompras().contains(codcomp))
            d = ajusteSi(QStringLiteral("GIVA4DECIMALESINV")) ? rcDecimales(QStringLiteral("GDECVALORESDETINV")) : 2;
        else if (codcomp == QLatin1String("CO"))
            d = rcDecimales(QStringLiteral("GDECVALORESDETFAC"));
    } else {
        if (codcomp == QLatin1String("FV"))
            d = 7;
        else if (rcVentas().contains(codcomp) || codcomp == QLatin1String("CO"))
            d = rcDecimales(QStringLiteral("GDECVALORESDETFAC"));
        else if (rcCompras().contains(codcomp))
            d = rcDecimales(QStringLiteral("GDECVALORESDETINV"));
    }
    static const QStringList sinPrecio = {QStringLiteral("FC"), QStringLiteral("PT"), QStringLiteral("RE"), QStringLiteral("DC"),
                                          QStringLiteral("PC"), QStringLiteral("RQ"), QStringLiteral("NE")};
    static const QStringList costo = {QStringLiteral("FC"), QStringLiteral("PT"), QStringLiteral("RE"), QStringLiteral("DC")};
    const bool precioVenta = !sinPrecio.contains(codcomp);
    const bool deCosto = costo.contains(codcomp);
    const bool compraIcui = codcomp == QLatin1String("FC") || codcomp == QLatin1String("DC");
    const bool calIvaRec = ajuste(QStringLiteral("GCALIVAREC")) != QLatin1String("N");
    const bool preIncIva = ajusteSi(QStringLiteral("GPREINCIVA"));
    const bool ajustarPrecio = ajusteSi(QStringLiteral("GAJUSTARPRECITEM")) && !ajusteSi(QStringLiteral("GTASACONVVTAS"));
    const int decAjuste = rcDecimales(QStringLiteral("GNUMAJUSPRECIO"));
    const double porcIcui = ajuste(QStringLiteral("GPORCICUI")).trimmed().toDouble();
    const bool icuiSoloCompras = ajusteSi(QStringLiteral("GCHKIMPBASEXENTSOLCOMP"));
    const bool impConCosto = ajusteSi(QStringLiteral("GIMPCONCOS"));
    const double uvt = ajuste(QStringLiteral("GVALORUVT")).trimmed().toDouble();
    const int decFac = rcDecimales(QStringLiteral("GDECVALORESDETFAC"));
    const bool enteros = sinINC && hasDatosF() && DatosF().RedondearValores == QLatin1String("S");
    const bool plasticoKind = sinINC || codcomp == QLatin1String("FV") || codcomp == QLatin1String("DV") || codcomp == QLatin1String("RS");
    const QString filtroInc = sinINC ? QStringLiteral(" AND COALESCE(M.INC, 0) = 0") : QString();

    db::TransactionGuard tr(bd, g.TD1);
    try {
        bd.execute(QStringLiteral("UPDATE DEKARDEX D SET PRECIOLISTA = COALESCE(PRECIOLISTA, 0), DESCUENTO = COALESCE(DESCUENTO, 0), "
                                  "PRECIOICONSUMO = COALESCE(PRECIOICONSUMO, 0), PRECIOEXCENTO = COALESCE(PRECIOEXCENTO, 0), "
                                  "PARCOSTO = COALESCE(PARCOSTO, 0), PARCOSTOFISCAL = COALESCE(PARCOSTOFISCAL, 0), "
                                  "CANLISTA = COALESCE(CANLISTA, 0), PORCIVA = COALESCE(PORCIVA, 0), REMTOTFAC = COALESCE(REMTOTFAC, 0), "
                                  "DAJUSTEBASE = COALESCE(DAJUSTEBASE, 0), PRECIOIPUU = COALESCE(PRECIOIPUU, 0), IMPICUI = COALESCE(IMPICUI, 0), "
                                  "CANMAT = CASE WHEN TIPUND = 'D' THEN COALESCE(CANLISTA, 0) ELSE CANMAT END WHERE KARDEXID = ?")
                       + (sinINC ? QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM MATERIAL M WHERE M.MATID = D.MATID AND COALESCE(M.INC, 0) <> 0)")
                                 : QString()),
                   {id});
        const QList<Fila> lineas = leer(
            QStringLiteral("SELECT D.DEKARDEXID, D.CANLISTA, D.PRECIOLISTA, D.PRECIOEXCENTO, D.DESCUENTO, D.DCTOADIC, D.DESCUENTO3, "
                           "D.DESCUENTO4, D.PRECIOBASE, D.PORCIVA, D.PRECIOICONSUMO, D.IMPADVA, D.TIPUND, D.DAJUSTEBASE, D.IMPICUI, "
                           "S.REMISIONID, MS.IMPCONS, MS.PORIMPCONS, MS.COSTO, M.FACTOR, M.ICUI, M.IPUU, M.CHKIMPBASEEXENTA, "
                           "M.IMPBASEEXENTA, M.PESO FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID "
                           "JOIN MATERIALSUC MS ON MS.MATID = D.MATID AND MS.SUCID = ? "
                           "LEFT JOIN DEKARDEXSELF S ON S.DEKARDEXID = D.DEKARDEXID WHERE D.KARDEXID = ?")
                + filtroInc + QStringLiteral(" ORDER BY D.DEKARDEXID"),
            {static_cast<long long>(g.SucursalActual), id});
        for (const Fila& l : lineas) {
            const double L = num(l[2]), X = num(l[3]), q = num(l[1]), A = num(l[11]), J = num(l[13]);
            double r = num(l[9]);
            const bool cero = q == 0 && L == 0;
            const bool ipuu = txt(l[21]) == QLatin1String("S");
            const double u = ipuu && plasticoKind ? num(l[24]) * uvt * 0.00005 : 0;
            const QVariant conrem = !txt(l[15]).isEmpty() && codcomp != QLatin1String("RE") && codcomp != QLatin1String("RS")
                ? QVariant(QStringLiteral("S"))
                : QVariant();
            double P = (precioVenta && calIvaRec ? (L + X) : L) * (1 - num(l[4]) / 100);
            P = rcR(P * (1 - num(l[5]) / 100) * (1 - num(l[6]) / 100) * (1 - num(l[7]) / 100), d);
            const double factor = num(l[19]) == 0 ? 1 : num(l[19]);
            const bool mayor = txt(l[12]) != QLatin1String("D");
            double B = 0, V = 0, C = 0, I = 0, E = 0;
            const bool exentaBase = txt(l[22]) == QLatin1String("S");
            auto consumo = [&](double base) {
                if (num(l[10]) == 0)
                    return 0.0;
                const double c = num(l[17]) != 0 ? num(l[17]) / 100 * base : num(l[16]);
                return mayor && !cero ? c * factor : c;
            };
            if (precioVenta) {
                if (ajustarPrecio)
                    P = rcR(P, decAjuste);
                if (cero) {
                    B = num(l[8]);
                    V = r / 100 * B;
                    C = consumo(B);
                } else {
                    const bool icui = txt(l[20]) == QLatin1String("S") && porcIcui > 0
                        && !(sinINC ? exportacion : (codcomp == QLatin1String("DV") && exportacion));
                    const double rOriginal = r;
                    if (icui && !exentaBase)
                        r += porcIcui;
                    if (icui && exentaBase && !icuiSoloCompras) {
                        E = rcR(num(l[18]) * porcIcui / 100, d);
                        if (!l[23].isNull() && l[23].isValid())
                            E = num(l[23]);
                        P -= E;
                    }
                    B = preIncIva ? rcR((X + P - num(l[10]) - u - A) / (1 + r / 100), d) : X + P - u;
                    r = rOriginal;
                    if (icui)
                        I = exentaBase && !icuiSoloCompras ? E : rcR(porcIcui / 100 * B, decFac);
                    V = preIncIva ? r / 100 * B : r / 100 * (X + P);
                    C = consumo(B);
                }
                V = rcR(V, d);
                C = rcR(C, d);
                if (preIncIva && !cero)
                    B = (X + P + E) - (A + V + C + u + I);
                B = rcR(B, d);
            } else {
                B = cero ? num(l[8]) : (calIvaRec ? P : X + P);
                if (!sinINC && compraIcui && txt(l[20]) == QLatin1String("S") && exentaBase && porcIcui > 0) {
                    I = rcR(porcIcui / 100 * B, decFac);
                    if (!l[23].isNull() && l[23].isValid())
                        I = num(l[23]);
                }
                V = rcR(r / 100 * B, d);
                C = num(l[10]);
                if (compraIcui && !calIvaRec && X != 0)
                    V = rcR(r / 100 * (B - X), d);
            }
            const double N = rcR(J + A + B + V + C + u + I, d);
            double parcosto = 0, parcvta = 0, plastico = 0;
            const bool icuiCompra = !sinINC && compraIcui && txt(l[20]) == QLatin1String("S") && exentaBase;
            if (!deCosto) {
                parcvta = cero ? B + V : q * N;
                if (ipuu)
                    plastico = num(l[24]) * q * uvt * 0.00005;
            } else if (cero) {
                parcosto = B + (icuiCompra ? I : 0);
                parcvta = B + V + (icuiCompra ? I : 0);
            } else {
                parcosto = (impConCosto ? q * (B + C) : q * B) + (icuiCompra ? q * I : 0);
                parcvta = q * N;
            }
            parcosto = rcR(parcosto, 2);
            parcvta = rcR(parcvta, 2);
            auto w = [&](double v) { return enteros ? std::round(v) : v; };
            QVariantList valores{w(rcR(P, 2)), w(B), w(V), w(N), w(parcosto), w(parcvta), conrem, w(C), rcR(plastico, 2), I};
            QString sql = QStringLiteral("UPDATE DEKARDEX SET PRECIOVTA = ?, PRECIOBASE = ?, PRECIOIVA = ?, PRECIONETO = ?, PARCOSTO = ?, "
                                         "PARCVTA = ?, CONREM = ?, PRECIOICONSUMO = ?, PRECIOIPUU = ?, IMPICUI = ?");
            if (mayor) {
                sql += QStringLiteral(", CANMAT = ?");
                valores << rcR(rcR(q * factor, 3), 2);
            }
            valores << l[0];
            sales::asiento::ejecutar(sql + QStringLiteral(" WHERE DEKARDEXID = ?"), valores);
        }
        // totals and points
        if (hasDatosF()) {
            DatosF().RecalculandoDocumento = true;
            try {
                DatosF().CalcularTotKdx(kardexid, codcomp, num(k.first()[5]), num(k.first()[6]), num(k.first()[7]), num(k.first()[8]));
            } catch (...) {
                DatosF().RecalculandoDocumento = false;
                throw;
            }
            DatosF().RecalculandoDocumento = false;
        }
        if (codcomp == QLatin1String("FV") && ajusteSi(QStringLiteral("GMANEJAPUNTOS"))
            && ajuste(QStringLiteral("GFACTGLOPUN")).trimmed().toDouble() > 0) {
            const bool conTarjeta = !txt(leer(QStringLiteral("SELECT TARJETAPUNTOS FROM TERCEROS WHERE TERID = ?"), {k.first()[3]})
                                             .value(0)
                                             .value(0))
                                         .isEmpty();
            if (!ajusteSi(QStringLiteral("GSOLOGANAPUN")) || conTarjeta)
                f.RecalcularPuntos(kardexid);
        }
        tr.commit();
    } catch (const db::Error& e) {
        tr.rollback();
        if (interactivo && !g.ModoDesatendido) {
            dialogs::current().warning(QStringLiteral("Error al calcular valores del documento: ") + e.message());
        } else if (g.ModoDesatendido) {
            g.MensajesDesatendido += QStringLiteral("Error al calcular valores del documento: ") + e.message();
            g.HayAdvertencias = true;
        } else {
            g.EscribirAdvertencia(QStringLiteral("Documento No. ") + codcomp + txt(k.first()[1]) + txt(k.first()[2])
                                  + QStringLiteral(": Inconsistencias al calcular valores: ") + e.message());
        }
        return false;
    }
    return true;
}

} // namespace

bool TGlobalF::RecalcularDocumento(const QString& kardexid, bool interactivo)
{
    return rcRecalcular(kardexid, interactivo, false);
}

bool TGlobalF::RecalcularDocumentoSinINC(const QString& kardexid, bool interactivo)
{
    return rcRecalcular(kardexid, interactivo, true);
}
