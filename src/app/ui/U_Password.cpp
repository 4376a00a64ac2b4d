#include "app/ui/U_Password.h"

#include "app/LoginCheck.h"
#include "services/U_GlobalC.h"

#include "dialogs/Dialogs.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit* edit(const char* name, QWidget* parent, bool masked)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    if (masked)
        e->setEchoMode(QLineEdit::Password);
    return e;
}

QPushButton* buttonPassword(const char* name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Closing the dialog while the user box has the focus makes it lose the focus, which must not run
// this dialog's handler once its own part is gone.
TPassword::~TPassword()
{
    EdUsuario->disconnect(this);
}

TPassword::TPassword(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TPassword"));
    setWindowTitle(QStringLiteral("Inicio de Sesión"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowTitleHint);
    setStyleSheet(QStringLiteral("QGroupBox, QLineEdit { background: white; } QGroupBox::title { color: teal; }"));

    GroupBox1 = new QGroupBox(QStringLiteral("Acceso a Ledgora "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    EdUsuario = edit("EdUsuario", GroupBox1, false);
    EdUsuario->setMaxLength(10);
    EdPassWord = edit("EdPassWord", GroupBox1, true);
    LblEmpresa = new QLabel(GroupBox1);
    LblEmpresa->setObjectName(QStringLiteral("LblEmpresa"));
    auto* form1 = new QFormLayout(GroupBox1);
    form1->addRow(QStringLiteral("Empresa"), LblEmpresa);
    form1->addRow(QStringLiteral("Usuario"), EdUsuario);
    form1->addRow(QStringLiteral("Contraseña"), EdPassWord);

    GroupBox2 = new QGroupBox(QStringLiteral("Cambiar Contraseña"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    EdClavNue = edit("EdClavNue", GroupBox2, true);
    EdClavConf = edit("EdClavConf", GroupBox2, true);
    auto* form2 = new QFormLayout(GroupBox2);
    form2->addRow(QStringLiteral("Nueva Contraseña"), EdClavNue);
    form2->addRow(QStringLiteral("Confirmación"), EdClavConf);

    BtnAceptar = buttonPassword("BtnAceptar", QStringLiteral("Aceptar"), this);
    BtnCancelar = buttonPassword("BtnCancelar", QStringLiteral("Cancelar"), this);
    btnCambContra = buttonPassword("btnCambContra", QStringLiteral("Ca&mbiar"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnCambContra);
    buttons->addStretch();
    buttons->addWidget(BtnAceptar);
    buttons->addWidget(BtnCancelar);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2);
    layout->addLayout(buttons);
    GroupBox2->hide();

    // Login names are upper case whatever is typed.
    connect(EdUsuario, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int pos = EdUsuario->cursorPosition();
        EdUsuario->setText(t.toUpper());
        EdUsuario->setCursorPosition(pos);
    });
    connect(EdUsuario, &QLineEdit::returnPressed, this, [this] { EdPassWord->setFocus(); });
    connect(EdUsuario, &QLineEdit::editingFinished, this, &TPassword::EdUsuarioExit);
    connect(EdPassWord, &QLineEdit::returnPressed, this, [this] {
        if (GroupBox2->isVisible())
            EdClavNue->setFocus();
        else
            BtnAceptarClick();
    });
    connect(EdClavNue, &QLineEdit::returnPressed, this, [this] { EdClavConf->setFocus(); });
    connect(EdClavConf, &QLineEdit::returnPressed, this, &TPassword::BtnAceptarClick);
    connect(BtnAceptar, &QPushButton::clicked, this, &TPassword::BtnAceptarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TPassword::reject);
    connect(btnCambContra, &QPushButton::clicked, this, &TPassword::btnCambContraClick);
}

void TPassword::CambiarContrasena(int mostrar)
{
    GroupBox2->setVisible(mostrar == 1);
    if (mostrar != 1) {
        EdClavNue->clear();
        EdClavConf->clear();
    }
    adjustSize();
}

void TPassword::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TPassword::FormShow()
{
    debeCambiar_ = false;
    CambiarContrasena(0);
    GlobalC().UsuarioId.clear();
    LblEmpresa->setText(GlobalC().NombreEmpresa);
    EdPassWord->clear();
    if (EdUsuario->isEnabled()) {
        EdUsuario->clear();
        EdUsuario->setFocus();
    } else {
        EdPassWord->setFocus();
    }
}

void TPassword::EdUsuarioExit()
{
    debeCambiar_ = false;
    CambiarContrasena(0);
    if (EdUsuario->text().isEmpty())
        return;
    if (app::claveVencida(EdUsuario->text())) {
        debeCambiar_ = true;
        btnCambContraClick();
    }
}

void TPassword::btnCambContraClick()
{
    CambiarContrasena(1);
    EdClavNue->setFocus();
    if (debeCambiar_) {
        dialogs::current().warning(QStringLiteral("Por Criterios del Administrador Debe Actualizar su Contraseña"));
        EdPassWord->setFocus();
    }
}

void TPassword::BtnAceptarClick()
{
    app::LoginInput in;
    in.usuario = EdUsuario->text();
    in.clave = EdPassWord->text();
    in.nueva = EdClavNue->text();
    in.confirmacion = EdClavConf->text();
    in.cambioVisible = !GroupBox2->isHidden();
    in.debeCambiar = debeCambiar_;
    const app::LoginOutcome out = app::aceptarLogin(in);
    if (out.ok) {
        accept();
        return;
    }
    dialogs::current().warning(out.mensaje);
    switch (out.foco) {
    case app::LoginFocus::Usuario: EdUsuario->setFocus(); break;
    case app::LoginFocus::Clave: EdPassWord->setFocus(); break;
    case app::LoginFocus::Nueva: EdClavNue->setFocus(); break;
    case app::LoginFocus::Confirmacion: EdClavConf->setFocus(); break;
    case app::LoginFocus::None: break;
    }
}

void TPassword::reject()
{
    GlobalC().UsuarioId.clear();
    QDialog::reject();
}
