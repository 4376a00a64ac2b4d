#include "net/HttpServer.h"
#include "support/QtHarness.h"

#include <QElapsedTimer>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <gtest/gtest.h>
#include <thread>

using namespace net;

namespace {
// Sends raw bytes from another thread while this one runs the server's event loop; returns what
// came back before the server closed.
QByteArray exchange(quint16 port, const QByteArray& request, bool halfClose = false)
{
    QByteArray reply;
    bool done = false;
    std::thread client([&] {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        timeval t{5, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &t, sizeof t);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
            ::send(fd, request.constData(), size_t(request.size()), MSG_NOSIGNAL);
            if (halfClose)
                ::shutdown(fd, SHUT_WR);
            char buffer[4096];
            for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
                reply.append(buffer, n);
        }
        ::close(fd);
        done = true;
    });
    QElapsedTimer clock;
    clock.start();
    while (!done && clock.elapsed() < 8000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    client.join();
    return reply;
}
} // namespace

TEST(NetHttpServer, AnswersRequestsFromTheClient)
{
    testsupport::qtApp();
    HttpServer server;
    ServerRequest seen;
    server.setHandler([&](const ServerRequest& r) {
        seen = r;
        return ServerResponse{200, {{"X-Documento", "17"}, {"X-Malo", "a\r\nSet-Cookie: x"}}, "{\"estado\":\"asentado\"}"};
    });
    ASSERT_TRUE(server.listen());
    TransportOptions options;
    options.allowPlain = true;  // loopback test
    HttpClient http(options);
    const HttpResponse answer = http.post(QStringLiteral("http://127.0.0.1:%1/ASENTAR?empresa=01").arg(server.port()),
                                          "{\"doc\":1}", "application/json");
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, "{\"estado\":\"asentado\"}");
    EXPECT_EQ(answer.header("X-Documento"), "17");
    EXPECT_TRUE(answer.header("Set-Cookie").isEmpty());
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.path, "/ASENTAR");
    EXPECT_EQ(seen.query, "empresa=01");
    EXPECT_EQ(seen.body, "{\"doc\":1}");
    EXPECT_EQ(seen.header("content-type"), "application/json");
    EXPECT_EQ(seen.peer, "127.0.0.1");
}

TEST(NetHttpServer, LimitsAndBadRequests)
{
    testsupport::qtApp();
    ServerLimits limits;
    limits.maxHeaderBytes = 512;
    limits.maxBodyBytes = 100;
    limits.idleTimeoutMs = 300;
    HttpServer server(limits);
    int handled = 0;
    server.setHandler([&](const ServerRequest& r) {
        ++handled;
        if (r.path == "/falla")
            throw std::runtime_error("detalle interno");
        return ServerResponse{200, {}, "ok"};
    });
    ASSERT_TRUE(server.listen());
    struct Case {
        const char* name;
        QByteArray request;
        QByteArray status;
    };
    const Case cases[] = {
        {"body too large", "POST /SP HTTP/1.1\r\nContent-Length: 101\r\n\r\n", " 413 "},
        {"headers too large", "GET / HTTP/1.1\r\nX: " + QByteArray(600, 'a') + "\r\n\r\n", " 431 "},
        {"bad length", "POST / HTTP/1.1\r\nContent-Length: -5\r\n\r\n", " 400 "},
        {"chunked", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", " 501 "},
        {"not http", "HOLA\r\n\r\n", " 400 "},
        {"idle", "POST / HTTP/1.1\r\nContent-Length: 10\r\n\r\nabc", " 408 "},
        {"handler failure", "GET /falla HTTP/1.1\r\n\r\n", " 500 "},
        {"fits", "POST /SP HTTP/1.1\r\nContent-Length: 100\r\n\r\n" + QByteArray(100, 'x'), " 200 "},
    };
    for (const Case& c : cases) {
        const QByteArray reply = exchange(server.port(), c.request);
        EXPECT_TRUE(reply.startsWith("HTTP/1.1" + c.status)) << c.name << ": " << reply.left(40).constData();
        EXPECT_FALSE(reply.contains("detalle interno")) << c.name;
    }
    // A client that half-closes after its request still gets the answer.
    EXPECT_TRUE(exchange(server.port(), "GET /ok HTTP/1.1\r\n\r\n", true).startsWith("HTTP/1.1 200 "));
    EXPECT_EQ(handled, 3);
}
