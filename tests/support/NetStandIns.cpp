#include "NetStandIns.h"

#include <QDir>
#include <QFile>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <stdexcept>

namespace testsupport {

// ---------------------------------------------------------------- certificate authority

namespace {
void addExtension(X509* cert, X509* issuer, int nid, const char* value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext)
        throw std::runtime_error("certificate extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

X509* newCertificate(EVP_PKEY* key, const char* commonName, long serial)
{
    X509* cert = X509_new();
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    return cert;
}
} // namespace

struct TestCa::Impl {
    QTemporaryDir dir;
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    long serial = 1;
    std::vector<SSL_CTX*> contexts;
};

TestCa::TestCa() : d(std::make_unique<Impl>())
{
    d->key = EVP_EC_gen("P-256");
    d->cert = newCertificate(d->key, "Autoridad de pruebas", d->serial++);
    X509_set_issuer_name(d->cert, X509_get_subject_name(d->cert));
    addExtension(d->cert, d->cert, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(d->cert, d->cert, NID_key_usage, "critical,keyCertSign,cRLSign");
    addExtension(d->cert, d->cert, NID_subject_key_identifier, "hash");
    X509_sign(d->cert, d->key, EVP_sha256());
    FILE* f = fopen(QFile::encodeName(caFile()).constData(), "w");
    PEM_write_X509(f, d->cert);
    fclose(f);
}

TestCa::~TestCa()
{
    for (SSL_CTX* ctx : d->contexts)
        SSL_CTX_free(ctx);
    X509_free(d->cert);
    EVP_PKEY_free(d->key);
}

QString TestCa::caFile() const
{
    return d->dir.filePath(QStringLiteral("ca.pem"));
}

ssl_ctx_st_ptr TestCa::serverContext(const QString& subjectAltNames)
{
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = newCertificate(key, "servidor de pruebas", d->serial++);
    X509_set_issuer_name(cert, X509_get_subject_name(d->cert));
    addExtension(cert, d->cert, NID_basic_constraints, "critical,CA:FALSE");
    addExtension(cert, d->cert, NID_ext_key_usage, "serverAuth");
    addExtension(cert, d->cert, NID_subject_alt_name, subjectAltNames.toLatin1().constData());
    addExtension(cert, d->cert, NID_authority_key_identifier, "keyid");
    X509_sign(cert, d->key, EVP_sha256());

    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
    SSL_CTX_use_certificate(ctx, cert);
    SSL_CTX_use_PrivateKey(ctx, key);
    X509_free(cert);
    EVP_PKEY_free(key);
    d->contexts.push_back(ctx);
    return ctx;
}

// ---------------------------------------------------------------- connections

class StandInConnection {
public:
    explicit StandInConnection(int fd) : fd_(fd) {}
    ~StandInConnection()
    {
        if (ssl_) {
            SSL_shutdown(ssl_);
            SSL_free(ssl_);
        }
        ::close(fd_);
    }
    bool tls() const { return ssl_ != nullptr; }
    bool startTls(SSL_CTX* ctx)
    {
        ssl_ = SSL_new(ctx);
        SSL_set_fd(ssl_, fd_);
        if (SSL_accept(ssl_) != 1) {
            ERR_clear_error();
            SSL_free(ssl_);
            ssl_ = nullptr;
            return false;
        }
        return true;
    }
    bool write(const QByteArray& data)
    {
        qsizetype done = 0;
        while (done < data.size()) {
            const int n = ssl_ ? SSL_write(ssl_, data.constData() + done, int(data.size() - done))
                               : int(::send(fd_, data.constData() + done, size_t(data.size() - done), MSG_NOSIGNAL));
            if (n <= 0)
                return false;
            done += n;
        }
        return true;
    }
    // One line without its CR LF; false at the end of the stream.
    bool readLine(QByteArray& line)
    {
        for (;;) {
            if (const qsizetype at = buffer_.indexOf('\n'); at >= 0) {
                line = buffer_.left(at);
                if (line.endsWith('\r'))
                    line.chop(1);
                buffer_.remove(0, at + 1);
                return true;
            }
            if (buffer_.size() > 1024 * 1024 || !fill())
                return false;
        }
    }
    bool readExact(qsizetype count, QByteArray& out)
    {
        while (buffer_.size() < count)
            if (!fill())
                return false;
        out = buffer_.left(count);
        buffer_.remove(0, count);
        return true;
    }
    QByteArray readToEnd()
    {
        while (fill()) {}
        return std::exchange(buffer_, {});
    }

private:
    bool fill()
    {
        char chunk[16384];
        const int n = ssl_ ? SSL_read(ssl_, chunk, sizeof chunk) : int(::recv(fd_, chunk, sizeof chunk, 0));
        if (n <= 0)
            return false;
        buffer_.append(chunk, n);
        return true;
    }

    int fd_;
    SSL* ssl_ = nullptr;
    QByteArray buffer_;
};

namespace {
QByteArray word(const QByteArray& text, int index)
{
    const QList<QByteArray> words = text.split(' ');
    return index < words.size() ? words[index] : QByteArray();
}

// A listening socket on 127.0.0.1 with a port the system chooses.
int listenLoopback(quint16& port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 8) != 0)
        throw std::runtime_error("stand-in listen");
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

// Waits for a connection while watching the stop flag.
int acceptWithStop(int listenFd, const std::atomic<bool>& stop, int maxWaitMs = -1)
{
    const auto started = std::chrono::steady_clock::now();
    while (!stop) {
        pollfd p{listenFd, POLLIN, 0};
        if (::poll(&p, 1, 50) > 0) {
            const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) {
                timeval timeout{10, 0};
                ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
                ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
                return fd;
            }
        }
        if (maxWaitMs >= 0 && std::chrono::steady_clock::now() - started > std::chrono::milliseconds(maxWaitMs))
            break;
    }
    return -1;
}
} // namespace

StandInServer::~StandInServer() = default;

void StandInServer::start()
{
    // TLS writes to a peer that hung up (a refused certificate) must not kill the test process.
    ::signal(SIGPIPE, SIG_IGN);
    listenFd_ = listenLoopback(port_);
    thread_ = std::thread([this] {
        while (!stop_) {
            const int fd = acceptWithStop(listenFd_, stop_);
            if (fd < 0)
                continue;
            StandInConnection connection(fd);
            serve(connection);
        }
    });
}

void StandInServer::stop()
{
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    if (listenFd_ >= 0)
        ::close(listenFd_);
    listenFd_ = -1;
}

void StandInServer::pause(int ms) const
{
    for (int waited = 0; waited < ms && !stop_; waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// ---------------------------------------------------------------- HTTP

QByteArray RecordedRequest::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

HttpStandIn::HttpStandIn(ssl_ctx_st_ptr tls) : tls_(tls)
{
    start();
}

HttpStandIn::~HttpStandIn()
{
    stop();
}

QString HttpStandIn::url(const QString& path) const
{
    return QStringLiteral("%1://127.0.0.1:%2%3").arg(tls_ ? "https" : "http").arg(port()).arg(path);
}

void HttpStandIn::setHandler(std::function<ScriptedReply(const RecordedRequest&)> handler)
{
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

std::vector<RecordedRequest> HttpStandIn::requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

void HttpStandIn::serve(StandInConnection& connection)
{
    if (tls_ && !connection.startTls(tls_))
        return;
    RecordedRequest request;
    QByteArray line;
    if (!connection.readLine(line))
        return;
    const QList<QByteArray> parts = line.split(' ');
    if (parts.size() != 3)
        return;
    request.method = parts[0];
    request.target = parts[1];
    while (connection.readLine(line) && !line.isEmpty()) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    const qsizetype length = request.header("Content-Length").toLongLong();
    if (length > 0 && !connection.readExact(length, request.body))
        return;

    std::function<ScriptedReply(const RecordedRequest&)> handler;
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
        handler = handler_;
    }
    const ScriptedReply reply = handler ? handler(request) : ScriptedReply{};
    pause(reply.delayMs);
    if (stopping())
        return;
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + " Estado\r\n";
    for (const auto& [name, value] : reply.headers)
        out += name + ": " + value + "\r\n";
    out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n" + reply.body;
    connection.write(out);
}

// ---------------------------------------------------------------- SMTP

SmtpStandIn::SmtpStandIn(Mode mode, ssl_ctx_st_ptr tls) : mode_(mode), tls_(tls)
{
    start();
}

SmtpStandIn::~SmtpStandIn()
{
    stop();
}

void SmtpStandIn::setCredentials(const QByteArray& user, const QByteArray& password)
{
    std::lock_guard lock(mutex_);
    user_ = user;
    password_ = password;
}

std::vector<ReceivedMail> SmtpStandIn::mails() const
{
    std::lock_guard lock(mutex_);
    return mails_;
}

QList<QByteArray> SmtpStandIn::commands() const
{
    std::lock_guard lock(mutex_);
    return commands_;
}

QByteArray SmtpStandIn::loginUser() const
{
    std::lock_guard lock(mutex_);
    return loginUser_;
}

void SmtpStandIn::serve(StandInConnection& connection)
{
    if (mode_ == Mode::ImplicitTls && !connection.startTls(tls_))
        return;
    connection.write("220 standin ESMTP\r\n");
    ReceivedMail mail;
    bool authenticated = false;
    QByteArray line;
    auto checkLogin = [&](const QByteArray& user, const QByteArray& password) {
        std::lock_guard lock(mutex_);
        authenticated = user == user_ && password == password_;
        if (authenticated)
            loginUser_ = user;
        return authenticated;
    };
    while (!stopping() && connection.readLine(line)) {
        const QByteArray verb = word(line, 0).toUpper();
        const QByteArray argument = line.mid(verb.size()).trimmed();
        {
            std::lock_guard lock(mutex_);
            commands_.append(verb);
        }
        if (verb == "EHLO" || verb == "HELO") {
            QByteArray answer = "250-standin\r\n";
            if (mode_ == Mode::StartTls && !connection.tls())
                answer += "250-STARTTLS\r\n";
            answer += "250-AUTH PLAIN LOGIN\r\n250 8BITMIME\r\n";
            connection.write(answer);
        } else if (verb == "STARTTLS" && mode_ == Mode::StartTls && !connection.tls()) {
            connection.write("220 listo\r\n");
            if (!connection.startTls(tls_))
                return;
        } else if (verb == "AUTH") {
            const QByteArray mechanism = word(argument, 0).toUpper();
            QByteArray initial = word(argument, 1);
            if (mechanism == "PLAIN") {
                if (initial.isEmpty()) {
                    connection.write("334 \r\n");
                    if (!connection.readLine(initial))
                        return;
                }
                const QList<QByteArray> fields = QByteArray::fromBase64(initial).split('\0');
                const bool ok = fields.size() == 3 && checkLogin(fields[1], fields[2]);
                connection.write(ok ? "235 ok\r\n" : "535 credenciales rechazadas\r\n");
            } else if (mechanism == "LOGIN") {
                QByteArray user = initial, password;
                if (user.isEmpty()) {
                    connection.write("334 VXNlcm5hbWU6\r\n");
                    if (!connection.readLine(user))
                        return;
                }
                connection.write("334 UGFzc3dvcmQ6\r\n");
                if (!connection.readLine(password))
                    return;
                const bool ok = checkLogin(QByteArray::fromBase64(user), QByteArray::fromBase64(password));
                connection.write(ok ? "235 ok\r\n" : "535 credenciales rechazadas\r\n");
            } else {
                connection.write("504 mecanismo no soportado\r\n");
            }
        } else if (verb == "MAIL") {
            if (!authenticated && loginRequired_) {
                connection.write("530 autenticacion requerida\r\n");
                continue;
            }
            mail = {};
            mail.from = argument.mid(argument.indexOf(':') + 1).trimmed();
            connection.write("250 ok\r\n");
        } else if (verb == "RCPT") {
            mail.recipients.append(argument.mid(argument.indexOf(':') + 1).trimmed());
            connection.write("250 ok\r\n");
        } else if (verb == "DATA") {
            connection.write("354 siga\r\n");
            QByteArray data;
            while (connection.readLine(line) && line != ".")
                data += (line.startsWith("..") ? line.mid(1) : line) + "\r\n";
            mail.overTls = connection.tls();
            mail.data = data;
            {
                std::lock_guard lock(mutex_);
                mails_.push_back(mail);
            }
            connection.write("250 recibido\r\n");
        } else if (verb == "QUIT") {
            connection.write("221 adios\r\n");
            return;
        } else if (verb == "RSET" || verb == "NOOP") {
            connection.write("250 ok\r\n");
        } else {
            connection.write("502 no implementado\r\n");
        }
    }
}

// ---------------------------------------------------------------- FTP

FtpStandIn::FtpStandIn(ssl_ctx_st_ptr tls) : tls_(tls)
{
    start();
}

FtpStandIn::~FtpStandIn()
{
    stop();
}

void FtpStandIn::setCredentials(const QByteArray& user, const QByteArray& password)
{
    std::lock_guard lock(mutex_);
    user_ = user;
    password_ = password;
}

void FtpStandIn::putFile(const QByteArray& path, const QByteArray& data)
{
    std::lock_guard lock(mutex_);
    files_[path] = data;
}

QMap<QByteArray, QByteArray> FtpStandIn::files() const
{
    std::lock_guard lock(mutex_);
    return files_;
}

bool FtpStandIn::lastTransferOverTls() const
{
    std::lock_guard lock(mutex_);
    return lastTransferTls_;
}

void FtpStandIn::serve(StandInConnection& connection)
{
    connection.write("220 standin FTP\r\n");
    QByteArray user, cwd = "/";
    bool loggedIn = false, protectData = false;
    int dataListen = -1;
    auto closeData = [&] {
        if (dataListen >= 0)
            ::close(dataListen);
        dataListen = -1;
    };
    auto fullPath = [&](const QByteArray& name) {
        if (name.startsWith('/'))
            return name;
        return (cwd.endsWith('/') ? cwd : cwd + '/') + name;
    };
    auto openData = [&]() -> std::unique_ptr<StandInConnection> {
        static const std::atomic<bool> never{false};
        const int fd = acceptWithStop(dataListen, never, 5000);
        closeData();
        if (fd < 0)
            return nullptr;
        auto data = std::make_unique<StandInConnection>(fd);
        if (protectData && !data->startTls(tls_))
            return nullptr;
        return data;
    };
    QByteArray line;
    while (!stopping() && connection.readLine(line)) {
        const QByteArray verb = word(line, 0).toUpper();
        const QByteArray argument = line.mid(verb.size() + 1);
        if (verb == "AUTH") {
            if (!tls_ || connection.tls()) {
                connection.write("502 sin TLS\r\n");
                continue;
            }
            connection.write("234 listo\r\n");
            if (!connection.startTls(tls_))
                break;
        } else if (verb == "USER") {
            user = argument;
            connection.write("331 clave\r\n");
        } else if (verb == "PASS") {
            std::lock_guard lock(mutex_);
            loggedIn = user == user_ && argument == password_;
            connection.write(loggedIn ? "230 bienvenido\r\n" : "530 rechazado\r\n");
        } else if (!loggedIn) {
            connection.write("530 ingrese primero\r\n");
        } else if (verb == "PBSZ") {
            connection.write("200 ok\r\n");
        } else if (verb == "PROT") {
            protectData = argument.trimmed().toUpper() == "P";
            connection.write("200 ok\r\n");
        } else if (verb == "PWD") {
            connection.write("257 \"" + cwd + "\"\r\n");
        } else if (verb == "CWD") {
            cwd = fullPath(argument);
            connection.write("250 ok\r\n");
        } else if (verb == "TYPE") {
            connection.write("200 ok\r\n");
        } else if (verb == "EPSV" || verb == "PASV") {
            closeData();
            quint16 dataPort = 0;
            dataListen = listenLoopback(dataPort);
            if (verb == "EPSV")
                connection.write("229 pasivo (|||" + QByteArray::number(dataPort) + "|)\r\n");
            else
                connection.write("227 pasivo (127,0,0,1," + QByteArray::number(dataPort >> 8) + ","
                                 + QByteArray::number(dataPort & 0xff) + ")\r\n");
        } else if (verb == "STOR") {
            connection.write("150 enviando\r\n");
            auto data = openData();
            if (!data) {
                connection.write("425 sin conexion de datos\r\n");
                continue;
            }
            const QByteArray content = data->readToEnd();
            const bool overTls = data->tls();
            data.reset();
            {
                std::lock_guard lock(mutex_);
                files_[fullPath(argument)] = content;
                lastTransferTls_ = overTls;
            }
            connection.write("226 recibido\r\n");
        } else if (verb == "RETR" || verb == "SIZE") {
            QByteArray content;
            bool found;
            {
                std::lock_guard lock(mutex_);
                found = files_.contains(fullPath(argument));
                content = files_.value(fullPath(argument));
            }
            if (!found) {
                closeData();
                connection.write("550 no existe\r\n");
            } else if (verb == "SIZE") {
                connection.write("213 " + QByteArray::number(content.size()) + "\r\n");
            } else {
                connection.write("150 enviando\r\n");
                auto data = openData();
                if (!data) {
                    connection.write("425 sin conexion de datos\r\n");
                    continue;
                }
                data->write(content);
                {
                    std::lock_guard lock(mutex_);
                    lastTransferTls_ = data->tls();
                }
                data.reset();
                connection.write("226 enviado\r\n");
            }
        } else if (verb == "QUIT") {
            connection.write("221 adios\r\n");
            break;
        } else {
            connection.write("502 no implementado\r\n");
        }
    }
    closeData();
}

} // namespace testsupport
