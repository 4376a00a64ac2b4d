#pragma once

#include "services/U_FuncionesScript.h"

#include <QString>

// The runner of the stored event scripts (table SCRIPTS of the company database).
namespace services {

class TEventosScript {
public:
    explicit TEventosScript(ContextoScript& contexto);

    // Runs the stored script named `nombre` (compared in capitals).
    // true: it ran to its end (an audit line is written).
    // false: no row with a non-empty source, the source does not compile, or a stored compiled
    //        form failed to load or run; the last two show the message in a plain message box.
    // A run-time error of a script compiled from its source is not caught: script::ScriptError
    // reaches the caller, which abandons the action in progress.
    bool EjecutarEvento(const QString& nombre);

    TFuncionesScript& funciones() { return funciones_; }

    // Nested events allowed (a script that runs another event) before the run is stopped.
    static constexpr int kMaxAnidados = 16;

private:
    ContextoScript& ctx_;
    TFuncionesScript funciones_;
    int anidados_ = 0;
};

} // namespace services
