#include "sales/ui/U_AutorizacionSupervisor.h"

#include "dialogs/Dialogs.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TAutorizacion::TAutorizacion(const QString& titulo, const QString& grupo, Verificar verificar, QWidget* parent)
    : QDialog(parent)
    , verificar_(std::move(verificar))
{
    setObjectName(QStringLiteral("TAutorizacion"));
    setWindowTitle(titulo);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint);

    GroupBox1 = new QGroupBox(grupo, this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    EdUsuario = new QLineEdit(GroupBox1);
    EdUsuario->setObjectName(QStringLiteral("EdUsuario"));
    EdUsuario->setMaxLength(10);
    EdUsuario->setEnabled(true);
    EdPassWord = new QLineEdit(GroupBox1);
    EdPassWord->setObjectName(QStringLiteral("EdPassWord"));
    EdPassWord->setEchoMode(QLineEdit::Password);
    auto* form = new QFormLayout(GroupBox1);
    form->addRow(QStringLiteral("Usuario"), EdUsuario);
    form->addRow(QStringLiteral("Contraseña"), EdPassWord);

    BtnAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    BtnAceptar->setObjectName(QStringLiteral("BtnAceptar"));
    BtnAceptar->setDefault(true);
    BtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BtnAceptar);
    botones->addWidget(BtnCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(botones);

    // Login names are upper case whatever is typed.
    connect(EdUsuario, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int pos = EdUsuario->cursorPosition();
        EdUsuario->setText(t.toUpper());
        EdUsuario->setCursorPosition(pos);
    });
    connect(BtnAceptar, &QPushButton::clicked, this, &TAutorizacion::BtnAceptarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    EdUsuario->setFocus();
}

void TAutorizacion::BtnAceptarClick()
{
    const QString usuario = EdUsuario->text().trimmed().toUpper();
    const QString rechazo = verificar_ ? verificar_(usuario, EdPassWord->text()) : QStringLiteral("Password Incorrecto!!!");
    if (!rechazo.isEmpty()) {
        // the password is typed again; it is never shown back
        EdPassWord->clear();
        dialogs::current().warning(rechazo);
        (rechazo.startsWith(QLatin1String("Password")) ? EdPassWord : EdUsuario)->setFocus();
        return;
    }
    firmado_ = usuario;
    EdPassWord->clear();
    accept();
}

namespace sales {

QString DialogoSupervisorQt::Firmar(const QString& titulo, const QString& grupo,
                                    const std::function<QString(const QString&, const QString&)>& verificar)
{
    TAutorizacion dialogo(titulo, grupo, verificar, QApplication::activeWindow());
    if (dialogo.exec() != QDialog::Accepted)
        return QString();
    return dialogo.UsuarioFirmado();
}

} // namespace sales
