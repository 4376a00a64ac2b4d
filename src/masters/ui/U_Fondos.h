#pragma once

#include "app/ui/KVR_MaestraMDCLX.h"
#include "services/U_DatosC_Patron.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace masters {

// "Proyección de Gastos": expense projections over the header TFondos and its instalment lines
// TDeFondos; computes the lines and posts and reverses the projection's voucher.
class TFrmFondos : public app::TfrmMaestraMD, public patron::FormaDuena {
public:
    explicit TFrmFondos(QWidget* parent = nullptr);
    ~TFrmFondos() override;

    void FormShow() override;
    void cboxBuscarClick() override;
    void cboxPeriodoClick() override;
    void bbtnBuscarClick() override;
    void btnListaClick() override;
    bool DBNavigatorBeforeAction(ui::DBNavigator::Button b) override;
    void DBNavigatorClick(ui::DBNavigator::Button b) override;

    void ActualizaLookup();
    void BtnCalcularClick();
    void btnAsentarClick();
    void btnReversarClick();
    // Payment date and value to accrue from the value, rate and instalments typed.
    void calcularPago();
    void EdCodPrefijoExit();

    // --- the owning form seen by the save rule
    QString Texto(const QString& control) const override;
    void Enfocar(const QString& control) override;
    void Actualizar(const QString& rutina) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void abrirCabecera(const QString& condicion, const QList<QPair<QString, QVariant>>& params, const QString& orden);
    void picker(const QString& control);
    void avisoFoco(const QString& texto);
    QString bloqueoCont() const;
    bool asentadaFila() const;

    QLineEdit* edPrefijo_;
    QLineEdit* edFecha_;
    QLabel* lblAsentada_;
    QLineEdit* edNit_;
    QLabel* lblNomTer_;
    QLineEdit* edValor_;
    QLineEdit* edTasa_;
    QLineEdit* edCuotas_;
    QLineEdit* edCtaD_;
    QLineEdit* edCtaC_;
    QString baseFiltro_;
    QList<QPair<QString, QVariant>> baseParams_;
    QString campo_;
    QString filtro_;
    std::unique_ptr<patron::FormaRegistrada> registro_;
};

} // namespace masters
