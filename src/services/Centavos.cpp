#include "services/Centavos.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace services {

long long centavos(double valor)
{
    char texto[40];
    std::snprintf(texto, sizeof texto, "%.15g", valor * 100.0);
    return std::llround(std::strtod(texto, nullptr));
}

} // namespace services
