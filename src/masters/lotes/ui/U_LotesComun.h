#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTableWidget>

// Small pieces the lot, serial, size-colour and stock dialogs share.
namespace masters::lotesui {

QLineEdit* edit(QWidget* padre, const char* nombre, int largo = 0);
// A date edit with the mask "99/99/9999": its text is read with TextoFecha (blank mask "  /  /    ").
QLineEdit* editFecha(QWidget* padre, const char* nombre);
QString TextoFecha(const QLineEdit* e);
QPushButton* boton(QWidget* padre, const char* nombre, const QString& texto);
QTableWidget* tabla(QWidget* padre, const char* nombre, const QStringList& titulos);
void celda(QTableWidget* t, int fila, int columna, const QString& texto, bool derecha = false);
// Price edits: entering removes the "," separators; leaving reformats a filled one with `mascara`
// ("" when empty stays so, unless `ceroVacio`).
void editPrecio(QLineEdit* e, const QString& mascara, bool ceroVacio = false);
QString numero(double v, const char* mascara = "###,###,##0.00");

} // namespace masters::lotesui
