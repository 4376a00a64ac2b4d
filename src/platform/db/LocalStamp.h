#pragma once

#include <QDateTime>

namespace db {

// The instant a stored wall-clock date and time (what the engine keeps: no zone) stands for in the
// local time zone. Equal to QDateTime(date, time) as an instant and in date() and time(), but the
// zone is asked once per calendar day instead of once per value: a local-time QDateTime costs a
// call into the C library's time-zone code every time it is made, which dominated reading dates.
// Days with a change of offset (summer time) are built the slow way. Invalid when date is.
QDateTime localDateTime(const QDate& date, const QTime& time);

// Forgets the offsets looked up so far on this thread, for when the system time zone changed.
void forgetLocalOffsets();

} // namespace db
