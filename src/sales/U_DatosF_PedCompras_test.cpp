#include "sales/U_DatosF_PruebaComun.h"

#include "db/Error.h"

using dialogs::Kind;
using testsupport::auditorias;
using testsupport::FormaPrueba;
using testsupport::valor;

// Purchase orders ("PC", form TPedidosCompras) and quotes ("TC", form TCotizaCompra).
class PedCompras : public PruebaDatosF {
protected:
    void SetUp() override
    {
        PruebaDatosF::SetUp();
        GlobalC().AnoFiscal = 2024;
        testsupport::insertar(QStringLiteral("BANCO"), QStringLiteral("BCOID"), {QStringLiteral("CODIGO")}, {QStringLiteral("B1")});
        for (bool cot : {false, true}) {
            encabezado(cot).setCommandText(DatosF().ConsultaPedCompras(cot));
            encabezado(cot).open();
            lineas(cot).open();
        }
    }
    void TearDown() override
    {
        if (hasDatosF()) {
            for (bool cot : {false, true}) {
                lineas(cot).close();
                encabezado(cot).close();
            }
        }
        PruebaDatosF::TearDown();
    }
    static db::DataSet& encabezado(bool cot) { return cot ? DatosF().TCotizaCompra : DatosF().TPedCompras; }
    static db::DataSet& lineas(bool cot) { return cot ? DatosF().TDCotizaCompra : DatosF().TDPedCompras; }
    FormaPrueba& forma(bool cot) { return cot ? formaCot : formaPed; }
    static const char* codcomp(bool cot) { return cot ? "TC" : "PC"; }

    // A new header typed with that number and date; true when it was written.
    bool nuevo(bool cot, const QString& numero, const QDate& fecha)
    {
        db::DataSet& ds = encabezado(cot);
        ds.append();
        FormaPrueba& f = forma(cot);
        f.cajas[QStringLiteral("EdNitTer")] = QStringLiteral("900123456");
        f.cajas[QStringLiteral("EdNitTer2")] = QStringLiteral("79123456");
        f.cajas[QStringLiteral("EdBanco")] = QStringLiteral("B1");
        f.cajas[QStringLiteral("EdCodPrefijo")] = QStringLiteral("01");
        ds.field(QStringLiteral("CODPREFIJO")).setValue(QStringLiteral("01"));
        ds.field(QStringLiteral("NUMERO")).setValue(numero);
        ds.field(QStringLiteral("FECHA")).setValue(QDateTime(fecha, QTime(0, 0)));
        EXPECT_THROW(ds.post(), db::Abort);
        GlobalC().NoEditar = false;
        const bool escrito = valor(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CODCOMP = :P0 AND NUMERO = :P1"),
                                   {QString::fromLatin1(codcomp(cot)), numero})
                                 .toInt() == 1 &&
                             ds.state() == db::DataSetState::Browse;
        if (ds.state() != db::DataSetState::Browse)
            ds.cancel();
        EXPECT_FALSE(DatosC().BDActual.inTransaction());
        return escrito;
    }
    // A new line of the current header; true when it was written.
    bool nuevaLinea(bool cot, double cantidad, double precio)
    {
        db::DataSet& d = lineas(cot);
        const int antes = d.recordCount();
        d.append();
        d.field(QStringLiteral("CANLISTA")).setValue(cantidad);
        d.field(QStringLiteral("CANMAT")).setValue(cantidad);
        d.field(QStringLiteral("PRECIOLISTA")).setValue(precio);
        d.field(QStringLiteral("PRECIOBASE")).setValue(precio);
        EXPECT_THROW(d.post(), db::Abort);
        if (d.state() != db::DataSetState::Browse)
            d.cancel();
        return d.recordCount() == antes + 1;
    }
    void teclearLinea(bool cot, const QString& articulo)
    {
        forma(cot).cajas[QStringLiteral("EdArticulo")] = articulo;
        forma(cot).cajas[QStringLiteral("EdBodega")] = QStringLiteral("00");
        forma(cot).cajas[QStringLiteral("edPorcIva")] = QStringLiteral("0");
    }
    static void serie(bool cot, const QString& ultimo)
    {
        DatosC().BDActual.execute(QStringLiteral("UPDATE OR INSERT INTO CONSECUTIVO (SUCID, CODCOMP, CODPREFIJO, CONSECUTIVO) "
                                                 "VALUES (1, ?, '01', ?) MATCHING (SUCID, CODCOMP, CODPREFIJO)"),
                                  {QString::fromLatin1(codcomp(cot)), ultimo});
    }
    static QString ultimo(bool cot)
    {
        return valor(QStringLiteral("SELECT CONSECUTIVO FROM CONSECUTIVO WHERE SUCID = 1 AND CODCOMP = :P0 AND CODPREFIJO = '01'"),
                     {QString::fromLatin1(codcomp(cot))})
            .toString();
    }
    FormaPrueba formaPed{QStringLiteral("TPedidosCompras")};
    FormaPrueba formaCot{QStringLiteral("TCotizaCompra")};
};

TEST_F(PedCompras, NumbersMoveTheSeriesOnlyForwardAndDuplicatesRollBack)
{
    for (bool cot : {false, true}) {
        SCOPED_TRACE(codcomp(cot));
        serie(cot, QStringLiteral("00000010"));
        // Two above the next one moves the series there; a lower one leaves it.
        ASSERT_TRUE(nuevo(cot, QStringLiteral("00000013"), QDate(2024, 3, 4)));
        EXPECT_EQ(ultimo(cot), QStringLiteral("00000013"));
        ASSERT_TRUE(nuevo(cot, QStringLiteral("00000005"), QDate(2024, 3, 4)));
        EXPECT_EQ(ultimo(cot), QStringLiteral("00000013"));
        dialogs().clear();
        EXPECT_FALSE(nuevo(cot, QStringLiteral("00000013"), QDate(2024, 3, 5)));
        // The insert service tells the duplicate; the series is left as it was.
        EXPECT_TRUE(dialogs().shownExactly(Kind::Error, QStringLiteral("Advertencia al Insertar.  Registro ya Existente.")));
        EXPECT_EQ(ultimo(cot), QStringLiteral("00000013"));
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CODCOMP = :P0"), {QString::fromLatin1(codcomp(cot))}).toInt(),
                  2);
    }
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Pedido de Compra No. 0100000013")), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Cotización de Compra No. 0100000013")), 1);
    // A cash quote's bank, area and cost centre are 1.
    const QVariant k = valor(QStringLiteral("SELECT KARDEXID FROM KARDEX WHERE CODCOMP = 'TC' AND NUMERO = '00000013'"));
    EXPECT_EQ(kardex(k.toString(), QStringLiteral("BCOID")).toInt(), 1);
    EXPECT_EQ(kardex(k.toString(), QStringLiteral("CENID")).toInt(), 1);
}

TEST_F(PedCompras, DatesAgainstTheCurrentPeriod)
{
    const struct {
        const char* caso;
        bool cot;
        const char* periodo;
        QDate fecha;
        const char* rechazo;
        const char* periodoGrabado;
    } casos[] = {
        {"pedido de otro mes", false, "03", QDate(2024, 4, 1), "Fecha no Corresponde al Periodo Actual", nullptr},
        {"pedido en cierre, diciembre", false, "13", QDate(2024, 12, 1), nullptr, "12"},
        {"pedido en cierre, noviembre", false, "13", QDate(2024, 11, 1), "Fecha no Corresponde al Periodo Actual", nullptr},
        {"pedido en apertura, cualquier fecha", false, "00", QDate(2023, 7, 1), nullptr, "00"},
        {"pedido de otro año", false, "03", QDate(2023, 3, 1), "Fecha no Corresponde al Año Fiscal de la Empresa", nullptr},
        {"cotización en apertura, enero", true, "00", QDate(2024, 1, 9), nullptr, "01"},
        {"cotización en apertura, marzo", true, "00", QDate(2024, 3, 9), "Fecha no Corresponde al Periodo Actual", nullptr},
        {"cotización en cierre, diciembre", true, "13", QDate(2024, 12, 9), nullptr, "12"},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs().clear();
        GlobalC().PeriodoActual = QString::fromLatin1(c.periodo);
        const QString numero = QStringLiteral("000001%1").arg(++n, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(nuevo(c.cot, numero, c.fecha), c.rechazo == nullptr);
        if (c.rechazo) {
            EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.rechazo)));
        } else {
            EXPECT_EQ(valor(QStringLiteral("SELECT PERIODO FROM KARDEX WHERE NUMERO = :P0"), {numero}).toString(),
                      QString::fromLatin1(c.periodoGrabado));
        }
    }
}

TEST_F(PedCompras, LineSourcesCostsAndQuantities)
{
    articulo(QStringLiteral("PA1"));
    const QString matid = valor(QStringLiteral("SELECT MATID FROM MATERIAL WHERE CODIGO = 'PA1'")).toString();
    const QString cliente = valor(QStringLiteral("SELECT TERID FROM TERCEROS WHERE NIT = '900123456'")).toString();
    // A posted sales order of the supplier with 6 units pending.
    const QString pv = documento(QStringLiteral("PV"), QStringLiteral("01"), QStringLiteral("00000044"),
                                 {QStringLiteral("CLIENTE"), QStringLiteral("FECASENTAD")},
                                 {cliente.toLongLong(), QDateTime(QDate(2024, 3, 1), QTime(0, 0))});
    const QString lpv = linea(pv, {QStringLiteral("MATID"), QStringLiteral("BODID"), QStringLiteral("CANMAT"),
                                   QStringLiteral("REMTOTFAC")},
                              {matid.toLongLong(), 1, 10.0, 4.0});
    ASSERT_TRUE(nuevo(false, QStringLiteral("00000100"), QDate(2024, 3, 20)));
    teclearLinea(false, QStringLiteral("PA1"));
    formaPed.cajas[QStringLiteral("Ednroped")] = QStringLiteral("PV0100000044");
    EXPECT_FALSE(nuevaLinea(false, 10, 5));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("La cantidad del artículo excede el saldo pendiente del "
                                                                     "Pedido. La máxima cantidad permitida es 6.00")));
    formaPed.cajas[QStringLiteral("EdnroReq")] = QStringLiteral("RQ0100000001");
    dialogs().clear();
    EXPECT_FALSE(nuevaLinea(false, 1, 5));
    EXPECT_TRUE(dialogs().shownExactly(
        Kind::Warning,
        QStringLiteral("No puede asignar un Pedido y una Requisición a la Venta. Debe asignar solo uno de los dos")));
    formaPed.cajas[QStringLiteral("EdnroReq")].clear();
    dialogs().clear();
    EXPECT_FALSE(nuevaLinea(false, 2, -1));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("El Valor Unitario del Artículo debe ser mayor a 0")));
    // Unit cost 0 passes on an order; the line is linked to its source.
    dialogs().clear();
    EXPECT_TRUE(nuevaLinea(false, 6, 0));
    EXPECT_TRUE(dialogs().noMessages());
    const QString l = lineas(false).field(QStringLiteral("DEKARDEXID")).asString();
    EXPECT_EQ(valor(QStringLiteral("SELECT PEDIDOID FROM DEKARDEXSELF WHERE DEKARDEXID = :P0"), {l.toLongLong()}).toString(), lpv);
    // A source with nothing pending.
    DatosC().BDActual.execute(QStringLiteral("UPDATE DEKARDEX SET REMTOTFAC = 10 WHERE DEKARDEXID = ?"), {lpv.toLongLong()});
    dialogs().clear();
    EXPECT_FALSE(nuevaLinea(false, 1, 5));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning,
                                       QStringLiteral("Artículo en el Pedido No. PV0100000044 no tiene saldo pendiente a facturar")));

    // A quote refuses a unit cost of 0.
    ASSERT_TRUE(nuevo(true, QStringLiteral("00000200"), QDate(2024, 3, 4)));
    teclearLinea(true, QStringLiteral("PA1"));
    dialogs().clear();
    EXPECT_FALSE(nuevaLinea(true, 1, 0));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("El Valor Unitario del Artículo debe ser mayor a 0")));
    forma(true).cajas[QStringLiteral("edPorcIva")] = QStringLiteral("7");
    dialogs().clear();
    EXPECT_FALSE(nuevaLinea(true, 1, 3));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("No existe un tipo de iva con porcentaje 7")));
}

// An order and a quote made, lined, edited and deleted through their datasets.
TEST_F(PedCompras, OrdersAndQuotesAreCreatedEditedAndDeleted)
{
    articulo(QStringLiteral("PB1"));
    for (bool cot : {false, true}) {
        SCOPED_TRACE(codcomp(cot));
        serie(cot, QStringLiteral("00000004"));
        ASSERT_TRUE(nuevo(cot, QStringLiteral("00000005"), QDate(2024, 3, 4)));
        db::DataSet& ds = encabezado(cot);
        const QString id = ds.field(QStringLiteral("KARDEXID")).asString();
        teclearLinea(cot, QStringLiteral("PB1"));
        ASSERT_TRUE(nuevaLinea(cot, 2, 50));
        ASSERT_TRUE(nuevaLinea(cot, 1, 30));
        EXPECT_DOUBLE_EQ(kardex(id, QStringLiteral("VRBASE")).toDouble(), 130);
        // A line edited is applied and the totals follow.
        db::DataSet& d = lineas(cot);
        d.first();
        d.edit();
        d.field(QStringLiteral("CANLISTA")).setValue(3.0);
        d.field(QStringLiteral("CANMAT")).setValue(3.0);
        d.post();
        EXPECT_DOUBLE_EQ(kardex(id, QStringLiteral("VRBASE")).toDouble(), 180);
        // The number changed in the form's list (the new row's view is kept to its key): audited once.
        ds.close();
        ds.clearParams();
        ds.setCommandText(DatosF().ConsultaPedCompras(cot));
        ds.open();
        ASSERT_TRUE(ds.locate(QStringLiteral("KARDEXID"), id.toLongLong()));
        ds.edit();
        ds.field(QStringLiteral("NUMERO")).setValue(QStringLiteral("00000006"));
        ds.post();
        EXPECT_EQ(kardex(id, QStringLiteral("NUMERO")).toString(), QStringLiteral("00000006"));
        // A line deleted, then the document; the series keeps its number.
        dialogs().answerConfirm(true, QStringLiteral("Eliminar Artículo"));
        d.last();
        d.remove();
        EXPECT_DOUBLE_EQ(kardex(id, QStringLiteral("VRBASE")).toDouble(), 150);
        dialogs().answerConfirm(true, QStringLiteral("Eliminar "));
        EXPECT_THROW(ds.remove(), db::Abort);
        EXPECT_FALSE(kardex(id, QStringLiteral("KARDEXID")).isValid());
        EXPECT_EQ(ultimo(cot), QStringLiteral("00000005"));
    }
    EXPECT_EQ(auditorias(QStringLiteral("Cambia Número del Pedido de Compra de 00000005 a 00000006")), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Cambia Número de la Cotización de CompraNo. TC-01 00000005( de 00000005 a 00000006)")), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Cambia ")), 2);
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Artículo en Pedido de Compra No. 0100000005")), 2);
    EXPECT_EQ(auditorias(QStringLiteral("Editar Artículo en Cotización No.0100000005")), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Pedido de Compra No. 0100000006")), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Cotización de Compra No. 0100000006")), 1);
}
