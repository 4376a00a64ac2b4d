#include "app/U_ExcelAux.h"

#include "sheet/SheetWriter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

namespace {

TEST(TExcelAux, ReadsASheetItsExtentAndRanges)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("importar.xlsx");
    auto w = sheet::openXlsx(path);
    w->text(0, 0, "NIT");
    w->text(0, 1, "NOMBRE");
    w->number(2, 2, 7);
    w->finish();

    app::TExcelAux aux;
    EXPECT_FALSE(aux.AbrirLibro(dir.filePath("no.xlsx")));
    ASSERT_TRUE(aux.AbrirLibro(path));
    const auto hoja = aux.LeerHoja(1);
    EXPECT_EQ(aux.FilaActual(), 3);
    EXPECT_EQ(aux.ColumnaActual(), 3);
    EXPECT_EQ(app::TExcelAux::ValorCelda(1, 2, hoja).toString(), "NOMBRE");
    EXPECT_EQ(app::TExcelAux::ValorCelda(3, 3, hoja).toDouble(), 7);
    EXPECT_FALSE(app::TExcelAux::ValorCelda(4, 1, hoja).isValid());
    const auto rango = aux.LeerRango(1, 4);
    ASSERT_EQ(rango.size(), 1u);
    ASSERT_EQ(rango[0].size(), 4u);
    EXPECT_EQ(rango[0][0].toString(), "NIT");
    EXPECT_FALSE(rango[0][3].isValid());
    EXPECT_TRUE(aux.LeerHoja(2).empty());
    aux.CerrarExcel();
}

TEST(TExcelAux, QrImageIsWrittenUnderItsNameOnly)
{
    QTemporaryDir dir;
    app::TExcelAux aux;
    aux.setCarpetaImagenes(dir.filePath("tempo"));
    EXPECT_TRUE(aux.GuardarImagenQR("FV123").isEmpty());  // no QR text: nothing drawn
    aux.textoQR = [] { return QStringLiteral("NumFac: FV123\nValFac: 1000.00"); };
    const QString ruta = aux.GuardarImagenQR("../FV123");
    EXPECT_EQ(ruta, dir.filePath("tempo/FV123.bmp"));
    QImage img(ruta);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.width(), img.height());
    EXPECT_GE(img.width(), 21);
    EXPECT_EQ(img.pixel(0, 0), qRgb(0, 0, 0));  // finder pattern corner, one pixel per module
}

} // namespace
