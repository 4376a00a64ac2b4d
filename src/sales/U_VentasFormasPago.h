#pragma once

#include <QDate>
#include <QString>
#include <optional>

// What the payment-form page of a "MU" sales invoice proposes and checks: the payment form's data,
// the advance and ledger balances offered as value, the VAT share of a card payment, the local value
// of a foreign-currency payment, and the refusals before a page action.
namespace ventas {

struct FormaPagoVenta {
    bool encontrada = false;
    long long formapagoid = 0;
    QString codigo, descrip, tipo, monedaExt, saldoCont;
    long long bcoid = 0, terid = 0;
};
FormaPagoVenta LeerFormaPago(const QString& codigo);

// The customer's advance balance under a "CIA"+suffix form: receipts' lines under the concept
// "IA"+suffix less the receipts' payments through the bank "BIA"+suffix, posted and dated up to
// the invoice date; only the user's receipts when `usuario` is given.
double SaldoAnticipos(long long terid, const QString& sufijo, const QDate& fecha, const QString& usuario = QString());
// With GCHKCRUANTPED: the advances of the orders the invoice's lines come from.
double AnticiposPedidos(long long kardexid);

// The customer's balance (credits less debits of posted vouchers) on the account of the payment
// form's bank; unset when the bank has no account.
std::optional<double> SaldoContable(long long bcoid, long long terid);
// The value offered with SALDOCONT: the smaller of what is pending and the balance, 0 when nothing
// is pending or no account was found.
double PropuestaSaldoContable(double neto, double totalFP, std::optional<double> saldo);

// The exchange rate of a foreign-currency payment form on a date; 0 when none.
double TasaFormaPago(long long formapagoid, const QDate& fecha);

// Halves to the even neighbour.
double RedondearFP(double v);

// VAT share of a card payment; unset when the invoice's NETO is 0.
std::optional<double> IvaTarjeta(double valor, double vrivaFactura, double netoFactura);

// Due date of a credit instalment.
QDate VencimientoCredito(const QDate& fecha, int plazo);

// The refusal before inserting ('I'), deleting ('D') or editing ('E') a payment-form line of an
// invoice, by the rules in order; empty when the action may go on. `informacion` tells the owner
// refusal (shown as information) from the others (warnings). The period lock and the right "642"
// show their own messages: they come back as the text "-".
QString RechazoAccionFormaPago(char accion, long long kardexid, bool* informacion = nullptr);

} // namespace ventas
