#pragma once
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

// Small servers on 127.0.0.1 (ports chosen by the system) that stand in for outside services in
// tests: they record what they receive and answer what the test scripts. Each serves one
// connection at a time on a thread of its own and stops in its destructor.
using ssl_ctx_st_ptr = struct ssl_ctx_st*;

namespace testsupport {

// A throw-away certificate authority made at test time, and server certificates it signs.
class TestCa {
public:
    TestCa();
    ~TestCa();
    TestCa(const TestCa&) = delete;
    TestCa& operator=(const TestCa&) = delete;

    QString caFile() const;  // the authority's certificate (PEM), to trust in the client
    // A TLS server context with a certificate for these subject names ("DNS:x" or "IP:x").
    ssl_ctx_st_ptr serverContext(const QString& subjectAltNames = QStringLiteral("DNS:localhost,IP:127.0.0.1"));

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

using Headers = QList<std::pair<QByteArray, QByteArray>>;

struct RecordedRequest {
    QByteArray method;
    QByteArray target;  // path and query as sent
    Headers headers;
    QByteArray body;
    QByteArray header(const QByteArray& name) const;
};

struct ScriptedReply {
    int status = 200;
    Headers headers;
    QByteArray body;
    int delayMs = 0;  // waits before answering (time-out tests)
};

// A connection with the buffered line reading the text protocols need; TLS may start at any time.
class StandInConnection;

class StandInServer {
public:
    virtual ~StandInServer();
    quint16 port() const { return port_; }

protected:
    StandInServer() = default;
    void start();  // binds 127.0.0.1:0 and starts serving
    void stop();   // call from the derived destructor
    virtual void serve(StandInConnection& connection) = 0;
    bool stopping() const { return stop_; }
    // Sleeps in short steps so a stopping server does not hang the test.
    void pause(int ms) const;

    mutable std::mutex mutex_;

private:
    int listenFd_ = -1;
    quint16 port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class HttpStandIn : public StandInServer {
public:
    // With a TLS context the server speaks HTTPS (the context stays owned by its TestCa).
    explicit HttpStandIn(ssl_ctx_st_ptr tls = nullptr);
    ~HttpStandIn() override;
    QString url(const QString& path = QStringLiteral("/")) const;
    void setHandler(std::function<ScriptedReply(const RecordedRequest&)> handler);
    std::vector<RecordedRequest> requests() const;

protected:
    void serve(StandInConnection& connection) override;

private:
    ssl_ctx_st_ptr tls_;
    std::function<ScriptedReply(const RecordedRequest&)> handler_;
    std::vector<RecordedRequest> requests_;
};

struct ReceivedMail {
    QByteArray from;
    QList<QByteArray> recipients;
    QByteArray data;  // the message as transmitted, dot-unstuffed
    bool overTls = false;
};

class SmtpStandIn : public StandInServer {
public:
    enum class Mode { ImplicitTls, StartTls, NoTls };
    SmtpStandIn(Mode mode, ssl_ctx_st_ptr tls);
    ~SmtpStandIn() override;
    void setCredentials(const QByteArray& user, const QByteArray& password);
    // A relay that takes mail without a login (a local server on port 25).
    void setLoginRequired(bool on) { loginRequired_ = on; }
    std::vector<ReceivedMail> mails() const;
    QList<QByteArray> commands() const;  // verbs received, in order (AUTH arguments left out)
    QByteArray loginUser() const;

protected:
    void serve(StandInConnection& connection) override;

private:
    Mode mode_;
    ssl_ctx_st_ptr tls_;
    QByteArray user_ = "usuario";
    QByteArray password_ = "clave";
    QByteArray loginUser_;
    bool loginRequired_ = true;
    std::vector<ReceivedMail> mails_;
    QList<QByteArray> commands_;
};

// FTP with explicit TLS (AUTH TLS), passive mode, files kept in memory by name.
class FtpStandIn : public StandInServer {
public:
    explicit FtpStandIn(ssl_ctx_st_ptr tls);  // nullptr: plain FTP only
    ~FtpStandIn() override;
    void setCredentials(const QByteArray& user, const QByteArray& password);
    void putFile(const QByteArray& path, const QByteArray& data);
    QMap<QByteArray, QByteArray> files() const;  // full path -> content
    bool lastTransferOverTls() const;

protected:
    void serve(StandInConnection& connection) override;

private:
    ssl_ctx_st_ptr tls_;
    QByteArray user_ = "usuario";
    QByteArray password_ = "clave";
    QMap<QByteArray, QByteArray> files_;
    bool lastTransferTls_ = false;
};

} // namespace testsupport
