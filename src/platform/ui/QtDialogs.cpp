#include "ui/QtDialogs.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

namespace {

QString titleFor(dialogs::Kind kind)
{
    switch (kind) {
    case dialogs::Kind::Information: return QStringLiteral("Información");
    case dialogs::Kind::Warning: return QStringLiteral("Advertencia");
    case dialogs::Kind::Error: return QStringLiteral("Error");
    case dialogs::Kind::Confirmation: return QStringLiteral("Confirmación");
    default: return QGuiApplication::applicationDisplayName();
    }
}

QMessageBox::Icon iconFor(dialogs::Kind kind)
{
    switch (kind) {
    case dialogs::Kind::Information: return QMessageBox::Information;
    case dialogs::Kind::Warning: return QMessageBox::Warning;
    case dialogs::Kind::Error: return QMessageBox::Critical;
    case dialogs::Kind::Confirmation: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
    }
}

} // namespace

void QtDialogs::show(dialogs::Kind kind, const QString& text)
{
    QMessageBox box(iconFor(kind), titleFor(kind), text, QMessageBox::NoButton, QApplication::activeWindow());
    box.setObjectName(QStringLiteral("MensajeDlg"));
    QPushButton* ok = box.addButton(QMessageBox::Ok);
    ok->setText(QStringLiteral("Aceptar"));
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

bool QtDialogs::askYesNo(const QString& text, bool yesByDefault)
{
    QMessageBox box(QMessageBox::Question, titleFor(dialogs::Kind::Confirmation), text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("MensajeDlg"));
    QPushButton* yes = box.addButton(QMessageBox::Yes);
    yes->setText(QStringLiteral("Sí"));
    QPushButton* no = box.addButton(QMessageBox::No);
    no->setText(QStringLiteral("No"));
    box.setDefaultButton(yesByDefault ? yes : no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

std::optional<QString> QtDialogs::askText(const QString& caption, const QString& prompt, const QString& defaultText)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("InputDlg"));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    dialog.setOkButtonText(QStringLiteral("Aceptar"));
    dialog.setCancelButtonText(QStringLiteral("Cancelar"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::unique_ptr<dialogs::Progress> QtDialogs::startProgress(const QString& caption, int maximum, bool cancellable)
{
    auto dialog = std::make_unique<ProgressDialog>(caption, maximum, cancellable, QApplication::activeWindow());
    dialog->show();
    QCoreApplication::processEvents();
    return dialog;
}

void QtDialogs::showWarningsFile(const QString& path)
{
    auto* viewer = new WarningsViewer(path, QApplication::activeWindow());
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->show();
}

ProgressDialog::ProgressDialog(const QString& caption, int maximum, bool cancellable, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("TProgreso"));
    setWindowTitle(caption);
    lblMensaje_ = new QLabel(QStringLiteral("Mensaje de Progreso"), this);
    lblMensaje_->setObjectName(QStringLiteral("lblMensaje"));
    lblMensaje_->setWordWrap(true);
    lblItem_ = new QLabel(QStringLiteral("Un momento..."), this);
    lblItem_->setObjectName(QStringLiteral("lblItem"));
    barprogreso_ = new QProgressBar(this);
    barprogreso_->setObjectName(QStringLiteral("barprogreso"));
    barprogreso_->setRange(0, qMax(0, maximum));
    barprogreso_->setValue(0);
    btnCancelar_ = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar_->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar_->setVisible(cancellable);
    QObject::connect(btnCancelar_, &QPushButton::clicked, this, [this] { cancelled_ = true; });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblMensaje_);
    layout->addWidget(lblItem_);
    layout->addWidget(barprogreso_);
    layout->addWidget(btnCancelar_, 0, Qt::AlignRight);
    setMinimumWidth(420);
    refreshStep_ = dialogs::progressRefreshStep(maximum);
}

void ProgressDialog::setMaximum(int maximum)
{
    barprogreso_->setRange(0, qMax(0, maximum));
    refreshStep_ = dialogs::progressRefreshStep(maximum);
}

int ProgressDialog::maximum() const
{
    return barprogreso_->maximum();
}

void ProgressDialog::setPosition(int position)
{
    barprogreso_->setValue(qMin(position, barprogreso_->maximum()));
    if (refreshStep_ != 0 && position % refreshStep_ == 0)
        refresh();
}

int ProgressDialog::position() const
{
    return barprogreso_->value();
}

void ProgressDialog::setMessage(const QString& text)
{
    lblMensaje_->setText(text);
    refresh();
}

void ProgressDialog::setItem(const QString& text)
{
    lblItem_->setText(text);
    refresh();
}

bool ProgressDialog::cancelRequested() const
{
    return cancelled_;
}

void ProgressDialog::finish()
{
    close();
}

void ProgressDialog::refresh()
{
    ++refreshes_;
    repaint();
    // Lets the cancel button and the window system be heard during a long loop.
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
}

// The warnings file shown at the end of a process (in place of the desktop text editor); the
// window of warning lines collected while working is the application's TLogAdvertencias.
WarningsViewer::WarningsViewer(const QString& path, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("VisorAdvertencias"));
    setWindowTitle(QStringLiteral("Mensajes de Advertencias"));
    auto* group = new QGroupBox(QStringLiteral("Salidas"), this);
    memoLog_ = new QPlainTextEdit(group);
    memoLog_->setObjectName(QStringLiteral("memoLog"));
    memoLog_->setReadOnly(true);
    memoLog_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(memoLog_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    resize(640, 420);

    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        memoLog_->setPlainText(QString::fromUtf8(file.readAll()));
}

} // namespace ui
