#include "dialogs/HeadlessDialogs.h"

#include "dialogs/Warnings.h"

#include <cstdio>

namespace dialogs {

namespace {

void toStderr(const QString& text)
{
    const QByteArray bytes = (text + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

} // namespace

HeadlessDialogs::HeadlessDialogs(WarningsFile* file) : file_(file) {}

HeadlessDialogs::HeadlessDialogs() : file_(&warnings()) {}

void HeadlessDialogs::show(Kind kind, const QString& text)
{
    const QString line = kind == Kind::Plain ? text : kindName(kind) + QStringLiteral(": ") + text;
    toStderr(line);
    // A file that cannot be written must not turn into another message: stderr already has it.
    if (file_)
        file_->append(line);
}

bool HeadlessDialogs::askYesNo(const QString& text, bool)
{
    toStderr(kindName(Kind::Confirmation) + QStringLiteral(": ") + text + QStringLiteral(" -> ")
             + (confirmAnswer_ ? QStringLiteral("Sí") : QStringLiteral("No")));
    return confirmAnswer_;
}

std::optional<QString> HeadlessDialogs::askText(const QString&, const QString&, const QString& defaultText)
{
    return defaultText;
}

std::unique_ptr<Progress> HeadlessDialogs::startProgress(const QString&, int maximum, bool)
{
    return std::make_unique<SilentProgress>(maximum);
}

void HeadlessDialogs::showWarningsFile(const QString& path)
{
    toStderr(QStringLiteral("Advertencias en ") + path);
}

} // namespace dialogs
