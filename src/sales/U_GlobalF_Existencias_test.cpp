#include "sales/PruebaVentas.h"

#include "dialogs/Warnings.h"

using dialogs::Kind;

namespace {

class Existencias : public PruebaVentas {
protected:
    void SetUp() override
    {
        PruebaVentas::SetUp();
        b1 = bodega(QStringLiteral("B1"));
        b2 = bodega(QStringLiteral("B2"));
    }
    int doc(const QString& codcomp, const QDate& fecha, bool asentado = true)
    {
        return documento(codcomp, QString::number(++numero_), fecha, asentado);
    }
    bool validar(int kardexid, bool interactivo = false)
    {
        return f().ValidarExistenciaDocumento(QString::number(kardexid), interactivo);
    }
    int b1 = 0, b2 = 0;

private:
    int numero_ = 0;
};

TEST_F(Existencias, IssueThatLeavesAnEarlierDateNegativeIsRefused)
{
    const int a = articulo(QStringLiteral("ART1"));
    linea(doc(QStringLiteral("FC"), QDate(2026, 1, 10)), a, b1, 3);
    linea(doc(QStringLiteral("FC"), QDate(2026, 3, 10)), a, b1, 50);  // later purchases do not help
    linea(doc(QStringLiteral("FV"), QDate(2026, 3, 1), false), a, b1, 40);  // not posted: not counted
    const int co = doc(QStringLiteral("CO"), QDate(2026, 2, 5), false);
    linea(co, a, b1, 5);
    linea(co, a, b2, -1);  // a negative consumption line cannot lower stock
    EXPECT_FALSE(validar(co));
    EXPECT_EQ(dialogs::warnings().lines(),
              QStringList{QStringLiteral("Cantidad Quedaría Negativa (-2.000) en Articulo ART1 Bodega B1 a esta Fecha en CO014")});
    EXPECT_TRUE(GlobalC().HayAdvertencias);

    // interactive: the whole list is shown at the end
    EXPECT_FALSE(validar(co, true));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning,
                                       QStringLiteral("Se Produjeron Advertencias al validar la existencia de los Artículos.")));
    // the touch sale's immediate check stops at the first shortage with its own message
    setSetting(QStringLiteral("GIMPFACSINACENT"), QStringLiteral("S"));
    f().ChequeoTouch = true;
    dialogs().clear();
    EXPECT_FALSE(validar(co, true));
    EXPECT_TRUE(dialogs().shownExactly(
        Kind::Warning, QStringLiteral("Cantidad Quedaría Negativa (-2.000) en Articulo \rART1 Bodega B1\r a esta Fecha en CO014 !!!")));
}

TEST_F(Existencias, WhatIsNeverExamined)
{
    const int a = articulo(QStringLiteral("ART1"));
    const int servicio = articulo(QStringLiteral("SERV"), QStringLiteral("N"), grupo(QStringLiteral("00.01")));
    // a note with positive lines only, a service item, lines copied from a remission
    const int ni = doc(QStringLiteral("NI"), QDate(2026, 2, 1), false);
    linea(ni, a, b1, 7);
    EXPECT_TRUE(validar(ni));
    const int co = doc(QStringLiteral("CO"), QDate(2026, 2, 1), false);
    linea(co, servicio, b1, 9);
    EXPECT_TRUE(validar(co));
    const int fv = doc(QStringLiteral("FV"), QDate(2026, 2, 1), false);
    linea(fv, a, b1, 4, QVariant(), 12345);
    EXPECT_TRUE(validar(fv));
    const int dv = doc(QStringLiteral("DC"), QDate(2026, 2, 1), false);
    linea(dv, a, b1, 4, QVariant(), 12345);
    EXPECT_FALSE(validar(dv));  // in a purchase return they count
    // a transfer out of B1 with stock there passes; into B2 is never looked at
    linea(doc(QStringLiteral("FC"), QDate(2026, 1, 2)), a, b1, 10);
    const int tr = doc(QStringLiteral("TR"), QDate(2026, 2, 1), false);
    linea(tr, a, b1, -10);
    linea(tr, a, b2, 10);
    EXPECT_TRUE(validar(tr));
}

TEST_F(Existencias, SizeColourAndBatchShortagesAreFoundByTheirCode)
{
    const int ropa = articulo(QStringLiteral("CAMISA"), QStringLiteral("T"));
    const int lote = articulo(QStringLiteral("LECHE"), QStringLiteral("L"));
    const int fc = doc(QStringLiteral("FC"), QDate(2026, 1, 2));
    linea(fc, ropa, b1, 5, QStringLiteral("0102"));
    linea(fc, ropa, b1, 5, QStringLiteral("0103"));
    linea(fc, lote, b1, 5, QStringLiteral("LT-1"));
    linea(fc, lote, b1, 5, QStringLiteral("LT-2"));
    const int co = doc(QStringLiteral("CO"), QDate(2026, 2, 1), false);
    linea(co, ropa, b1, 7, QStringLiteral("0102"));  // 10 in total, 5 of this size and colour
    linea(co, lote, b1, 6, QStringLiteral("LT-2"));
    EXPECT_FALSE(validar(co));
    EXPECT_EQ(dialogs::warnings().lines(),
              (QStringList{QStringLiteral("Cantidad Quedaría Negativa (-2.000) en Articulo CAMISA Talla/Color 0102 Bodega B1 a esta Fecha en CO012"),
                           QStringLiteral("Cantidad Quedaría Negativa (-1.000) en Articulo LECHE Lote LT-2 Bodega B1 a esta Fecha en CO012")}));
}

TEST_F(Existencias, BackDatedPurchasesRejudgeLaterIssues)
{
    const int lote = articulo(QStringLiteral("LECHE"), QStringLiteral("L"));
    const int fc = doc(QStringLiteral("FC"), QDate(2026, 2, 1));
    linea(fc, lote, b1, 10, QStringLiteral("LT-1"));
    ASSERT_TRUE(f().ActualizarSeriales(QString::number(fc), QStringLiteral("FC"), false, true));
    const int fv = doc(QStringLiteral("FV"), QDate(2026, 2, 10));
    linea(fv, lote, b1, 4, QStringLiteral("LT-1"));
    ASSERT_TRUE(f().ActualizarSeriales(QString::number(fv), QStringLiteral("FV"), false, true));

    // reversing the purchase while a later sale took from its batch: refused
    EXPECT_FALSE(f().RevalidarDocumentosPosteriores(QString::number(fc), false));
    EXPECT_TRUE(uno(QStringLiteral("SELECT FECASENTAD FROM KARDEX WHERE KARDEXID = ?"), {fc}).toString().isEmpty());
    EXPECT_TRUE(dialogs().shown(Kind::Warning, QStringLiteral("Se Produjeron Advertencias")));
    EXPECT_TRUE(dialogs::warnings().lines().join(QLatin1Char('|')).contains(QStringLiteral("Lote No. LT-1 del Artículo LECHE Bodega B1 No Existe")));

    // posting a back-dated purchase rebuilds the batch with it and the later sale passes
    EXPECT_TRUE(f().RevalidarDocumentosPosteriores(QString::number(fc), true));
    EXPECT_EQ(saldos(lote), QStringList{QStringLiteral("B1:LT-1=6")});
    EXPECT_FALSE(uno(QStringLiteral("SELECT FECASENTAD FROM KARDEX WHERE KARDEXID = ?"), {fc}).toString().isEmpty());
}

} // namespace
