#include "masters/ui/MastersForms.h"

#include "app/ui/U_FrmMemoEdit.h"
#include "app/ui/U_GlobalM.h"
#include "masters/Servicios.h"
#include "masters/ui/U_MaestrasPequenas.h"
#include "masters/ui/U_PlanCuentas.h"
#include "masters/ui/U_Piensa.h"
#include "services/U_DatosC.h"
#include "masters/items/U_ArticulosDatos.h"
#include "masters/items/ui/U_Articulos.h"

namespace masters {

void registrarFormas()
{
    // The module's forms register here as they are built.
    app::registrarForma(QStringLiteral("TPlanCuentas"), [] { return new TPlanCuentas(); });

    // The memo editor expands an observation code typed at the end of its text.
    app::TfrmMemoEdit::expandirObservacion() = [](const QString& texto) {
        if (!hasDatosC() || !DatosC().BDActual.isOpen())
            return QString();
        return servicios::ExpandirObservacion(texto);
    };
    app::registrarForma(QStringLiteral("TArticulos"), [] { return new TArticulos(); });
    for (const QString& clase : ClasesPequenas())
        app::registrarForma(clase, [clase] { return CrearPequena(clase); });
    app::registrarForma(QStringLiteral("TPiensa"), [] { return new TPiensaForma(); });
    // A module switch to invoicing or inventory opens the items on the system item.
    app::registrarCambioModulo(QStringLiteral("TArticulos"), [](const QString& modulo) {
        if ((modulo == QLatin1String("FACTURACION") || modulo == QLatin1String("INVENTARIO")) && hasDatosArt())
            DatosArt().CodigoArticuloInicial = QStringLiteral("00");
    });
}

} // namespace masters
