#include "net/HttpClient.h"
#include "net/Curl.h"

#include <QUrl>

namespace net {

QByteArray HttpResponse::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

HttpClient::HttpClient(TransportOptions options) : options_(std::move(options)) {}

void HttpClient::setBasicAuth(const QString& user, const QString& password)
{
    auth_ = Auth::Basic;
    user_ = user;
    secret_ = password;
}

void HttpClient::setBearer(const QString& token)
{
    auth_ = Auth::Bearer;
    user_.clear();
    secret_ = token;
}

void HttpClient::clearAuth()
{
    auth_ = Auth::None;
    user_.clear();
    secret_.clear();
}

HttpResponse HttpClient::get(const QString& url, const HeaderList& headers)
{
    return send({"GET", url, headers, {}});
}

HttpResponse HttpClient::post(const QString& url, const QByteArray& body, const QByteArray& contentType,
                              const HeaderList& headers)
{
    HttpRequest request{"POST", url, headers, body};
    request.headers.prepend({"Content-Type", contentType});
    return send(request);
}

namespace {
struct HeaderCollector {
    HttpResponse* response;
    static size_t onHeader(char* data, size_t size, size_t count, void* self)
    {
        auto* me = static_cast<HeaderCollector*>(self);
        const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
        if (line.startsWith("HTTP/")) {
            me->response->headers.clear();  // a new answer (after 100 Continue or a proxy's CONNECT)
        } else if (const int colon = line.indexOf(':'); colon > 0) {
            me->response->headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        }
        return size * count;
    }
};
} // namespace

HttpResponse HttpClient::send(const HttpRequest& request)
{
    const QUrl url(request.url, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        throw NetError(ErrorKind::Input, QStringLiteral("Dirección no válida: %1").arg(url.toDisplayString(QUrl::RemoveUserInfo)));
    if (scheme == QLatin1String("http") && !options_.allowPlain)
        throw NetError(ErrorKind::PlainRefused,
                       QStringLiteral("Conexión sin cifrar no permitida: %1").arg(url.toDisplayString(QUrl::RemoveUserInfo)));
    if (request.method.isEmpty() || request.method.contains('\r') || request.method.contains('\n') || request.method.contains(' '))
        throw NetError(ErrorKind::Input, QStringLiteral("Método HTTP no válido."));

    detail::CurlHandle handle;
    CURL* curl = handle.get();
    handle.applyCommon(options_, options_.allowPlain ? "http,https" : "https");
    const QByteArray urlBytes = url.toEncoded();
    curl_easy_setopt(curl, CURLOPT_URL, urlBytes.constData());
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);

    if (request.method == "GET") {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else if (request.method == "HEAD") {
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    } else {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.constData());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
        if (request.method != "POST")
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.constData());
    }

    curl_slist* headers = nullptr;
    bool hasContentType = false;
    for (const auto& [name, value] : request.headers) {
        detail::refuseLineBreaks(QString::fromLatin1(name + value), "encabezado HTTP");
        if (name.compare("Content-Type", Qt::CaseInsensitive) == 0)
            hasContentType = true;
        headers = curl_slist_append(headers, (name + ": " + value).constData());
    }
    if (!hasContentType && !request.body.isEmpty())
        headers = curl_slist_append(headers, "Content-Type: application/octet-stream");
    headers = curl_slist_append(headers, "Expect:");  // no 100-continue round trip
    if (auth_ == Auth::Bearer) {
        detail::refuseLineBreaks(secret_, "token");
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH, long(CURLAUTH_BEARER));
        const QByteArray token = secret_.toUtf8();
        curl_easy_setopt(curl, CURLOPT_XOAUTH2_BEARER, token.constData());
    } else if (auth_ == Auth::Basic) {
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
        const QByteArray user = user_.toUtf8();
        const QByteArray password = secret_.toUtf8();
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    HttpResponse response;
    HeaderCollector collector{&response};
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &HeaderCollector::onHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &collector);
    handle.collectBody(&response.body, options_.maxResponseBytes);
    try {
        handle.perform(options_);
    } catch (...) {
        curl_slist_free_all(headers);
        throw;
    }
    curl_slist_free_all(headers);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    response.status = int(status);
    return response;
}

} // namespace net
