#pragma once

#include <QString>
#include <optional>

namespace db {
class DataSet;
}

// The price and tax computation of one sales invoice line, headless: the form fills it from its
// controls after every change of a line value and writes the result back into the line dataset.
namespace ventas {

// Settings that shape the computation (VARIOS; flags are on when "S").
struct AjustesLinea {
    bool ajustarPrecItem = false;   // GAJUSTARPRECITEM
    int numAjusPrecio = 0;          // GNUMAJUSPRECIO (negative: tens, hundreds)
    bool tasaConvVtas = false;      // GTASACONVVTAS
    bool impConsumoFac = false;     // GIMPCONSUMOFAC (GIMPCONSUMO when empty)
    bool preIncIva = false;         // GPREINCIVA
    double porcIcui = 0;            // GPORCICUI
    bool chkImpBaseExentSolComp = false;  // GCHKIMPBASEXENTSOLCOMP
    bool manejaDAjus = false;       // GMANEJADAJUS
    double valorUvt = 0;            // GVALORUVT
    bool cantValTasa = false;       // GCANTVALTASA
    int cantDecValTasa = 0;         // GCANTDECVALTASA
};

// The item's data in the current branch that the computation reads; all 0 when the code matches
// no branch row.
struct ArticuloLinea {
    bool encontrado = false;
    QString matid;
    double impcons = 0;     // INC value per retail unit
    double porimpcons = 0;  // INC percentage
    double costo = 0;
    double factor = 0;      // retail units per wholesale unit
    double impadva = 0;
    bool ipuu = false;
    double peso = 0;
    bool icui = false;
    bool chkImpBaseExenta = false;
    std::optional<double> impBaseExenta;
    bool soloInc = false;
};

// The values of the line: inputs first, then what the computation writes.
struct Linea {
    double precioLista = 0, descuento = 0, dctoAdic = 0, descuento3 = 0, descuento4 = 0;
    double precioExcento = 0;  // surcharge per unit, in the invoice currency
    double canLista = 0;
    QString tipund = QStringLiteral("D");
    double porciva = 0;
    double impadva = 0;
    double precioIconsumo = 0;  // output unless typed
    double dajusteBase = 0;     // output unless typed with GMANEJADAJUS
    double precioBase = 0;      // output unless the line is empty

    double precioVta = 0, precioIpuu = 0, precioIva = 0, impIcui = 0;
    QString icuiBaseExenta = QStringLiteral("N");
    double precioNeto = 0, parcVta = 0, parcTasa = 0, canmat = 0;
    // Shown beside the line: IPUU and ICUI per unit.
    double ipuuUnidad = 0, icuiUnidad = 0;
};

struct EncabezadoLinea {
    double factorConv = 0;     // 0 counts as 1
    bool exportacion = false;
    bool incTecleado = false;  // the user typed the INC of the line
    QString tasaConvDet;       // text of the foreign unit price box ("," thousands allowed)
};

// Computes the line in place.
void CalcularImpuestosLinea(Linea& l, const ArticuloLinea& a, const AjustesLinea& s, const EncabezadoLinea& e);

// The settings as stored (GIMPCONSUMOFAC takes GIMPCONSUMO's value when empty and keeps it).
AjustesLinea LeerAjustesLinea();
// The item's branch data by its code; not found gives the zero item.
ArticuloLinea LeerArticuloLinea(const QString& codigo, int sucid);

// Reads the line from the dataset, computes it and writes the outputs back (edit or insert state).
Linea LeerLinea(const db::DataSet& lineas);
void EscribirLinea(db::DataSet& lineas, const Linea& l);

// A number typed with "," thousands: the separators dropped; 0 when not a number.
double NumeroTecleado(const QString& texto, bool* ok = nullptr);

// Display and edit formats of the line boxes, from the settings as stored.
struct FormatosLinea {
    QString mascara;                       // decimal part of the line values: ".00", ".0000", ""
    QString valorMuestra, valorEdicion;    // unit price, surcharge, consumption tax, base adjustment
    QString cantidadMuestra, cantidadEdicion;
};
// cuatroDecimales: GIVA4DECIMALESFAC; decimales: GDECVALORESDETFAC (empty counts "2");
// cantidadDecimales: GCANTDECART; decimalesCantidad: GCANTDECARTITEM.
FormatosLinea CalcularFormatosLinea(bool cuatroDecimales, const QString& decimales, bool cantidadDecimales,
                                    const QString& decimalesCantidad);
FormatosLinea LeerFormatosLinea();

} // namespace ventas
