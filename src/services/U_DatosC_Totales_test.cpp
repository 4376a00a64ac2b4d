#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "services/Centavos.h"

#include "support/ServicesFixture.h"

namespace {

class TotalesComprobante : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        connectCompany();
    }

    qlonglong nuevoComprobante(const QString& numero)
    {
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("INSERT INTO MOVI (SUCID, CODCOMP, CODPREFIJO, NUMERO, FECHA, PERIODO, AREADID, TOTDB, TOTCR) "
                                "VALUES (1, \"CC\", \"01\", :NUMERO, CURRENT_TIMESTAMP, \"01\", 1, 999, 999) RETURNING MOVID"));
        q.setParam(QStringLiteral("NUMERO"), numero);
        q.execute();
        return q.field(0).asInt64();
    }

    void linea(qlonglong movid, const QString& tipo, double valor, double niif)
    {
        DatosC().BDActual.execute(QStringLiteral("INSERT INTO DEMOVI (MOVID, PUCID, TIPOCD, VALORTRA, VALORTRANIIF) "
                                                 "SELECT ?, PUCID, ?, ?, ? FROM PLANCUENTAS WHERE CODIGO = '110505.01'"),
                                  {movid, tipo, valor, niif});
    }

    struct Totales {
        double db, cr, dbNiif, crNiif, dif, difNiif;
        QString preimp;
    };
    Totales leer(qlonglong movid)
    {
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("SELECT TOTDB, TOTCR, TOTDBNIIF, TOTCRNIIF, DIFERENCIA, DIFERENCIANIIF, PREIMP FROM MOVI "
                                "WHERE MOVID = :M"));
        q.setParam(QStringLiteral("M"), movid);
        q.open();
        return {q.field(0).asFloat(), q.field(1).asFloat(), q.field(2).asFloat(), q.field(3).asFloat(),
                q.field(4).asFloat(), q.field(5).asFloat(), q.field(6).asString()};
    }
};

TEST_F(TotalesComprobante, BalanceIsDecidedAtTheCentForLocalAndNiifValues)
{
    struct Caso {
        std::vector<double> debitos, creditos, debitosNiif, creditosNiif;
        bool cuadra;
    };
    const std::vector<Caso> casos = {
        {{100.004}, {100.001}, {}, {}, true},
        {{100.006}, {100.001}, {}, {}, false},
        {{0.1, 0.2}, {0.3}, {0.1, 0.2}, {0.3}, true},            // no binary leftovers
        {{1.005}, {1.00}, {}, {}, false},                         // 1.005 rounds up to 1.01
        {{1234567.125}, {1234567.13}, {}, {}, true},
        {{50}, {50}, {50.01}, {50}, false},                       // the NIIF books must balance too
        {{}, {}, {}, {}, true},                                   // no lines: all zero
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(n);
        const qlonglong movid = nuevoComprobante(QStringLiteral("%1").arg(++n, 4, 10, QLatin1Char('0')));
        // Local and NIIF values travel on the same lines; pad the shorter list with zeros.
        auto lineas = [&](const QString& tipo, const std::vector<double>& local, const std::vector<double>& niif) {
            for (size_t i = 0; i < std::max(local.size(), niif.size()); ++i)
                linea(movid, tipo, i < local.size() ? local[i] : 0, i < niif.size() ? niif[i] : 0);
        };
        lineas(QStringLiteral("D"), c.debitos, c.debitosNiif);
        lineas(QStringLiteral("C"), c.creditos, c.creditosNiif);

        EXPECT_EQ(DatosC().ActualizarDBCR(QString::number(movid)), c.cuadra);
        double db = 0, cr = 0, dbN = 0, crN = 0;
        for (double v : c.debitos) db += v;
        for (double v : c.creditos) cr += v;
        for (double v : c.debitosNiif) dbN += v;
        for (double v : c.creditosNiif) crN += v;
        // Stored to the cent: a balanced voucher's difference is exactly zero.
        const Totales t = leer(movid);
        using services::redondear2;
        EXPECT_EQ(t.db, redondear2(db));
        EXPECT_EQ(t.cr, redondear2(cr));
        EXPECT_EQ(t.dbNiif, redondear2(dbN));
        EXPECT_EQ(t.crNiif, redondear2(crN));
        EXPECT_EQ(t.dif, (services::centavos(db) - services::centavos(cr)) / 100.0);
        EXPECT_EQ(t.difNiif, (services::centavos(dbN) - services::centavos(crN)) / 100.0);
        if (c.cuadra) {
            EXPECT_EQ(t.dif, 0.0);
            EXPECT_EQ(t.difNiif, 0.0);
        }
    }
}

TEST_F(TotalesComprobante, PrintPrefixFollowsTheVoucherPrefixOnlyWhenTheCompanySaysSo)
{
    DatosC().BDActual.execute(QStringLiteral("UPDATE PREFIJO SET PREIMP = 'CT' WHERE CODPREFIJO = '01'"));
    const qlonglong movid = nuevoComprobante(QStringLiteral("0001"));
    linea(movid, QStringLiteral("D"), 10, 10);

    DatosC().ActualizarDBCR(QString::number(movid));
    EXPECT_EQ(leer(movid).preimp, QStringLiteral("00"));

    setSetting(QStringLiteral("GMANCODPREFIMPRESION"), QStringLiteral("S"));
    DatosC().ActualizarDBCR(QString::number(movid));
    EXPECT_EQ(leer(movid).preimp, QStringLiteral("CT"));
}

} // namespace
