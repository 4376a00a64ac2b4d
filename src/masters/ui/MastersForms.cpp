#include "masters/ui/MastersForms.h"

namespace masters {

void registrarFormas()
{
    // The module's forms register here as they are built.
}

} // namespace masters
