#include "services/ui/U_EditorEventos.h"

#include "db/Database.h"
#include "db/Query.h"
#include "services/U_EventosScript.h"
#include "support/ContextoScriptPrueba.h"
#include "support/QtHarness.h"
#include "support/TemplateDb.h"
#include "support/TestDb.h"
#include "support/TestDialogs.h"

#include <QDialog>
#include <QLabel>
#include <QTableWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

using dialogs::Kind;

namespace {

struct ContextoEditorEventos : testsupport::ContextoScriptPrueba {
    ContextoEditorEventos()
    {
        ano = 0;
        sucursal = 0;
        permitir = false;
    }
};

class EditorEventos : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::qtApp();
        ctx.db.open(testsupport::connectionFor(testsupport::freshCompanyDatabase()));
        editor = std::make_unique<services::TEditorEventos>(eventos.funciones(), ctx.db);
        editor->show();
        memo = testsupport::find<QPlainTextEdit>(editor.get(), QStringLiteral("Memo"));
        status = testsupport::find<QPlainTextEdit>(editor.get(), QStringLiteral("Status"));
    }

    QString columna(const QString& nombre, const QString& col)
    {
        db::Query q(&ctx.db);
        q.setSql(QStringLiteral("SELECT ") + col + QStringLiteral(" FROM SCRIPTS WHERE NOMSCRIPT = :N"));
        q.setParam(QStringLiteral("N"), nombre);
        q.open();
        return q.eof() ? QStringLiteral("<sin fila>") : q.field(0).asString();
    }

    int lineaCursor() const { return memo->textCursor().blockNumber() + 1; }

    ContextoEditorEventos ctx;
    services::TEventosScript eventos{ctx};
    testsupport::TestDialogs dlg;
    dialogs::ScopedDialogs scope{dlg};
    std::unique_ptr<services::TEditorEventos> editor;
    QPlainTextEdit* memo = nullptr;
    QPlainTextEdit* status = nullptr;
};

TEST_F(EditorEventos, SaveStoresSourceAndCompiledFormInTheSameRow)
{
    ctx.db.execute(QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT, CONCEPTO, CONSCRIPT) VALUES ('EV', 'd', 'begin end.')"));
    ASSERT_TRUE(editor->abrir(QStringLiteral("ev")));
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Editor De Eventos Personalizados EV"));
    const QString fuente = QStringLiteral("begin KVR_GE_Retorna('guardado'); end.");
    memo->setPlainText(fuente);
    testsupport::click(editor.get(), QStringLiteral("BtnGuardar"));
    EXPECT_TRUE(dlg.shownExactly(Kind::Information, QStringLiteral("Proceso Finalizado con Exito")));
    EXPECT_EQ(status->toPlainText(), QStringLiteral("Compilado OK"));
    EXPECT_EQ(columna(QStringLiteral("EV"), QStringLiteral("CONSCRIPT")), fuente);

    // what the runner runs is the stored compiled form
    ctx.db.execute(QStringLiteral("UPDATE SCRIPTS SET CONSCRIPT = 'begin KVR_GE_Retorna(''fuente''); end.'"));
    EXPECT_TRUE(eventos.EjecutarEvento(QStringLiteral("EV")));
    EXPECT_EQ(ctx.retorno, QStringLiteral("guardado"));
}

TEST_F(EditorEventos, ScriptThatDoesNotCompileIsNotStoredAndTheCaretGoesToTheError)
{
    ctx.db.execute(QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT, CONSCRIPT) VALUES ('EV', 'begin end.')"));
    ASSERT_TRUE(editor->abrir(QStringLiteral("EV")));
    memo->setPlainText(QStringLiteral("begin\n  x := 1;\nend."));
    testsupport::click(editor.get(), QStringLiteral("BtnGuardar"));
    EXPECT_EQ(columna(QStringLiteral("EV"), QStringLiteral("CONSCRIPT")), QStringLiteral("begin end."));
    EXPECT_EQ(lineaCursor(), 2);
    EXPECT_EQ(memo->textCursor().positionInBlock(), 2);
    EXPECT_EQ(testsupport::find<QLabel>(editor.get(), QStringLiteral("Footer"))->text(), QStringLiteral("2: 3"));
    EXPECT_EQ(status->toPlainText(), QStringLiteral("Línea 2, columna 3: Identificador no declarado 'x'"));
    EXPECT_TRUE(dlg.noMessages());
}

TEST_F(EditorEventos, SaveAsCreatesOrReplacesTheRow)
{
    memo->setPlainText(QStringLiteral("begin end."));
    EXPECT_FALSE(editor->guardarComo(QStringLiteral("NOMBRE_DE_MAS_DE_20_CARACTERES"), QString()));
    EXPECT_TRUE(dlg.shown(Kind::Warning, QStringLiteral("20 caracteres")));
    EXPECT_TRUE(editor->guardarComo(QStringLiteral("NUEVO"), QStringLiteral("Descripción")));
    EXPECT_EQ(editor->nombreEvento(), QStringLiteral("NUEVO"));
    EXPECT_EQ(columna(QStringLiteral("NUEVO"), QStringLiteral("CONCEPTO")), QStringLiteral("Descripción"));
    EXPECT_TRUE(columna(QStringLiteral("NUEVO"), QStringLiteral("COMPILADO")).startsWith(QStringLiteral("KSCRIPT-TOKENS")));
    memo->setPlainText(QStringLiteral("begin end.{2}"));
    EXPECT_TRUE(editor->guardarComo(QStringLiteral("nuevo"), QStringLiteral("otra")));
    EXPECT_EQ(columna(QStringLiteral("NUEVO"), QStringLiteral("CONSCRIPT")), QStringLiteral("begin end.{2}"));
    EXPECT_EQ(editor->nombreEvento(), QStringLiteral("NUEVO"));
}

TEST_F(EditorEventos, StepAdvancesOneLineAndRunFinishesTheRest)
{
    memo->setPlainText(QStringLiteral("var n: Integer;\nbegin\n  n := 1;\n  n := 2;\n  n := 3;\nend."));
    std::vector<int> vistas;
    // the run pauses inside the call: a timer takes the steps while it waits
    QTimer pasos;
    pasos.setInterval(5);
    QObject::connect(&pasos, &QTimer::timeout, [&] {
        if (!editor->enPausa())
            return;
        vistas.push_back(lineaCursor());
        if (vistas.size() == 1) {
            testsupport::click(editor.get(), QStringLiteral("BtnPasoAPaso"));
        } else {
            pasos.stop();
            EXPECT_EQ(editor->evaluar(QStringLiteral("n")), QStringLiteral("1"));
            testsupport::click(editor.get(), QStringLiteral("BtnEjecutar"));
        }
    });
    pasos.start();
    // never leave a paused run behind if a step goes missing
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        if (editor->enEjecucion())
            editor->ejecutar(false);
    });
    watchdog.start(5000);
    editor->ejecutar(true);
    watchdog.stop();
    EXPECT_EQ(vistas, (std::vector<int>{3, 4}));
    EXPECT_FALSE(editor->enEjecucion());
    EXPECT_TRUE(status->toPlainText().startsWith(QStringLiteral("Executed in ")));
    EXPECT_EQ(editor->evaluar(QStringLiteral("n * 10")), QStringLiteral("30"));
}

TEST_F(EditorEventos, RunErrorGoesToTheErrorDisplay)
{
    memo->setPlainText(QStringLiteral("begin\n  raise Exception.Create('mal');\nend."));
    testsupport::click(editor.get(), QStringLiteral("BtnEjecutar"));
    EXPECT_EQ(status->toPlainText(), QStringLiteral("Exception in the program"));
    EXPECT_TRUE(dlg.shownExactly(Kind::Error, QStringLiteral("Línea 2, columna 3: mal")));
}

TEST_F(EditorEventos, NewAsksFirst)
{
    memo->setPlainText(QStringLiteral("begin end."));
    dlg.answerConfirm(false, QStringLiteral("Desea Crear un Nuevo Documento?"));
    testsupport::click(editor.get(), QStringLiteral("BtnNuevo"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("begin end."));
    dlg.answerConfirm(true, QStringLiteral("Desea Crear un Nuevo Documento?"));
    testsupport::click(editor.get(), QStringLiteral("BtnNuevo"));
    EXPECT_TRUE(memo->toPlainText().isEmpty());
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Editor De Eventos Personalizados "));
    dlg.verifyAllAnswered();
}

TEST_F(EditorEventos, OpenPicksTheEventFromTheList)
{
    ctx.db.execute(QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT, CONCEPTO, CONSCRIPT) VALUES ('A1', 'uno', 'begin {a} end.')"));
    ctx.db.execute(QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT, CONCEPTO, CONSCRIPT) VALUES ('B2', 'dos', 'begin {b} end.')"));
    testsupport::onNextModal([](QWidget* abrir) {
        EXPECT_EQ(abrir->windowTitle(), QStringLiteral("Abrir Eventos Personalizados"));
        testsupport::onNextModal([](QWidget* lista) {
            testsupport::find<QTableWidget>(lista, QStringLiteral("Grid"))->selectRow(1);
            testsupport::click(lista, QStringLiteral("BtnAceptar"));
        });
        testsupport::click(abrir, QStringLiteral("BtnBuscar"));
        EXPECT_EQ(testsupport::find<QLineEdit>(abrir, QStringLiteral("EdNombre"))->text(), QStringLiteral("B2"));
        testsupport::click(abrir, QStringLiteral("BtnAceptar"));
    });
    testsupport::click(editor.get(), QStringLiteral("BtnAbrir"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("begin {b} end."));
    EXPECT_EQ(editor->nombreEvento(), QStringLiteral("B2"));
}

TEST_F(EditorEventos, DeleteRemovesTheRowAndEmptiesTheEditor)
{
    ctx.db.execute(QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT, CONSCRIPT) VALUES ('EV', 'begin end.')"));
    ASSERT_TRUE(editor->abrir(QStringLiteral("EV")));
    QWidget* primero = nullptr;
    testsupport::onNextModal([&](QWidget* w) {
        primero = w;
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Eliminar Evento Personalizado"));
        testsupport::setText(w, QStringLiteral("EdNombre"), QStringLiteral("EV"));
        testsupport::click(w, QStringLiteral("BtnAceptar"));
    });
    testsupport::click(editor.get(), QStringLiteral("BtnEliminar"));
    EXPECT_EQ(columna(QStringLiteral("EV"), QStringLiteral("NOMSCRIPT")), QStringLiteral("<sin fila>"));
    EXPECT_TRUE(dlg.shownExactly(Kind::Information, QStringLiteral("Proceso Finalizado con Exito")));
    EXPECT_TRUE(memo->toPlainText().isEmpty());
    EXPECT_TRUE(editor->nombreEvento().isEmpty());
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Editor De Eventos Personalizados "));

    // the dialog is kept: the second use is the same one, its field emptied
    testsupport::onNextModal([&](QWidget* w) {
        EXPECT_EQ(w, primero);
        EXPECT_TRUE(testsupport::find<QLineEdit>(w, QStringLiteral("EdNombre"))->text().isEmpty());
        testsupport::click(w, QStringLiteral("BtnCancelar"));
    });
    testsupport::click(editor.get(), QStringLiteral("BtnEliminar"));
}

TEST_F(EditorEventos, BackupAndReportButtons)
{
    QWidget* copia = nullptr;
    for (int vez = 0; vez < 2; ++vez) {
        testsupport::onNextModal([&](QWidget* w) {
            EXPECT_EQ(w->objectName(), QStringLiteral("TCopRecEventoFS"));
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Copia de Seguridad"));
            if (copia) {
                EXPECT_EQ(w, copia);
            }
            copia = w;
            qobject_cast<QDialog*>(w)->reject();
        });
        testsupport::click(editor.get(), QStringLiteral("BtnCopia"));
    }
    EXPECT_NE(copia, nullptr);

    int disenador = 0;
    testsupport::click(editor.get(), QStringLiteral("BtnReportes"));  // nothing installed: nothing happens
    editor->abrirDisenadorReportes = [&] { ++disenador; };
    testsupport::click(editor.get(), QStringLiteral("BtnReportes"));
    EXPECT_EQ(disenador, 1);
}

TEST_F(EditorEventos, TheTreeListsTheLibraryByFamilyAndInsertsANameIntoTheText)
{
    auto* arbol = testsupport::find<QTreeWidget>(editor.get(), QStringLiteral("fsTree1"));
    ASSERT_EQ(arbol->topLevelItemCount(), 1);
    QTreeWidgetItem* raiz = arbol->topLevelItem(0);
    EXPECT_EQ(raiz->text(0), QStringLiteral("Funciones"));
    EXPECT_TRUE(raiz->isExpanded());
    QTreeWidgetItem* hoja = nullptr;
    int funciones = 0;
    for (int i = 0; i < raiz->childCount(); ++i) {
        QTreeWidgetItem* familia = raiz->child(i);
        EXPECT_FALSE(familia->isExpanded());
        funciones += familia->childCount();
        for (int j = 0; j < familia->childCount(); ++j) {
            if (familia->child(j)->text(0) == QStringLiteral("procedure KVR_GE_Retorna(valor: String)")) {
                EXPECT_EQ(familia->text(0), QStringLiteral("KVR_GE"));
                hoja = familia->child(j);
            }
        }
    }
    script::Interpreter registro;
    eventos.funciones().RegistrarFuncionesScript(registro);
    EXPECT_EQ(funciones, registro.functionNames().size());
    ASSERT_NE(hoja, nullptr);
    memo->setPlainText(QStringLiteral("begin  end."));
    QTextCursor c = memo->textCursor();
    c.setPosition(6);
    memo->setTextCursor(c);
    emit arbol->itemDoubleClicked(hoja, 0);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("begin KVR_GE_Retorna end."));
}

} // namespace

TEST_F(EditorEventos, StopEndsARunThatNeverEnds)
{
    memo->setPlainText(QStringLiteral("var n: Integer;\nbegin\n  while True do\n    n := n + 1;\nend."));
    QTimer detener;
    detener.setSingleShot(true);
    QObject::connect(&detener, &QTimer::timeout, [&] { testsupport::click(editor.get(), QStringLiteral("BtnDetener")); });
    detener.start(200);
    editor->ejecutar(false);
    EXPECT_FALSE(editor->enEjecucion());
    EXPECT_EQ(status->toPlainText(), QStringLiteral("Exception in the program"));
    EXPECT_TRUE(dlg.shown(Kind::Error, QStringLiteral("Ejecución detenida")));
}
