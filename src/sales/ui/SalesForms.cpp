#include "sales/ui/SalesForms.h"

#include "sales/U_DialogosVentas.h"
#include "sales/ui/U_AutorizacionSupervisor.h"
#include "sales/ui/U_ConsolaVentas.h"
#include "sales/ui/U_PrefijosFacElec.h"
#include "sales/ui/U_Ventas.h"

#include <memory>

namespace sales {

void registrarFormas()
{
    // The module's forms register here as they are built.
    InstalarDialogoSupervisor([] { return std::make_unique<DialogoSupervisorQt>(); });
    registrarComandosConsola();
    instalarPrefijosFacElec();
    registrarFormaVentas();
}

} // namespace sales
