#pragma once

#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>

class QAction;
class QLabel;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolBar;
class TPassword;
class TPeriodo;

// What a document form offers the main form when the working company, branch or period changes:
// it reloads its list with the working branch, its document kind and the working period (at most
// 50 documents, by prefix and number), adds the user's prefix filter, takes the title and runs its
// own period filter. Document forms are found in the main form by their class name as object name.
class TDocumentoReactivable {
public:
    virtual ~TDocumentoReactivable() = default;
    virtual void ReactivarDocumento(const QString& tipo, const QString& titulo) = 0;
};

// The main window and frame of the document forms: header with company, period and module, one
// toolbar per module (only the active one shown), the menu of the active module (from GlobalM()),
// the document area and the status bar with branch and user. It connects the company, keeps the
// connection alive and applies the module activation.
class TPrincipalC : public QMainWindow {
public:
    explicit TPrincipalC(QWidget* parent = nullptr);
    ~TPrincipalC() override;

    // Opens (true) or closes the company connection with its datasets; opening also shows the
    // company, the period and activates the module.
    void Conectar(bool conectar);
    // Period captions, status panels and period locks from the working branch.
    void ActivarPeriodo();
    // Refreshes the open master datasets after a change of company.
    void Destruirformas();

    // Module activation: settings, the module's menu and toolbar, rights, its document forms.
    void ActivarSegunVariables();
    void activarModulo();
    // Enables or disables a document form; false when it does not exist.
    bool activarForma(const QString& forma, bool habilitada);
    // Brings the active module's last used document form to the front, maximised.
    void mostrarFormaActiva();
    // Kind 5: school vocabulary in the menu entries.
    void CambiarInterface(int tipo);
    // Reload of the open document forms after a change of company, branch or period.
    void ReactivarDocumentos();
    void ReactivarComprobantes();
    void ReactivarFacturacion();
    void ReactivarInventario();
    void ReactivarCartera();
    void ReactivarTesoreria();

    // Toolbar and menu actions. The buttons and actions of a form show only once the program has
    // that form (app::registrarForma); the menu module runs these actions by name.
    void aPeriodoExecute();
    void aEmpresasExecute();
    void aLoginExecute();
    void aSucursalExecute();
    void aComprobantesExecute();
    void ToolButton9Click();
    void Salir1Click();
    // Keep-alive of the company connection, every 300 seconds.
    void tmr1Timer();

    // Document forms: added to the document area (shown, not yet maximised) and found there by
    // their class name as object name ("TCompras"); nullptr when not open.
    QMdiSubWindow* AgregarDocumento(QWidget* forma);
    QWidget* FormaDocumento(const QString& forma) const;
    QMdiArea* AreaDocumentos() const { return AreaMDI; }

    // Where the background image goes in a document area of that size.
    static QRect UbicacionImagen(const QSize& cliente);
    // The entries of that name in a menu tree (item names are object names).
    static QList<QAction*> Entradas(QMenu* menu, const QString& nombre);
    // The toolbar of a module by name, nullptr for any other name.
    QToolBar* BarraModulo(const QString& modulo) const;

    QWidget* Panel1;
    QLabel* lblEmpresa;
    QLabel* lblperiodo;
    QLabel* Label4;
    QToolBar* ToolBarContabilidad;
    QToolBar* ToolBarFacturacion;
    QToolBar* ToolBarInventario;
    QToolBar* ToolBarCartera;
    QToolBar* ToolBarTesoreria;
    QMdiArea* AreaMDI;
    QLabel* imgDemoOrig;
    QLabel* StatusBar1[5];
    QAction* aPeriodo;
    QAction* aEmpresas;
    QAction* aLogin;
    QTimer* tmr1;

protected:
    // Opens a document form through its menu handler; false when that form is not part of this
    // version. Tests put their own forms in place.
    virtual bool abrirDocumento(const QString& manejador);

    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void construirBarras(QWidget* central);
    void FormShow();
    void FormResize();
    void ponerMenu(QMenu* menu);
    void quitarMenu();
    void aplicarVariables();
    void reactivar(const QStringList& formas, const QStringList& tipos, const QStringList& titulos);
    QString bloqueoModulo() const;
    void ponerBloqueoModulo(const QString& valor);
    void reconectar();

    QList<QPointer<QAction>> menuPuesto_;  // the menu module may go first
    std::unique_ptr<TPeriodo> periodo_;
    std::unique_ptr<TPassword> password_;
};
