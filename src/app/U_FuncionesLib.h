#pragma once

#include <QString>
#include <functional>

namespace script { class Interpreter; }
namespace services { class TFuncionesScript; }

// The script functions that need the routine library (amounts and dates in words). The services module
// cannot reach it, so the application adds them to the script library as a family of their own.
namespace app {

// Declares KVR_GE_Monto_Esc, KVR_GE_Monto_Esc2, KVR_GE_ValorLetras, KVR_GE_DIASEMANALETRAS and
// KVR_GE_FECHADIALETRAS in `interprete`.
void RegistrarFuncionesLib(script::Interpreter& interprete);

// The spreadsheet exports of work areas and report areas (U_FuncionesLibExportar.cpp).
void RegistrarFuncionesExportar(script::Interpreter& interprete, services::TFuncionesScript& funciones);

// Adds that family to `funciones` (again replaces it); the start-up calls it with the shared
// services module's library.
// Posting of cash receipts and payment vouchers through the installed routines (U_FuncionesMotores.cpp).
void RegistrarFuncionesMotores(script::Interpreter& interprete);
// The files of the image table (U_FuncionesArchivos.cpp). The file dialog is the screen's: with
// none installed (unattended runs) no file is chosen.
using ElegirArchivo = std::function<QString(bool guardar, const QString& titulo, const QString& filtro)>;
ElegirArchivo& ElegirArchivoScript();
void RegistrarFuncionesArchivos(script::Interpreter& interprete);
void InstalarFuncionesLib(services::TFuncionesScript& funciones);

} // namespace app
