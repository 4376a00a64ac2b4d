#pragma once

#include "masters/ui/MaestraPatron.h"

class QLabel;
class QLineEdit;

namespace masters {

// "Cuentas Detalle Informes NIIF": the accounts that feed one line of a NIIF report. The opener
// gives the line's key; the save rules live with the NIIF datasets (CuentasNiif).
class TCuentaInforNIIF : public TMaestraPatron {
public:
    static DescriptorMaestra descriptor();
    explicit TCuentaInforNIIF(QWidget* parent = nullptr);

    // Reopens the accounts of that line (the form's show for it).
    void Abrir(const QString& linea);

    void Actualizalockup() override;
    void bbtnBuscarClick() override;
    void btnListaClick() override;
    void DBNavigatorClick(ui::DBNavigator::Button b) override;
    // The account picker (button or Space), only while inserting or editing.
    void BtnctapucClick();

protected:
    bool teclaDetalle(QWidget* w, int key, Qt::KeyboardModifiers mods) override;

private:
    QString linea_;
    QLineEdit* EdcodPuc_ = nullptr;
    QLabel* lbnombre_ = nullptr;
};

} // namespace masters
