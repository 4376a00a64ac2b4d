#pragma once

#include "script/Interpreter.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace db { class Database; class DataSet; }

// The numbered work areas of the event scripts: datasets a script fills with its own SQL, walks,
// reads and edits in memory. They keep their rows between scripts and events until a script runs
// new SQL in them.
namespace services {

class AreasScript {
public:
    // The company connection and the second company connection (opened by KVR_BD_Conectar2).
    AreasScript(std::function<db::Database*()> empresa, std::function<db::Database*()> segunda);
    ~AreasScript();
    AreasScript(const AreasScript&) = delete;
    AreasScript& operator=(const AreasScript&) = delete;

    // Company areas 1 to 15 (1-5 and 12 run any statement, the others only row-returning ones) and
    // the second connection's 1 to 10 (1-5 statements, 6-10 rows); null where the number has none.
    db::DataSet* area(int n);
    db::DataSet* area2(int n);
    static bool esConsulta(int n) { return (n >= 1 && n <= 5) || n == 12; }
    static bool esConsulta2(int n) { return n >= 1 && n <= 5; }

    // Runs sql in the area: a statement the engine classes as returning rows opens the area, any
    // other statement executes in the statement areas and is refused in the others.
    void EjecutarSQLAreaActual(int n, const QString& sql);
    void EjecutarSQLArea(int n, const QString& sql);  // second connection
    bool ConectarBDAnterior(const QString& ruta);

    // The second handler's functions on areas; the name in capitals.
    script::Value EjecutarFuncionScript2(const QString& nombre, std::vector<script::Value>& args);
    static const QStringList& declaraciones();
    void registrar(script::Interpreter& in);

    // The script transaction on the company connection (distinct from the posting ones).
    static constexpr int kTransaccionScript = 40;

    static QString mensajeRechazo();
    // A dataset the host keeps for area n instead of the area's own (null: the area's own).
    std::function<db::DataSet*(int)> areaExterna;
    db::Database* baseEmpresa() const { return empresa_ ? empresa_() : nullptr; }
    db::Database* baseSegunda() const { return segunda_ ? segunda_() : nullptr; }

private:
    std::function<db::Database*()> empresa_, segunda_;
    std::vector<std::unique_ptr<db::DataSet>> areas_, areas2_;
    void ejecutarEn(db::Database* base, db::DataSet& ds, bool consulta, const QString& sql);
};

} // namespace services
