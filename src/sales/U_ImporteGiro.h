#pragma once

#include <optional>

namespace sales {

// The fee of one range: a fixed amount, or a percentage of the order value.
double ImporteDeRango(double vrImporte, bool porcentaje, double valor);
// The fee of a money order of that value: the first range (by lower bound) that contains it;
// nothing when no range does.
std::optional<double> ImporteGiro(double valor);

} // namespace sales
