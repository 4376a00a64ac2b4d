#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace app {

// "Sucursal Origen": the branch whose item prices the current branch takes, and whether its
// existing price rows are updated.
class TImportarPrecioSuc : public QDialog {
public:
    explicit TImportarPrecioSuc(QWidget* parent = nullptr);

    QLineEdit* EdSuc = nullptr;
    QToolButton* BtnBuscarSuc = nullptr;
    QCheckBox* chkactualizar = nullptr;
    QPushButton* BtnAceptar = nullptr;
    QPushButton* Btncancelar = nullptr;

    // SUCID of the source branch; "-1" after cancel; empty when no code was typed or it names none.
    QString SucIdOrigen;
    bool ActualizarPrecios = false;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void reject() override;

private:
    void BtnAceptarClick();
    void BuscarSucursal();
};

} // namespace app
