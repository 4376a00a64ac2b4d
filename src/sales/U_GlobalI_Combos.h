#pragma once

#include <QString>

// Routines of the inventory services (TGlobalI) that the sales rules and the sales posting call:
// they live with the sales core so that sales, inventory and the rest reach them alike; the
// inventory module's TGlobalI forwards to them.
namespace globali {

// Combo components (COMBOMAT), expanded to their leaves with the quantities multiplied down the tree.
// A combo that contains itself, directly or through other combos, is refused with a message and
// nothing is written.

// For a stored line of a combo item (group code "00."): one DEKDXCOMBO row per leaf, per unit of the line.
void ExpandirComboLinea(const QString& matid, const QString& dekardexid);
// The recursive worker: false when the item has no components (a leaf).
bool InsertarComponentesLinea(const QString& matid, const QString& dekardexid, double factor);
// Replaces a consumption line of a combo by DEKARDEX lines of its leaves (factor = the line's
// quantity): false when the item has no components. A cyclic combo throws db::Abort after its
// message, so the caller's save stops.
bool InsertarComponentesCombo(const QString& kardexid, const QString& matid, double factor, const QString& bodid);

} // namespace globali
