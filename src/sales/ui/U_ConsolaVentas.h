#pragma once

#include <QString>

namespace sales {

// The invoicing console's commands that run sales services (stock rows per warehouse, sales bases
// per product line).
void registrarComandosConsola();

// "ACTBASELINEA": rebuilds the bases per product line of every posted sales invoice and copies
// them to the receivable document of a credit invoice.
void ActualizarBasesLinea();

} // namespace sales
