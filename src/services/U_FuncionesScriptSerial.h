#pragma once

#include "script/Interpreter.h"

#include <QString>
#include <memory>
#include <vector>

class QSerialPort;

// The one serial port of the event scripts (scales, displays, small printers): opened by number
// with baud rate, parity and data bits given as positions in fixed lists, read by polling.
namespace services {

class SerialScript {
public:
    SerialScript();
    ~SerialScript();
    SerialScript(const SerialScript&) = delete;
    SerialScript& operator=(const SerialScript&) = delete;

    // The device of port n: "%1" in the template takes n ("COM%1" on Windows-like names), "%0"
    // takes n - 1 (/dev/ttyS0 is port 1).
    static QString& PlantillaDispositivo();
    static QString Dispositivo(int puerto);

    void registrar(script::Interpreter& in);
    script::Value ejecutar(const QString& nombre, std::vector<script::Value>& args);

private:
    std::unique_ptr<QSerialPort> puerto_;
};

} // namespace services
