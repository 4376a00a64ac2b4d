#pragma once

namespace script { class Interpreter; }

namespace services {

class TFuncionesScript;

// KVR_GE_TablaEditable: the record editor over a work area.
void RegistrarEditorRegistroScript(script::Interpreter& in, TFuncionesScript& funciones);

} // namespace services
