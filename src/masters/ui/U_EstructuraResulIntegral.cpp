#include "masters/ui/U_EstructuraResulIntegral.h"

#include "masters/DatosNiif.h"
#include "ui/FieldLink.h"
#include "ui/UpperCaseEdit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace masters {

namespace {

DescriptorMaestra descriptorEstructura()
{
    DescriptorMaestra d;
    d.clase = QStringLiteral("TEstructuraResulIntegral");
    d.caption = QStringLiteral("Estructura Estado de Resultado Integral");
    d.dataSet = &DatosNiif().TEstrucResulIntegral;
    d.tabla = QStringLiteral("ESTRUCRESULINT");
    d.llave = QStringLiteral("ESTRUCRESULINTID");
    d.campoCodigo = QStringLiteral("POSICION");
    d.captionCodigo = QStringLiteral("Posición");
    d.busqueda = {{QStringLiteral("Posición"), QStringLiteral("POSICION")},
                  {QStringLiteral("Nombre"), QStringLiteral("NOMCAMPO")}};
    d.consultaInicial = QStringLiteral("SELECT * FROM ESTRUCRESULINT ORDER BY POSICION");
    d.noEncontrado = QStringLiteral("Estructura no encontrada!!!");
    d.derechoInsertar = QStringLiteral("261");
    d.derechoEditar = QStringLiteral("262");
    d.derechoEliminar = QStringLiteral("263");
    return d;
}

} // namespace

TEstructuraResulIntegral::TEstructuraResulIntegral(QWidget* parent) : TMaestraPatron(descriptorEstructura(), parent)
{
    db::DataSet* ds = d_.dataSet;
    acumula_ = new QCheckBox(QStringLiteral("Acumula"), this);
    acumula_->setObjectName(QStringLiteral("ChkAcumula"));
    detalle()->addRow(acumula_);
    auto* nombre = new QLineEdit(this);
    nombre->setObjectName(QStringLiteral("DbNomcampos"));
    nombre->setMaxLength(80);
    ui::forceUpperCase(nombre);
    detalle()->addRow(QStringLiteral("Nombre"), nombre);
    ui::FieldLink::bind(nombre, ds, QStringLiteral("NOMCAMPO"));
    auto* fila = new QWidget(this);
    auto* h = new QHBoxLayout(fila);
    h->setContentsMargins(0, 0, 0, 0);
    conceptos_ = new QLineEdit(fila);
    conceptos_->setObjectName(QStringLiteral("DBConceptos"));
    conceptos_->setMaxLength(50);
    ui::forceUpperCase(conceptos_);
    auto* boton = new QToolButton(fila);
    boton->setObjectName(QStringLiteral("bTnConceptoNiif"));
    boton->setText(QStringLiteral("..."));
    boton->setFocusPolicy(Qt::NoFocus);
    h->addWidget(conceptos_);
    h->addWidget(boton);
    detalle()->addRow(QStringLiteral("Conceptos"), fila);
    ui::FieldLink::bind(conceptos_, ds, QStringLiteral("CONCEPTOS"));
    connect(boton, &QToolButton::clicked, this, [this] { bTnConceptoNiifClick(); });
    ordenEntrada({QStringLiteral("EdCampo1"), QStringLiteral("ChkAcumula"), QStringLiteral("DbNomcampos"),
                  QStringLiteral("DBConceptos")});
    iniciar();
    DBGdDatos()->setColumns({{QStringLiteral("POSICION"), QStringLiteral("Pos"), 30},
                             {QStringLiteral("NOMCAMPO"), QStringLiteral("Nombre"), 300},
                             {QStringLiteral("CONCEPTOS"), QStringLiteral("Conceptos"), 200},
                             {QStringLiteral("ACUMULA"), QStringLiteral("Acumula")}});
    Actualizalockup();
}

void TEstructuraResulIntegral::Actualizalockup()
{
    db::DataSet* ds = d_.dataSet;
    const bool si = ds->isActive() && !ds->isEmpty() && ds->state() != db::DataSetState::Insert
                    && ds->field(QStringLiteral("ACUMULA")).asString().trimmed() == QLatin1String("S");
    acumula_->setChecked(si);
}

void TEstructuraResulIntegral::btnListaClick()
{
    TMaestraPatron::btnListaClick();
}

void TEstructuraResulIntegral::btnExportaClick()
{
    close();
}

void TEstructuraResulIntegral::DBNavigatorClick(ui::DBNavigator::Button b)
{
    using N = ui::DBNavigator;
    if (b == N::Edit)
        EdCampo1()->setFocus();
    TMaestraPatron::DBNavigatorClick(b);
    if (b == N::Insert)
        acumula_->setChecked(false);
    else if (b != N::Edit)
        Actualizalockup();
}

void TEstructuraResulIntegral::bTnConceptoNiifClick()
{
    if (!editando())
        return;
    const std::optional<QString> codigo =
        SeleccionarCodigo({QString(), QStringLiteral("CONCEPTONIIF"), QStringLiteral("Conceptos NIIF "),
                           {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")},
                           {QStringLiteral("Código"), QStringLiteral("Descripción")}});
    conceptos_->setFocus();
    if (codigo && !codigo->isEmpty()) {
        conceptos_->setText(conceptos_->text() + codigo->trimmed());
        if (ui::FieldLink* l = ui::FieldLink::of(conceptos_))
            l->commit();
    }
}

bool TEstructuraResulIntegral::teclaDetalle(QWidget* w, int key, Qt::KeyboardModifiers mods)
{
    if (key == Qt::Key_Space && w == conceptos_) {
        bTnConceptoNiifClick();
        return true;
    }
    return TMaestraPatron::teclaDetalle(w, key, mods);
}

} // namespace masters
