#include "sales/PruebaVentas.h"

using dialogs::Kind;

namespace {

class Pedidos : public PruebaVentas {
protected:
    void SetUp() override
    {
        PruebaVentas::SetUp();
        b1 = bodega(QStringLiteral("B1"));
        GlobalC().FechaTerminal = [] { return QDate(2026, 4, 2); };
    }
    int b1 = 0;
};

TEST_F(Pedidos, InvoiceForLaterDeliveryMakesAPostedOrderOfItsComboComponents)
{
    const int combo = articulo(QStringLiteral("COMBO"), QStringLiteral("N"), grupo(QStringLiteral("00.01")));
    const int papa = articulo(QStringLiteral("PAPA"));
    const int gaseosa = articulo(QStringLiteral("GASEOSA"));
    const int suelto = articulo(QStringLiteral("SUELTO"));
    for (int hijo : {papa, gaseosa})
        exec(QStringLiteral("INSERT INTO COMBOMAT (MATID, MATIDHIJO, CANTIDAD) VALUES (?, ?, 1)"), {combo, hijo});
    const int fv = documento(QStringLiteral("FV"), QStringLiteral("500"), QDate(2026, 4, 1));
    exec(QStringLiteral("UPDATE KARDEX SET FACTREMPOST = 'S', TOTAL = 9000, CLIENTE = 1, FORMAPAGO = 'CR' WHERE KARDEXID = ?"), {fv});
    const int l1 = linea(fv, combo, b1, 3, QStringLiteral("x"));
    exec(QStringLiteral("UPDATE DEKARDEX SET PRECIONETO = 3000, PARCVTA = 9000 WHERE DEKARDEXID = ?"), {l1});
    exec(QStringLiteral("UPDATE DEKARDEXSELF SET OBSMAT = 'sin hielo' WHERE DEKARDEXID = ?"), {l1});
    linea(fv, suelto, b1, 1);

    ASSERT_TRUE(f().GenerarPedidoFactura(QString::number(fv), true, true));
    const auto pedido = filas(QStringLiteral("SELECT KARDEXID, FORMAPAGO, IMPORTADO, BCOID, TOTAL, FECASENTAD FROM KARDEX "
                                             "WHERE CODCOMP = 'PV' AND CODPREFIJO = '01' AND NUMERO = '500'"));
    ASSERT_EQ(pedido.size(), 1);
    EXPECT_EQ(pedido[0].mid(1, 4), (QStringList{QStringLiteral("CO"), QStringLiteral("S"), QStringLiteral("1"), QStringLiteral("9000")}));
    EXPECT_TRUE(pedido[0][5].startsWith(QStringLiteral("2026-04-02")));
    EXPECT_EQ(filas(QStringLiteral("SELECT D.MATID, D.CANMAT, D.PRIORIDAD, D.PARCVTA, S.OBSMAT FROM DEKARDEX D "
                                   "JOIN DEKARDEXSELF S ON S.DEKARDEXID = D.DEKARDEXID WHERE D.KARDEXID = ?"),
                    {pedido[0][0]}),
              (QList<QStringList>{{QString::number(papa), QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("9000"),
                                   QStringLiteral("sin hielo")}}));

    // the same number again: refused
    EXPECT_FALSE(f().GenerarPedidoFactura(QString::number(fv), true, true));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Plain, QStringLiteral("Ya ha sido creado un pedido con el mismo numero de la factura")));

    // reversing the invoice takes the order away
    ASSERT_TRUE(f().GenerarPedidoFactura(QString::number(fv), false, true));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CODCOMP = 'PV'")).toInt(), 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX WHERE KARDEXID = ?"), {pedido[0][0]}).toInt(), 0);

    // no combo lines: an order header alone
    const int otra = documento(QStringLiteral("FV"), QStringLiteral("501"), QDate(2026, 4, 1));
    linea(otra, suelto, b1, 2);
    ASSERT_TRUE(f().GenerarPedidoFactura(QString::number(otra), true, false));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX D JOIN KARDEX K ON K.KARDEXID = D.KARDEXID "
                                 "WHERE K.CODCOMP = 'PV' AND K.NUMERO = '501'")).toInt(), 0);
}

TEST_F(Pedidos, OrdersCloseWhenFullyInvoicedAndReopenWhenShort)
{
    const int a = articulo(QStringLiteral("A"));
    const auto pedidoCon = [&](const QString& numero, double facturado) {
        const int pv = documento(QStringLiteral("PV"), numero, QDate(2026, 4, 1));
        const int lp = linea(pv, a, b1, 10);
        exec(QStringLiteral("UPDATE DEKARDEX SET REDESPACHO = '2', REMTOTFAC = ? WHERE DEKARDEXID = ?"), {facturado, lp});
        return std::pair{pv, lp};
    };
    const auto [lleno, lineaLleno] = pedidoCon(QStringLiteral("1"), 12);
    const auto [corto, lineaCorto] = pedidoCon(QStringLiteral("2"), 11);
    const int fv = documento(QStringLiteral("FV"), QStringLiteral("900"), QDate(2026, 4, 2));
    for (int pedidoLinea : {lineaLleno, lineaCorto}) {
        const int l = linea(fv, a, b1, 1);
        exec(QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, PEDIDOID) VALUES (?, ?)"), {l, pedidoLinea});
    }
    const auto estado = [&](int pv) {
        return filas(QStringLiteral("SELECT CERRADO, MOTIVOCIERRE, FECEMI FROM KARDEX WHERE KARDEXID = ?"), {pv}).value(0);
    };
    f().CerrarPedidosFacturados(QString::number(fv), true);
    EXPECT_EQ(estado(lleno).mid(0, 2), (QStringList{QStringLiteral("S"), QStringLiteral("1")}));
    EXPECT_TRUE(estado(lleno)[2].startsWith(QStringLiteral("2026-04-02")));
    EXPECT_EQ(estado(corto), (QStringList{QString(), QString(), QString()}));

    // the reversal leaves the first one short: reopened; the second was never closed
    exec(QStringLiteral("UPDATE DEKARDEX SET REMTOTFAC = 11 WHERE DEKARDEXID = ?"), {lineaLleno});
    f().CerrarPedidosFacturados(QString::number(fv), false);
    EXPECT_EQ(estado(lleno), (QStringList{QStringLiteral("N"), QString(), QString()}));
    EXPECT_EQ(estado(corto), (QStringList{QString(), QString(), QString()}));
}

TEST_F(Pedidos, LayawayLinesAreSplitOverBatchesEarliestExpiryFirst)
{
    const int lote = articulo(QStringLiteral("ARROZ"), QStringLiteral("L"));
    exec(QStringLiteral("UPDATE MATERIAL SET FACTOR = 12 WHERE MATID = ?"), {lote});
    for (const auto& [nro, saldo, vence] : {std::tuple{"L3", 40, 30}, std::tuple{"L1", 20, 10}, std::tuple{"L2", 15, 20}})
        exec(QStringLiteral("INSERT INTO SERIAL (MATID, BODID, NROSERIAL, SALDO, FECVENCE) VALUES (?, ?, ?, ?, ?)"),
             {lote, b1, QLatin1String(nro), saldo, QDate(2026, 5, vence)});
    const int pv = documento(QStringLiteral("PV"), QStringLiteral("7"), QDate(2026, 4, 1));
    const int l = linea(pv, lote, b1, 30, QStringLiteral("L1"));
    exec(QStringLiteral("UPDATE DEKARDEX SET TIPUND = 'M', PRECIONETO = 1200, REDESPACHO = '4' WHERE DEKARDEXID = ?"), {l});
    // a line whose own batch holds enough stays as it is
    const int propio = linea(pv, lote, b1, 20, QStringLiteral("L3"));
    exec(QStringLiteral("UPDATE DEKARDEX SET TIPUND = 'D' WHERE DEKARDEXID = ?"), {propio});

    ASSERT_TRUE(f().DistribuirLotesPedido(QString::number(pv)));
    EXPECT_EQ(filas(QStringLiteral("SELECT S.SERIALES, D.CANMAT, D.CANLISTA, D.PARCVTA, COALESCE(D.REDESPACHO, '') FROM DEKARDEX D "
                                   "JOIN DEKARDEXSELF S ON S.DEKARDEXID = D.DEKARDEXID WHERE D.KARDEXID = ? "
                                   "ORDER BY D.DEKARDEXID"),
                    {pv}),
              (QList<QStringList>{{QStringLiteral("L3"), QStringLiteral("20"), QStringLiteral("20"), QStringLiteral("0"), QString()},
                                  {QStringLiteral("L1"), QStringLiteral("12"), QStringLiteral("1"), QStringLiteral("1200"), QStringLiteral("4")},
                                  {QStringLiteral("L2"), QStringLiteral("12"), QStringLiteral("1"), QStringLiteral("1200"), QString()},
                                  {QStringLiteral("L3"), QStringLiteral("6"), QStringLiteral("0.5"), QStringLiteral("600"), QString()}}));

    // short of stock: refused naming the item
    const int corto = documento(QStringLiteral("PV"), QStringLiteral("8"), QDate(2026, 4, 1));
    linea(corto, lote, b1, 100, QStringLiteral("L1"));
    EXPECT_FALSE(f().DistribuirLotesPedido(QString::number(corto)));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Plain,
                                       QStringLiteral(" Articulo: ARROZ, No es Posible Distribuir Lotes por Falta de Existencias.")));
}

} // namespace
