#pragma once

#include "dialogs/Dialogs.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace testsupport {

struct Message {
    dialogs::Kind kind;
    QString text;  // the question's or prompt's text for confirmations and input; the path for a warnings file
};

// What became of a progress the code under test opened.
struct ProgressRecord {
    QString caption;
    int maximum = 0;
    int position = 0;
    QString message;
    QString item;
    std::vector<QString> messageLog;  // every message set, in order
    bool finished = false;
    int cancelAt = -1;  // scripted: cancel is requested once the position reaches this
};

// Records every message in order and answers questions as the test scripted them. A question or
// input with no scripted answer fails the test (and gets No / cancel), as does a scripted answer
// that was never asked for.
class TestDialogs : public dialogs::Dialogs {
public:
    TestDialogs() = default;
    ~TestDialogs() override;

    // The next confirmation is answered so; when `containing` is given, the question must contain it.
    void answerConfirm(bool yes, const QString& containing = QString());
    // The next text input is answered so (nullopt: cancelled).
    void answerInput(std::optional<QString> text, const QString& promptContaining = QString());
    // The next progress opened requests cancellation once its position reaches `position`.
    void cancelProgressAt(int position);

    // Fails the test for every scripted answer not consumed; clears them.
    void verifyAllAnswered();

    const std::vector<Message>& messages() const { return messages_; }
    QStringList texts(dialogs::Kind kind) const;
    const std::vector<std::shared_ptr<ProgressRecord>>& progresses() const { return progresses_; }
    void clear();

    // Assertions with the whole record in the failure text, e.g. EXPECT_TRUE(dlg.shown(Kind::Error, "NIT")).
    ::testing::AssertionResult shown(dialogs::Kind kind, const QString& containing) const;
    ::testing::AssertionResult shownExactly(dialogs::Kind kind, const QString& text) const;
    // No information, warning, error or plain message was shown.
    ::testing::AssertionResult noMessages() const;
    QString dump() const;

    void showWarningsFile(const QString& path) override;

protected:
    void show(dialogs::Kind kind, const QString& text) override;
    bool askYesNo(const QString& text, bool yesByDefault) override;
    std::optional<QString> askText(const QString& caption, const QString& prompt, const QString& defaultText) override;
    std::unique_ptr<dialogs::Progress> startProgress(const QString& caption, int maximum, bool cancellable) override;

private:
    struct Answer {
        dialogs::Kind kind;
        bool yes = false;
        std::optional<QString> text;
        QString containing;
    };
    std::optional<Answer> takeAnswer(dialogs::Kind kind, const QString& asked);

    std::vector<Message> messages_;
    std::deque<Answer> answers_;
    std::vector<std::shared_ptr<ProgressRecord>> progresses_;
    std::deque<int> cancelAt_;
    bool verified_ = false;
};

} // namespace testsupport
