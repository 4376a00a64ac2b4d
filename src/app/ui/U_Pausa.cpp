#include "app/ui/U_Pausa.h"

#include <QTimer>

namespace app {

TPausa::TPausa(QWidget* parent) : QDialog(parent, Qt::Tool), timer_(new QTimer(this))
{
    setObjectName(QStringLiteral("TPausa"));
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(1);
    connect(timer_, &QTimer::timeout, this, [this] {
        timer_->stop();
        accept();
    });
}

void TPausa::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    timer_->start();
}

} // namespace app
