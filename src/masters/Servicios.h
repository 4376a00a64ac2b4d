#pragma once

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace db {
class DataSet;
}

// Small routines of the shared services that the masters and their documents call: document
// numbers, check digits, route order, observation codes, the text scrambler and file times.
namespace masters::servicios {

// --- document numbers (the counter is the trailing run of digits)
// The number before, without the floor at zero; the width grows to the length of the value
// written in decimal when that is longer ("A100" gives "A099", "A000" gives "A-01").
QString ReversarConsecutivo(const QString& numero);

// --- check digits
// The DIAN check digit of the digits of a NIT (weights 3, 7, 13 ... 71 from the rightmost digit);
// -1 when the text is not 1 to 15 digits.
int DigitoVerificacion(const QString& digitos);
// "800197268-4": true when the digit after the "-" is the DIAN check digit. Otherwise shows "NIT no
// es correcto" (no "-", a part that is not a number, more than 15 digits) or "Digito de
// verificación es incorrecto", and gives false.
bool verificaDigitoVerif(const QString& nitConDigito);
// The EAN-13 check digit of the first 12 characters; throws std::invalid_argument on a character
// that is not a digit or a code shorter than 12.
QString DigitoControlEAN13(const QString& codigo);

// --- route order of meter reading
// Gives the third parties of the zone at or after the third party's position the following
// positions, in order; nothing unless public-utility billing ("GFACT_SERVPUB") is on.
void RenumerarRuta(const QString& zonaId, const QString& terceroId);

// --- texts
// A memo ending in "." and a code of 1 to 3 characters: the memo (trimmed, line breaks removed)
// with every "." + code replaced by the stored observation; "" when there is no such code.
QString ExpandirObservacion(const QString& texto);
// Every ".code." of a stored observation code replaced by its observation.
QString ReemplazarObservaciones(const QString& texto);
// The number of commas in the text (the character is not consulted).
int CaracterEnCadena(const QString& texto, QChar caracter = QLatin1Char(','));

// The insert of the quick-sale header: the table named after the first FROM of the dataset's
// query, the data fields from the second on, one bound parameter each (dates without time).
struct Sentencia {
    QString sql;
    QList<QPair<QString, QVariant>> parametros;
};
Sentencia InsertarRegistroVtaRapida(db::DataSet& ds);

// The program's own scrambler: each character combined by exclusive or with the key, in turn.
// Scrambling twice gives the text back. It protects nothing: never use it for credentials.
QString EncriptarXOR(const QString& texto);
QString EncriptarCadena(const QString& texto);

// The time a file was created (its birth time where the file system keeps one, else its last
// change), in local time; false and an invalid time when the file cannot be read.
bool GetFechaCreacionArchivo(const QString& ruta, QDateTime& fecha);

// The shared picture, replaced at every load; a file that is not a readable picture leaves it
// empty and throws std::runtime_error.
void cargarjpg(const QString& ruta);
const QImage& Imagen();

// Always 7: the start-up compares it with 8.
inline int VersionWindows() { return 7; }

} // namespace masters::servicios
