#pragma once

#include <QString>
#include <stdexcept>

namespace app {

// A start-up failure with the message the user is shown.
class StartupError : public std::runtime_error {
public:
    explicit StartupError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// The installation's start-up file "ADMINBD.inf": one "KEY=value" per line, keys matched after
// trimming and regardless of case, the later line winning.
struct AdminBdInf {
    QString servidor;                    // upper case; empty: the embedded engine
    QString rutaBd;                      // the administration database file
    bool servidorPredeterminado = true;  // companies live on the installation's server
    QString empresa;                     // code of the company to open, when given

    // "SERVIDOR:RUTABD", or the path alone for a local database.
    QString adminDatabase() const;
    // The connection string of a company database file (`EMPRESAS.ARCHIVO`).
    QString companyDatabase(const QString& archivo) const;
};

// Throws StartupError ("No se encontró el archivo ADMINBD.inf", "Parámetros Incorrectos del
// Archivo ADMINBD.inf").
AdminBdInf readAdminBdInf(const QString& path);

} // namespace app
