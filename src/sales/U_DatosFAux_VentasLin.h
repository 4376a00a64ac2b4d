#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

namespace db {
class DataSet;
}
class TDatosF;

// Save rules of the sales invoice lines (dataset TDVentas) and the companions of a saved line.
namespace TDatosFAux {

// What the invoice form collected for the line being saved: the batch number and its expiry date
// from the batch dialog (the batch is consumed by each save), the size-colour code, and the
// perishable exchange (reason id and the item handed over; the form clears both when it moves to
// another line).
struct MarcasLineaVenta {
    QString LoteLinea;
    QDate FecVenceLote;
    QString TallaColorLinea;
    QString MotivoCambio;
    QString ArticuloCambio;
};
MarcasLineaVenta& marcasLineaVenta();

// A row of the dynamic-combo editor: a component and its quantity (id: its COMBOKARDEX row, empty
// for a row not stored yet).
struct FilaCombo {
    QString id, matid, codigo, nombre;
    double cantidad = 0;
};

// The dialogs the line rules open, installed by the forms that own them; tests install scripted
// ones. While one is unset the rule answers as an unattended run would (nothing typed, nothing
// accepted).
struct DialogosLineaVenta {
    // The serial dialog of the line; returns the text typed (a comma-separated list).
    std::function<QString(const QString& matid, const QString& bodid, const QString& dekardexid,
                          const QString& titulo)>
        Seriales;
    // The auxiliary-unit dialog for a table and a row id.
    std::function<void(const QString& tabla, const QString& id)> UnidadAuxiliar;
    // The perishable exchange dialog: leaves the reason in marcasLineaVenta().MotivoCambio.
    std::function<void()> CambioPerecedero;
    // The record editor over the combo components; true when closed with its accept answer.
    std::function<bool(const QString& titulo, QList<FilaCombo>& filas)> EditarCombo;
    // The electronic-prefix dialog of an invoice; true when the invoice moved to an electronic prefix.
    std::function<bool(const QString& kardexid)> PrefijosFacElec;
    // The exit-pass dialog of a bonded warehouse, shown after an outgoing remission is saved new.
    std::function<void()> DatosPaseSalida;
};
DialogosLineaVenta& dialogosLineaVenta();

// The line being saved, as the checks leave it for the writing steps.
struct LineaVenta {
    bool nueva = false;
    // header
    QString kardexid, codcomp, prefijo, numero, cliente;
    QDate fecha;
    double retfte = 0, retiva = 0, retica = 0, retcree = 0;
    // line
    QString dekardexid, matid, bodid, codigo;
    double canmat = 0, canlista = 0, preciobase = 0;
    // item
    QString tipserial, grupo;
    bool observart = false, unidadAux = false;
    // origin and extension
    QString pedidoId, remisionId, remisionTexto, cotizacionId;
    QString seriales;
    QVariant fecVence;
    bool perecedero = false;
    QString articuloCambio, motivoCambio;
};

// The documents whose lines share these checks.
enum class ClaseLinea {
    Venta,       // sales invoice "FV": form TVentas, header TDatosF::TVentas
    Pedido,      // sales order "PV": form TPedidosVentas, header TDatosF::TPedVentas
    Cotizacion,  // quote "CT": form TCotizaciones, header TDatosF::TCotizacion
};

// The checks of a document line, in their fixed order; fills the derived columns and `l`. A refusal
// shows its message, focuses its control on the document's form and throws db::Abort.
void ValidarLineaDocumento(db::DataSet& ds, LineaVenta& l, ClaseLinea clase);
inline void ValidarLineaVenta(db::DataSet& ds, LineaVenta& l) { ValidarLineaDocumento(ds, l, ClaseLinea::Venta); }

// The save rules of the invoice lines dataset: a new line is written with its companions and the
// totals in one transaction (the post then ends silently); an edited line is left to the dataset
// and applied after the post.
void DVentasBeforePost(db::DataSet& ds);
void DVentasAfterPost(db::DataSet& ds);

// --- companions of a saved line
// The components the user accepts for a new line of a combo item (empty when none or not accepted).
QList<FilaCombo> ElegirCombosLinea(const LineaVenta& l);
// Stores the accepted components of line `dekardexid` (caller's transaction).
void GrabarCombosLinea(const QString& dekardexid, const QList<FilaCombo>& filas);
// The components of an edited line: edits the stored ones, or chooses them as for a new line.
void CombosLineaEditada(const LineaVenta& l);
// The gift lines of a new line (caller's transaction); a gift without stock is refused with a
// message (focus on `forma`'s item) and db::Abort. Gifts of orders and quotes name the line's item in
// OBSEQUIO and take no batch.
// `redondearPar`: the sold quantity counts rounded to the nearest whole number, halves to even
// (remissions), instead of its whole part.
void ObsequiosLinea(const LineaVenta& l, const QString& forma = QStringLiteral("TVentas"), bool deOrden = false,
                    bool redondearPar = false);
// The switch of an invoice whose base reaches 5 tax units to an electronic prefix. `baseEditada` is
// the edited line's new base (ignored for a new line, whose stored row counts).
void UmbralPrefijoElectronico(const LineaVenta& l, double baseEditada);

// The save rules of the order and quote lines datasets (TDPedVentas, TDCotizacion).
void DPedVentasBeforePost(db::DataSet& ds);
void DCotizacionBeforePost(db::DataSet& ds);
// The save rules of the outgoing remission datasets (TRemSalida, TDRemSalida).
void RemSalidaBeforePost(db::DataSet& ds);
void DRemSalidaBeforePost(db::DataSet& ds);

// Puts the invoice, order and quote line rules into the data module's rule table.
void InstalarReglasLineasVentas(TDatosF& datos);

} // namespace TDatosFAux
