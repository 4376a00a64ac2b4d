#include "dialogs/Dialogs.h"
#include "dialogs/HeadlessDialogs.h"
#include "dialogs/Warnings.h"
#include "support/TestDialogs.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using dialogs::Kind;

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Runs `body` and returns the failures it reported, without failing the enclosing test.
template <class F>
std::vector<std::string> failuresOf(F body)
{
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        body();
    }
    std::vector<std::string> out;
    for (int i = 0; i < results.size(); ++i)
        out.push_back(results.GetTestPartResult(i).message());
    return out;
}

} // namespace

TEST(Dialogs, ProgressRefreshStepIsAHundredthRoundedHalfToEven)
{
    const struct { int maximum, step; } cases[] = {
        {1000, 10}, {40, 0}, {50, 0}, {51, 1}, {149, 1}, {150, 2}, {250, 2}, {350, 4}, {0, 0}, {-5, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dialogs::progressRefreshStep(c.maximum), c.step) << "maximum " << c.maximum;
}

TEST(Dialogs, CurrentFallsBackToHeadlessAndScopesRestore)
{
    dialogs::Dialogs& fallback = dialogs::current();
    EXPECT_NE(dynamic_cast<dialogs::HeadlessDialogs*>(&fallback), nullptr);
    {
        testsupport::TestDialogs outer;
        dialogs::ScopedDialogs a(outer);
        {
            testsupport::TestDialogs inner;
            dialogs::ScopedDialogs b(inner);
            dialogs::current().warning("interior");
            EXPECT_EQ(inner.texts(Kind::Warning), QStringList{"interior"});
        }
        EXPECT_EQ(&dialogs::current(), &outer);
        EXPECT_TRUE(outer.messages().empty());
    }
    EXPECT_EQ(&dialogs::current(), &fallback);
}

TEST(HeadlessDialogs, NeverWaitsAndLeavesMessagesInTheWarningsFile)
{
    QTemporaryDir dir;
    dialogs::WarningsFile file;
    file.setFolder(dir.path());
    dialogs::HeadlessDialogs headless(&file);
    dialogs::Dialogs& d = headless;

    d.information("Proceso Finalizado");
    d.warning("Se Produjeron Advertencias al asentar pendientes.");
    d.error("Imposible conectar con la base de datos : X");
    d.message("Comando Activado.");
    EXPECT_FALSE(d.confirm("Salir del Programa"));
    EXPECT_FALSE(d.confirm("Esta seguro de eliminar", /*yesByDefault*/ true));
    EXPECT_EQ(d.input("Clave", "Digite la clave", "ABC"), std::optional<QString>("ABC"));
    auto progress = d.progress("Procesando", 3, true);
    progress->step();
    EXPECT_EQ(progress->position(), 1);
    EXPECT_FALSE(progress->cancelRequested());
    progress->finish();

    EXPECT_EQ(file.lines(), (QStringList{
                                "Información: Proceso Finalizado",
                                "Advertencia: Se Produjeron Advertencias al asentar pendientes.",
                                "Error: Imposible conectar con la base de datos : X",
                                "Comando Activado.",
                            }));

    headless.setConfirmAnswer(true);
    EXPECT_TRUE(d.confirm("Salir del Programa"));
}

TEST(HeadlessDialogs, UnwritableWarningsFileStillReturns)
{
    dialogs::WarningsFile file;
    file.setFolder("/nonexistent/carpeta");
    dialogs::HeadlessDialogs headless(&file);
    static_cast<dialogs::Dialogs&>(headless).error("sin archivo");
    EXPECT_FALSE(file.hasLines());
}

TEST(WarningsFile, FirstWriteOfTheProcessStartsAfreshThenAppends)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("advertencias.log");
    writeFile(path, "de una corrida anterior\n");

    dialogs::WarningsFile file;
    file.setFolder(dir.path());
    EXPECT_EQ(file.path(), path);
    EXPECT_FALSE(file.hasLines());
    ASSERT_TRUE(file.append("Advertencia en Documento FV A 12"));
    ASSERT_TRUE(file.append("Advertencia en Documento FV A 13"));
    EXPECT_TRUE(file.hasLines());
    EXPECT_EQ(file.lines(), (QStringList{"Advertencia en Documento FV A 12", "Advertencia en Documento FV A 13"}));

    // A new process in the same run starts its own file.
    ASSERT_TRUE(file.begin());
    EXPECT_FALSE(file.hasLines());
    EXPECT_TRUE(file.lines().isEmpty());
    ASSERT_TRUE(QFile::exists(path));
    ASSERT_TRUE(file.append("Actualizar Datos del Tercero 900123"));
    EXPECT_EQ(file.lines(), QStringList{"Actualizar Datos del Tercero 900123"});
}

TEST(WarningsFile, TextRoundTripsAndLineBreaksSplitLines)
{
    QTemporaryDir dir;
    dialogs::WarningsFile file;
    file.setFolder(dir.path());
    file.append("Cédula sin dígito: Ñandú");
    file.append("Debe Modificar:\n\rSeparador de decimales (.)");
    EXPECT_EQ(file.lines(), (QStringList{"Cédula sin dígito: Ñandú", "Debe Modificar:", "Separador de decimales (.)"}));
}

TEST(WarningsFile, UnwritableFolderFailsWithoutLines)
{
    dialogs::WarningsFile file;
    file.setFolder("/nonexistent/carpeta");
    EXPECT_FALSE(file.begin());
    EXPECT_FALSE(file.append("x"));
    EXPECT_FALSE(file.hasLines());
    EXPECT_TRUE(file.lines().isEmpty());
}

TEST(WarningsFile, ShowHandsTheFileToTheDialogsOnlyWithLines)
{
    QTemporaryDir dir;
    testsupport::TestDialogs test;
    dialogs::ScopedDialogs installed(test);
    dialogs::WarningsFile& file = dialogs::warnings();
    file.setFolder(dir.path());

    file.begin();
    EXPECT_FALSE(file.show());
    EXPECT_TRUE(test.messages().empty());

    file.append("Advertencia");
    EXPECT_TRUE(file.show());
    EXPECT_TRUE(test.shownExactly(Kind::WarningsFile, file.path()));
    file.setFolder(QString());
}

TEST(TestDialogs, RecordsMessagesAndAnswersAsScripted)
{
    testsupport::TestDialogs test;
    dialogs::Dialogs& d = test;
    test.answerConfirm(true, "Salir");
    test.answerInput(QString("1234"), "clave");
    test.answerConfirm(false);
    test.cancelProgressAt(2);

    d.information("uno");
    EXPECT_TRUE(d.confirm("Salir del Programa"));
    EXPECT_EQ(d.input("Acceso", "Digite la clave"), std::optional<QString>("1234"));
    EXPECT_FALSE(d.confirm("Desea continuar"));
    d.error("dos");

    auto p = d.progress("Asentando", 5);
    p->step();
    EXPECT_FALSE(p->cancelRequested());
    p->step();
    EXPECT_TRUE(p->cancelRequested());
    p.reset();
    ASSERT_EQ(test.progresses().size(), 1u);
    EXPECT_EQ(test.progresses()[0]->position, 2);
    EXPECT_TRUE(test.progresses()[0]->finished);

    ASSERT_EQ(test.messages().size(), 5u);
    EXPECT_EQ(test.messages()[1].kind, Kind::Confirmation);
    EXPECT_EQ(test.messages()[2].kind, Kind::Input);
    EXPECT_TRUE(test.shown(Kind::Error, "do"));
    EXPECT_FALSE(test.shown(Kind::Warning, "uno"));
    EXPECT_FALSE(test.noMessages());
    test.verifyAllAnswered();
}

TEST(TestDialogs, FailsOnUnscriptedOrMismatchedQuestions)
{
    testsupport::TestDialogs test;
    dialogs::Dialogs& d = test;

    bool answer = true;
    auto failures = failuresOf([&] { answer = d.confirm("Salir del Programa"); });
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("Salir del Programa"), std::string::npos);
    EXPECT_FALSE(answer);

    std::optional<QString> text = QString("x");
    failures = failuresOf([&] { text = d.input("Acceso", "Digite la clave", "predeterminado"); });
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_FALSE(text);

    // An answer scripted for a confirmation does not answer an input.
    test.answerConfirm(true);
    failures = failuresOf([&] { d.input("Acceso", "Digite la clave"); });
    EXPECT_EQ(failures.size(), 1u);

    EXPECT_TRUE(d.confirm("Anular el documento"));  // the confirmation's answer was still waiting

    // The question must be the one the test expected.
    test.answerConfirm(true, "Salir");
    failures = failuresOf([&] { d.confirm("Anular el documento"); });
    EXPECT_EQ(failures.size(), 1u);

    // Answers never asked for.
    test.answerConfirm(true);
    test.answerInput(std::nullopt);
    failures = failuresOf([&] { test.verifyAllAnswered(); });
    EXPECT_EQ(failures.size(), 2u);
}
