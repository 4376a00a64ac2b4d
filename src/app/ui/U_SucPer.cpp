#include "app/ui/U_SucPer.h"

#include "services/U_DatosC.h"
#include "services/Sucursales.h"
#include "services/U_GlobalC.h"

#include "dialogs/Dialogs.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

QStringList nombresPeriodos()
{
    return {QStringLiteral("INICIAL"), QStringLiteral("ENERO"),      QStringLiteral("FEBRERO"), QStringLiteral("MARZO"),
            QStringLiteral("ABRIL"),   QStringLiteral("MAYO"),       QStringLiteral("JUNIO"),   QStringLiteral("JULIO"),
            QStringLiteral("AGOSTO"),  QStringLiteral("SEPTIEMBRE"), QStringLiteral("OCTUBRE"), QStringLiteral("NOVIEMBRE"),
            QStringLiteral("DICIEMBRE"), QStringLiteral("CIERRES")};
}

namespace {

QString periodoTexto(int index)
{
    return QStringLiteral("%1").arg(index, 2, 10, QLatin1Char('0'));
}

QComboBox* periodos(QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QStringLiteral("CBoxPeriodo"));
    c->addItems(nombresPeriodos());
    return c;
}

QPushButton* buttonSucPer(const char* name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

void grabarUltimos(const QString& periodo, int branchId)
{
    db::Query& q = DatosC().QAdmin;
    q.reset();
    q.setSql(QStringLiteral("UPDATE EMPRESAS SET ULTPERIODO = :P WHERE EMPRESAID = :ID"));
    q.setParam(QStringLiteral("P"), periodo);
    q.setParam(QStringLiteral("ID"), GlobalC().EmpresaId.toLongLong());
    q.execute();
    if (branchId >= 0) {
        q.reset();
        q.setSql(QStringLiteral("UPDATE EMPRESAS SET ULTSUC = :S WHERE EMPRESAID = :ID"));
        q.setParam(QStringLiteral("S"), branchId);
        q.setParam(QStringLiteral("ID"), GlobalC().EmpresaId.toLongLong());
        q.execute();
    }
    q.reset();
}

TfrmSucPer::TfrmSucPer(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmSucPer"));
    setWindowTitle(QStringLiteral("Sucursal - Periodo"));
    auto* group = new QGroupBox(QStringLiteral("Seleccione Sucursal y Periodo"), this);
    cmbSucursal = new QComboBox(group);
    cmbSucursal->setObjectName(QStringLiteral("cmbSucursal"));
    cmbSucId = new QComboBox(group);
    cmbSucId->setObjectName(QStringLiteral("cmbSucId"));
    cmbSucId->hide();
    CBoxPeriodo = periodos(group);
    auto* inner = new QVBoxLayout(group);
    inner->addWidget(cmbSucursal);
    inner->addWidget(CBoxPeriodo);
    BtnAceptar = buttonSucPer("BtnAceptar", QStringLiteral("Aceptar"), this);
    BtnAceptar->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(BtnAceptar, 0, Qt::AlignRight);
    connect(BtnAceptar, &QPushButton::clicked, this, &TfrmSucPer::BtnAceptarClick);

    // FormCreate
    TGlobalC& g = GlobalC();
    db::Query& q = DatosC().QConsulta;
    q.reset();
    q.setSql(QStringLiteral("SELECT * FROM SUCURSAL ORDER BY CODSUC"));
    int selected = 0;
    for (q.open(); !q.eof(); q.next()) {
        const int id = q.field(QStringLiteral("SUCID")).asInteger();
        if (id == g.SucursalActual)
            selected = cmbSucursal->count();
        cmbSucursal->addItem(q.field(QStringLiteral("NOMSUC")).asString());
        cmbSucId->addItem(QString::number(id));
    }
    q.close();
    cmbSucursal->setCurrentIndex(cmbSucursal->count() ? selected : -1);
    cmbSucId->setCurrentIndex(cmbSucursal->currentIndex());
    const int period = g.PeriodoActual.toInt();
    CBoxPeriodo->setCurrentIndex(g.PeriodoActual.isEmpty() || period < 0 || period > 13 ? 0 : period);
    BtnAceptar->setFocus();
}

void TfrmSucPer::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    aceptado_ = false;
    BtnAceptar->setFocus();
}

void TfrmSucPer::BtnAceptarClick()
{
    TGlobalC& g = GlobalC();
    // The branch is carried by its id; its name could be shared by two branches.
    cmbSucId->setCurrentIndex(cmbSucursal->currentIndex());
    const QString id = cmbSucId->currentText();
    const QString codsuc = g.ConsultarCampo(id, QStringLiteral("sucursal"), QStringLiteral("codsuc"), QStringLiteral("sucid"));
    aceptado_ = g.SucursalPermitida(codsuc);
    if (!aceptado_) {
        dialogs::current().warning(QStringLiteral("El Usuario no tiene permiso para entrar a esta Sucursal "));
        cmbSucursal->setFocus();
        return;
    }
    const QString periodo = periodoTexto(CBoxPeriodo->currentIndex());
    // The branch goes through the same switch as the branch form's selection.
    if (!services::SeleccionarSucursal(id.toInt())) {
        aceptado_ = false;
        return;
    }
    grabarUltimos(periodo, -1);
    g.PeriodoActual = periodo;
    accept();
}

void TfrmSucPer::done(int r)
{
    services::AsignarCarpetaEspecificos();
    QDialog::done(r);
}

TPeriodo::TPeriodo(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TPeriodo"));
    setWindowTitle(QStringLiteral("Período Actual"));
    auto* group = new QGroupBox(QStringLiteral("Seleccione Periodo"), this);
    CBoxPeriodo = periodos(group);
    (new QVBoxLayout(group))->addWidget(CBoxPeriodo);
    BtnAceptar = buttonSucPer("BtnAceptar", QStringLiteral("Aceptar"), this);
    BtnAceptar->setDefault(true);
    BtnCancelar = buttonSucPer("BtnCancelar", QStringLiteral("Cancelar"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnAceptar);
    buttons->addWidget(BtnCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    connect(BtnAceptar, &QPushButton::clicked, this, &TPeriodo::BtnAceptarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TPeriodo::reject);
}

void TPeriodo::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    const int period = GlobalC().PeriodoActual.toInt();
    CBoxPeriodo->setCurrentIndex(period >= 0 && period <= 13 ? period : 0);
    CBoxPeriodo->setFocus();
}

void TPeriodo::BtnAceptarClick()
{
    TGlobalC& g = GlobalC();
    const QString periodo = periodoTexto(CBoxPeriodo->currentIndex());
    grabarUltimos(periodo, -1);
    if (periodo != g.PeriodoActual)
        g.GrabarLogAudi(QStringLiteral("Cambia a periodo ") + periodo);
    g.PeriodoActual = periodo;
    accept();
}
