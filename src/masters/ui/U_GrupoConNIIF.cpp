#include "masters/ui/U_GrupoConNIIF.h"

#include "dialogs/Dialogs.h"
#include "services/U_DatosC.h"
#include "ui/FieldLink.h"
#include "ui/UpperCaseEdit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace masters {

namespace {

DescriptorMaestra descriptorGrupoNiif()
{
    DescriptorMaestra d;
    d.clase = QStringLiteral("TGrupoConNIIF");
    d.caption = QStringLiteral("Conceptos NIIF");
    d.dataSet = &DatosC().TGrupoConNIIF;
    d.tabla = QStringLiteral("CONCEPTONIIF");
    d.llave = QStringLiteral("CONCEPTONIIFID");
    d.campoCodigo = QStringLiteral("CODIGO");
    d.busqueda = {{QStringLiteral("Código"), QStringLiteral("CODIGO")},
                  {QStringLiteral("Descripción"), QStringLiteral("NOMBRE")}};
    d.abrirAlCrear = false;
    d.noEncontrado = QStringLiteral("Grupo de Concepto NIIF no Encontrado!!!");
    d.derechoInsertar = QStringLiteral("261");
    d.derechoEditar = QStringLiteral("262");
    d.derechoEliminar = QStringLiteral("263");
    return d;
}

} // namespace

TGrupoConNIIF::TGrupoConNIIF(QWidget* parent) : TMaestraPatron(descriptorGrupoNiif(), parent)
{
    EdCampo1()->setMaxLength(8);
    auto* nombre = new QLineEdit(this);
    nombre->setObjectName(QStringLiteral("DBNOMBRE"));
    nombre->setMaxLength(80);
    ui::forceUpperCase(nombre);
    detalle()->addRow(QStringLiteral("Descripción"), nombre);
    ui::FieldLink::bind(nombre, d_.dataSet, QStringLiteral("NOMBRE"));
    ordenEntrada({QStringLiteral("EdCampo1"), QStringLiteral("DBNOMBRE")});
    ConsxDef();
    iniciar();
}

void TGrupoConNIIF::ConsxDef()
{
    try {
        abrirConsulta(QStringLiteral("SELECT * FROM CONCEPTONIIF ORDER BY 2"));
    } catch (const std::exception& e) {
        dialogs::current().warning(QString::fromLocal8Bit(e.what()));
    }
}

void TGrupoConNIIF::DBNavigatorClick(ui::DBNavigator::Button b)
{
    TMaestraPatron::DBNavigatorClick(b);
    if (b == ui::DBNavigator::Insert)
        return;
    if (b == ui::DBNavigator::Edit) {
        EdCampo1()->setFocus();
        return;
    }
    ConsxDef();
}

void TGrupoConNIIF::actualizarRutina(const QString& rutina)
{
    if (rutina == QLatin1String("ConsxDef"))
        ConsxDef();
}

} // namespace masters
