#pragma once

#include <QDialog>
#include <functional>

class QPlainTextEdit;

namespace app {

// Editor of a long text field. A period typed after an observation code (a period and one to
// three characters at the end of the text) first replaces the code by the observation's text.
class TfrmMemoEdit : public QDialog {
public:
    // The text with its trailing observation code expanded, or empty when there is no such code
    // (the shared services module's lookup of item observations), wired at start-up.
    static std::function<QString(const QString&)>& expandirObservacion();

    explicit TfrmMemoEdit(QWidget* parent = nullptr);
    QPlainTextEdit* Memo1() const { return memo_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QPlainTextEdit* memo_;
};

} // namespace app
