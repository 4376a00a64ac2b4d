#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/ServicesFixture.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "schema/Schema.h"

using dialogs::Kind;

namespace {

void writeFile(const QString& path, const QString& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
    f.write(text.toUtf8());
}

} // namespace

class StartupFile : public ServicesFixture {};

TEST_F(StartupFile, KeysAreReadWhateverTheirCase)
{
    TGlobalC& g = GlobalC();
    const QString inf = QDir(dir()).filePath(QStringLiteral("ADMINBD.inf"));
    writeFile(inf, QStringLiteral("servidor= miservidor \nrutabd=/datos/ADMIN.gdb\npredeterminado=N\nadminter=S\n"
                                  "bloqentrada= S\nempresa=demo\nlistado=0002\nOTRA=1\nSERVIDOR=otro\n"));
    EXPECT_EQ(g.LeerAdminBD(), QStringLiteral("OTRO:/datos/ADMIN.gdb"));
    EXPECT_EQ(g.Servidor, QStringLiteral("OTRO"));
    EXPECT_FALSE(g.ServidorPredeterminado);
    EXPECT_TRUE(g.TerminalAdministrador);
    EXPECT_FALSE(g.BloqueoEntrada);  // only the one character after the key counts
    EXPECT_EQ(g.EmpresaPredeterminada, QStringLiteral("DEMO"));
    EXPECT_EQ(g.EmpresaListado, QStringLiteral("0002"));

    writeFile(inf, QStringLiteral("RUTABD=ADMIN.gdb\nBLOQENTRADA=S\n"));
    EXPECT_EQ(g.LeerAdminBD(), adminPath());
    EXPECT_TRUE(g.ServidorPredeterminado);
    EXPECT_TRUE(g.BloqueoEntrada);
    EXPECT_TRUE(dialogs().noMessages());

    writeFile(inf, QStringLiteral("EMPRESA=01\n"));
    EXPECT_EQ(g.LeerAdminBD(), QString());
    EXPECT_TRUE(dialogs().shownExactly(Kind::Error, QStringLiteral("Parámetros Incorrectos del Archivo ADMINBD.inf")));
    QFile::remove(inf);
    EXPECT_EQ(g.LeerAdminBD(), QString());
    EXPECT_TRUE(dialogs().shownExactly(Kind::Error, QStringLiteral("No se encontró el archivo ADMINBD.inf")));

    // A missing start-up file comes from its template copy.
    writeFile(QDir(dir()).filePath(QStringLiteral("ADMINBD.cop")), QStringLiteral("RUTABD=ADMIN.gdb\n"));
    EXPECT_EQ(g.LeerAdminBD(), adminPath());
}

TEST_F(StartupFile, StartChecksRefuseBeforeConnecting)
{
    TGlobalC& g = GlobalC();
    g.Regional = QLocale(QLocale::German);
    EXPECT_FALSE(g.IniciarBDAdmin());
    EXPECT_TRUE(dialogs().shown(Kind::Warning, QStringLiteral("Separador de decimales (.)")));
    g.Regional = QLocale::c();
    dialogs().clear();

    writeFile(QDir(dir()).filePath(QStringLiteral("ADMINBD.inf")), QStringLiteral("RUTABD=ADMIN.gdb\nBLOQENTRADA=S\n"));
    EXPECT_FALSE(g.IniciarBDAdmin());
    EXPECT_TRUE(dialogs().shown(Kind::Warning, QStringLiteral("Bloqueado el Acceso")));
    EXPECT_FALSE(DatosC().BDAdmin.isOpen());
    dialogs().clear();
    EXPECT_TRUE(g.ConectarBDAdmin());  // the unattended start ignores the lock
    EXPECT_TRUE(DatosC().BDAdmin.isOpen());

    writeFile(QDir(dir()).filePath(QStringLiteral("ADMINBD.inf")), QStringLiteral("RUTABD=NOEXISTE.gdb\n"));
    EXPECT_FALSE(g.IniciarBDAdmin());
    EXPECT_TRUE(dialogs().shown(Kind::Error, QStringLiteral("Imposible conectar con la base de datos : ") + QDir(dir()).filePath(QStringLiteral("NOEXISTE.gdb"))));
    // A company database is no administration database.
    dialogs().clear();
    writeFile(QDir(dir()).filePath(QStringLiteral("ADMINBD.inf")), QStringLiteral("RUTABD=DEMO.GDB\n"));
    EXPECT_FALSE(g.IniciarBDAdmin());
    EXPECT_TRUE(dialogs().shown(Kind::Error, QStringLiteral("Imposible conectar con la base de datos")));
}

TEST_F(StartupFile, OverdueCompaniesAndTheCompanyTableUpgrade)
{
    {
        db::Database admin;
        admin.open(testsupport::FreshDatabases::params(adminPath()));
        admin.execute(QStringLiteral("UPDATE EMPRESAS SET REALIZABACKUP = 'S', DIAMESBACKUP = '00', HORAULTBACKUP = '10:00', "
                                     "FECHAULTBACKUP = CURRENT_TIMESTAMP"));
        for (int i = 1; i <= 6; ++i)
            admin.execute(QStringLiteral("INSERT INTO EMPRESAS (CODIGO, NOMBRE, ANOFIS, ARCHIVO, REALIZABACKUP, DIAMESBACKUP) "
                                         "VALUES (?, ?, '2020', 'X.GDB', 'S', '01')"),
                          {QStringLiteral("E%1").arg(i), QStringLiteral("EMPRESA %1").arg(i)});
        admin.execute(QStringLiteral("INSERT INTO EMPRESAS (CODIGO, NOMBRE, ANOFIS, ARCHIVO) VALUES ('N1', 'NUEVA', ?, 'N.GDB')"),
                      {QString::number(QDate::currentDate().year())});
        admin.execute(QStringLiteral("ALTER TABLE EMPRESAS DROP HORARESTORE"));
        admin.close();
    }
    TGlobalC& g = GlobalC();
    ASSERT_TRUE(g.IniciarBDAdmin());
    const QStringList warnings = dialogs().texts(Kind::Warning);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("Existen empresas sin Backup, favor revisar en Administración\nE")));
    EXPECT_EQ(warnings[0].count(QLatin1Char('\n')), 6);  // heading and five companies
    EXPECT_FALSE(warnings[0].contains(QStringLiteral("DEMO")));

    EXPECT_EQ(g.ActualizarTablaEmpresas(), QStringList());  // the start already added HORARESTORE
    db::Query q(&DatosC().BDAdmin);
    q.setSql(QStringLiteral("SELECT REALIZABACKUP, HORABACKUP01, HORABACKUP02, DIAMESBACKUP, SOLOBACKUPMENSUAL, HORARESTORE "
                            "FROM EMPRESAS WHERE CODIGO = :C"));
    q.setParam(QStringLiteral("C"), QStringLiteral("N1"));
    q.open();
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("S"));
    EXPECT_EQ(q.field(1).asString(), QStringLiteral("13:00"));
    EXPECT_EQ(q.field(2).asString(), QStringLiteral("20:00"));
    EXPECT_EQ(q.field(3).asString(), QStringLiteral("00"));
    EXPECT_EQ(q.field(4).asString(), QStringLiteral("N"));
    q.close();
    q.setParam(QStringLiteral("C"), QStringLiteral("E1"));
    q.open();
    EXPECT_EQ(q.field(3).asString(), QStringLiteral("01"));  // already scheduled: untouched
}

class CompanyOpening : public ServicesFixture {};

TEST_F(CompanyOpening, OpensCompanyAndLogAndLoadsTheContext)
{
    openCompany();
    TGlobalC& g = GlobalC();
    EXPECT_FALSE(g.SalirPrograma);
    EXPECT_TRUE(dialogs().noMessages());
    EXPECT_TRUE(DatosC().BDActual.isOpen());
    EXPECT_TRUE(DatosC().BDLog.isOpen());
    EXPECT_EQ(DatosC().BDLog.params().database, logPath());
    EXPECT_EQ(g.CodigoEmpresa, QStringLiteral("DEMO"));
    EXPECT_EQ(g.NombreEmpresa, QStringLiteral("EMPRESA DE DEMOSTRACION S.A.S."));
    EXPECT_EQ(g.SucursalActual, 1);
    EXPECT_EQ(g.CodigoSucursal, QStringLiteral("01"));
    EXPECT_EQ(g.PeriodoActual.size(), 2);
    EXPECT_EQ(g.RutaBD, companyPath());
    EXPECT_TRUE(g.SucursalUnica);
    EXPECT_TRUE(g.OcultarFuentesRecurso);
    EXPECT_EQ(g.TipoBackup, QStringLiteral("G"));
    EXPECT_EQ(g.VersionTablas, schema::databaseVersion());
    EXPECT_EQ(g.LeerVariable(QStringLiteral("GNOMEMP")), g.NombreEmpresa);
    EXPECT_FALSE(DatosC().TEmpresas.isActive());
}

TEST_F(CompanyOpening, VersionRules)
{
    struct Case {
        const char* database;
        const char* file;
        bool compatible;
    };
    for (const Case& c : {Case{"20180101", "20191023", true}, Case{"20180101", "20180101", true}, Case{"20180101", "20190505", false},
                          Case{"20191001", "20100101", true}, Case{"20250101", "", true}})
        EXPECT_EQ(TGlobalC::VersionCompatible(QLatin1String(c.database), QLatin1String(c.file)), c.compatible)
            << c.database << " / " << c.file;

    const QDate program(2024, 6, 1);
    EXPECT_TRUE(TGlobalC::DebeActualizarEstructura(QString(), program));
    EXPECT_TRUE(TGlobalC::DebeActualizarEstructura(QStringLiteral(" S "), program));
    EXPECT_TRUE(TGlobalC::DebeActualizarEstructura(QStringLiteral("31/05/2024"), program));
    EXPECT_FALSE(TGlobalC::DebeActualizarEstructura(QStringLiteral("01/06/2024"), program));

    EXPECT_EQ(TGlobalC::NombreBDLog(QStringLiteral("C:\\DATOS\\EMPRESA.GDB")), QStringLiteral("C:\\DATOS\\EMPRESA.LOG"));
    EXPECT_EQ(TGlobalC::NombreBDLog(QStringLiteral("C:\\DATOS\\empresa.gdb")), QStringLiteral("C:\\DATOS\\empresa.gdb.LOG"));
}

TEST_F(CompanyOpening, OutdatedDatabaseAsksAndAStaleStampRunsTheUpgrade)
{
    connectCompany();
    TGlobalC& g = GlobalC();
    int upgrades = 0;
    g.ActualizarEstructura = [&] { ++upgrades; return true; };
    g.FechaPrograma = QDate::currentDate();
    g.GrabarVariable(QStringLiteral("ACTUALIZADAM2020"), QStringLiteral("01/01/2020"));
    EXPECT_TRUE(g.VerificarVersionBD());
    EXPECT_EQ(upgrades, 1);
    EXPECT_EQ(g.LeerVariable(QStringLiteral("ACTUALIZADAM2020")), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_TRUE(g.VerificarVersionBD());
    EXPECT_EQ(upgrades, 1);

    g.GrabarVariable(QStringLiteral("VERSION"), QString());
    EXPECT_TRUE(g.VerificarVersionBD());
    EXPECT_EQ(g.LeerVariable(QStringLiteral("VERSION")), schema::databaseVersion());

    g.GrabarVariable(QStringLiteral("VERSION"), QStringLiteral("20180101"));
    DatosC().BDActual.close();
    DatosC().BDLog.close();
    connectAdmin();
    dialogs().answerConfirm(false, QStringLiteral("Desea sin embargo Abrir la Empresa?"));
    g.AbrirEmpresa();
    EXPECT_TRUE(g.SalirPrograma);
    EXPECT_FALSE(DatosC().BDLog.isOpen());
    EXPECT_TRUE(g.CodigoSucursal.isEmpty() || g.NombreEmpresa.isEmpty());

    QFile::remove(QDir(dir()).filePath(QStringLiteral("TABLASKVR.inf")));
    EXPECT_FALSE(g.VerificarVersionBD());
    EXPECT_TRUE(dialogs().shownExactly(Kind::Error, QStringLiteral("No se encontró el archivo TABLASKVR.inf")));
}

TEST_F(CompanyOpening, UnreachableDatabaseLeavesTheStopMark)
{
    connectAdmin();
    TGlobalC& g = GlobalC();
    db::DataSet& emp = DatosC().TEmpresas;
    emp.edit();
    emp.field(QStringLiteral("ARCHIVO")).setValue(QDir(dir()).filePath(QStringLiteral("NOEXISTE.GDB")));
    emp.post();
    g.SalirPrograma = true;
    g.AbrirEmpresa();
    EXPECT_TRUE(g.SalirPrograma);
    EXPECT_TRUE(dialogs().shown(Kind::Warning, QStringLiteral("No se puede Conectar a :") + QDir(dir()).filePath(QStringLiteral("NOEXISTE.GDB"))));
}

TEST_F(CompanyOpening, ServerOfTheCompanyWhenTheInstallationHasNone)
{
    TGlobalC& g = GlobalC();
    g.ServidorPredeterminado = false;
    g.Servidor = QStringLiteral("PRINCIPAL");
    EXPECT_EQ(g.ParametroBDEmpresa(QStringLiteral("/datos/E.GDB"), QStringLiteral("sucursal2")),
              QStringLiteral("sucursal2:/datos/E.GDB"));
    EXPECT_EQ(g.Servidor, QStringLiteral("sucursal2"));
    g.ServidorPredeterminado = true;
    EXPECT_EQ(g.ParametroBDEmpresa(QStringLiteral("/datos/E.GDB"), QStringLiteral("otro")), QStringLiteral("sucursal2:/datos/E.GDB"));
}

TEST_F(CompanyOpening, BackupReminderAndAutomaticCopy)
{
    connectCompany();
    TGlobalC& g = GlobalC();
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    setSetting(QStringLiteral("GFECBASEOK"), today);
    setSetting(QStringLiteral("GFECULCOP"), QStringLiteral("05/01/2020"));
    setSetting(QStringLiteral("GDIASCOPAU"), QStringLiteral("1"));
    DatosC().BDActual.close();

    // REALIZABACKUP "S": reminder only.
    connectAdmin();
    DatosC().TEmpresas.edit();
    DatosC().TEmpresas.field(QStringLiteral("REALIZABACKUP")).setValue(QStringLiteral("S"));
    DatosC().TEmpresas.post();
    g.AbrirEmpresa();
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Recuerde Hacer copia de seguridad!!!\nUltima Copia Enero 5 de 2020")));
    EXPECT_FALSE(g.CopiaFallida);
    EXPECT_EQ(g.LeerVariable(QStringLiteral("GTIPOBACKUP")), QStringLiteral("G"));

    // Copy through the database service without a folder: refused.
    dialogs().clear();
    connectAdmin();
    DatosC().TEmpresas.edit();
    DatosC().TEmpresas.field(QStringLiteral("REALIZABACKUP")).setValue(QStringLiteral("N"));
    DatosC().TEmpresas.post();
    g.AbrirEmpresaPorCodigo();
    EXPECT_TRUE(g.CopiaFallida);
    EXPECT_TRUE(dialogs().shown(Kind::Warning, QStringLiteral("No se pudo realizar la copia automática")));
    EXPECT_FALSE(dialogs().shown(Kind::Warning, QStringLiteral("Recuerde")));

    // Compressed copy into the configured folder.
    QTemporaryDir copies;
    g.GrabarVariable(QStringLiteral("GTIPOBACKUP"), QStringLiteral("Z"));
    g.GrabarVariable(QStringLiteral("GRUTACOPIAS"), copies.path());
    dialogs().clear();
    connectAdmin();
    g.AbrirEmpresaPorCodigo();
    EXPECT_TRUE(dialogs().noMessages());
    const QStringList zips = QDir(QDir(copies.path()).filePath(QStringLiteral("Copias"))).entryList({QStringLiteral("*.ZIP")});
    ASSERT_EQ(zips.size(), 1);
    EXPECT_TRUE(zips[0].startsWith(QStringLiteral("Copia Aut. DEMO-")));
    EXPECT_TRUE(DatosC().BDActual.isOpen());
    EXPECT_EQ(g.LeerVariable(QStringLiteral("GFECULCOP")), today);
}
