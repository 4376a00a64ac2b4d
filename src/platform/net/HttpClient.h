#pragma once
#include "net/NetError.h"
#include "net/Transport.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

// Outbound HTTPS over libcurl. A request waits on the calling thread with the event loop turning,
// and answers with status, headers and body; any transport failure (time-out, refused
// certificate, refused connection) is thrown as a NetError, never returned as an empty answer.
// An HTTP error status (4xx, 5xx) is an answer, not an exception: the caller reads it.
//
//   net::HttpClient http;                       // certificates checked, TLS 1.2+
//   http.setBearer(token);
//   auto answer = http.post(url, json, "application/json");
//   if (answer.status == 200) ... answer.body
namespace net {

using HeaderList = QList<std::pair<QByteArray, QByteArray>>;

struct HttpRequest {
    QByteArray method = "GET";
    QString url;
    HeaderList headers;
    QByteArray body;
};

struct HttpResponse {
    int status = 0;
    HeaderList headers;  // as received, in order
    QByteArray body;
    // The first header of that name (case-insensitive); empty when absent.
    QByteArray header(const QByteArray& name) const;
};

class HttpClient {
public:
    explicit HttpClient(TransportOptions options = {});

    TransportOptions& options() { return options_; }
    void setBasicAuth(const QString& user, const QString& password);
    void setBearer(const QString& token);
    void clearAuth();

    HttpResponse send(const HttpRequest& request);
    HttpResponse get(const QString& url, const HeaderList& headers = {});
    HttpResponse post(const QString& url, const QByteArray& body, const QByteArray& contentType,
                      const HeaderList& headers = {});

private:
    enum class Auth { None, Basic, Bearer };
    TransportOptions options_;
    Auth auth_ = Auth::None;
    QString user_;
    QString secret_;
};

} // namespace net
