#include "app/ui/U_Progreso.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QStyle>

namespace app {

TProgreso::TProgreso(QWidget* parent, int maximum, bool cancelable)
    : ui::ProgressDialog(titulo(), maximum, cancelable, parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgProgreso"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(32, 32));
    if (layout())
        layout()->addWidget(picture);
}

void TProgreso::showEvent(QShowEvent* event)
{
    ui::ProgressDialog::showEvent(event);
    // centred on the desktop
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        move(r.center() - rect().center());
    }
}

} // namespace app
