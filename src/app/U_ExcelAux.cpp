#include "app/U_ExcelAux.h"

#include "report/Barcode.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <qrencode.h>
#include <stdexcept>

namespace app {

bool TExcelAux::AbrirLibro(const QString& archivo)
{
    ultima_.clear();
    fila_ = columna_ = 0;
    return libro_.open(archivo);
}

TExcelAux::Hoja TExcelAux::LeerHoja(int hoja)
{
    ultima_ = libro_.readSheet(hoja - 1);
    fila_ = int(ultima_.size());
    columna_ = ultima_.empty() ? 0 : int(ultima_.front().size());
    return ultima_;
}

TExcelAux::Hoja TExcelAux::LeerRango(int filas, int columnas) const
{
    Hoja r(size_t(std::max(0, filas)), std::vector<QVariant>(size_t(std::max(0, columnas))));
    for (int i = 0; i < filas && i < int(ultima_.size()); ++i)
        for (int j = 0; j < columnas && j < int(ultima_[size_t(i)].size()); ++j)
            r[size_t(i)][size_t(j)] = ultima_[size_t(i)][size_t(j)];
    return r;
}

QVariant TExcelAux::ValorCelda(int fila, int columna, const Hoja& valores)
{
    if (fila < 1 || columna < 1 || fila > int(valores.size()) || columna > int(valores[size_t(fila - 1)].size()))
        return QVariant();
    return valores[size_t(fila - 1)][size_t(columna - 1)];
}

void TExcelAux::CerrarExcel()
{
    libro_.close();
    ultima_.clear();
}

QString TExcelAux::carpetaImagenes() const
{
    return carpeta_.isEmpty() ? QDir::temp().filePath(QStringLiteral("tempo")) : carpeta_;
}

QString TExcelAux::GuardarImagenQR(const QString& nombre)
{
    const QByteArray texto = (textoQR ? textoQR() : QString()).toUtf8();
    // the name comes from the document; it names a file, never a path
    const QString archivo = QFileInfo(nombre).fileName();
    if (texto.isEmpty() || archivo.isEmpty())
        return QString();
    QRcode* code = QRcode_encodeData(int(texto.size()), reinterpret_cast<const unsigned char*>(texto.constData()), 0,
                                      QR_ECLEVEL_M);
    if (!code)
        throw std::runtime_error("No se pudo generar el codigo QR");
    QImage img(code->width, code->width, QImage::Format_RGB32);
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x)
            img.setPixel(x, y, (code->data[y * code->width + x] & 1) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    QRcode_free(code);
    QDir().mkpath(carpetaImagenes());
    const QString ruta = QDir(carpetaImagenes()).filePath(archivo + QStringLiteral(".bmp"));
    if (!img.save(ruta, "BMP"))
        throw std::runtime_error(("No se pudo guardar la imagen " + ruta).toStdString());
    return ruta;
}

QString TExcelAux::ReportBeforePrint(const QString& nombre)
{
    const QString texto = textoQR ? textoQR() : QString();
    const QString archivo = QFileInfo(nombre).fileName();
    if (texto.isEmpty() || archivo.isEmpty())
        return QString();
    const QImage codigo = report::qrImage(texto);
    // Picture1: a white picture the size of the code, the code drawn on it
    QImage picture1(codigo.size(), QImage::Format_RGB32);
    picture1.fill(Qt::white);
    {
        QPainter p(&picture1);
        p.drawImage(0, 0, codigo);
    }
    QDir().mkpath(carpetaImagenes());
    const QString ruta = QDir(carpetaImagenes()).filePath(archivo + QStringLiteral(".bmp"));
    if (!picture1.save(ruta, "BMP"))
        throw std::runtime_error(("No se pudo guardar la imagen " + ruta).toStdString());
    return ruta;
}

} // namespace app
