#include "services/ui/U_GraficosScript.h"

#include "script/Interpreter.h"
#include "services/U_FuncionesScript.h"
#include "services/ui/U_FormasScript.h"
#include "support/ContextoScriptPrueba.h"
#include "support/QtHarness.h"
#include "support/TestDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using ContextoGraficosPrueba = testsupport::ContextoScriptPrueba;

class GraficosScript : public ::testing::Test {
protected:
    void SetUp() override { testsupport::qtApp(); }

    testsupport::TestDialogs dlg;
    dialogs::ScopedDialogs scope{dlg};
    ContextoGraficosPrueba ctx;
    services::TFuncionesScript funciones{ctx};
    std::unique_ptr<script::Interpreter> in;

    // The value of R after the run, "ERROR: " and the run-time message, or "COMPILE: " and the
    // compiler's; the interpreter stays alive (with the script's objects) until the next run.
    QString correr(const QString& vars, const QString& cuerpo)
    {
        services::InstalarFormasScript(funciones);
        in = std::make_unique<script::Interpreter>();
        funciones.RegistrarFuncionesScript(*in);
        in->setSource(QStringLiteral("var R: String;%1\nbegin\n%2\nend.").arg(vars, cuerpo));
        if (!in->compile())
            return QStringLiteral("COMPILE: ") + in->errorMessage();
        try {
            in->run();
        } catch (const script::ScriptError& e) {
            return QStringLiteral("ERROR: ") + e.message;
        }
        return in->variable(QStringLiteral("R")).toString();
    }
};

QRgb rgbPrueba(int r, int g, int b) { return qRgb(r, g, b); }

} // namespace

// A script draws on a bitmap with pen, brush and font, reads a pixel back and saves the picture;
// the saved files hold the drawing pixel for pixel (right and bottom edges of a rectangle left out).
TEST_F(GraficosScript, BitmapDrawingIsSaved)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("dibujo.png")), bmp = dir.filePath(QStringLiteral("dibujo"));
    ASSERT_EQ(correr(QStringLiteral(" b: TBitmap; c: TCanvas;"),
                     QStringLiteral("b := TBitmap.Create;\n"
                                    "b.Width := 60; b.Height := 40;\n"
                                    "c := b.Canvas;\n"
                                    "c.Brush.Color := clRed;\n"
                                    "c.FillRect(Rect(0, 0, 20, 40));\n"
                                    "c.Pen.Color := clBlue;\n"
                                    "c.MoveTo(0, 35); c.LineTo(59, 35);\n"
                                    "c.Brush.Color := clYellow; c.Pen.Color := clBlack;\n"
                                    "c.Rectangle(25, 2, 35, 12);\n"
                                    "c.Brush.Color := clLime; c.Pen.Color := clLime;\n"
                                    "c.Ellipse(40, 2, 58, 20);\n"
                                    "c.Pixels[59, 0] := clFuchsia;\n"
                                    "c.Brush.Style := bsClear;\n"
                                    "c.Font.Color := clBlack; c.Font.Size := 12; c.Font.Style := [fsBold];\n"
                                    "c.TextOut(22, 18, 'WW');\n"
                                    "if (fsBold in c.Font.Style) and (c.TextWidth('WW') > 0) then R := 'texto ';\n"
                                    "R := R + IntToStr(c.Pixels[5, 5]) + ' ' + IntToStr(c.Pixels[100, 100]) + ' ' + IntToStr(b.Width) + 'x' + IntToStr(b.Height);\n"
                                    "b.SaveToFile('%1');\n"
                                    "b.SaveToFile('%2');")
                         .arg(png, bmp)),
              QStringLiteral("texto 255 -1 60x40"));
    for (const QString& archivo : {png, bmp}) {
        QImage img(archivo);
        ASSERT_FALSE(img.isNull()) << archivo.toStdString();
        ASSERT_EQ(img.size(), QSize(60, 40));
        const struct {
            int x, y;
            QRgb color;
        } pixeles[] = {
            {5, 5, rgbPrueba(255, 0, 0)},     {19, 30, rgbPrueba(255, 0, 0)},   {20, 5, rgbPrueba(255, 255, 255)},
            {0, 35, rgbPrueba(0, 0, 255)},    {59, 35, rgbPrueba(0, 0, 255)},   {25, 2, rgbPrueba(0, 0, 0)},
            {34, 11, rgbPrueba(0, 0, 0)},     {30, 7, rgbPrueba(255, 255, 0)},  {35, 12, rgbPrueba(255, 255, 255)},
            {49, 11, rgbPrueba(0, 255, 0)},   {40, 2, rgbPrueba(255, 255, 255)}, {59, 0, rgbPrueba(255, 0, 255)},
        };
        for (const auto& p : pixeles)
            EXPECT_EQ(img.pixel(p.x, p.y) & 0xFFFFFF, p.color & 0xFFFFFF) << archivo.toStdString() << " (" << p.x << "," << p.y << ")";
        int oscuros = 0;  // the text, in black over white
        for (int x = 22; x < 40; ++x)
            for (int y = 18; y < 34; ++y)
                oscuros += qGray(img.pixel(x, y)) < 100;
        EXPECT_GT(oscuros, 10) << archivo.toStdString();
    }
    // without a known extension the file is a bitmap file
    QFile sinExtension(bmp);
    ASSERT_TRUE(sinExtension.open(QIODevice::ReadOnly));
    EXPECT_EQ(sinExtension.read(2), QByteArray("BM"));
}

// A picture loaded into a TImage on a form is drawn on through the image's canvas and saved; the
// label shows it. TShape paints its brush, TBevel keeps its shape, the picture controls go on the
// form that owns them, and a label's Font and the form's Color reach their widgets.
TEST_F(GraficosScript, PictureControlsOnAForm)
{
    QTemporaryDir dir;
    QImage base(30, 20, QImage::Format_RGB32);
    base.fill(QColor(0, 128, 0));
    const QString origen = dir.filePath(QStringLiteral("origen.png")), destino = dir.filePath(QStringLiteral("destino.png"));
    ASSERT_TRUE(base.save(origen));
    ASSERT_EQ(correr(QStringLiteral(" f: TForm; i: TImage; s: TShape; v: TBevel; p: TPaintBox; t: TLabel;"),
                     QStringLiteral("f := TForm.Create(nil); f.Caption := 'Dibujo';\n"
                                    "i := TImage.Create(f); i.Name := 'Imagen'; i.AutoSize := True;\n"
                                    "i.Picture.LoadFromFile('%1');\n"
                                    "i.Canvas.Pen.Color := clWhite; i.Canvas.MoveTo(0, 0); i.Canvas.LineTo(29, 0);\n"
                                    "i.Picture.SaveToFile('%2');\n"
                                    "s := TShape.Create(f); s.Name := 'Figura'; s.Width := 20; s.Height := 20;\n"
                                    "s.Shape := stCircle; s.Brush.Color := clRed; s.Pen.Color := clRed;\n"
                                    "v := TBevel.Create(f); v.Shape := bsTopLine; v.Style := bsRaised;\n"
                                    "p := TPaintBox.Create(f); p.Width := 10; p.Height := 10;\n"
                                    "p.Canvas.Brush.Color := clNavy; p.Canvas.FillRect(Rect(0, 0, 10, 10));\n"
                                    "t := TLabel.Create(f); t.Name := 'Titulo'; t.Caption := 'Total';\n"
                                    "t.Font.Style := [fsBold]; t.Font.Color := clRed; t.Font.Size := 14; f.Color := clYellow;\n"
                                    "R := IntToStr(i.Width) + 'x' + IntToStr(i.Picture.Height) + ' ' + IntToStr(s.Shape) + IntToStr(v.Shape)"
                                    " + ' ' + IntToStr(p.Canvas.Pixels[9, 9]) + ' ' + IntToStr(s.Brush.Color)"
                                    " + ' ' + IntToStr(t.Font.Color) + '/' + IntToStr(t.Font.Size) + ' ' + IntToStr(f.Color) + ' ' + IntToStr(t.Color);")
                         .arg(origen, destino)),
              QStringLiteral("30x20 52 8388608 255 255/14 65535 -16777201"));
    const QImage guardada(destino);
    ASSERT_EQ(guardada.size(), QSize(30, 20));
    EXPECT_EQ(guardada.pixel(10, 0) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(guardada.pixel(10, 10) & 0xFFFFFF, qRgb(0, 128, 0) & 0xFFFFFF);

    QDialog* forma = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->windowTitle() == QLatin1String("Dibujo"))
            forma = d;
    ASSERT_NE(forma, nullptr);
    auto* imagen = forma->findChild<QLabel*>(QStringLiteral("Imagen"));
    ASSERT_NE(imagen, nullptr);
    EXPECT_EQ(imagen->pixmap().size(), QSize(30, 20));
    auto* titulo = forma->findChild<QLabel*>(QStringLiteral("Titulo"));
    ASSERT_NE(titulo, nullptr);
    EXPECT_TRUE(titulo->font().bold());
    EXPECT_EQ(titulo->font().pointSize(), 14);
    EXPECT_EQ(titulo->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(forma->palette().color(QPalette::Window), QColor(Qt::yellow));
    QWidget* figura = forma->findChild<QWidget*>(QStringLiteral("Figura"));
    ASSERT_NE(figura, nullptr);
    const QImage pintada = figura->grab().toImage();
    EXPECT_EQ(pintada.pixel(10, 10) & 0xFFFFFF, qRgb(255, 0, 0) & 0xFFFFFF);
}

// Mistakes end the script with a clear message; an unknown class is still a compile error.
TEST_F(GraficosScript, MistakesGiveClearMessages)
{
    const struct {
        const char* caso;
        const char* vars;
        const char* cuerpo;
        const char* esperado;
    } casos[] = {
        {"drawing on an empty bitmap", " b: TBitmap;", "b := TBitmap.Create; b.Canvas.LineTo(5, 5);",
         "ERROR: El lienzo no tiene tamaño: fije antes Width y Height"},
        {"a picture that is not there", " b: TBitmap;", "b := TBitmap.Create; b.LoadFromFile('/no/existe.bmp');",
         "ERROR: No se pudo leer la imagen /no/existe.bmp"},
        {"saving an empty picture", " p: TPicture;", "p := TPicture.Create; p.SaveToFile('/tmp/x.png');",
         "ERROR: La imagen está vacía: no hay nada que guardar en /tmp/x.png"},
        {"FillRect without a rectangle", " b: TBitmap;", "b := TBitmap.Create; b.SetSize(4, 4); b.Canvas.FillRect('x');",
         "ERROR: FILLRECT espera un TRect (use Rect(x1, y1, x2, y2))"},
        {"pen, brush and font settings read back", " f: TFont; p: TPen;",
         "f := TFont.Create; f.Style := [fsItalic, fsUnderline]; p := TPen.Create; p.Width := 3; p.Style := psDot;\n"
         "if (fsItalic in f.Style) and not (fsBold in f.Style) then R := f.Name + IntToStr(f.Size) + IntToStr(p.Width) + IntToStr(p.Style) + IntToStr(clBtnFace);",
         "Arial1032-16777201"},
        {"an unknown class", " c: TChart;", "", "COMPILE: Línea 1, columna 19: Tipo desconocido 'TCHART'"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(correr(QString::fromUtf8(c.vars), QString::fromUtf8(c.cuerpo)), QString::fromUtf8(c.esperado)) << c.caso;

    funciones.setModoRestringido(true);
    EXPECT_EQ(correr(QStringLiteral(" b: TBitmap;"), QStringLiteral("b := TBitmap.Create; b.SetSize(2, 2); b.SaveToFile('/tmp/x.bmp');")),
              QStringLiteral("ERROR: Función no permitida en modo restringido"));
}
