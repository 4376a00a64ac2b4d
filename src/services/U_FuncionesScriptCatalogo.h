#pragma once

#include "script/Interpreter.h"

#include <QStringList>

namespace services {

// Declares, after every family has registered, each function of the library that no family
// declared: a call stops the script with a message naming what the function waits for.
// restringido: the functions left out by the restricted mode say so.
void RegistrarFuncionesPendientes(script::Interpreter& in, bool restringido = false);
// The declaration texts of the catalogue (functions that families carry out or that wait).
QStringList DeclaracionesCatalogo();

} // namespace services
