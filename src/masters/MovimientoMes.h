#pragma once

#include <QString>
#include <optional>

namespace db {
class DataSet;
class Database;
}

namespace masters {

// Debits, credits and balances per period of one account over the working year, from the posted
// voucher lines: one row with CODIGO, NOMBRE, TOTDB00..TOTDB13, TOTCR00..TOTCR13 and
// SALDO00..SALDO13 (00 the opening, 13 the year-end closing). An auxiliary account counts its own
// lines, a parent those of every account below it. With a branch only its vouchers count. No lines
// give no row. The dataset is reset and opened on one grouped statement, every value bound.
void CargarMovimientoMes(db::DataSet& destino, db::Database& db, const QString& codigo, int anio,
                         std::optional<int> sucid);

// The statement itself: of an auxiliary code or a parent, with or without the branch condition.
QString ConsultaMovimientoMes(bool auxiliar, bool conSucursal);

} // namespace masters
