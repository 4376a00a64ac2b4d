#include "masters/ui/U_AsignaConcepto.h"

#include "masters/ConceptosNiif.h"
#include "masters/ui/MaestraPatron.h"

#include "db/DataSet.h"
#include "dialogs/Dialogs.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "ui/UpperCaseEdit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace masters {

TAsignaConcepto::TAsignaConcepto(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TAsignaConcepto"));
    setWindowTitle(QStringLiteral("Asignar Concepto NIIF"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* v = new QVBoxLayout(this);
    auto* fila = new QHBoxLayout;
    fila->addWidget(new QLabel(QStringLiteral("Concepto"), this));
    edConcepto_ = new QLineEdit(this);
    edConcepto_->setObjectName(QStringLiteral("Edconcepto"));
    edConcepto_->setMaxLength(8);
    ui::forceUpperCase(edConcepto_);
    edConcepto_->installEventFilter(this);
    fila->addWidget(edConcepto_);
    auto* picker = new QToolButton(this);
    picker->setObjectName(QStringLiteral("Btnconcepto"));
    picker->setText(QStringLiteral("..."));
    picker->setFocusPolicy(Qt::NoFocus);
    fila->addWidget(picker);
    v->addLayout(fila);
    auto* botones = new QHBoxLayout;
    btnAceptar_ = new QPushButton(QStringLiteral("&Aceptar"), this);
    btnAceptar_->setObjectName(QStringLiteral("BtnAceptar"));
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("Btncancelar"));
    botones->addStretch();
    botones->addWidget(btnAceptar_);
    botones->addWidget(cancelar);
    v->addLayout(botones);
    connect(picker, &QToolButton::clicked, this, [this] { BtnconceptoClick(); });
    connect(btnAceptar_, &QPushButton::clicked, this, [this] { BtnAceptarClick(); });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TAsignaConcepto::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    edConcepto_->clear();
    edConcepto_->setFocus();
}

bool TAsignaConcepto::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edConcepto_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btnAceptar_->setFocus();
            return true;
        }
        if (key == Qt::Key_Space) {
            BtnconceptoClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TAsignaConcepto::BtnconceptoClick()
{
    const std::optional<QString> codigo =
        SeleccionarCodigo({QString(), QStringLiteral("CONCEPTONIIF"), QStringLiteral("Concepto NIIF "),
                           {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")},
                           {QStringLiteral("Código"), QStringLiteral("Nombre")}});
    if (codigo && !codigo->isEmpty())
        edConcepto_->setText(*codigo);
    edConcepto_->setFocus();
}

void TAsignaConcepto::BtnAceptarClick()
{
    db::DataSet& plan = DatosC().TPlanCuentas;
    if (plan.isActive() && !plan.isEmpty())
        CodigoCuenta = plan.field(QStringLiteral("CODIGO")).asString().trimmed();
    const QString concepto = edConcepto_->text().trimmed();
    // Without an existing concept the update would have nothing to set.
    if (concepto.isEmpty()) {
        dialogs::current().warning(QStringLiteral("Debe asignar un Concepto NIIF"));
        edConcepto_->setFocus();
        return;
    }
    if (AsignarConceptoNiif(DatosC().BDActual, CodigoCuenta, concepto) < 0) {
        dialogs::current().warning(QStringLiteral("Concepto NIIF NO EXISTE!!!"));
        edConcepto_->setFocus();
        return;
    }
    GlobalC().GrabarLogAudi(QStringLiteral("Se asigna Concepto NIIF a las cuentas ") + CodigoCuenta);
    dialogs::current().information(QStringLiteral("Se configuro a todos los auxiliares"));
}

} // namespace masters
