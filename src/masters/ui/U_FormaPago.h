#pragma once

#include "masters/ui/MaestraPatron.h"

#include <memory>

namespace masters {

class TTasaCambio;

// "Formas de Pago" on DatosF().TFormaPago: type radios, bank, concepts, third party and means of
// payment by code, and the flags the save rule of the sales data module reads. Its popup menu opens
// the exchange rates of a foreign-currency payment form.
class TFormaPago : public TMaestraPatron {
public:
    explicit TFormaPago(QWidget* parent = nullptr);
    ~TFormaPago() override;

    bool DBNavigatorBeforeAction(ui::DBNavigator::Button b) override;
    void DBNavigatorClick(ui::DBNavigator::Button b) override;
    void Actualizalockup() override;
    bool Marcado(const QString& control) const override;
    bool Visible(const QString& control) const override;
    void btnListaClick() override;
    void asasdeCambio1Click();
    TTasaCambio* tasas() const { return tasas_.get(); }

protected:
    void showEvent(QShowEvent* e) override;
    QString siguienteControl(const QString& control) const override;

private:
    void tipoClick(int tipo);
    void bloquear(bool tipos, bool descripcion);
    std::unique_ptr<TTasaCambio> tasas_;
};

// "Tasas de Cambio Forma de Pago ...": the dated rates of the current payment form (DatosF().TDeFPTasa,
// the detail of the payment forms).
class TTasaCambio : public TMaestraPatron {
public:
    explicit TTasaCambio(QWidget* parent = nullptr);
    void bbtnBuscarClick() override;
    void DBNavigatorClick(ui::DBNavigator::Button b) override;
};

} // namespace masters
