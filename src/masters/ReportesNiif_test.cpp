#include "masters/ReportesNiif.h"

#include "db/Database.h"
#include "masters/Masters.h"
#include "services/U_DatosC.h"
#include "support/ServicesFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace testsupport;

TEST(ReportesNiifFormula, CutAtParenthesesAndSignsOnly)
{
    const struct {
        const char* formula;
        QStringList items;
    } casos[] = {
        {"(A1+A2)-A3", {"A1", "A2", "A3"}},
        {"(A1 + A2) - A3", {"A1 ", " A2", " ", " A3"}},
        {"A1*2", {"A1*2"}},
        {"10", {"10"}},
        {"", {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(masters::ItemsFormula(QLatin1String(c.formula)), c.items) << c.formula;
}

class ReportesNiifDb : public ServicesFixture {
protected:
    void SetUp() override
    {
        masters::registrar();
        ServicesFixture::SetUp();
        connectCompany();
    }
    db::Database& bd() { return DatosC().BDActual; }
    int reporte(const QString& codigo)
    {
        return insertar(QStringLiteral("REPORTENIIF"), QStringLiteral("REPORTID"),
                        {QStringLiteral("CODIGOREP"), QStringLiteral("DESCRIPCION"), QStringLiteral("TIPONIIF")},
                        {codigo, QStringLiteral("ESTADO"), QStringLiteral("S")})
            .toInt();
    }
    int item(int reportid, const QString& codigo, const char* acumula = nullptr)
    {
        return insertar(QStringLiteral("DEREPORTENIIF"), QStringLiteral("DEREPNIIFID"),
                        {QStringLiteral("REPORTID"), QStringLiteral("ITEM"), QStringLiteral("ACUMULA")},
                        {reportid, codigo, acumula ? QVariant(QLatin1String(acumula)) : QVariant()})
            .toInt();
    }
    void cuenta(int itemid, const char* codigo, const char* operac = "+")
    {
        const QVariant pucid = valor(QStringLiteral("SELECT PUCID FROM PLANCUENTAS WHERE CODIGO = :P0"), {QLatin1String(codigo)});
        insertar(QStringLiteral("REPUCREPNIIF"), QStringLiteral("REPUCREPNIIFID"),
                 {QStringLiteral("DEREPNIIFID"), QStringLiteral("PUCID"), QStringLiteral("OPERAC")},
                 {itemid, pucid, QLatin1String(operac)});
    }
    int contar(const char* tabla) { return valor(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabla)).toInt(); }
};

} // namespace

TEST_F(ReportesNiifDb, CodesAndFormulaItemsOfTheSameReport)
{
    EXPECT_EQ(masters::SiguienteCodigoReporte(bd()), QStringLiteral("001"));
    for (int i = 1; i <= 9; ++i)
        reporte(QStringLiteral("00%1").arg(i));
    EXPECT_EQ(masters::SiguienteCodigoReporte(bd()), QStringLiteral("010"));

    const int r = reporte(QStringLiteral("020"));
    for (const char* c : {"A1", "A2", "A3"})
        item(r, QLatin1String(c));
    item(reporte(QStringLiteral("021")), QStringLiteral("B3"));
    EXPECT_EQ(masters::ItemFaltante(bd(), r, QStringLiteral("(A1+A2)-A3")), QString());
    // Blanks belong to the codes: " A2" is no item (the server pads, so "A1 " still finds A1).
    EXPECT_EQ(masters::ItemFaltante(bd(), r, QStringLiteral("(A1 + A2) - A3")), QStringLiteral(" A2"));
    EXPECT_EQ(masters::ItemFaltante(bd(), r, QStringLiteral("A1+B3")), QStringLiteral("B3"));
}

TEST_F(ReportesNiifDb, CopyTakesItemsAndAccumulatingAccountsAndRollsBackWhole)
{
    const int r = reporte(QStringLiteral("001"));
    const int acumula = item(r, QStringLiteral("10"), "S");
    for (const char* c : {"110505.01", "111005.01", "130505.01"})
        cuenta(acumula, c);
    cuenta(item(r, QStringLiteral("20")), "220505.01");  // not accumulating: not copied
    item(r, QStringLiteral("30"));

    const int nuevo = masters::CopiarReporteNiif(bd(), r);
    ASSERT_GT(nuevo, r);
    EXPECT_EQ(valor(QStringLiteral("SELECT CODIGOREP FROM REPORTENIIF WHERE REPORTID = :P0"), {nuevo}).toString().trimmed(),
              QStringLiteral("002"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DEREPORTENIIF WHERE REPORTID = :P0"), {nuevo}).toInt(), 3);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM REPUCREPNIIF a JOIN DEREPORTENIIF d ON d.DEREPNIIFID = "
                                   "a.DEREPNIIFID WHERE d.REPORTID = :P0 AND d.ITEM = '10'"),
                    {nuevo})
                  .toInt(),
              3);
    EXPECT_EQ(contar("REPUCREPNIIF"), 7);

    // An account row that cannot be copied leaves no report, item or account of the copy.
    bd().execute(QStringLiteral("CREATE TRIGGER FALLA_COPIA FOR REPUCREPNIIF ACTIVE BEFORE INSERT POSITION 1 AS "
                                "BEGIN IF (NEW.OPERAC = 'X') THEN NEW.PUCID = NULL; END"));
    bd().execute(QStringLiteral("UPDATE REPUCREPNIIF SET OPERAC = 'X' WHERE DEREPNIIFID = ?"), {acumula});
    EXPECT_EQ(masters::CopiarReporteNiif(bd(), r), 0);
    EXPECT_EQ(contar("REPORTENIIF"), 2);
    EXPECT_EQ(contar("DEREPORTENIIF"), 6);
    EXPECT_EQ(contar("REPUCREPNIIF"), 7);
    EXPECT_FALSE(bd().inTransaction());

    EXPECT_TRUE(masters::EliminarReporteNiif(bd(), r));
    EXPECT_EQ(contar("REPORTENIIF"), 1);
    EXPECT_EQ(contar("DEREPORTENIIF"), 3);
    EXPECT_EQ(contar("REPUCREPNIIF"), 3);
}
