#pragma once

namespace masters {

class TTercerosForma;

// Adds the public-utility tabs and the utility entries of the popup menu to a form of third parties.
void agregarPaginasServPub(TTercerosForma* forma);

// The suspension and meter history lists of one third party (:T its TERID).
extern const char* const kHistorialSuspension;
extern const char* const kHistorialMedidor;

} // namespace masters
