#pragma once

#include <QString>
#include <functional>

namespace db {
class DataSet;
}

// The item rules of the sales and inventory data module: the item save and delete rules, the item
// code and barcode checks. The item form ("TArticulos") owns the unbound boxes they read.
namespace TDatosFAuxInv {

// Routines of the sales document services that the item save rule calls (tests put stand-ins in
// their place).
struct ServiciosArticulo {
    // Copies the prices of the item's row of the current branch into its rows of the other branches.
    std::function<void(const QString& matid)> CopiarPreciosSucursales;
    // Stock-balance rows of the item in the warehouses of a branch (nothing with more than 10).
    std::function<void(const QString& matid, const QString& sucid)> CrearArticulosBodegas;
};
ServiciosArticulo& serviciosArticulo();

// The item form's name in the owning-form registry; the item rules read its unbound boxes there.
inline const char* const kFormaArticulos = "TArticulos";

// The save rule of an item (TMaterial's BeforePost): checks in a fixed order, each refusal a warning
// that focuses its box and ends with db::Abort; the codes typed in the free boxes become ids; the
// numeric boxes are normalised. A new item, its branch rows, its stock-balance rows and the price
// copy are then written in one transaction (the event "EDIT_ARTADIC" runs after the commit) and the
// post ends with db::Abort with the dataset reopened on the stored item; an edited item's branch
// row is written, its changes audited, and the post goes on.
void MaterialBeforePost(db::DataSet& ds);

// The delete rule of an item: "Eliminar Artículo" (Yes/No), then the item's row deleted by
// statement in its own transaction with its audit line; a refusal names the referring table.
// Always ends with db::Abort (the dataset re-reads).
void EliminarArticulo(db::DataSet& ds);

// True (after its warning) when the code typed in the item form, or the item's barcode, is already
// an item code, a barcode or an extra barcode of another item.
bool ValidarCodigoArticulo(db::DataSet& material);

// True when a posted document line holds the item (its unit factor, and its group across the
// service boundary, may no longer change).
bool ArticuloConMovimientoAsentado(const QString& matid);

// True (after its warning, focus on the barcode box of "TDeMatBarra") when the extra barcode of the
// row is another row's extra barcode, or any item's code or barcode (its own item's included).
bool ValidarCodBarraDetalle(db::DataSet& barras);

// True when the item's size/colour code (size code then colour code) has movements: a stock serial
// of the item with that number, or a line of a posted purchase order with that size/colour.
bool TallaColorEnUso(const QString& matid, const QString& tallaColor);

// The dotted item-group code: two characters and a "." per level, at most 8 characters.
QString FormatearCodigoPuntos(const QString& codigo);

// Normalised text of a price box: thousands separators removed; "" when it is not a number.
bool TextoNumero(const QString& texto, double* valor = nullptr);

} // namespace TDatosFAuxInv
