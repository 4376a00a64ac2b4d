#pragma once

// Money to the cent. Amounts are kept as binary doubles, so 1.005 is stored as 1.00499999... and a
// sum of hundredths drifts; rounding works on the amount as it reads in decimal.
namespace services {

// Whole cents, half away from zero: the product is taken at 15 significant digits first, so 1.005
// gives 101, 0.1 + 0.2 gives 30 and 999.995 gives 100000.
long long centavos(double valor);

// The amount rounded to two decimals the same way.
inline double redondear2(double valor)
{
    return static_cast<double>(centavos(valor)) / 100.0;
}

} // namespace services
