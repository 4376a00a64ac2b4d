#include "support/TestDialogs.h"

namespace testsupport {

namespace {

std::string str(const QString& s)
{
    return s.toStdString();
}

class TestProgress : public dialogs::Progress {
public:
    explicit TestProgress(std::shared_ptr<ProgressRecord> record) : r_(std::move(record)) {}
    ~TestProgress() override { r_->finished = true; }

    void setMaximum(int maximum) override { r_->maximum = maximum; }
    int maximum() const override { return r_->maximum; }
    void setPosition(int position) override { r_->position = position; }
    int position() const override { return r_->position; }
    void setMessage(const QString& text) override
    {
        r_->message = text;
        r_->messageLog.push_back(text);
    }
    void setItem(const QString& text) override { r_->item = text; }
    bool cancelRequested() const override { return r_->cancelAt >= 0 && r_->position >= r_->cancelAt; }
    void finish() override { r_->finished = true; }

private:
    std::shared_ptr<ProgressRecord> r_;
};

} // namespace

TestDialogs::~TestDialogs()
{
    if (!verified_)
        verifyAllAnswered();
}

void TestDialogs::answerConfirm(bool yes, const QString& containing)
{
    answers_.push_back({dialogs::Kind::Confirmation, yes, std::nullopt, containing});
    verified_ = false;
}

void TestDialogs::answerInput(std::optional<QString> text, const QString& promptContaining)
{
    answers_.push_back({dialogs::Kind::Input, false, std::move(text), promptContaining});
    verified_ = false;
}

void TestDialogs::cancelProgressAt(int position)
{
    cancelAt_.push_back(position);
    verified_ = false;
}

void TestDialogs::verifyAllAnswered()
{
    verified_ = true;
    for (const Answer& a : answers_)
        ADD_FAILURE() << "Respuesta preparada que nadie pidió: " << str(dialogs::kindName(a.kind))
                      << (a.containing.isEmpty() ? std::string() : " (\"" + str(a.containing) + "\")")
                      << "\nMensajes:\n" << str(dump());
    for (int at : cancelAt_)
        ADD_FAILURE() << "Cancelación preparada en la posición " << at << " de un progreso que no se abrió";
    answers_.clear();
    cancelAt_.clear();
}

QStringList TestDialogs::texts(dialogs::Kind kind) const
{
    QStringList out;
    for (const Message& m : messages_)
        if (m.kind == kind)
            out << m.text;
    return out;
}

void TestDialogs::clear()
{
    messages_.clear();
    progresses_.clear();
}

::testing::AssertionResult TestDialogs::shown(dialogs::Kind kind, const QString& containing) const
{
    for (const Message& m : messages_)
        if (m.kind == kind && m.text.contains(containing))
            return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no se mostró " << str(dialogs::kindName(kind)) << " con \""
                                         << str(containing) << "\"; mensajes:\n" << str(dump());
}

::testing::AssertionResult TestDialogs::shownExactly(dialogs::Kind kind, const QString& text) const
{
    for (const Message& m : messages_)
        if (m.kind == kind && m.text == text)
            return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no se mostró " << str(dialogs::kindName(kind)) << " \"" << str(text)
                                         << "\"; mensajes:\n" << str(dump());
}

::testing::AssertionResult TestDialogs::noMessages() const
{
    for (const Message& m : messages_)
        if (m.kind == dialogs::Kind::Information || m.kind == dialogs::Kind::Warning
            || m.kind == dialogs::Kind::Error || m.kind == dialogs::Kind::Plain)
            return ::testing::AssertionFailure() << "se mostraron mensajes:\n" << str(dump());
    return ::testing::AssertionSuccess();
}

QString TestDialogs::dump() const
{
    if (messages_.empty())
        return QStringLiteral("  (ninguno)");
    QStringList lines;
    for (const Message& m : messages_)
        lines << QStringLiteral("  %1: %2").arg(dialogs::kindName(m.kind), m.text);
    return lines.join(QLatin1Char('\n'));
}

void TestDialogs::show(dialogs::Kind kind, const QString& text)
{
    messages_.push_back({kind, text});
}

std::optional<TestDialogs::Answer> TestDialogs::takeAnswer(dialogs::Kind kind, const QString& asked)
{
    if (answers_.empty() || answers_.front().kind != kind) {
        ADD_FAILURE() << "Pregunta inesperada (" << str(dialogs::kindName(kind)) << "): \"" << str(asked) << "\""
                      << (answers_.empty() ? std::string()
                                           : "; la respuesta preparada siguiente es para "
                                                 + str(dialogs::kindName(answers_.front().kind)));
        return std::nullopt;
    }
    Answer a = answers_.front();
    answers_.pop_front();
    if (!a.containing.isEmpty() && !asked.contains(a.containing))
        ADD_FAILURE() << "Se esperaba una pregunta con \"" << str(a.containing) << "\" y se preguntó \"" << str(asked)
                      << "\"";
    return a;
}

bool TestDialogs::askYesNo(const QString& text, bool)
{
    messages_.push_back({dialogs::Kind::Confirmation, text});
    const auto a = takeAnswer(dialogs::Kind::Confirmation, text);
    return a && a->yes;
}

std::optional<QString> TestDialogs::askText(const QString&, const QString& prompt, const QString&)
{
    messages_.push_back({dialogs::Kind::Input, prompt});
    const auto a = takeAnswer(dialogs::Kind::Input, prompt);
    return a ? a->text : std::nullopt;
}

std::unique_ptr<dialogs::Progress> TestDialogs::startProgress(const QString& caption, int maximum, bool)
{
    auto record = std::make_shared<ProgressRecord>();
    record->caption = caption;
    record->maximum = maximum;
    if (!cancelAt_.empty()) {
        record->cancelAt = cancelAt_.front();
        cancelAt_.pop_front();
    }
    progresses_.push_back(record);
    return std::make_unique<TestProgress>(record);
}

void TestDialogs::showWarningsFile(const QString& path)
{
    messages_.push_back({dialogs::Kind::WarningsFile, path});
}

} // namespace testsupport
