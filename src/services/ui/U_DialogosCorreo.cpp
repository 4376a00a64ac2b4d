#include "services/ui/U_DialogosCorreo.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace services {

namespace {

const char* const kDominioCorreo = "gmail.com";

QString leerPiezasCorreo(const char* clave, int piezas)
{
    QString r;
    for (int i = 1; i <= piezas; ++i)
        r += GlobalC().LeerVariable(QString::fromLatin1(clave) + QString::number(i));
    return r;
}

void grabarPiezasCorreo(const char* clave, const QString& texto, int piezas)
{
    const QStringList p = PartirTexto(texto, piezas, 100);
    for (int i = 0; i < piezas; ++i)
        GlobalC().GrabarVariable(QString::fromLatin1(clave) + QString::number(i + 1), p.value(i));
}

} // namespace

QStringList PartirTexto(const QString& texto, int piezas, int largo)
{
    QStringList r;
    for (int i = 0; i < piezas; ++i)
        r << texto.mid(i * largo, largo);
    return r;
}

QString UnaLinea(const QString& texto)
{
    QString t = texto;
    t.remove(QLatin1Char('\r'));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

// ------------------------------------------------------------------ data confirmation message

TContVerEmail::TContVerEmail(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TContVerEmail"));
    setWindowTitle(QStringLiteral("Contenido del E-Mail"));
    auto* v = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    encabezado_ = new QPlainTextEdit(this);
    encabezado_->setObjectName(QStringLiteral("EdEncab"));
    f->addRow(QStringLiteral("Encabezado"), encabezado_);
    cuerpo_ = new QLabel(this);
    cuerpo_->setObjectName(QStringLiteral("LblCuerpo"));
    f->addRow(QStringLiteral("Cuerpo"), cuerpo_);
    asunto_ = new QLineEdit(this);
    asunto_->setObjectName(QStringLiteral("edasunto"));
    asunto_->setMaxLength(80);
    f->addRow(QStringLiteral("Asunto"), asunto_);
    pie_ = new QPlainTextEdit(this);
    pie_->setObjectName(QStringLiteral("EdPiePag"));
    f->addRow(QStringLiteral("Pie de Pagina"), pie_);
    v->addLayout(f);
    auto* h = new QHBoxLayout;
    auto* enviar = new QPushButton(QStringLiteral("Enviar"), this);
    enviar->setObjectName(QStringLiteral("BtnAceptar"));
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("BtnCancelar"));
    h->addWidget(enviar);
    h->addWidget(cancelar);
    v->addLayout(h);
    connect(enviar, &QPushButton::clicked, this, [this] { BtnAceptarClick(); });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    for (QWidget* w : {static_cast<QWidget*>(encabezado_), static_cast<QWidget*>(pie_), static_cast<QWidget*>(asunto_)})
        w->installEventFilter(this);
}

bool TContVerEmail::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (tecla == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
        return false;
    if (objeto == asunto_) {
        pie_->setFocus();
        return true;
    }
    // In a memo Enter moves on only from its very start; elsewhere it starts a line.
    auto* memo = qobject_cast<QPlainTextEdit*>(objeto);
    if (memo && memo->textCursor().position() == 0) {
        if (memo == encabezado_)
            asunto_->setFocus();
        else
            findChild<QPushButton*>(QStringLiteral("BtnAceptar"))->setFocus();
        return true;
    }
    return false;
}

void TContVerEmail::FormShow(const DatosVerificacion& d)
{
    TGlobalC& g = GlobalC();
    QString encabezado = leerPiezasCorreo("GVEREMAILENCAB", 6);
    QString pie = leerPiezasCorreo("GVEREMAILPIEPAG", 4);
    const QString asunto = g.LeerVariable(QStringLiteral("GASUNTOTERCERO") + g.NombreUsuario);
    asunto_->setText(asunto.trimmed().isEmpty() ? QStringLiteral("Verificación de Datos KVR SAS") : asunto);
    if (encabezado.trimmed().isEmpty()) {
        QString ciudad;
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("SELECT CIUDAD FROM SUCURSAL WHERE SUCID = :S"));
        q.setParam(QStringLiteral("S"), g.SucursalActual);
        q.open();
        if (!q.eof())
            ciudad = q.field(0).asString().trimmed();
        const QString salto = QStringLiteral("\r\n");
        encabezado = salto.repeated(2) + QLocale().toString(QDate::currentDate(), QLocale::ShortFormat) +
                     QStringLiteral(", ") + ciudad + salto.repeated(3) + QStringLiteral("Cordial Saludo:") +
                     salto.repeated(4) +
                     QStringLiteral("Su informacion ha sido registrada en las Bases de Datos de Nuestros Sistemas para efectos "
                                    "de Facturación o Mercadeo, solicitamos por favor confirmar la veracidad de esta informacion "
                                    "reenviando este E-Mail con la corrección de los siguientes datos en caso de no ser "
                                    "los correctos: ") +
                     salto;
    }
    if (pie.trimmed().isEmpty())
        pie = QStringLiteral("\r\nAgradecemos la atención prestada.\r\n\r\n\r\n\r\nAtte.\r\n\r\n\r\n\r\n") + g.NombreEmpresa;
    encabezado_->setPlainText(encabezado);
    pie_->setPlainText(pie);
    cuerpo_->setText(QStringList{QStringLiteral("          Nit:                 ") + d.nittri,
                                 QStringLiteral("          Nombre:              ") + d.nombre,
                                 QStringLiteral("          Direccion:           ") + d.direccion,
                                 QStringLiteral("          Telefono:            ") + d.telefono,
                                 QStringLiteral("          E-Mail:              ") + d.email,
                                 QStringLiteral("          Representante Legal: ") + d.representante}
                         .join(QStringLiteral("\r\n")));
    email_ = d.email;
}

void TContVerEmail::BtnAceptarClick()
{
    TGlobalC& g = GlobalC();
    const QString texto = encabezado_->toPlainText() + cuerpo_->text() + pie_->toPlainText();
    // The subject and the address are one line each: a line break would add mail headers.
    const QString asunto = UnaLinea(asunto_->text());
    bool enviado = false;
    try {
        enviado = !UnaLinea(email_).trimmed().isEmpty() && g.EnviaEmail(UnaLinea(email_).trimmed(), asunto, texto, {});
    } catch (const std::exception&) {
        enviado = false;
    }
    if (enviado)
        dialogs::current().information(QStringLiteral("Mensaje enviado."));
    else
        dialogs::current().warning(QStringLiteral("El mensaje no ha sido enviado por problemas de conexión, por favor "
                                                  "intente enviar el Email mas tarde."));
    grabarPiezasCorreo("GVEREMAILENCAB", encabezado_->toPlainText(), 6);
    grabarPiezasCorreo("GVEREMAILPIEPAG", pie_->toPlainText(), 4);
    g.GrabarVariable(QStringLiteral("GASUNTOTERCERO") + g.NombreUsuario, asunto);
    accept();
}

// ------------------------------------------------------------------ mail login

TUserPassEmail::TUserPassEmail(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TUserPassEmail"));
    setWindowTitle(QStringLiteral("Inicio de Sesión Mail"));
    auto* v = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    usuario_ = new QLineEdit(this);
    usuario_->setObjectName(QStringLiteral("EdUsuario"));
    clave_ = new QLineEdit(this);
    clave_->setObjectName(QStringLiteral("EdPassWord"));
    clave_->setEchoMode(QLineEdit::Password);
    correo_ = new QLineEdit(this);
    correo_->setObjectName(QStringLiteral("EdMail"));
    f->addRow(QStringLiteral("Usuario"), usuario_);
    f->addRow(QStringLiteral("Contraseña"), clave_);
    f->addRow(QStringLiteral("Correo Elect."), correo_);
    v->addLayout(f);
    auto* h = new QHBoxLayout;
    auto* aceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    aceptar->setObjectName(QStringLiteral("BtnAceptar"));
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("BtnCancelar"));
    h->addWidget(aceptar);
    h->addWidget(cancelar);
    v->addLayout(h);
    connect(usuario_, &QLineEdit::editingFinished, this, [this] { EdUsuarioExit(); });
    connect(usuario_, &QLineEdit::returnPressed, clave_, qOverload<>(&QWidget::setFocus));
    connect(clave_, &QLineEdit::returnPressed, correo_, qOverload<>(&QWidget::setFocus));
    connect(correo_, &QLineEdit::returnPressed, this, [this] { BtnAceptarClick(); });
    connect(aceptar, &QPushButton::clicked, this, [this] { BtnAceptarClick(); });
    connect(cancelar, &QPushButton::clicked, this, [this] { BtnCancelarClick(); });
}

void TUserPassEmail::FormShow()
{
    usuario_->clear();
    clave_->clear();
    correo_->clear();
    cerrado_ = false;
    cancelado = true;
    usuario_->setFocus();
}

void TUserPassEmail::EdUsuarioExit()
{
    if (correo_->text().trimmed().isEmpty() && !usuario_->text().trimmed().isEmpty())
        correo_->setText(usuario_->text().trimmed() + QLatin1Char('@') + QLatin1String(kDominioCorreo));
}

void TUserPassEmail::tomar()
{
    usuario = usuario_->text().trimmed();
    clave = clave_->text().trimmed();
    remitente = correo_->text().trimmed();
    cancelado = false;
    // The password stays in memory only: the box is emptied once taken.
    clave_->clear();
}

void TUserPassEmail::BtnAceptarClick()
{
    tomar();
    cerrado_ = true;
    accept();
}

void TUserPassEmail::BtnCancelarClick()
{
    usuario.clear();
    clave.clear();
    remitente.clear();
    cancelado = true;
    cerrado_ = true;
    reject();
}

void TUserPassEmail::closeEvent(QCloseEvent* e)
{
    // Closed by its window button: the login typed is kept, as "Aceptar" would.
    if (!cerrado_)
        tomar();
    cerrado_ = true;
    QDialog::closeEvent(e);
}

void InstalarLoginCorreo(TGlobalC& g)
{
    g.PedirLoginCorreo = [](QString& usuario, QString& clave, QString& remitente) {
        TUserPassEmail d(QApplication::activeWindow());
        d.FormShow();
        d.exec();
        TGlobalC& global = GlobalC();
        if (d.cancelado) {
            global.UsuarioCorreo.clear();
            global.ClaveCorreo.clear();
            global.CorreoRemitente.clear();
            global.LoginCorreoCancelado = true;
            return false;
        }
        usuario = d.usuario;
        clave = d.clave;
        remitente = d.remitente;
        global.LoginCorreoCancelado = false;
        return true;
    };
}

} // namespace services
