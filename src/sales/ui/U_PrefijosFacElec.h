#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QLabel;
class QPushButton;

// "Prefijos FEL": moves a sale over the 5 UVT cap to an electronic-invoicing prefix. The caller
// sets IdFactura, shows it modally and reads Resultado ("S" when the sale was moved).
class TPrefijosFacElec : public QDialog {
    Q_OBJECT
public:
    explicit TPrefijosFacElec(QWidget* parent = nullptr);

    QString IdFactura;
    QString Resultado;

    QLineEdit* EdPrefijo;
    QPushButton* btnPrefijo;
    QLabel* LbNomArt;
    QPushButton* BtnAceptar;

public slots:
    void btnPrefijoClick();
    void BtnAceptarClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
};

namespace sales {
// Installs the dialog as the data module's prefix dialog (made on first use and kept).
void instalarPrefijosFacElec();
}
