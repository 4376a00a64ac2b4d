#pragma once

#include <QString>

// What a document line adds to stock identity: its serials, batch number or size/colour code,
// asked of the lot dialogs and checked, then written to the line's companion row. Shared by the
// inventory document datasets.
namespace docf {

struct PedidoIdentidad {
    QString forma;            // owning form, for the refusals' focus
    QString origen;           // "K" a DEKARDEX line, "T" a transfer line, "F" a count line
    QString lineaId;          // "" for a line not saved yet
    QString matid, bodid, codigo;
    double cantidad = 0;      // the line's quantity with its sign
    bool sale = false;        // the line takes stock out (serials come from the warehouse's stock)
    bool entra = false;       // the line brings stock in (batch expiry and prices are asked)
    bool serialesLibres = false;  // any number of serials is accepted (serial adjustments)
    bool exigirCantidad = true;   // serials must match |cantidad|
};

struct IdentidadLinea {
    QString texto;        // serials, batch number or size/colour code ("" none)
    QString fecVence;     // batch expiry "dd/MM/yyyy" ("" none)
    QString tallaColor;   // the size/colour code, when the item is a size/colour item
    bool preciosLote = false;
    double precioVtaLote = 0, descuentoLote = 0, precioMayLote = 0;
};

// Serial list cleaned of line breaks; checks of count and length with their messages ("" when right).
QString LimpiarSeriales(const QString& seriales);
QString VerificarSeriales(const QString& seriales, double cantidad, bool libres);

// Asks the dialogs for the line's identity by the item's TIPSERIAL; false after a refusal (its
// warning shown and the focus given) or a silent cancel.
bool LeerIdentidadLinea(const PedidoIdentidad& p, IdentidadLinea& id);

// Writes the identity to DEKARDEXSELF of the line (one bound statement, however long the text) and
// its audit line: "Editar Lote/Serial <old> a Lote/Serial <new>" or "Insertar Lote/Serial <new>",
// followed by `sufijoAuditoria`.
void GrabarIdentidadLinea(const QString& dekardexid, const IdentidadLinea& id, bool entra,
                          const QString& sufijoAuditoria);
// The same on a transfer line's DETRASLASELF row (serials only); the edit is audited when the old
// serials were not empty.
void GrabarIdentidadTraslado(const QString& detraslaid, const QString& texto, const QString& sufijoAuditoria);

} // namespace docf
