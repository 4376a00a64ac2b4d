#include "app/ui/U_GlobalM.h"

#include "db/Query.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

#include <stdexcept>

using namespace testsupport;
using dialogs::Kind;

namespace {

// A small master form: a filter box that keeps what was typed.
class FormaMaestra : public QDialog {
public:
    FormaMaestra()
    {
        ++creadas;
        auto* filtro = new QLineEdit(this);
        filtro->setObjectName(QStringLiteral("EdFiltro"));
        (new QVBoxLayout(this))->addWidget(filtro);
    }
    ~FormaMaestra() override { ++destruidas; }
    static inline int creadas = 0;
    static inline int destruidas = 0;
};

// Fails while being shown as many times as told.
class FormaFallida : public QDialog {
public:
    void setVisible(bool visible) override
    {
        if (visible && fallas > 0) {
            --fallas;
            throw std::runtime_error("la forma no se pudo mostrar");
        }
        QDialog::setVisible(visible);
    }
    static inline int fallas = 0;
};

class FormaDocumento : public QWidget {};

QAction* entrada(QMenu* raiz, const char* nombre)
{
    return raiz->findChild<QAction*>(QString::fromLatin1(nombre));
}

QStringList titulos(const QMenu* menu)
{
    QStringList t;
    for (QAction* a : menu->actions())
        t << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return t;
}

// Closes the modal form that opens next, after `act` ran on it.
void alAbrirse(std::function<void(QWidget*)> act = {})
{
    onNextModal([act](QWidget* w) {
        if (act)
            act(w);
        w->close();
    });
}

class MenuModulos : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        qtApp();
        FormaMaestra::creadas = FormaMaestra::destruidas = 0;
    }
    void TearDown() override
    {
        app::destruirGlobalM();
        for (const QString& c : registradas_)
            app::quitarForma(c);
        ServicesFixture::TearDown();
    }
    template <class F>
    void registrar(const char* clase)
    {
        registradas_ << QString::fromLatin1(clase);
        app::registrarForma(QString::fromLatin1(clase), [] { return new F(); });
    }
    QString ultimaAuditoria()
    {
        db::Query q(&DatosC().BDLog);
        q.setSql(QStringLiteral("SELECT FIRST 1 DOCUMENTO FROM LogAudi ORDER BY LOGAUDIID DESC"));
        q.open();
        return q.eof() ? QString() : q.field(0).asString();
    }

    QStringList registradas_;
};

} // namespace

TEST_F(MenuModulos, MenusHoldOnlyWhatTheProgramHasWithTheirCaptionsRightsAndShortcuts)
{
    registrar<FormaMaestra>("TZonas");
    app::crearGlobalM();
    TGlobalM& m = GlobalM();

    QMenu* conta = m.MainMenuContabilidad;
    ASSERT_TRUE(conta);
    EXPECT_EQ(conta->objectName(), "MainMenuContabilidad");
    for (const char* modulo : {"CONTABILIDAD", "FACTURACION", "INVENTARIO", "CARTERA", "TESORERIA"})
        EXPECT_TRUE(m.MenuModulo(modulo)) << modulo;
    EXPECT_EQ(m.MenuModulo("NOMINA"), nullptr);

    // The module switch: the other four modules with their rights.
    QMenu* modulos = conta->findChild<QMenu*>("Modulos1");
    ASSERT_TRUE(modulos);
    EXPECT_EQ(titulos(modulos), (QStringList{"Facturación", "Inventario", "Cartera", "Tesorería"}));
    EXPECT_EQ(entrada(conta, "Inventario1")->data().toString(), "XD5");
    EXPECT_FALSE(entrada(conta, "Facturacin2")->icon().isNull());
    EXPECT_EQ(entrada(m.MainMenuFacturacion, "Contabilidad1")->data().toString(), "XD3");

    // "Archivo   " keeps its blanks, shortcut and right; entries whose form is missing are left out,
    // and the separators they leave at an edge or doubled go with them.
    QAction* archivo = entrada(conta, "Archivo1");
    ASSERT_TRUE(archivo);
    EXPECT_EQ(archivo->text(), "Archivo   ");
    EXPECT_EQ(archivo->shortcut(), QKeySequence("Ctrl+P"));
    EXPECT_EQ(archivo->data().toString(), "C99");
    EXPECT_EQ(entrada(conta, "ConceptosNIIF1"), nullptr);
    EXPECT_EQ(entrada(conta, "PrefijosdeDocumento1"), nullptr);
    QMenu* tablas = conta->findChild<QMenu*>("Tablas1");
    ASSERT_TRUE(tablas);
    EXPECT_EQ(titulos(tablas), QStringList{"Zonas"});  // "Bancos" waits for the main form's action handler
    QAction* zonas = entrada(conta, "Zonas1");
    EXPECT_EQ(zonas->data().toString(), "C07");
    EXPECT_EQ(zonas->statusTip(), "Zonas Geográficas de Terceros");
    EXPECT_EQ(entrada(conta, "Salir1")->shortcut(), QKeySequence("Ctrl+S"));
    for (QMenu* menu : conta->findChildren<QMenu*>()) {
        const QStringList t = titulos(menu);
        EXPECT_FALSE(t.isEmpty()) << menu->objectName().toStdString();
        if (t.isEmpty())
            continue;
        EXPECT_NE(t.first(), "-") << menu->objectName().toStdString();
        EXPECT_NE(t.last(), "-") << menu->objectName().toStdString();
        EXPECT_FALSE(t.join('|').contains("-|-")) << menu->objectName().toStdString();
    }
    // Whole sub-menus without anything built are left out ("Herramientas Financieras").
    EXPECT_EQ(conta->findChild<QMenu*>("HerramientasFinancieras1"), nullptr);
    // Entries that run the main form's actions follow the action's form.
    EXPECT_TRUE(entrada(conta, "Periodo1"));
    EXPECT_EQ(entrada(conta, "Sucursales1"), nullptr);
    app::destruirGlobalM();
    registrar<FormaMaestra>("TSucursal");
    app::crearGlobalM();
    conta = GlobalM().MainMenuContabilidad;
    EXPECT_EQ(entrada(conta, "Sucursales1")->shortcut(), QKeySequence("Ctrl+U"));
    // Forms of this module and the batch postings are there.
    EXPECT_TRUE(entrada(GlobalM().MainMenuCartera, "Contctenos1"));
    EXPECT_TRUE(entrada(GlobalM().MainMenuCartera, "MenuItem173"));
    EXPECT_TRUE(entrada(conta, "AsentarPendientes1"));
}

TEST_F(MenuModulos, MasterFormOpensTheSameInstanceEachTimeKeepingWhatWasTyped)
{
    registrar<FormaMaestra>("TZonas");
    app::crearGlobalM();
    TGlobalM& m = GlobalM();

    alAbrirse([](QWidget* w) { setText(w, "EdFiltro", "NORTE"); });
    entrada(m.MainMenuContabilidad, "Zonas1")->trigger();
    QWidget* primera = m.Instancia("TZonas");
    ASSERT_TRUE(primera);
    EXPECT_FALSE(primera->isVisible());

    QString visto;
    alAbrirse([&](QWidget* w) { visto = find<QLineEdit>(w, "EdFiltro")->text(); });
    EXPECT_TRUE(m.EjecutarManejador("Zonas1Click"));
    EXPECT_EQ(m.Instancia("TZonas"), primera);
    EXPECT_EQ(visto, "NORTE");
    EXPECT_EQ(FormaMaestra::creadas, 1);

    EXPECT_FALSE(m.EjecutarManejador("Ventas1Click"));  // no sales form in this program yet
    EXPECT_FALSE(m.EjecutarManejador("NoExiste1Click"));
}

class OtraFormaMaestra : public FormaMaestra {};

// "Generales1" stands in several menus with a form each: every entry opens the form of its own row.
TEST_F(MenuModulos, EntriesSharingANameOpenTheFormOfTheirOwnMenu)
{
    registrar<FormaMaestra>("TConfiguracionC");
    registrar<OtraFormaMaestra>("TConfiguracionFac");
    app::crearGlobalM();
    TGlobalM& m = GlobalM();

    alAbrirse();
    entrada(m.MainMenuFacturacion, "Generales1")->trigger();
    EXPECT_TRUE(dynamic_cast<OtraFormaMaestra*>(m.Instancia("TConfiguracionFac")));
    EXPECT_EQ(m.Instancia("TConfiguracionC"), nullptr);

    alAbrirse();
    entrada(m.MainMenuContabilidad, "Generales1")->trigger();
    QWidget* contable = m.Instancia("TConfiguracionC");
    ASSERT_TRUE(contable);
    EXPECT_FALSE(dynamic_cast<OtraFormaMaestra*>(contable));

    // By name alone, the active module's entry.
    GlobalC().ModuloActivo = QStringLiteral("FACTURACION");
    QWidget* abierta = nullptr;
    alAbrirse([&](QWidget* w) { abierta = w; });
    EXPECT_TRUE(m.EjecutarManejador("Generales1Click"));
    EXPECT_EQ(abierta, m.Instancia("TConfiguracionFac"));
}

// A module supplies the handler of an entry that opens no form; the entry shows once it is registered.
TEST_F(MenuModulos, RegisteredHandlersShowTheirEntries)
{
    app::crearGlobalM();
    EXPECT_EQ(entrada(GlobalM().MainMenuContabilidad, "DiseodeInformesFRF1"), nullptr);
    app::destruirGlobalM();

    int corridas = 0;
    app::registrarManejador(QStringLiteral("DiseodeInformesFRF1Click"), [&] { ++corridas; });
    app::crearGlobalM();
    QAction* a = entrada(GlobalM().MainMenuContabilidad, "DiseodeInformesFRF1");
    ASSERT_TRUE(a);
    a->trigger();
    EXPECT_EQ(corridas, 1);
    EXPECT_TRUE(GlobalM().EjecutarManejador(QStringLiteral("DiseodeInformesFRF1Click")));
    EXPECT_EQ(corridas, 2);
    app::destruirGlobalM();
    app::quitarManejador(QStringLiteral("DiseodeInformesFRF1Click"));
    EXPECT_FALSE(app::manejadorRegistrado(QStringLiteral("DiseodeInformesFRF1Click")));
}

TEST_F(MenuModulos, AFormThatFailsToShowIsMadeAgainOnceThenTheErrorIsShown)
{
    registrar<FormaFallida>("TPruebaFallida");
    app::crearGlobalM();
    TGlobalM& m = GlobalM();

    FormaFallida::fallas = 1;
    alAbrirse();
    QWidget* mostrada = m.AbrirForma("TPruebaFallida", TGlobalM::Patron::Modal);
    EXPECT_TRUE(mostrada);
    EXPECT_EQ(m.Instancia("TPruebaFallida"), mostrada);
    EXPECT_TRUE(dialogs().noMessages());

    // Showing the kept instance fails, and so does its replacement, which stays as the instance.
    QPointer<QWidget> anterior = mostrada;
    FormaFallida::fallas = 2;
    EXPECT_EQ(m.AbrirForma("TPruebaFallida", TGlobalM::Patron::NoModal), nullptr);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Error, "la forma no se pudo mostrar"));
    processEvents();
    EXPECT_TRUE(anterior.isNull());
    EXPECT_TRUE(m.Instancia("TPruebaFallida"));

    // A form that cannot be made at all: the error, and no instance.
    dialogs().clear();
    int intentos = 0;
    registradas_ << "TPruebaSinCrear";
    app::registrarForma("TPruebaSinCrear", [&intentos]() -> QWidget* {
        ++intentos;
        throw std::runtime_error("sin memoria");
    });
    EXPECT_EQ(m.AbrirForma("TPruebaSinCrear", TGlobalM::Patron::Modal), nullptr);
    EXPECT_EQ(intentos, 2);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Error, "sin memoria"));
    EXPECT_EQ(m.Instancia("TPruebaSinCrear"), nullptr);
}

TEST_F(MenuModulos, DocumentFormIsBroughtBackMaximisedAndSetsTheModuleMarker)
{
    registrar<FormaDocumento>("TCompras");
    app::crearGlobalM();
    TGlobalM& m = GlobalM();
    TGlobalC& g = GlobalC();

    QAction* compras = entrada(m.MainMenuInventario, "MCompras");
    ASSERT_TRUE(compras);
    EXPECT_EQ(compras->data().toString(), "I27");
    compras->trigger();
    QWidget* forma = m.Instancia("TCompras");
    ASSERT_TRUE(forma);
    EXPECT_TRUE(forma->isVisible());
    EXPECT_TRUE(forma->isMaximized());
    EXPECT_EQ(g.FormaInventario, "COMPRAS");

    forma->showMinimized();
    g.FormaInventario.clear();
    EXPECT_TRUE(m.EjecutarManejador("MComprasClick"));  // as module activation calls it
    EXPECT_EQ(m.Instancia("TCompras"), forma);
    EXPECT_TRUE(forma->isMaximized());
    EXPECT_EQ(g.FormaInventario, "COMPRAS");
    EXPECT_TRUE(g.FormaFacturacion.isEmpty());
}

TEST_F(MenuModulos, FreshInstancePatternMakesANewFormEveryTime)
{
    registrar<FormaMaestra>("TAcercaDeSig");
    app::crearGlobalM();
    TGlobalM& m = GlobalM();

    QAction* acerca = entrada(m.MainMenuTesoreria, "Acercade1");
    ASSERT_TRUE(acerca);
    alAbrirse();
    acerca->trigger();
    alAbrirse();
    acerca->trigger();
    EXPECT_EQ(FormaMaestra::creadas, 2);
    EXPECT_EQ(FormaMaestra::destruidas, 2);
    EXPECT_EQ(m.Instancia("TAcercaDeSig"), nullptr);
}

TEST_F(MenuModulos, SwitchingModuleAuditsAndRunsTheModuleSteps)
{
    connectCompany();
    registrar<FormaDocumento>("TGiros");
    app::crearGlobalM();
    TGlobalM& m = GlobalM();
    TGlobalC& g = GlobalC();
    g.NombreUsuario = "ANA";

    g.ModuloActivo = "FACTURACION";
    entrada(m.MainMenuFacturacion, "Inventario1")->trigger();
    EXPECT_EQ(g.ModuloActivo, "INVENTARIO");
    EXPECT_EQ(m.ModuloAnterior, "FACTURACION");
    EXPECT_TRUE(g.CambioModulo);
    EXPECT_EQ(auditorias("Cambia de Módulo"), 1);
    EXPECT_EQ(ultimaAuditoria(), "Cambia de Módulo FACTURACION al  módulo de INVENTARIO Suc.:01");

    // Into invoicing: "Giros" follows its setting, the adjustment warning shows when the options clash.
    QAction* giros = entrada(m.MainMenuFacturacion, "Giros1");
    ASSERT_TRUE(giros);
    m.Facturacin2Click();
    EXPECT_FALSE(giros->isVisible());
    EXPECT_TRUE(dialogs().noMessages());

    setSetting("GMANEJAGIROS", "S");
    setSetting("GAJUSTARIVASOBREBASE", "S");
    setSetting("GAJUSTARPRECITEM", "S");
    m.Facturacin2Click();
    EXPECT_TRUE(giros->isVisible());
    EXPECT_TRUE(dialogs().shown(Kind::Warning, "Ajuste a Valores"));
    dialogs().clear();

    setSetting("GTASACONVVTAS", "S");  // item price adjustment alone does not count then
    m.Facturacin2Click();
    EXPECT_TRUE(dialogs().noMessages());
    EXPECT_EQ(ultimaAuditoria(), "Cambia de Módulo FACTURACION al  módulo de FACTURACION Suc.:01");
}

TEST_F(MenuModulos, DenialOfTheInventoryModuleHidesItsSwitchEntry)
{
    connectCompany();
    app::crearGlobalM();
    TGlobalM& m = GlobalM();
    TGlobalC& g = GlobalC();
    QAction* inventario = entrada(m.MainMenuFacturacion, "Inventario1");
    QAction* cartera = entrada(m.MainMenuFacturacion, "Cartera1");

    // Holding "XD5" denies the inventory module.
    const int sinInventario = addUser("LUIS", QString(), {"XD6", "F01"});
    loginAs("LUIS");
    m.AplicarPermisos("FACTURACION", QString::number(sinInventario));
    EXPECT_FALSE(cartera->isVisible());
    EXPECT_TRUE(inventario->isVisible());

    const int otro = addUser("MARTA", QString(), {"XD5"});
    loginAs("MARTA");
    m.AplicarPermisos("FACTURACION", QString::number(otro));
    EXPECT_FALSE(inventario->isVisible());
    EXPECT_TRUE(cartera->isVisible());
    // Entries with a right the user lacks go too; those without a right stay.
    EXPECT_FALSE(entrada(m.MainMenuFacturacion, "Login1")->isVisible());
    EXPECT_TRUE(entrada(m.MainMenuFacturacion, "Contctenos1")->isVisible());

    g.UsuarioAdministrador = true;
    m.AplicarPermisos("FACTURACION", QString::number(otro));
    EXPECT_TRUE(inventario->isVisible());
}

TEST_F(MenuModulos, CustomEntriesJoinTheModuleMenuAndRunTheirScript)
{
    connectCompany();
    DatosC().BDActual.execute(
        QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT, CONCEPTO, CONSCRIPT) VALUES (?, ?, ?)"),
        {QStringLiteral("EXPPEDIDOS"), QStringLiteral("prueba"), QStringLiteral("begin KVR_GE_Retorna('hecho'); end.")});
    QDir(dir()).mkpath("Especificos");
    QFile f(QDir(dir()).filePath("Especificos/MENU.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("FACTURACION:Archivo,Salir:SUB:Exportar pedidos:EXPPEDIDOS\r\n"
            "FACTURACION:m\xc3\xb3" "dulos:X:Otro:\r\n");
    f.close();
    app::crearGlobalM();
    TGlobalM& m = GlobalM();

    m.CargarMenuEspecifico("FACTURACION");
    m.CargarMenuEspecifico("FACTURACION");
    // "Salir" was a plain entry: it becomes a sub-menu holding the new entry.
    QAction* salir = entrada(m.MainMenuFacturacion, "Salir1");
    ASSERT_TRUE(salir->menu());
    EXPECT_EQ(titulos(salir->menu()), QStringList{"Exportar pedidos"});
    QMenu* barra = m.MainMenuFacturacion;
    EXPECT_EQ(titulos(barra).mid(0, 2), (QStringList{"Módulos", "Otro"}));

    salir->menu()->actions().first()->trigger();
    EXPECT_EQ(GlobalC().RetornoEvento, "hecho");
}

TEST_F(MenuModulos, SalirRemembersTheModuleOfTheUser)
{
    connectCompany();
    app::crearGlobalM();
    GlobalC().NombreUsuario = "ANA";
    GlobalC().ModuloActivo = "CARTERA";
    GlobalM().EjecutarManejador("Salir1Click");
    EXPECT_EQ(GlobalC().LeerVariable("GMODULOACTIVOANA"), "CARTERA");
}

TEST_F(MenuModulos, EventEntriesRunTheEventDialogsAndTheFileOneOnlyForADM)
{
    connectCompany();
    app::crearGlobalM();
    TGlobalM& m = GlobalM();
    EXPECT_TRUE(entrada(m.MainMenuContabilidad, "EjecutarEventoPersonalizado1"));
    ASSERT_TRUE(entrada(m.MainMenuFacturacion, "EjecutarEventodesdeArchivo1"));

    addUser("LUIS", QString(), {"F01"});
    loginAs("LUIS");
    EXPECT_TRUE(m.EjecutarManejador("EjecutarEventodesdeArchivo1Click"));
    EXPECT_EQ(dialogs().texts(dialogs::Kind::Warning), QStringList{"El Usuario no Tiene Permiso para Ingresar"});

    dialogs().clear();
    alAbrirse([](QWidget* w) { EXPECT_EQ(w->windowTitle(), "Ejecutar Script"); });
    EXPECT_TRUE(m.EjecutarManejador("EjecutarEventoPersonalizado1Click"));
}
