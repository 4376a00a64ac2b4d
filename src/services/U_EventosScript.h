#pragma once

#include "services/U_FuncionesScript.h"

#include <QString>
#include <exception>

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
    // Run time allowed to an event when the setting "GSCRIPTTIEMPOMAX" (seconds; "0" = no limit)
    // is empty or not a number. Time inside dialogs and queries of the library does not count.
    static constexpr int kTiempoMaximoSegundos = 300;

private:
    ContextoScript& ctx_;
    TFuncionesScript funciones_;
    int anidados_ = 0;
};

// The text shown for an error that left a script run: the event, the position and the message.
QString TextoErrorScript(const std::exception& e);
// Shows it as an error (the unattended dialogs write it to the warnings file).
void InformarErrorScript(const std::exception& e);

} // namespace services
