#include "masters/items/ui/U_Articulos.h"

#include "app/KVR_Libreria.h"
#include "app/ui/U_GlobalM.h"
#include "masters/items/U_CompanerosArticulo.h"
#include "masters/items/U_ListaPrecios.h"
#include "masters/items/ui/U_CodBarras.h"
#include "masters/items/ui/U_ListaPrecios.h"
#include "masters/ui/MastersForms.h"
#include "sales/U_DatosF.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/QtHarness.h"
#include "support/QtPrint.h"
#include "support/ServicesFixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

using namespace testsupport;
using dialogs::Kind;

namespace {

class AccionesFormaArticulos : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        qtApp();
        connectCompany();
        loginAs(QStringLiteral("ADMIN"));
        GlobalC().SucursalActual = 1;
        masters::registrarFormas();
        app::crearGlobalM();
        grupo = insertar(QStringLiteral("GRUPMAT"), QStringLiteral("GRUPMATID"), {QStringLiteral("CODIGO"), QStringLiteral("DESCRIP")},
                         {QStringLiteral("01."), QStringLiteral("BEBIDAS")});
        matid = insertar(QStringLiteral("MATERIAL"), QStringLiteral("MATID"),
                         {QStringLiteral("CODIGO"), QStringLiteral("DESCRIP"), QStringLiteral("GRUPMATID"),
                          QStringLiteral("MARCAARTID"), QStringLiteral("FACTOR")},
                         {QStringLiteral("G1"), QStringLiteral("GASEOSA"), grupo.toInt(), 1, 1});
        DatosC().BDActual.execute(QStringLiteral("INSERT INTO MATERIALSUC (MATID, SUCID) VALUES (?, 1)"), {matid.toInt()});
    }
    void TearDown() override
    {
        masters::companerosArticulo() = masters::CompanerosArticulo();
        app::destruirGlobalM();
        DatosF().TDeMatBarra.close();
        DatosF().TDeMatProv.close();
        DatosF().TMaterial.close();
        ServicesFixture::TearDown();
    }
    // The item form on the item G1.
    void abrir(masters::TArticulos& f)
    {
        f.show();
        f.FormShow();
        f.cboxBuscar()->setCurrentIndex(0);
        f.cboxBuscarClick();
        f.EdBuscar()->setText(QStringLiteral("G1"));
        f.bbtnBuscarClick();
        ASSERT_EQ(DatosF().TMaterial.field(QStringLiteral("MATID")).asString(), matid);
    }
    static void entrada(masters::TArticulos& f, const char* nombre)
    {
        QAction* a = f.findChild<QAction*>(QLatin1String(nombre));
        ASSERT_TRUE(a) << nombre;
        a->trigger();
    }
    QString grupo, matid;
};

// Each companion entry tests its own right and hands the current item over; combos follow the
// services rule; without "096" the menu does not open.
TEST_F(AccionesFormaArticulos, EachEntryTestsItsRightAndOpensItsCompanionForTheCurrentItem)
{
    QStringList abiertos;
    masters::CompanerosArticulo& c = masters::companerosArticulo();
    c.PreciosPublico = [&](const QString& m) { abiertos << QStringLiteral("precios ") + m; };
    c.UbicacionBodega = [&](const QString& m) { abiertos << QStringLiteral("ubicacion ") + m; };
    c.Combos = [&](const QString& m) { abiertos << QStringLiteral("combos ") + m; };
    c.ComboInventario = [&](const QString& m) { abiertos << QStringLiteral("inventario ") + m; };
    addUser(QStringLiteral("PEDRO"), QString(), {QStringLiteral("096"), QStringLiteral("X03"), QStringLiteral("X10"), QStringLiteral("X11")});
    loginAs(QStringLiteral("PEDRO"));
    GlobalC().UsuarioAdministrador = false;
    masters::TArticulos f;
    abrir(f);
    dialogs().clear();
    for (const char* e : {"PreciodeVentaalPublico1", "UbicacinporBodega1", "CombosdeArticulos1", "CombodeInventario1",
                          "CdigosdeBarra1", "CdigosporProveedor1", "CopiarArticulocomo1", "CrearTallasyColores1",
                          "DatosAdicionales1"})
        entrada(f, e);
    EXPECT_EQ(abiertos, (QStringList{QStringLiteral("precios ") + matid, QStringLiteral("ubicacion ") + matid,
                                     QStringLiteral("combos ") + matid}));
    // the five refused entries each showed the refusal and nothing else
    const QStringList avisos = dialogs().texts(Kind::Warning) + dialogs().texts(Kind::Information) + dialogs().texts(Kind::Error);
    EXPECT_EQ(avisos.filter(QStringLiteral("No Válida para el Usuario")).size(), 6);
    EXPECT_EQ(int(dialogs().messages().size()), 6);

    // with combos kept to services, an item of group "01." holds none
    setSetting(QStringLiteral("COMBOSERVI"), QStringLiteral("S"));
    dialogs().clear();
    entrada(f, "CombosdeArticulos1");
    EXPECT_TRUE(dialogs().shown(Kind::Information, QStringLiteral("No puede crear Combos en este Articulo!!!")));
    EXPECT_EQ(abiertos.size(), 3);

    // entries without their companion stay out of the menu; the menu itself needs "096"
    c.Combos = nullptr;
    QMetaObject::invokeMethod(f.popMenu(), "aboutToShow");
    EXPECT_FALSE(f.findChild<QAction*>(QStringLiteral("CombosdeArticulos1"))->isVisible());
    EXPECT_TRUE(f.findChild<QAction*>(QStringLiteral("UbicacinporBodega1"))->isVisible());
    DatosC().BDActual.execute(QStringLiteral("DELETE FROM DEUSUARIOS WHERE CODIGO = '096'"));
    dialogs().clear();
    QMetaObject::invokeMethod(f.popMenu(), "aboutToShow");
    EXPECT_EQ(dialogs().texts(Kind::Warning).filter(QStringLiteral("No Válida")).size() +
                  dialogs().texts(Kind::Information).filter(QStringLiteral("No Válida")).size() +
                  dialogs().texts(Kind::Error).filter(QStringLiteral("No Válida")).size(),
              1);
    f.close();
}

// The barcode and supplier forms open modally on the current item and add their rows to it.
TEST_F(AccionesFormaArticulos, BarcodeAndSupplierFormsWorkOnTheCurrentItem)
{
    insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"), {QStringLiteral("NIT"), QStringLiteral("NOMBRE")},
             {QStringLiteral("800"), QStringLiteral("BEBIDAS SA")});
    masters::TArticulos f;
    abrir(f);
    QString titulo;
    onNextModal([&](QWidget* w) {
        titulo = w->windowTitle();
        auto* b = static_cast<masters::TDeMatBarra*>(w);
        b->DBNavigator()->btnClick(ui::DBNavigator::Insert);
        b->EdCampo1()->setText(QStringLiteral("770-G1"));
        b->DBNavigator()->btnClick(ui::DBNavigator::Post);
        w->close();
    });
    entrada(f, "CdigosdeBarra1");
    EXPECT_EQ(titulo, QStringLiteral("Códigos de Barras de Artículo G1 GASEOSA"));
    EXPECT_EQ(valor(QStringLiteral("SELECT CODBARRA FROM DEMATBARRA WHERE MATID = :P0"), {matid.toInt()}).toString(),
              QStringLiteral("770-G1"));

    onNextModal([&](QWidget* w) {
        auto* p = static_cast<masters::TDeMatProv*>(w);
        p->DBNavigator()->btnClick(ui::DBNavigator::Insert);
        setText(w, QStringLiteral("EdNitTer"), QStringLiteral("800"));
        setText(w, QStringLiteral("EdCodigo"), QStringLiteral("PRV-9"));
        p->DBNavigator()->btnClick(ui::DBNavigator::Post);
        EXPECT_EQ(find<QLabel>(w, QStringLiteral("lblNomTer"))->text(), QStringLiteral("BEBIDAS SA"));
        w->close();
    });
    entrada(f, "CdigosporProveedor1");
    EXPECT_EQ(valor(QStringLiteral("SELECT CODBARRA FROM DEMATPROV WHERE MATID = :P0"), {matid.toInt()}).toString(),
              QStringLiteral("PRV-9"));
    f.close();
}

// The copy dialog keeps itself open on a code in use and closes on a new one.
TEST_F(AccionesFormaArticulos, CopyDialogRefusesACodeInUseAndCopiesUnderANewOne)
{
    masters::TArticulos f;
    abrir(f);
    QString descripcion;
    bool abiertoTrasDuplicado = false;
    onNextModal([&](QWidget* w) {
        descripcion = find<QLineEdit>(w, QStringLiteral("EdDescrip"))->text();
        setText(w, QStringLiteral("EdCodigo"), QStringLiteral("G1"));
        click(w, QStringLiteral("btnAceptar"));
        abiertoTrasDuplicado = w->isVisible();
        setText(w, QStringLiteral("EdCodigo"), QStringLiteral("G2"));
        click(w, QStringLiteral("btnAceptar"));
        if (w->isVisible())
            w->close();
    });
    entrada(f, "CopiarArticulocomo1");
    EXPECT_EQ(descripcion, QStringLiteral("GASEOSA"));
    EXPECT_TRUE(abiertoTrasDuplicado);
    EXPECT_TRUE(dialogs().shown(Kind::Warning, QStringLiteral("Ya Existe un Articulo con este Código")));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM MATERIAL WHERE CODIGO = 'G2'")).toInt(), 1);
    f.close();
}

// A sheet opens with the desktop's program for its kind; a kind that is no sheet is not run.
TEST_F(AccionesFormaArticulos, TechnicalSheetOpensByItsKind)
{
    QStringList abiertos;
    masters::companerosArticulo().AbrirArchivo = [&](const QString& ruta) {
        abiertos << ruta;
        return true;
    };
    masters::TArticulos f;
    abrir(f);
    auto* ficha = find<QLineEdit>(&f, QStringLiteral("DBRutaFicha"));
    for (const char* ruta : {"/datos/Ficha G1.Docx", "/datos/ficha.jpeg", "/datos/programa.sh"}) {
        ficha->setText(QLatin1String(ruta));
        click(&f, QStringLiteral("btnBtnopen"));
    }
    EXPECT_EQ(abiertos, (QStringList{QStringLiteral("/datos/Ficha G1.Docx"), QStringLiteral("/datos/ficha.jpeg")}));
    // no photo: the placeholder shows
    EXPECT_FALSE(find<QWidget>(&f, QStringLiteral("lfoto"))->isHidden());
    f.close();
}

// "Lista de Precios" opens the price-list form from the invoicing and the inventory menus, each on
// its module's lists.
TEST_F(AccionesFormaArticulos, PriceListFormFromBothMenus)
{
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO LISTAPRECIO (CODIGO, DESCRIPCION, MODULO) VALUES ('001', 'FACT', 'F')"));
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO LISTAPRECIO (CODIGO, DESCRIPCION, MODULO) VALUES ('002', 'INV', 'I')"));
    // no search help on show
    const app::TLib::Hooks antes = app::Lib().hooks();
    app::TLib::Hooks h = antes;
    h.leerVariable = [](const QString& k) {
        return k.startsWith(QLatin1String("GAYUDABUSCAR")) ? QStringLiteral("N") : GlobalC().LeerVariable(k);
    };
    app::Lib().setHooks(h);
    TGlobalM& m = GlobalM();
    for (const auto& [menu, modulo, lista] :
         {std::tuple{m.MainMenuFacturacion, "FACTURACION", "FACT"}, std::tuple{m.MainMenuInventario, "INVENTARIO", "INV"}}) {
        GlobalC().ModuloActivo = QLatin1String(modulo);
        QAction* a = menu->findChild<QAction*>(QStringLiteral("ListadePrecios1"));
        ASSERT_TRUE(a) << modulo;
        QStringList vistas;
        bool modal = false;
        onNextModal([&](QWidget* w) {
            modal = w->objectName() == QLatin1String("TListaPre");
            db::DataSet& ds = masters::DatosListaPre().TListaPre;
            for (ds.first(); !ds.eof(); ds.next())
                vistas << ds.field(QStringLiteral("DESCRIPCION")).asString();
            w->close();
        });
        a->trigger();
        EXPECT_TRUE(modal) << modulo;
        EXPECT_EQ(vistas, QStringList{QLatin1String(lista)}) << modulo;
    }
    app::Lib().setHooks(antes);
}

} // namespace

namespace {

// A list of the inventory module and one item price typed into the price-list form.
TEST_F(AccionesFormaArticulos, PriceListFormTakesAListAndItsItemPrice)
{
    const app::TLib::Hooks antes = app::Lib().hooks();
    app::TLib::Hooks h = antes;
    h.leerVariable = [](const QString& k) {
        return k.startsWith(QLatin1String("GAYUDABUSCAR")) ? QStringLiteral("N") : GlobalC().LeerVariable(k);
    };
    app::Lib().setHooks(h);
    GlobalC().ModuloActivo = QStringLiteral("INVENTARIO");
    {
        masters::TListaPre f;
        f.show();
        f.FormShow();
        f.DBNavigator()->btnClick(ui::DBNavigator::Insert);
        EXPECT_EQ(f.EdCampo1()->text(), QStringLiteral("001"));
        setText(&f, QStringLiteral("DBObservaciones"), QStringLiteral("MAYORISTAS"));
        f.DBNavigator()->btnClick(ui::DBNavigator::Post);
        EXPECT_EQ(valor(QStringLiteral("SELECT MODULO FROM LISTAPRECIO WHERE CODIGO = '001'")).toString(), QStringLiteral("I"));
        f.DBNavigatorDe()->btnClick(ui::DBNavigator::Insert);
        setText(&f, QStringLiteral("EdArticulo"), QStringLiteral("G1"));
        EXPECT_EQ(find<QLabel>(&f, QStringLiteral("LblNomArticulo"))->text(), QStringLiteral("GASEOSA"));
        setText(&f, QStringLiteral("EdPrecio"), QStringLiteral("1200"));
        f.DBNavigatorDe()->btnClick(ui::DBNavigator::Post);
        EXPECT_EQ(valor(QStringLiteral("SELECT CAST(PRECIO AS INTEGER) FROM DELISTAPRECIO WHERE MATID = :P0"), {matid.toInt()}).toInt(),
                  1200);
        f.close();
    }
    app::Lib().setHooks(antes);
}

} // namespace

namespace {

// "Datos Adicionales...": the item's script gets the item as its first parameter; its answer "S"
// re-reads the item list, so what the script changed shows.
TEST_F(AccionesFormaArticulos, AdditionalDataRunsTheItemScriptAndRefreshesOnItsAnswer)
{
    DatosC().BDActual.execute(
        QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT, CONCEPTO, CONSCRIPT) VALUES (?, ?, ?)"),
        {QStringLiteral("EDIT_ARTADIC"), QStringLiteral("prueba"),
         QStringLiteral("begin KVR_GE_GrabaParam(2, 'visto ' + KVR_GE_LeeParam(1)); KVR_GE_Retorna('S'); end.")});
    masters::TArticulos f;
    abrir(f);
    DatosC().BDActual.execute(QStringLiteral("UPDATE MATERIAL SET DESCRIP = 'GASEOSA LIMON' WHERE MATID = ?"), {matid.toInt()});
    entrada(f, "DatosAdicionales1");
    EXPECT_EQ(GlobalC().ParametroEvento2, QStringLiteral("visto ") + matid);
    EXPECT_EQ(DatosF().TMaterial.field(QStringLiteral("DESCRIP")).asString(), QStringLiteral("GASEOSA LIMON"));
    f.close();
}

} // namespace
