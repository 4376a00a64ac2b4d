#pragma once

namespace script { class Interpreter; }

// The pickers of the scripts: a modal list over a query (company or second database), a table or
// a work area, searched by the first column; the chosen row's first column is the answer, Escape
// answers an empty text.
namespace services {

class TFuncionesScript;

void RegistrarSeleccionScript(script::Interpreter& in, TFuncionesScript& funciones);

} // namespace services
