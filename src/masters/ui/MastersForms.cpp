#include "masters/ui/MastersForms.h"

#include "app/ui/U_GlobalM.h"
#include "masters/items/U_ArticulosDatos.h"
#include "masters/items/ui/U_Articulos.h"

namespace masters {

void registrarFormas()
{
    // The module's forms register here as they are built.
    app::registrarForma(QStringLiteral("TArticulos"), [] { return new TArticulos(); });
    // A module switch to invoicing or inventory opens the items on the system item.
    app::registrarCambioModulo(QStringLiteral("TArticulos"), [](const QString& modulo) {
        if ((modulo == QLatin1String("FACTURACION") || modulo == QLatin1String("INVENTARIO")) && hasDatosArt())
            DatosArt().CodigoArticuloInicial = QStringLiteral("00");
    });
}

} // namespace masters
