#pragma once

#include <QString>
#include <optional>

// Prices of a sales invoice line that come from elsewhere than the item: the customer's own price
// list, the remission the line is delivered from, and the general discount of a document.
namespace ventas {

// The item's price in the customer's price list (lists of the invoicing module: MODULO empty or
// "F"), wholesale or retail; unset when the customer has no list or the list lacks the item.
std::optional<double> PrecioListaCliente(long long cliente, long long matid, bool mayor);

// The list price of the item's line in the posted outgoing remission of this branch and customer
// whose kind, prefix and number joined equal `remision`; with `remisionid` (a saved line's link),
// that remission line's price instead. A line not found prices 0.
double PrecioRemision(const QString& remision, long long sucid, long long cliente, long long matid, long long remisionid);

// The price of a lot item priced by lot (GPRECIOSXLOTES): the lot's retail or wholesale price and
// its discount, from the SERIAL row of the lot number in the warehouse, with the branch's unit and
// consumption tax of the item. Unset when the lot is not there.
struct PrecioLote {
    double precio = 0, descuento = 0, impcons = 0;
    QString unidad;
};
std::optional<PrecioLote> LeerPrecioLote(long long matid, int sucid, const QString& codigoBodega, const QString& lote,
                                         bool mayor);
// The lot number stored with a saved invoice line; empty when none.
QString LoteLinea(long long dekardexid);

// The general discount of a document (KARDEXID): asks the percentage and applies it within the
// items' maximum discounts. True when the document was recalculated with it (the sales forms then
// reprice their lines).
bool DescuentoGeneral(long long kardexid);

} // namespace ventas
