#pragma once

#include <QHash>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QWidget;
class TPrincipalC;

// One entry of a module menu as the program defines it. An entry shows only when the program has
// what it does: its handler, or the form class it opens; a sub-menu shows when one of its entries
// does. Separators left at an edge or doubled by that are dropped.
struct ItemMenu {
    int nivel;              // 0: an entry of the menu bar
    const char* nombre;     // object name of the entry
    const char* titulo;     // caption as shown, "&" and trailing blanks included; "-" a separator
    const char* atajo;      // "Ctrl+P", "F1" or ""
    const char* derecho;    // rights code, kept as the entry's help keyword (action data)
    const char* pista;      // hint
    int imagen;             // index in the module's image list, -1 none
    bool oculto;            // hidden from the start
    const char* manejador;  // click handler; "" means the name followed by "Click"
    const char* forma;      // form class it opens, "" when it runs an action of its own
    char patron;            // 'M' modal, 'N' non-modal, 'D' document, 'F' a fresh modal instance, ' ' none
};

// The five module menus and the handlers of their entries. One instance for the life of the
// program, reached through GlobalM(); the main form shows the active module's menu as its menu bar.
class TGlobalM : public QObject {
public:
    explicit TGlobalM(QObject* parent = nullptr);
    ~TGlobalM() override;

    // Root of each module's menu: its sub-menus are the menu bar's entries, in order. Entries keep
    // their item names as object names and their rights code in the action's data.
    QMenu* MainMenuContabilidad = nullptr;
    QMenu* MainMenuFacturacion = nullptr;
    QMenu* MainMenuInventario = nullptr;
    QMenu* MainMenuCartera = nullptr;
    QMenu* MainMenuTesoreria = nullptr;
    // The root of a module's menu by module name ("CONTABILIDAD" ...), nullptr for any other name.
    QMenu* MenuModulo(const QString& modulo) const;
    // The icons of a module's menu, by index.
    QList<QIcon> ImageListContabilidad, ImageListFacturacion, ImageListInventario, ImageListCartera,
        ImageListTesoreria;

    QString ModuloAnterior;
    QString ModuloBloqueo;

    // The main form the handlers act on; set by the main form when it is created.
    TPrincipalC* Principal = nullptr;

    // Module switch handlers, shared by the same entry of every menu.
    void Contabilidad1Click();
    void Facturacin2Click();
    void Inventario1Click();
    void Cartera1Click();
    void Tesorera1Click();

    // Runs the click handler of that name ("Ventas1Click" ...) as a menu choice would; false when the
    // program has no such handler (its form is not part of this version).
    bool EjecutarManejador(const QString& manejador);
    // The installation's custom entries of the module, added once to its menu.
    void CargarMenuEspecifico(const QString& modulo);
    // Hides the entries of the module's menu whose rights code the user lacks.
    void AplicarPermisos(const QString& modulo, const QString& usuarioId);

    // How a menu entry shows its form.
    enum class Patron {
        Modal,      // waits until the user closes it; an instance already on screen is left alone
        NoModal,    // shown, brought to the front and focused
        Documento,  // non-modal, maximised, and the module's document marker set
        Nueva,      // a new instance each time, shown modally and discarded
    };
    // Opens the form of that class (see app::registrarForma) keeping one instance per class: made
    // on first use, shown again afterwards; a failure to make or show it makes a new one once, and a
    // second failure is shown as an error. Returns the instance shown, nullptr when none.
    QWidget* AbrirForma(const QString& clase, Patron patron);
    // The instance of a form class, nullptr before its first use.
    QWidget* Instancia(const QString& clase) const;

private:
    void DataModuleCreate();
    void CambiarModulo(const QString& modulo);
    void Salir1Click();
    void AccionPrincipal(const char* accion);
    std::function<void()> Manejador(const QString& nombre) const;
    std::function<void()> ManejadorDeEntrada(const ItemMenu& item) const;
    bool Existe(const ItemMenu& item) const;
    QMenu* Construir(const char* nombre, const ItemMenu* items, int cantidad, QList<QIcon>& iconos);

    QHash<QString, std::function<void()>> manejadores_;
    QHash<QString, QPointer<QWidget>> instancias_;
};

TGlobalM& GlobalM();
bool hasGlobalM();

namespace app {
// Creates the menu module (a fresh one each time) and destroys it.
void crearGlobalM();
void destruirGlobalM();

// The forms the menus can open, by class name; the subsystems register theirs before the menu
// module is created (an entry whose form is not registered is left out of the menus).
using FabricaForma = std::function<QWidget*()>;
void registrarForma(const QString& clase, FabricaForma fabrica);
void quitarForma(const QString& clase);
bool formaRegistrada(const QString& clase);

// The click handlers the menus can run, by handler name ("AsentarPendientes1Click" ...): a module
// whose entry runs something other than a form (a console, a recalculation, a posting run) registers
// it before the menu module is created, and the entry shows from then on, as a form's does.
using ManejadorMenu = std::function<void()>;
void registrarManejador(const QString& nombre, ManejadorMenu manejador);
void quitarManejador(const QString& nombre);
bool manejadorRegistrado(const QString& nombre);
// The kind of caller a toolbar button hands to the form it opens, for that one showing ("F" from the
// invoicing toolbar's item button); empty otherwise.
QString origenLlamada();
void fijarOrigenLlamada(const QString& origen);
// Routines of the domain modules run by every module switch, after the switch's own steps.
void registrarCambioModulo(const QString& nombre, std::function<void(const QString& modulo)> rutina);

// The menus' tables: the entries of each module in order.
struct TablaMenu {
    const char* modulo;  // "CONTABILIDAD" ...
    const ItemMenu* items;
    int cantidad;
};
const QList<TablaMenu>& tablasMenu();
// The module whose marker a document form sets, and the value it sets; empty when not a document form.
struct MarcaDocumento {
    const char* clase;
    const char* modulo;
    const char* valor;
};
const QList<MarcaDocumento>& marcasDocumento();
} // namespace app
