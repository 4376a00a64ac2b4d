#pragma once

#include <QString>

// The checks of the login dialog, without the dialog: what was typed in, and either the current
// user filled in the shared services module or the refusal with the box to correct.
namespace app {

enum class LoginFocus { None, Usuario, Clave, Nueva, Confirmacion };

struct LoginInput {
    QString usuario;
    QString clave;
    QString nueva;
    QString confirmacion;
    bool cambioVisible = false;  // the change group is shown
    bool debeCambiar = false;    // the expiry check asked for a new password
};

struct LoginOutcome {
    bool ok = false;
    QString mensaje;  // warning to show when refused
    LoginFocus foco = LoginFocus::None;
};

// True when the password of that user has expired under "GTIEMPOCONTRASEÑA".
bool claveVencida(const QString& usuario);

// Runs every check of "Aceptar" in order; on success the current user is set.
LoginOutcome aceptarLogin(const LoginInput& input);

// The unattended login of the service user (environment CONTABLE_USUARIO_SWE, default "ADMIN",
// and its password CONTABLE_CLAVE_SWE).
LoginOutcome usuarioSWE();

QString mensajePoliticaClave();

} // namespace app
