#include "services/ui/U_DialogosCorreo.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using dialogs::Kind;

namespace {

class DialogosCorreo : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        testsupport::qtApp();
        connectCompany();
        loginAs(QStringLiteral("ADMIN"));
        GlobalC().NombreEmpresa = QStringLiteral("EMPRESA PRUEBA");
    }
    services::DatosVerificacion datos{QStringLiteral("800"), QStringLiteral("CLIENTE"), QStringLiteral("CALLE 1"),
                                      QStringLiteral("555"), QStringLiteral("cliente@ejemplo.co"), QStringLiteral("REP")};
};

} // namespace

// Defaults on first use; a failed send still keeps the texts: the header cut to 600 characters,
// the subject on one line and for this user only.
TEST_F(DialogosCorreo, DataConfirmationMessageKeepsItsTexts)
{
    services::TContVerEmail d;
    d.FormShow(datos);
    EXPECT_EQ(d.edasunto()->text(), QStringLiteral("Verificación de Datos KVR SAS"));
    EXPECT_TRUE(d.EdEncab()->toPlainText().contains(QLatin1String("Cordial Saludo:")));
    EXPECT_TRUE(d.EdPiePag()->toPlainText().endsWith(QLatin1String("EMPRESA PRUEBA")));
    EXPECT_TRUE(d.LblCuerpo()->text().contains(QLatin1String("          E-Mail:              cliente@ejemplo.co")));

    const QString largo = QString(650, QLatin1Char('x'));
    d.EdEncab()->setPlainText(largo);
    d.edasunto()->setText(QStringLiteral("Datos\r\nBcc: otro@ejemplo.co"));
    d.BtnAceptarClick();
    EXPECT_TRUE(dialogs().shown(Kind::Warning, QStringLiteral("El mensaje no ha sido enviado")));
    EXPECT_EQ(GlobalC().LeerVariable(QStringLiteral("GVEREMAILENCAB6")).size(), 100);
    EXPECT_EQ(GlobalC().LeerVariable(QStringLiteral("GASUNTOTERCEROADMIN")), QStringLiteral("Datos Bcc: otro@ejemplo.co"));

    d.FormShow(datos);
    EXPECT_EQ(d.EdEncab()->toPlainText(), largo.left(600));
    EXPECT_EQ(d.edasunto()->text(), QStringLiteral("Datos Bcc: otro@ejemplo.co"));
    loginAs(QStringLiteral("OTRO"));
    d.FormShow(datos);
    EXPECT_EQ(d.edasunto()->text(), QStringLiteral("Verificación de Datos KVR SAS"));
}

// The login dialog: the address proposed from the user, the values trimmed; a cancelled login
// leaves the account empty and flagged, and the mail is not sent.
TEST_F(DialogosCorreo, MailLogin)
{
    services::TUserPassEmail d;
    d.FormShow();
    testsupport::find<QLineEdit>(&d, QStringLiteral("EdUsuario"))->setText(QStringLiteral(" ventas "));
    d.EdUsuarioExit();
    EXPECT_EQ(testsupport::find<QLineEdit>(&d, QStringLiteral("EdMail"))->text(), QStringLiteral("ventas@gmail.com"));
    testsupport::find<QLineEdit>(&d, QStringLiteral("EdPassWord"))->setText(QStringLiteral(" clave "));
    d.BtnAceptarClick();
    EXPECT_FALSE(d.cancelado);
    EXPECT_EQ(d.usuario, QStringLiteral("ventas"));
    EXPECT_EQ(d.clave, QStringLiteral("clave"));

    connectAdmin();
    TGlobalC& g = GlobalC();
    services::InstalarLoginCorreo(g);
    g.UsuarioCorreo = QStringLiteral("alguien");
    testsupport::onNextModal([](QWidget* w) { testsupport::find<QPushButton>(w, QStringLiteral("BtnCancelar"))->click(); });
    QString resultado;
    EXPECT_FALSE(g.EnviarCorreo(QString(), QStringLiteral("a@b.co"), QString(), QStringLiteral("x"), QStringLiteral("y"),
                                QString(), resultado, 587, true));
    EXPECT_TRUE(g.LoginCorreoCancelado);
    EXPECT_TRUE(g.UsuarioCorreo.isEmpty());
    EXPECT_TRUE(g.ClaveCorreo.isEmpty());
}
