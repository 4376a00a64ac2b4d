#include "sales/U_DatosFAux.h"

#include "sales/U_DatosF.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"

#include <QHash>

#include <cmath>
#include <vector>

namespace TDatosFAux {

double Redondear(int decimales, double valor)
{
    if (valor == 0 || std::isnan(valor) || std::isinf(valor))
        return valor == 0 || std::isnan(valor) ? 0.0 : valor;
    const double escala = std::pow(10.0, decimales);
    // The product read at 15 significant digits: 190.095 × 1000 is 190095, not 190094.99999...
    const double x = QString::number(valor * escala, 'g', 15).toDouble();
    return std::round(x) / escala;  // halves away from zero
}

double RedondearPar(double valor)
{
    if (valor == 0 || std::isnan(valor))
        return 0;
    const double x = QString::number(valor, 'g', 15).toDouble();
    const double r = std::floor(x);
    const double d = x - r;
    if (d > 0.5)
        return r + 1;
    if (d < 0.5)
        return r;
    return std::fmod(r, 2.0) == 0 ? r : r + 1;
}

bool AutorretencionVigente(bool bandera, const QString& fechaAjuste, const QDate& fecha)
{
    if (!bandera)
        return false;
    const QString t = fechaAjuste.trimmed();
    if (t.isEmpty())
        return true;
    const QDate desde = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
    return desde.isValid() && fecha.isValid() && desde < fecha;
}

namespace {

double R2(double v)
{
    return Redondear(2, v);
}

// The whole-number part of IVA computed on the base: a third decimal of exactly 5 rounds down.
double IvaSobreBase(double base, double tasa, bool redondearADos)
{
    double m = Redondear(3, base * tasa);
    const long long k = std::llround(RedondearPar((m - std::trunc(m)) * 1000));
    if (k % 1000 != 0 && k % 5 == 0)
        m -= 0.005;
    return redondearADos ? R2(m) : m;
}

struct GrupoTasa {
    double porciva = 0;
    double base = 0, iva = 0, iconsumo = 0, adva = 0, icui = 0, ipuu = 0;
    double ivaExc = 0, baseExc = 0;
    int lineasExc = 0;
    double propina = 0, aiuGrupo = 0, aiuArticulo = 0;
    int lineasAiu = 0;
    double inc = 0, incAsumido = 0;
};

// The line aggregates of a document, one grouped statement on the lines alone: one row per VAT
// rate. The sums that need the item (tip, AIU, assumed INC, pending quantities) are read apart,
// and only when the settings or the lines call for them.
std::vector<GrupoTasa> leerLineas(db::Database& bd, long long kardexid)
{
    static const QString kMult = QStringLiteral(
        "(CASE WHEN COALESCE(D.CANLISTA, 0) = 0 AND COALESCE(D.PRECIOLISTA, 0) = 0 THEN 1 ELSE COALESCE(D.CANLISTA, 0) END)");
    db::Query q(&bd);
    q.setSql(QStringLiteral(
                 "SELECT COALESCE(D.PORCIVA, 0) AS PORCIVA, "
                 "SUM((COALESCE(D.PRECIOBASE, 0) + COALESCE(D.DAJUSTEBASE, 0)) * %1) AS BASE, "
                 "SUM(COALESCE(D.PRECIOIVA, 0) * %1) AS IVA, "
                 "SUM(COALESCE(D.PRECIOICONSUMO, 0) * %1) AS ICONSUMO, "
                 "SUM(COALESCE(D.IMPADVA, 0) * %1) AS ADVA, "
                 "SUM(COALESCE(D.IMPICUI, 0) * %1) AS ICUI, "
                 "SUM(COALESCE(D.PRECIOIPUU, 0) * (CASE WHEN COALESCE(D.CANLISTA, 0) = 0 AND COALESCE(D.PRECIOLISTA, 0) = 0 "
                 "THEN 2 ELSE 1 END)) AS IPUU, "
                 "SUM(CASE WHEN D.EXCLUIDO = 'S' THEN COALESCE(D.PRECIOIVA, 0) * COALESCE(D.CANLISTA, 0) ELSE 0 END) AS IVAEXC, "
                 "SUM(CASE WHEN D.EXCLUIDO = 'S' THEN COALESCE(D.PRECIOBASE, 0) * COALESCE(D.CANLISTA, 0) ELSE 0 END) AS BASEEXC, "
                 "SUM(CASE WHEN D.EXCLUIDO = 'S' THEN 1 ELSE 0 END) AS NEXC, "
                 "SUM(COALESCE(D.DVRINC, 0)) AS INC "
                 "FROM DEKARDEX D WHERE D.KARDEXID = :K GROUP BY COALESCE(D.PORCIVA, 0) ORDER BY 1")
                 .arg(kMult));
    q.setParam(QStringLiteral("K"), kardexid);
    std::vector<GrupoTasa> grupos;
    for (q.open(); !q.eof(); q.next()) {
        GrupoTasa g;
        g.porciva = q.field(0).asFloat();
        g.base = q.field(1).asFloat();
        g.iva = q.field(2).asFloat();
        g.iconsumo = q.field(3).asFloat();
        g.adva = q.field(4).asFloat();
        g.icui = q.field(5).asFloat();
        g.ipuu = q.field(6).asFloat();
        g.ivaExc = q.field(7).asFloat();
        g.baseExc = q.field(8).asFloat();
        g.lineasExc = q.field(9).asInteger();
        g.inc = q.field(10).asFloat();
        grupos.push_back(g);
    }
    return grupos;
}

// One sum over the document's lines joined with their item (and its group).
double sumaPorArticulo(db::Database& bd, long long kardexid, const QString& expresion, const QString& condicion,
                       const QVariantList& valores = {})
{
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT ") + expresion +
             QStringLiteral(" FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID "
                            "LEFT JOIN GRUPMAT G ON G.GRUPMATID = M.GRUPMATID WHERE D.KARDEXID = :K AND ") +
             condicion);
    q.setParam(QStringLiteral("K"), kardexid);
    for (int i = 0; i < valores.size(); ++i)
        q.setParam(QStringLiteral("V%1").arg(i), valores[i]);
    q.open();
    return q.eof() ? 0 : q.field(0).asFloat();
}

struct Descuentos {
    double todos = 0;      // every concept type
    double sinAU = 0;      // leaving out types "A" and "U"
    double r = 0, c = 0, i = 0, e = 0;
};

Descuentos leerDescuentos(db::Database& bd, long long kardexid)
{
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT C.RETTIPO, SUM(COALESCE(D.VALORDTO, 0)) FROM DEKARDEXDTO D "
                            "LEFT JOIN CONCEPTO C ON C.CONCID = D.CONCID WHERE D.KARDEXID = :K GROUP BY C.RETTIPO"));
    q.setParam(QStringLiteral("K"), kardexid);
    Descuentos d;
    for (q.open(); !q.eof(); q.next()) {
        const QString tipo = q.field(0).asString().trimmed();
        const double v = q.field(1).asFloat();
        d.todos += v;
        if (tipo == QLatin1String("A") || tipo == QLatin1String("U"))
            continue;
        d.sinAU += v;
        if (tipo == QLatin1String("R"))
            d.r += v;
        else if (tipo == QLatin1String("C"))
            d.c += v;
        else if (tipo == QLatin1String("I"))
            d.i += v;
        else if (tipo == QLatin1String("E"))
            d.e += v;
    }
    return d;
}

// Settings of VARIOS read now, as LeerVariable reads them, trimmed; a missing key reads "".
QHash<QString, QString> leerVariables(db::Database& bd, const QStringList& claves)
{
    QStringList marcas;
    for (int i = 0; i < claves.size(); ++i)
        marcas << QStringLiteral(":C%1").arg(i);
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT VARIAB, CONTENIDO FROM VARIOS WHERE VARIAB IN (") +
             marcas.join(QStringLiteral(", ")) + QStringLiteral(")"));
    for (int i = 0; i < claves.size(); ++i)
        q.setParam(QStringLiteral("C%1").arg(i), TGlobalC::ClaveMayuscula(claves[i]));
    QHash<QString, QString> r;
    for (q.open(); !q.eof(); q.next())
        r.insert(q.field(0).asString().trimmed(), q.field(1).asString().trimmed());
    return r;
}

// ASENTANDO of the invoice current in the sales invoice dataset ("" when none is open).
QString asentandoVentaAbierta(db::Database& bd, long long kardexid, const QString& propio)
{
    if (!hasDatosF())
        return QString();
    db::DataSet& v = DatosF().TVentas;
    if (!v.isActive() || v.isEmpty())
        return QString();
    const long long abierta = v.field(QStringLiteral("KARDEXID")).asInt64();
    if (abierta == kardexid)
        return propio;
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT ASENTANDO FROM KARDEX WHERE KARDEXID = :K"));
    q.setParam(QStringLiteral("K"), abierta);
    q.open();
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

QVariant texto(const QString& s, bool encontrado)
{
    return encontrado ? QVariant(s) : QVariant();
}

} // namespace

void CalcularTotalesKdx(const QString& kardexidTexto, const QString& codcompDado, double retfte, double retiva,
                        double retica, double retcree)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    const QString codcomp = codcompDado.trimmed();
    bool ok = false;
    const long long kardexid = kardexidTexto.trimmed().toLongLong(&ok);
    if (!ok)
        throw db::Error(QStringLiteral("'%1' no es un documento válido").arg(kardexidTexto));

    // 1. The header, with the customer's thresholds and the names the kinds store.
    db::Query h(&bd);
    h.setSql(QStringLiteral(
        "SELECT K.FECASENTAD, K.FECHA, K.FORMAPAGO, K.MOTIVOCIERRE, K.VRBASE, K.VRRFTE, K.VRRICA, K.VRRCREE, K.TOTAL, "
        "K.ASENTANDO, T.BASERETICA, T.BASERETFTE, T.BASERETIVA, TS.REGSIMPLIF, Z.NOMBRE, V.TERID, V.NOMBRE, V.NIT, "
        "DA.TERID, DA.NOMBRE, DA.NIT "
        "FROM KARDEX K LEFT JOIN TERCEROS T ON T.TERID = K.CLIENTE "
        "LEFT JOIN TERCEROSSELF TS ON TS.TERID = K.CLIENTE "
        "LEFT JOIN ZONAS Z ON Z.ZONAID = T.ZONA1 "
        "LEFT JOIN TERCEROS V ON V.TERID = K.VENDEDOR "
        "LEFT JOIN TERCEROS DA ON DA.TERID = K.DESPACHAR_A "
        "WHERE K.KARDEXID = :K"));
    h.setParam(QStringLiteral("K"), kardexid);
    h.open();
    if (h.eof())
        throw db::Error(QStringLiteral("El documento %1 no existe: su fecha no es válida").arg(kardexid));
    if (!h.field(0).isNull())
        return;  // posted: its totals stay as they were stored
    const QDate fecha = h.field(1).asDate();
    const QString formaPago = h.field(2).asString().trimmed();
    const bool cerrado = !h.field(3).isNull();
    const double baseAnt = h.field(4).asFloat(), rfteAnt = h.field(5).asFloat(), ricaAnt = h.field(6).asFloat(),
                 rcreeAnt = h.field(7).asFloat(), totalAnt = h.field(8).asFloat();
    const QString asentando = h.field(9).asString().trimmed();
    const QVariant umbralIca = h.field(10).value(), umbralFte = h.field(11).value(), umbralIva = h.field(12).value();
    const bool regSimplificado = h.field(13).asString().trimmed() == QLatin1String("S");
    const QString zona = h.field(14).asString();
    const bool hayZona = !h.field(14).isNull();
    const bool hayVendedor = !h.field(15).isNull();
    const QString nomVendedor = h.field(16).asString(), nitVendedor = h.field(17).asString();
    const bool hayDespacho = !h.field(18).isNull();
    const QString nomDespacha = h.field(19).asString(), nitDespacha = h.field(20).asString();
    h.close();

    static const QStringList kCompras = {QStringLiteral("FC"), QStringLiteral("PT"), QStringLiteral("DC"),
                                         QStringLiteral("RE"), QStringLiteral("PC"), QStringLiteral("RQ")};
    const bool compra = kCompras.contains(codcomp);
    const bool esFV = codcomp == QLatin1String("FV");
    const bool ventaODev = esFV || codcomp == QLatin1String("DV");
    const bool compraIva = codcomp == QLatin1String("FC") || codcomp == QLatin1String("DC") || codcomp == QLatin1String("PC");

    // Settings: loaded ones, and those read on every call.
    const bool ivaSobreBase = g.BanderaCargada(QStringLiteral("GAJUSTARIVASOBREBASE")) &&
                              g.ModuloActivo == QLatin1String("FACTURACION");
    const bool ivaSobreBaseCompra = g.BanderaCargada(QStringLiteral("GIVASOBREBASECOMPRA")) &&
                                    g.ModuloActivo == QLatin1String("INVENTARIO");
    const bool preciosConIva = g.BanderaCargada(QStringLiteral("GPREINCIVA"));
    const bool ajustarIva = compra ? g.BanderaCargada(QStringLiteral("GAJUSIVACOM"))
                                   : g.BanderaCargada(QStringLiteral("GAJUSTARIVA"));
    const bool ajustarNeto = !compra && g.BanderaCargada(QStringLiteral("GAJUSTARNETO"));
    const bool redondearRet = compra ? g.BanderaCargada(QStringLiteral("GREDONDEARRETINV"))
                                     : g.BanderaCargada(QStringLiteral("GREDONDEARRETFAC"));
    const QString artPropina = g.TextoCargado(QStringLiteral("GARTPROPINA")).trimmed();
    const bool propinaArticulo = g.BanderaCargada(QStringLiteral("GMANEJAPROPINA")) &&
                                 g.TextoCargado(QStringLiteral("GPROPCOMOART")).trimmed() != QLatin1String("N") &&
                                 !artPropina.isEmpty();
    const bool manejaAiu = g.BanderaCargada(QStringLiteral("GMANAIU"));
    const QString artAiu = g.TextoCargado(QStringLiteral("GARTICULOAIU")).trimmed();
    // The settings read afresh on every call, in one statement.
    const QHash<QString, QString> leidas = leerVariables(
        bd, {QStringLiteral("GSUMAIUBASE"), QStringLiteral("GCALSIEMRETENVENTA"), QStringLiteral("GEMPAUTOICA"),
             QStringLiteral("FECAUTOICA"), QStringLiteral("FECAUTOCREE")});
    const bool sumAiuBaseN = leidas.value(QStringLiteral("GSUMAIUBASE")) == QLatin1String("N");
    const bool calcSiempreRet = leidas.value(QStringLiteral("GCALSIEMRETENVENTA")) == QLatin1String("S");
    // Loaded with the settings: the AUTORRETEN mark of the company's own third party.
    const bool autorretenedora = g.BanderaCargada(QStringLiteral("GNITTEREMP"));
    const bool icaPropia = AutorretencionVigente(leidas.value(QStringLiteral("GEMPAUTOICA")) == QLatin1String("S"),
                                                 leidas.value(QStringLiteral("FECAUTOICA")), fecha);
    const bool creePropia = AutorretencionVigente(g.BanderaCargada(QStringLiteral("GEMPAUTOCREE")),
                                                  leidas.value(QStringLiteral("FECAUTOCREE")), fecha);
    const bool enteros = hasDatosF() && DatosF().RedondearValores.trimmed() == QLatin1String("S");
    auto Rw = [&](double v) { return Redondear(redondearRet ? 0 : 2, v); };
    auto montoGuardado = [&](double v) { return Redondear(enteros ? 0 : 2, v); };

    // 2-4. Line sums.
    const std::vector<GrupoTasa> grupos = leerLineas(bd, kardexid);
    GrupoTasa s;
    const GrupoTasa* grupoTasa = nullptr;
    const GrupoTasa* grupoExcluido = nullptr;
    int tasasConIva = 0;
    for (const GrupoTasa& x : grupos) {
        s.base += x.base;
        s.iva += x.iva;
        s.iconsumo += x.iconsumo;
        s.adva += x.adva;
        s.icui += x.icui;
        s.ipuu += x.ipuu;
        s.ivaExc += x.ivaExc;
        s.baseExc += x.baseExc;
        s.inc += x.inc;
        if (x.porciva != 0) {
            ++tasasConIva;
            if (!grupoTasa)
                grupoTasa = &x;
            if (!grupoExcluido && x.lineasExc > 0)
                grupoExcluido = &x;
        }
    }
    const int nTasas = int(grupos.size());
    const QString sumaBase = QStringLiteral("SUM(COALESCE(D.PRECIOBASE, 0) * COALESCE(D.CANLISTA, 0))");
    if (propinaArticulo)
        s.propina = sumaPorArticulo(bd, kardexid, QStringLiteral("SUM(COALESCE(D.PRECIOBASE, 0))"),
                                    QStringLiteral("M.CODIGO = :V0"), {artPropina});
    if (manejaAiu && !artAiu.isEmpty()) {
        s.lineasAiu = int(sumaPorArticulo(bd, kardexid, QStringLiteral("COUNT(*)"), QStringLiteral("M.CODIGO = :V0"), {artAiu}));
        if (s.lineasAiu > 0) {
            s.aiuGrupo = sumaPorArticulo(bd, kardexid, sumaBase,
                                         QStringLiteral("G.CODIGO STARTING WITH '00.' AND M.CODIGO <> :V0"), {artAiu});
            s.aiuArticulo = sumaPorArticulo(bd, kardexid, sumaBase, QStringLiteral("M.CODIGO = :V0"), {artAiu});
        }
    }
    if (s.inc != 0)
        s.incAsumido = sumaPorArticulo(bd, kardexid, QStringLiteral("SUM(COALESCE(D.DVRINC, 0))"),
                                       QStringLiteral("M.INCASUMIDO = 'S'"));
    const double TB = propinaArticulo ? s.propina : 0;
    const bool hayAiu = manejaAiu && s.lineasAiu > 0;
    const double AG = hayAiu ? s.aiuGrupo : 0;
    const double AI = hayAiu && sumAiuBaseN ? s.aiuArticulo : 0;
    const bool proveedorSimplificado = compraIva && regSimplificado;

    const double VRBASE = R2(s.base), VRIVA = R2(s.iva), VRICONSUMO = R2(s.iconsumo), VRADVA = R2(s.adva),
                 VRICUI = R2(s.icui), VRIPUU = R2(s.ipuu), VRIVAEXC = R2(s.ivaExc), BE = R2(s.baseExc);
    const double BG = grupoTasa ? R2(grupoTasa->base) : 0;
    const double r = grupoTasa ? grupoTasa->porciva / 100.0 : 0;
    const double re = grupoExcluido ? grupoExcluido->porciva / 100.0 : 0;

    // 3. Single-rate documents.
    bool tasaUnica = false;
    if (hasDatosF() && DatosF().RecalculandoDocumento) {
        if (ivaSobreBase && preciosConIva) {
            DatosF().RecalculandoDocumento = false;
        } else {
            tasaUnica = ((ivaSobreBase && ventaODev) || (ivaSobreBaseCompra && compraIva)) && tasasConIva <= 1;
        }
    }

    // 5. IVA on the total base.
    double AJUSTEIVA = 0, AJUSTEIVAEXC = 0;
    if (tasaUnica) {
        double m = IvaSobreBase(BG, r, true);
        double t = IvaSobreBase(BE, re, false);
        if (codcomp == QLatin1String("DC") && ivaSobreBaseCompra) {
            if (m == 0)
                m = VRIVA;
            if (t == 0)
                t = VRIVAEXC;
        }
        AJUSTEIVA = R2(m - VRIVA);
        AJUSTEIVAEXC = R2(t - VRIVAEXC);
    }
    // 6. IVA in whole units.
    if (ajustarIva) {
        AJUSTEIVA += RedondearPar(VRIVA) - VRIVA;
        AJUSTEIVAEXC += RedondearPar(VRIVAEXC) - VRIVAEXC;
    }
    // 7. Gross.
    const double G = VRBASE + VRIVA + VRICONSUMO + VRIPUU + VRADVA + VRICUI + AJUSTEIVA - (VRIVAEXC + AJUSTEIVAEXC);
    // 8. Prices that include IVA: the base is taken back out of the gross.
    double AJUSTEBASE = 0;
    if (ivaSobreBase && preciosConIva && nTasas == 1 && VRBASE * r != VRIVA) {
        const double b = R2(G / (1 + r));
        AJUSTEBASE = R2(b - VRBASE);
        const double i = R2(G - b);
        AJUSTEIVA = R2(i - VRIVA);
    }
    // 9. Withholdings.
    const bool baseEspecial = esFV && (TB > 0 || AG > 0 || AI > 0);
    const double WB = baseEspecial ? VRBASE - TB - AG + AI : VRBASE;
    double VRRFTE = Rw(WB * retfte / 100);
    if (baseEspecial && preciosConIva && sumAiuBaseN && manejaAiu && AI != 0)
        VRRFTE = Rw(AI * retfte / 100);
    double VRRIVA = Rw((VRIVA + AJUSTEIVA) * retiva / 100);
    double VRRICA = Rw(WB * retica / 1000);
    const double VRRCREE = Rw(WB * retcree / 100);
    // 10. The customer's thresholds.
    bool ceroIca = false, ceroFte = false, ceroIva = false;
    if (esFV) {
        if (umbralIca.isValid() && umbralIca.toDouble() > VRBASE) {
            VRRICA = 0;
            ceroIca = true;
        }
        if (umbralFte.isValid() && umbralFte.toDouble() > VRBASE && !calcSiempreRet &&
            asentandoVentaAbierta(bd, kardexid, asentando) == QLatin1String("S")) {
            VRRFTE = 0;
            ceroFte = true;
        }
        if (umbralIva.isValid() && umbralIva.toDouble() > VRBASE) {
            VRRIVA = 0;
            ceroIva = true;
        }
    }
    const double W = VRRFTE + VRRIVA + VRRICA + VRRCREE;
    // 11. Before discounts.
    const double P = R2(G - W);
    // 12. Purchase net adjustment against the values of the previous computation.
    double AJUSTENETO = proveedorSimplificado ? baseAnt - rfteAnt - ricaAnt - rcreeAnt - totalAnt : 0;
    // 13. Payment split.
    double FPCONTADO = 0, FPCREDITO = 0;
    if (formaPago == QLatin1String("CO")) {
        FPCONTADO = P + AJUSTENETO;
    } else if (formaPago == QLatin1String("CR")) {
        FPCREDITO = P + AJUSTENETO;
    } else {
        db::Query q(&bd);
        q.setSql(QStringLiteral("SELECT SUM(CASE WHEN F.TIPO = '2' THEN 0 ELSE COALESCE(D.VALOR, 0) END), "
                                "SUM(CASE WHEN F.TIPO = '2' THEN COALESCE(D.VALOR, 0) ELSE 0 END) "
                                "FROM DEKARDEXFP D LEFT JOIN FORMAPAGO F ON F.FORMAPAGOID = D.FORMAPAGOID "
                                "WHERE D.KARDEXID = :K"));
        q.setParam(QStringLiteral("K"), kardexid);
        q.open();
        FPCONTADO = q.field(0).asFloat();
        FPCREDITO = q.field(1).asFloat();
    }
    // 14. Discounts and withholding-concept lines.
    static const QStringList kConDescuentos = {QStringLiteral("FC"), QStringLiteral("FV"), QStringLiteral("DC"),
                                               QStringLiteral("DV"), QStringLiteral("PV"), QStringLiteral("CT")};
    const bool conDescuentos = kConDescuentos.contains(codcomp);
    const Descuentos dto = conDescuentos ? leerDescuentos(bd, kardexid) : Descuentos{};
    const double D = dto.sinAU;
    // 15. Net in whole units.
    if (ajustarNeto && conDescuentos) {
        double x = P - D;
        if (autorretenedora) {
            x += (VRRFTE + dto.r) + (VRRCREE + dto.e);
            if (icaPropia)
                x += VRRICA + dto.c;
        } else if (ventaODev) {
            if (creePropia)
                x += VRRCREE + dto.e;
            if (icaPropia)
                x += VRRICA + dto.c;
        }
        AJUSTENETO = RedondearPar(x) - x;
    }
    // 16-17.
    const double TOTAL = R2(P - D);
    const double VRINC = s.inc - s.incAsumido;

    // 18. Kind-specific columns.
    double devoluciones = 0;
    if (autorretenedora)
        devoluciones = VRRFTE + VRRCREE + (icaPropia ? VRRICA : 0);
    else
        devoluciones = (creePropia ? VRRCREE : 0) + (icaPropia ? VRRICA : 0);
    const double T1 = VRBASE + AJUSTEBASE + VRIVA + AJUSTEIVA - (VRIVAEXC + AJUSTEIVAEXC) + VRICONSUMO + VRIPUU +
                      VRADVA + VRICUI;
    QStringList columnas;
    QVariantList valores;
    auto poner = [&](const char* columna, const QVariant& v) {
        columnas << QString::fromLatin1(columna);
        valores << v;
    };
    auto nulo = [](bool hay, const QString& v) { return texto(v, hay); };
    if (ventaODev) {
        poner("VRTOTAL", montoGuardado(T1 + VRINC));
        poner("VRDCTOS", montoGuardado(W + D));
        poner("NETOIVA", montoGuardado(VRIVA + AJUSTEIVA));
        poner("NETO", montoGuardado(T1 - (W + D) + devoluciones + AJUSTENETO + VRINC));
        poner("NETOBASE", montoGuardado(VRBASE + AJUSTEBASE));
        poner("NETOIVAEXC", montoGuardado(VRIVAEXC + AJUSTEIVAEXC));
        poner("NOMDESPACHA", nulo(hayDespacho, nomDespacha));
        poner("NOMVENDEDOR", nulo(hayVendedor, nomVendedor));
        poner("CODVEN", nulo(hayVendedor, nitVendedor));
        poner("ZONATERCERO", nulo(hayZona, zona));
    } else if (codcomp == QLatin1String("FC") || codcomp == QLatin1String("DC")) {
        const bool fc = codcomp == QLatin1String("FC");
        const double DA = dto.todos;
        poner("VRTOTAL", R2(VRBASE + VRIVA + VRICONSUMO + VRADVA + VRICUI + AJUSTEIVA + AJUSTEBASE));
        poner("VRDCTOS", R2(W + DA));
        const double netoIva = VRIVA + AJUSTEIVA;
        poner("NETOIVA", fc && g.BanderaCargada(QStringLiteral("GAJUSIVACOM")) ? RedondearPar(netoIva) : R2(netoIva));
        const double dtoSimpl = fc ? DA - dto.i : DA;
        poner("NETO", R2(proveedorSimplificado ? VRBASE - (VRRFTE + VRRCREE + VRRICA + dtoSimpl) + AJUSTEBASE
                                               : TOTAL + AJUSTENETO));
        poner("NETOBASE", R2(VRBASE + AJUSTEBASE));
        if (fc) {
            // The withholding columns with their concept lines, the "A" and "U" types included.
            Descuentos todos = dto;
            poner("CALVRRFTE", R2(VRRFTE + todos.r));
            poner("CALVRICA", R2(VRRICA + todos.c));
            poner("CALVRIVA", R2(VRRIVA + todos.i));
            poner("CALVRCREE", R2(VRRCREE + todos.e));
        }
    } else if (codcomp == QLatin1String("RE") || codcomp == QLatin1String("RS")) {
        poner("VRTOTAL", R2(VRBASE + VRIVA + VRICONSUMO + AJUSTEIVA + VRIPUU + VRICUI));
        poner("VRDCTOS", R2(W));
        poner("NETOIVA", R2(VRIVA + AJUSTEIVA));
        poner("NETO", R2(T1 - W + devoluciones + AJUSTENETO));
        poner("NOMDESPACHA", nulo(hayDespacho, nomDespacha));
    } else if (codcomp == QLatin1String("PV")) {
        poner("VRTOTAL", R2(VRBASE + VRIVA + VRICONSUMO + AJUSTEIVA + VRICUI));
        poner("VRDCTOS", R2(W));
        poner("NETOIVA", R2(VRIVA + AJUSTEIVA));
        poner("NETO", R2((T1 - VRIPUU) - W + devoluciones + AJUSTENETO));
        QVariant totfact;
        if (g.BanderaCargada(QStringLiteral("GMUESTRAPENDFACT"))) {
            db::Query q(&bd);
            q.setSql(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX WHERE KARDEXID = :K "
                                    "AND COALESCE(CANMAT, 0) - COALESCE(REMTOTFAC, 0) > 0"));
            q.setParam(QStringLiteral("K"), kardexid);
            q.open();
            totfact = q.field(0).asInteger() > 0 ? QStringLiteral("N") : QStringLiteral("S");
        }
        poner("TOTFACT", totfact);
        poner("NOMDESPACHA", nulo(hayDespacho, nomDespacha));
        poner("CODDESPACHAA", nulo(hayDespacho, nitDespacha));
        poner("CERRADO", cerrado ? QStringLiteral("S") : QStringLiteral("N"));
    } else if (codcomp == QLatin1String("PC")) {
        poner("VRTOTAL", R2(VRBASE + VRIVA + VRICONSUMO + AJUSTEIVA));
        poner("VRDCTOS", R2(W));
        poner("NETOIVA", R2(VRIVA + AJUSTEIVA));
        poner("NETO", R2(proveedorSimplificado ? VRBASE - (VRRFTE + VRRCREE + VRRICA) + AJUSTEBASE : TOTAL + AJUSTENETO));
    } else if (codcomp == QLatin1String("CT")) {
        const double vrtotal = VRBASE + VRIVA + VRICONSUMO + AJUSTEBASE + AJUSTEIVA + VRICUI;
        poner("VRTOTAL", R2(vrtotal));
        poner("VRDCTOS", R2(W));
        poner("NETOIVA", R2(VRIVA + AJUSTEIVA));
        poner("NETO", R2(creePropia ? vrtotal - D + VRRCREE + AJUSTENETO : TOTAL + AJUSTENETO));
        poner("NETOBASE", R2(VRBASE + AJUSTEBASE));
    }

    // 19. One update.
    QStringList asignaciones = {
        QStringLiteral("VRBASE"),    QStringLiteral("VRIVA"),      QStringLiteral("VRIVAEXC"),
        QStringLiteral("VRICONSUMO"), QStringLiteral("VRRFTE"),    QStringLiteral("VRRIVA"),
        QStringLiteral("VRRICA"),    QStringLiteral("TOTAL"),      QStringLiteral("VRRCREE"),
        QStringLiteral("AJUSTEIVA"), QStringLiteral("AJUSTENETO"), QStringLiteral("AJUSTEIVAEXC"),
        QStringLiteral("FPCONTADO"), QStringLiteral("FPCREDITO"),  QStringLiteral("AJUSTEBASE"),
        QStringLiteral("VRINC"),     QStringLiteral("VRADVA"),     QStringLiteral("VRIPUU"),
        QStringLiteral("VRICUI")};
    QVariantList vals = {montoGuardado(VRBASE), montoGuardado(VRIVA), montoGuardado(VRIVAEXC),
                         montoGuardado(VRICONSUMO), montoGuardado(VRRFTE), montoGuardado(VRRIVA),
                         montoGuardado(VRRICA), TOTAL, montoGuardado(VRRCREE),
                         R2(AJUSTEIVA), R2(AJUSTENETO), R2(AJUSTEIVAEXC),
                         R2(FPCONTADO), R2(FPCREDITO), R2(AJUSTEBASE),
                         VRINC, VRADVA, VRIPUU, VRICUI};
    asignaciones += columnas;
    vals += valores;
    if (ceroIca) {
        asignaciones << QStringLiteral("RETICA");
        vals << 0.0;
    }
    if (ceroFte) {
        asignaciones << QStringLiteral("RETFTE");
        vals << 0.0;
    }
    if (ceroIva) {
        asignaciones << QStringLiteral("RETIVA");
        vals << 0.0;
    }
    QStringList sets;
    for (int i = 0; i < asignaciones.size(); ++i)
        sets << QStringLiteral("%1 = :P%2").arg(asignaciones[i]).arg(i);
    db::Query u(&bd);
    u.setSql(QStringLiteral("UPDATE KARDEX SET ") + sets.join(QStringLiteral(", ")) +
             QStringLiteral(" WHERE KARDEXID = :K"));
    for (int i = 0; i < vals.size(); ++i)
        u.setParam(QStringLiteral("P%1").arg(i), vals[i]);
    u.setParam(QStringLiteral("K"), kardexid);
    u.execute();
}

} // namespace TDatosFAux
