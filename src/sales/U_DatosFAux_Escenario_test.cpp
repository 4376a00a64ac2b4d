#include "sales/U_DatosF_PruebaComun.h"

#include "sales/U_DatosFAux_Ventas.h"
#include "sales/U_DatosFAux_VentasLin.h"
#include "sales/U_GlobalF.h"

#include "support/QtPrint.h"

#include "db/Error.h"
#include "dialogs/Warnings.h"

using dialogs::Kind;
using testsupport::FormaPrueba;
using testsupport::valor;

// A day of sales through the datasets with every save rule in place: an invoice entered header and
// lines and then posted by the engine, a debit note on it, an order and a quote, a remission of the
// order, and a return of the invoice.
class EscenarioReglas : public PruebaDatosF {
public:
    void SetUp() override
    {
        PruebaDatosF::SetUp();
        GlobalC().AnoFiscal = 2024;
        for (const char* clave : {"GFILPREFIJOS", "GCADPREFIJOS", "GFILEXCPREFACT", "GCADEXCPREFACT", "GCONTROLTERCEROS",
                                  "GCONTROLMAXCREDITO", "GTASACONVVTAS", "GINTFACCAR", "GMANBODPREDDV", "GPRECIOSLOTE",
                                  "GCONTROLARMAXDCTO", "GNOFACULCOS", "GNOFACTURAR", "GINSAUTOART", "GMANARTPERECEDERO",
                                  "GMANCEN", "GMANAREA", "GFACINTEGRAR"})
            cargar(clave, QString());
        TGlobalC::ValorCargado uvt;
        uvt.texto = QStringLiteral("47065");
        uvt.decimal = 47065;
        GlobalC().FijarCargado(TGlobalC::Tenedor::Global, QStringLiteral("GVALORUVT"), uvt);
        for (const char* nit : {"800100", "900200"})
            testsupport::insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"),
                                  {QStringLiteral("NIT"), QStringLiteral("NOMBRE"), QStringLiteral("CLIENTE"),
                                   QStringLiteral("VENDED")},
                                  {QString::fromLatin1(nit), QStringLiteral("TERCERO ") + QString::fromLatin1(nit),
                                   QStringLiteral("S"), QStringLiteral("S")});
        testsupport::insertar(QStringLiteral("BANCO"), QStringLiteral("BCOID"), {QStringLiteral("CODIGO")}, {QStringLiteral("B1")});
        testsupport::insertar(QStringLiteral("MOTIVODEV"), QStringLiteral("MOTIVODEVID"), {QStringLiteral("CODIGO")},
                              {QStringLiteral("M1")});
        for (const char* p : {"ND", "DV"})
            DatosC().BDActual.execute(QStringLiteral("INSERT INTO PREFIJO (CODPREFIJO, DESPREFIJO) VALUES (?, 'P')"),
                                      {QString::fromLatin1(p)});
        const QString grupo =
            valor(QStringLiteral("SELECT FIRST 1 GRUPMATID FROM GRUPMAT WHERE CODIGO NOT STARTING WITH '00'")).toString();
        item = articulo(QStringLiteral("A1"), {QStringLiteral("TIPMAT"), QStringLiteral("GRUPMATID")},
                        {QStringLiteral("PT"), grupo.isEmpty() ? QVariant() : QVariant(grupo.toLongLong())});
        testsupport::insertar(QStringLiteral("MATERIALSUC"), QStringLiteral("MATID"),
                              {QStringLiteral("MATID"), QStringLiteral("SUCID")}, {item.toLongLong(), 1});
        bod = testsupport::insertar(QStringLiteral("BODEGA"), QStringLiteral("BODID"),
                                    {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"), QStringLiteral("SUCID")},
                                    {QStringLiteral("B1"), QStringLiteral("B1"), 1});
        // Stock to sell: a posted purchase of 20 units.
        const QString compra = documento(QStringLiteral("FC"), QStringLiteral("01"), QStringLiteral("C1"));
        linea(compra, {QStringLiteral("MATID"), QStringLiteral("BODID"), QStringLiteral("CANMAT"), QStringLiteral("CANLISTA"),
                       QStringLiteral("PARCOSTO")},
              {item.toLongLong(), bod.toLongLong(), 20.0, 20.0, 400.0});
        EXPECT_EQ(GlobalF().AsentarKardex(compra, true, false), TGlobalF::ResultadoKardex::Hecho);
    }
    void TearDown() override
    {
        TDatosFAux::OrigenFacturaVenta().clear();
        for (db::DataSet* ds : {&DatosF().TDPedVentas, &DatosF().TPedVentas, &DatosF().TDCotizacion, &DatosF().TCotizacion,
                                &DatosF().TDRemSalida, &DatosF().TRemSalida})
            ds->close();
        PruebaDatosF::TearDown();
    }
    // The header boxes of an invoice, note or return of customer 800100.
    static QHash<QString, QString> cajasEncabezado(const QString& prefijo)
    {
        return {{QStringLiteral("EdCodPrefijo"), prefijo},     {QStringLiteral("EdFecha"), QStringLiteral("15/03/2024")},
                {QStringLiteral("EdNitTer"), QStringLiteral("800100")}, {QStringLiteral("EdNitTer2"), QStringLiteral("900200")},
                {QStringLiteral("EdDespachar"), QStringLiteral("800100")}, {QStringLiteral("EdBanco"), QStringLiteral("B1")},
                {QStringLiteral("EdMotivodev"), QStringLiteral("M1")},  {QStringLiteral("EdArticulo"), QStringLiteral("A1")},
                {QStringLiteral("EdBodega"), QStringLiteral("B1")},     {QStringLiteral("edPorcIva"), QStringLiteral("19")}};
    }
    // A new header through `ds` (its form's boxes typed after the new record cleared them).
    static QString encabezado(db::DataSet& ds, FormaPrueba& forma, const QString& prefijo, const QString& numero,
                              const QString& formaPago, const QString& codcomp)
    {
        ds.append();
        forma.cajas = cajasEncabezado(prefijo);
        if (codcomp == QLatin1String("FV"))
            forma.cajas[QStringLiteral("edPorcIva")] = QStringLiteral("19");
        ds.field(QStringLiteral("CODCOMP")).setValue(codcomp);
        ds.field(QStringLiteral("SUCID")).setValue(1);
        ds.field(QStringLiteral("CODPREFIJO")).setValue(prefijo);
        ds.field(QStringLiteral("NUMERO")).setValue(numero);
        ds.field(QStringLiteral("FECHA")).setValue(QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
        ds.field(QStringLiteral("FORMAPAGO")).setValue(formaPago);
        EXPECT_THROW(ds.post(), db::Abort);
        if (ds.state() != db::DataSetState::Browse)
            ds.cancel();
        GlobalC().NoEditar = false;
        return valor(QStringLiteral("SELECT KARDEXID FROM KARDEX WHERE CODCOMP = :P0 AND CODPREFIJO = :P1 AND NUMERO = :P2"),
                     {codcomp, prefijo, numero})
            .toString();
    }
    // A new line of the document current in `cab` through `lin`.
    static void lineaNueva(db::DataSet& cab, db::DataSet& lin, const QString& kardexid, double cantidad, double precio)
    {
        ASSERT_TRUE(cab.locate(QStringLiteral("KARDEXID"), kardexid.toLongLong()));
        lin.append();
        lin.field(QStringLiteral("KARDEXID")).setValue(kardexid.toLongLong());
        lin.field(QStringLiteral("TIPUND")).setValue(QStringLiteral("D"));
        lin.field(QStringLiteral("CANLISTA")).setValue(cantidad);
        lin.field(QStringLiteral("CANMAT")).setValue(cantidad);
        lin.field(QStringLiteral("PRECIOLISTA")).setValue(precio);
        lin.field(QStringLiteral("PRECIOBASE")).setValue(precio);
        lin.field(QStringLiteral("PRECIOIVA")).setValue(precio * 0.19);
        lin.field(QStringLiteral("PORCIVA")).setValue(19);
        EXPECT_THROW(lin.post(), db::Abort);
        if (lin.state() != db::DataSetState::Browse)
            lin.cancel();
    }
    static int lineas(const QString& kardexid)
    {
        return valor(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX WHERE KARDEXID = :P0"), {kardexid.toLongLong()}).toInt();
    }
    static void enlazarLineas(db::DataSet& cab, db::DataSet& lin, const char* codcomp, const char* regla)
    {
        cab.close();
        cab.setUpdateTable(QStringLiteral("KARDEX"));
        cab.setCommandText(QStringLiteral("SELECT * FROM KARDEX WHERE SUCID = 1 AND CODCOMP = '%1' ORDER BY KARDEXID")
                               .arg(QLatin1String(codcomp)));
        lin.close();
        if (lin.fieldCount() == 0) {
            db::FieldDef llave;
            llave.name = QStringLiteral("DEKARDEXID");
            llave.type = db::FieldType::Integer;
            llave.key = true;
            lin.addField(llave);
        }
        lin.setCommandText(QStringLiteral("DEKARDEX"));
        lin.setMaster(&cab, QStringLiteral("KARDEXID"), QStringLiteral("KARDEXID"));
        const QString nombre = QString::fromLatin1(regla);
        lin.beforePost = [nombre](db::DataSet& ds) { DatosF().EjecutarRegla(nombre, ds); };
        lin.afterPost = [](db::DataSet& ds) { ds.applyUpdates(-1); };
        cab.open();
        lin.open();
    }

    QString item, bod;
};

TEST_F(EscenarioReglas, AnInvoiceANoteAnOrderAQuoteARemissionAndAReturnThroughTheirRules)
{
    TDatosF& f = DatosF();

    // 1. The invoice: header, two lines, then posted by the engine.
    FormaPrueba ventas{QStringLiteral("TVentas")};
    ventas.vistaDetalle();
    abrirVentas();
    const QString fv = encabezado(f.TVentas, ventas, QStringLiteral("01"), QStringLiteral("00000101"), QStringLiteral("CO"),
                                  QStringLiteral("FV"));
    ASSERT_FALSE(fv.isEmpty()) << dialogs().dump().toStdString();
    lineaNueva(f.TVentas, f.TDVentas, fv, 2, 1000);
    lineaNueva(f.TVentas, f.TDVentas, fv, 3, 500);
    ASSERT_EQ(lineas(fv), 2) << dialogs().dump().toStdString();
    EXPECT_NEAR(kardex(fv, QStringLiteral("VRBASE")).toDouble(), 3500, 0.01);
    dialogs::warnings().begin();
    EXPECT_TRUE(GlobalF().AsentarVenta(fv, true, false, false, false))
        << dialogs::warnings().lines().join(QLatin1Char('/')).toStdString();
    EXPECT_TRUE(GlobalF().DocumentoAsentado(fv));
    // Posted: its lines refuse any change.
    dialogs().clear();
    lineaNueva(f.TVentas, f.TDVentas, fv, 1, 100);
    EXPECT_TRUE(dialogs().shown(Kind::Warning, QStringLiteral("Factura asentada. No se puede modificar")));
    EXPECT_EQ(lineas(fv), 2);

    // 2. A debit note on it, taking its lines.
    TDatosFAux::OrigenFacturaVenta() = QStringLiteral("AC");
    dialogs().clear();
    dialogs().answerConfirm(true, QStringLiteral("Importar Articulos de la Factura?"));
    abrirVentas();
    f.TVentas.append();
    ventas.cajas = cajasEncabezado(QStringLiteral("ND"));
    ventas.cajas[QStringLiteral("EdNrofactura")] = QStringLiteral("0100000101");
    f.TVentas.field(QStringLiteral("CODCOMP")).setValue(QStringLiteral("FV"));
    f.TVentas.field(QStringLiteral("SUCID")).setValue(1);
    f.TVentas.field(QStringLiteral("CODPREFIJO")).setValue(QStringLiteral("ND"));
    f.TVentas.field(QStringLiteral("NUMERO")).setValue(QStringLiteral("00000001"));
    f.TVentas.field(QStringLiteral("FECHA")).setValue(QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
    f.TVentas.field(QStringLiteral("FORMAPAGO")).setValue(QStringLiteral("CO"));
    EXPECT_THROW(f.TVentas.post(), db::Abort);
    if (f.TVentas.state() != db::DataSetState::Browse)
        f.TVentas.cancel();
    GlobalC().NoEditar = false;
    const QString nd = valor(QStringLiteral("SELECT KARDEXID FROM KARDEX WHERE CODPREFIJO = 'ND'")).toString();
    ASSERT_FALSE(nd.isEmpty()) << dialogs().dump().toStdString();
    EXPECT_EQ(lineas(nd), 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT FACTID FROM KARDEXSELF WHERE KARDEXID = :P0"), {nd.toLongLong()}).toString(), fv);

    // 3. An order and a quote, their lines through their rules.
    FormaPrueba pedidos{QStringLiteral("TPedidosVentas")};
    FormaPrueba cotizaciones{QStringLiteral("TCotizaciones")};
    const QString cliente = valor(QStringLiteral("SELECT TERID FROM TERCEROS WHERE NIT = '800100'")).toString();
    const QString pv = documento(QStringLiteral("PV"), QStringLiteral("01"), QStringLiteral("00000201"),
                                 {QStringLiteral("CLIENTE")}, {cliente.toLongLong()});
    const QString ct = documento(QStringLiteral("CT"), QStringLiteral("01"), QStringLiteral("00000301"),
                                 {QStringLiteral("CLIENTE")}, {cliente.toLongLong()});
    enlazarLineas(f.TPedVentas, f.TDPedVentas, "PV", "DPedVentasBeforePost");
    enlazarLineas(f.TCotizacion, f.TDCotizacion, "CT", "DCotizacionBeforePost");
    pedidos.cajas = cajasEncabezado(QStringLiteral("01"));
    cotizaciones.cajas = cajasEncabezado(QStringLiteral("01"));
    lineaNueva(f.TPedVentas, f.TDPedVentas, pv, 4, 1000);
    lineaNueva(f.TCotizacion, f.TDCotizacion, ct, 6, 900);
    EXPECT_EQ(lineas(pv), 1) << dialogs().dump().toStdString();
    EXPECT_EQ(lineas(ct), 1) << dialogs().dump().toStdString();
    EXPECT_NEAR(kardex(pv, QStringLiteral("VRBASE")).toDouble(), 4000, 0.01);
    EXPECT_NEAR(kardex(ct, QStringLiteral("VRBASE")).toDouble(), 5400, 0.01);

    // 4. A remission delivering the order (posted meanwhile), taking its lines; one more line by hand.
    DatosC().BDActual.execute(QStringLiteral("UPDATE KARDEX SET FECASENTAD = FECHA, FORMAPAGO = 'CO' WHERE KARDEXID = ?"),
                              {pv.toLongLong()});
    FormaPrueba remisiones{QStringLiteral("TRemSalida")};
    remisiones.vistaDetalle();
    enlazarLineas(f.TRemSalida, f.TDRemSalida, "RS", "DRemSalidaBeforePost");
    f.TRemSalida.beforePost = [](db::DataSet& ds) { DatosF().EjecutarRegla(QStringLiteral("RemSalidaBeforePost"), ds); };
    f.TRemSalida.afterPost = [](db::DataSet& ds) { ds.applyUpdates(-1); };
    dialogs().clear();
    dialogs().answerConfirm(true, QStringLiteral("Importar Articulos del Pedido de Venta?"));
    f.TRemSalida.append();
    remisiones.cajas = cajasEncabezado(QStringLiteral("01"));
    remisiones.cajas[QStringLiteral("EdNroPedVenta")] = QStringLiteral("0100000201");
    f.TRemSalida.field(QStringLiteral("CODCOMP")).setValue(QStringLiteral("RS"));
    f.TRemSalida.field(QStringLiteral("SUCID")).setValue(1);
    f.TRemSalida.field(QStringLiteral("CODPREFIJO")).setValue(QStringLiteral("01"));
    f.TRemSalida.field(QStringLiteral("NUMERO")).setValue(QStringLiteral("00000401"));
    f.TRemSalida.field(QStringLiteral("FECHA")).setValue(QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
    f.TRemSalida.field(QStringLiteral("FORMAPAGO")).setValue(QStringLiteral("CO"));
    EXPECT_THROW(f.TRemSalida.post(), db::Abort);
    if (f.TRemSalida.state() != db::DataSetState::Browse)
        f.TRemSalida.cancel();
    GlobalC().NoEditar = false;
    const QString rs = valor(QStringLiteral("SELECT KARDEXID FROM KARDEX WHERE CODCOMP = 'RS'")).toString();
    ASSERT_FALSE(rs.isEmpty()) << dialogs().dump().toStdString();
    EXPECT_EQ(lineas(rs), 1);
    remisiones.cajas.remove(QStringLiteral("EdNroPedVenta"));
    lineaNueva(f.TRemSalida, f.TDRemSalida, rs, 2, 1000);
    EXPECT_EQ(lineas(rs), 2) << dialogs().dump().toStdString();
    EXPECT_NEAR(kardex(rs, QStringLiteral("VRBASE")).toDouble(), 6000, 0.01);
    f.TDRemSalida.close();
    f.TRemSalida.close();

    // 5. A return of the posted invoice, importing its lines; then one more line typed by hand.
    FormaPrueba devoluciones{QStringLiteral("TDevVentas")};
    devoluciones.vistaDetalle();
    TDatosFAux::OrigenFacturaVenta() = QStringLiteral("AC");
    dialogs().clear();
    dialogs().answerConfirm(true, QStringLiteral("Importar Articulos de la Factura a Devolver?"));
    f.TDevVentas.close();
    f.TDevVentas.setCommandText(QStringLiteral("SELECT * FROM KARDEX WHERE CODCOMP = 'DV' ORDER BY KARDEXID"));
    f.TDevVentas.open();
    f.TDDevVentas.open();
    f.TDevVentas.append();
    devoluciones.cajas = cajasEncabezado(QStringLiteral("DV"));
    devoluciones.cajas[QStringLiteral("EdNrofactura")] = QStringLiteral("0100000101");
    f.TDevVentas.field(QStringLiteral("SUCID")).setValue(1);
    f.TDevVentas.field(QStringLiteral("CODPREFIJO")).setValue(QStringLiteral("DV"));
    f.TDevVentas.field(QStringLiteral("NUMERO")).setValue(QStringLiteral("0001"));
    f.TDevVentas.field(QStringLiteral("FECHA")).setValue(QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
    f.TDevVentas.field(QStringLiteral("FORMAPAGO")).setValue(QStringLiteral("CO"));
    EXPECT_THROW(f.TDevVentas.post(), db::Abort);
    if (f.TDevVentas.state() != db::DataSetState::Browse)
        f.TDevVentas.cancel();
    GlobalC().NoEditar = false;
    const QString dv = valor(QStringLiteral("SELECT KARDEXID FROM KARDEX WHERE CODCOMP = 'DV'")).toString();
    ASSERT_FALSE(dv.isEmpty()) << dialogs().dump().toStdString();
    EXPECT_EQ(lineas(dv), 2);
    devoluciones.cajas[QStringLiteral("edPorcIva")] = QStringLiteral("19");
    lineaNueva(f.TDevVentas, f.TDDevVentas, dv, 1, 1000);
    EXPECT_EQ(lineas(dv), 3) << dialogs().dump().toStdString();
    EXPECT_NEAR(kardex(dv, QStringLiteral("VRBASE")).toDouble(), 4500, 0.01);
    EXPECT_FALSE(DatosC().BDActual.inTransaction());
}
