#include "industry/Industry.h"

#include "sales/Sales.h"

namespace industry {

void registrar()
{
    // The meter history is recorded for the subscribers of the sales data module's third parties.
    sales::registrar();
}

} // namespace industry
