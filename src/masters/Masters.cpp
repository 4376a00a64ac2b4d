#include "masters/Masters.h"

#include "sales/Sales.h"
#include "services/U_GlobalC.h"

namespace masters {

void crearDatosI();
void destruirDatosI();
void crearDatosArt();
void destruirDatosArt();

void registrar()
{
    // Masters builds on the sales module's data and services.
    sales::registrar();
    // The item datasets stand beside the sales data module, in its place of the order.
    services::registrarModuloCompartido(5, QStringLiteral("DatosArticulos"), crearDatosArt, destruirDatosArt);
    services::registrarModuloCompartido(6, QStringLiteral("TDatosI"), crearDatosI, destruirDatosI);
}

} // namespace masters
