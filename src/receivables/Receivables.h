#pragma once

namespace receivables {
// Puts the receivables data module into the start-up order (services::registrarModuloCompartido).
// Safe to call more than once; the program, the screenshot tool and the module's tests call it.
void registrar();
}
