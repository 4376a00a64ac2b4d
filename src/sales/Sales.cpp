#include "sales/Sales.h"

namespace sales {

void registrar()
{
    // The module's single instances register here as they are built.
}

} // namespace sales
