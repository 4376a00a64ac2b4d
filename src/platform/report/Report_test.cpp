#include "report/Report.h"
#include "support/QtPrint.h"
#include "report/Spool.h"

#include "support/QtHarness.h"
#include "support/TestDialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace report;

namespace {

void writeReport(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

const QByteArray kSimple = "<contable-report name=\"%1\"><band type=\"Summary\" height=\"5\"><text width=\"50\" height=\"5\">[vtexto]</text></band></contable-report>";

struct RecorderReport : Presenter {
    std::vector<QString> previews;
    void preview(const PreparedReport& r, const PreviewOptions& o) override
    {
        previews.push_back(o.title + QLatin1Char('|') + r.text(r.pages[0].items[0], 0));
    }
    void print(const PreparedReport&, const PrintOptions&) override {}
    int paged = 0;
    void previewPaged(std::shared_ptr<PageSpool> spool, const PreviewOptions&) override { paged = spool->pageCount(); }
};

} // namespace

// A preview too long to hold is handed over as a spool of its pages; a short one whole.
TEST(ReportRun, LongPreviewIsPagedFromItsSpool)
{
    testsupport::qtApp();
    RecorderReport rec;
    ScopedPresenter shown(&rec);
    for (int rows : {3, Report::kHeldPreviewPages + 1}) {
        Report r;
        r.setTemplate(parseTemplate(QStringLiteral(
            "<contable-report name=\"Hojas\"><page size=\"custom\" width=\"100\" height=\"100\"/>"
            "<band type=\"MasterData\" rows=\"%1\" height=\"10\" new-page-after=\"true\">"
            "<text width=\"50\" height=\"5\">Hoja [Line#]</text></band></contable-report>").arg(rows).toUtf8()));
        r.showPreview();
    }
    ASSERT_EQ(rec.previews.size(), 1u);
    EXPECT_EQ(rec.previews[0], "Hojas|Hoja 1");
    EXPECT_EQ(rec.paged, Report::kHeldPreviewPages + 1);
}

TEST(ReportRun, LooksInTheSpecificFolderFirstThenTheProgramFolder)
{
    QTemporaryDir dir;
    const TemplateFolders folders{dir.filePath("Especificos/EMPRESA1"), dir.filePath("Reportes")};
    writeReport(dir.filePath("Reportes/RepF_CompCon.fr3"), QByteArray(kSimple).replace("%1", "programa"));
    EXPECT_EQ(findTemplate(QStringLiteral("RepF_CompCon.fr3"), folders), QFileInfo(dir.filePath("Reportes/RepF_CompCon.fr3")).absoluteFilePath());
    writeReport(dir.filePath("Especificos/EMPRESA1/RepF_CompCon.fr3"), QByteArray(kSimple).replace("%1", "especifico"));
    EXPECT_EQ(findTemplate(QStringLiteral("RepF_CompCon.fr3"), folders),
              QFileInfo(dir.filePath("Especificos/EMPRESA1/RepF_CompCon.fr3")).absoluteFilePath());
    for (const char* bad : {"../Reportes/RepF_CompCon.fr3", "EMPRESA1/RepF_CompCon.fr3", "", ".."})
        EXPECT_TRUE(findTemplate(QString::fromLatin1(bad), {dir.path(), dir.filePath("Reportes")}).isEmpty()) << bad;

    testsupport::qtApp();
    testsupport::TestDialogs dlg;
    dialogs::ScopedDialogs installed(dlg);
    RecorderReport rec;
    ScopedPresenter shown(&rec);
    Report r;
    ASSERT_TRUE(r.load(QStringLiteral("RepF_CompCon.fr3"), folders));
    VariableTable vars;
    vars.add(QStringLiteral("vtexto"), [] { return QStringLiteral("hola"); });
    r.setVariables(vars);
    r.showPreview();
    ASSERT_EQ(rec.previews.size(), 1u);
    EXPECT_EQ(rec.previews[0], QStringLiteral("especifico|hola"));
    EXPECT_TRUE(dlg.noMessages());

    Report missing;
    EXPECT_FALSE(missing.load(QStringLiteral("RepNoExiste.fr3"), folders));
    EXPECT_TRUE(dlg.shownExactly(dialogs::Kind::Warning, QStringLiteral("No se encuentra el archivo RepNoExiste.fr3")));
    EXPECT_EQ(rec.previews.size(), 1u);

    writeReport(dir.filePath("Reportes/Viejo.frf"), QByteArray("\x01\x02binario", 9));
    Report old;
    EXPECT_FALSE(old.load(QStringLiteral("Viejo.frf"), folders));
    EXPECT_TRUE(dlg.shown(dialogs::Kind::Error, QStringLiteral("Viejo.frf no es una plantilla")));
}

TEST(ReportRun, VariableTableAnswersExactNamesPrefixesAndFallBack)
{
    VariableTable t;
    int asked = 0;
    t.add(QStringLiteral("vnomemp"), [&] { ++asked; return QStringLiteral("Demo"); });
    t.addPrefix(QStringLiteral("vparRep"), [](const QString& rest, QVariant& v) {
        bool ok = false;
        const int n = rest.toInt(&ok);
        if (!ok || n < 1 || n > 50)
            return false;
        v = QStringLiteral("par%1").arg(n);
        return true;
    }, Qt::CaseInsensitive);
    t.setFallback([](const QString& name, QVariant& v) {
        if (name != QLatin1String("vdb"))
            return false;
        v = 42;
        return true;
    });
    const struct {
        const char* name;
        const char* expected;  // nullptr: unanswered, the template's own value stays
    } cases[] = {
        {"vnomemp", "Demo"}, {"VNOMEMP", nullptr}, {"vparRep7", "par7"}, {"VPARREP50", "par50"},
        {"vparRep51", nullptr}, {"vparRep", nullptr}, {"vdb", "42"}, {"otra", nullptr},
    };
    for (const auto& c : cases) {
        QVariant v = QStringLiteral("propio");
        const bool answered = t.answer(QString::fromLatin1(c.name), v);
        EXPECT_EQ(answered, c.expected != nullptr) << c.name;
        EXPECT_EQ(v.toString(), c.expected ? QString::fromLatin1(c.expected) : QStringLiteral("propio")) << c.name;
    }
    EXPECT_EQ(asked, 1);
}
