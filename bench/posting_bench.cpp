// Ledger voucher posting against the engine's own cost of storing the same rows.
//
// Posting: 1,000 vouchers of 20 lines, each written (header and lines) and posted through
// TGlobalC::AsentarComprobante in a transaction of its own, as a posting engine does. Reference: the
// same 1,000 headers and 20,000 lines inserted with plain parameterised statements in one
// transaction. Each run uses a fresh demo installation under the temp folder (CONTABLE_BENCH_DIR
// overrides), so both start from the same tables.
//
// Both are run twice: with the databases' forced writes as created (every commit waits for the disk,
// which a transaction per voucher pays a thousand times) and with forced writes off, which leaves the
// work of the statements themselves.

#include "dialogs/HeadlessDialogs.h"
#include "dialogs/Warnings.h"
#include "schema/Demo.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QProcess>

#include <chrono>
#include <cstdio>

namespace {

constexpr int kVouchers = 1'000;
constexpr int kLines = 20;

QString benchDir(const char* name)
{
    QString dir = qEnvironmentVariable("CONTABLE_BENCH_DIR");
    if (dir.isEmpty())
        dir = QDir::tempPath() + QStringLiteral("/contable-bench");
    return dir + QStringLiteral("/posting-") + QLatin1String(name);
}

// A fresh demo company with the working context of a login in period "03" of 2026.
void openCompany(const char* name, bool asincrono)
{
    const QString dir = benchDir(name);
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    const schema::DemoPaths demo = schema::ensureDemo(dir);
    if (asincrono) {
        for (const QString& path : {demo.company, demo.log})
            QProcess::execute(QStringLiteral("gfix"), {QStringLiteral("-write"), QStringLiteral("async"), path,
                                                       QStringLiteral("-user"), QStringLiteral("SYSDBA")});
    }
    services::createSharedModules();
    TGlobalC& g = GlobalC();
    TDatosC::Conectar(DatosC().BDActual, demo.company, g.ClaveBD);
    TDatosC::Conectar(DatosC().BDLog, demo.log, g.ClaveBD);
    g.SucursalActual = 1;
    g.CodigoSucursal = QStringLiteral("01");
    g.PeriodoActual = QStringLiteral("03");
    g.AnoFiscal = 2026;
    g.NombreUsuario = QStringLiteral("ADMIN");
    g.UsuarioAdministrador = true;
    g.BloqueoContabilidad = QStringLiteral("00");
    dialogs::warnings().setFolder(dir);
}

// The voucher writer of a posting engine: header and lines with statements prepared once.
class Escritor {
public:
    Escritor()
        : cabecera_(&DatosC().BDActual), linea_(&DatosC().BDActual)
    {
        cabecera_.setSql(QStringLiteral("INSERT INTO MOVI (SUCID, CODCOMP, CODPREFIJO, NUMERO, FECHA, PERIODO, AREADID, OBS) "
                                        "VALUES (1, 'CC', '01', :NUMERO, :FECHA, '03', 1, :OBS) RETURNING MOVID"));
        linea_.setSql(QStringLiteral("INSERT INTO DEMOVI (MOVID, PUCID, TIPOCD, VALORTRA, VALORTRANIIF, TERID, CENID, "
                                     "AREADID, OBSTRA) VALUES (:MOVID, :PUCID, :TIPOCD, :VALOR, :VALOR, :TERID, 1, 1, :OBS)"));
        db::Query q(&DatosC().BDActual);
        for (const char* codigo : {"110505.01", "130505.01", "413595.01", "510506.01", "513530.01", "240805.01"}) {
            q.reset();
            q.setSql(QStringLiteral("SELECT PUCID FROM PLANCUENTAS WHERE CODIGO = :C"));
            q.setParam(QStringLiteral("C"), QLatin1String(codigo));
            q.open();
            cuentas_.push_back(q.field(0).asInt64());
        }
        q.reset();
        q.setSql(QStringLiteral("SELECT TERID FROM TERCEROS WHERE NIT = '79123456'"));
        q.open();
        tercero_ = q.field(0).asInt64();
    }

    // Ten debits and ten credits of the same amounts, so the voucher balances.
    qlonglong escribir(int n)
    {
        cabecera_.setParam(QStringLiteral("NUMERO"), QString::number(n));
        cabecera_.setParam(QStringLiteral("FECHA"), QDateTime(QDate(2026, 3, 1 + n % 28), QTime(0, 0)));
        cabecera_.setParam(QStringLiteral("OBS"), QStringLiteral("COMPROBANTE DE PRUEBA"));
        cabecera_.execute();
        const qlonglong movid = cabecera_.field(0).asInt64();
        for (int i = 0; i < kLines; ++i) {
            const bool debito = i % 2 == 0;
            linea_.setParam(QStringLiteral("MOVID"), movid);
            linea_.setParam(QStringLiteral("PUCID"), cuentas_[size_t(i % int(cuentas_.size()))]);
            linea_.setParam(QStringLiteral("TIPOCD"), debito ? QStringLiteral("D") : QStringLiteral("C"));
            linea_.setParam(QStringLiteral("VALOR"), 1000.25 + (i / 2) * 17.3 + n);
            linea_.setParam(QStringLiteral("TERID"), tercero_);
            linea_.setParam(QStringLiteral("OBS"), QStringLiteral("LINEA ") + QString::number(i));
            linea_.execute();
        }
        return movid;
    }

private:
    db::Query cabecera_;
    db::Query linea_;
    std::vector<qlonglong> cuentas_;
    qlonglong tercero_ = 0;
};

// Per forced-writes mode (0 as created, 1 off).
double g_posting[2] = {};      // seconds: write and post each voucher in its own transaction
double g_postingOnly[2] = {};  // seconds of that spent inside the posting routine
double g_commits[2] = {};      // seconds of that spent committing
double g_plain[2] = {};        // seconds: the same rows in one transaction
int g_posted[2] = {};

using Clock = std::chrono::steady_clock;
double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

int postedCount()
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM MOVI WHERE FECASENT IS NOT NULL"));
    q.open();
    return q.field(0).asInteger();
}

void BM_PostingPerVoucher(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const int modo = int(state.range(0));
        openCompany("asentar", modo == 1);
        dialogs::HeadlessDialogs answers(nullptr);
        dialogs::ScopedDialogs installed(answers);
        TGlobalC& g = GlobalC();
        Clock::duration enRutina{};
        Clock::duration enCommit{};
        const auto inicio = Clock::now();
        state.ResumeTiming();
        {
            Escritor escritor;
            for (int n = 1; n <= kVouchers; ++n) {
                db::TransactionGuard t(DatosC().BDActual, g.TD1);
                const qlonglong movid = escritor.escribir(n);
                const auto antes = Clock::now();
                if (!g.AsentarComprobante(QString::number(movid), true, false))
                    state.SkipWithError("a voucher was refused");
                enRutina += Clock::now() - antes;
                const auto confirmar = Clock::now();
                t.commit();
                enCommit += Clock::now() - confirmar;
            }
        }
        state.PauseTiming();
        g_posting[modo] = seconds(Clock::now() - inicio);
        g_postingOnly[modo] = seconds(enRutina);
        g_commits[modo] = seconds(enCommit);
        g_posted[modo] = postedCount();
        services::destroySharedModules();
        state.ResumeTiming();
    }
}

void BM_PlainInsertOneTransaction(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const int modo = int(state.range(0));
        openCompany("insertar", modo == 1);
        const auto inicio = Clock::now();
        state.ResumeTiming();
        {
            db::TransactionGuard t(DatosC().BDActual, GlobalC().TD1);
            Escritor escritor;
            for (int n = 1; n <= kVouchers; ++n)
                escritor.escribir(n);
            t.commit();
        }
        state.PauseTiming();
        g_plain[modo] = seconds(Clock::now() - inicio);
        services::destroySharedModules();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_PlainInsertOneTransaction)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_PostingPerVoucher)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (int modo = 0; modo < 2; ++modo) {
        if (g_plain[modo] <= 0 || g_posting[modo] <= 0)
            continue;
        std::printf("\n%d vouchers of %d lines, forced writes %s:\n", kVouchers, kLines,
                    modo == 0 ? "as created" : "off");
        std::printf("  plain inserts, one transaction:           %7.3f s\n", g_plain[modo]);
        std::printf("  written and posted, one transaction each: %7.3f s (%.3f s in the posting routine, %.3f s in "
                    "commits), %d posted\n",
                    g_posting[modo], g_postingOnly[modo], g_commits[modo], g_posted[modo]);
        std::printf("  ratio posting / plain inserts: %.2f (target: within 3)\n", g_posting[modo] / g_plain[modo]);
    }
    benchmark::Shutdown();
    return 0;
}
