#pragma once

namespace db {
class DataSet;
}

namespace masters::combos {

// The save rules of TDatosI.TComboMatInv (owning form "TComboArtInv"): the component required and
// existing, the quantity required; inserted by statement, edits written by statement, deleted by
// statement after "Eliminar Artículo del Combo", each with its audit line.
void EnlazarComboMatInv(db::DataSet& ds);

} // namespace masters::combos
