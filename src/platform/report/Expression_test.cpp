#include "report/Expression.h"
#include "support/QtPrint.h"

#include <gtest/gtest.h>

#include <QDate>
#include <map>

using namespace report;

namespace {

struct TableContext : EvalContext {
    std::map<QString, QVariant> fields;  // "Data.FIELD"
    std::map<QString, QVariant> vars;
    std::map<QString, int> asked;
    QVariant field(const QString& ds, const QString& f) override
    {
        auto it = fields.find(ds + QLatin1Char('.') + f);
        if (it == fields.end())
            throw Error(QStringLiteral("no field"));
        return it->second;
    }
    bool variable(const QString& name, QVariant& v) override
    {
        ++asked[name];
        auto it = vars.find(name);
        if (it == vars.end())
            return false;
        v = it->second;
        return true;
    }
    QVariant aggregate(int) override { return 0; }
    QVariant pageNumber() override { return pageMarker(); }
    QVariant totalPages() override { return totalPagesMarker(); }
    int line() override { return 7; }
};

QString eval(const QString& text, TableContext& ctx) { return toText(Expression::parse(text).evaluate(ctx)); }

} // namespace

TEST(ReportExpression, EvaluatesTable)
{
    TableContext ctx;
    ctx.fields = {{"Data.VALOR", 1234.5}, {"Data.NOMBRE", "Caja"}, {"Data.TIPOCD", "D"}, {"Data.FECHA", QDate(2026, 3, 9)}};
    ctx.vars = {{"vnomemp", "Demo S.A."}, {"vcero", 0.0}};
    const struct {
        const char* expr;
        const char* expected;
    } cases[] = {
        {"1 + 2 * 3", "7"},
        {"(1 + 2) * 3", "9"},
        {"10 / 4", "2.5"},
        {"7 div 2", "3"},
        {"7 mod 3", "1"},
        {"-Data.VALOR + 0.5", "-1234"},
        {"Data.VALOR > 1000", "True"},
        {"Data.NOMBRE = 'Caja'", "True"},
        {"Data.NOMBRE <> 'Caja' or 1 = 1", "True"},
        {"not (1 < 2) and true", "False"},
        {"2 >= 2 and 'a' < 'b'", "True"},
        {"IIF(Data.TIPOCD = 'D', Data.VALOR, 0)", "1234.5"},
        {"IIF(Data.TIPOCD = 'C', Data.VALOR, 0)", "0"},
        {"vnomemp + ' - ' + Data.NOMBRE", "Demo S.A. - Caja"},
        {"'It''s'", "It's"},
        {"FormatFloat('#,##0.00', Data.VALOR)", "1,234.50"},
        {"FORMATFLOAT('#,##0.00;(#,##0.00)', -Data.VALOR)", "(1,234.50)"},
        {"FormatDateTime('dd/mm/yyyy', Data.FECHA)", "09/03/2026"},
        {"FormatDateTime('d \"de\" mmmm \"de\" yyyy', Data.FECHA)", "9 de marzo de 2026"},
        {"Data.FECHA + 30 > Data.FECHA", "True"},
        {"UpperCase(Copy(Data.NOMBRE, 2, 2))", "AJ"},
        {"Round(2.675, 2)", "2.68"},
        {"Line#", "7"},
        {"Trim('  x ') + Str(Length('abc'))", "x3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eval(QString::fromUtf8(c.expr), ctx), QString::fromUtf8(c.expected)) << c.expr;
}

TEST(ReportExpression, RefusesBadTextsWithPosition)
{
    for (const char* bad : {"1 +", "(1", "'abc", "Foo(1)", "1 $ 2", "SUM()", "Data."}) {
        try {
            Expression::parse(QString::fromUtf8(bad));
            ADD_FAILURE() << bad;
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("posición"))) << bad << ": " << e.message().toStdString();
        }
    }
    TableContext ctx;
    EXPECT_THROW(eval(QStringLiteral("1 / 0"), ctx), Error);
    EXPECT_THROW(eval(QStringLiteral("desconocida"), ctx), Error);
    EXPECT_THROW(eval(QStringLiteral("Data.NOEXISTE"), ctx), Error);
}

TEST(ReportExpression, IifAsksOnlyTheChosenBranch)
{
    TableContext ctx;
    ctx.vars = {{"a", 1.0}, {"b", 2.0}};
    EXPECT_EQ(eval(QStringLiteral("IIF(1 = 1, a, b)"), ctx), QStringLiteral("1"));
    EXPECT_EQ(ctx.asked["a"], 1);
    EXPECT_EQ(ctx.asked.count("b"), 0u);
}

TEST(ReportExpression, NumberMasks)
{
    const struct {
        const char* mask;
        double value;
        const char* expected;
    } cases[] = {
        {"#,##0.00", 1234567.891, "1,234,567.89"},
        {"###,###,###,##0.00", 0.005, "0.01"},   // halves away from zero
        {"#,##0.00", -0.004, "0.00"},            // rounds to zero: no sign
        {"#,##0.00", -1.5, "-1.50"},
        {"0.###", 2.5, "2.5"},
        {"0.###", 2.0, "2"},
        {"000", 7, "007"},
        {"#,##0", 999.5, "1,000"},
        {"$ #,##0", 1500, "$ 1,500"},
        {"#,##0.00;(#,##0.00);'-'", 0, "-"},
        {"#,##0 \"und\"", 3, "3 und"},
        {"#.##", 0.5, ".5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatFloat(QString::fromUtf8(c.mask), c.value), QString::fromUtf8(c.expected)) << c.mask << " " << c.value;
    EXPECT_EQ(formatFloat(QStringLiteral("#,##0.00"), 1234.5, QLatin1Char('.'), QLatin1Char(',')), QStringLiteral("1.234,50"));
}

TEST(ReportExpression, TextTemplatesKeepLiteralsAndFormatParts)
{
    TableContext ctx;
    ctx.fields = {{"Data.VALOR", 1500.0}, {"Data.NOMBRE", "Caja [general]"}};
    EXPECT_EQ(TextTemplate::parse(QStringLiteral("Total: [Data.VALOR] COP")).evaluate(ctx, QStringLiteral("#,##0.00")),
              QStringLiteral("Total: 1,500.00 COP"));
    EXPECT_EQ(TextTemplate::parse(QStringLiteral("[Data.NOMBRE]")).evaluate(ctx), QStringLiteral("Caja [general]"));
    EXPECT_EQ(TextTemplate::parse(QStringLiteral("[IIF(Data.VALOR > 1, '[x]', 'y')]!")).evaluate(ctx), QStringLiteral("[x]!"));
    EXPECT_EQ(resolvePageMarkers(TextTemplate::parse(QStringLiteral("Página [Page#] de [TotalPages#]")).evaluate(ctx), 2, 5),
              QStringLiteral("Página 2 de 5"));
    EXPECT_THROW(TextTemplate::parse(QStringLiteral("abc [Data.VALOR")), Error);
}
