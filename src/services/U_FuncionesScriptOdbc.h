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

    // A query area: its SQL lines (kept when the area closes) and the rows read by its last open.
    struct Area {
        QStringList sql{QStringLiteral("select * from varios")};
        QStringList columnas;
        std::vector<QStringList> filas;
        int cursor = 0;
        bool abierta = false;
        void vaciar()
        {
            columnas.clear();
            filas.clear();
            cursor = 0;
            abierta = false;
        }
    };
    // Area 1 or 2; anything else raises ERangeError.
    Area& area(long long numero);
    // Runs the area's SQL and reads its rows.
    void consultar(Area& area);
    // A statement without rows on the connection; the rows it changed.
    long long ejecutarSentencia(const QString& sql);

    // The connection settings as the database component holds them: the data source (or connection
    // string) and the login parameters "USER NAME" and "PASSWORD".
    QString alias;
    QStringList parametros;
    // Connects with the settings above: empty on success, else the driver's message.
    QString abrirConexion();
    bool conectada() const { return conectada_; }
    void cerrar();

private:
    bool conectar(const QString& alias, const QString& cuenta, const QString& clave);

    void* env_ = nullptr;
    void* dbc_ = nullptr;
    bool conectada_ = false;
    Area areas_[2];
};

} // namespace services
