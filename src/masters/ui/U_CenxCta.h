#pragma once

#include "masters/ui/MaestraPatron.h"

namespace masters {

// "Centros de Costo por Cuenta": the closing account of each cost centre for one auxiliary account
// (TPlanCuentas::PucidActual when the form shows), over TDatosC.TCiexcc, whose save rule reads
// EdCen1 and EdPuc1 and calls back Actualiza.
class TCenxCta : public TMaestraPatron {
public:
    explicit TCenxCta(QWidget* parent = nullptr);

    // The account whose rows the form edits (the chart's current account when it was opened).
    static int& PucidActual();

    void FormShow() override;
    void bbtnBuscarClick() override;
    void DBNavigatorClick(ui::DBNavigator::Button b) override;
    void Actualiza();

protected:
    void actualizarRutina(const QString& rutina) override;

private:
    void abrirCuenta();
};

} // namespace masters
