// Dates, times and exact numbers as Query and DataSet read them, on databases of both dialects.

#include "db/DataSet.h"
#include "db/Query.h"

#include "support/TestDb.h"

#include <memory>

namespace {

class DbConversion : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        CONTABLE_SKIP_WITHOUT_SERVER();
        params_ = testsupport::connectionFor(dir_.file(QStringLiteral("dialect.fdb")));
        params_.dialect = GetParam();
        db_ = std::make_unique<db::Database>();
        db_->create(params_);
    }
    void TearDown() override
    {
        if (db_)
            db_->close();
    }
    bool dialect3() const { return GetParam() == 3; }
    db::Database& db() { return *db_; }

    testsupport::ScratchDir dir_;
    db::ConnectionParams params_;
    std::unique_ptr<db::Database> db_;
};

struct DateCase {
    QDate date;  // null row when invalid
    QTime time;
};

} // namespace

TEST_P(DbConversion, DatesAndTimestampsReadAsStored)
{
    // D is a date in dialect 3 and a timestamp in dialect 1; TS is a timestamp in both.
    db().execute("CREATE TABLE F (ID INTEGER, D DATE, TS TIMESTAMP)");
    const DateCase cases[] = {
        {QDate(1, 1, 1), QTime(0, 0)},
        {QDate(1600, 2, 29), QTime(6, 30, 15, 500)},
        {QDate(1858, 11, 16), QTime(23, 59, 59, 999)},  // the day before the engine's day zero
        {QDate(1858, 11, 17), QTime(0, 0, 0, 1)},
        {QDate(1899, 12, 30), QTime(12, 0)},
        {QDate(2024, 2, 29), QTime(13, 45, 10, 123)},
        {QDate(2100, 3, 1), QTime(0, 0)},
        {QDate(2400, 2, 29), QTime(18, 0, 0, 7)},
        {QDate(9999, 12, 31), QTime(23, 59, 59, 999)},
        {QDate(), QTime()},
    };
    int id = 0;
    for (const DateCase& c : cases) {
        const bool null = !c.date.isValid();
        db().execute("INSERT INTO F (ID, D, TS) VALUES (?, ?, ?)",
                     {++id, null ? QVariant() : QVariant(c.date),
                      null ? QVariant() : QVariant(QDateTime(c.date, c.time))});
    }

    db::Query q(&db());
    q.setSql("SELECT ID, D, TS FROM F ORDER BY ID");
    q.open();
    EXPECT_EQ(q.field("D").type(), dialect3() ? db::FieldType::Date : db::FieldType::DateTime);
    EXPECT_EQ(q.field("TS").type(), db::FieldType::DateTime);
    db::DataSet ds(&db());
    ds.setCommandText("SELECT ID, D, TS FROM F ORDER BY ID");
    ds.open();
    ASSERT_EQ(ds.recordCount(), int(std::size(cases)));

    for (const DateCase& c : cases) {
        ASSERT_FALSE(q.eof());
        SCOPED_TRACE(c.date.isValid() ? c.date.toString(Qt::ISODate).toStdString() : "null");
        const db::Field d = q.field("D"), ts = q.field("TS");
        const db::DataField &dd = ds.field("D"), &dts = ds.field("TS");
        if (!c.date.isValid()) {
            EXPECT_TRUE(d.isNull() && ts.isNull());
            EXPECT_FALSE(d.asDate().isValid() || ts.asDateTime().isValid() || ts.asTime().isValid());
            EXPECT_FALSE(d.value().isValid() || ts.value().isValid());
            EXPECT_EQ(ts.asString(), "");
            EXPECT_TRUE(dd.isNull() && dts.isNull());
            EXPECT_FALSE(dd.asDate().isValid() || dts.asDateTime().isValid());
            break;
        }
        const QDateTime stamp(c.date, c.time);
        const QString day = c.date.toString(QStringLiteral("yyyy-MM-dd"));
        EXPECT_EQ(d.asDate(), c.date);
        EXPECT_EQ(d.asDateTime(), c.date.startOfDay());
        EXPECT_EQ(d.asString(), dialect3() ? day : day + " 00:00:00");
        EXPECT_EQ(ts.asDate(), c.date);
        EXPECT_EQ(ts.asTime(), c.time);
        EXPECT_EQ(ts.asDateTime(), stamp);
        EXPECT_EQ(ts.asDateTime().date(), c.date);
        EXPECT_EQ(ts.asDateTime().time(), c.time);
        EXPECT_EQ(ts.value().toDateTime(), stamp);
        EXPECT_EQ(ts.asString(), day + c.time.toString(QStringLiteral(" hh:mm:ss")));

        EXPECT_EQ(dd.asDate(), c.date);
        EXPECT_EQ(dts.asDate(), c.date);
        EXPECT_EQ(dts.asDateTime(), stamp);
        EXPECT_EQ(dts.asDateTime().time(), c.time);
        EXPECT_EQ(dts.asString(), day + c.time.toString(QStringLiteral(" hh:mm:ss")));
        q.next();
        ds.next();
    }
}

TEST_P(DbConversion, ExactNumbersKeepScaleAndSign)
{
    db().execute("CREATE TABLE N (ID INTEGER, M NUMERIC(15,2), X NUMERIC(18,4))");
    // Text in, so the engine converts with the column's own scale. Dialect 1 keeps both columns as
    // doubles; dialect 3 as scaled 64-bit integers, whose every digit must come back.
    const struct {
        const char* m;
        const char* x;
        long long mRounded;
        long long xRounded;
    } cases[] = {
        {"0.00", "0.0000", 0, 0},
        {"0.50", "-0.5000", 1, -1},
        {"-0.01", "-0.0001", 0, 0},
        {"1234567.89", "-1234.5678", 1234568, -1235},
        {"9999999999999.99", "922337203685477.5807", 10000000000000, 922337203685478},
        {"-9999999999999.99", "-922337203685477.5808", -10000000000000, -922337203685478},
    };
    int id = 0;
    for (const auto& c : cases)
        db().execute("INSERT INTO N (ID, M, X) VALUES (?, ?, ?)",
                      {++id, QString::fromLatin1(c.m), QString::fromLatin1(c.x)});

    db::Query q(&db());
    q.setSql("SELECT ID, M, X FROM N ORDER BY ID");
    q.open();
    EXPECT_EQ(q.field("M").scale(), -2);
    EXPECT_EQ(q.field("X").scale(), -4);
    db::DataSet ds(&db());
    ds.setCommandText("SELECT ID, M, X FROM N ORDER BY ID");
    ds.open();
    ASSERT_EQ(ds.recordCount(), int(std::size(cases)));
    for (const auto& c : cases) {
        ASSERT_FALSE(q.eof());
        SCOPED_TRACE(c.x);
        const double m = QByteArray(c.m).toDouble(), x = QByteArray(c.x).toDouble();
        EXPECT_DOUBLE_EQ(q.field("M").asFloat(), m);
        EXPECT_DOUBLE_EQ(q.field("X").asFloat(), x);
        EXPECT_EQ(q.field("M").asInt64(), c.mRounded);
        EXPECT_EQ(q.field("X").asInt64(), c.xRounded);
        if (dialect3()) {
            EXPECT_EQ(q.field("M").asString(), c.m);
            EXPECT_EQ(q.field("X").asString(), c.x);
        }
        EXPECT_DOUBLE_EQ(q.field("M").value().toDouble(), m);
        // The dataset holds exact numbers as doubles: fifteen significant digits.
        EXPECT_DOUBLE_EQ(ds.field("M").asFloat(), m);
        EXPECT_DOUBLE_EQ(ds.field("X").asFloat(), x);
        EXPECT_EQ(ds.field("M").asString().toDouble(), m);
        q.next();
        ds.next();
    }
    q.close();

    // Bound values: whole numbers and doubles take the column's scale; one too large for it is
    // refused rather than stored as another number.
    db().execute("INSERT INTO N (ID, M, X) VALUES (?, ?, ?)", {100, qlonglong(-1234567890123LL), 12345.6789});
    q.setSql("SELECT M, X FROM N WHERE ID = 100");
    q.open();
    EXPECT_DOUBLE_EQ(q.field("M").asFloat(), -1234567890123.0);
    EXPECT_DOUBLE_EQ(q.field("X").asFloat(), 12345.6789);
    q.close();
    if (dialect3())
        EXPECT_THROW(db().execute("INSERT INTO N (ID, X) VALUES (101, ?)", {qlonglong(1000000000000000LL)}), db::Error);
}

INSTANTIATE_TEST_SUITE_P(DbDialects, DbConversion, ::testing::Values(1, 3),
                         [](const ::testing::TestParamInfo<int>& i) { return "Dialect" + std::to_string(i.param); });
