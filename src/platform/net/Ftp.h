#pragma once
#include "net/NetError.h"
#include "net/Transport.h"
#include <QByteArray>
#include <QString>

// File transfer with partners over FTPS through libcurl: explicit TLS (AUTH TLS on port 21) or
// implicit TLS (port 990), control and data channels both encrypted; plain FTP only when
// TransportOptions::allowPlain is set on purpose. Remote paths are "/folder/file" and may not
// hold line breaks or "..".
//
//   net::FtpClient ftp({host, 21, net::FtpSecurity::ExplicitTls, user, password});
//   ftp.upload("/entrada/ventas.zip", net::zipFiles({{"ventas.txt", text}}));
namespace net {

enum class FtpSecurity { ExplicitTls, ImplicitTls, Plain };

struct FtpAccount {
    QString host;
    int port = 21;
    FtpSecurity security = FtpSecurity::ExplicitTls;
    QString user;
    QString password;
};

class FtpClient {
public:
    explicit FtpClient(FtpAccount account, TransportOptions options = {});
    TransportOptions& options() { return options_; }
    // Missing folders of the path are created.
    void upload(const QString& remotePath, const QByteArray& data);
    QByteArray download(const QString& remotePath);

private:
    QByteArray urlFor(const QString& remotePath) const;
    void prepare(void* curl) const;
    FtpAccount account_;
    TransportOptions options_;
};

} // namespace net
