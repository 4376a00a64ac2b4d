#pragma once

namespace db {
class DataSet;
}
class TDatosF;

// Save rules of sales returns ("DV"): the header (dataset TDevVentas), its creation with the import of
// the returned invoice, and the lines (dataset TDDevVentas).
namespace TDatosFAux {

// The header checks; a new return is then created in one transaction and the post ends silently, a
// stored one keeps its invoice link and audit and is posted by the dataset.
void DevVentasBeforePost(db::DataSet& ds);
// The line checks; a new line is written with its totals and extension in one transaction and the
// post ends silently, a changed line is left to the dataset.
void DDevVentasBeforePost(db::DataSet& ds);

void InstalarReglasDevVentas(TDatosF& datos);

} // namespace TDatosFAux
