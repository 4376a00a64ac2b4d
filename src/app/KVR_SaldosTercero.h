#pragma once

#include <optional>

namespace db {
class DataSet;
class Database;
}

namespace app {

// Month-by-month debits, credits and balances of one account for one third party over a fiscal
// year, from the posted voucher lines: one row with CODIGO, NOMBRE, TOTDB00..TOTDB13,
// TOTCR00..TOTCR13 and SALDO00..SALDO13 (00 the opening, 13 the closing period). With a branch,
// only that branch's vouchers count. An account without movements, or one that does not manage
// third parties, gives its row with zero sums. The dataset is reset and opened on the statement.
void CargarSaldosCuentaTercero(db::DataSet& destino, db::Database& db, int pucid, int anio, int terid,
                               std::optional<int> sucid);

} // namespace app
