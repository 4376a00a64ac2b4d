#pragma once

#include "masters/ui/MaestraPatron.h"

class QCheckBox;
class QLineEdit;

namespace masters {

// "Estructura Estado de Resultado Integral": the rows of the NIIF comprehensive income statement,
// each one NIIF concept or concepts joined by "+" or "-" (accumulating rows).
class TEstructuraResulIntegral : public TMaestraPatron {
public:
    explicit TEstructuraResulIntegral(QWidget* parent = nullptr);

    void Actualizalockup() override;
    void btnListaClick() override;
    void btnExportaClick() override;
    void DBNavigatorClick(ui::DBNavigator::Button b) override;
    // Appends a picked concept code to the concepts editor (insert or edit only).
    void bTnConceptoNiifClick();

protected:
    bool teclaDetalle(QWidget* w, int key, Qt::KeyboardModifiers mods) override;

private:
    QCheckBox* acumula_;
    QLineEdit* conceptos_;
};

} // namespace masters
