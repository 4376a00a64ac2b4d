#pragma once

#include <QString>

// Repair of the current company's ledger and rebuild of the account balances (SALCUENTAS) from the
// posted vouchers. SALCUENTAS has no other writer: its rows are what the last run left.
namespace recalculo {

// The whole run: asks "Recalcular Contabilidad" first (No ends it with nothing changed); the
// period fix of posted vouchers is kept even when a later step fails; everything after it runs in
// one transaction of the company connection, rolled back whole on any error. Its findings go to
// the warnings file, shown at the end.
void RecalcularContabilidad();

// Writes the 24 monthly budget amounts "PRDB01".."PRCR12" (index 0..23) into the PRESUPUESTO row
// of that account and the current branch: with that area and cost centre 1 when the budget is kept
// by area (GTIPOPRESU 1), else with that cost centre and area 1. Creates no row.
void ActualizarSaldoPresupuesto(long long pucid, long long areaOCentro, bool porArea, const double (&montos)[24]);

} // namespace recalculo
