#pragma once

// Helpers shared by the posting engine's source files.

#include <QString>

#include <cmath>

namespace sales::asiento {

// Half away from zero on the value's decimal digits, as amounts are written: 66.67 / 2 gives 33.34
// although the binary quotient lies a hair below 33.335.
inline double redondear(double valor, int decimales)
{
    if (valor == 0 || std::isnan(valor) || std::isinf(valor))
        return valor == 0 || std::isnan(valor) ? 0.0 : valor;
    const double f = std::pow(10.0, decimales);
    const double escalado = std::fabs(valor) * f;
    const double r = std::round(QString::number(escalado, 'f', 6).toDouble()) / f;
    const double con = valor < 0 ? -r : r;
    return con == 0 ? 0.0 : con;
}

} // namespace sales::asiento

namespace sales::asiento {

// Quantities served on the origin line of a document line (order or remission it was made from),
// advanced when posting and taken back when reversing; over-served origins leave a warning line.
void AvanzarOrigen(long long dekardexid, const QString& codcomp, const QString& documento, const QString& codigoArticulo,
                   double canmat, bool asentar);

// The customer's (sales invoice) or supplier's (purchase invoice) last document, when the document is
// not older than the one recorded. Called once per document.
void UltimoDocumentoTercero(long long kardexid, const QString& codcomp, bool asentar);

} // namespace sales::asiento
