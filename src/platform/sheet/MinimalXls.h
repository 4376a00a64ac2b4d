#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

// The minimal worksheet file for workstations without a spreadsheet program: one begin record, the
// cell records, one end record, little-endian, nothing else. The caller opens and closes the device.
namespace sheet {

void XlsInicio(QIODevice& out);
// Text in Windows-1252; characters without a form there are written as "?". A text is cut at 65 527
// bytes, the most a record's 16-bit length holds.
void XlsTexto(QIODevice& out, int columna, int fila, const QString& texto);
void XlsTextoBytes(QIODevice& out, int columna, int fila, const QByteArray& bytes);
void XlsNumero(QIODevice& out, int columna, int fila, double valor);
void XlsFin(QIODevice& out);

// Largest row and column index the 16-bit cell records hold.
constexpr int kMaxXlsIndex = 0xFFFF;

} // namespace sheet
