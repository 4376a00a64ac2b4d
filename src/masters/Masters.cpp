#include "masters/Masters.h"

#include "masters/DatosFondos.h"
#include "masters/DatosNiif.h"
#include "services/U_GlobalC.h"

namespace masters {

void registrar()
{
    // The module's single instances register here as they are built.
    // The NIIF structures' datasets sit beside the connection data module, right after it.
    services::registrarModuloCompartido(0, QStringLiteral("TDatosNiif"), crearDatosNiif, destruirDatosNiif);
    services::registrarModuloCompartido(0, QStringLiteral("TDatosFondos"), crearDatosFondos, destruirDatosFondos);
}

} // namespace masters
