#pragma once

// Shared by the quick-sale files of the sales data module.
#include "sales/U_DatosF_Patrones.h"

#include <QString>
#include <QVariant>

namespace db {
class DataSet;
}

namespace ventarapida {

const docf::Documento& Doc();
// Trimmed text of a control of the quick-sale form ("" when it is not open).
QString Texto(const char* control);
[[noreturn]] void Rechazar(const QString& control, const QString& mensaje);
// First column of the first row of a statement with "?" markers, every value bound; invalid when none.
QVariant Valor(const QString& sql, const QVariantList& valores);
// Fixed decimals with thousands separators ("###,###,##0.00").
QString Formato(double v, int decimales);
bool ModoMesa();
bool ModoServicio();

// The current record of a quick-sale header written into KARDEX (every column the table has, each
// value bound) in the connection's open transaction; returns the new KARDEXID. Errors reach the caller.
long long InsertarRegistroVtaRapida(db::DataSet& ds);

// A new row of `tabla` from the dataset's current record (the table's columns only, each value
// bound), in the connection's open transaction; returns the key the database gave it.
long long InsertarFila(db::DataSet& ds, const QString& tabla, const QString& llave);

// The discount a price level permits: the user's list when `porListaUsuario`, else the level whose
// price is the line's, else the one of the first four levels above all the others, else the fifth.
double DescuentoPermitido(const double precios[5], const double descuentos[5], double precioLista, int listaUsuario,
                          bool porListaUsuario);
// Gift quantity of a rule for a line's quantity; a rule with no quantity that earns it grants none.
double CantidadObsequio(double canmat, double cantParaObs, double cantidad);
// Serial text without line breaks, and its comma-separated count and the serials longer than `ancho`.
QString LimpiarSeriales(const QString& texto);
void ContarSeriales(const QString& texto, int ancho, int& cantidad, int& largos);

// The insert steps of a new sale (always ends the save with db::Abort) and the edit steps.
[[noreturn]] void InsertarVentaRapida(db::DataSet& ds, const QString& nitFacturar, const QString& comanda);
void EditarVentaRapida(db::DataSet& ds, const QString& comanda);

} // namespace ventarapida
