#include "services/U_FuncionesScriptExcel.h"

#include "sheet/SheetWriter.h"
#include "sheet/Workbook.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// A workbook written with the sheet layer is read back by a script: sheet, size, cells, letters.
TEST(ExcelScript, ReadsAWorkbookCellByCell)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("datos.xlsx"));
    {
        auto w = sheet::openXlsx(ruta);
        w->text(0, 0, QStringLiteral("NIT"));
        w->text(0, 1, QStringLiteral("VALOR"));
        w->text(1, 0, QStringLiteral("800100"));
        w->number(1, 1, 1500.5);
        w->finish();
    }
    services::ExcelScript excel;
    script::Interpreter in;
    excel.registrar(in);
    in.setSource(QStringLiteral(
        "var R: String; f: Integer;\nbegin\n"
        "  if not KVR_GE_ExcelAbrir('%1') then exit;\n"
        "  KVR_GE_SeleccionarHoja(1);\n"
        "  R := IntToStr(KVR_GE_ExcelNumeroFilas) + 'x' + IntToStr(KVR_GE_ExcelNumeroColumnas);\n"
        "  for f := 1 to KVR_GE_ExcelNumeroFilas do R := R + ' ' + KVR_GE_ExcelLeerCelda(f, 1) + '=' + KVR_GE_ExcelLeerCelda(f, 2);\n"
        "  R := R + ' ' + KVR_GE_EXCELLETRACOLUMNA(26) + KVR_GE_EXCELLETRACOLUMNA(27) + KVR_GE_EXCELLETRACOLUMNA(703)"
        " + '[' + KVR_GE_EXCELLETRACOLUMNA(0) + ']';\n"
        "  if not KVR_GE_ExcelAbrir('%2') then R := R + ' no';\n"
        "  KVR_GE_CrearExcelDataset(6);\n"
        "end.").arg(ruta, dir.filePath(QStringLiteral("nohay.xlsx"))));
    ASSERT_TRUE(in.compile()) << in.errorMessage().toStdString();
    in.run();
    EXPECT_EQ(in.variable(QStringLiteral("R")).toString(), QStringLiteral("2x2 NIT=VALOR 800100=1500.5 ZAAAAA[] no"));
}

// A new workbook is written cell by cell, formatted and saved, then opened again by a script.
TEST(ExcelScript, CreatesEditsFormatsAndSavesAWorkbook)
{
    QTemporaryDir dir;
    services::ExcelScript excel;
    excel.carpetaTrabajo = [&dir] { return dir.path(); };
    script::Interpreter in;
    excel.registrar(in);
    in.setSource(QStringLiteral(
        "var R: String;\nbegin\n"
        "  if not KVR_GE_ExcelCrear then exit;\n"
        "  KVR_GE_ExcelEditaCelda('A1', 'A1', 'INFORME');\n"
        "  KVR_GE_EXCELCOMBINACELDA('A1', 'C1'); KVR_GE_EXCELNEGRILLA('A1', 'C1'); KVR_GE_EXCELCENTRARCOLUMNA('A1', 'C1');\n"
        "  KVR_GE_ExcelEditaCelda('A2', 'B3', '12.5');\n"
        "  KVR_GE_EXCELFORMATO('A2', 'B3', '#,##0.00'); KVR_GE_EXCELBORDENEGRO('A2', 'B3');\n"
        "  KVR_GE_EXCELCOLORINTERIOR('C3', 'C3'); KVR_GE_EXCELCOLORLETRABLANCO('C3', 'C3'); KVR_GE_CENTRARCELDAVERTICAL('C3', 'C3');\n"
        "  KVR_GE_ExcelEditaCelda('C3', 'C3', 'total');\n"
        "  KVR_GE_EXCELANCHOCELDA('A1', 'B1', '20');\n"
        "  KVR_GE_ExcelGuardar;\n"
        "  KVR_GE_ExcelCerrar;\n"
        "  if not KVR_GE_ExcelAbrir('%1') then exit;\n"
        "  KVR_GE_SeleccionarHoja(1);\n"
        "  R := IntToStr(KVR_GE_ExcelNumeroFilas) + 'x' + IntToStr(KVR_GE_ExcelNumeroColumnas) + ' ' + KVR_GE_ExcelLeerCelda(1, 1)\n"
        "    + ' ' + KVR_GE_ExcelLeerCelda(3, 2) + ' ' + KVR_GE_ExcelLeerCelda(3, 3);\n"
        "  KVR_GE_ExcelEditaCelda('B3', 'B3', 'x'); KVR_GE_ExcelGuardar;\n"
        "end.").arg(dir.filePath(QStringLiteral("Libro1.xlsx"))));
    ASSERT_TRUE(in.compile()) << in.errorMessage().toStdString();
    in.run();
    EXPECT_EQ(in.variable(QStringLiteral("R")).toString(), QStringLiteral("3x3 INFORME 12.5 total"));
    sheet::Workbook w;
    ASSERT_TRUE(w.open(dir.filePath(QStringLiteral("Libro1.xlsx"))));
    EXPECT_EQ(w.readSheet(0)[2][1].toString(), QStringLiteral("x"));  // an opened .xlsx is saved in place

    const struct {
        const char* cuerpo;
        const char* mensaje;
    } errores[] = {
        {"KVR_GE_ExcelCerrar; KVR_GE_ExcelEditaCelda('A1', 'A1', 'x');", "No hay una hoja de cálculo abierta"},
        {"KVR_GE_ExcelCrear; KVR_GE_EXCELNEGRILLA('1A', 'B2');", "no es una celda"},
        {"KVR_GE_ExcelCrear; KVR_GE_SeleccionarHoja(2);", "no existe"},
        {"KVR_GE_ExcelCrear; KVR_GE_EXCELANCHOCELDA('A1', 'A1', 'ancho');", "no es un ancho"},
    };
    for (const auto& e : errores) {
        in.setSource(QStringLiteral("begin ") + QString::fromUtf8(e.cuerpo) + QStringLiteral(" end."));
        ASSERT_TRUE(in.compile());
        try {
            in.run();
            ADD_FAILURE() << e.cuerpo;
        } catch (const script::ScriptError& x) {
            EXPECT_TRUE(x.message.contains(QString::fromUtf8(e.mensaje))) << x.message.toStdString();
        }
    }
}
