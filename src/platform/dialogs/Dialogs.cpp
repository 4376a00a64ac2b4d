#include "dialogs/Dialogs.h"

#include "dialogs/HeadlessDialogs.h"

#include <atomic>

namespace dialogs {

QString kindName(Kind kind)
{
    switch (kind) {
    case Kind::Information: return QStringLiteral("Información");
    case Kind::Warning: return QStringLiteral("Advertencia");
    case Kind::Error: return QStringLiteral("Error");
    case Kind::Plain: return QStringLiteral("Mensaje");
    case Kind::Confirmation: return QStringLiteral("Confirmación");
    case Kind::Input: return QStringLiteral("Entrada");
    case Kind::WarningsFile: return QStringLiteral("Archivo de advertencias");
    }
    return QString();
}

int progressRefreshStep(int maximum)
{
    if (maximum <= 0)
        return 0;
    const int whole = maximum / 100;
    const int rest = maximum % 100;
    if (rest > 50 || (rest == 50 && whole % 2 == 1))
        return whole + 1;
    return whole;
}

namespace {

Dialogs& fallback()
{
    static HeadlessDialogs headless;
    return headless;
}

std::atomic<Dialogs*> installed{nullptr};

} // namespace

Dialogs& current()
{
    Dialogs* d = installed.load();
    return d ? *d : fallback();
}

Dialogs* setCurrent(Dialogs* dialogs)
{
    return installed.exchange(dialogs);
}

} // namespace dialogs
