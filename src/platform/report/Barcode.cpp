#include "report/Barcode.h"

#include "report/Expression.h"

#include <zint.h>

#include <memory>

namespace report {

namespace {

struct SymbolDeleter {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

QImage encode(int symbology, const QString& data, bool showText, int inputMode)
{
    std::unique_ptr<zint_symbol, SymbolDeleter> s(ZBarcode_Create());
    if (!s)
        throw Error(QStringLiteral("No se pudo crear el código de barras"));
    s->symbology = symbology;
    s->input_mode = inputMode;
    s->show_hrt = showText ? 1 : 0;
    s->scale = 0.5f;  // one pixel per module
    const QByteArray bytes = data.toUtf8();
    const int rc = ZBarcode_Encode_and_Buffer(s.get(), reinterpret_cast<const unsigned char*>(bytes.constData()),
                                              int(bytes.size()), 0);
    if (rc >= ZINT_ERROR)
        throw Error(QStringLiteral("No se puede generar el código de barras de \"%1\": %2")
                        .arg(data, QString::fromLatin1(s->errtxt)));
    QImage img(s->bitmap_width, s->bitmap_height, QImage::Format_RGB32);
    const unsigned char* p = s->bitmap;
    for (int y = 0; y < s->bitmap_height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < s->bitmap_width; ++x, p += 3)
            line[x] = qRgb(p[0], p[1], p[2]);
    }
    return img;
}

} // namespace

int ean13CheckDigit(const QString& digits)
{
    if (digits.size() != 12)
        return -1;
    int sum = 0;
    for (int i = 0; i < 12; ++i) {
        if (!digits[i].isDigit())
            return -1;
        sum += digits[i].digitValue() * (i % 2 ? 3 : 1);
    }
    return (10 - sum % 10) % 10;
}

QImage barcodeImage(const QString& symbology, const QString& data, bool showText)
{
    if (data.isEmpty())
        throw Error(QStringLiteral("El código de barras no tiene datos"));
    if (symbology == QLatin1String("ean13")) {
        const QString d = data.trimmed();
        if (d.size() == 13 && ean13CheckDigit(d.left(12)) != d[12].digitValue())
            throw Error(QStringLiteral("El dígito de control del código EAN-13 \"%1\" no es válido").arg(d));
        if ((d.size() != 12 && d.size() != 13) || ean13CheckDigit(d.left(12)) < 0)
            throw Error(QStringLiteral("Un código EAN-13 lleva 12 o 13 dígitos: \"%1\"").arg(d));
        return encode(BARCODE_EANX, d.left(12), showText, DATA_MODE);
    }
    if (symbology == QLatin1String("gs1-128"))
        return encode(BARCODE_GS1_128, data, showText, GS1_MODE);
    if (symbology == QLatin1String("code128"))
        return encode(BARCODE_CODE128, data, showText, UNICODE_MODE);
    throw Error(QStringLiteral("Código de barras %1 desconocido").arg(symbology));
}

QImage qrImage(const QString& data)
{
    if (data.isEmpty())
        throw Error(QStringLiteral("El código QR no tiene datos"));
    return encode(BARCODE_QRCODE, data, false, UNICODE_MODE);
}

void writeQrImage(const QString& data, const QString& path, int pixelsPerModule)
{
    const QImage img = qrImage(data);
    const QImage big = img.scaled(img.width() * pixelsPerModule, img.height() * pixelsPerModule, Qt::IgnoreAspectRatio,
                                  Qt::FastTransformation);
    if (!big.save(path, "PNG"))
        throw Error(QStringLiteral("No se pudo escribir la imagen %1").arg(path));
}

} // namespace report
