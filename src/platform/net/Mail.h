#pragma once
#include "net/NetError.h"
#include "net/Transport.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Outbound mail over SMTP through libcurl. Encryption is required: implicit TLS (usually port
// 465) or STARTTLS (usually 587), the latter refusing a server that does not offer it; plain SMTP
// only when TransportOptions::allowPlain is set on purpose. Failures are thrown as NetError with
// a text fit to show; the password never appears in it.
//
//   net::SmtpClient smtp({host, 587, net::SmtpSecurity::StartTls, login, password});
//   net::MailMessage m;
//   m.from = sender; m.to = {"cliente@correo.co"}; m.subject = "Factura"; m.body = "...";
//   m.attachments << net::MailAttachment::fromFile("/ruta/factura.pdf");
//   smtp.send(m);
namespace net {

enum class SmtpSecurity { ImplicitTls, StartTls, Plain };

struct SmtpAccount {
    QString host;
    int port = 587;
    SmtpSecurity security = SmtpSecurity::StartTls;
    QString user;      // empty: no login
    QString password;
};

struct MailAttachment {
    QString fileName;      // without folder
    QByteArray data;
    QByteArray mimeType;   // empty: from the file name's extension
    // Throws NetError(Input) when the file cannot be read.
    static MailAttachment fromFile(const QString& path);
};

struct MailMessage {
    QString from;          // address, optionally "Name <address>"
    QStringList to;
    QStringList cc;
    QStringList bcc;       // receive the mail, never shown in its headers
    QString subject;
    QString body;
    bool html = false;
    QList<MailAttachment> attachments;
};

// The MIME type we declare for an attachment: PDF, XML and ZIP by name, anything else as bytes.
QByteArray mimeTypeFor(const QString& fileName);
// The bare address of "Name <address>" or "address"; throws NetError(Input) for anything that
// could not be an address (line breaks, spaces, no "@").
QString mailAddress(const QString& text);
// The message as sent (headers and a multipart body in Base64). Throws NetError(Input) for
// header values with line breaks.
QByteArray composeMime(const MailMessage& message);

class SmtpClient {
public:
    explicit SmtpClient(SmtpAccount account, TransportOptions options = {});
    TransportOptions& options() { return options_; }
    void send(const MailMessage& message);

private:
    SmtpAccount account_;
    TransportOptions options_;
};

} // namespace net
