#include "sales/ui/U_Ventas.h"
#include "sales/ui/PruebaFormaVentas.h"

#include "sales/PruebaVentas.h"
#include "sales/U_DatosF.h"

#include "app/ui/U_GlobalM.h"
#include "support/QtHarness.h"
#include "ui/FieldLink.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

using dialogs::Kind;
using N = ui::DBNavigator;

namespace {

class FormaVentas : public PruebaFormaVentas {
protected:
    void SetUp() override
    {
        PruebaVentas::SetUp();
        sesionDeHoy();
        cliente = testsupport::insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"),
                                        {QStringLiteral("NIT"), QStringLiteral("NOMBRE"), QStringLiteral("INACTIVO")},
                                        {QStringLiteral("800100"), QStringLiteral("CLIENTE UNO"), QStringLiteral("N")})
                      .toInt();
        for (const char* p : {"FV", "MU", "ND"})
            exec(QStringLiteral("INSERT INTO PREFIJO (CODPREFIJO, DESPREFIJO, FORMAPAGO) VALUES (?, 'PREFIJO', ?)"),
                 {QLatin1String(p), QLatin1String(p) == QLatin1String("MU") ? QStringLiteral("MU") : QStringLiteral("CO")});
        operaciones({"642", "XE4"});
        deHoy = factura(QStringLiteral("1"), hoy);
        factura(QStringLiteral("2"), hoy.addDays(-40));
    }
    void abrir() { abrirForma(); }
    int factura(const QString& numero, const QDate& fecha, const QString& prefijo = QStringLiteral("FV"),
                const QString& formaPago = QStringLiteral("CO"))
    {
        const int k = documento(QStringLiteral("FV"), numero, fecha, false, prefijo);
        exec(QStringLiteral("UPDATE KARDEX SET CLIENTE = ?, FORMAPAGO = ?, PERIODO = ? WHERE KARDEXID = ?"),
             {cliente, formaPago, GlobalC().PeriodoActual, k});
        return k;
    }
    // An item in the branch with list prices 1000 (retail) and 10000 (wholesale).
    int articuloVenta(const QString& codigo, int grupmatid = 0)
    {
        const int a = articulo(codigo, QStringLiteral("N"), grupmatid);
        exec(QStringLiteral("UPDATE MATERIAL SET TIPMAT = 'PT', FACTOR = 10 WHERE MATID = ?"), {a});
        exec(QStringLiteral("INSERT INTO MATERIALSUC (MATID, SUCID, PRECIO1, PRECIOM1, DCTOMAX) VALUES (?, 1, 1000, 10000, 10)"),
             {a});
        return a;
    }
    // Goes to the detail view of the invoice.
    void detalle(int kardexid)
    {
        db::DataSet& v = DatosF().TVentas;
        if (!v.locate(QStringLiteral("KARDEXID"), kardexid)) {
            form->cboxPeriodo()->setCurrentIndex(0);
            form->cboxPeriodoClick();
            form->EdBuscar()->setText(QStringLiteral("*"));
            form->bbtnBuscarClick();
            ASSERT_TRUE(v.locate(QStringLiteral("KARDEXID"), kardexid));
        }
        if (form->vistaGrid())
            form->btnListaClick();
    }
    void escribir(const char* control, const QString& texto) { testsupport::setText(form.get(), QLatin1String(control), texto); }
    QString texto(const char* control)
    {
        QWidget* w = testsupport::findWidget(form.get(), QLatin1String(control));
        if (auto* l = qobject_cast<QLabel*>(w))
            return l->text();
        return qobject_cast<QLineEdit*>(w)->text();
    }
    bool visible(const char* control) { return form->Visible(QLatin1String(control)); }
    db::DataSet& lineas() { return DatosF().TDVentas; }
    double valorLinea(const char* campo) { return lineas().field(QLatin1String(campo)).asFloat(); }

    int cliente = 0;
    int deHoy = 0;
};

} // namespace

TEST_F(FormaVentas, OpensOnTodaysInvoicesAndGuardsTheUserLockDate)
{
    abrir();
    db::DataSet& v = DatosF().TVentas;
    ASSERT_TRUE(v.isActive());
    ASSERT_EQ(v.recordCount(), 1);
    EXPECT_EQ(v.field(QStringLiteral("KARDEXID")).asInteger(), deHoy);
    EXPECT_EQ(v.field(QStringLiteral("NOMBRE")).asString(), QStringLiteral("CLIENTE UNO"));  // joined, not looked up
    // all periods: both
    form->cboxPeriodo()->setCurrentIndex(0);
    form->cboxPeriodoClick();
    form->EdBuscar()->setText(QStringLiteral("*"));
    form->bbtnBuscarClick();
    EXPECT_EQ(v.recordCount(), 2);
    // the user's excluded prefixes are bound, never pasted
    setSetting(QStringLiteral("GCADEXCPREFACT") + GlobalC().NombreUsuario, QStringLiteral("FV,X' OR '1'='1"));
    form->cboxPeriodoClick();
    form->EdBuscar()->setText(QStringLiteral("*"));
    form->bbtnBuscarClick();
    EXPECT_EQ(v.recordCount(), 0);
    setSetting(QStringLiteral("GCADEXCPREFACT") + GlobalC().NombreUsuario, QString());
    form->cboxPeriodoClick();
    form->EdBuscar()->setText(QStringLiteral("*"));
    form->bbtnBuscarClick();
    ASSERT_TRUE(v.locate(QStringLiteral("KARDEXID"), deHoy));

    setSetting(QStringLiteral("GADFECBLOQ") + GlobalC().NombreUsuario, hoy.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_FALSE(form->ValidarFecBloqUsu(false));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Information, QStringLiteral("Usuario bloqueado para facturación en esta fecha")));
    setSetting(QStringLiteral("GADFECBLOQ") + GlobalC().NombreUsuario, hoy.addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_TRUE(form->ValidarFecBloqUsu(false));

    // the available credit of the customer: limit less posted receivable balances
    setSetting(QStringLiteral("GCONTROLMAXCREDITO"), QStringLiteral("S"));
    exec(QStringLiteral("UPDATE TERCEROS SET MAXCREDCXC = 1000000 WHERE TERID = ?"), {cliente});
    exec(QStringLiteral("INSERT INTO DOCUMENTO (SUCID, CODCOMP, CODPREFIJO, NUMERO, TERID, TIPOIE, SALDO, FECASENT) "
                        "VALUES (1, 'FV', 'FV', '77', ?, 'I', 250000, CURRENT_TIMESTAMP)"),
         {cliente});
    form->MostrarDatosEncabezado();
    EXPECT_EQ(texto("Edcupodispon"), QStringLiteral("Cupo Disponible: 750000.00"));
    // the item summary shows in the list view only
    setSetting(QStringLiteral("GMOSRESART"), QStringLiteral("S"));
    ASSERT_TRUE(form->vistaGrid());
    form->DBGdDatosCellClick();
    EXPECT_TRUE(visible("pnl1"));
    form->btnListaClick();
    form->DBGdDatosCellClick();
    EXPECT_FALSE(visible("pnl1"));
    // reviewed invoices are drawn in blue
    EXPECT_FALSE(sales::TVentas::FilaRevisada(0));
    exec(QStringLiteral("UPDATE KARDEX SET REVISADO = 'S' WHERE KARDEXID = ?"), {deHoy});
    v.refresh();
    EXPECT_TRUE(sales::TVentas::FilaRevisada(v.recNo() - 1));
    // optional list columns follow their settings
    EXPECT_FALSE(form->DBGdDatos()->titles().contains(QStringLiteral("Despachar a")));
    setSetting(QStringLiteral("GMOSDESPACHARA"), QStringLiteral("S"));
    form->ColumnasListas();
    EXPECT_TRUE(form->DBGdDatos()->titles().contains(QStringLiteral("Despachar a")));
    // the hooks of the shared services follow the current invoice
    ASSERT_TRUE(GlobalC().KardexIdVentaActual);
    EXPECT_EQ(GlobalC().KardexIdVentaActual(), QString::number(deHoy));
}

TEST_F(FormaVentas, HeaderFieldsPanelsTermsAndNumbering)
{
    setSetting(QStringLiteral("GRETENFAC"), QStringLiteral("S"));
    abrir();
    form->btnListaClick();
    ASSERT_TRUE(form->DBNavigator()->btnClick(N::Insert)) << dialogs().dump().toStdString();
    db::DataSet& v = DatosF().TVentas;
    v.field(QStringLiteral("FECHA")).setValue(QDateTime(QDate(hoy.year(), 3, 1), QTime(0, 0)));
    // a "MU" prefix shows the payment-form page
    escribir("EdCodPrefijo", QStringLiteral("MU"));
    form->EdCodPrefijoExit();
    EXPECT_EQ(v.field(QStringLiteral("FORMAPAGO")).asString(), QStringLiteral("MU"));
    const int pagina = form->paginas()->indexOf(testsupport::findWidget(form.get(), QStringLiteral("Pagina2")));
    EXPECT_TRUE(form->paginas()->isTabVisible(pagina));
    EXPECT_FALSE(visible("PContado"));
    EXPECT_FALSE(visible("PCredito"));
    EXPECT_FALSE(v.field(QStringLiteral("NUMERO")).asString().isEmpty());
    // "ND" shows the referenced invoice and hides the withholdings
    escribir("EdCodPrefijo", QStringLiteral("ND"));
    form->EdCodPrefijoExit();
    EXPECT_TRUE(visible("pnFactura"));
    EXPECT_FALSE(visible("pnRetenciones"));
    escribir("EdCodPrefijo", QStringLiteral("FV"));
    form->EdCodPrefijoExit();
    EXPECT_FALSE(visible("pnFactura"));
    EXPECT_TRUE(visible("pnRetenciones"));

    // the customer's term of 30 days on 1 March gives 31 March; moving the date moves the due date
    exec(QStringLiteral("INSERT INTO TERCEROSSELF (TERID, MAXPLAZO) VALUES (?, 30)"), {cliente});
    exec(QStringLiteral("UPDATE TERCEROS SET PORCRETVEN = 2.5 WHERE TERID = ?"), {cliente});
    escribir("EdNitTer", QStringLiteral("800100"));
    form->EdNitTerExit();
    EXPECT_EQ(texto("lblNomTer"), QStringLiteral("CLIENTE UNO"));
    EXPECT_EQ(texto("EdDespachar"), QStringLiteral("800100"));
    EXPECT_EQ(form->ItemElegido(QStringLiteral("cmbFormapago")), 1);
    EXPECT_EQ(v.field(QStringLiteral("FECVENCE")).asDate(), QDate(hoy.year(), 3, 31));
    EXPECT_DOUBLE_EQ(v.field(QStringLiteral("RETFTE")).asFloat(), 2.5);
    v.field(QStringLiteral("FECHA")).setValue(QDateTime(QDate(hoy.year(), 3, 5), QTime(0, 0)));
    form->EdFechaExit();
    EXPECT_EQ(v.field(QStringLiteral("FECVENCE")).asDate(), QDate(hoy.year(), 4, 4));

    // an AIU percentage makes it an AIU invoice
    v.field(QStringLiteral("PORCUTIAIU")).setValue(10);
    form->DBEAIUExit();
    EXPECT_EQ(v.field(QStringLiteral("TIPOFACTURA")).asInteger(), 1);
    EXPECT_EQ(form->ItemElegido(QStringLiteral("cmbTipoFactura")), 1);

    // one numbering for every invoice prefix
    exec(QStringLiteral("INSERT INTO CONSECUTIVO (SUCID, CODCOMP, CODPREFIJO, CONSECUTIVO) VALUES (1, 'FV', '00', '0041')"));
    setSetting(QStringLiteral("GCONSECUNICOFAC"), QStringLiteral("S"));
    escribir("EdCodPrefijo", QStringLiteral("MU"));
    form->EdCodPrefijoExit();
    EXPECT_EQ(v.field(QStringLiteral("NUMERO")).asString(), QStringLiteral("0042"));
    form->DBNavigator()->btnClick(N::Cancel);
}

TEST_F(FormaVentas, LineEntryPricesTaxesAndDiscounts)
{
    const int a = articuloVenta(QStringLiteral("ART1"));
    const int noFact = grupo(QStringLiteral("99"));
    exec(QStringLiteral("UPDATE GRUPMAT SET INAFACT = 'S' WHERE GRUPMATID = ?"), {noFact});
    articuloVenta(QStringLiteral("NOFAC"), noFact);
    const int iva = testsupport::insertar(QStringLiteral("TIPOIVA"), QStringLiteral("TIPOIVAID"), {QStringLiteral("PORCIVA")}, {19})
                        .toInt();
    exec(QStringLiteral("UPDATE MATERIAL SET TIPOIVAID = ? WHERE MATID = ?"), {iva, a});
    abrir();
    detalle(deHoy);
    ASSERT_TRUE(form->DBNavigatorDe()->btnClick(N::Insert)) << dialogs().dump().toStdString();

    // an unknown code: no name, the VAT rate kept, the line cannot be priced
    escribir("EdArticulo", QStringLiteral("NOEXISTE"));
    form->EdArticuloExit();
    EXPECT_EQ(texto("LbNomArticulo"), QString());
    // a group not for invoicing empties the code
    escribir("EdArticulo", QStringLiteral("NOFAC"));
    form->EdArticuloExit();
    EXPECT_EQ(texto("EdArticulo"), QString());
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("El Articulo pertenece a un grupo de articulos que no se "
                                                                     "puede facturar, por favor seleccione otro")));
    // a good item: list price, VAT rate of its type
    escribir("EdArticulo", QStringLiteral("ART1"));
    form->EdArticuloExit();
    EXPECT_EQ(texto("LbNomArticulo"), QStringLiteral("ARTICULO ART1"));
    EXPECT_DOUBLE_EQ(valorLinea("PRECIOLISTA"), 1000);
    EXPECT_DOUBLE_EQ(valorLinea("PORCIVA"), 19);
    // Space in the warehouse opens the lookup (the warehouses form is not registered here)
    bool abierto = false;
    testsupport::onNextModal([&](QWidget* w) {
        abierto = true;
        w->close();
    });
    QWidget* bodega = testsupport::findWidget(form.get(), QStringLiteral("EdBodega"));
    bodega->setFocus();
    QTest::keyClick(bodega, Qt::Key_Space);
    EXPECT_TRUE(abierto);
    escribir("DBCantidad", QStringLiteral("2"));
    form->DBCantidadExit();
    EXPECT_DOUBLE_EQ(valorLinea("PRECIOIVA"), 190);
    EXPECT_DOUBLE_EQ(valorLinea("PARCVTA"), 2380);
    EXPECT_EQ(texto("lblParcVta"), QStringLiteral("2,380.00"));
    // discounts 10 and 10 cascade to 810
    escribir("DBDcto", QStringLiteral("10"));
    form->DBDctoExit();
    escribir("DBDcto2", QStringLiteral("10"));
    form->DBDcto2Exit();
    EXPECT_DOUBLE_EQ(valorLinea("PRECIOVTA"), 810);
    // wholesale: the wholesale list price and 10 retail units each
    testsupport::setText(form.get(), QStringLiteral("cmbTipund"), QStringLiteral("Mayor"));
    form->cmbTipundClick();
    EXPECT_DOUBLE_EQ(valorLinea("PRECIOLISTA"), 10000);
    EXPECT_DOUBLE_EQ(valorLinea("CANMAT"), 20);
    // amounts and quantities shown grouped at rest; a grouped price typed reads back plain
    EXPECT_EQ(texto("DBVrUnidad"), QStringLiteral("10,000.00"));
    EXPECT_EQ(texto("DBCantidad"), QStringLiteral("2"));
    escribir("DBVrUnidad", QStringLiteral("12,500.5"));
    EXPECT_TRUE(ui::FieldLink::commitAll(form.get()));
    EXPECT_DOUBLE_EQ(valorLinea("PRECIOLISTA"), 12500.5);
    EXPECT_EQ(texto("DBVrUnidad"), QStringLiteral("12,500.50"));
    escribir("DBVrUnidad", QStringLiteral("10000"));
    EXPECT_TRUE(ui::FieldLink::commitAll(form.get()));
    // Ctrl+1 takes the price of list 1 again
    EXPECT_TRUE(form->CambioPrecio(Qt::Key_1, Qt::ControlModifier));
    EXPECT_DOUBLE_EQ(valorLinea("PRECIOLISTA"), 10000);
    // the INC box takes only 0, the point and backspace
    EXPECT_FALSE(sales::TVentas::TeclaIconsumoAceptada(QLatin1Char('5')));
    EXPECT_TRUE(sales::TVentas::TeclaIconsumoAceptada(QLatin1Char('0')));
    EXPECT_TRUE(sales::TVentas::TeclaIconsumoAceptada(QLatin1Char('.')));
    EXPECT_FALSE(sales::TVentas::TeclaTasaAceptada(QLatin1Char('.'), QStringLiteral("1.5")));
    EXPECT_TRUE(sales::TVentas::TeclaTasaAceptada(QLatin1Char('7'), QStringLiteral("1.5")));
    // Enter moves through the line fields; Escape cancels the line
    QWidget* cantidad = testsupport::findWidget(form.get(), QStringLiteral("DBCantidad"));
    cantidad->setFocus();
    QTest::keyClick(cantidad, Qt::Key_Return);
    ASSERT_NE(form->focusWidget(), nullptr);
    EXPECT_EQ(form->focusWidget()->objectName(), QStringLiteral("DBDcto"));
    EXPECT_EQ(form->SiguienteCampoLinea(QStringLiteral("DBVrUnidad")), QStringLiteral("edPorcIva"));
    QTest::keyClick(form->focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(lineas().state(), db::DataSetState::Browse);

    // an export invoice gives the line VAT 0
    exec(QStringLiteral("UPDATE KARDEX SET EXPORTACION = 'S' WHERE KARDEXID = ?"), {deHoy});
    DatosF().TVentas.refresh();
    ASSERT_TRUE(form->DBNavigatorDe()->btnClick(N::Insert));
    escribir("EdArticulo", QStringLiteral("ART1"));
    form->EdArticuloExit();
    EXPECT_DOUBLE_EQ(valorLinea("PORCIVA"), 0);
    form->DBNavigatorDe()->btnClick(N::Cancel);
}

TEST_F(FormaVentas, DiscountOverTheMaximumNeedsASupervisor)
{
    articuloVenta(QStringLiteral("ART1"));
    addUser(QStringLiteral("ANA"), QString(), {QStringLiteral("642")});
    abrir();
    detalle(deHoy);
    loginAs(QStringLiteral("ANA"));
    GlobalC().UsuarioAdministrador = false;
    ASSERT_TRUE(form->DBNavigatorDe()->btnClick(N::Insert)) << dialogs().dump().toStdString();
    escribir("EdArticulo", QStringLiteral("ART1"));
    form->EdArticuloExit();
    auto estado = SupervisorGuionado::instalar({});
    escribir("DBDcto", QStringLiteral("15"));
    form->DBDctoExit();
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning,
                                       QStringLiteral("Porcentaje del Descuento Supera el Máximo de Porcentaje Permitido, 10!!!")));
    EXPECT_EQ(estado->mostrado, 1);
    // refused: the line keeps its previous computation
    EXPECT_DOUBLE_EQ(valorLinea("PRECIOVTA"), 1000);
    form->DBNavigatorDe()->btnClick(N::Cancel);
}

TEST_F(FormaVentas, LineActionsRefusedOnPostedForeignOrLockedInvoices)
{
    addUser(QStringLiteral("LUIS"), QString(), {QStringLiteral("642")});
    abrir();
    detalle(deHoy);
    loginAs(QStringLiteral("LUIS"));
    GlobalC().UsuarioAdministrador = false;
    // editing a line needs "XE4" whatever else the user holds
    PruebaVentas::linea(deHoy, articuloVenta(QStringLiteral("ART1")), bodega(QStringLiteral("01")), 1);
    lineas().refresh();
    ASSERT_FALSE(lineas().isEmpty());
    EXPECT_FALSE(form->DBNavigatorDe()->btnClick(N::Edit));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Detalle no se puede modificar. Para realizar cualquier "
                                                                     "cambio elimine el articulo e inserte uno nuevo")));
    // the line search: by code from the start, by name anywhere, "%" for any text
    PruebaVentas::linea(deHoy, articuloVenta(QStringLiteral("XYZ2")), bodega(QStringLiteral("02")), 1);
    lineas().refresh();
    ASSERT_EQ(lineas().recordCount(), 2);
    const int segunda = form->BuscarLinea(QStringLiteral("XY"), false);
    ASSERT_GE(segunda, 0);
    EXPECT_EQ(lineas().value(segunda, lineas().fieldIndex(QStringLiteral("codarticulo"))).toString(), QStringLiteral("XYZ2"));
    EXPECT_EQ(form->BuscarLinea(QStringLiteral("YZ"), false), -1);
    EXPECT_EQ(form->BuscarLinea(QStringLiteral("ARTICULO%2"), true), segunda);
    EXPECT_EQ(form->BuscarLinea(QStringLiteral("ULO ART1"), true), 1 - segunda);
    // another user's invoice
    setSetting(QStringLiteral("GBLOQDOCXUSUARIO"), QStringLiteral("S"));
    exec(QStringLiteral("UPDATE KARDEX SET USUARIO = 'ANA' WHERE KARDEXID = ?"), {deHoy});
    DatosF().TVentas.refresh();
    EXPECT_FALSE(form->DBNavigatorDe()->btnClick(N::Insert));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Information, QStringLiteral("Factura no corresponde al usuario.")));
    // a posted invoice
    exec(QStringLiteral("UPDATE KARDEX SET FECASENTAD = CURRENT_TIMESTAMP, USUARIO = NULL WHERE KARDEXID = ?"), {deHoy});
    DatosF().TVentas.refresh();
    EXPECT_FALSE(form->DBNavigatorDe()->btnClick(N::Insert));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Factura asentada. No se pueden insertar artículos")));
    EXPECT_EQ(lineas().state(), db::DataSetState::Browse);
}

TEST_F(FormaVentas, MultiplePaymentFormsWithDifferenceAndCardVat)
{
    const int mu = factura(QStringLiteral("7"), hoy, QStringLiteral("MU"), QStringLiteral("MU"));
    exec(QStringLiteral("UPDATE KARDEX SET NETO = 119000, VRIVA = 19000 WHERE KARDEXID = ?"), {mu});
    exec(QStringLiteral("INSERT INTO FORMAPAGO (CODIGO, DESCRIP, TIPO) VALUES ('TC', 'TARJETA', '3')"));
    exec(QStringLiteral("INSERT INTO FORMAPAGO (CODIGO, DESCRIP, TIPO) VALUES ('EF', 'EFECTIVO', '1')"));
    abrir();
    detalle(mu);
    EXPECT_TRUE(visible("lblDiferencia"));
    EXPECT_EQ(texto("lblDiferencia"), QStringLiteral("119,000.00"));
    ui::DBNavigator* nav = form->findChild<ui::DBNavigator*>(QStringLiteral("DBNavigatorDe1"));
    ASSERT_NE(nav, nullptr);
    ASSERT_TRUE(nav->btnClick(N::Insert)) << dialogs().dump().toStdString();
    // the difference is proposed as the value and the customer as third party
    EXPECT_EQ(texto("EdValor"), QStringLiteral("119,000.00"));
    EXPECT_EQ(texto("EdTerFP"), QStringLiteral("800100"));
    escribir("EdFormaPago", QStringLiteral("TC"));
    form->EdFormaPagoExit();
    EXPECT_TRUE(visible("pnFPtarcred"));
    form->EdValorEnter();
    EXPECT_EQ(texto("EdValor"), QStringLiteral("119000.00"));
    form->EdValorExit();
    EXPECT_DOUBLE_EQ(DatosF().TDVentasFP.field(QStringLiteral("VRIVA")).asFloat(), 19000);
    EXPECT_EQ(texto("lblsubtotal"), QStringLiteral("100,000.00"));
    // A new line is written by statement and the post ends there.
    nav->btnClick(N::Post);
    EXPECT_DOUBLE_EQ(uno(QStringLiteral("SELECT SUM(VALOR) FROM DEKARDEXFP WHERE KARDEXID = ?"), {mu}).toDouble(), 119000);
    EXPECT_EQ(texto("lblTotalFP"), QStringLiteral("119,000.00"));
    EXPECT_EQ(texto("lblDiferencia"), QStringLiteral("0.00"));
    // distribution with nothing left
    form->BtnDisPagosClick();
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("No hay Diferencia para Distribuir Formas de Pago !!!")));
}

TEST_F(FormaVentas, WithholdingsOfTheHeaderWhileEdited)
{
    exec(QStringLiteral("UPDATE KARDEX SET VRBASE = 1000000, VRTOTAL = 1190000, VRIVA = 190000 WHERE KARDEXID = ?"), {deHoy});
    abrir();
    detalle(deHoy);
    db::DataSet& v = DatosF().TVentas;
    v.edit();
    v.field(QStringLiteral("RETICA")).setValue(10);
    v.field(QStringLiteral("RETFTE")).setValue(2.5);
    form->CalcularRetenciones();
    EXPECT_DOUBLE_EQ(v.field(QStringLiteral("VRRICA")).asFloat(), 10000);
    EXPECT_DOUBLE_EQ(v.field(QStringLiteral("VRRFTE")).asFloat(), 25000);
    EXPECT_DOUBLE_EQ(v.field(QStringLiteral("TOTAL")).asFloat(), 1155000);
    EXPECT_EQ(texto("lblRetenciones"), QStringLiteral("35,000.00"));
    v.cancel();
}

TEST_F(FormaVentas, ANewInvoiceIsSavedThroughTheHeaderSaveRule)
{
    abrir();
    form->btnListaClick();
    ASSERT_TRUE(form->DBNavigator()->btnClick(N::Insert)) << dialogs().dump().toStdString();
    db::DataSet& v = DatosF().TVentas;
    escribir("EdCodPrefijo", QStringLiteral("FV"));
    form->EdCodPrefijoExit();
    v.field(QStringLiteral("NUMERO")).setValue(QStringLiteral("900"));
    v.field(QStringLiteral("FECHA")).setValue(QDateTime(hoy, QTime(0, 0)));
    escribir("EdNitTer", QStringLiteral("800100"));
    form->EdNitTerExit();
    escribir("EdNitTer2", QStringLiteral("800100"));
    testsupport::setText(form.get(), QStringLiteral("cmbFormapago"), QStringLiteral("Crédito"));
    form->cmbFormapagoClick();
    form->DBNavigator()->btnClick(N::Post);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CODCOMP = 'FV' AND CODPREFIJO = 'FV' AND NUMERO = '900' "
                                 "AND CLIENTE = ?"),
                  {cliente})
                  .toInt(),
              1)
        << dialogs().dump().toStdString();
}

TEST_F(FormaVentas, RenumberingMovesTheInvoiceItsReceivableAndItsVoucherTogether)
{
    exec(QStringLiteral("INSERT INTO DOCUMENTO (SUCID, CODCOMP, CODPREFIJO, NUMERO, TERID, TIPOIE) VALUES (1, 'FV', 'FV', '1', ?, 'I')"),
         {cliente});
    exec(QStringLiteral("INSERT INTO MOVI (SUCID, CODCOMP, CODPREFIJO, NUMERO) VALUES (1, 'FV', 'FV', '1')"));
    abrir();
    detalle(deHoy);
    dialogs().answerInput(QStringLiteral(" a77 "));
    dialogs().answerConfirm(true, QStringLiteral("Cambiar Número de Factura 1 a A77"));
    form->CambiarNmerodeFactura1Click();
    EXPECT_EQ(uno(QStringLiteral("SELECT NUMERO FROM KARDEX WHERE KARDEXID = ?"), {deHoy}).toString(), QStringLiteral("A77"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM DOCUMENTO WHERE CODPREFIJO = 'FV' AND NUMERO = 'A77'")).toInt(), 1);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM MOVI WHERE CODPREFIJO = 'FV' AND NUMERO = 'A77'")).toInt(), 1);
    EXPECT_EQ(testsupport::auditorias(QStringLiteral("Cambiar Número de Factura 1 a A77")), 1);
    // a number the voucher table cannot hold changes none of them
    dialogs().answerInput(QString(40, QLatin1Char('9')));
    dialogs().answerConfirm(true);
    form->CambiarNmerodeFactura1Click();
    EXPECT_EQ(uno(QStringLiteral("SELECT NUMERO FROM KARDEX WHERE KARDEXID = ?"), {deHoy}).toString(), QStringLiteral("A77"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM MOVI WHERE NUMERO = 'A77'")).toInt(), 1);
    EXPECT_TRUE(dialogs().texts(Kind::Error).last().startsWith(QStringLiteral("Aborta Transaccion ")));
}

TEST_F(FormaVentas, ALineEnteredInTheFormIsSavedWithItsComputedValues)
{
    const int a = articuloVenta(QStringLiteral("ART1"));
    const int iva = testsupport::insertar(QStringLiteral("TIPOIVA"), QStringLiteral("TIPOIVAID"), {QStringLiteral("PORCIVA")}, {19})
                        .toInt();
    exec(QStringLiteral("UPDATE MATERIAL SET TIPOIVAID = ? WHERE MATID = ?"), {iva, a});
    bodega(QStringLiteral("00"));
    setSetting(QStringLiteral("GVALORUVT"), QStringLiteral("47065"));
    TGlobalC::ValorCargado uvt;
    uvt.texto = QStringLiteral("47065");
    uvt.decimal = 47065;
    GlobalC().FijarCargado(TGlobalC::Tenedor::Facturacion, QStringLiteral("GVALORUVT"), uvt);
    abrir();
    detalle(deHoy);
    ASSERT_TRUE(form->DBNavigatorDe()->btnClick(N::Insert)) << dialogs().dump().toStdString();
    escribir("EdArticulo", QStringLiteral("ART1"));
    form->EdArticuloExit();
    escribir("EdBodega", QStringLiteral("00"));
    form->EdBodegaExit();
    escribir("DBCantidad", QStringLiteral("2"));
    form->DBCantidadExit();
    escribir("DBDcto", QStringLiteral("10"));
    form->DBDctoExit();
    form->DBNavigatorDe()->btnClick(N::Post);
    const QList<QStringList> r =
        filas(QStringLiteral("SELECT CANLISTA, PRECIOVTA, PRECIOIVA, PARCVTA FROM DEKARDEX WHERE KARDEXID = ?"), {deHoy});
    ASSERT_EQ(r.size(), 1) << dialogs().dump().toStdString();
    EXPECT_DOUBLE_EQ(r[0][0].toDouble(), 2);
    EXPECT_DOUBLE_EQ(r[0][1].toDouble(), 900);
    EXPECT_DOUBLE_EQ(r[0][2].toDouble(), 171);
    EXPECT_DOUBLE_EQ(r[0][3].toDouble(), 2142);
    // the totals follow the saved line and the form shows them
    EXPECT_DOUBLE_EQ(uno(QStringLiteral("SELECT NETO FROM KARDEX WHERE KARDEXID = ?"), {deHoy}).toDouble(), 2142);
    EXPECT_EQ(texto("lblVrNeto"), QStringLiteral("2,142.00"));
}
