#include "masters/items/ui/U_Articulos.h"

#include "app/ui/U_GlobalM.h"
#include "app/ui/U_PrincipalC.h"
#include "sales/U_DatosF.h"
#include "masters/items/U_VistasArticulo.h"
#include "masters/ui/MastersForms.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QAction>

using namespace testsupport;
using dialogs::Kind;

class FormaArticulos : public ServicesFixture {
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
    }
    void TearDown() override
    {
        app::destruirGlobalM();
        DatosF().TMaterial.close();
        ServicesFixture::TearDown();
    }
    static QLineEdit* caja(QWidget* f, const char* n)
    {
        return n == QByteArray("EdCampo1") ? static_cast<masters::TArticulos*>(f)->EdCampo1()
                                           : f->findChild<QLineEdit*>(QLatin1String(n));
    }
    static void escribir(QWidget* f, const char* n, const QString& texto)
    {
        QLineEdit* e = caja(f, n);
        ASSERT_TRUE(e) << n;
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, texto);
    }
    void buscar(masters::TArticulos& f, int campo, const QString& texto)
    {
        f.cboxBuscar()->setCurrentIndex(campo);
        f.cboxBuscarClick();
        f.EdBuscar()->setText(texto);
        f.bbtnBuscarClick();
    }
};

// A new item with its branch price, typed as a user would, is then found by code, barcode and name.
TEST_F(FormaArticulos, CreateAnItemWithItsPriceThenFindItByCodeBarcodeAndName)
{
    GlobalC().UsuarioAdministrador = true;
    masters::TArticulos f;
    f.show();
    QApplication::setActiveWindow(&f);
    processEvents();
    f.FormShow();
    EXPECT_EQ(f.DBGdDatos()->model()->rowCount(), 1);  // the system item alone
    f.DBNavigator()->btnClick(ui::DBNavigator::Insert);
    processEvents();
    ASSERT_EQ(DatosF().TMaterial.state(), db::DataSetState::Insert);
    EXPECT_EQ(caja(&f, "EdLinea")->text(), QStringLiteral("00"));
    escribir(&f, "EdCampo1", QStringLiteral("GAS001"));
    escribir(&f, "DBNombre", QStringLiteral("gaseosa cola"));
    escribir(&f, "EdGrupo", QStringLiteral("01.01.01"));
    escribir(&f, "EdGrupoCont", QStringLiteral("00"));
    escribir(&f, "EdIva", QStringLiteral("19"));
    escribir(&f, "EdDptoArt", QStringLiteral("00"));
    escribir(&f, "edmarca", QStringLiteral("01"));
    escribir(&f, "DBCodBarras", QStringLiteral("7701234"));
    escribir(&f, "EdPrecio1", QStringLiteral("2500"));
    escribir(&f, "EdPrecioM1", QStringLiteral("2,300"));
    caja(&f, "DBNombre")->setFocus();  // leaving the price boxes formats them
    processEvents();
    EXPECT_EQ(caja(&f, "EdPrecio1")->text(), QStringLiteral("2,500.00"));
    f.DBNavigator()->btnClick(ui::DBNavigator::Post);
    processEvents();
    EXPECT_TRUE(dialogs().noMessages()) << (dialogs().messages().empty() ? "" : dialogs().messages().back().text.toStdString());
    EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIP FROM MATERIAL WHERE CODIGO = \"GAS001\"")).toString(), QStringLiteral("GASEOSA COLA"));
    EXPECT_EQ(valor(QStringLiteral("SELECT S.PRECIO1 FROM MATERIALSUC S JOIN MATERIAL M ON M.MATID = S.MATID "
                                   "WHERE M.CODIGO = \"GAS001\" AND S.SUCID = 1"))
                  .toDouble(),
              2500.0);
    EXPECT_EQ(DatosF().TMaterial.state(), db::DataSetState::Browse);
    EXPECT_EQ(DatosF().TMaterial.field(QStringLiteral("CODIGO")).asString(), QStringLiteral("GAS001"));

    // An edit from the form keeps what the item holds beyond the boxes the user touched.
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO MEDIDA (CODMEDIDA) VALUES (\"CAJA\")"));
    DatosC().BDActual.execute(QStringLiteral("UPDATE MATERIAL SET MEDIDAID = (SELECT MEDIDAID FROM MEDIDA), IPUU = \"S\", PESO = 10, "
                                             "CANAL = \"INS\" WHERE CODIGO = \"GAS001\""));
    DatosF().TMaterial.refresh();
    f.ActualizalockupArticulos();
    f.DBNavigator()->btnClick(ui::DBNavigator::Edit);
    escribir(&f, "DBNombre", QStringLiteral("GASEOSA COLA 350"));
    f.DBNavigator()->btnClick(ui::DBNavigator::Post);
    processEvents();
    EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIP || \"|\" || IPUU || CANAL || MEDIDAID FROM MATERIAL WHERE CODIGO = \"GAS001\"")).toString(),
              QStringLiteral("GASEOSA COLA 350|SINS1"));
    EXPECT_EQ(testsupport::auditorias(QStringLiteral("Cambia Nombre Articulo GASEOSA COLA a GASEOSA COLA 350")), 1);

    if (!f.vistaGrid())
        f.btnListaClick();  // back to the list
    const struct {
        int campo;
        const char* texto;
    } busquedas[] = {{0, "GAS"}, {0, "7701"}, {1, "GASEOSA C"}, {1, "G%COLA"}};
    for (const auto& b : busquedas) {
        buscar(f, b.campo, QLatin1String(b.texto));
        EXPECT_EQ(DatosF().TMaterial.recordCount(), 1) << b.texto;
        EXPECT_EQ(DatosF().TMaterial.field(QStringLiteral("CODIGO")).asString(), QStringLiteral("GAS001")) << b.texto;
    }
    EXPECT_TRUE(f.lbltitulo()->text().startsWith(QStringLiteral("Modo Filtrado: ")));
    // Nothing found: the warning, and the previous list stays.
    buscar(f, 0, QStringLiteral("ZZZ' OR 1=1 --"));
    EXPECT_TRUE(dialogs().shown(Kind::Warning, QStringLiteral("Artículo no Encontrado!!!")));
    EXPECT_EQ(DatosF().TMaterial.recordCount(), 1);
    EXPECT_EQ(DatosF().TMaterial.field(QStringLiteral("CODIGO")).asString(), QStringLiteral("GAS001"));
    f.close();
}

// The menus of invoicing and inventory open the form; as a picker Tab returns the current code.
TEST_F(FormaArticulos, MenuOpensItAndTabReturnsTheCodeAsAPicker)
{
    GlobalC().UsuarioAdministrador = true;
    for (QMenu* menu : {GlobalM().MainMenuFacturacion, GlobalM().MainMenuInventario})
        EXPECT_TRUE(menu->findChild<QAction*>(QStringLiteral("Artculos1")));
    GlobalC().CodigoSeleccionado = QStringLiteral("viejo");
    bool visto = false;
    onNextModal([&visto](QWidget* w) {
        visto = true;
        EXPECT_EQ(w->objectName(), QStringLiteral("TArticulos"));
        EXPECT_TRUE(GlobalC().CodigoSeleccionado.isEmpty());  // cleared on every show
        auto* f = static_cast<masters::TArticulos*>(w);
        f->DBGdDatos()->setFocus();
        QTest::keyClick(f->DBGdDatos(), Qt::Key_Tab);
    });
    EXPECT_TRUE(GlobalM().EjecutarManejador(QStringLiteral("Artculos1Click")));
    EXPECT_TRUE(visto);
    EXPECT_EQ(GlobalC().CodigoSeleccionado, QStringLiteral("00"));

    // The invoicing toolbar opens it as the invoicing caller.
    TPrincipalC principal;
    QAction* boton = principal.findChild<QAction*>(QStringLiteral("TBtnArticulos"));
    ASSERT_TRUE(boton);
    QString origen;
    onNextModal([&origen](QWidget* w) {
        origen = app::origenLlamada();
        w->close();
    });
    boton->trigger();
    EXPECT_EQ(origen, QStringLiteral("F"));
    EXPECT_TRUE(app::origenLlamada().isEmpty());
}

// Rights that restrict: stock hidden for a holder of XD2 unless an administrator; XC8 keeps the list.
TEST_F(FormaArticulos, RestrictingRightsAndTheKeyChainOfTheDetailView)
{
    const int usuario = addUser(QStringLiteral("PEDRO"), QString(), {QStringLiteral("XD2"), QStringLiteral("XC8"), QStringLiteral("092")});
    (void)usuario;
    loginAs(QStringLiteral("PEDRO"));
    GlobalC().UsuarioAdministrador = false;
    {
        masters::TArticulos f;
        f.show();
        f.FormShow();
        EXPECT_TRUE(f.DBGdDatos()->isColumnHidden(14));
        f.btnListaClick();
        EXPECT_TRUE(dialogs().shown(Kind::Warning, QStringLiteral("Este Usuario No tiene Permiso para ver detalle de Articulos")));
        EXPECT_TRUE(f.vistaGrid());
        // Without right 091 no insert starts.
        f.DBNavigator()->btnClick(ui::DBNavigator::Insert);
        EXPECT_EQ(DatosF().TMaterial.state(), db::DataSetState::Browse);
        f.close();
    }
    GlobalC().UsuarioAdministrador = true;
    masters::TArticulos f;
    f.show();
    QApplication::setActiveWindow(&f);
    f.FormShow();
    EXPECT_FALSE(f.DBGdDatos()->isColumnHidden(14));
    f.DBNavigator()->btnClick(ui::DBNavigator::Edit);
    processEvents();
    ASSERT_EQ(DatosF().TMaterial.state(), db::DataSetState::Edit);
    // The system item keeps its code: its box is read-only while editing.
    EXPECT_TRUE(f.EdCampo1()->isReadOnly());
    const char* const cadena[] = {"edFechaAct", "DBNombre", "CkInactivo", "EdGrupo", "CmbTipoMaterial", "EdIva", "DBUnidad"};
    caja(&f, "edFechaAct")->setFocus();
    processEvents();
    for (size_t i = 1; i < std::size(cadena); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        processEvents();
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(cadena[i]));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    processEvents();
    EXPECT_EQ(DatosF().TMaterial.state(), db::DataSetState::Browse);
    f.close();
}

// Settings and allowing rights decide which prices and costs the detail view shows; the stock entry
// of the menu (and F2) opens the stock view of goods only.
TEST_F(FormaArticulos, PriceAndCostViewRulesAndTheStockEntry)
{
    setSetting(QStringLiteral("GNOVERPREC2"), QStringLiteral("S"));
    setSetting(QStringLiteral("GNOPRECIOMAYORPEDRO"), QStringLiteral("S"));
    addUser(QStringLiteral("PEDRO"), QString(), {QStringLiteral("096"), QStringLiteral("X02")});
    QStringList vistas;
    masters::vistasArticulo().ExistenciaBodegas = [&vistas](const QString& matid) { vistas << matid; };
    struct Caso {
        bool admin;
        bool precio2, mayor1, costos;
        const char* pagina;
    };
    for (const Caso& c : {Caso{false, false, false, false, " &Precios"}, Caso{true, true, true, true, " &Precios y Costos"}}) {
        loginAs(c.admin ? QStringLiteral("ADMIN") : QStringLiteral("PEDRO"));
        GlobalC().UsuarioAdministrador = c.admin;
        masters::TArticulos f;
        f.show();
        f.FormShow();
        EXPECT_FALSE(caja(&f, "EdPrecio1")->isHidden());
        EXPECT_EQ(!caja(&f, "EdPrecio2")->isHidden(), c.precio2) << c.admin;
        EXPECT_EQ(!caja(&f, "EdPrecioM1")->isHidden(), c.mayor1) << c.admin;
        EXPECT_EQ(!f.findChild<QWidget*>(QStringLiteral("gpcostos"))->isHidden(), c.costos) << c.admin;
        EXPECT_EQ(f.findChild<QTabWidget*>(QStringLiteral("PaginaDatos"))->tabText(2), QLatin1String(c.pagina));
        // the serial type shows only where serials and lots are handled
        EXPECT_EQ(!f.findChild<QComboBox*>(QStringLiteral("cmbtiposerial"))->isHidden(), c.admin);
        f.close();
        setSetting(QStringLiteral("GPRECIOSLOTE"), QStringLiteral("S"));
    }

    // The system item belongs to the services: F2 opens nothing.
    loginAs(QStringLiteral("PEDRO"));
    GlobalC().UsuarioAdministrador = false;
    masters::TArticulos f;
    f.show();
    f.FormShow();
    dialogs().clear();
    QTest::keyClick(f.DBGdDatos(), Qt::Key_F2);
    EXPECT_TRUE(dialogs().shown(Kind::Information, QStringLiteral("Opción no válida. El Articulo es de Servicios.")));
    EXPECT_TRUE(vistas.isEmpty());
    // An item of goods opens its stock per warehouse.
    const QString g1 = insertar(QStringLiteral("MATERIAL"), QStringLiteral("MATID"),
                                {QStringLiteral("CODIGO"), QStringLiteral("DESCRIP"), QStringLiteral("MARCAARTID"),
                                 QStringLiteral("GRUPMATID")},
                                {QStringLiteral("G1"), QStringLiteral("GALLETAS"), 1,
                                 valor(QStringLiteral("SELECT GRUPMATID FROM GRUPMAT WHERE CODIGO = '01.01.01'"))});
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO MATERIALSUC (MATID, SUCID) VALUES (?, 1)"), {g1.toInt()});
    buscar(f, 0, QStringLiteral("G1"));
    ASSERT_EQ(DatosF().TMaterial.field(QStringLiteral("CODIGO")).asString(), QStringLiteral("G1"));
    const QString matid = DatosF().TMaterial.field(QStringLiteral("MATID")).asString();
    f.findChild<QAction*>(QStringLiteral("ExistenciaporBodega1"))->trigger();
    EXPECT_EQ(vistas, QStringList{matid});
    f.close();
    masters::vistasArticulo() = masters::VistasArticulo();
}
