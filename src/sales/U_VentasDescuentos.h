#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>

// The discounts of a sales invoice line: the item's maximum with supervisor override, the special
// discounts and prices of DESCESP, the numbered price lists of the Ctrl+1..5 keys and the general
// cascade discount of a whole invoice.
namespace ventas {

// Whether a typed discount passes the item's maximum by itself: discount 1 is checked only when the
// maximum is above 0, discounts 2 and 3 whenever a maximum is set.
bool ExcedeDescuentoMaximo(int cual, double valor, std::optional<double> dctomax);

// The item's maximum discount in the branch (unset when the item has no branch row or no value).
std::optional<double> DescuentoMaximo(const QString& codArticulo, int sucid);

// The whole check of one discount field when it is left: nothing when GCONTROLARMAXDCTO is on
// (the line save rule checks it) or the user is privileged ("XB4", "ADM", "ADMIN"); otherwise the
// warning naming the maximum, then the supervisor authorisation, audited when granted.
// False when the authorisation was refused: the field keeps the focus.
bool ControlarDescuentoMaximo(int cual, double valor, const QString& codArticulo, int sucid);

// The customer's minimum: with a price list and GSUGDCTOLISTA, a lower discount is raised to it.
double DescuentoMinimoCliente(double descuento, bool tieneLista, bool sugerir, double descuentoCliente);

// What the special-discount lookup found.
struct DescuentoEspecial {
    bool hallado = false;  // at least one rule matched (DESCUENTO4 is then replaced)
    double descuento4 = 0;
    double precioDetal = 0, precioMayor = 0;  // special unit prices; 0 none
};

// The compound percentage of the matched rules' discounts and the distinct cash discounts:
// 10 and 5 give 14.5; 10 with cash 2 gives 11.8.
double DescuentoCompuesto(const QList<double>& descuentos, const QList<double>& contado);

struct ConsultaDescuento {
    QString codArticulo;
    QString nitCliente;  // text of the customer box
    QString prefijo;     // text of the prefix box
    QDate fecha;         // invoice date
    QTime hora;          // the server's time
    QString formaPago;   // "CO" adds the cash discounts
    int sucid = 0;
};
// The rules of DESCESP for that line (one statement for the rules and one for the cash discounts).
DescuentoEspecial CalDcto(const ConsultaDescuento& c);

// The server's current time.
QTime HoraServidor();

// Price and discount of the numbered list n (1..5) of an item in the branch; unset when the item has
// no branch row or n is out of range.
struct PrecioDeLista {
    double precio = 0, descuento = 0;
};
std::optional<PrecioDeLista> PrecioListaNumero(const QString& codArticulo, int sucid, int n, bool mayor);

// Whether the invoice is posted or annulled (menu actions refuse it).
bool VentaAsentadaOAnulada(long long kardexid);

// Sets discount 3 of every line of the invoice (one update) and recomputes the invoice through the
// posting engine's recalculation when installed.
void AplicarDescuentoCascada(long long kardexid, double descuento);

} // namespace ventas
