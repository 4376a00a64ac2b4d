#include "masters/ui/U_FormaPago.h"

#include "sales/U_DatosF.h"
#include "services/U_GlobalC.h"

#include "dialogs/Dialogs.h"
#include "ui/DataGrid.h"
#include "ui/FieldLink.h"
#include "ui/UpperCaseEdit.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

namespace masters {

namespace {

const char* const kFpRadios[] = {"rdContado", "rdCredito", "rdTarjCred", "rdCheques", "rdBonos", "rdVales", "rdOtros", "rdanticipos"};
const char* const kFpTipos[] = {"Contado", "Crédito", "Tarjeta de Credito", "Cheques", "Bonos", "Vales", "Otros", "Anticipos"};
const struct {
    const char* control;
    const char* campo;
    const char* caption;
} kFpMarcas[] = {{"ChkMonedaExt", "MONEDAEXT", "Moneda Extranjera"},
                 {"ChkTipoDescuento", "TIPODESCUENTO", "Forma de Pago Tipo Descuento"},
                 {"ChkCtaxPagar", "CTAXPAGAR", "Cuentas Por Pagar"},
                 {"ChkSaldoCont", "SALDOCONT", "Validar Saldo Contable"}};

CampoEnlazado fpCampo(const char* control, const char* boton, const char* etiqueta, const char* caption, const char* columna,
                      const char* tabla, const char* llave, const char* codigo, const char* nombre, const char* clase,
                      bool soloEditando)
{
    CampoEnlazado c = CampoDeTabla(control, boton, etiqueta, caption, columna, tabla, llave, codigo, nombre, clase, caption);
    c.soloEditando = soloEditando;
    return c;
}

DescriptorMaestra fpDescriptor()
{
    DescriptorMaestra d;
    d.clase = QStringLiteral("TFormaPago");
    d.caption = QStringLiteral("Formas de Pago");
    d.dataSet = &DatosF().TFormaPago;
    d.tabla = QStringLiteral("FORMAPAGO");
    d.llave = QStringLiteral("FORMAPAGOID");
    d.campoCodigo = QStringLiteral("CODIGO");
    d.busqueda = {{QStringLiteral("Código"), QStringLiteral("CODIGO")}, {QStringLiteral("Descripción"), QStringLiteral("DESCRIP")}};
    d.noEncontrado = QStringLiteral("Forma de Pago no Encontrada!!!");
    d.derechoInsertar = QStringLiteral("AS1");
    d.derechoEditar = QStringLiteral("AS2");
    d.derechoEliminar = QStringLiteral("AS4");
    d.enlazados = {
        fpCampo("EdBanco", "BtnBanco", "lblBanco", "Banco/Caja", "BCOID", "BANCO", "BCOID", "CODIGO", "NOMBRE", "TBancos", true),
        fpCampo("EdConcepto", "Btnconcepto", "lblConcepto", "Concepto a Credito", "CONCID", "CONCEPTO", "CONCID", "CODIGO",
                "DESCRIP", "TConceptos", true),
        fpCampo("edconexporta", "Btnconexporta", "lblconexporta", "Concepto Exportación", "CONEXPORTA", "CONCEPTO", "CONCID",
                "CODIGO", "DESCRIP", "TConceptos", true),
        fpCampo("EdNitTer", "BtnCliente", "lblNitTer", "Tercero Credito", "TERID", "TERCEROS", "TERID", "NIT", "NOMBRE",
                "TTerceros", false),
        fpCampo("EdMedioPago", "BtnMedioPago", "lblMedioPago", "Medio de Pago", "MEDIOPAGOID", "MEDIOPAGO", "MEDIOPAGOID",
                "CODIGO", "DESCRIPCION", "TMedioPago", true),
    };
    return d;
}

QStringList fpSistema()
{
    return {QStringLiteral("00"), QStringLiteral("CIA"), QStringLiteral("CNC"), QStringLiteral("CEA"), QStringLiteral("CC"),
            QStringLiteral("CT")};
}

} // namespace

TFormaPago::TFormaPago(QWidget* parent) : TMaestraPatron(fpDescriptor(), parent)
{
    db::DataSet* ds = d_.dataSet;
    ui::forceUpperCase(EdCampo1());
    EdCampo1()->setMaxLength(4);
    auto* desc = new QLineEdit(this);
    desc->setObjectName(QStringLiteral("EdDescrip"));
    desc->setMaxLength(42);
    ui::forceUpperCase(desc);
    ui::FieldLink::bind(desc, ds, QStringLiteral("DESCRIP"));
    detalle()->addRow(QStringLiteral("Descripción"), desc);
    auto* tipos = new QGroupBox(QStringLiteral("Tipo de Pago"), this);
    tipos->setObjectName(QStringLiteral("GrpTipo"));
    auto* grid = new QGridLayout(tipos);
    auto* grupo = new QButtonGroup(this);
    for (int i = 0; i < 8; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(kFpTipos[i]), tipos);
        r->setObjectName(QLatin1String(kFpRadios[i]));
        grupo->addButton(r, i + 1);
        grid->addWidget(r, i / 4, i % 4);
        connect(r, &QRadioButton::clicked, this, [this, i] { tipoClick(i + 1); });
    }
    detalle()->addRow(tipos);
    crearEnlazados();
    for (const auto& m : kFpMarcas) {
        auto* c = new QCheckBox(QString::fromUtf8(m.caption), this);
        c->setObjectName(QLatin1String(m.control));
        const QString campo = QLatin1String(m.campo);
        connect(c, &QCheckBox::clicked, this, [this, c, campo] {
            if (editando())
                d_.dataSet->field(campo).setValue(c->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
        });
        detalle()->addRow(c);
    }
    for (const auto& [nombre, campo, caption] :
         {std::tuple{"DBChkCruce", "CRUCEADIFTERC", "Permitir Cruce Anticipos Diferentes Terceros"},
          std::tuple{"DBChkSaldoCta", "SALDOCTACONT", "Mostrar Saldo Cuenta Contable"}}) {
        auto* c = new QCheckBox(QString::fromUtf8(caption), this);
        c->setObjectName(QLatin1String(nombre));
        ui::FieldLink::bind(c, ds, QLatin1String(campo));
        detalle()->addRow(c);
    }
    auto* comision = new QLineEdit(this);
    comision->setObjectName(QStringLiteral("EdPorComi"));
    comision->setToolTip(QStringLiteral("Porcentaje de Comision (Tarjeta Crédito)"));
    ui::FieldLink::bind(comision, ds, QStringLiteral("PORCOMI"));
    detalle()->addRow(QStringLiteral("Comisión %"), comision);
    ordenEntrada({QStringLiteral("EdCampo1"), QStringLiteral("EdDescrip"), QStringLiteral("rdContado"), QStringLiteral("rdCredito"),
                  QStringLiteral("rdTarjCred"), QStringLiteral("rdCheques"), QStringLiteral("rdBonos"), QStringLiteral("rdVales"),
                  QStringLiteral("rdOtros"), QStringLiteral("rdanticipos"), QStringLiteral("EdBanco"),
                  QStringLiteral("EdConcepto"), QStringLiteral("edconexporta"), QStringLiteral("EdNitTer"),
                  QStringLiteral("EdMedioPago"), QStringLiteral("ChkSaldoCont"), QStringLiteral("ChkTipoDescuento"),
                  QStringLiteral("ChkCtaxPagar"), QStringLiteral("DBChkCruce"), QStringLiteral("DBChkSaldoCta"),
                  QStringLiteral("EdPorComi"), QStringLiteral("ChkMonedaExt")});
    auto* tasas = popMenu()->addAction(QStringLiteral("Tasas de Cambio"));
    tasas->setObjectName(QStringLiteral("asasdeCambio1"));
    connect(tasas, &QAction::triggered, this, [this] { asasdeCambio1Click(); });
    iniciar();
    DBGdDatos()->setColumns({{QStringLiteral("CODIGO"), QStringLiteral("Código")},
                             {QStringLiteral("DESCRIP"), QStringLiteral("Descripción"), 300},
                             {QStringLiteral("nomtipo"), QStringLiteral("Tipo"), 150}});
}

TFormaPago::~TFormaPago() = default;

void TFormaPago::showEvent(QShowEvent* e)
{
    TMaestraPatron::showEvent(e);
    if (d_.dataSet->isActive() && d_.dataSet->state() == db::DataSetState::Browse)
        d_.dataSet->refresh();
}

bool TFormaPago::Marcado(const QString& control) const
{
    auto* b = findChild<QAbstractButton*>(control);
    return b && b->isChecked();
}

bool TFormaPago::Visible(const QString& control) const
{
    if (control.isEmpty())
        return isVisible();
    if (control == QLatin1String("DBGdDatos"))
        return vistaGrid();
    QWidget* w = findChild<QWidget*>(control);
    return w && w->isVisibleTo(this);
}

void TFormaPago::btnListaClick()
{
    TMaestraPatron::btnListaClick();
    if (vistaGrid() && !descripcionFiltro().trimmed().isEmpty())
        lbltitulo()->setText(QStringLiteral("Modo Filtrado ") + descripcionFiltro());
}

QString TFormaPago::siguienteControl(const QString& control) const
{
    const QString codigo = EdCampo1()->text().trimmed();
    const bool anticipo = codigo == QLatin1String("CIA") || codigo == QLatin1String("CEA");
    auto habilitado = [this](const char* nombre) {
        QWidget* w = findChild<QWidget*>(QLatin1String(nombre));
        return w && w->isEnabled() && w->isVisibleTo(this);
    };
    // The crossing forms go from their description straight to the bank; the advances post there.
    if (control == QLatin1String("EdDescrip") && (anticipo || codigo == QLatin1String("CNC")))
        return QStringLiteral("EdBanco");
    if (control == QLatin1String("EdBanco") && anticipo)
        return QString();
    if (control == QLatin1String("DBChkSaldoCta") || control == QLatin1String("EdPorComi")) {
        if (control == QLatin1String("DBChkSaldoCta") && habilitado("EdPorComi"))
            return QStringLiteral("EdPorComi");
        return habilitado("ChkMonedaExt") ? QStringLiteral("ChkMonedaExt") : QString();
    }
    return TMaestraPatron::siguienteControl(control);
}

void TFormaPago::tipoClick(int tipo)
{
    if (!editando())
        return;
    d_.dataSet->field(QStringLiteral("TIPO")).setValue(QString::number(tipo));
    auto* comision = findChild<QLineEdit*>(QStringLiteral("EdPorComi"));
    comision->setEnabled(tipo == 3);
    if (tipo != 3)
        d_.dataSet->field(QStringLiteral("PORCOMI")).clear();
}

void TFormaPago::Actualizalockup()
{
    TMaestraPatron::Actualizalockup();
    db::DataSet* ds = d_.dataSet;
    const bool hay = ds->isActive() && !ds->isEmpty();
    for (const auto& m : kFpMarcas)
        findChild<QCheckBox*>(QLatin1String(m.control))
            ->setChecked(hay && ds->field(QLatin1String(m.campo)).asString() == QLatin1String("S"));
    const int tipo = hay ? ds->field(QStringLiteral("TIPO")).asString().trimmed().toInt() : 0;
    for (int i = 0; i < 8; ++i) {
        auto* r = findChild<QRadioButton*>(QLatin1String(kFpRadios[i]));
        r->setAutoExclusive(false);
        r->setChecked(i + 1 == tipo);
        r->setAutoExclusive(true);
    }
    findChild<QLineEdit*>(QStringLiteral("EdPorComi"))->setEnabled(tipo == 3);
}

bool TFormaPago::DBNavigatorBeforeAction(ui::DBNavigator::Button b)
{
    if (b == ui::DBNavigator::Delete && fpSistema().contains(EdCampo1()->text().trimmed())) {
        dialogs::current().information(QStringLiteral("Registro de Sistema. No se puede Borrar"));
        return false;
    }
    return TMaestraPatron::DBNavigatorBeforeAction(b);
}

void TFormaPago::bloquear(bool tipos, bool descripcion)
{
    for (const char* r : kFpRadios)
        findChild<QWidget*>(QLatin1String(r))->setEnabled(!tipos);
    for (const char* c : {"EdConcepto", "edconexporta", "ChkMonedaExt", "ChkTipoDescuento"})
        findChild<QWidget*>(QLatin1String(c))->setEnabled(!tipos);
    findChild<QLineEdit*>(QStringLiteral("EdDescrip"))->setReadOnly(descripcion);
}

void TFormaPago::DBNavigatorClick(ui::DBNavigator::Button b)
{
    using N = ui::DBNavigator;
    TMaestraPatron::DBNavigatorClick(b);
    const QString codigo = EdCampo1()->text().trimmed();
    if (b == N::Insert) {
        // The data module gave the new row type "1" and "N" for the foreign currency.
        Actualizalockup();
        findChild<QRadioButton*>(QStringLiteral("rdContado"))->setChecked(true);
        return;
    }
    if (b == N::Edit && fpSistema().contains(codigo)) {
        EdCampo1()->setReadOnly(true);
        const bool anticipo = codigo == QLatin1String("CIA") || codigo == QLatin1String("CEA");
        const bool cruce = codigo == QLatin1String("CC") || codigo == QLatin1String("CT");
        bloquear(anticipo, cruce);
        if (!cruce)
            findChild<QWidget*>(QStringLiteral("EdDescrip"))->setFocus();
        return;
    }
    if (b == N::Edit)
        return;
    bloquear(false, false);
    findChild<QWidget*>(QStringLiteral("ChkSaldoCont"))->setEnabled(true);
}

void TFormaPago::asasdeCambio1Click()
{
    db::DataSet* ds = d_.dataSet;
    if (!ds->isActive() || ds->isEmpty() || ds->field(QStringLiteral("MONEDAEXT")).asString() != QLatin1String("S")) {
        dialogs::current().warning(QStringLiteral("La forma de pago debe ser moneda extranjera"));
        DBGdDatos()->setFocus();
        return;
    }
    if (!tasas_)
        tasas_ = std::make_unique<TTasaCambio>(this);
    tasas_->setWindowTitle(QStringLiteral("Tasas de Cambio Forma de Pago ") + ds->field(QStringLiteral("DESCRIP")).asString());
    tasas_->exec();
    DBGdDatos()->setFocus();
}

// ------------------------------------------------------------------ exchange rates

namespace {

DescriptorMaestra tcDescriptor()
{
    DescriptorMaestra d;
    d.clase = QStringLiteral("TTasaCambio");
    d.caption = QStringLiteral("Tasas de Cambio");
    d.dataSet = &DatosF().TDeFPTasa;
    d.tabla = QStringLiteral("DEFPTASA");
    d.llave = QStringLiteral("DEFPTASAID");
    d.campoCodigo = QStringLiteral("FECHA");
    d.captionCodigo = QStringLiteral("Fecha");
    d.busqueda = {{QStringLiteral("Fecha"), QStringLiteral("FECHA")}};
    d.abrirAlCrear = false;
    return d;
}

} // namespace

TTasaCambio::TTasaCambio(QWidget* parent) : TMaestraPatron(tcDescriptor(), parent)
{
    auto* tasa = new QLineEdit(this);
    tasa->setObjectName(QStringLiteral("DBFactorConv"));
    ui::FieldLink::bind(tasa, d_.dataSet, QStringLiteral("FACTORCONV"));
    detalle()->addRow(QStringLiteral("Tasa de Cambio"), tasa);
    ordenEntrada({QStringLiteral("EdCampo1"), QStringLiteral("DBFactorConv")});
    if (!d_.dataSet->isActive())
        d_.dataSet->open();
    iniciar();
    DBGdDatos()->setColumns({{QStringLiteral("FECHA"), QStringLiteral("Fecha"), 120},
                             {QStringLiteral("FACTORCONV"), QStringLiteral("Tasa de Cambio"), 150}});
}

void TTasaCambio::bbtnBuscarClick()
{
    // The rate of that day, found in the open list; another day leaves the current rate.
    const QDate dia = QDate::fromString(EdBuscar()->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    db::DataSet* ds = d_.dataSet;
    if (dia.isValid() && ds->isActive()) {
        for (int fila = 0; fila < ds->recordCount(); ++fila) {
            if (ds->value(fila, ds->field(QStringLiteral("FECHA")).index()).toDate() == dia) {
                ds->moveTo(fila);
                break;
            }
        }
    }
    app::TfrmMaestra::bbtnBuscarClick();
}

void TTasaCambio::DBNavigatorClick(ui::DBNavigator::Button b)
{
    TMaestraPatron::DBNavigatorClick(b);
    if (b == ui::DBNavigator::Insert && editando())
        d_.dataSet->field(QStringLiteral("FECHA")).setValue(QDateTime(QDate::currentDate(), QTime()));
}

} // namespace masters
