#include "masters/Masters.h"

#include "services/U_GlobalC.h"

namespace masters {

void crearDatosI();
void destruirDatosI();

void registrar()
{
    // The module's single instances register here as they are built.
    services::registrarModuloCompartido(6, QStringLiteral("TDatosI"), crearDatosI, destruirDatosI);
}

} // namespace masters
