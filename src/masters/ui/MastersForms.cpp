#include "masters/ui/U_CompanerosTerceros.h"
#include "masters/ui/MastersForms.h"

#include "app/ui/U_FrmMemoEdit.h"
#include "app/ui/U_GlobalM.h"
#include "masters/Servicios.h"
#include "masters/ui/U_MaestrasPequenas.h"
#include "masters/ui/U_MaestrasTerceros.h"
#include "masters/ui/U_Clasificacion.h"
#include "masters/ui/U_Rutas.h"
#include "masters/ui/U_FuerzaVentas.h"
#include "masters/ui/U_PlanCuentas.h"
#include "masters/ui/U_CenxCta.h"
#include "masters/ui/U_GrupoConNIIF.h"
#include "masters/ui/U_ConceSARLAFT.h"
#include "masters/ui/U_EstructuraResulIntegral.h"
#include "masters/ui/U_NotasNIIF.h"
#include "masters/ui/U_Fondos.h"
#include "masters/ui/U_ReportesNIIF.h"
#include "masters/ui/U_Piensa.h"
#include "masters/ui/U_Bancos.h"
#include "masters/ui/U_Conceptos.h"
#include "masters/ui/U_ConsolaArticulos.h"
#include "masters/ui/U_GrupoCon.h"
#include "masters/ui/U_FormaPago.h"
#include "masters/ui/U_Prefijo.h"
#include "masters/ui/U_Sucursal.h"
#include "masters/ui/U_Terceros.h"
#include "masters/ui/U_RepTercerosComun.h"
#include "services/U_DatosC.h"
#include "sales/U_DatosF.h"
#include "masters/items/ui/U_Articulos.h"
#include "masters/items/ui/U_Bodegas.h"
#include "masters/items/ui/U_UbicacionxBod.h"
#include "masters/items/ui/U_MedidasArt.h"
#include "masters/items/U_CompanerosArticulo.h"
#include "masters/items/ui/U_DeptoArt.h"
#include "masters/items/ui/U_LineasArt.h"
#include "masters/items/ui/U_GContableArt.h"
#include "masters/items/ui/U_GpArticulos.h"
#include "masters/lotes/ui/LotesForms.h"
#include "masters/items/ui/U_ListaPrecios.h"

#include <QApplication>

namespace masters {

void registrarFormas()
{
    registrarFormasCompaneros();
    // The module's forms register here as they are built.
    app::registrarForma(QStringLiteral("TPlanCuentas"), [] { return new TPlanCuentas(); });
    app::registrarForma(QStringLiteral("TGrupoConNIIF"), [] { return new TGrupoConNIIF(); });
    app::registrarForma(QStringLiteral("TCenxCta"), [] { return new TCenxCta(); });
    app::registrarForma(QStringLiteral("TNotasNIIF"), [] { return new TNotasNIIF(); });
    app::registrarForma(QStringLiteral("TConceSARLAFT"), [] { return new TConceSARLAFT(); });
    app::registrarForma(QStringLiteral("TEstructuraResulIntegral"), [] { return new TEstructuraResulIntegral(); });
    app::registrarForma(QStringLiteral("TFrmFondos"), [] { return new TFrmFondos(); });
    app::registrarForma(QStringLiteral("TReportesNIIF"), [] { return new TReportesNIIF(); });

    // The memo editor expands an observation code typed at the end of its text.
    app::TfrmMemoEdit::expandirObservacion() = [](const QString& texto) {
        if (!hasDatosC() || !DatosC().BDActual.isOpen())
            return QString();
        return servicios::ExpandirObservacion(texto);
    };
    app::registrarForma(QStringLiteral("TArticulos"), [] { return new TArticulos(); });
    app::registrarForma(QStringLiteral("TBodegas"), [] { return new TBodegas(); });
    // The item form's "Ubicación por Bodega" entry shows the item's locations.
    companerosArticulo().UbicacionBodega = [](const QString& matid) {
        TUbicacionxBod::Mostrar(matid, QApplication::activeWindow());
    };
    app::registrarForma(QStringLiteral("TConCertProv"), [] { return new TConCertProv(); });
    app::registrarForma(QStringLiteral("TMedidas"), [] { return new TMedidas(); });
    app::registrarForma(QStringLiteral("TObsxArt"), [] { return new TObsxArt(); });
    app::registrarForma(QStringLiteral("TGpArticulos"), [] { return new TGpArticulos(); });
    app::registrarForma(QStringLiteral("TGContableArt"), [] { return new TGContableArt(); });
    app::registrarForma(QStringLiteral("TDeptoArt"), [] { return new TDeptoArt(); });
    app::registrarForma(QStringLiteral("TMarcaArticulo"), [] { return new TMarcaArticulo(); });
    app::registrarForma(QStringLiteral("TLineaMat"), [] { return new TLineaMat(); });
    registrarFormasLotes();
    app::registrarForma(QStringLiteral("TListaPre"), [] { return new TListaPre(); });
    for (const QString& clase : ClasesPequenas())
        app::registrarForma(clase, [clase] { return CrearPequena(clase); });
    for (const QString& clase : ClasesAuxiliaresTerceros())
        app::registrarForma(clase, [clase] { return CrearAuxiliarTerceros(clase); });
    app::registrarForma(QStringLiteral("TClasificacion"), [] { return new TClasificacion(); });
    app::registrarForma(QStringLiteral("TRutas"), [] { return new TRutas(); });
    app::registrarForma(QStringLiteral("TUsuRuta"), [] { return new TUsuRuta(); });
    app::registrarForma(QStringLiteral("TZonaVenDia"), [] { return new TZonaVenDia(); });
    app::registrarForma(QStringLiteral("TClienteVend"), [] { return new TClienteVend(); });
    app::registrarForma(QStringLiteral("TPiensa"), [] { return new TPiensaForma(); });
    app::registrarForma(QStringLiteral("TConceptos"), [] { return new TConceptos(); });
    app::registrarForma(QStringLiteral("TGrupoCon"), [] { return new TGrupoCon(); });
    app::registrarForma(QStringLiteral("TBancos"), [] { return new TBancos(); });
    app::registrarForma(QStringLiteral("TPrefijo"), [] { return new TPrefijo(); });
    app::registrarForma(QStringLiteral("TSucursal"), [] { return new TSucursal(); });
    app::registrarForma(QStringLiteral("TFormaPago"), [] { return new TFormaPago(); });
    app::registrarForma(QStringLiteral("TTerceros"), [] { return new TTercerosForma(); });
    TDialogoTerceros::registrarFormas();
    // A module switch to invoicing or inventory opens the items on the system item.
    app::registrarCambioModulo(QStringLiteral("TArticulos"), [](const QString& modulo) {
        if ((modulo == QLatin1String("FACTURACION") || modulo == QLatin1String("INVENTARIO")) && hasDatosF())
            DatosF().CodigoArticuloInicial = QStringLiteral("00");
    });
    registrarComandosConsolaArticulos();
}

} // namespace masters
