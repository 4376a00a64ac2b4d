#pragma once

#include <QString>

// Copy of the lines, payment-form lines and discount lines of a source document into a sales
// document being saved. Every row goes in with its own statement, inside the caller's transaction
// when it has one.
namespace TDatosFAux {

enum class VarianteCopia {
    A,  // invoice of the current database, on insert
    B,  // invoice of the previous-year database, on insert (ids carried over by their codes)
    C,  // sales order, on insert
    D,  // invoice of the current database, on edit
    E,  // invoice of the previous-year database, on edit
    F,  // sales order into an outgoing remission, on insert
};

// Lines of `fuente` into `destino`. `sucidCostos`: branch whose costs the combo components take.
// False when variant B stopped at an item missing in the current database (after its message).
// `devolucion`: the copy into a sales return, which also takes the line's ICUI and IPUU values and,
// from the current database, its remission link.
bool CopiarLineasFuente(VarianteCopia v, const QString& fuente, const QString& destino, long long sucidCostos,
                        bool devolucion = false);
// Payment-form lines (variants A, B, C) and discount lines (A, B, C, F); the others copy nothing.
void CopiarFormasPagoFuente(VarianteCopia v, const QString& fuente, const QString& destino);
void CopiarDescuentosFuente(VarianteCopia v, const QString& fuente, const QString& destino);

} // namespace TDatosFAux
