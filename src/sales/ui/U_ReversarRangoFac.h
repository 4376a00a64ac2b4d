#pragma once

#include <QDialog>

class QLineEdit;

namespace sales {

// "Reversar Rango de Facturas": the filters of a batch reversal of posted sales invoices.
class TReversarRangoFac : public QDialog {
public:
    explicit TReversarRangoFac(QWidget* parent = nullptr);
    // Validates the filters and reverses the range; the dialog closes when no invoice was skipped.
    void btnAceptarClick();

private:
    QLineEdit* campo(const char* nombre) const;
};

} // namespace sales
