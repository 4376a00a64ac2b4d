#include "dialogs/Warnings.h"

#include "dialogs/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QMutexLocker>

namespace dialogs {

void WarningsFile::setFolder(const QString& folder)
{
    QMutexLocker lock(&mutex_);
    folder_ = folder;
    started_ = false;
    hasLines_ = false;
}

QString WarningsFile::folder() const
{
    QMutexLocker lock(&mutex_);
    return folder_.isEmpty() ? QDir::currentPath() : folder_;
}

void WarningsFile::setFileName(const QString& name)
{
    QMutexLocker lock(&mutex_);
    fileName_ = name;
    started_ = false;
    hasLines_ = false;
}

QString WarningsFile::fileName() const
{
    QMutexLocker lock(&mutex_);
    return fileName_;
}

QString WarningsFile::path() const
{
    return QDir(folder()).filePath(fileName());
}

bool WarningsFile::startLocked()
{
    started_ = false;
    hasLines_ = false;
    QFile file(QDir(folder_.isEmpty() ? QDir::currentPath() : folder_).filePath(fileName_));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    started_ = true;
    return true;
}

bool WarningsFile::begin()
{
    QMutexLocker lock(&mutex_);
    return startLocked();
}

bool WarningsFile::append(const QString& line)
{
    QMutexLocker lock(&mutex_);
    if (!started_ && !startLocked())
        return false;
    QFile file(QDir(folder_.isEmpty() ? QDir::currentPath() : folder_).filePath(fileName_));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    QString text = line;
    text.remove(QLatin1Char('\r'));
    text += QLatin1Char('\n');
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size())
        return false;
    hasLines_ = true;
    return true;
}

bool WarningsFile::hasLines() const
{
    QMutexLocker lock(&mutex_);
    return hasLines_;
}

QStringList WarningsFile::lines() const
{
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    if (text.isEmpty())
        return {};
    return text.split(QLatin1Char('\n'));
}

bool WarningsFile::show()
{
    if (!hasLines())
        return false;
    current().showWarningsFile(path());
    return true;
}

WarningsFile& warnings()
{
    static WarningsFile file;
    return file;
}

} // namespace dialogs
