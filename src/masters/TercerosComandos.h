#pragma once

// The commands of the form of third parties without their screens: the last purchase and sale of
// a third party, the proposed split of its tax name, its ledger accounts for the fiscal year and
// the CRM calls of the contracts database.
#include "masters/Terceros.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace db {
class DataSet;
class Database;
}

namespace terceros {

// The last posted document of a kind ("FC" purchases, "FV" sales) of a third party in a branch,
// newest by date, prefix and number.
struct UltimoDocumento {
    bool hallado = false;
    QDate fecha;
    double valor = 0;
    QString numero;  // prefix and number
};
UltimoDocumento UltimoDocumentoTercero(db::Database& bd, long long terid, const QString& codcomp, int sucid);
// What a database keeps of it in the third party's own row (FECHULTCOM... or FECHULTVEN...).
UltimoDocumento UltimoGuardado(db::Database& bd, long long terid, bool compra);

// The four parts proposed for a tax name: by the count of its spaces, one word is the first name,
// two are first name and first surname, three add the second surname, four or more fill all four.
PartesNombre PropuestaNombreTributario(const QString& texto);

// The ledger statement of a third party for a fiscal year into `ds` (CODIGO, NOMBRE, SALINI,
// DEBITOS, CREDITOS, SALDO, NIT, NOMTER): opening vouchers (period "00") up to January 31 and the
// year's other vouchers, posted only. With a branch only its vouchers and, when given, only the
// quick-access accounts count, in code order; without one every branch, in name order.
void AbrirCuentasTercero(db::DataSet& ds, long long terid, int anio, std::optional<int> sucid,
                         const QStringList& cuentasRapidas);

// The calls of a third party in the contracts database open on `bd`, each with its latest
// follow-up line, into `ds`.
void AbrirHistorialCRM(db::DataSet& ds, const QString& nit);

} // namespace terceros
