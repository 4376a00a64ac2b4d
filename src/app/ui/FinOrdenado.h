#pragma once

#include <functional>

// An orderly end on SIGTERM and SIGINT: the signal only wakes the event loop, which then runs the
// program's own way out (log-out, forms closed, connections released) instead of the process
// dying, or carrying on with connections the database client has already shut.
namespace app {

// Installs the handlers; `alTerminar` runs on the event loop once per signal received.
void instalarFinOrdenado(std::function<void()> alTerminar);
// Puts the handlers back when a library attached later replaced them.
void reafirmarFinOrdenado();
// Restores the default handlers and forgets the action.
void quitarFinOrdenado();

} // namespace app
