#pragma once

#include "industry/HistoMedidor.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace industry {

// "Historial de Medidor": the date and reason of a subscriber's meter change, asked while the third
// party is saved. Cancel records nothing; the third party is saved either way.
class THistoMedidor : public QDialog {
public:
    explicit THistoMedidor(QWidget* parent = nullptr);

    // The subscriber and the meter of the record being saved.
    void Preparar(const CambioMedidor& c);

    void FormShow();
    void EdMotivoExit();
    void BtnmotivoClick();
    void BtnAceptarClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    CambioMedidor cambio_;
    QLabel* lblinformativo_;
    QLineEdit* EdtFecha_;
    QLineEdit* EdMotivo_;
    QToolButton* Btnmotivo_;
    QLabel* lblmotivo_;
    QPushButton* BtnAceptar_;
    QPushButton* Btncancelar_;
};

} // namespace industry
