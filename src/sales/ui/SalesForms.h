#pragma once

namespace sales {
// Registers the module's forms with the menus (app::registrarForma). Safe to call more than once.
void registrarFormas();
}
