#pragma once

namespace industry {
// Puts the industry module's pieces into the start-up order; builds on the sales module. Safe to
// call more than once; the program, the screenshot tool and the module's tests call it.
void registrar();
}
