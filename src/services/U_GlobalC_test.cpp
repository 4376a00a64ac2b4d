#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/ServicesFixture.h"

#include "db/Error.h"

#include <QDir>
#include <QFile>

using dialogs::Kind;

namespace {

int count(const QString& sql, const QVariantList& values = {})
{
    db::Query q(&DatosC().BDActual);
    q.setSql(sql);
    q.open();
    Q_UNUSED(values);
    const int n = q.field(0).asInteger();
    q.close();
    return n;
}

} // namespace

class Settings : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        connectCompany();
    }
};

TEST_F(Settings, KeysAreUpperCasedInTheirAsciiLettersAndValuesRoundTrip)
{
    TGlobalC& g = GlobalC();
    EXPECT_EQ(g.LeerVariable(QStringLiteral("gnuncaescrita")), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VARIOS WHERE VARIAB = 'GNUNCAESCRITA'")), 0);

    const QString hostile = QStringLiteral("it's \"x\"; DROP TABLE VARIOS; --");
    EXPECT_TRUE(g.GrabarVariable(QStringLiteral("gprefijo"), hostile));
    EXPECT_TRUE(g.GrabarVariable(QStringLiteral("GPREFIJO"), hostile));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VARIOS WHERE VARIAB = 'GPREFIJO'")), 1);
    EXPECT_EQ(g.LeerVariable(QStringLiteral("GPrefijo")), hostile);

    // Only the ASCII letters change case.
    EXPECT_TRUE(g.GrabarVariable(QStringLiteral("gtiempocontraseÑa"), QStringLiteral("30")));
    EXPECT_EQ(g.LeerVariable(QStringLiteral("GTIEMPOCONTRASEÑA")), QStringLiteral("30"));

    EXPECT_TRUE(g.GrabarVariable(QStringLiteral("GVACIA"), QString()));
    EXPECT_EQ(g.LeerVariable(QStringLiteral("GVACIA")), QString());
    EXPECT_TRUE(dialogs().noMessages());
}

// A value the database cannot store leaves no half-made key, and the user is told why.
TEST_F(Settings, RefusedValueLeavesNoKeyAndNamesTheReason)
{
    TGlobalC& g = GlobalC();
    const QString largo(401, QLatin1Char('x'));  // one more than CONTENIDO holds
    EXPECT_FALSE(g.GrabarVariable(QStringLiteral("gnueva"), largo));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VARIOS WHERE VARIAB = 'GNUEVA'")), 0);
    const QStringList errores = dialogs().texts(Kind::Error);
    ASSERT_EQ(errores.size(), 1);
    EXPECT_TRUE(errores[0].startsWith(QStringLiteral("No se pudo grabar el parámetro GNUEVA: "))) << errores[0].toStdString();
    EXPECT_FALSE(errores[0].contains(QStringLiteral("Inconsistencias")));

    // An existing key keeps its value.
    dialogs().clear();
    ASSERT_TRUE(g.GrabarVariable(QStringLiteral("GNUEVA"), QStringLiteral("bien")));
    EXPECT_FALSE(g.GrabarVariable(QStringLiteral("GNUEVA"), largo));
    EXPECT_EQ(g.LeerVariable(QStringLiteral("GNUEVA")), QStringLiteral("bien"));
    EXPECT_EQ(dialogs().texts(Kind::Error).size(), 1);
}

TEST_F(Settings, PerUserAndPerBranchKeysStayApart)
{
    TGlobalC& g = GlobalC();
    g.GrabarVariable(QStringLiteral("GPTOTEXTO") + QStringLiteral("CAJA1"), QStringLiteral("LPT1"));
    g.GrabarVariable(QStringLiteral("GNOMESPECIFICOS") + QString::number(2), QStringLiteral("SUR"));
    EXPECT_EQ(g.LeerVariable(QStringLiteral("GPTOTEXTOCAJA1")), QStringLiteral("LPT1"));
    EXPECT_EQ(g.LeerVariable(QStringLiteral("GPTOTEXTOCAJA2")), QString());
    EXPECT_EQ(g.LeerVariable(QStringLiteral("GNOMESPECIFICOS2")), QStringLiteral("SUR"));
    EXPECT_EQ(g.LeerVariable(QStringLiteral("GNOMESPECIFICOS")), QString());
}

TEST_F(Settings, AdministrationKeysKeepTheirCase)
{
    connectAdmin();
    TGlobalC& g = GlobalC();
    g.GrabarVariableAdmin(QStringLiteral("ULTEMP"), QStringLiteral("0002"));
    EXPECT_EQ(g.LeerVariableAdmin(QStringLiteral("ULTEMP")), QStringLiteral("0002"));
    EXPECT_EQ(g.LeerVariableAdmin(QStringLiteral("ultemp")), QString());
}

TEST_F(Settings, LoadedCopyChangesOnlyAtTheNextReload)
{
    TGlobalC& g = GlobalC();
    g.NombreUsuario = QStringLiteral("ANA");
    g.GrabarVariable(QStringLiteral("GLOCALNIIF"), QStringLiteral("S"));
    g.GrabarVariable(QStringLiteral("GAD_PREFPR_ANA"), QStringLiteral(" 01,,02 "));
    g.CargarVariablesSesion();
    EXPECT_TRUE(g.NIIFLocal);
    EXPECT_EQ(g.LeerVariableCargada(QStringLiteral("glocalniif")), QStringLiteral("S"));
    EXPECT_EQ(g.PrefijosPermitidos, QStringLiteral("01,02"));
    // The default work folder is stored for the settings forms.
    EXPECT_FALSE(g.RutaUsuario.isEmpty());
    EXPECT_EQ(g.LeerVariable(QStringLiteral("GRUTAUSUANA")), g.RutaUsuario);

    g.GrabarVariable(QStringLiteral("GLOCALNIIF"), QStringLiteral("N"));
    EXPECT_EQ(g.LeerVariable(QStringLiteral("GLOCALNIIF")), QStringLiteral("N"));
    g.ContadorVariables = 1;
    g.CargarVariablesSesion();
    EXPECT_EQ(g.LeerVariableCargada(QStringLiteral("GLOCALNIIF")), QStringLiteral("S"));
    g.ContadorVariables = 0;
    g.CargarVariablesSesion();
    EXPECT_FALSE(g.NIIFLocal);
    EXPECT_EQ(g.LeerVariableCargada(QStringLiteral("GNOEXISTE")), QString());
}

using Lookups = Settings;

TEST_F(Lookups, ValuesAreBoundAndHostileOnesFindNothing)
{
    TGlobalC& g = GlobalC();
    const auto codsuc = [&](const QString& v) {
        return g.ConsultarCampo(v, QStringLiteral("SUCURSAL"), QStringLiteral("NOMSUC"), QStringLiteral("CODSUC"));
    };
    const auto sucid = [&](const QString& v) {
        return g.ConsultarCampo(v, QStringLiteral("SUCURSAL"), QStringLiteral("CODSUC"), QStringLiteral("SUCID"));
    };
    EXPECT_EQ(codsuc(QStringLiteral("01")), QStringLiteral("PRINCIPAL"));
    EXPECT_EQ(sucid(QStringLiteral("1")), QStringLiteral("01"));
    EXPECT_EQ(g.ConsultarCampo(QStringLiteral("1105"), QStringLiteral("PLANCUENTAS"), QStringLiteral("NOMBRE"),
                               QStringLiteral("CODIGO")),
              QStringLiteral("CAJA"));
    const int before = count(QStringLiteral("SELECT COUNT(*) FROM SUCURSAL"));
    for (const QString& hostile : {QStringLiteral("   "), QStringLiteral(" 01"), QStringLiteral("01' OR '1'='1"),
                                   QStringLiteral("01\" OR \"1\"=\"1"), QStringLiteral("--"), QStringLiteral("01; DELETE FROM SUCURSAL"),
                                   QString(300, QLatin1Char('9'))}) {
        EXPECT_EQ(codsuc(hostile), QString()) << hostile.toStdString();
        EXPECT_FALSE(g.ExisteRegistro(hostile, QStringLiteral("SUCURSAL"), QStringLiteral("CODSUC"))) << hostile.toStdString();
    }
    for (const QString& hostile : {QStringLiteral("1 OR 1=1"), QStringLiteral("1; DELETE FROM SUCURSAL"), QString(40, QLatin1Char('9'))})
        EXPECT_EQ(sucid(hostile), QString()) << hostile.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SUCURSAL")), before);
    EXPECT_TRUE(g.ExisteRegistro(QStringLiteral("01"), QStringLiteral("SUCURSAL"), QStringLiteral("CODSUC")));

    // Names are the caller's fixed identifiers; anything else is refused before any statement.
    EXPECT_THROW(g.ConsultarCampo(QStringLiteral("01"), QStringLiteral("SUCURSAL; DROP TABLE X"), QStringLiteral("NOMSUC"),
                                  QStringLiteral("CODSUC")),
                 db::Error);
    EXPECT_THROW(g.ExisteRegistro(QStringLiteral("01"), QStringLiteral("SUCURSAL"), QStringLiteral("CODSUC = CODSUC OR 1")),
                 db::Error);
}

TEST_F(Lookups, AllowedBranchesAndCostCentres)
{
    TGlobalC& g = GlobalC();
    struct Case {
        const char* list;
        const char* code;
        bool allowed;
    };
    for (const Case& c : {Case{"01,02", "02", true}, Case{"01,02", "2", false}, Case{"01,02", "03", false},
                          Case{"01, 02", "02", false}, Case{"", "99", true}, Case{"01,,02", "", false}}) {
        g.SucursalesUsuario = QLatin1String(c.list);
        EXPECT_EQ(g.SucursalPermitida(QLatin1String(c.code)), c.allowed) << c.list << " / " << c.code;
    }

    DatosC().BDActual.execute(QStringLiteral("UPDATE PLANCUENTAS SET CENTROS = '100-199,300' WHERE CODIGO = '1105'"));
    for (const Case& c : {Case{"1105", "150", true}, Case{"1105", "1500", true}, Case{"1105", "300", true},
                          Case{"1105", "200", false}, Case{"1105", "30", false}, Case{"1110", "999", true}})
        EXPECT_EQ(g.CentroPermitidoCuenta(QLatin1String(c.code), QLatin1String(c.list)), c.allowed) << c.list << " / " << c.code;
}

TEST_F(Lookups, CommentMarkersAreRemovedFromText)
{
    EXPECT_EQ(TGlobalC::ReemplazarCaracteres(QStringLiteral("AB--CD /*x*/ it's")), QStringLiteral("ABCD x it's"));
}

class Rights : public Settings {};

TEST_F(Rights, AdministratorRoleAndOwnRows)
{
    TGlobalC& g = GlobalC();
    loginAs(QStringLiteral("ADMIN"));
    EXPECT_TRUE(g.UsuarioAdministrador);
    EXPECT_TRUE(g.TienePermiso(QStringLiteral("ZZZ"), true));

    addUser(QStringLiteral("JEFE"), QString(), {QStringLiteral("A01")});
    addUser(QStringLiteral("ANA"), QStringLiteral("JEFE"), {QStringLiteral("A02")});
    addUser(QStringLiteral("LUIS"), QStringLiteral("NADIE"), {QStringLiteral("A02")});

    loginAs(QStringLiteral("ANA"));
    EXPECT_TRUE(g.TienePermiso(QStringLiteral("A01"), false));   // the role's row
    EXPECT_FALSE(g.TienePermiso(QStringLiteral("A02"), false));  // own rows do not count under a role
    loginAs(QStringLiteral("LUIS"));
    EXPECT_TRUE(g.TienePermiso(QStringLiteral("A02"), false));   // role user missing: own rows
    EXPECT_FALSE(g.TienePermiso(QStringLiteral("A02' OR '1'='1"), false));
    EXPECT_TRUE(dialogs().noMessages());

    EXPECT_FALSE(g.VerificarPermiso(QStringLiteral("ZZZ")));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Operación de  No Válida para el Usuario")));
}

TEST_F(Rights, ActiveModuleSkipsDeniedModules)
{
    TGlobalC& g = GlobalC();
    addUser(QStringLiteral("VENDE"), QString(), {QStringLiteral("XD3")});
    addUser(QStringLiteral("NADA"), QString(),
            {QStringLiteral("XD3"), QStringLiteral("XD4"), QStringLiteral("XD5"), QStringLiteral("XD6"), QStringLiteral("XD7")});
    loginAs(QStringLiteral("VENDE"));
    EXPECT_TRUE(g.DeterminarModuloActivo());
    EXPECT_EQ(g.ModuloActivo, QStringLiteral("FACTURACION"));
    g.ModuloActivo.clear();
    g.GrabarVariable(QStringLiteral("GMODULOACTIVOVENDE"), QStringLiteral("CARTERA"));
    EXPECT_TRUE(g.DeterminarModuloActivo());
    EXPECT_EQ(g.ModuloActivo, QStringLiteral("CARTERA"));

    loginAs(QStringLiteral("NADA"));
    g.ModuloActivo.clear();
    EXPECT_FALSE(g.DeterminarModuloActivo());
    EXPECT_EQ(g.ModuloActivo, QString());
    loginAs(QStringLiteral("ADMIN"));
    EXPECT_TRUE(g.DeterminarModuloActivo());
    EXPECT_EQ(g.ModuloActivo, QStringLiteral("CONTABILIDAD"));
}

TEST_F(Rights, AdministratorIsCreatedOnceWithEveryOperationButTheHidingOnes)
{
    DatosC().BDActual.execute(QStringLiteral("DELETE FROM USUARIOS WHERE NOMBRE = 'ADMIN'"));
    TGlobalC& g = GlobalC();
    g.CrearUsuarioAdmin();
    g.CrearUsuarioAdmin();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM USUARIOS WHERE NOMBRE = 'ADMIN'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DEUSUARIOS D JOIN USUARIOS U ON U.USUID = D.USUID "
                                   "WHERE U.NOMBRE = 'ADMIN' AND D.CODIGO = 'ADM'")),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DEUSUARIOS D JOIN USUARIOS U ON U.USUID = D.USUID "
                                   "WHERE U.NOMBRE = 'ADMIN' AND D.CODIGO IN ('XB7', 'XC7', 'XC8', 'XB9')")),
              0);
    EXPECT_EQ(g.LeerVariable(QStringLiteral("GUSUNUEVOADMIN")), QStringLiteral("S"));
}

TEST_F(Rights, PrefixListsAndTheirCondition)
{
    TGlobalC& g = GlobalC();
    g.PrefijosPermitidos = QStringLiteral("01,02");
    g.PrefijosAdicionales = QStringLiteral("05");
    QStringList codes;
    EXPECT_EQ(g.FiltroPrefijosUsuario(QString(), &codes),
              QStringLiteral(" AND (CODPREFIJO = :PREF1 OR CODPREFIJO = :PREF2 OR CODPREFIJO = :PREF3 ) "));
    EXPECT_EQ(codes, (QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("05")}));
    EXPECT_FALSE(g.PrefijoPermitido(QStringLiteral("05")));
    EXPECT_TRUE(g.PrefijoPermitido(QStringLiteral("02")));

    g.PrefijosPermitidos = QStringLiteral(",01");
    g.PrefijosAdicionales.clear();
    EXPECT_EQ(g.FiltroPrefijosUsuario(QStringLiteral("M"), &codes), QStringLiteral(" AND (M.CODPREFIJO = :PREF1 ) "));
    EXPECT_EQ(g.PrefijosPermitidos, QStringLiteral("01"));
    g.PrefijosPermitidos = QStringLiteral("01, 02");
    EXPECT_TRUE(g.PrefijoPermitido(QStringLiteral("02")));
    EXPECT_THROW(g.FiltroPrefijosUsuario(QStringLiteral("M) OR (1=1"), &codes), db::Error);
    g.PrefijosPermitidos.clear();
    EXPECT_EQ(g.FiltroPrefijosUsuario(QString(), &codes), QString());
}

TEST(PasswordPolicy, LettersDigitsAndBothCases)
{
    struct Case {
        const char* password;
        bool valid;
    };
    for (const Case& c : {Case{"Abcdef12", true}, Case{"abcdef12", false}, Case{"ABCDEF12", false}, Case{"Abcdefgh", false},
                          Case{"Abcde12", false}, Case{"Abcd-ef12", false}, Case{"Abcd ef12", false}, Case{"Ábcdef12", false}})
        EXPECT_EQ(TGlobalC::ValidarClave(QString::fromUtf8(c.password)), c.valid) << c.password;
}

class Audit : public Settings {};

TEST_F(Audit, LineIsCutTo120WithoutDoubleQuotesAndSurvivesTheCompanyRollback)
{
    TGlobalC& g = GlobalC();
    g.NombreUsuario = QStringLiteral("ANA");
    g.CodigoSucursal = QStringLiteral("01");
    EXPECT_EQ(g.TextoAuditoria(QString(118, QLatin1Char('a'))), QString(118, QLatin1Char('a')) + QStringLiteral(" S"));
    EXPECT_EQ(g.TextoAuditoria(QString(125, QLatin1Char('a'))), QString(120, QLatin1Char('a')));
    EXPECT_EQ(g.TextoAuditoria(QStringLiteral("Color \"Rojo\" it's")), QStringLiteral("Color Rojo it's Suc.:01"));

    {
        db::TransactionGuard tx(DatosC().BDActual, g.TD1);
        DatosC().BDActual.execute(QStringLiteral("UPDATE SUCURSAL SET NOMSUC = 'X'"));
        g.GrabarLogAudi(QStringLiteral("527"), QStringLiteral("Asentar Comprobante No. CC 00 1"));
    }  // rolled back
    db::Query q(&DatosC().BDLog);
    q.setSql(QStringLiteral("SELECT USUARIO, DOCUMENTO, TERMINAL, OPERACION FROM LogAudi"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("ANA"));
    EXPECT_EQ(q.field(1).asString(), QStringLiteral("Asentar Comprobante No. CC 00 1 Suc.:01"));
    EXPECT_EQ(q.field(2).asString(), g.Terminal);
    EXPECT_TRUE(q.field(3).isNull());
    EXPECT_LE(g.Terminal.size(), 30);
}

TEST_F(Audit, TrackingRunsGetTheirOwnIds)
{
    TGlobalC& g = GlobalC();
    g.NombreUsuario = QStringLiteral("ANA");
    const QString first = g.RegistrarSeguimiento(QString(), QStringLiteral("Balance"));
    const QString second = g.RegistrarSeguimiento(QString(), QStringLiteral("Libro"));
    ASSERT_FALSE(first.isEmpty());
    EXPECT_NE(first, second);
    EXPECT_EQ(g.RegistrarSeguimiento(first, QString()), first);
    EXPECT_EQ(g.RegistrarSeguimiento(QStringLiteral("999999"), QString()), QStringLiteral("999999"));
    db::Query q(&DatosC().BDLog);
    q.setSql(QStringLiteral("SELECT HORAINI, HORAFIN, DOCUMENTO FROM SEGUIMIENTO WHERE SEGUIMIENTOID = :ID"));
    q.setParam(QStringLiteral("ID"), first.toInt());
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(0).asString().size(), 8);
    EXPECT_EQ(q.field(1).asString().size(), 8);
    EXPECT_EQ(q.field(2).asString(), QStringLiteral("Balance Suc.:01"));
}

TEST_F(Rights, MenuEntriesFollowTheHeldCodes)
{
    TGlobalC& g = GlobalC();
    const int id = addUser(QStringLiteral("VENDE"), QString(), {QStringLiteral("A01"), QStringLiteral("XD4")});
    auto entry = [](const char* key, const char* caption, std::vector<EntradaMenu> subs = {}) {
        return EntradaMenu{QLatin1String(key), QLatin1String(caption), false, std::move(subs)};
    };
    std::vector<EntradaMenu> menu{
        entry("", "Archivo", {entry("A01", "Uno"), entry("A02", "Dos"), entry("XD4", "Facturación"), entry("XD5", "Inventario"),
                              entry("AYUDA", "Manual")}),
        entry("", "Vacío", {entry("", "-"), entry("A02", "Dos"), entry("", "Sub", {entry("A03", "Tres")})}),
        entry("A02", "No tenido", {entry("A01", "Uno")}),
        entry("LARGO", "Siempre"),
    };
    g.AplicarPermisosMenu(menu, QString::number(id));
    const auto& archivo = menu[0].hijos;
    EXPECT_TRUE(menu[0].visible);
    EXPECT_TRUE(archivo[0].visible);   // held
    EXPECT_FALSE(archivo[1].visible);  // not held
    EXPECT_FALSE(archivo[2].visible);  // denial held
    EXPECT_TRUE(archivo[3].visible);   // denial not held
    EXPECT_TRUE(archivo[4].visible);   // long keyword
    EXPECT_FALSE(menu[1].visible);     // only separators left
    EXPECT_FALSE(menu[2].visible);
    EXPECT_TRUE(menu[3].visible);

    g.UsuarioAdministrador = true;
    g.AplicarPermisosMenu(menu, QString::number(id));
    EXPECT_TRUE(menu[1].visible && menu[2].visible && archivo[1].visible);
}
