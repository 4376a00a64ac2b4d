#include "services/U_DatosC_Comprobante.h"

#include "services/U_DatosC.h"

void DatosComprobante::enlazarComprobante(TDatosC& datos)
{
    (void)datos;
}
