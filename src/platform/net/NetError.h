#pragma once
#include <QString>
#include <stdexcept>

// Failures of the network layer. Each carries a kind so callers can tell a time-out or a refused
// certificate from a server's refusal; texts never hold credentials.
namespace net {

enum class ErrorKind {
    Timeout,       // no answer within the time allowed
    Tls,           // certificate not trusted, wrong host name, handshake failed
    TlsRequired,   // the server does not offer the encryption we require
    PlainRefused,  // an unencrypted address used without the explicit setting that allows it
    Connect,       // host not found or connection refused
    Auth,          // the server refused the login
    Protocol,      // the server answered something we cannot use
    Cancelled,     // the user or a progress callback stopped the transfer
    Limit,         // a size limit was exceeded
    Input,         // an argument we refuse to send (e.g. a line break in a header)
    Other,
};

class NetError : public std::runtime_error {
public:
    NetError(ErrorKind kind, const QString& text) : std::runtime_error(text.toStdString()), kind_(kind) {}
    ErrorKind kind() const { return kind_; }
    QString text() const { return QString::fromStdString(what()); }

private:
    ErrorKind kind_;
};

} // namespace net
