#include "report/Barcode.h"
#include "support/QtPrint.h"
#include "report/Engine.h"
#include "report/Export.h"
#include "report/Labels.h"
#include "report/PdfDocument.h"
#include "report/Render.h"

#include "db/DataSet.h"
#include "support/QtHarness.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <unzip.h>

using namespace report;

namespace {

// Two pages: 8 data rows of 10 mm on a 100 mm page with 10 mm margins and a page footer.
PreparedReport sampleOutput()
{
    testsupport::qtApp();
    const Template t = parseTemplate(R"(<contable-report name="Ventas">
      <page size="custom" width="100" height="100" left="10" top="10" right="10" bottom="10"/>
      <band type="PageHeader" height="10"><text width="30" height="5" bold="true">Cliente</text>
        <text x="40" width="30" height="5" bold="true">Valor</text></band>
      <band type="MasterData" dataset="Data" height="10">
        <text width="30" height="5">[Data.NOMBRE]</text>
        <text x="40" width="30" height="5" align="right" format="#,##0.00">[Data.VALOR]</text>
        <text x="70" width="10" height="5">[Data.FECHA]</text></band>
      <band type="PageFooter" height="10"><text width="60" height="5">Página [Page#] de [TotalPages#]</text></band>
    </contable-report>)");
    static db::DataSet ds;
    if (!ds.isActive()) {
        ds.addField({QStringLiteral("NOMBRE"), db::FieldType::String, 40});
        ds.addField({QStringLiteral("VALOR"), db::FieldType::Float});
        ds.addField({QStringLiteral("FECHA"), db::FieldType::Date});
        ds.createDataSet();
        for (int i = 1; i <= 8; ++i) {
            ds.append();
            ds.field("NOMBRE").setValue(QStringLiteral("Cliente; \"%1\"").arg(i));
            ds.field("VALOR").setValue(1000.5 * i);
            ds.field("FECHA").setValue(QDate(2026, 1, i));
            ds.post();
        }
    }
    Engine e(t);
    e.setDataSet(QStringLiteral("Data"), &ds);
    return e.prepare();
}

QString pdfText(const QString& path, int page)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                                          QStringLiteral("-layout"), path, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    p.waitForFinished(30000);
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

QByteArray zipEntry(const QString& zip, const char* name)
{
    unzFile z = unzOpen(QFile::encodeName(zip).constData());
    if (!z)
        return {};
    QByteArray out;
    if (unzLocateFile(z, name, 0) == UNZ_OK && unzOpenCurrentFile(z) == UNZ_OK) {
        char buf[4096];
        int n;
        while ((n = unzReadCurrentFile(z, buf, sizeof buf)) > 0)
            out.append(buf, n);
        unzCloseCurrentFile(z);
    }
    unzClose(z);
    return out;
}

QString readText(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

} // namespace

TEST(ReportOutput, PdfHoldsEachTextOnItsPageAndRangesMakeOneFileEach)
{
    const PreparedReport r = sampleOutput();
    ASSERT_EQ(r.pageCount(), 2);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("ventas.pdf");
    writePdf(r, pdf);
    EXPECT_EQ(pdfPages(pdf), 2);
    const QString one = pdfText(pdf, 1), two = pdfText(pdf, 2);
    EXPECT_TRUE(one.contains(QStringLiteral("Cliente; \"1\""))) << one.toStdString();
    EXPECT_TRUE(one.contains(QStringLiteral("6,003.00"))) << one.toStdString();
    EXPECT_TRUE(one.contains(QStringLiteral("Página 1 de 2")));
    EXPECT_FALSE(one.contains(QStringLiteral("Cliente; \"7\"")));
    EXPECT_TRUE(two.contains(QStringLiteral("Cliente; \"7\"")));
    EXPECT_TRUE(two.contains(QStringLiteral("Página 2 de 2")));

    const QStringList files = writePdfPerRange(r, dir.path(), QStringLiteral("cliente"), {{1, 1}, {2, 2}});
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(pdfPages(files[1]), 1);
    EXPECT_TRUE(pdfText(files[1], 1).contains(QStringLiteral("Cliente; \"8\"")));
    EXPECT_THROW(writePdf(r, dir.filePath("vacio.pdf"), {3, 4}), Error);
    EXPECT_THROW(writePdf(r, dir.filePath("no/existe/x.pdf")), Error);
}

TEST(ReportOutput, PageImageDrawsTheTexts)
{
    const PreparedReport r = sampleOutput();
    const QImage img = pageImage(r, 0, 96);
    EXPECT_EQ(img.width(), 378);  // 100 mm at 96 dpi
    int dark = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128)
                ++dark;
    EXPECT_GT(dark, 200);
}

TEST(ReportOutput, TextStaysInsideItsFrameWhetherOrNotItFits)
{
    testsupport::qtApp();
    // a 20 mm frame with a long text and one with a short one; nothing is ever drawn right of them
    const Template t = parseTemplate(R"(<contable-report name="Marco">
      <page size="custom" width="100" height="40" left="0" top="0" right="0" bottom="0"/>
      <band type="PageHeader" height="20">
        <text x="10" y="2" width="20" height="6">WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW</text>
        <text x="10" y="12" width="20" height="6">WW</text></band>
    </contable-report>)");
    Engine e(t);
    const QImage img = pageImage(e.prepare(), 0, 300);
    const double mm = 300 / 25.4;
    auto oscuros = [&](double x0, double y0, double x1, double y1) {
        int n = 0;
        for (int y = int(y0 * mm); y < int(y1 * mm); ++y)
            for (int x = int(x0 * mm); x < int(x1 * mm); ++x)
                if (qGray(img.pixel(x, y)) < 160)
                    ++n;
        return n;
    };
    EXPECT_GT(oscuros(10, 2, 30, 8), 50);    // the long text fills its frame
    EXPECT_EQ(oscuros(31, 0, 100, 20), 0);   // and stops at its edge
    EXPECT_GT(oscuros(10, 12, 30, 18), 20);  // the short one is drawn in full
}

TEST(ReportOutput, XlsxKeepsNumbersDatesAndFormats)
{
    const PreparedReport r = sampleOutput();
    QTemporaryDir dir;
    const QString path = dir.filePath("ventas.xlsx");
    exportXlsx(r, path);
    const QString sheet = QString::fromUtf8(zipEntry(path, "xl/worksheets/sheet1.xml"));
    const QString strings = QString::fromUtf8(zipEntry(path, "xl/sharedStrings.xml"));
    const QString styles = QString::fromUtf8(zipEntry(path, "xl/styles.xml"));
    ASSERT_FALSE(sheet.isEmpty());
    // header once (from page 1), eight data rows, the footer of page 1: ten rows
    EXPECT_EQ(sheet.count(QStringLiteral("<row ")), 10) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"B2\" s=\"2\"><v>1000.5</v></c>"))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"C2\" s=\"3\"><v>46023</v></c>"))) << sheet.toStdString();  // 2026-01-01
    EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"#,##0.00\""))) << styles.toStdString();
    EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"dd/mm/yyyy\"")));
    EXPECT_TRUE(strings.contains(QStringLiteral("Cliente; &quot;8&quot;")) || strings.contains(QStringLiteral("Cliente; \"8\"")));
    EXPECT_TRUE(strings.contains(QStringLiteral("Página 1 de 2")));
}

TEST(ReportOutput, CsvHtmlAndTextExports)
{
    const PreparedReport r = sampleOutput();
    QTemporaryDir dir;
    exportCsv(r, dir.filePath("v.csv"), QLatin1Char(';'));
    const QStringList csv = readText(dir.filePath("v.csv")).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(csv.size(), 10);
    EXPECT_EQ(csv[0], QStringLiteral("Cliente;Valor"));
    EXPECT_EQ(csv[1], QStringLiteral("\"Cliente; \"\"1\"\"\";1,000.50;01/01/2026"));
    exportCsv(r, dir.filePath("t.csv"), QLatin1Char('\t'));
    EXPECT_TRUE(readText(dir.filePath("t.csv")).contains(QStringLiteral("\"Cliente; \"\"1\"\"\"\t1,000.50\t01/01/2026")));

    exportHtml(r, dir.filePath("v.html"), QStringLiteral("Ventas <2026>"));
    const QString html = readText(dir.filePath("v.html"));
    EXPECT_TRUE(html.contains(QStringLiteral("<title>Ventas &lt;2026&gt;</title>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td>Cliente; &quot;3&quot;</td><td class=\"n\">3,001.50</td>")));
    EXPECT_EQ(html.count(QStringLiteral("<table")), 2);

    exportText(r, dir.filePath("v.txt"));
    const QString txt = readText(dir.filePath("v.txt"));
    EXPECT_EQ(txt.count(QLatin1Char('\f')), 1);
    EXPECT_TRUE(txt.contains(QStringLiteral("Página 1 de 2")));
    EXPECT_FALSE(txt.contains(QStringLiteral("Página 2 de 2")));  // page bands once
    EXPECT_THROW(exportCsv(r, dir.filePath("no/existe.csv")), Error);
}

TEST(ReportOutput, BarcodesAndQr)
{
    const struct {
        const char* digits;
        int check;
    } ean[] = {{"400638133393", 1}, {"590123412345", 7}, {"770000000000", 2}, {"12345678901", -1}, {"12345678901x", -1}};
    for (const auto& c : ean)
        EXPECT_EQ(ean13CheckDigit(QString::fromLatin1(c.digits)), c.check) << c.digits;

    const QImage e12 = barcodeImage(QStringLiteral("ean13"), QStringLiteral("400638133393"));
    const QImage e13 = barcodeImage(QStringLiteral("ean13"), QStringLiteral("4006381333931"));
    EXPECT_EQ(e12, e13);  // the check digit is added when missing
    EXPECT_GE(e12.width(), 95);
    EXPECT_THROW(barcodeImage(QStringLiteral("ean13"), QStringLiteral("4006381333932")), Error);
    EXPECT_THROW(barcodeImage(QStringLiteral("ean13"), QStringLiteral("ABC")), Error);

    const QImage shortCode = barcodeImage(QStringLiteral("code128"), QStringLiteral("A1"));
    const QImage longCode = barcodeImage(QStringLiteral("code128"), QStringLiteral("FACTURA-000123456"));
    EXPECT_GT(longCode.width(), shortCode.width());
    EXPECT_EQ(shortCode.pixelColor(shortCode.width() / 2, 0).red() % 255, 0);  // pure black or white modules
    EXPECT_NO_THROW(barcodeImage(QStringLiteral("gs1-128"), QStringLiteral("[01]07701234567898[10]LOTE1")));
    EXPECT_THROW(barcodeImage(QStringLiteral("gs1-128"), QStringLiteral("sin identificador")), Error);

    QTemporaryDir dir;
    const QString png = dir.filePath("qr.png");
    writeQrImage(QStringLiteral("https://catalogo-vpfe.dian.gov.co/document/searchqr?documentkey=abc"), png, 4);
    const QImage qr(png);
    ASSERT_FALSE(qr.isNull());
    EXPECT_EQ(qr.width(), qr.height());
    EXPECT_EQ(qr.width() % 4, 0);
}

TEST(ReportOutput, RawLabelsGoToTheQueueUntouched)
{
    QTemporaryDir dir;
    const QString fake = dir.filePath("lp");
    {
        QFile f(fake);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\necho \"$@\" > '%1/args'\ncat > '%1/data'\n[ \"$2\" = malo ] && { echo 'lp: cola desconocida' >&2; exit 1; }\nexit 0\n")
                    .arg(dir.path())
                    .toUtf8());
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QByteArray zpl = "^XA^FO50,50^BCN,100,Y,N,N^FD7701234^FS^XZ\n";
    sendRawToQueue(QStringLiteral("Zebra_Bodega"), zpl, fake);
    EXPECT_EQ(readText(dir.filePath("args")).trimmed(), QStringLiteral("-d Zebra_Bodega -o raw -"));
    EXPECT_EQ(readText(dir.filePath("data")).toUtf8(), zpl);
    try {
        sendRawToQueue(QStringLiteral("malo"), zpl, fake);
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("cola desconocida")));
    }
    QFile::remove(dir.filePath("args"));
    for (const char* bad : {"-o evil", "a;rm -rf x", "", "cola con espacio", "../x"})
        EXPECT_THROW(sendRawToQueue(QString::fromLatin1(bad), zpl, fake), Error) << bad;
    EXPECT_FALSE(QFile::exists(dir.filePath("args")));  // never ran
}

// A long grouped listing laid out page by page into the file comes out as the one prepared whole:
// the same pages, the same texts on each (group totals, grand total, "Página n de N"), and a range
// of it alone; a range with no pages leaves no file.
TEST(ReportOutput, StreamedFilesEqualPreparedOnes)
{
    testsupport::qtApp();
    const Template t = parseTemplate(R"(<contable-report name="Auxiliar">
      <page size="custom" width="120" height="80" left="10" top="10" right="10" bottom="10"/>
      <band type="ReportTitle" height="8"><text width="90" height="6" bold="true">Libro auxiliar</text></band>
      <band type="PageHeader" height="6"><text width="60" height="5">Página [Page#] de [TotalPages#]</text></band>
      <band type="GroupHeader" condition="Data.CUENTA" height="6"><text width="90" height="5">Cuenta [Data.CUENTA]</text></band>
      <band type="MasterData" dataset="Data" height="5">
        <text width="60" height="5">[Data.NOMBRE]</text>
        <text x="60" width="30" height="5" align="right" format="#,##0.00">[Data.VALOR]</text></band>
      <band type="GroupFooter" height="6"><text width="90" height="5" align="right" format="#,##0.00">Total [SUM(Data.VALOR)]</text></band>
      <band type="Summary" height="6"><text width="90" height="5" align="right" format="#,##0.00">Gran total [SUM(Data.VALOR)]</text></band>
    </contable-report>)");
    db::DataSet ds;
    ds.addField({QStringLiteral("CUENTA"), db::FieldType::String, 10});
    ds.addField({QStringLiteral("NOMBRE"), db::FieldType::String, 40});
    ds.addField({QStringLiteral("VALOR"), db::FieldType::Float});
    ds.createDataSet();
    for (int i = 0; i < 120; ++i) {
        ds.append();
        ds.field("CUENTA").setValue(QStringLiteral("1105%1").arg(i / 25));
        ds.field("NOMBRE").setValue(QStringLiteral("Línea %1").arg(i));
        ds.field("VALOR").setValue(i * 10.25 - 300);
        ds.post();
    }
    Engine e(t);
    e.setDataSet(QStringLiteral("Data"), &ds);
    EXPECT_TRUE(e.showsTotalPages());
    const PreparedReport whole = e.prepare();
    ASSERT_GT(whole.pageCount(), 5);

    auto texts = [](const PreparedReport& r, int p) {
        QStringList out;
        for (const Item& i : r.pages[size_t(p)].items)
            out << QStringLiteral("%1 %2 %3").arg(i.rect.x()).arg(i.rect.y()).arg(r.text(i, p));
        return out;
    };
    int seen = 0;
    const int count = e.prepareStreamed([&](const PreparedReport& one) {
        ASSERT_EQ(one.pageCount(), 1);
        ASSERT_EQ(one.firstPage, seen);
        ASSERT_LT(seen, whole.pageCount());
        EXPECT_EQ(texts(one, 0), texts(whole, seen)) << "page " << seen + 1;
        ++seen;
    });
    EXPECT_EQ(count, whole.pageCount());
    EXPECT_EQ(seen, whole.pageCount());

    QTemporaryDir dir;
    const QString prepared = dir.filePath("entero.pdf"), streamed = dir.filePath("paginado.pdf");
    writePdf(whole, prepared);
    EXPECT_EQ(writePdfStreamed(e, streamed), whole.pageCount());
    ASSERT_EQ(pdfPages(streamed), whole.pageCount());
    for (int p = 1; p <= whole.pageCount(); ++p)
        EXPECT_EQ(pdfText(streamed, p), pdfText(prepared, p)) << "page " << p;
    EXPECT_TRUE(pdfText(streamed, whole.pageCount()).contains(QStringLiteral("Gran total 37,185.00")));

    const QString part = dir.filePath("parte.pdf");
    EXPECT_EQ(writePdfStreamed(e, part, {2, 3}), 2);
    EXPECT_EQ(pdfPages(part), 2);
    EXPECT_EQ(pdfText(part, 1), pdfText(prepared, 2));
    const QString none = dir.filePath("nada.pdf");
    EXPECT_THROW(writePdfStreamed(e, none, {90, 95}), Error);
    EXPECT_FALSE(QFile::exists(none));

    // The other file outputs, written a page at a time, hold what the whole report's exports hold.
    exportCsv(whole, dir.filePath("entero.csv"));
    exportCsvStreamed(e, dir.filePath("paginado.csv"));
    EXPECT_EQ(readText(dir.filePath("paginado.csv")), readText(dir.filePath("entero.csv")));
    exportText(whole, dir.filePath("entero.txt"));
    exportTextStreamed(e, dir.filePath("paginado.txt"));
    EXPECT_EQ(readText(dir.filePath("paginado.txt")), readText(dir.filePath("entero.txt")));
    EXPECT_EQ(readText(dir.filePath("paginado.txt")).count(QLatin1Char('\f')), whole.pageCount() - 1);
    exportXlsx(whole, dir.filePath("entero.xlsx"));
    exportXlsxStreamed(e, dir.filePath("paginado.xlsx"));
    const QByteArray held = zipEntry(dir.filePath("entero.xlsx"), "xl/worksheets/sheet1.xml");
    const QByteArray streamedSheet = zipEntry(dir.filePath("paginado.xlsx"), "xl/worksheets/sheet1.xml");
    EXPECT_EQ(streamedSheet.count("<row "), held.count("<row "));
    EXPECT_EQ(streamedSheet.count("<v>"), held.count("<v>") - held.count("t=\"s\""));  // text goes inline
    EXPECT_TRUE(streamedSheet.contains("Gran total 37,185.00"));
}

namespace {

// The dark pixels' bounds inside `area` (an empty rect when there are none).
QRect inkBounds(const QImage& img, const QRect& area)
{
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    const QRect a = area.intersected(img.rect());
    for (int y = a.top(); y <= a.bottom(); ++y)
        for (int x = a.left(); x <= a.right(); ++x)
            if (qGray(img.pixel(x, y)) < 140) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

Item textItem(const QRectF& mm, const QString& text, Qt::Alignment align, double size = 10, bool wrap = false)
{
    Item i;
    i.kind = Item::Text;
    i.rect = mm;
    i.text = text;
    i.align = align;
    i.fontSize = size;
    i.wordWrap = wrap;
    return i;
}

} // namespace

// The PDF is written by our own writer and the screen by the painter: a reader showing the PDF must
// put every text, line and picture where the preview does, and give the text back for search.
TEST(ReportOutput, PdfDrawsEveryItemWhereThePreviewDoes)
{
    testsupport::qtApp();
    PreparedReport r;
    r.page.size = QStringLiteral("custom");
    r.page.width = 120;
    r.page.height = 120;
    r.pages.resize(1);
    auto& items = r.pages[0].items;
    items.push_back(textItem({10, 10, 60, 6}, QStringLiteral("Año contable ñandú"), Qt::AlignLeft | Qt::AlignTop));
    items.push_back(textItem({10, 20, 60, 6}, QStringLiteral("1.234.567,89"), Qt::AlignRight | Qt::AlignVCenter));
    items.push_back(textItem({10, 30, 60, 8}, QStringLiteral("Centrado €"), Qt::AlignHCenter | Qt::AlignBottom));
    items.push_back(textItem({10, 42, 40, 20}, QStringLiteral("Un texto largo que se parte en varias líneas del marco"),
                             Qt::AlignLeft | Qt::AlignTop, 9, true));
    Item bold = textItem({10, 66, 60, 6}, QStringLiteral("Negrita subrayada"), Qt::AlignLeft | Qt::AlignTop);
    bold.bold = true;
    bold.underline = true;
    items.push_back(bold);
    // a text wider than its frame is cut at the frame's edge
    items.push_back(textItem({10, 76, 20, 6}, QStringLiteral("WWWWWWWWWWWWWWWWWWWW"), Qt::AlignLeft | Qt::AlignTop));
    Item line;
    line.kind = Item::Line;
    line.rect = QRectF(10, 90, 100, 0);
    line.frameWidth = 0.5;
    items.push_back(line);
    Item box;
    box.kind = Item::Rect;
    box.rect = QRectF(80, 10, 30, 20);
    box.fill = QColor(0, 0, 0);
    items.push_back(box);
    Item picture;
    picture.kind = Item::Image;
    picture.rect = QRectF(80, 40, 30, 30);
    picture.smooth = false;
    picture.image = QImage(10, 10, QImage::Format_ARGB32);
    picture.image.fill(Qt::transparent);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 5; ++x)
            picture.image.setPixel(x, y, qRgba(0, 0, 0, 255));
    items.push_back(picture);

    QTemporaryDir dir;
    const QString pdf = dir.filePath("muestra.pdf");
    writePdf(r, pdf, {}, QStringLiteral("Muestra"));
    QProcess raster;
    raster.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                              QStringLiteral("-singlefile"), pdf, dir.filePath("muestra")});
    ASSERT_TRUE(raster.waitForFinished(30000));
    EXPECT_EQ(raster.readAllStandardError(), QByteArray());  // the reader finds nothing malformed
    const QImage fromPdf(dir.filePath("muestra.png"));
    const QImage screen = pageImage(r, 0, 300);
    ASSERT_NEAR(fromPdf.width(), screen.width(), 1);
    ASSERT_NEAR(fromPdf.height(), screen.height(), 1);

    const double px = 300 / 25.4;
    for (const Item& i : items) {
        const QRect area = QRectF(i.rect.x() * px, i.rect.y() * px, std::max(1.0, i.rect.width() * px),
                                  std::max(1.0, i.rect.height() * px))
                               .toAlignedRect()
                               .adjusted(-3, -3, 3, 3);
        const QRect a = inkBounds(fromPdf, area), b = inkBounds(screen, area);
        SCOPED_TRACE(i.text.toStdString() + " kind " + std::to_string(int(i.kind)));
        ASSERT_FALSE(b.isNull());
        ASSERT_FALSE(a.isNull());
        EXPECT_NEAR(a.left(), b.left(), 4);
        // the screen rounds each glyph's advance at its resolution: a long line may end a little apart
        EXPECT_NEAR(a.right(), b.right(), 4 + b.width() * 0.015);
        EXPECT_NEAR(a.top(), b.top(), 4);
        EXPECT_NEAR(a.bottom(), b.bottom(), 4);
    }

    const QString text = pdfText(pdf, 1);
    for (const char* expected : {"Año contable ñandú", "1.234.567,89", "Centrado €", "Negrita subrayada", "varias"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    QProcess info;
    info.start(QStringLiteral("pdffonts"), {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString fonts = QString::fromUtf8(info.readAllStandardOutput());
    // the faces travel with the file, cut down to the glyphs used
    EXPECT_TRUE(fonts.contains(QStringLiteral("CID TrueType"))) << fonts.toStdString();
    EXPECT_FALSE(fonts.contains(QStringLiteral(" no "))) << fonts.toStdString();
}

// A face that cannot be embedded is drawn as outlines: the same ink in the same place.
TEST(ReportOutput, PdfTextAsOutlinesLandsWhereTheEmbeddedTextDoes)
{
    testsupport::qtApp();
    QTemporaryDir dir;
    const QRectF frame(30, 30, 200, 40);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(14);
    QImage shown[2];
    for (int outlines = 0; outlines < 2; ++outlines) {
        const QString path = dir.filePath(QStringLiteral("t%1.pdf").arg(outlines));
        PdfDocument pdf(path, QSizeF(300, 100), QString(), QStringLiteral("prueba"));
        pdf.setTextAsOutlines(outlines);
        pdf.beginPage();
        pdf.text(frame, Qt::AlignRight | Qt::AlignVCenter, font, Qt::black, QStringLiteral("Cañería 1.250,00 Ω"));
        pdf.endPage();
        ASSERT_TRUE(pdf.finish());
        QProcess raster;
        raster.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("144"), QStringLiteral("-png"),
                                                  QStringLiteral("-singlefile"), path, dir.filePath(QStringLiteral("t%1").arg(outlines))});
        ASSERT_TRUE(raster.waitForFinished(30000));
        EXPECT_EQ(raster.readAllStandardError(), QByteArray());
        shown[outlines] = QImage(dir.filePath(QStringLiteral("t%1.png").arg(outlines)));
        ASSERT_FALSE(shown[outlines].isNull());
    }
    const QRect a = inkBounds(shown[0], shown[0].rect()), b = inkBounds(shown[1], shown[1].rect());
    ASSERT_FALSE(a.isNull());
    EXPECT_NEAR(a.left(), b.left(), 2);
    EXPECT_NEAR(a.right(), b.right(), 2);
    EXPECT_NEAR(a.top(), b.top(), 2);
    EXPECT_NEAR(a.bottom(), b.bottom(), 2);
    EXPECT_NEAR(a.right(), frame.right() * 2, 3);  // right-aligned at 144 dpi: two pixels a point
    EXPECT_TRUE(pdfText(dir.filePath(QStringLiteral("t0.pdf")), 1).contains(QStringLiteral("Cañería 1.250,00 Ω")));
}
