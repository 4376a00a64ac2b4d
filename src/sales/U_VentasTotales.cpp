#include "sales/U_VentasTotales.h"

#include "sales/U_DatosFAux.h"
#include "sales/U_VentasLinea.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "db/Query.h"

#include <cmath>

namespace ventas {

namespace {

bool vtSi(const QString& v)
{
    return v.trimmed().compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
}

double vtSuma(const QString& sql, long long kardexid, const QString& articulo = QString())
{
    db::Query q(&DatosC().BDActual);
    q.setSql(sql);
    q.setParam(QStringLiteral("K"), kardexid);
    if (!articulo.isNull())
        q.setParam(QStringLiteral("ART"), articulo);
    q.open();
    const double v = q.eof() ? 0.0 : q.field(0).asFloat();
    q.close();
    return v;
}

} // namespace

QString Miles(double valor, int decimales)
{
    const double r = TDatosFAux::Redondear(decimales, valor);
    QString t = QString::number(std::fabs(r), 'f', decimales);
    const int punto = t.indexOf(QLatin1Char('.'));
    QString entero = punto < 0 ? t : t.left(punto);
    const QString fraccion = punto < 0 ? QString() : t.mid(punto);
    for (int i = entero.size() - 3; i > 0; i -= 3)
        entero.insert(i, QLatin1Char(','));
    return (r < 0 ? QStringLiteral("-") : QString()) + entero + fraccion;
}

Retenciones CalcularRetenciones(const EntradaRetenciones& e)
{
    Retenciones r;
    const int dec = e.redondearRet ? 0 : 2;
    const double base = e.vrbase - e.basePropina - e.baseGrupoAiu + e.baseArticuloAiu;
    r.vrrfte = TDatosFAux::Redondear(dec, e.retfte / 100 * base);
    r.vrrcree = TDatosFAux::Redondear(dec, e.retcree / 100 * base);
    r.vrriva = TDatosFAux::Redondear(dec, e.retiva / 100 * (e.vriva + e.ajusteiva));
    r.vrrica = TDatosFAux::Redondear(dec, e.retica / 1000 * base);  // per mille

    double conceptos = 0;
    for (auto it = e.conceptos.cbegin(); it != e.conceptos.cend(); ++it)
        if (it.key() != QLatin1Char('F') && it.key() != QLatin1Char('A') && it.key() != QLatin1Char('U'))
            conceptos += it.value();
    const double fuente = r.vrrfte + e.conceptos.value(QLatin1Char('R'));
    const double ica = r.vrrica + e.conceptos.value(QLatin1Char('C'));
    const double cree = r.vrrcree + e.conceptos.value(QLatin1Char('E'));

    const double retenciones = r.vrrfte + r.vrrica + r.vrrcree + r.vrriva;
    r.total = TDatosFAux::Redondear(2, e.vrtotal - retenciones - conceptos) - e.vrivaexc;
    r.vrdctos = TDatosFAux::Redondear(2, retenciones + conceptos);

    if (e.ajustarNeto) {
        double s = r.total;
        if (e.empresaAutorretenedora) {
            s += fuente + cree;
            if (e.autoIca)
                s += ica;
        } else {
            if (e.autoCree)
                s += cree;
            if (e.autoIca)
                s += ica;
        }
        r.ajusteneto = TDatosFAux::RedondearPar(s) - s;
        if (std::fabs(r.ajusteneto) < 1e-9)
            r.ajusteneto = 0;
    }
    return r;
}

void CalcularRetenciones(db::DataSet& enc)
{
    TGlobalC& gc = GlobalC();
    auto n = [&enc](const char* c) { return enc.field(QString::fromLatin1(c)).asFloat(); };
    EntradaRetenciones e;
    e.vrbase = n("VRBASE");
    e.vriva = n("VRIVA");
    e.ajusteiva = n("AJUSTEIVA");
    e.vrtotal = n("VRTOTAL");
    e.vrivaexc = n("VRIVAEXC");
    e.retfte = n("RETFTE");
    e.retcree = n("RETCREE");
    e.retiva = n("RETIVA");
    e.retica = n("RETICA");

    QString redondear = gc.LeerVariable(QStringLiteral("GREDONDEARRETFAC"));
    if (redondear.trimmed().isEmpty() && !gc.ExisteRegistro(QStringLiteral("GREDONDEARRETFAC"), QStringLiteral("VARIOS"),
                                                            QStringLiteral("VARIAB"))) {
        gc.GrabarVariable(QStringLiteral("GREDONDEARRETFAC"), QStringLiteral("N"));
        redondear = QStringLiteral("N");
    }
    e.redondearRet = vtSi(redondear);
    e.ajustarNeto = vtSi(gc.LeerVariable(QStringLiteral("GAJUSTARNETO")));
    e.empresaAutorretenedora = gc.BanderaCargada(QStringLiteral("GNITTEREMP"));
    const QDate fecha = enc.field(QStringLiteral("FECHA")).asDate();
    e.autoIca = TDatosFAux::AutorretencionVigente(vtSi(gc.LeerVariable(QStringLiteral("GEMPAUTOICA"))),
                                                  gc.LeerVariable(QStringLiteral("FECAUTOICA")), fecha);
    e.autoCree = TDatosFAux::AutorretencionVigente(vtSi(gc.LeerVariable(QStringLiteral("GEMPAUTOCREE"))),
                                                   gc.LeerVariable(QStringLiteral("FECAUTOCREE")), fecha);

    const bool guardado = !enc.field(QStringLiteral("KARDEXID")).isNull();
    const long long kardexid = enc.field(QStringLiteral("KARDEXID")).asInt64();
    if (guardado) {
        const QString artPropina = gc.LeerVariable(QStringLiteral("GARTPROPINA")).trimmed();
        if (vtSi(gc.LeerVariable(QStringLiteral("GMANEJAPROPINA"))) &&
            gc.LeerVariable(QStringLiteral("GPROPCOMOART")).trimmed() != QLatin1String("N") && !artPropina.isEmpty())
            e.basePropina = vtSuma(QStringLiteral("SELECT SUM(D.PRECIOBASE) FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = "
                                                  "D.MATID WHERE D.KARDEXID = :K AND M.CODIGO = :ART"),
                                   kardexid, artPropina);
        const QString artAiu = gc.LeerVariable(QStringLiteral("GARTICULOAIU")).trimmed();
        if (vtSi(gc.LeerVariable(QStringLiteral("GMANAIU"))) && !artAiu.isEmpty()) {
            const double lineasAiu = vtSuma(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = "
                                                           "D.MATID WHERE D.KARDEXID = :K AND M.CODIGO = :ART"),
                                            kardexid, artAiu);
            if (lineasAiu > 0) {
                e.baseGrupoAiu = vtSuma(
                    QStringLiteral("SELECT SUM(D.PRECIOBASE * D.CANLISTA) FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = "
                                   "D.MATID JOIN GRUPMAT G ON G.GRUPMATID = M.GRUPMATID WHERE D.KARDEXID = :K "
                                   "AND G.CODIGO STARTING WITH '00.' AND M.CODIGO <> :ART"),
                    kardexid, artAiu);
                if (gc.LeerVariable(QStringLiteral("GSUMAIUBASE")).trimmed() == QLatin1String("N"))
                    e.baseArticuloAiu = vtSuma(QStringLiteral("SELECT SUM(D.PRECIOBASE * D.CANLISTA) FROM DEKARDEX D JOIN "
                                                              "MATERIAL M ON M.MATID = D.MATID WHERE D.KARDEXID = :K AND "
                                                              "M.CODIGO = :ART"),
                                               kardexid, artAiu);
            }
        }
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("SELECT C.RETTIPO, SUM(D.VALORDTO) FROM DEKARDEXDTO D JOIN CONCEPTO C ON C.CONCID = "
                                "D.CONCID WHERE D.KARDEXID = :K GROUP BY C.RETTIPO"));
        q.setParam(QStringLiteral("K"), kardexid);
        q.open();
        while (!q.eof()) {
            const QString tipo = q.field(0).asString().trimmed().toUpper();
            e.conceptos[tipo.isEmpty() ? QLatin1Char('N') : tipo.at(0)] += q.field(1).asFloat();
            q.next();
        }
        q.close();
    }

    const Retenciones r = CalcularRetenciones(e);
    enc.field(QStringLiteral("VRRFTE")).setValue(r.vrrfte);
    enc.field(QStringLiteral("VRRCREE")).setValue(r.vrrcree);
    enc.field(QStringLiteral("VRRIVA")).setValue(r.vrriva);
    enc.field(QStringLiteral("VRRICA")).setValue(r.vrrica);
    enc.field(QStringLiteral("TOTAL")).setValue(r.total);
    enc.field(QStringLiteral("VRDCTOS")).setValue(r.vrdctos);
    enc.field(QStringLiteral("AJUSTENETO")).setValue(r.ajusteneto);
}

bool MostrarEditorPrecioBase(const QString& vrUnidad, const QString& cantidad)
{
    bool ok1 = false, ok2 = false;
    const double p = NumeroTecleado(vrUnidad, &ok1);
    const double c = NumeroTecleado(cantidad, &ok2);
    return ok1 && ok2 && p == 0 && c == 0;
}

double TotalFormasPago(long long kardexid)
{
    return vtSuma(QStringLiteral("SELECT SUM(VALOR) FROM DEKARDEXFP WHERE KARDEXID = :K"), kardexid);
}

double DiferenciaFormasPago(const QString& formaPago, double neto, double totalFP)
{
    if (formaPago.trimmed() != QLatin1String("MU"))
        return 0;
    // The total is read back as shown (two decimals), as the label holds it.
    return TDatosFAux::Redondear(2, neto - TDatosFAux::Redondear(2, totalFP));
}

} // namespace ventas
