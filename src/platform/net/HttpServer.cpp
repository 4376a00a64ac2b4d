#include "net/HttpServer.h"

#include <QSocketNotifier>
#include <QTimer>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>

namespace net {

QByteArray ServerRequest::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

namespace {
QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 408: return "Request Timeout";
    case 413: return "Payload Too Large";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    default: return "Status";
    }
}

QByteArray serialize(const ServerResponse& response)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reason(response.status) + "\r\n";
    for (const auto& [name, value] : response.headers) {
        if (name.contains('\r') || name.contains('\n') || value.contains('\r') || value.contains('\n'))
            continue;  // a header value from a handler never splits the answer
        out += name + ": " + value + "\r\n";
    }
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\nConnection: close\r\n\r\n";
    return out + response.body;
}

// Notifiers may be retired from inside their own signal, so they go through deleteLater.
void retire(std::unique_ptr<QSocketNotifier>& notifier)
{
    if (notifier) {
        notifier->setEnabled(false);
        notifier.release()->deleteLater();
    }
}

QString peerOf(int fd)
{
    sockaddr_storage a{};
    socklen_t length = sizeof a;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&a), &length) != 0)
        return {};
    char text[INET6_ADDRSTRLEN] = {};
    if (a.ss_family == AF_INET)
        ::inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(&a)->sin_addr, text, sizeof text);
    else
        ::inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(&a)->sin6_addr, text, sizeof text);
    return QString::fromLatin1(text);
}
} // namespace

struct HttpServer::Impl {
    struct Connection {
        int fd = -1;
        std::unique_ptr<QSocketNotifier> reader, writer;
        std::unique_ptr<QTimer> idle;
        QByteArray buffer, out;
        bool headerDone = false, answered = false;
        qint64 bodyLength = 0;
        ServerRequest request;
    };

    ServerLimits limits;
    std::function<ServerResponse(const ServerRequest&)> handler;
    int listenFd = -1;
    quint16 port = 0;
    QString error;
    std::unique_ptr<QSocketNotifier> acceptor;
    std::map<int, std::unique_ptr<Connection>> connections;

    ~Impl() { closeAll(); }

    void closeAll()
    {
        while (!connections.empty())
            drop(connections.begin()->first);
        retire(acceptor);
        if (listenFd >= 0)
            ::close(listenFd);
        listenFd = -1;
    }

    void drop(int fd)
    {
        auto it = connections.find(fd);
        if (it == connections.end())
            return;
        std::unique_ptr<Connection> c = std::move(it->second);
        connections.erase(it);
        retire(c->reader);
        retire(c->writer);
        ::close(fd);
        c->idle->stop();
        c->idle.release()->deleteLater();  // we may be inside its own timeout signal
    }

    void accept()
    {
        for (;;) {
            const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0)
                return;
            auto c = std::make_unique<Connection>();
            c->fd = fd;
            c->request.peer = peerOf(fd);
            c->reader = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
            QObject::connect(c->reader.get(), &QSocketNotifier::activated, [this, fd] { readable(fd); });
            c->idle = std::make_unique<QTimer>();
            c->idle->setSingleShot(true);
            QObject::connect(c->idle.get(), &QTimer::timeout, [this, fd] { timedOut(fd); });
            c->idle->start(limits.idleTimeoutMs);
            connections[fd] = std::move(c);
        }
    }

    void timedOut(int fd)
    {
        Connection& c = *connections.at(fd);
        if (c.answered)
            return drop(fd);  // the peer never closed after its answer
        send(c, {408, {}, {}});
    }

    void readable(int fd)
    {
        Connection& c = *connections.at(fd);
        char chunk[16384];
        for (;;) {
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n == 0 && !c.answered) {
                // The peer may half-close after its request: answer what arrived, else give up.
                retire(c.reader);
                process(c);
                if (connections.count(fd) && !connections.at(fd)->answered)
                    drop(fd);
                return;
            }
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
                return drop(fd);
            if (n < 0)
                break;
            if (!c.answered)  // after the answer, input is read only to be thrown away
                c.buffer.append(chunk, n);
        }
        if (c.answered)
            return;
        c.idle->start(limits.idleTimeoutMs);
        process(c);
    }

    void process(Connection& c)
    {
        if (!c.headerDone) {
            const qsizetype end = c.buffer.indexOf("\r\n\r\n");
            if (end < 0) {
                if (c.buffer.size() > limits.maxHeaderBytes)
                    send(c, {431, {}, {}});
                return;
            }
            if (end > limits.maxHeaderBytes)
                return send(c, {431, {}, {}});
            parseHeader(c, c.buffer.left(end));
            c.buffer.remove(0, end + 4);
            c.headerDone = true;
            if (c.request.method.isEmpty())
                return send(c, {400, {}, {}});
            if (!c.request.header("Transfer-Encoding").isEmpty())
                return send(c, {501, {}, {}});
            bool ok = true;
            const QByteArray length = c.request.header("Content-Length");
            c.bodyLength = length.isEmpty() ? 0 : length.trimmed().toLongLong(&ok);
            if (!ok || c.bodyLength < 0)
                return send(c, {400, {}, {}});
            if (c.bodyLength > limits.maxBodyBytes)
                return send(c, {413, {}, {}});
        }
        if (c.buffer.size() < c.bodyLength)
            return;
        c.request.body = c.buffer.left(c.bodyLength);
        ServerResponse response;
        try {
            response = handler ? handler(c.request) : ServerResponse{404, {}, {}};
        } catch (...) {
            response = ServerResponse{500, {}, {}};  // the exception's text stays inside
        }
        send(c, response);
    }

    static void parseHeader(Connection& c, const QByteArray& head)
    {
        const QList<QByteArray> lines = head.split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        if (first.size() != 3 || !first[2].startsWith("HTTP/1.") || first[0].isEmpty())
            return;  // method stays empty: answered 400
        const QByteArray target = first[1];
        const qsizetype q = target.indexOf('?');
        c.request.method = first[0];
        c.request.path = QByteArray::fromPercentEncoding(q < 0 ? target : target.left(q));
        c.request.query = q < 0 ? QByteArray() : target.mid(q + 1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                c.request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        }
    }

    void send(Connection& c, const ServerResponse& response)
    {
        c.answered = true;
        c.buffer.clear();
        c.out = serialize(response);
        c.idle->start(limits.idleTimeoutMs);
        const int fd = c.fd;
        c.writer = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
        QObject::connect(c.writer.get(), &QSocketNotifier::activated, [this, fd] { flush(fd); });
        flush(fd);
    }

    void flush(int fd)
    {
        Connection& c = *connections.at(fd);
        while (!c.out.isEmpty()) {
            const ssize_t n = ::send(fd, c.out.constData(), size_t(c.out.size()), MSG_NOSIGNAL);
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            if (n <= 0)
                return drop(fd);
            c.out.remove(0, n);
        }
        retire(c.writer);
        if (!c.reader)
            return drop(fd);  // the peer had already finished sending
        // Half-close and let the peer read the answer; unread input would otherwise reset it.
        ::shutdown(fd, SHUT_WR);
    }
};

HttpServer::HttpServer(ServerLimits limits) : d(std::make_unique<Impl>())
{
    d->limits = limits;
}

HttpServer::~HttpServer() = default;

void HttpServer::setHandler(std::function<ServerResponse(const ServerRequest&)> handler)
{
    d->handler = std::move(handler);
}

bool HttpServer::listen(const QString& address, quint16 port)
{
    d->closeAll();
    const QByteArray host = address.toLatin1();
    sockaddr_storage a{};
    socklen_t length = 0;
    int family = AF_INET;
    if (auto* v4 = reinterpret_cast<sockaddr_in*>(&a); ::inet_pton(AF_INET, host.constData(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(port);
        length = sizeof *v4;
    } else if (auto* v6 = reinterpret_cast<sockaddr_in6*>(&a); ::inet_pton(AF_INET6, host.constData(), &v6->sin6_addr) == 1) {
        v6->sin6_family = family = AF_INET6;
        v6->sin6_port = htons(port);
        length = sizeof *v6;
    } else {
        d->error = QStringLiteral("Dirección no válida: %1").arg(address);
        return false;
    }
    const int fd = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), length) != 0 || ::listen(fd, 64) != 0) {
        d->error = QStringLiteral("No fue posible escuchar en %1:%2 (%3).").arg(address).arg(port).arg(QString::fromLocal8Bit(strerror(errno)));
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
    d->port = ntohs(family == AF_INET ? reinterpret_cast<sockaddr_in*>(&a)->sin_port : reinterpret_cast<sockaddr_in6*>(&a)->sin6_port);
    d->listenFd = fd;
    d->acceptor = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(d->acceptor.get(), &QSocketNotifier::activated, [this] { d->accept(); });
    return true;
}

quint16 HttpServer::port() const
{
    return d->port;
}

QString HttpServer::errorString() const
{
    return d->error;
}

void HttpServer::close()
{
    d->closeAll();
}

} // namespace net
