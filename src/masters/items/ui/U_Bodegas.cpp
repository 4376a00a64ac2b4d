#include "masters/items/ui/U_Bodegas.h"

#include "masters/datosi/U_DatosI.h"
#include "services/U_GlobalC.h"

#include "masters/items/ui/U_CajasCodigo.h"
#include "ui/FieldLink.h"
#include "ui/UpperCaseEdit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace masters {

DescriptorMaestra TBodegas::descriptor()
{
    DescriptorMaestra d;
    d.clase = QStringLiteral("TBodegas");
    d.caption = QStringLiteral("Bodegas");
    d.dataSet = &DatosI().TBodega;
    d.tabla = QStringLiteral("BODEGA");
    d.llave = QStringLiteral("BODID");
    d.campoCodigo = QStringLiteral("CODIGO");
    d.busqueda = {{QStringLiteral("Código"), QStringLiteral("CODIGO")},
                  {QStringLiteral("Dirección"), QStringLiteral("NOMBRE")}};
    d.noEncontrado = QStringLiteral("Bodega no Encontrada!!!");
    d.codigoSistema = QStringLiteral("00");
    d.sistema = Sistema::CodigoBloqueado;
    d.mensajeSistema = QStringLiteral("Registro de Sistema. No se puede Borrar");
    d.derechoInsertar = QStringLiteral("021");
    d.derechoEditar = QStringLiteral("022");
    d.derechoEliminar = QStringLiteral("024");
    d.foco = QStringLiteral("DBDescripcion");
    CampoEnlazado suc;
    suc.control = QStringLiteral("EdSuc");
    suc.boton = QStringLiteral("BtnSucursal");
    suc.etiqueta = QStringLiteral("Lblnomsucursal");
    suc.caption = QStringLiteral("Sucursal");
    suc.columna = QStringLiteral("SUCID");
    suc.tabla = QStringLiteral("SUCURSAL");
    suc.llave = QStringLiteral("SUCID");
    suc.codigo = QStringLiteral("CODSUC");
    suc.nombre = QStringLiteral("NOMSUC");
    suc.picker = {QStringLiteral("TSucursal"), QStringLiteral("SUCURSAL"), QStringLiteral("Sucursales"),
                  {QStringLiteral("CODSUC"), QStringLiteral("NOMSUC")},
                  {QStringLiteral("Código"), QStringLiteral("Nombre")}};
    d.enlazados = {suc};
    return d;
}

TBodegas::TBodegas(QWidget* parent) : TMaestraPatron(descriptor(), parent)
{
    db::DataSet* ds = d_.dataSet;
    EdCampo1()->setToolTip(QStringLiteral(" Código de la Bodega"));
    ui::forceUpperCase(EdCampo1());
    limitarCaja(EdCampo1(), 2, true);

    chkTemp_ = new QCheckBox(QStringLiteral("Bodega Temporal"), this);
    chkTemp_->setObjectName(QStringLiteral("dbChkBODTEMP"));
    detalle()->addRow(QString(), chkTemp_);
    ui::FieldLink::bind(chkTemp_, ds, QStringLiteral("BODTEMP"));

    dbDescripcion_ = new QLineEdit(this);
    dbDescripcion_->setObjectName(QStringLiteral("DBDescripcion"));
    dbDescripcion_->setToolTip(QStringLiteral(" Nombre de la Bodega"));
    ui::forceUpperCase(dbDescripcion_);
    detalle()->addRow(QStringLiteral("Descripción"), dbDescripcion_);
    ui::FieldLink::bind(dbDescripcion_, ds, QStringLiteral("NOMBRE"));

    crearEnlazados();
    if (auto* suc = findChild<QLineEdit*>(QStringLiteral("EdSuc")))
        ui::forceUpperCase(suc);

    pImp_ = new QWidget(this);
    pImp_->setObjectName(QStringLiteral("PImp"));
    auto* fila = new QHBoxLayout(pImp_);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->addWidget(new QLabel(QStringLiteral("Ruta de Impresión"), pImp_));
    auto* puerto = new QLineEdit(pImp_);
    puerto->setObjectName(QStringLiteral("DbPUERTO"));
    limitarCaja(puerto, 7);
    ui::forceUpperCase(puerto);
    fila->addWidget(puerto);
    detalle()->addRow(pImp_);
    ui::FieldLink::bind(puerto, ds, QStringLiteral("PUERTO"));

    ordenEntrada({QStringLiteral("EdCampo1"), QStringLiteral("dbChkBODTEMP"), QStringLiteral("DBDescripcion"),
                  QStringLiteral("EdSuc"), QStringLiteral("DbPUERTO")});
    iniciar();
    mostrarRuta();
}

void TBodegas::FormShow()
{
    TMaestraPatron::FormShow();
    mostrarRuta();
}

void TBodegas::mostrarRuta()
{
    // The print route matters only while simultaneous kitchen orders are grouped by warehouse.
    pImp_->setVisible(GlobalC().LeerVariableCargada(QStringLiteral("GTIPOCOMANSIMUL")).trimmed() == QLatin1String("B"));
}

QString TBodegas::siguienteControl(const QString& control) const
{
    if (control == QLatin1String("EdSuc") && pImp_->isHidden())
        return QString();
    return TMaestraPatron::siguienteControl(control);
}

} // namespace masters
