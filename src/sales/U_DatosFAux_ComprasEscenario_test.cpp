#include "sales/U_DatosFAux_ComprasPrueba.h"

using dialogs::Kind;
using testsupport::auditorias;
using testsupport::FormaPrueba;
using testsupport::valor;

// A purchase invoice entered with its lines, then given back by a purchase return copied from it,
// all through the datasets as the forms drive them.
class EscenarioCompras : public PruebaCompras {
protected:
    FormaPrueba compra{QStringLiteral("TCompras")};
    FormaPrueba devolucion{QStringLiteral("TDevolucionesCompras")};
};

TEST_F(EscenarioCompras, APurchaseAndTheReturnCopiedFromIt)
{
    testsupport::insertar(QStringLiteral("BANCO"), QStringLiteral("BCOID"), {QStringLiteral("CODIGO")}, {QStringLiteral("BQ1")});
    item(QStringLiteral("A1"));
    item(QStringLiteral("A2"), QStringLiteral("N"), true);

    // The purchase header, written by its own save rule.
    db::DataSet& fc = DatosF().TCompras;
    fc.setCommandText(QStringLiteral("SELECT k.*,t.nit,t.nombre FROM kardex k, terceros t WHERE t.terid= k.cliente "
                                     "AND k.CODCOMP = 'FC'"));
    fc.open();
    fc.append();
    compra.cajas = {{QStringLiteral("EdNitTer"), QStringLiteral("811111111")},
                    {QStringLiteral("EdNitTer2"), QStringLiteral("822222222")},
                    {QStringLiteral("EdBanco"), QStringLiteral("BQ1")}};
    fc.field(QStringLiteral("CODPREFIJO")).setValue(QStringLiteral("01"));
    fc.field(QStringLiteral("NUMERO")).setValue(QStringLiteral("00000200"));
    fc.field(QStringLiteral("FECHA")).setValue(QDateTime(QDate(2024, 3, 10), QTime(0, 0)));
    fc.field(QStringLiteral("FORMAPAGO")).setValue(QStringLiteral("CO"));
    EXPECT_THROW(fc.post(), db::Abort);
    GlobalC().NoEditar = false;
    const QString factura =
        valor(QStringLiteral("SELECT KARDEXID FROM KARDEX WHERE CODCOMP = 'FC' AND NUMERO = '00000200'")).toString();
    ASSERT_FALSE(factura.isEmpty()) << dialogs().dump().toStdString();
    ASSERT_TRUE(fc.locate(QStringLiteral("KARDEXID"), factura.toLongLong()));

    // Two lines, the second of an item whose VAT is carried as cost.
    db::DataSet& lineasFc = DatosF().TDCompras;
    lineasFc.open();
    compra.cajas = {{QStringLiteral("EdBodega"), QStringLiteral("B1")}, {QStringLiteral("edPorcIva"), QStringLiteral("19")}};
    const struct {
        const char* codigo;
        double cantidad, costo;
    } entradas[] = {{"A1", 4, 100}, {"A2", 2, 119}};
    for (const auto& e : entradas) {
        compra.cajas[QStringLiteral("EdArticulo")] = QString::fromLatin1(e.codigo);
        lineasFc.append();
        lineasFc.field(QStringLiteral("CANLISTA")).setValue(e.cantidad);
        lineasFc.field(QStringLiteral("CANMAT")).setValue(e.cantidad);
        lineasFc.field(QStringLiteral("PRECIOLISTA")).setValue(e.costo);
        lineasFc.field(QStringLiteral("PRECIOBASE")).setValue(e.costo / 1.19);
        lineasFc.field(QStringLiteral("PRECIOIVA")).setValue(e.costo - e.costo / 1.19);
        lineasFc.field(QStringLiteral("PORCIVA")).setValue(19);
        EXPECT_THROW(lineasFc.post(), db::Abort);
    }
    EXPECT_TRUE(dialogs().noMessages()) << dialogs().dump().toStdString();
    EXPECT_EQ(lineas(factura), 2);
    EXPECT_EQ(lineasFc.recordCount(), 2);
    const double totalCompra = kardex(factura, QStringLiteral("TOTAL")).toDouble();
    EXPECT_GT(totalCompra, 0);

    // Posted (by the inventory posting, outside these rules): its lines are closed now.
    bd().execute(QStringLiteral("UPDATE KARDEX SET FECASENTAD = CURRENT_TIMESTAMP WHERE KARDEXID = ?"), {factura.toLongLong()});
    lineasFc.append();
    EXPECT_THROW(lineasFc.post(), db::Abort);
    lineasFc.cancel();
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Compra asentada. No se puede modificar")));

    // The return names the invoice and copies it.
    db::DataSet& dc = DatosF().TDevCompras;
    dc.setCommandText(QStringLiteral("SELECT k.*,t.nit,t.nombre FROM kardex k, terceros t WHERE t.terid= k.cliente "
                                     "AND k.CODCOMP = 'DC'"));
    dc.open();
    DatosF().TDDevCompras.open();
    TDatosFAuxInv::OrigenFacturaCompra() = QStringLiteral("AC");
    dialogs().clear();
    dialogs().answerConfirm(true, QStringLiteral("Importar Articulos de la Factura a Devolver?"));
    dc.append();
    // Typed after the new record, which clears the header boxes.
    devolucion.cajas = {{QStringLiteral("EdNitTer"), QStringLiteral("811111111")},
                        {QStringLiteral("EdNitTer2"), QStringLiteral("822222222")},
                        {QStringLiteral("EdBanco"), QStringLiteral("BQ1")},
                        {QStringLiteral("EdNrofactura"), QStringLiteral("0100000200")}};
    for (const auto& [c, v] : std::initializer_list<std::pair<const char*, QVariant>>{
             {"CODCOMP", QStringLiteral("DC")}, {"SUCID", 1}, {"CODPREFIJO", QStringLiteral("01")},
             {"NUMERO", QStringLiteral("00000007")}, {"FECHA", QDateTime(QDate(2024, 3, 12), QTime(0, 0))},
             {"FORMAPAGO", QStringLiteral("CO")}, {"RETFTE", 0}, {"RETIVA", 0}, {"RETICA", 0}, {"RETCREE", 0}})
        dc.field(QString::fromLatin1(c)).setValue(v);
    EXPECT_THROW(dc.post(), db::Abort);
    const QString ret = dc.field(QStringLiteral("KARDEXID")).asString();
    ASSERT_EQ(valor(QStringLiteral("SELECT CODCOMP FROM KARDEX WHERE KARDEXID = :P0"), {ret.toLongLong()}).toString(),
              QStringLiteral("DC"))
        << dialogs().dump().toStdString();
    EXPECT_EQ(DatosF().TDDevCompras.recordCount(), 2);
    EXPECT_NEAR(kardex(ret, QStringLiteral("TOTAL")).toDouble(), totalCompra, 0.01);
    EXPECT_EQ(valor(QStringLiteral("SELECT FACTID FROM KARDEXSELF WHERE KARDEXID = :P0"), {ret.toLongLong()}).toString(), factura);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT SUM(S.IVAGASTO) FROM DEKARDEXSELF S JOIN DEKARDEX D ON D.DEKARDEXID = S.DEKARDEXID "
                                          "WHERE D.KARDEXID = :P0"),
                           {ret.toLongLong()})
                         .toDouble(),
                     38);
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Devolución en Compra No. 0100000007")), 1);

    // One more unit goes back by hand.
    devolucion.cajas[QStringLiteral("EdArticulo")] = QStringLiteral("A1");
    devolucion.cajas[QStringLiteral("EdBodega")] = QStringLiteral("B1");
    devolucion.cajas[QStringLiteral("edPorcIva")] = QStringLiteral("19");
    db::DataSet& lineasDc = DatosF().TDDevCompras;
    lineasDc.append();
    lineasDc.field(QStringLiteral("CANLISTA")).setValue(1);
    lineasDc.field(QStringLiteral("CANMAT")).setValue(1);
    lineasDc.field(QStringLiteral("PRECIOLISTA")).setValue(100);
    lineasDc.field(QStringLiteral("PRECIOBASE")).setValue(100 / 1.19);
    lineasDc.field(QStringLiteral("PRECIOIVA")).setValue(100 - 100 / 1.19);
    lineasDc.field(QStringLiteral("PORCIVA")).setValue(19);
    lineasDc.field(QStringLiteral("TIPUND")).setValue(QStringLiteral("D"));
    EXPECT_THROW(lineasDc.post(), db::Abort);
    EXPECT_EQ(lineas(ret), 3);
    EXPECT_EQ(lineasDc.recordCount(), 3);
    EXPECT_NEAR(kardex(ret, QStringLiteral("TOTAL")).toDouble(), totalCompra + 100, 0.01);
}
