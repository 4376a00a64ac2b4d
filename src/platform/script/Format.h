#pragma once

#include "script/Value.h"

#include <QString>
#include <vector>

// Number, text and date formatting of the script language ('.' decimal point, ',' grouping,
// Spanish month and day names).
namespace script {

// Numeric mask: "0" a digit always shown, "#" a digit shown when significant, "," grouping,
// "." the decimal point; text before and after the digits is kept; "pos;neg;zero" sections.
QString formatFloat(const QString& mask, double value);

// %[index:][-][width][.precision]type with types d u e f g n m p s x; on a bad format or an
// argument of the wrong kind the result is empty and *error says why.
QString formatText(const QString& format, const std::vector<Value>& args, QString* error);

// yyyy yy mmmm mmm mm m dddd ddd dd d hh h nn n ss s zzz am/pm, quoted literals; "mm" right after
// an hour means minutes.
QString formatDateTime(const QString& format, double days);

} // namespace script
