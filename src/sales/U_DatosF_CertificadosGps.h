#pragma once

class TDatosF;

namespace sales {

// The rules of the supplier certificates charged to sales lines (TDekardexCP, form "TRegCP") and of
// the GPS companies (TEmpresaGPS, form "TEmpresaGPS").
void EnlazarCertificadosGps(TDatosF& d);

} // namespace sales
