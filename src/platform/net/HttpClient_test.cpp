#include "net/HttpClient.h"
#include "support/NetChecks.h"
#include "support/NetStandIns.h"
#include "support/QtHarness.h"

#include <QTimer>

#include <gtest/gtest.h>

using namespace net;
using testsupport::failureOf;
using testsupport::trusting;
using testsupport::HttpStandIn;
using testsupport::RecordedRequest;
using testsupport::ScriptedReply;
using testsupport::TestCa;

TEST(NetHttpClient, RequestAndAnswerOverHttps)
{
    TestCa ca;
    HttpStandIn server(ca.serverContext());
    server.setHandler([](const RecordedRequest& r) {
        if (r.target.startsWith("/falla"))
            return ScriptedReply{500, {}, "error interno"};
        return ScriptedReply{201, {{"X-Respuesta", "uno"}, {"Content-Type", "application/json"}}, "{\"ok\":true}"};
    });
    HttpClient http(trusting(ca, 5000));
    http.setBasicAuth("usuario", "secreta");
    const HttpResponse posted = http.post(server.url("/api/doc?x=1"), "{\"a\":1}", "application/json", {{"X-Llave", "v"}});
    EXPECT_EQ(posted.status, 201);
    EXPECT_EQ(posted.body, "{\"ok\":true}");
    EXPECT_EQ(posted.header("x-respuesta"), "uno");

    http.setBearer("tok123");
    const HttpResponse failed = http.get(server.url("/falla"));
    EXPECT_EQ(failed.status, 500);  // an error status is an answer, not a transport failure
    EXPECT_EQ(failed.body, "error interno");

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/api/doc?x=1");
    EXPECT_EQ(requests[0].body, "{\"a\":1}");
    EXPECT_EQ(requests[0].header("Content-Type"), "application/json");
    EXPECT_EQ(requests[0].header("X-Llave"), "v");
    EXPECT_EQ(requests[0].header("Authorization"), "Basic " + QByteArray("usuario:secreta").toBase64());
    EXPECT_EQ(requests[1].method, "GET");
    EXPECT_EQ(requests[1].header("Authorization"), "Bearer tok123");
}

TEST(NetHttpClient, RefusesUntrustedCertificateAndWrongHostName)
{
    TestCa ca, stranger;
    HttpStandIn untrusted(stranger.serverContext());
    HttpStandIn otherName(ca.serverContext(QStringLiteral("DNS:otro.invalid")));
    HttpClient http(trusting(ca, 5000));
    EXPECT_EQ(failureOf([&] { http.get(untrusted.url()); }), ErrorKind::Tls);
    EXPECT_EQ(failureOf([&] { http.get(otherName.url()); }), ErrorKind::Tls);
    EXPECT_TRUE(untrusted.requests().empty());
    EXPECT_TRUE(otherName.requests().empty());
}

TEST(NetHttpClient, TimeOutIsReportedAsSuch)
{
    TestCa ca;
    HttpStandIn server(ca.serverContext());
    server.setHandler([](const RecordedRequest&) { return ScriptedReply{200, {}, "tarde", 3000}; });
    TransportOptions options = trusting(ca, 5000);
    options.timeoutMs = 300;
    HttpClient http(options);
    EXPECT_EQ(failureOf([&] { http.get(server.url()); }), ErrorKind::Timeout);
}

TEST(NetHttpClient, PlainHttpOnlyWithExplicitSetting)
{
    HttpStandIn server;
    HttpClient http;
    EXPECT_EQ(failureOf([&] { http.get(server.url()); }), ErrorKind::PlainRefused);
    EXPECT_TRUE(server.requests().empty());
    http.options().allowPlain = true;
    EXPECT_EQ(http.get(server.url()).status, 200);
}

TEST(NetHttpClient, RefusesBadInputAndOversizedAnswers)
{
    TestCa ca;
    HttpStandIn server(ca.serverContext());
    server.setHandler([](const RecordedRequest&) { return ScriptedReply{200, {}, QByteArray(5000, 'x')}; });
    HttpClient http(trusting(ca, 5000));
    EXPECT_EQ(failureOf([&] { http.get(server.url(), {{"X-A", "v\r\nX-Inyectado: 1"}}); }), ErrorKind::Input);
    EXPECT_EQ(failureOf([&] { http.get(QStringLiteral("file:///etc/passwd")); }), ErrorKind::Input);
    http.options().maxResponseBytes = 1000;
    EXPECT_EQ(failureOf([&] { http.get(server.url()); }), ErrorKind::Limit);
}

TEST(NetHttpClient, ConnectionRefusedAndProgressCancel)
{
    TestCa ca;
    quint16 closedPort;
    {
        HttpStandIn gone(ca.serverContext());
        closedPort = gone.port();
    }
    HttpClient http(trusting(ca, 5000));
    EXPECT_EQ(failureOf([&] { http.get(QStringLiteral("https://127.0.0.1:%1/").arg(closedPort)); }), ErrorKind::Connect);

    HttpStandIn slow(ca.serverContext());
    slow.setHandler([](const RecordedRequest&) { return ScriptedReply{200, {}, "x", 2000}; });
    int calls = 0;
    http.options().progress = [&](qint64, qint64) { return ++calls < 3; };
    EXPECT_EQ(failureOf([&] { http.get(slow.url()); }), ErrorKind::Cancelled);
}

TEST(NetHttpClient, EventLoopKeepsTurningWhileWaiting)
{
    testsupport::qtApp();
    TestCa ca;
    HttpStandIn server(ca.serverContext());
    server.setHandler([](const RecordedRequest&) { return ScriptedReply{200, {}, "listo", 400}; });
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(20);
    HttpClient http(trusting(ca, 5000));
    EXPECT_EQ(http.get(server.url()).body, "listo");
    EXPECT_GE(ticks, 3);  // a window would have repainted meanwhile
}
