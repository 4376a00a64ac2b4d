#pragma once

// The inventory console's batch-balance check, opening stock by age and the purchase and sale
// statistics of items and third parties (no screen: the console and the benchmarks run them).
namespace app::inventario {

// "ACTSALLOTE".
void InicializarSaldoLotes();
// "INVEDAD".
void InventarioPorEdades();
// "ACTESTADISTICAS": asks for the previous-year company, then one grouped statement per side.
void ActualizarEstadisticas();

} // namespace app::inventario
