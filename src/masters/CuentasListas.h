#pragma once

#include <QString>
#include <QStringList>

// The fixed lists of the chart-of-accounts form: the lines of the tax returns an account can be
// tied to, and the codes they store.
namespace masters::cuentas {

enum class Declaracion { Iva, RetFuente, RetIca, Regcon };

// The items of a return's list, the empty item first.
const QStringList& Items(Declaracion d);
// The code an item stores: the digits before the first "-" (VAT, withholding), before the "."
// (ICA withholding), the first character ("Formato 2276"); empty for the empty item.
QString CodigoItem(const QString& item, Declaracion d);
// The item showing a stored code: 0 for an empty code, -1 for a code not in the list.
int IndiceCodigo(const QString& codigo, Declaracion d);

} // namespace masters::cuentas
