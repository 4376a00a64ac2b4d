#include "ui/QtDialogs.h"

#include "support/QtHarness.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace testsupport;

namespace {

struct BoxSeen {
    QString title, text;
    QStringList buttons;
    QString defaultButton, escapeButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Records the open message box, then answers it with the key given.
void answerBox(BoxSeen& seen, Qt::Key key)
{
    onNextModal([&seen, key](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box)
            throw std::runtime_error("no es un QMessageBox");
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        for (QAbstractButton* b : box->buttons())
            seen.buttons << b->text();
        seen.defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        seen.escapeButton = box->escapeButton() ? box->escapeButton()->text() : QString();
        QTest::keyClick(box, key);
    });
}

class QtDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { qtApp(); }
    ui::QtDialogs qt;
    dialogs::Dialogs& d = qt;
};

} // namespace

TEST_F(QtDialogsTest, ConfirmationPreselectsNoAndSpeaksSpanish)
{
    const struct {
        bool yesByDefault;
        Qt::Key key;
        QString expectedDefault;
        bool expectedAnswer;
    } cases[] = {
        {false, Qt::Key_Return, "No", false},
        {true, Qt::Key_Return, "Sí", true},
        {true, Qt::Key_Escape, "Sí", false},
    };
    for (const auto& c : cases) {
        BoxSeen seen;
        answerBox(seen, c.key);
        EXPECT_EQ(d.confirm("Salir del Programa", c.yesByDefault), c.expectedAnswer);
        EXPECT_EQ(seen.text, "Salir del Programa");
        EXPECT_EQ(seen.icon, QMessageBox::Question);
        EXPECT_EQ(seen.buttons.size(), 2);
        EXPECT_TRUE(seen.buttons.contains("Sí") && seen.buttons.contains("No")) << seen.buttons.join(",").toStdString();
        EXPECT_EQ(seen.defaultButton, c.expectedDefault);
        EXPECT_EQ(seen.escapeButton, "No");
    }
}

TEST_F(QtDialogsTest, ConfirmationIsYesOnlyWhenSiIsClicked)
{
    bool clicked = false;
    onNextModal([&clicked](QWidget* w) {
        for (QAbstractButton* b : static_cast<QMessageBox*>(w)->buttons())
            if (b->text() == "Sí") {
                b->click();
                clicked = true;
            }
    });
    EXPECT_TRUE(d.confirm("Desea Asentar el Documento"));
    EXPECT_TRUE(clicked);
}

TEST_F(QtDialogsTest, MessagesHaveTheirKindAndOneAceptarButton)
{
    const struct {
        dialogs::Kind kind;
        QMessageBox::Icon icon;
        QString title;
    } cases[] = {
        {dialogs::Kind::Information, QMessageBox::Information, "Información"},
        {dialogs::Kind::Warning, QMessageBox::Warning, "Advertencia"},
        {dialogs::Kind::Error, QMessageBox::Critical, "Error"},
        {dialogs::Kind::Plain, QMessageBox::NoIcon, QString()},
    };
    for (const auto& c : cases) {
        BoxSeen seen;
        answerBox(seen, Qt::Key_Return);
        switch (c.kind) {
        case dialogs::Kind::Information: d.information("Proceso Finalizado"); break;
        case dialogs::Kind::Warning: d.warning("Proceso Finalizado"); break;
        case dialogs::Kind::Error: d.error("Proceso Finalizado"); break;
        default: d.message("Proceso Finalizado"); break;
        }
        SCOPED_TRACE(dialogs::kindName(c.kind).toStdString());
        EXPECT_EQ(seen.text, "Proceso Finalizado");
        EXPECT_EQ(seen.icon, c.icon);
        if (!c.title.isEmpty()) {
            EXPECT_EQ(seen.title, c.title);
        }
        EXPECT_EQ(seen.buttons, QStringList{"Aceptar"});
        EXPECT_EQ(seen.defaultButton, "Aceptar");
    }
}

TEST_F(QtDialogsTest, InputReturnsTypedTextOrNothingOnCancel)
{
    QStringList buttons;
    QString shownDefault;
    onNextModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QInputDialog*>(w);
        if (!dialog)
            throw std::runtime_error("no es un QInputDialog");
        shownDefault = dialog->textValue();
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            buttons << b->text();
        dialog->setTextValue("ABC-123");
        dialog->accept();
    });
    EXPECT_EQ(d.input("Documento", "Digite el número", "FV"), std::optional<QString>("ABC-123"));
    EXPECT_EQ(shownDefault, "FV");
    EXPECT_TRUE(buttons.contains("Aceptar") && buttons.contains("Cancelar")) << buttons.join(",").toStdString();

    onNextModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(d.input("Documento", "Digite el número", "FV"), std::nullopt);
}

TEST_F(QtDialogsTest, ProgressRefreshesOncePerHundredthAndHearsCancel)
{
    const struct { int maximum, refreshes; } cases[] = {{1000, 100}, {40, 0}, {150, 75}};
    for (const auto& c : cases) {
        auto progress = d.progress("Asentando", c.maximum);
        auto* dialog = dynamic_cast<ui::ProgressDialog*>(progress.get());
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(topLevel("TProgreso"), dialog);
        EXPECT_FALSE(find<QPushButton>(dialog, "btnCancelar")->isVisibleTo(dialog));
        const int before = dialog->refreshCount();
        for (int i = 0; i < c.maximum; ++i)
            progress->step();
        EXPECT_EQ(dialog->refreshCount() - before, c.refreshes) << "maximum " << c.maximum;
        EXPECT_EQ(find<QProgressBar>(dialog, "barprogreso")->value(), c.maximum);
        progress->finish();
        EXPECT_EQ(topLevel("TProgreso"), nullptr);
    }

    auto progress = d.progress("Asentando", 10, /*cancellable*/ true);
    auto* dialog = dynamic_cast<ui::ProgressDialog*>(progress.get());
    progress->setMessage("Asentando documentos");
    progress->setItem("FV A 12");
    EXPECT_EQ(find<QLabel>(dialog, "lblMensaje")->text(), "Asentando documentos");
    EXPECT_EQ(find<QLabel>(dialog, "lblItem")->text(), "FV A 12");
    EXPECT_FALSE(progress->cancelRequested());
    click(dialog, "btnCancelar");
    EXPECT_TRUE(progress->cancelRequested());
}

TEST_F(QtDialogsTest, WarningsFileOpensInAViewerWithoutBlocking)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("advertencias.log");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Advertencia en Documento FV A 12\nActualizar Datos del Tercero 900123\n");
    f.close();

    d.showWarningsFile(path);
    QWidget* viewer = topLevel("VisorAdvertencias");
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->windowTitle(), "Mensajes de Advertencias");
    EXPECT_TRUE(find<QPlainTextEdit>(viewer, "memoLog")->toPlainText().contains("Actualizar Datos del Tercero 900123"));
    viewer->close();
    processEvents();
    EXPECT_EQ(topLevel("VisorAdvertencias"), nullptr);
}
