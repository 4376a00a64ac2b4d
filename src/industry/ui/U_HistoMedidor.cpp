#include "industry/ui/U_HistoMedidor.h"

#include "app/ui/KVR_MaestraSel.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace industry {

THistoMedidor::THistoMedidor(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("THistoMedidor"));
    setWindowTitle(QStringLiteral("Historial de Medidor"));
    setModal(true);
    auto* v = new QVBoxLayout(this);
    lblinformativo_ = new QLabel(this);
    lblinformativo_->setObjectName(QStringLiteral("lblinformativo"));
    v->addWidget(lblinformativo_);
    auto* f = new QFormLayout();
    EdtFecha_ = new QLineEdit(this);
    EdtFecha_->setObjectName(QStringLiteral("EdtFecha"));
    EdtFecha_->setInputMask(QStringLiteral("99/99/9999"));
    f->addRow(QStringLiteral("Fecha"), EdtFecha_);
    auto* fila = new QWidget(this);
    auto* h = new QHBoxLayout(fila);
    h->setContentsMargins(0, 0, 0, 0);
    EdMotivo_ = new QLineEdit(fila);
    EdMotivo_->setObjectName(QStringLiteral("EdMotivo"));
    Btnmotivo_ = new QToolButton(fila);
    Btnmotivo_->setObjectName(QStringLiteral("Btnmotivo"));
    Btnmotivo_->setText(QStringLiteral("..."));
    lblmotivo_ = new QLabel(fila);
    lblmotivo_->setObjectName(QStringLiteral("lblmotivo"));
    h->addWidget(EdMotivo_);
    h->addWidget(Btnmotivo_);
    h->addWidget(lblmotivo_, 1);
    f->addRow(QStringLiteral("Código de Motivo"), fila);
    v->addLayout(f);
    auto* botones = new QHBoxLayout();
    BtnAceptar_ = new QPushButton(QStringLiteral("&Aceptar"), this);
    BtnAceptar_->setObjectName(QStringLiteral("BtnAceptar"));
    Btncancelar_ = new QPushButton(QStringLiteral("&Cancelar"), this);
    Btncancelar_->setObjectName(QStringLiteral("Btncancelar"));
    BtnAceptar_->setAutoDefault(false);
    Btncancelar_->setAutoDefault(false);
    botones->addStretch();
    botones->addWidget(BtnAceptar_);
    botones->addWidget(Btncancelar_);
    v->addLayout(botones);
    connect(BtnAceptar_, &QPushButton::clicked, this, [this] { BtnAceptarClick(); });
    connect(Btncancelar_, &QPushButton::clicked, this, &QDialog::reject);
    connect(Btnmotivo_, &QToolButton::clicked, this, [this] { BtnmotivoClick(); });
    connect(EdMotivo_, &QLineEdit::editingFinished, this, [this] { EdMotivoExit(); });
    EdtFecha_->installEventFilter(this);
    EdMotivo_->installEventFilter(this);
}

void THistoMedidor::Preparar(const CambioMedidor& c)
{
    cambio_ = c;
}

void THistoMedidor::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void THistoMedidor::FormShow()
{
    EdMotivo_->clear();
    lblmotivo_->clear();
    EdtFecha_->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EdtFecha_->setFocus();
    lblinformativo_->setText(GlobalC().ConsultarCampo(cambio_.terid, QStringLiteral("TERCEROS"), QStringLiteral("NOMBRE"),
                                                      QStringLiteral("TERID")));
}

void THistoMedidor::EdMotivoExit()
{
    lblmotivo_->setText(DescripcionMotivo(EdMotivo_->text()));
}

void THistoMedidor::BtnmotivoClick()
{
    GlobalC().CodigoSeleccionado.clear();
    const std::optional<QString> codigo = app::pickers::SeleccionarTabla(
        DatosC().BDActual, DatosC().QSeleccion, QStringLiteral("MOTIVODEV"), QStringLiteral("Motivos"),
        {QStringLiteral("CODIGO"), QStringLiteral("DESCRIPCION")}, {QStringLiteral("Código"), QStringLiteral("Descripción")});
    EdMotivo_->setFocus();
    if (codigo && !codigo->isEmpty())
        EdMotivo_->setText(*codigo);
    EdMotivoExit();
}

void THistoMedidor::BtnAceptarClick()
{
    if (!RegistrarCambioMedidor(cambio_, EdtFecha_->text(), EdMotivo_->text())) {
        EdMotivo_->setFocus();
        return;
    }
    accept();
}

bool THistoMedidor::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    const int key = static_cast<QKeyEvent*>(e)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (key == Qt::Key_Escape) {
        Btncancelar_->setFocus();
        return true;
    }
    if (o == EdtFecha_ && enter) {
        EdMotivo_->setFocus();
        return true;
    }
    if (o == EdMotivo_ && enter) {
        BtnAceptar_->setFocus();
        return true;
    }
    if (o == EdMotivo_ && key == Qt::Key_Space) {
        BtnmotivoClick();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

} // namespace industry
