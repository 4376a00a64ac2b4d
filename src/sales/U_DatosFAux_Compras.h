#pragma once

#include <QString>
#include <functional>

namespace db {
class DataSet;
}
class TDatosF;

// Save rules of purchase invoice lines and of purchase returns (header and lines), with the copy of
// the returned invoice into a return. They read the purchase form "TCompras" and the return form
// "TDevolucionesCompras" through the owning-form registry.
namespace TDatosFAuxInv {

inline const char* const kFormaCompras = "TCompras";
inline const char* const kFormaDevCompras = "TDevolucionesCompras";

// The dialogs the line rules open beyond the batch, serial and size-colour forms (those come from
// sales::dialogosLotes()), installed by the forms that own them (tests install scripted ones).
// While one is missing the rule goes on as if it had been closed at once.
struct DialogosCompras {
    // TModiPrec ("Modificar Precio de Venta").
    std::function<void()> ModificarPrecioVenta;
    // TUnidadAuxiliar for a table and a line id.
    std::function<void(const QString& tabla, const QString& id)> UnidadAuxiliar;
    // Refresh of the return's payment lines (TDatosI.TDDevComprasFP, a dataset of the masters module).
    std::function<void()> RefrescarPagosDevCompras;
    // The return form's current list condition on alias "k"; a new return's list is reopened on it.
    // Unset: the branch's purchase returns.
    std::function<QString()> CondicionDevCompras;
};
DialogosCompras& dialogosCompras();

// Where the purchase invoice typed in the return form was found: "AC" the company database, "AN"
// the previous-year database, anything else not found. The return form leaves it; the header rule
// reads it.
QString& OrigenFacturaCompra();

// The purchase invoice current in TCompras is posted (FECASENTAD read afresh).
bool KardexAsentado();

// Purchase invoice lines (TDCompras). A new line is written with its extension row and the totals in
// one transaction, then the post ends silently; an edited line is posted and applied after the post.
void DComprasBeforePost(db::DataSet& ds);
void DComprasAfterPost(db::DataSet& ds);
void DComprasCalcFields(db::DataSet& ds);

// Purchase return lines (TDDevCompras), the same roads.
void DDevComprasBeforePost(db::DataSet& ds);
void DDevComprasAfterPost(db::DataSet& ds);

// Purchase return header (TDevCompras): a new return is written with its numbering, its link to the
// returned invoice and the copy of that invoice in one transaction; an edited one keeps its link, may
// copy into an empty return, audits its changes and is posted.
void DevComprasBeforePost(db::DataSet& ds);

// Puts these rules into the data module's rule table (and gives the return datasets the handlers that
// reach them when nothing else has).
void InstalarReglasCompras(TDatosF& datos);

} // namespace TDatosFAuxInv
