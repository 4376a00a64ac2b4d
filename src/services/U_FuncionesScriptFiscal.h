#pragma once

#include "script/Interpreter.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QLibrary;

// The fiscal-printer functions of the scripts: each calls the export of the same name of the
// printer's driver library, loaded at run time from the library that a setting names
// ("GLIBFISCALBEMATECH", "GLIBFISCALHKA"). Without a library each function answers the driver's
// "not available" result (0, or false) after a message that says which setting is missing.
namespace services {

class FiscalScript {
public:
    // Reads a setting (the shared module's settings store).
    explicit FiscalScript(std::function<QString(const QString&)> leerVariable);
    ~FiscalScript();
    FiscalScript(const FiscalScript&) = delete;
    FiscalScript& operator=(const FiscalScript&) = delete;

    void registrar(script::Interpreter& in);
    script::Value ejecutar(const QString& nombre, std::vector<script::Value>& args);

    // Smallest text buffer handed to a driver: exports that report values write into the buffer
    // the script's text was copied to, which may be shorter than what they write.
    static constexpr int kBufferMinimo = 512;

private:
    std::function<QString(const QString&)> leerVariable_;
    std::unique_ptr<QLibrary> bematech_, hka_;
    QLibrary* biblioteca(bool hka);
};

} // namespace services
