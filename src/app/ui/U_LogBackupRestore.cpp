#include "app/ui/U_LogBackupRestore.h"

#include "services/U_GlobalC.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace app {

TLogBackupRestore::TLogBackupRestore(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TLogBackupRestore"));
    setWindowTitle(QStringLiteral("Backup"));
    resize(560, 400);
    lblRuta_ = new QLabel(this);
    lblRuta_->setObjectName(QStringLiteral("lblRuta"));
    lblRuta_->setWordWrap(true);
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("memoLog"));
    memo_->setReadOnly(true);
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    btnCerrar_ = new QPushButton(QStringLiteral("&Cerrar"), this);
    btnCerrar_->setObjectName(QStringLiteral("btnCerrar"));
    connect(btnCerrar_, &QPushButton::clicked, this, &QDialog::accept);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(lblRuta_);
    lay->addWidget(memo_, 1);
    lay->addWidget(btnCerrar_, 0, Qt::AlignRight);
}

void TLogBackupRestore::registrar()
{
    if (!hasGlobalC())
        return;
    GlobalC().MostrarBackupLog = [] {
        static QPointer<TLogBackupRestore> forma;
        if (!forma)
            forma = new TLogBackupRestore(QApplication::activeWindow());
        forma->pendiente_ = true;
        forma->exec();
    };
}

bool TLogBackupRestore::Backup()
{
    TGlobalC& g = GlobalC();
    setWindowTitle(QStringLiteral("Backup"));
    lblRuta_->setText(QStringLiteral("Realizando Copia de Seguridad Automática en: \nServidor: ") + g.Servidor
                      + QStringLiteral("\nRuta: ") + g.ArchivoCopia);
    memo_->clear();
    enCurso_ = true;
    btnCerrar_->setEnabled(false);
    QElapsedTimer reloj;
    reloj.start();
    const bool ok = g.BackupServicio([this, &reloj](const QString& linea) {
        memo_->appendPlainText(linea);
        // keep the list moving while the service works, without repainting for every line
        if (reloj.elapsed() > 100) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            reloj.restart();
        }
    });
    btnCerrar_->setEnabled(true);
    enCurso_ = false;
    if (const std::optional<int> r = std::exchange(cierre_, std::nullopt))
        done(*r);
    return ok;
}

void TLogBackupRestore::finalizarBackup()
{
    if (hasGlobalC())
        GlobalC().FinalizarBackup();
}

void TLogBackupRestore::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (pendiente_) {
        pendiente_ = false;
        QTimer::singleShot(0, this, [this] { Backup(); });
    }
}

void TLogBackupRestore::done(int result)
{
    if (enCurso_) {
        cierre_ = result;  // closes once the service has finished the copy
        return;
    }
    finalizarBackup();
    QDialog::done(result);
}

} // namespace app
