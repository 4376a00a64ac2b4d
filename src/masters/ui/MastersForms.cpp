#include "masters/ui/MastersForms.h"

#include "app/ui/U_GlobalM.h"
#include "masters/ui/U_PlanCuentas.h"

namespace masters {

void registrarFormas()
{
    // The module's forms register here as they are built.
    app::registrarForma(QStringLiteral("TPlanCuentas"), [] { return new TPlanCuentas(); });
}

} // namespace masters
