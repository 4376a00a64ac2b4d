#pragma once

#include "masters/ui/MaestraPatron.h"

namespace masters {

// The item accounting groups master "Grupo Contable de Artículos": the accounts and concepts the
// postings use for an item's lines, each typed as a code with its picker. Also the accounting group
// picker of the item form. The save rule (TDatosF, U_DatosF_Grupos) turns the codes into ids.
class TGContableArt : public TMaestraPatron {
public:
    static DescriptorMaestra descriptor();
    explicit TGContableArt(QWidget* parent = nullptr);

    void btnListaClick() override;

protected:
    QString siguienteControl(const QString& control) const override;
    void actualizarRutina(const QString& rutina) override;
};

} // namespace masters
