#pragma once

#include <QString>

namespace app {

inline QString version()
{
    return QStringLiteral("2024");
}

} // namespace app
