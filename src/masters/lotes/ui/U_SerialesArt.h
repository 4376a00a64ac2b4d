#pragma once

#include "masters/lotes/U_Seriales.h"
#include "sales/U_DialogosVentas.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QWidget;

namespace masters {

// "Seleccionar Seriales": a check list of the serials in stock.
class TSelSeriales : public QDialog {
public:
    explicit TSelSeriales(QWidget* parent = nullptr);
    void FormShow(const QString& codigoArticulo, const QStringList& serials);
    void BtnaceptarClick();
    QString SerialesElegidos;
    QListWidget* cklista() const { return cklista_; }

private:
    QListWidget* cklista_;
};

class TSerialesArt;

// "Importar Seriales desde Excel": the serials of column A of a spreadsheet into the serial dialog.
class TImportarSeriales : public QDialog {
public:
    explicit TImportarSeriales(TSerialesArt* serialesArt, QWidget* parent = nullptr);
    void btnImportarClick();
    void btnDirecClick();
    void btninfoClick();

private:
    TSerialesArt* serialesArt_;
    QLineEdit* EdArchivo_;
    QCheckBox* chkChkTitulos_;
};

// "Seriales Artículo": the serials of one document line. Exists once per process with the lot dialogs.
class TSerialesArt : public QDialog {
public:
    using Entrada = sales::DialogosLotes::EntradaSerialesArt;
    explicit TSerialesArt(QWidget* parent = nullptr);

    void FormShow(const Entrada& entrada);
    void BtnaceptarClick();
    void BtncancelarClick();
    void btnEliminarClick();
    void SeleccionarClick();
    void btnImportarClick();
    // Adds the entry typed in the serial (and pack and phone) edits.
    void insertarseriales();
    // Enter in the serial, pack and phone edits.
    void EdNroSerialEnter();
    void EdPackEnter();
    void edlineatelEnter();

    QString edseriales() const { return edseriales_; }
    bool aceptado() const { return aceptado_; }
    seriales::ListaSeriales& lista() { return lista_; }
    void refrescar();  // the grid and lbcantidad from the rows

    QString UltimaLineaId, UltimosSeriales;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool conPack() const;
    bool conTelefono() const;
    // The stock lookup of the typed serial: "" when there is none (after the warning).
    bool buscarEnExistencia(bool conCelular);
    void agregarSiNuevo(const QString& serial);
    Entrada entrada_;
    QString edseriales_;
    QString textoInicial_;
    bool aceptado_ = false;
    bool soloLectura_ = false;
    seriales::ListaSeriales lista_;
    QTableWidget* DBGrid1_;
    QLineEdit *EdNroSerial_, *EdPack_, *edlineatel_;
    QWidget *panelPack_, *panelTel_;
    QLabel* lbcantidad_;
    QPushButton *btnSeleccionar_, *btnEliminar_, *btnImportar_;
    TSelSeriales* picker_ = nullptr;
    TImportarSeriales* importar_ = nullptr;
};

// "Seriales por Bodega" / "Lotes por Bodega": the serials or lots of an item per warehouse.
class TSerialxBod : public QDialog {
public:
    explicit TSerialxBod(QWidget* parent = nullptr);
    void FormShow(const QString& matid);
    void btnBuscarClick();
    void Siguiente(int paso);  // previous (-1) and next (+1) search results
    QTableWidget* DBGdDatos() const { return DBGdDatos_; }
    // Enter on a row: the lot edit (lots) or the phone number (serials with packs).
    void EnterFila();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool ir(const QString& serial);
    QString matid_, codigo_, tipo_;
    QList<seriales::FilaSerialBodega> filas_;
    QList<QPair<QString, QString>> hallados_;
    int actual_ = 0;
    QLabel *lbArticulo_, *lbNombre_, *lbiva_;
    QWidget* pnbuscar_;
    QLineEdit* Edbuscar_;
    QTableWidget* DBGdDatos_;
};

} // namespace masters
