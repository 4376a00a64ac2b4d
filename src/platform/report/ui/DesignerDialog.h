#pragma once

#include "report/Engine.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPlainTextEdit;

namespace report {

// The template editor: the XML text, a check of its syntax and a preview on the report's data.
// Opened only for users with the designer right; the caller checks it.
class DesignerDialog : public QDialog {
public:
    // `run` prepares the report from an edited template (the caller binds its data and variables).
    DesignerDialog(const QString& path, std::function<PreparedReport(const Template&)> run, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& xml);
    // Parses and, when it parses, previews the first page; the outcome is shown under the editor.
    bool check();
    // Writes the text back to the file when it parses.
    bool save();
    QString status() const;

private:
    QString path_;
    std::function<PreparedReport(const Template&)> run_;
    QPlainTextEdit* editor_;
    QLabel* status_;
    QLabel* preview_;
};

} // namespace report
