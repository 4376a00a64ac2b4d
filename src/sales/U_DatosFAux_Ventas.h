#pragma once

#include <QString>

namespace db {
class DataSet;
}
class TDatosF;

// Save rules of the sales invoice documents.
namespace TDatosFAux {

// What the invoice header checks hand over to the insert and edit paths of the same save.
struct EncabezadoVenta {
    QString factId;        // referenced invoice id (debit notes); empty when none
    QString nroFactura;    // text of the referenced-invoice box; empty when none
    QString pedidoId;      // order found for the invoice; empty when none
    QString pedidoTexto;   // text of the order box; empty when none
    QString contrato;      // contract text as typed
    QString pedido;        // order text, trimmed
    QString pases;         // exit-pass text as typed
    QString origenFactura; // where the referenced invoice was found: "AC" current, "AN" previous year
};

// Where the invoice form found the invoice a debit note refers to: "AC" in the current database,
// "AN" in the previous-year database, empty when not found (set by the form's exit handler of
// EdNrofactura).
QString& OrigenFacturaVenta();

// A debit note's (prefix "ND") referenced invoice: checked, linked to its receivable document and
// copied into the header; sets e.factId. Refuses like the other header checks.
void ReferenciaNotaDebito(db::DataSet& ds, EncabezadoVenta& e);

// The save rule of the sales invoice header (dataset TVentas). In edit state it returns when every
// check passes; otherwise it ends the save silently, after a message where one applies.
void VentasBeforePost(db::DataSet& ds);

// The checks of the header save, shared by the insert and edit paths; fills `e`.
void ValidarEncabezadoVenta(db::DataSet& ds, EncabezadoVenta& e);

// The insert path of the header save: writes the new header and registers its number in one short
// transaction, then its extension rows; always ends the save silently.
[[noreturn]] void InsertarEncabezadoVenta(db::DataSet& ds, const EncabezadoVenta& e);

// The edit path of the header save: extension rows kept in step and one audit line per field changed
// since the edit began.
void EditarEncabezadoVenta(db::DataSet& ds, const EncabezadoVenta& e);

// Puts the sales invoice save rules into the data module's rule table.
void InstalarReglasVentas(TDatosF& datos);

} // namespace TDatosFAux
