#pragma once

#include "script/Interpreter.h"

#include <memory>
#include <vector>

namespace sheet { class Workbook; }

// The spreadsheet functions of the scripts that read a workbook: open it, pick a sheet, read its
// cells and its size, and column letters. Editing and saving a workbook from a script wait for an
// editable workbook in the sheet layer.
namespace services {

class ExcelScript {
public:
    ExcelScript();
    ~ExcelScript();
    void registrar(script::Interpreter& in);
    script::Value ejecutar(const QString& nombre, std::vector<script::Value>& args);
    static QString LetraColumna(long long n);

private:
    std::unique_ptr<sheet::Workbook> libro_;
    std::vector<std::vector<QVariant>> celdas_;
    long long filas_ = 0, columnas_ = 0;
};

} // namespace services
