#include "masters/Masters.h"

#include "services/U_GlobalC.h"

namespace masters {

void crearDatosI();
void destruirDatosI();
void crearDatosArt();
void destruirDatosArt();

void registrar()
{
    // The module's single instances register here as they are built.
    // The item datasets stand beside the sales data module, in its place of the order.
    services::registrarModuloCompartido(5, QStringLiteral("DatosArticulos"), crearDatosArt, destruirDatosArt);
    services::registrarModuloCompartido(6, QStringLiteral("TDatosI"), crearDatosI, destruirDatosI);
}

} // namespace masters
