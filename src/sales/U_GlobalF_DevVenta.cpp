#include "sales/U_GlobalF.h"

bool TGlobalF::AsentarDevVenta(const QString&, bool, bool, bool) { return false; }
bool TGlobalF::ComprobanteDevVenta(bool, bool, const QString&) { return false; }
bool TGlobalF::DocumentoCarteraDevVenta(bool, bool, const QString&) { return false; }
