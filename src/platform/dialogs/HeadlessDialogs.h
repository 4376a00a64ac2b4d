#pragma once

#include "dialogs/Dialogs.h"

namespace dialogs {

class WarningsFile;

// For the unattended modes (server, timed import, batch scripts): never waits for anyone.
// Messages go to the warnings file and to stderr, questions get a fixed answer (No unless set),
// text input takes its default, and the warnings file stays on disk for whoever reads it.
class HeadlessDialogs : public Dialogs {
public:
    // file: where messages are written; nullptr writes to stderr only.
    explicit HeadlessDialogs(WarningsFile* file);
    HeadlessDialogs();  // the process's warnings file

    void setConfirmAnswer(bool yes) { confirmAnswer_ = yes; }
    bool confirmAnswer() const { return confirmAnswer_; }

    void showWarningsFile(const QString& path) override;

protected:
    void show(Kind kind, const QString& text) override;
    bool askYesNo(const QString& text, bool yesByDefault) override;
    std::optional<QString> askText(const QString& caption, const QString& prompt, const QString& defaultText) override;
    std::unique_ptr<Progress> startProgress(const QString& caption, int maximum, bool cancellable) override;

private:
    WarningsFile* file_;
    bool confirmAnswer_ = false;
};

// A progress that only keeps its values: for unattended runs and tests.
class SilentProgress : public Progress {
public:
    explicit SilentProgress(int maximum) : maximum_(maximum) {}

    void setMaximum(int maximum) override { maximum_ = maximum; }
    int maximum() const override { return maximum_; }
    void setPosition(int position) override { position_ = position; }
    int position() const override { return position_; }
    void setMessage(const QString& text) override { message_ = text; }
    void setItem(const QString& text) override { item_ = text; }
    bool cancelRequested() const override { return false; }
    void finish() override { finished_ = true; }

    const QString& message() const { return message_; }
    const QString& item() const { return item_; }
    bool finished() const { return finished_; }

private:
    int maximum_ = 0;
    int position_ = 0;
    QString message_;
    QString item_;
    bool finished_ = false;
};

} // namespace dialogs
