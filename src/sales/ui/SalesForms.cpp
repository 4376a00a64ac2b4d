#include "sales/ui/SalesForms.h"

namespace sales {

void registrarFormas()
{
    // The module's forms register here as they are built.
}

} // namespace sales
