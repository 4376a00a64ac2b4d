#pragma once

namespace script { class Interpreter; }

// The script functions of the sales and inventory services: recalculation of a document, expansion
// of a combo line and the refresh of the transfer form. Added to the script library as a family
// while the sales module is part of the program.
namespace sales {

void RegistrarFuncionesScriptVentas(script::Interpreter& interprete);
void InstalarFuncionesScriptVentas();
void RetirarFuncionesScriptVentas();

} // namespace sales
