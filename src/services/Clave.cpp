#include "services/Clave.h"

#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace clave {

namespace {

constexpr int kRondas = 100000;
const char* const kEsquema = "pbkdf2-sha256";

QByteArray derivar(const QString& sal, const QString& clave, int rondas)
{
    const QByteArray pass = clave.toUtf8();
    const QByteArray salt = sal.toUtf8();
    QByteArray out(32, '\0');
    if (PKCS5_PBKDF2_HMAC(pass.constData(), int(pass.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
                          int(salt.size()), rondas, EVP_sha256(), int(out.size()),
                          reinterpret_cast<unsigned char*>(out.data()))
        != 1)
        throw std::runtime_error("PBKDF2");
    return out;
}

} // namespace

QString nuevaSal()
{
    QByteArray bytes(16, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), int(bytes.size())) != 1)
        throw std::runtime_error("RAND_bytes");
    return QString::fromLatin1(bytes.toHex());
}

QString verificador(const QString& sal, const QString& clave)
{
    return QStringLiteral("%1$%2$%3")
        .arg(QLatin1String(kEsquema))
        .arg(kRondas)
        .arg(QString::fromLatin1(derivar(sal, clave, kRondas).toHex()));
}

bool coincide(const QString& sal, const QString& clave, const QString& verificadorGuardado)
{
    if (verificadorGuardado.isEmpty())
        return sal.isEmpty() && clave.isEmpty();
    const QStringList parts = verificadorGuardado.split(QLatin1Char('$'));
    if (parts.size() != 3 || parts[0] != QLatin1String(kEsquema))
        return false;
    bool ok = false;
    const int rondas = parts[1].toInt(&ok);
    if (!ok || rondas < 1 || rondas > 10000000)
        return false;
    const QByteArray esperado = QByteArray::fromHex(parts[2].toLatin1());
    const QByteArray calculado = derivar(sal, clave, rondas);
    return esperado.size() == calculado.size()
        && CRYPTO_memcmp(esperado.constData(), calculado.constData(), size_t(calculado.size())) == 0;
}

} // namespace clave
