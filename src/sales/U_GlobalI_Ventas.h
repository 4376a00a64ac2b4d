#pragma once

#include <QString>

// Inventory services (TGlobalI) that the sales invoice forms and the sales posting call; kept with
// the sales core, the inventory module's TGlobalI forwards to them.
namespace globali {

// After a purchase invoice is reversed: the supplier's last purchase of the item (price, quantity,
// date) from his latest purchase invoice still posted, or cleared when there is none.
void ActualizarUltimaCompraProveedor(const QString& kardexid, const QString& matid);

// A sales invoice against its ledger voucher and its receivable document. Just posted (asentada
// true): a posting missing either is undone, with a warning, and the answer is false. During a
// reversal: true once both are gone.
bool VerificarAsientoVenta(const QString& kardexid, bool asentada);

} // namespace globali
