#include "sheet/TemplatePackage.h"

#include "net/Zip.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <xlsxwriter.h>

namespace {

QByteArray parteDelPaquete(const QString& ruta, const QString& nombre)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    for (const auto& [n, datos] : net::unzipFiles(f.readAll()))
        if (n == nombre)
            return datos;
    return {};
}

// A row repeated three times takes along its own formula (each copy pointing at its own row), its
// merged range and the validation over it; a formula and the print area stretch over the copies; a
// row left out (a block with no records) lets the rows below it move up.
TEST(TemplatePackage, RepeatedRowsCarryTheirRangesAndFormulas)
{
    QTemporaryDir dir;
    const QString guia = dir.filePath(QStringLiteral("g.xlsx")), salida = dir.filePath(QStringLiteral("s.xlsx"));
    lxw_workbook* wb = workbook_new(QFile::encodeName(guia).constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    worksheet_write_string(ws, 0, 0, "Titulo", nullptr);
    worksheet_write_string(ws, 1, 1, "<#valor>", nullptr);
    worksheet_write_formula(ws, 1, 2, "=B2*2", nullptr);
    worksheet_merge_range(ws, 1, 3, 1, 4, "x", nullptr);
    worksheet_write_string(ws, 2, 0, "sin registros", nullptr);
    worksheet_write_formula(ws, 3, 1, "=SUM(B2:B2)+\"B2\"", nullptr);
    lxw_data_validation v{};
    v.validate = LXW_VALIDATION_TYPE_INTEGER;
    v.criteria = LXW_VALIDATION_CRITERIA_GREATER_THAN;
    v.value_number = 0;
    worksheet_data_validation_range(ws, 1, 1, 1, 1, &v);
    worksheet_print_area(ws, 0, 0, 3, 4);
    workbook_close(wb);

    sheet::TemplatePackage p;
    ASSERT_TRUE(p.open(guia)) << p.error().toStdString();
    ASSERT_EQ(p.sheetCount(), 1);
    ASSERT_EQ(p.rows(0).size(), 4u);
    EXPECT_EQ(p.rows(0)[1].cells[0].value.toString(), QStringLiteral("<#valor>"));

    sheet::TemplatePackage::SheetFill f;
    f.rows = {{1, 1, {}}, {2, 2, {{2, 1.5}}}, {2, 3, {{2, 2.5}}}, {2, 4, {{2, QStringLiteral("a<b&c")}}}, {4, 5, {}}};
    f.shiftAfter = {{1, 0}, {2, 2}, {3, 1}, {4, 1}};
    p.save(salida, {f});
    const QString hoja = QString::fromUtf8(parteDelPaquete(salida, QStringLiteral("xl/worksheets/sheet1.xml")));
    for (const char* trozo : {"<f>B2*2</f>", "<f>B3*2</f>", "<f>B4*2</f>", "<f>SUM(B2:B4)+\"B2\"</f>", "<v>1.5</v>", "a&lt;b&amp;c",
                              "<mergeCell ref=\"D2:E2\"/><mergeCell ref=\"D3:E3\"/><mergeCell ref=\"D4:E4\"/>", "sqref=\"B2:B4\"",
                              "<dimension ref=\"A1:E5\"/>", "<mergeCells count=\"3\">"})
        EXPECT_TRUE(hoja.contains(QLatin1String(trozo))) << trozo << "\n" << hoja.toStdString();
    EXPECT_FALSE(hoja.contains(QLatin1String("sin registros")));
    EXPECT_FALSE(hoja.contains(QLatin1String("r=\"6\"")));
    const QByteArray libro = parteDelPaquete(salida, QStringLiteral("xl/workbook.xml"));
    EXPECT_TRUE(libro.contains("fullCalcOnLoad=\"1\""));
    EXPECT_TRUE(libro.contains("Sheet1!$A$1:$E$5")) << libro.toStdString();
    EXPECT_EQ(parteDelPaquete(salida, QStringLiteral("xl/styles.xml")), parteDelPaquete(guia, QStringLiteral("xl/styles.xml")));
}

// A formula shared along a repeated row is written out in full in each cell of each copy.
TEST(TemplatePackage, SharedFormulasAreWrittenOutPerCell)
{
    QTemporaryDir dir;
    const QString guia = dir.filePath(QStringLiteral("c.xlsx")), salida = dir.filePath(QStringLiteral("s.xlsx"));
    const char* ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    QFile f(guia);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(net::zipFiles({
        {QStringLiteral("xl/workbook.xml"),
         QByteArray("<workbook xmlns=\"") + ns + "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
             "<sheets><sheet name=\"H\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
         "</Relationships>"},
        {QStringLiteral("xl/worksheets/sheet1.xml"),
         QByteArray("<worksheet xmlns=\"") + ns + "\"><sheetData><row r=\"2\"><c r=\"B2\"><v>1</v></c>"
             "<c r=\"C2\"><f t=\"shared\" ref=\"C2:D2\" si=\"0\">B2*$B$1</f><v>2</v></c><c r=\"D2\"><f t=\"shared\" si=\"0\"/><v>4</v></c>"
             "</row></sheetData></worksheet>"},
    }));
    f.close();
    sheet::TemplatePackage p;
    ASSERT_TRUE(p.open(guia)) << p.error().toStdString();
    sheet::TemplatePackage::SheetFill llena;
    llena.rows = {{2, 2, {}}, {2, 3, {}}};
    llena.shiftAfter = {{2, 1}};
    p.save(salida, {llena});
    const QString hoja = QString::fromUtf8(parteDelPaquete(salida, QStringLiteral("xl/worksheets/sheet1.xml")));
    for (const char* trozo : {"<c r=\"C2\"><f>B2*$B$1</f>", "<c r=\"D2\"><f>C2*$B$1</f>", "<c r=\"C3\"><f>B3*$B$1</f>",
                              "<c r=\"D3\"><f>C3*$B$1</f>"})
        EXPECT_TRUE(hoja.contains(QLatin1String(trozo))) << trozo << "\n" << hoja.toStdString();
    EXPECT_FALSE(hoja.contains(QLatin1String("shared")));
}

} // namespace
