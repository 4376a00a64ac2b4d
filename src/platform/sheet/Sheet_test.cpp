#include "sheet/MinimalXls.h"
#include "sheet/SheetWriter.h"
#include "sheet/Workbook.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray cells(const std::function<void(QIODevice&)>& write)
{
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    write(b);
    return b.data();
}

TEST(MinimalXls, RecordsAreLittleEndianWithTheirLengths)
{
    EXPECT_EQ(cells([](QIODevice& d) { sheet::XlsTexto(d, 2, 1, ""); }).toHex(' '),
              QByteArray("04 02 08 00 01 00 02 00 00 00 00 00"));
    // Windows-1252 bytes, and a character with no form there as "?"
    EXPECT_EQ(cells([](QIODevice& d) { sheet::XlsTexto(d, 0, 300, QString::fromUtf8("Ñ€✓")); }).toHex(' '),
              QByteArray("04 02 0b 00 2c 01 00 00 00 00 03 00 d1 80 3f"));
    EXPECT_EQ(cells([](QIODevice& d) { sheet::XlsNumero(d, 1, 0, -2.0); }).toHex(' '),
              QByteArray("03 02 0e 00 00 00 01 00 00 00 00 00 00 00 00 00 00 c0"));
    EXPECT_EQ(cells([](QIODevice& d) { sheet::XlsInicio(d); sheet::XlsFin(d); }).toHex(' '),
              QByteArray("09 08 08 00 00 00 10 00 00 00 00 00 0a 00 00 00"));
}

TEST(MinimalXls, LimitsOfTheSixteenBitFields)
{
    const QByteArray big = cells([](QIODevice& d) { sheet::XlsTextoBytes(d, 0, 0, QByteArray(70000, 'x')); });
    // cut where the record length (8 + n) still fits, so the record stays readable
    EXPECT_EQ(big.size(), 12 + 65527);
    EXPECT_EQ(big.mid(2, 2).toHex(), QByteArray("ffff"));
    EXPECT_EQ(big.mid(10, 2).toHex(), QByteArray("f7ff"));
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    // a row or column that does not fit is refused instead of overwriting another cell
    EXPECT_THROW(sheet::XlsNumero(b, 0, 65536, 1), std::out_of_range);
    EXPECT_THROW(sheet::XlsTexto(b, -1, 0, "x"), std::out_of_range);
    EXPECT_EQ(b.data().size(), 0);
}

TEST(Workbook, ReadsBackAWrittenWorkbook)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("libro.xlsx");
    auto w = sheet::openXlsx(path);
    w->heading(0, 0, "CODIGO");
    w->heading(0, 2, "FECHA");
    w->text(1, 0, QString::fromUtf8("Año"));
    w->number(1, 1, 1234.5);
    w->date(1, 2, QDate(2024, 2, 29));
    w->text(3, 1, "fin");
    w->finish();

    sheet::Workbook wb;
    ASSERT_TRUE(wb.open(path)) << wb.error().toStdString();
    EXPECT_EQ(wb.sheetCount(), 1);
    const auto rows = wb.readSheet(0);
    ASSERT_EQ(rows.size(), 4u);
    for (const auto& r : rows)
        EXPECT_EQ(r.size(), 3u);
    EXPECT_EQ(rows[0][0].toString(), "CODIGO");
    EXPECT_FALSE(rows[0][1].isValid());
    EXPECT_EQ(rows[1][0].toString(), QString::fromUtf8("Año"));
    EXPECT_EQ(rows[1][1].toDouble(), 1234.5);
    EXPECT_EQ(rows[1][2].toDouble(), sheet::dayNumber(QDate(2024, 2, 29)));
    EXPECT_FALSE(rows[2][0].isValid());
    EXPECT_EQ(rows[3][1].toString(), "fin");
    EXPECT_TRUE(wb.readSheet(1).empty());
}

TEST(Workbook, ReadsCsvAndRefusesWhatIsNoWorkbook)
{
    QTemporaryDir dir;
    const QString csv = dir.filePath("terceros.csv");
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("NIT;NOMBRE;CIUDAD\r\n800;\"ACME; S.A.\";\r\n900;\"Dice \"\"hola\"\"\";Cali\r\n");
    f.close();
    sheet::Workbook wb;
    ASSERT_TRUE(wb.open(csv));
    const auto rows = wb.readSheet(0);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1][1].toString(), "ACME; S.A.");
    EXPECT_FALSE(rows[1][2].isValid());
    EXPECT_EQ(rows[2][1].toString(), "Dice \"hola\"");
    EXPECT_EQ(rows[2][2].toString(), "Cali");

    const QString fake = dir.filePath("falso.xlsx");
    QFile g(fake);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write("PK\x03\x04 not really a zip");
    g.close();
    EXPECT_FALSE(wb.open(fake));
    EXPECT_FALSE(wb.error().isEmpty());
    EXPECT_FALSE(wb.open(dir.filePath("no_existe.xls")));

    const QString ole = dir.filePath("roto.xls");
    QFile h(ole);
    ASSERT_TRUE(h.open(QIODevice::WriteOnly));
    h.write(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, '\0'));
    h.close();
    EXPECT_FALSE(wb.open(ole));
    EXPECT_EQ(sheet::columnFromReference("AB12"), 28);
}

} // namespace
