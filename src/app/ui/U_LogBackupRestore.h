#pragma once

#include <QDialog>

#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace app {

// The log of a backup through the database service: the automatic copy at company opening shows
// it modally, it runs the backup of TGlobalC.BDCopia into TGlobalC.ArchivoCopia listing the
// service's lines, and on closing reconnects the company (finalizarBackup).
class TLogBackupRestore : public QDialog {
public:
    explicit TLogBackupRestore(QWidget* parent = nullptr);

    // Installs the form behind TGlobalC.MostrarBackupLog: made on first use, shown modally.
    static void registrar();

    // Titles the form for the automatic copy and runs the backup; true when it succeeded.
    bool Backup();
    void finalizarBackup();

    QLabel* lblRuta() const { return lblRuta_; }
    QPlainTextEdit* memoLog() const { return memo_; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    QLabel* lblRuta_;
    QPlainTextEdit* memo_;
    QPushButton* btnCerrar_;
    bool pendiente_ = false;
    bool enCurso_ = false;
    std::optional<int> cierre_;  // a close asked for while the service was writing
};

} // namespace app
