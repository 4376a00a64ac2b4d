#pragma once

#include <QDate>
#include <QHash>
#include <QString>

namespace db {
class DataSet;
}

// The header totals of a sales invoice as its form shows them: withholdings, total, deductions and
// the net rounding adjustment, the payment-form total and difference, and the number formats.
namespace ventas {

// "###,###,###,##0.00": "," thousands and "." decimals whatever the workstation's locale.
QString Miles(double valor, int decimales = 2);

struct EntradaRetenciones {
    double vrbase = 0, vriva = 0, ajusteiva = 0, vrtotal = 0, vrivaexc = 0;
    double retfte = 0, retcree = 0, retiva = 0, retica = 0;  // ICA per mille, the others percent
    double basePropina = 0, baseGrupoAiu = 0, baseArticuloAiu = 0;
    // Concept deductions summed per withholding type ("R", "I", "C", "E", "D", "B", "N"...); the
    // self-withholding types "F", "A" and "U" are never counted.
    QHash<QChar, double> conceptos;
    bool redondearRet = false;           // GREDONDEARRETFAC: whole units
    bool ajustarNeto = false;            // GAJUSTARNETO
    bool empresaAutorretenedora = false; // the company's own third party is a self-withholder
    bool autoIca = false, autoCree = false;
};

struct Retenciones {
    double vrrfte = 0, vrrcree = 0, vrriva = 0, vrrica = 0;
    double total = 0, vrdctos = 0, ajusteneto = 0;
};

Retenciones CalcularRetenciones(const EntradaRetenciones& e);

// Reads what the computation needs beyond the header's own columns (settings, tip and AIU bases,
// concepts of a saved header) and writes the results into the header in edit or insert state.
void CalcularRetenciones(db::DataSet& encabezado);

// The base-price editor replaces its label only while the unit price and the quantity typed are
// both 0; a text that is not a number keeps the label.
bool MostrarEditorPrecioBase(const QString& vrUnidad, const QString& cantidad);

// Sum of VALOR of the invoice's payment-form lines as stored.
double TotalFormasPago(long long kardexid);
// NETO less the payment forms for a "MU" invoice; 0 for any other payment form.
double DiferenciaFormasPago(const QString& formaPago, double neto, double totalFP);

} // namespace ventas
