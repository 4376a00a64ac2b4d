#pragma once

#include <QString>
#include <QStringList>

// The checks on an invoice's lines, payments and withholdings that the sales invoice form makes
// before it calls the posting engine, and the base adjustment it spreads over the lines after.
// Each reads the database as it stands; an empty answer (or false) lets the posting go on.
namespace ventas {

// A comma-separated list of codes holds the code (entries trimmed).
bool EnLista(const QString& lista, const QString& codigo);

// GNOFACCRED+user: a credit invoice, or a "MU" one with a credit payment line.
bool PagoACredito(long long kardexid, const QString& formaPago);

// The minimum base of the customers' withholding account against the invoice.
enum class BaseMinimaRete { Pasa, MayorSinRetencion, MenorConRetencion };
BaseMinimaRete ControlBaseMinima(long long kardexid, const QString& cuentaRetClientes);
// The withholding applied below the minimum base of the account (the customers' account, else the
// account for others; or the customer's own account when `cuentaDelCliente`).
bool RetencionBajoBaseMinima(long long kardexid, bool cuentaDelCliente, const QString& cuentaRetClientes,
                             const QString& cuentaRetOtros);

// A line's item has an accounting group without its free-zone income account.
bool FaltaCuentaZonaFranca(long long kardexid);
// A line carries consumption tax.
bool TieneImpuestoConsumo(long long kardexid);
// GPERMDETVALCERO: a line at price 0, unless an item is only-INC or INC-assumed.
bool TienePrecioCero(long long kardexid);
// The code of the first item (group not "00...") with a negative unit price; empty when none.
QString ArticuloPrecioNegativo(long long kardexid);
// The lines below the last purchase cost (or the average cost) as the warning lists them; empty
// when none.
QString ListaBajoCosto(long long kardexid, bool costoPromedio);
// The first line warehouse outside the list; empty when all are in it.
QString BodegaNoPermitida(long long kardexid, const QString& lista);
// The first payment-line form the prefix does not allow (PREFIJO.FPPERMITIDAS); empty when none.
QString FormaPagoNoPermitidaPrefijo(long long kardexid, const QString& prefijo);
// The header's cost centre number when it is not in the list; empty otherwise.
QString CentroNoPermitido(long long kardexid, const QString& lista);
// The first line warehouse other than the prefix's warehouse; empty when none or no warehouse.
QString BodegaFueraDelPrefijo(long long kardexid, const QString& prefijo);
// Payment lines against payable accounts without balance: the message, empty when all have it.
QString SaldoFormasPagoPorPagar(long long kardexid, long long sucid);
// The code of the first VAT type of the lines' items without its VAT concept; empty when none.
QString TipoIvaSinConcepto(long long kardexid);
// The header's base adjustment spread over the lines (GCONFIRMARBASEFV).
void DistribuirAjusteBase(long long kardexid);
// "code - description" of the lines' items without weight.
QStringList ArticulosSinPeso(long long kardexid);

} // namespace ventas
