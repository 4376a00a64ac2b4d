#include "services/ReporteGlobal.h"
#include "support/QtPrint.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/InformesPrueba.h"
#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include <QDir>
#include <QFile>

using dialogs::Kind;

namespace {

void exec(const QString& sql)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(sql);
    q.execute();
}

} // namespace

TEST(ReporteGlobal, ListMembershipTakesItemsExactly)
{
    const struct {
        const char* lista;
        const char* item;
        bool permitido;   // PrefijoEnCadena
        bool exceptuado;  // PrefijoExceptuado
    } cases[] = {
        {"01,02", " 02 ", true, true},   // the argument is trimmed
        {"01, 02", "02", false, false},  // the item keeps its blank
        {"", "XX", true, false},         // empty list: all allowed, none excluded
        {"FV", "FV", true, true},        // no comma: one item
        {"FV,", "FV", true, true},       // a final comma adds an empty item
        {"fv,FC", "FV", false, false},   // letter case counts
    };
    for (const auto& c : cases) {
        EXPECT_EQ(services::PrefijoEnCadena(QString::fromLatin1(c.lista), QString::fromLatin1(c.item)), c.permitido) << c.lista;
        EXPECT_EQ(services::PrefijoExceptuado(QString::fromLatin1(c.lista), QString::fromLatin1(c.item)), c.exceptuado) << c.lista;
    }
}

class ImprimirComprobante : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        testsupport::qtApp();
        connectCompany();
        TGlobalC& g = GlobalC();
        g.NombreEmpresa = QStringLiteral("EMPRESA DEMO S.A.S.");
        g.NitEmpresa = QStringLiteral("900.123.456-7");
        g.SucursalActual = 1;
        g.NombreUsuario = QStringLiteral("ADMIN");
        g.CarpetaPrograma = programa_.path();
        g.CarpetaEspecificos = QStringLiteral("EMPRESA1");
        exec(QStringLiteral("INSERT INTO SUCURSAL (SUCID, CODSUC, NOMSUC) VALUES (2, \"02\", \"NORTE\")"));
        exec(QStringLiteral("INSERT INTO AREAD (AREADID, CODAREAD, NOMAREAD) VALUES (9001, \"99\", \"Administración\")"));
        exec(QStringLiteral("INSERT INTO PLANCUENTAS (PUCID, CODIGO, NOMBRE) VALUES (9001, \"999905.01\", \"Caja general\")"));
        exec(QStringLiteral("INSERT INTO PLANCUENTAS (PUCID, CODIGO, NOMBRE) VALUES (9002, \"999910.01\", \"Clientes nacionales\")"));
        exec(QStringLiteral("INSERT INTO TERCEROS (TERID, NIT, NOMBRE, DIRECC1) VALUES (9001, \"800100\", \"Ñandú Ltda\", \"Cra 1\")"));
        // the same number in two branches, and another voucher that must not show
        int line = 9000;
        const struct {
            int movid, sucid;
            const char* numero;
        } vouchers[] = {{9001, 1, "77"}, {9002, 2, "77"}, {9003, 1, "78"}};
        for (const auto& v : vouchers) {
            exec(QStringLiteral("INSERT INTO MOVI (MOVID, SUCID, CODCOMP, CODPREFIJO, NUMERO, FECHA, OBS, TOTDB, AREADID) "
                                "VALUES (%1, %2, \"CC\", \"00\", \"%3\", \"2026-03-09\", \"Ajuste de caja\", 1500, 9001)")
                     .arg(v.movid).arg(v.sucid).arg(QLatin1String(v.numero)));
            exec(QStringLiteral("INSERT INTO DEMOVI (DMVID, MOVID, PUCID, TIPOCD, TERID, VALORTRA) VALUES (%1, %2, 9002, \"C\", 9001, %3)")
                     .arg(++line).arg(v.movid).arg(v.sucid * 1000));
            exec(QStringLiteral("INSERT INTO DEMOVI (DMVID, MOVID, PUCID, TIPOCD, TERID, VALORTRA) VALUES (%1, %2, 9001, \"D\", 9001, %3)")
                     .arg(++line).arg(v.movid).arg(v.sucid * 1000));
        }
        // a line whose third party does not exist is left out
        exec(QStringLiteral("INSERT INTO TERCEROS (TERID, NIT, NOMBRE) VALUES (9002, \"1\", \"borrado\")"));
        exec(QStringLiteral("INSERT INTO DEMOVI (DMVID, MOVID, PUCID, TIPOCD, TERID, VALORTRA) VALUES (9100, 9001, 9001, \"D\", 9002, 5)"));
        exec(QStringLiteral("UPDATE DEMOVI SET TERID = NULL WHERE DMVID = 9100"));
    }

    QTemporaryDir programa_;
    testsupport::GrabadorInformes recorder_;
    report::ScopedPresenter presenter_{&recorder_};
};

TEST_F(ImprimirComprobante, PreviewsTheVoucherOfEveryBranchFromTheProgramFolder)
{
    ASSERT_TRUE(services::InstalarReportes(programa_.path()).contains(QStringLiteral("RepF_CompCon.fr3")));
    setSetting(QStringLiteral("GFECHOR"), QStringLiteral("N"));
    services::ImprimirComprobante(GlobalC(), DatosC(), QStringLiteral("CC"), QStringLiteral("00"), QStringLiteral("77"));
    EXPECT_TRUE(dialogs().noMessages());
    ASSERT_EQ(recorder_.mostrados.size(), 1u);
    EXPECT_EQ(recorder_.titulos[0], QStringLiteral("Comprobante CC 00-77"));
    EXPECT_FALSE(GlobalC().ImprimirFechaHora);
    const QStringList texts = testsupport::textosInforme(recorder_.mostrados[0]);
    EXPECT_TRUE(texts.contains(QStringLiteral("EMPRESA DEMO S.A.S.")));
    EXPECT_TRUE(texts.contains(QStringLiteral("NIT 900.123.456-7")));
    EXPECT_TRUE(texts.contains(QStringLiteral("PRINCIPAL")));
    EXPECT_TRUE(texts.contains(QStringLiteral("COMPROBANTE CC 00-77")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Área: Administración")));
    EXPECT_EQ(texts.count(QStringLiteral("999905.01")), 2);  // both branches, ordered by account
    EXPECT_EQ(texts.count(QStringLiteral("999910.01")), 2);
    EXPECT_LT(texts.indexOf(QStringLiteral("999905.01")), texts.indexOf(QStringLiteral("999910.01")));
    EXPECT_TRUE(texts.contains(QStringLiteral("800100 Ñandú Ltda")));
    EXPECT_TRUE(texts.contains(QStringLiteral("2,000.00")));  // debit of branch 2
    EXPECT_EQ(texts.count(QStringLiteral("3,000.00")), 2);    // equal sums
    EXPECT_FALSE(texts.contains(QStringLiteral("5.00")));     // the line without third party
    EXPECT_TRUE(texts.contains(QStringLiteral("Página 1 de 1")));
    for (const QString& t : texts)
        EXPECT_FALSE(t.contains(QStringLiteral("2026 "))) << t.toStdString();  // no printing time with GFECHOR=N
}

TEST_F(ImprimirComprobante, PrefersTheCompanyFolderAndWarnsWhenNoneHasTheTemplate)
{
    services::ImprimirComprobante(GlobalC(), DatosC(), QStringLiteral("CC"), QStringLiteral("00"), QStringLiteral("77"));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("No se encuentra el archivo RepF_CompCon.fr3")));
    EXPECT_TRUE(recorder_.mostrados.empty());
    dialogs().clear();

    services::InstalarReportes(programa_.path());
    QDir(programa_.path()).mkpath(QStringLiteral("EMPRESA1"));
    QFile propio(QDir(programa_.path()).filePath(QStringLiteral("EMPRESA1/RepF_CompCon.fr3")));
    ASSERT_TRUE(propio.open(QIODevice::WriteOnly));
    propio.write("<contable-report><band type=\"MasterData\" dataset=\"Data\" height=\"5\">"
                 "<text width=\"80\" height=\"5\">propio [Data.CODIGO] [vdebe] [vhaber]</text></band></contable-report>");
    propio.close();
    services::ImprimirComprobante(GlobalC(), DatosC(), QStringLiteral("CC"), QStringLiteral("00"), QStringLiteral("78"));
    ASSERT_EQ(recorder_.mostrados.size(), 1u);
    EXPECT_EQ(testsupport::textosInforme(recorder_.mostrados[0]), (QStringList{"propio 999905.01 1000 0", "propio 999910.01 0 1000"}));
    EXPECT_TRUE(dialogs().noMessages());
}

TEST_F(ImprimirComprobante, ModuleVariables)
{
    TGlobalC& g = GlobalC();
    db::DataSet& row = DatosC().QGeneral;
    row.close();
    row.clearFields();
    for (const char* f : {"TERID", "SALDO", "FACTORCONV", "VRINICIAL", "NETO", "FECVENCE", "TIPOCD", "VALORTRA"})
        row.addField({QLatin1String(f), QLatin1String(f) == QLatin1String("FECVENCE") ? db::FieldType::Date
                                         : QLatin1String(f) == QLatin1String("TIPOCD") || QLatin1String(f) == QLatin1String("TERID")
                                             ? db::FieldType::String
                                             : db::FieldType::Float});
    row.createDataSet();
    row.append();
    row.field("TERID").setValue(QStringLiteral("9001"));
    row.field("SALDO").setValue(12.5);
    row.field("FACTORCONV").setValue(4.0);
    row.field("VRINICIAL").setValue(0.0);
    row.field("NETO").setValue(100.0);
    row.field("FECVENCE").setValue(QDate::currentDate().addDays(-3));
    row.field("TIPOCD").setValue(QStringLiteral("C"));
    row.field("VALORTRA").setValue(70.0);
    row.post();
    exec(QStringLiteral("UPDATE TERCEROS SET DOCUMENTO = 13 WHERE TERID = 9001"));
    services::ParametrosReporte()[6] = QStringLiteral("siete");
    g.ImprimirFechaHora = true;
    const struct {
        const char* name;
        QVariant expected;
    } cases[] = {
        {"vdocumento", QStringLiteral("13")}, {"vsaldo", 12.5}, {"vneto", 25.0}, {"vnetop", 25.0}, {"vdiasemi", -3},
        {"vparRep7", QStringLiteral("siete")}, {"VPARREP7", QStringLiteral("siete")}, {"vnomemp", g.NombreEmpresa},
        {"vsucursal", QStringLiteral("PRINCIPAL")}, {"venter", QStringLiteral("\r")}, {"vdebe", 0.0}, {"vhaber", 70.0},
        {"varimp", QStringLiteral("N")}, {"vimpfechor", true}, {"vfiltros", QString()},
    };
    for (const auto& c : cases) {
        QVariant v;
        ASSERT_TRUE(services::ReportGetValue(g, DatosC(), QString::fromLatin1(c.name), v)) << c.name;
        EXPECT_EQ(v.toString(), c.expected.toString()) << c.name;
    }
    QVariant keep = QStringLiteral("propio");
    EXPECT_FALSE(services::ReportGetValue(g, DatosC(), QStringLiteral("VNOMEMP"), keep));  // exact names
    EXPECT_FALSE(services::ReportGetValue(g, DatosC(), QStringLiteral("vparRep51"), keep));
    EXPECT_EQ(keep.toString(), QStringLiteral("propio"));
    services::ParametrosReporte()[6].clear();
}

namespace {

// A utility bill of subscriber 5001: water, sewerage, interest and the fixed-charge discount lines, a reading
// with its cause, a lease contract, an older unpaid document and the bill's receivable with a receipt.
class FacturaServicios : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        connectCompany();
        TGlobalC& g = GlobalC();
        g.SucursalActual = 1;
        g.AnoFiscal = 2026;
        g.TipoImpresionServPub = 1;
        setSetting(QStringLiteral("GFACT_SERVPUB"), QStringLiteral("S"));
        setSetting(QStringLiteral("GENTRE60Y90"), QStringLiteral("Mora de 60 a 90 días"));
        setSetting(QStringLiteral("GENTRE90"), QStringLiteral("Suspensión del servicio"));
        setSetting(QStringLiteral("PERS_ACUEDUCTO"), QStringLiteral("ACU"));
        setSetting(QStringLiteral("PERS_ALCANTARILLADO"), QStringLiteral("ALC"));
        setSetting(QStringLiteral("GINTERESACU"), QStringLiteral("INTACU"));
        setSetting(QStringLiteral("GARTDCTOCARGOFIJO_SP"), QStringLiteral("DCF"));

        exec(QStringLiteral("INSERT INTO CLASIFICA (CLASIFICAID, CODIGO, NOMBRE, PORC_CF, PORC_CF2, PORC_CF3) "
                            "VALUES (9101, \"E2\", \"Estrato 2\", -0.15, 0.2, 0)"));
        exec(QStringLiteral("INSERT INTO TERCEROS (TERID, NIT, NOMBRE, CLASIFICAID) VALUES (9101, \"5001\", \"Suscriptor\", 9101)"));
        exec(QStringLiteral("INSERT INTO CAUSAL (CAUSALID, CODIGO, NOMBRE) VALUES (9101, \"MD\", \"Medidor dañado\")"));
        exec(QStringLiteral("INSERT INTO LECTURA (TERID, PERIODO, ANO, CAUSALID) VALUES (9101, \"05\", \"2026\", 9101)"));
        exec(QStringLiteral("INSERT INTO LECTURA (TERID, PERIODO, ANO, CAUSALID) VALUES (9101, \"05\", \"2025\", NULL)"));
        exec(QStringLiteral("INSERT INTO INMUEBLE (INMUEBLEID, CODIGO, DIRECCION) VALUES (9101, \"I1\", \"Calle 5 # 4-20\")"));
        exec(QStringLiteral("INSERT INTO CONTRATOINM (CONTRATOINMID, NUMERO, INMUEBLEID, CONTRATOID) VALUES (9101, \"C1\", 9101, 77)"));

        exec(QStringLiteral("INSERT INTO GRUPMAT (GRUPMATID, CODIGO) VALUES (9101, \"ACU\")"));
        exec(QStringLiteral("INSERT INTO GRUPMAT (GRUPMATID, CODIGO) VALUES (9102, \"ALC\")"));
        const struct {
            int matid;
            const char* codigo;
            int grupo;
            double parcial;
        } lineas[] = {{9101, "M3", 9101, 1000}, {9102, "INTACU", 9101, 50}, {9103, "DCF", 9101, -200}, {9104, "ALC1", 9102, 300}};
        exec(QStringLiteral("INSERT INTO KARDEX (KARDEXID, SUCID, CODCOMP, CODPREFIJO, NUMERO, FECHA, CLIENTE, FORMAPAGO, FPCREDITO) "
                            "VALUES (9101, 1, \"FV\", \"SP\", \"100\", \"2026-05-31\", 9101, \"CR\", 0)"));
        for (const auto& l : lineas) {
            exec(QStringLiteral("INSERT INTO MATERIAL (MATID, CODIGO, GRUPMATID) VALUES (%1, \"%2\", %3)")
                     .arg(l.matid).arg(QLatin1String(l.codigo)).arg(l.grupo));
            exec(QStringLiteral("INSERT INTO DEKARDEX (KARDEXID, MATID, PARCVTA) VALUES (9101, %1, %2)").arg(l.matid).arg(l.parcial));
        }
        exec(QStringLiteral("INSERT INTO KARDEXSELF (KARDEXID, INTMORARES, INTMORACOM) VALUES (9101, 1.5, 2)"));

        // the bill's receivable: 500 owed on an income concept, 100 on an expense concept
        exec(QStringLiteral("INSERT INTO CONCEPTO (CONCID, TIPOIE) VALUES (9101, \"I\")"));
        exec(QStringLiteral("INSERT INTO CONCEPTO (CONCID, TIPOIE) VALUES (9102, \"E\")"));
        exec(QStringLiteral("INSERT INTO DOCUMENTO (DOCUID, SUCID, CODCOMP, CODPREFIJO, NUMERO, TIPOIE, TERID, FECHA, FECASENT) "
                            "VALUES (9101, 1, \"FV\", \"SP\", \"100\", \"I\", 9101, \"2026-05-31\", \"2026-05-31\")"));
        exec(QStringLiteral("INSERT INTO DEDOCUM (DEDOCUMID, DOCUID, CONCID, SALVAL) VALUES (9101, 9101, 9101, 500)"));
        exec(QStringLiteral("INSERT INTO DEDOCUM (DEDOCUMID, DOCUID, CONCID, SALVAL) VALUES (9102, 9101, 9102, 100)"));
        // receipts: 850 and -50 posted here, 1000 posted in another branch, 1000 not posted
        exec(QStringLiteral("INSERT INTO RECIBO (RECIBOID, SUCID, FECASENT) VALUES (9101, 1, \"2026-06-01\")"));
        exec(QStringLiteral("INSERT INTO RECIBO (RECIBOID, SUCID, FECASENT) VALUES (9102, 2, \"2026-06-01\")"));
        exec(QStringLiteral("INSERT INTO RECIBO (RECIBOID, SUCID) VALUES (9103, 1)"));
        exec(QStringLiteral("INSERT INTO DERECIBO (RECIBOID, DEDOCUMID, CONCID, VALOR) VALUES (9101, 9101, 9101, 850)"));
        exec(QStringLiteral("INSERT INTO DERECIBO (RECIBOID, DEDOCUMID, CONCID, VALOR) VALUES (9101, 9102, 9102, 50)"));
        exec(QStringLiteral("INSERT INTO DERECIBO (RECIBOID, DEDOCUMID, CONCID, VALOR) VALUES (9102, 9101, 9101, 1000)"));
        exec(QStringLiteral("INSERT INTO DERECIBO (RECIBOID, DEDOCUMID, CONCID, VALOR) VALUES (9103, 9101, 9101, 1000)"));
        // an older unpaid document of the subscriber, whose date each case sets
        exec(QStringLiteral("INSERT INTO DOCUMENTO (DOCUID, SUCID, CODCOMP, CODPREFIJO, NUMERO, TIPOIE, TERID, FECHA, FECASENT) "
                            "VALUES (9102, 1, \"FV\", \"SP\", \"90\", \"I\", 9101, \"2026-05-31\", \"2026-05-31\")"));
        exec(QStringLiteral("INSERT INTO DEDOCUM (DEDOCUMID, DOCUID, CONCID, SALVAL) VALUES (9103, 9102, 9101, 10)"));

        db::DataSet& row = DatosC().QGeneral;
        row.close();
        row.clearFields();
        for (const char* f : {"TERID", "NIT", "FECHA", "CONTRATOID", "KARDEXID", "HISTOSERVPUBID", "CODCOMP", "CODPREFIJO", "NUMERO"})
            row.addField({QLatin1String(f), QLatin1String(f) == QLatin1String("FECHA") ? db::FieldType::Date : db::FieldType::String});
        row.createDataSet();
        row.append();
        const char* const valores[][2] = {{"TERID", "9101"},    {"NIT", "5001"},  {"CONTRATOID", "77"},
                                          {"KARDEXID", "9101"}, {"CODCOMP", "FV"}, {"CODPREFIJO", "SP"},
                                          {"NUMERO", "100"}};
        for (const auto& v : valores)
            row.field(QLatin1String(v[0])).setValue(QString::fromLatin1(v[1]));
        row.field("FECHA").setValue(QDate(2026, 5, 31));
        row.post();

        db::Query& q = DatosC().QConsulta;
        q.reset();
        q.setSql(QStringLiteral("SELECT KARDEXID FROM KARDEX WHERE KARDEXID = 9101"));
        q.open();
        g.NetoVentaActual = [] { return 800.4; };
    }

    QVariant valor(const char* nombre)
    {
        QVariant v = QStringLiteral("sin valor");
        services::ReportGetValue(GlobalC(), DatosC(), QString::fromLatin1(nombre), v);
        return v;
    }
};

const char* const kVariablesServicios[] = {
    "vmsjdias", "vcausal", "vdirinmueble", "vintmorares", "vintmoracom", "vsubsidioAcu", "vsubsidioAlc", "vsubsidioAseo",
    "vcontriAcu", "vcontriAlc", "vcontriAseo", "vtotalacu", "vtotalalc", "vtotalaseo", "vcancelada", "cargofijoacue",
    "cargofijoalca", "vsaldodoc"};

} // namespace

TEST_F(FacturaServicios, AnswersTheBillVariables)
{
    const struct {
        const char* nombre;
        QVariant esperado;
    } cases[] = {
        {"vmsjdias", QString()},  // both documents are of the bill's date
        {"vcausal", QStringLiteral("Medidor dañado")},
        {"vdirinmueble", QStringLiteral("Calle 5 # 4-20")},
        {"vintmorares", QStringLiteral("1.5")},
        {"vintmoracom", QStringLiteral("2")},
        {"vsubsidioAcu", 15.0},          // -0.15
        {"vsubsidioAlc", QStringLiteral("0")},  // 0.2
        {"vsubsidioAseo", QStringLiteral("0")},
        {"vcontriAcu", QStringLiteral("0")},
        {"vcontriAlc", 20.0},
        {"vcontriAseo", QStringLiteral("0")},
        {"vtotalacu", 800.0},            // the interest line left out, the discount counted
        {"vtotalalc", 300.0},
        {"vtotalaseo", 0.0},             // no group set
        {"vcancelada", QStringLiteral("S")},  // 850 - 50 here = 800 = round(800.4)
        {"cargofijoacue", true},
        {"cargofijoalca", false},        // no article set
        {"vsaldodoc", 400.0},
    };
    for (const auto& c : cases) {
        const QVariant v = valor(c.nombre);
        EXPECT_EQ(v.typeId(), c.esperado.typeId()) << c.nombre;
        EXPECT_EQ(v.toString(), c.esperado.toString()) << c.nombre;
    }

    // the history row of the bill replaces the classification
    exec(QStringLiteral("INSERT INTO HISTOSERVPUB (KARDEXID, FCARGOFIJOACUE, FCARGOFIJOALC, FCARGOFIJOASEO) VALUES (555, 0.3, -0.1, 0)"));
    DatosC().QGeneral.edit();
    DatosC().QGeneral.field("HISTOSERVPUBID").setValue(QStringLiteral(" 555 "));
    DatosC().QGeneral.post();
    EXPECT_EQ(valor("vsubsidioAcu").toString(), QStringLiteral("0"));
    EXPECT_EQ(valor("vcontriAcu").toDouble(), 30.0);
    EXPECT_EQ(valor("vsubsidioAlc").toDouble(), 10.0);
    EXPECT_EQ(valor("vcontriAlc").toString(), QStringLiteral("0"));

    // a contract without a property, and a reading of another year only
    DatosC().QGeneral.edit();
    DatosC().QGeneral.field("CONTRATOID").setValue(QStringLiteral("78"));
    DatosC().QGeneral.field("FECHA").setValue(QDate(2026, 4, 30));
    DatosC().QGeneral.post();
    EXPECT_EQ(valor("vdirinmueble").toString(), QString());
    EXPECT_EQ(valor("vcausal").toString(), QString());
}

TEST_F(FacturaServicios, ArrearsMessageByTheOldestUnpaidDocument)
{
    const struct {
        int dias;
        const char* prefijos;
        const char* esperado;
    } cases[] = {
        {59, "", ""}, {60, "", "Mora de 60 a 90 días"}, {90, "", "Mora de 60 a 90 días"}, {91, "", "Suspensión del servicio"},
        {91, "SP", "Suspensión del servicio"}, {91, "XX,SP,", "Suspensión del servicio"},
        {91, "XX,", ""},  // no document of a listed prefix
    };
    for (const auto& c : cases) {
        exec(QStringLiteral("UPDATE DOCUMENTO SET FECHA = \"%1\" WHERE DOCUID = 9102")
                 .arg(QDate(2026, 5, 31).addDays(-c.dias).toString(Qt::ISODate)));
        setSetting(QStringLiteral("GPREFIJOSDOC_SP"), QString::fromLatin1(c.prefijos));
        EXPECT_EQ(valor("vmsjdias").toString(), QString::fromUtf8(c.esperado)) << c.dias << " " << c.prefijos;
    }
    // a paid, unposted or later document does not count
    exec(QStringLiteral("UPDATE DOCUMENTO SET FECHA = \"2026-01-01\" WHERE DOCUID = 9102"));
    setSetting(QStringLiteral("GPREFIJOSDOC_SP"), QString());
    for (const char* cambio : {"UPDATE DEDOCUM SET SALVAL = 0 WHERE DOCUID = 9102",
                               "UPDATE DOCUMENTO SET FECASENT = NULL WHERE DOCUID = 9102",
                               "UPDATE DOCUMENTO SET FECHA = \"2026-06-01\" WHERE DOCUID = 9102"}) {
        exec(QStringLiteral("UPDATE DEDOCUM SET SALVAL = 10 WHERE DOCUID = 9102"));
        exec(QStringLiteral("UPDATE DOCUMENTO SET FECHA = \"2026-01-01\", FECASENT = \"2026-01-01\" WHERE DOCUID = 9102"));
        ASSERT_EQ(valor("vmsjdias").toString(), QStringLiteral("Suspensión del servicio"));
        exec(QString::fromLatin1(cambio));
        EXPECT_EQ(valor("vmsjdias").toString(), QString()) << cambio;
    }
}

TEST_F(FacturaServicios, PaidSale)
{
    // credit: the receipts of this branch against the rounded net of the sale on screen
    GlobalC().NetoVentaActual = [] { return 801.0; };
    EXPECT_EQ(valor("vcancelada").toString(), QStringLiteral("N"));
    GlobalC().NetoVentaActual = [] { return 799.5; };  // halves to the even neighbour
    EXPECT_EQ(valor("vcancelada").toString(), QStringLiteral("S"));
    // mixed with a credit part counts as credit; cash and mixed without credit are paid without receipts
    const struct {
        const char* forma;
        double credito;
        const char* esperado;
    } cases[] = {{"MU", 100, "N"}, {"MU", 0, "S"}, {"EF", 0, "S"}, {"CR", 0, "N"}};
    GlobalC().NetoVentaActual = [] { return 5.0; };
    for (const auto& c : cases) {
        exec(QStringLiteral("UPDATE KARDEX SET FORMAPAGO = \"%1\", FPCREDITO = %2 WHERE KARDEXID = 9101")
                 .arg(QLatin1String(c.forma)).arg(c.credito));
        EXPECT_EQ(valor("vcancelada").toString(), QLatin1String(c.esperado)) << c.forma << c.credito;
    }
}

TEST_F(FacturaServicios, OnlyWhenUtilityBillingAppliesReadOnEveryCall)
{
    auto ningunaRespondida = [&] {
        for (const char* n : kVariablesServicios) {
            QVariant v = QStringLiteral("propio");
            if (services::ReportGetValue(GlobalC(), DatosC(), QString::fromLatin1(n), v) || v != QVariant(QStringLiteral("propio")))
                return false;
        }
        return true;
    };
    auto todasRespondidas = [&] {
        for (const char* n : kVariablesServicios) {
            QVariant v;
            if (!services::ReportGetValue(GlobalC(), DatosC(), QString::fromLatin1(n), v))
                return false;
        }
        return true;
    };
    EXPECT_TRUE(todasRespondidas());
    GlobalC().TipoImpresionServPub = 4;  // "Factura Estandar"
    EXPECT_TRUE(ningunaRespondida());
    GlobalC().TipoImpresionServPub = 2;
    EXPECT_TRUE(todasRespondidas());

    // the setting is read again at each call, not taken from the loaded copy
    setSetting(QStringLiteral("GFACT_SERVPUB"), QStringLiteral("N"));
    EXPECT_TRUE(ningunaRespondida());
    setSetting(QStringLiteral("GFACT_SERVPUB"), QStringLiteral("S"));
    EXPECT_TRUE(todasRespondidas());

    // the general variables answer either way, the QR image name among them
    GlobalC().NomImageQR = QStringLiteral("FV-SP100.bmp");
    setSetting(QStringLiteral("GFACT_SERVPUB"), QStringLiteral("N"));
    QVariant v;
    ASSERT_TRUE(services::ReportGetValue(GlobalC(), DatosC(), QStringLiteral("vNomImageQR"), v));
    EXPECT_EQ(v.toString(), QStringLiteral("FV-SP100.bmp"));
}
