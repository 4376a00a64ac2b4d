#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

namespace db { class DataSet; }

// Spreadsheet templates: a guide workbook whose cells call template functions, "<#NAME(arg;arg)>",
// and name fields of the template's tables, "<#Tabla1.CAMPO>" (consecutive rows naming one table's
// fields are repeated together once per row of that table; under a block over "DataMaster" the rows
// naming "DataDetalle" repeat for each detail row of the master's record, as KVR_VR_MasterDetalle
// links them), filled into an output workbook: an .xlsx guide keeps its formatting, the minimal
// .xls file is written for an output named .xls.
namespace services::plantillas {

// A template function by name (any letter case) with its text arguments, after every argument went
// through the resolver; failures come back as a warning text beginning "***".
QVariant EjecutarFuncion(const QString& nombre, const QStringList& argumentos);
// Template variables "_NAME_" and cell references "(B3)" of the guide replaced in the text.
QString LeerVariable(const QString& texto);
// The template's tables: "Tabla1" ... "Tabla5", "Con2Tabla1" ... "Con2Tabla5", "DataMaster",
// "DataDetalle"; null for any other name.
db::DataSet* Tabla(const QString& nombre);

// Fills the guide (looked up in the company's folder of templates, then the program folder) into
// the output file (a bare name goes to the user's work folder). False after a message when the
// guide is missing or the output cannot be written. The written path in `generado` when given.
bool GenerarReporteExcel(const QString& guia, const QString& salida, QString* generado = nullptr);

// Opens a written output (the desktop's program for it); set by the application.
std::function<void(const QString& ruta)>& AbrirGenerado();
// The table picker: table, caption, three columns and their captions; the chosen value, nothing
// when left without choosing. Set by the application; a run without a screen throws instead of
// waiting, and the cell shows the warning.
std::function<std::optional<QString>(const QString& tabla, const QString& titulo, const QStringList& campos,
                                     const QStringList& titulos)>&
Seleccionar();
// The amount in words with the company's currency; set by the application (routine library).
std::function<QString(double)>& MontoEnLetras();

} // namespace services::plantillas
