#pragma once

namespace db {
class DataSet;
}

namespace masters {

// The save rules of the NIIF report headers (owning form "TReportesNIIF": a code already used is
// refused; a delete first removes the accounts of the report's lines) and of their lines (the same
// form's line controls give the current/non-current class and the two kinds; a calculated line's
// formula may only name lines of its report). The lines dataset is a detail of the headers.
void EnlazarReportesNiif(db::DataSet& reportes, db::DataSet& lineas);

} // namespace masters
