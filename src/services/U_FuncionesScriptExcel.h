#pragma once

#include "script/Interpreter.h"

#include <functional>
#include <memory>
#include <vector>

namespace sheet { class EditableBook; }

// The spreadsheet functions of the scripts: create or open a workbook, pick a sheet and read its
// cells, write cells, format ranges (bold, white font, teal fill, black border, number format,
// width, centring, merging) and save it as .xlsx; column letters.
namespace services {

class ExcelScript {
public:
    ExcelScript();
    ~ExcelScript();
    void registrar(script::Interpreter& in);
    script::Value ejecutar(const QString& nombre, std::vector<script::Value>& args);
    static QString LetraColumna(long long n);

    // Where a new workbook is saved ("Libro1.xlsx"); the current folder when unset or empty.
    std::function<QString()> carpetaTrabajo;

private:
    std::unique_ptr<sheet::EditableBook> libro_;
    QString ruta_;  // the file opened; empty for a new workbook
    int hoja_ = 0;
    std::vector<std::vector<QVariant>> celdas_;
    long long filas_ = 0, columnas_ = 0;
};

} // namespace services
