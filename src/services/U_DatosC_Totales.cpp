#include "services/U_DatosC.h"

bool DatosComprobante::ActualizarDBCR(const QString& movid)
{
    (void)movid;
    return false;
}
