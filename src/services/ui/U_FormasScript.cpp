#include "services/ui/U_FormasScript.h"
#include "services/ui/U_ArchivosScript.h"
#include "services/ui/U_EditorEventos.h"
#include "services/ui/U_EditorRegistroScript.h"
#include "services/ui/U_GraficosScript.h"
#include "services/ui/U_SeleccionScript.h"

#include "db/DataSet.h"
#include "dialogs/Dialogs.h"
#include "dialogs/HeadlessDialogs.h"
#include "script/Interpreter.h"
#include "services/U_FastScript.h"
#include "services/U_FuncionesScript.h"
#include "services/U_FuncionesScriptAreas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QHeaderView>

namespace services {

namespace {

using script::ScriptError;
using script::Value;

enum class Clase { Form, Label, Edit, Button, Memo, CheckBox, ComboBox, Panel, Grid };

// Modal results as the scripts know them.
constexpr int kMrNone = 0, kMrCancel = 2;

bool sinPantalla()
{
    return !qobject_cast<QApplication*>(QCoreApplication::instance())
        || dynamic_cast<dialogs::HeadlessDialogs*>(&dialogs::current()) != nullptr;
}

class ControlScript;

// A script form: closing it with a modal result ends its message loop.
class DialogoScript : public QDialog {
public:
    int resultado = kMrNone;
    using QDialog::QDialog;
};

class ControlScript : public ControlVisualScript {
public:
    ControlScript(Clase clase, script::Interpreter& in, AreasScript& areas) : clase_(clase), in_(in), areas_(areas)
    {
        switch (clase) {
        case Clase::Form: {
            auto* d = new DialogoScript(QApplication::activeWindow());
            d->setAttribute(Qt::WA_DeleteOnClose, false);
            w_ = d;
            break;
        }
        case Clase::Label: w_ = new QLabel; break;
        case Clase::Edit: w_ = new QLineEdit; break;
        case Clase::Button: {
            auto* b = new QPushButton;
            QObject::connect(b, &QPushButton::clicked, b, [this] { alPulsar(); });
            w_ = b;
            break;
        }
        case Clase::Memo: w_ = new QPlainTextEdit; break;
        case Clase::CheckBox: w_ = new QCheckBox; break;
        case Clase::ComboBox: w_ = new QComboBox; break;
        case Clase::Panel: w_ = new QFrame; break;
        case Clase::Grid: {
            auto* t = new QTableWidget;
            t->setEditTriggers(QAbstractItemView::NoEditTriggers);
            t->setSelectionBehavior(QAbstractItemView::SelectRows);
            w_ = t;
            break;
        }
        }
        propio_ = w_;
    }
    ~ControlScript() override
    {
        // a form owns its controls; a control without parent is ours to delete
        if (propio_ && (clase_ == Clase::Form || !propio_->parentWidget()))
            delete propio_.data();
    }

    QString className() const override
    {
        static const char* const nombres[] = {"TForm", "TLabel", "TEdit", "TButton", "TMemo", "TCheckBox", "TComboBox", "TPanel", "TDBGrid"};
        return QLatin1String(nombres[static_cast<int>(clase_)]);
    }

    QWidget* widget() const override { return w_; }

    bool getProperty(const QString& n, Value& out) override
    {
        if (!w_)
            throw ScriptError(QStringLiteral("El control ya fue liberado"));
        if (n == QLatin1String("CAPTION") || n == QLatin1String("TEXT")) { out = Value(texto()); return true; }
        if (n == QLatin1String("LEFT")) { out = Value(w_->x()); return true; }
        if (n == QLatin1String("TOP")) { out = Value(w_->y()); return true; }
        if (n == QLatin1String("WIDTH")) { out = Value(w_->width()); return true; }
        if (n == QLatin1String("HEIGHT")) { out = Value(w_->height()); return true; }
        if (n == QLatin1String("VISIBLE")) { out = Value(!w_->isHidden()); return true; }
        if (n == QLatin1String("ENABLED")) { out = Value(w_->isEnabled()); return true; }
        if (n == QLatin1String("NAME")) { out = Value(w_->objectName()); return true; }
        if (n == QLatin1String("MODALRESULT")) { out = Value(modal_); return true; }
        if (n == QLatin1String("CHECKED")) {
            auto* c = qobject_cast<QCheckBox*>(w_.data());
            out = Value(c && c->isChecked());
            return c != nullptr;
        }
        if (n == QLatin1String("ITEMINDEX")) {
            auto* c = qobject_cast<QComboBox*>(w_.data());
            out = Value(c ? c->currentIndex() : -1);
            return c != nullptr;
        }
        if (n == QLatin1String("ONCLICK")) { out = Value(alPulsar_); return true; }
        if (n == QLatin1String("FONT")) { out = Value::object(FuenteDeControlScript(w_)); return true; }
        if (n == QLatin1String("COLOR")) { out = Value(ColorDeControlScript(w_)); return true; }
        if (n == QLatin1String("SELSTART")) {
            auto* e = qobject_cast<QLineEdit*>(w_.data());
            out = Value(e ? e->cursorPosition() : 0);
            return e != nullptr;
        }
        return false;
    }

    bool setProperty(const QString& n, const Value& v) override
    {
        if (!w_)
            throw ScriptError(QStringLiteral("El control ya fue liberado"));
        if (n == QLatin1String("CAPTION") || n == QLatin1String("TEXT")) { fijarTexto(v.toString()); return true; }
        if (n == QLatin1String("LEFT")) { w_->move(static_cast<int>(v.toInt()), w_->y()); return true; }
        if (n == QLatin1String("TOP")) { w_->move(w_->x(), static_cast<int>(v.toInt())); return true; }
        if (n == QLatin1String("WIDTH")) { w_->resize(static_cast<int>(v.toInt()), w_->height()); return true; }
        if (n == QLatin1String("HEIGHT")) { w_->resize(w_->width(), static_cast<int>(v.toInt())); return true; }
        if (n == QLatin1String("VISIBLE")) { w_->setVisible(v.toBool()); return true; }
        if (n == QLatin1String("ENABLED")) { w_->setEnabled(v.toBool()); return true; }
        if (n == QLatin1String("NAME")) { w_->setObjectName(v.toString()); return true; }
        if (n == QLatin1String("PARENT"))
            return FijarPropiedadControlScript(w_, n, v, padre_);
        if (n == QLatin1String("MODALRESULT")) {
            modal_ = static_cast<int>(v.toInt());
            // a form closes with it; a button hands it to its form when pressed
            if (auto* d = dynamic_cast<DialogoScript*>(w_.data()); d && modal_ != kMrNone)
                d->done(modal_);
            return true;
        }
        if (n == QLatin1String("CHECKED")) {
            auto* c = qobject_cast<QCheckBox*>(w_.data());
            if (c)
                c->setChecked(v.toBool());
            return c != nullptr;
        }
        if (n == QLatin1String("ITEMINDEX")) {
            auto* c = qobject_cast<QComboBox*>(w_.data());
            if (c)
                c->setCurrentIndex(static_cast<int>(v.toInt()));
            return c != nullptr;
        }
        if (n == QLatin1String("ONCLICK")) { alPulsar_ = v.toString(); return true; }
        if (n == QLatin1String("FONT")) { AsignarFuenteControlScript(w_, v); return true; }
        if (n == QLatin1String("COLOR")) { FijarColorControlScript(w_, v.toInt()); return true; }
        if (n == QLatin1String("SELSTART")) {
            auto* e = qobject_cast<QLineEdit*>(w_.data());
            if (e)
                e->setCursorPosition(static_cast<int>(v.toInt()));
            return e != nullptr;
        }
        return false;
    }

    bool callMethod(const QString& n, std::vector<Value>& a, Value& out) override
    {
        if (!w_)
            throw ScriptError(QStringLiteral("El control ya fue liberado"));
        if (n == QLatin1String("SHOWMODAL") || n == QLatin1String("SHOW")) {
            auto* d = dynamic_cast<DialogoScript*>(w_.data());
            if (!d)
                return false;
            if (sinPantalla())
                throw ScriptError(QStringLiteral("No se puede mostrar la forma \"%1\": el programa corre sin pantalla").arg(d->windowTitle()));
            if (n == QLatin1String("SHOW")) {
                d->show();
                return true;
            }
            modal_ = kMrNone;
            const int r = d->exec();
            modal_ = r == QDialog::Rejected && modal_ == kMrNone ? kMrCancel : r;
            out = Value(modal_);
            return true;
        }
        if (n == QLatin1String("CLOSE")) {
            if (auto* d = dynamic_cast<DialogoScript*>(w_.data()))
                d->done(modal_ == kMrNone ? kMrCancel : modal_);
            else
                w_->close();
            return true;
        }
        if (n == QLatin1String("SETFOCUS")) { w_->setFocus(); return true; }
        if (n == QLatin1String("CLEAR")) { fijarTexto(QString()); if (auto* c = qobject_cast<QComboBox*>(w_.data())) c->clear(); return true; }
        if (n == QLatin1String("ADDITEM") || (n == QLatin1String("ADD") && qobject_cast<QComboBox*>(w_.data()))) {
            auto* c = qobject_cast<QComboBox*>(w_.data());
            if (!c || a.empty())
                return false;
            c->addItem(a[0].toString());
            return true;
        }
        if (n == QLatin1String("LINES") || (n == QLatin1String("ADD") && qobject_cast<QPlainTextEdit*>(w_.data()))) {
            auto* m = qobject_cast<QPlainTextEdit*>(w_.data());
            if (!m || a.empty())
                return false;
            m->appendPlainText(a[0].toString());
            return true;
        }
        if (n == QLatin1String("ASIGNARAREA")) {
            // the grid shows the rows of a work area as they are now
            auto* t = qobject_cast<QTableWidget*>(w_.data());
            if (!t || a.empty())
                return false;
            db::DataSet* ds = areas_.area(static_cast<int>(a[0].toInt()));
            if (!ds || !ds->isActive())
                throw ScriptError(QStringLiteral("El área de trabajo %1 no está abierta").arg(a[0].toInt()));
            t->clear();
            t->setColumnCount(ds->fieldCount());
            t->setRowCount(ds->recordCount());
            QStringList titulos;
            for (int c = 0; c < ds->fieldCount(); ++c)
                titulos << ds->field(c).name();
            t->setHorizontalHeaderLabels(titulos);
            for (int r = 0; r < ds->recordCount(); ++r)
                for (int c = 0; c < ds->fieldCount(); ++c)
                    t->setItem(r, c, new QTableWidgetItem(ds->displayText(r, c)));
            return true;
        }
        return false;
    }

private:
    QString texto() const
    {
        if (auto* d = qobject_cast<QDialog*>(w_.data())) return d->windowTitle();
        if (auto* l = qobject_cast<QLabel*>(w_.data())) return l->text();
        if (auto* e = qobject_cast<QLineEdit*>(w_.data())) return e->text();
        if (auto* b = qobject_cast<QPushButton*>(w_.data())) return b->text();
        if (auto* m = qobject_cast<QPlainTextEdit*>(w_.data())) return m->toPlainText();
        if (auto* c = qobject_cast<QCheckBox*>(w_.data())) return c->text();
        if (auto* c = qobject_cast<QComboBox*>(w_.data())) return c->currentText();
        return QString();
    }
    void fijarTexto(const QString& t)
    {
        if (auto* d = qobject_cast<QDialog*>(w_.data())) d->setWindowTitle(t);
        else if (auto* l = qobject_cast<QLabel*>(w_.data())) l->setText(t);
        else if (auto* e = qobject_cast<QLineEdit*>(w_.data())) e->setText(t);
        else if (auto* b = qobject_cast<QPushButton*>(w_.data())) b->setText(t);
        else if (auto* m = qobject_cast<QPlainTextEdit*>(w_.data())) m->setPlainText(t);
        else if (auto* c = qobject_cast<QCheckBox*>(w_.data())) c->setText(t);
        else if (auto* c = qobject_cast<QComboBox*>(w_.data())) c->setEditText(t);
    }
    // A button runs the script procedure named in OnClick, then hands its modal result to its form.
    void alPulsar()
    {
        if (!alPulsar_.isEmpty())
            in_.call(alPulsar_, {Value::object(shared_from_this())});
        if (modal_ != kMrNone)
            for (QWidget* p = w_ ? w_->parentWidget() : nullptr; p; p = p->parentWidget())
                if (auto* d = dynamic_cast<DialogoScript*>(p)) {
                    d->done(modal_);
                    break;
                }
    }

    Clase clase_;
    script::Interpreter& in_;
    AreasScript& areas_;
    QPointer<QWidget> w_;
    QPointer<QWidget> propio_;
    std::shared_ptr<script::Object> padre_;
    int modal_ = kMrNone;
    QString alPulsar_;
};

} // namespace

bool PropiedadControlScript(QWidget* w, const QString& n, Value& out)
{
    if (n == QLatin1String("LEFT")) out = Value(w->x());
    else if (n == QLatin1String("TOP")) out = Value(w->y());
    else if (n == QLatin1String("WIDTH")) out = Value(w->width());
    else if (n == QLatin1String("HEIGHT")) out = Value(w->height());
    else if (n == QLatin1String("VISIBLE")) out = Value(!w->isHidden());
    else if (n == QLatin1String("ENABLED")) out = Value(w->isEnabled());
    else if (n == QLatin1String("NAME")) out = Value(w->objectName());
    else if (n == QLatin1String("HINT")) out = Value(w->toolTip());
    else return false;
    return true;
}

bool FijarPropiedadControlScript(QWidget* w, const QString& n, const Value& v, std::shared_ptr<script::Object>& padre)
{
    if (n == QLatin1String("LEFT")) w->move(static_cast<int>(v.toInt()), w->y());
    else if (n == QLatin1String("TOP")) w->move(w->x(), static_cast<int>(v.toInt()));
    else if (n == QLatin1String("WIDTH")) w->resize(static_cast<int>(v.toInt()), w->height());
    else if (n == QLatin1String("HEIGHT")) w->resize(w->width(), static_cast<int>(v.toInt()));
    else if (n == QLatin1String("VISIBLE")) w->setVisible(v.toBool());
    else if (n == QLatin1String("ENABLED")) w->setEnabled(v.toBool());
    else if (n == QLatin1String("NAME")) w->setObjectName(v.toString());
    else if (n == QLatin1String("HINT")) w->setToolTip(v.toString());
    else if (n == QLatin1String("PARENT")) {
        auto control = std::dynamic_pointer_cast<ControlVisualScript>(v.toObject());
        if (!control || !control->widget())
            throw ScriptError(QStringLiteral("El contenedor no es un control"));
        const QRect g = w->geometry();
        w->setParent(control->widget());
        w->setGeometry(g);
        w->show();
        padre = control;  // the form lives as long as a control of it is used
    } else {
        return false;
    }
    return true;
}

void ExigirPantallaScript(const QString& clase)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw ScriptError(QStringLiteral("No se puede crear el control %1: el programa corre sin pantalla").arg(clase));
}

void RegistrarFormasScript(script::Interpreter& in, TFuncionesScript& funciones)
{
    const struct {
        const char* nombre;
        Clase clase;
    } clases[] = {{"TForm", Clase::Form},         {"TLabel", Clase::Label},       {"TEdit", Clase::Edit},
                  {"TButton", Clase::Button},     {"TMemo", Clase::Memo},         {"TCheckBox", Clase::CheckBox},
                  {"TComboBox", Clase::ComboBox}, {"TPanel", Clase::Panel},       {"TDBGrid", Clase::Grid}};
    AreasScript& areas = funciones.areas();
    for (const auto& c : clases) {
        const Clase clase = c.clase;
        const QString nombre = QLatin1String(c.nombre);
        in.addClass(nombre, [&in, &areas, clase, nombre](std::vector<Value>& args) -> std::shared_ptr<script::Object> {
            ExigirPantallaScript(nombre);
            auto control = std::make_shared<ControlScript>(clase, in, areas);
            // Create(AOwner): a control created with a form as owner goes on that form
            if (!args.empty() && clase != Clase::Form)
                if (auto dueno = std::dynamic_pointer_cast<ControlVisualScript>(args[0].toObject()))
                    control->setProperty(QStringLiteral("PARENT"), args[0]);
            return control;
        });
    }
}

void InstalarFormasScript(TFuncionesScript& funciones)
{
    // FastScript.Show opens the event editor, made on first use and kept as long as the library
    struct EditorDeFastScript {
        QPointer<TEditorEventos> editor;
        ~EditorDeFastScript() { delete editor.data(); }
    };
    auto estado = std::make_shared<EditorDeFastScript>();
    funciones.fastScript().mostrar = [&funciones, estado](bool modal) {
        if (sinPantalla())
            throw ScriptError(QStringLiteral("No se puede mostrar la forma \"FastScript\": el programa corre sin pantalla"));
        QPointer<TEditorEventos>& editor = estado->editor;
        if (!editor) {
            editor = new TEditorEventos(funciones, funciones.contexto().baseEmpresa());
            editor->setWindowFlag(Qt::Window);
        }
        if (!modal) {
            editor->show();
            editor->raise();
            return;
        }
        // modal: the script goes on once the editor is closed
        editor->setWindowModality(Qt::ApplicationModal);
        editor->show();
        while (editor && editor->isVisible())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (editor)
            editor->setWindowModality(Qt::NonModal);
    };
    funciones.AgregarFamilia(QStringLiteral("formas"), [&funciones](script::Interpreter& in) {
        RegistrarFormasScript(in, funciones);
        RegistrarGraficosScript(in, [&funciones] { return funciones.modoRestringido(); });
        RegistrarSeleccionScript(in, funciones);
        RegistrarArchivosScript(in);
        RegistrarEditorRegistroScript(in, funciones);
    });
}

} // namespace services
