#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// The invoice list of the sales invoice form: its fixed conditions with bound values and the one
// statement that brings each invoice with its customer, seller, ship-to party and order numbers.
namespace ventas {

using Parametros = QList<QPair<QString, QVariant>>;

struct Condicion {
    QString sql;  // " AND ..." on the alias K of KARDEX
    Parametros params;
};

// Branch, kind "FV", the user's prefixes (the allowed-prefix list when the user has one, else the
// codes of GCADPREFIJOS+user), the excluded prefixes of GCADEXCPREFACT+user and, with GFILVENTUSU,
// the user's own invoices unless he holds "ADM" or "XB4".
Condicion FiltroLista();

// Period selector: 0 all periods, 1 the current period, 2 today.
enum class PeriodoLista { Todos = 0, Actual = 1, Hoy = 2 };
Condicion FiltroPeriodo(PeriodoLista periodo, const QDate& hoy);

// The list statement with the given conditions, ordered by `orden` (prefix and number by default).
QString ConsultaLista(const QString& condiciones, const QString& orden = QStringLiteral("K.CODPREFIJO, K.NUMERO"));

// The user's invoicing lock date (GADFECBLOQ+user): true when `fecha` falls on or before it.
bool FechaBloqueadaUsuario(const QDate& fecha);

// Renumbers an invoice, its receivable documents and its vouchers together in one transaction, after
// the audit line (operation "981"); false after "Aborta Transaccion " and the error, nothing changed.
bool CambiarNumeroFactura(long long kardexid, const QString& nuevo);

} // namespace ventas
