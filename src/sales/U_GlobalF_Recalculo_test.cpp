#include "sales/PruebaVentas.h"

using dialogs::Kind;

namespace {

class RecalculoInventario : public PruebaVentas {
protected:
    void SetUp() override
    {
        PruebaVentas::SetUp();
        b1 = bodega(QStringLiteral("B1"));
        b2 = bodega(QStringLiteral("B2"));
        a = conSucursal(articulo(QStringLiteral("A")));
        s = conSucursal(articulo(QStringLiteral("S"), QStringLiteral("N"), grupo(QStringLiteral("00.SV"))));
        x = conSucursal(articulo(QStringLiteral("X")));
    }
    int conSucursal(int matid)
    {
        exec(QStringLiteral("INSERT INTO MATERIALSUC (MATID, SUCID, EXISTENC, COSTO) VALUES (?, 1, 99, 1)"), {matid});
        return matid;
    }
    int mover(int doc, int matid, int bodid, double cantidad, double costo)
    {
        const int l = linea(doc, matid, bodid, cantidad);
        exec(QStringLiteral("UPDATE DEKARDEX SET PARCOSTO = ? WHERE DEKARDEXID = ?"), {costo, l});
        return l;
    }
    QStringList saldo(int matid, int bodid)
    {
        const QList<QStringList> r = filas(
            QStringLiteral("SELECT EXISTENC, ENTCAN01, ENTVAL01, SALCAN02, SALVAL02, SALCAN03, ENTCAN03, SANCAN02, SANCAN03, "
                           "SANCAN12, SANVAL12 FROM SALMATERIAL WHERE MATID = ? AND BODID = ? AND SUCID = 1"),
            {matid, bodid});
        return r.isEmpty() ? QStringList() : r.first();
    }
    int b1 = 0, b2 = 0, a = 0, s = 0, x = 0;
};

TEST_F(RecalculoInventario, MonthlyBalancesStockAndCostComeFromThePostedDocuments)
{
    mover(documento(QStringLiteral("NI"), QStringLiteral("1"), QDate(2026, 1, 10)), a, b1, 10, 1000);
    mover(documento(QStringLiteral("FV"), QStringLiteral("1"), QDate(2026, 2, 10)), a, b1, 3, 300);
    const int tr = documento(QStringLiteral("TR"), QStringLiteral("1"), QDate(2026, 3, 5));
    exec(QStringLiteral("UPDATE KARDEX SET PERIODO = '02' WHERE KARDEXID = ?"), {tr});  // a period out of step
    mover(tr, a, b1, -2, -200);
    mover(tr, a, b2, 2, 200);
    mover(documento(QStringLiteral("NI"), QStringLiteral("2"), QDate(2026, 1, 11)), s, b1, 5, 50);
    mover(documento(QStringLiteral("NI"), QStringLiteral("3"), QDate(2026, 1, 12)), x, b1, 4, 40);
    mover(documento(QStringLiteral("FV"), QStringLiteral("2"), QDate(2026, 2, 12), false), a, b1, 50, 5000);  // not posted
    exec(QStringLiteral("INSERT INTO SALMATERIAL (MATID, BODID, SUCID, EXISTENC) VALUES (?, ?, 1, 77)"), {x, b1});

    f().RecalcularInventario(QStringLiteral("%1,%2").arg(a).arg(s), QStringLiteral("1"));

    EXPECT_FALSE(GlobalC().HayAdvertencias);
    EXPECT_EQ(uno(QStringLiteral("SELECT PERIODO FROM KARDEX WHERE KARDEXID = ?"), {tr}).toString(), QStringLiteral("03"));
    // existence, entries of January, issues of February and March, opening balances, year end
    EXPECT_EQ(saldo(a, b1), (QStringList{"5", "10", "1000", "3", "300", "2", "0", "10", "7", "5", "500"}));
    EXPECT_EQ(saldo(a, b2), (QStringList{"2", "0", "0", "0", "0", "0", "2", "0", "0", "2", "200"}));
    // a service keeps no quantities; an item left out of the list keeps its rows
    EXPECT_EQ(saldo(s, b1), (QStringList{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(saldo(x, b1).value(0), QStringLiteral("77"));
    EXPECT_EQ(filas(QStringLiteral("SELECT MATID, EXISTENC, COSTO FROM MATERIALSUC WHERE SUCID = 1 AND MATID > 1 ORDER BY MATID")),
              (QList<QStringList>{{QString::number(a), "7", "100"},
                                  {QString::number(s), "0", "0"},
                                  {QString::number(x), "99", "1"}}));
}

TEST_F(RecalculoInventario, RemissionAndOrderBalancesAreWhatLaterPostedLinesTook)
{
    const int rs = linea(documento(QStringLiteral("RS"), QStringLiteral("1"), QDate(2026, 2, 1)), a, b1, 10);
    const int pv = linea(documento(QStringLiteral("PV"), QStringLiteral("1"), QDate(2026, 2, 1)), a, b1, 6);
    exec(QStringLiteral("UPDATE DEKARDEX SET REMTOTFAC = 99 WHERE DEKARDEXID IN (?, ?)"), {rs, pv});
    const int fv = documento(QStringLiteral("FV"), QStringLiteral("1"), QDate(2026, 2, 3));
    linea(fv, a, b1, 4, QVariant(), rs);
    const int dv = documento(QStringLiteral("DV"), QStringLiteral("1"), QDate(2026, 2, 4));
    linea(dv, a, b1, 1, QVariant(), rs);
    linea(documento(QStringLiteral("FV"), QStringLiteral("2"), QDate(2026, 2, 5), false), a, b1, 100, QVariant(), rs);
    const int entrega = linea(fv, a, b1, 2);
    exec(QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, PEDIDOID) VALUES (?, ?)"), {entrega, pv});
    // a remission of another branch keeps the balance its own branch gave it
    exec(QStringLiteral("INSERT INTO SUCURSAL (SUCID, CODSUC, NOMSUC) VALUES (2, '02', 'NORTE')"));
    const int otra = documento(QStringLiteral("RS"), QStringLiteral("9"), QDate(2026, 2, 1));
    exec(QStringLiteral("UPDATE KARDEX SET SUCID = 2 WHERE KARDEXID = ?"), {otra});
    const int rs2 = linea(otra, a, b1, 8);
    exec(QStringLiteral("UPDATE DEKARDEX SET REMTOTFAC = 7 WHERE DEKARDEXID = ?"), {rs2});

    const auto remtotfac = [&](int id) {
        return uno(QStringLiteral("SELECT REMTOTFAC FROM DEKARDEX WHERE DEKARDEXID = ?"), {id}).toString();
    };
    f().RecalcularInventario(QString::number(a), QStringLiteral("1"));
    EXPECT_EQ(remtotfac(rs), QStringLiteral("3"));  // 4 invoiced, 1 returned
    EXPECT_EQ(remtotfac(pv), QStringLiteral("2"));
    EXPECT_EQ(remtotfac(rs2), QStringLiteral("7"));

    // only what was invoiced or remitted counts under GNOREACTRSENDV
    setSetting(QStringLiteral("GNOREACTRSENDV"), QStringLiteral("S"));
    f().RecalcularInventario(QString::number(a), QStringLiteral("1"));
    EXPECT_EQ(remtotfac(rs), QStringLiteral("4"));
}

TEST_F(RecalculoInventario, TheWholeCompanyIsAskedFirstAndTheRunReportsItsEnd)
{
    mover(documento(QStringLiteral("NI"), QStringLiteral("1"), QDate(2026, 1, 10)), a, b1, 10, 1000);
    dialogs().answerConfirm(false, QStringLiteral("Recalcular Inventario"));
    f().RecalcularInventario(QString(), QStringLiteral("1"));
    EXPECT_EQ(uno(QStringLiteral("SELECT EXISTENC FROM MATERIALSUC WHERE MATID = ?"), {a}).toString(), QStringLiteral("99"));

    dialogs().clear();
    f().EjecutarRecalculoInventario(QString::number(a), QStringLiteral("1"), true);
    EXPECT_EQ(uno(QStringLiteral("SELECT EXISTENC FROM MATERIALSUC WHERE MATID = ?"), {a}).toString(), QStringLiteral("10"));
    ASSERT_FALSE(dialogs().messages().empty());
    EXPECT_EQ(dialogs().messages().back().kind, Kind::Information);
    EXPECT_EQ(dialogs().messages().back().text, QStringLiteral("Proceso de recalculo finalizado con Exito"));
}

TEST_F(RecalculoInventario, InsideTheCallersTransactionNothingStaysWhenItRollsBack)
{
    mover(documento(QStringLiteral("NI"), QStringLiteral("1"), QDate(2026, 1, 10)), a, b1, 10, 1000);
    {
        db::TransactionGuard tx(bd(), GlobalC().TD1);
        f().RecalcularInventario(QString::number(a), QStringLiteral("1"));
        EXPECT_TRUE(tx.active());
        tx.rollback();
    }
    EXPECT_EQ(uno(QStringLiteral("SELECT EXISTENC FROM MATERIALSUC WHERE MATID = ?"), {a}).toString(), QStringLiteral("99"));
    EXPECT_TRUE(saldo(a, b1).isEmpty());
}

} // namespace
