#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The login dialog "Inicio de Sesión": created once and shown for every login, change of user or
// supervisor sign-in. An empty GlobalC().UsuarioId after it closes means nobody signed in.
class TPassword : public QDialog {
    Q_OBJECT
public:
    explicit TPassword(QWidget* parent = nullptr);
    ~TPassword() override;

    // 1 shows the change group, any other value hides and empties it.
    void CambiarContrasena(int mostrar);

    QLineEdit* EdUsuario;
    QLineEdit* EdPassWord;
    QLineEdit* EdClavNue;
    QLineEdit* EdClavConf;
    QGroupBox* GroupBox1;
    QGroupBox* GroupBox2;
    QPushButton* BtnAceptar;
    QPushButton* BtnCancelar;
    QPushButton* btnCambContra;
    QLabel* LblEmpresa;

public slots:
    void BtnAceptarClick();
    void btnCambContraClick();
    void EdUsuarioExit();
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormShow();
    bool debeCambiar_ = false;
};
