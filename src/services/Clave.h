#pragma once

#include <QString>

// Password verifiers of the users: PBKDF2-HMAC-SHA256 over a random salt per user. The verifier
// text names its scheme and rounds, so the cost can rise later without breaking stored ones.
namespace clave {

QString nuevaSal();  // 16 random bytes as hex
QString verificador(const QString& sal, const QString& clave);
// A user without salt and verifier accepts only the empty password.
bool coincide(const QString& sal, const QString& clave, const QString& verificadorGuardado);

}
