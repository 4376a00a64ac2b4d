#pragma once

// The mail dialogs of the shared services: the message that asks a third party to confirm its
// data ("Contenido del E-Mail") and the mail login ("Inicio de Sesión Mail") the senders ask for
// when the settings give no complete account.
#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TGlobalC;

namespace services {

// A text kept in settings of `largo` characters each: the pieces, the first `piezas` only.
QStringList PartirTexto(const QString& texto, int piezas, int largo);
// A subject or recipient as the mail takes it: one line.
QString UnaLinea(const QString& texto);

// What the message shows of the third party.
struct DatosVerificacion {
    QString nittri, nombre, direccion, telefono, email, representante;
};

class TContVerEmail : public QDialog {
public:
    explicit TContVerEmail(QWidget* parent = nullptr);
    void FormShow(const DatosVerificacion& datos);
    void BtnAceptarClick();

    QPlainTextEdit* EdEncab() const { return encabezado_; }
    QPlainTextEdit* EdPiePag() const { return pie_; }
    QLineEdit* edasunto() const { return asunto_; }
    QLabel* LblCuerpo() const { return cuerpo_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QPlainTextEdit *encabezado_, *pie_;
    QLineEdit* asunto_;
    QLabel* cuerpo_;
    QString email_;
};

class TUserPassEmail : public QDialog {
public:
    explicit TUserPassEmail(QWidget* parent = nullptr);
    void FormShow();
    void EdUsuarioExit();
    void BtnAceptarClick();
    void BtnCancelarClick();
    // The login typed, trimmed; `cancelado` when the user cancelled.
    QString usuario, clave, remitente;
    bool cancelado = true;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void tomar();
    QLineEdit *usuario_, *clave_, *correo_;
    bool cerrado_ = false;
};

// Makes TUserPassEmail the services' mail login dialog (TGlobalC::PedirLoginCorreo).
void InstalarLoginCorreo(TGlobalC& g);

} // namespace services
