#include "services/U_FuncionesScriptExcel.h"

#include "sheet/SheetWriter.h"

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
