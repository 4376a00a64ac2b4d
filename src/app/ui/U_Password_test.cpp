#include "app/LoginCheck.h"
#include "app/ui/U_Password.h"
#include "app/ui/U_SelEmpresaSig.h"
#include "app/ui/U_SucPer.h"
#include "services/Clave.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

using dialogs::Kind;
using testsupport::click;
using testsupport::find;
using testsupport::setText;

class LoginForm : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        testsupport::qtApp();
        connectCompany();
        GlobalC().NombreEmpresa = QStringLiteral("EMPRESA DE DEMOSTRACION S.A.S.");
        form = std::make_unique<TPassword>();
        form->show();
    }
    void TearDown() override
    {
        form.reset();
        ServicesFixture::TearDown();
    }
    QString today() const { return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")); }
    std::unique_ptr<TPassword> form;
};

TEST_F(LoginForm, RefusalsInOrderAndNothingWritten)
{
    const int ana = addUser(QStringLiteral("ANA"));
    addUser(QStringLiteral("BAJA"));
    DatosC().BDActual.execute(QStringLiteral("UPDATE USUARIOS SET INACTIVO = 'S' WHERE NOMBRE = 'BAJA'"));
    const QString sal = clave::nuevaSal();
    DatosC().BDActual.execute(QStringLiteral("UPDATE USUARIOS SET CLAVE = ? WHERE USUID = ?"), {clave::verificador(sal, QStringLiteral("Secreta9")), ana});
    setSetting(QStringLiteral("NV") + QString::number(ana), sal);
    setSetting(QStringLiteral("GUSUNUEVONUEVO"), QStringLiteral("S"));
    addUser(QStringLiteral("NUEVO"));

    EXPECT_EQ(find<QLabel>(form.get(), QStringLiteral("LblEmpresa"))->text(), GlobalC().NombreEmpresa);
    struct Case {
        const char* user;
        const char* password;
        const char* message;
        const char* focus;
    };
    for (const Case& c : {Case{"", "", "Debe Digitar Usuario", "EdUsuario"},
                          Case{"baja", "", "Usuario BAJA ESTA INACTIVO!!!", "EdUsuario"},
                          Case{"NADIE", "", "Usuario NADIE NO EXISTE!!!", "EdUsuario"},
                          Case{"A' OR 1=1", "", "Usuario A' OR 1=1 NO EXISTE!!!", "EdUsuario"},
                          Case{"ANA", "secreta9", "Password Incorrecto!!!", "EdPassWord"},
                          Case{"ANA", "", "Password Incorrecto!!!", "EdPassWord"},
                          Case{"NUEVO", "", "Debe Asignar una Contraseña para poder Ingresar.", "EdPassWord"}}) {
        dialogs().clear();
        setText(form.get(), QStringLiteral("EdUsuario"), QString::fromUtf8(c.user));
        setText(form.get(), QStringLiteral("EdPassWord"), QString::fromUtf8(c.password));
        click(form.get(), QStringLiteral("BtnAceptar"));
        EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.message))) << c.user;
        EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), QLatin1String(c.focus)) << c.user;
        EXPECT_TRUE(GlobalC().UsuarioId.isEmpty());
        EXPECT_TRUE(form->isVisible());
    }

    dialogs().clear();
    setText(form.get(), QStringLiteral("EdUsuario"), QStringLiteral("ana"));
    setText(form.get(), QStringLiteral("EdPassWord"), QStringLiteral("Secreta9"));
    click(form.get(), QStringLiteral("BtnAceptar"));
    EXPECT_TRUE(dialogs().noMessages());
    EXPECT_EQ(GlobalC().UsuarioId, QString::number(ana));
    EXPECT_EQ(GlobalC().NombreUsuario, QStringLiteral("ANA"));
    EXPECT_FALSE(GlobalC().UsuarioAdministrador);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(LoginForm, NewAdministratorMustSetAPasswordMeetingThePolicy)
{
    DatosC().BDActual.execute(QStringLiteral("DELETE FROM USUARIOS WHERE NOMBRE = 'ADMIN'"));
    GlobalC().CrearUsuarioAdmin();
    const QString id = GlobalC().ConsultarCampo(QStringLiteral("ADMIN"), QStringLiteral("USUARIOS"), QStringLiteral("USUID"), QStringLiteral("NOMBRE"));

    setText(form.get(), QStringLiteral("EdUsuario"), QStringLiteral("ADMIN"));
    click(form.get(), QStringLiteral("BtnAceptar"));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Debe Asignar una Contraseña para poder Ingresar.")));

    click(form.get(), QStringLiteral("btnCambContra"));
    EXPECT_TRUE(find<QGroupBox>(form.get(), QStringLiteral("GroupBox2"))->isVisible());
    struct Case {
        const char* nueva;
        const char* confirmacion;
        QString message;
    };
    for (const Case& c : {Case{"Nueva123", "Nueva124", QStringLiteral("Confirmación de la Contraseña No Coincide!!!")},
                          Case{"nueva123", "nueva123", app::mensajePoliticaClave()},
                          Case{"Nue-va123", "Nue-va123", app::mensajePoliticaClave()}}) {
        dialogs().clear();
        setText(form.get(), QStringLiteral("EdClavNue"), QLatin1String(c.nueva));
        setText(form.get(), QStringLiteral("EdClavConf"), QLatin1String(c.confirmacion));
        click(form.get(), QStringLiteral("BtnAceptar"));
        EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, c.message)) << c.nueva;
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("EdClavConf"));
        EXPECT_EQ(GlobalC().LeerVariable(QStringLiteral("NV") + id), QString());
    }
    dialogs().clear();
    setText(form.get(), QStringLiteral("EdClavNue"), QStringLiteral("Nueva123"));
    setText(form.get(), QStringLiteral("EdClavConf"), QStringLiteral("Nueva123"));
    click(form.get(), QStringLiteral("BtnAceptar"));
    EXPECT_TRUE(dialogs().noMessages());
    EXPECT_EQ(GlobalC().UsuarioId, id);
    EXPECT_TRUE(GlobalC().UsuarioAdministrador);
    EXPECT_EQ(GlobalC().LeerVariable(QStringLiteral("GFECACTCONT") + id), today());
    const QString stored = GlobalC().ConsultarCampo(id, QStringLiteral("USUARIOS"), QStringLiteral("CLAVE"), QStringLiteral("USUID"));
    EXPECT_FALSE(stored.contains(QStringLiteral("Nueva123")));
    EXPECT_TRUE(GlobalC().VerificarClaveUsuario(QStringLiteral("ADMIN"), QStringLiteral("Nueva123")));
    EXPECT_FALSE(GlobalC().VerificarClaveUsuario(QStringLiteral("ADMIN"), QString()));
    EXPECT_FALSE(GlobalC().VerificarClaveUsuario(QStringLiteral("NADIE"), QStringLiteral("Nueva123")));
}

// A change whose salt cannot be stored leaves the old password in force: the user is not locked out.
TEST_F(LoginForm, FailedPasswordChangeKeepsTheOldOne)
{
    const int ana = addUser(QStringLiteral("ANA"));
    const QString id = QString::number(ana);
    const QString sal = clave::nuevaSal();
    DatosC().BDActual.execute(QStringLiteral("UPDATE USUARIOS SET CLAVE = ? WHERE USUID = ?"),
                              {clave::verificador(sal, QStringLiteral("Vieja123")), ana});
    setSetting(QStringLiteral("NV") + id, sal);
    DatosC().BDActual.execute(QStringLiteral("CREATE EXCEPTION E_PRUEBA_SAL 'sal bloqueada'"));
    DatosC().BDActual.execute(QStringLiteral("CREATE TRIGGER T_PRUEBA_SAL FOR VARIOS BEFORE UPDATE AS BEGIN "
                                             "IF (NEW.VARIAB STARTING WITH 'NV') THEN EXCEPTION E_PRUEBA_SAL; END"));
    app::LoginInput in;
    in.usuario = QStringLiteral("ANA");
    in.clave = QStringLiteral("Vieja123");
    in.nueva = in.confirmacion = QStringLiteral("Nueva123");
    in.cambioVisible = true;
    const app::LoginOutcome o = app::aceptarLogin(in);
    EXPECT_FALSE(o.ok);
    EXPECT_TRUE(GlobalC().VerificarClaveUsuario(QStringLiteral("ANA"), QStringLiteral("Vieja123")));
    EXPECT_FALSE(GlobalC().VerificarClaveUsuario(QStringLiteral("ANA"), QStringLiteral("Nueva123")));
    EXPECT_TRUE(o.mensaje.startsWith(QStringLiteral("No se pudo cambiar la Contraseña"))) << o.mensaje.toStdString();
}

TEST_F(LoginForm, ExpiredPasswordForcesAChange)
{
    setSetting(QStringLiteral("GTIEMPOCONTRASEÑA"), QStringLiteral("30"));
    const int ana = addUser(QStringLiteral("ANA"));
    const QString id = QString::number(ana);
    struct Case {
        int daysAgo;  // -1: never changed
        bool expired;
    };
    for (const Case& c : {Case{30, true}, Case{29, false}, Case{-1, true}}) {
        setSetting(QStringLiteral("GFECACTCONT") + id,
                   c.daysAgo < 0 ? QString() : QDate::currentDate().addDays(-c.daysAgo).toString(QStringLiteral("dd/MM/yyyy")));
        EXPECT_EQ(app::claveVencida(QStringLiteral("ANA")), c.expired) << c.daysAgo;
    }
    setText(form.get(), QStringLiteral("EdUsuario"), QStringLiteral("ANA"));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Por Criterios del Administrador Debe Actualizar su Contraseña")));
    EXPECT_TRUE(find<QGroupBox>(form.get(), QStringLiteral("GroupBox2"))->isVisible());
    dialogs().clear();
    click(form.get(), QStringLiteral("BtnAceptar"));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Debe Actualizar su Contraseña")));
    EXPECT_TRUE(GlobalC().UsuarioId.isEmpty());

    // Another name hides and empties the change group.
    setText(form.get(), QStringLiteral("EdClavNue"), QStringLiteral("Algo1234"));
    setSetting(QStringLiteral("GTIEMPOCONTRASEÑA"), QStringLiteral("0"));
    setText(form.get(), QStringLiteral("EdUsuario"), QStringLiteral("ADMIN"));
    EXPECT_FALSE(find<QGroupBox>(form.get(), QStringLiteral("GroupBox2"))->isVisible());
    EXPECT_TRUE(find<QLineEdit>(form.get(), QStringLiteral("EdClavNue"))->text().isEmpty());
}

TEST_F(LoginForm, BranchRefusalLeavesNoUserAndCancelClearsIt)
{
    setSetting(QStringLiteral("GSUCUSUADMIN"), QStringLiteral("02"));
    DatosC().TSucursal.open();
    setText(form.get(), QStringLiteral("EdUsuario"), QStringLiteral("ADMIN"));
    click(form.get(), QStringLiteral("BtnAceptar"));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("El Usuario no tiene permiso para entrar a esta Sucursal ")));
    EXPECT_TRUE(GlobalC().UsuarioId.isEmpty());
    click(form.get(), QStringLiteral("BtnCancelar"));
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(GlobalC().UsuarioId.isEmpty());
}

class BranchPeriodForm : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        testsupport::qtApp();
        openCompany();
        ASSERT_FALSE(GlobalC().SalirPrograma);
        DatosC().BDActual.execute(QStringLiteral("INSERT INTO SUCURSAL (CODSUC, NOMSUC) VALUES ('02', 'NORTE')"));
        GlobalC().PeriodoActual = QStringLiteral("13");
    }
    QString empresa(const QString& column)
    {
        db::Query q(&DatosC().BDAdmin);
        q.setSql(QStringLiteral("SELECT %1 FROM EMPRESAS WHERE CODIGO = 'DEMO'").arg(column));
        q.open();
        return q.field(0).asString();
    }
};

TEST_F(BranchPeriodForm, AcceptStoresBranchAndPeriodAndRefusesForbiddenBranches)
{
    TfrmSucPer form;
    form.show();
    auto* periodo = find<QComboBox>(&form, QStringLiteral("CBoxPeriodo"));
    EXPECT_EQ(periodo->currentText(), QStringLiteral("CIERRES"));
    EXPECT_EQ(find<QComboBox>(&form, QStringLiteral("cmbSucursal"))->currentText(), QStringLiteral("PRINCIPAL"));

    GlobalC().SucursalesUsuario = QStringLiteral("01");
    setText(&form, QStringLiteral("cmbSucursal"), QStringLiteral("NORTE"));
    click(&form, QStringLiteral("BtnAceptar"));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("El Usuario no tiene permiso para entrar a esta Sucursal ")));
    EXPECT_FALSE(form.aceptado());
    EXPECT_TRUE(form.isVisible());

    GlobalC().SucursalesUsuario.clear();
    setText(&form, QStringLiteral("CBoxPeriodo"), QStringLiteral("MARZO"));
    click(&form, QStringLiteral("BtnAceptar"));
    EXPECT_TRUE(form.aceptado());
    EXPECT_EQ(GlobalC().CodigoSucursal, QStringLiteral("02"));
    EXPECT_EQ(GlobalC().PeriodoActual, QStringLiteral("03"));
    EXPECT_EQ(GlobalC().CarpetaEspecificos, QStringLiteral("ESPECIFICOS"));
    EXPECT_EQ(empresa(QStringLiteral("ULTPERIODO")), QStringLiteral("03"));
    EXPECT_EQ(empresa(QStringLiteral("ULTSUC")), QString::number(GlobalC().SucursalActual));
}

TEST_F(BranchPeriodForm, PeriodDialogAuditsOnlyAChange)
{
    auto auditLines = [] {
        db::Query q(&DatosC().BDLog);
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM LogAudi WHERE DOCUMENTO STARTING WITH 'Cambia a periodo'"));
        q.open();
        return q.field(0).asInteger();
    };
    TPeriodo form;
    form.show();
    click(&form, QStringLiteral("BtnAceptar"));
    EXPECT_EQ(auditLines(), 0);
    EXPECT_EQ(empresa(QStringLiteral("ULTPERIODO")), QStringLiteral("13"));
    form.show();
    setText(&form, QStringLiteral("CBoxPeriodo"), QStringLiteral("ENERO"));
    click(&form, QStringLiteral("BtnAceptar"));
    EXPECT_EQ(auditLines(), 1);
    EXPECT_EQ(GlobalC().PeriodoActual, QStringLiteral("01"));
}

class CompanySelection : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        testsupport::qtApp();
        markChecksDone();
        connectAdmin();
        DatosC().BDAdmin.execute(QStringLiteral("INSERT INTO EMPRESAS (CODIGO, NOMBRE, ANOFIS, ARCHIVO) VALUES ('0002', 'OTRA', '2024', 'OTRA.GDB')"));
        DatosC().TEmpresas.refresh();
    }
};

TEST_F(CompanySelection, PreselectsOpensAndLeaves)
{
    GlobalC().GrabarVariableAdmin(QStringLiteral("ULTEMP"), QStringLiteral("0002"));
    auto* form = new TSelEmpresaSig;
    form->show();
    EXPECT_EQ(find<QLabel>(form, QStringLiteral("lblNombre"))->text(), QStringLiteral("OTRA"));
    EXPECT_TRUE(GlobalC().SalirPrograma);
    delete form;

    GlobalC().EmpresaListado = QStringLiteral("demo");
    form = new TSelEmpresaSig;
    form->show();
    EXPECT_EQ(find<QLabel>(form, QStringLiteral("lblNombre"))->text(), QStringLiteral("EMPRESA DE DEMOSTRACION S.A.S."));
    EXPECT_EQ(find<QLabel>(form, QStringLiteral("Label2"))->text(), QStringLiteral("A24"));
    click(form, QStringLiteral("btnAbrir"));
    testsupport::processEvents();
    EXPECT_FALSE(GlobalC().SalirPrograma);
    EXPECT_EQ(GlobalC().CodigoEmpresa, QStringLiteral("DEMO"));
    EXPECT_TRUE(dialogs().noMessages());
}

TEST(CompanySelectionPath, LongPathsKeepFirstFolderAndFileName)
{
    const QString p38 = QStringLiteral("C:\\DATOS\\") + QString(25, QLatin1Char('A')) + QStringLiteral(".GDB");
    ASSERT_EQ(p38.size(), 38);
    EXPECT_EQ(TSelEmpresaSig::acortarRuta(p38), p38);
    const QString p39 = QStringLiteral("C:\\DATOS\\X\\") + QString(24, QLatin1Char('A')) + QStringLiteral(".GDB");
    ASSERT_EQ(p39.size(), 39);
    EXPECT_EQ(TSelEmpresaSig::acortarRuta(p39), QStringLiteral("C:\\..\\") + QString(24, QLatin1Char('A')) + QStringLiteral(".GDB"));
    // A path from the root keeps its first folder.
    EXPECT_EQ(TSelEmpresaSig::acortarRuta(QStringLiteral("/home/contable/empresas/2026/datos/DEMO.GDB")),
              QStringLiteral("/home/../DEMO.GDB"));
    EXPECT_EQ(TSelEmpresaSig::acortarRuta(QStringLiteral("servidor:/srv/empresas/contabilidad/2026/DEMO.GDB")),
              QStringLiteral("servidor:/srv/../DEMO.GDB"));
}
