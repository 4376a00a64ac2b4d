#pragma once

class QLineEdit;

namespace ui {

// The edit shows capitals whatever is typed, keeping the caret where it was.
void forceUpperCase(QLineEdit* edit);

} // namespace ui
