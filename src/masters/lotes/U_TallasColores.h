#pragma once

#include <QList>
#include <QString>

namespace db {
class DataSet;
}

// Items kept by size and colour (MATERIAL.TIPSERIAL "T"): the size and colour masters' save rules,
// the checks of the variant lists, the barcode of one combination and the stock per combination.
namespace masters::tallas {

// The save rules of TDatosI.TTalla (owning form "TTallas") and TDatosI.TColor ("TColoresFac").
void EnlazarTallas(db::DataSet& tallas);
void EnlazarColores(db::DataSet& colores);

// Raised by the item form while it shows the size/colour stock view (the view offers its filter).
extern bool TallaColorDesdeArticulos;
// The warehouse the lot size/colour dialog hands to the stock view's MostrarMAtid ("" = all).
extern QString BodegaTallaColor;

// The checks of the variant lists dialog ("Aceptar"): the refusal, and in `control` the edit to
// focus ("EdTallas" or "edcolores"); "" when the lists are accepted.
QString VerificarListasVariantes(const QString& tallas, const QString& colores, const QString& matid, bool desdeArticulo,
                                 QString* control);

// One row of the size/colour stock view.
struct FilaTallaColor {
    QString serialId, bodega, nroserial, talla, color, codbarra;
    double valor = 0;
};
// The combinations of an item with their balance per warehouse, ordered by warehouse and code.
// `soloConSaldo` leaves out zero balances; `bodid` restricts to one warehouse; with "GNOCODBARRATC"
// the names come from the code itself, otherwise from the combination's barcode row. One statement.
QList<FilaTallaColor> TallaColorBodega(const QString& matid, const QString& bodid, bool soloConSaldo);
// The view's filter: the rows with balance whose size and/or colour is the one given (a code that
// does not exist is left out of the condition; nothing when neither exists: `ninguno` is set).
QList<FilaTallaColor> FiltrarTallaColor(const QString& matid, const QString& talla, const QString& color, bool* ninguno);

} // namespace masters::tallas
