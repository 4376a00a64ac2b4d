#pragma once

#include <QDialog>

class QCheckBox;

namespace db {
class DataSet;
}

namespace masters {

// "Configuración del Cheque": the printed positions (millimetres) of the cheque fields of the
// current bank, edited on the bank row itself and posted through the bank's save rule.
class TConfCheque : public QDialog {
public:
    explicit TConfCheque(QWidget* parent = nullptr);

    // Puts the current bank into edit and shows the dialog modally.
    void Mostrar();
    // What the dialog does when it appears (the bank row goes into edit).
    void FormShow();
    void BtnAceptarClick();
    void BtnCancelarClick();
    void BtnPredeterminadoClick();

protected:
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    db::DataSet& banco() const;
    QCheckBox* chkMesLetras_ = nullptr;
    bool cerrando_ = false;
};

} // namespace masters
