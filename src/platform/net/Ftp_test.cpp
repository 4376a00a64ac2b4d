#include "net/Ftp.h"
#include "support/NetChecks.h"
#include "support/NetStandIns.h"

#include <gtest/gtest.h>

using namespace net;
using testsupport::failureOf;
using testsupport::trusting;
using testsupport::FtpStandIn;
using testsupport::TestCa;

TEST(NetFtp, UploadsAndDownloadsOverExplicitTls)
{
    TestCa ca;
    FtpStandIn server(ca.serverContext());
    FtpClient ftp({"127.0.0.1", server.port(), FtpSecurity::ExplicitTls, "usuario", "clave"}, trusting(ca));
    const QByteArray content("linea 1\r\nlinea 2\x00\xff", 18);
    ftp.upload("/entrada/ventas 1.txt", content);
    EXPECT_EQ(server.files().value("/entrada/ventas 1.txt"), content);
    EXPECT_TRUE(server.lastTransferOverTls());

    server.putFile("/salida/pedido.txt", "pedido");
    EXPECT_EQ(ftp.download("/salida/pedido.txt"), "pedido");
    EXPECT_TRUE(server.lastTransferOverTls());
    EXPECT_THROW(ftp.download("/salida/no-existe.txt"), NetError);
}

TEST(NetFtp, RefusesPlainUntrustedAndHostilePaths)
{
    TestCa ca, stranger;
    FtpStandIn plainOnly(nullptr);
    FtpStandIn untrusted(stranger.serverContext());
    FtpClient noTls({"127.0.0.1", plainOnly.port(), FtpSecurity::ExplicitTls, "usuario", "clave"}, trusting(ca));
    EXPECT_EQ(failureOf([&] { noTls.upload("/a.txt", "x"); }), ErrorKind::TlsRequired);
    FtpClient badCert({"127.0.0.1", untrusted.port(), FtpSecurity::ExplicitTls, "usuario", "clave"}, trusting(ca));
    EXPECT_EQ(failureOf([&] { badCert.upload("/a.txt", "x"); }), ErrorKind::Tls);
    FtpClient plain({"127.0.0.1", plainOnly.port(), FtpSecurity::Plain, "usuario", "clave"}, trusting(ca));
    EXPECT_EQ(failureOf([&] { plain.upload("/a.txt", "x"); }), ErrorKind::PlainRefused);
    for (const char* path : {"/../etc/passwd", "/a.txt\r\nDELE x", ""})
        EXPECT_EQ(failureOf([&] { noTls.upload(path, "x"); }), ErrorKind::Input) << path;
    EXPECT_TRUE(plainOnly.files().isEmpty());
    EXPECT_TRUE(untrusted.files().isEmpty());

    plain.options().allowPlain = true;  // the explicit setting
    plain.upload("/a.txt", "x");
    EXPECT_EQ(plainOnly.files().value("/a.txt"), "x");
    EXPECT_FALSE(plainOnly.lastTransferOverTls());
}
