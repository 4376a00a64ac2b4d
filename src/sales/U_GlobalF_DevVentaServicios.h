#pragma once

// What a sales return settles with the customer and with the owners of a leased property: its
// refund and advance receipts, the excess over a partly paid invoice turned into an advance, and the
// owners' payables notes. TGlobalF installs them in its hooks; each runs in the return's transaction
// and begins, commits or rolls back nothing. The receipts and payables notes they post go through the
// receivables and payables engines (GlobalC().Motores); while those are missing they refuse.

#include <QString>
#include <QVariant>

namespace sales::devservicios {

// Receipts of a cash return and of the advances given back with "CIA" forms (U_GlobalF_DevVentaServiciosRecibos.cpp).
bool ReciboDevVentaContado(bool asentar, bool interactivo, const QString& kardexid);
bool ReciboAnticipoDevVenta(bool asentar, bool interactivo, const QString& kardexid, double valor);
// The return's credit above the invoice's balance taken back off its paid instalments as an advance.
bool AbonarDevVentaFactura(bool asentar, bool interactivo, const QString& kardexid);
// The advances concept code: "IA", or "IA" followed by the first payment form's code from its
// fourth character on when `porForma` ("GCRUANTI").
QString CodigoAnticipo(bool porForma, const QString& codigoForma);

// Owners' payables notes of a returned lease invoice (U_GlobalF_DevVentaServiciosArriendo.cpp):
// one per owner when the tenant returns, one to the owner billed otherwise. Only when posting.
bool DevArriendoCxP(bool asentar, const QString& kardexid, const QString& facturaid, const QString& contratoinmid);
bool DevArriendoContrato(bool asentar, const QString& kardexid, const QString& facturaid, const QString& contratoinmid);
// Totals, checks and posting of such a payables note; false after reporting the refusal.
bool AsentarCxPArriendo(const QString& docuid, bool asentar, bool interactivo);

} // namespace sales::devservicios
