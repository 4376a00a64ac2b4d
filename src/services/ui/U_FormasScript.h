#pragma once

namespace script { class Interpreter; }

// The form, control and graphics classes of the scripts' global unit, on Qt widgets: TForm,
// TLabel, TEdit, TButton, TMemo, TCheckBox, TComboBox, TPanel and TDBGrid (bound to a work area).
// A form is shown with ShowModal (its own message loop) or Show; where nobody watches the screen
// (no windowing application, or the unattended dialogs) showing a form stops the script with a
// clear message instead of waiting for ever.
namespace services {

class TFuncionesScript;

void RegistrarFormasScript(script::Interpreter& in, TFuncionesScript& funciones);
// Adds the classes to every registration of the library.
void InstalarFormasScript(TFuncionesScript& funciones);

} // namespace services
