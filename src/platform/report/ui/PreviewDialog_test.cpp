#include "report/ui/DesignerDialog.h"
#include "support/QtPrint.h"
#include "report/ui/PreviewDialog.h"
#include "report/ui/QtPresenter.h"

#include "support/QtHarness.h"
#include "support/TestDialogs.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

using namespace report;

namespace {

const char* kThreePages = R"(<contable-report name="Prueba">
  <page size="custom" width="100" height="100" left="10" top="10" right="10" bottom="10"/>
  <band type="MasterData" rows="3" height="80" new-page-after="true">
    <text width="60" height="5">Hoja [Line#]</text></band></contable-report>)";

PreparedReport threePages()
{
    testsupport::qtApp();
    Engine e(parseTemplate(kThreePages));
    return e.prepare();
}

} // namespace

TEST(ReportPreview, NavigatesFindsAndExports)
{
    testsupport::TestDialogs dlg;
    dialogs::ScopedDialogs installed(dlg);
    PreviewDialog view(threePages(), PreviewOptions{QStringLiteral("Prueba")});
    auto* label = testsupport::find<QLabel>(&view, QStringLiteral("LbPagina"));
    EXPECT_EQ(label->text(), QStringLiteral("Página 1 de 3"));
    testsupport::click(&view, QStringLiteral("BtnSiguiente"));
    testsupport::click(&view, QStringLiteral("BtnSiguiente"));
    testsupport::click(&view, QStringLiteral("BtnSiguiente"));
    EXPECT_EQ(view.currentPage(), 2);
    testsupport::click(&view, QStringLiteral("BtnPrimera"));
    EXPECT_EQ(label->text(), QStringLiteral("Página 1 de 3"));
    testsupport::setText(&view, QStringLiteral("EdBuscar"), QStringLiteral("hoja 2"));
    testsupport::click(&view, QStringLiteral("BtnBuscar"));
    EXPECT_EQ(view.currentPage(), 1);
    testsupport::setText(&view, QStringLiteral("EdBuscar"), QStringLiteral("no existe"));
    testsupport::click(&view, QStringLiteral("BtnBuscar"));
    EXPECT_TRUE(dlg.shown(dialogs::Kind::Information, QStringLiteral("No se encontró el texto")));
    EXPECT_EQ(view.currentPage(), 1);
    const int width = testsupport::find<QLabel>(&view, QStringLiteral("VistaPagina"))->pixmap().width();
    view.setZoom(2.0);
    EXPECT_NEAR(testsupport::find<QLabel>(&view, QStringLiteral("VistaPagina"))->pixmap().width(), 2 * width, 2);

    QTemporaryDir dir;
    EXPECT_TRUE(view.exportTo(dir.filePath("p.pdf"), QStringLiteral("pdf")));
    EXPECT_TRUE(view.exportTo(dir.filePath("p.csv"), QStringLiteral("csv")));
    EXPECT_TRUE(QFile::exists(dir.filePath("p.pdf")));
    EXPECT_FALSE(view.exportTo(dir.filePath("p.rtf"), QStringLiteral("rtf")));
    EXPECT_TRUE(dlg.shown(dialogs::Kind::Error, QStringLiteral("rtf")));

    int printed = 0;
    view.onPrint = [&](const PreparedReport& r) { printed = r.pageCount(); };
    testsupport::click(&view, QStringLiteral("BtnImprimir"));
    EXPECT_EQ(printed, 3);
}

TEST(ReportPreview, DesignerButtonNeedsTheRight)
{
    PreviewOptions plain;
    plain.openDesigner = [] {};
    PreviewDialog without(threePages(), plain);
    EXPECT_TRUE(testsupport::find<QPushButton>(&without, QStringLiteral("BtnDisenador"))->isHidden());

    int opened = 0;
    PreviewOptions allowed;
    allowed.designerAllowed = true;
    allowed.openDesigner = [&] { ++opened; };
    allowed.reprepare = [] { return PreparedReport{}; };
    PreviewDialog with(threePages(), allowed);
    EXPECT_FALSE(testsupport::find<QPushButton>(&with, QStringLiteral("BtnDisenador"))->isHidden());
    testsupport::click(&with, QStringLiteral("BtnDisenador"));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(with.report().pageCount(), 0);  // refreshed after the design change
}

TEST(ReportPreview, PrinterChosenByPartOfItsName)
{
    const QStringList printers = {"HP_LaserJet_Contabilidad", "EPSON_FX890", "Caja"};
    const struct {
        const char* wanted;
        const char* expected;
    } cases[] = {{"epson", "EPSON_FX890"}, {"Contab", "HP_LaserJet_Contabilidad"}, {"caja", "Caja"}, {"Zebra", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(matchPrinter(QString::fromLatin1(c.wanted), printers), QString::fromLatin1(c.expected)) << c.wanted;
}

TEST(ReportPreview, PrintsThePagesOfTheRange)
{
    const PreparedReport r = threePages();
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("impreso.pdf"));
    printTo(r, printer, {2, 3});
    QProcess info;
    info.start(QStringLiteral("pdftotext"), {dir.filePath("impreso.pdf"), QStringLiteral("-")});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_FALSE(text.contains(QStringLiteral("Hoja 1")));
    EXPECT_TRUE(text.contains(QStringLiteral("Hoja 2")));
    EXPECT_TRUE(text.contains(QStringLiteral("Hoja 3")));
    EXPECT_EQ(text.count(QLatin1Char('\f')), 2);  // two pages
}

TEST(ReportDesigner, ChecksPreviewsAndSavesOnlyValidTemplates)
{
    testsupport::qtApp();
    QTemporaryDir dir;
    const QString path = dir.filePath("RepPrueba.fr3");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kThreePages);
    }
    int runs = 0;
    DesignerDialog designer(path, [&](const Template& t) {
        ++runs;
        Engine e(t);
        return e.prepare();
    });
    EXPECT_TRUE(designer.text().contains(QStringLiteral("Hoja")));
    testsupport::click(&designer, QStringLiteral("BtnVerificar"));
    EXPECT_EQ(designer.status(), QStringLiteral("Plantilla correcta: 3 página(s)"));
    designer.setText(designer.text().replace(QStringLiteral("[Line#]"), QStringLiteral("[Line# +]")));
    EXPECT_FALSE(designer.save());
    EXPECT_TRUE(designer.status().contains(QStringLiteral("posición"))) << designer.status().toStdString();
    QFile original(path);
    original.open(QIODevice::ReadOnly);
    EXPECT_TRUE(original.readAll().contains("[Line#]"));  // the file was not touched
    designer.setText(designer.text().replace(QStringLiteral("[Line# +]"), QStringLiteral("Nueva [Line#]")));
    EXPECT_TRUE(designer.save());
    QFile saved(path);
    saved.open(QIODevice::ReadOnly);
    EXPECT_TRUE(saved.readAll().contains("Nueva [Line#]"));
    EXPECT_EQ(runs, 2);
}

// A long report pages from its spool: the same pages, numbers, search and PDF as held whole.
TEST(ReportPreview, PagesThroughASpooledReport)
{
    testsupport::TestDialogs dlg;
    dialogs::ScopedDialogs installed(dlg);
    testsupport::qtApp();
    Engine e(parseTemplate(R"(<contable-report name="Largo">
      <page size="custom" width="100" height="100" left="10" top="10" right="10" bottom="10"/>
      <band type="PageFooter" height="6"><text width="60" height="5">Página [Page#] de [TotalPages#]</text></band>
      <band type="MasterData" rows="40" height="20"><text width="60" height="5">Fila [Line#]</text></band>
    </contable-report>)"));
    const PreparedReport whole = e.prepare();
    const std::shared_ptr<PageSpool> spool = PageSpool::lay(e);
    ASSERT_EQ(spool->pageCount(), whole.pageCount());
    ASSERT_GT(whole.pageCount(), 5);
    for (int p : {0, whole.pageCount() - 1, 2}) {
        const PreparedReport one = spool->page(p);
        ASSERT_EQ(one.pages.size(), 1u);
        ASSERT_EQ(one.pages[0].items.size(), whole.pages[size_t(p)].items.size());
        for (size_t i = 0; i < one.pages[0].items.size(); ++i) {
            EXPECT_EQ(one.text(one.pages[0].items[i], 0), whole.text(whole.pages[size_t(p)].items[i], p));
            EXPECT_EQ(one.pages[0].items[i].rect, whole.pages[size_t(p)].items[i].rect);
        }
    }
    EXPECT_EQ(spool->find(QStringLiteral("fila 17")), whole.find(QStringLiteral("fila 17")));

    PreviewDialog view(spool, PreviewOptions{QStringLiteral("Largo")});
    auto* label = testsupport::find<QLabel>(&view, QStringLiteral("LbPagina"));
    const QString total = QString::number(whole.pageCount());
    EXPECT_EQ(label->text(), QStringLiteral("Página 1 de ") + total);
    testsupport::click(&view, QStringLiteral("BtnUltima"));
    EXPECT_EQ(view.currentPage(), whole.pageCount() - 1);
    EXPECT_EQ(label->text(), QStringLiteral("Página %1 de %1").arg(total));
    testsupport::setText(&view, QStringLiteral("EdBuscar"), QStringLiteral("fila 17"));
    testsupport::click(&view, QStringLiteral("BtnBuscar"));
    EXPECT_EQ(view.currentPage(), whole.find(QStringLiteral("fila 17")).front());

    QTemporaryDir dir;
    ASSERT_TRUE(view.exportTo(dir.filePath("largo.pdf"), QStringLiteral("pdf")));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {dir.filePath("largo.pdf")});
    info.waitForFinished(30000);
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+") + total)));
    ASSERT_TRUE(view.exportTo(dir.filePath("largo.csv"), QStringLiteral("csv")));
    EXPECT_TRUE(QFile(dir.filePath("largo.csv")).size() > 0);
}
