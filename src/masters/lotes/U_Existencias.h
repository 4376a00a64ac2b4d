#pragma once

#include <QString>
#include <QStringList>

namespace db {
class DataSet;
}

// Where an item lies and how it moved: stock per warehouse of the current branch with the storage
// locations, the stock at another branch's database, the monthly totals, the available balance and
// the minimum and maximum of one warehouse. Each view is read with one statement.
namespace masters::existencias {

// Warehouse ids the stock views are limited to: the user's default warehouse (with
// "MOSTEXISTBODPRE" or the loaded flag "GEXISBODPRED") and the permitted ones (with "GEXISBODPERM");
// empty = every warehouse.
QStringList FiltroBodegas();

// Fills TDatosF.TExisBod for the item at the current branch (the item whose stock stands for a
// combo when "GREEMPCOMBOS" is on); without positive stock, the warehouse of the latest movement of
// the fiscal year that has a location for the item, with stock 0. Errors are shown as warnings.
void CargarExistenciaBodegas(const QString& matid);
// Fills TDatosF.TExisBodAnt from the synchronisation database ("SIN_SERVIDORSINCRONIZA",
// "SIN_RUTASINCRONIZA"), matching item and branch by code. False after "No se puede Conectar a ...".
bool CargarExistenciaRemota(const QString& matid);
// Fills TDatosF.TTotalesMes (all branches) and TTotalesMesSuc (current branch) for the item, in one
// warehouse (its rows of every branch summed) or, with an empty id, all of them.
void CargarTotalesMes(const QString& matid, const QString& bodid);
// The calculated running balances of a monthly totals dataset (installed by CargarTotalesMes).
void CalcularSaldosMes(db::DataSet& ds);

struct SaldoDisponible {
    double existencia = 0, porRecibir = 0, porDespachar = 0, disponible = 0;
    double factor = 1;  // wholesale divisor (1 when the item's FACTOR is 0)
};
SaldoDisponible CalcularSaldoDisponible(const QString& matid);

// The minimum and maximum of one warehouse of the current branch.
struct MinMax {
    double total = 0;
    QString minimo, maximo;  // as stored; empty when there is no row
};
MinMax LeerMinMax(const QString& matid, const QString& bodid);
// Empty minimum: nothing is saved (false). Texts may hold "," separators; an empty maximum counts 0.
// Updates the MATEXBOD row or inserts it. A text that is not a number is refused (false, `error`).
bool GrabarMinMax(const QString& matid, const QString& bodid, const QString& minimo, const QString& maximo, QString* error);

} // namespace masters::existencias
