#include "masters/ui/U_ConcxClasificacion.h"

#include "masters/ConcxClasificacion.h"
#include "masters/ui/MaestraPatron.h"

#include "dialogs/Dialogs.h"

#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace masters {

namespace {
QString botonClasificacion(const QString& control)
{
    // "Edctaconccom" -> "btnctaconccom"; the others "Btn" + the rest of the name.
    const QString resto = control.mid(2);
    return control == QLatin1String("Edctaconccom") ? QStringLiteral("btn") + resto : QStringLiteral("Btn") + resto;
}
} // namespace

TConcxClasificacion::TConcxClasificacion(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TConcxClasificacion"));
    setWindowTitle(QStringLiteral("Concepto por Clasificación"));
    auto* v = new QVBoxLayout(this);
    auto* cab = new QHBoxLayout;
    cab->addWidget(new QLabel(QStringLiteral("CODIGO: "), this));
    lblCodConcepto_ = new QLabel(this);
    lblCodConcepto_->setObjectName(QStringLiteral("lblCodConcepto"));
    cab->addWidget(lblCodConcepto_, 1);
    v->addLayout(cab);
    auto* rejilla = new QGridLayout;
    const char* const grupos[] = {"COMERCIAL", "INDUSTRIAL", "OFICIAL", "RESIDENCIAL"};
    const auto& campos = clasificacion::Campos();
    const char* const captions[] = {"Cuenta Concepto", "Cuenta Acreedora", "Conc. Tesorería (Q83917-4)",
                                    "Conc. Vigencias Anteriores", "Cuenta Concepto", "Cuenta Acreedora"};
    for (int clase = 0; clase < 4; ++clase) {
        auto* g = new QGroupBox(QLatin1String(grupos[clase]), this);
        auto* f = new QFormLayout(g);
        auto* sm = new QGroupBox(QStringLiteral("Sin Medición"), g);
        auto* fsm = new QFormLayout(sm);
        for (int k = 0; k < 6; ++k) {
            const clasificacion::Campo& c = campos[size_t(clase * 6 + k)];
            auto* edit = new QLineEdit(this);
            edit->setObjectName(c.control);
            edit->setMinimumWidth(110);
            edit->installEventFilter(this);
            QWidget* fila = edit;
            if (c.cuenta) {
                fila = new QWidget(this);
                auto* h = new QHBoxLayout(fila);
                h->setContentsMargins(0, 0, 0, 0);
                edit->setParent(fila);
                h->addWidget(edit);
                auto* b = new QToolButton(fila);
                b->setObjectName(botonClasificacion(c.control));
                b->setText(QStringLiteral("..."));
                b->setFocusPolicy(Qt::NoFocus);
                h->addWidget(b);
                const QString control = c.control;
                connect(b, &QToolButton::clicked, this, [this, control] { picker(control); });
            }
            (k < 4 ? f : fsm)->addRow(QString::fromUtf8(captions[k]), fila);
        }
        f->addRow(sm);
        rejilla->addWidget(g, clase / 2, clase % 2);
    }
    v->addLayout(rejilla);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    auto* aceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    aceptar->setObjectName(QStringLiteral("btnAceptar"));
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("Btncancelar"));
    aceptar->setAutoDefault(false);
    cancelar->setAutoDefault(false);
    botones->addWidget(aceptar);
    botones->addWidget(cancelar);
    v->addLayout(botones);
    connect(aceptar, &QPushButton::clicked, this, [this] { btnAceptarClick(); });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TConcxClasificacion::Cargar(const QVariant& concid, const QString& codigo)
{
    concid_ = concid;
    lblCodConcepto_->setText(codigo);
    const QHash<QString, QString> textos = clasificacion::Leer(concid);
    for (auto it = textos.begin(); it != textos.end(); ++it)
        if (auto* e = findChild<QLineEdit*>(it.key()))
            e->setText(it.value());
    if (auto* e = findChild<QLineEdit*>(QStringLiteral("Edctaconccom")))
        e->setFocus();
}

void TConcxClasificacion::Abrir(const QVariant& concid, const QString& codigo)
{
    Cargar(concid, codigo);
    exec();
}

void TConcxClasificacion::btnAceptarClick()
{
    QHash<QString, QString> textos;
    for (const clasificacion::Campo& c : clasificacion::Campos())
        textos.insert(c.control, findChild<QLineEdit*>(c.control)->text());
    const auto rechazo = clasificacion::Guardar(concid_, textos);
    if (rechazo) {
        dialogs::current().warning(rechazo->mensaje);
        if (auto* e = findChild<QLineEdit*>(rechazo->control))
            e->setFocus();
        return;
    }
    dialogs::current().information(QStringLiteral("Guardado con Exito !!!"));
    accept();
}

void TConcxClasificacion::picker(const QString& control)
{
    auto* edit = findChild<QLineEdit*>(control);
    const std::optional<QString> codigo =
        SeleccionarCodigo(Seleccion{QStringLiteral("TPlanCuentas"), QStringLiteral("PLANCUENTAS"), QStringLiteral("Plan de Cuentas "),
                                    {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")},
                                    {QStringLiteral("Código"), QStringLiteral("Nombre")}});
    edit->setFocus();
    if (codigo && !codigo->isEmpty())
        edit->setText(*codigo);
}

bool TConcxClasificacion::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* w = qobject_cast<QLineEdit*>(watched);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (!w)
        return QDialog::eventFilter(watched, event);
    const auto& campos = clasificacion::Campos();
    int i = 0;
    while (i < int(campos.size()) && campos[size_t(i)].control != w->objectName())
        ++i;
    if (i >= int(campos.size()))
        return QDialog::eventFilter(watched, event);
    if (key == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (key == Qt::Key_Space && campos[size_t(i)].cuenta) {
        picker(w->objectName());
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (i + 1 < int(campos.size()))
            findChild<QLineEdit*>(campos[size_t(i + 1)].control)->setFocus();
        else
            findChild<QPushButton*>(QStringLiteral("btnAceptar"))->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace masters
