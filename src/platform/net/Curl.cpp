#include "net/Curl.h"

#include <QCoreApplication>
#include <QThread>
#include <mutex>

namespace net::detail {

namespace {
void globalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
} // namespace

CurlHandle::CurlHandle()
{
    globalInit();
    curl_ = curl_easy_init();
    if (!curl_)
        throw NetError(ErrorKind::Other, QStringLiteral("No se pudo iniciar el cliente de red."));
}

CurlHandle::~CurlHandle()
{
    curl_easy_cleanup(curl_);
}

void CurlHandle::applyCommon(const TransportOptions& options, const char* protocols)
{
    curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, errorText_);
    curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(curl_, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT_MS, long(options.connectTimeoutMs));
    curl_easy_setopt(curl_, CURLOPT_TIMEOUT_MS, long(options.timeoutMs));
    curl_easy_setopt(curl_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl_, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl_, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    if (!options.caFile.isEmpty()) {
        const QByteArray ca = options.caFile.toLocal8Bit();
        curl_easy_setopt(curl_, CURLOPT_CAINFO, ca.constData());  // libcurl copies option strings
        curl_easy_setopt(curl_, CURLOPT_CAPATH, nullptr);
    }
    if (!options.proxyHost.isEmpty()) {
        refuseLineBreaks(options.proxyHost, "proxy");
        const QByteArray proxy = QStringLiteral("http://%1:%2").arg(options.proxyHost).arg(options.proxyPort).toUtf8();
        curl_easy_setopt(curl_, CURLOPT_PROXY, proxy.constData());
        // Mail and file transfers go through an HTTP proxy as a tunnel.
        if (QByteArray(protocols).startsWith("smtp") || QByteArray(protocols).startsWith("ftp"))
            curl_easy_setopt(curl_, CURLOPT_HTTPPROXYTUNNEL, 1L);
    } else {
        curl_easy_setopt(curl_, CURLOPT_PROXY, "");  // no proxy from the environment either
    }
    options_ = &options;
    curl_easy_setopt(curl_, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl_, CURLOPT_XFERINFOFUNCTION, &CurlHandle::progress);
    curl_easy_setopt(curl_, CURLOPT_XFERINFODATA, this);
}

void CurlHandle::collectBody(QByteArray* into, qint64 limit)
{
    body_ = into;
    limit_ = limit;
    curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &CurlHandle::writeBody);
    curl_easy_setopt(curl_, CURLOPT_WRITEDATA, this);
}

size_t CurlHandle::writeBody(char* data, size_t size, size_t count, void* self)
{
    auto* me = static_cast<CurlHandle*>(self);
    const size_t n = size * count;
    if (me->body_->size() + qint64(n) > me->limit_) {
        me->overLimit_ = true;
        return 0;  // makes libcurl stop with a write error
    }
    me->body_->append(data, qsizetype(n));
    return n;
}

int CurlHandle::progress(void* self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow)
{
    auto* me = static_cast<CurlHandle*>(self);
    if (me->options_ && me->options_->progress) {
        const bool upload = ulTotal > 0 && ulNow < ulTotal;
        if (!me->options_->progress(upload ? ulNow : dlNow, upload ? ulTotal : dlTotal)) {
            me->cancelled_ = true;
            return 1;
        }
    }
    return 0;
}

void CurlHandle::perform(const TransportOptions& options)
{
    options_ = &options;
    CURLcode code = CURLE_OK;
    const bool pump = options.processEvents && QCoreApplication::instance()
        && QThread::currentThread() == QCoreApplication::instance()->thread();
    if (!pump) {
        code = curl_easy_perform(curl_);
    } else {
        // Drive the transfer in small slices so the window keeps painting and answering.
        CURLM* multi = curl_multi_init();
        curl_multi_add_handle(multi, curl_);
        int running = 1;
        while (running) {
            if (curl_multi_perform(multi, &running) != CURLM_OK)
                break;
            if (running) {
                curl_multi_poll(multi, nullptr, 0, 50, nullptr);
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            }
        }
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left))
            if (msg->msg == CURLMSG_DONE && msg->easy_handle == curl_)
                code = msg->data.result;
        curl_multi_remove_handle(multi, curl_);
        curl_multi_cleanup(multi);
    }
    options_ = nullptr;
    if (code == CURLE_OK)
        return;
    if (overLimit_)
        throw NetError(ErrorKind::Limit, QStringLiteral("La respuesta del servidor excede el tamaño permitido."));
    if (cancelled_)
        throw NetError(ErrorKind::Cancelled, QStringLiteral("Transferencia cancelada."));
    const ErrorKind kind = kindOf(code);
    QString text = QString::fromUtf8(errorText_[0] ? errorText_ : curl_easy_strerror(code)).trimmed();
    switch (kind) {
    case ErrorKind::Timeout: text = QStringLiteral("Tiempo de espera agotado: %1").arg(text); break;
    case ErrorKind::Tls: text = QStringLiteral("Conexión segura rechazada: %1").arg(text); break;
    case ErrorKind::TlsRequired: text = QStringLiteral("El servidor no ofrece conexión segura: %1").arg(text); break;
    case ErrorKind::Connect: text = QStringLiteral("No fue posible conectar: %1").arg(text); break;
    case ErrorKind::Auth: text = QStringLiteral("Usuario o clave rechazados: %1").arg(text); break;
    default: break;
    }
    throw NetError(kind, text);
}

ErrorKind kindOf(CURLcode code)
{
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        return ErrorKind::Timeout;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
        return ErrorKind::Tls;
    case CURLE_USE_SSL_FAILED:
        return ErrorKind::TlsRequired;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return ErrorKind::Connect;
    case CURLE_LOGIN_DENIED:
    case CURLE_AUTH_ERROR:
        return ErrorKind::Auth;
    case CURLE_UNSUPPORTED_PROTOCOL:
        return ErrorKind::PlainRefused;
    case CURLE_ABORTED_BY_CALLBACK:
        return ErrorKind::Cancelled;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
        return ErrorKind::Protocol;
    default:
        return ErrorKind::Other;
    }
}

void refuseLineBreaks(const QString& value, const char* what)
{
    if (value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n')) || value.contains(QChar(0)))
        throw NetError(ErrorKind::Input, QStringLiteral("Valor no permitido en %1.").arg(QLatin1String(what)));
}

} // namespace net::detail
