#pragma once

#include <QString>
#include <memory>
#include <optional>

// Messages to the user. Non-visual code (data modules, posting) talks to the user only through
// this interface, so the same code runs from a form, a batch process, the server mode and a test.
namespace dialogs {

enum class Kind {
    Information,
    Warning,
    Error,
    Plain,         // a plain message with an OK button
    Confirmation,  // Yes/No question
    Input,         // text asked for
    WarningsFile,  // the warnings file shown at the end of a process
};

QString kindName(Kind kind);

// A long process's progress. The process sets its texts, steps the position and checks for a
// cancel request between steps; finish() (or destruction) closes it.
class Progress {
public:
    virtual ~Progress() = default;

    virtual void setMaximum(int maximum) = 0;
    virtual int maximum() const = 0;
    virtual void setPosition(int position) = 0;
    virtual int position() const = 0;
    void step(int by = 1) { setPosition(position() + by); }

    virtual void setMessage(const QString& text) = 0;  // what the process does
    virtual void setItem(const QString& text) = 0;     // the current item or stage
    virtual bool cancelRequested() const = 0;
    virtual void finish() = 0;
};

// How often a progress display refreshes by itself: every s steps, s being a hundredth of the
// maximum rounded half to even; 0 means never, so short processes are not slowed by repaints.
int progressRefreshStep(int maximum);

class Dialogs {
public:
    virtual ~Dialogs() = default;

    void information(const QString& text) { show(Kind::Information, text); }
    void warning(const QString& text) { show(Kind::Warning, text); }
    void error(const QString& text) { show(Kind::Error, text); }
    void message(const QString& text) { show(Kind::Plain, text); }

    // Yes/No question; No is preselected unless yesByDefault. True on Yes.
    bool confirm(const QString& text, bool yesByDefault = false) { return askYesNo(text, yesByDefault); }

    // A line of text; nullopt when cancelled.
    std::optional<QString> input(const QString& caption, const QString& prompt, const QString& defaultText = QString())
    {
        return askText(caption, prompt, defaultText);
    }

    std::unique_ptr<Progress> progress(const QString& caption, int maximum, bool cancellable = false)
    {
        return startProgress(caption, maximum, cancellable);
    }

    // Presents a warnings file that a process filled (viewer, editor, or nothing when unattended).
    virtual void showWarningsFile(const QString& path) = 0;

protected:
    // Information, warning, error and plain messages.
    virtual void show(Kind kind, const QString& text) = 0;
    virtual bool askYesNo(const QString& text, bool yesByDefault) = 0;
    virtual std::optional<QString> askText(const QString& caption, const QString& prompt, const QString& defaultText) = 0;
    virtual std::unique_ptr<Progress> startProgress(const QString& caption, int maximum, bool cancellable) = 0;
};

// The implementation in use. Before start-up installs one, the headless implementation answers,
// so nothing ever waits for a screen that is not there.
Dialogs& current();
// Installs an implementation (not owned); nullptr goes back to the headless default.
// Returns the one installed before.
Dialogs* setCurrent(Dialogs* dialogs);

// Installs an implementation for a scope and restores the previous one after it.
class ScopedDialogs {
public:
    explicit ScopedDialogs(Dialogs& dialogs) : previous_(setCurrent(&dialogs)) {}
    ~ScopedDialogs() { setCurrent(previous_); }
    ScopedDialogs(const ScopedDialogs&) = delete;
    ScopedDialogs& operator=(const ScopedDialogs&) = delete;

private:
    Dialogs* previous_;
};

} // namespace dialogs
