#pragma once

#include "report/Report.h"

#include <QString>
#include <QStringList>

class TGlobalC;
class TDatosC;

// The shared report of the services module: the variables every template of the module may ask
// for, the users' prefix and payment-form lists, and the ledger voucher printing.
namespace services {

// True when `item`, trimmed, equals one of the comma-separated entries of `lista` exactly (letter
// case and inner blanks count); an empty list answers `siVacia`.
bool EnListaComas(const QString& lista, const QString& item, bool siVacia);

// The user's allowed prefixes (empty: all), excluded prefixes (empty: none) and payment forms.
bool PrefijoEnCadena(const QString& prefijosPermitidos, const QString& prefijo);
bool PrefijoExceptuado(const QString& prefijosExceptuados, const QString& prefijo);
// Reads GFPPERMITIDAS of the logged-in user at each call.
bool FormaPagoPermitida(TGlobalC& g, const QString& formaPago);

// Report parameters 1 to 50 that scripts set for the next template.
QStringList& ParametrosReporte();

// Answers the module's report variables by exact name from the current row of QGeneral and the
// module's values; false leaves the template's own value. Errors of the database and a missing
// column of the row pass to the engine, which ends the print with them.
bool ReportGetValue(TGlobalC& g, TDatosC& d, const QString& name, QVariant& value);
report::VariableTable VariablesReporte(TGlobalC& g, TDatosC& d);

// The template folders: the company-specific folder under the program folder, then the program folder.
report::TemplateFolders CarpetasReportes(const TGlobalC& g);

// Copies the program's stock templates into `carpeta` where a file of that name is not already
// there (a user's edited copy is kept); returns the names copied.
QStringList InstalarReportes(const QString& carpeta);

// Previews the ledger voucher of that kind, prefix and number (lines of every branch). When the
// template is in neither folder the user is warned and nothing else happens.
void ImprimirComprobante(TGlobalC& g, TDatosC& d, const QString& codComp, const QString& codPrefijo, const QString& numero);

} // namespace services
