#include "sales/PruebaVentas.h"
#include "sales/U_GlobalI_Combos.h"

#include "db/Error.h"

using dialogs::Kind;

namespace {

class Combos : public PruebaVentas {
protected:
    void SetUp() override
    {
        PruebaVentas::SetUp();
        b1 = bodega(QStringLiteral("B1"));
        combos = grupo(QStringLiteral("00.CB"));
    }
    int item(const QString& codigo, bool combo, double costo)
    {
        const int id = articulo(codigo, QStringLiteral("N"), combo ? combos : 0);
        exec(QStringLiteral("INSERT INTO MATERIALSUC (MATID, SUCID, COSTO) VALUES (?, 1, ?)"), {id, costo});
        return id;
    }
    void componente(int combo, int hijo, double cantidad, double precio = 0)
    {
        exec(QStringLiteral("INSERT INTO COMBOMAT (MATID, MATIDHIJO, CANTIDAD, PRECIOC, TALLAID, COLORID) VALUES (?, ?, ?, ?, 4, 5)"),
             {combo, hijo, cantidad, precio});
    }
    int b1 = 0, combos = 0;
};

TEST_F(Combos, QuantitiesMultiplyDownTheTree)
{
    const int a = item(QStringLiteral("A"), true, 0);
    const int b = item(QStringLiteral("B"), false, 2);
    const int d = item(QStringLiteral("D"), true, 0);
    const int e = item(QStringLiteral("E"), false, 1.5);
    componente(a, d, 2, 100);
    componente(d, e, 3, 700);

    // a consumption of 5 combos: one line of the leaf with totals for the line
    const int co = documento(QStringLiteral("CO"), QStringLiteral("1"), QDate(2026, 3, 1), false);
    EXPECT_TRUE(globali::InsertarComponentesCombo(QString::number(co), QString::number(a), 5, QString::number(b1)));
    EXPECT_EQ(filas(QStringLiteral("SELECT MATID, BODID, CANMAT, CANLISTA, PRECIOLISTA, PARCOSTO, PRIORIDAD, TIPUND FROM DEKARDEX "
                                   "WHERE KARDEXID = ?"),
                    {co}),
              (QList<QStringList>{{QString::number(e), QString::number(b1), QStringLiteral("30"), QStringLiteral("30"),
                                   QStringLiteral("1.5"), QStringLiteral("45"), QStringLiteral("8"), QStringLiteral("D")}}));
    EXPECT_FALSE(globali::InsertarComponentesCombo(QString::number(co), QString::number(e), 5, QString::number(b1)));

    // a stored line of the combo: rows per unit of the line; a second branch of the tree adds its leaf
    componente(a, b, 1, 50);
    const int fv = documento(QStringLiteral("FV"), QStringLiteral("1"), QDate(2026, 3, 1), false);
    const int l = linea(fv, a, b1, 7);
    globali::ExpandirComboLinea(QString::number(a), QString::number(l));
    EXPECT_EQ(filas(QStringLiteral("SELECT MATID, CANTIDAD, PRECIOC, COSTO, COALESCE(TALLAID, 0) FROM DEKDXCOMBO "
                                   "WHERE DEKARDEXID = ? ORDER BY MATID"),
                    {l}),
              (QList<QStringList>{{QString::number(b), QStringLiteral("1"), QStringLiteral("50"), QStringLiteral("2"), QStringLiteral("0")},
                                  {QString::number(e), QStringLiteral("6"), QStringLiteral("700"), QStringLiteral("9"), QStringLiteral("0")}}));

    // with sizes and colours the component's size and colour go with it
    setSetting(QStringLiteral("GLOTETALLACOLOR"), QStringLiteral("S"));
    exec(QStringLiteral("DELETE FROM DEKDXCOMBO"));
    globali::ExpandirComboLinea(QString::number(a), QString::number(l));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM DEKDXCOMBO WHERE TALLAID = 4 AND COLORID = 5")).toInt(), 2);
}

TEST_F(Combos, OutsideComboGroupsAndWithoutBranchRowsNothingIsWritten)
{
    const int suelto = item(QStringLiteral("S"), false, 1);
    const int hijo = item(QStringLiteral("H"), false, 1);
    componente(suelto, hijo, 2);
    const int fv = documento(QStringLiteral("FV"), QStringLiteral("1"), QDate(2026, 3, 1), false);
    const int l = linea(fv, suelto, b1, 1);
    globali::ExpandirComboLinea(QString::number(suelto), QString::number(l));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM DEKDXCOMBO")).toInt(), 0);

    const int combo = item(QStringLiteral("C"), true, 0);
    const int sinSucursal = articulo(QStringLiteral("X"));
    componente(combo, sinSucursal, 1);
    const int co = documento(QStringLiteral("CO"), QStringLiteral("1"), QDate(2026, 3, 1), false);
    EXPECT_FALSE(globali::InsertarComponentesCombo(QString::number(co), QString::number(combo), 1, QString::number(b1)));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX WHERE KARDEXID = ?"), {co}).toInt(), 0);
}

TEST_F(Combos, ACycleIsRefusedInsteadOfRecursingWithoutEnd)
{
    const int a = item(QStringLiteral("A"), true, 0);
    const int b = item(QStringLiteral("B"), true, 0);
    const int c = item(QStringLiteral("C"), false, 1);
    componente(a, c, 1);
    componente(a, b, 1);
    componente(b, a, 2);
    const int fv = documento(QStringLiteral("FV"), QStringLiteral("1"), QDate(2026, 3, 1), false);
    const int l = linea(fv, a, b1, 1);
    globali::ExpandirComboLinea(QString::number(a), QString::number(l));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM DEKDXCOMBO")).toInt(), 0);
    EXPECT_TRUE(dialogs().shown(Kind::Warning, QStringLiteral("El combo A se contiene a sí mismo")));

    const int co = documento(QStringLiteral("CO"), QStringLiteral("1"), QDate(2026, 3, 1), false);
    EXPECT_THROW(globali::InsertarComponentesCombo(QString::number(co), QString::number(b), 1, QString::number(b1)), db::Abort);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX WHERE KARDEXID = ?"), {co}).toInt(), 0);

    // unattended: the reason goes to the answer, nothing waits for a screen
    GlobalC().ModoDesatendido = true;
    globali::ExpandirComboLinea(QString::number(a), QString::number(l));
    EXPECT_TRUE(GlobalC().MensajesDesatendido.contains(QStringLiteral("se contiene a sí mismo")));
}

} // namespace
