#pragma once

#include <QVariant>

namespace services {

// Key of the row the last record insert of this process stored (the dataset's first field, as the
// database assigned it); null when that insert had no such key. Read right after the insert.
QVariant ultimaLlaveInsertada();

} // namespace services
