#pragma once

#include <QString>

class TDatosF;

// The save rules of the combo datasets of the sales and inventory data module: TComboMat (the
// components of a combo item, owning form "TComboArt") and TPresuCombo (the combo budget of one
// document line, owning form "TPresuCombo"). New rows are inserted by statement, edited rows
// written back by statement and deleted by statement, each with its audit line.
namespace sales::combos {

// What the document form that opens the budget leaves for its audit lines.
struct ContextoPresupuesto {
    QString Documento;    // kind, prefix and number run together ("FV" + prefix + number)
    QString CodigoCombo;  // code of the line's combo item
};
ContextoPresupuesto& Contexto();

// The base statements the datasets are reopened on after an insert (each ends in a condition).
QString ConsultaComboMat();
QString ConsultaPresuCombo();

void EnlazarCombos(TDatosF& datos);

} // namespace sales::combos
