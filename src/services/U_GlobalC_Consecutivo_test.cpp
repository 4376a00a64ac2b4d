#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/ServicesFixture.h"
#include "support/TemplateDb.h"
#include "support/TestDb.h"

#include "db/Error.h"
#include "db/Query.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

QString consecutivoGuardado(db::Database& bd, int sucid, const QString& codcomp, const QString& prefijo)
{
    bool existe = false;
    const QString v = TGlobalC::LeerConsecutivo(bd, sucid, codcomp, prefijo, &existe);
    return existe ? v : QStringLiteral("<sin fila>");
}

} // namespace

TEST(IncrementarConsecutivo, FollowsTrailingDigitsKeepingWidthAndHead)
{
    const struct {
        const char* numero;
        const char* siguiente;
    } casos[] = {
        {"000", "001"},   {"009", "010"},       {"999", "1000"},     {"0099", "0100"},
        {"FV0099", "FV0100"}, {"A12B7", "A12B8"}, {"AB", "AB001"},   {"", "001"},
        {"99999999999", "001"},       // does not fit 32 bits: the series starts over
        {"X99999999999", "X001"},     // ... keeping its head
        {"2147483647", "2147483648"}, // the largest that fits still counts
        {"7", "8"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TGlobalC::IncrementarConsecutivo(QString::fromLatin1(c.numero)), QString::fromLatin1(c.siguiente))
            << c.numero;
}

TEST(DecrementarConsecutivo, GivesBackTheNumberBeforeNotBelowZero)
{
    const struct {
        const char* numero;
        const char* anterior;
    } casos[] = {
        {"000120", "000119"}, {"FV0100", "FV0099"}, {"1000", "0999"}, {"001", "000"},
        {"000", "000"},       {"FV0000", "FV0000"}, {"ABC", "ABC000"}, {"", "000"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TGlobalC::DecrementarConsecutivo(QString::fromLatin1(c.numero)), QString::fromLatin1(c.anterior))
            << c.numero;
}

class Consecutivo : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        connectCompany();
    }
    db::Database& bd() { return DatosC().BDActual; }
};

TEST_F(Consecutivo, NewSeriesIsCreatedAtZeroAndProposalStoresNothing)
{
    TGlobalC& g = GlobalC();
    EXPECT_EQ(consecutivoGuardado(bd(), 1, "FV", "01"), QStringLiteral("<sin fila>"));
    EXPECT_EQ(g.SiguienteConsecutivo(QStringLiteral("FV"), QStringLiteral("01")), QStringLiteral("001"));
    EXPECT_EQ(consecutivoGuardado(bd(), 1, "FV", "01"), QStringLiteral("000"));
    EXPECT_EQ(g.SiguienteConsecutivo(QStringLiteral("FV"), QStringLiteral("01")), QStringLiteral("001"));

    // Series are per branch: branch 2 does not see branch 1's row.
    bd().execute(QStringLiteral("INSERT INTO SUCURSAL (SUCID, CODSUC, NOMSUC) VALUES (2, ?, ?)"),
                 {QStringLiteral("02"), QStringLiteral("NORTE")});
    bd().execute(QStringLiteral("UPDATE CONSECUTIVO SET CONSECUTIVO = ? WHERE SUCID = 1 AND CODCOMP = ?"),
                 {QStringLiteral("FV0041"), QStringLiteral("FV")});
    g.SucursalActual = 2;
    EXPECT_EQ(g.SiguienteConsecutivo(QStringLiteral("FV"), QStringLiteral("01")), QStringLiteral("001"));
    g.SucursalActual = 1;
    EXPECT_EQ(g.SiguienteConsecutivo(QStringLiteral("FV"), QStringLiteral("01")), QStringLiteral("FV0042"));
}

TEST_F(Consecutivo, AccountingModuleWithNumberingPerKindUsesPrefix00)
{
    TGlobalC& g = GlobalC();
    bd().execute(QStringLiteral("INSERT INTO CONSECUTIVO (SUCID, CODCOMP, CODPREFIJO, CONSECUTIVO) VALUES (1, ?, ?, ?)"),
                 {QStringLiteral("CC"), QStringLiteral("00"), QStringLiteral("000041")});
    setSetting(QStringLiteral("GCONSXTIPO"), QStringLiteral("S"));

    g.ModuloActivo = QStringLiteral("CONTABILIDAD");
    EXPECT_EQ(g.SiguienteConsecutivo(QStringLiteral("CC"), QStringLiteral("05")), QStringLiteral("000042"));
    EXPECT_EQ(consecutivoGuardado(bd(), 1, "CC", "05"), QStringLiteral("<sin fila>"));
    EXPECT_TRUE(g.GrabarConsecutivo(QStringLiteral("CC"), QStringLiteral("05"), QStringLiteral("000042")));
    EXPECT_EQ(consecutivoGuardado(bd(), 1, "CC", "00"), QStringLiteral("000042"));

    // Another module keeps the voucher's own prefix.
    g.ModuloActivo = QStringLiteral("FACTURACION");
    EXPECT_EQ(g.SiguienteConsecutivo(QStringLiteral("CC"), QStringLiteral("05")), QStringLiteral("001"));

    // Without the switch the accounting module numbers per prefix too.
    g.ModuloActivo = QStringLiteral("CONTABILIDAD");
    setSetting(QStringLiteral("GCONSXTIPO"), QStringLiteral("N"));
    EXPECT_EQ(g.SiguienteConsecutivo(QStringLiteral("CC"), QStringLiteral("05")), QStringLiteral("001"));
}

TEST_F(Consecutivo, StoringTakesOnlyTheSeriesNextNumber)
{
    TGlobalC& g = GlobalC();
    const QString cc = QStringLiteral("CC"), p = QStringLiteral("01");
    // The demo's series CC/01 holds "000".
    EXPECT_FALSE(g.GrabarConsecutivo(cc, p, QStringLiteral("002")));  // skips a number
    EXPECT_FALSE(g.GrabarConsecutivo(cc, p, QStringLiteral("000")));  // goes back
    EXPECT_EQ(consecutivoGuardado(bd(), 1, "CC", "01"), QStringLiteral("000"));
    EXPECT_TRUE(g.GrabarConsecutivo(cc, p, QStringLiteral("001")));
    EXPECT_FALSE(g.GrabarConsecutivo(cc, p, QStringLiteral("001")));  // the same number twice
    EXPECT_EQ(g.SiguienteConsecutivo(cc, p), QStringLiteral("002"));

    // A series nobody asked for takes its first number only.
    EXPECT_FALSE(g.GrabarConsecutivo(QStringLiteral("RC"), p, QStringLiteral("005")));
    EXPECT_EQ(consecutivoGuardado(bd(), 1, "RC", "01"), QStringLiteral("<sin fila>"));
    EXPECT_TRUE(g.GrabarConsecutivo(QStringLiteral("RC"), p, QStringLiteral("001")));
    EXPECT_EQ(consecutivoGuardado(bd(), 1, "RC", "01"), QStringLiteral("001"));
}

// Two workstations (two attachments, embedded or through the server) numbering the same series.
class DbConsecutivoConcurrente : public ::testing::Test {
protected:
    void SetUp() override
    {
        CONTABLE_SKIP_WITHOUT_SERVER();
        ruta_ = testsupport::freshCompanyDatabase(dir_.path());
        // A server running under its own account must be able to write the copy.
        QFile::setPermissions(ruta_, QFileDevice::Permissions(0x6666));
    }

    std::unique_ptr<db::Database> conectar()
    {
        auto bd = std::make_unique<db::Database>();
        bd->open(testsupport::connectionFor(ruta_));
        return bd;
    }

    static void insertarComprobante(db::Database& bd, const QString& numero)
    {
        bd.execute(QStringLiteral("INSERT INTO MOVI (SUCID, CODCOMP, CODPREFIJO, NUMERO) VALUES (1, ?, ?, ?)"),
                   {QStringLiteral("CC"), QStringLiteral("01"), numero});
    }

    testsupport::ScratchDir dir_;
    QString ruta_;
};

TEST_F(DbConsecutivoConcurrente, SecondWorkstationLosesTheClashAndTakesTheNextNumber)
{
    auto a = conectar();
    auto b = conectar();
    const QString cc = QStringLiteral("CC"), p = QStringLiteral("01");
    const db::TransactionDesc espera{1, db::Isolation::ReadCommitted, true, -1};
    const db::TransactionDesc sinEspera{1, db::Isolation::ReadCommitted, false, 0};

    // Both propose the same number before either stores it.
    const QString na = TGlobalC::SiguienteConsecutivo(*a, 1, cc, p);
    const QString nb = TGlobalC::SiguienteConsecutivo(*b, 1, cc, p);
    ASSERT_EQ(na, QStringLiteral("001"));
    ASSERT_EQ(nb, na);

    db::TransactionGuard ta(*a, espera);
    ASSERT_TRUE(TGlobalC::GrabarConsecutivo(*a, 1, cc, p, na));
    insertarComprobante(*a, na);

    {
        // While A's posting is open, B cannot claim the number.
        db::TransactionGuard tb(*b, sinEspera);
        EXPECT_FALSE(TGlobalC::GrabarConsecutivo(*b, 1, cc, p, nb));
    }
    ta.commit();
    {
        // Once A committed, the series has moved on: the stale proposal is refused again.
        db::TransactionGuard tb(*b, espera);
        EXPECT_FALSE(TGlobalC::GrabarConsecutivo(*b, 1, cc, p, nb));
        const QString otra = TGlobalC::SiguienteConsecutivo(*b, 1, cc, p);
        EXPECT_EQ(otra, QStringLiteral("002"));
        EXPECT_TRUE(TGlobalC::GrabarConsecutivo(*b, 1, cc, p, otra));
        insertarComprobante(*b, otra);
        tb.commit();
    }
    EXPECT_EQ(consecutivoGuardado(*a, 1, cc, p), QStringLiteral("002"));

    // A posting that rolls back gives its number back to the other workstation.
    {
        db::TransactionGuard t1(*a, espera);
        ASSERT_TRUE(TGlobalC::GrabarConsecutivo(*a, 1, cc, p, QStringLiteral("003")));
        t1.rollback();
    }
    db::TransactionGuard t2(*b, sinEspera);
    EXPECT_TRUE(TGlobalC::GrabarConsecutivo(*b, 1, cc, p, QStringLiteral("003")));
    t2.commit();
}

TEST_F(DbConsecutivoConcurrente, TwoWorkstationsPostingAtOnceNeverShareANumber)
{
    constexpr int porEstacion = 25;
    const QString cc = QStringLiteral("CC"), p = QStringLiteral("01");
    std::vector<std::unique_ptr<db::Database>> estaciones;
    estaciones.push_back(conectar());
    estaciones.push_back(conectar());
    std::atomic<int> choques{0};
    std::vector<QString> fallos(estaciones.size());

    auto trabajar = [&](std::size_t i) {
        db::Database& bd = *estaciones[i];
        try {
            for (int hechos = 0, intentos = 0; hechos < porEstacion && intentos < 50 * porEstacion; ++intentos) {
                db::TransactionGuard t(bd, db::TransactionDesc{1, db::Isolation::ReadCommitted, true, -1});
                const QString numero = TGlobalC::SiguienteConsecutivo(bd, 1, cc, p);
                if (!TGlobalC::GrabarConsecutivo(bd, 1, cc, p, numero)) {
                    ++choques;
                    continue;  // the guard rolls back; ask again
                }
                insertarComprobante(bd, numero);
                t.commit();
                ++hechos;
            }
        } catch (const db::Error& e) {
            fallos[i] = e.message();
        }
    };
    std::thread t0(trabajar, 0), t1(trabajar, 1);
    t0.join();
    t1.join();
    for (const QString& f : fallos)
        EXPECT_TRUE(f.isEmpty()) << f.toStdString();

    db::Database& bd = *estaciones[0];
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT NUMERO FROM MOVI WHERE SUCID = 1 AND CODCOMP = :C AND CODPREFIJO = :P"));
    q.setParam(QStringLiteral("C"), cc);
    q.setParam(QStringLiteral("P"), p);
    QSet<QString> numeros;
    int filas = 0;
    for (q.open(); !q.eof(); q.next(), ++filas)
        numeros.insert(q.field(0).asString());
    q.close();
    EXPECT_EQ(filas, 2 * porEstacion);
    EXPECT_EQ(numeros.size(), filas);  // no number twice
    QString esperado = QStringLiteral("000");
    for (int i = 0; i < 2 * porEstacion; ++i) {
        esperado = TGlobalC::IncrementarConsecutivo(esperado);
        EXPECT_TRUE(numeros.contains(esperado)) << esperado.toStdString();  // and no gap
    }
    EXPECT_EQ(consecutivoGuardado(bd, 1, cc, p), esperado);
    RecordProperty("choques", choques.load());
}
