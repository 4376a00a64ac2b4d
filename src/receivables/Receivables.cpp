#include "receivables/Receivables.h"

#include "receivables/U_DatosCar.h"
#include "services/U_GlobalC.h"

namespace receivables {

void registrar()
{
    // Right after the connection data module and the main form.
    services::registrarModuloCompartido(2, QStringLiteral("TDatosCar"), crearDatosCar, destruirDatosCar);
}

} // namespace receivables
