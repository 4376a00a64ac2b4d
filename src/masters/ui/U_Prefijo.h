#pragma once

#include "masters/ui/MaestraPatron.h"

#include <functional>
#include <memory>

class QComboBox;
class QGroupBox;
class QTabWidget;

namespace net {
class HttpClient;
}

namespace masters {

class TConfiPosPrefijo;
class TConfiPosPrefijoCar;

// "Prefijos de Documentos": the document series with their print formats, payment forms, arrears
// block, resolution and electronic-invoicing data, on DatosC().TPrefijo. The format combos, the
// unbound check boxes, the debtors account, the warehouse and the masked technical key are filled by
// the lookup refresh and written back by the dataset's save rule.
class TPrefijo : public TMaestraPatron {
public:
    explicit TPrefijo(QWidget* parent = nullptr);
    ~TPrefijo() override;

    void bbtnBuscarClick() override;
    bool DBNavigatorBeforeAction(ui::DBNavigator::Button b) override;
    void DBNavigatorClick(ui::DBNavigator::Button b) override;
    void Actualizalockup() override;
    int ItemElegido(const QString& combo) const override;
    bool Visible(const QString& control) const override;

    void btnconfigClick();
    void btnconfRCClick();
    void BtnAdicionalClick();
    void BtnFormaPagoClick();
    void DBPreFactPVExit();
    void DBChkFactElectClick();
    void LimpiarCamposFEL();
    void DBPrefijoFEExit();
    void DBResolucionExit();
    void cmbTipoFacturacionChange();

    // The HTTP client of the technical-key lookup (tests put one with their own trust here).
    std::function<std::unique_ptr<net::HttpClient>()> clienteHttp;

    TConfiPosPrefijo* dialogoFactura() const { return confFactura_.get(); }
    TConfiPosPrefijoCar* dialogoRecibo() const { return confRecibo_.get(); }

private:
    void habilitarConfigurar();
    void habilitarFel(bool edicion);
    void ponerCampo(const QString& campo, const QVariant& valor);

    QTabWidget* paginas_;
    QGroupBox* grupoFel_;
    std::unique_ptr<TConfiPosPrefijo> confFactura_;
    std::unique_ptr<TConfiPosPrefijoCar> confRecibo_;
    bool cargando_ = false;
};

} // namespace masters
