#include "db/Query.h"

#include "support/TestDb.h"

#include <QByteArray>

using testsupport::DbTest;

namespace db {
void PrintTo(CharSet c, std::ostream* os)
{
    *os << (c == CharSet::None ? "NONE" : "WIN1252");
}
} // namespace db

namespace {

long long scalarQuery(db::Database& d, const QString& sql)
{
    db::Query q(&d);
    q.setSql(sql);
    q.open();
    return q.field(0).asInt64();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Windows-1252 conversion, without a database

TEST(DbWin1252, ConvertsBothWays)
{
    const struct {
        const char* utf8;
        QByteArray bytes;
    } cases[] = {
        {"Año", QByteArray("A\xF1o")},
        {"Ñandú", QByteArray("\xD1" "and\xFA")},
        {"Crédito", QByteArray("Cr\xE9" "dito")},
        {"€ ‰ Œ Ÿ", QByteArray("\x80 \x89 \x8C \x9F")},
        {"ÿ", QByteArray("\xFF")},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.utf8);
        EXPECT_EQ(db::win1252::fromUnicode(text), c.bytes) << c.utf8;
        EXPECT_EQ(db::win1252::toUnicode(c.bytes.constData(), int(c.bytes.size())), text) << c.utf8;
    }
    // The five unassigned bytes survive a round trip unchanged.
    const QByteArray holes("\x81\x8D\x8F\x90\x9D");
    EXPECT_EQ(db::win1252::fromUnicode(db::win1252::toUnicode(holes.constData(), 5)), holes);
}

TEST(DbWin1252, RefusesCharactersWithoutAForm)
{
    for (const char* utf8 : {"✓", "Ĉ", "日本", "😀"}) {
        const QString text = QString::fromUtf8(utf8);
        EXPECT_FALSE(db::win1252::representable(text)) << utf8;
        EXPECT_THROW(db::win1252::fromUnicode(text), db::Error) << utf8;
    }
    EXPECT_TRUE(db::win1252::representable(QString::fromUtf8("Año € Œ")));
}

// ---------------------------------------------------------------------------------------------
// Dialect 1 as the engine applies it

class DbDialect1 : public DbTest {};

TEST_F(DbDialect1, DoubleQuotesDelimitStringsAndDatesCarryTime)
{
    db().execute("CREATE TABLE T (C CHAR(2), F DATE)");
    const QDateTime when(QDate(2024, 2, 29), QTime(13, 45, 10));
    db().execute("INSERT INTO T (C, F) VALUES (\"S\", ?)", {when});
    db().execute("INSERT INTO T (C, F) VALUES ('N', ?)", {QDate(2024, 3, 1)});

    db::Query q(&db());
    q.setSql("SELECT C, F FROM T WHERE C = \"S\"");
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field("C").asString(), "S");  // CHAR comes back without its padding
    EXPECT_EQ(q.field("F").type(), db::FieldType::DateTime);
    EXPECT_EQ(q.field("F").asDateTime(), when);
    q.next();
    EXPECT_TRUE(q.eof());

    EXPECT_EQ(scalarQuery(db(), "SELECT COUNT(*) FROM T WHERE F < \"03/01/2024\""), 1);  // month first
}

TEST_F(DbDialect1, NumbersFollowDialect1)
{
    db().execute("CREATE TABLE N (ID INTEGER, BIG NUMERIC(15,2), SMALL NUMERIC(9,2))");
    // NUMERIC of more than 9 digits is a double: what is stored is what comes back, unscaled;
    // NUMERIC(9,2) is a scaled integer, rounded on the way in.
    const struct {
        QVariant in;
        double big;
        double small;
    } cases[] = {
        {1.005, 1.005, 1.0},
        {2.675, 2.675, 2.68},
        {-3.5, -3.5, -3.5},
        {12345678.91, 12345678.91, 12345678.91},
        {7, 7.0, 7.0},
        {QString("12.5"), 12.5, 12.5},  // text for a number: the engine converts it
    };
    int id = 0;
    for (const auto& c : cases)
        db().execute("INSERT INTO N (ID, BIG, SMALL) VALUES (?, ?, ?)", {++id, c.in, c.in});

    db::Query q(&db());
    q.setSql("SELECT ID, BIG, SMALL, 7/2 AS HALF FROM N ORDER BY ID");
    q.open();
    EXPECT_EQ(q.field("BIG").type(), db::FieldType::Float);
    EXPECT_EQ(q.field("BIG").scale(), -2);
    EXPECT_DOUBLE_EQ(q.field("HALF").asFloat(), 3.5);
    for (const auto& c : cases) {
        ASSERT_FALSE(q.eof());
        EXPECT_DOUBLE_EQ(q.field("BIG").asFloat(), c.big) << q.field("ID").asInteger();
        EXPECT_DOUBLE_EQ(q.field("SMALL").asFloat(), c.small) << q.field("ID").asInteger();
        q.next();
    }
    EXPECT_TRUE(q.eof());
}

// ---------------------------------------------------------------------------------------------
// Spanish text through both kinds of database

class DbText : public DbTest, public ::testing::WithParamInterface<db::CharSet> {
protected:
    db::CharSet charset() const override { return GetParam(); }
};

TEST_P(DbText, SpanishTextRoundTrips)
{
    db().execute("CREATE TABLE T (ID INTEGER, C VARCHAR(20), K CHAR(12), B BLOB SUB_TYPE 1)");
    const QStringList texts = {QString::fromUtf8("Año"), QString::fromUtf8("Ñandú"), QString::fromUtf8("Crédito"),
                               QString::fromUtf8("€"), QString::fromUtf8("Œuvre ‰ “x”")};
    db::Query ins(&db());
    ins.setSql("INSERT INTO T (ID, C, K, B) VALUES (:ID, :C, :C, :C)");
    for (int i = 0; i < texts.size(); ++i) {
        ins.setParam("ID", i);
        ins.setParam("C", texts[i]);
        ins.execute();
    }
    // A literal in the statement text takes the same road.
    db().execute(QString::fromUtf8("INSERT INTO T (ID, C) VALUES (99, 'Señal €')"));

    // Reread through a new attachment, as another workstation would.
    auto other = testDb().connect();
    db::Query q(other.get());
    q.setSql("SELECT C, K, B, OCTET_LENGTH(C) AS BYTES, ASCII_VAL(C) AS FIRST FROM T WHERE ID = :ID");
    for (int i = 0; i < texts.size(); ++i) {
        q.setParam("ID", i);
        q.open();
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q.field("C").asString(), texts[i]);
        EXPECT_EQ(q.field("K").asString(), texts[i]);
        EXPECT_EQ(q.field("B").asString(), texts[i]);
        // Stored as Windows-1252: one byte per character, "€" as 0x80.
        EXPECT_EQ(q.field("BYTES").asInteger(), texts[i].size());
        EXPECT_EQ(q.field("FIRST").asInteger(), uchar(db::win1252::fromUnicode(texts[i]).at(0)));
        q.close();
    }
    q.setParam("ID", 99);
    q.open();
    EXPECT_EQ(q.field("C").asString(), QString::fromUtf8("Señal €"));

    // Equality on a parameter finds the accented row.
    q.reset();
    q.setSql("SELECT COUNT(*) FROM T WHERE C = :C");
    q.setParam("C", QString::fromUtf8("Ñandú"));
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 1);
}

TEST_P(DbText, CharacterWithoutWindows1252FormIsRefused)
{
    db().execute("CREATE TABLE T (C VARCHAR(20))");
    db::Query q(&db());
    q.setSql("INSERT INTO T (C) VALUES (:C)");
    q.setParam("C", QString::fromUtf8("Año ✓"));
    try {
        q.execute();
        FAIL() << "expected an error";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.message().contains("U+2713")) << e.message().toStdString();
    }
    EXPECT_EQ(scalarQuery(db(), "SELECT COUNT(*) FROM T"), 0);
}

INSTANTIATE_TEST_SUITE_P(DbCharsets, DbText, ::testing::Values(db::CharSet::Win1252, db::CharSet::None),
                         [](const auto& info) { return info.param == db::CharSet::None ? "None" : "Win1252"; });

// ---------------------------------------------------------------------------------------------
// Named parameters

TEST(DbParams, NamesOutsideStringsAndComments)
{
    const struct {
        const char* sql;
        QStringList names;
    } cases[] = {
        {"SELECT * FROM T WHERE A = :A AND B = :b OR A = :a", {"A", "B"}},
        {"SELECT ':X', \":Y\", 'it''s :Z' FROM T WHERE A = :W", {"W"}},
        {"SELECT 1 FROM T -- :C\nWHERE A = :D /* :E\n :F */ AND G = :G_1", {"D", "G_1"}},
        {"SELECT \"10:30\" FROM T WHERE A=:P1", {"P1"}},
    };
    for (const auto& c : cases) {
        db::Query q;
        q.setSql(c.sql);
        EXPECT_EQ(q.paramNames(), c.names) << c.sql;
    }
    db::Query off;
    off.setParamCheck(false);
    off.setSql("SELECT :A FROM T");
    EXPECT_TRUE(off.paramNames().isEmpty());
    EXPECT_THROW(off.setParam("A", 1), db::Error);
}

class DbParamsDb : public DbTest {};

TEST_F(DbParamsDb, RepeatedAndNullParameters)
{
    db().execute("CREATE TABLE T (ID INTEGER, A VARCHAR(10), B VARCHAR(10), F DATE)");
    db::Query q(&db());
    q.setSql("INSERT INTO T (ID, A, B, F) VALUES (:ID, :V, :V, :F)");
    q.setParam("ID", 1);
    q.setParam("V", "x");
    q.setParam("F", QVariant());
    q.execute();
    q.setParam("ID", 2);
    q.setParam("v", QVariant());
    q.setParam("F", "2024-05-06 07:08:09");  // text for a date: converted by the engine
    q.execute();
    EXPECT_THROW(q.setParam("NOPE", 1), db::Error);

    EXPECT_EQ(scalarQuery(db(), "SELECT COUNT(*) FROM T WHERE ID = 1 AND A = 'x' AND B = 'x' AND F IS NULL"), 1);
    db::Query r(&db());
    r.setSql("SELECT A, F, ID + 0.5 AS H FROM T WHERE ID = 2");
    r.open();
    EXPECT_TRUE(r.field("A").isNull());
    EXPECT_EQ(r.field("A").asString(), "");
    EXPECT_EQ(r.field("A").asInteger(), 0);
    EXPECT_FALSE(r.field("A").value().isValid());
    EXPECT_EQ(r.field("F").asDateTime(), QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
    EXPECT_DOUBLE_EQ(r.field("h").asFloat(), 2.5);
}

TEST_F(DbParamsDb, OverlongOrUnconvertibleValuesWriteNothing)
{
    db().execute("CREATE TABLE T (C VARCHAR(5), K CHAR(3), N INTEGER)");
    const struct {
        const char* sql;
        QVariant value;
        bool truncation;
    } cases[] = {
        {"INSERT INTO T (C) VALUES (:V)", QString("demasiado"), true},
        {"INSERT INTO T (K) VALUES (:V)", QString::fromUtf8("Año€"), true},
        {"INSERT INTO T (C) VALUES (:V)", QString(40000, 'x'), true},
        {"INSERT INTO T (N) VALUES (:V)", QString("doce"), false},
        {"INSERT INTO T (N) VALUES (:V)", 1e12, false},
    };
    for (const auto& c : cases) {
        db::Query q(&db());
        q.setSql(c.sql);
        q.setParam("V", c.value);
        try {
            q.execute();
            ADD_FAILURE() << c.sql << " accepted " << c.value.toString().left(20).toStdString();
        } catch (const db::Error& e) {
            EXPECT_EQ(e.isTruncation(), c.truncation) << e.message().toStdString();
            EXPECT_FALSE(e.message().isEmpty());
        }
    }
    // Exactly the width fits, also inside an explicit transaction after a refused value.
    db::TransactionGuard tr(db(), {1});
    db::Query q(&db());
    q.setSql("INSERT INTO T (C) VALUES (:V)");
    q.setParam("V", "123456");
    EXPECT_THROW(q.execute(), db::Error);
    q.setParam("V", "12345");
    EXPECT_EQ(q.execute(), 1);
    tr.commit();
    EXPECT_EQ(scalarQuery(db(), "SELECT COUNT(*) FROM T"), 1);
}

// A NUL in statement text is refused: the engine would read the statement only up to it and run
// what it read, without the conditions after it.
TEST_F(DbParamsDb, NulInStatementTextRunsNothing)
{
    db().execute("CREATE TABLE T (ID INTEGER, A VARCHAR(10))");
    db().execute("INSERT INTO T VALUES (1, 'uno')");
    db().execute("INSERT INTO T VALUES (2, 'dos')");
    const QString nul(QChar(0));
    const struct {
        QString sql;
        bool paramCheck;
    } cases[] = {
        {"SELECT COUNT(*) FROM T WHERE 1=1 " + nul + " AND ID = -1", true},
        {"UPDATE T SET A = 'x' " + nul + " WHERE ID = 1", true},
        {"DELETE FROM T " + nul + " WHERE ID = 2", false},
    };
    for (const auto& c : cases) {
        db::Query q(&db());
        q.setParamCheck(c.paramCheck);
        q.setSql(c.sql);
        EXPECT_THROW(c.sql.startsWith("SELECT") ? q.open() : void(q.execute()), db::Error) << c.sql.toStdString();
    }
    EXPECT_THROW(db().execute("UPDATE T SET A = 'x' " + nul + " WHERE ID = 1"), db::Error);
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM T WHERE A IN ('uno', 'dos')"), 2);
}

TEST_F(DbParamsDb, ParamCheckOffPassesTextThrough)
{
    db::Query q(&db());
    q.setParamCheck(false);
    q.setSql("EXECUTE BLOCK RETURNS (R INTEGER, S VARCHAR(10)) AS DECLARE X INTEGER = 5; "
             "BEGIN R = :X * 2; S = ':X'; SUSPEND; END");
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field("R").asInteger(), 10);
    EXPECT_EQ(q.field("S").asString(), ":X");
}

// ---------------------------------------------------------------------------------------------
// Reading and writing rows

class DbQuery : public DbTest {};

TEST_F(DbQuery, FieldsConvertOnReadAndNamesIgnoreCase)
{
    db().execute("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOMBRE VARCHAR(30), K CHAR(4), "
                 "S SMALLINT, BIG NUMERIC(18,0), V DOUBLE PRECISION, F DATE, B BLOB SUB_TYPE 0)");
    db::Query q(&db());
    q.setSql("INSERT INTO T (ID, NOMBRE, K, S, BIG, V, F, B) VALUES (:ID, :NOMBRE, :K, :S, :BIG, :V, :F, :B)");
    q.setParam("ID", 1);
    q.setParam("NOMBRE", "Uno");
    q.setParam("K", "ab");
    q.setParam("S", -7);
    q.setParam("BIG", 1234567890123LL);
    q.setParam("V", 0.1);
    q.setParam("F", QDate(1999, 12, 31));
    QByteArray binary(70000, '\0');
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char(i * 7);
    q.setParam("B", binary);
    EXPECT_EQ(q.execute(), 1);

    q.reset();
    q.setSql("SELECT * FROM T");
    q.open();
    EXPECT_EQ(q.fieldNames(), QStringList({"ID", "NOMBRE", "K", "S", "BIG", "V", "F", "B"}));
    EXPECT_EQ(q.fieldIndex("nombre"), 1);
    EXPECT_FALSE(q.hasField("missing"));
    EXPECT_THROW(q.field("missing"), db::Error);
    EXPECT_EQ(q.field("nombre").asString(), "Uno");
    EXPECT_EQ(q.field("k").asString(), "ab");
    EXPECT_EQ(q.field("s").asInteger(), -7);
    EXPECT_EQ(q.field("s").asString(), "-7");
    EXPECT_EQ(q.field("big").asInt64(), 1234567890123LL);
    EXPECT_EQ(q.field("big").value(), QVariant(1234567890123LL));
    EXPECT_DOUBLE_EQ(q.field("v").asFloat(), 0.1);
    EXPECT_EQ(q.field("f").asDate(), QDate(1999, 12, 31));
    EXPECT_EQ(q.field("b").type(), db::FieldType::Blob);
    EXPECT_EQ(q.field("b").asBytes(), binary);
}

TEST_F(DbQuery, StreamsRowsAndReportsAffectedAndReturning)
{
    db().execute("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, V INTEGER)");
    db().execute("CREATE GENERATOR T_GEN");
    db::Query ins(&db());
    ins.setSql("INSERT INTO T (ID, V) VALUES (GEN_ID(T_GEN, 1), :V) RETURNING ID");
    {
        db::TransactionGuard tr(db(), {1});
        for (int i = 1; i <= 5000; ++i) {
            ins.setParam("V", i % 10);
            ins.execute();
            ASSERT_EQ(ins.field("ID").asInteger(), i);
        }
        tr.commit();
    }
    EXPECT_EQ(db().execute("UPDATE T SET V = V + 1 WHERE V = ?", {3}), 500);
    EXPECT_EQ(db().execute("DELETE FROM T WHERE ID > 4990"), 10);

    db::Query q(&db());
    q.setSql("SELECT ID, V FROM T ORDER BY ID");
    q.open();
    const db::Field id = q.field("ID");
    long long rows = 0, sum = 0;
    for (; !q.eof(); q.next()) {
        ++rows;
        sum += id.asInt64();
    }
    EXPECT_EQ(rows, 4990);
    EXPECT_EQ(sum, 4990LL * 4991 / 2);
    q.next();  // past the end stays at the end
    EXPECT_TRUE(q.eof());

    // The same text after a reset runs again with new values.
    q.reset();
    q.setSql("SELECT COUNT(*) FROM T WHERE V = :V");
    q.setParam("V", 4);
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 998);
}
