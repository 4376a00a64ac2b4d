#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

// The utility bill that restates the current receivables of one subscriber: the charges of its last
// sales document grouped by service, overdue and refinanced debts, late interest, the last
// payment, advances and the consumption history. Nothing is written or numbered.
namespace factura {

struct PeriodoHistoria {
    QString periodo;  // month name ("ENERO" or "ENE")
    QString clave;    // year and month
    double consumo = 0;
};

struct Factura {
    QMap<QString, QVariant> columnas;  // the bill row by column name
    QList<PeriodoHistoria> historia;   // the chart rows
};

// Builds the bill; nullopt after the message when a required setting is missing or the third party
// has no sales document.
bool ConstruirFactura(long long terid, Factura& f);
// Builds the bill, puts it in the shared QGeneral (row) and QInforme (history) and previews
// "RepF_FacturaCarActual.fr3". False when nothing was shown.
bool FacturaCarteraAct(long long terid);

// The bill's columns, in their order.
const QStringList& ColumnasFactura();

} // namespace factura
