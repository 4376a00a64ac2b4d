#include "app/LoginCheck.h"
#include "app/Startup.h"
#include "app/ui/StartupForms.h"
#include "app/ui/U_SucPer.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "dialogs/Warnings.h"
#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include <QDir>
#include <QFile>

using dialogs::Kind;

namespace {

// The dialogs as a user would answer them: the demo company, ADMIN without password, the
// preselected branch and period.
struct ScriptedUi : app::StartupUi {
    bool cancelLogin = false;
    QString user = QStringLiteral("ADMIN");
    QStringList calls;

    void selectCompany() override
    {
        calls << QStringLiteral("empresa");
        DatosC().AbrirEmpresas();
        if (DatosC().TEmpresas.locate(QStringLiteral("CODIGO"), QStringLiteral("DEMO")))
            GlobalC().AbrirEmpresa();
    }
    void login() override
    {
        calls << QStringLiteral("login");
        GlobalC().UsuarioId.clear();
        if (!cancelLogin) {
            app::LoginInput in;
            in.usuario = user;
            app::aceptarLogin(in);
        }
    }
    bool branchAndPeriod(bool show) override
    {
        calls << (show ? QStringLiteral("sucursal") : QStringLiteral("sucursal-oculta"));
        testsupport::qtApp();
        TfrmSucPer form;
        form.BtnAceptarClick();
        return form.aceptado();
    }
    void connectMain() override { calls << QStringLiteral("principal"); }
    bool servicioDisponible = true;
    bool socketWebServer() override
    {
        calls << QStringLiteral("swe");
        return servicioDisponible;
    }
    bool fuelImport() override
    {
        calls << QStringLiteral("apispeed");
        return servicioDisponible;
    }
    int runEventLoop() override
    {
        calls << QStringLiteral("bucle");
        return 0;
    }
    void quit() override { calls << QStringLiteral("fin"); }
};

} // namespace

class Startup : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        markChecksDone();
    }
    void writeInf(const QString& extra)
    {
        QFile f(QDir(dir()).filePath(QStringLiteral("ADMINBD.inf")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((QStringLiteral("SERVIDOR=\nRUTABD=ADMIN.gdb\n") + extra).toUtf8());
    }
    void companySetting(const QString& key, const QString& value)
    {
        db::Database company;
        company.open(testsupport::FreshDatabases::params(companyPath()));
        company.execute(QStringLiteral("UPDATE OR INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES (?, ?) MATCHING (VARIAB)"), {key, value});
        company.close();
    }
    int entryLines()
    {
        db::Database log;
        log.open(testsupport::FreshDatabases::params(logPath()));
        db::Query q(&log);
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM LogAudi WHERE DOCUMENTO STARTING WITH 'E/S Entra a M'"));
        q.open();
        const int n = q.field(0).asInteger();
        q.close();
        log.close();
        return n;
    }
    int run(const QStringList& args)
    {
        const int rc = app::ProgramMain(app::parseStartArgs(args), ui);
        // The audit line is read through a connection of its own.
        services::destroySharedModules();
        return rc;
    }
    ScriptedUi ui;
};

TEST(StartArgs, ModeFromTheFirstArgumentInAnyCase)
{
    struct Case {
        QStringList args;
        app::StartMode mode;
        const char* first;
        const char* second;
    };
    for (const Case& c : {Case{{}, app::StartMode::Interactive, "", ""},
                          Case{{QStringLiteral("swe"), QStringLiteral("demo")}, app::StartMode::SocketWeb, "SWE", "DEMO"},
                          Case{{QStringLiteral("ApiSpeed")}, app::StartMode::ApiSpeed, "APISPEED", ""},
                          Case{{QStringLiteral("cierre")}, app::StartMode::Script, "CIERRE", ""},
                          Case{{QStringLiteral("--algo")}, app::StartMode::Interactive, "", ""}}) {
        const app::StartArgs a = app::parseStartArgs(c.args);
        EXPECT_EQ(a.mode, c.mode) << c.first;
        EXPECT_EQ(a.first, QLatin1String(c.first));
        EXPECT_EQ(a.second, QLatin1String(c.second));
    }
}

TEST_F(Startup, InteractiveStartReachesTheMainFormAfterTheEntryAudit)
{
    writeInf(QString());
    EXPECT_EQ(run({}), 0);
    EXPECT_EQ(ui.calls, (QStringList{QStringLiteral("empresa"), QStringLiteral("login"), QStringLiteral("sucursal"),
                                     QStringLiteral("principal"), QStringLiteral("bucle")}));
    EXPECT_TRUE(dialogs().noMessages()) << dialogs().dump().toStdString();
    EXPECT_EQ(entryLines(), 1);

    // A default company in the start-up file opens without the selection.
    services::createSharedModules();
    GlobalC().CarpetaPrograma = dir();
    writeInf(QStringLiteral("empresa=demo\n"));
    ui = ScriptedUi();
    EXPECT_EQ(run({}), 0);
    EXPECT_EQ(ui.calls.first(), QStringLiteral("login"));
}

TEST_F(Startup, EndsWhereAStepFails)
{
    struct Case {
        const char* name;
        QString inf;
        QStringList args;
        bool cancelLogin;
        Kind kind;
        const char* message;
        QStringList calls;
    };
    const QString fin = QStringLiteral("fin");
    const Case cases[] = {
        {"empresa por defecto inexistente", QStringLiteral("EMPRESA=NADA\n"), {}, false, Kind::Warning,
         "Empresa Seleccionada por Defecto No Existe!!!", {fin}},
        {"script inexistente", QString(), {QStringLiteral("noexiste")}, false, Kind::Error, "Parámetro de Acceso Directo No Válido",
         {QStringLiteral("empresa"), fin}},
        {"login cancelado", QString(), {}, true, Kind::Plain, nullptr, {QStringLiteral("empresa"), QStringLiteral("login"), fin}},
        {"empresa de la línea de órdenes", QStringLiteral("EMPRESA=DEMO\n"), {QStringLiteral("swe"), QStringLiteral("nada")}, false,
         Kind::Warning, "Empresa Seleccionada por Defecto No Existe!!!", {fin}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        dialogs().clear();
        SetUp();
        writeInf(c.inf);
        ui.cancelLogin = c.cancelLogin;
        EXPECT_EQ(run(c.args), 1);
        EXPECT_EQ(ui.calls, c.calls);
        if (c.message)
            EXPECT_TRUE(dialogs().shownExactly(c.kind, QString::fromUtf8(c.message)));
        else
            EXPECT_TRUE(dialogs().noMessages());
        EXPECT_EQ(entryLines(), 0);
        ui = ScriptedUi();
    }
}

TEST_F(Startup, ScriptAfterLoginRunsOnlyForAUserAndTheProgramEnds)
{
    companySetting(QStringLiteral("GLOGINPERSOINICIO"), QStringLiteral("S"));
    writeInf(QString());
    ui.cancelLogin = true;
    EXPECT_EQ(run({QStringLiteral("cierre")}), 1);
    EXPECT_TRUE(dialogs().noMessages());

    services::createSharedModules();
    GlobalC().CarpetaPrograma = dir();
    ui = ScriptedUi();
    EXPECT_EQ(run({QStringLiteral("cierre")}), 1);
    EXPECT_EQ(ui.calls, (QStringList{QStringLiteral("empresa"), QStringLiteral("login"), QStringLiteral("fin")}));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Error, QStringLiteral("Parámetro de Acceso Directo No Válido")));
    EXPECT_EQ(entryLines(), 0);
}

TEST_F(Startup, UserWithoutModulesOrBranchIsTurnedAway)
{
    {
        db::Database company;
        company.open(testsupport::FreshDatabases::params(companyPath()));
        company.execute(QStringLiteral("INSERT INTO USUARIOS (NOMBRE, INACTIVO, CLAVE) VALUES ('NADA', 'N', '')"));
        for (const char* code : {"XD3", "XD4", "XD5", "XD6", "XD7"})
            company.execute(QStringLiteral("INSERT INTO DEUSUARIOS (USUID, CODIGO) SELECT USUID, ? FROM USUARIOS WHERE NOMBRE = 'NADA'"),
                            {QLatin1String(code)});
        company.execute(QStringLiteral("INSERT INTO USUARIOS (NOMBRE, INACTIVO, CLAVE) VALUES ('SUR', 'N', '')"));
        company.execute(QStringLiteral("INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES ('GSUCUSUSUR', '02')"));
        company.close();
    }
    ui.user = QStringLiteral("NADA");
    EXPECT_EQ(run({}), 1);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("El Usuario no Tiene Permiso para Ingresar a la Aplicacion ")));

    dialogs().clear();
    services::createSharedModules();
    GlobalC().CarpetaPrograma = dir();
    ui = ScriptedUi();
    ui.user = QStringLiteral("SUR");
    EXPECT_EQ(run({}), 1);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("El Usuario no tiene permiso para entrar a esta Sucursal ")));
    EXPECT_EQ(entryLines(), 0);
}

TEST_F(Startup, SocketServerWithCompanyCodeAcceptsBranchUnseen)
{
    companySetting(QStringLiteral("GSOCKETWEBINICIO"), QStringLiteral("S"));
    EXPECT_EQ(run({QStringLiteral("SWE"), QStringLiteral("demo")}), 0);
    EXPECT_EQ(ui.calls, (QStringList{QStringLiteral("sucursal-oculta"), QStringLiteral("principal"), QStringLiteral("swe"),
                                     QStringLiteral("fin")}));
    EXPECT_EQ(entryLines(), 1);
}

// An unattended start whose work cannot run ends with a failure code, its reason in the warnings
// file, never with a success that did nothing.
TEST_F(Startup, UnattendedStartsThatCannotRunFail)
{
    companySetting(QStringLiteral("GSOCKETWEBINICIO"), QStringLiteral("S"));
    ui.servicioDisponible = false;
    EXPECT_EQ(run({QStringLiteral("SWE"), QStringLiteral("demo")}), 1);
    EXPECT_TRUE(ui.calls.contains(QStringLiteral("swe")));

    // The program's own stand-ins say why.
    services::createSharedModules();
    testsupport::qtApp();
    StartupForms forms;
    EXPECT_FALSE(forms.socketWebServer());
    EXPECT_FALSE(forms.fuelImport());
    const QString texto = dialogs::warnings().lines().join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(QStringLiteral("inicio SWE"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("inicio APISPEED"))) << texto.toStdString();
}

// A start-mode script that fails at run time shows its error, naming the event, and the start ends
// in order instead of the error leaving the program.
TEST_F(Startup, ScriptRunTimeErrorIsShownAndTheStartEnds)
{
    {
        db::Database company;
        company.open(testsupport::FreshDatabases::params(companyPath()));
        company.execute(QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT, CONCEPTO, CONSCRIPT) VALUES ('CIERRE', 'x', ?)"),
                        {QStringLiteral("var i: Integer;\nbegin\n  i := 1 div (i - i);\nend.")});
        company.close();
    }
    writeInf(QString());
    EXPECT_EQ(run({QStringLiteral("cierre")}), 1);
    EXPECT_TRUE(dialogs().shown(Kind::Error, QStringLiteral("Error en el evento personalizado CIERRE")));
    EXPECT_TRUE(dialogs().shown(Kind::Error, QStringLiteral("Línea 3, columna 3: División por cero")));
    EXPECT_FALSE(dialogs().shown(Kind::Error, QStringLiteral("Parámetro de Acceso Directo No Válido")));
    EXPECT_EQ(entryLines(), 0);
}
