#include "services/U_DatosC_Centros.h"

#include "services/U_DatosC.h"

void DatosCentros::enlazarCentros(TDatosC& datos)
{
    (void)datos;
}
