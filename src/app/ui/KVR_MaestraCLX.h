#pragma once

#include "ui/DBNavigator.h"
#include "ui/DataGrid.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

namespace app {

// Grid export shared by the master and lookup forms: the grid's column titles in capitals and the
// values of their fields, as a workbook opened on the desktop or, with "GSINEXCEL" = "S", as the
// minimal file under a name the user picks.
void exportarGrid(ui::DataGrid& grid);

// The base of the master-data forms: a grid view and a detail view over one dataset, a filter box
// with a field selector, a navigator, the shared keyboard map, sorting by column and export of the
// grid. It holds no SQL: a descendant binds its dataset, adds its detail edits (EdCampo1, bound to
// the code, first), fills the field selector and extends the handlers below, calling the base ones.
class TfrmMaestra : public QDialog {
public:
    // Services the form needs from the shared services module, wired at start-up.
    struct Entorno {
        // True when the user may not export grids (the denial right of non-administrators).
        std::function<bool()> exportarDenegado;
    };
    static Entorno& entorno();

    explicit TfrmMaestra(QWidget* parent = nullptr);
    ~TfrmMaestra() override;

    // --- controls (object names as the forms and their tests know them)
    QWidget* ScBoxDatos() const { return scBoxDatos_; }
    ui::DataGrid* DBGdDatos() const { return grid_; }
    QLineEdit* EdCampo1() const { return edCampo1_; }
    QWidget* PnBarra() const { return pnBarra_; }
    QToolButton* btnLista() const { return btnLista_; }
    QToolButton* btnExporta() const { return btnExporta_; }
    QLabel* lbltitulo() const { return lbltitulo_; }
    ui::DBNavigator* DBNavigator() const { return navigator_; }
    QLineEdit* EdBuscar() const { return edBuscar_; }
    QComboBox* cboxBuscar() const { return cboxBuscar_; }
    QPushButton* bbtnBuscar() const { return bbtnBuscar_; }
    QPushButton* GridExcel() const { return gridExcel_; }
    QMenu* popMenu() const { return popMenu_; }
    // The detail edits' layout; descendants add their rows below EdCampo1.
    QFormLayout* detalle() const { return detalle_; }
    void setEtiquetaCampo1(const QString& caption);

    // Binds grid, navigator and EdCampo1 to the dataset ("codigo" is EdCampo1's field).
    void enlazar(db::DataSet* dataSet, const QString& codigo);
    db::DataSet* dataSet() const { return ds_; }

    // The panel's edit state: 1 in the grid view and while editing, 0 browsing the detail view.
    int tag() const { return tag_; }
    bool vistaGrid() const;
    bool keyPreview() const { return keyPreview_; }

    // --- handlers; a descendant's handler of the same name calls the base one. F5 to F8 run
    // cboxBuscarClick themselves, so a descendant's selector handler sees every change.
    virtual void FormShow();
    virtual void btnListaClick();
    virtual void DBGdDatosDblClick();
    virtual void DBGdDatosTitleClick(int column);
    virtual bool FormKeyDown(int key, Qt::KeyboardModifiers mods);
    virtual bool FormKeyPress(const QString& text);
    virtual void EdBuscarEnter();
    virtual void EdBuscarExit();
    virtual bool EdBuscarKeyDown(int key, Qt::KeyboardModifiers mods);
    virtual bool Teclas_Comunes(int key, Qt::KeyboardModifiers mods);
    virtual void cboxBuscarClick();
    virtual void bbtnBuscarClick();
    virtual bool DBNavigatorBeforeAction(ui::DBNavigator::Button button);
    virtual void DBNavigatorClick(ui::DBNavigator::Button button);
    virtual void ScBoxDatosEnter();
    virtual void btnExportaClick() {}
    virtual void GridExcelClick();
    virtual void FormClose();
    void btnPrimeroClick() { mover(ui::DBNavigator::First); }
    void btnAnteriorClick() { mover(ui::DBNavigator::Prior); }
    void btnSiguienteClick() { mover(ui::DBNavigator::Next); }
    void btnUltimoClick() { mover(ui::DBNavigator::Last); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    void setKeyPreview(bool on) { keyPreview_ = on; }
    void setTag(int tag) { tag_ = tag; }
    void setBuscarDefault(bool on);
    bool buscarDefault() const;
    bool filtroVacio() const;
    void focoLista();  // the grid in the grid view, the filter box in the detail view

private:
    void mover(ui::DBNavigator::Button b);
    void habilitarBusqueda(bool on);
    bool dentro(QObject* o) const;

    db::DataSet* ds_ = nullptr;
    QWidget* scBoxDatos_;
    ui::DataGrid* grid_;
    QWidget* panelDetalle_;
    QFormLayout* detalle_;
    QLineEdit* edCampo1_;
    QWidget* pnBarra_;
    QToolButton* btnLista_;
    QToolButton* btnimagen_;
    QToolButton* btntemp_;
    QToolButton* btnExporta_;
    QLabel* lblBuscar_;
    QLabel* lbltitulo_;
    ui::DBNavigator* navigator_;
    QLineEdit* edBuscar_;
    QLabel* label2_;
    QComboBox* cboxBuscar_;
    QPushButton* bbtnBuscar_;
    QPushButton* gridExcel_;
    QMenu* popMenu_;
    int tag_ = 1;
    bool keyPreview_ = true;
};

} // namespace app
