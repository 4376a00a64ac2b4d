#pragma once

#include "masters/ui/MaestraPatron.h"

class QCheckBox;
class QLineEdit;
class QWidget;

namespace masters {

// The warehouses master "Bodegas", also the warehouse picker of the whole system: a chosen code
// comes back in TGlobalC::CodigoSeleccionado. The save rules live in TDatosI (U_ReglasBodega).
class TBodegas : public TMaestraPatron {
public:
    static DescriptorMaestra descriptor();
    explicit TBodegas(QWidget* parent = nullptr);

    QWidget* PImp() const { return pImp_; }

    void FormShow() override;

protected:
    QString siguienteControl(const QString& control) const override;

private:
    void mostrarRuta();
    QLineEdit* dbDescripcion_ = nullptr;
    QCheckBox* chkTemp_ = nullptr;
    QWidget* pImp_ = nullptr;
};

} // namespace masters
