#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// What the line save rules and the lot, serial and size-colour dialogs share about the text a line
// carries: lot dates typed in a mask, prices typed with thousands separators, serial lists and
// serial ranges.
namespace sales::lotes {

// The text without its thousands separators ",".
QString SinMiles(const QString& texto);
// True when a masked date edit holds nothing but the mask ("  /  /    " or "").
bool FechaEnBlanco(const QString& texto);
// The date of a "dd/mm/yyyy" text; an invalid date for a blank or unreadable one.
QDate LeerFecha(const QString& texto);
// "dd/mm/yyyy" of a date, the blank mask for an invalid one.
QString TextoFecha(const QDate& fecha);

// The serial list without carriage returns and line feeds.
QString LimpiarSeriales(const QString& texto);
// The entries of a serial list (split at ","; empty entries dropped).
QStringList EntradasSeriales(const QString& texto);
// The refusal of a line whose serial list does not fit its quantity or holds a serial longer than
// 40 characters; "" when the list is right.
QString ValidarSerialesLinea(const QString& texto, double cantidad);

// A serial range "prefix+digits - prefix+digits": both prefixes equal, both digit runs of one width,
// the left run below the right one. On success `serials` receives prefix + number for every number,
// zero-padded to the width, in increasing order. False with `motivo` ("Rango no Valido" or the
// reason a run is too large) otherwise. An entry without "-" is no range (false, empty motivo).
bool ExpandirRango(const QString& entrada, QStringList* serials, QString* motivo);
// The most serials one range may stand for.
constexpr int MaximoSerialesRango = 100000;

} // namespace sales::lotes
