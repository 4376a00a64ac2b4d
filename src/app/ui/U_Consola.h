#pragma once

#include <QString>
#include <functional>

// The "Ejecutar Comando" consoles of the module menus: a typed command (trimmed, upper case) runs
// the command of that name in the console's table; anything else does nothing and shows nothing.
// The modules above the shell add their own commands (the sales services' ones) with
// registrarComando before the menus are used.
namespace app {

enum class Consola { Contabilidad, Facturacion, Inventario, Cartera, Tesoreria };

// A command gets the answer as typed (trimmed, upper case): commands named by a prefix read the rest.
using ComandoConsola = std::function<void(const QString& comando)>;

// A name ending in "*" matches every answer that begins with the text before it.
void registrarComando(Consola consola, const QString& nombre, ComandoConsola comando);
void quitarComando(Consola consola, const QString& nombre);
bool comandoRegistrado(Consola consola, const QString& nombre);

// Runs an answer as the console would (for the consoles and their tests); false when no command
// of the console has that name.
bool EjecutarComando(Consola consola, const QString& respuesta);
// The whole console: asks "Digite un Comando" and runs the answer.
void EjecutarConsola(Consola consola);

// Set by "WINMAX": the text-print converter runs in a visible window until the program ends.
bool& VentanaConversorVisible();

// The period typed for a rounding run as two digits ("3" gives "03", "123" gives "23"); empty
// (after the error "Periodo no valido") when it is not a number, or when the answer is empty or
// cancelled (silently).
QString PedirPeriodoConsola(const QString& titulo);

// The invoicing console's own commands (U_Consola_Facturacion.cpp).
void registrarComandosFacturacion();
// The inventory console's own commands (U_Consola_Inventario.cpp).
void registrarComandosInventario();

// The receivables console's base repairs (U_Consola_Cartera.cpp).
void registrarComandosCartera();
// The invoicing console's clean-ups and branch copy (U_Consola_Borrar.cpp).
void registrarComandosBorrado();
// The inventory console's batch check, stock by age and statistics (U_Consola_Estadisticas.cpp).
void registrarComandosEstadisticas();

// The consoles' handlers and built-in commands, registered with the menus; called by the menu module.
void registrarConsolas();

} // namespace app
