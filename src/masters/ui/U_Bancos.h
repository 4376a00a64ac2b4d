#pragma once

#include "masters/ui/MaestraPatron.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace masters {

class TConfCheque;

// "Bancos": banks and cash accounts over TDatosCar.TBanco, with their ledger account, cheque
// range, voucher format, allowed branches and card data; opens the cheque layout and the monthly
// totals of the bank's account. Also the bank picker.
class TBancos : public TMaestraPatron {
public:
    explicit TBancos(QWidget* parent = nullptr);
    ~TBancos() override;

    bool DBNavigatorBeforeAction(ui::DBNavigator::Button b) override;
    void DBNavigatorClick(ui::DBNavigator::Button b) override;
    void Actualizalockup() override;
    void btnListaClick() override;
    int ItemElegido(const QString& combo) const override;

    void chkValSalContClick();
    void BtnConfchequeClick();
    void Movimientototalpormes1Click();
    // The cheque layout dialog (made on first use).
    TConfCheque* confCheque();

protected:
    bool teclaDetalle(QWidget* w, int key, Qt::KeyboardModifiers mods) override;

private:
    QComboBox* cmbTipoEgreso_ = nullptr;
    QCheckBox* chkValSalCont_ = nullptr;
    QPushButton* btnConfcheque_ = nullptr;
    TConfCheque* confCheque_ = nullptr;
};

} // namespace masters
