#pragma once

#include "masters/ui/MaestraPatron.h"

class QCheckBox;
class QComboBox;

namespace masters {

// "Conceptos SARLAFT": the SARLAFT concepts over TDatosC.TconceSARLAFT; "00" is the system concept.
// Also the chart's picker of a concept.
class TConceSARLAFT : public TMaestraPatron {
public:
    explicit TConceSARLAFT(QWidget* parent = nullptr);

    void bbtnBuscarClick() override;
    void btnListaClick() override;
    void DBNavigatorClick(ui::DBNavigator::Button b) override;
    // The nature combo from the stored nature of the current concept.
    void Actualizar();

private:
    QCheckBox* acumulado_;
    QComboBox* naturaleza_;
};

} // namespace masters
