#include "sales/U_ImporteGiro.h"

#include "services/U_DatosC.h"

#include "db/Query.h"

namespace sales {

double ImporteDeRango(double vrImporte, bool porcentaje, double valor)
{
    return porcentaje ? vrImporte / 100.0 * valor : vrImporte;
}

std::optional<double> ImporteGiro(double valor)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT VRIMPORTE, MANEJAPORC FROM IMPORTE WHERE RANGOINI <= :V AND RANGOFIN >= :V "
                            "ORDER BY RANGOINI, IMPORTEID"));
    q.setParam(QStringLiteral("V"), valor);
    q.open();
    if (q.eof())
        return std::nullopt;
    return ImporteDeRango(q.field(0).asFloat(), q.field(1).asString().trimmed() == QLatin1String("S"), valor);
}

} // namespace sales
