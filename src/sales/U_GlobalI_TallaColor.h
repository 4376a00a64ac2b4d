#pragma once

#include <QString>

// The barcodes of an item's sizes and colours (DEMATBARRA rows with TALLAID and COLORID), which the
// document line rules make and drop; kept with the sales core beside the other inventory services.
namespace globali {

// Makes sure the item has a barcode row for the size/colour code (two characters of TALLA.CODTALLA,
// then two of COLOR.CODCOLOR): an existing row is kept; otherwise one is inserted with `codBarra`
// or, when it is empty, the item's code followed by the size and colour codes. False after its
// warning when the code is empty, the size or colour is unknown, or the insert is refused.
bool CrearCodBarraTallaColor(const QString& tallaColor, const QString& codBarra, const QString& matid);

// Before a document line of a size/colour item is deleted (setting "GLOTETALLACOLOR" on): the
// item's barcode row of the line's size and colour goes when no other line of the item carries it.
void BorrarCodBarraTallaColor(const QString& dekardexid, const QString& matid);

} // namespace globali
