#pragma once

#include "masters/ui/MaestraPatron.h"

namespace masters {

// "Conceptos NIIF": the NIIF concepts over TDatosC.TGrupoConNIIF; also a picker of concept codes.
class TGrupoConNIIF : public TMaestraPatron {
public:
    explicit TGrupoConNIIF(QWidget* parent = nullptr);

    // Every concept, ordered by the code.
    void ConsxDef();
    void DBNavigatorClick(ui::DBNavigator::Button b) override;

protected:
    void actualizarRutina(const QString& rutina) override;
};

} // namespace masters
