#include "masters/ui/U_ConfiPosPrefijo.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Empresas.h"
#include "services/U_GlobalC.h"

#include "db/Query.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace masters {

TConfiPosPrefijoBase::TConfiPosPrefijoBase(const QString& clase, const QString& base, int pies, QWidget* parent)
    : QDialog(parent), base_(base)
{
    setObjectName(clase);
    setWindowTitle(QStringLiteral("Parámetros de Prefijo"));
    auto* forma = new QFormLayout;
    for (int i = 1; i <= 5; ++i) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("EdEncabezado%1").arg(i));
        forma->addRow(QStringLiteral("Encabezado %1").arg(i), e);
        lineas_ << e;
    }
    for (int i = 1; i <= pies; ++i) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Edpie%1").arg(i));
        forma->addRow(QStringLiteral("Pie de Página %1").arg(i), e);
        lineas_ << e;
    }
    for (QLineEdit* e : lineas_)
        e->installEventFilter(this);
    aceptar_ = new QPushButton(QStringLiteral("Aceptar"), this);
    aceptar_->setObjectName(QStringLiteral("BtnAceptar"));
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("BtnCancelar"));
    connect(aceptar_, &QPushButton::clicked, this, [this] { BtnAceptarClick(); });
    connect(cancelar, &QPushButton::clicked, this, [this] { BtnCancelarClick(); });
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(aceptar_);
    botones->addWidget(cancelar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(forma);
    v->addLayout(botones);
}

QLineEdit* TConfiPosPrefijoBase::linea(const QString& nombre) const
{
    return findChild<QLineEdit*>(nombre);
}

QStringList TConfiPosPrefijoBase::claves() const
{
    QStringList c;
    for (int i = 0; i < lineas_.size(); ++i) {
        const QString nombre = i < 5 ? QStringLiteral("ENCABEZADO%1").arg(i + 1) : QStringLiteral("PIE%1").arg(i - 4);
        c << TGlobalC::ClaveMayuscula(DatosEmpresas::LlaveLineaPrefijo(base_ + nombre, Prefijo));
    }
    return c;
}

void TConfiPosPrefijoBase::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TConfiPosPrefijoBase::FormShow()
{
    for (QLineEdit* l : lineas_)
        l->clear();
    const QStringList llaves = claves();
    // One read of the dialog's keys; each row goes to the edit whose whole key it is.
    db::Query& q = DatosC().QConsulta;
    q.reset();
    q.setSql(QStringLiteral("SELECT VARIAB, CONTENIDO FROM VARIOS WHERE VARIAB STARTING WITH :BASE"));
    q.setParam(QStringLiteral("BASE"), base_);
    q.open();
    for (; !q.eof(); q.next()) {
        const qsizetype i = llaves.indexOf(q.field(0).asString());
        if (i >= 0)
            lineas_[i]->setText(q.field(1).asString());
    }
    q.close();
    q.reset();
    if (!lineas_.isEmpty())
        lineas_.first()->setFocus();
}

void TConfiPosPrefijoBase::BtnAceptarClick()
{
    const QStringList llaves = claves();
    for (int i = 0; i < lineas_.size(); ++i)
        GlobalC().GrabarVariable(llaves[i], lineas_[i]->text());
    accept();
}

bool TConfiPosPrefijoBase::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        const qsizetype i = lineas_.indexOf(qobject_cast<QLineEdit*>(o));
        if (i >= 0 && key == Qt::Key_Escape) {
            BtnCancelarClick();
            return true;
        }
        if (i >= 0 && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            if (i + 1 < lineas_.size())
                lineas_[i + 1]->setFocus();
            else
                aceptar_->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

TConfiPosPrefijo::TConfiPosPrefijo(QWidget* parent)
    : TConfiPosPrefijoBase(QStringLiteral("TConfiPosPrefijo"), QStringLiteral("GFVPRE_"), 12, parent)
{
}

TConfiPosPrefijoCar::TConfiPosPrefijoCar(QWidget* parent)
    : TConfiPosPrefijoBase(QStringLiteral("TConfiPosPrefijoCar"), QStringLiteral("GRCPRE_"), 4, parent)
{
}

} // namespace masters
