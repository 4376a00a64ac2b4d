#pragma once

#include "script/Interpreter.h"

#include <QString>
#include <QStringList>
#include <vector>

// The ODBC areas of the scripts: one connection through the system's ODBC driver manager to a data
// source by name (or a connection string), and two query areas whose rows are read into memory.
namespace services {

class OdbcScript {
public:
    OdbcScript();
    ~OdbcScript();
    OdbcScript(const OdbcScript&) = delete;
    OdbcScript& operator=(const OdbcScript&) = delete;

    void registrar(script::Interpreter& in);
    script::Value ejecutar(const QString& nombre, std::vector<script::Value>& args);

private:
    struct Area {
        QStringList columnas;
        std::vector<QStringList> filas;
        int cursor = 0;
        bool abierta = false;
    };
    bool conectar(const QString& alias, const QString& cuenta, const QString& clave);
    void cerrar();
    void consultar(Area& area, const QString& sql);

    void* env_ = nullptr;
    void* dbc_ = nullptr;
    bool conectada_ = false;
    Area areas_[2];
};

} // namespace services
