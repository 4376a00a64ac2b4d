#include "masters/TercerosListados.h"

#include "masters/Masters.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "support/ServicesFixture.h"
#include "support/QtHarness.h"
#include "support/TemplateDb.h"

#include "db/DataSet.h"
#include "db/Database.h"
#include "sheet/Workbook.h"
#include "report/Report.h"
#include "report/Template.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using terceros::FiltrosListado;
using terceros::TipoTercero;

namespace {

class DbListadoTerceros : public ServicesFixture {
protected:
    void SetUp() override
    {
        masters::registrar();
        ServicesFixture::SetUp();
        connectCompany();
        loginAs(QStringLiteral("ADMIN"));
        GlobalC().SucursalActual = 1;
        GlobalC().AnoFiscal = 2026;
        db::Database& bd = DatosC().BDActual;
        // older installations repeat tax identifiers
        bd.execute(QStringLiteral("DROP INDEX IDX_TER_NITTRI"));
        bd.execute(QStringLiteral("INSERT INTO CLASIFICA (CLASIFICAID, CODIGO, NOMBRE) VALUES (801, 'AB', 'AB')"));
        bd.execute(QStringLiteral("INSERT INTO CLASIFICA (CLASIFICAID, CODIGO, NOMBRE) VALUES (802, 'ABC', 'ABC')"));
        bd.execute(QStringLiteral("INSERT INTO CIUDANE (CIUDANEID, CODIGO, NOMBRE, DEPARTAMENTO) VALUES (811, '05001', "
                                  "'MEDELLIN Y SU AREA METROPOLITANA', 'ANTIOQUIA')"));
        ter(901, "007", "N7", "CERO, SIETE\nDOS", 801, "S");
        ter(902, "100", "NX", "BETA", 802, "S");
        ter(903, "200", "NX", "ALFA", 802, "S");  // same tax identifier as 902
        ter(904, "ZZ", "NZ", "ZETA", 0, "N");
        ter(905, "ZZA", "NZA", "FUERA", 0, "N");   // sorts after "ZZ"
        venta(1, 902, "2026-02-10", "10");
        venta(2, 903, "2026-03-10", "11");
    }
    static void ter(int id, const char* nit, const char* nittri, const char* nombre, int clasif, const char* cliente)
    {
        DatosC().BDActual.execute(
            QStringLiteral("INSERT INTO TERCEROS (TERID, NIT, NITTRI, NOMBRE, CLASIFICAID, CLIENTE, CIUDANEID, FECNACI) "
                           "VALUES (?, ?, ?, ?, ?, ?, 811, '1990-05-04')"),
            {id, QString::fromLatin1(nit), QString::fromLatin1(nittri), QString::fromLatin1(nombre),
             clasif ? QVariant(clasif) : QVariant(), QString::fromLatin1(cliente)});
    }
    static void venta(int id, int cliente, const char* fecha, const char* numero, db::Database* bd = nullptr)
    {
        (bd ? *bd : DatosC().BDActual)
            .execute(QStringLiteral("INSERT INTO KARDEX (KARDEXID, SUCID, CODCOMP, CODPREFIJO, NUMERO, FECHA, FECASENTAD, CLIENTE, TOTAL) "
                                    "VALUES (?, 1, 'FV', '00', ?, ?, ?, ?, 100)"),
                     {id, QString::fromLatin1(numero), QDate::fromString(QString::fromLatin1(fecha), Qt::ISODate),
                      QDate::fromString(QString::fromLatin1(fecha), Qt::ISODate), cliente});
    }
    void TearDown() override
    {
        ds_.reset();
        ServicesFixture::TearDown();
    }
    QStringList listar(const FiltrosListado& f, db::Database* anterior = nullptr)
    {
        if (!ds_)
            ds_ = std::make_unique<db::DataSet>(&DatosC().BDActual);
        db::DataSet& ds_ = *this->ds_;
        QHash<QString, QVariant> llaves;
        EXPECT_TRUE(terceros::ValidarListado(f, llaves).vacio());
        terceros::AbrirListado(f, llaves, ds_, anterior, GlobalC().AnoFiscal);
        QStringList nits;
        for (ds_.first(); !ds_.eof(); ds_.next())
            if (ds_.field(QStringLiteral("TERID")).asInteger() >= 900)  // not the company's own rows
                nits << ds_.field(QStringLiteral("NIT")).asString();
        ds_.first();
        return nits;
    }
    db::DataSet& ds() { return *ds_; }
    std::unique_ptr<db::DataSet> ds_;
};

} // namespace

TEST_F(DbListadoTerceros, CodeRangeClassificationPatternAndGrouping)
{
    FiltrosListado f;
    f.ordenAlfabetico = false;
    EXPECT_EQ(listar(f), (QStringList{"007", "100", "200", "ZZ"}));  // "" to "ZZ": not "ZZA"
    f.clasifica = QStringLiteral("AB");
    EXPECT_EQ(listar(f), QStringList{"007"});
    f.clasifica = QStringLiteral("AB%");
    EXPECT_EQ(listar(f), (QStringList{"007", "100", "200"}));
    f.clasifica.clear();
    // grouping by tax identifier only with "Cliente"; then the smallest key stays
    f.agruparNit = true;
    EXPECT_EQ(listar(f).size(), 4);
    f.tipos[int(TipoTercero::Cliente)] = true;
    EXPECT_EQ(listar(f), (QStringList{"007", "100"}));
    // alphabetical order
    f = FiltrosListado();
    EXPECT_EQ(listar(f), (QStringList{"200", "100", "007", "ZZ"}));
}

TEST_F(DbListadoTerceros, SaleDatesAreCheckedAndFilter)
{
    const struct {
        const char *ini, *fin, *mensaje, *control;
    } casos[] = {
        {"01/02/2026", "", "Debe digitar la Fecha Final ", "EdFechafin"},
        {"", "01/02/2026", "Debe digitar la Fecha Inicial ", "Edfechaini"},
        {"05/02/2026", "01/02/2026", "Debe digitar la Fecha Final mayor que la Fecha Inicial ", "EdFechafin"},
    };
    for (const auto& c : casos) {
        FiltrosListado f;
        f.ventaIni = terceros::LeerFechaListado(QString::fromLatin1(c.ini)).fecha;
        f.ventaFin = terceros::LeerFechaListado(QString::fromLatin1(c.fin)).fecha;
        QHash<QString, QVariant> llaves;
        const terceros::RechazoListado r = terceros::ValidarListado(f, llaves);
        EXPECT_EQ(r.mensaje, QString::fromLatin1(c.mensaje)) << c.ini << c.fin;
        EXPECT_EQ(r.control, QString::fromLatin1(c.control));
    }
    EXPECT_FALSE(terceros::LeerFechaListado(QStringLiteral("  /  /    ")).fecha.isValid());
    EXPECT_TRUE(terceros::LeerFechaListado(QStringLiteral("  /  /    ")).valida);
    EXPECT_FALSE(terceros::LeerFechaListado(QStringLiteral("31/02/2026")).valida);
    FiltrosListado f;
    f.ordenAlfabetico = false;
    f.facturadosEntre = true;
    EXPECT_EQ(listar(f), (QStringList{"100", "200"}));
    f.ventaIni = QDate(2026, 3, 1);
    f.ventaFin = QDate(2026, 3, 10);  // the last day counts whole
    EXPECT_EQ(listar(f), QStringList{"200"});
    f.sinFacturas = true;
    EXPECT_EQ(listar(f), (QStringList{"007", "100", "ZZ"}));
    EXPECT_EQ(ds().field(QStringLiteral("TOTAL")).isNull(), true);
}

// Sale dates starting in the previous year merge that year's database: the later invoice wins and a
// customer only found there is appended with the copied columns.
TEST_F(DbListadoTerceros, TwoDatabaseMergeKeepsTheLaterInvoice)
{
    const QString ruta = testsupport::freshCompanyDatabase();
    db::Database anterior;
    anterior.open(testsupport::FreshDatabases::params(ruta));
    anterior.execute(QStringLiteral("DROP INDEX IDX_TER_NITTRI"));
    anterior.execute(QStringLiteral("INSERT INTO TERCEROS (TERID, NIT, NITTRI, NOMBRE) VALUES (902, '100', 'NX', 'BETA')"));
    anterior.execute(QStringLiteral("INSERT INTO TERCEROS (TERID, NIT, NITTRI, NOMBRE) VALUES (903, '200', 'NX', 'ALFA')"));
    anterior.execute(QStringLiteral("INSERT INTO TERCEROS (TERID, NIT, NITTRI, NOMBRE) VALUES (906, '300', 'N3', 'SOLO ANTES')"));
    venta(1, 902, "2025-12-20", "90", &anterior);  // earlier than this year's
    venta(2, 903, "2025-11-20", "91", &anterior);
    venta(3, 906, "2025-10-01", "92", &anterior);
    // this year's invoice of 903 is older than... none: 903 only had one in March
    DatosC().BDActual.execute(QStringLiteral("DELETE FROM KARDEX WHERE KARDEXID = 2"));
    venta(4, 903, "2025-01-01", "05");  // out of this year's range
    FiltrosListado f;
    f.ordenAlfabetico = false;
    f.ventaIni = QDate(2025, 6, 1);
    f.ventaFin = QDate(2026, 12, 31);
    EXPECT_EQ(listar(f, &anterior), (QStringList{"100", "200", "300"}));
    // 100: this year's invoice (February 2026) is the later one
    EXPECT_EQ(ds().field(QStringLiteral("NUMERO")).asString(), QStringLiteral("10"));
    ds().next();
    EXPECT_EQ(ds().field(QStringLiteral("NUMERO")).asString(), QStringLiteral("91"));
    ds().next();
    EXPECT_EQ(ds().field(QStringLiteral("NOMBRE")).asString(), QStringLiteral("SOLO ANTES"));
    EXPECT_TRUE(ds().field(QStringLiteral("NOMCLA1")).isNull());
    anterior.close();
}

TEST_F(DbListadoTerceros, CsvLinesAndSpreadsheet)
{
    QTemporaryDir dir;
    FiltrosListado f;
    f.ordenAlfabetico = false;
    f.codigoFinal = QStringLiteral("0");  // nothing
    listar(f);
    terceros::ExportarListadoCsv(f, ds(), dir.filePath(QStringLiteral("vacio.csv")));
    terceros::ExportarListadoExcel(f, ds(), dir.filePath(QStringLiteral("vacio.xlsx")));
    QFile vacio(dir.filePath(QStringLiteral("vacio.csv")));
    ASSERT_TRUE(vacio.open(QIODevice::ReadOnly));
    EXPECT_EQ(vacio.size(), 0);
    sheet::Workbook libroVacio;
    ASSERT_TRUE(libroVacio.open(dir.filePath(QStringLiteral("vacio.xlsx"))));
    const sheet::Workbook::Rows filasVacio = libroVacio.readSheet(0);
    EXPECT_EQ(filasVacio.size(), 6u);
    EXPECT_EQ(filasVacio[4][1].toString(), QStringLiteral("TODAS"));

    f.codigoInicial = QStringLiteral("007");
    f.codigoFinal = QStringLiteral("007");
    DatosC().BDActual.execute(QStringLiteral("UPDATE TERCEROS SET DIRECC1 = 'CALLE 5, # 3' , EMAIL = 'Peña@x.co' WHERE TERID = 901"));
    listar(f);
    terceros::ExportarListadoCsv(f, ds(), dir.filePath(QStringLiteral("uno.csv")));
    QFile uno(dir.filePath(QStringLiteral("uno.csv")));
    ASSERT_TRUE(uno.open(QIODevice::ReadOnly));
    EXPECT_EQ(uno.readAll(), QByteArray("007,CERO SIETEDOS,CALLE 5 # 3,MEDELLIN Y SU AREA METROPOLITANA,,04/05/1990,Pe\xf1" "a@x.co,,,,AB\r\n"));

    // a customer listed once per seller still gets one CSV line
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO CLIVEND (CLIENTEID, VENDEDORID) VALUES (901, 902)"));
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO CLIVEND (CLIENTEID, VENDEDORID) VALUES (901, 903)"));
    f.tipos[int(TipoTercero::Cliente)] = true;
    EXPECT_EQ(listar(f).size(), 2);
    terceros::ExportarListadoCsv(f, ds(), dir.filePath(QStringLiteral("dos.csv")));
    QFile dos(dir.filePath(QStringLiteral("dos.csv")));
    ASSERT_TRUE(dos.open(QIODevice::ReadOnly));
    EXPECT_EQ(dos.readAll().count("\r\n"), 1);
    f.tipos[int(TipoTercero::Cliente)] = false;
    listar(f);

    f.clasiVend = true;
    f.tipoVip = true;
    terceros::ExportarListadoExcel(f, ds(), dir.filePath(QStringLiteral("uno.xlsx")));
    sheet::Workbook libro;
    ASSERT_TRUE(libro.open(dir.filePath(QStringLiteral("uno.xlsx"))));
    const sheet::Workbook::Rows filas = libro.readSheet(0);
    ASSERT_EQ(filas.size(), 7u);
    EXPECT_EQ(filas[0][2].toString(), QStringLiteral("LISTADO DE TERCEROS"));
    EXPECT_EQ(filas[5][0].toString(), QStringLiteral("CODIGO"));
    EXPECT_EQ(filas[5].back().toString(), QStringLiteral("VIP"));
    EXPECT_EQ(filas[6][0].toString(), QStringLiteral("007"));
    EXPECT_EQ(filas[6][3].toString(), QStringLiteral("MEDELLIN Y SU AREA M"));  // 20 characters
}

TEST(TercerosListadosPlantilla, TemplateOfTheOptions)
{
    const struct {
        bool clasiVend, foto, adic, formato2;
        const char* plantilla;
    } casos[] = {
        {false, false, false, false, "RepC_Terceros.fr3"},        {false, false, true, false, "RepC_TercerosAdic.fr3"},
        {false, true, true, false, "RepC_TercerosFoto.fr3"},      {false, true, false, true, "RepC_Terceros2.fr3"},
        {true, false, false, false, "RepC_TercerosClasVen.fr3"},  {true, false, true, false, "RepC_TercerosClasVenAdic.fr3"},
        {true, true, false, false, "RepC_TercerosFotoClasVen.fr3"}, {true, false, true, true, "RepC_Terceros2ClasVen.fr3"},
    };
    for (const auto& c : casos) {
        FiltrosListado f;
        f.clasiVend = c.clasiVend;
        f.foto = c.foto;
        f.datosAdic = c.adic;
        f.formato2 = c.formato2;
        EXPECT_EQ(terceros::PlantillaListado(f), QString::fromLatin1(c.plantilla));
    }
}

// Every stock template of the listing lays out a listing with its variables.
TEST_F(DbListadoTerceros, StockTemplatesLayOutTheListing)
{
    testsupport::qtApp();  // fonts for the layout
    FiltrosListado f;
    f.observaciones = true;
    f.ventas = true;
    listar(f);
    for (const char* nombre : {"RepC_Terceros.fr3", "RepC_TercerosAdic.fr3", "RepC_TercerosFoto.fr3", "RepC_Terceros2.fr3",
                               "RepC_TercerosClasVen.fr3", "RepC_TercerosClasVenAdic.fr3", "RepC_TercerosFotoClasVen.fr3",
                               "RepC_Terceros2ClasVen.fr3"}) {
        QFile archivo(QStringLiteral(":/reportes/") + QLatin1String(nombre));
        ASSERT_TRUE(archivo.open(QIODevice::ReadOnly)) << nombre;
        report::Report r;
        r.setTemplate(report::parseTemplate(archivo.readAll(), QString(), QLatin1String(nombre)));
        r.setDataSet(QStringLiteral("DatosRepTerceros"), &ds());
        r.setVariables(terceros::VariablesListado(f, ds()));
        EXPECT_GE(r.prepare().pageCount(), 1) << nombre;
    }
    for (const char* nombre : {"RepC_Provee.frf", "RepF_LisUsuariosInt.frf", "RepF_RepMotivInacTer.frf"}) {
        QFile archivo(QStringLiteral(":/reportes/") + QLatin1String(nombre));
        ASSERT_TRUE(archivo.open(QIODevice::ReadOnly)) << nombre;
        EXPECT_NO_THROW(report::parseTemplate(archivo.readAll(), QString(), QLatin1String(nombre))) << nombre;
    }
}

TEST_F(DbListadoTerceros, HeadingTextsOfTheFilters)
{
    FiltrosListado f;
    terceros::TextosListado t = terceros::TextosFiltroListado(f);
    EXPECT_EQ(t.vtipoter, QStringLiteral("TODOS"));
    EXPECT_EQ(t.vclasifica, QStringLiteral("TODOS"));
    EXPECT_EQ(t.vfiltrocta, QStringLiteral("TODAS"));
    EXPECT_EQ(t.vfilbarrio, QStringLiteral("TODOS"));
    f.tipos[int(TipoTercero::Pep)] = true;
    EXPECT_EQ(terceros::TextosFiltroListado(f).vtipoter, QStringLiteral("PEP "));
    f.tipos[int(TipoTercero::Cliente)] = true;
    f.tipos[int(TipoTercero::Icbf)] = true;  // not named
    EXPECT_EQ(terceros::TextosFiltroListado(f).vtipoter, QStringLiteral("CLIENTE,PEP "));
    f.facturadosCarga = true;
    EXPECT_EQ(terceros::TextosFiltroListado(f).vtipoter, QStringLiteral("CLIENTE"));
    f.clasifica = QStringLiteral("AB%");
    f.clasifica2 = QStringLiteral("ABC");
    EXPECT_EQ(terceros::TextosFiltroListado(f).vclasifica, QStringLiteral("Clasificación 1:  Clasificación 2: ABC"));
    f.ventaIni = QDate(2026, 1, 2);
    f.ventaFin = QDate(2026, 1, 3);
    EXPECT_EQ(terceros::TextosFiltroListado(f).vfacturado, QStringLiteral("02/01/2026 - 03/01/2026"));
}
