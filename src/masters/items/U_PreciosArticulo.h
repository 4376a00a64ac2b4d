#pragma once

#include <QString>

namespace masters {

// The five price lists of an item as the item form shows them: retail and wholesale price boxes and
// the factor boxes, as texts ("1,200.00" with thousands separators).
struct ListasPrecio {
    QString detal[5];
    QString mayor[5];
    QString factor[5];
};

// The amount format of the price boxes: "," thousands and "." decimals whatever the locale.
QString FormatoPrecio(double valor);
// The number in a box, thousands separators removed; 0 when it is no number.
double ValorCaja(const QString& texto);

// The base list: the first list whose factor text is exactly "1"; -1 when none.
int Listabase(const ListasPrecio& l, double* precioBase = nullptr, double* precioMayorBase = nullptr);
// The prices of list n (0 to 4) from its factor over the base list, rounded to `decimales`
// (TLib::Redondear). An empty factor, a factor that is no number, no base list or a base of 0
// compute nothing. True when the list changed.
bool CalcularFactor(ListasPrecio& l, int n, const QString& decimales);
// Every list in order (the form's Factores).
void Factores(ListasPrecio& l, const QString& decimales);
// The retail price of a list whose retail box shows exactly "0.00" from its wholesale price and the
// unit factor (retail units in one wholesale unit), rounded to a whole number, half to even. An
// empty or zero unit factor fills nothing. True when it filled the box.
bool DetalDesdeMayor(ListasPrecio& l, int n, const QString& factorUnidad);

} // namespace masters
