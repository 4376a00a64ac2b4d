#include "db/LocalStamp.h"

#include <unordered_map>

namespace db {

namespace {

constexpr int kOffsetVaries = 1 << 30;
constexpr size_t kMaxCachedDays = 50000;

std::unordered_map<qint64, int>& offsetCache()
{
    thread_local std::unordered_map<qint64, int> cache;
    return cache;
}

int dayOffset(const QDate& date)
{
    std::unordered_map<qint64, int>& cache = offsetCache();
    const qint64 day = date.toJulianDay();
    const auto it = cache.find(day);
    if (it != cache.end())
        return it->second;
    // A change of offset moves at least one of the day's ends or its middle off the others.
    const int a = QDateTime(date, QTime(0, 0)).offsetFromUtc();
    const int b = QDateTime(date, QTime(12, 0)).offsetFromUtc();
    const int c = QDateTime(date, QTime(23, 59, 59, 999)).offsetFromUtc();
    const int offset = (a == b && b == c) ? a : kOffsetVaries;
    if (cache.size() >= kMaxCachedDays)
        cache.clear();
    cache.emplace(day, offset);
    return offset;
}

} // namespace

void forgetLocalOffsets() { offsetCache().clear(); }

QDateTime localDateTime(const QDate& date, const QTime& time)
{
    if (!date.isValid())
        return QDateTime();
    const QTime t = time.isValid() ? time : QTime(0, 0);
    const int offset = dayOffset(date);
    if (offset == kOffsetVaries)
        return QDateTime(date, t);
    return QDateTime(date, t, Qt::OffsetFromUTC, offset);
}

} // namespace db
