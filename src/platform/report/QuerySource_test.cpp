#include "report/Engine.h"

#include "db/DataSet.h"
#include "db/Query.h"
#include "support/QtHarness.h"
#include "support/TestDb.h"

using namespace report;

namespace {

class DbReportQuerySource : public testsupport::DbTest {};

std::string joined(const QStringList& l) { return l.join(u'\n').toStdString(); }

QStringList pageTexts(const PreparedReport& r)
{
    QStringList out;
    for (int p = 0; p < r.pageCount(); ++p)
        for (const Item& i : r.pages[size_t(p)].items)
            out << QStringLiteral("%1|%2|%3").arg(p).arg(i.rect.y()).arg(r.text(i, p));
    return out;
}

} // namespace

// Rows read straight from a query make the same listing as the same rows held in a dataset:
// group footers show their group's last row and totals, a detail re-reads for each master row.
TEST_F(DbReportQuerySource, ListsAsTheDataSetDoes)
{
    testsupport::qtApp();
    db().execute("CREATE TABLE L (ID INTEGER, CUENTA VARCHAR(10), FECHA DATE, VALOR NUMERIC(15,2))");
    for (int i = 0; i < 60; ++i)
        db().execute("INSERT INTO L VALUES (?, ?, ?, ?)",
                     {i, QStringLiteral("11050%1").arg(i / 7), QDate(2026, 1, 1).addDays(i), i * 3.5 - 20});
    const Template t = parseTemplate(R"(<contable-report name="Auxiliar">
      <page size="custom" width="120" height="90" left="10" top="10" right="10" bottom="10"/>
      <band type="PageHeader" height="6"><text width="60" height="5">Página [Page#] de [TotalPages#]</text></band>
      <band type="GroupHeader" condition="Data.CUENTA" height="6"><text width="90" height="5">Cuenta [Data.CUENTA]</text></band>
      <band type="MasterData" dataset="Data" height="5">
        <text width="25" height="5" format="dd/mm/yyyy">[Data.FECHA]</text>
        <text x="60" width="30" height="5" align="right" format="#,##0.00">[Data.VALOR]</text></band>
      <band type="GroupFooter" height="6"><text width="90" height="5" align="right" format="#,##0.00">Total [Data.CUENTA] [SUM(Data.VALOR)]</text></band>
      <band type="Summary" height="6"><text width="90" height="5" align="right" format="#,##0.00">Gran total [SUM(Data.VALOR)]</text></band>
    </contable-report>)");
    const QString sql = QStringLiteral("SELECT CUENTA, FECHA, VALOR FROM L ORDER BY ID");

    db::DataSet ds(&db());
    ds.setCommandText(sql);
    ds.open();
    Engine fromDataSet(t);
    fromDataSet.setDataSet(QStringLiteral("Data"), &ds);
    const PreparedReport expected = fromDataSet.prepare();

    db::Query q(&db());
    q.setSql(sql);
    Engine fromQuery(t);
    fromQuery.setDataSource(QStringLiteral("Data"), querySource(&q));
    const PreparedReport got = fromQuery.prepare();
    ASSERT_GT(expected.pageCount(), 2);
    EXPECT_EQ(joined(pageTexts(got)), joined(pageTexts(expected)));
    EXPECT_TRUE(pageTexts(got).join('\n').contains(QStringLiteral("Total 110,508.00 725.00")));

    // Streaming walks the query twice (count, then lay out): the same pages again.
    QStringList streamed;
    fromQuery.prepareStreamed([&](const PreparedReport& one) {
        for (const Item& i : one.pages[0].items)
            streamed << QStringLiteral("%1|%2|%3").arg(one.firstPage).arg(i.rect.y()).arg(one.text(i, 0));
    });
    EXPECT_EQ(joined(streamed), joined(pageTexts(expected)));

    db().execute("DELETE FROM L");
    ds.refresh();
    EXPECT_EQ(joined(pageTexts(fromQuery.prepare())), joined(pageTexts(fromDataSet.prepare())));
}
