#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// Lists of codes kept in one setting or column ("01,02," for prefixes, "O-13;O-15" for fiscal
// responsibilities) as the multi-select pickers read and write them.
namespace masters::listas {

// The codes of a list, trimmed, empty pieces dropped.
QStringList Codigos(const QString& lista, QChar separador);
// The list holds that code as a whole code ("1" is not in "10,").
bool Contiene(const QString& lista, const QString& codigo, QChar separador);
// The codes joined: each followed by the separator, or, without `alFinal`, separators between them only.
QString Unir(const QStringList& codigos, QChar separador, bool alFinal);
// A check-list item: the code padded to its width, then (when there is a name) a blank and the
// name padded to 40; longer values are not cut.
QString Item(const QString& codigo, int ancho, const QString& nombre, bool conNombre);
// The code of an item: its first `ancho` characters, trimmed.
QString CodigoDeItem(const QString& item, int ancho);

} // namespace masters::listas
