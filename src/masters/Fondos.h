#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace db {
class Database;
}

namespace masters {

// The date n months after `fecha` (n = 0: the date itself); a day the new month lacks becomes its
// last day (31/01/2024 + 1 = 29/02/2024).
QDate FechaCuota(int n, const QDate& fecha);

// One instalment line: its date, the present value of the payment at that date and the part that
// accrues in its month, both rounded to cents.
struct CuotaFondo {
    QDate fecha;
    double valor = 0;
    double causar = 0;
};

// Payment date, value to accrue (present value of `valor` at `fecha`, full precision) and the lines.
struct CalculoFondo {
    QDate fecpago;
    double valcausar = 0;
    QList<CuotaFondo> cuotas;
};
CalculoFondo CalcularCuotas(double valor, double tasa, int cuotas, const QDate& fecha);

enum class ResultadoCalculo { Calculado, SinProyeccion, Asentada };

// Rebuilds the instalment lines of a stored projection from its value, rate, instalments and date
// (payment date and value to accrue written with them), in one transaction. A posted projection is
// refused with a warning and keeps its lines.
ResultadoCalculo CalcularFondo(db::Database& db, int fondoid);

// Posts (asentar) or reverses a projection as a ledger voucher of its own kind, prefix and number,
// inside the caller's transaction; reasons are shown as the voucher posting shows them. True when
// done; the caller rolls back on false.
bool AsentarFondo(const QString& fondoid, bool asentar, bool interactivo);

// The projection form's posting and reversal: the checks (lines, prefix, state in the database,
// period lock, a date after today confirmed, the "ASEN_FONDO" and "REVE_FONDO" vetoes), the warnings
// file and one transaction around AsentarFondo. `filaAsentada` is the state the caller shows, so a
// row changed by another user is told apart. True when the projection changed state.
bool AsentarProyeccion(int fondoid, bool filaAsentada);
bool ReversarProyeccion(int fondoid, bool filaAsentada);

} // namespace masters
