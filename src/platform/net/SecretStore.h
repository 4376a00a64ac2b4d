#pragma once
#include "net/NetError.h"
#include <QByteArray>
#include <QString>
#include <functional>

// Passwords and tokens of outside services, kept in their settings encrypted (AES-256-GCM) with
// an installation key that lives in a file outside the database (owner-only permissions, made on
// first use). The setting's name is bound into the ciphertext, so a value cannot be moved to
// another setting. Revealed values go straight to the client that needs them: never log, show or
// write them to work files.
//
//   net::SecretStore store;                                   // default key file
//   global.GrabarVariable(key, store.protect(key, password));
//   QString password = store.read(key, global.LeerVariable(key),
//       [&](const QString& p) { global.GrabarVariable(key, p); });   // re-saves old clear values
namespace net {

class SecretStore {
public:
    // The key file named by CONTABLE_CLAVE_INSTALACION, else "instalacion.key" in the user's
    // configuration folder for the program.
    static QString defaultKeyFile();
    explicit SecretStore(QString keyFile = defaultKeyFile());

    static bool isProtected(const QString& stored);
    // Throws NetError(Other) when the key file cannot be made or read.
    QString protect(const QString& setting, const QString& plain) const;
    // Throws NetError(Protocol) when the value was not protected with this key for this setting.
    QString reveal(const QString& setting, const QString& stored) const;

    // Reads a stored value of any age: a protected one is revealed; an old one (clear, or scrambled
    // and turned back by `legacyDecode`) is returned and handed to `resave` in protected form, once.
    QString read(const QString& setting, const QString& stored, const std::function<void(const QString&)>& resave,
                 const std::function<QString(const QString&)>& legacyDecode = {}) const;

private:
    QByteArray key() const;
    QString keyFile_;
    mutable QByteArray key_;
};

} // namespace net
