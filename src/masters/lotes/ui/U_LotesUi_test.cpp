#include "masters/lotes/PruebaLotes.h"
#include "masters/lotes/ui/LotesForms.h"
#include "masters/lotes/ui/U_LotesArt.h"
#include "masters/lotes/ui/U_SerialesArt.h"
#include "masters/lotes/ui/U_TallasColores.h"
#include "masters/lotes/ui/U_VistasExistencia.h"

#include "app/ui/U_GlobalM.h"
#include "masters/datosi/U_DatosI.h"
#include "sales/U_DatosF.h"
#include "masters/items/ui/U_Articulos.h"
#include "masters/ui/MastersForms.h"
#include "sales/U_DialogosVentas.h"
#include "sales/U_LotesLinea.h"
#include "masters/lotes/ui/U_CombosArt.h"

#include "support/QtHarness.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTableWidget>
#include <QTest>

using namespace testsupport;
using dialogs::Kind;

namespace {

class DialogosLinea : public PruebaLotes {
protected:
    void SetUp() override
    {
        masters::registrarFormas();
        PruebaLotes::SetUp();
        qtApp();
    }
    // A stand-in document line: an unposted purchase line of a lot item with its stored lot.
    QString lineaConLote(int matid)
    {
        const int k = documento(QStringLiteral("FC"), QStringLiteral("1"), QDate(2026, 3, 1));
        const int l = linea(k, matid, 1, 4);
        exec(QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, SERIALES, FECVENLOTE, PRECIOVTALOTE) VALUES (?, 'L-OLD', ?, 800)"),
             {l, QDateTime(QDate(2026, 8, 1), QTime(0, 0))});
        return QString::number(l);
    }
};

TEST_F(DialogosLinea, DialogsExistOnlyOnceTheirSettingLoaded)
{
    EXPECT_EQ(sales::dialogosLotes(), nullptr);
    // Without the dialogs a caller gets nothing back and refuses the lot item itself.
    GlobalC().LlamadasCarga(TGlobalC::LlamadaCarga::CrearLoteTallaColor);
    ASSERT_NE(sales::dialogosLotes(), nullptr);
    EXPECT_TRUE(sales::dialogosLotes()->LotesArt({}).EdNumero.isEmpty());
    GlobalC().LlamadasCarga(TGlobalC::LlamadaCarga::CrearFormasLotes);
    bool visto = false;
    onNextModal([&](QWidget* w) {
        visto = true;
        EXPECT_EQ(w->objectName(), QStringLiteral("TLotesArt"));
        w->close();
    });
    sales::DialogosLotes::EntradaLoteArt e;
    e.LoteEntrada = QStringLiteral("N");
    sales::dialogosLotes()->LotesArt(e);
    EXPECT_TRUE(visto);
}

TEST_F(DialogosLinea, LotDialogReturnsNumberExpiryAndPrices)
{
    setSetting(QStringLiteral("GPRECIOSXLOTES"), QStringLiteral("S"));
    GlobalC().LlamadasCarga(TGlobalC::LlamadaCarga::CrearFormasLotes);
    const int mat = articulo(QStringLiteral("LOTE1"), QStringLiteral("L"));
    sales::DialogosLotes::EntradaLoteArt e;
    e.LineaId = lineaConLote(mat);
    e.TipoLinea = QStringLiteral("K");
    e.LoteEntrada = QStringLiteral("S");
    e.MatId = QString::number(mat);
    e.BodId = QStringLiteral("1");
    e.CodArticulo = QStringLiteral("LOTE1");
    e.Titulo = QStringLiteral("Lote de Artículo LOTE1");
    onNextModal([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Lote de Artículo LOTE1"));
        EXPECT_EQ(find<QLineEdit>(w, QStringLiteral("EdNumero"))->text(), QStringLiteral("L-OLD"));
        EXPECT_EQ(find<QLineEdit>(w, QStringLiteral("edFecha"))->text(), QStringLiteral("01/08/2026"));
        EXPECT_EQ(find<QLineEdit>(w, QStringLiteral("EdPreciovta"))->text(), QStringLiteral("800.00"));
        // An empty number is refused and the dialog stays.
        setText(w, QStringLiteral("EdNumero"), QString());
        click(w, QStringLiteral("Btnaceptar"));
        EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Debe asignar el Número del Lote del Artículo")));
        EXPECT_TRUE(w->isVisible());
        setText(w, QStringLiteral("EdNumero"), QStringLiteral("L-77"));
        setText(w, QStringLiteral("edFecha"), QStringLiteral("31122027"));
        setText(w, QStringLiteral("EdPreciovta"), QStringLiteral("1500"));
        find<QLineEdit>(w, QStringLiteral("Edpreciomayor"))->setFocus();  // leaving the price formats it
        setText(w, QStringLiteral("EdDescuento"), QString());
        click(w, QStringLiteral("Btnaceptar"));
        EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Debe asignar el descuento del Lote")));
        setText(w, QStringLiteral("EdDescuento"), QStringLiteral("5"));
        click(w, QStringLiteral("Btnaceptar"));
    });
    const auto s = sales::dialogosLotes()->LotesArt(e);
    EXPECT_EQ(s.EdNumero, QStringLiteral("L-77"));
    EXPECT_EQ(s.edFecha, QStringLiteral("31/12/2027"));
    EXPECT_EQ(s.EdPreciovta, QStringLiteral("1,500.00"));
    EXPECT_EQ(sales::lotes::SinMiles(s.EdPreciovta).toDouble(), 1500);
    EXPECT_EQ(s.EdDescuento, QStringLiteral("5.00"));

    // A lot going out shows the number only; closing without "Aceptar" still answers, empty prices
    // as "0.00"; a new line (no id) keeps what the edits held.
    e.LoteEntrada = QStringLiteral("N");
    e.LineaId.clear();
    onNextModal([&](QWidget* w) {
        EXPECT_FALSE(find<QLineEdit>(w, QStringLiteral("edFecha"))->isVisible());
        EXPECT_FALSE(find<QLineEdit>(w, QStringLiteral("EdPreciovta"))->isVisible());
        find<QLineEdit>(w, QStringLiteral("EdPreciovta"))->clear();
        QTest::keyClick(find<QLineEdit>(w, QStringLiteral("EdNumero")), Qt::Key_Escape);
    });
    const auto sal = sales::dialogosLotes()->LotesArt(e);
    EXPECT_EQ(sal.EdPreciovta, QStringLiteral("0.00"));
    EXPECT_EQ(sal.edFecha, QStringLiteral("31/12/2027"));
}

TEST_F(DialogosLinea, ExpiryAsLotNumberAndTheLotPicker)
{
    setSetting(QStringLiteral("GFECVENCEXLOTES"), QStringLiteral("S"));
    const int mat = articulo(QStringLiteral("LOTE2"), QStringLiteral("L"));
    exec(QStringLiteral("INSERT INTO SERIAL (MATID, BODID, NROSERIAL, SALDO, FECVENCE) VALUES (?, 1, '09/09/2026', 3, ?)"),
         {mat, QDateTime(QDate(2026, 9, 9), QTime(0, 0))});
    masters::TLotesArt d;
    sales::DialogosLotes::EntradaLoteArt e;
    e.LoteEntrada = QStringLiteral("S");
    e.ConSelector = QStringLiteral("S");
    e.MatId = QString::number(mat);
    e.BodId = QStringLiteral("1");
    d.FormShow(e);
    d.show();
    auto* numero = find<QLineEdit>(&d, QStringLiteral("EdNumero"));
    EXPECT_FALSE(find<QLineEdit>(&d, QStringLiteral("edFecha"))->isEnabled());
    numero->setFocus();
    QTest::keyClicks(numero, QStringLiteral("31122025"));
    QTest::keyClick(numero, Qt::Key_Return);
    EXPECT_EQ(find<QLineEdit>(&d, QStringLiteral("edFecha"))->text(), QStringLiteral("31/12/2025"));
    numero->selectAll();
    QTest::keyClicks(numero, QStringLiteral("31022025"));
    QTest::keyClick(numero, Qt::Key_Return);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Error, QStringLiteral("Fecha No Valida")));
    EXPECT_EQ(d.Resultado().edFecha, sales::DialogosLotes::FechaVacia());
    // Space in the number opens the warehouse's lots; the one taken fills number and expiry.
    onNextModal([](QWidget* w) {
        EXPECT_EQ(find<QTableWidget>(w, QStringLiteral("DBlotes"))->rowCount(), 1);
        click(w, QStringLiteral("Btnaceptar"));
    });
    numero->setFocus();
    QTest::keyClick(numero, Qt::Key_Space);
    EXPECT_EQ(d.Resultado().EdNumero, QStringLiteral("09/09/2026"));
    EXPECT_EQ(d.Resultado().edFecha, QStringLiteral("09/09/2026"));
    d.close();
}

TEST_F(DialogosLinea, SerialDialogTypesRangesRefusesRepeatsAndRemembersTheLine)
{
    GlobalC().LlamadasCarga(TGlobalC::LlamadaCarga::CrearFormasLotes);
    const int mat = articulo(QStringLiteral("SER1"), QStringLiteral("S"));
    const int k = documento(QStringLiteral("FC"), QStringLiteral("2"), QDate(2026, 3, 1));
    const int l = linea(k, mat, 1, 5);
    exec(QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, SERIALES) VALUES (?, 'S2,S1')"), {l});
    sales::DialogosLotes::EntradaSerialesArt e;
    e.LineaId = QString::number(l);
    e.TipoLinea = QStringLiteral("K");
    e.MatId = QString::number(mat);
    e.BodId = QStringLiteral("1");
    onNextModal([&](QWidget* w) {
        EXPECT_EQ(find<QTableWidget>(w, QStringLiteral("DBGrid1"))->rowCount(), 2);
        auto* serial = find<QLineEdit>(w, QStringLiteral("EdNroSerial"));
        QTest::keyClicks(serial, QStringLiteral("A001-A003"));
        QTest::keyClick(serial, Qt::Key_Return);
        QTest::keyClicks(serial, QStringLiteral("s1"));
        QTest::keyClick(serial, Qt::Key_Return);
        EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Serial ya Digitado en este documento!!!")));
        serial->clear();
        QTest::keyClicks(serial, QStringLiteral("B9-B1"));
        QTest::keyClick(serial, Qt::Key_Return);
        EXPECT_TRUE(dialogs().shownExactly(Kind::Error, QStringLiteral("Rango no Valido")));
        EXPECT_EQ(find<QLabel>(w, QStringLiteral("lbcantidad"))->text(), QStringLiteral("5"));
        click(w, QStringLiteral("Btnaceptar"));
    });
    auto s = sales::dialogosLotes()->SerialesArt(e);
    EXPECT_TRUE(s.aceptado);
    EXPECT_EQ(s.edseriales, QStringLiteral("A001,A002,A003,S1,S2"));
    EXPECT_EQ(sales::lotes::ValidarSerialesLinea(s.edseriales, 5), QString());
    // The same line again shows what was accepted, before it is saved; Cancel leaves it unchanged.
    onNextModal([](QWidget* w) {
        EXPECT_EQ(find<QTableWidget>(w, QStringLiteral("DBGrid1"))->rowCount(), 5);
        auto* serial = find<QLineEdit>(w, QStringLiteral("EdNroSerial"));
        QTest::keyClicks(serial, QStringLiteral("ZZ"));
        QTest::keyClick(serial, Qt::Key_Return);
        click(w, QStringLiteral("Btncancelar"));
    });
    s = sales::dialogosLotes()->SerialesArt(e);
    EXPECT_FALSE(s.aceptado);
    EXPECT_EQ(s.edseriales, QStringLiteral("A001,A002,A003,S1,S2"));
}

TEST_F(DialogosLinea, SerialPickerAddsTheTickedStockSerials)
{
    const int mat = articulo(QStringLiteral("SER2"), QStringLiteral("S"));
    for (int i = 1; i <= 40; ++i)
        exec(QStringLiteral("INSERT INTO SERIAL (MATID, BODID, NROSERIAL, SALDO) VALUES (?, 1, ?, 1)"),
             {mat, QStringLiteral("X%1").arg(i, 2, 10, QLatin1Char('0'))});
    masters::TSerialesArt d;
    sales::DialogosLotes::EntradaSerialesArt e;
    e.DesdeExistencia = true;
    e.MatId = QString::number(mat);
    e.BodId = QStringLiteral("1");
    d.FormShow(e);
    onNextModal([](QWidget* w) {
        auto* lista = find<QListWidget>(w, QStringLiteral("cklista"));
        EXPECT_EQ(lista->count(), 40);
        EXPECT_EQ(lista->property("columnas").toInt(), 3);
        lista->item(0)->setCheckState(Qt::Checked);
        lista->item(39)->setCheckState(Qt::Checked);
        click(w, QStringLiteral("Btnaceptar"));
    });
    d.SeleccionarClick();
    EXPECT_EQ(d.lista().Texto(false), QStringLiteral("X01,X40"));
    // A typed serial must be in stock.
    setText(&d, QStringLiteral("EdNroSerial"), QStringLiteral("NOEXISTE"));
    d.EdNroSerialEnter();
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("El serial no existe")));
    EXPECT_EQ(d.lista().Cantidad(), 2);
}

// ------------------------------------------------------------------ masters and the item form

class FormasLotes : public PruebaLotes {
protected:
    void SetUp() override
    {
        PruebaLotes::SetUp();
        qtApp();
        masters::registrarFormas();
        app::crearGlobalM();
    }
    void TearDown() override
    {
        app::destruirGlobalM();
        DatosF().TMaterial.close();
        DatosI().TColor.close();
        DatosI().TTalla.close();
        PruebaLotes::TearDown();
    }
};

TEST_F(FormasLotes, SizesAndColoursFromTheirForms)
{
    using N = ui::DBNavigator;
    exec(QStringLiteral("INSERT INTO TALLA (CODTALLA, DESTALLA) VALUES ('00', 'SIN TALLA')"));
    exec(QStringLiteral("INSERT INTO COLOR (CODCOLOR, DESCOLOR) VALUES ('00', 'SIN COLOR')"));
    {
        masters::TColoresFac f;
        f.show();
        processEvents();
        db::DataSet& ds = DatosI().TColor;
        ASSERT_TRUE(ds.locate(QStringLiteral("CODCOLOR"), QVariantList{QStringLiteral("00")}));
        EXPECT_FALSE(f.DBNavigator()->btnClick(N::Delete));
        EXPECT_TRUE(dialogs().shownExactly(Kind::Information, QStringLiteral("Registro de Sistema. No se puede Editar ni Borrar")));
        f.DBNavigator()->btnClick(N::Insert);
        f.EdCampo1()->setFocus();
        QTest::keyClicks(f.EdCampo1(), QStringLiteral("0'1"));  // the apostrophe is swallowed
        auto* d = f.findChild<QLineEdit*>(QStringLiteral("DBdescripcion"));
        d->setFocus();
        QTest::keyClicks(d, QStringLiteral("azul"));
        QTest::keyClick(d, Qt::Key_Return);
        EXPECT_EQ(uno(QStringLiteral("SELECT DESCOLOR FROM COLOR WHERE CODCOLOR = '01'")), QStringLiteral("AZUL"))
            << dialogs().dump().toStdString();
        // With sizes and colours kept, the code of any colour is read-only while editing.
        setSetting(QStringLiteral("GLOTETALLACOLOR"), QStringLiteral("S"));
        ASSERT_TRUE(ds.locate(QStringLiteral("CODCOLOR"), QVariantList{QStringLiteral("01")}));
        f.DBNavigator()->btnClick(N::Edit);
        EXPECT_TRUE(f.EdCampo1()->isReadOnly());
        f.DBNavigator()->btnClick(N::Cancel);
    }
    setSetting(QStringLiteral("GLOTETALLACOLOR"), QStringLiteral("N"));
    masters::TTallas t;
    t.show();
    processEvents();
    db::DataSet& ds = DatosI().TTalla;
    ASSERT_TRUE(ds.locate(QStringLiteral("CODTALLA"), QVariantList{QStringLiteral("00")}));
    t.DBNavigator()->btnClick(N::Edit);
    EXPECT_TRUE(t.EdCampo1()->isReadOnly());
    t.DBNavigator()->btnClick(N::Cancel);
    // The size "00" may be deleted.
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Talla ?"));
    t.DBNavigator()->btnClick(N::Delete);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM TALLA WHERE CODTALLA = '00'")).toInt(), 0) << dialogs().dump().toStdString();
}

TEST_F(FormasLotes, TheItemFormOpensTheStockViews)
{
    const int mat = articulo(QStringLiteral("VISTA1"));
    exec(QStringLiteral("INSERT INTO SALMATERIAL (MATID, BODID, SUCID, EXISTENC, ENTCAN00) VALUES (?, 1, 1, 7, 7)"), {mat});
    exec(QStringLiteral("INSERT INTO UBICACIONXBOD (MATID, BODID, UBICACION) VALUES (?, 1, 'PASILLO 3')"), {mat});
    DatosF().AbrirArticulo(QString::number(mat));
    masters::TArticulos f;
    f.show();
    processEvents();
    DatosF().AbrirArticulo(QString::number(mat));
    QAction* existencia = nullptr;
    QAction* totales = nullptr;
    for (QAction* a : f.popMenu()->actions()) {
        if (a->text() == QStringLiteral("Existencia por Bodega (F2)"))
            existencia = a;
        if (a->text() == QStringLiteral("Totales por Mes"))
            totales = a;
    }
    ASSERT_TRUE(existencia && totales);
    bool visto = false;
    onNextModal([&](QWidget* w) {
        visto = true;
        auto* grid = find<QTableWidget>(w, QStringLiteral("DBGdDatos"));
        EXPECT_EQ(grid->rowCount(), 1);
        EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("00"));
        EXPECT_EQ(grid->item(0, 3)->text(), QStringLiteral("PASILLO 3"));
        w->close();
    });
    existencia->trigger();
    EXPECT_TRUE(visto);
    visto = false;
    onNextModal([&](QWidget* w) {
        visto = true;
        auto* t = dynamic_cast<masters::TTotalesMes*>(w);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->pagina(1)->item(12, 4)->text(), QStringLiteral("7.00"));
        w->close();
    });
    totales->trigger();
    EXPECT_TRUE(visto);
}

} // namespace

namespace {

TEST_F(FormasLotes, AComboIsDefinedOnAnItemInItsForm)
{
    using N = ui::DBNavigator;
    const int combo = articulo(QStringLiteral("COMBOF"), QStringLiteral("N"), 1, QStringLiteral("00.00.00"));
    articulo(QStringLiteral("HAMBURGUESA"));
    exec(QStringLiteral("UPDATE MATERIALSUC SET PRECIO1 = 12000 WHERE MATID = (SELECT MATID FROM MATERIAL WHERE CODIGO = 'HAMBURGUESA')"));
    masters::TComboArt f;
    f.show();
    f.Abrir(QString::number(combo));
    processEvents();
    f.DBNavigator()->btnClick(N::Insert);
    auto* articuloEd = f.findChild<QLineEdit*>(QStringLiteral("EdArticulo"));
    articuloEd->setFocus();
    QTest::keyClicks(articuloEd, QStringLiteral("hamburguesa"));
    QTest::keyClick(articuloEd, Qt::Key_Return);  // its name and its branch price 1
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("lbnombre"))->text(), QStringLiteral("ARTICULO HAMBURGUESA"));
    auto* cantidad = f.findChild<QLineEdit*>(QStringLiteral("Edcantidad"));
    cantidad->setFocus();
    cantidad->selectAll();
    QTest::keyClicks(cantidad, QStringLiteral("2"));
    auto* precio = f.findChild<QLineEdit*>(QStringLiteral("DBprecio"));
    EXPECT_EQ(sales::lotes::SinMiles(precio->text()).toDouble(), 12000) << precio->text().toStdString();
    precio->setFocus();
    QTest::keyClick(precio, Qt::Key_Return);  // the last box posts
    EXPECT_EQ(filas(QStringLiteral("SELECT M.CODIGO, C.CANTIDAD, C.PRECIOC FROM COMBOMAT C JOIN MATERIAL M ON M.MATID = C.MATIDHIJO "
                                   "WHERE C.MATID = ?"),
                    {combo}),
              (QList<QStringList>{{QStringLiteral("HAMBURGUESA"), QStringLiteral("2"), QStringLiteral("12000")}}))
        << dialogs().dump().toStdString();
    EXPECT_EQ(testsupport::auditorias(QStringLiteral("Insertar Artículo No. HAMBURGUESA al Combo del Artículo No. COMBOF")), 1);
    EXPECT_EQ(f.EdCampo1()->isVisible(), false);
}

} // namespace

namespace {

TEST_F(DialogosLinea, LotSplitGridAndTheLotEditFromTheWarehouseView)
{
    const int mat = articulo(QStringLiteral("LOTE3"), QStringLiteral("L"));
    const int k = documento(QStringLiteral("FC"), QStringLiteral("5"), QDate(2026, 3, 1));
    const int fuente = linea(k, mat, 1, 10, {{QStringLiteral("PRECIOLISTA"), 100}, {QStringLiteral("PRECIOBASE"), 100}});
    masters::TcopLotesArt d;
    d.FormShow(QString::number(fuente), QStringLiteral("ARTICULO LOTE3"));
    d.show();
    auto* cantidad = find<QLineEdit>(&d, QStringLiteral("edcantidad"));
    // An empty row goes to "Aceptar"; a row without expiry is refused (lots coming in).
    cantidad->setFocus();
    QTest::keyClick(cantidad, Qt::Key_Return);
    EXPECT_TRUE(dialogs().noMessages());
    setText(&d, QStringLiteral("EdNumero"), QStringLiteral("A1"));
    setText(&d, QStringLiteral("edcantidad"), QStringLiteral("4"));
    QTest::keyClick(cantidad, Qt::Key_Return);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Debe asignar una Fecha de vencimiento válida del Lote del Artículo")));
    for (const auto& [nro, fecha, cant] : {std::tuple{"A1", "01012027", "4"}, std::tuple{"A2", "01022027", "6"}}) {
        setText(&d, QStringLiteral("EdNumero"), QLatin1String(nro));
        setText(&d, QStringLiteral("edFecha"), QLatin1String(fecha));
        setText(&d, QStringLiteral("edcantidad"), QLatin1String(cant));
        QTest::keyClick(cantidad, Qt::Key_Return);
    }
    EXPECT_EQ(find<QTableWidget>(&d, QStringLiteral("DBDatos"))->rowCount(), 2);
    click(&d, QStringLiteral("Btnaceptar"));
    EXPECT_EQ(filas(QStringLiteral("SELECT X.SERIALES, D.PARCOSTO FROM DEKARDEX D JOIN DEKARDEXSELF X ON X.DEKARDEXID = D.DEKARDEXID "
                                   "WHERE D.KARDEXID = ? ORDER BY X.SERIALES"),
                    {k}),
              (QList<QStringList>{{QStringLiteral("A1"), QStringLiteral("400")}, {QStringLiteral("A2"), QStringLiteral("600")}}));

    // Enter on a lot of the per-warehouse view edits it; a user without the right is refused.
    exec(QStringLiteral("INSERT INTO SERIAL (MATID, BODID, NROSERIAL, SALDO, FECVENCE) VALUES (?, 1, 'A1', 4, ?)"),
         {mat, QDateTime(QDate(2027, 1, 1), QTime(0, 0))});
    masters::TSerialxBod v;
    v.FormShow(QString::number(mat));
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Lotes por Bodega"));
    ASSERT_EQ(v.DBGdDatos()->rowCount(), 1);
    onNextModal([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Lote No. A1"));
        setText(w, QStringLiteral("Edfecven"), QStringLiteral("15032027"));
        click(w, QStringLiteral("BtnAceptar"));
    });
    v.EnterFila();
    EXPECT_EQ(testsupport::auditorias(QStringLiteral("Modificar Fecha de Vencimiento del Lote del Artículo LOTE3 de 01/01/2027 a 15/03/2027")), 1);
    EXPECT_EQ(v.DBGdDatos()->item(0, 4)->text(), QStringLiteral("15/03/2027"));
    addUser(QStringLiteral("ANA"));
    loginAs(QStringLiteral("ANA"));
    GlobalC().UsuarioAdministrador = false;
    v.EnterFila();
    EXPECT_TRUE(dialogs().shownExactly(Kind::Error, QStringLiteral("El Usuario no tiene permiso para cambiar el precio del Lote")));
    // A user holding "092" himself edits the lot.
    addUser(QStringLiteral("LUIS"), QString(), {QStringLiteral("092")});
    loginAs(QStringLiteral("LUIS"));
    GlobalC().UsuarioAdministrador = false;
    onNextModal([](QWidget* w) { click(w, QStringLiteral("Btncancelar")); });
    dialogs().clear();
    v.EnterFila();
    EXPECT_TRUE(dialogs().noMessages());
}

} // namespace

namespace {

TEST_F(DialogosLinea, PacksPhoneLinesAndDeletingSerials)
{
    setSetting(QStringLiteral("GMANEJOPACK"), QStringLiteral("S"));
    setSetting(QStringLiteral("GMANLINTEL"), QStringLiteral("S"));
    masters::TSerialesArt d;
    d.FormShow({});
    d.show();
    auto* serial = find<QLineEdit>(&d, QStringLiteral("EdNroSerial"));
    auto* pack = find<QLineEdit>(&d, QStringLiteral("EdPack"));
    auto* tel = find<QLineEdit>(&d, QStringLiteral("edlineatel"));
    ASSERT_TRUE(pack->isVisible() && tel->isVisible());
    // Serial, pack and phone: stored as serial:pack with its phone.
    for (const auto& [s, p, t] : {std::tuple{"111", "45", "3001234567"}, std::tuple{"222", "46", ""}}) {
        serial->setFocus();
        QTest::keyClicks(serial, QLatin1String(s));
        QTest::keyClick(serial, Qt::Key_Return);
        QTest::keyClicks(pack, QLatin1String(p));
        QTest::keyClick(pack, Qt::Key_Return);
        QTest::keyClicks(tel, QLatin1String(t));
        QTest::keyClick(tel, Qt::Key_Return);
    }
    EXPECT_EQ(d.lista().Texto(true), QStringLiteral("111:45;3001234567,222:46"));
    // Deleting several selected rows asks once.
    auto* grid = find<QTableWidget>(&d, QStringLiteral("DBGrid1"));
    grid->selectAll();
    dialogs().answerConfirm(true, QStringLiteral("Eliminar los Seriales Seleccionados"));
    d.btnEliminarClick();
    EXPECT_EQ(d.lista().Cantidad(), 0);
    EXPECT_EQ(find<QLabel>(&d, QStringLiteral("lbcantidad"))->text(), QStringLiteral("0"));
    d.close();
}

TEST_F(DialogosLinea, WarehouseViewSearchesSerialsByPack)
{
    const int mat = articulo(QStringLiteral("SER3"), QStringLiteral("S"));
    for (const auto& [nro, saldo] : {std::pair{"ABC:999", 1.0}, std::pair{"XYZ", -1.0}})
        exec(QStringLiteral("INSERT INTO SERIAL (MATID, BODID, NROSERIAL, SALDO) VALUES (?, 1, ?, ?)"), {mat, QLatin1String(nro), saldo});
    masters::TSerialxBod v;
    v.FormShow(QString::number(mat));
    v.show();
    EXPECT_EQ(v.DBGdDatos()->rowCount(), 2);  // a serial with balance -1 is listed
    setText(&v, QStringLiteral("Edbuscar"), QStringLiteral("999"));
    v.btnBuscarClick();
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("No Existe el serial 999")));
    setSetting(QStringLiteral("GMANEJOPACK"), QStringLiteral("S"));
    v.DBGdDatos()->setCurrentCell(1, 0);
    dialogs().clear();
    setText(&v, QStringLiteral("Edbuscar"), QStringLiteral("999"));
    v.btnBuscarClick();
    EXPECT_TRUE(dialogs().noMessages());
    EXPECT_EQ(v.DBGdDatos()->currentRow(), 0);
    v.close();
}

} // namespace

namespace {

TEST_F(DialogosLinea, SizeColourSplitFromTheLineEntryAndTheVariantLists)
{
    GlobalC().LlamadasCarga(TGlobalC::LlamadaCarga::CrearLoteTallaColor);
    exec(QStringLiteral("INSERT INTO TALLA (CODTALLA, DESTALLA) VALUES ('32', 'TREINTA Y DOS')"));
    exec(QStringLiteral("INSERT INTO COLOR (CODCOLOR, DESCOLOR) VALUES ('01', 'AZUL')"));
    exec(QStringLiteral("INSERT INTO COLOR (CODCOLOR, DESCOLOR) VALUES ('02', 'ROJO')"));
    const int mat = articulo(QStringLiteral("CAMISA"), QStringLiteral("T"));
    const int k = documento(QStringLiteral("FV"), QStringLiteral("9"), QDate(2026, 3, 1));
    const int fuente = linea(k, mat, 1, 5);
    onNextModal([this](QWidget* w) {
        EXPECT_EQ(w->objectName(), QStringLiteral("TCopTallaColor"));
        setText(w, QStringLiteral("Edtalla"), QStringLiteral("32"));
        setText(w, QStringLiteral("Edcolor"), QStringLiteral("01"));
        setText(w, QStringLiteral("Edcantidad"), QStringLiteral("3"));
        setText(w, QStringLiteral("edcodbarra"), QStringLiteral("770123"));
        auto* barra = find<QLineEdit>(w, QStringLiteral("edcodbarra"));
        QTest::keyClick(barra, Qt::Key_Return);
        setText(w, QStringLiteral("Edtalla"), QStringLiteral("99"));
        setText(w, QStringLiteral("Edcolor"), QStringLiteral("01"));
        setText(w, QStringLiteral("Edcantidad"), QStringLiteral("1"));
        QTest::keyClick(barra, Qt::Key_Return);
        EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Talla No Existe")));
        EXPECT_EQ(find<QTableWidget>(w, QStringLiteral("DBDatos"))->rowCount(), 1);
        click(w, QStringLiteral("Btnaceptar"));
    });
    EXPECT_TRUE(sales::dialogosLotes()->CopiarLinea(QString::number(fuente), QStringLiteral("ARTICULO CAMISA"), QStringLiteral("UND")));
    EXPECT_EQ(uno(QStringLiteral("SELECT TALLACOLOR FROM DEKARDEX WHERE KARDEXID = ? AND DEKARDEXID <> ?"), {k, fuente}),
              QStringLiteral("3201"));
    EXPECT_EQ(uno(QStringLiteral("SELECT CODBARRA FROM DEMATBARRA WHERE MATID = ?"), {mat}), QStringLiteral("770123"));

    // The variant lists: colours picked from the list, the lists kept for the next opening.
    masters::TCopiarTallaColor v;
    v.FormShow(QString::number(mat), true);
    onNextModal([](QWidget* w) {
        auto* lista = find<QListWidget>(w, QStringLiteral("cklista"));
        ASSERT_EQ(lista->count(), 2);
        lista->item(1)->setCheckState(Qt::Checked);
        click(w, QStringLiteral("Btnaceptar"));
    });
    v.ColoresClick();
    EXPECT_EQ(v.Colores(), QStringLiteral("02"));
    setText(&v, QStringLiteral("EdTallas"), QStringLiteral("S,M"));
    v.btnAceptarClick();
    EXPECT_TRUE(v.Aceptado);
    EXPECT_EQ(GlobalC().LeerVariable(QStringLiteral("GTALLAS")), QStringLiteral("S,M"));
    EXPECT_EQ(GlobalC().LeerVariable(QStringLiteral("GCOLORES")), QStringLiteral("02"));
}

} // namespace
