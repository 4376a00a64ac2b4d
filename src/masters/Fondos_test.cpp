#include "masters/Fondos.h"

#include "db/Database.h"
#include "masters/Masters.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "support/ServicesFixture.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <cmath>

namespace {

using namespace testsupport;

TEST(FondosCuotas, InstalmentDatesKeepTheDayOrTakeTheMonthsLast)
{
    const struct {
        QDate desde;
        int n;
        QDate esperada;
    } casos[] = {
        {QDate(2025, 1, 31), 0, QDate(2025, 1, 31)},  {QDate(2025, 1, 31), 1, QDate(2025, 2, 28)},
        {QDate(2025, 1, 31), 13, QDate(2026, 2, 28)}, {QDate(2024, 1, 31), 1, QDate(2024, 2, 29)},
        {QDate(2024, 11, 15), 3, QDate(2025, 2, 15)}, {QDate(2025, 3, 31), 1, QDate(2025, 4, 30)},
        {QDate(2025, 12, 10), 1, QDate(2026, 1, 10)},
    };
    for (const auto& c : casos)
        EXPECT_EQ(masters::FechaCuota(c.n, c.desde), c.esperada) << c.desde.toString().toStdString() << " + " << c.n;
}

TEST(FondosCuotas, PresentValuesGrowToTheAmountAndAccrualsAddUp)
{
    const masters::CalculoFondo c = masters::CalcularCuotas(1000000, 12, 12, QDate(2025, 1, 1));
    EXPECT_EQ(c.fecpago, QDate(2026, 1, 1));
    EXPECT_NEAR(c.valcausar, 892857.14, 0.005);
    ASSERT_EQ(c.cuotas.size(), 12);
    EXPECT_EQ(c.cuotas.front().fecha, QDate(2025, 2, 1));
    EXPECT_DOUBLE_EQ(c.cuotas.back().valor, 1000000.00);
    double suma = 0;
    for (int i = 0; i < c.cuotas.size(); ++i) {
        suma += c.cuotas[i].causar;
        if (i > 0)
            EXPECT_GT(c.cuotas[i].valor, c.cuotas[i - 1].valor);
        EXPECT_DOUBLE_EQ(c.cuotas[i].valor * 100, std::round(c.cuotas[i].valor * 100));
    }
    EXPECT_NEAR(suma, 1000000 - 892857.14, 0.06);

    // Rate 0: nothing to discount. No instalments: paid on the projection's date.
    const masters::CalculoFondo cero = masters::CalcularCuotas(500000, 0, 3, QDate(2025, 1, 31));
    EXPECT_DOUBLE_EQ(cero.valcausar, 500000);
    for (const auto& l : cero.cuotas) {
        EXPECT_DOUBLE_EQ(l.valor, 500000);
        EXPECT_DOUBLE_EQ(l.causar, 0);
    }
    const masters::CalculoFondo sin = masters::CalcularCuotas(500000, 12, 0, QDate(2025, 1, 31));
    EXPECT_EQ(sin.fecpago, QDate(2025, 1, 31));
    EXPECT_DOUBLE_EQ(sin.valcausar, 500000);
    EXPECT_TRUE(sin.cuotas.isEmpty());
}

class FondosDb : public ServicesFixture {
protected:
    void SetUp() override
    {
        masters::registrar();
        ServicesFixture::SetUp();
        connectCompany();
        loginAs(QStringLiteral("ADMIN"));
        GlobalC().SucursalActual = 1;
        GlobalC().AnoFiscal = 2025;
    }
    static QVariant cuenta(const char* codigo)
    {
        return valor(QStringLiteral("SELECT PUCID FROM PLANCUENTAS WHERE CODIGO = :P0"), {QLatin1String(codigo)});
    }
    int fondo(const QString& numero, const QDate& fecha, int cuotas = 3, double valor_ = 1000)
    {
        const QVariant terid = valor(QStringLiteral("SELECT MIN(TERID) FROM TERCEROS"));
        return insertar(QStringLiteral("FONDOS"), QStringLiteral("FONDOID"),
                        {QStringLiteral("CODCOMP"), QStringLiteral("CODPREFIJO"), QStringLiteral("NUMERO"),
                         QStringLiteral("FECHA"), QStringLiteral("CUOTAS"), QStringLiteral("TASA"), QStringLiteral("VALOR"),
                         QStringLiteral("TERID"), QStringLiteral("PERIODO"), QStringLiteral("SUCID"), QStringLiteral("CTAD"),
                         QStringLiteral("CTAC"), QStringLiteral("OBSERV")},
                        {QStringLiteral("CG"), QStringLiteral("00"), numero, fecha.startOfDay(), cuotas, 0.0, valor_, terid,
                         QStringLiteral("%1").arg(fecha.month(), 2, 10, QLatin1Char('0')), 1, cuenta("510506.01"),
                         cuenta("220505.01"), QStringLiteral("PRUEBA")})
            .toInt();
    }
    static int lineas(int fondoid)
    {
        return valor(QStringLiteral("SELECT COUNT(*) FROM DEFONDOS WHERE FONDOID = :P0"), {fondoid}).toInt();
    }
    static bool asentado(int fondoid)
    {
        return !valor(QStringLiteral("SELECT FECASENTAD FROM FONDOS WHERE FONDOID = :P0"), {fondoid}).isNull();
    }
    static int vouchers()
    {
        return valor(QStringLiteral("SELECT COUNT(*) FROM MOVI WHERE CODCOMP = 'CG'")).toInt();
    }
    // Sum of a line column by account and side of the projection's voucher.
    static double suma(int fondoid, const char* columna, const char* tipo, const char* codigo)
    {
        return valor(QStringLiteral("SELECT COALESCE(SUM(d.%1), 0) FROM DEMOVI d JOIN FONDOS f ON f.MOVID = d.MOVID "
                                    "JOIN PLANCUENTAS p ON p.PUCID = d.PUCID WHERE f.FONDOID = :P0 AND d.TIPOCD = :P1 "
                                    "AND p.CODIGO = :P2")
                         .arg(QLatin1String(columna)),
                     {fondoid, QLatin1String(tipo), QLatin1String(codigo)})
            .toDouble();
    }
};

} // namespace

TEST_F(FondosDb, CalculationReplacesTheLinesAndAPostedProjectionRefusesIt)
{
    const int id = fondo(QStringLiteral("1"), QDate(2025, 1, 31), 13);
    EXPECT_EQ(masters::CalcularFondo(DatosC().BDActual, id), masters::ResultadoCalculo::Calculado);
    EXPECT_EQ(masters::CalcularFondo(DatosC().BDActual, id), masters::ResultadoCalculo::Calculado);
    EXPECT_EQ(lineas(id), 13);
    EXPECT_EQ(valor(QStringLiteral("SELECT FECPAGO FROM FONDOS WHERE FONDOID = :P0"), {id}).toDateTime().date(),
              QDate(2026, 2, 28));
    const int sin = fondo(QStringLiteral("2"), QDate(2025, 1, 31), 0);
    masters::CalcularFondo(DatosC().BDActual, sin);
    EXPECT_EQ(lineas(sin), 0);
    EXPECT_FALSE(masters::AsentarProyeccion(sin, false));
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("Fondo no tiene Detalles")));

    DatosC().BDActual.execute(QStringLiteral("UPDATE FONDOS SET FECASENTAD = CURRENT_TIMESTAMP, CUOTAS = 2 WHERE FONDOID = ?"), {id});
    EXPECT_EQ(masters::CalcularFondo(DatosC().BDActual, id), masters::ResultadoCalculo::Asentada);
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("Fondo Asentado. No puede Calcular Fondos.")));
    EXPECT_EQ(lineas(id), 13);
}

TEST_F(FondosDb, PostsAndReversesWithLocalAndNiifLines)
{
    for (const bool local : {true, false}) {
        SCOPED_TRACE(local ? "GLOCALNIIF S" : "GLOCALNIIF N");
        GlobalC().NIIFLocal = local;
        const int id = fondo(local ? QStringLiteral("10") : QStringLiteral("11"), QDate(2025, 5, 10), 3, 1000);
        masters::CalcularFondo(DatosC().BDActual, id);
        ASSERT_TRUE(masters::AsentarProyeccion(id, false)) << dialogs().dump().toStdString();
        EXPECT_TRUE(asentado(id));
        EXPECT_DOUBLE_EQ(suma(id, "VALORTRA", "D", "510506.01"), local ? 1000 : 0);
        EXPECT_DOUBLE_EQ(suma(id, "VALORTRA", "C", "220505.01"), local ? 1000 : 0);
        EXPECT_DOUBLE_EQ(suma(id, "VALORTRANIIF", "D", local ? "220505.01" : "510506.01"), 1000);
        EXPECT_DOUBLE_EQ(suma(id, "VALORTRANIIF", "C", local ? "510506.01" : "220505.01"), 1000);
        EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT m.TOTDB FROM MOVI m JOIN FONDOS f ON f.MOVID = m.MOVID WHERE "
                                              "f.FONDOID = :P0"),
                               {id})
                             .toDouble(),
                         local ? 1000 : 0);
        // Posting twice changes nothing.
        EXPECT_FALSE(masters::AsentarProyeccion(id, true));
        EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("Fondo YA ASENTADO!!!")));

        ASSERT_TRUE(masters::ReversarProyeccion(id, true)) << dialogs().dump().toStdString();
        EXPECT_FALSE(asentado(id));
        EXPECT_EQ(vouchers(), 0);
        dialogs().clear();
    }
}

TEST_F(FondosDb, VetoLockAndDuplicateVoucherLeaveNothing)
{
    const int id = fondo(QStringLiteral("20"), QDate(2025, 5, 10));
    masters::CalcularFondo(DatosC().BDActual, id);
    db::Database& bd = DatosC().BDActual;

    bd.execute(QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT, CONCEPTO, CONSCRIPT) VALUES (?, ?, ?)"),
               {QStringLiteral("ASEN_FONDO"), QStringLiteral("prueba"), QStringLiteral("begin KVR_GE_Retorna('N'); end.")});
    EXPECT_FALSE(masters::AsentarProyeccion(id, false));
    EXPECT_FALSE(bd.inTransaction());
    bd.execute(QStringLiteral("DELETE FROM SCRIPTS"));

    bd.execute(QStringLiteral("UPDATE SUCURSAL SET PERBLOQINV = '06' WHERE SUCID = 1"));
    EXPECT_FALSE(masters::AsentarProyeccion(id, false));
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("Periodo bloqueado. No puede asentar el Fondo!!!")));
    bd.execute(QStringLiteral("UPDATE SUCURSAL SET PERBLOQINV = '00' WHERE SUCID = 1"));

    insertar(QStringLiteral("MOVI"), QStringLiteral("MOVID"),
             {QStringLiteral("SUCID"), QStringLiteral("CODCOMP"), QStringLiteral("CODPREFIJO"), QStringLiteral("NUMERO"),
              QStringLiteral("FECHA"), QStringLiteral("PERIODO")},
             {1, QStringLiteral("CG"), QStringLiteral("00"), QStringLiteral("20"), QDate(2025, 5, 1).startOfDay(),
              QStringLiteral("05")});
    EXPECT_FALSE(masters::AsentarProyeccion(id, false));
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("Comprobante de Contabilidad Ya Existe.")));
    EXPECT_FALSE(bd.inTransaction());
    EXPECT_FALSE(asentado(id));
    EXPECT_EQ(vouchers(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DEMOVI d JOIN MOVI m ON m.MOVID = d.MOVID WHERE m.CODCOMP = 'CG'")).toInt(), 0);

    // A date after today asks; No posts nothing.
    const int futuro = fondo(QStringLiteral("21"), QDate::currentDate().addDays(1));
    masters::CalcularFondo(bd, futuro);
    dialogs().answerConfirm(false, QStringLiteral("La Fecha del Fondo es mayor a la Fecha Actual"));
    EXPECT_FALSE(masters::AsentarProyeccion(futuro, false));
    EXPECT_FALSE(asentado(futuro));
}
