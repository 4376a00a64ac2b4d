#pragma once
#include <QString>
#include <functional>

// Settings shared by every outbound protocol (HTTP(S), SMTP, FTP).
namespace net {

struct TransportOptions {
    int connectTimeoutMs = 15000;
    int timeoutMs = 60000;          // whole transfer
    // Extra trust anchors in PEM (a private authority); the system's store is used as well only
    // when this is empty.
    QString caFile;
    // Unencrypted http://, ftp:// and SMTP without TLS are refused unless this is set on purpose.
    bool allowPlain = false;
    QString proxyHost;              // HTTP proxy; empty: none
    int proxyPort = 0;
    qint64 maxResponseBytes = 64ll * 1024 * 1024;
    // Called while the transfer runs: bytes done and total (0 when unknown) of the larger direction.
    // Returning false cancels.
    std::function<bool(qint64 done, qint64 total)> progress;
    // Lets the event loop run while waiting so a window stays responsive.
    bool processEvents = true;
};

} // namespace net
