#pragma once

#include "ui/QtDialogs.h"

namespace app {

// The progress window of long processes: what the process does, the current item, the bar and
// an optional cancel button. It redraws itself once per hundredth of the work only, so a loop of
// many steps is not slowed down by painting.
class TProgreso : public ui::ProgressDialog {
public:
    explicit TProgreso(QWidget* parent = nullptr, int maximum = 0, bool cancelable = false);

    static QString titulo() { return QStringLiteral("Videvor Eradazud Avivedade - KVR"); }

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace app
