#include "masters/Masters.h"

namespace masters {

void registrar()
{
    // The module's single instances register here as they are built.
}

} // namespace masters
