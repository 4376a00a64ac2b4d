#pragma once

#include "masters/lotes/U_Lotes.h"
#include "masters/lotes/U_TallasColores.h"
#include "masters/ui/MaestraPatron.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QTableWidget;

namespace masters {

// "Tallas": the sizes, also the size picker.
class TTallas : public TMaestraPatron {
public:
    static DescriptorMaestra descriptor();
    explicit TTallas(QWidget* parent = nullptr);
    void cboxBuscarClick() override;
    void DBNavigatorClick(ui::DBNavigator::Button b) override;
};

// "Colores": the colours, also the colour picker.
class TColoresFac : public TMaestraPatron {
public:
    static DescriptorMaestra descriptor();
    explicit TColoresFac(QWidget* parent = nullptr);
    void cboxBuscarClick() override;
    void DBNavigatorClick(ui::DBNavigator::Button b) override;
};

// "Seleccionar Colores".
class TSelColores : public QDialog {
public:
    explicit TSelColores(QWidget* parent = nullptr);
    void FormShow();  // every colour
    void BtnaceptarClick();
    QString ColoresElegidos;
    QListWidget* cklista() const { return cklista_; }

private:
    QListWidget* cklista_;
};

// "Copiar Articulo como...": the size and colour lists from which the item form makes the variants.
class TCopiarTallaColor : public QDialog {
public:
    explicit TCopiarTallaColor(QWidget* parent = nullptr);
    void FormShow(const QString& matid, bool desdeArticulo);
    void btnAceptarClick();
    void ColoresClick();
    bool Aceptado = false;
    QString Tallas() const;
    QString Colores() const;

private:
    QString matid_;
    bool desdeArticulo_ = false;
    QLineEdit *EdTallas_, *edcolores_;
};

// "Copiar Talla/Color": splits an unposted document line over the sizes and colours of its grid.
class TCopTallaColor : public QDialog {
public:
    explicit TCopTallaColor(QWidget* parent = nullptr);
    void FormShow(const QString& lineaId, const QString& nombreArticulo, const QString& unidad);
    bool Ins_TallaColor();
    void BtnaceptarClick();
    int Filas() const { return int(filas_.size()); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void elegir(QLineEdit* e, bool talla);
    QString lineaId_;
    QList<lotes::FilaLote> filas_;
    QLineEdit *Edtalla_, *Edcolor_, *Edcantidad_, *edcodbarra_;
    QLabel *Lbtalla_, *Lbcolor_, *lbund_;
    QTableWidget* DBDatos_;
};

// "Talla/Color por bodega": the combinations of an item with their balance and barcodes.
class TTallaColorxBod : public QDialog {
public:
    explicit TTallaColorxBod(QWidget* parent = nullptr);
    void Mostrar(const QString& matid);      // the item form's current item
    void MostrarMAtid(const QString& matid); // any item (document dialogs)
    void BtnbuscarClick();
    QTableWidget* DBGdDatos() const { return DBGdDatos_; }
    QString Elegido;  // the NROSERIAL taken with Tab

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void llenar(const QList<tallas::FilaTallaColor>& filas);
    QString matid_;
    QList<tallas::FilaTallaColor> filas_;
    QWidget *cabecera_, *filtro_;
    QLabel *lbArticulo_, *lbNombre_, *lbiva_;
    QLineEdit *Edtalla_, *Edcolor_;
    QTableWidget* DBGdDatos_;
};

} // namespace masters
