#pragma once

#include <QString>

namespace db {

// A number shown with a mask such as "###,###,##0.00": a comma groups thousands, the zeros and
// hashes after the point give the decimals. Always "," for thousands and "." for decimals, in any
// locale, as amounts are shown throughout the system.
QString formatNumber(const QString& format, double value);

} // namespace db
