#pragma once

namespace db {
class DataSet;
}

namespace masters {

// The save rules of the item departments (owning form "TDeptoArt": the system department "00"
// is never edited) and of the item brands (owning form "TMarcaArticulo": code and description
// required, rows written and deleted by statement, edit start and cancel audited).
void EnlazarDeptos(db::DataSet& deptos);
void EnlazarMarcas(db::DataSet& marcas);
// The item lines (owning form "TLineaMat"): a code is required; percentages are stored as typed.
void EnlazarLineas(db::DataSet& lineas);

} // namespace masters
