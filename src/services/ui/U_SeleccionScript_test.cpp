#include "services/ui/U_FormasScript.h"

#include "db/Database.h"
#include "db/Query.h"
#include "services/U_EventosScript.h"
#include "support/ContextoScriptPrueba.h"
#include "support/QtHarness.h"
#include "support/TemplateDb.h"
#include "support/TestDb.h"
#include "support/TestDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using ContextoSeleccionPrueba = testsupport::ContextoScriptPrueba;

// Types into the picker's search box and presses a key in it.
void teclearEnSelector(const QString& texto, int tecla)
{
    QTimer::singleShot(50, [texto, tecla] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->objectName() == QLatin1String("TFSSeleccion")) {
                auto* buscar = d->findChild<QLineEdit*>(QStringLiteral("EdBuscar"));
                buscar->setText(texto);
                QKeyEvent k(QEvent::KeyPress, tecla, Qt::NoModifier);
                QApplication::sendEvent(buscar, &k);
            }
    });
}

} // namespace

// The picker over a query answers the first column of the row found by the search; Escape answers
// an empty text; a work area below 6 is refused with its message.
TEST(SeleccionScript, PickerOverAQueryAndAWorkArea)
{
    testsupport::qtApp();
    testsupport::TestDialogs dlg;
    dialogs::ScopedDialogs scope(dlg);
    ContextoSeleccionPrueba ctx;
    ctx.db.open(testsupport::connectionFor(testsupport::freshCompanyDatabase()));
    for (const char* n : {"ALFA", "BETA", "GAMA"})
        ctx.db.execute(QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT, CONCEPTO, CONSCRIPT) VALUES (?, 'x', 'begin end.')"),
                       {QLatin1String(n)});
    services::TEventosScript runner(ctx);
    services::InstalarFormasScript(runner.funciones());
    script::Interpreter in;
    runner.funciones().RegistrarFuncionesScript(in);
    auto correr = [&](const QString& cuerpo) {
        in.setSource(QStringLiteral("var R: String;\nbegin\n") + cuerpo + QStringLiteral("\nend."));
        EXPECT_TRUE(in.compile()) << in.errorMessage().toStdString();
        in.run();
        return in.variable(QStringLiteral("R")).toString();
    };
    const QString consulta = QStringLiteral(
        "R := KVR_GE_QSeleccionar('SELECT NOMSCRIPT, CONCEPTO FROM SCRIPTS ORDER BY 1', 'Eventos', 'NOMSCRIPT', 'CONCEPTO', '', '', '', '', '',"
        " 'Nombre', 'Concepto', '', '', '', '', '');");
    teclearEnSelector(QStringLiteral("be"), Qt::Key_Return);
    EXPECT_EQ(correr(consulta), QStringLiteral("BETA"));
    teclearEnSelector(QString(), Qt::Key_Escape);
    EXPECT_EQ(correr(consulta), QString());
    teclearEnSelector(QStringLiteral("g"), Qt::Key_Return);
    EXPECT_EQ(correr(QStringLiteral("R := KVR_GE_Seleccionar('SCRIPTS', 'Eventos', 'NOMSCRIPT', 'CONCEPTO', '', 'Nombre', 'Concepto', '');")),
              QStringLiteral("GAMA"));
    correr(QStringLiteral("KVR_BD_sql(2, 'SELECT NOMSCRIPT FROM SCRIPTS'); KVR_BD_AREASELECCIONAR(2, 'x', 'NOMSCRIPT', '', '', 'N', '', '');"));
    EXPECT_TRUE(dlg.shownExactly(dialogs::Kind::Plain, QStringLiteral("No se puede  Utilizar TSQLQuery Use las areas del 6 al 12")));
}

// The grid dialog of a table: delete and edit run the script's event with the action and the row's
// key; a veto keeps the row, otherwise a confirmed delete removes it.
TEST(SeleccionScript, GridDialogRunsTheEventForItsActions)
{
    testsupport::qtApp();
    testsupport::TestDialogs dlg;
    dialogs::ScopedDialogs scope(dlg);
    ContextoSeleccionPrueba ctx;
    ctx.db.open(testsupport::connectionFor(testsupport::freshCompanyDatabase()));
    for (const char* n : {"ALFA", "BETA"})
        ctx.db.execute(QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT, CONCEPTO, CONSCRIPT) VALUES (?, 'x', 'begin end.')"),
                       {QLatin1String(n)});
    ctx.db.execute(QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT, CONCEPTO, CONSCRIPT) VALUES ('MANT', 'x', ?)"),
                   {QStringLiteral("begin if KVR_GE_LeeParam(3) = 'veto' then KVR_GE_Retorna('N');"
                                   " KVR_GE_GrabaParam(5, KVR_GE_LeeParam(5) + KVR_GE_LeeParam(1) + ':' + KVR_GE_LeeParam(2) + ';'); end.")});
    services::TEventosScript runner(ctx);
    services::InstalarFormasScript(runner.funciones());
    script::Interpreter in;
    runner.funciones().RegistrarFuncionesScript(in);
    in.setSource(QStringLiteral("var R: String;\nbegin\n  R := KVR_GE_EditarTabla('SCRIPTS', 'Eventos', 'NOMSCRIPT', 'CONCEPTO', '',"
                                " 'Nombre', 'Concepto', '', 'MANT');\nend."));
    ASSERT_TRUE(in.compile()) << in.errorMessage().toStdString();
    auto teclas = [](std::vector<int> lista) {
        QTimer::singleShot(50, [lista] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->objectName() == QLatin1String("TFSSeleccion")) {
                    auto* t = d->findChild<QTableWidget*>(QStringLiteral("DBGdDatos"));
                    t->selectRow(1);
                    for (int k : lista) {
                        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
                        QApplication::sendEvent(t, &e);
                    }
                }
        });
    };
    auto filas = [&] {
        db::Query q(&ctx.db);
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM SCRIPTS"));
        q.open();
        return q.field(0).asInteger();
    };
    ctx.params[2] = QStringLiteral("veto");
    teclas({Qt::Key_Delete, Qt::Key_F9, Qt::Key_Escape});
    in.run();
    EXPECT_EQ(ctx.params[4], QStringLiteral("DELETE:BETA;EDIT:BETA;"));
    EXPECT_EQ(filas(), 3);
    EXPECT_TRUE(dlg.noMessages());

    ctx.params[2].clear();
    ctx.params[4].clear();
    dlg.answerConfirm(true, QStringLiteral("Eliminar Registro"));
    teclas({Qt::Key_Delete, Qt::Key_Escape});
    in.run();
    EXPECT_EQ(ctx.params[4], QStringLiteral("DELETE:BETA;"));
    EXPECT_EQ(filas(), 2);
}

// The record editor changes the editable columns in the work area's memory copy only, and
// "Aceptar" runs the event with ACEPTAR; its answer is always empty.
TEST(SeleccionScript, RecordEditorOverAWorkArea)
{
    testsupport::qtApp();
    testsupport::TestDialogs dlg;
    dialogs::ScopedDialogs scope(dlg);
    ContextoSeleccionPrueba ctx;
    ctx.db.open(testsupport::connectionFor(testsupport::freshCompanyDatabase()));
    ctx.db.execute(QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT, CONCEPTO, CONSCRIPT) VALUES ('ACEPTA', 'viejo', ?)"),
                   {QStringLiteral("begin KVR_GE_GrabaParam(5, KVR_GE_LeeParam(1)); end.")});
    services::TEventosScript runner(ctx);
    services::InstalarFormasScript(runner.funciones());
    script::Interpreter in;
    runner.funciones().RegistrarFuncionesScript(in);
    in.setSource(QStringLiteral(
        "var R: String;\nbegin\n  KVR_BD_sql(6, 'SELECT NOMSCRIPT, CONCEPTO FROM SCRIPTS');\n"
        "  R := '[' + KVR_GE_TablaEditable(6, 'Eventos', 'NOMSCRIPT', 'CONCEPTO', '', '', '', '', 'Nombre', 'Concepto', '', '', '', '',"
        " 0, 200, 0, 0, 0, 0, True, False, False, False, False, False, False, False, False, False, 500, 300, 'ACEPTA') + ']';\n"
        "  R := R + KVR_BD_Campo(6, 'CONCEPTO');\nend."));
    ASSERT_TRUE(in.compile()) << in.errorMessage().toStdString();
    QTimer::singleShot(50, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->objectName() == QLatin1String("TfrmMaestraEdit")) {
                auto* t = d->findChild<QTableWidget*>(QStringLiteral("DBGdDatos"));
                EXPECT_FALSE(t->item(0, 0)->flags() & Qt::ItemIsEditable);  // column 1 never
                t->item(0, 1)->setText(QStringLiteral("nuevo"));
                d->findChild<QPushButton*>(QStringLiteral("btnAceptar"))->click();
            }
    });
    in.run();
    EXPECT_EQ(in.variable(QStringLiteral("R")).toString(), QStringLiteral("[]nuevo"));
    EXPECT_EQ(ctx.params[4], QStringLiteral("ACEPTAR"));
    db::Query q(&ctx.db);
    q.setSql(QStringLiteral("SELECT CONCEPTO FROM SCRIPTS"));
    q.open();
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("viejo"));
}
