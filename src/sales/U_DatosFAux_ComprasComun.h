#pragma once

// Pieces shared by the purchase line and purchase return rules (one definition each, in
// U_DatosFAux_ComprasComun.cpp).
#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace db {
class DataSet;
class Database;
}

namespace TDatosFAuxInv::compras {

// First column of the first row of a statement with parameters :P0, :P1 ... (null when none).
QVariant unoCmp(db::Database& bd, const QString& sql, const QVariantList& valores = {});
QVariant unoCmp(const QString& sql, const QVariantList& valores = {});  // company database

// Text of a control of the form (trimmed when asked).
QString cajaCmp(const QString& forma, const char* control);

// A warning, the focus to the control and the silent end of the save.
[[noreturn]] void rechazarCmp(const QString& forma, const char* control, const QString& mensaje);

// The item typed in EdArticulo: exists and is active in the current branch; MATID set. Returns the code.
QString validarArticulo(db::DataSet& ds, const QString& forma);
// The warehouse typed in EdBodega: exists and belongs to the current branch; BODID set.
void validarBodega(db::DataSet& ds, const QString& forma);
// The rate shown in edPorcIva is a VAT type's rate.
void validarTasaIva(db::DataSet& ds, const QString& forma);

// The tracking the line carries, as the dialogs left it.
struct Rastreo {
    QString texto;       // serials, batch number or size-colour code
    QVariant fecVence;   // batch expiry or null
    double precioVta = 0, descuento = 0, precioMay = 0;
};
// Serials of a line checked against its quantity and their length; the refusals focus DBCantidad.
void validarSeriales(const QString& forma, const QString& texto, double canmat);
// The size-colour code of a line: the one the form left from a barcode, else the dialog's; "N" or
// no dialog aborts with the focus on EdArticulo. `codBarra` receives the barcode typed.
QString tallaColor(const QString& forma, const QString& lineaId, const QString& codigo, const QString& bodid,
                   QString& codBarra);

// VAT carried as cost of a line whose item has IVAMAYOR "S": quantity × (u − u / (rate/100 + 1)),
// u = unit cost + surcharge, whole number (halves to even). `aplica` tells whether the item has it.
double ivaGasto(const QString& matid, double canlista, double preciolista, double precioexcento, bool* aplica);

// The auxiliary-unit dialog for a DEKARDEX line: the purchase rules' own, else the one the sales
// line rules were given; nothing while neither is installed.
void unidadAuxiliar(const QString& dekardexid);

// Inserts the current record of a line dataset into DEKARDEX in the connection's open transaction
// and returns its generated DEKARDEXID; the dataset keeps its insert state. db::Error on refusal.
long long insertarLinea(db::DataSet& ds);
// After the transaction committed: the insert state dropped and the dataset placed on the new row.
void ubicarLineaNueva(db::DataSet& ds, long long id);

// The database's refusal of a new line, as the shared insert shows it.
void mostrarErrorInsercion(const QString& mensaje, bool duplicado);

// The copy of a purchase invoice into a purchase return: lines with their extension rows and, except
// for an edited return, its payment lines (payment form "MU") and concept lines. Runs its statements
// in the company connection's open transaction; a failure (a code the current database lacks
// included) reaches the caller as db::Error. Previous-year ids travel by code.
struct CopiaFactura {
    long long devolucion = 0;  // KARDEXID of the return
    long long factura = 0;     // KARDEXID of the invoice in the database it was found in
    bool anterior = false;     // the invoice is in the previous-year database
    QString formaPago;         // the return's payment form
    bool ivaGasto = true;      // the copied extension rows carry IVAGASTO
    bool edicion = false;      // variant for an edited return
};
// Returns the number of lines copied.
int copiarFactura(const CopiaFactura& c);

} // namespace TDatosFAuxInv::compras
