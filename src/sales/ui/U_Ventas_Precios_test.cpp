#include "sales/ui/U_Ventas.h"
#include "sales/ui/PruebaFormaVentas.h"

#include "sales/PruebaVentas.h"
#include "sales/U_DatosF.h"
#include "sales/U_DatosFAux_VentasLin.h"
#include "sales/U_DialogosVentas.h"
#include "sales/U_VentasPrecios.h"

#include "support/QtHarness.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using dialogs::Kind;
using N = ui::DBNavigator;

namespace {

// The lot picker answering with one lot; the requests it got are kept.
class LotesPrecioGuion : public sales::DialogosLotes {
public:
    ResultadoLote respuesta;
    QList<PedidoLote> pedidos;
    ResultadoLote Lote(const PedidoLote& p) override
    {
        pedidos << p;
        return respuesta;
    }
    ResultadoTallaColor TallaColor(const PedidoTallaColor&) override { return {QStringLiteral("N"), QString()}; }
    void Seriales(const QString&, const QString&, const QString&, const QString&) override {}
};

// An unposted invoice of today for customer "800100" and an item listed at 1000 / 10000.
class PreciosVenta : public PruebaFormaVentas {
protected:
    void SetUp() override
    {
        PruebaVentas::SetUp();
        sesionDeHoy();
        TGlobalC& g = GlobalC();
        operaciones({"641", "642", "XE4"});
        exec(QStringLiteral("INSERT INTO PREFIJO (CODPREFIJO, DESPREFIJO, FORMAPAGO) VALUES ('FV', 'P', 'CO')"));
        cliente = tercero(QStringLiteral("800100"));
        vendedor = tercero(QStringLiteral("700"));
        art = articulo(QStringLiteral("ART1"));
        exec(QStringLiteral("UPDATE MATERIAL SET TIPMAT = 'PT', FACTOR = 10 WHERE MATID = ?"), {art});
        exec(QStringLiteral("INSERT INTO MATERIALSUC (MATID, SUCID, PRECIO1, PRECIOM1, DCTOMAX) VALUES (?, 1, 1000, 10000, 10)"),
             {art});
        bod = bodega(QStringLiteral("01"));
        k = documento(QStringLiteral("FV"), QStringLiteral("1"), hoy, false, QStringLiteral("FV"));
        exec(QStringLiteral("UPDATE KARDEX SET CLIENTE = ?, FORMAPAGO = 'CO', PERIODO = ? WHERE KARDEXID = ?"),
             {cliente, g.PeriodoActual, k});
        abrirEnDetalle(k);
    }
    int tercero(const QString& nit)
    {
        return testsupport::insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"),
                                     {QStringLiteral("NIT"), QStringLiteral("NOMBRE"), QStringLiteral("INACTIVO")},
                                     {nit, QStringLiteral("TERCERO ") + nit, QStringLiteral("N")})
            .toInt();
    }
    void escribir(const char* control, const QString& texto) { testsupport::setText(form.get(), QLatin1String(control), texto); }
    QString texto(const char* c) const { return form->Texto(QLatin1String(c)); }
    double linea(const char* c) const { return DatosF().TDVentas.field(QLatin1String(c)).asFloat(); }
    // A new line of the item in warehouse 01.
    void nuevaLinea()
    {
        ASSERT_TRUE(form->DBNavigatorDe()->btnClick(N::Insert)) << dialogs().dump().toStdString();
        escribir("EdArticulo", QStringLiteral("ART1"));
        form->EdArticuloExit();
        escribir("EdBodega", QStringLiteral("01"));
        form->EdBodegaExit();
    }

    int cliente = 0, vendedor = 0, art = 0, bod = 0, k = 0;
};

} // namespace

TEST_F(PreciosVenta, TheCustomersPriceListAndOwnSeller)
{
    const int lista = testsupport::insertar(QStringLiteral("LISTAPRECIO"), QStringLiteral("LISTAPRECIOID"),
                                            {QStringLiteral("CODIGO"), QStringLiteral("MODULO")},
                                            {QStringLiteral("L1"), QStringLiteral("F")})
                          .toInt();
    exec(QStringLiteral("INSERT INTO DELISTAPRECIO (LISTAPRECIOID, MATID, PRECIO, PRECIOM) VALUES (?, ?, 900, 8500)"), {lista, art});
    exec(QStringLiteral("UPDATE TERCEROS SET LISTAPRECIOID = ? WHERE TERID = ?"), {lista, cliente});
    // without the setting the item's own price holds
    nuevaLinea();
    EXPECT_DOUBLE_EQ(linea("PRECIOLISTA"), 1000);
    form->DBNavigatorDe()->btnClick(N::Cancel);
    setSetting(QStringLiteral("GLISTAPRECIOS"), QStringLiteral("S"));
    nuevaLinea();
    EXPECT_DOUBLE_EQ(linea("PRECIOLISTA"), 900);
    form->ElegirItem(QStringLiteral("cmbTipund"), 1);
    form->cmbTipundClick();
    EXPECT_DOUBLE_EQ(linea("PRECIOLISTA"), 8500);
    form->DBNavigatorDe()->btnClick(N::Cancel);
    // a list of the inventory module is not the customer's invoicing list
    exec(QStringLiteral("UPDATE LISTAPRECIO SET MODULO = 'I' WHERE LISTAPRECIOID = ?"), {lista});
    EXPECT_FALSE(ventas::PrecioListaCliente(cliente, art, false).has_value());

    // the customer's own seller replaces an empty or "00" seller, never a typed one
    exec(QStringLiteral("INSERT INTO TERCEROSSELF (TERID, VENDEDOR1) VALUES (?, ?)"), {cliente, vendedor});
    DatosF().TVentas.edit();
    for (const auto& [antes, despues] : {std::pair{"", "700"}, std::pair{"00", "700"}, std::pair{"800100", "800100"}}) {
        escribir("EdNitTer2", QLatin1String(antes));
        escribir("EdNitTer", QStringLiteral("800100"));
        dialogs().answerConfirm(false);
        form->EdNitTerExit();
        EXPECT_EQ(texto("EdNitTer2"), QLatin1String(despues)) << antes;
    }
    DatosF().TVentas.cancel();
}

TEST_F(PreciosVenta, APriceOtherThanTheRemissionsIsCarriedAsSurcharge)
{
    const int rs = documento(QStringLiteral("RS"), QStringLiteral("4"), hoy, true, QStringLiteral("R1"));
    exec(QStringLiteral("UPDATE KARDEX SET CLIENTE = ? WHERE KARDEXID = ?"), {cliente, rs});
    const int lrs = PruebaVentas::linea(rs, art, bod, 2);
    exec(QStringLiteral("UPDATE DEKARDEX SET PRECIOLISTA = 950 WHERE DEKARDEXID = ?"), {lrs});
    setSetting(QStringLiteral("GAEXCENTO"), QStringLiteral("S"));
    nuevaLinea();
    escribir("Ednrorem", QStringLiteral("RSR14"));
    escribir("DBVrUnidad", QStringLiteral("1200"));
    form->DBVrUnidadExit();
    EXPECT_DOUBLE_EQ(linea("PRECIOLISTA"), 950);
    EXPECT_DOUBLE_EQ(linea("PRECIOEXCENTO"), 250);
    // a remission that is not found prices 0
    escribir("Ednrorem", QStringLiteral("RSR199"));
    form->DBVrUnidadExit();
    EXPECT_DOUBLE_EQ(linea("PRECIOLISTA"), 0);
    EXPECT_DOUBLE_EQ(linea("PRECIOEXCENTO"), 950);
    form->DBNavigatorDe()->btnClick(N::Cancel);
}

TEST_F(PreciosVenta, GeneralDiscountWithinTheItemsMaximum)
{
    const int l = PruebaVentas::linea(k, art, bod, 1);
    exec(QStringLiteral("UPDATE DEKARDEX SET PRECIOLISTA = 1000, PRECIOBASE = 1000, TIPUND = 'D' WHERE DEKARDEXID = ?"), {l});
    const auto descuento = [&] {
        return uno(QStringLiteral("SELECT DESCUENTO FROM DEKARDEX WHERE DEKARDEXID = ?"), {l}).toDouble();
    };
    // over the maximum with the control on: the item's maximum, and nothing to reprice
    setSetting(QStringLiteral("GCONTROLARMAXDCTO"), QStringLiteral("S"));
    dialogs().answerInput(QStringLiteral("30"));
    EXPECT_FALSE(ventas::DescuentoGeneral(k));
    EXPECT_DOUBLE_EQ(descuento(), 10);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Information, QStringLiteral("Descuento Aplicado")));
    // by the price list's discount: one line over it refuses the whole request
    setSetting(QStringLiteral("GCONTROLARDCTOLISTA"), QStringLiteral("S"));
    exec(QStringLiteral("UPDATE MATERIALSUC SET DESCUENTO1 = 5 WHERE MATID = ?"), {art});
    dialogs().answerInput(QStringLiteral("8"));
    EXPECT_FALSE(ventas::DescuentoGeneral(k));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("El Descuento del 8.00% sobrepasa al máximo descuento permitido")));
    EXPECT_DOUBLE_EQ(descuento(), 10);
    // without the control every line takes it, the document is recalculated and audited
    setSetting(QStringLiteral("GCONTROLARMAXDCTO"), QString());
    dialogs().answerInput(QStringLiteral("20"));
    EXPECT_TRUE(ventas::DescuentoGeneral(k));
    EXPECT_DOUBLE_EQ(descuento(), 20);
    EXPECT_EQ(testsupport::auditorias(QStringLiteral("Aplica descuento General en FVFV1")), 1);
    // a posted document is left alone without a word
    exec(QStringLiteral("UPDATE KARDEX SET FECASENTAD = CURRENT_TIMESTAMP WHERE KARDEXID = ?"), {k});
    dialogs().clear();
    EXPECT_FALSE(ventas::DescuentoGeneral(k));
    EXPECT_TRUE(dialogs().noMessages());
    dialogs().verifyAllAnswered();
}

TEST_F(PreciosVenta, EnterInTheExchangeRateGoesOnThroughTheVisiblePanels)
{
    setSetting(QStringLiteral("GRETENFAC"), QStringLiteral("S"));
    form->FormActivate();
    DatosF().TVentas.edit();
    EXPECT_EQ(form->SiguienteCampoTasa(), QStringLiteral("DBRFte"));
    setSetting(QStringLiteral("GRETENFAC"), QString());
    form->FormActivate();
    EXPECT_EQ(form->SiguienteCampoTasa(), QStringLiteral("Post"));
    QWidget* tasa = testsupport::findWidget(form.get(), QStringLiteral("DBfactorConv1"));
    tasa->parentWidget()->show();
    tasa->setFocus();
    QTest::keyClick(tasa, Qt::Key_Escape);
    EXPECT_EQ(DatosF().TVentas.state(), db::DataSetState::Browse);
}

TEST_F(PreciosVenta, ALotItemPricedByLotTakesItsLotsPrices)
{
    exec(QStringLiteral("UPDATE MATERIAL SET TIPSERIAL = 'L' WHERE MATID = ?"), {art});
    exec(QStringLiteral("INSERT INTO SERIAL (MATID, NROSERIAL, BODID, SALDO, PRECIOVTALOTE, PRECIOMAYLOTE, DESCUENTOLOTE) "
                        "VALUES (?, 'L-7', ?, 5, 1500, 14000, 4)"),
         {art, bod});
    const int l = PruebaVentas::linea(k, art, bod, 1, QStringLiteral("L-7"));
    setSetting(QStringLiteral("GPRECIOSXLOTES"), QStringLiteral("S"));
    DatosF().TDVentas.refresh();
    ASSERT_TRUE(DatosF().TDVentas.locate(QStringLiteral("DEKARDEXID"), l));
    DatosF().TDVentas.edit();
    escribir("EdArticulo", QStringLiteral("ART1"));
    escribir("EdBodega", QStringLiteral("01"));
    form->ElegirItem(QStringLiteral("cmbTipund"), 1);
    form->EdBodegaExit();
    EXPECT_DOUBLE_EQ(linea("PRECIOLISTA"), 14000);
    EXPECT_DOUBLE_EQ(linea("DESCUENTO"), 4);
    DatosF().TDVentas.cancel();
    // without a lot number there is no lot price
    EXPECT_FALSE(ventas::LeerPrecioLote(art, 1, QStringLiteral("01"), QString(), false).has_value());
}

TEST_F(PreciosVenta, ANewLinePicksItsLotOnLeavingTheWarehouseAndTakesItsPrices)
{
    exec(QStringLiteral("UPDATE MATERIAL SET TIPSERIAL = 'L' WHERE MATID = ?"), {art});
    const int bod2 = bodega(QStringLiteral("02"));
    for (const auto& [b, lote, precio] : {std::tuple{bod, "L-7", 1500}, std::tuple{bod2, "L-7", 2500}, std::tuple{bod, "L-8", 1800}})
        exec(QStringLiteral("INSERT INTO SERIAL (MATID, NROSERIAL, BODID, SALDO, PRECIOVTALOTE, PRECIOMAYLOTE, DESCUENTOLOTE) "
                            "VALUES (?, ?, ?, 5, ?, 14000, 4)"),
             {art, QLatin1String(lote), b, precio});
    setSetting(QStringLiteral("GPRECIOSLOTE"), QStringLiteral("S"));
    setSetting(QStringLiteral("GPRECIOSXLOTES"), QStringLiteral("S"));
    TGlobalC::ValorCargado uvt;
    uvt.texto = QStringLiteral("47065");
    uvt.decimal = 47065;
    GlobalC().FijarCargado(TGlobalC::Tenedor::Facturacion, QStringLiteral("GVALORUVT"), uvt);
    auto lotes = std::make_shared<LotesPrecioGuion>();
    sales::InstalarDialogosLotes(lotes);
    const auto enter = [&](const char* control) {
        QWidget* w = testsupport::findWidget(form.get(), QLatin1String(control));
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
    };
    struct Caso {
        bool bodegaFija;
        const char* bodega;  // typed, or the default one when fixed
        const char* lote;
        double precio;
    } casos[] = {{false, "01", "L-8", 1800}, {false, "02", "L-7", 2500}, {true, "01", "L-7", 1500}};
    for (const Caso& c : casos) {
        setSetting(QStringLiteral("GBODFIJA"), c.bodegaFija ? QStringLiteral("S") : QString());
        setSetting(QStringLiteral("GBODEGAPRED"), QLatin1String(c.bodega));
        lotes->pedidos.clear();
        lotes->respuesta = {QLatin1String(c.lote), QStringLiteral("06/30/2026")};
        ASSERT_TRUE(form->DBNavigatorDe()->btnClick(N::Insert)) << dialogs().dump().toStdString();
        escribir("EdArticulo", QStringLiteral("ART1"));
        if (c.bodegaFija) {
            enter("EdArticulo");
        } else {
            enter("EdArticulo");
            escribir("EdBodega", QLatin1String(c.bodega));
            enter("EdBodega");
        }
        ASSERT_EQ(lotes->pedidos.size(), 1) << c.bodega;
        EXPECT_EQ(lotes->pedidos[0].bodid, QString::number(QLatin1String(c.bodega) == QLatin1String("02") ? bod2 : bod));
        EXPECT_DOUBLE_EQ(linea("PRECIOLISTA"), c.precio) << c.bodega << c.lote;
        EXPECT_DOUBLE_EQ(linea("DESCUENTO"), 4) << c.bodega << c.lote;
        DatosF().TDVentas.field(QStringLiteral("CANLISTA")).setValue(1);
        form->DBNavigatorDe()->btnClick(N::Post);
        // the line keeps the lot it was priced by, with its expiry
        const long long id = uno(QStringLiteral("SELECT MAX(DEKARDEXID) FROM DEKARDEX WHERE KARDEXID = ?"), {k}).toLongLong();
        EXPECT_DOUBLE_EQ(uno(QStringLiteral("SELECT PRECIOLISTA FROM DEKARDEX WHERE DEKARDEXID = ?"), {id}).toDouble(), c.precio)
            << dialogs().dump().toStdString();
        EXPECT_EQ(ventas::LoteLinea(id), QLatin1String(c.lote));
        EXPECT_EQ(uno(QStringLiteral("SELECT FECVENLOTE FROM DEKARDEXSELF WHERE DEKARDEXID = ?"), {id}).toDate(),
                  QDate(2026, 6, 30));
    }
    // a lot picked for a line that was cancelled is not carried into the next one
    ASSERT_TRUE(form->DBNavigatorDe()->btnClick(N::Insert));
    escribir("EdArticulo", QStringLiteral("ART1"));
    enter("EdArticulo");
    form->DBNavigatorDe()->btnClick(N::Cancel);
    ASSERT_TRUE(form->DBNavigatorDe()->btnClick(N::Insert));
    EXPECT_TRUE(TDatosFAux::marcasLineaVenta().LoteLinea.isEmpty());
    form->DBNavigatorDe()->btnClick(N::Cancel);
    sales::InstalarDialogosLotes(nullptr);
}
