#pragma once

#include "script/Value.h"

#include <QVariant>
#include <memory>

namespace db { class Database; }

// A client dataset for scripts over the data layer: SQL with bound parameters, walk, locate, edit
// and post, and apply the changes to the update table. Scripts see it as a class the host adds,
// e.g. q := TConsultaScript.Create; q.SQL := 'select ... where X = :X'; q.Params['X'] := 1; q.Open;
// while not q.Eof do begin s := q['NOMBRE']; q.Next; end; changes go back with UpdateTable,
// KeyFields ("A;B") and ApplyUpdates.
namespace script {

std::shared_ptr<Object> makeDataSetObject(db::Database* database);

QVariant toVariant(const Value& v);
Value fromVariant(const QVariant& v);

} // namespace script
