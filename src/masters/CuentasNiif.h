#pragma once

#include <QString>
#include <functional>

namespace db {
class DataSet;
}

namespace masters {

// The accounts of a NIIF report line (REPUCREPNIIF) on the owning form "TCuentaInforNIIF": the code
// typed in "EdcodPuc" must be an account of the chart; the row takes its key, the operation "+" and
// the line that `item` gives. A new row is inserted by statement; a changed one is written by its own
// statement before the post. Account code and name are shown for every row.
void EnlazarCuentasNiif(db::DataSet& ds, std::function<QString()> item);

// The statement that lists the accounts of lines joined with their account, ending in a condition.
QString ConsultaCuentasNiif();

} // namespace masters
