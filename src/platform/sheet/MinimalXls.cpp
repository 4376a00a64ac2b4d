#include "sheet/MinimalXls.h"

#include "db/Query.h"

#include <QtEndian>
#include <cstring>
#include <stdexcept>

namespace sheet {

namespace {

void put16(QByteArray& b, int v)
{
    const quint16 le = qToLittleEndian(quint16(v));
    b.append(reinterpret_cast<const char*>(&le), 2);
}

void checkIndex(int columna, int fila)
{
    // A wrapped index would silently overwrite another cell.
    if (columna < 0 || fila < 0 || columna > kMaxXlsIndex || fila > kMaxXlsIndex)
        throw std::out_of_range("La hoja supera las 65.536 filas o columnas del archivo de hoja de calculo");
}

void write(QIODevice& out, const QByteArray& b)
{
    if (out.write(b) != b.size())
        throw std::runtime_error(("No se pudo escribir el archivo: " + out.errorString()).toStdString());
}

} // namespace

void XlsInicio(QIODevice& out)
{
    static const char bof[] = {0x09, 0x08, 0x08, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00};
    write(out, QByteArray(bof, sizeof bof));
}

void XlsTextoBytes(QIODevice& out, int columna, int fila, const QByteArray& bytes)
{
    checkIndex(columna, fila);
    // the record's own length (8 + n) has to fit its 16 bits as well
    const QByteArray text = bytes.left(0xFFFF - 8);
    QByteArray b;
    put16(b, 0x0204);
    put16(b, 8 + int(text.size()));
    put16(b, fila);
    put16(b, columna);
    put16(b, 0);
    put16(b, int(text.size()));
    b.append(text);
    write(out, b);
}

void XlsTexto(QIODevice& out, int columna, int fila, const QString& texto)
{
    QByteArray bytes;
    if (db::win1252::representable(texto)) {
        bytes = db::win1252::fromUnicode(texto);
    } else {
        bytes.reserve(texto.size());
        for (QChar c : texto)
            bytes.append(db::win1252::representable(QString(c)) ? db::win1252::fromUnicode(QString(c)) : QByteArray("?"));
    }
    XlsTextoBytes(out, columna, fila, bytes);
}

void XlsNumero(QIODevice& out, int columna, int fila, double valor)
{
    checkIndex(columna, fila);
    QByteArray b;
    put16(b, 0x0203);
    put16(b, 14);
    put16(b, fila);
    put16(b, columna);
    put16(b, 0);
    quint64 bits;
    std::memcpy(&bits, &valor, 8);
    bits = qToLittleEndian(bits);
    b.append(reinterpret_cast<const char*>(&bits), 8);
    write(out, b);
}

void XlsFin(QIODevice& out)
{
    static const char eof[] = {0x0A, 0x00, 0x00, 0x00};
    write(out, QByteArray(eof, sizeof eof));
}

} // namespace sheet
