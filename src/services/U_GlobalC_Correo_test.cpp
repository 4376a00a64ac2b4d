#include "services/U_GlobalC.h"

#include "net/SecretStore.h"
#include "support/ServicesFixture.h"

#include <QTemporaryDir>

namespace {

class MailAccount : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        previousKey_ = qgetenv("CONTABLE_CLAVE_INSTALACION");
        qputenv("CONTABLE_CLAVE_INSTALACION", keyDir_.filePath(QStringLiteral("instalacion.key")).toLocal8Bit());
        connectAdmin();
        connectCompany();
    }
    void TearDown() override
    {
        qputenv("CONTABLE_CLAVE_INSTALACION", previousKey_);
        ServicesFixture::TearDown();
    }

private:
    QTemporaryDir keyDir_;
    QByteArray previousKey_;
};

} // namespace

TEST_F(MailAccount, CredentialsAreStoredProtectedAndOldClearValuesAreProtectedOnFirstRead)
{
    TGlobalC& g = GlobalC();
    const QString key = QStringLiteral("GPASSWORDMAILANA");

    ASSERT_TRUE(g.GrabarClaveProtegida(key, QStringLiteral("secreto de Ana")));
    const QString stored = g.LeerVariable(key);
    EXPECT_TRUE(net::SecretStore::isProtected(stored));
    EXPECT_FALSE(stored.contains(QStringLiteral("secreto")));
    EXPECT_EQ(g.LeerClaveProtegida(key), QStringLiteral("secreto de Ana"));

    // A value saved in clear by an older version is still read, and saved back protected.
    ASSERT_TRUE(g.GrabarVariable(key, QStringLiteral("viejaClave")));
    EXPECT_EQ(g.LeerClaveProtegida(key), QStringLiteral("viejaClave"));
    EXPECT_TRUE(net::SecretStore::isProtected(g.LeerVariable(key)));
    EXPECT_EQ(g.LeerClaveProtegida(key), QStringLiteral("viejaClave"));

    // Bound to its own setting: moved under another key it reveals nothing.
    ASSERT_TRUE(g.GrabarVariable(QStringLiteral("GPASSWORDMAILH"), g.LeerVariable(key)));
    EXPECT_EQ(g.LeerClaveProtegida(QStringLiteral("GPASSWORDMAILH")), QString());
}

TEST_F(MailAccount, ModuleAccountFollowsTheLoginDialogOfASend)
{
    TGlobalC& g = GlobalC();
    g.UsuarioCorreo = QStringLiteral("ana");
    g.ClaveCorreo = QString();  // incomplete: the login dialog is asked
    g.CorreoRemitente = QStringLiteral("ana@empresa.co");

    int asked = 0;
    g.PedirLoginCorreo = [&](QString&, QString&, QString&) {
        ++asked;
        return false;
    };
    QString resultado;
    EXPECT_FALSE(g.EnviarCorreo(QString(), QStringLiteral("b@empresa.co"), QString(), QStringLiteral("Asunto"),
                                QStringLiteral("Cuerpo"), QString(), resultado, 587, false));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(g.LoginCorreoCancelado);
    EXPECT_TRUE(g.UsuarioCorreo.isEmpty());
    EXPECT_TRUE(g.CorreoRemitente.isEmpty());
}
