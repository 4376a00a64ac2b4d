#include "masters/ui/U_ConceSARLAFT.h"

#include "db/Query.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "ui/FieldLink.h"
#include "ui/UpperCaseEdit.h"

#include <QFormLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace masters {

namespace {

DescriptorMaestra descriptorSarlaft()
{
    DescriptorMaestra d;
    d.clase = QStringLiteral("TConceSARLAFT");
    d.caption = QStringLiteral("Conceptos SARLAFT");
    d.dataSet = &DatosC().TconceSARLAFT;
    d.tabla = QStringLiteral("CONCEPTOSARLAFT");
    d.llave = QStringLiteral("CONCISARLAFTID");
    d.campoCodigo = QStringLiteral("CODIGO");
    d.busqueda = {{QStringLiteral("Codigo"), QStringLiteral("CODIGO")},
                  {QStringLiteral("Descripción"), QStringLiteral("NOMBRE")}};
    d.consultaInicial = QStringLiteral("SELECT * FROM CONCEPTOSARLAFT ORDER BY codigo");
    d.noEncontrado = QStringLiteral("Concepto SARLAFT no Encontrado!!!");
    d.codigoSistema = QStringLiteral("00");
    d.sistema = Sistema::CodigoBloqueado;
    d.mensajeSistema = QStringLiteral("Registro de Sistema. No se puede Editar ni Borrar");
    d.foco = QStringLiteral("EdNombre");
    return d;
}

} // namespace

TConceSARLAFT::TConceSARLAFT(QWidget* parent) : TMaestraPatron(descriptorSarlaft(), parent)
{
    db::DataSet* ds = d_.dataSet;
    EdCampo1()->setMaxLength(6);
    acumulado_ = new QCheckBox(QStringLiteral("Acumulado"), this);
    acumulado_->setObjectName(QStringLiteral("DBACUMULADO"));
    acumulado_->setEnabled(false);
    detalle()->addRow(acumulado_);
    ui::FieldLink::bind(acumulado_, ds, QStringLiteral("ACUMULADO"));
    auto* nombre = new QLineEdit(this);
    nombre->setObjectName(QStringLiteral("EdNombre"));
    nombre->setMaxLength(80);
    ui::forceUpperCase(nombre);
    detalle()->addRow(QStringLiteral("Descripción"), nombre);
    ui::FieldLink::bind(nombre, ds, QStringLiteral("NOMBRE"));
    naturaleza_ = new QComboBox(this);
    naturaleza_->setObjectName(QStringLiteral("cmbDC"));
    naturaleza_->addItems({QString(), QStringLiteral("Débito"), QStringLiteral("Crédito")});
    detalle()->addRow(QStringLiteral("Naturaleza"), naturaleza_);
    ordenEntrada({QStringLiteral("EdCampo1"), QStringLiteral("DBACUMULADO"), QStringLiteral("EdNombre"),
                  QStringLiteral("cmbDC")});
    iniciar();
    DBGdDatos()->setColumns({{QStringLiteral("CODIGO"), QStringLiteral("Código"), 80},
                             {QStringLiteral("NOMBRE"), QStringLiteral("Descripción"), 420}});
    Actualizar();
}

void TConceSARLAFT::Actualizar()
{
    db::DataSet* ds = d_.dataSet;
    QString naturaleza;
    if (ds->isActive() && !ds->isEmpty() && ds->state() != db::DataSetState::Insert) {
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("SELECT NATURALEZA FROM CONCEPTOSARLAFT WHERE CONCISARLAFTID = :ID"));
        q.setParam(QStringLiteral("ID"), ds->field(QStringLiteral("CONCISARLAFTID")).value());
        q.open();
        naturaleza = q.eof() ? QString() : q.field(0).asString().trimmed();
    }
    naturaleza_->setCurrentIndex(naturaleza == QLatin1String("D") ? 1 : naturaleza == QLatin1String("C") ? 2 : 0);
}

void TConceSARLAFT::bbtnBuscarClick()
{
    TMaestraPatron::bbtnBuscarClick();
    Actualizar();
}

void TConceSARLAFT::btnListaClick()
{
    TMaestraPatron::btnListaClick();
    Actualizar();
}

void TConceSARLAFT::DBNavigatorClick(ui::DBNavigator::Button b)
{
    TMaestraPatron::DBNavigatorClick(b);
    using N = ui::DBNavigator;
    if (b == N::Insert) {
        naturaleza_->setCurrentIndex(0);
        acumulado_->setEnabled(GlobalC().VerificarPermiso(QStringLiteral("101")));
        return;
    }
    if (b == N::Edit) {
        acumulado_->setEnabled(GlobalC().VerificarPermiso(QStringLiteral("102")));
        return;
    }
    EdCampo1()->setReadOnly(false);
    Actualizar();
    acumulado_->setEnabled(false);
}

} // namespace masters
