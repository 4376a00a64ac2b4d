#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/ServicesFixture.h"

#include <functional>

namespace {

struct Linea {
    const char* cuenta;
    const char* tipocd;
    double valor;
    int tercero = 1;
    int area = 0;  // 0: none
    const char* tipdocum = "";
    const char* nrodocum = "";
    double niif = 0;
};

QVariant pucidGlobalCResumen(const QString& codigo)
{
    return GlobalC().ConsultarCampo(codigo, QStringLiteral("PLANCUENTAS"), QStringLiteral("PUCID"),
                                    QStringLiteral("CODIGO"));
}

QString crearVoucher(const std::vector<Linea>& lineas)
{
    static int numero = 0;
    db::Database& bd = DatosC().BDActual;
    db::Query q(&bd);
    q.setSql(QStringLiteral("INSERT INTO MOVI (SUCID, CODCOMP, CODPREFIJO, NUMERO, OBS, FECHA, PERIODO) "
                            "VALUES (1, \"CC\", \"01\", :N, \"COMPRA DE PRUEBA\", CURRENT_TIMESTAMP, \"03\") "
                            "RETURNING MOVID"));
    q.setParam(QStringLiteral("N"), QString::number(++numero));
    q.execute();
    const QString movid = q.field(0).asString();
    for (const Linea& l : lineas)
        bd.execute(QStringLiteral("INSERT INTO DEMOVI (MOVID, PUCID, TIPOCD, VALORTRA, TERID, CENID, FUENTERECID, "
                                  "AREADID, TIPDOCUM, NRODOCUM, VALORTRANIIF) VALUES (?, ?, ?, ?, ?, 1, 1, ?, ?, ?, ?)"),
                   {movid.toInt(), pucidGlobalCResumen(QLatin1String(l.cuenta)), QLatin1String(l.tipocd), l.valor, l.tercero,
                    l.area ? QVariant(l.area) : QVariant(), QLatin1String(l.tipdocum), QLatin1String(l.nrodocum), l.niif});
    return movid;
}

// The voucher's lines as "account D|C value third-party area doc sign remark", sorted, one a line.
std::string lineas(const QString& movid)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT P.CODIGO, D.TIPOCD, D.VALORTRA, D.TERID, D.AREADID, D.TIPDOCUM, D.NRODOCUM, "
                            "D.SIGNO, D.OBSTRA FROM DEMOVI D JOIN PLANCUENTAS P ON P.PUCID = D.PUCID "
                            "WHERE D.MOVID = :M"));
    q.setParam(QStringLiteral("M"), movid.toInt());
    QStringList r;
    for (q.open(); !q.eof(); q.next())
        r << QStringLiteral("%1 %2 %3 t%4 a%5 %6/%7 s%8 %9")
                 .arg(q.field(0).asString().trimmed(), q.field(1).asString(),
                      QString::number(q.field(2).asFloat(), 'f', 3), q.field(3).asString(),
                      q.field(4).asString(), q.field(5).asString().trimmed(), q.field(6).asString().trimmed(),
                      q.field(7).isNull() ? QStringLiteral("-") : q.field(7).asString(), q.field(8).asString())
                 .trimmed();
    r.sort();
    return r.join(QLatin1Char('\n')).toStdString();
}

std::string unir(QStringList esperado)
{
    esperado.sort();
    return esperado.join(QLatin1Char('\n')).toStdString();
}

} // namespace

class Resumen : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        connectCompany();
    }
};

TEST_F(Resumen, MergesLinesPerAccountAndAnalysisKeys)
{
    const int t3 = 3, t4 = 4;
    struct Caso {
        const char* nombre;
        std::vector<Linea> entrada;
        QStringList esperado;
    };
    const QString obs = QStringLiteral("COMPRA DE PRUEBA");
    const std::vector<Caso> casos = {
        {"net debit of one key",
         {{"110505.01", "D", 100}, {"110505.01", "D", 50}, {"110505.01", "D", 30}, {"110505.01", "C", 20}},
         {"110505.01 D 160.000 t1 a / s1 " + obs}},
        {"zero net is a credit of 0.00",
         {{"110505.01", "D", 100}, {"110505.01", "C", 100}},
         {"110505.01 C 0.000 t1 a / s-1 " + obs}},
        {"a single line is rewritten with the voucher's remark",
         {{"510506.01", "D", 12.345}},
         {"510506.01 D 12.350 t1 a / s1 " + obs}},
        {"areas and third parties keep lines apart; an empty area matches only empty areas",
         {{"510506.01", "D", 10, 1, 1}, {"510506.01", "D", 5, 1, 0}, {"510506.01", "D", 7, t3, 0},
          {"510506.01", "D", 1, 1, 0}},
         {"510506.01 D 10.000 t1 a1 / s1 " + obs, "510506.01 D 6.000 t1 a / s1 " + obs,
          "510506.01 D 7.000 t3 a / s1 " + obs}},
        {"third-party accounts merge only several lines of one third party",
         {{"130505.01", "D", 100, t3}, {"130505.01", "D", 10, t4}, {"130505.01", "C", 4, t4}},
         {"130505.01 D 100.000 t3 a / s1", "130505.01 D 6.000 t4 a / s1 " + obs}},
        {"withholding lines are never merged",
         {{"236540.01", "C", 2.5, t3}, {"236540.01", "C", 2.5, t3}},
         {"236540.01 C 2.500 t3 a / s-1", "236540.01 C 2.500 t3 a / s-1"}},
        {"memorandum accounts stay out of class 1",
         {{"8", "D", 10}, {"8", "D", 20}},
         {"8 D 10.000 t1 a / s1", "8 D 20.000 t1 a / s1"}},
        {"without the document setting the source document is dropped",
         {{"110505.01", "D", 10, 1, 0, "FV", "1"}, {"110505.01", "D", 20, 1, 0, "FV", "2"}},
         {"110505.01 D 30.000 t1 a / s1 " + obs}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString movid = crearVoucher(c.entrada);
        GlobalC().ResumirComprobante(movid, QString(), QStringLiteral("1"), QString());
        EXPECT_EQ(lineas(movid), unir(c.esperado));
    }
}

TEST_F(Resumen, ClassTwoMergesOnlyMemorandumAccounts)
{
    const QString movid = crearVoucher({{"8", "D", 10}, {"8", "D", 20}, {"110505.01", "D", 1}, {"110505.01", "D", 2}});
    GlobalC().ResumirComprobante(movid, QString(), QStringLiteral("2"), QString());
    EXPECT_EQ(lineas(movid), unir(QStringList({"110505.01 D 1.000 t1 a / s1", "110505.01 D 2.000 t1 a / s1",
                                          "8 D 30.000 t1 a / s1 COMPRA DE PRUEBA"})));
}

TEST_F(Resumen, DocumentSettingKeepsSourceDocuments)
{
    setSetting(QStringLiteral("GGENCOMRESCONXDOC"), QStringLiteral("S"));
    const QString obs = QStringLiteral(" s1 COMPRA DE PRUEBA");
    const std::vector<Linea> entrada = {{"110505.01", "D", 10, 1, 0, "FV", "1"},
                                        {"110505.01", "D", 20, 1, 0, "FV", "1"},
                                        {"110505.01", "D", 5, 1, 0, "FV", "2"}};
    QString movid = crearVoucher(entrada);
    GlobalC().ResumirComprobante(movid, QString(), QStringLiteral("1"), QString());
    EXPECT_EQ(lineas(movid), unir(QStringList({"110505.01 D 30.000 t1 a FV/1" + obs, "110505.01 D 5.000 t1 a FV/2" + obs})));

    // The caller's document names the merged lines.
    movid = crearVoucher({{"110505.01", "D", 10, 1, 0, "FC", "9"}, {"110505.01", "D", 20, 1, 0, "FC", "9"}});
    GlobalC().ResumirComprobante(movid, QStringLiteral("FC"), QStringLiteral("1"), QStringLiteral("9"));
    EXPECT_EQ(lineas(movid), unir(QStringList({"110505.01 D 30.000 t1 a FC/9" + obs})));
}

TEST_F(Resumen, WithoutThirdPartyMergesExpensesIntoThirdPartyOne)
{
    const QString movid = crearVoucher({{"510506.01", "D", 100, 3, 1}, {"510506.01", "D", 50, 4, 1},
                                        {"413595.01", "C", 30, 3}, {"413595.01", "C", 20, 3},
                                        {"130505.01", "D", 1, 3}, {"130505.01", "D", 2, 3}});
    GlobalC().ResumirComprobanteSinTercero(movid, QStringLiteral("FV"), QStringLiteral("77"));
    EXPECT_EQ(lineas(movid), unir(QStringList({"130505.01 D 1.000 t3 a / s1", "130505.01 D 2.000 t3 a / s1",
                                          "413595.01 C 30.000 t3 a / s-1", "413595.01 C 20.000 t3 a / s-1",
                                          "510506.01 D 150.000 t1 a1 FV/77 s-"})));
}

TEST_F(Resumen, PreviousYearDatabaseMergesEveryNonWithholdingAccountIgnoringAreas)
{
    TDatosC::Conectar(DatosC().BDAnterior, companyPath(), GlobalC().ClaveBD);
    const QString movid = crearVoucher({{"130505.01", "D", 100, 3, 1}, {"130505.01", "C", 40, 3, 0},
                                        {"130505.01", "D", 5, 4}, {"236540.01", "C", 1, 3}, {"236540.01", "C", 1, 3}});
    GlobalC().ResumirComprobanteAnterior(movid, QStringLiteral("FV"), QStringLiteral("5"));
    TDatosC::Desconectar(DatosC().BDAnterior);
    EXPECT_EQ(lineas(movid), unir(QStringList({"130505.01 D 5.000 t4 a FV/5 s-", "130505.01 D 60.000 t3 a FV/5 s-",
                                          "236540.01 C 1.000 t3 a / s-1", "236540.01 C 1.000 t3 a / s-1"})));
}

TEST_F(Resumen, BalancingMovesTheRoundedDifferenceIntoTheFirstLineOfTheShortSide)
{
    struct Caso {
        const char* nombre;
        std::vector<Linea> entrada;
        int clase;
        QStringList esperado;
    };
    const std::vector<Caso> casos = {
        // Lines are stored to the cent: 499.995 is 500.00, which balances, and nothing is added.
        {"half a cent on credits rounds the line",
         {{"110505.01", "D", 1000}, {"413595.01", "C", 500}, {"413595.01", "C", 499.995}},
         1,
         {"110505.01 D 1000.000 t1 a / s-", "413595.01 C 500.000 t1 a / s-", "413595.01 C 500.000 t1 a / s-"}},
        {"a cent short on credits goes to the first credit line",
         {{"110505.01", "D", 1000}, {"413595.01", "C", 500}, {"413595.01", "C", 499.985}},
         1,
         {"110505.01 D 1000.000 t1 a / s-", "413595.01 C 499.990 t1 a / s-", "413595.01 C 500.010 t1 a / s-"}},
        {"a cent short on debits goes to the first debit line",
         {{"110505.01", "D", 500}, {"110505.01", "D", 499.99}, {"413595.01", "C", 1000}},
         1,
         {"110505.01 D 499.990 t1 a / s-", "110505.01 D 500.010 t1 a / s-", "413595.01 C 1000.000 t1 a / s-"}},
        {"no limit on the difference",
         {{"110505.01", "D", 100}, {"413595.01", "C", 40}},
         1,
         {"110505.01 D 100.000 t1 a / s-", "413595.01 C 100.000 t1 a / s-"}},
        {"balanced within the class filter: memorandum lines do not count",
         {{"110505.01", "D", 100}, {"413595.01", "C", 100}, {"8", "D", 7}},
         1,
         {"110505.01 D 100.000 t1 a / s-", "413595.01 C 100.000 t1 a / s-", "8 D 7.000 t1 a / s-"}},
        {"short side without lines in the filter changes nothing",
         {{"8", "D", 7}, {"110505.01", "C", 7}},
         2,
         {"110505.01 C 7.000 t1 a / s-", "8 D 7.000 t1 a / s-"}},
        {"less than half a cent is no difference",
         {{"110505.01", "D", 100.004}, {"413595.01", "C", 100}},
         3,
         {"110505.01 D 100.000 t1 a / s-", "413595.01 C 100.000 t1 a / s-"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString movid = crearVoucher(c.entrada);
        GlobalC().CuadrarComprobante(movid, c.clase);
        EXPECT_EQ(lineas(movid), unir(c.esperado));
    }
}

// Merged lines carry the NIIF books too: a summarised voucher stays NIIF-balanced.
TEST_F(Resumen, MergedLinesCarryTheNiifNet)
{
    struct Caso {
        const char* nombre;
        std::vector<Linea> entrada;
        const char* tipocd;
        double valor, niif;
    };
    const std::vector<Caso> casos = {
        {"both books net on the same side",
         {{"110505.01", "D", 100, 1, 0, "", "", 110}, {"110505.01", "C", 40, 1, 0, "", "", 30}}, "D", 60, 80},
        {"NIIF net on the other side is carried negative",
         {{"110505.01", "D", 100, 1, 0, "", "", 10}, {"110505.01", "C", 40, 1, 0, "", "", 30}}, "D", 60, -20},
        {"local values cancel: the NIIF net gives the side",
         {{"110505.01", "D", 100, 1, 0, "", "", 100}, {"110505.01", "C", 100, 1, 0, "", "", 50}}, "D", 0, 50},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString movid = crearVoucher(c.entrada);
        GlobalC().ResumirComprobante(movid, QString(), QStringLiteral("1"), QString());
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("SELECT TIPOCD, VALORTRA, VALORTRANIIF, COUNT(*) OVER () FROM DEMOVI WHERE MOVID = :M"));
        q.setParam(QStringLiteral("M"), movid.toInt());
        q.open();
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q.field(0).asString(), QLatin1String(c.tipocd));
        EXPECT_EQ(q.field(1).asFloat(), c.valor);
        EXPECT_EQ(q.field(2).asFloat(), c.niif);
        EXPECT_EQ(q.field(3).asInteger(), 1);
    }
}

// With the document setting, a caller's pair replaces the group's own lines: no merged line is left
// beside the lines it merged, whatever pair those lines carried.
TEST_F(Resumen, CallersDocumentReplacesTheGroupsLines)
{
    setSetting(QStringLiteral("GGENCOMRESCONXDOC"), QStringLiteral("S"));
    const QString movid = crearVoucher({{"110505.01", "D", 10, 1, 0, "FV", "9"}, {"110505.01", "D", 20, 1, 0, "FV", "9"},
                                        {"413595.01", "C", 30, 1, 0, "", ""}});
    GlobalC().ResumirComprobante(movid, QStringLiteral("FC"), QStringLiteral("1"), QStringLiteral("7"));
    const QString obs = QStringLiteral(" COMPRA DE PRUEBA");
    EXPECT_EQ(lineas(movid), unir(QStringList({"110505.01 D 30.000 t1 a FC/7 s1" + obs, "413595.01 C 30.000 t1 a FC/7 s-1" + obs})));
}
