#include "app/ui/U_FrmMemoEdit.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

namespace app {

std::function<QString(const QString&)>& TfrmMemoEdit::expandirObservacion()
{
    static std::function<QString(const QString&)> f;
    return f;
}

TfrmMemoEdit::TfrmMemoEdit(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmMemoEdit"));
    setWindowTitle(QStringLiteral("Editar Campo"));
    resize(480, 320);
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("Memo1"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(memo_);
    memo_->installEventFilter(this);
}

void TfrmMemoEdit::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    memo_->setFocus();
}

bool TfrmMemoEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != memo_ || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    if (k->text() == QLatin1String(".") && expandirObservacion()) {
        const QString nuevo = expandirObservacion()(memo_->toPlainText());
        if (!nuevo.isEmpty()) {
            memo_->setPlainText(nuevo);
            memo_->moveCursor(QTextCursor::End);
        }
    }
    return false;  // the period itself is typed as usual
}

} // namespace app
