#pragma once

#include <QDialog>
#include <QVariant>

class QLabel;

namespace masters {

// "Concepto por Clasificación": the accounts and treasury codes of one concept per subscriber
// use class, saved on their own into the concept's CONCEPTOSELF row.
class TConcxClasificacion : public QDialog {
public:
    explicit TConcxClasificacion(QWidget* parent = nullptr);

    // Loads the concept's values and shows the dialog modally.
    void Abrir(const QVariant& concid, const QString& codigo);
    // Loads the concept's values (FormShow) without showing.
    void Cargar(const QVariant& concid, const QString& codigo);
    void btnAceptarClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void picker(const QString& control);
    QVariant concid_;
    QLabel* lblCodConcepto_ = nullptr;
};

} // namespace masters
