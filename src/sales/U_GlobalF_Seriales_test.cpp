#include "sales/PruebaVentas.h"

#include "dialogs/Warnings.h"

using dialogs::Kind;

namespace {

class Seriales : public PruebaVentas {
protected:
    void SetUp() override
    {
        PruebaVentas::SetUp();
        b1 = bodega(QStringLiteral("B1"));
        b2 = bodega(QStringLiteral("B2"));
    }
    // A posted document with one line, applied to the balances as its posting would.
    int mover(const QString& codcomp, int matid, int bodid, double canmat, const QString& seriales, const QDate& fecha,
              bool esperado = true)
    {
        const int k = documento(codcomp, QString::number(++numero_), fecha);
        linea(k, matid, bodid, canmat, seriales);
        EXPECT_EQ(f().ActualizarSeriales(QString::number(k), codcomp, false, true), esperado) << codcomp.toStdString()
                                                                                              << dialogs::warnings().lines().join(QLatin1Char('|')).toStdString();
        return k;
    }
    bool reversar(int kardexid, const QString& codcomp)
    {
        return f().ActualizarSeriales(QString::number(kardexid), codcomp, false, false);
    }
    int b1 = 0, b2 = 0;

private:
    int numero_ = 0;
};

TEST_F(Seriales, BatchesFollowPostingAndReversal)
{
    const int lote = articulo(QStringLiteral("LOTE1"), QStringLiteral("L"));
    const int compra = mover(QStringLiteral("FC"), lote, b1, 10, QStringLiteral("L-01"), QDate(2026, 2, 1));
    EXPECT_EQ(saldos(lote), QStringList{QStringLiteral("B1:L-01=10")});
    const int venta = mover(QStringLiteral("FV"), lote, b1, 4, QStringLiteral("L-01"), QDate(2026, 2, 3));
    const int traslado = mover(QStringLiteral("TR"), lote, b2, 3, QStringLiteral("L-01"), QDate(2026, 2, 4));
    EXPECT_EQ(saldos(lote), (QStringList{QStringLiteral("B1:L-01=6"), QStringLiteral("B2:L-01=3")}));
    const QStringList despues = saldos(lote);

    // reversing in the opposite order gives the old rows back, and the purchase's row goes with it
    EXPECT_TRUE(reversar(traslado, QStringLiteral("TR")));
    EXPECT_TRUE(reversar(venta, QStringLiteral("FV")));
    EXPECT_EQ(saldos(lote), (QStringList{QStringLiteral("B1:L-01=10"), QStringLiteral("B2:L-01=0")}));
    EXPECT_TRUE(reversar(compra, QStringLiteral("FC")));
    EXPECT_EQ(saldos(lote), QStringList{QStringLiteral("B2:L-01=0")});

    // posted again, the documents give the same balances
    EXPECT_TRUE(f().ActualizarSeriales(QString::number(compra), QStringLiteral("FC"), false, true));
    EXPECT_TRUE(f().ActualizarSeriales(QString::number(venta), QStringLiteral("FV"), false, true));
    EXPECT_TRUE(f().ActualizarSeriales(QString::number(traslado), QStringLiteral("TR"), false, true));
    EXPECT_EQ(saldos(lote), despues);
}

TEST_F(Seriales, FullRebuildEqualsThePostingsOneByOne)
{
    const int lote = articulo(QStringLiteral("LOTE1"), QStringLiteral("L"));
    const int serie = articulo(QStringLiteral("SERIE1"), QStringLiteral("S"));
    const int otro = articulo(QStringLiteral("LOTE2"), QStringLiteral("L"));
    mover(QStringLiteral("FC"), lote, b1, 10, QStringLiteral("A"), QDate(2026, 1, 5));
    mover(QStringLiteral("FC"), lote, b1, 5, QStringLiteral("B"), QDate(2026, 1, 6));
    mover(QStringLiteral("FV"), lote, b1, 7, QStringLiteral("A"), QDate(2026, 1, 9));
    mover(QStringLiteral("TR"), lote, b2, 2, QStringLiteral("B"), QDate(2026, 1, 10));
    mover(QStringLiteral("NI"), lote, b1, -2, QStringLiteral("B"), QDate(2026, 1, 10));
    mover(QStringLiteral("FC"), serie, b1, 3, QStringLiteral("S1,S2,S3"), QDate(2026, 1, 5));
    mover(QStringLiteral("FV"), serie, b1, 1, QStringLiteral("S2"), QDate(2026, 1, 7));
    mover(QStringLiteral("FC"), otro, b1, 4, QStringLiteral("X"), QDate(2026, 1, 7));
    const QStringList l = saldos(lote), s = saldos(serie), o = saldos(otro);
    EXPECT_EQ(l, (QStringList{QStringLiteral("B1:A=3"), QStringLiteral("B1:B=3"), QStringLiteral("B2:B=2")}));
    EXPECT_EQ(s, (QStringList{QStringLiteral("B1:S1=1"), QStringLiteral("B1:S2=0"), QStringLiteral("B1:S3=1")}));

    exec(QStringLiteral("UPDATE SERIAL SET SALDO = 99"));
    f().RegenerarSeriales(QString::number(lote));  // one item: only its rows are rebuilt
    EXPECT_EQ(saldos(lote), l);
    EXPECT_EQ(saldos(otro), QStringList{QStringLiteral("B1:X=99")});
    f().RegenerarSeriales(QString());
    EXPECT_EQ(saldos(lote), l);
    EXPECT_EQ(saldos(serie), s);
    EXPECT_EQ(saldos(otro), QStringList{QStringLiteral("B1:X=4")});
    EXPECT_FALSE(f().ModoCompleto);
}

TEST_F(Seriales, MissingBatchesAndSerialsAreReasonsAndFalse)
{
    const int lote = articulo(QStringLiteral("LOTE1"), QStringLiteral("L"));
    const int serie = articulo(QStringLiteral("SERIE1"), QStringLiteral("S"));
    mover(QStringLiteral("FV"), lote, b1, 2, QStringLiteral("L-09"), QDate(2026, 3, 1), false);
    mover(QStringLiteral("FV"), serie, b1, 1, QStringLiteral("Z1"), QDate(2026, 3, 1), false);
    mover(QStringLiteral("FV"), lote, b1, 2, QString(), QDate(2026, 3, 1), false);
    mover(QStringLiteral("FC"), lote, b1, 2, QStringLiteral("L-01"), QDate(2026, 3, 2));
    mover(QStringLiteral("FV"), lote, b1, 3, QStringLiteral("L-01"), QDate(2026, 3, 3), false);  // more than there is
    EXPECT_EQ(dialogs::warnings().lines(),
              (QStringList{QStringLiteral("Documento FV 011 :  Lote No. L-09 del Artículo LOTE1 Bodega B1 No Existe"),
                           QStringLiteral("Documento FV 012 :  Serial No. Z1 del Artículo SERIE1 No Existe"),
                           QStringLiteral("Documento FV 013 :  Artículo LOTE1 Bodega B1 No Tiene Lote Asignado"),
                           QStringLiteral("En FV015 el saldo del Lote No. L-01 Artículo LOTE1 en bodega B1 quedaria negativo (-1.000)")}));
    EXPECT_TRUE(GlobalC().HayAdvertencias);
    EXPECT_TRUE(f().RazonesAcumuladas.contains(QStringLiteral("No Tiene Lote Asignado")));

    // interactive: shown with the file, or the socket answer in a server posting
    const int k = documento(QStringLiteral("FV"), QStringLiteral("20"), QDate(2026, 3, 4));
    linea(k, lote, b1, 1, QStringLiteral("NADA"));
    EXPECT_FALSE(f().ActualizarSeriales(QString::number(k), QStringLiteral("FV"), true, true));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning,
                                       QStringLiteral("Se Produjeron Advertencias al validar la existencia de los Artículos.")));
    GlobalC().ModoDesatendido = true;
    EXPECT_FALSE(f().ActualizarSeriales(QString::number(k), QStringLiteral("FV"), true, true));
    EXPECT_TRUE(GlobalC().MensajesDesatendido.contains(QStringLiteral("Lote No. NADA del Artículo LOTE1 Bodega B1 No Existe")));
}

TEST_F(Seriales, SerialRules)
{
    const int serie = articulo(QStringLiteral("SERIE1"), QStringLiteral("S"));
    // an empty piece between commas is skipped
    mover(QStringLiteral("FC"), serie, b1, 2, QStringLiteral("A,,B"), QDate(2026, 2, 1));
    EXPECT_EQ(saldos(serie), (QStringList{QStringLiteral("B1:A=1"), QStringLiteral("B1:B=1")}));
    // bought again while in stock
    mover(QStringLiteral("FC"), serie, b1, 1, QStringLiteral("A"), QDate(2026, 2, 2), false);
    EXPECT_TRUE(dialogs::warnings().lines().contains(
        QStringLiteral("Documento FC 012 :  Serial No. A del Artículo SERIE1 ya Existe en la Bodega B1")));
    // sold, then with GNOREPSEREXI a row at 0 does not count and the purchase brings it back to 1
    mover(QStringLiteral("FV"), serie, b1, 1, QStringLiteral("A"), QDate(2026, 2, 3));
    setSetting(QStringLiteral("GNOREPSEREXI"), QStringLiteral("S"));
    mover(QStringLiteral("FC"), serie, b1, 1, QStringLiteral("A"), QDate(2026, 2, 4));
    EXPECT_EQ(saldos(serie), (QStringList{QStringLiteral("B1:A=1"), QStringLiteral("B1:B=1")}));

    // goods back from an outgoing remission are accepted for a serial in stock
    const int rs = documento(QStringLiteral("RS"), QStringLiteral("90"), QDate(2026, 2, 5));
    const int lineaRs = linea(rs, serie, b1, 1, QStringLiteral("B"));
    ASSERT_TRUE(f().ActualizarSeriales(QString::number(rs), QStringLiteral("RS"), false, true));
    const int re = documento(QStringLiteral("RE"), QStringLiteral("91"), QDate(2026, 2, 6));
    linea(re, serie, b1, 1, QStringLiteral("B"), lineaRs);
    setSetting(QStringLiteral("GNOREPSEREXI"), QStringLiteral("N"));
    EXPECT_TRUE(f().ActualizarSeriales(QString::number(re), QStringLiteral("RE"), false, true));
    EXPECT_EQ(saldos(serie), (QStringList{QStringLiteral("B1:A=1"), QStringLiteral("B1:B=1")}));

    // an invoice line drawn from a remission is skipped; the same line in a return is applied
    const int fv = documento(QStringLiteral("FV"), QStringLiteral("92"), QDate(2026, 2, 7));
    linea(fv, serie, b1, 1, QStringLiteral("ZZ"), lineaRs);
    EXPECT_TRUE(f().ActualizarSeriales(QString::number(fv), QStringLiteral("FV"), false, true));
    const int dv = documento(QStringLiteral("DV"), QStringLiteral("93"), QDate(2026, 2, 7));
    linea(dv, serie, b1, 1, QStringLiteral("ZZ"), lineaRs);
    EXPECT_TRUE(f().ActualizarSeriales(QString::number(dv), QStringLiteral("DV"), false, true));
    EXPECT_TRUE(saldos(serie).contains(QStringLiteral("B1:ZZ=1")));
}

TEST_F(Seriales, PhoneLinesAndDecimals)
{
    const int serie = articulo(QStringLiteral("CEL"), QStringLiteral("S"));
    setSetting(QStringLiteral("GMANLINTEL"), QStringLiteral("S"));
    mover(QStringLiteral("FC"), serie, b1, 1, QStringLiteral("IMEI1;3001234567"), QDate(2026, 2, 1));
    EXPECT_EQ(filas(QStringLiteral("SELECT NROSERIAL, NUMCELULAR FROM SERIAL WHERE MATID = ?"), {serie}),
              (QList<QStringList>{{QStringLiteral("IMEI1"), QStringLiteral("3001234567")}}));
    mover(QStringLiteral("FV"), serie, b1, 1, QStringLiteral("IMEI1;3001234567"), QDate(2026, 2, 2));
    EXPECT_EQ(saldos(serie), QStringList{QStringLiteral("B1:IMEI1=0")});

    const int lote = articulo(QStringLiteral("GRANEL"), QStringLiteral("L"));
    mover(QStringLiteral("FC"), lote, b1, 1.23456, QStringLiteral("G1"), QDate(2026, 2, 1));
    mover(QStringLiteral("FV"), lote, b1, 0.00444, QStringLiteral("G1"), QDate(2026, 2, 2));
    EXPECT_EQ(saldos(lote), QStringList{QStringLiteral("B1:G1=1.23")});  // both decimal settings empty: 2 decimals
}

} // namespace

namespace {

TEST_F(Seriales, NotesOfATransferBetweenBranchesOnlyFindSerialsStillInStock)
{
    const int serie = articulo(QStringLiteral("SERIE1"), QStringLiteral("S"));
    // a serial sold out of B1 (balance 0) and a note of a posted branch transfer bringing it in again
    mover(QStringLiteral("FC"), serie, b1, 1, QStringLiteral("T1"), QDate(2026, 2, 1));
    mover(QStringLiteral("FV"), serie, b1, 1, QStringLiteral("T1"), QDate(2026, 2, 2));
    const int traslado = testsupport::insertar(QStringLiteral("TRASLA"), QStringLiteral("TRASLAID"),
                                               {QStringLiteral("CODPREFIJO"), QStringLiteral("NUMERO"), QStringLiteral("SUCID"),
                                                QStringLiteral("SUCFIN"), QStringLiteral("FECASENTAD")},
                                               {QStringLiteral("01"), QStringLiteral("50"), 2, 1, QDate(2026, 2, 3)})
                             .toInt();
    const int dt = testsupport::insertar(QStringLiteral("DETRASLA"), QStringLiteral("DETRASLAID"),
                                         {QStringLiteral("TRASLAID"), QStringLiteral("MATID")}, {traslado, serie})
                       .toInt();
    exec(QStringLiteral("INSERT INTO DETRASLASELF (DETRASLAID, SERIALES) VALUES (?, 'T1')"), {dt});
    const int ni = documento(QStringLiteral("NI"), QStringLiteral("50"), QDate(2026, 2, 3));
    linea(ni, serie, b1, 1, QStringLiteral("T1"));
    // the row at 0 does not count as existing: no "ya Existe", the balance comes back to 1
    EXPECT_TRUE(f().ActualizarSeriales(QString::number(ni), QStringLiteral("NI"), false, true));
    EXPECT_TRUE(f().TrasladoSucursales);
    EXPECT_EQ(saldos(serie), QStringList{QStringLiteral("B1:T1=1")});
}

} // namespace

namespace {

TEST_F(Seriales, SerialsKeptByTheDatabaseProcedure)
{
    setSetting(QStringLiteral("GACTSERIALESPROALM"), QStringLiteral("S"));
    const int serie = articulo(QStringLiteral("SERIE1"), QStringLiteral("S"));
    const int compra = mover(QStringLiteral("FC"), serie, b1, 2, QStringLiteral("P1, P2"), QDate(2026, 2, 1));
    mover(QStringLiteral("FV"), serie, b1, 1, QStringLiteral("P2"), QDate(2026, 2, 2));
    EXPECT_EQ(saldos(serie), (QStringList{QStringLiteral("B1:P1=1"), QStringLiteral("B1:P2=0")}));
    mover(QStringLiteral("FV"), serie, b1, 1, QStringLiteral("P9"), QDate(2026, 2, 3), false);
    EXPECT_TRUE(dialogs::warnings().lines().contains(QStringLiteral("Documento FV 013 :  Serial No. P9 del Artículo SERIE1 No Existe")));
    EXPECT_FALSE(f().ActualizarSeriales(QString::number(compra), QStringLiteral("FC"), false, false));  // P2 already sold
    EXPECT_TRUE(dialogs::warnings().lines().contains(QStringLiteral("En FC 011 el saldo del Serial No. P2 Artículo SERIE1 quedaria negativo")));
}

} // namespace
