#pragma once

#include "masters/lotes/U_PreciosVista.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QTableWidget;
class QTabWidget;

namespace db {
class DataSet;
}

namespace masters {

// "Precios de Venta al Público".
class TfrmPVP : public QDialog {
public:
    explicit TfrmPVP(QWidget* parent = nullptr);
    void Mostrar(const precios::DatosPVP& d);  // FormShow
    QString Etiqueta(const QString& nombre) const;
};

// The profit percentages of an item at the current branch.
class TPorUtilArt : public QDialog {
public:
    explicit TPorUtilArt(QWidget* parent = nullptr);
    void FormShow(const QString& matid);
    QString Etiqueta(const QString& nombre) const;
};

// "Totales por Mes": the two pages of monthly entries, issues and balances.
class TTotalesMes : public QDialog {
public:
    explicit TTotalesMes(QWidget* parent = nullptr);
    // After CargarTotalesMes; `bodega` "code - name", or "" for all warehouses ("TODAS").
    void Mostrar(const QString& matid, const QString& bodega);
    QTableWidget* pagina(int i) const;  // 0 current branch, 1 all branches

private:
    void llenar(QTableWidget* t, db::DataSet& ds);
    QLabel *lbArticulo_, *lbBodega_, *lbTodas_;
    QTableWidget *sucursal_, *todas_;
};

// "Bodega": the minimum and maximum stock of the item in one warehouse of the branch.
class TExisminmaxbod : public QDialog {
public:
    explicit TExisminmaxbod(QWidget* parent = nullptr);
    void FormShow(const QString& matid, const QString& bodid, const QString& nombreBodega);
    void BtnaceptarClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QString matid_, bodid_;
    QLabel* total_;
    QLineEdit *minima_, *maxima_;
};

// "Existencia por Bodega" (and, remote, "Existencia por Bodega Remota").
class TExisteBodega : public QDialog {
public:
    explicit TExisteBodega(bool remota = false, QWidget* parent = nullptr);
    // After CargarExistenciaBodegas / CargarExistenciaRemota.
    void Mostrar(const QString& matid);
    QTableWidget* DBGdDatos() const { return grid_; }
    void TotalesMesClick();
    void MinMaxClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool remota_;
    QString matid_;
    QLabel *lbArticulo_, *lbNombre_;
    QTableWidget* grid_;
};

// "Saldo Disponible".
class TSaldoDispArt : public QDialog {
public:
    explicit TSaldoDispArt(QWidget* parent = nullptr);
    void FormShow(const QString& matid);
    QTableWidget* tabla() const { return tabla_; }

private:
    QTableWidget* tabla_;
};

} // namespace masters
