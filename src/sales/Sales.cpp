#include "sales/Sales.h"

#include "sales/U_GlobalF.h"
#include "sales/U_DatosF.h"
#include "sales/U_DatosFAux_Compras.h"
#include "sales/U_DatosFAux_Ventas.h"
#include "sales/U_FuncionesScriptVentas.h"

#include "services/U_GlobalC.h"

namespace sales {

void registrar()
{
    // The module's single instances register here as they are built.
    services::registrarModuloCompartido(kOrdenGlobalF, QStringLiteral("TGlobalF"), crearGlobalF, destruirGlobalF);
    services::registrarModuloCompartido(
        5, QStringLiteral("TDatosF"),
        [] {
            crearDatosF();
            TDatosFAux::InstalarReglasVentas(DatosF());
            TDatosFAuxInv::InstalarReglasCompras(DatosF());
        },
        destruirDatosF);
    services::registrarModuloCompartido(kOrdenGlobalF, QStringLiteral("MotoresVentas"), instalarMotoresVenta,
                                        retirarMotoresVenta);
    services::registrarModuloCompartido(kOrdenGlobalF, QStringLiteral("MotoresDocumentosVenta"), instalarMotoresDocumentos,
                                        retirarMotoresDocumentos);
    services::registrarModuloCompartido(kOrdenGlobalF, QStringLiteral("FuncionesScriptVentas"), InstalarFuncionesScriptVentas,
                                        RetirarFuncionesScriptVentas);
}

} // namespace sales
