#pragma once

#include <QString>
#include <functional>

namespace masters {

// The stock and price views the item form's menu opens for the current item (they come with the
// stock views and the price views); each shows its window modally. An entry whose view is not
// installed is left out of the menu.
struct VistasArticulo {
    std::function<void(const QString& matid)> TotalesMes;           // monthly totals of all warehouses
    std::function<void(const QString& matid)> ExistenciaBodegas;    // stock per warehouse
    std::function<void(const QString& matid)> SaldoDisponible;      // available balance
    std::function<void(const QString& matid)> PorcentajesUtilidad;  // profit percentages
};
VistasArticulo& vistasArticulo();

} // namespace masters
