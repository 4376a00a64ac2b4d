#include "masters/ui/U_GrupoCon.h"

#include "receivables/U_DatosCar.h"
#include "ui/DataGrid.h"
#include "ui/FieldLink.h"
#include "ui/UpperCaseEdit.h"

#include <QFormLayout>
#include <QLineEdit>

namespace masters {

namespace {

DescriptorMaestra descriptorGrupoCon()
{
    DescriptorMaestra d;
    d.clase = TDatosCar::FormaGrupoCon;
    d.caption = QStringLiteral("Grupo de Conceptos");
    d.dataSet = &DatosCar().TGrupoCon;
    d.tabla = QStringLiteral("GRUPOCONCEPTO");
    d.llave = QStringLiteral("GRUPOCONCEPTOID");
    d.campoCodigo = QStringLiteral("CODIGO");
    d.busqueda = {{QStringLiteral("Código"), QStringLiteral("CODIGO")},
                  {QStringLiteral("Descripción"), QStringLiteral("DESCRIP")}};
    d.abrirAlCrear = false;
    // Codes keep the case they were typed in: the search ignores case so both find them.
    d.filtroMayusculas = true;
    d.noEncontrado = QStringLiteral("Grupo de Concepto no Encontrado!!!");
    d.codigoSistema = QStringLiteral("00");
    d.sistema = Sistema::CodigoBloqueado;
    d.mensajeSistema = QStringLiteral("Registro del Sistema. No se puede Borrar");
    d.foco = QStringLiteral("DBDescrip");
    d.derechoInsertar = QStringLiteral("301");
    d.derechoEditar = QStringLiteral("302");
    d.derechoEliminar = QStringLiteral("304");
    return d;
}

} // namespace

TGrupoCon::TGrupoCon(QWidget* parent) : TMaestraPatron(descriptorGrupoCon(), parent)
{
    EdCampo1()->setMaxLength(8);
    auto* descrip = new QLineEdit(this);
    descrip->setObjectName(QStringLiteral("DBDescrip"));
    descrip->setMaxLength(80);
    ui::forceUpperCase(descrip);
    detalle()->addRow(QStringLiteral("Descripción"), descrip);
    ui::FieldLink::bind(descrip, d_.dataSet, QStringLiteral("DESCRIP"));
    DBGdDatos()->setColumns({{QStringLiteral("CODIGO"), QStringLiteral("Código"), 100},
                             {QStringLiteral("DESCRIP"), QStringLiteral("Descripción"), 400}});
    ordenEntrada({QStringLiteral("EdCampo1"), QStringLiteral("DBDescrip")});
    ConsxDef();
    iniciar();
}

void TGrupoCon::ConsxDef()
{
    DatosCar().ConsxDefGrupoCon();
}

bool TGrupoCon::DBNavigatorBeforeAction(ui::DBNavigator::Button b)
{
    return TMaestraPatron::DBNavigatorBeforeAction(b);
}

void TGrupoCon::DBNavigatorClick(ui::DBNavigator::Button b)
{
    TMaestraPatron::DBNavigatorClick(b);
    if (b == ui::DBNavigator::Insert)
        return;
    if (b == ui::DBNavigator::Edit) {
        if (!EdCampo1()->isReadOnly())
            EdCampo1()->setFocus();
        return;
    }
    ConsxDef();
}

void TGrupoCon::actualizarRutina(const QString& rutina)
{
    if (rutina == QLatin1String("ConsxDef"))
        ConsxDef();
}

} // namespace masters
