#pragma once

#include <QDialog>

class QComboBox;
class QGroupBox;
class QPushButton;

// Periods "00" to "13" by their names, index = period number.
QStringList nombresPeriodos();

// "Sucursal - Periodo": branch and period of the work after the login. The caller reads
// aceptado() once it closes.
class TfrmSucPer : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSucPer(QWidget* parent = nullptr);
    bool aceptado() const { return aceptado_; }

    QComboBox* cmbSucursal;
    QComboBox* cmbSucId;
    QComboBox* CBoxPeriodo;
    QPushButton* BtnAceptar;

public slots:
    void BtnAceptarClick();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    bool aceptado_ = false;
};

// "Período Actual": the period alone, from the main form.
class TPeriodo : public QDialog {
    Q_OBJECT
public:
    explicit TPeriodo(QWidget* parent = nullptr);
    QComboBox* CBoxPeriodo;
    QPushButton* BtnAceptar;
    QPushButton* BtnCancelar;

public slots:
    void BtnAceptarClick();

protected:
    void showEvent(QShowEvent* e) override;
};

// Stores the period (and the branch when branchId is not negative) as the company's last ones.
void grabarUltimos(const QString& periodo, int branchId);
