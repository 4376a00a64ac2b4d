#pragma once

#include "masters/ui/MaestraPatron.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QRadioButton;

namespace masters {

class TConcxClasificacion;

// "Conceptos": receivable and payable concepts over TDatosCar.TConcepto, with their accounts,
// withholding kind, tax types, extension concepts and banks; also the concept picker. The save
// rule of the dataset reads the lookup boxes of this form by their names.
class TConceptos : public TMaestraPatron {
public:
    explicit TConceptos(QWidget* parent = nullptr);
    ~TConceptos() override;

    void FormShow() override;
    void cboxBuscarClick() override;
    void bbtnBuscarClick() override;
    void btnListaClick() override;
    bool DBNavigatorBeforeAction(ui::DBNavigator::Button b) override;
    void DBNavigatorClick(ui::DBNavigator::Button b) override;
    void Actualizalockup() override;

    void cmbRetTipoClick();
    void chkexcluirmClick();
    void cmbPrioridadClick();
    void ConceptoporClasificacin1Click();

    // The side the record had when its edit began ("" after Insert).
    const QString& tipoAnterior() const { return tipoAnterior_; }

protected:
    QString siguienteControl(const QString& control) const override;
    bool teclaDetalle(QWidget* w, int key, Qt::KeyboardModifiers mods) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void construir();
    void vaciarLookup(const QString& control);
    void habilitarLookup(const QString& control, bool on);
    void mostrarRetIva(bool on);
    void refrescarMarcas();
    bool habilitado(const QString& control) const;

    QString tipoAnterior_;
    QGroupBox* grpTipo_ = nullptr;
    QRadioButton* rdIngreso_ = nullptr;
    QRadioButton* rdEgreso_ = nullptr;
    QButtonGroup* lado_ = nullptr;
    QComboBox* cmbRetTipo_ = nullptr;
    QComboBox* cmbPrioridad_ = nullptr;
    QCheckBox* chkSoloNiif_ = nullptr;
    QCheckBox* chkTipoTrans_ = nullptr;
    QCheckBox* chkExcluirm_ = nullptr;
    QCheckBox* chkCtaxPagar_ = nullptr;
    QGroupBox* grpBancos_ = nullptr;
    TConcxClasificacion* clasificacion_ = nullptr;
};

} // namespace masters
