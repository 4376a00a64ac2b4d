#pragma once

#include "dialogs/Dialogs.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace ui {

// Messages on screen: modal message boxes with Spanish buttons; questions preselect No unless the
// caller asks otherwise, and Escape answers No.
class QtDialogs : public dialogs::Dialogs {
public:
    void showWarningsFile(const QString& path) override;

protected:
    void show(dialogs::Kind kind, const QString& text) override;
    bool askYesNo(const QString& text, bool yesByDefault) override;
    std::optional<QString> askText(const QString& caption, const QString& prompt, const QString& defaultText) override;
    std::unique_ptr<dialogs::Progress> startProgress(const QString& caption, int maximum, bool cancellable) override;
};

// The progress window of long processes ("TProgreso"). It refreshes itself once per hundredth of
// the work, and whenever its texts change, so a long loop stays cheap and still looks alive.
class ProgressDialog : public QDialog, public dialogs::Progress {
public:
    ProgressDialog(const QString& caption, int maximum, bool cancellable, QWidget* parent = nullptr);

    void setMaximum(int maximum) override;
    int maximum() const override;
    void setPosition(int position) override;
    int position() const override;
    void setMessage(const QString& text) override;
    void setItem(const QString& text) override;
    bool cancelRequested() const override;
    void finish() override;

    // Refreshes done by the dialog itself since it was opened.
    int refreshCount() const { return refreshes_; }

private:
    void refresh();

    QLabel* lblMensaje_;
    QLabel* lblItem_;
    QProgressBar* barprogreso_;
    QPushButton* btnCancelar_;
    int refreshStep_ = 0;
    int refreshes_ = 0;
    bool cancelled_ = false;
};

// Shows a warnings file ("Mensajes de Advertencias") without blocking the caller.
class WarningsViewer : public QDialog {
public:
    explicit WarningsViewer(const QString& path, QWidget* parent = nullptr);

private:
    QPlainTextEdit* memoLog_;
};

} // namespace ui
