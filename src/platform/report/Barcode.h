#pragma once

#include <QImage>
#include <QString>

// Bar codes and QR codes for templates and labels, drawn by zint.
namespace report {

// symbology: "code128", "ean13" (12 digits get their check digit; 13 are checked), "gs1-128"
// (application identifiers in brackets: "[01]07701234567890"). One pixel per module, bars black on
// white; throws Error with the library's reason when the data cannot be encoded.
QImage barcodeImage(const QString& symbology, const QString& data, bool showText = false);
QImage qrImage(const QString& data);
// Writes the QR of `data` as a PNG with `pixelsPerModule`; throws Error when it cannot.
void writeQrImage(const QString& data, const QString& path, int pixelsPerModule = 4);
// The EAN-13 check digit of twelve digits; -1 when the text is not twelve digits.
int ean13CheckDigit(const QString& twelveDigits);

} // namespace report
