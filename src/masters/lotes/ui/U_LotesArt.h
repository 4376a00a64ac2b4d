#pragma once

#include "masters/lotes/U_Lotes.h"
#include "sales/U_DialogosVentas.h"

#include <QDialog>
#include <QList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace masters {

// "Seleccionar Lote": the lots of a warehouse; Enter, Return or Tab take the current one.
class TSelLotes : public QDialog {
public:
    explicit TSelLotes(QWidget* parent = nullptr);
    void Mostrar(const QList<lotes::LoteBodega>& lotes);  // FormShow
    void BtnaceptarClick();
    void BtncancelarClick();
    QString LoteElegido, FechaElegida;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QTableWidget* DBlotes_;
    QList<lotes::LoteBodega> lotes_;
};

// "Lote de Artículo": the lot of one document line. Exists once per process with the lot dialogs.
class TLotesArt : public QDialog {
public:
    using Entrada = sales::DialogosLotes::EntradaLoteArt;
    using Salida = sales::DialogosLotes::SalidaLoteArt;
    explicit TLotesArt(QWidget* parent = nullptr);

    void FormShow(const Entrada& entrada);
    void BtnaceptarClick();
    void BtnloteClick();
    Salida Resultado() const;

    QString UltimaLineaId;  // the line of the previous showing

protected:
    void done(int r) override;  // FormClose
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool preciosVisibles() const;
    void siguiente(QWidget* desde);
    Entrada entrada_;
    QGroupBox* gdatos_;
    QLabel* lbFecha_;
    QLineEdit *EdNumero_, *edFecha_, *EdPreciovta_, *Edpreciomayor_, *EdDescuento_;
    QPushButton *Btnlote_, *Btnaceptar_;
    QWidget* panelPrecios_;
    TSelLotes* picker_ = nullptr;
};

// "Copiar Lotes/Articulo": splits an unposted document line over the lots typed in its grid.
class TcopLotesArt : public QDialog {
public:
    explicit TcopLotesArt(QWidget* parent = nullptr);
    void FormShow(const QString& lineaId, const QString& nombreArticulo);
    // Enter in the quantity: appends the row typed (or, for an empty row, goes to "Aceptar").
    void InsLotesArt();
    void BtnaceptarClick();
    const QList<lotes::FilaLote>& Filas() const { return filas_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool rechazar(const QString& mensaje, QWidget* foco);
    QString lineaId_;
    bool completo_ = false;
    QList<lotes::FilaLote> filas_;
    QGroupBox* GroupBox1_;
    QLineEdit *EdNumero_, *edFecha_, *EdPreciovta_, *Edpreciomayor_, *EdDescuento_, *edcantidad_;
    QWidget* panelFecha_;
    QWidget* panelPrecios_;
    QPushButton* Btnaceptar_;
    QTableWidget* DBDatos_;
};

// "Lote No. ...": the expiry and the prices of one stock lot.
class TEditarLote : public QDialog {
public:
    explicit TEditarLote(QWidget* parent = nullptr);
    void FormShow(const QString& serialId, const QString& codigoArticulo);
    void BtnAceptarClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QString serialId_, codigo_;
    QLineEdit *Edfecven_, *Edpredetal_, *Edpremay_, *Eddesc_;
    QWidget* panelPrecios_;
    QPushButton* BtnAceptar_;
};

} // namespace masters
