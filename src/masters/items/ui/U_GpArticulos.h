#pragma once

#include "masters/ui/MaestraPatron.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace masters {

// The item groups master "Grupos de Artículos" (three-level dotted codes), also the group picker of
// the item form and of the reports. The save rules live with the item datasets (TDatosF, U_DatosF_Grupos).
class TGpArticulos : public TMaestraPatron {
public:
    static DescriptorMaestra descriptor();
    explicit TGpArticulos(QWidget* parent = nullptr);
    ~TGpArticulos() override;

    void FormShow() override;
    void Actualizalockup() override;
    // Visibility of the third-level check boxes for a code (the one typed, on leaving the code).
    void visibilidadTercerNivel(const QString& codigo);

protected:
    QString siguienteControl(const QString& control) const override;

private:
    static bool modoRestaurante();
    static bool manejaDecreto();
    QCheckBox* chk(const char* nombre) const;
    QCheckBox* chkExcIva_ = nullptr;
    QCheckBox* chkInactivo_ = nullptr;
    QLabel* lbConsecutivo_ = nullptr;
    QLineEdit* edConsecutivo_ = nullptr;
};

} // namespace masters
