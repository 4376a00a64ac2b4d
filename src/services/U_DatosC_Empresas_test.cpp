#include "services/Sucursales.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/FormaPrueba.h"
#include "support/ServicesFixture.h"

#include "db/Error.h"
#include "db/Query.h"
#include "net/SecretStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using dialogs::Kind;

using testsupport::auditorias;
using testsupport::insertar;
using testsupport::valor;

namespace {

QVariant valorAdminEmp(const QString& sql, const QVariantList& params = {})
{
    db::Query q(&DatosC().BDAdmin);
    q.setSql(sql);
    for (int i = 0; i < params.size(); ++i)
        q.setParam(QStringLiteral("P%1").arg(i), params[i]);
    q.open();
    const QVariant v = q.eof() ? QVariant() : q.field(0).value();
    q.close();
    return v;
}

} // namespace

// ------------------------------------------------------------------ companies

TEST(EmpresasArchivo, TheTypedCaseIsKeptAndBareNamesGoToTheDataFolder)
{
    const struct {
        const char* tecleado;
        const char* carpeta;
        const char* guardado;
    } casos[] = {
        {" empresa1 ", "/datos/kvr", "/datos/kvr/empresa1.GDB"},
        {"empresa1", "", "empresa1.GDB"},
        {"/srv/Bases/Emp.fdb", "/datos", "/srv/Bases/Emp.fdb"},
        {"/srv/bases.v2/emp", "/datos", "/srv/bases.v2/emp.GDB"},
        {"D:\\BASES\\EMP.FDB", "/datos", "D:\\BASES\\EMP.FDB"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado);
        EXPECT_EQ(DatosEmpresas::NormalizarArchivoEmpresa(QLatin1String(c.tecleado), QLatin1String(c.carpeta)),
                  QLatin1String(c.guardado));
    }
}

class EmpresasReglas : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        connectAdmin();
        connectCompany();
        GlobalC().GrabarVariableAdmin(DatosEmpresas::ClaveCarpetaDatos(), datos.path());
    }
    void TearDown() override
    {
        DatosC().TEmpresas.close();
        ServicesFixture::TearDown();
    }
    void nueva(const QString& codigo, const QString& ano, const QString& archivo)
    {
        db::DataSet& ds = DatosC().TEmpresas;
        ds.append();
        ds.field(QStringLiteral("CODIGO")).setValue(codigo);
        ds.field(QStringLiteral("NOMBRE")).setValue(QStringLiteral("EMPRESA ") + codigo);
        ds.field(QStringLiteral("ANOFIS")).setValue(ano);
        ds.field(QStringLiteral("ARCHIVO")).setValue(archivo);
    }
    int filas(const QString& codigo)
    {
        return valorAdminEmp(QStringLiteral("SELECT COUNT(*) FROM EMPRESAS WHERE CODIGO = :P0"), {codigo}).toInt();
    }
    int auditoriasAdmin(const QString& operacion, const QString& texto)
    {
        return valorAdminEmp(QStringLiteral("SELECT COUNT(*) FROM LogAudi WHERE OPERACION = :P0 AND DOCUMENTO STARTING WITH :P1"),
                          {operacion, texto})
            .toInt();
    }
    QTemporaryDir datos;
    testsupport::FormaPrueba forma{QStringLiteral("TfrmListEmpresas")};
};

TEST_F(EmpresasReglas, ANewCompanyGetsItsDatabasesBuiltInTheDataFolder)
{
    db::DataSet& ds = DatosC().TEmpresas;
    nueva(QStringLiteral("E1"), QStringLiteral("2024"), QStringLiteral("empresa1"));
    EXPECT_THROW(ds.post(), db::Abort);
    const QString archivo = QDir(datos.path()).filePath(QStringLiteral("empresa1.GDB"));
    EXPECT_TRUE(QFileInfo::exists(archivo));
    EXPECT_TRUE(QFileInfo::exists(QDir(datos.path()).filePath(QStringLiteral("empresa1.LOG"))));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Information, QStringLiteral("Empresa Creada con Exito.")));
    EXPECT_EQ(filas(QStringLiteral("E1")), 1);
    EXPECT_EQ(valorAdminEmp(QStringLiteral("SELECT ARCHIVO FROM EMPRESAS WHERE CODIGO = 'E1'")).toString(), archivo);
    EXPECT_EQ(valorAdminEmp(QStringLiteral("SELECT TIPOEMP FROM EMPRESAS WHERE CODIGO = 'E1'")).toInt(), 1);
    EXPECT_EQ(auditoriasAdmin(QStringLiteral("901"), QStringLiteral("Inserta Empresa No. E1")), 1);
    EXPECT_EQ(ds.state(), db::DataSetState::Browse);
    // The new company's database is a company database of this program.
    db::Database bd;
    db::ConnectionParams p;
    p.database = archivo;
    p.password = GlobalC().ClaveBD;
    bd.open(p);
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM SUCURSAL"));
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 1);
    q.close();
    bd.close();
}

TEST_F(EmpresasReglas, AnExistingFileIsOnlyRegisteredAndNeverOverwritten)
{
    const QString archivo = QDir(datos.path()).filePath(QStringLiteral("EXISTE.GDB"));
    {
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("no es una base de datos");
    }
    nueva(QStringLiteral("E2"), QStringLiteral("2024"), archivo);
    EXPECT_THROW(DatosC().TEmpresas.post(), db::Abort);
    EXPECT_TRUE(dialogs().shownExactly(
        Kind::Information, QStringLiteral("La Base de Datos ya esta creada, por lo tanto solo se registrará la Empresa")));
    EXPECT_EQ(filas(QStringLiteral("E2")), 1);
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("no es una base de datos"));
}

TEST_F(EmpresasReglas, RefusalsKeepTheRecordAndEditsNeverCreateFiles)
{
    db::DataSet& ds = DatosC().TEmpresas;
    const struct {
        const char* codigo;
        const char* ano;
        const char* archivo;
        const char* aviso;
        const char* foco;
    } casos[] = {
        {"", "2024", "x", "Debe asignar el Código de la Empresa", "CODIGO"},
        {"E3", "", "x", "Debe asignar Año Fiscal a la Empresa", "ANOFIS"},
        {"E3", "20A4", "x", "Año Fiscal No válido", "ANOFIS"},
        {"E3", "2024", "  ", "Debe asignar Nombre de Archivo a la Empresa", "ARCHIVO"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.aviso);
        dialogs().clear();
        forma.focos.clear();
        nueva(QLatin1String(c.codigo), QLatin1String(c.ano), QLatin1String(c.archivo));
        EXPECT_THROW(ds.post(), db::Abort);
        EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.aviso)));
        EXPECT_EQ(forma.focos, QStringList{QLatin1String(c.foco)});
        EXPECT_EQ(ds.state(), db::DataSetState::Insert);
        ds.cancel();
    }
    EXPECT_TRUE(QDir(datos.path()).entryList(QDir::Files).isEmpty());

    // Editing a company whose file is missing only changes the row.
    ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), QStringLiteral("DEMO")));
    dialogs().clear();
    ds.edit();
    ds.field(QStringLiteral("ARCHIVO")).setValue(QStringLiteral("faltante"));
    ds.post();
    EXPECT_EQ(valorAdminEmp(QStringLiteral("SELECT ARCHIVO FROM EMPRESAS WHERE CODIGO = 'DEMO'")).toString(),
              QDir(datos.path()).filePath(QStringLiteral("faltante.GDB")));
    EXPECT_TRUE(QDir(datos.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(auditoriasAdmin(QStringLiteral("903"), QStringLiteral("Edita Empresa No. DEMO")), 1);
}

// ------------------------------------------------------------------ branches

class SucursalesReglas : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        connectAdmin();
        connectCompany();
        GlobalC().EmpresaId = valorAdminEmp(QStringLiteral("SELECT EMPRESAID FROM EMPRESAS WHERE CODIGO = 'DEMO'")).toString();
        DatosC().TSucursal.open();
        concepto = insertar(QStringLiteral("CONCEPTO"), QStringLiteral("CONCID"), {QStringLiteral("CODIGO"), QStringLiteral("DESCRIP")},
                            {QStringLiteral("FLETE"), QStringLiteral("FLETES")});
    }
    void TearDown() override
    {
        DatosC().TSucursal.close();
        DatosC().TEmpresas.close();
        ServicesFixture::TearDown();
    }
    void nueva(const QString& codigo)
    {
        db::DataSet& ds = DatosC().TSucursal;
        ds.append();
        ds.field(QStringLiteral("CODSUC")).setValue(codigo);
        ds.field(QStringLiteral("NOMSUC")).setValue(QStringLiteral("SUCURSAL ") + codigo);
    }
    static int pucid(const char* codigo)
    {
        return GlobalC().ConsultarCampo(QLatin1String(codigo), QStringLiteral("PLANCUENTAS"), QStringLiteral("PUCID"), QStringLiteral("CODIGO")).toInt();
    }
    QString concepto;
    testsupport::FormaPrueba forma{QStringLiteral("TSucursal")};
};

TEST_F(SucursalesReglas, CodeBoxesAreCheckedOnTheirPageAndStoredAsIds)
{
    db::DataSet& ds = DatosC().TSucursal;
    const struct {
        const char* caso;
        const char* ciudad;
        const char* caja;
        const char* codigo;
        const char* aviso;
        const char* pagina;
    } casos[] = {
        {"sin ciudad", "", nullptr, nullptr, "Debe asignar la Ciudad de la Sucursal", "0"},
        {"ciudad inexistente", "ZZ", nullptr, nullptr, "Ciudad NO EXISTE!!!", "0"},
        {"cuenta inexistente", "00", "Edctaing", "9999", "La Cuenta 9999 no Existe!!", "1"},
        {"concepto inexistente", "00", "eddescto3", "NOHAY", "El Concepto NOHAY no Existe!!", "2"},
        {"ajustes inexistente", "00", "EdCtaAjus", "8888", "La Cuenta 8888 no Existe!!", "1"},
    };
    forma.visibles.insert(QStringLiteral("paginadatos"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs().clear();
        forma.cajas.clear();
        forma.focos.clear();
        forma.paginasMostradas.clear();
        nueva(QStringLiteral("05"));
        forma.cajas[QStringLiteral("EdCiudad")] = QLatin1String(c.ciudad);
        if (c.caja)
            forma.cajas[QLatin1String(c.caja)] = QLatin1String(c.codigo);
        EXPECT_THROW(ds.post(), db::Abort);
        EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.aviso)));
        EXPECT_EQ(forma.paginasMostradas, QStringList{QLatin1String(c.pagina)});
        EXPECT_EQ(forma.focos.value(0), c.caja ? QLatin1String(c.caja) : QLatin1String("EdCiudad"));
        EXPECT_EQ(ds.state(), db::DataSetState::Insert);
        ds.cancel();
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM SUCURSAL")).toInt(), 1);

    // A new branch: the ids of the boxes, an empty box stays empty, its two settings under its new id.
    dialogs().clear();
    forma.cajas.clear();
    forma.cajas[QStringLiteral("Edctaing")] = QStringLiteral("1105");
    nueva(QStringLiteral("02"));
    EXPECT_TRUE(forma.cajas.value(QStringLiteral("Edctaing")).isEmpty());  // a new branch clears the first four
    forma.cajas[QStringLiteral("EdCiudad")] = QStringLiteral("00");
    forma.cajas[QStringLiteral("Edctaing")] = QStringLiteral("110505");
    forma.cajas[QStringLiteral("Edconceptofac")] = QStringLiteral("FLETE");
    forma.cajas[QStringLiteral("Ednomepecificos")] = QStringLiteral(" ESPSUR ");
    forma.cajas[QStringLiteral("Edbodper")] = QStringLiteral("01,02");
    forma.marcados.insert(QStringLiteral("ChkNoPlanoMin"));
    EXPECT_THROW(ds.post(), db::Abort);
    EXPECT_TRUE(dialogs().texts(Kind::Warning).isEmpty());
    const int sucid = valor(QStringLiteral("SELECT SUCID FROM SUCURSAL WHERE CODSUC = '02'")).toInt();
    ASSERT_GT(sucid, 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT CTACARING FROM SUCURSAL WHERE SUCID = :P0"), {sucid}).toInt(), pucid("110505"));
    EXPECT_EQ(valor(QStringLiteral("SELECT CONCEPTOFAC FROM SUCURSAL WHERE SUCID = :P0"), {sucid}).toString(), concepto);
    EXPECT_TRUE(valor(QStringLiteral("SELECT CONCEPTOMAN FROM SUCURSAL WHERE SUCID = :P0"), {sucid}).isNull());
    EXPECT_EQ(valor(QStringLiteral("SELECT NOPLANOMIN FROM SUCURSAL WHERE SUCID = :P0"), {sucid}).toString(), QStringLiteral("S"));
    EXPECT_EQ(valor(QStringLiteral("SELECT PERBLOQ FROM SUCURSAL WHERE SUCID = :P0"), {sucid}).toString(), QStringLiteral("00"));
    TGlobalC& g = GlobalC();
    EXPECT_EQ(g.LeerVariable(QStringLiteral("GNOMESPECIFICOS%1").arg(sucid)), QStringLiteral("ESPSUR"));
    EXPECT_EQ(g.LeerVariable(QStringLiteral("GBODEGASPER%1").arg(sucid)), QStringLiteral("01,02"));
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Sucursal No. 02")), 1);
    EXPECT_EQ(ds.recordCount(), 2);  // the whole table again

    // An edit with the cargo pages hidden keeps the stored accounts.
    forma.visibles.clear();
    forma.cajas[QStringLiteral("Edctaing")].clear();
    ASSERT_TRUE(ds.locate(QStringLiteral("SUCID"), sucid));
    ds.edit();
    ds.field(QStringLiteral("TELEFONO")).setValue(QStringLiteral("5551234"));
    ds.post();
    EXPECT_EQ(valor(QStringLiteral("SELECT CTACARING FROM SUCURSAL WHERE SUCID = :P0"), {sucid}).toInt(), pucid("110505"));
    EXPECT_EQ(auditorias(QStringLiteral("Edita Sucursal No. 02")), 1);
}

TEST_F(SucursalesReglas, ABranchWithMovementIsNotDeleted)
{
    db::DataSet& ds = DatosC().TSucursal;
    forma.cajas[QStringLiteral("EdCiudad")] = QStringLiteral("00");
    nueva(QStringLiteral("03"));
    EXPECT_THROW(ds.post(), db::Abort);
    const int sucid = valor(QStringLiteral("SELECT SUCID FROM SUCURSAL WHERE CODSUC = '03'")).toInt();
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO CONSECUTIVO (SUCID, CODCOMP, CODPREFIJO, CONSECUTIVO) VALUES (?, 'FV', '00', '1')"),
                              {sucid});
    ASSERT_TRUE(ds.locate(QStringLiteral("SUCID"), sucid));
    dialogs().answerConfirm(true);
    EXPECT_THROW(ds.remove(), db::Abort);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Sucursal tiene movimiento. No se puede Eliminar!!!")));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM SUCURSAL WHERE SUCID = :P0"), {sucid}).toInt(), 1);
}

// ------------------------------------------------------------------ branch switch

TEST_F(SucursalesReglas, TheSwitchSeedsTheBranchSettingsFirstAndThenChangesTheWorkingState)
{
    TGlobalC& g = GlobalC();
    auto nuevaSucursal = [&](const char* codigo) {
        forma.cajas[QStringLiteral("EdCiudad")] = QStringLiteral("00");
        nueva(QLatin1String(codigo));
        EXPECT_THROW(DatosC().TSucursal.post(), db::Abort);
        return valor(QStringLiteral("SELECT SUCID FROM SUCURSAL WHERE CODSUC = :P0"), {QLatin1String(codigo)}).toInt();
    };
    const int dos = nuevaSucursal("02");
    const int tres = nuevaSucursal("03");
    DatosC().BDActual.execute(QStringLiteral("UPDATE SUCURSAL SET PERBLOQ = NULL, PERBLOQHOS = '04' WHERE SUCID = ?"), {dos});
    setSetting(QStringLiteral("GTIPORECCAJ"), QStringLiteral("2"));
    setSetting(QStringLiteral("GMODTRANS"), QStringLiteral("S"));
    setSetting(QStringLiteral("GEMPAUTOCREE"), QStringLiteral("S"));
    setSetting(QStringLiteral("GRETECREE"), QStringLiteral("0.4"));
    setSetting(QStringLiteral("GBODEGASPER%1").arg(dos), QStringLiteral("07"));
    g.BloqueoContabilidad = QStringLiteral("09");

    ASSERT_TRUE(services::SeleccionarSucursal(dos));
    EXPECT_EQ(g.SucursalActual, dos);
    EXPECT_EQ(g.CodigoSucursal, QStringLiteral("02"));
    EXPECT_EQ(g.BloqueoContabilidad, QStringLiteral("00"));
    EXPECT_EQ(services::BloqueoHospital(), QStringLiteral("04"));
    EXPECT_EQ(g.BodegasSucursal, QStringLiteral("07"));
    EXPECT_EQ(g.CarpetaEspecificos, QStringLiteral("ESPECIFICOS"));
    EXPECT_EQ(g.LeerVariable(QStringLiteral("GTIPORECCAJCAR%1").arg(dos)), QStringLiteral("2"));
    EXPECT_EQ(g.EnteroCargado(QStringLiteral("GTIPORECCAJCAR")), 2);
    EXPECT_EQ(valorAdminEmp(QStringLiteral("SELECT ULTSUC FROM EMPRESAS WHERE CODIGO = 'DEMO'")).toInt(), dos);
    EXPECT_EQ(g.LeerVariable(QStringLiteral("GEMPAUTOCREE%1").arg(dos)), QStringLiteral("S"));
    EXPECT_EQ(g.LeerVariable(QStringLiteral("GRETECREE%1").arg(dos)), QStringLiteral("0.4"));
    // The copies are made once: later company values do not reach the branch.
    setSetting(QStringLiteral("GRETECREE"), QStringLiteral("0.8"));
    ASSERT_TRUE(services::SeleccionarSucursal(dos));
    EXPECT_EQ(g.LeerVariable(QStringLiteral("GRETECREE%1").arg(dos)), QStringLiteral("0.4"));

    // Without any receipt format the branch gets "3"; the user's folder comes before the branch's.
    setSetting(QStringLiteral("GTIPORECCAJ"), QString());
    setSetting(QStringLiteral("GNOMESPECIFICOS%1").arg(tres), QStringLiteral("ESPTRES"));
    ASSERT_TRUE(services::SeleccionarSucursal(tres));
    EXPECT_EQ(g.LeerVariable(QStringLiteral("GTIPORECCAJCAR%1").arg(tres)), QStringLiteral("3"));
    EXPECT_EQ(g.CarpetaEspecificos, QStringLiteral("ESPTRES"));
    g.NombreUsuario = QStringLiteral("ANA");
    setSetting(QStringLiteral("GCARPESPUSU") + g.NombreUsuario, QStringLiteral("ESPANA"));
    services::AsignarCarpetaEspecificos();
    EXPECT_EQ(g.CarpetaEspecificos, QStringLiteral("ESPANA"));
}

TEST_F(SucursalesReglas, AFailingWriteLeavesTheWorkingStateAsItWas)
{
    TGlobalC& g = GlobalC();
    forma.cajas[QStringLiteral("EdCiudad")] = QStringLiteral("00");
    nueva(QStringLiteral("02"));
    EXPECT_THROW(DatosC().TSucursal.post(), db::Abort);
    const int dos = valor(QStringLiteral("SELECT SUCID FROM SUCURSAL WHERE CODSUC = '02'")).toInt();
    DatosC().TEmpresas.close();
    TDatosC::Desconectar(DatosC().BDAdmin);
    g.BloqueoContabilidad = QStringLiteral("05");
    dialogs().clear();
    EXPECT_FALSE(services::SeleccionarSucursal(dos));
    EXPECT_EQ(dialogs().texts(Kind::Error).size(), 1);
    EXPECT_EQ(g.SucursalActual, 1);
    EXPECT_EQ(g.CodigoSucursal, QStringLiteral("01"));
    EXPECT_EQ(g.BloqueoContabilidad, QStringLiteral("05"));
    // The settings written before the failure went back with it.
    EXPECT_TRUE(valor(QStringLiteral("SELECT COUNT(*) FROM VARIOS WHERE VARIAB = :P0"), {QStringLiteral("GTIPORECCAJCAR%1").arg(dos)})
                    .toInt() == 0);
}

// ------------------------------------------------------------------ prefixes

class PrefijosReglas : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        claveAnterior = qgetenv("CONTABLE_CLAVE_INSTALACION");
        qputenv("CONTABLE_CLAVE_INSTALACION", llaves.filePath(QStringLiteral("instalacion.key")).toLocal8Bit());
        connectCompany();
        DatosC().TPrefijo.open();
    }
    void TearDown() override
    {
        for (db::DataSet* ds : {&DatosC().TPrefijo, &DatosC().TConsecutivo, &DatosC().TSecuencias})
            ds->close();
        qputenv("CONTABLE_CLAVE_INSTALACION", claveAnterior);
        ServicesFixture::TearDown();
    }
    void nuevo(const QString& codigo)
    {
        db::DataSet& ds = DatosC().TPrefijo;
        ds.append();
        ds.field(QStringLiteral("CODPREFIJO")).setValue(codigo);
        ds.field(QStringLiteral("DESPREFIJO")).setValue(QStringLiteral("PRUEBA"));
    }
    QVariant columna(const char* col, const QString& codigo)
    {
        return valor(QStringLiteral("SELECT %1 FROM PREFIJO WHERE CODPREFIJO = :P0").arg(QLatin1String(col)), {codigo});
    }
    QTemporaryDir llaves;
    QByteArray claveAnterior;
    testsupport::FormaPrueba forma{QStringLiteral("TPrefijo")};
};

TEST_F(PrefijosReglas, CombosChecksAndTheArrearsBlockBecomeColumns)
{
    db::DataSet& ds = DatosC().TPrefijo;
    for (const char* combo : {"cmbformatofacvta", "cmbformenvfact", "CmbTipoTraslado", "cmbtipoDevVen", "cmbtipocajamenor",
                              "CmbTipoFactHos", "CmbTipoPSHos", "cmbtiporeccaj", "cmbformapago"})
        forma.combos[QLatin1String(combo)] = 0;
    forma.marcados = {QStringLiteral("ChkCajoMone")};
    nuevo(QStringLiteral("P1"));
    ds.post();
    EXPECT_EQ(columna("FORMATOFACVTA", QStringLiteral("P1")).toInt(), -1);
    EXPECT_EQ(columna("FORMATOPSHOS", QStringLiteral("P1")).toInt(), -1);
    EXPECT_EQ(columna("FORMATORECAJA", QStringLiteral("P1")).toInt(), 0);
    EXPECT_EQ(columna("FORMAPAGO", QStringLiteral("P1")).toString(), QStringLiteral("NI"));
    EXPECT_EQ(columna("CAJOMONE", QStringLiteral("P1")).toString(), QStringLiteral("S"));
    EXPECT_EQ(columna("SOLONIIF", QStringLiteral("P1")).toString(), QStringLiteral("N"));
    EXPECT_EQ(auditorias(QStringLiteral("Grabar Prefijo No. P1")), 1);

    // "Estandar Texto" is 4, "Estandar - POS" 4 as well (the receipt is not shifted), "Credito" "CR".
    forma.combos[QStringLiteral("cmbformatofacvta")] = 5;
    forma.combos[QStringLiteral("cmbtiporeccaj")] = 4;
    forma.combos[QStringLiteral("cmbformapago")] = 2;
    forma.marcados = {QStringLiteral("ChkNoFacTerceros")};
    ASSERT_TRUE(ds.locate(QStringLiteral("CODPREFIJO"), QStringLiteral("P1")));
    ds.edit();
    ds.field(QStringLiteral("DIASMORA")).setValue(0);
    dialogs().clear();
    EXPECT_THROW(ds.post(), db::Abort);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Debe parametrizar los Dias de Mora!!")));
    EXPECT_EQ(forma.focos.last(), QStringLiteral("DBDiasMora"));
    EXPECT_EQ(ds.state(), db::DataSetState::Edit);
    ds.field(QStringLiteral("DIASMORA")).setValue(30);
    ds.post();
    EXPECT_EQ(columna("FORMATOFACVTA", QStringLiteral("P1")).toInt(), 4);
    EXPECT_EQ(columna("FORMATORECAJA", QStringLiteral("P1")).toInt(), 4);
    EXPECT_EQ(columna("FORMAPAGO", QStringLiteral("P1")).toString(), QStringLiteral("CR"));
    EXPECT_EQ(columna("NOFACTERCEROS", QStringLiteral("P1")).toString(), QStringLiteral("S"));
    EXPECT_EQ(columna("DIASMORA", QStringLiteral("P1")).toInt(), 30);
    // Unticked, the block empties its days.
    forma.marcados.clear();
    ds.edit();
    ds.post();
    EXPECT_EQ(columna("NOFACTERCEROS", QStringLiteral("P1")).toString(), QStringLiteral("N"));
    EXPECT_TRUE(columna("DIASMORA", QStringLiteral("P1")).isNull());
}

TEST_F(PrefijosReglas, UnknownCodesAndTheValidaPrefixAreRefused)
{
    db::DataSet& ds = DatosC().TPrefijo;
    const struct {
        const char* caso;
        const char* caja;
        const char* texto;
        const char* marcado;
        const char* aviso;  // nullptr: stored
        const char* foco;
    } casos[] = {
        {"cuenta", "Edctaclideu", "9999", nullptr, "La Cuenta 9999 no Existe!!", "Edctaclideu"},
        {"bodega", "EdBodega", "ZZ", nullptr, "La Bodega ZZ no Existe!!", "EdBodega"},
        {"VALIDA sin prefijo en facturas", nullptr, nullptr, "ChkNoEnviarPrefFactElect",
         "Check NO Enviar Prefijo al Facturar Activado, NO Permitido Cuando el Prefijo es VALIDA ", "EdCampo1"},
        {"VALIDA sin prefijo en devoluciones", nullptr, nullptr, "ChkNoEnviarPrefDevElect", nullptr, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs().clear();
        forma.cajas.clear();
        forma.marcados.clear();
        forma.focos.clear();
        if (c.caja)
            forma.cajas[QLatin1String(c.caja)] = QLatin1String(c.texto);
        if (c.marcado)
            forma.marcados.insert(QLatin1String(c.marcado));
        nuevo(QStringLiteral("VA"));
        ds.field(QStringLiteral("PREFE")).setValue(QStringLiteral("VALIDA"));
        if (c.aviso) {
            EXPECT_THROW(ds.post(), db::Abort);
            EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.aviso)));
            EXPECT_EQ(forma.focos.value(0), QLatin1String(c.foco));
            ds.cancel();
        } else {
            ds.post();
            EXPECT_EQ(columna("NOENVIARDEVFE", QStringLiteral("VA")).toString(), QStringLiteral("S"));
        }
    }
}

TEST_F(PrefijosReglas, TheTechnicalKeyIsKeptProtectedAndReadThroughItsAccessor)
{
    db::DataSet& ds = DatosC().TPrefijo;
    const QString clave = QStringLiteral("fc8eac422eba16e22ffd8c6f94b3f40a6e38162c");
    forma.cajas[QStringLiteral("EdClaveTecnica")] = clave;
    nuevo(QStringLiteral("FE"));
    ds.post();
    const QString guardada = columna("CLAVETECNICAFV", QStringLiteral("FE")).toString();
    EXPECT_TRUE(net::SecretStore::isProtected(guardada));
    EXPECT_FALSE(guardada.contains(clave));
    EXPECT_EQ(DatosEmpresas::ClaveTecnicaPrefijo(QStringLiteral("FE")), clave);
    // Never in an audit line, nor in the warnings file.
    {
        db::Query q(&DatosC().BDLog);
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM LogAudi WHERE DOCUMENTO CONTAINING :C"));
        q.setParam(QStringLiteral("C"), clave.left(12));
        q.open();
        EXPECT_EQ(q.field(0).asInteger(), 0);
        q.close();
        EXPECT_GE(auditorias(QStringLiteral("Grabar Prefijo No. FE")), 1);
    }
    QFile avisos(GlobalC().ArchivoAdvertencias);
    if (avisos.open(QIODevice::ReadOnly))
        EXPECT_FALSE(avisos.readAll().contains(clave.left(12).toLatin1()));
    // A key kept for another prefix does not open under this one.
    DatosC().BDActual.execute(QStringLiteral("UPDATE PREFIJO SET CLAVETECNICAFV = ? WHERE CODPREFIJO = '00'"), {guardada});
    EXPECT_THROW(DatosEmpresas::ClaveTecnicaPrefijo(QStringLiteral("00")), std::exception);

    // An old clear key is read once and saved back protected.
    DatosC().BDActual.execute(QStringLiteral("UPDATE PREFIJO SET CLAVETECNICAFV = 'clave-antigua' WHERE CODPREFIJO = 'MC'"));
    EXPECT_EQ(DatosEmpresas::ClaveTecnicaPrefijo(QStringLiteral("MC")), QStringLiteral("clave-antigua"));
    EXPECT_TRUE(net::SecretStore::isProtected(columna("CLAVETECNICAFV", QStringLiteral("MC")).toString()));
    EXPECT_EQ(DatosEmpresas::ClaveTecnicaPrefijo(QStringLiteral("MC")), QStringLiteral("clave-antigua"));
}

TEST(PrefijosLineas, OneCharacterCodesNeverMeetTheKeysOfLongerFooters)
{
    EXPECT_NE(DatosEmpresas::LlaveLineaPrefijo(QStringLiteral("GFVPRE_PIE10"), QStringLiteral("X")),
              DatosEmpresas::LlaveLineaPrefijo(QStringLiteral("GFVPRE_PIE1"), QStringLiteral("0X")));
    EXPECT_EQ(DatosEmpresas::LlaveLineaPrefijo(QStringLiteral("GFVPRE_PIE1"), QStringLiteral("FV")), QStringLiteral("GFVPRE_PIE1FV"));
    EXPECT_EQ(DatosEmpresas::LlaveLineaPrefijo(QStringLiteral("GRCPRE_PIE1"), QStringLiteral("1 ")), QStringLiteral("GRCPRE_PIE11_"));
}

TEST_F(PrefijosReglas, NumberingRowsAndSequencesKeepTheirRules)
{
    db::DataSet& consecutivo = DatosC().TConsecutivo;
    consecutivo.open();
    consecutivo.append();
    consecutivo.field(QStringLiteral("SUCID")).setValue(1);
    consecutivo.field(QStringLiteral("CODCOMP")).setValue(QStringLiteral("FV"));
    consecutivo.field(QStringLiteral("CODPREFIJO")).setValue(QStringLiteral("00"));
    consecutivo.field(QStringLiteral("CONSECUTIVO")).setValue(QStringLiteral("00000010"));
    consecutivo.post();
    EXPECT_EQ(valor(QStringLiteral("SELECT CONSECUTIVO FROM CONSECUTIVO WHERE CODCOMP = 'FV' AND CODPREFIJO = '00'")).toString(),
              QStringLiteral("00000010"));
    EXPECT_EQ(auditorias(QStringLiteral("Grabar Consecutivo del Tipo FV Prefijo 00")), 1);

    testsupport::FormaPrueba secuencias(QStringLiteral("TSecuencias"));
    const QString matid = valor(QStringLiteral("SELECT FIRST 1 MATID FROM MATERIAL ORDER BY MATID")).toString();
    const QString codigo = valor(QStringLiteral("SELECT CODIGO FROM MATERIAL WHERE MATID = :P0"), {matid}).toString().trimmed();
    db::DataSet& ds = DatosC().TSecuencias;
    ds.open();
    const struct {
        const char* secuencia;
        QString articulo;
        const char* aviso;
    } casos[] = {
        {"", codigo, "Por Favor Digite la Secuencia"},
        {"1,2", QStringLiteral("NOEXISTE"), "Articulo no Existe"},
        {"1,2", QString(), "Articulo no Existe"},
        {"1,2", codigo, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.aviso ? c.aviso : "grabada");
        dialogs().clear();
        secuencias.cajas[QStringLiteral("EdCampo1")] = QLatin1String(c.secuencia);
        secuencias.cajas[QStringLiteral("EdcodArtIni")] = c.articulo;
        ds.append();
        EXPECT_THROW(ds.post(), db::Abort);
        if (c.aviso) {
            EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.aviso)));
            ds.cancel();
        }
    }
    if (matid.isEmpty())
        return;  // a company without items stores no sequence
    EXPECT_EQ(valor(QStringLiteral("SELECT MATID FROM SECUENCIAS WHERE SECUENCIA = '1,2'")).toString(), matid);
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Secuencia No. 1,2")), 1);
}
