#include "services/U_GlobalC.h"

bool TGlobalC::AsentarComprobante(const QString& movid, bool asentar, bool interactivo)
{
    (void)movid;
    (void)asentar;
    (void)interactivo;
    return false;
}

bool TGlobalC::ComprobanteAsentado(const QString& movid)
{
    (void)movid;
    return false;
}
