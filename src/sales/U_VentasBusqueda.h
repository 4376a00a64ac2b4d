#pragma once

#include "sales/U_VentasLista.h"

#include <QString>

// The search of the invoice list of the sales invoice form: the typed text always reaches the
// statement as a bound value inside a fixed fragment.
namespace ventas {

// The fields of the search selector, in its order.
enum class CampoBusqueda { PrefijoNumero = 0, Numero, Fecha, Cliente, Codigo, DespacharA };

struct Busqueda {
    Condicion condicion;  // search condition (empty for "*"), then the period, then the list filter
    QString orden;        // ORDER BY of the list statement
    QString descripcion;  // the filter text shown in the title; empty: keep the previous one
};

// The column a search field orders the list by ("K.NUMERO", "T.NOMBRE" ...).
QString OrdenBusqueda(CampoBusqueda campo);

// The date typed for a search: one or two digits are a day of the current period and fiscal year;
// anything else a full date. Invalid when it is neither.
QDate FechaBusqueda(const QString& texto, const QString& periodo, int anoFiscal);

// The condition of a search for `texto` on `campo`: "*" drops the search condition and always keeps
// the period; otherwise the period stays unless GFTODOSPERIODOS is "S".
Busqueda CondicionBusqueda(CampoBusqueda campo, const QString& texto, const Condicion& periodo,
                           const Condicion& lista, const QString& periodoActual, int anoFiscal);

} // namespace ventas
