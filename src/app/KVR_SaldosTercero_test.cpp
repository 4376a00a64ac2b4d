#include "app/KVR_SaldosTercero.h"

#include "db/DataSet.h"
#include "db/Database.h"
#include "support/AppFixture.h"

#include <gtest/gtest.h>

namespace {

class SaldosTercero : public testsupport::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        db::Database& db = companyDb();
        db.execute("INSERT INTO SUCURSAL (SUCID, CODSUC, NOMSUC) VALUES (2, \"02\", \"NORTE\")");
        db.execute("INSERT INTO PLANCUENTAS (PUCID, CODIGO, NOMBRE, MANEJATERC) VALUES (500, \"130505\", \"CLIENTES\", \"S\")");
        db.execute("INSERT INTO PLANCUENTAS (PUCID, CODIGO, NOMBRE, MANEJATERC) VALUES (501, \"110505\", \"CAJA\", \"N\")");
        db.execute("INSERT INTO TERCEROS (TERID, NIT, NOMBRE) VALUES (700, \"900\", \"ACME\")");
    }
    // A voucher of one line; posted unless said otherwise.
    void linea(int suc, const char* fecha, const char* periodo, int pucid, int terid, const char* cd, double valor,
               bool asentado = true)
    {
        ++n;
        companyDb().execute(
            "INSERT INTO MOVI (MOVID, SUCID, CODCOMP, CODPREFIJO, NUMERO, FECHA, FECASENT, PERIODO) "
            "VALUES (?, ?, \"CG\", \"1\", ?, ?, ?, ?)",
            {n, suc, QString::number(n), QDateTime::fromString(fecha, "yyyy-MM-dd HH:mm"),
             asentado ? QVariant(QDateTime(QDate(2024, 12, 31), QTime())) : QVariant(), periodo});
        companyDb().execute("INSERT INTO DEMOVI (DMVID, MOVID, PUCID, TERID, TIPOCD, VALORTRA) VALUES (?, ?, ?, ?, ?, ?)",
                            {n, n, pucid, terid, cd, valor});
    }
    double v(const db::DataSet& ds, const QString& f) const { return ds.field(f).asFloat(); }

    int n = 0;
};

TEST_F(SaldosTercero, MonthsPeriodsBranchesAndLeapFebruary)
{
    linea(1, "2024-01-01 00:00", "00", 500, 700, "D", 100);    // opening
    linea(1, "2024-01-15 10:30", "01", 500, 700, "D", 50);
    linea(1, "2024-02-29 18:00", "02", 500, 700, "C", 30);     // leap day, with a time
    linea(2, "2024-03-10 00:00", "03", 500, 700, "D", 1000);   // another branch
    linea(1, "2024-12-31 00:00", "12", 500, 700, "C", 20);
    linea(1, "2024-12-31 00:00", "13", 500, 700, "C", 100);    // closing
    linea(1, "2024-04-01 00:00", "04", 500, 700, "D", 7, false);  // not posted
    linea(1, "2024-04-01 00:00", "04", 500, 1, "D", 9);        // another third party
    linea(1, "2023-12-31 00:00", "12", 500, 700, "D", 5);      // the year before

    db::DataSet suc, tot;
    app::CargarSaldosCuentaTercero(suc, companyDb(), 500, 2024, 700, 1);
    ASSERT_EQ(suc.recordCount(), 1);
    EXPECT_EQ(suc.field("CODIGO").asString(), "130505");
    EXPECT_EQ(v(suc, "TOTDB00"), 100);
    EXPECT_EQ(v(suc, "TOTDB01"), 50);
    EXPECT_EQ(v(suc, "TOTCR02"), 30);
    EXPECT_EQ(v(suc, "TOTDB03"), 0);
    EXPECT_EQ(v(suc, "TOTDB04"), 0);
    EXPECT_EQ(v(suc, "TOTCR12"), 20);
    EXPECT_EQ(v(suc, "TOTCR13"), 100);
    EXPECT_EQ(v(suc, "SALDO00"), 100);
    EXPECT_EQ(v(suc, "SALDO01"), 150);
    EXPECT_EQ(v(suc, "SALDO02"), 120);
    EXPECT_EQ(v(suc, "SALDO11"), 120);
    EXPECT_EQ(v(suc, "SALDO12"), 100);
    EXPECT_EQ(v(suc, "SALDO13"), 0);

    app::CargarSaldosCuentaTercero(tot, companyDb(), 500, 2024, 700, std::nullopt);
    EXPECT_EQ(v(tot, "TOTDB03"), 1000);
    EXPECT_EQ(v(tot, "SALDO03"), 1120);

    // an account that does not manage third parties, or has no movements, gives zeros
    app::CargarSaldosCuentaTercero(tot, companyDb(), 501, 2024, 700, std::nullopt);
    ASSERT_EQ(tot.recordCount(), 1);
    EXPECT_EQ(tot.field("NOMBRE").asString(), "CAJA");
    EXPECT_EQ(v(tot, "SALDO13"), 0);
}

} // namespace
