#include "db/Database.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "dialogs/Warnings.h"
#include "support/AppFixture.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

using dialogs::Kind;

namespace {

class AppFixtureTest : public testsupport::AppFixture {};

TEST_F(AppFixtureTest, MessagesAndWarningsStayInsideTheTest)
{
    dialogs::current().warning("Se Produjeron Advertencias");
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, "Se Produjeron Advertencias"));

    ASSERT_TRUE(dialogs::warnings().append("Advertencia en Documento FV A 1"));
    EXPECT_EQ(QFileInfo(dialogs::warnings().path()).absolutePath(), QDir(workFolder()).absolutePath());
    EXPECT_TRUE(dialogs::warnings().show());
    EXPECT_TRUE(dialogs().shown(Kind::WarningsFile, "advertencias.log"));
}

TEST_F(AppFixtureTest, AnAnswerNobodyAskedForFailsTheTest)
{
    dialogs().answerConfirm(true);
    EXPECT_NONFATAL_FAILURE(TearDown(), "nadie pidió");
    SetUp();
}

// Each test writes the same key: it only succeeds when every test has a database of its own.
class FreshCompany : public testsupport::AppFixture, public ::testing::WithParamInterface<int> {};

TEST_P(FreshCompany, IsATestsOwn)
{
    db::Database& company = companyDb();
    ASSERT_TRUE(company.isOpen());
    company.execute("INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES (?, ?)",
                    {QStringLiteral("GPRUEBAFIXTURE"), QString::number(GetParam())});
    db::Query q(&company);
    q.setSql("SELECT COUNT(*) AS N FROM VARIOS WHERE VARIAB = :V");
    q.setParam("V", QStringLiteral("GPRUEBAFIXTURE"));
    q.open();
    EXPECT_EQ(q.field("N").asInteger(), 1);
}

INSTANTIATE_TEST_SUITE_P(AppFixture, FreshCompany, ::testing::Values(1, 2));

} // namespace
