#pragma once

namespace db {
class DataSet;
}

namespace masters {

// Entries of the item form's menu that rebuild the stock data of the current item of `material`
// (its MATID and CODIGO); an empty item does nothing. Each tests its own right first.

// "Actualizar Inventario/Costos" (right "X14"): the item's stock and cost rebuilt at the branch,
// costs replayed from 1 January; the audit line says whether the run left warnings.
void RecalcularArticulo(db::DataSet& material);

// "Cambiar Factor Unidad Mayor" (right "X17"): after a warning and the new factor, the item's
// factor and the stock quantities of its wholesale-unit lines change and the item is recalculated,
// all in one transaction that is rolled back when the recalculation leaves warnings.
void CambiarFactorUnidadMayor(db::DataSet& material);

} // namespace masters
