#pragma once

#include "sales/U_DialogosVentas.h"

#include <QDialog>
#include <functional>

class QGroupBox;
class QLineEdit;
class QPushButton;

// The supervisor's sign-in dialog: caption and group text as the operation asks, user and password
// typed on the spot. It only collects them; the sales services check them and never log the
// supervisor in.
class TAutorizacion : public QDialog {
    Q_OBJECT
public:
    using Verificar = std::function<QString(const QString& usuario, const QString& clave)>;
    TAutorizacion(const QString& titulo, const QString& grupo, Verificar verificar, QWidget* parent = nullptr);

    QString UsuarioFirmado() const { return firmado_; }

    QGroupBox* GroupBox1;
    QLineEdit* EdUsuario;
    QLineEdit* EdPassWord;
    QPushButton* BtnAceptar;
    QPushButton* BtnCancelar;

public slots:
    void BtnAceptarClick();

private:
    Verificar verificar_;
    QString firmado_;
};

namespace sales {
// The Qt dialog behind the services' supervisor step.
class DialogoSupervisorQt : public DialogoSupervisor {
public:
    QString Firmar(const QString& titulo, const QString& grupo,
                   const std::function<QString(const QString&, const QString&)>& verificar) override;
};
} // namespace sales
