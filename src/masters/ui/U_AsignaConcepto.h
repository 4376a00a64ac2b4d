#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace masters {

// "Asignar Concepto NIIF": gives one NIIF concept to every auxiliary account below a parent account
// of the chart (CodigoCuenta); stays open for another assignment.
class TAsignaConcepto : public QDialog {
public:
    explicit TAsignaConcepto(QWidget* parent = nullptr);

    QString CodigoCuenta;

    QLineEdit* Edconcepto() const { return edConcepto_; }
    void BtnconceptoClick();
    void BtnAceptarClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* edConcepto_;
    QPushButton* btnAceptar_;
};

} // namespace masters
