#pragma once

#include "report/Report.h"

#include <QString>

// The reports printed from the form of third parties: the client movement, the supplier movement,
// the items sold to the client in the fiscal year and the public-utility subscriber history. Each
// fills its datasets, loads its template (the company's folder first, then the program's) and
// previews it; the variables of every template printed from the form are answered by name.
namespace informes {

// "XH2" withholds the reports from a user who is not an administrator ("ADM"); false after the
// message.
bool AccesoInformesTercero();

// The variables of the form's reports for the third party `terid`; names it does not know go to
// the shared report variables.
report::VariableTable VariablesTercero(long long terid);

// True when a report was shown. The movement reports unlink their detail datasets afterwards,
// also when nothing was shown.
bool MovimientoCliente(long long terid);
bool MovimientoProveedor(long long terid);
bool VentasDetalladas(long long terid);
bool HistoricoServiciosPublicos(long long terid);

} // namespace informes
