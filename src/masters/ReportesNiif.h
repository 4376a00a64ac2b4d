#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Database;
}

namespace masters {

// The item codes a formula names: cut at "(", ")", "+" and "-" (any other character, a blank
// included, belongs to the code); empty pieces are skipped. "(A1+A2)-A3" names A1, A2 and A3.
QStringList ItemsFormula(const QString& formula);
// The first code of the formula that is no item of that report; "" when all exist.
QString ItemFaltante(db::Database& db, int reportid, const QString& formula);

// The code proposed for a new report: the next of the highest code, "001" for the first.
QString SiguienteCodigoReporte(db::Database& db);

// Copies a report under the next code with its items and, for accumulating items, their accounts,
// in one transaction; the new report's key, or 0 when nothing was copied (rolled back whole).
int CopiarReporteNiif(db::Database& db, int reportid);

// Deletes a report with its items and their accounts in one transaction; false when the server
// refused it (nothing deleted).
bool EliminarReporteNiif(db::Database& db, int reportid);

} // namespace masters
