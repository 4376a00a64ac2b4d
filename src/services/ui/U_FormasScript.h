#pragma once

#include "script/Value.h"

#include <QString>
#include <memory>

class QWidget;

namespace script { class Interpreter; }

// The form, control and graphics classes of the scripts' global unit, on Qt widgets: TForm,
// TLabel, TEdit, TButton, TMemo, TCheckBox, TComboBox, TPanel and TDBGrid (bound to a work area).
// A form is shown with ShowModal (its own message loop) or Show; where nobody watches the screen
// (no windowing application, or the unattended dialogs) showing a form stops the script with a
// clear message instead of waiting for ever.
namespace services {

class TFuncionesScript;

// A control of a script's form: what another control needs to go on it (Parent, Create(AOwner)).
class ControlVisualScript : public script::Object {
public:
    virtual QWidget* widget() const = 0;
};

// The properties every control shares (Left, Top, Width, Height, Visible, Enabled, Name, Hint; and
// Parent, which keeps the container alive in `padre`). False for other names.
bool PropiedadControlScript(QWidget* w, const QString& nombre, script::Value& out);
bool FijarPropiedadControlScript(QWidget* w, const QString& nombre, const script::Value& v, std::shared_ptr<script::Object>& padre);
// Refuses to make a control where there is no windowing application (the program would abort).
void ExigirPantallaScript(const QString& clase);

void RegistrarFormasScript(script::Interpreter& in, TFuncionesScript& funciones);
// Adds the classes to every registration of the library.
void InstalarFormasScript(TFuncionesScript& funciones);

} // namespace services
