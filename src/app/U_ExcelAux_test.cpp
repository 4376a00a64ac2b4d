#include "app/U_ExcelAux.h"

#include "sheet/SheetWriter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

// --- a small BIFF8 workbook inside an OLE2 compound file, as the spreadsheet program of old
// writes them: enough records for a reader (BOF, SST, BOUNDSHEET, DIMENSIONS, cells, EOF).

void u16(QByteArray& b, quint16 v)
{
    char c[2];
    qToLittleEndian(v, c);
    b.append(c, 2);
}

void u32(QByteArray& b, quint32 v)
{
    char c[4];
    qToLittleEndian(v, c);
    b.append(c, 4);
}

void registro(QByteArray& b, quint16 tipo, const QByteArray& datos)
{
    u16(b, tipo);
    u16(b, quint16(datos.size()));
    b.append(datos);
}

QByteArray bof(quint16 tipo)
{
    QByteArray d;
    u16(d, 0x0600);
    u16(d, tipo);
    u16(d, 0x0DBB);
    u16(d, 0x07CC);
    u32(d, 0);
    u32(d, 6);
    return d;
}

struct Celda {
    int fila, columna;
    QVariant valor;  // QString (through the shared strings) or double
};

// One worksheet substream: its cells and dimensions.
QByteArray hojaBiff(const std::vector<Celda>& celdas, const QStringList& sst)
{
    QByteArray b;
    registro(b, 0x0809, bof(0x0010));
    int filas = 0, columnas = 0;
    for (const Celda& c : celdas)
        filas = std::max(filas, c.fila + 1), columnas = std::max(columnas, c.columna + 1);
    QByteArray dim;
    u32(dim, 0);
    u32(dim, quint32(filas));
    u16(dim, 0);
    u16(dim, quint16(columnas));
    u16(dim, 0);
    registro(b, 0x0200, dim);
    for (const Celda& c : celdas) {
        QByteArray d;
        u16(d, quint16(c.fila));
        u16(d, quint16(c.columna));
        u16(d, 0);  // XF 0, general format
        if (c.valor.typeId() == QMetaType::QString) {
            u32(d, quint32(sst.indexOf(c.valor.toString())));
            registro(b, 0x00FD, d);  // LABELSST
        } else {
            char x[8];
            qToLittleEndian(c.valor.toDouble(), x);
            d.append(x, 8);
            registro(b, 0x0203, d);  // NUMBER
        }
    }
    registro(b, 0x000A, {});
    return b;
}

QByteArray libroBiff8(const QStringList& nombres, const std::vector<std::vector<Celda>>& hojas)
{
    QStringList sst;
    for (const auto& h : hojas)
        for (const Celda& c : h)
            if (c.valor.typeId() == QMetaType::QString && !sst.contains(c.valor.toString()))
                sst << c.valor.toString();

    // globals first, with the sheets' offsets patched in once their place is known
    QByteArray g;
    registro(g, 0x0809, bof(0x0005));
    QByteArray cp;
    u16(cp, 1252);
    registro(g, 0x0042, cp);  // CODEPAGE
    QByteArray fuente;
    u16(fuente, 200);
    u16(fuente, 0);
    u16(fuente, 0x7FFF);
    u16(fuente, 400);
    u16(fuente, 0);
    fuente.append(char(0)).append(char(0)).append(char(0)).append(char(0));
    fuente.append(char(5)).append(char(0)).append("Arial");
    registro(g, 0x0031, fuente);  // FONT
    for (int i = 0; i < 16; ++i) {
        QByteArray xf(20, '\0');
        qToLittleEndian<quint16>(i < 15 ? 0xFFF5 : 0x0001, xf.data() + 4);  // style XFs, then one cell XF
        registro(g, 0x00E0, xf);
    }
    std::vector<int> posiciones;
    for (const QString& n : nombres) {
        QByteArray d;
        posiciones.push_back(int(g.size()) + 4);
        u32(d, 0);
        d.append(char(0)).append(char(0));
        d.append(char(n.size())).append(char(0)).append(n.toLatin1());
        registro(g, 0x0085, d);  // BOUNDSHEET8
    }
    QByteArray s;
    u32(s, quint32(sst.size()));
    u32(s, quint32(sst.size()));
    for (const QString& t : sst) {
        u16(s, quint16(t.size()));
        s.append(char(0)).append(t.toLatin1());
    }
    registro(g, 0x00FC, s);  // SST
    registro(g, 0x000A, {});
    QByteArray libro = g;
    for (size_t i = 0; i < hojas.size(); ++i) {
        qToLittleEndian<quint32>(quint32(libro.size()), libro.data() + posiciones[i]);
        libro.append(hojaBiff(hojas[i], sst));
    }
    return libro;
}

// The compound file around a "Workbook" stream of 4096 bytes or more (kept out of the mini stream):
// sector 0 the allocation table, then the stream, then the directory.
QByteArray compuesto(QByteArray flujo)
{
    const quint32 largo = quint32(flujo.size());
    EXPECT_GE(largo, 4096u);
    flujo.append(QByteArray((512 - flujo.size() % 512) % 512, '\0'));
    const quint32 sectores = quint32(flujo.size() / 512);
    const quint32 dir = 1 + sectores;
    QByteArray h;
    h.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    h.append(QByteArray(16, '\0'));
    u16(h, 0x003E);
    u16(h, 0x0003);
    u16(h, 0xFFFE);
    u16(h, 9);
    u16(h, 6);
    h.append(QByteArray(6, '\0'));
    u32(h, 0);          // directory sectors (version 3)
    u32(h, 1);          // allocation table sectors
    u32(h, dir);        // first directory sector
    u32(h, 0);
    u32(h, 4096);       // mini stream cutoff
    u32(h, 0xFFFFFFFE); // no mini allocation table
    u32(h, 0);
    u32(h, 0xFFFFFFFE); // no further DIFAT
    u32(h, 0);
    u32(h, 0);  // DIFAT[0]: the allocation table in sector 0
    for (int i = 1; i < 109; ++i)
        u32(h, 0xFFFFFFFF);

    QByteArray fat;
    u32(fat, 0xFFFFFFFD);
    for (quint32 i = 1; i <= sectores; ++i)
        u32(fat, i == sectores ? 0xFFFFFFFE : i + 1);
    u32(fat, 0xFFFFFFFE);  // the directory's one sector
    while (fat.size() < 512)
        u32(fat, 0xFFFFFFFF);

    auto entrada = [](const QString& nombre, quint8 tipo, quint32 hijo, quint32 inicio, quint32 tam) {
        QByteArray e;
        for (QChar c : nombre)
            u16(e, c.unicode());
        u16(e, 0);
        e.append(QByteArray(64 - e.size(), '\0'));
        u16(e, quint16(nombre.isEmpty() ? 0 : (nombre.size() + 1) * 2));
        e.append(char(tipo)).append(char(1));
        u32(e, 0xFFFFFFFF);
        u32(e, 0xFFFFFFFF);
        u32(e, hijo);
        e.append(QByteArray(36, '\0'));
        u32(e, inicio);
        u32(e, tam);
        u32(e, 0);
        return e;
    };
    QByteArray d = entrada(QStringLiteral("Root Entry"), 5, 1, 0xFFFFFFFE, 0);
    d += entrada(QStringLiteral("Workbook"), 2, 0xFFFFFFFF, 1, largo);
    d += entrada(QString(), 0, 0xFFFFFFFF, 0, 0);
    d += entrada(QString(), 0, 0xFFFFFFFF, 0, 0);
    return h + fat + flujo + d;
}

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

TEST(TExcelAux, ReadsAnOldBinaryWorkbook)
{
    // a header row and enough rows of amounts for a stream past the mini-stream cutoff
    std::vector<Celda> terceros{{0, 0, QStringLiteral("NIT")}, {0, 1, QStringLiteral("NOMBRE")}, {0, 2, QStringLiteral("SALDO")}};
    for (int i = 1; i <= 300; ++i) {
        terceros.push_back({i, 0, double(900000 + i)});
        terceros.push_back({i, 2, i * 1.25});
    }
    terceros.push_back({1, 1, QString::fromUtf8("PEÑA Y CÍA")});
    terceros.push_back({300, 1, QStringLiteral("ULTIMO")});
    const std::vector<Celda> notas{{1, 3, QStringLiteral("NOTA")}};
    QTemporaryDir dir;
    const QString path = dir.filePath("terceros.xls");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(compuesto(libroBiff8({"Terceros", "Notas"}, {terceros, notas})));
    }

    app::TExcelAux aux;
    ASSERT_TRUE(aux.AbrirLibro(path));
    const auto hoja = aux.LeerHoja(1);
    EXPECT_EQ(aux.FilaActual(), 301);
    EXPECT_EQ(aux.ColumnaActual(), 3);
    EXPECT_EQ(app::TExcelAux::ValorCelda(1, 2, hoja).toString(), "NOMBRE");
    EXPECT_EQ(app::TExcelAux::ValorCelda(2, 2, hoja).toString(), QString::fromUtf8("PEÑA Y CÍA"));
    EXPECT_EQ(app::TExcelAux::ValorCelda(2, 1, hoja).toDouble(), 900001);
    EXPECT_EQ(app::TExcelAux::ValorCelda(301, 3, hoja).toDouble(), 375);
    EXPECT_EQ(app::TExcelAux::ValorCelda(301, 2, hoja).toString(), "ULTIMO");
    EXPECT_FALSE(app::TExcelAux::ValorCelda(3, 2, hoja).isValid());
    const auto segunda = aux.LeerHoja(2);
    EXPECT_EQ(aux.FilaActual(), 2);
    EXPECT_EQ(aux.ColumnaActual(), 4);
    EXPECT_EQ(app::TExcelAux::ValorCelda(2, 4, segunda).toString(), "NOTA");
    aux.CerrarExcel();
}

// The report's QR picture: one pixel per module, the code's size, a finder pattern in three
// corners, black on white only; nothing written without a text, and the name never a path.
TEST(TExcelAux, ReportBeforePrintWritesTheQrPicture)
{
    QTemporaryDir dir;
    app::TExcelAux aux;
    aux.setCarpetaImagenes(dir.filePath("tempo"));
    EXPECT_TRUE(aux.ReportBeforePrint("FV9").isEmpty());
    QString texto = QStringLiteral("NumFac: FV9\nFecFac: 2026-12-17\nValFac: 1000.00\nCUFE: ") + QString(96, u'a');
    aux.textoQR = [&] { return texto; };
    const QString ruta = aux.ReportBeforePrint("/etc/FV9");
    EXPECT_EQ(ruta, dir.filePath("tempo/FV9.bmp"));
    QImage img(ruta, "BMP");
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.width(), img.height());
    EXPECT_EQ((img.width() - 17) % 4, 0) << img.width();  // QR versions grow by four modules
    const int n = img.width();
    auto negro = [&](int x, int y) { return img.pixel(x, y) == qRgb(0, 0, 0); };
    for (auto [x0, y0] : {std::pair{0, 0}, {n - 7, 0}, {0, n - 7}}) {
        for (int i = 0; i < 7; ++i)
            EXPECT_TRUE(negro(x0 + i, y0) && negro(x0 + i, y0 + 6) && negro(x0, y0 + i) && negro(x0 + 6, y0 + i));
        EXPECT_FALSE(negro(x0 + 1, y0 + 1));
        EXPECT_TRUE(negro(x0 + 3, y0 + 3));
    }
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            ASSERT_TRUE(img.pixel(x, y) == qRgb(0, 0, 0) || img.pixel(x, y) == qRgb(255, 255, 255));

    // a longer text needs a larger code
    texto += QString(200, u'b');
    EXPECT_GT(QImage(aux.ReportBeforePrint("FV9"), "BMP").width(), n);
}

} // namespace
