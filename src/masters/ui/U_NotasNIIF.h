#pragma once

#include "masters/ui/MaestraPatron.h"

namespace masters {

// "Revelaciones - Notas NIIF": the notes of the NIIF statements over TDatosC.TNotasNIIF, each with
// its NIIF concept shown by code in EdConceptoNIIF (read back by the save rule).
class TNotasNIIF : public TMaestraPatron {
public:
    explicit TNotasNIIF(QWidget* parent = nullptr);

    void FormShow() override;
    void DBNavigatorClick(ui::DBNavigator::Button b) override;
    // The concept editor from the note's concept.
    void Act_Lookup() { Actualizalockup(); }

protected:
    bool teclaDetalle(QWidget* w, int key, Qt::KeyboardModifiers mods) override;
};

} // namespace masters
