#pragma once

#include <QString>

namespace db {
class DataSet;
}

namespace masters {

// The statement that lists the locations of items (location, warehouse and item joined), ending in
// a condition, so the form and the filtered insert add theirs with AND.
QString ConsultaUbicacionxBod();

// The save rules of the item locations per warehouse (TDatosI.TUbicacionxBod) on the owning form
// "TUbicacionxBod": the warehouse typed in "EdBodega" must exist and its key is stored, the location
// is required; inserts by statement reopen the item's rows in that warehouse; edits audit a changed
// warehouse or location and are written by statement; deletes are confirmed and done by statement.
void EnlazarUbicaciones(db::DataSet& ubicaciones);

} // namespace masters
