#pragma once

#include "db/Database.h"
#include "services/U_FuncionesScript.h"

#include <QString>
#include <QStringList>

namespace testsupport {

// What the script library asks of the program, answered plainly for tests: one company database
// (left closed by tests that need none), the five event parameters and the answer. The fields give
// the other answers; a test that needs more overrides the rest.
class ContextoScriptPrueba : public services::ContextoScript {
public:
    db::Database db;
    QString params[5], retorno;
    QString usuario, nombre, empresa;
    int ano = 2026, sucursal = 1;
    bool permitir = true;
    QStringList carpetas;

    db::Database& baseEmpresa() override { return db; }
    QString& parametroEvento(int n) override { return params[n - 1]; }
    QString& retornoEvento() override { return retorno; }
    void auditar(const QString&) override {}
    QString usuarioId() override { return usuario; }
    QString nombreUsuario() override { return nombre; }
    QString nombreEmpresa() override { return empresa; }
    int anoFiscal() override { return ano; }
    int sucursalId() override { return sucursal; }
    QString leerVariable(const QString&) override { return QString(); }
    void grabarVariable(const QString&, const QString&) override {}
    bool permiso(const QString&) override { return permitir; }
    bool verificarClave(const QString&, const QString&) override { return false; }
    QStringList carpetasTrabajo() override { return carpetas; }
};

} // namespace testsupport
