#pragma once

namespace modules {
// Registers every domain module with the start-up (its data modules) and the menus (its forms).
// The program and the screenshot tool call it before the shared modules are created.
void registrarTodo();
}
