#include "db/LocalStamp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

// Runs under another time zone and puts the process's own back afterwards.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) : had_(qEnvironmentVariableIsSet("TZ")), old_(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
        db::forgetLocalOffsets();
    }
    ~ZoneScope()
    {
        if (had_)
            qputenv("TZ", old_);
        else
            qunsetenv("TZ");
        tzset();
        db::forgetLocalOffsets();
    }

private:
    bool had_;
    QByteArray old_;
};

} // namespace

// The same instant, date and time as a local-time QDateTime, on plain days and on the days the
// offset changes (a wall-clock time that does not exist or happens twice).
TEST(LocalStamp, MatchesLocalTimeAcrossOffsetChanges)
{
    ZoneScope zone(":America/New_York");
    const struct {
        QDate date;
        QTime time;
        bool twice = false;  // either of the two instants is right
    } cases[] = {
        {QDate(2031, 7, 15), QTime(9, 30)},
        {QDate(2031, 7, 15), QTime(23, 59, 59, 999)},
        {QDate(2031, 1, 15), QTime(0, 0)},
        {QDate(2031, 3, 9), QTime(1, 59)},
        {QDate(2031, 3, 9), QTime(2, 30)},  // skipped by the change to summer time
        {QDate(2031, 3, 9), QTime(3, 30)},
        {QDate(2031, 11, 2), QTime(1, 30), true},
        {QDate(2031, 11, 2), QTime(12, 0)},
        {QDate(1850, 6, 1), QTime(12, 0, 0, 250)},
    };
    for (int pass = 0; pass < 2; ++pass) {  // the second pass reads the per-day cache
        for (const auto& c : cases) {
            SCOPED_TRACE(QDateTime(c.date, c.time).toString(Qt::ISODate).toStdString());
            const QDateTime expected(c.date, c.time);
            const QDateTime got = db::localDateTime(c.date, c.time);
            if (c.twice)
                EXPECT_LE(std::abs(got.secsTo(expected)), 3600);
            else
                EXPECT_EQ(got, expected);
            EXPECT_EQ(got.date(), expected.date());
            EXPECT_EQ(got.time(), expected.time());
        }
    }
    EXPECT_FALSE(db::localDateTime(QDate(), QTime(1, 0)).isValid());
}
