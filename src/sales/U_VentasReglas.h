#pragma once

#include <QDate>
#include <QString>
#include <functional>

namespace db {
class DataSet;
}

// Line rules of sales invoices that apply only to some invoices or items: the VAT-free day and the
// AIU line of construction invoices.
namespace ventas {

// ------------------------------------------------------------------ VAT-free day
enum class DiaSinIva {
    Exento,          // the line is exempt: the caller sets its VAT rate to 0 and recomputes
    NoAplica,        // no exemption, no message
    ExcedePorItem,   // more than 3 units on the line
    ExcedePorDia,    // more than 3 units that day for the customer and type of good
    SuperaTope,      // the unit base reaches the cap: the VAT rate of the item comes back
};

struct EntradaDiaSinIva {
    double topeUvt = 0;     // cap per unit in whole UVT (0: none)
    double valorUvt = 0;
    double precioBase = 0;  // unit base of the line
    double canLista = 0;
    double vendidos = 0;    // units of that type already sold to the customer that day without VAT
    double porciva = 0;     // the line's VAT rate
};

// The decision once the day, the prefix and the customer qualify.
DiaSinIva DecidirDiaSinIva(const EntradaDiaSinIva& e);

// The whole rule on the current line: checks the day, prefix and customer, counts what was sold,
// shows the refusals, sets the quantity to 0 on a refusal and brings the VAT back over the cap.
// In price mode an exempt line's list price becomes its base. `recalcular` recomputes the line.
// `hoy` is the workstation's date. True when the line is exempt.
bool ValidaExcencionIVA(db::DataSet& lineas, const db::DataSet& encabezado, const QString& codArticulo,
                        bool modoPrecio, const QDate& hoy, const std::function<void()>& recalcular);

// Units sold to a customer on a date, without VAT, of items of one type of good (positive for "FV",
// negative for every other kind), leaving out one line.
double VendidosSinIva(long long terid, const QDate& fecha, long long tipobienid, long long dekardexidExcluida);

// ------------------------------------------------------------------ AIU
struct ValoresAIU {
    double valor = 0, ajuste = 0;
};
// AIU value and base adjustment for a percentage of the service base.
ValoresAIU CalcularAIU(double baseServicios, double porcentaje, bool sumaAiuBaseN, bool ajustar, int decimales);

// Writes or rewrites the AIU line of an invoice and recomputes it; false with the message when the
// invoice is posted. Nothing happens without GMANAIU.
bool InsertarArticuloAIU(long long kardexid);

} // namespace ventas
