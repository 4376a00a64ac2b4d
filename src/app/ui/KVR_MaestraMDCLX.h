#pragma once

#include "app/ui/KVR_MaestraCLX.h"

#include <QWidget>
#include <functional>

class QMdiArea;
class QTabWidget;
class QVBoxLayout;

namespace sheet {
class Writer;
}

namespace app {

// The base of the document forms: a header and its lines, each with the list-and-detail mechanism
// of the master forms (grid and detail edits, search box, field selector, navigator), a period
// selector for the header list and a panel for the document buttons. It opens as a child window of
// the main form and Escape never closes it. A descendant binds the header and lines datasets, fills
// the selectors, adds its detail edits (EdCampo1 and EdCampo1De first) and buttons, and extends the
// handlers below, calling the base ones.
class TfrmMaestraMD : public QWidget {
public:
    // Services the form needs from the main form, wired at start-up.
    struct Entorno {
        // The main form's area for child windows; none shows the form as a window of its own.
        std::function<QMdiArea*()> areaMdi;
    };
    static Entorno& entorno();

    // Entries of the period selector: all periods first, the current one second.
    enum { TodosLosPeriodos = 0, PeriodoActual = 1 };

    explicit TfrmMaestraMD(QWidget* parent = nullptr);
    ~TfrmMaestraMD() override;

    // Shows the form as a child window of the main form (or alone when there is no area).
    void Mostrar();

    // --- header controls
    QWidget* PnBarra() const { return cab_.barra; }
    QWidget* ScBoxDatos() const { return cab_.scBox; }
    ui::DataGrid* DBGdDatos() const { return cab_.grid; }
    QLineEdit* EdCampo1() const { return cab_.campo1; }
    QToolButton* btnLista() const { return cab_.btnLista; }
    QLineEdit* EdBuscar() const { return cab_.edBuscar; }
    QComboBox* cboxBuscar() const { return cab_.cboxBuscar; }
    QPushButton* bbtnBuscar() const { return cab_.bbtnBuscar; }
    ui::DBNavigator* DBNavigator() const { return cab_.navigator; }
    QComboBox* cboxPeriodo() const { return cboxPeriodo_; }
    QPushButton* btnGridExcel() const { return btnGridExcel_; }
    QLabel* lbltitulo() const { return lbltitulo_; }
    QMenu* Popmenu() const { return popmenu_; }
    QFormLayout* detalle() const { return cab_.detalle; }
    // --- pages and lines
    QTabWidget* paginas() const { return paginas_; }
    QWidget* pagina1() const { return pagina1_; }
    QWidget* pnBarraDet() const { return lin_.barra; }
    QWidget* ScBoxDatosDe() const { return lin_.scBox; }
    ui::DataGrid* DBGdDatosDe() const { return lin_.grid; }
    QLineEdit* EdCampo1De() const { return lin_.campo1; }
    QToolButton* btnListaDe() const { return lin_.btnLista; }
    QToolButton* btnAntBusqueda() const { return btnAntBusqueda_; }
    QToolButton* btnSigBusqueda() const { return btnSigBusqueda_; }
    QLineEdit* EdBuscarDe() const { return lin_.edBuscar; }
    QComboBox* CboxBuscarDe() const { return lin_.cboxBuscar; }
    QPushButton* bbtnBuscarDe() const { return lin_.bbtnBuscar; }
    ui::DBNavigator* DBNavigatorDe() const { return lin_.navigator; }
    QFormLayout* detalleDe() const { return lin_.detalle; }
    // The document buttons' panel; descendants add their buttons to its layout.
    QWidget* pnOpciones() const { return pnOpciones_; }

    // Binds grid, navigator and the first detail edit of the header or of the lines.
    void enlazar(db::DataSet* dataSet, const QString& codigo);
    void enlazarDe(db::DataSet* dataSet, const QString& codigo);
    db::DataSet* dataSet() const { return cab_.ds; }
    db::DataSet* dataSetDe() const { return lin_.ds; }

    int tag() const { return cab_.tag; }
    int tagDe() const { return lin_.tag; }
    bool vistaGrid() const { return cab_.vistaGrid(); }
    bool vistaGridDe() const { return lin_.vistaGrid(); }
    bool keyPreview() const { return keyPreview_; }

    // Writes the documents, with their lines or alone, in the export's layout; archivo chooses the
    // layout of the minimal file (lines without their first column) over the workbook's.
    void escribirDocumentos(sheet::Writer& w, bool conLineas, bool archivo);

    // --- header handlers; a descendant's handler of the same name calls the base one. F4 runs
    // cboxPeriodoClick and F5 to F8 cboxBuscarClick (CboxBuscarDeClick on the lines) themselves.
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
    virtual void cboxPeriodoClick();
    virtual void bbtnBuscarClick();
    virtual bool DBNavigatorBeforeAction(ui::DBNavigator::Button button);
    virtual void DBNavigatorClick(ui::DBNavigator::Button button);
    virtual void ScBoxDatosEnter();
    virtual void PnBarraEnter();
    virtual void paginasEnter();
    virtual void btnGridExcelClick();
    virtual void FormClose();
    void btnPrimeroClick() { mover(ui::DBNavigator::First); }
    void btnAnteriorClick() { mover(ui::DBNavigator::Prior); }
    void btnSiguienteClick() { mover(ui::DBNavigator::Next); }
    void btnUltimoClick() { mover(ui::DBNavigator::Last); }

    // --- line handlers
    virtual void btnListaDeClick();
    virtual void DBGdDatosDeDblClick();
    virtual bool DBGdDatosDeKeyDown(int key, Qt::KeyboardModifiers mods);
    virtual bool DBGdDatosDeKeyPress(const QString& text);
    virtual void EdBuscarDeEnter();
    virtual bool EdBuscarDeKeyDown(int key, Qt::KeyboardModifiers mods);
    virtual void bbtnBuscarDeClick();
    virtual void CboxBuscarDeClick();
    virtual bool Teclas_ComunesDe(int key, Qt::KeyboardModifiers mods);
    virtual bool DBNavigatorDeBeforeAction(ui::DBNavigator::Button button);
    virtual void DBNavigatorDeClick(ui::DBNavigator::Button button);
    virtual void ScBoxDatosDeEnter();
    // Search backward and forward in the lines; nothing in the base.
    virtual void btnAntBusquedaClick() {}
    virtual void btnSigBusquedaClick() {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    void setKeyPreview(bool on) { keyPreview_ = on; }
    void setBuscarDefault(bool on);
    bool buscarDefault() const;
    void setBuscarDeDefault(bool on);
    bool buscarDeDefault() const;

private:
    void mover(ui::DBNavigator::Button b);
    void focoCambiado(QWidget* antes, QWidget* ahora);
    bool dentro(const QWidget* w) const;
    void lineasAGrid();  // lines back to their grid view, the focus left where it is
    void mostrarPaginas(bool on);
    void enfocarPaginas();
    void habilitarCabecera(bool on);

    ListaDetalle cab_;
    ListaDetalle lin_;
    QLabel* lbltitulo_;
    QLabel* lblen_;
    QComboBox* cboxPeriodo_;
    QPushButton* btnGridExcel_;
    QMenu* popmenu_;
    QTabWidget* paginas_;
    QWidget* pagina1_;
    QToolButton* btnAntBusqueda_;
    QToolButton* btnSigBusqueda_;
    QWidget* pnOpciones_;
    QVBoxLayout* cuerpo_;
    QMetaObject::Connection focoConexion_;
    bool keyPreview_ = true;
};

} // namespace app
