#include "app/ui/U_PrincipalC.h"

#include "app/KVR_Libreria.h"
#include "app/ui/U_GlobalM.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>

using namespace testsupport;

namespace {

// A document form as small as the main form needs: found by its class name, records its reloads.
class DocumentoPrueba : public QWidget, public TDocumentoReactivable {
public:
    explicit DocumentoPrueba(const QString& forma) { setObjectName(forma); }
    void ReactivarDocumento(const QString& tipo, const QString& titulo) override
    {
        recargas << tipo + QLatin1Char('|') + titulo + QLatin1Char('|') + GlobalC().PeriodoActual;
    }
    QStringList recargas;
};

// The main form with the menu handlers of a few document forms in place.
class Principal : public TPrincipalC {
public:
    QStringList manejadores;

    DocumentoPrueba* abrir(const QString& forma, const QString& recordado, QString& marcador)
    {
        auto* d = dynamic_cast<DocumentoPrueba*>(FormaDocumento(forma));
        if (!d) {
            d = new DocumentoPrueba(forma);
            AgregarDocumento(d);
        }
        marcador = recordado;
        d->parentWidget()->showMaximized();
        return d;
    }

protected:
    bool abrirDocumento(const QString& manejador) override
    {
        manejadores << manejador;
        TGlobalC& g = GlobalC();
        if (manejador == QLatin1String("MComprasClick"))
            return abrir(QStringLiteral("TCompras"), QStringLiteral("COMPRAS"), g.FormaInventario);
        if (manejador == QLatin1String("Ventas1Click"))
            return abrir(QStringLiteral("TVentas"), QStringLiteral("VENTAS"), g.FormaFacturacion);
        return false;
    }
};

const char* const kModulos[] = {"CONTABILIDAD", "FACTURACION", "INVENTARIO", "CARTERA", "TESORERIA"};

} // namespace

class PrincipalTest : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        qtApp();
        connectCompany();
        connectAdmin();  // the period form stores the last period there
        TGlobalC& g = GlobalC();
        g.NombreEmpresa = QStringLiteral("PANADERÍA LA ESPIGA LTDA");
        g.AnoFiscal = 2026;
        g.PeriodoActual = QStringLiteral("03");
        g.ContadorVariables = 1;  // the settings are loaded once per test, at the first connection
        // The zones form lives in the masters module; a stand-in keeps its menu entries.
        if (!app::formaRegistrada(QStringLiteral("TZonas")))
            app::registrarForma(QStringLiteral("TZonas"), [] { return new QDialog; });
        app::crearGlobalM();
        // Each module menu gets a sub-menu of its own with a few entries (item name, rights code).
        for (const char* m : kModulos) {
            QMenu*& raiz = raizDe(QLatin1String(m));
            if (!raiz) {
                propios_.push_back(std::make_unique<QMenu>());
                raiz = propios_.back().get();
            }
            QMenu* sub = raiz->addMenu(QStringLiteral("Prueba ") + QLatin1String(m));
            sub->menuAction()->setObjectName(QStringLiteral("Prueba") + QLatin1String(m));
            entrada(sub, "Zonas1", "");
            entrada(sub, "ipodeCREE1", "");
            entrada(sub, "Giros1", "E13");
            entrada(sub, "Recalcular1", "");
            entrada(sub, "Reservada1", "Z99");
        }
    }

    void TearDown() override
    {
        principal_.reset();
        for (const char* m : kModulos) {
            QMenu*& raiz = raizDe(QLatin1String(m));
            for (const auto& p : propios_)
                if (raiz == p.get())
                    raiz = nullptr;
        }
        app::destruirGlobalM();
        propios_.clear();
        ServicesFixture::TearDown();
    }

    static QMenu*& raizDe(const QString& m)
    {
        TGlobalM& g = GlobalM();
        if (m == QLatin1String("FACTURACION"))
            return g.MainMenuFacturacion;
        if (m == QLatin1String("INVENTARIO"))
            return g.MainMenuInventario;
        if (m == QLatin1String("CARTERA"))
            return g.MainMenuCartera;
        if (m == QLatin1String("TESORERIA"))
            return g.MainMenuTesoreria;
        return g.MainMenuContabilidad;
    }

    static void entrada(QMenu* menu, const char* nombre, const char* codigo)
    {
        QAction* a = menu->addAction(QLatin1String(nombre));
        a->setObjectName(QLatin1String(nombre));
        a->setData(QLatin1String(codigo));
    }

    // The entry of that name in the active module's menu as the menu bar shows it.
    QAction* enBarra(const QString& nombre)
    {
        for (QAction* top : principal_->menuBar()->actions()) {
            const QList<QAction*> a = TPrincipalC::Entradas(top->menu(), nombre);
            if (!a.isEmpty())
                return a.first();
        }
        return nullptr;
    }

    // Signs in a user with these codes and connects the main form.
    Principal& conectar(const QString& usuario = QStringLiteral("ADMIN"), const QStringList& codigos = {})
    {
        if (usuario != QLatin1String("ADMIN"))
            addUser(usuario, QString(), codigos);
        loginAs(usuario);
        principal_ = std::make_unique<Principal>();
        principal_->Conectar(true);
        return *principal_;
    }

    void cambiarModulo(const QString& modulo)
    {
        GlobalC().ModuloActivo = modulo;
        GlobalC().CambioModulo = true;
        principal_->ActivarSegunVariables();
    }

    QAction* boton(QToolBar* barra, const QString& nombre) { return barra->findChild<QAction*>(nombre); }

    std::unique_ptr<Principal> principal_;
    std::vector<std::unique_ptr<QMenu>> propios_;
};

TEST_F(PrincipalTest, ConnectShowsCompanyPeriodBranchUserAndTheLocksOfTheBranch)
{
    DatosC().BDActual.execute(QStringLiteral("UPDATE SUCURSAL SET PERBLOQ = \"05\", PERBLOQINV = NULL, PERBLOQFAC = \"\", "
                                             "PERBLOQCAR = \"11\", PERBLOQT = \"02\" WHERE SUCID = 1"));
    Principal& p = conectar();
    TGlobalC& g = GlobalC();

    EXPECT_EQ(p.lblEmpresa->text(), QStringLiteral("PANADERÍA LA ESPIGA LTDA"));
    EXPECT_EQ(p.lblperiodo->text(), QStringLiteral("MARZO - 2026"));
    EXPECT_EQ(p.StatusBar1[1]->text(), QStringLiteral("SUCURSAL: PRINCIPAL"));
    EXPECT_EQ(p.StatusBar1[2]->text(), QStringLiteral("USUARIO: ADMIN"));
    EXPECT_EQ(p.Label4->text(), QStringLiteral("CONTABILIDAD"));
    EXPECT_EQ(g.ModuloActivo, QStringLiteral("CONTABILIDAD"));
    // An empty or null lock is "00".
    EXPECT_EQ(g.BloqueoContabilidad, QStringLiteral("05"));
    EXPECT_EQ(g.BloqueoInventario, QStringLiteral("00"));
    EXPECT_EQ(g.BloqueoFacturacion, QStringLiteral("00"));
    EXPECT_EQ(g.BloqueoCartera, QStringLiteral("11"));
    EXPECT_EQ(g.BloqueoTesoreria, QStringLiteral("02"));
    // The connection restarts the settings counter and the activation counts itself.
    EXPECT_EQ(g.ContadorVariables, 1);
    EXPECT_EQ(g.FiltroActivacion, QStringLiteral(" "));

    ASSERT_FALSE(dialogs().progresses().empty());
    const auto& progreso = *dialogs().progresses().front();
    EXPECT_EQ(progreso.maximum, 3);
    EXPECT_EQ(progreso.position, 3);
    EXPECT_TRUE(progreso.finished);
    EXPECT_TRUE(progreso.message.startsWith(QStringLiteral("Un Momento mientras se Abren los Archivos")));

    const struct {
        const char* periodo;
        const char* texto;
    } periodos[] = {{"00", "INICIAL - 2026"}, {"12", "DICIEMBRE - 2026"}, {"13", "CIERRES - 2026"}};
    for (const auto& c : periodos) {
        g.PeriodoActual = QLatin1String(c.periodo);
        p.ActivarPeriodo();
        EXPECT_EQ(p.lblperiodo->text(), QString::fromUtf8(c.texto)) << c.periodo;
    }
}

TEST_F(PrincipalTest, SwitchingModuleSwapsMenuAndToolbar)
{
    Principal& p = conectar();
    for (const char* m : {"CARTERA", "INVENTARIO", "TESORERIA", "FACTURACION", "CONTABILIDAD"}) {
        const QString modulo = QLatin1String(m);
        cambiarModulo(modulo);
        EXPECT_EQ(p.Label4->text(), modulo);
        EXPECT_EQ(p.windowTitle(), modulo + QStringLiteral(" - Videvor Eradazud Avivedade KVR"));
        EXPECT_EQ(p.menuBar()->actions(), GlobalM().MenuModulo(modulo)->actions()) << m;
        for (const char* otro : kModulos)
            EXPECT_EQ(p.BarraModulo(QLatin1String(otro))->isHidden(), qstrcmp(otro, m) != 0) << m << " " << otro;
    }
}

TEST_F(PrincipalTest, RightsAndSettingsDecideEntriesAndButtons)
{
    setSetting(QStringLiteral("GMANEJAGIROS"), QStringLiteral("S"));
    Principal& p = conectar(QStringLiteral("PEDRO"), {QStringLiteral("A10"), QStringLiteral("A12")});
    cambiarModulo(QStringLiteral("CARTERA"));

    // Receivables toolbar buttons by their rights A10, A11, A12, A70.
    EXPECT_TRUE(boton(p.ToolBarCartera, QStringLiteral("aPeriodo"))->isVisible());
    EXPECT_FALSE(boton(p.ToolBarCartera, QStringLiteral("aEmpresas"))->isVisible());
    EXPECT_TRUE(boton(p.ToolBarCartera, QStringLiteral("aLogin"))->isVisible());
    EXPECT_FALSE(boton(p.ToolBarCartera, QStringLiteral("Calculadora"))->isVisible());
    // An entry whose right the user lacks stays hidden even when its setting is on.
    EXPECT_FALSE(enBarra(QStringLiteral("Giros1"))->isVisible());
    EXPECT_FALSE(enBarra(QStringLiteral("Reservada1"))->isVisible());
    EXPECT_FALSE(enBarra(QStringLiteral("Recalcular1"))->isVisible());
    EXPECT_TRUE(enBarra(QStringLiteral("Zonas1"))->isVisible());
}

TEST_F(PrincipalTest, SettingsShowAnEntryToAUserWithItsRight)
{
    struct Caso {
        const char* giros;
        bool visible;
    } casos[] = {{"S", true}, {"N", false}};
    Principal& p = conectar(QStringLiteral("PEDRO"), {QStringLiteral("E13")});
    for (const Caso& c : casos) {
        setSetting(QStringLiteral("GMANEJAGIROS"), QLatin1String(c.giros));
        cambiarModulo(QStringLiteral("FACTURACION"));
        EXPECT_EQ(enBarra(QStringLiteral("Giros1"))->isVisible(), c.visible) << c.giros;
    }
    (void)p;
}

TEST_F(PrincipalTest, FiscalYearAndSchoolVocabularyRenameEntries)
{
    const struct {
        int ano;
        const char* clasdoc;
        const char* renta;
        const char* zonas;
    } casos[] = {{2016, "N", "Tipo de CREE", "Zonas"}, {2017, "A", "Tipo de RENTA", "Salones"}};
    Principal& p = conectar();
    for (const auto& c : casos) {
        GlobalC().AnoFiscal = c.ano;
        setSetting(QStringLiteral("GCLASDOC"), QLatin1String(c.clasdoc));
        GlobalC().ContadorVariables = 0;  // reload the settings copy
        p.ActivarSegunVariables();
        EXPECT_EQ(enBarra(QStringLiteral("ipodeCREE1"))->text(), QLatin1String(c.renta)) << c.ano;
        EXPECT_EQ(enBarra(QStringLiteral("Zonas1"))->text(), QLatin1String(c.zonas)) << c.ano;
    }
}

// Switching to INVENTARIO for the first time opens the first form the user may use; coming back
// after using another one opens nothing and brings that one to the front.
TEST_F(PrincipalTest, FirstDocumentFormOpensAndTheLastUsedComesBackToTheFront)
{
    Principal& p = conectar(QStringLiteral("PEDRO"), {QStringLiteral("I27"), QStringLiteral("I28"), QStringLiteral("I32")});
    cambiarModulo(QStringLiteral("INVENTARIO"));
    EXPECT_EQ(p.manejadores, QStringList{QStringLiteral("MComprasClick")});
    ASSERT_NE(p.FormaDocumento(QStringLiteral("TCompras")), nullptr);
    EXPECT_EQ(GlobalC().FormaInventario, QStringLiteral("COMPRAS"));

    // The user works in the inventory notes, then leaves for accounting.
    DocumentoPrueba* notas = p.abrir(QStringLiteral("TNotasInv"), QStringLiteral("NOTASINV"), GlobalC().FormaInventario);
    QWidget* compras = p.FormaDocumento(QStringLiteral("TCompras"));
    cambiarModulo(QStringLiteral("CONTABILIDAD"));
    EXPECT_FALSE(notas->isEnabled());
    EXPECT_FALSE(compras->isEnabled());
    p.AreaDocumentos()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(compras->parentWidget()));

    p.manejadores.clear();
    cambiarModulo(QStringLiteral("INVENTARIO"));
    EXPECT_TRUE(p.manejadores.isEmpty());
    EXPECT_TRUE(notas->isEnabled());
    EXPECT_TRUE(compras->isEnabled());
    EXPECT_EQ(p.AreaDocumentos()->activeSubWindow(), notas->parentWidget());
    EXPECT_TRUE(notas->parentWidget()->isMaximized());
}

TEST_F(PrincipalTest, OpenFormsTheUserMayNotUseAreDisabled)
{
    Principal& p = conectar(QStringLiteral("PEDRO"), {QStringLiteral("F31"), QStringLiteral("I27")});
    QString marcador;
    DocumentoPrueba* devoluciones = p.abrir(QStringLiteral("TDevVentas"), QStringLiteral("DEVVENTAS"), marcador);
    DocumentoPrueba* compras = p.abrir(QStringLiteral("TCompras"), QStringLiteral("COMPRAS"), marcador);
    DocumentoPrueba* entrega = p.abrir(QStringLiteral("TNotaEntrega"), QStringLiteral("NOTAENTREGA"), marcador);
    entrega->setEnabled(false);

    cambiarModulo(QStringLiteral("FACTURACION"));
    // The sales invoice form was the module's first one the user may use.
    EXPECT_EQ(p.manejadores, QStringList{QStringLiteral("Ventas1Click")});
    EXPECT_TRUE(p.FormaDocumento(QStringLiteral("TVentas"))->isEnabled());
    EXPECT_FALSE(devoluciones->isEnabled());
    EXPECT_FALSE(compras->isEnabled());
    // The delivery note is never enabled or disabled by the activation.
    EXPECT_FALSE(entrega->isEnabled());
}

TEST_F(PrincipalTest, ChangeOfPeriodReloadsTheOpenDocumentsOnlyWhenItChanged)
{
    Principal& p = conectar();
    QString marcador;
    DocumentoPrueba* ventas = p.abrir(QStringLiteral("TVentas"), QStringLiteral("VENTAS"), marcador);
    DocumentoPrueba* recibos = p.abrir(QStringLiteral("TRecibos"), QStringLiteral("RECIBOS"), marcador);
    GlobalC().BloqueoContabilidad = QStringLiteral("07");

    const struct {
        int indice;
        int recargas;
        const char* periodo;
    } pasos[] = {{4, 1, "ABRIL - 2026"}, {4, 1, "ABRIL - 2026"}, {13, 2, "CIERRES - 2026"}};
    for (const auto& paso : pasos) {
        onNextModal([&](QWidget* w) {
            EXPECT_EQ(w->objectName(), QStringLiteral("TPeriodo"));
            find<QComboBox>(w, QStringLiteral("CBoxPeriodo"))->setCurrentIndex(paso.indice);
            click(w, QStringLiteral("BtnAceptar"));
        });
        p.aPeriodoExecute();
        EXPECT_EQ(ventas->recargas.size(), paso.recargas);
        EXPECT_EQ(p.lblperiodo->text(), QLatin1String(paso.periodo));
        EXPECT_EQ(GlobalC().BloqueoContabilidad, QStringLiteral("07"));
    }
    EXPECT_EQ(ventas->recargas.first(), QStringLiteral("FV|Ventas|04"));
    EXPECT_EQ(recibos->recargas.last(), QStringLiteral("RC|Recibos de Caja|13"));
}

TEST_F(PrincipalTest, ChangeOfUserAuditsAndReloadsOnlyForAnotherUser)
{
    Principal& p = conectar();
    addUser(QStringLiteral("PEDRO"));
    GlobalC().FormaInventario = QStringLiteral("COMPRAS");
    const int contador = GlobalC().ContadorVariables;

    auto entrar = [&](const QString& usuario) {
        onNextModal([usuario](QWidget* w) {
            setText(w, QStringLiteral("EdUsuario"), usuario);
            click(w, QStringLiteral("BtnAceptar"));
        });
        p.aLoginExecute();
    };
    entrar(QStringLiteral("ADMIN"));
    EXPECT_EQ(auditorias(QStringLiteral("Cambiar Usuario")), 0);
    EXPECT_EQ(GlobalC().ContadorVariables, contador);
    EXPECT_EQ(GlobalC().FormaInventario, QStringLiteral("COMPRAS"));

    entrar(QStringLiteral("PEDRO"));
    EXPECT_EQ(GlobalC().NombreUsuario, QStringLiteral("PEDRO"));
    EXPECT_EQ(auditorias(QStringLiteral("Cambiar Usuario de ADMIN a PEDRO")), 1);
    EXPECT_TRUE(GlobalC().FormaInventario.isEmpty());
    EXPECT_EQ(p.StatusBar1[2]->text(), QStringLiteral("USUARIO: PEDRO"));
    EXPECT_FALSE(GlobalC().SalirPrograma);
}

TEST_F(PrincipalTest, LoginLeftEmptyClosesTheProgramWithoutTheExitQuestion)
{
    Principal& p = conectar();
    p.show();
    onNextModal([](QWidget* w) { click(w, QStringLiteral("BtnCancelar")); });
    p.aLoginExecute();
    EXPECT_TRUE(GlobalC().SalirPrograma);
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("No Digitó Usuario.\nEl programa se cerrará.")));
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(auditorias(QStringLiteral("E/S Sale de Módulo CONTABILIDAD")), 1);
}

TEST_F(PrincipalTest, ExitAsksAndStoresTheActiveModule)
{
    Principal& p = conectar();
    cambiarModulo(QStringLiteral("CARTERA"));
    p.show();
    dialogs().answerConfirm(false, QStringLiteral("Salir del Programa"));
    EXPECT_FALSE(p.close());
    EXPECT_TRUE(p.isVisible());
    EXPECT_EQ(auditorias(QStringLiteral("E/S Sale de Módulo")), 0);

    dialogs().answerConfirm(true, QStringLiteral("Salir del Programa"));
    EXPECT_TRUE(p.close());
    EXPECT_EQ(GlobalC().LeerVariable(QStringLiteral("GMODULOACTIVOADMIN")), QStringLiteral("CARTERA"));
    EXPECT_EQ(auditorias(QStringLiteral("E/S Sale de Módulo CARTERA")), 1);
}

// The calculator button opens the program the company names, through the desktop.
TEST_F(PrincipalTest, CalculatorIsTheProgramOfTheSetting)
{
    Principal& p = conectar();
    QStringList lanzados;
    app::TLib::Hooks h = app::Lib().hooks();
    h.lanzar = [&](const QString& archivo, const QStringList&, const QString&) {
        lanzados << archivo;
        return archivo != QLatin1String("no-existe");
    };
    app::Lib().setHooks(h);
    setSetting(QStringLiteral("GCALCULADORA"), QStringLiteral("micalc"));
    p.ToolButton9Click();
    setSetting(QStringLiteral("GCALCULADORA"), QStringLiteral("no-existe"));
    p.ToolButton9Click();
    EXPECT_EQ(lanzados, QStringList({QStringLiteral("micalc"), QStringLiteral("no-existe")}));
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("No se pudo abrir la calculadora: no-existe")));
    app::Lib().setHooks({});
}

TEST_F(PrincipalTest, KeepAliveReconnectsALostConnection)
{
    Principal& p = conectar();
    dialogs().clear();
    EXPECT_EQ(p.tmr1->interval(), 300000);
    EXPECT_TRUE(p.tmr1->isActive());
    TDatosC::Desconectar(DatosC().BDActual);
    p.tmr1Timer();
    EXPECT_TRUE(DatosC().BDActual.isOpen());
    p.tmr1Timer();
    EXPECT_TRUE(DatosC().BDActual.isOpen());
    EXPECT_TRUE(dialogs().noMessages());
}

TEST(TPrincipalCImagen, BackgroundImageTakesHalfUpTo1190PixelsAnd38PercentAbove)
{
    const struct {
        QSize cliente;
        QRect esperado;
    } casos[] = {
        {QSize(1190, 600), QRect(297, 80, 595, 300)},
        {QSize(1191, 600), QRect(369, 116, 452, 228)},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TPrincipalC::UbicacionImagen(c.cliente), c.esperado) << c.cliente.width();
}

// A master form stand-in: a dialog that runs `alAbrir` when it opens and closes itself.
class FormasRegistradas : public PrincipalTest {
protected:
    void registrar(const QString& clase, std::function<void()> alAbrir = {})
    {
        app::registrarForma(clase, [clase, alAbrir] {
            auto* d = new QDialog;
            d->setObjectName(clase);
            if (alAbrir)
                QTimer::singleShot(0, d, [d, alAbrir] {
                    alAbrir();
                    d->reject();
                });
            else
                QTimer::singleShot(0, d, &QDialog::reject);
            return d;
        });
        clases_ << clase;
    }
    void TearDown() override
    {
        PrincipalTest::TearDown();
        for (const QString& c : clases_)
            app::quitarForma(c);
    }
    QStringList clases_;
};

TEST_F(FormasRegistradas, ButtonsOfAFormShowOnceTheFormIsPartOfTheProgramAndGoByRights)
{
    {
        Principal& p = conectar();
        EXPECT_EQ(boton(p.ToolBarContabilidad, QStringLiteral("tlbPUC")), nullptr);
        EXPECT_EQ(p.findChild<QAction*>(QStringLiteral("aPUC")), nullptr);
        principal_.reset();
    }
    bool abierto = false;
    registrar(QStringLiteral("TPlanCuentas"), [&] { abierto = true; });
    app::crearGlobalM();  // the menus see the forms registered before they are made
    Principal& p = conectar(QStringLiteral("PEDRO"), {QStringLiteral("C02")});
    ASSERT_NE(boton(p.ToolBarContabilidad, QStringLiteral("tlbPUC")), nullptr);
    EXPECT_FALSE(boton(p.ToolBarContabilidad, QStringLiteral("tlbPUC"))->isVisible());  // right C01 missing
    ASSERT_NE(boton(p.ToolBarFacturacion, QStringLiteral("TBtnPUC")), nullptr);
    EXPECT_EQ(p.findChild<QAction*>(QStringLiteral("aPUC"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+T")));
    boton(p.ToolBarFacturacion, QStringLiteral("TBtnPUC"))->trigger();
    EXPECT_TRUE(abierto);
}

TEST_F(FormasRegistradas, ChangeOfBranchShowsTheNewBranchAndReloadsTheDocuments)
{
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO SUCURSAL (SUCID, CODSUC, NOMSUC, PERBLOQ) VALUES (2, \"02\", \"NORTE\", \"06\")"));
    registrar(QStringLiteral("TSucursal"), [] { GlobalC().SucursalActual = 2; });
    app::crearGlobalM();
    Principal& p = conectar();
    QString marcador;
    DocumentoPrueba* ventas = p.abrir(QStringLiteral("TVentas"), QStringLiteral("VENTAS"), marcador);
    DatosC().TSucursal.refresh();

    p.findChild<QAction*>(QStringLiteral("aSucursal"))->trigger();
    EXPECT_EQ(p.StatusBar1[1]->text(), QStringLiteral("SUCURSAL: NORTE"));
    EXPECT_EQ(GlobalC().BloqueoContabilidad, QStringLiteral("06"));
    EXPECT_EQ(ventas->recargas.size(), 1);
}
