#include "sales/Sales.h"

#include "sales/U_DatosF.h"

#include "services/U_GlobalC.h"

namespace sales {

void registrar()
{
    // The module's single instances register here as they are built.
    services::registrarModuloCompartido(5, QStringLiteral("TDatosF"), crearDatosF, destruirDatosF);
}

} // namespace sales
