#include "services/U_GlobalC_Recalcular.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/ServicesFixture.h"

#include "db/Query.h"
#include "dialogs/Warnings.h"

#include <QDate>

using dialogs::Kind;
using testsupport::insertar;
using testsupport::valor;

namespace {

struct RcLinea {
    QString cuenta;  // account code
    char tipo;       // 'D' or 'C'
    double monto;
    int cenid = 1;
    int terid = 1;
};

} // namespace

class Recalcular : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        connectCompany();
        TGlobalC& g = GlobalC();
        g.NombreUsuario = QStringLiteral("ADMIN");
        g.AnoFiscal = 2026;
        g.SucursalActual = 1;
        cc2 = insertar(QStringLiteral("CENTROS"), QStringLiteral("CENID"), {QStringLiteral("NRO"), QStringLiteral("DESCRIP")},
                       {QStringLiteral("RC2"), QStringLiteral("CENTRO DOS")}).toInt();
        ter2 = valor(QStringLiteral("SELECT MAX(TERID) FROM TERCEROS")).toInt();
    }

    QString pucid(const QString& codigo)
    {
        const QVariant v = valor(QStringLiteral("SELECT PUCID FROM PLANCUENTAS WHERE CODIGO = :P0"), {codigo});
        if (!v.isNull())
            return v.toString();
        // the parents first, so the chart stays whole
        QString padre = codigo.contains(QLatin1Char('.')) ? codigo.section(QLatin1Char('.'), 0, 0)
                                                          : codigo.left(codigo.size() <= 2 ? codigo.size() - 1
                                                                                           : codigo.size() - 2);
        if (!padre.isEmpty())
            pucid(padre);
        return insertar(QStringLiteral("PLANCUENTAS"), QStringLiteral("PUCID"),
                        {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"), QStringLiteral("MANEJATERC")},
                        {codigo, QStringLiteral("CUENTA ") + codigo, QStringLiteral("N")});
    }

    // A voucher of branch 1 with its lines; posted unless told otherwise.
    QString comprobante(const QString& numero, const QDate& fecha, const QString& periodo, const QList<RcLinea>& lineas,
                        bool asentado = true)
    {
        const QString movid = insertar(
            QStringLiteral("MOVI"), QStringLiteral("MOVID"),
            {QStringLiteral("SUCID"), QStringLiteral("CODCOMP"), QStringLiteral("CODPREFIJO"), QStringLiteral("NUMERO"),
             QStringLiteral("FECHA"), QStringLiteral("PERIODO"), QStringLiteral("AREADID"), QStringLiteral("FECASENT")},
            {1, QStringLiteral("CC"), QStringLiteral("00"), numero, fecha.startOfDay(), periodo, 1,
             asentado ? QVariant(fecha.startOfDay()) : QVariant()});
        for (const RcLinea& l : lineas)
            insertar(QStringLiteral("DEMOVI"), QStringLiteral("DMVID"),
                     {QStringLiteral("MOVID"), QStringLiteral("PUCID"), QStringLiteral("TIPOCD"), QStringLiteral("VALORTRA"),
                      QStringLiteral("CENID"), QStringLiteral("TERID"), QStringLiteral("AREADID")},
                     {movid.toInt(), pucid(l.cuenta).toInt(), QString(QLatin1Char(l.tipo)), l.monto, l.cenid, l.terid, 1});
        return movid;
    }

    // One amount column of the SALCUENTAS row of that account (sum over rows matching the ids given).
    double saldo(const QString& codigo, const QString& columna, int cenid = -1, int terid = -1)
    {
        QString sql = QStringLiteral("SELECT SUM(S.%1) FROM SALCUENTAS S JOIN PLANCUENTAS P ON P.PUCID = S.PUCID "
                                     "WHERE P.CODIGO = :P0").arg(columna);
        if (cenid >= 0)
            sql += QStringLiteral(" AND S.CENID = %1").arg(cenid);
        if (terid >= 0)
            sql += QStringLiteral(" AND S.TERID = %1").arg(terid);
        return valor(sql, {codigo}).toDouble();
    }

    int filas(const QString& codigo)
    {
        return valor(QStringLiteral("SELECT COUNT(*) FROM SALCUENTAS S JOIN PLANCUENTAS P ON P.PUCID = S.PUCID "
                                    "WHERE P.CODIGO = :P0"), {codigo}).toInt();
    }

    bool asentado(const QString& movid)
    {
        return !valor(QStringLiteral("SELECT FECASENT FROM MOVI WHERE MOVID = :P0"), {movid.toInt()}).isNull();
    }

    QStringList advertencias() { return dialogs::warnings().lines(); }

    void correr()
    {
        dialogs().answerConfirm(true, QStringLiteral("Recalcular Contabilidad"));
        recalculo::RecalcularContabilidad();
        dialogs().verifyAllAnswered();
    }

    int cc2 = 0, ter2 = 0;
};

TEST_F(Recalcular, NoDejaNadaCambiadoSinConfirmar)
{
    comprobante(QStringLiteral("1"), QDate(2026, 3, 15), QStringLiteral("02"), {{"110505.01", 'D', 10}, {"220505.01", 'C', 10}});
    dialogs().answerConfirm(false);
    recalculo::RecalcularContabilidad();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM SALCUENTAS")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT PERIODO FROM MOVI WHERE NUMERO = '1'")).toString(), QStringLiteral("02"));
}

TEST_F(Recalcular, ReconstruyeSaldosDeAuxiliaresYMayores)
{
    // a third-party account and one without; periods 00, 01, 02 and the closing 13
    DatosC().BDActual.execute(QStringLiteral("UPDATE PLANCUENTAS SET MANEJATERC = 'S' WHERE CODIGO = '130505.01'"));
    comprobante(QStringLiteral("1"), QDate(2026, 1, 1), QStringLiteral("00"),
                {{"110505.01", 'D', 1000, cc2}, {"130505.01", 'C', 1000, 1, ter2}});
    comprobante(QStringLiteral("2"), QDate(2026, 1, 10), QStringLiteral("01"),
                {{"110505.01", 'D', 250.25, cc2}, {"410505.01", 'C', 250.25, cc2}});
    comprobante(QStringLiteral("3"), QDate(2026, 2, 10), QStringLiteral("02"),
                {{"110505.01", 'C', 50, 1}, {"130505.01", 'D', 50, 1, 1}});
    comprobante(QStringLiteral("4"), QDate(2026, 12, 31), QStringLiteral("13"),
                {{"110505.01", 'D', 7, 1}, {"410505.01", 'C', 7, 1}});
    comprobante(QStringLiteral("5"), QDate(2026, 2, 11), QStringLiteral("02"),
                {{"110505.01", 'D', 999, 1}, {"410505.01", 'C', 999, 1}}, false);
    // a row left by an earlier run disappears
    insertar(QStringLiteral("SALCUENTAS"), QStringLiteral("PUCID"),
             {QStringLiteral("SUCID"), QStringLiteral("AREADID"), QStringLiteral("CENID"), QStringLiteral("TERID"),
              QStringLiteral("PUCID"), QStringLiteral("TOTDB05")},
             {1, 1, 1, 1, pucid(QStringLiteral("110505.01")).toInt(), 123});

    correr();

    EXPECT_TRUE(dialogs().shownExactly(Kind::Information, QStringLiteral("Proceso de Recalculo Finalizado")));
    // classes 1 to 3 on cost centre 1 without GMANBALXCC; class 4 keeps the line's
    EXPECT_EQ(filas(QStringLiteral("110505.01")), 1);
    EXPECT_DOUBLE_EQ(saldo(QStringLiteral("110505.01"), QStringLiteral("TOTDB00"), 1), 1000);
    EXPECT_DOUBLE_EQ(saldo(QStringLiteral("110505.01"), QStringLiteral("TOTDB01"), 1), 250.25);
    EXPECT_DOUBLE_EQ(saldo(QStringLiteral("110505.01"), QStringLiteral("TOTCR02"), 1), 50);
    EXPECT_DOUBLE_EQ(saldo(QStringLiteral("110505.01"), QStringLiteral("TOTDB13"), 1), 7);
    EXPECT_DOUBLE_EQ(saldo(QStringLiteral("110505.01"), QStringLiteral("TOTDB05")), 0);
    EXPECT_DOUBLE_EQ(saldo(QStringLiteral("110505.01"), QStringLiteral("SALAN00")), 0);
    EXPECT_DOUBLE_EQ(saldo(QStringLiteral("110505.01"), QStringLiteral("SALAN02")), 1250.25);
    EXPECT_DOUBLE_EQ(saldo(QStringLiteral("110505.01"), QStringLiteral("SALAN03")), 1200.25);
    EXPECT_DOUBLE_EQ(saldo(QStringLiteral("110505.01"), QStringLiteral("SALAN13")), 1200.25);
    EXPECT_DOUBLE_EQ(saldo(QStringLiteral("410505.01"), QStringLiteral("TOTCR01"), cc2), 250.25);
    EXPECT_DOUBLE_EQ(saldo(QStringLiteral("410505.01"), QStringLiteral("TOTCR13"), 1), 7);
    // one row per third party where the account keeps them
    EXPECT_EQ(filas(QStringLiteral("130505.01")), 2);
    EXPECT_DOUBLE_EQ(saldo(QStringLiteral("130505.01"), QStringLiteral("TOTCR00"), 1, ter2), 1000);
    EXPECT_DOUBLE_EQ(saldo(QStringLiteral("130505.01"), QStringLiteral("TOTDB02"), 1, 1), 50);
    // majors: auxiliary rows summed with third party 1, never counted twice
    EXPECT_DOUBLE_EQ(saldo(QStringLiteral("1"), QStringLiteral("SALAN13")), 250.25);
    for (const char* mayor : {"11", "1105", "110505"}) {
        EXPECT_EQ(filas(QLatin1String(mayor)), 1) << mayor;
        EXPECT_DOUBLE_EQ(saldo(QLatin1String(mayor), QStringLiteral("SALAN13")), 1200.25) << mayor;
    }
    EXPECT_DOUBLE_EQ(saldo(QStringLiteral("1"), QStringLiteral("TOTCR00"), 1, 1), 1000);
    EXPECT_DOUBLE_EQ(saldo(QStringLiteral("13"), QStringLiteral("SALAN03"), 1, 1), -950);
    EXPECT_DOUBLE_EQ(saldo(QStringLiteral("4"), QStringLiteral("TOTCR01"), cc2, 1), 250.25);
    // a major without posted auxiliary movement gets no row
    EXPECT_EQ(filas(QStringLiteral("2")), 0);
    EXPECT_GE(testsupport::auditorias(QStringLiteral("Recalcular Contabilidad")), 1);
}

TEST_F(Recalcular, CentrosDeBalanceConGMANBALXCC)
{
    setSetting(QStringLiteral("GMANBALXCC"), QStringLiteral("S"));
    comprobante(QStringLiteral("1"), QDate(2026, 1, 10), QStringLiteral("01"),
                {{"110505.01", 'D', 80, cc2}, {"410505.01", 'C', 80, cc2}});
    correr();
    EXPECT_DOUBLE_EQ(saldo(QStringLiteral("110505.01"), QStringLiteral("TOTDB01"), cc2), 80);
    EXPECT_DOUBLE_EQ(saldo(QStringLiteral("110505.01"), QStringLiteral("TOTDB01"), 1), 0);
}

TEST_F(Recalcular, RevisaComprobantesYPeriodos)
{
    const QString bien = comprobante(QStringLiteral("10"), QDate(2026, 3, 15), QStringLiteral("02"),
                                     {{"110505.01", 'D', 100.004}, {"410505.01", 'C', 100}});
    const QString cierre = comprobante(QStringLiteral("11"), QDate(2026, 3, 15), QStringLiteral("13"),
                                       {{"110505.01", 'D', 5}, {"410505.01", 'C', 5}});
    const QString desbalanceado = comprobante(QStringLiteral("12"), QDate(2026, 3, 16), QStringLiteral("03"),
                                              {{"110505.01", 'D', 100.005}, {"410505.01", 'C', 100}});
    const QString memorando = comprobante(QStringLiteral("13"), QDate(2026, 3, 16), QStringLiteral("03"),
                                          {{"110505.01", 'D', 30}, {"810505.01", 'C', 30}, {"910505.01", 'D', 5},
                                           {"410505.01", 'C', 5}});
    const QString mayores = comprobante(QStringLiteral("14"), QDate(2026, 3, 17), QStringLiteral("03"),
                                        {{"1105", 'D', 9}, {"4105", 'C', 9}});
    const QString noviembre = comprobante(QStringLiteral("16"), QDate(2026, 11, 2), QStringLiteral("01"),
                                          {{"110505.01", 'D', 3}, {"410505.01", 'C', 3}});
    const QString otroAno = comprobante(QStringLiteral("15"), QDate(2025, 6, 1), QStringLiteral("06"),
                                        {{"110505.01", 'D', 40}, {"410505.01", 'C', 40}});

    correr();

    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral(
        "Se Produjeron Advertencias o Inconsistencias al Recalcular Contabilidad.")));
    const QString nombre = valor(QStringLiteral("SELECT NOMSUC FROM SUCURSAL WHERE SUCID = 1")).toString().trimmed();
    const QStringList log = advertencias();
    EXPECT_EQ(log.value(0), QStringLiteral("Resultados de Recalcular Contabilidad:"));
    EXPECT_TRUE(asentado(bien));
    EXPECT_FALSE(asentado(desbalanceado));
    EXPECT_TRUE(log.contains(QStringLiteral("COMPROBANTE CC 00 12 DESBALANCEADO!!!  SUCURSAL ") + nombre)) << log.join('\n').toStdString();
    EXPECT_FALSE(asentado(memorando));
    EXPECT_EQ(log.count(QStringLiteral("COMPROBANTE CC 00 13 DESBALANCEADO EN CUENTAS DE BALANCE!!!  SUCURSAL ") + nombre), 1);
    EXPECT_FALSE(log.contains(QStringLiteral("COMPROBANTE CC 00 13 DESBALANCEADO!!!  SUCURSAL ") + nombre));
    EXPECT_FALSE(asentado(mayores));
    EXPECT_EQ(log.count(QStringLiteral("COMPROBANTE CC 00 14 TIENE ASIENTOS CON CUENTAS MAYORES!!!  SUCURSAL ") + nombre), 2);
    EXPECT_TRUE(asentado(otroAno));
    EXPECT_TRUE(log.contains(QStringLiteral("COMPROBANTE CC 00 15 PERTENECE A OTRO AÑOS FISCAL!!!  SUCURSAL ") + nombre));
    // periods follow the date, except the closing; the other year's voucher still enters the balances
    EXPECT_EQ(valor(QStringLiteral("SELECT PERIODO FROM MOVI WHERE MOVID = :P0"), {bien.toInt()}).toString(), QStringLiteral("03"));
    EXPECT_EQ(valor(QStringLiteral("SELECT PERIODO FROM MOVI WHERE MOVID = :P0"), {cierre.toInt()}).toString(), QStringLiteral("13"));
    EXPECT_EQ(valor(QStringLiteral("SELECT PERIODO FROM MOVI WHERE MOVID = :P0"), {noviembre.toInt()}).toString(), QStringLiteral("11"));
    EXPECT_NEAR(saldo(QStringLiteral("110505.01"), QStringLiteral("TOTDB03")), 100, 1e-9);
    EXPECT_NEAR(saldo(QStringLiteral("110505.01"), QStringLiteral("TOTDB06")), 40, 1e-9);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DEMOVI WHERE SIGNO IS NULL")).toInt(), 0);
}

TEST_F(Recalcular, CuentaSinPadreSeInforma)
{
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO PLANCUENTAS (CODIGO, NOMBRE) VALUES ('7705', 'X')"));
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO PLANCUENTAS (CODIGO, NOMBRE) VALUES ('770505.01', 'X')"));
    correr();
    const QStringList log = advertencias();
    EXPECT_EQ(log.count(QStringLiteral("LA CUENTA 77 NO EXISTE ")), 2);
    EXPECT_EQ(log.count(QStringLiteral("LA CUENTA 770505 NO EXISTE ")), 1);
}

TEST_F(Recalcular, FallaEnReconstruccionDejaLoAnteriorSalvoPeriodos)
{
    comprobante(QStringLiteral("1"), QDate(2026, 3, 15), QStringLiteral("03"),
                {{"110505.01", 'D', 10}, {"410505.01", 'C', 10}});
    const QString movid = comprobante(QStringLiteral("2"), QDate(2026, 3, 15), QStringLiteral("02"),
                                      {{"110505.01", 'D', 10.5}, {"410505.01", 'C', 10}});
    insertar(QStringLiteral("SALCUENTAS"), QStringLiteral("PUCID"),
             {QStringLiteral("SUCID"), QStringLiteral("AREADID"), QStringLiteral("CENID"), QStringLiteral("TERID"),
              QStringLiteral("PUCID"), QStringLiteral("TOTDB05")},
             {1, 1, 1, 1, pucid(QStringLiteral("510506.01")).toInt(), 123});
    db::Database& bd = DatosC().BDActual;
    bd.execute(QStringLiteral("CREATE EXCEPTION E_RC_PRUEBA 'saldo rechazado'"));
    bd.execute(QStringLiteral("CREATE TRIGGER RC_PRUEBA FOR SALCUENTAS ACTIVE BEFORE INSERT AS "
                              "BEGIN EXCEPTION E_RC_PRUEBA; END"));
    correr();
    EXPECT_TRUE(dialogs().shown(Kind::Error, QStringLiteral("Aborta Transaccion ")));
    EXPECT_TRUE(dialogs().shown(Kind::Error, QStringLiteral("saldo rechazado")));
    EXPECT_TRUE(dialogs().shown(Kind::Warning, QStringLiteral("Se Produjeron Advertencias")));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM SALCUENTAS")).toInt(), 1);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT TOTDB05 FROM SALCUENTAS")).toDouble(), 123);
    EXPECT_TRUE(asentado(movid));  // the unposting is undone
    EXPECT_EQ(valor(QStringLiteral("SELECT PERIODO FROM MOVI WHERE MOVID = :P0"), {movid.toInt()}).toString(),
              QStringLiteral("03"));
}

TEST_F(Recalcular, MayorizaPresupuestoDeLaSucursal)
{
    for (const bool porArea : {true, false}) {
        SCOPED_TRACE(porArea ? "por area" : "por centro");
        setSetting(QStringLiteral("GTIPOPRESU"), porArea ? QStringLiteral("1") : QStringLiteral("0"));
        db::Database& bd = DatosC().BDActual;
        bd.execute(QStringLiteral("DELETE FROM PRESUPUESTO"));
        const int otro = porArea ? 1 : cc2;  // the area or cost centre the budget is kept by
        const QStringList cols{QStringLiteral("PUCID"), QStringLiteral("SUCID"), QStringLiteral("AREADID"),
                               QStringLiteral("CENID"), QStringLiteral("PRDB01"), QStringLiteral("PRCR12")};
        auto fila = [&](const QString& codigo, int suc, double db, double cr) {
            insertar(QStringLiteral("PRESUPUESTO"), QStringLiteral("PRESUPUESTOID"), cols,
                     {pucid(codigo).toInt(), suc, porArea ? otro : 1, porArea ? 1 : otro, db, cr});
        };
        fila(QStringLiteral("410505.01"), 1, 100, 10);
        fila(QStringLiteral("410505.02"), 1, 50, 5);
        fila(QStringLiteral("410505.01"), 2, 1000, 1000);  // another branch stays out
        fila(QStringLiteral("4105"), 1, 9, 9);
        fila(QStringLiteral("4110"), 1, 9, 9);  // a major with nothing below it gets 0
        fila(QStringLiteral("4110"), 2, 9, 9);
        correr();
        auto monto = [&](const QString& codigo, const char* col, int suc) {
            return valor(QStringLiteral("SELECT %1 FROM PRESUPUESTO WHERE PUCID = :P0 AND SUCID = :P1").arg(QLatin1String(col)),
                         {pucid(codigo).toInt(), suc}).toDouble();
        };
        EXPECT_DOUBLE_EQ(monto(QStringLiteral("4105"), "PRDB01", 1), 150);
        EXPECT_DOUBLE_EQ(monto(QStringLiteral("4105"), "PRCR12", 1), 15);
        EXPECT_DOUBLE_EQ(monto(QStringLiteral("4110"), "PRDB01", 1), 0);
        EXPECT_DOUBLE_EQ(monto(QStringLiteral("4110"), "PRDB01", 2), 9);
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM PRESUPUESTO")).toInt(), 6);  // no row created
    }
}
