#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/NetStandIns.h"
#include "support/ServicesFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class CorreoScript : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        connectCompany();
    }
    bool correr(const QString& cuerpo)
    {
        DatosC().BDActual.execute(QStringLiteral("DELETE FROM SCRIPTS"));
        DatosC().BDActual.execute(QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT, CONCEPTO, CONSCRIPT) VALUES ('CORREO', 'x', ?)"),
                                  {QStringLiteral("begin\n") + cuerpo + QStringLiteral("\nend.")});
        return GlobalC().EjecutarEvento(QStringLiteral("CORREO"));
    }
};

} // namespace

// The plain send of the scripts reaches the server with both attachments; an unreachable host is false.
TEST_F(CorreoScript, PlainSendWithAttachments)
{
    testsupport::SmtpStandIn servidor(testsupport::SmtpStandIn::Mode::NoTls, nullptr);
    servidor.setLoginRequired(false);
    QTemporaryDir dir;
    for (const char* nombre : {"a.txt", "b.txt"}) {
        QFile f(dir.filePath(QLatin1String(nombre)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(nombre);
    }
    const QString adjuntos = dir.filePath(QStringLiteral("a.txt")) + QStringLiteral("' + #13#10 + '") + dir.filePath(QStringLiteral("b.txt"));
    ASSERT_TRUE(correr(QStringLiteral("if KVR_ES_SendMail('127.0.0.1:%1', 'Ventas', 'ventas@empresa.co', 'cliente@correo.co', '%2',"
                                      " 'Factura', 'Adjunto la factura') then KVR_GE_Retorna('si') else KVR_GE_Retorna('no');")
                           .arg(servidor.port())
                           .arg(adjuntos)));
    EXPECT_EQ(GlobalC().RetornoEvento, QStringLiteral("si"));
    const auto correos = servidor.mails();
    ASSERT_EQ(correos.size(), 1u);
    EXPECT_EQ(correos[0].recipients, QList<QByteArray>{"<cliente@correo.co>"});
    EXPECT_TRUE(correos[0].data.contains("a.txt"));
    EXPECT_TRUE(correos[0].data.contains("b.txt"));
    EXPECT_TRUE(correos[0].data.contains("Subject: Factura"));
    // the send went through the FastScript SMTP component
    ASSERT_TRUE(correr(QStringLiteral("KVR_GE_Retorna(FastScript.NMSMTP.Host + '|' + FastScript.Caption);")));
    EXPECT_EQ(GlobalC().RetornoEvento, QStringLiteral("127.0.0.1|Mensaje enviado satisfactoriamente"));

    ASSERT_TRUE(correr(QStringLiteral("if KVR_ES_SendMail('127.0.0.1:1', 'V', 'v@e.co', 'c@c.co', '', 'x', 'y') then KVR_GE_Retorna('si')"
                                      " else KVR_GE_Retorna('no');")));
    EXPECT_EQ(GlobalC().RetornoEvento, QStringLiteral("no"));
}

// KVR_BD_Lockup answers one column of the row whose key column holds the value, "" when none.
TEST_F(CorreoScript, LookupOfOneColumn)
{
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO FACTSER (FACTSERID, FECHA) VALUES (41, '2026-05-06')"));
    ASSERT_TRUE(correr(QStringLiteral("KVR_GE_Retorna(KVR_BD_Lockup('41', 'FACTSER', 'FACTSERID', 'FACTSERID') + '|'"
                                      " + KVR_BD_Lockup('99', 'FACTSER', 'FACTSERID', 'FACTSERID') + '|');")));
    EXPECT_EQ(GlobalC().RetornoEvento, QStringLiteral("41||"));
}
