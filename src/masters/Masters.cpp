#include "masters/Masters.h"

#include "masters/DatosFondos.h"
#include "masters/DatosNiif.h"
#include "masters/items/U_ListaPrecios.h"
#include "masters/Servicios.h"
#include "masters/datosi/U_DatosI.h"
#include "receivables/Receivables.h"
#include "sales/Sales.h"
#include "sales/U_DatosF.h"
#include "sales/U_DatosFAux_Compras.h"
#include "services/U_GlobalC.h"

namespace masters {

void crearDatosI();
void destruirDatosI();

namespace {
// The sales data module's third-party write-back renumbers routes through the masters' services.
void instalarGanchosDatosF()
{
    if (!hasDatosF())
        return;
    DatosF().RenumerarRuta = [](const QString& zona, const QString& terid) { servicios::RenumerarRuta(zona, terid); };
    DatosF().VerificarDigitoVerif = [](const QString& nit) { return servicios::verificaDigitoVerif(nit); };
    // The purchase return's payment lines live in the inventory data module.
    TDatosFAuxInv::dialogosCompras().RefrescarPagosDevCompras = [] {
        if (hasDatosI() && DatosI().TDDevComprasFP.isActive())
            DatosI().TDDevComprasFP.refresh();
    };
}
void quitarGanchosDatosF() {}
} // namespace

void registrar()
{
    // Masters builds on the sales module's data and services.
    sales::registrar();
    // ... and on the receivables data module (concepts, banks, concept groups).
    receivables::registrar();
    services::registrarModuloCompartido(5, QStringLiteral("GanchosDatosF"), instalarGanchosDatosF, quitarGanchosDatosF);
    services::registrarModuloCompartido(6, QStringLiteral("TDatosI"), crearDatosI, destruirDatosI);
    // The NIIF structures' datasets sit beside the connection data module, right after it.
    services::registrarModuloCompartido(0, QStringLiteral("TDatosNiif"), crearDatosNiif, destruirDatosNiif);
    services::registrarModuloCompartido(0, QStringLiteral("TDatosFondos"), crearDatosFondos, destruirDatosFondos);
    services::registrarModuloCompartido(0, QStringLiteral("TDatosListaPre"), crearDatosListaPre, destruirDatosListaPre);
}

} // namespace masters
