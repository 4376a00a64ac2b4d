#include "net/HttpClient.h"
#include "net/Mail.h"
#include "net/SecretStore.h"
#include "support/NetStandIns.h"

#include <QDirIterator>

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace net;

TEST(NetSecretStore, ProtectsWithInstallationKeyBoundToSetting)
{
    QTemporaryDir dir;
    const QString keyFile = dir.filePath("sub/instalacion.key");
    SecretStore store(keyFile);
    const QString secret = QStringLiteral("Cláve$ecreta 1");
    const QString stored = store.protect("GPASSWORDMAILADMIN", secret);
    EXPECT_TRUE(SecretStore::isProtected(stored));
    EXPECT_FALSE(stored.contains(secret));
    EXPECT_NE(stored, store.protect("GPASSWORDMAILADMIN", secret));  // fresh nonce each time
    EXPECT_EQ(SecretStore(keyFile).reveal("GPASSWORDMAILADMIN", stored), secret);  // key read back from the file
    EXPECT_EQ(QFile::permissions(keyFile) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);

    // Moved to another setting, tampered with, or read on another installation: refused.
    EXPECT_THROW(store.reveal("GPASSWORDMAILH", stored), NetError);
    QString tampered = stored;
    tampered[20] = tampered[20] == 'A' ? 'B' : 'A';  // inside the ciphertext
    EXPECT_THROW(store.reveal("GPASSWORDMAILADMIN", tampered), NetError);
    EXPECT_THROW(SecretStore(dir.filePath("otra.key")).reveal("GPASSWORDMAILADMIN", stored), NetError);
}

TEST(NetSecretStore, OldValuesAreReadOnceAndResavedProtected)
{
    QTemporaryDir dir;
    SecretStore store(dir.filePath("k"));
    auto scramble = [](const QString& s) {  // stands for an old reversible scrambling
        QString out = s;
        for (QChar& c : out)
            c = QChar(c.unicode() ^ 0x05);
        return out;
    };
    struct Case {
        QString stored;
        std::function<QString(const QString&)> decode;
    };
    const Case cases[] = {{"clara", {}}, {scramble("clara"), scramble}};
    for (const Case& c : cases) {
        QString resaved;
        EXPECT_EQ(store.read("GPASSWORDMAIL", c.stored, [&](const QString& p) { resaved = p; }, c.decode), "clara");
        ASSERT_TRUE(SecretStore::isProtected(resaved));
        int calls = 0;
        EXPECT_EQ(store.read("GPASSWORDMAIL", resaved, [&](const QString&) { ++calls; }, c.decode), "clara");
        EXPECT_EQ(calls, 0);
    }
    EXPECT_EQ(store.read("GPASSWORDMAIL", "", [](const QString&) { ADD_FAILURE(); }), "");
}

// What the layer leaves behind (log output, error texts, files beside the key) never holds a
// secret it handled, whether the exchange succeeded or failed.
TEST(NetSecretStore, SecretsNeverReachLogsErrorsOrFiles)
{
    static QStringList logged;
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { logged << m; });
    const QString secret = QStringLiteral("S3creto-Unico-9431");
    QStringList texts;
    QTemporaryDir dir;
    {
        SecretStore store(dir.filePath("instalacion.key"));
        const QString stored = store.protect("GPASSWORDMAIL", secret);
        texts << stored;
        try {
            store.reveal("OTRA", stored);
        } catch (const NetError& e) {
            texts << e.text();
        }

        testsupport::TestCa ca;
        testsupport::SmtpStandIn smtp(testsupport::SmtpStandIn::Mode::StartTls, ca.serverContext());
        testsupport::HttpStandIn http(ca.serverContext());
        http.setHandler([](const testsupport::RecordedRequest&) { return testsupport::ScriptedReply{401, {}, "no"}; });
        TransportOptions options;
        options.caFile = ca.caFile();
        try {
            SmtpClient({"127.0.0.1", smtp.port(), SmtpSecurity::StartTls, "usuario", store.reveal("GPASSWORDMAIL", stored)}, options)
                .send({"a@b.co", {"c@d.co"}, {}, {}, "s", "b", false, {}});
        } catch (const NetError& e) {
            texts << e.text();
        }
        HttpClient client(options);
        client.setBasicAuth("usuario", secret);
        texts << QString::fromUtf8(client.get(http.url()).body);
        client.options().timeoutMs = 1;
        client.setBearer(secret);
        try {
            client.get(http.url());
        } catch (const NetError& e) {
            texts << e.text();
        }
    }
    qInstallMessageHandler(previous);
    EXPECT_GE(texts.size(), 4);
    for (const QString& t : texts + logged)
        EXPECT_FALSE(t.contains(secret)) << t.toStdString();
    QDirIterator files(dir.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile f(files.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray content = f.readAll();
        EXPECT_FALSE(content.contains(secret.toUtf8()) || content.contains(secret.toUtf8().toBase64())) << f.fileName().toStdString();
    }
}
