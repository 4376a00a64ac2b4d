#pragma once

#include <QString>

// The working branch: its report-template folder, and the switch from one branch to another that the
// branch form's "&Seleccionar" and the branch and period dialog share.
namespace services {

// The folder of the specific report templates: setting "GCARPESPUSU" + user name, else
// "GNOMESPECIFICOS" + branch id, else "ESPECIFICOS".
QString CarpetaEspecificosDe(const QString& usuario, int sucid);
// Sets TGlobalC::CarpetaEspecificos for the working user and branch.
void AsignarCarpetaEspecificos();

// Makes `sucid` the working branch. First EMPRESAS.ULTSUC and the branch's missing settings are
// written (the settings in one transaction: the receipt format "GTIPORECCAJCAR" + id from
// "GTIPORECCAJ", else "3"; with the cargo module, the three CREE settings copied from the company's);
// only when those writes succeed do the working branch, its code, its locks, its report folder, its
// allowed warehouses and the receivables receipt format change. A failure shows the database's
// message and leaves the working state as it was (false). Rights are the caller's (SucursalPermitida).
bool SeleccionarSucursal(int sucid);

// The hospital period lock of the working branch ("00" when nothing is locked).
QString BloqueoHospital();

} // namespace services
