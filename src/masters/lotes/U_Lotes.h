#pragma once

#include <QDate>
#include <QList>
#include <QString>

// Lots of items kept by lot (MATERIAL.TIPSERIAL "L"): what the line lot dialog reads and lists, the
// split of a document line over several lots and the edit of a lot's expiry and prices. The
// balances of SERIAL are written only by the posting of documents.
namespace masters::lotes {

// A setting as loaded with the session (or read afresh); a flag is on only with "S".
QString Ajuste(const QString& clave);
bool Bandera(const QString& clave);
// The divisor of balances shown in the user's default unit: the item's FACTOR when that unit is
// the wholesale one ("GUNIDADPRED" not 0), else 1; an empty or zero factor counts as 1.
double DivisorUnidad(const QString& matid);

// The lot stored on a line: "K" DEKARDEXSELF, "F" DEFISICO, other DETRASLASELF. A line without
// such a row (or a table this installation lacks) reads empty.
struct LoteLinea {
    QString numero;
    QDate fecha;
    double precioVta = 0, descuento = 0, precioMay = 0;
    bool conPrecios = false;
};
LoteLinea LoteGuardado(const QString& tipoLinea, const QString& lineaId);

// Lots of an item in a warehouse with balance above 0.001, earliest expiry first; the balance in
// the user's unit with two decimals.
struct LoteBodega {
    QString serial;
    QString fecvence;  // "dd/mm/yyyy" or ""
    double saldo = 0, precio = 0, preciomay = 0, descuento = 0, costo = 0;
};
QList<LoteBodega> LotesBodega(const QString& matid, const QString& bodid);

// PRECIO1 of the item (by code) at the current branch; 0 when it has no row there.
double PrecioSugerido(const QString& codigoArticulo);

// "###,###,##0.00" of a number (the thousands separated by ",", the decimals by ".").
QString FormatoPrecio(double valor);

// One lot of a split: the number, the expiry (invalid for none), the prices and the quantity.
struct FilaLote {
    QString numero;  // cut to 20 characters
    QDate fecha;
    double precioVta = 0, descuento = 0, precioMay = 0, cantidad = 0;
    // Size-colour splits: the four-character code and the barcode ("." or "" for none).
    QString tallaColor, codBarra;
};
// The split itself: lots write the lot columns of DEKARDEXSELF; sizes and colours the code in
// TALLACOLOR and SERIALES, after finding or creating the combination's barcode (a combination that
// cannot have one is skipped with its message), and no cost on sales invoices and orders.
enum class Division { Lotes, TallaColor };
bool DividirLinea(const QString& lineaId, const QList<FilaLote>& filas, Division modo);
// The lot split of an unposted document line: one new line of the same document per row whose
// quantity is not 0, each with its DEKARDEXSELF lot row, then the document totals; all in one
// transaction, so a failure leaves nothing behind. The source line stays. False after a warning.
bool DividirLineaLotes(const QString& lineaId, const QList<FilaLote>& filas);

// The lot edit: a date edit that is not blank must hold a date ("Debe digitar una fecha válida"),
// each filled price (with "," removed) a number ("Precio no válido", "Descuento no válido"). The
// row is updated by SERIALID and one audit line written per changed value. `error` receives the
// refusal and `control` the edit to focus. With nothing to update (blank date and no price) the
// dialog closes without writing. True when the dialog may close.
struct EdicionLote {
    QString serialId;
    QString fecha;            // Edfecven
    QString precioDetal, precioMayor, descuento;  // Edpredetal, Edpremay, Eddesc
    QString codigoArticulo;   // for the audit lines
};
bool EditarLote(const EdicionLote& e, QString* error, QString* control);

} // namespace masters::lotes
