#include "services/U_DatosC_Cuentas.h"

#include "services/U_DatosC.h"

void DatosCuentas::enlazarCuentas(TDatosC& datos)
{
    (void)datos;
}
