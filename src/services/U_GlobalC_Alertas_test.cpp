#include "services/ReporteGlobal.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include <QTemporaryDir>

#include <functional>

using dialogs::Kind;
using testsupport::insertar;
using testsupport::valor;

namespace {

// Keeps what each preview showed: its title and its texts.
struct Vistas : report::Presenter {
    QStringList titulos;
    std::vector<report::PreparedReport> informes;
    void preview(const report::PreparedReport& r, const report::PreviewOptions& o) override
    {
        titulos << o.title;
        informes.push_back(r);
    }
    void print(const report::PreparedReport&, const report::PrintOptions&) override {}
    bool contiene(const QString& texto) const { return !informes.empty() && !informes.back().find(texto).empty(); }
};

QDate hoy() { return QDate::currentDate(); }
QString diaMesGlobalCAlertas(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// The values of one column of a dataset, in its order.
QStringList columna(db::DataSet& ds, const QString& campo)
{
    QStringList out;
    const int c = ds.fieldIndex(campo);
    for (int row = 0; row < ds.recordCount(); ++row)
        out << ds.value(row, c).toString();
    return out;
}

} // namespace

class Alertas : public ServicesFixture {
protected:
    void SetUp() override
    {
        testsupport::qtApp();  // the reports lay out text
        ServicesFixture::SetUp();
        connectCompany();
        TGlobalC& g = GlobalC();
        g.CarpetaPrograma = programa_.path();
        services::InstalarReportes(programa_.path());
        g.NombreUsuario = QStringLiteral("ANA");
        g.NombreEmpresa = QStringLiteral("EMPRESA DEMO");
        g.NitEmpresa = QStringLiteral("900123456");
    }

    TGlobalC& g() { return GlobalC(); }

    QString tercero(const QString& nit, const QString& nombre, const QVariant& ciudad)
    {
        return insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"),
                        {QStringLiteral("NIT"), QStringLiteral("NITTRI"), QStringLiteral("NOMBRE"), QStringLiteral("CIUDANEID")},
                        {nit, nit, nombre, ciudad});
    }
    QString ciudad()
    {
        return insertar(QStringLiteral("CIUDANE"), QStringLiteral("CIUDANEID"), {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")},
                        {QStringLiteral("05001"), QStringLiteral("MEDELLIN")});
    }
    // A receivable ("I") or payable ("E") document; posted unless said otherwise.
    QString documento(const QString& tipo, const QString& terid, const QString& numero, const QDate& vence, double saldo,
                      bool asentado = true, const QString& prefijo = QStringLiteral("1"), int sucid = 1)
    {
        return insertar(QStringLiteral("DOCUMENTO"), QStringLiteral("DOCUID"),
                        {QStringLiteral("TIPOIE"), QStringLiteral("TERID"), QStringLiteral("SUCID"), QStringLiteral("CODCOMP"),
                         QStringLiteral("CODPREFIJO"), QStringLiteral("NUMERO"), QStringLiteral("FECHA"),
                         QStringLiteral("FECVENCE"), QStringLiteral("FECASENT"), QStringLiteral("NETO"), QStringLiteral("SALDO")},
                        {tipo, terid.toInt(), sucid, QStringLiteral("FV"), prefijo, numero, vence.addDays(-30), vence,
                         asentado ? QVariant(QDateTime::currentDateTime()) : QVariant(), 1000.0, saldo});
    }
    QString articulo(const QString& codigo, const QString& tipserial = QString(), const QVariant& matid = QVariant())
    {
        if (grupo_.isEmpty())
            grupo_ = insertar(QStringLiteral("GRUPMAT"), QStringLiteral("GRUPMATID"), {QStringLiteral("CODIGO")},
                              {QStringLiteral("01")});
        QStringList cols{QStringLiteral("CODIGO"), QStringLiteral("DESCRIP"), QStringLiteral("GRUPMATID"),
                         QStringLiteral("TIPSERIAL"), QStringLiteral("FACTOR")};
        QVariantList vals{codigo, QStringLiteral("ARTICULO ") + codigo, grupo_.toInt(), tipserial, 12.0};
        if (matid.isValid()) {
            cols << QStringLiteral("MATID");
            vals << matid;
        }
        return insertar(QStringLiteral("MATERIAL"), QStringLiteral("MATID"), cols, vals);
    }
    void existencia(const QString& matid, double existenc, double minimo, int sucid = 1)
    {
        insertar(QStringLiteral("MATERIALSUC"), QStringLiteral("MATID"),
                 {QStringLiteral("MATID"), QStringLiteral("SUCID"), QStringLiteral("EXISTENC"), QStringLiteral("EXISTMIN"),
                  QStringLiteral("EXISTMAX"), QStringLiteral("COSTO")},
                 {matid.toInt(), sucid, existenc, minimo, 100.0, 250.0});
    }
    QString kardex(const QString& codcomp, const QString& numero, const QVariant& cliente = QVariant(), bool asentado = true,
                   bool anulado = false)
    {
        return insertar(QStringLiteral("KARDEX"), QStringLiteral("KARDEXID"),
                        {QStringLiteral("CODCOMP"), QStringLiteral("CODPREFIJO"), QStringLiteral("NUMERO"), QStringLiteral("SUCID"),
                         QStringLiteral("FECHA"), QStringLiteral("FECASENTAD"), QStringLiteral("CLIENTE"), QStringLiteral("FECANULADO")},
                        {codcomp, QStringLiteral("01"), numero, 1, hoy().addDays(-5),
                         asentado ? QVariant(QDateTime::currentDateTime()) : QVariant(), cliente,
                         anulado ? QVariant(QDateTime::currentDateTime()) : QVariant()});
    }
    QString linea(const QString& kardexid, const QString& matid, double canmat, double remtotfac, double parcosto,
                  const QVariant& fecmaxdevre = QVariant(), const QString& tipund = QString())
    {
        return insertar(QStringLiteral("DEKARDEX"), QStringLiteral("DEKARDEXID"),
                        {QStringLiteral("KARDEXID"), QStringLiteral("MATID"), QStringLiteral("CANMAT"), QStringLiteral("CANLISTA"),
                         QStringLiteral("REMTOTFAC"), QStringLiteral("PARCOSTO"), QStringLiteral("FECMAXDEVRE"),
                         QStringLiteral("TIPUND")},
                        {kardexid.toInt(), matid.toInt(), canmat, canmat, remtotfac, parcosto, fecmaxdevre, tipund});
    }

    QTemporaryDir programa_;
    Vistas vistas_;
    report::ScopedPresenter presenter_{&vistas_};
    QString grupo_;
};

TEST_F(Alertas, DailyGatesShowOnceADayAndStoreTheDateFirst)
{
    struct Rutina {
        const char* clave;
        const char* titulo;
        std::function<void()> correr;
    };
    setSetting(QStringLiteral("GHOLGURAINV"), QStringLiteral("5"));
    const Rutina rutinas[] = {
        {"GREPCARPENDIENTE", "Cartera Pendiente - RepCar_CarPendDetIni.fr3 ", [&] { g().RepCarPendiente(); }},
        {"GREPRESCXC", "Cuentas Por Cobrar - RepCar_Resumencxcini.fr3 ", [&] { g().RepResCXC(10); }},
        {"GREPRESCXP", "Cuentas Por Pagar - RepT_ResumencxpIni.fr3 ", [&] { g().RepResCXP(10, false); }},
        {"GREPHOLGFECANA", "Existencia de Articulos Inventario - RepF_ResumenArtInv.fr3 ", [&] { g().RepHolgInv(); }},
    };
    struct Caso {
        QString guardada;
        bool muestra;
    };
    const Caso casos[] = {
        {QString(), true},
        {diaMesGlobalCAlertas(hoy()), false},
        {diaMesGlobalCAlertas(hoy().addDays(-1)), true},  // the day after
        {QStringLiteral("ayer"), true},
    };
    for (const Rutina& r : rutinas) {
        for (const Caso& c : casos) {
            setSetting(QLatin1String(r.clave), c.guardada);
            vistas_.titulos.clear();
            r.correr();
            EXPECT_EQ(vistas_.titulos, c.muestra ? QStringList{QLatin1String(r.titulo)} : QStringList())
                << r.clave << " [" << c.guardada.toStdString() << "]";
            EXPECT_EQ(g().LeerVariable(QLatin1String(r.clave)), diaMesGlobalCAlertas(hoy())) << r.clave;
        }
    }
    // The payables menu entry shows it again the same day.
    vistas_.titulos.clear();
    g().RepResCXP(10, true);
    EXPECT_EQ(vistas_.titulos.size(), 1);
    EXPECT_TRUE(dialogs().noMessages()) << dialogs().dump().toStdString();
}

TEST_F(Alertas, MissingTemplateIsWarnedAndAbortsAfterTheGateStoredItsDate)
{
    QTemporaryDir vacia;
    g().CarpetaPrograma = vacia.path();
    EXPECT_THROW(g().RepResCXC(5), db::Abort);
    EXPECT_EQ(dialogs().texts(Kind::Warning),
              QStringList{QStringLiteral("No se encuentra el archivo RepCar_Resumencxcini.fr3 ")});
    EXPECT_EQ(g().LeerVariable(QStringLiteral("GREPRESCXC")), diaMesGlobalCAlertas(hoy()));
    EXPECT_TRUE(vistas_.titulos.isEmpty());

    // The export certificates swallow it and stay to be shown.
    dialogs().clear();
    setSetting(QStringLiteral("GEMPRESA_CI"), QStringLiteral("S"));
    EXPECT_NO_THROW(g().RepExportacionCP());
    EXPECT_EQ(dialogs().texts(Kind::Warning),
              QStringList{QStringLiteral("No se encuentra el archivo RepF_ExportacionesCP.fr3 ")});
    EXPECT_FALSE(g().ExportacionesMostradas);
}

TEST_F(Alertas, ReceivablesDueFromTodayToTheLimitAndPendingUpToToday)
{
    const QString medellin = ciudad();
    const QString ana = tercero(QStringLiteral("800"), QStringLiteral("ANA CLIENTE"), medellin.toInt());
    const QString sinCiudad = tercero(QStringLiteral("801"), QStringLiteral("SIN CIUDAD"), QVariant());
    const int n = 10;
    // The reserved document every company is seeded with, made to look due today: never listed.
    DatosC().BDActual.execute(QStringLiteral("UPDATE DOCUMENTO SET TIPOIE = \"I\", TERID = ?, CODCOMP = \"FV\", CODPREFIJO = \"1\", "
                                             "NUMERO = \"RESERV\", FECHA = ?, FECVENCE = ?, FECASENT = ?, NETO = 1000, SALDO = 100 "
                                             "WHERE DOCUID = 1"),
                              {ana.toInt(), hoy().addDays(-30), hoy(),
                               QDateTime::currentDateTime()});
    documento(QStringLiteral("I"), ana, QStringLiteral("AYER"), hoy().addDays(-1), 100);
    documento(QStringLiteral("I"), ana, QStringLiteral("HOY"), hoy(), 100);
    documento(QStringLiteral("I"), ana, QStringLiteral("LIMITE"), hoy().addDays(n), 100);
    documento(QStringLiteral("I"), ana, QStringLiteral("DESPUES"), hoy().addDays(n + 1), 100);
    documento(QStringLiteral("I"), ana, QStringLiteral("SINASENT"), hoy(), 100, false);
    documento(QStringLiteral("I"), ana, QStringLiteral("PAGADO"), hoy(), 0);
    documento(QStringLiteral("I"), ana, QStringLiteral("SINPREF"), hoy(), 100, true, QStringLiteral("ZZ"));
    documento(QStringLiteral("I"), sinCiudad, QStringLiteral("SINCIU"), hoy(), 100);
    documento(QStringLiteral("E"), ana, QStringLiteral("PAGAR"), hoy(), 100);

    g().RepResCXC(n);
    EXPECT_EQ(columna(DatosC().QGeneral, QStringLiteral("NUMERO")), (QStringList{QStringLiteral("HOY"), QStringLiteral("LIMITE")}));
    EXPECT_EQ(columna(DatosC().QGeneral, QStringLiteral("CIUDAD")).value(0), QStringLiteral("MEDELLIN"));
    EXPECT_TRUE(vistas_.contiene(QStringLiteral("ANA CLIENTE")));
    EXPECT_TRUE(vistas_.contiene(QStringLiteral("EMPRESA DEMO")));

    // Pending: instalments with a balance of documents due up to today, one row per document.
    for (const QString& numero : {QStringLiteral("RESERV"), QStringLiteral("AYER"), QStringLiteral("HOY"), QStringLiteral("DESPUES")}) {
        const QString docuid = valor(QStringLiteral("SELECT DOCUID FROM DOCUMENTO WHERE NUMERO = :P0"), {numero}).toString();
        for (double salval : {30.0, 40.0, 0.0})
            insertar(QStringLiteral("DEDOCUM"), QStringLiteral("DEDOCUMID"), {QStringLiteral("DOCUID"), QStringLiteral("SALVAL")},
                     {docuid.toInt(), salval});
    }
    g().RepCarPendiente();
    db::DataSet& q = DatosC().QGeneral;
    EXPECT_EQ(columna(q, QStringLiteral("NUMERO")), (QStringList{QStringLiteral("FV1AYER"), QStringLiteral("FV1HOY")}));
    EXPECT_EQ(columna(q, QStringLiteral("SALDO")), (QStringList{QStringLiteral("70"), QStringLiteral("70")}));
}

TEST_F(Alertas, PayablesOfTheMainBranchDueWithinTheDays)
{
    const QString prov = tercero(QStringLiteral("900"), QStringLiteral("PROVEEDOR"), QVariant());
    insertar(QStringLiteral("SUCURSAL"), QStringLiteral("SUCID"), {QStringLiteral("SUCID"), QStringLiteral("CODSUC")},
             {2, QStringLiteral("02")});
    documento(QStringLiteral("E"), prov, QStringLiteral("HOY"), hoy(), 50);
    documento(QStringLiteral("E"), prov, QStringLiteral("TRES"), hoy().addDays(3), 50);
    documento(QStringLiteral("E"), prov, QStringLiteral("CUATRO"), hoy().addDays(4), 50);
    documento(QStringLiteral("E"), prov, QStringLiteral("AYER"), hoy().addDays(-1), 50);
    documento(QStringLiteral("E"), prov, QStringLiteral("SUC2"), hoy(), 50, true, QStringLiteral("1"), 2);
    documento(QStringLiteral("I"), prov, QStringLiteral("COBRAR"), hoy(), 50);
    g().RepResCXP(3, false);
    EXPECT_EQ(columna(DatosC().QGeneral, QStringLiteral("NUMERO")), (QStringList{QStringLiteral("HOY"), QStringLiteral("TRES")}));
    EXPECT_TRUE(vistas_.contiene(QStringLiteral("PROVEEDOR")));
}

TEST_F(Alertas, StockSlackMarksItemsAtOrNearTheirMinimum)
{
    setSetting(QStringLiteral("GHOLGURAINV"), QStringLiteral("5"));
    // Slack 5 over a minimum of 10: at or below it "R", up to 14 "N", from 15 not listed; no minimum, never.
    struct Caso {
        const char* codigo;
        double existencia;
        double minimo;
    };
    const Caso casos[] = {{"A10", 10, 10}, {"A12", 12, 10}, {"A15", 15, 10}, {"A09", 9, 10}, {"A00", 0, 0}};
    // the reserved item "00"
    DatosC().BDActual.execute(QStringLiteral("UPDATE MATERIALSUC SET EXISTENC = 1, EXISTMIN = 10 WHERE MATID = 1 AND SUCID = 1"));
    DatosC().BDActual.execute(QStringLiteral("SET GENERATOR MATID_gen TO 1"));
    for (const Caso& c : casos)
        existencia(articulo(QLatin1String(c.codigo)), c.existencia, c.minimo);
    insertar(QStringLiteral("SUCURSAL"), QStringLiteral("SUCID"), {QStringLiteral("SUCID"), QStringLiteral("CODSUC")},
             {2, QStringLiteral("02")});
    existencia(articulo(QStringLiteral("OTRA")), 1, 10, 2);             // another branch
    g().RepHolgInv();
    db::DataSet& q = DatosC().QGeneral;
    EXPECT_EQ(columna(q, QStringLiteral("CODIGO")), (QStringList{"A09", "A10", "A12"}));
    EXPECT_EQ(columna(q, QStringLiteral("OPCION")), (QStringList{"R", "R", "N"}));
    EXPECT_TRUE(vistas_.contiene(QStringLiteral("ARTICULO A12")));
}

TEST_F(Alertas, ReturnsDueOfRemissionLinesNotYetInvoiced)
{
    g().ModuloActivo = QStringLiteral("INVENTARIO");
    TGlobalC::ValorCargado on;
    on.bandera = true;
    g().FijarCargado(TGlobalC::Tenedor::Inventario, QStringLiteral("GDIAALERTADEV"), on);
    TGlobalC::ValorCargado dias;
    dias.texto = QStringLiteral("5");
    g().FijarCargado(TGlobalC::Tenedor::Inventario, QStringLiteral("GDIASDEALERTADEV"), dias);
    const QString hoyMes = hoy().toString(QStringLiteral("MM/dd/yyyy"));

    // No lines: nothing shown, the date is stored all the same.
    g().RepDevolucionesPendientes();
    EXPECT_TRUE(vistas_.titulos.isEmpty());
    EXPECT_EQ(g().LeerVariable(QStringLiteral("GFECHAULTALERTADEV")), hoyMes);

    const QString prov = tercero(QStringLiteral("901"), QStringLiteral("PROVEEDOR REM"), QVariant());
    const QString mat = articulo(QStringLiteral("R1"));
    const QString rem = kardex(QStringLiteral("RE"), QStringLiteral("100"), prov.toInt());
    linea(rem, mat, 10, 4, 1000, hoy().addDays(2));                  // listed
    linea(rem, mat, 0, 0, 0, hoy());                                 // nothing received
    linea(rem, mat, 5, 5, 500, hoy().addDays(1));                    // fully invoiced
    linea(rem, mat, 8, 0, 800, hoy().addDays(6));                    // beyond the days
    const QString deOtra = linea(rem, mat, 3, 0, 300, hoy().addDays(1));
    insertar(QStringLiteral("DEKARDEXSELF"), QStringLiteral("DEKARDEXID"), {QStringLiteral("DEKARDEXID"), QStringLiteral("REMISIONID")},
             {deOtra.toInt(), 7});                                   // comes from another remission
    linea(kardex(QStringLiteral("RE"), QStringLiteral("101"), prov.toInt(), false), mat, 2, 0, 200, hoy());  // not posted
    linea(kardex(QStringLiteral("FV"), QStringLiteral("102"), prov.toInt()), mat, 2, 0, 200, hoy());         // not a remission

    // Once a day by the stored date.
    g().RepDevolucionesPendientes();
    EXPECT_TRUE(vistas_.titulos.isEmpty());

    setSetting(QStringLiteral("GFECHAULTALERTADEV"), QStringLiteral("01/01/2020"));
    g().RepDevolucionesPendientes();
    ASSERT_EQ(vistas_.titulos,
              QStringList{QStringLiteral("Devoluciones pendientes por entregar - RepF_DiasAlertaDev.fr3")});
    db::DataSet& q = DatosC().QInforme;
    EXPECT_EQ(columna(q, QStringLiteral("REM")), QStringList{QStringLiteral("RE01100")});
    EXPECT_TRUE(vistas_.contiene(QStringLiteral("PROVEEDOR REM")));
    EXPECT_TRUE(vistas_.contiene(hoyMes + QStringLiteral("  Al  ") + hoy().addDays(5).toString(QStringLiteral("MM/dd/yyyy"))));

    // The variables on the current row: 1000 of cost for 10, 6 still out.
    q.first();
    QVariant v;
    ASSERT_TRUE(g().frReport1GetValue(QStringLiteral("vcostopar"), v));
    EXPECT_DOUBLE_EQ(v.toDouble(), 600.0);
    ASSERT_TRUE(g().frReport1GetValue(QStringLiteral("vsaldo"), v));
    EXPECT_DOUBLE_EQ(v.toDouble(), 6.0);

    // Outside inventory or with the alert off nothing runs, not even the gate.
    setSetting(QStringLiteral("GFECHAULTALERTADEV"), QString());
    g().ModuloActivo = QStringLiteral("FACTURACION");
    g().RepDevolucionesPendientes();
    g().ModuloActivo = QStringLiteral("INVENTARIO");
    g().FijarCargado(TGlobalC::Tenedor::Inventario, QStringLiteral("GDIAALERTADEV"), TGlobalC::ValorCargado{});
    g().RepDevolucionesPendientes();
    EXPECT_EQ(g().LeerVariable(QStringLiteral("GFECHAULTALERTADEV")), QString());
    EXPECT_EQ(vistas_.titulos.size(), 1);
}

TEST_F(Alertas, CostOfTheOutstandingPartNeverDividesByZero)
{
    const QString prov = tercero(QStringLiteral("902"), QStringLiteral("P"), QVariant());
    const QString rem = kardex(QStringLiteral("RE"), QStringLiteral("1"), prov.toInt());
    linea(rem, articulo(QStringLiteral("Z")), 0, 2, 500, hoy());
    db::DataSet& q = DatosC().QInforme;
    q.setCommandText(QStringLiteral("SELECT CANMAT, REMTOTFAC, PARCOSTO, FECMAXDEVRE AS FECVENCE FROM DEKARDEX"));
    q.open();
    struct Caso {
        const char* nombre;
        QVariant esperado;
    };
    const Caso casos[] = {
        {"vcostopar", 0.0},
        {"vsaldo", -2.0},
        {"vmostrar", 100},
        {"vfecha", QStringLiteral("01/04/2014")},
        {"vnomemp", QStringLiteral("EMPRESA DEMO")},
        {"vnitemp", QStringLiteral("900123456")},
        {"vsucursal", QStringLiteral("PRINCIPAL")},
        {"vdiasxvencer", 0},
    };
    for (const Caso& c : casos) {
        QVariant v;
        EXPECT_TRUE(g().frReport1GetValue(QLatin1String(c.nombre), v)) << c.nombre;
        EXPECT_EQ(v, c.esperado) << c.nombre;
    }
    QVariant propio(QStringLiteral("del informe"));
    EXPECT_FALSE(g().frReport1GetValue(QStringLiteral("vOtra"), propio));
    EXPECT_EQ(propio, QVariant(QStringLiteral("del informe")));
}

TEST_F(Alertas, ExpiringBatchesWithinTheAlertDays)
{
    g().ModuloActivo = QStringLiteral("INVENTARIO");
    TGlobalC::ValorCargado on;
    on.bandera = true;
    g().FijarCargado(TGlobalC::Tenedor::Inventario, QStringLiteral("GDIAALERTART"), on);
    // Without days nothing runs.
    g().RepAlertArticulosVenc();
    EXPECT_TRUE(vistas_.titulos.isEmpty());

    setSetting(QStringLiteral("GDIASALERTART"), QStringLiteral("3"));
    const QString lote = articulo(QStringLiteral("L1"), QStringLiteral("L"));
    const QString serie = articulo(QStringLiteral("S1"), QStringLiteral("S"));
    existencia(lote, 10, 0);
    existencia(serie, 10, 0);
    const auto serial = [](const QString& matid, const QString& numero, const QVariant& vence) {
        insertar(QStringLiteral("SERIAL"), QStringLiteral("SERIALID"),
                 {QStringLiteral("MATID"), QStringLiteral("NROSERIAL"), QStringLiteral("FECVENCE"), QStringLiteral("SALDO")},
                 {matid.toInt(), numero, vence, 4.0});
    };
    serial(lote, QStringLiteral("MANANA"), hoy().addDays(1));
    serial(lote, QStringLiteral("HOY"), hoy());
    serial(lote, QStringLiteral("TRES"), hoy().addDays(3));
    serial(lote, QStringLiteral("CUATRO"), hoy().addDays(4));
    serial(lote, QStringLiteral("SINFECHA"), QVariant());
    serial(serie, QStringLiteral("SERIE"), hoy());

    for (int vez = 0; vez < 2; ++vez)  // no daily gate
        g().RepAlertArticulosVenc();
    EXPECT_EQ(vistas_.titulos.size(), 2);
    EXPECT_EQ(vistas_.titulos.value(0), QStringLiteral("Articulos por vencer - RepI_AlertArticulosVenc.fr3"));
    db::DataSet& q = DatosC().QInforme;
    EXPECT_EQ(columna(q, QStringLiteral("NUMERO")),
              (QStringList{QStringLiteral("HOY"), QStringLiteral("MANANA"), QStringLiteral("TRES")}));
    EXPECT_EQ(columna(q, QStringLiteral("ESTADO")),
              (QStringList{QStringLiteral("Vencido"), QStringLiteral("Por vencer"), QStringLiteral("Por vencer")}));
    EXPECT_EQ(columna(q, QStringLiteral("COSTO")).value(0), QStringLiteral("250"));
    EXPECT_TRUE(vistas_.contiene(QStringLiteral("ARTICULO L1")));
}

TEST_F(Alertas, ExportCertificatesNearTheirDeadline)
{
    const QString compra = kardex(QStringLiteral("FC"), QStringLiteral("1"));
    const auto certificado = [&](const QString& codigo, int dias) {
        return insertar(QStringLiteral("CP"), QStringLiteral("CPID"),
                        {QStringLiteral("CODIGO"), QStringLiteral("FACEXPOR"), QStringLiteral("KARDEXID")},
                        {codigo, hoy().addDays(dias), compra.toInt()});
    };
    certificado(QStringLiteral("VENCIDO"), -10);
    certificado(QStringLiteral("NOVENTA"), 90);
    certificado(QStringLiteral("LEJOS"), 91);

    g().RepExportacionCP();  // not an exporting company
    EXPECT_TRUE(vistas_.titulos.isEmpty());

    setSetting(QStringLiteral("GEMPRESA_CI"), QStringLiteral("S"));
    g().RepExportacionCP();
    g().RepExportacionCP();  // once per run
    EXPECT_EQ(vistas_.titulos, QStringList{QStringLiteral("Exportaciones por Vencer - RepF_ExportacionesCP.fr3 ")});
    EXPECT_TRUE(g().ExportacionesMostradas);
    db::DataSet& q = DatosC().QGeneral;
    EXPECT_EQ(columna(q, QStringLiteral("CODIGO")), (QStringList{QStringLiteral("VENCIDO"), QStringLiteral("NOVENTA")}));
    EXPECT_EQ(columna(q, QStringLiteral("DIASVEN")), (QStringList{QStringLiteral("-10"), QStringLiteral("90")}));

    // The menu entry clears the mark and shows it again.
    g().ExportacionesMostradas = false;
    g().RepExportacionCP();
    EXPECT_EQ(vistas_.titulos.size(), 2);
}

TEST_F(Alertas, ExportCertificatesTiedToSalesListWhatIsStillToExport)
{
    setSetting(QStringLiteral("GEMPRESA_CI"), QStringLiteral("S"));
    setSetting(QStringLiteral("GASOCVENTAS"), QStringLiteral("S"));
    const QString mat = articulo(QStringLiteral("X1"));  // FACTOR 12
    const QString compra = kardex(QStringLiteral("FC"), QStringLiteral("1"));
    linea(compra, mat, 100, 0, 0);
    const QString devolucion = kardex(QStringLiteral("DC"), QStringLiteral("1"));
    insertar(QStringLiteral("KARDEXSELF"), QStringLiteral("KARDEXID"), {QStringLiteral("KARDEXID"), QStringLiteral("FACTID")},
             {devolucion.toInt(), compra.toInt()});
    linea(devolucion, mat, 10, 0, 0);
    const auto certificado = [&](const QString& codigo) {
        return insertar(QStringLiteral("CP"), QStringLiteral("CPID"),
                        {QStringLiteral("CODIGO"), QStringLiteral("FACEXPOR"), QStringLiteral("KARDEXID")},
                        {codigo, hoy().addDays(30), compra.toInt()});
    };
    int numeroVenta = 0;  // one number per invoice of the series
    const auto venta = [&](const QString& cpid, double cantidad, const QString& tipund, bool anulada) {
        const QString fv = kardex(QStringLiteral("FV"), QString::number(++numeroVenta), QVariant(), true, anulada);
        const QString dk = linea(fv, mat, cantidad, 0, 0, QVariant(), tipund);
        insertar(QStringLiteral("DEKARDEXCP"), QStringLiteral("DEKARDEXCPID"),
                 {QStringLiteral("CPID"), QStringLiteral("DEKARDEXID"), QStringLiteral("CANTIDADCP")},
                 {cpid.toInt(), dk.toInt(), cantidad});
    };
    // 100 bought, 10 returned: 90 to export.
    const QString pendiente = certificado(QStringLiteral("PENDIENTE"));
    venta(pendiente, 89, QStringLiteral("U"), false);
    venta(pendiente, 50, QStringLiteral("U"), true);  // annulled sale
    const QString agotado = certificado(QStringLiteral("AGOTADO"));
    venta(agotado, 7, QStringLiteral("M"), false);    // 7 x 12 = 84
    venta(agotado, 6, QStringLiteral("U"), false);    // 90 in all

    g().RepExportacionCP();
    db::DataSet& q = DatosC().QGeneral;
    EXPECT_EQ(columna(q, QStringLiteral("CODIGO")), QStringList{QStringLiteral("PENDIENTE")});
    EXPECT_EQ(columna(q, QStringLiteral("DIASVEN")), QStringList{QStringLiteral("30")});
    EXPECT_TRUE(dialogs().noMessages()) << dialogs().dump().toStdString();
}
