#pragma once

#include <QString>
#include <QVariant>

namespace db {
class Database;
}

// Rules of the chart-of-accounts form that need no screen.
namespace masters::plan {

// A parent account just saved hands its DIAN concept down when the concept is set and differs
// from the one it had when the edit began.
bool HeredaConcDian(const QString& codigo, const QVariant& anterior, const QVariant& nuevo);
// Sets the DIAN concept of the account and of every account below it: one update in a
// transaction of its own, code and key bound. Gives the number of accounts changed.
int HeredarConcDian(db::Database& bd, const QString& codigo, int concDianId);
// Ticking the subledger by third party asks first, except on the groups 13, 22, 23 and 31.
bool PreguntaTerceros(const QString& codigo);
// A change of code that turns a parent account into an auxiliary one or the reverse.
bool CambioDeNivel(const QString& anterior, const QString& nuevo);
// The "." key is taken in a code only after six characters and only once.
bool AceptaPunto(const QString& codigo);

} // namespace masters::plan
