#pragma once

#include <QString>

namespace db {
class Database;
}

namespace masters {

// Gives the NIIF concept of that code to every auxiliary account (code with ".") below the parent
// account `codigoCuenta`, in one bound update in its own transaction. Returns the accounts changed,
// or -1 when no concept has that code (nothing changed).
int AsignarConceptoNiif(db::Database& db, const QString& codigoCuenta, const QString& codigoConcepto);

} // namespace masters
