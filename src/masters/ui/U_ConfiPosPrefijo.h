#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QLineEdit;
class QPushButton;

namespace masters {

// "Parámetros de Prefijo": the header and footer lines a prefix prints on point-of-sale invoices
// (TConfiPosPrefijo, base "GFVPRE_") or receipts (TConfiPosPrefijoCar, base "GRCPRE_"), kept as
// settings under DatosEmpresas::LlaveLineaPrefijo.
class TConfiPosPrefijoBase : public QDialog {
public:
    QString Prefijo;  // set by the caller before showing

    QLineEdit* linea(const QString& nombre) const;
    QPushButton* BtnAceptar() const { return aceptar_; }
    QStringList claves() const;  // header keys, then footer keys, of the current prefix

    void FormShow();
    void BtnAceptarClick();
    void BtnCancelarClick() { reject(); }

protected:
    TConfiPosPrefijoBase(const QString& clase, const QString& base, int pies, QWidget* parent);
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QString base_;
    QList<QLineEdit*> lineas_;  // headers 1 to 5, then footers
    QPushButton* aceptar_;
};

class TConfiPosPrefijo : public TConfiPosPrefijoBase {
public:
    explicit TConfiPosPrefijo(QWidget* parent = nullptr);
};

class TConfiPosPrefijoCar : public TConfiPosPrefijoBase {
public:
    explicit TConfiPosPrefijoCar(QWidget* parent = nullptr);
};

} // namespace masters
