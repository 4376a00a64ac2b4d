#pragma once

#include <QString>

// The public sale prices and the profit percentages of an item (read-only views).
namespace masters::precios {

struct DatosPVP {
    double precio[5] = {0, 0, 0, 0, 0};
    double precioM[5] = {0, 0, 0, 0, 0};
    double descuento[5] = {0, 0, 0, 0, 0};
    double existenc = 0, factor = 0;
};
struct TextosPVP {
    QString precioLista, descuento[5], pvp[5], existencia;
};
// The labels of the public price view: in the wholesale unit (`mayor`) the wholesale prices and the
// stock divided by the factor (0 when the factor is not above 0).
TextosPVP CalcularPVP(const DatosPVP& d, bool mayor);
// The item's figures at the current branch (zeros without a branch row).
DatosPVP LeerPVP(const QString& matid);

// The margin of a price over a cost, "#,##0.00": "0.00" for a price of 0; with prices including
// VAT the VAT is taken out of the price first (a missing rate counts as 0).
QString Margen(double precio, double costo, bool precioIncluyeIva, double porcIva);

struct DatosUtilidad {
    double costo = 0, ultimoCosto = 0, precio[5] = {0, 0, 0, 0, 0};
    double porcIva = 0;
};
DatosUtilidad LeerUtilidad(const QString& matid);

} // namespace masters::precios
