#pragma once

#include "ui/DBNavigator.h"
#include "ui/DataGrid.h"
#include "ui/KeyMap.h"

#include <QDialog>
#include <QStyle>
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

// One list-and-detail mechanism of the base forms: a view switch (btnLista, with its picture and
// hint swapped with the hidden btnimagen through btntemp), a filter box, a field selector, a search
// button and a navigator, over a panel holding the grid and the detail edits, the first of them
// bound to the code. The master form has one; the document form one for the header and one for the
// lines. Each form lays out its own toolbar from these controls and keeps its own handlers.
struct ListaDetalle {
    // Object names of the controls (the forms' tests find them by name).
    struct Nombres {
        const char* scBox;
        const char* grid;
        const char* panelDetalle;
        const char* campo1;
        const char* barra;
        const char* btnLista;
        const char* btnimagen;
        const char* btntemp;
        const char* lblBuscar;
        const char* edBuscar;
        const char* lblPor;
        const char* cboxBuscar;
        const char* bbtnBuscar;
        const char* navigator;
        const char* captionBuscar;
    };
    // Makes the controls as children of parent: the toolbar panel (empty, for the form to lay out)
    // and the data panel with the grid shown and the detail panel hidden.
    void crear(QWidget* parent, const Nombres& n);

    void enlazar(db::DataSet* dataSet, const QString& codigo);
    bool vistaGrid() const;
    bool filtroVacio() const;            // the filter box holds nothing after trimming
    bool editando() const;               // the dataset inserts or edits
    void intercambiarBoton();            // btnLista shows the view it leads to
    void mostrarGrid(bool grid);         // the grid or the detail panel
    void habilitarBusqueda(bool on);     // filter box, selector, search button, view switch
    void focoLista();                    // the grid in the grid view, the filter box in the detail view
    void ordenarPorColumna(int column);  // sorts by the field under a grid title; others keep the order
    // A typed character that starts a filter: into the filter box, focused, caret at its end (grid view only).
    bool iniciarFiltro(const QString& text);
    // A key of the shared map run on this list: not one of its keys, a move of the record, or an action.
    enum class Tecla { Ninguna, Movimiento, Accion };
    // The navigator's keys and F5 to F8 (the field selector, then `selectorClick`).
    Tecla ejecutarTecla(ui::keys::Action a, const std::function<void()>& selectorClick);

    db::DataSet* ds = nullptr;
    QWidget* scBox = nullptr;
    ui::DataGrid* grid = nullptr;
    QWidget* panelDetalle = nullptr;
    QFormLayout* detalle = nullptr;
    QLineEdit* campo1 = nullptr;
    QWidget* barra = nullptr;
    QToolButton* btnLista = nullptr;
    QToolButton* btnimagen = nullptr;
    QToolButton* btntemp = nullptr;
    QLabel* lblBuscar = nullptr;
    QLineEdit* edBuscar = nullptr;
    QLabel* lblPor = nullptr;
    QComboBox* cboxBuscar = nullptr;
    QPushButton* bbtnBuscar = nullptr;
    ui::DBNavigator* navigator = nullptr;
    // The panel's edit state: 1 in the grid view and while editing, 0 browsing the detail view.
    int tag = 1;
};

// Small helpers for the base forms' toolbars.
QToolButton* botonBarra(QWidget* parent, const char* name, const QString& hint, QStyle::StandardPixmap icon);
QLabel* etiquetaBarra(QWidget* parent, const char* name, const QString& text);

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
    QWidget* ScBoxDatos() const { return ld_.scBox; }
    ui::DataGrid* DBGdDatos() const { return ld_.grid; }
    QLineEdit* EdCampo1() const { return ld_.campo1; }
    QWidget* PnBarra() const { return ld_.barra; }
    QToolButton* btnLista() const { return ld_.btnLista; }
    QToolButton* btnExporta() const { return btnExporta_; }
    QLabel* lbltitulo() const { return lbltitulo_; }
    ui::DBNavigator* DBNavigator() const { return ld_.navigator; }
    QLineEdit* EdBuscar() const { return ld_.edBuscar; }
    QComboBox* cboxBuscar() const { return ld_.cboxBuscar; }
    QPushButton* bbtnBuscar() const { return ld_.bbtnBuscar; }
    QPushButton* GridExcel() const { return gridExcel_; }
    QMenu* popMenu() const { return popMenu_; }
    // The detail edits' layout; descendants add their rows below EdCampo1.
    QFormLayout* detalle() const { return ld_.detalle; }
    void setEtiquetaCampo1(const QString& caption);

    // Binds grid, navigator and EdCampo1 to the dataset ("codigo" is EdCampo1's field).
    void enlazar(db::DataSet* dataSet, const QString& codigo);
    db::DataSet* dataSet() const { return ld_.ds; }

    // The panel's edit state: 1 in the grid view and while editing, 0 browsing the detail view.
    int tag() const { return ld_.tag; }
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
    void setTag(int tag) { ld_.tag = tag; }
    void setBuscarDefault(bool on);
    bool buscarDefault() const;
    bool filtroVacio() const;
    void focoLista();  // the grid in the grid view, the filter box in the detail view

private:
    void mover(ui::DBNavigator::Button b);
    bool dentro(QObject* o) const;

    // After a post whose change the database refused: the reason shown and the record put back in
    // edit with what was typed; a cancel then drops the refused change.
    bool rechazoTrasGrabar();
    // Return in the detail edits: the next edit, or the post from the last one.
    bool siguienteCampo();

    ListaDetalle ld_;
    QString rechazo_;          // reason of the refusal of the last apply, in Spanish
    bool rechazoPendiente_ = false;  // the record in edit holds a change the database refused
    QToolButton* btnExporta_;
    QLabel* lbltitulo_;
    QPushButton* gridExcel_;
    QMenu* popMenu_;
    bool keyPreview_ = true;
};

} // namespace app
