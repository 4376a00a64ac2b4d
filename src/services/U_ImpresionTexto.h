#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <stdexcept>

// Text-mode printing: the work file of positioned texts and printer tokens, its two conversions
// (a file laid out in plain characters, and the escaped text of the raw road) and the raw job sent
// to a CUPS queue through `lp`, which stands in for the printer port of a text printer.
namespace impresion {

// Writing to the module's text output while none is open.
class ErrorEntradaSalida : public std::runtime_error {
public:
    explicit ErrorEntradaSalida(const QString& mensaje) : std::runtime_error(mensaje.toStdString()) {}
};

// A positioned line whose row or column is not a whole number.
class ErrorConversion : public std::runtime_error {
public:
    explicit ErrorConversion(const QString& mensaje) : std::runtime_error(mensaje.toStdString()) {}
};

// The lines of a work file (UTF-8, LF or CR LF); false when it cannot be read.
bool leerLineas(const QString& ruta, QStringList& lineas);

// The file conversion: rows laid out with CR LF before each, tokens turned into printer bytes.
// Texts are written in UTF-8. Throws ErrorConversion.
QByteArray convertirATexto(const QStringList& lineas);

// The raw-road conversion into escaped text ("\x0D\x0A", "\164", ...). Throws ErrorConversion.
QString convertirARaw(const QStringList& lineas, bool saltoCondensado);

// Decodes an escaped text into `bytes`: other characters give their Latin-1 byte ('?' when they
// have none), "\ddd" a decimal and "\xHH" a hexadecimal byte (low 8 bits). False at the first
// escape that is not a number; `bytes` then holds what came before it.
bool decodificarRaw(const QString& texto, QByteArray& bytes);

// The first installed queue whose name contains `nombre` (case folded), else `nombre` itself.
QString elegirImpresora(const QString& nombre, const QStringList& instaladas);

// Queues known to CUPS and its default destination, asked of `lpstat`; empty when unknown.
QStringList impresorasInstaladas();
QString impresoraPredeterminada();

// One raw job of `bytes` on `cola` titled "Documento Ledgora"; false with the reason otherwise.
bool enviarRaw(const QString& cola, const QByteArray& bytes, QString* motivo = nullptr);

// Another run of the program holds the file (the lock our text output takes while it is open).
bool archivoRetenido(const QString& ruta);

// Deletes the file when it exists and nobody holds it; false when it is still there.
bool borrarSiExiste(const QString& ruta);

} // namespace impresion
