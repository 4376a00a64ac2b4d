#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>

namespace dialogs {

// The warnings file: processes that may refuse or warn about many documents collect their reasons
// as lines of a plain text file in the user's work folder and show it at the end.
class WarningsFile {
public:
    static QString defaultName() { return QStringLiteral("advertencias.log"); }

    // The work folder (start-up sets it; tests give a temporary one). Changing it starts a new file.
    void setFolder(const QString& folder);
    QString folder() const;
    void setFileName(const QString& name);
    QString fileName() const;
    QString path() const;

    // Creates the file afresh, empty, and clears hasLines(). False when it cannot be created.
    bool begin();
    // Appends one line. The first write after begin() or of the process starts the file afresh, so
    // reasons of an earlier run never mix with this one's. False when the file cannot be written.
    bool append(const QString& line);
    // At least one line written since the last begin().
    bool hasLines() const;
    // The file's lines as on disk (empty when there is no file).
    QStringList lines() const;

    // When the file has lines, hands it to the current dialogs to be shown (a viewer on screen,
    // nothing when unattended) and returns true.
    bool show();

private:
    bool startLocked();

    mutable QMutex mutex_;
    QString folder_;
    QString fileName_ = defaultName();
    bool started_ = false;
    bool hasLines_ = false;
};

// The process's warnings file.
WarningsFile& warnings();

} // namespace dialogs
