#include "sales/U_VentasLinea.h"

#include "sales/U_DatosFAux.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "db/Query.h"

namespace ventas {

namespace {

double vlR7(double v)
{
    return TDatosFAux::Redondear(7, v);
}

bool vlSi(const QString& v)
{
    return v.trimmed().compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
}

} // namespace

double NumeroTecleado(const QString& texto, bool* ok)
{
    QString t = texto;
    t.remove(QLatin1Char(','));
    t = t.trimmed();
    bool bien = false;
    const double v = t.isEmpty() ? 0.0 : t.toDouble(&bien);
    if (t.isEmpty())
        bien = true;
    if (ok)
        *ok = bien;
    return bien ? v : 0.0;
}

void CalcularImpuestosLinea(Linea& l, const ArticuloLinea& a, const AjustesLinea& s, const EncabezadoLinea& e)
{
    const double r = e.factorConv == 0 ? 1.0 : e.factorConv;
    const double recargo = l.precioExcento * r;
    const double g = s.valorUvt * 0.00005;
    const bool vacia = l.precioLista == 0 && l.canLista == 0;
    const bool mayor = l.tipund == QLatin1String("M");

    l.precioLista = vlR7(l.precioLista);
    // The four discounts in cascade, each on what the previous one left.
    double pv = l.precioLista * (1 - l.descuento / 100);
    pv = pv * (1 - l.dctoAdic / 100);
    pv = pv * (1 - l.descuento3 / 100);
    pv = pv * (1 - l.descuento4 / 100);
    l.precioVta = s.ajustarPrecItem && !s.tasaConvVtas ? TDatosFAux::Redondear(s.numAjusPrecio, pv) : vlR7(pv);

    const double u = a.ipuu ? a.peso * g : 0.0;
    l.precioIpuu = a.ipuu ? vlR7(l.canLista * a.peso * g) : 0.0;

    const bool icui = a.icui && s.porcIcui > 0 && !e.exportacion;
    const bool icuiSobreExenta = icui && a.chkImpBaseExenta && !s.chkImpBaseExentSolComp;
    const bool subioIva = icui && !a.chkImpBaseExenta;
    if (subioIva)
        l.porciva += s.porcIcui;  // a tax-inclusive price is split by both rates
    const double adva = s.preIncIva ? l.impadva : 0.0;

    double x = 0;
    if (icuiSobreExenta) {
        x = a.impBaseExenta.has_value() ? *a.impBaseExenta : vlR7(a.costo * s.porcIcui / 100);
        l.precioVta -= x;
    }

    double b0 = 0;
    const double divisorIva = 1 + l.porciva / 100;
    if (e.incTecleado)
        b0 = vlR7((l.precioVta - u + recargo - adva - l.precioIconsumo) / divisorIva);
    else if (a.porimpcons != 0)
        b0 = vlR7((l.precioVta - u + recargo - adva) / (1 + l.porciva / 100 + a.porimpcons / 100));
    else if (!mayor)
        b0 = vlR7((l.precioVta - u + recargo - a.impcons - adva) / divisorIva);
    else
        b0 = vlR7((l.precioVta - u + recargo - adva - a.factor * a.impcons) / divisorIva);

    if (!vacia)
        l.precioBase = s.preIncIva ? b0 : vlR7(l.precioVta - u + recargo);

    if (!e.incTecleado) {
        if (!s.impConsumoFac)
            l.precioIconsumo = 0;
        else if (a.porimpcons != 0)
            l.precioIconsumo = vlR7(l.precioBase * a.porimpcons / 100);
        else if (a.impcons == 0)
            l.precioIconsumo = 0;
        else
            l.precioIconsumo = mayor ? vlR7(a.factor * a.impcons) : vlR7(a.impcons);
    }

    double i = 0;
    if (icui) {
        if (subioIva)
            l.porciva -= s.porcIcui;
        i = icuiSobreExenta ? x : vlR7(l.precioBase * s.porcIcui / 100);
    }
    l.icuiBaseExenta = x > 0 ? QStringLiteral("S") : QStringLiteral("N");
    l.impIcui = i;

    l.precioIva = vlR7(l.precioBase * l.porciva / 100);

    const double b1 = vlR7(l.precioVta + recargo + x - u - (l.precioIconsumo + l.precioIva + adva + i));
    if (!vacia && s.preIncIva)
        l.precioBase = b1;  // the base absorbs the rounding so base and taxes add up to the price

    if (a.soloInc)
        l.dajusteBase = -l.precioBase;
    else if (!s.manejaDAjus)
        l.dajusteBase = 0;

    l.precioNeto = vlR7(l.precioIconsumo + l.impadva + l.precioIva + l.precioBase + l.dajusteBase + i + u);
    l.parcVta = TDatosFAux::Redondear(2, vacia ? l.precioNeto : l.canLista * l.precioNeto);

    if (s.tasaConvVtas) {
        const double f = NumeroTecleado(e.tasaConvDet);
        const int d = s.cantValTasa && s.cantDecValTasa != 0 ? s.cantDecValTasa : 2;
        l.parcTasa = f == 0 && l.canLista == 0 ? f : TDatosFAux::Redondear(d, l.canLista * f);
    }

    l.canmat = l.tipund != QLatin1String("D") ? TDatosFAux::Redondear(3, a.factor * l.canLista) : l.canLista;
    l.ipuuUnidad = u;
    l.icuiUnidad = i;
}

AjustesLinea LeerAjustesLinea()
{
    TGlobalC& gc = GlobalC();
    AjustesLinea s;
    s.ajustarPrecItem = vlSi(gc.LeerVariable(QStringLiteral("GAJUSTARPRECITEM")));
    const QString num = gc.LeerVariable(QStringLiteral("GNUMAJUSPRECIO")).trimmed();
    s.numAjusPrecio = num.isEmpty() ? 0 : num.toInt();
    s.tasaConvVtas = vlSi(gc.LeerVariable(QStringLiteral("GTASACONVVTAS")));
    QString inc = gc.LeerVariable(QStringLiteral("GIMPCONSUMOFAC"));
    if (inc.trimmed().isEmpty()) {
        inc = gc.LeerVariable(QStringLiteral("GIMPCONSUMO"));
        if (!inc.trimmed().isEmpty())
            gc.GrabarVariable(QStringLiteral("GIMPCONSUMOFAC"), inc);
    }
    s.impConsumoFac = vlSi(inc);
    s.preIncIva = vlSi(gc.LeerVariable(QStringLiteral("GPREINCIVA")));
    s.porcIcui = NumeroTecleado(gc.LeerVariable(QStringLiteral("GPORCICUI")));
    s.chkImpBaseExentSolComp = vlSi(gc.LeerVariable(QStringLiteral("GCHKIMPBASEXENTSOLCOMP")));
    s.manejaDAjus = vlSi(gc.LeerVariable(QStringLiteral("GMANEJADAJUS")));
    s.valorUvt = NumeroTecleado(gc.LeerVariable(QStringLiteral("GVALORUVT")));
    s.cantValTasa = vlSi(gc.LeerVariable(QStringLiteral("GCANTVALTASA")));
    s.cantDecValTasa = gc.LeerVariable(QStringLiteral("GCANTDECVALTASA")).trimmed().toInt();
    return s;
}

ArticuloLinea LeerArticuloLinea(const QString& codigo, int sucid)
{
    ArticuloLinea a;
    if (codigo.trimmed().isEmpty())
        return a;
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral(
        "SELECT M.MATID, S.IMPCONS, S.PORIMPCONS, S.COSTO, M.FACTOR, M.IMPADVA, M.IPUU, M.PESO, M.ICUI, "
        "M.CHKIMPBASEEXENTA, M.IMPBASEEXENTA, M.SOLOINC FROM MATERIALSUC S JOIN MATERIAL M ON M.MATID = S.MATID "
        "WHERE M.CODIGO = :COD AND S.SUCID = :SUC"));
    q.setParam(QStringLiteral("COD"), codigo.trimmed());
    q.setParam(QStringLiteral("SUC"), sucid);
    q.open();
    if (!q.eof()) {
        a.encontrado = true;
        a.matid = q.field(QStringLiteral("MATID")).asString();
        a.impcons = q.field(QStringLiteral("IMPCONS")).asFloat();
        a.porimpcons = q.field(QStringLiteral("PORIMPCONS")).asFloat();
        a.costo = q.field(QStringLiteral("COSTO")).asFloat();
        a.factor = q.field(QStringLiteral("FACTOR")).asFloat();
        a.impadva = q.field(QStringLiteral("IMPADVA")).asFloat();
        a.ipuu = vlSi(q.field(QStringLiteral("IPUU")).asString());
        a.peso = q.field(QStringLiteral("PESO")).asFloat();
        a.icui = vlSi(q.field(QStringLiteral("ICUI")).asString());
        a.chkImpBaseExenta = vlSi(q.field(QStringLiteral("CHKIMPBASEEXENTA")).asString());
        if (!q.field(QStringLiteral("IMPBASEEXENTA")).isNull())
            a.impBaseExenta = q.field(QStringLiteral("IMPBASEEXENTA")).asFloat();
        a.soloInc = vlSi(q.field(QStringLiteral("SOLOINC")).asString());
    }
    q.close();
    return a;
}

Linea LeerLinea(const db::DataSet& ds)
{
    auto n = [&ds](const char* campo) { return ds.field(QString::fromLatin1(campo)).asFloat(); };
    Linea l;
    l.precioLista = n("PRECIOLISTA");
    l.descuento = n("DESCUENTO");
    l.dctoAdic = n("DCTOADIC");
    l.descuento3 = n("DESCUENTO3");
    l.descuento4 = n("DESCUENTO4");
    l.precioExcento = n("PRECIOEXCENTO");
    l.canLista = n("CANLISTA");
    l.tipund = ds.field(QStringLiteral("TIPUND")).asString().trimmed();
    if (l.tipund.isEmpty())
        l.tipund = QStringLiteral("D");
    l.porciva = n("PORCIVA");
    l.impadva = n("IMPADVA");
    l.precioIconsumo = n("PRECIOICONSUMO");
    l.dajusteBase = n("DAJUSTEBASE");
    l.precioBase = n("PRECIOBASE");
    return l;
}

void EscribirLinea(db::DataSet& ds, const Linea& l)
{
    auto p = [&ds](const char* campo, const QVariant& v) { ds.field(QString::fromLatin1(campo)).setValue(v); };
    p("PRECIOLISTA", l.precioLista);
    p("DESCUENTO", l.descuento);
    p("DCTOADIC", l.dctoAdic);
    p("DESCUENTO3", l.descuento3);
    p("DESCUENTO4", l.descuento4);
    p("PRECIOEXCENTO", l.precioExcento);
    p("CANLISTA", l.canLista);
    p("TIPUND", l.tipund);
    p("PORCIVA", l.porciva);
    p("IMPADVA", l.impadva);
    p("PRECIOICONSUMO", l.precioIconsumo);
    p("DAJUSTEBASE", l.dajusteBase);
    p("PRECIOBASE", l.precioBase);
    p("PRECIOVTA", l.precioVta);
    p("PRECIOIPUU", l.precioIpuu);
    p("PRECIOIVA", l.precioIva);
    p("IMPICUI", l.impIcui);
    p("ICUIBASEEXENTA", l.icuiBaseExenta);
    p("PRECIONETO", l.precioNeto);
    p("PARCVTA", l.parcVta);
    p("PARCTASA", l.parcTasa);
    p("CANMAT", l.canmat);
}

FormatosLinea CalcularFormatosLinea(bool cuatroDecimales, const QString& decimales, bool cantidadDecimales,
                                    const QString& decimalesCantidad)
{
    FormatosLinea f;
    if (cuatroDecimales) {
        const int n = decimales.trimmed().isEmpty() ? 2 : decimales.trimmed().toInt();
        f.mascara = n > 0 ? QStringLiteral(".") + QString(n, QLatin1Char('0')) : QString();
    } else {
        f.mascara = QStringLiteral(".00");
    }
    f.valorMuestra = QStringLiteral("###,###,###,##0") + f.mascara;
    f.valorEdicion = QStringLiteral("#############") + f.mascara;
    const QString decCant = cantidadDecimales ? QString(qMax(0, decimalesCantidad.trimmed().toInt()), QLatin1Char('#'))
                                              : QStringLiteral("#####");
    f.cantidadMuestra = QStringLiteral("###,###,###,##0.") + decCant;
    f.cantidadEdicion = QStringLiteral("############0.") + decCant;
    return f;
}

FormatosLinea LeerFormatosLinea()
{
    TGlobalC& g = GlobalC();
    return CalcularFormatosLinea(vlSi(g.LeerVariable(QStringLiteral("GIVA4DECIMALESFAC"))),
                                 g.LeerVariable(QStringLiteral("GDECVALORESDETFAC")),
                                 vlSi(g.LeerVariable(QStringLiteral("GCANTDECART"))),
                                 g.LeerVariable(QStringLiteral("GCANTDECARTITEM")));
}

} // namespace ventas
