#include "sales/U_DatosF_PruebaComun.h"

#include "sales/U_DatosFAux_VentasLin.h"

#include "db/Error.h"

#include <functional>

using dialogs::Kind;
using testsupport::FormaPrueba;

// The order and quote line rules through their datasets, bound here as the order and quote forms'
// data module will bind them: lines of the current header, the rule before the post, the apply after.
class LineasPedido : public PruebaDatosF {
public:
    void SetUp() override
    {
        PruebaDatosF::SetUp();
        GlobalC().AnoFiscal = 2024;
        for (const char* clave : {"GPRECIOSLOTE", "GCONTROLARMAXDCTO", "GNOFACULCOS", "GNOFACTURAR", "GINSAUTOART",
                                  "GMANARTPERECEDERO"})
            cargar(clave, QString());
        for (const char* clave : {"GPERMDETVALCERO", "GCODBIENPV", "GSERIALCOTIZA"})
            GlobalC().GrabarVariable(QString::fromLatin1(clave), QStringLiteral("N"));
        cliente = testsupport::insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"), {QStringLiteral("NIT")},
                                        {QStringLiteral("800100")});
        otro = testsupport::insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"), {QStringLiteral("NIT")},
                                     {QStringLiteral("800200")});
        item = articulo(QStringLiteral("A1"), {QStringLiteral("TIPMAT"), QStringLiteral("FACTOR")}, {QStringLiteral("PT"), 1.0});
        testsupport::insertar(QStringLiteral("MATERIALSUC"), QStringLiteral("MATID"),
                              {QStringLiteral("MATID"), QStringLiteral("SUCID")}, {item.toLongLong(), 1});
        bod = testsupport::insertar(QStringLiteral("BODEGA"), QStringLiteral("BODID"),
                                    {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"), QStringLiteral("SUCID")},
                                    {QStringLiteral("B1"), QStringLiteral("BODEGA B1"), 1});
        pedido = documento(QStringLiteral("PV"), QStringLiteral("01"), QStringLiteral("00000020"), {QStringLiteral("CLIENTE")},
                           {cliente.toLongLong()});
        cotizacion = documento(QStringLiteral("CT"), QStringLiteral("01"), QStringLiteral("00000030"),
                               {QStringLiteral("CLIENTE")}, {cliente.toLongLong()});
        for (FormaPrueba* f : {&formaPedido, &formaCotizacion})
            f->cajas = {{QStringLiteral("EdArticulo"), QStringLiteral("A1")},
                        {QStringLiteral("EdBodega"), QStringLiteral("B1")},
                        {QStringLiteral("edPorcIva"), QStringLiteral("19")}};
        enlazar(DatosF().TPedVentas, DatosF().TDPedVentas, "PV", "DPedVentasBeforePost");
        enlazar(DatosF().TCotizacion, DatosF().TDCotizacion, "CT", "DCotizacionBeforePost");
    }
    void TearDown() override
    {
        TDatosFAux::dialogosLineaVenta() = {};
        for (db::DataSet* ds : {&DatosF().TDPedVentas, &DatosF().TPedVentas, &DatosF().TDCotizacion, &DatosF().TCotizacion})
            ds->close();
        PruebaDatosF::TearDown();
    }
    static void enlazar(db::DataSet& cab, db::DataSet& lin, const char* codcomp, const char* regla)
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
    // A new line of the order or quote `kardexid`.
    static void nueva(db::DataSet& cab, db::DataSet& lin, const QString& kardexid, double cantidad, double precio)
    {
        cab.refresh();
        ASSERT_TRUE(cab.locate(QStringLiteral("KARDEXID"), kardexid.toLongLong()));
        lin.append();
        lin.field(QStringLiteral("KARDEXID")).setValue(kardexid.toLongLong());
        lin.field(QStringLiteral("TIPUND")).setValue(QStringLiteral("D"));
        lin.field(QStringLiteral("CANLISTA")).setValue(cantidad);
        lin.field(QStringLiteral("CANMAT")).setValue(cantidad);
        lin.field(QStringLiteral("PRECIOLISTA")).setValue(precio);
        lin.field(QStringLiteral("PRECIOBASE")).setValue(precio);
        EXPECT_THROW(lin.post(), db::Abort);
        if (lin.state() != db::DataSetState::Browse)
            lin.cancel();
    }
    void nuevaPedido(double cantidad, double precio = 1000)
    {
        nueva(DatosF().TPedVentas, DatosF().TDPedVentas, pedido, cantidad, precio);
    }
    void nuevaCotizacion(double cantidad, double precio = 1000)
    {
        nueva(DatosF().TCotizacion, DatosF().TDCotizacion, cotizacion, cantidad, precio);
    }
    static int lineas(const QString& kardexid)
    {
        return testsupport::valor(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX WHERE KARDEXID = :P0"),
                                  {kardexid.toLongLong()})
            .toInt();
    }
    // A posted quote or purchase order dated `fecha` with one line of A1.
    QString origen(const QString& codcomp, const QString& numero, const QString& terid, double cantidad,
                   const QDate& fecha = QDate(2024, 3, 1))
    {
        const QString k = documento(codcomp, QStringLiteral("01"), numero,
                                    {QStringLiteral("CLIENTE"), QStringLiteral("FECASENTAD")},
                                    {terid.toLongLong(), QDateTime(fecha, QTime(0, 0))});
        DatosC().BDActual.execute(QStringLiteral("UPDATE KARDEX SET FECHA = ? WHERE KARDEXID = ?"),
                                  {QDateTime(fecha, QTime(0, 0)), k.toLongLong()});
        return linea(k, {QStringLiteral("MATID"), QStringLiteral("BODID"), QStringLiteral("CANMAT")},
                     {item.toLongLong(), bod.toLongLong(), cantidad});
    }

    FormaPrueba formaPedido{QStringLiteral("TPedidosVentas")};
    FormaPrueba formaCotizacion{QStringLiteral("TCotizaciones")};
    QString cliente, otro, item, bod, pedido, cotizacion;
};

TEST_F(LineasPedido, OrderLinesFromQuotesAndPurchaseOrders)
{
    // A quote of another customer is not found.
    origen(QStringLiteral("CT"), QStringLiteral("40"), otro, 5);
    formaPedido.cajas[QStringLiteral("EdnroCotiza")] = QStringLiteral("CT0140");
    nuevaPedido(1);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Documento No.  CT0140 no existe ó no tiene "
                                                                     "relacionado el Artículo y el Proveedor de el Pedido ")));
    EXPECT_EQ(formaPedido.focos.last(), QStringLiteral("EdnroCotiza"));

    // A balance of 2 refuses 3 before the quote's later date is looked at.
    origen(QStringLiteral("CT"), QStringLiteral("41"), cliente, 2, QDate(2024, 3, 20));
    formaPedido.cajas[QStringLiteral("EdnroCotiza")] = QStringLiteral("CT0141");
    dialogs().clear();
    nuevaPedido(3);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("La cantidad del artículo excede el saldo pendiente "
                                                                     "del Pedido. La máxima cantidad permitida es 2.00")));
    dialogs().clear();
    nuevaPedido(2);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Cotizacion No. CT0141 fecha posterior al Pedido")));
    EXPECT_EQ(lineas(pedido), 0);

    // Linked to a purchase order: kept in PEDIDOID; the order's time is stamped.
    formaPedido.cajas.remove(QStringLiteral("EdnroCotiza"));
    const QString compra = origen(QStringLiteral("PC"), QStringLiteral("50"), cliente, 10);
    formaPedido.cajas[QStringLiteral("EdnroPed")] = QStringLiteral("PC0150");
    dialogs().clear();
    nuevaPedido(4);
    ASSERT_EQ(lineas(pedido), 1) << dialogs().dump().toStdString();
    EXPECT_EQ(testsupport::valor(QStringLiteral("SELECT S.PEDIDOID FROM DEKARDEXSELF S JOIN DEKARDEX D ON D.DEKARDEXID = "
                                                "S.DEKARDEXID WHERE D.KARDEXID = :P0"),
                                 {pedido.toLongLong()})
                  .toString(),
              compra);
    EXPECT_EQ(kardex(pedido, QStringLiteral("HORA")).toString().size(), 5);
    EXPECT_EQ(testsupport::auditorias(QStringLiteral("Insertar Artículo en Pedido de Venta No. 0100000020")), 1);
}

TEST_F(LineasPedido, QuoteLinesNeedAPriceAndKeepSerialsOnlyWhenAsked)
{
    GlobalC().GrabarVariable(QStringLiteral("GPERMDETVALCERO"), QStringLiteral("N"));
    nuevaCotizacion(1, 0);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("El Valor Unitario del Artículo debe ser mayor a 0")));
    EXPECT_EQ(lineas(cotizacion), 0);

    cargar("GPRECIOSLOTE", QStringLiteral("S"));
    DatosC().BDActual.execute(QStringLiteral("UPDATE MATERIAL SET TIPSERIAL = 'S' WHERE MATID = ?"), {item.toLongLong()});
    dialogs().clear();
    nuevaCotizacion(2);
    ASSERT_EQ(lineas(cotizacion), 1) << dialogs().dump().toStdString();
    EXPECT_EQ(testsupport::valor(QStringLiteral("SELECT COUNT(*) FROM DEKARDEXSELF")).toInt(), 0);
    EXPECT_EQ(testsupport::auditorias(QStringLiteral("Insertar Artículo en Cotización No. 0100000030")), 1);

    GlobalC().GrabarVariable(QStringLiteral("GSERIALCOTIZA"), QStringLiteral("S"));
    TDatosFAux::dialogosLineaVenta().Seriales = [](const QString&, const QString&, const QString&, const QString&) {
        return QStringLiteral("X1,X2");
    };
    nuevaCotizacion(2);
    EXPECT_EQ(testsupport::valor(QStringLiteral("SELECT SERIALES FROM DEKARDEXSELF")).toString(), QStringLiteral("X1,X2"));
}

TEST_F(LineasPedido, AQuoteLineBringsBothGiftLines)
{
    const QString regalo = articulo(QStringLiteral("R1"));
    const QString segundo = articulo(QStringLiteral("R2"));
    for (const QString& m : {regalo, segundo})
        DatosC().BDActual.execute(QStringLiteral("INSERT INTO SALMATERIAL (MATID, BODID, SUCID, EXISTENC) VALUES (?, ?, 1, 9)"),
                                  {m.toLongLong(), bod.toLongLong()});
    testsupport::insertar(QStringLiteral("OBSEQUIO"), QStringLiteral("OBSEQUIOID"),
                          {QStringLiteral("MATPRIID"), QStringLiteral("MATOBSID"), QStringLiteral("CANTIDAD"),
                           QStringLiteral("CANTPARAOBS"), QStringLiteral("MATSEC"), QStringLiteral("CANTOBSEC"),
                           QStringLiteral("ACTIVO")},
                          {item.toLongLong(), regalo.toLongLong(), 1.0, 2.0, segundo.toLongLong(), 3.0, QStringLiteral("S")});
    nuevaCotizacion(4);
    EXPECT_EQ(lineas(cotizacion), 3) << dialogs().dump().toStdString();
    EXPECT_DOUBLE_EQ(testsupport::valor(QStringLiteral("SELECT CANMAT FROM DEKARDEX WHERE MATID = :P0 AND OBSEQUIO = :P1"),
                                        {segundo.toLongLong(), item.toLongLong()})
                         .toDouble(),
                     6);
}
