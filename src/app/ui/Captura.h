#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

// Screenshots of forms for review: the demo company is made (or reused) in a folder, the start
// runs to the form asked for, and the form is saved as a PNG. Runs on any Qt platform; the tool
// asks for the offscreen one.
namespace app {

// The names of the forms it can capture, in the order the usage text lists them.
QStringList formasCaptura();
// The usage text of the tool (Spanish).
QString usoCaptura();

// Captures `forma` into `png` over the demo installation in `carpeta`, the main form and master
// forms at `tamano`. A QApplication must exist; the shared modules are made and dropped here.
// Returns 0 when the PNG was written; otherwise says why on stderr and returns 1 (2 for an
// unknown form).
int Captura(const QString& forma, const QString& png, const QString& carpeta, QSize tamano = QSize(1024, 700));

} // namespace app
