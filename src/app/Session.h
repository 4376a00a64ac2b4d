#pragma once

#include "app/AdminBdInf.h"
#include "db/Database.h"

#include <QString>

namespace app {

// A row of `EMPRESAS` in the administration database.
struct Empresa {
    int empresaId = 0;
    QString codigo;
    QString nombre;
    QString nit;
    QString archivo;
};

// The company to open: the one with this code, or the first by code when the code is empty.
// Throws StartupError when there is none.
Empresa readEmpresa(db::Database& admin, const QString& codigo);

// The administration and company connections of the running program and the company they are on.
// The connection data module takes these over once it exists.
class Session {
public:
    // Connects the administration database named by the start-up file, finds the company and
    // connects its database. Throws StartupError or db::Error.
    void open(const AdminBdInf& inf);
    void close();

    db::Database& admin() { return admin_; }
    db::Database& company() { return company_; }
    const Empresa& empresa() const { return empresa_; }
    QString usuario() const { return QStringLiteral("ADMIN"); }

private:
    db::Database admin_;
    db::Database company_;
    Empresa empresa_;
};

} // namespace app
