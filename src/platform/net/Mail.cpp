#include "net/Mail.h"
#include "net/Curl.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>
#include <QUuid>

namespace net {

MailAttachment MailAttachment::fromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw NetError(ErrorKind::Input, QStringLiteral("No se pudo leer el adjunto %1.").arg(QFileInfo(path).fileName()));
    return {QFileInfo(path).fileName(), file.readAll(), {}};
}

QByteArray mimeTypeFor(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return "application/pdf";
    if (suffix == QLatin1String("xml"))
        return "application/xml";
    if (suffix == QLatin1String("zip"))
        return "application/zip";
    if (suffix == QLatin1String("txt"))
        return "text/plain";
    return "application/octet-stream";
}

QString mailAddress(const QString& text)
{
    QString address = text.trimmed();
    const qsizetype open = address.lastIndexOf(QLatin1Char('<'));
    if (open >= 0 && address.endsWith(QLatin1Char('>')))
        address = address.mid(open + 1, address.size() - open - 2).trimmed();
    detail::refuseLineBreaks(address, "la dirección de correo");
    if (address.isEmpty() || !address.contains(QLatin1Char('@')) || address.contains(QLatin1Char(' '))
        || address.contains(QLatin1Char('<')) || address.contains(QLatin1Char('>')) || address.contains(QLatin1Char(',')))
        throw NetError(ErrorKind::Input, QStringLiteral("Dirección de correo no válida: %1").arg(text.trimmed()));
    return address;
}

namespace {
bool isPlainAscii(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

// An RFC 2047 encoded word when the text is not plain ASCII.
QByteArray headerText(const QString& text)
{
    detail::refuseLineBreaks(text, "el encabezado del correo");
    if (isPlainAscii(text))
        return text.toLatin1();
    return "=?UTF-8?B?" + text.toUtf8().toBase64() + "?=";
}

QByteArray addressHeader(const QString& text)
{
    const QString address = mailAddress(text);
    const qsizetype open = text.lastIndexOf(QLatin1Char('<'));
    QString name = open > 0 ? text.left(open).trimmed() : QString();
    name.remove(QLatin1Char('"'));
    if (name.isEmpty())
        return address.toUtf8();
    return (isPlainAscii(name) ? '"' + name.toLatin1() + '"' : headerText(name)) + " <" + address.toUtf8() + '>';
}

QByteArray addressList(const QStringList& list)
{
    QList<QByteArray> parts;
    for (const QString& a : list)
        parts << addressHeader(a);
    return parts.join(", ");
}

QByteArray base64Lines(const QByteArray& data)
{
    const QByteArray encoded = data.toBase64();
    QByteArray out;
    out.reserve(encoded.size() + encoded.size() / 38 + 2);
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        out += encoded.mid(i, 76) + "\r\n";
    return out;
}

QByteArray fileNameParameter(const char* parameter, const QString& fileName)
{
    QString clean = fileName;
    clean.remove(QLatin1Char('"')).remove(QLatin1Char('\\')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    if (isPlainAscii(clean))
        return QByteArray(parameter) + "=\"" + clean.toLatin1() + '"';
    return QByteArray(parameter) + "*=UTF-8''" + QUrl::toPercentEncoding(clean);
}
} // namespace

QByteArray composeMime(const MailMessage& message)
{
    const QByteArray boundary = "=_parte_" + QUuid::createUuid().toByteArray(QUuid::Id128);
    const QString fromAddress = mailAddress(message.from);
    QByteArray out;
    out += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    out += "From: " + addressHeader(message.from) + "\r\n";
    if (!message.to.isEmpty())
        out += "To: " + addressList(message.to) + "\r\n";
    if (!message.cc.isEmpty())
        out += "Cc: " + addressList(message.cc) + "\r\n";
    out += "Subject: " + headerText(message.subject) + "\r\n";
    out += "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::Id128) + '@'
        + fromAddress.section(QLatin1Char('@'), 1).toUtf8() + ">\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";

    out += "--" + boundary + "\r\n";
    out += message.html ? "Content-Type: text/html; charset=UTF-8\r\n" : "Content-Type: text/plain; charset=UTF-8\r\n";
    out += "Content-Transfer-Encoding: base64\r\n\r\n";
    out += base64Lines(message.body.toUtf8());
    for (const MailAttachment& a : message.attachments) {
        const QByteArray type = a.mimeType.isEmpty() ? mimeTypeFor(a.fileName) : a.mimeType;
        detail::refuseLineBreaks(QString::fromLatin1(type), "el tipo de adjunto");
        out += "--" + boundary + "\r\n";
        out += "Content-Type: " + type + "; " + fileNameParameter("name", a.fileName) + "\r\n";
        out += "Content-Disposition: attachment; " + fileNameParameter("filename", a.fileName) + "\r\n";
        out += "Content-Transfer-Encoding: base64\r\n\r\n";
        out += base64Lines(a.data);
    }
    out += "--" + boundary + "--\r\n";
    return out;
}

SmtpClient::SmtpClient(SmtpAccount account, TransportOptions options)
    : account_(std::move(account)), options_(std::move(options))
{
}

namespace {
struct Upload {
    QByteArray data;
    qsizetype at = 0;
    static size_t read(char* buffer, size_t size, size_t count, void* self)
    {
        auto* me = static_cast<Upload*>(self);
        const size_t n = std::min(size * count, size_t(me->data.size() - me->at));
        memcpy(buffer, me->data.constData() + me->at, n);
        me->at += qsizetype(n);
        return n;
    }
};
} // namespace

void SmtpClient::send(const MailMessage& message)
{
    if (account_.security == SmtpSecurity::Plain && !options_.allowPlain)
        throw NetError(ErrorKind::PlainRefused, QStringLiteral("El envío de correo sin cifrar no está permitido."));
    QUrl url;
    url.setScheme(account_.security == SmtpSecurity::ImplicitTls ? QStringLiteral("smtps") : QStringLiteral("smtp"));
    url.setHost(account_.host.trimmed(), QUrl::StrictMode);
    url.setPort(account_.port);
    if (account_.host.trimmed().isEmpty() || !url.isValid() || account_.port <= 0 || account_.port > 65535)
        throw NetError(ErrorKind::Input, QStringLiteral("Servidor de correo no válido: %1:%2").arg(account_.host).arg(account_.port));

    const QString from = mailAddress(message.from);
    QStringList recipients;
    for (const QStringList* list : {&message.to, &message.cc, &message.bcc})
        for (const QString& r : *list)
            recipients << mailAddress(r);
    if (recipients.isEmpty())
        throw NetError(ErrorKind::Input, QStringLiteral("El correo no tiene destinatarios."));
    Upload upload{composeMime(message)};

    detail::CurlHandle handle;
    CURL* curl = handle.get();
    handle.applyCommon(options_, account_.security == SmtpSecurity::ImplicitTls ? "smtps" : "smtp");
    const QByteArray urlBytes = url.toEncoded();
    curl_easy_setopt(curl, CURLOPT_URL, urlBytes.constData());
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(account_.security == SmtpSecurity::Plain ? CURLUSESSL_NONE : CURLUSESSL_ALL));
    const QByteArray user = account_.user.toUtf8(), password = account_.password.toUtf8();
    if (!account_.user.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    }
    const QByteArray fromBytes = '<' + from.toUtf8() + '>';
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, fromBytes.constData());
    curl_slist* rcpt = nullptr;
    for (const QString& r : recipients)
        rcpt = curl_slist_append(rcpt, ('<' + r.toUtf8() + '>').constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &Upload::read);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(upload.data.size()));
    try {
        handle.perform(options_);
    } catch (...) {
        curl_slist_free_all(rcpt);
        throw;
    }
    curl_slist_free_all(rcpt);
}

} // namespace net
