#include "modules/Modules.h"

#include "industry/Industry.h"
#include "industry/ui/IndustryForms.h"
#include "masters/Masters.h"
#include "masters/ui/MastersForms.h"
#include "receivables/Receivables.h"
#include "sales/Sales.h"
#include "sales/ui/SalesForms.h"

namespace modules {

void registrarTodo()
{
    // Lower modules first: masters and industry build on sales.
    sales::registrar();
    receivables::registrar();
    masters::registrar();
    industry::registrar();
    sales::registrarFormas();
    masters::registrarFormas();
    industry::registrarFormas();
}

} // namespace modules
