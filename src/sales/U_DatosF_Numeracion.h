#pragma once

#include "sales/U_DatosF_Patrones.h"

#include <QString>

namespace docf {

// A new KARDEX header written with its number in the posting transaction: a typed number at or past
// the series' next one moves the series on (compared as text, as the counters are kept), a lower one
// leaves it. The series moves by compare-and-set, so two workstations never both move it; a refused
// insert or a clash rolls everything back. True when the header was written.
struct InsercionNumerada {
    QString alias = QStringLiteral("k");
    QString consulta;   // the list statement the header is reopened on; empty: reopened on the new row alone
    QString auditoria;  // audit line of the insert
    QString rutina;     // label refresh of the form
    QString duplicado;  // warning of a number already used
};
bool InsertarNumerado(db::DataSet& ds, const Documento& doc, const InsercionNumerada& ins);

} // namespace docf
