#pragma once

#include <QObject>
#include <QString>

class QMenu;
class TPrincipalC;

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
};

TGlobalM& GlobalM();
bool hasGlobalM();

namespace app {
// Creates the menu module (a fresh one each time) and destroys it.
void crearGlobalM();
void destruirGlobalM();
}
