#pragma once

#include <QDate>
#include <QString>

// The save, total and validation bodies the sales data module's handlers call.
namespace TDatosFAux {

// Recomputes every amount of an unposted KARDEX document from its stored lines, discount lines and
// payment lines and stores them with one update; a posted document is left as it is. Database
// errors reach the caller.
void CalcularTotalesKdx(const QString& kardexid, const QString& codcomp, double retfte, double retiva,
                        double retica, double retcree);

// Rounding of the totals: to `decimales` with halves away from zero, and to a whole number with
// halves to the even neighbour; both read the value as it stands to 15 significant digits.
double Redondear(int decimales, double valor);
double RedondearPar(double valor);

// A self-withholding holds for a document dated `fecha` when its flag is on and its date setting is
// empty or a valid day/month/year strictly earlier than the document.
bool AutorretencionVigente(bool bandera, const QString& fechaAjuste, const QDate& fecha);

} // namespace TDatosFAux
