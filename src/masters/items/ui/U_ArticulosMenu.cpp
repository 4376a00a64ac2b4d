#include "masters/items/ui/U_Articulos.h"

#include "masters/items/U_AccionesArticulo.h"
#include "masters/items/U_CompanerosArticulo.h"
#include "masters/items/U_VistasArticulo.h"
#include "sales/U_DatosF.h"
#include "sales/U_GlobalF.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "dialogs/Dialogs.h"
#include "ui/DataGrid.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace masters {

// ------------------------------------------------------------------ popup menu of the list

void TArticulos::crearMenu()
{
    QMenu* m = popMenu();
    auto entrada = [this, m](const char* nombre, const QString& texto, void (TArticulos::*accion)()) {
        QAction* a = m->addAction(texto, this, [this, accion] {
            (this->*accion)();
            enfocarGrilla();
        });
        a->setObjectName(QLatin1String(nombre));
        return a;
    };
    ATotalesMes_ = entrada("ATotalesMes", QStringLiteral("Totales por Mes"), &TArticulos::ATotalesMesClick);
    ExistenciaporBodega1_ =
        entrada("ExistenciaporBodega1", QStringLiteral("Existencia por Bodega (F2)"), &TArticulos::ExistenciaporBodega1Click);
    PreciodeVentaalPublico1_ = entrada("PreciodeVentaalPublico1", QStringLiteral("Precios de Venta al Publico (F3)"),
                                       &TArticulos::PreciodeVentaalPublico1Click);
    ExistenciaporPrecios1_ = entrada("ExistenciaporPrecios1", QStringLiteral("Existencia por Serial/Lotes  (F4)"),
                                     &TArticulos::ExistenciaporPrecios1Click);
    SaldoDisponible1_ = entrada("SaldoDisponible1", QStringLiteral("Saldo Disponible"), &TArticulos::SaldoDisponible1Click);
    VerPorcentajesdeUtilidad1_ = entrada("VerPorcentajesdeUtilidad1", QStringLiteral("Ver Porcentajes de Utilidad"),
                                         &TArticulos::VerPorcentajesdeUtilidad1Click);
    m->addSeparator();
    entrada("CdigosdeBarra1", QStringLiteral("Códigos de Barra"), &TArticulos::CdigosdeBarra1Click);
    entrada("CdigosporProveedor1", QStringLiteral("Proveedores del Articulo"), &TArticulos::CdigosporProveedor1Click);
    UbicacinporBodega1_ =
        entrada("UbicacinporBodega1", QStringLiteral("Ubicación por Bodega"), &TArticulos::UbicacinporBodega1Click);
    CombosdeArticulos1_ =
        entrada("CombosdeArticulos1", QStringLiteral("Combos de Articulos"), &TArticulos::CombosdeArticulos1Click);
    CombodeInventario1_ =
        entrada("CombodeInventario1", QStringLiteral("Combo de Inventario"), &TArticulos::CombodeInventario1Click);
    entrada("DatosAdicionales1", QStringLiteral("Datos Adicionales..."), &TArticulos::DatosAdicionales1Click);
    m->addSeparator();
    entrada("RecalcularArtculo1", QStringLiteral("Actualizar Inventario/Costos"), &TArticulos::RecalcularArtculo1Click);
    entrada("CopiarArticulocomo1", QStringLiteral("Copiar Articulo como..."), &TArticulos::CopiarArticulocomo1Click);
    entrada("CrearTallasyColores1", QStringLiteral("Crear Tallas y Colores"), &TArticulos::CrearTallasyColores1Click);
    entrada("CambiarFactorUnidadMayor1", QStringLiteral("Cambiar Factor Unidad Mayor"),
            &TArticulos::CambiarFactorUnidadMayor1Click);
    // Opening the menu at all needs its right.
    connect(m, &QMenu::aboutToShow, this, [this, m] {
        if (!popMenuPopup())
            m->close();
    });
    crearArchivos();
}

bool TArticulos::popMenuPopup()
{
    // Views that are not installed stay out of the menu.
    const VistasArticulo& v = vistasArticulo();
    const CompanerosArticulo& c = companerosArticulo();
    ATotalesMes_->setVisible(bool(v.TotalesMes));
    ExistenciaporBodega1_->setVisible(bool(v.ExistenciaBodegas));
    ExistenciaporBodega1_->setEnabled(verExistencias_);
    PreciodeVentaalPublico1_->setVisible(bool(c.PreciosPublico));
    const bool lotes = TGlobalF::Bandera(QStringLiteral("GPRECIOSLOTE"));
    ExistenciaporPrecios1_->setVisible(bool(c.ExistenciaSerialLote) && lotes);
    ExistenciaporPrecios1_->setEnabled(lotes);
    SaldoDisponible1_->setVisible(bool(v.SaldoDisponible));
    VerPorcentajesdeUtilidad1_->setVisible(bool(v.PorcentajesUtilidad) && verPorcentajes_);
    UbicacinporBodega1_->setVisible(bool(c.UbicacionBodega));
    CombosdeArticulos1_->setVisible(bool(c.Combos));
    CombodeInventario1_->setVisible(bool(c.ComboInventario));
    return GlobalC().VerificarPermiso(QStringLiteral("096"));
}

QString TArticulos::matidActual() const
{
    db::DataSet& ds = DatosF().TMaterial;
    if (!ds.isActive() || ds.isEmpty())
        return QString();
    return ds.field(QStringLiteral("MATID")).asString();
}

void TArticulos::enfocarGrilla()
{
    if (DBGdDatos()->isVisible() && DBGdDatos()->isEnabled())
        DBGdDatos()->setFocus();
}

void TArticulos::ATotalesMesClick()
{
    TGlobalC& g = GlobalC();
    if (!g.VerificarPermiso(QStringLiteral("X01")) || !g.VerificarPermiso(QStringLiteral("XA6")))
        return;
    const QString matid = matidActual();
    if (!matid.isEmpty() && vistasArticulo().TotalesMes)
        vistasArticulo().TotalesMes(matid);
}

void TArticulos::existenciaBodegas()
{
    db::DataSet& ds = DatosF().TMaterial;
    const QString matid = matidActual();
    if (matid.isEmpty() || ds.field(QStringLiteral("codgrupo")).asString().startsWith(QLatin1String("00."))) {
        dialogs::current().information(QStringLiteral("Opción no válida. El Articulo es de Servicios."));
        return;
    }
    if (vistasArticulo().ExistenciaBodegas)
        vistasArticulo().ExistenciaBodegas(matid);
}

void TArticulos::ExistenciaporBodega1Click()
{
    if (!verExistencias_ || !GlobalC().VerificarPermiso(QStringLiteral("X02")))
        return;
    existenciaBodegas();
}

void TArticulos::BtnExistenciaClick()
{
    if (Texto(QStringLiteral("EdGrupo")).startsWith(QLatin1String("00."))) {
        dialogs::current().message(
            QStringLiteral("El Artículo no tiene Existencia por Bodega porque pertenece al Grupo de Servicios"));
    } else {
        existenciaBodegas();
    }
    setFocus();
}

void TArticulos::SaldoDisponible1Click()
{
    if (!GlobalC().VerificarPermiso(QStringLiteral("X05")))
        return;
    const QString matid = matidActual();
    if (!matid.isEmpty() && vistasArticulo().SaldoDisponible)
        vistasArticulo().SaldoDisponible(matid);
    setFocus();
}

void TArticulos::VerPorcentajesdeUtilidad1Click()
{
    if (!GlobalC().VerificarPermiso(QStringLiteral("X07")))
        return;
    const QString matid = matidActual();
    if (!matid.isEmpty() && vistasArticulo().PorcentajesUtilidad)
        vistasArticulo().PorcentajesUtilidad(matid);
}

void TArticulos::RecalcularArtculo1Click()
{
    RecalcularArticulo(DatosF().TMaterial);
    ActualizalockupArticulos();
}

void TArticulos::CambiarFactorUnidadMayor1Click()
{
    CambiarFactorUnidadMayor(DatosF().TMaterial);
    ActualizalockupArticulos();
}

} // namespace masters
