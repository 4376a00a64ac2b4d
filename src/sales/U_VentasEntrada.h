#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The entry of a sales invoice line by item code or barcode: the item's data, the refusals of items
// that may not be invoiced, the VAT rate and price list proposed, quantity scales and the stock
// check over the user's sales warehouses.
namespace ventas {

struct ArticuloVenta {
    bool encontrado = false;
    long long matid = 0;
    QString codigo, descrip, tipmat, tipserial, unidad, unimay;
    double factor = 0, impadva = 0;
    bool impadvaNulo = true;
    QDate fecharegsan;
    std::optional<double> porcivaTipo;  // rate of the item's tax type; unset without a type
    QString grupo;                      // group code
    bool grupoInafact = false, grupoExcluido = false, excluido = false;
};
// By code, else by barcode (MATERIAL.CODBARRA, then DEMATBARRA).
ArticuloVenta BuscarArticuloVenta(const QString& codigoOBarra);

// The refusal of an item on an invoice dated `fecha`; empty when it may be invoiced. `vaciar`
// tells that the item box is emptied as well (a group not for invoicing).
QString RechazoArticulo(const ArticuloVenta& a, const QDate& fecha, bool validarRegistroSanitario, bool permitirMP,
                        bool* vaciar = nullptr);

// The VAT rate of the line when its item is entered.
struct EstadoIvaLinea {
    double porcivaActual = 0;
    bool porcivaVacio = true;
    bool insertando = true;
    QString codigoTecleado, codigoPreciado;  // item typed and item at which the line was last priced
    bool exportacion = false, zonaFranca = false;
};
double PorcIvaLinea(const EstadoIvaLinea& e, std::optional<double> porcivaTipo);

// The line's price list: the customer's list number, else the default list (GPRELISART) plus 1.
QString ListaPreciosLinea(const QString& listaCliente, const QString& predeterminada);

// Quantity scales of an item in the branch.
struct EscalaCantidad {
    double minimo = 0, precio = 0, precioM = 0, descuento = 0;
};
using Escalas = std::array<EscalaCantidad, 5>;
Escalas LeerEscalas(long long matid, int sucid);
// Price and discount of the last scale whose minimum the quantity reaches; unset when none.
struct PrecioEscala {
    double precio = 0, descuento = 0;
};
std::optional<PrecioEscala> PrecioPorEscala(const Escalas& escalas, double cantidad, bool mayor);

// Price of a numbered list ("1".."5") for a unit type; unset when the list is not numbered or the
// item has no branch row.
struct PrecioUnidad {
    double precio = 0, impcons = 0, escalaMin1 = 0;
    QString unidad;
};
std::optional<PrecioUnidad> PrecioListaUnidad(long long matid, int sucid, const QString& lista, bool mayor);

// Stock of an item in a warehouse from the posted documents of the branch, from 1 January of the
// fiscal year to the invoice date.
double ExistenciaFecha(long long matid, long long bodid, int sucid, int anoFiscal, const QDate& fecha);

// The warehouse where the quantity fits: the typed one, else the first of the user's list where it
// fits (codes that match no warehouse skipped); empty when none. A shortfall under half a thousandth
// counts as fitting.
QString BodegaConExistencia(long long matid, const QString& bodegaTecleada, const QStringList& bodegasUsuario,
                            double cantidad, int sucid, int anoFiscal, const QDate& fecha);

} // namespace ventas
