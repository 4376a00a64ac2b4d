#pragma once

#include "db/DataSet.h"

namespace masters {

// Datasets of the expense projections ("Proyección de Gastos"): the header over FONDOS, whose save
// rule reads the projection form's boxes, and its instalment lines over DEFONDOS; with the yearly
// total of a budget row.
class TDatosFondos {
public:
    TDatosFondos();

    db::DataSet TFondos;
    db::DataSet TDeFondos;

    // Opens the lines of a projection, ordered by their key.
    void AbrirCuotas(const QVariant& fondoid);
    // Yearly total of a budget row: the twelve monthly debits less the twelve monthly credits.
    static double TotalPresupuesto(const db::DataSet& fila);

private:
    void TFondosNewRecord(db::DataSet& ds);
    void TFondosBeforePost(db::DataSet& ds);
    bool recalcular_ = false;
};

TDatosFondos& DatosFondos();
bool hasDatosFondos();
void crearDatosFondos();
void destruirDatosFondos();

} // namespace masters
