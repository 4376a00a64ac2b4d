#include "services/ui/U_FormasScript.h"

#include "db/Database.h"
#include "dialogs/HeadlessDialogs.h"
#include "script/Interpreter.h"
#include "services/U_FuncionesScript.h"
#include "support/ContextoScriptPrueba.h"
#include "support/QtHarness.h"
#include "support/TestDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using ContextoFormasPrueba = testsupport::ContextoScriptPrueba;

const char* const kFormaPrueba =
    "var f: TForm; e: TEdit; b: TButton; R: String;\n"
    "procedure Aceptar(Sender: TObject);\nbegin\n  R := 'pulsado ' + e.Text;\nend;\n"
    "begin\n"
    "  f := TForm.Create(nil);\n  f.Caption := 'Datos';\n  f.Width := 300;\n"
    "  e := TEdit.Create(f);\n  e.Name := 'EdDato';\n  e.Text := 'abc';\n"
    "  b := TButton.Create(f);\n  b.Name := 'BtnAceptar';\n  b.Caption := 'Aceptar';\n"
    "  b.OnClick := 'Aceptar';\n  b.ModalResult := mrOk;\n"
    "  if f.ShowModal = mrOk then R := R + ' ok';\n"
    "  f.Free;\n"
    "end.";

} // namespace

// A script form with an edit and a button runs its own message loop; the button runs the script's
// procedure and closes the form with its modal result.
TEST(FormasScript, FormWithControlsAndModalResult)
{
    testsupport::qtApp();
    testsupport::TestDialogs dlg;
    dialogs::ScopedDialogs scope(dlg);
    ContextoFormasPrueba ctx;
    services::TFuncionesScript funciones(ctx);
    services::InstalarFormasScript(funciones);
    script::Interpreter in;
    funciones.RegistrarFuncionesScript(in);
    in.setSource(QString::fromUtf8(kFormaPrueba));
    ASSERT_TRUE(in.compile()) << in.errorMessage().toStdString();

    QTimer::singleShot(50, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->windowTitle() == QLatin1String("Datos")) {
                d->findChild<QLineEdit*>(QStringLiteral("EdDato"))->setText(QStringLiteral("xyz"));
                d->findChild<QPushButton*>(QStringLiteral("BtnAceptar"))->click();
            }
    });
    in.run();
    EXPECT_EQ(in.variable(QStringLiteral("R")).toString(), QStringLiteral("pulsado xyz ok"));
}

// Where nobody watches the screen a form is refused with a message instead of waiting for ever.
TEST(FormasScript, NoFormWithoutScreen)
{
    testsupport::qtApp();
    dialogs::HeadlessDialogs sinPantalla(nullptr);
    dialogs::ScopedDialogs scope(sinPantalla);
    ContextoFormasPrueba ctx;
    services::TFuncionesScript funciones(ctx);
    services::InstalarFormasScript(funciones);
    script::Interpreter in;
    funciones.RegistrarFuncionesScript(in);
    in.setSource(QString::fromUtf8(kFormaPrueba));
    ASSERT_TRUE(in.compile());
    try {
        in.run();
        FAIL() << "the form was shown";
    } catch (const script::ScriptError& e) {
        EXPECT_EQ(e.message, QStringLiteral("No se puede mostrar la forma \"Datos\": el programa corre sin pantalla"));
    }
}

// FastScript.ShowModal opens the event editor and the script goes on once it is closed; without a
// screen it is refused like any form.
TEST(FormasScript, FastScriptShowsTheEditor)
{
    testsupport::qtApp();
    testsupport::TestDialogs dlg;
    dialogs::ScopedDialogs scope(dlg);
    ContextoFormasPrueba ctx;
    services::TFuncionesScript funciones(ctx);
    services::InstalarFormasScript(funciones);
    script::Interpreter in;
    funciones.RegistrarFuncionesScript(in);
    in.setSource(QStringLiteral("var R: String;\nbegin\n  FastScript.ShowModal;\n  R := 'cerrado';\nend."));
    ASSERT_TRUE(in.compile()) << in.errorMessage().toStdString();
    bool visto = false;
    QTimer::singleShot(50, [&visto] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("TEditorEventos") && w->isVisible()) {
                visto = true;
                w->close();
            }
    });
    in.run();
    EXPECT_TRUE(visto);
    EXPECT_EQ(in.variable(QStringLiteral("R")).toString(), QStringLiteral("cerrado"));

    dialogs::HeadlessDialogs sinPantalla(nullptr);
    dialogs::ScopedDialogs scopeSin(sinPantalla);
    try {
        in.run();
        FAIL() << "the editor was shown";
    } catch (const script::ScriptError& e) {
        EXPECT_EQ(e.message, QStringLiteral("No se puede mostrar la forma \"FastScript\": el programa corre sin pantalla"));
    }
}
