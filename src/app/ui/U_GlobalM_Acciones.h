#pragma once

#include <QString>

// Menu entries that do their own work instead of opening a form: checks and repairs over the
// company's data, manuals and companion programs, and the calls into other routines. Registered
// with the menus as click handlers (app::registrarManejador) by the menu module.
namespace app::acciones {

// "Validar Nits": lists the third parties whose tax number looks malformed.
void ValidarNits();
// A manual of the program folder: the one of this version when present, else the unversioned one.
void AbrirManual(const QString& prefijo, const QString& sinVersion);
// "Reiniciar Consecutivos de mesas".
void ReiniciarConsecutivosMesas();
// "Documentos Vencidos": the posted receivable documents due before today with their open balance.
void DocumentosVencidos();
// "Cuentas Por Pagar ".
void CuentasPorPagar();

void registrar();

} // namespace app::acciones
