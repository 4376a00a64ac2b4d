#include "services/ReporteGlobal.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include <QDir>
#include <QFile>

using dialogs::Kind;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

struct Recorder : report::Presenter {
    std::vector<report::PreparedReport> shown;
    std::vector<QString> titles;
    void preview(const report::PreparedReport& r, const report::PreviewOptions& o) override
    {
        shown.push_back(r);
        titles.push_back(o.title);
    }
    void print(const report::PreparedReport&, const report::PrintOptions&) override {}
};

QStringList allTexts(const report::PreparedReport& r)
{
    QStringList out;
    for (int p = 0; p < r.pageCount(); ++p)
        for (const report::Item& i : r.pages[size_t(p)].items)
            if (i.kind == report::Item::Text)
                out << r.text(i, p);
    return out;
}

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
    Recorder recorder_;
    report::ScopedPresenter presenter_{&recorder_};
};

TEST_F(ImprimirComprobante, PreviewsTheVoucherOfEveryBranchFromTheProgramFolder)
{
    ASSERT_EQ(services::InstalarReportes(programa_.path()), QStringList{QStringLiteral("RepF_CompCon.fr3")});
    setSetting(QStringLiteral("GFECHOR"), QStringLiteral("N"));
    services::ImprimirComprobante(GlobalC(), DatosC(), QStringLiteral("CC"), QStringLiteral("00"), QStringLiteral("77"));
    EXPECT_TRUE(dialogs().noMessages());
    ASSERT_EQ(recorder_.shown.size(), 1u);
    EXPECT_EQ(recorder_.titles[0], QStringLiteral("Comprobante CC 00-77"));
    EXPECT_FALSE(GlobalC().ImprimirFechaHora);
    const QStringList texts = allTexts(recorder_.shown[0]);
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
    EXPECT_TRUE(recorder_.shown.empty());
    dialogs().clear();

    services::InstalarReportes(programa_.path());
    QDir(programa_.path()).mkpath(QStringLiteral("EMPRESA1"));
    QFile propio(QDir(programa_.path()).filePath(QStringLiteral("EMPRESA1/RepF_CompCon.fr3")));
    ASSERT_TRUE(propio.open(QIODevice::WriteOnly));
    propio.write("<contable-report><band type=\"MasterData\" dataset=\"Data\" height=\"5\">"
                 "<text width=\"80\" height=\"5\">propio [Data.CODIGO] [vdebe] [vhaber]</text></band></contable-report>");
    propio.close();
    services::ImprimirComprobante(GlobalC(), DatosC(), QStringLiteral("CC"), QStringLiteral("00"), QStringLiteral("78"));
    ASSERT_EQ(recorder_.shown.size(), 1u);
    EXPECT_EQ(allTexts(recorder_.shown[0]), (QStringList{"propio 999905.01 1000 0", "propio 999910.01 0 1000"}));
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
