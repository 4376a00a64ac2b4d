#pragma once

namespace treasury {
// The treasury module has no single instance of its own yet; kept for the start-up list.
void registrar();
}
