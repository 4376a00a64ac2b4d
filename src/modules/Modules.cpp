#include "modules/Modules.h"

#include "masters/Masters.h"
#include "masters/ui/MastersForms.h"
#include "receivables/Receivables.h"
#include "sales/Sales.h"
#include "sales/ui/SalesForms.h"

namespace modules {

void registrarTodo()
{
    // Lower modules first: masters builds on sales.
    sales::registrar();
    receivables::registrar();
    masters::registrar();
    sales::registrarFormas();
    masters::registrarFormas();
}

} // namespace modules
