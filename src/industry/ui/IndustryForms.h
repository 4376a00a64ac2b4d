#pragma once

namespace industry {
// Registers the module's forms and the dialogs the data modules open. Safe to call more than once.
void registrarFormas();
}
