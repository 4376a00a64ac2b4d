#pragma once
#include "net/HttpClient.h"
#include <functional>
#include <memory>

// A small HTTP/1.1 server on the Qt event loop (sockets watched by QSocketNotifier) for the unattended mode: one request per
// connection (answered with "Connection: close"), bodies by Content-Length only, and limits on
// header size, body size and idle time so a peer cannot hold the program. Binds to loopback
// unless told otherwise.
//
//   net::HttpServer server;
//   server.setHandler([](const net::ServerRequest& r) { return net::ServerResponse{200, {}, "ok"}; });
//   server.listen("127.0.0.1", 82);
namespace net {

struct ServerRequest {
    QByteArray method;
    QByteArray path;   // percent-decoded, without the query
    QByteArray query;  // as sent, after "?"
    HeaderList headers;
    QByteArray body;
    QString peer;      // the client's address
    QByteArray header(const QByteArray& name) const;
};

struct ServerResponse {
    int status = 200;
    HeaderList headers;
    QByteArray body;
};

struct ServerLimits {
    int maxHeaderBytes = 16 * 1024;
    qint64 maxBodyBytes = 16ll * 1024 * 1024;
    int idleTimeoutMs = 30000;
};

class HttpServer {
public:
    explicit HttpServer(ServerLimits limits = {});
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // A handler that throws answers 500 without the exception's text.
    void setHandler(std::function<ServerResponse(const ServerRequest&)> handler);
    // An IPv4 or IPv6 address; port 0 lets the system choose. False when it cannot be bound.
    bool listen(const QString& address = QStringLiteral("127.0.0.1"), quint16 port = 0);
    quint16 port() const;
    QString errorString() const;
    void close();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace net
