#include "masters/ui/U_Bancos.h"

#include "masters/MovimientoMes.h"
#include "masters/ui/U_ConfCheque.h"
#include "receivables/U_DatosCar.h"
#include "services/U_GlobalC.h"
#include "app/ui/U_SaldoCta.h"

#include "dialogs/Dialogs.h"
#include "ui/DataGrid.h"
#include "ui/FieldLink.h"
#include "ui/UpperCaseEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace masters {

namespace {

CampoEnlazado lookupBanco(const char* control, const char* boton, const char* etiqueta, const char* caption,
                          const char* columna, const char* tabla, const char* llave, const char* codigo,
                          const char* nombre, Seleccion sel, bool soloEditando)
{
    CampoEnlazado c = CampoDeTabla(control, boton, etiqueta, caption, columna, tabla, llave, codigo, nombre);
    c.picker = std::move(sel);
    c.soloEditando = soloEditando;
    return c;
}

DescriptorMaestra descriptorBancos()
{
    DescriptorMaestra d;
    d.clase = TDatosCar::FormaBancos;
    d.caption = QStringLiteral("Bancos");
    d.dataSet = &DatosCar().TBanco;
    d.tabla = QStringLiteral("BANCO");
    d.llave = QStringLiteral("BCOID");
    d.campoCodigo = QStringLiteral("CODIGO");
    d.busqueda = {{QStringLiteral("Código"), QStringLiteral("CODIGO")}, {QStringLiteral("Nombre"), QStringLiteral("NOMBRE")}};
    d.consultaInicial = QStringLiteral("SELECT * FROM BANCO ORDER BY NOMBRE");
    d.derechoInsertar = QStringLiteral("111");
    d.derechoEditar = QStringLiteral("112");
    d.derechoEliminar = QStringLiteral("114");
    CampoEnlazado cuenta = lookupBanco("Edcodcta", "btnCodCta", "lblNomCta", "Cuenta Contable", "PUCID", "PLANCUENTAS",
                                       "PUCID", "CODIGO", "NOMBRE",
                                       Seleccion{QStringLiteral("TPlanCuentas"), QStringLiteral("PLANCUENTAS"),
                                                 QStringLiteral("Plan de Cuentas "),
                                                 {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")},
                                                 {QStringLiteral("Código"), QStringLiteral("Nombre")}},
                                       true);
    cuenta.posicionado = true;
    d.enlazados = {
        cuenta,
        lookupBanco("EdNitTer", "btnNitTer", "lblNomTer", "Tercero Banco", "TERBAN", "TERCEROS", "TERID", "NIT", "NOMBRE",
                    Seleccion{QStringLiteral("TTerceros"), QStringLiteral("TERCEROS"), QStringLiteral("Terceros "),
                              {QStringLiteral("NIT"), QStringLiteral("NOMBRE")},
                              {QStringLiteral("Nit"), QStringLiteral("Nombre")}},
                    true),
        lookupBanco("DbcodIca", "BtnTipoica", "lblPorcIca", "R. Ica", "TIPOICA2ID", "TIPOICA2", "TIPOICA2ID", "CODICA",
                    "PORCICA",
                    Seleccion{QStringLiteral("TTipoICA"), QStringLiteral("TIPOICA2"), QStringLiteral("Tipos de Rete ICA"),
                              {QStringLiteral("CODICA"), QStringLiteral("ACTIVIDAD")},
                              {QStringLiteral("Código"), QStringLiteral("Actividad")}},
                    false),
    };
    return d;
}

} // namespace

TBancos::TBancos(QWidget* parent) : TMaestraPatron(descriptorBancos(), parent)
{
    db::DataSet* ds = d_.dataSet;
    ui::forceUpperCase(EdCampo1());
    QFormLayout* f = detalle();
    auto linea = [&](const char* nombre, const char* caption, const char* campo, int largo, bool mayus) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nombre));
        if (mayus)
            ui::forceUpperCase(e);
        f->addRow(QString::fromUtf8(caption), e);
        ui::FieldLink::bind(e, ds, QLatin1String(campo));
        // After the binding, which takes the column's width.
        if (largo > 0)
            e->setMaxLength(largo);
        return e;
    };
    // The name takes 8 characters, fewer than the column holds.
    linea("DBNombre", "Nombre", "NOMBRE", 8, true);
    linea("DBNroCtaBco", "Cuenta No.", "NROCTABCO", 11, false);
    filaCampo(f, QStringLiteral("Cuenta Contable"), *enlazado(QStringLiteral("Edcodcta")));
    cmbTipoEgreso_ = new QComboBox(this);
    cmbTipoEgreso_->setObjectName(QStringLiteral("CmbTipoEgreso"));
    cmbTipoEgreso_->addItems({QStringLiteral("Ninguno"), QStringLiteral("Diseñado - Gráfico"), QStringLiteral("Estandar - Texto"),
                              QStringLiteral("Estandar - Gráfico"), QStringLiteral("Estandar - POS"),
                              QStringLiteral("Personalizado"), QStringLiteral("Estandar Contabilidad"),
                              QStringLiteral("Estandar - Gráfico 2")});
    cmbTipoEgreso_->setCurrentIndex(-1);
    f->addRow(QStringLiteral("Formato C.Egreso"), cmbTipoEgreso_);
    linea("DBChInicial", "Cheque Inicial", "CHINICIAL", 14, false);
    linea("DBChFinal", "Cheque Final", "CHFINAL", 12, false);
    linea("DBConsecheq", "Consecutivo Cheque", "CONSECHEQ", 13, false);
    linea("EdSUCPER", "Sucursales permitidas", "SUCPER", 11, false)
        ->setToolTip(QStringLiteral("Codigos de sucursales separadas por ,"));
    linea("DBCodPagLin", "Codigo Pago en Linea", "CODPAGLIN", 10, false);
    chkValSalCont_ = new QCheckBox(QStringLiteral("Validar Saldo Contable"), this);
    chkValSalCont_->setObjectName(QStringLiteral("chkValSalCont"));
    f->addRow(QString(), chkValSalCont_);
    f->addRow(new QLabel(QStringLiteral("Tarjeta de Credito"), this));
    linea("DBPorComi", "%", "PORCOMI", 9, false);
    linea("DBPorGrava", "Gravamen Mov. Financiero (xM)", "PORGRAVA", 10, false);
    filaCampo(f, QStringLiteral("Tercero Banco"), *enlazado(QStringLiteral("EdNitTer")));
    ui::forceUpperCase(findChild<QLineEdit*>(QStringLiteral("EdNitTer")));
    QLineEdit* ica = filaCampo(f, QStringLiteral("R. Ica"), *enlazado(QStringLiteral("DbcodIca")));
    ica->setMaxLength(8);
    ui::forceUpperCase(ica);
    btnConfcheque_ = new QPushButton(QStringLiteral("Configurar Cheque"), this);
    btnConfcheque_->setObjectName(QStringLiteral("BtnConfcheque"));
    btnConfcheque_->setAutoDefault(false);
    f->addRow(btnConfcheque_);
    connect(btnConfcheque_, &QPushButton::clicked, this, [this] { BtnConfchequeClick(); });
    connect(chkValSalCont_, &QCheckBox::clicked, this, [this] { chkValSalContClick(); });
    auto* mov = popMenu()->addAction(QStringLiteral("Movimiento total por mes"));
    mov->setObjectName(QStringLiteral("Movimientototalpormes1"));
    connect(mov, &QAction::triggered, this, [this] { Movimientototalpormes1Click(); });
    DBGdDatos()->setColumns({{QStringLiteral("CODIGO"), QStringLiteral("Código"), 70},
                             {QStringLiteral("NOMBRE"), QStringLiteral("Nombre"), 250},
                             {QStringLiteral("NROCTABCO"), QStringLiteral("Cuenta No."), 150}});
    ordenEntrada({QStringLiteral("EdCampo1"), QStringLiteral("DBNombre"), QStringLiteral("DBNroCtaBco"),
                  QStringLiteral("Edcodcta"), QStringLiteral("CmbTipoEgreso"), QStringLiteral("DBChInicial"),
                  QStringLiteral("DBChFinal"), QStringLiteral("DBConsecheq"), QStringLiteral("EdSUCPER"),
                  QStringLiteral("DBCodPagLin"), QStringLiteral("chkValSalCont"), QStringLiteral("DBPorComi"),
                  QStringLiteral("DBPorGrava"), QStringLiteral("EdNitTer"), QStringLiteral("DbcodIca")});
    iniciar();
    EdCampo1()->setMaxLength(5);
    cboxBuscar()->setCurrentIndex(1);
    cboxBuscarClick();
}

TBancos::~TBancos() = default;

int TBancos::ItemElegido(const QString& combo) const
{
    return combo == QLatin1String("CmbTipoEgreso") ? cmbTipoEgreso_->currentIndex() : -1;
}

void TBancos::Actualizalockup()
{
    TMaestraPatron::Actualizalockup();
    db::DataSet* ds = d_.dataSet;
    const bool hay = ds && ds->isActive() && !ds->isEmpty() && ds->state() != db::DataSetState::Insert;
    cmbTipoEgreso_->setCurrentIndex(hay && !ds->field(QStringLiteral("FORMATOCE")).isNull()
                                        ? ds->field(QStringLiteral("FORMATOCE")).asInteger()
                                        : -1);
    chkValSalCont_->setChecked(hay && ds->field(QStringLiteral("SALDOCONT")).asString().trimmed() == QLatin1String("S"));
    // A saved insert ends without the navigator's click: the layout button comes back here.
    if (ds && !editando())
        btnConfcheque_->setEnabled(true);
}

void TBancos::btnListaClick()
{
    TMaestraPatron::btnListaClick();
    if (vistaGrid() && !filtro_.trimmed().isEmpty())
        lbltitulo()->setText(QStringLiteral("Modo Filtrado ") + filtro_);
    Actualizalockup();
}

bool TBancos::DBNavigatorBeforeAction(ui::DBNavigator::Button b)
{
    if (b == ui::DBNavigator::Delete && TDatosCar::BancoNoEliminable(EdCampo1()->text())) {
        dialogs::current().information(QStringLiteral("Registro de Sistema. No se puede Borrar."));
        return false;
    }
    return TMaestraPatron::DBNavigatorBeforeAction(b);
}

void TBancos::DBNavigatorClick(ui::DBNavigator::Button b)
{
    TMaestraPatron::DBNavigatorClick(b);
    using N = ui::DBNavigator;
    auto* nombre = findChild<QLineEdit*>(QStringLiteral("DBNombre"));
    if (b == N::Insert) {
        chkValSalCont_->setChecked(false);
        cmbTipoEgreso_->setCurrentIndex(3);
        btnConfcheque_->setEnabled(false);
        return;
    }
    if (b == N::Edit) {
        const QString codigo = EdCampo1()->text();
        btnConfcheque_->setEnabled(false);
        if (TDatosCar::BancoCodigoBloqueado(codigo)) {
            EdCampo1()->setReadOnly(true);
            if (TDatosCar::BancoNombreBloqueado(codigo)) {
                nombre->setReadOnly(true);
                enfocarControl(findChild<QWidget*>(QStringLiteral("DBNroCtaBco")));
            } else {
                enfocarControl(nombre);
            }
        }
        return;
    }
    EdCampo1()->setReadOnly(false);
    nombre->setReadOnly(false);
    btnConfcheque_->setEnabled(true);
    Actualizalockup();
}

bool TBancos::teclaDetalle(QWidget* w, int key, Qt::KeyboardModifiers mods)
{
    const QString n = w->objectName();
    if (key == Qt::Key_F11 && (n == QLatin1String("EdNitTer") || n == QLatin1String("DbcodIca")))
        return true;
    return TMaestraPatron::teclaDetalle(w, key, mods);
}

void TBancos::chkValSalContClick()
{
    if (editando())
        d_.dataSet->field(QStringLiteral("SALDOCONT")).setValue(chkValSalCont_->isChecked() ? QStringLiteral("S")
                                                                                             : QStringLiteral("N"));
}

TConfCheque* TBancos::confCheque()
{
    if (!confCheque_)
        confCheque_ = new TConfCheque(this);
    return confCheque_;
}

void TBancos::BtnConfchequeClick()
{
    db::DataSet* ds = d_.dataSet;
    if (!ds->isActive() || ds->isEmpty())
        return;
    if (vistaGrid())
        Actualizalockup();
    confCheque()->Mostrar();
    if (vistaGrid())
        DBGdDatos()->setFocus();
    else
        EdBuscar()->setFocus();
}

void TBancos::Movimientototalpormes1Click()
{
    db::DataSet* ds = d_.dataSet;
    TGlobalC& g = GlobalC();
    QString codigo, nombre, pucid = QStringLiteral("0");
    if (ds->isActive() && !ds->isEmpty() && !ds->field(QStringLiteral("PUCID")).isNull()) {
        pucid = ds->field(QStringLiteral("PUCID")).asString();
        codigo = g.ConsultarCampo(pucid, QStringLiteral("PLANCUENTAS"), QStringLiteral("CODIGO"), QStringLiteral("PUCID")).trimmed();
        nombre = g.ConsultarCampo(pucid, QStringLiteral("PLANCUENTAS"), QStringLiteral("NOMBRE"), QStringLiteral("PUCID")).trimmed();
    }
    // A bank without account reads as account 0, which has no movement.
    CargarMovimientoMes(DatosC().QSalCtaSuc, DatosC().BDActual, codigo.isEmpty() ? QStringLiteral("0") : codigo,
                        g.AnoFiscal, g.SucursalActual);
    CargarMovimientoMes(DatosC().QSalCtaTot, DatosC().BDActual, codigo.isEmpty() ? QStringLiteral("0") : codigo,
                        g.AnoFiscal, std::nullopt);
    app::TSaldoCta& s = app::TSaldoCta::instancia();
    s.PUCID = pucid;
    s.CODIGO = codigo;
    s.lblCodCta()->setText(codigo);
    s.lbNomCta()->setText(nombre);
    s.usarEtiquetas(true);
    s.exec();
    s.usarEtiquetas(false);
    activateWindow();
}

} // namespace masters
