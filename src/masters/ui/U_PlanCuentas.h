#pragma once

#include "masters/ui/MaestraPatron.h"

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace masters {

// "Plan Unico de Cuentas": the chart of accounts over TDatosC.TPlanCuentas, whose save rule checks
// and writes what this form shows (codes, combos, related accounts and concept links). Opened by
// "Plan de Cuentas" (menus, Ctrl+T, toolbar) and, modally, as the account picker of other forms: it
// opens on the accounts that begin with TGlobalC.FiltroCuenta, or on the account "1".
class TPlanCuentas : public TMaestraPatron {
public:
    explicit TPlanCuentas(QWidget* parent = nullptr);
    ~TPlanCuentas() override;

    void FormShow() override;
    void bbtnBuscarClick() override;
    void btnListaClick() override;
    bool DBNavigatorBeforeAction(ui::DBNavigator::Button b) override;
    void DBNavigatorClick(ui::DBNavigator::Button b) override;
    void Actualizalockup() override;
    // Combos and the level of the current account from the record.
    void Actualizarcmb();
    // "Asumida" only for the withholding types "Retención en la Fuente" and "Retención CREE".
    void vlrasumida();
    // Shows the controls of a parent or an auxiliary account for the code in EdCampo1.
    void aplicarNivel(bool desdeCodigo);
    void chkManTerClick();

    // Popup commands on the current account.
    void Saldos1Click();                       // "Movimiento Total por mes"
    void CuentasdeCierreporCCosto1Click();     // "Cuentas de Cierre por C. Costo"
    void AsignarConceptoNIF1Click();           // "Asignar Concepto NIF"
    bool popMenuPopup() override;

    int PucidActual = 0;  // handed to the closing-accounts form

    // The next showing lists that account alone (a code field's picker, positioned on its code);
    // it also holds when the form is made by that showing.
    static void Posicionar(const QString& codigo);

    // Combo entries and the codes they store (the withholding type, class and ledgers).
    static const QStringList& itemsRetTipo();
    static QString codigoRetTipo(int indice);

protected:
    void actualizarRutina(const QString& rutina) override;
    void mostrarRegistro() override
    {
        Actualizarcmb();
        Actualizalockup();
    }
    QString siguienteControl(const QString& control) const override;
    bool teclaDetalle(QWidget* w, int key, Qt::KeyboardModifiers mods) override;
    void showEvent(QShowEvent* event) override;

private:
    void construir();
    void abrirPrefijo(const QString& prefijo, const QString& orden);
    void escribirCombo(QComboBox* combo);
    void heredarConcDian();
    void crearPopup();
    QAction* cierreCC_ = nullptr;
    // The forms the popup commands show, made on first use; windows of their own (not children,
    // so this form's keys stay its own).
    std::unique_ptr<QWidget> cenxCta_;
    std::unique_ptr<QWidget> asigna_;

    QWidget* pnHomologo_;
    QWidget* pnDian_;
    QWidget* pnAux_;
    QWidget* pnarea_;
    QWidget* pnCCDepDB_;
    QWidget* pnCCDepCr_;
    QLabel* lblCtaMayor_;
    QLabel* lblCtaMayorTitulo_;
    QLineEdit* dbNombre_;
    QCheckBox* chkInactiva_;
    QCheckBox* chkManTer_;
    QCheckBox* chkAsumida_;
    QCheckBox* chkRetenciones_;
    QComboBox* cmbRetTipo_;
    QComboBox* cmbTipoSal_;
    QComboBox* cmbTipoCuenta_;
    QComboBox* cmbIva_;
    QComboBox* cmbRetFuente_;
    QComboBox* cmbRetIca_;
    QComboBox* cmbRegcon_;
    QTabWidget* paginas_;
    bool llenando_ = false;
    bool nombreMayusculas_ = false;
    QString codigoEdicion_;  // code when the edit began, "" outside an edit
};

} // namespace masters
