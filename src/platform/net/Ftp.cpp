#include "net/Ftp.h"
#include "net/Curl.h"

#include <QUrl>

namespace net {

FtpClient::FtpClient(FtpAccount account, TransportOptions options)
    : account_(std::move(account)), options_(std::move(options))
{
}

QByteArray FtpClient::urlFor(const QString& remotePath) const
{
    if (account_.security == FtpSecurity::Plain && !options_.allowPlain)
        throw NetError(ErrorKind::PlainRefused, QStringLiteral("La transferencia FTP sin cifrar no está permitida."));
    detail::refuseLineBreaks(remotePath, "la ruta remota");
    const QStringList segments = remotePath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (segments.isEmpty() || segments.contains(QStringLiteral("..")) || segments.contains(QStringLiteral(".")))
        throw NetError(ErrorKind::Input, QStringLiteral("Ruta remota no válida: %1").arg(remotePath));
    QUrl url;
    url.setScheme(account_.security == FtpSecurity::ImplicitTls ? QStringLiteral("ftps") : QStringLiteral("ftp"));
    url.setHost(account_.host.trimmed(), QUrl::StrictMode);
    url.setPort(account_.port);
    if (account_.host.trimmed().isEmpty() || !url.isValid())
        throw NetError(ErrorKind::Input, QStringLiteral("Servidor FTP no válido: %1").arg(account_.host));
    QByteArray path;
    for (const QString& s : segments)
        path += '/' + QUrl::toPercentEncoding(s);
    return url.toEncoded() + path;
}

void FtpClient::prepare(void* handle) const
{
    CURL* curl = static_cast<CURL*>(handle);
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(account_.security == FtpSecurity::Plain ? CURLUSESSL_NONE : CURLUSESSL_ALL));
    curl_easy_setopt(curl, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
    curl_easy_setopt(curl, CURLOPT_FTP_USE_EPSV, 1L);
    // Passive mode only: the data connection goes to the server's address, never to one it names.
    curl_easy_setopt(curl, CURLOPT_FTP_SKIP_PASV_IP, 1L);
    const QByteArray user = account_.user.toUtf8(), password = account_.password.toUtf8();
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
}

namespace {
struct Source {
    const QByteArray* data;
    qsizetype at = 0;
    static size_t read(char* buffer, size_t size, size_t count, void* self)
    {
        auto* me = static_cast<Source*>(self);
        const size_t n = std::min(size * count, size_t(me->data->size() - me->at));
        memcpy(buffer, me->data->constData() + me->at, n);
        me->at += qsizetype(n);
        return n;
    }
};
} // namespace

void FtpClient::upload(const QString& remotePath, const QByteArray& data)
{
    const QByteArray url = urlFor(remotePath);
    detail::CurlHandle handle;
    handle.applyCommon(options_, account_.security == FtpSecurity::ImplicitTls ? "ftps" : "ftp,ftps");
    CURL* curl = handle.get();
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    prepare(curl);
    curl_easy_setopt(curl, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_RETRY));
    Source source{&data};
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &Source::read);
    curl_easy_setopt(curl, CURLOPT_READDATA, &source);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(data.size()));
    handle.perform(options_);
}

QByteArray FtpClient::download(const QString& remotePath)
{
    const QByteArray url = urlFor(remotePath);
    detail::CurlHandle handle;
    handle.applyCommon(options_, account_.security == FtpSecurity::ImplicitTls ? "ftps" : "ftp,ftps");
    CURL* curl = handle.get();
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    prepare(curl);
    QByteArray out;
    handle.collectBody(&out, options_.maxResponseBytes);
    handle.perform(options_);
    return out;
}

} // namespace net
