#include "treasury/Treasury.h"

namespace treasury {

void registrar() {}

} // namespace treasury
