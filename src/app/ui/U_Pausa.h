#pragma once

#include <QDialog>

class QTimer;

namespace app {

// A window that closes itself at the first tick of its timer: showing it modally lets the event
// loop run once (pending paints, queued work) before the caller goes on.
class TPausa : public QDialog {
public:
    explicit TPausa(QWidget* parent = nullptr);
    QTimer* Timer1() const { return timer_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTimer* timer_;
};

} // namespace app
