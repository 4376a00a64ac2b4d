#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

// "Seleccion de Empresa": shows the company on which DatosC().TEmpresas stands and opens it.
// GlobalC().SalirPrograma stays raised unless a company was opened.
class TSelEmpresaSig : public QDialog {
    Q_OBJECT
public:
    explicit TSelEmpresaSig(QWidget* parent = nullptr);

    // A path longer than 38 characters keeps its first folder and its file name.
    static QString acortarRuta(const QString& path);

    QLabel* lblNombre;
    QLabel* lblnit;
    QLabel* lblrepres;
    QLabel* lblanofis;
    QLabel* lblArchivo;
    QLabel* lblServidor;
    QLabel* lbVersion;
    QLabel* Label2;
    QLabel* lblFechaAct;
    QPushButton* btnAbrir;
    QPushButton* btnListado;
    QPushButton* btnSalir;

public slots:
    void btnAbrirClick();
    void btnListadoClick();
    void btnSalirClick();
    void FormActivate();

protected:
    void showEvent(QShowEvent* e) override;
};

// The list of companies; picking one moves DatosC().TEmpresas to it.
class TfrmListEmpresas : public QDialog {
    Q_OBJECT
public:
    explicit TfrmListEmpresas(QWidget* parent = nullptr);
    QTableWidget* DBGrid;
    QPushButton* btnExporta;

public slots:
    void btnExportaClick();
};
