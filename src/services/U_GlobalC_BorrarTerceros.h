#pragma once

// Removal of the third parties that nothing refers to, after clearing the optional references that
// would block it. One transaction: a refused statement leaves the database as it was.
namespace borrarterceros {

// The whole run with its progress and final message; returns how many third parties were removed
// (-1 when the run failed and was undone).
int BorrarTercerosSinMovimiento();

} // namespace borrarterceros
