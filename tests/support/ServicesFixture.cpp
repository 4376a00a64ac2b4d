#include "support/ServicesFixture.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "schema/Schema.h"

#include <QDate>
#include <QDir>
#include <QFile>

void ServicesFixture::SetUp()
{
    AppFixture::SetUp();
    databases_ = std::make_unique<testsupport::FreshDatabases>(true);
    QFile version(QDir(dir()).filePath(QStringLiteral("TABLASKVR.inf")));
    ASSERT_TRUE(version.open(QIODevice::WriteOnly | QIODevice::Text));
    version.write(QStringLiteral("VERSION=%1\n").arg(schema::databaseVersion()).toUtf8());
    version.close();
    services::createSharedModules();
    GlobalC().CarpetaPrograma = dir();
    GlobalC().ClaveBD = qEnvironmentVariable("CONTABLE_CLAVE_BD");
}

void ServicesFixture::TearDown()
{
    services::destroySharedModules();
    AppFixture::TearDown();
    databases_.reset();
}

void ServicesFixture::connectCompany()
{
    TDatosC::Conectar(DatosC().BDActual, companyPath(), GlobalC().ClaveBD);
    TDatosC::Conectar(DatosC().BDLog, logPath(), GlobalC().ClaveBD);
    GlobalC().RutaBD = companyPath();
    GlobalC().SucursalActual = 1;
    GlobalC().CodigoSucursal = QStringLiteral("01");
}

void ServicesFixture::connectAdmin()
{
    TDatosC::Conectar(DatosC().BDAdmin, adminPath(), GlobalC().ClaveBD);
    GlobalC().RutaBDAdmin = adminPath();
    DatosC().AbrirEmpresas();
    ASSERT_TRUE(DatosC().TEmpresas.locate(QStringLiteral("CODIGO"), QStringLiteral("DEMO")));
}

void ServicesFixture::markChecksDone()
{
    {
        db::Database company;
        company.open(testsupport::FreshDatabases::params(companyPath()));
        const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        for (const char* key : {"GFECBASEOK", "GFECULCOP"})
            company.execute(QStringLiteral("UPDATE OR INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES (?, ?) MATCHING (VARIAB)"),
                            {QLatin1String(key), today});
        company.close();
    }
}

void ServicesFixture::openCompany()
{
    markChecksDone();
    connectAdmin();
    GlobalC().AbrirEmpresa();
}

void ServicesFixture::loginAs(const QString& nombre)
{
    TGlobalC& g = GlobalC();
    g.UsuarioId = g.ConsultarCampo(nombre, QStringLiteral("USUARIOS"), QStringLiteral("USUID"), QStringLiteral("NOMBRE"));
    g.NombreUsuario = nombre;
    g.UsuarioAdministrador = false;
    g.UsuarioAdministrador = !g.UsuarioId.isEmpty() && g.TienePermiso(QStringLiteral("ADM"), false)
        && g.ConsultarCampo(g.UsuarioId, QStringLiteral("USUARIOS"), QStringLiteral("ROL"), QStringLiteral("USUID")).isEmpty();
}

int ServicesFixture::addUser(const QString& nombre, const QString& rol, const QStringList& codigos)
{
    db::Database& company = DatosC().BDActual;
    db::Query q(&company);
    q.setSql(QStringLiteral("INSERT INTO USUARIOS (NOMBRE, DESCRIPCION, INACTIVO, CLAVE, ROL) "
                            "VALUES (:N, :N, \"N\", \"\", :R) RETURNING USUID"));
    q.setParam(QStringLiteral("N"), nombre);
    q.setParam(QStringLiteral("R"), rol.isEmpty() ? QVariant() : QVariant(rol));
    q.execute();
    const int id = q.field(0).asInteger();
    for (const QString& c : codigos)
        company.execute(QStringLiteral("INSERT INTO DEUSUARIOS (USUID, CODIGO) VALUES (?, ?)"), {id, c});
    return id;
}

void ServicesFixture::setSetting(const QString& key, const QString& value)
{
    DatosC().BDActual.execute(
        QStringLiteral("UPDATE OR INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES (?, ?) MATCHING (VARIAB)"), {key, value});
}

namespace testsupport {

QString insertar(const QString& tabla, const QString& llave, const QStringList& columnas, const QVariantList& valores)
{
    QStringList marcas;
    for (int i = 0; i < columnas.size(); ++i)
        marcas << QStringLiteral(":P%1").arg(i);
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") + columnas.join(QStringLiteral(", "))
             + QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(", ")) + QStringLiteral(") RETURNING ")
             + llave);
    for (int i = 0; i < columnas.size(); ++i)
        q.setParam(QStringLiteral("P%1").arg(i), valores.value(i));
    q.execute();
    return q.field(0).asString();
}

int auditorias(const QString& inicio)
{
    db::Query q(&DatosC().BDLog);
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM LogAudi WHERE DOCUMENTO STARTING WITH :T"));
    q.setParam(QStringLiteral("T"), inicio);
    q.open();
    const int n = q.field(0).asInteger();
    q.close();
    return n;
}

QVariant valor(const QString& sql, const QVariantList& params)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(sql);
    for (int i = 0; i < params.size(); ++i)
        q.setParam(QStringLiteral("P%1").arg(i), params[i]);
    q.open();
    const QVariant v = q.eof() ? QVariant() : q.field(0).value();
    q.close();
    return v;
}

} // namespace testsupport
