#pragma once

#include <QString>

#include <ostream>

// Test failures show a QString as its text in quotes.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
