#include "net/SecretStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace net {

namespace {
const QString Prefix = QStringLiteral("$ENC1$");
constexpr int KeySize = 32, NonceSize = 12, TagSize = 16;

NetError keyError(const QString& path)
{
    return NetError(ErrorKind::Other, QStringLiteral("No se pudo usar la clave de la instalación (%1).").arg(path));
}

struct Cipher {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~Cipher() { EVP_CIPHER_CTX_free(ctx); }
};
} // namespace

QString SecretStore::defaultKeyFile()
{
    const QString fromEnv = qEnvironmentVariable("CONTABLE_CLAVE_INSTALACION");
    if (!fromEnv.isEmpty())
        return fromEnv;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/.config");
    return folder + QStringLiteral("/contable/instalacion.key");
}

SecretStore::SecretStore(QString keyFile) : keyFile_(std::move(keyFile)) {}

bool SecretStore::isProtected(const QString& stored)
{
    return stored.startsWith(Prefix);
}

QByteArray SecretStore::key() const
{
    if (!key_.isEmpty())
        return key_;
    const QByteArray path = QFile::encodeName(keyFile_);
    QDir().mkpath(QFileInfo(keyFile_).absolutePath());
    // Made once, readable by the owner only; O_EXCL so two workstations' first runs cannot mix keys.
    int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd >= 0) {
        unsigned char fresh[KeySize];
        if (RAND_bytes(fresh, KeySize) != 1 || ::write(fd, fresh, KeySize) != KeySize) {
            ::close(fd);
            ::unlink(path.constData());
            throw keyError(keyFile_);
        }
        ::close(fd);
    }
    QFile file(keyFile_);
    if (!file.open(QIODevice::ReadOnly))
        throw keyError(keyFile_);
    const QByteArray key = file.read(KeySize + 1);
    if (key.size() != KeySize)
        throw keyError(keyFile_);
    key_ = key;
    return key_;
}

QString SecretStore::protect(const QString& setting, const QString& plain) const
{
    const QByteArray k = key();
    const QByteArray aad = setting.toUtf8();
    const QByteArray text = plain.toUtf8();
    QByteArray out(NonceSize + text.size() + TagSize, Qt::Uninitialized);
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (RAND_bytes(o, NonceSize) != 1)
        throw keyError(keyFile_);
    Cipher c;
    int len = 0;
    if (EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, reinterpret_cast<const unsigned char*>(k.constData()), o) != 1
        || EVP_EncryptUpdate(c.ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(aad.constData()), int(aad.size())) != 1
        || EVP_EncryptUpdate(c.ctx, o + NonceSize, &len, reinterpret_cast<const unsigned char*>(text.constData()), int(text.size())) != 1
        || EVP_EncryptFinal_ex(c.ctx, o + NonceSize + len, &len) != 1
        || EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, TagSize, o + NonceSize + text.size()) != 1)
        throw NetError(ErrorKind::Other, QStringLiteral("No se pudo proteger el valor de %1.").arg(setting));
    return Prefix + QString::fromLatin1(out.toBase64());
}

QString SecretStore::reveal(const QString& setting, const QString& stored) const
{
    const NetError bad(ErrorKind::Protocol, QStringLiteral("El valor protegido de %1 no corresponde a esta instalación.").arg(setting));
    if (!isProtected(stored))
        throw bad;
    const QByteArray raw = QByteArray::fromBase64(stored.mid(Prefix.size()).toLatin1());
    if (raw.size() < NonceSize + TagSize)
        throw bad;
    const QByteArray k = key();
    const QByteArray aad = setting.toUtf8();
    const auto* r = reinterpret_cast<const unsigned char*>(raw.constData());
    const int textSize = int(raw.size()) - NonceSize - TagSize;
    QByteArray plain(textSize, Qt::Uninitialized);
    auto* p = reinterpret_cast<unsigned char*>(plain.data());
    Cipher c;
    int len = 0;
    QByteArray tag = raw.right(TagSize);
    if (EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, reinterpret_cast<const unsigned char*>(k.constData()), r) != 1
        || EVP_DecryptUpdate(c.ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(aad.constData()), int(aad.size())) != 1
        || EVP_DecryptUpdate(c.ctx, p, &len, r + NonceSize, textSize) != 1
        || EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, TagSize, tag.data()) != 1
        || EVP_DecryptFinal_ex(c.ctx, p + len, &len) != 1)
        throw bad;
    return QString::fromUtf8(plain);
}

QString SecretStore::read(const QString& setting, const QString& stored, const std::function<void(const QString&)>& resave,
                          const std::function<QString(const QString&)>& legacyDecode) const
{
    if (isProtected(stored))
        return reveal(setting, stored);
    if (stored.isEmpty())
        return {};
    const QString plain = legacyDecode ? legacyDecode(stored) : stored;
    if (resave)
        resave(protect(setting, plain));
    return plain;
}

} // namespace net
