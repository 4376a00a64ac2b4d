#pragma once

#include "db/DataSet.h"

#include <QObject>
#include <QString>
#include <functional>

class QComboBox;
class QLineEdit;
class QToolButton;
class QWidget;

namespace ui {
class DataGrid;
class DBNavigator;
}

namespace sales {

// The list/detail frame of a detail page of the sales invoice form (payment forms, withholding
// concepts): a list button toggling the grid and the editor, a search box locating a line by the
// code of its master, and the page's keys.
class MarcoDetalleVenta : public QObject, protected db::DataSetObserver {
public:
    struct Piezas {
        QWidget* barra = nullptr;  // the page's bar, which gets the search controls
        QWidget* editor = nullptr;
        ui::DataGrid* grilla = nullptr;
        ui::DBNavigator* navegador = nullptr;
        db::DataSet* lineas = nullptr;
        QString sufijo;        // "De1", "De2": names of the search controls
        QString campoBusqueda; // caption of the search field
        // The line's key field and the lookup of a code's key ("" when unknown).
        QString campoLlave;
        std::function<QString(const QString& codigo)> llaveDeCodigo;
        std::function<void()> mostrarEditor;  // the editor display of the current line
        // The line left edit or insert state without the navigator's own end (a save rule that
        // wrote the line itself and abandoned the post).
        std::function<void()> alTerminarEdicion;
    };
    MarcoDetalleVenta(QObject* padre, const Piezas& piezas);
    ~MarcoDetalleVenta() override;

    bool vistaLista() const { return lista_; }
    void BtnListaClick();
    void BBtnBuscarClick();
    // After the page navigator acted: Insert or Edit show the editor and lock the search.
    void DespuesDeAccion(bool editando);
    QLineEdit* buscar() const { return buscar_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void stateChanged(db::DataSet& ds) override;
    void dataSetDestroyed(db::DataSet&) override { p_.lineas = nullptr; }

private:
    bool teclasComunes(int tecla);
    void mostrarVista();

    Piezas p_;
    QLineEdit* buscar_ = nullptr;
    QComboBox* campo_ = nullptr;
    QToolButton* botonBuscar_ = nullptr;
    QToolButton* botonLista_ = nullptr;
    bool lista_ = true;
    bool editando_ = false;
};

} // namespace sales
