#include "app/ui/U_GlobalM.h"

#include "app/ui/KVR_MaestraMDCLX.h"
#include "app/ui/U_AsentarPendientes.h"
#include "app/ui/U_GlobalM_Acciones.h"
#include "app/ui/U_LogAdvertencias.h"
#include "app/ui/U_PrincipalC.h"
#include "db/Error.h"
#include "dialogs/Dialogs.h"
#include "services/U_GlobalC.h"
#include "services/ui/U_EjecutarScript.h"
#include "services/ui/U_EjecutarScriptArchivo.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStyle>

#include <QPalette>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {
QHash<QString, std::function<void(const QString&)>>& rutinasCambioModulo();
}

namespace {

std::unique_ptr<TGlobalM> instancia;

QHash<QString, app::FabricaForma>& fabricas()
{
    static QHash<QString, app::FabricaForma> registro;
    return registro;
}

QHash<QString, app::ManejadorMenu>& manejadoresRegistrados()
{
    static QHash<QString, app::ManejadorMenu> registro;
    return registro;
}

// The forms of this module that the menus open.
void registrarFormasPropias()
{
    app::acciones::registrar();
    // A form registered already (a test's stand-in) is kept.
    if (!app::formaRegistrada(QStringLiteral("TAsesoresKVR")))
        app::registrarForma(QStringLiteral("TAsesoresKVR"), [] { return new app::TAsesoresKVR(); });
}

QString manejadorDe(const ItemMenu& item)
{
    return *item.manejador ? QString::fromUtf8(item.manejador) : QString::fromUtf8(item.nombre) + QStringLiteral("Click");
}

TGlobalM::Patron patronDe(char p)
{
    switch (p) {
    case 'N':
        return TGlobalM::Patron::NoModal;
    case 'D':
        return TGlobalM::Patron::Documento;
    case 'F':
        return TGlobalM::Patron::Nueva;
    default:
        return TGlobalM::Patron::Modal;
    }
}

QString* marcadorDe(TGlobalC& g, const QString& modulo)
{
    if (modulo == QLatin1String("CONTABILIDAD"))
        return &g.FormaContabilidad;
    if (modulo == QLatin1String("FACTURACION"))
        return &g.FormaFacturacion;
    if (modulo == QLatin1String("INVENTARIO"))
        return &g.FormaInventario;
    if (modulo == QLatin1String("CARTERA"))
        return &g.FormaCartera;
    if (modulo == QLatin1String("TESORERIA"))
        return &g.FormaTesoreria;
    return nullptr;
}

// Waits until a widget that is not a dialog is hidden, as a modal dialog's exec() would.
class EsperaCierre : public QObject {
public:
    explicit EsperaCierre(QWidget* w) : w_(w) { w->installEventFilter(this); }
    ~EsperaCierre() override
    {
        if (w_)
            w_->removeEventFilter(this);
    }
    void esperar()
    {
        if (w_ && w_->isVisible())
            loop_.exec();
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == w_ && (e->type() == QEvent::Hide || e->type() == QEvent::Destroy))
            loop_.quit();
        return false;
    }

private:
    QPointer<QWidget> w_;
    QEventLoop loop_;
};

void mostrarModal(QWidget* w)
{
    if (auto* dialogo = qobject_cast<QDialog*>(w)) {
        dialogo->exec();
        return;
    }
    w->setWindowModality(Qt::ApplicationModal);
    EsperaCierre espera(w);
    w->show();
    espera.esperar();
}

// A menu choice runs from the event loop: what it raises ends the choice and reaches the user there
// (an abort has told the user already).
void elegir(const std::function<void()>& accion)
{
    try {
        accion();
    } catch (const db::Abort&) {
    } catch (const std::exception& e) {
        dialogs::current().error(QString::fromUtf8(e.what()));
    }
}

void alFrente(QWidget* w)
{
    w->raise();
    w->activateWindow();
    w->setFocus();
}

// Document forms live in the main form's area of child windows when there is one.
void mostrarDocumento(QWidget* w, TPrincipalC* principal)
{
    if (auto* md = dynamic_cast<app::TfrmMaestraMD*>(w))
        md->Mostrar();
    else if (principal && !qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        principal->AgregarDocumento(w);
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    QWidget* ventana = sub ? static_cast<QWidget*>(sub) : w;
    if (sub && sub->mdiArea())
        sub->mdiArea()->setActiveSubWindow(sub);
    w->show();
    ventana->showMaximized();
    alFrente(ventana);
    w->setFocus();
}

// The menu as the rights and the custom entries see it.
class NodoQMenu : public TGlobalC::NodoMenu {
public:
    NodoQMenu(QMenu* menu, QAction* accion, const QList<QIcon>& iconos) : menu_(menu), accion_(accion), iconos_(iconos) {}

    QString Titulo() const override
    {
        if (!accion_)
            return QString();
        return accion_->isSeparator() ? QStringLiteral("-") : accion_->text();
    }
    int CantidadHijos() const override { return menu_ ? int(menu_->actions().size()) : 0; }
    std::unique_ptr<NodoMenu> Hijo(int i) const override
    {
        QAction* a = menu_->actions().value(i);
        if (!a)
            return nullptr;
        return std::make_unique<NodoQMenu>(a->menu(), a, iconos_);
    }
    void InsertarHijo(int posicion, const QString& titulo, int imagen, const QString& script) override
    {
        if (!menu_) {
            // An entry becomes a sub-menu when it receives its first sub-entry.
            menu_ = new QMenu(accion_->text(), qobject_cast<QWidget*>(accion_->parent()));
            accion_->setMenu(menu_);
        }
        auto* nueva = new QAction(titulo, menu_);
        nueva->setData(script);
        if (imagen >= 0 && imagen < iconos_.size())
            nueva->setIcon(iconos_.at(imagen));
        if (!script.isEmpty())
            QObject::connect(nueva, &QAction::triggered, nueva,
                             [script] { elegir([&script] { GlobalC().MenuEspecificoClick(script); }); });
        menu_->insertAction(menu_->actions().value(posicion), nueva);
    }

private:
    QMenu* menu_;
    QAction* accion_;
    const QList<QIcon>& iconos_;
};

std::vector<EntradaMenu> entradas(const QMenu* menu)
{
    std::vector<EntradaMenu> v;
    for (QAction* a : menu->actions()) {
        EntradaMenu e;
        e.palabraClave = a->data().toString();
        e.titulo = a->isSeparator() ? QStringLiteral("-") : a->text();
        e.visible = a->isVisible();
        if (a->menu())
            e.hijos = entradas(a->menu());
        v.push_back(std::move(e));
    }
    return v;
}

void aplicarVisibilidad(QMenu* menu, const std::vector<EntradaMenu>& v)
{
    const QList<QAction*> acciones = menu->actions();
    for (int i = 0; i < acciones.size() && i < int(v.size()); ++i) {
        acciones[i]->setVisible(v[i].visible);
        if (acciones[i]->menu())
            aplicarVisibilidad(acciones[i]->menu(), v[i].hijos);
    }
}

QList<QIcon> listaIconos()
{
    // Any icons serve; the indexes are what the entries refer to.
    static const QStyle::StandardPixmap base[] = {
        QStyle::SP_FileIcon,          QStyle::SP_DirIcon,           QStyle::SP_DriveHDIcon,
        QStyle::SP_ComputerIcon,      QStyle::SP_DesktopIcon,       QStyle::SP_TrashIcon,
        QStyle::SP_DialogSaveButton,  QStyle::SP_DialogOpenButton,  QStyle::SP_FileDialogDetailedView,
        QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxWarning, QStyle::SP_BrowserReload,
    };
    QList<QIcon> iconos;
    QStyle* estilo = QApplication::style();
    for (int i = 0; i < 60; ++i)
        iconos << (estilo ? estilo->standardIcon(base[i % std::size(base)]) : QIcon());
    return iconos;
}

} // namespace

TGlobalM::TGlobalM(QObject* parent) : QObject(parent)
{
    registrarFormasPropias();
    manejadores_.insert(QStringLiteral("Contabilidad1Click"), [this] { Contabilidad1Click(); });
    manejadores_.insert(QStringLiteral("Facturacin2Click"), [this] { Facturacin2Click(); });
    manejadores_.insert(QStringLiteral("Inventario1Click"), [this] { Inventario1Click(); });
    manejadores_.insert(QStringLiteral("Cartera1Click"), [this] { Cartera1Click(); });
    manejadores_.insert(QStringLiteral("Tesorera1Click"), [this] { Tesorera1Click(); });
    manejadores_.insert(QStringLiteral("Salir1Click"), [this] { Salir1Click(); });
    // The main form offers these on its own; the entries run its actions, which exist once their form does.
    static const struct {
        const char* manejador;
        const char* accion;
        const char* forma;
    } delegadas[] = {
        {"Cuentas1Click", "aPUC", "TPlanCuentas"},
        {"erceros1Click", "aTerceros", "TTerceros"},
        {"AreasAdministrativas1Click", "aAreas", "TAread"},
        {"CentrosdeCosto1Click", "aCentros", "TCentros"},
        {"FuentesdeRecursos1Click", "aRecursos", "TFuenteRec"},
        {"Bancos1Click", "aBancos", "TBancos"},
        {"Comprobantes1Click", "aComprobantes", "TfrmComprobante"},
        {"Sucursales1Click", "aSucursal", "TSucursal"},
        {"Periodo1Click", "aPeriodo", ""},
        {"Empresas1Click", "aEmpresas", ""},
        {"Login1Click", "aLogin", ""},
    };
    for (const auto& d : delegadas) {
        if (*d.forma && !app::formaRegistrada(QLatin1String(d.forma)))
            continue;
        const char* accion = d.accion;
        manejadores_.insert(QLatin1String(d.manejador), [this, accion] { AccionPrincipal(accion); });
    }
    auto asentar = [this](asentarpendientes::Tipo tipo) {
        return [this, tipo] { AsentarPendientes(tipo, Principal); };
    };
    manejadores_.insert(QStringLiteral("AsentarPendientes1Click"), asentar(asentarpendientes::Tipo::Comprobantes));
    manejadores_.insert(QStringLiteral("MenuItem173Click"), asentar(asentarpendientes::Tipo::DocumentosCartera));
    manejadores_.insert(QStringLiteral("AsentarRecibosPendientes1Click"), asentar(asentarpendientes::Tipo::RecibosCaja));
    manejadores_.insert(QStringLiteral("MenuItem246Click"), asentar(asentarpendientes::Tipo::ComprobantesEgreso));
    // The event dialogs run the event themselves between two showings, so they keep their own loop.
    manejadores_.insert(QStringLiteral("EjecutarEventoPersonalizado1Click"), [this] {
        static QPointer<services::TEjecutarScript> dialogo;
        if (!dialogo)
            dialogo = new services::TEjecutarScript(Principal);
        dialogo->Mostrar();
    });
    manejadores_.insert(QStringLiteral("EjecutarEventodesdeArchivo1Click"), [this] {
        if (!services::TEjecutarScriptarchivo::PermisoAbrir())
            return;
        static QPointer<services::TEjecutarScriptarchivo> dialogo;
        if (!dialogo)
            dialogo = new services::TEjecutarScriptarchivo(Principal);
        dialogo->Mostrar();
    });

    const QList<app::TablaMenu>& tablas = app::tablasMenu();
    QList<QIcon>* iconos[] = {&ImageListContabilidad, &ImageListFacturacion, &ImageListInventario, &ImageListCartera,
                              &ImageListTesoreria};
    QMenu** raices[] = {&MainMenuContabilidad, &MainMenuFacturacion, &MainMenuInventario, &MainMenuCartera,
                        &MainMenuTesoreria};
    const char* nombres[] = {"MainMenuContabilidad", "MainMenuFacturacion", "MainMenuInventario", "MainMenuCartera",
                             "MainMenuTesoreria"};
    for (int m = 0; m < tablas.size(); ++m) {
        *iconos[m] = listaIconos();
        *raices[m] = Construir(nombres[m], tablas[m].items, tablas[m].cantidad, *iconos[m]);
    }
    DataModuleCreate();
}

TGlobalM::~TGlobalM()
{
    // The forms belong to the program's life, which ends with this module.
    for (const QPointer<QWidget>& w : std::as_const(instancias_))
        delete w.data();
    for (QMenu* m : {MainMenuContabilidad, MainMenuFacturacion, MainMenuInventario, MainMenuCartera, MainMenuTesoreria})
        delete m;
}

bool TGlobalM::Existe(const ItemMenu& item) const
{
    if (*item.forma && app::formaRegistrada(QString::fromUtf8(item.forma)))
        return true;
    return manejadores_.contains(manejadorDe(item)) || app::manejadorRegistrado(manejadorDe(item));
}

QMenu* TGlobalM::Construir(const char* nombre, const ItemMenu* items, int cantidad, QList<QIcon>& iconos)
{
    // The entries as a tree first, to know which sub-menus hold anything this program has.
    struct Nodo {
        const ItemMenu* item = nullptr;
        std::vector<int> hijos;
        bool existe = false;
    };
    std::vector<Nodo> nodos(cantidad + 1);  // 0 is the root
    std::vector<int> pila{0};
    for (int i = 0; i < cantidad; ++i) {
        const ItemMenu& it = items[i];
        pila.resize(std::min<size_t>(pila.size(), size_t(it.nivel) + 1));
        nodos[i + 1].item = &it;
        nodos[pila.back()].hijos.push_back(i + 1);
        pila.push_back(i + 1);
    }
    std::function<bool(int)> marcar = [&](int n) {
        Nodo& nodo = nodos[n];
        bool alguno = false;
        for (int h : nodo.hijos)
            alguno = marcar(h) | alguno;
        if (nodo.item && qstrcmp(nodo.item->titulo, "-") == 0)
            nodo.existe = true;
        else if (!nodo.hijos.empty())
            nodo.existe = alguno;
        else
            nodo.existe = nodo.item && Existe(*nodo.item);
        return nodo.existe && !(nodo.item && qstrcmp(nodo.item->titulo, "-") == 0);
    };
    marcar(0);

    std::function<void(QMenu*, int)> llenar = [&](QMenu* menu, int n) {
        const char* separador = nullptr;  // a separator waits for the entry that follows it
        for (int h : nodos[n].hijos) {
            const Nodo& nodo = nodos[h];
            if (!nodo.existe)
                continue;
            const ItemMenu& it = *nodo.item;
            if (qstrcmp(it.titulo, "-") == 0) {
                separador = menu->actions().isEmpty() ? nullptr : it.nombre;
                continue;
            }
            if (separador) {
                menu->addSeparator()->setObjectName(QString::fromUtf8(separador));
                separador = nullptr;
            }
            QAction* accion = nullptr;
            if (!nodo.hijos.empty()) {
                auto* sub = new QMenu(QString::fromUtf8(it.titulo), menu);
                sub->setObjectName(QString::fromUtf8(it.nombre));
                llenar(sub, h);
                accion = menu->addMenu(sub);
            } else {
                accion = new QAction(QString::fromUtf8(it.titulo), menu);
                // Bound to its own row: entries of several menus share a name but not their form.
                const ItemMenu* fila = &it;
                connect(accion, &QAction::triggered, this, [this, fila] {
                    elegir([&] {
                        if (const std::function<void()> f = ManejadorDeEntrada(*fila))
                            f();
                    });
                });
                menu->addAction(accion);
            }
            accion->setObjectName(QString::fromUtf8(it.nombre));
            accion->setData(QString::fromUtf8(it.derecho));
            accion->setProperty("manejador", manejadorDe(it));
            if (*it.atajo)
                accion->setShortcut(QKeySequence(QString::fromUtf8(it.atajo)));
            if (*it.pista) {
                accion->setStatusTip(QString::fromUtf8(it.pista));
                accion->setToolTip(QString::fromUtf8(it.pista));
            }
            if (it.imagen >= 0 && it.imagen < iconos.size())
                accion->setIcon(iconos.at(it.imagen));
            accion->setVisible(!it.oculto);
        }
    };
    auto* raiz = new QMenu();
    raiz->setObjectName(QString::fromLatin1(nombre));
    llenar(raiz, 0);
    return raiz;
}

void TGlobalM::DataModuleCreate()
{
    // Icons of the module-switch entries, per menu in the order accounting, invoicing, inventory,
    // receivables, treasury (-1 where the menu is that module).
    static const int indices[5][5] = {
        {-1, 30, 31, 28, 32}, {53, -1, 55, 52, 56}, {38, 39, -1, 37, 41}, {25, 26, 27, -1, 28}, {26, 27, 28, 25, -1},
    };
    static const char* const entradasCambio[] = {"Contabilidad1", "Facturacin2", "Inventario1", "Cartera1", "Tesorera1"};
    QMenu* menus[] = {MainMenuContabilidad, MainMenuFacturacion, MainMenuInventario, MainMenuCartera, MainMenuTesoreria};
    const QList<QIcon>* iconos[] = {&ImageListContabilidad, &ImageListFacturacion, &ImageListInventario,
                                    &ImageListCartera, &ImageListTesoreria};
    for (int m = 0; m < 5; ++m) {
        QPalette paleta = menus[m]->palette();
        paleta.setColor(QPalette::Window, Qt::white);
        paleta.setColor(QPalette::Base, Qt::white);
        menus[m]->setPalette(paleta);
        for (int k = 0; k < 5; ++k) {
            if (indices[m][k] < 0)
                continue;
            if (auto* a = menus[m]->findChild<QAction*>(QString::fromLatin1(entradasCambio[k])))
                a->setIcon(iconos[m]->value(indices[m][k]));
        }
    }
}

QMenu* TGlobalM::MenuModulo(const QString& modulo) const
{
    if (modulo == QLatin1String("CONTABILIDAD"))
        return MainMenuContabilidad;
    if (modulo == QLatin1String("FACTURACION"))
        return MainMenuFacturacion;
    if (modulo == QLatin1String("INVENTARIO"))
        return MainMenuInventario;
    if (modulo == QLatin1String("CARTERA"))
        return MainMenuCartera;
    if (modulo == QLatin1String("TESORERIA"))
        return MainMenuTesoreria;
    return nullptr;
}

void TGlobalM::Contabilidad1Click()
{
    CambiarModulo(QStringLiteral("CONTABILIDAD"));
}

void TGlobalM::Facturacin2Click()
{
    CambiarModulo(QStringLiteral("FACTURACION"));
}

void TGlobalM::Inventario1Click()
{
    CambiarModulo(QStringLiteral("INVENTARIO"));
}

void TGlobalM::Cartera1Click()
{
    CambiarModulo(QStringLiteral("CARTERA"));
}

void TGlobalM::Tesorera1Click()
{
    CambiarModulo(QStringLiteral("TESORERIA"));
}

void TGlobalM::CambiarModulo(const QString& modulo)
{
    TGlobalC& g = GlobalC();
    ModuloAnterior = g.ModuloActivo;
    g.ModuloActivo = modulo;
    g.CambioModulo = true;
    if (Principal)
        Principal->ActivarPeriodo();
    g.GrabarLogAudi(QStringLiteral("988"),
                    QStringLiteral("Cambia de Módulo ") + ModuloAnterior + QStringLiteral(" al  módulo de ") + modulo);
    if (Principal)
        Principal->ActivarSegunVariables();

    auto esS = [&g](const char* clave) { return g.LeerVariable(QString::fromLatin1(clave)) == QLatin1String("S"); };
    // A failing report or routine of another module never stops the switch itself.
    auto protegido = [](const std::function<void()>& paso) {
        try {
            paso();
        } catch (const db::Abort&) {
        }
    };
    if (modulo == QLatin1String("FACTURACION")) {
        if (g.LlamadasCarga)
            protegido([&g] { g.LlamadasCarga(TGlobalC::LlamadaCarga::ActivarDescuentosFerias); });
        if (auto* giros = MainMenuFacturacion->findChild<QAction*>(QStringLiteral("Giros1")))
            giros->setVisible(esS("GMANEJAGIROS"));
        if (esS("GAJUSTARIVASOBREBASE")
            && (esS("GAJUSTARIVA") || esS("GAJUSTARNETO") || esS("GREDONDEARRETFAC")
                || (esS("GAJUSTARPRECITEM") && !esS("GTASACONVVTAS"))))
            dialogs::current().warning(QStringLiteral("Por favor verificar en Configuración las opciones de Ajuste a "
                                                      "Valores seleccionados. Pueden causar inconsistencias!!!"));
        if (g.ModuloActivo == QLatin1String("FACTURACION"))
            g.EjecutarEvento(QStringLiteral("INIFACTURACION"));
    } else if (modulo == QLatin1String("INVENTARIO")) {
        if (esS("GDIAALERTADEV"))
            protegido([&g] { g.RepDevolucionesPendientes(); });
    } else if (modulo == QLatin1String("CARTERA")) {
        if (esS("GREPINICIOMODULO"))
            protegido([&g] { g.RepCarPendiente(); });
    }
    for (const auto& rutina : rutinasCambioModulo())
        protegido([&rutina, &modulo] { rutina(modulo); });
}

void TGlobalM::Salir1Click()
{
    // The main form remembers the module and asks before closing.
    if (Principal) {
        Principal->Salir1Click();
        return;
    }
    TGlobalC& g = GlobalC();
    g.GrabarVariable(QStringLiteral("GMODULOACTIVO") + g.NombreUsuario, g.ModuloActivo);
}

void TGlobalM::AccionPrincipal(const char* accion)
{
    if (!Principal)
        return;
    if (auto* a = Principal->findChild<QAction*>(QString::fromLatin1(accion)))
        a->trigger();
}

std::function<void()> TGlobalM::ManejadorDeEntrada(const ItemMenu& item) const
{
    const QString nombre = manejadorDe(item);
    if (auto it = manejadores_.constFind(nombre); it != manejadores_.constEnd())
        return it.value();
    if (const app::ManejadorMenu f = manejadoresRegistrados().value(nombre))
        return f;
    // An entry that only opens a form runs the pattern of its own line.
    if (!*item.forma || !app::formaRegistrada(QString::fromUtf8(item.forma)))
        return {};
    const QString clase = QString::fromUtf8(item.forma);
    const Patron patron = patronDe(item.patron);
    TGlobalM* self = const_cast<TGlobalM*>(this);
    return [self, clase, patron] { self->AbrirForma(clase, patron); };
}

std::function<void()> TGlobalM::Manejador(const QString& nombre) const
{
    if (auto it = manejadores_.constFind(nombre); it != manejadores_.constEnd())
        return it.value();
    if (const app::ManejadorMenu f = manejadoresRegistrados().value(nombre))
        return f;
    // A name several menus use means the entry of the active module's menu first.
    QList<app::TablaMenu> tablas = app::tablasMenu();
    std::stable_partition(tablas.begin(), tablas.end(), [](const app::TablaMenu& t) {
        return hasGlobalC() && GlobalC().ModuloActivo == QLatin1String(t.modulo);
    });
    for (const app::TablaMenu& t : tablas) {
        for (int i = 0; i < t.cantidad; ++i) {
            const ItemMenu& it = t.items[i];
            if (manejadorDe(it) == nombre && *it.forma && app::formaRegistrada(QString::fromUtf8(it.forma)))
                return ManejadorDeEntrada(it);
        }
    }
    return {};
}

bool TGlobalM::EjecutarManejador(const QString& manejador)
{
    const std::function<void()> f = Manejador(manejador);
    if (!f)
        return false;
    f();
    return true;
}

QWidget* TGlobalM::Instancia(const QString& clase) const
{
    return instancias_.value(clase).data();
}

QWidget* TGlobalM::AbrirForma(const QString& clase, Patron patron)
{
    const app::FabricaForma fabrica = fabricas().value(clase);
    if (!fabrica)
        return nullptr;
    if (patron == Patron::Nueva) {
        try {
            std::unique_ptr<QWidget> w(fabrica());
            mostrarModal(w.get());
        } catch (const std::exception& e) {
            dialogs::current().error(QString::fromUtf8(e.what()));
        }
        return nullptr;
    }
    QPointer<QWidget>& ref = instancias_[clase];
    if (patron == Patron::Modal && ref && ref->isVisible())
        return ref;
    for (int intento = 0;; ++intento) {
        try {
            if (!ref) {
                ref = fabrica();
                // The main form finds its document forms by class name.
                if (ref->objectName().isEmpty())
                    ref->setObjectName(clase);
            }
            if (patron == Patron::Modal) {
                mostrarModal(ref);
            } else if (patron == Patron::NoModal) {
                ref->show();
                alFrente(ref);
            } else {
                TGlobalC& g = GlobalC();
                for (const app::MarcaDocumento& m : app::marcasDocumento()) {
                    if (clase == QLatin1String(m.clase)) {
                        if (QString* marcador = marcadorDe(g, QString::fromLatin1(m.modulo)))
                            *marcador = QString::fromLatin1(m.valor);
                    }
                }
                mostrarDocumento(ref, Principal);
            }
            return ref;
        } catch (const std::exception& e) {
            if (intento > 0) {
                dialogs::current().error(QString::fromUtf8(e.what()));
                return nullptr;
            }
            // The failed instance is dropped and a new one takes its place.
            if (QWidget* viejo = ref.data()) {
                ref = nullptr;
                viejo->hide();
                viejo->deleteLater();
            }
        }
    }
}

void TGlobalM::CargarMenuEspecifico(const QString& modulo)
{
    QMenu* menu = MenuModulo(modulo);
    if (!menu)
        return;
    const QList<QIcon>* iconos[] = {&ImageListContabilidad, &ImageListFacturacion, &ImageListInventario,
                                    &ImageListCartera, &ImageListTesoreria};
    QMenu* menus[] = {MainMenuContabilidad, MainMenuFacturacion, MainMenuInventario, MainMenuCartera, MainMenuTesoreria};
    const QList<QIcon>* lista = iconos[std::find(std::begin(menus), std::end(menus), menu) - std::begin(menus)];
    NodoQMenu raiz(menu, nullptr, *lista);
    GlobalC().CargarMenuEspecifico(raiz, modulo, 20);
}

void TGlobalM::AplicarPermisos(const QString& modulo, const QString& usuarioId)
{
    QMenu* menu = MenuModulo(modulo);
    if (!menu)
        return;
    std::vector<EntradaMenu> arbol = entradas(menu);
    GlobalC().AplicarPermisosMenu(arbol, usuarioId);
    aplicarVisibilidad(menu, arbol);
}

TGlobalM& GlobalM()
{
    return *instancia;
}

bool hasGlobalM()
{
    return instancia != nullptr;
}

void app::crearGlobalM()
{
    instancia.reset();
    instancia = std::make_unique<TGlobalM>();
}

void app::destruirGlobalM()
{
    instancia.reset();
}

namespace {
QString& origenActual()
{
    static QString origen;
    return origen;
}
QHash<QString, std::function<void(const QString&)>>& rutinasCambioModulo()
{
    static QHash<QString, std::function<void(const QString&)>> rutinas;
    return rutinas;
}
} // namespace

QString app::origenLlamada()
{
    return origenActual();
}

void app::fijarOrigenLlamada(const QString& origen)
{
    origenActual() = origen;
}

void app::registrarCambioModulo(const QString& nombre, std::function<void(const QString& modulo)> rutina)
{
    if (rutina)
        rutinasCambioModulo().insert(nombre, std::move(rutina));
    else
        rutinasCambioModulo().remove(nombre);
}

void app::registrarForma(const QString& clase, FabricaForma fabrica)
{
    if (fabrica)
        fabricas().insert(clase, std::move(fabrica));
    else
        fabricas().remove(clase);
}

void app::quitarForma(const QString& clase)
{
    fabricas().remove(clase);
}

bool app::formaRegistrada(const QString& clase)
{
    return fabricas().contains(clase);
}

void app::registrarManejador(const QString& nombre, ManejadorMenu manejador)
{
    if (manejador)
        manejadoresRegistrados().insert(nombre, std::move(manejador));
    else
        manejadoresRegistrados().remove(nombre);
}

void app::quitarManejador(const QString& nombre)
{
    manejadoresRegistrados().remove(nombre);
}

bool app::manejadorRegistrado(const QString& nombre)
{
    return manejadoresRegistrados().contains(nombre);
}
