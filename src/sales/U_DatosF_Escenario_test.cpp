// A working day through the sales data module: a purchase typed in, then a sales invoice made
// elsewhere edited, paid, trimmed and deleted, with its totals, numbers and audit lines.
#include "sales/U_DatosF_PruebaComun.h"

#include "db/Error.h"

using dialogs::Kind;
using testsupport::auditorias;
using testsupport::FormaPrueba;
using testsupport::insertar;
using testsupport::valor;

class EscenarioDatosF : public PruebaDatosF {};

TEST_F(EscenarioDatosF, APurchaseAndTheLifeOfASalesInvoice)
{
    TGlobalC& g = GlobalC();
    g.AnoFiscal = 2024;
    FormaPrueba compras(QStringLiteral("TCompras"));
    FormaPrueba ventas(QStringLiteral("TVentas"));
    DatosC().BDActual.execute(QStringLiteral("UPDATE OR INSERT INTO PREFIJO (CODPREFIJO) VALUES ('01') MATCHING (CODPREFIJO)"));
    insertar(QStringLiteral("BANCO"), QStringLiteral("BCOID"), {QStringLiteral("CODIGO")}, {QStringLiteral("B1")});
    const QString mat = articulo(QStringLiteral("ART1"));
    const QString bod = bodega(QStringLiteral("01"));
    const QString efectivo = insertar(QStringLiteral("FORMAPAGO"), QStringLiteral("FORMAPAGOID"),
                                      {QStringLiteral("CODIGO"), QStringLiteral("TIPO")}, {QStringLiteral("EF"), QStringLiteral("1")});
    insertar(QStringLiteral("FORMAPAGO"), QStringLiteral("FORMAPAGOID"), {QStringLiteral("CODIGO"), QStringLiteral("TIPO")},
             {QStringLiteral("CR"), QStringLiteral("2")});

    // 1. A purchase header typed in the purchase form, its series at 00000000.
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO CONSECUTIVO (SUCID, CODCOMP, CODPREFIJO, CONSECUTIVO) "
                                             "VALUES (1, 'FC', '01', '00000000')"));
    db::DataSet& fc = DatosF().TCompras;
    fc.setCommandText(QStringLiteral("SELECT k.*,t.nit,t.nombre FROM kardex k, terceros t WHERE t.terid= k.cliente"));
    fc.open();
    fc.append();
    compras.cajas[QStringLiteral("EdNitTer")] = QStringLiteral("900123456");
    compras.cajas[QStringLiteral("EdNitTer2")] = QStringLiteral("79123456");
    compras.cajas[QStringLiteral("EdBanco")] = QStringLiteral("B1");
    fc.field(QStringLiteral("CODPREFIJO")).setValue(QStringLiteral("01"));
    fc.field(QStringLiteral("NUMERO")).setValue(QStringLiteral("00000001"));
    fc.field(QStringLiteral("FECHA")).setValue(QDateTime(QDate(2024, 3, 8), QTime(0, 0)));
    EXPECT_THROW(fc.post(), db::Abort);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CODCOMP = 'FC'")).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT CONSECUTIVO FROM CONSECUTIVO WHERE CODCOMP = 'FC'")).toString(),
              QStringLiteral("00000001"));
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Compra No. 0100000001")), 1);
    g.NoEditar = false;

    // 2. A sales invoice made elsewhere (its counter at its number), two lines.
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO CONSECUTIVO (SUCID, CODCOMP, CODPREFIJO, CONSECUTIVO) "
                                             "VALUES (1, 'FV', '01', '00000042')"));
    const QString cliente = valor(QStringLiteral("SELECT TERID FROM TERCEROS WHERE NIT = '79123456'")).toString();
    const QString fv = documento(QStringLiteral("FV"), QStringLiteral("01"), QStringLiteral("00000042"),
                                 {QStringLiteral("FORMAPAGO"), QStringLiteral("CLIENTE")}, {QStringLiteral("MU"), cliente.toLongLong()});
    const QStringList columnas = {QStringLiteral("MATID"), QStringLiteral("BODID"), QStringLiteral("PRECIOBASE"),
                                  QStringLiteral("PRECIOIVA"), QStringLiteral("PORCIVA"), QStringLiteral("CANLISTA"),
                                  QStringLiteral("PRECIOLISTA"), QStringLiteral("CANMAT")};
    const QString l1 = linea(fv, columnas, {mat.toLongLong(), bod.toLongLong(), 1000.0, 190.0, 19.0, 2.0, 1000.0, 2.0});
    linea(fv, columnas, {mat.toLongLong(), bod.toLongLong(), 500.0, 95.0, 19.0, 1.0, 500.0, 1.0});
    DatosF().CalcularTotKdx(fv, QStringLiteral("FV"), 0, 0, 0, 0);
    EXPECT_DOUBLE_EQ(kardex(fv, QStringLiteral("TOTAL")).toDouble(), 2975);

    abrirVentas();
    db::DataSet& v = DatosF().TVentas;
    ASSERT_TRUE(v.locate(QStringLiteral("KARDEXID"), fv.toLongLong()));

    // 3. Its header edited and written back.
    DatosF().ReglasGrabacion[QStringLiteral("VentasBeforePost")] = [](db::DataSet&) {};
    v.edit();
    v.field(QStringLiteral("OBSERV")).setValue(QStringLiteral("ENTREGA EN BODEGA"));
    v.post();
    EXPECT_EQ(kardex(fv, QStringLiteral("OBSERV")).toString(), QStringLiteral("ENTREGA EN BODEGA"));
    EXPECT_EQ(auditorias(QStringLiteral("Editar Venta No. 0100000042")), 1);

    // 4. Paid in cash and on credit: the split follows the payment lines.
    db::DataSet& fp = DatosF().TDVentasFP;
    fp.open();
    for (const auto& [codigo, monto] : {std::pair{"EF", "1,000"}, std::pair{"CR", "1975"}}) {
        ventas.cajas[QStringLiteral("EdFormaPago")] = QString::fromLatin1(codigo);
        ventas.cajas[QStringLiteral("EdValor")] = QString::fromLatin1(monto);
        ventas.cajas[QStringLiteral("EdTerFP")] = QStringLiteral("79123456");
        fp.append();
        EXPECT_THROW(fp.post(), db::Abort);
    }
    EXPECT_EQ(fp.recordCount(), 2);
    DatosF().CalcularTotKdx(fv, QStringLiteral("FV"), 0, 0, 0, 0);
    EXPECT_DOUBLE_EQ(kardex(fv, QStringLiteral("FPCONTADO")).toDouble(), 1000);
    EXPECT_DOUBLE_EQ(kardex(fv, QStringLiteral("FPCREDITO")).toDouble(), 1975);
    EXPECT_EQ(valor(QStringLiteral("SELECT FORMAPAGOID FROM DEKARDEXFP WHERE VALOR = 1000")).toString(), efectivo);

    // 5. A line deleted: recorded, gone, and the totals follow.
    QStringList registradas;
    DatosF().GuardarLineaEliminada = [&](const QString& id, const QString&, const QString&, const QString&) {
        registradas << id;
        return true;
    };
    ASSERT_TRUE(DatosF().TDVentas.locate(QStringLiteral("DEKARDEXID"), l1.toLongLong()));
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Artículo de la Venta"));
    EXPECT_THROW(DatosF().TDVentas.remove(), db::Abort);
    EXPECT_EQ(registradas, QStringList{l1});
    EXPECT_FALSE(existeLinea(l1));
    EXPECT_DOUBLE_EQ(kardex(fv, QStringLiteral("TOTAL")).toDouble(), 595);
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Artículo ART1 en Venta No. 0100000042")), 1);

    // 6. The invoice deleted: its number goes back, its lines and payment lines go with it.
    ASSERT_TRUE(v.locate(QStringLiteral("KARDEXID"), fv.toLongLong()));
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Venta"));
    EXPECT_THROW(v.remove(), db::Abort);
    EXPECT_FALSE(kardex(fv, QStringLiteral("KARDEXID")).isValid());
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX WHERE KARDEXID = :P0"), {fv.toLongLong()}).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DEKARDEXFP WHERE KARDEXID = :P0"), {fv.toLongLong()}).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT CONSECUTIVO FROM CONSECUTIVO WHERE CODCOMP = 'FV'")).toString(),
              QStringLiteral("00000041"));
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Venta No. 0100000042")), 1);
    EXPECT_EQ(v.recordCount(), 0);
    EXPECT_FALSE(DatosC().BDActual.inTransaction());
}
