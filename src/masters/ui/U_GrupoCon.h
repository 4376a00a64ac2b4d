#pragma once

#include "masters/ui/MaestraPatron.h"

namespace masters {

// "Grupo de Conceptos": the concept groups over TDatosCar.TGrupoCon; also the group picker.
class TGrupoCon : public TMaestraPatron {
public:
    explicit TGrupoCon(QWidget* parent = nullptr);

    // Every group, ordered by the code.
    void ConsxDef();
    bool DBNavigatorBeforeAction(ui::DBNavigator::Button b) override;
    void DBNavigatorClick(ui::DBNavigator::Button b) override;

protected:
    void actualizarRutina(const QString& rutina) override;
};

} // namespace masters
