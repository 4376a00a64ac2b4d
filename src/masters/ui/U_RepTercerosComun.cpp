#include "masters/ui/U_RepTercerosComun.h"

#include "services/ReporteGlobal.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "dialogs/Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace masters {

TDialogoTerceros::TDialogoTerceros(const QString& clase, const QString& caption, QWidget* parent) : QDialog(parent)
{
    setObjectName(clase);
    setWindowTitle(caption);
}

Seleccion TDialogoTerceros::selTerceros()
{
    return {QStringLiteral("TTerceros"), QStringLiteral("TERCEROS"), QStringLiteral("Terceros "),
            {QStringLiteral("NIT"), QStringLiteral("NOMBRE")}, {QStringLiteral("Código"), QStringLiteral("Nombre")}};
}

Seleccion TDialogoTerceros::selClasificacion()
{
    return {QStringLiteral("TClasificacion"), QStringLiteral("CLASIFICA"), QStringLiteral("Clasificación "),
            {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")}, {QStringLiteral("Código"), QStringLiteral("Nombre")}};
}

QLineEdit* TDialogoTerceros::campoTexto(QGridLayout* g, int fila, const QString& rotulo, const char* nombre, int maximo,
                                        bool mayusculas)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(QLatin1String(nombre));
    if (maximo > 0)
        e->setMaxLength(maximo);
    if (mayusculas)
        connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            if (t != t.toUpper()) {
                const int pos = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(pos);
            }
        });
    e->installEventFilter(this);
    g->addWidget(new QLabel(rotulo, this), fila, 0);
    g->addWidget(e, fila, 1);
    return e;
}

QLineEdit* TDialogoTerceros::campoCodigo(QGridLayout* g, int fila, const QString& rotulo, const char* nombre,
                                         const char* boton, const Seleccion& sel, int maximo)
{
    QLineEdit* e = campoTexto(g, fila, rotulo, nombre, maximo);
    auto* b = new QToolButton(this);
    b->setObjectName(QLatin1String(boton));
    b->setText(QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    g->addWidget(b, fila, 2);
    pickers_.insert(e, sel);
    connect(b, &QToolButton::clicked, this, [this, e, sel] { elegir(e, sel); });
    return e;
}

QLineEdit* TDialogoTerceros::campoFecha(QGridLayout* g, int fila, const QString& rotulo, const char* nombre)
{
    QLineEdit* e = campoTexto(g, fila, rotulo, nombre, 10, false);
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    return e;
}

QPushButton* TDialogoTerceros::boton(const QString& texto, const char* nombre)
{
    auto* b = new QPushButton(texto, this);
    b->setObjectName(QLatin1String(nombre));
    b->setAutoDefault(false);
    return b;
}

void TDialogoTerceros::enfocar(const QString& control)
{
    if (QWidget* w = findChild<QWidget*>(control))
        w->setFocus();
}

bool TDialogoTerceros::elegir(QLineEdit* edit, const Seleccion& sel)
{
    const std::optional<QString> codigo = SeleccionarCodigo(sel);
    edit->setFocus();
    if (codigo && !codigo->isEmpty()) {
        edit->setText(*codigo);
        return true;
    }
    return false;
}

bool TDialogoTerceros::previsualizar(const QString& plantilla, const QString& faltante, const QString& titulo,
                                     const std::map<QString, db::DataSet*>& datos, report::VariableTable variables)
{
    const report::TemplateFolders carpetas = services::CarpetasReportes(GlobalC());
    if (report::findTemplate(plantilla, carpetas).isEmpty()) {
        dialogs::current().warning(faltante);
        return false;
    }
    report::Report r;
    if (!r.load(plantilla, carpetas))
        return false;
    for (const auto& [nombre, ds] : datos)
        r.setDataSet(nombre, ds);
    r.setVariables(std::move(variables));
    report::PreviewOptions o;
    o.title = titulo;
    const bool visible = isVisible();
    hide();
    r.showPreview(o);
    if (visible)
        show();
    return true;
}

void TDialogoTerceros::abrir(db::DataSet& ds, const QString& sql, const QHash<QString, QVariant>& parametros)
{
    ds.close();
    ds.clearFields();
    ds.clearParams();
    ds.setIndexFieldNames(QString());
    ds.setCommandText(sql);
    for (auto it = parametros.constBegin(); it != parametros.constEnd(); ++it)
        ds.setParam(it.key(), it.value());
    ds.open();
}

void TDialogoTerceros::siguiente(const QString& desde, std::function<QString()> hacia)
{
    siguientes_.insert(desde, std::move(hacia));
}

void TDialogoTerceros::cadena(const QStringList& controles)
{
    for (int i = 0; i + 1 < controles.size(); ++i) {
        const QString hacia = controles[i + 1];
        siguiente(controles[i], [hacia] { return hacia; });
    }
}

void TDialogoTerceros::instalarTeclas()
{
    for (QWidget* w : findChildren<QWidget*>()) {
        const bool control = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)
                             || (qobject_cast<QAbstractButton*>(w) && !qobject_cast<QPushButton*>(w)
                                 && !qobject_cast<QToolButton*>(w));
        if (control)
            w->installEventFilter(this);
    }
}

bool TDialogoTerceros::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        auto* edit = qobject_cast<QLineEdit*>(o);
        if (k->key() == Qt::Key_Escape) {
            const auto escape = escapes_.constFind(o->objectName());
            if (escape != escapes_.constEnd())
                enfocar(*escape);
            else
                reject();
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            const auto destino = siguientes_.constFind(o->objectName());
            if (destino != siguientes_.constEnd())
                enfocar((*destino)());
            else
                focusNextChild();
            return true;
        }
        if (k->key() == Qt::Key_Space && edit && pickers_.contains(edit)) {
            elegir(edit, pickers_.value(edit));
            // the space is swallowed, except where the field takes it as well
            return !espacioVisible_.contains(edit->objectName());
        }
    }
    return QDialog::eventFilter(o, e);
}

} // namespace masters
