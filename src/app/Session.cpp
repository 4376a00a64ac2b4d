#include "app/Session.h"

#include "db/Query.h"

namespace app {

Empresa readEmpresa(db::Database& admin, const QString& codigo)
{
    db::Query q(&admin);
    q.setSql(QStringLiteral("SELECT EMPRESAID, CODIGO, NOMBRE, NIT, ARCHIVO FROM EMPRESAS"));
    if (!codigo.isEmpty()) {
        q.addSql(QStringLiteral("WHERE CODIGO = :CODIGO"));
        q.setParam(QStringLiteral("CODIGO"), codigo);
    }
    q.addSql(QStringLiteral("ORDER BY CODIGO"));
    q.open();
    if (q.eof())
        throw StartupError(codigo.isEmpty() ? QStringLiteral("No hay empresas creadas")
                                            : QStringLiteral("No existe la empresa ") + codigo);
    Empresa e;
    e.empresaId = q.field(QStringLiteral("EMPRESAID")).asInteger();
    e.codigo = q.field(QStringLiteral("CODIGO")).asString();
    e.nombre = q.field(QStringLiteral("NOMBRE")).asString();
    e.nit = q.field(QStringLiteral("NIT")).asString();
    e.archivo = q.field(QStringLiteral("ARCHIVO")).asString();
    q.close();
    return e;
}

void Session::open(const AdminBdInf& inf)
{
    close();
    db::ConnectionParams adminParams;
    adminParams.database = inf.adminDatabase();
    admin_.open(adminParams);
    empresa_ = readEmpresa(admin_, inf.empresa);

    db::ConnectionParams companyParams;
    companyParams.database = inf.companyDatabase(empresa_.archivo);
    company_.open(companyParams);
}

void Session::close()
{
    if (company_.isOpen())
        company_.close();
    if (admin_.isOpen())
        admin_.close();
    empresa_ = Empresa();
}

} // namespace app
