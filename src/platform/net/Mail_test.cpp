#include "net/Mail.h"
#include "support/NetChecks.h"
#include "support/NetStandIns.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace net;
using testsupport::failureOf;
using testsupport::trusting;
using testsupport::ReceivedMail;
using testsupport::SmtpStandIn;
using testsupport::TestCa;

namespace {
struct MimePart {
    QByteArray headers;
    QByteArray content;  // decoded
};

// Splits a received multipart message; enough MIME for what our composer writes.
QList<MimePart> partsOf(const QByteArray& data, QByteArray* topHeaders)
{
    const qsizetype end = data.indexOf("\r\n\r\n");
    *topHeaders = data.left(end);
    const auto match = QRegularExpression("boundary=\"([^\"]+)\"").match(QString::fromLatin1(*topHeaders));
    const QByteArray boundary = "--" + match.captured(1).toLatin1();
    QList<MimePart> parts;
    const QList<QByteArray> chunks = data.mid(end + 4).split('\n');
    QByteArray current;
    auto flush = [&] {
        if (current.trimmed().isEmpty())
            return;
        const qsizetype split = current.indexOf("\r\n\r\n");
        parts.append({current.left(split), QByteArray::fromBase64(current.mid(split + 4).replace("\r\n", ""))});
        current.clear();
    };
    for (const QByteArray& line : chunks) {
        if (line.trimmed() == boundary || line.trimmed() == boundary + "--") {
            flush();
            continue;
        }
        current += line + '\n';
    }
    flush();
    return parts;
}

MailMessage sample()
{
    MailMessage m;
    m.from = QStringLiteral("Ventas Ñandú <ventas@empresa.co>");
    m.to = QStringList{"cliente@correo.co", "Contador <conta@correo.co>"};
    m.bcc = QStringList{"archivo@empresa.co"};
    m.subject = QStringLiteral("Factura electrónica FE-12");
    m.body = QStringLiteral("Adjuntamos la factura.\r\n.\r\nGracias");
    m.attachments << MailAttachment{"FE-12.pdf", QByteArray("%PDF-1.4\n\x00\x01\xff", 12), {}}
                  << MailAttachment{"FE-12.xml", "<Invoice/>", {}}
                  << MailAttachment{"FE-12.zip", QByteArray("PK\x03\x04", 4), {}};
    return m;
}

} // namespace

TEST(NetMail, SendsWithAttachmentsOverStartTlsAndImplicitTls)
{
    TestCa ca;
    for (const auto mode : {SmtpStandIn::Mode::StartTls, SmtpStandIn::Mode::ImplicitTls}) {
        SmtpStandIn server(mode, ca.serverContext());
        const SmtpSecurity security = mode == SmtpStandIn::Mode::StartTls ? SmtpSecurity::StartTls : SmtpSecurity::ImplicitTls;
        SmtpClient smtp({"127.0.0.1", server.port(), security, "usuario", "clave"}, trusting(ca));
        smtp.send(sample());

        const auto mails = server.mails();
        ASSERT_EQ(mails.size(), 1u);
        const ReceivedMail& mail = mails[0];
        EXPECT_TRUE(mail.overTls);
        EXPECT_EQ(server.loginUser(), "usuario");
        EXPECT_EQ(mail.from, "<ventas@empresa.co>");
        EXPECT_EQ(mail.recipients, (QList<QByteArray>{"<cliente@correo.co>", "<conta@correo.co>", "<archivo@empresa.co>"}));

        QByteArray headers;
        const QList<MimePart> parts = partsOf(mail.data, &headers);
        EXPECT_TRUE(headers.contains("\r\nTo: cliente@correo.co, \"Contador\" <conta@correo.co>")) << headers.constData();
        EXPECT_TRUE(headers.contains("From: =?UTF-8?B?" + QStringLiteral("Ventas Ñandú").toUtf8().toBase64() + "?= <ventas@empresa.co>"));
        EXPECT_TRUE(headers.contains("Subject: =?UTF-8?B?" + QStringLiteral("Factura electrónica FE-12").toUtf8().toBase64() + "?="));
        EXPECT_FALSE(headers.contains("archivo@empresa.co"));  // blind copy stays blind
        ASSERT_EQ(parts.size(), 4);
        EXPECT_TRUE(parts[0].headers.contains("text/plain; charset=UTF-8"));
        EXPECT_EQ(parts[0].content, "Adjuntamos la factura.\r\n.\r\nGracias");
        const QByteArray types[] = {"application/pdf", "application/xml", "application/zip"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(parts[i + 1].headers.contains("Content-Type: " + types[i])) << parts[i + 1].headers.constData();
            EXPECT_TRUE(parts[i + 1].headers.contains("attachment; filename=\"FE-12."));
            EXPECT_EQ(parts[i + 1].content, sample().attachments[i].data);
        }
    }
}

TEST(NetMail, RefusesWhenEncryptionIsNotAvailable)
{
    TestCa ca, stranger;
    SmtpStandIn noTls(SmtpStandIn::Mode::NoTls, nullptr);
    SmtpStandIn untrusted(SmtpStandIn::Mode::ImplicitTls, stranger.serverContext());
    SmtpClient starttls({"127.0.0.1", noTls.port(), SmtpSecurity::StartTls, "usuario", "clave"}, trusting(ca));
    EXPECT_EQ(failureOf([&] { starttls.send(sample()); }), ErrorKind::TlsRequired);
    EXPECT_FALSE(noTls.commands().contains("AUTH"));  // the password never went out in clear
    SmtpClient implicit({"127.0.0.1", untrusted.port(), SmtpSecurity::ImplicitTls, "usuario", "clave"}, trusting(ca));
    EXPECT_EQ(failureOf([&] { implicit.send(sample()); }), ErrorKind::Tls);
    SmtpClient plain({"127.0.0.1", noTls.port(), SmtpSecurity::Plain, "usuario", "clave"}, trusting(ca));
    EXPECT_EQ(failureOf([&] { plain.send(sample()); }), ErrorKind::PlainRefused);
    EXPECT_TRUE(noTls.mails().empty());
    EXPECT_TRUE(untrusted.mails().empty());

    plain.options().allowPlain = true;  // the explicit setting
    plain.send(sample());
    ASSERT_EQ(noTls.mails().size(), 1u);
    EXPECT_FALSE(noTls.mails()[0].overTls);
}

TEST(NetMail, RefusedLoginAndHostileHeaders)
{
    TestCa ca;
    SmtpStandIn server(SmtpStandIn::Mode::StartTls, ca.serverContext());
    SmtpClient wrong({"127.0.0.1", server.port(), SmtpSecurity::StartTls, "usuario", "claveErrada77"}, trusting(ca));
    QString text;
    const ErrorKind kind = failureOf([&] { wrong.send(sample()); }, &text);
    EXPECT_EQ(kind, ErrorKind::Auth) << text.toStdString();
    EXPECT_FALSE(text.contains("claveErrada77"));

    SmtpClient smtp({"127.0.0.1", server.port(), SmtpSecurity::StartTls, "usuario", "clave"}, trusting(ca));
    MailMessage injected = sample();
    injected.subject = "Hola\r\nBcc: victima@otro.co";
    EXPECT_EQ(failureOf([&] { smtp.send(injected); }), ErrorKind::Input);
    MailMessage badRecipient = sample();
    badRecipient.to = QStringList{"a@b.co>\r\nRCPT TO:<x@y.co"};
    EXPECT_EQ(failureOf([&] { smtp.send(badRecipient); }), ErrorKind::Input);
    EXPECT_TRUE(server.mails().empty());
}
