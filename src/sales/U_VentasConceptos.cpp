#include "sales/U_VentasConceptos.h"

#include "sales/U_DatosFAux.h"

#include "db/Query.h"
#include "services/U_DatosC.h"

namespace ventas {

namespace {

ConceptoRetencion vcLeer(const QString& where, const QVariant& valor)
{
    ConceptoRetencion c;
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT CONCID, CODIGO, DESCRIP, RETTIPO FROM CONCEPTO WHERE ") + where);
    q.setParam(QStringLiteral("V"), valor);
    q.open();
    if (!q.eof()) {
        c.encontrado = true;
        c.concid = q.field(0).asInt64();
        c.codigo = q.field(1).asString().trimmed();
        c.descrip = q.field(2).asString().trimmed();
        c.rettipo = q.field(3).asString().trimmed();
    }
    return c;
}

double vcPorcentaje(const QString& sql, const QString& codigo)
{
    if (codigo.trimmed().isEmpty())
        return 0;
    db::Query q(&DatosC().BDActual);
    q.setSql(sql);
    q.setParam(QStringLiteral("C"), codigo.trimmed());
    q.open();
    return q.eof() ? 0.0 : q.field(0).asFloat();
}

} // namespace

bool ConceptoDeRetencion(const QString& rettipo)
{
    return rettipo.size() == 1 && QStringLiteral("RICEBFAU").contains(rettipo);
}

ConceptoRetencion LeerConcepto(const QString& codigo)
{
    if (codigo.trimmed().isEmpty())
        return {};
    return vcLeer(QStringLiteral("CODIGO = :V"), codigo.trimmed());
}

ConceptoRetencion LeerConceptoId(long long concid)
{
    return vcLeer(QStringLiteral("CONCID = :V"), concid);
}

double ValorConcepto(const QString& rettipo, double base, double porcentaje, bool entero)
{
    const double divisor = rettipo.trimmed() == QLatin1String("C") ? 1000.0 : 100.0;
    return TDatosFAux::Redondear(entero ? 0 : 2, porcentaje * base / divisor);
}

double PorcentajeIca(const QString& codica)
{
    return vcPorcentaje(QStringLiteral("SELECT PORCICA FROM TIPOICA2 WHERE CODICA = :C"), codica);
}

double PorcentajeCree(const QString& codcree)
{
    return vcPorcentaje(QStringLiteral("SELECT PORCREE FROM TIPOCREE WHERE CODCREE = :C"), codcree);
}

} // namespace ventas
