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
//
// History: a company with 2,000,000 ledger lines already posted (100,000 vouchers over 2016-2026 on
// the same six accounts, one of them an expense account with a budget) and budget control on; then
// 50 vouchers of 20 lines are written and posted one by one, forced writes off. The goal is under
// 20 ms a voucher, flat in the size of the history. The history is built once (it takes minutes)
// and kept in posting-historia under the bench folder; pass --rebuild-history to make it again.

#include "BenchComun.h"
#include "dialogs/HeadlessDialogs.h"
#include "dialogs/Warnings.h"
#include "schema/Demo.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kVouchers = 1'000;
constexpr int kLines = 20;

QString benchDir(const char* name)
{
    QString dir = bench::carpetaRaiz();
    return dir + QStringLiteral("/posting-") + QLatin1String(name);
}

// A demo company (fresh unless keep) with the working context of a login in period "03" of 2026.
void openCompany(const char* name, bool asincrono, bool keep = false)
{
    const QString dir = benchDir(name);
    if (!keep) {
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
    }
    const schema::DemoPaths demo = schema::ensureDemo(dir);
    if (asincrono) {
        for (const QString& path : {demo.company, demo.log})
            bench::sinEsperarDisco(path);
    }
    bench::conectarDemo(demo, dir);
    bench::sesionAdministrador();
    GlobalC().BloqueoContabilidad = QStringLiteral("00");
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
    qlonglong pucid(int i) const { return cuentas_[size_t(i)]; }

    qlonglong escribir(int n, const QString& prefijoNumero = QString())
    {
        cabecera_.setParam(QStringLiteral("NUMERO"), prefijoNumero + QString::number(n));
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

constexpr int kHistoryVouchers = 100'000;  // of 20 lines: 2,000,000 lines
constexpr int kHistoryPosts = 50;
bool g_rebuildHistory = false;
std::vector<double> g_historyMs;

// 100,000 posted vouchers of 20 lines over 2016-2026, in one statement, and a budget for the
// expense account 510506.01 in cost centre 1 with budget control switched on.
void buildHistory(const Escritor& escritor)
{
    db::Database& bd = DatosC().BDActual;
    db::TransactionGuard t(bd, GlobalC().TD1);
    QString cuentas = QStringLiteral("0");  // the account of line J: the six accounts in turn
    for (int i = 5; i >= 0; --i)
        cuentas = QStringLiteral("IIF(MOD(:J, 6) = %1, %2, %3)").arg(i).arg(escritor.pucid(i)).arg(cuentas);
    db::Query q(&bd);
    q.setParamCheck(false);
    q.setSql(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE J INTEGER; DECLARE M INTEGER; DECLARE F TIMESTAMP; BEGIN "
        "WHILE (I <= %1) DO BEGIN "
        "F = CAST('2016-01-01' AS TIMESTAMP) + MOD(:I * 7, 3700); "
        "INSERT INTO MOVI (SUCID, CODCOMP, CODPREFIJO, NUMERO, FECHA, PERIODO, AREADID, OBS, FECASENT) "
        "VALUES (1, 'CC', '02', 'H' || :I, :F, LPAD(EXTRACT(MONTH FROM :F), 2, '0'), 1, 'HISTORIA', :F) "
        "RETURNING MOVID INTO :M; "
        "J = 0; WHILE (J < 20) DO BEGIN "
        "INSERT INTO DEMOVI (MOVID, PUCID, TIPOCD, VALORTRA, VALORTRANIIF, SIGNO, CENID, AREADID, OBSTRA) "
        "VALUES (:M, %2, IIF(MOD(:J, 2) = 0, 'D', 'C'), 100 + :J, 100 + :J, IIF(MOD(:J, 2) = 0, 1, -1), 1, 1, 'LINEA'); "
        "J = J + 1; END "
        "I = I + 1; END END").arg(kHistoryVouchers).arg(cuentas));
    q.execute();
    bd.execute(QStringLiteral("UPDATE OR INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES ('GCTRLPRESUPUESTO', 'S') "
                              "MATCHING (VARIAB)"));
    bd.execute(QStringLiteral("INSERT INTO PRESUPUESTO (PUCID, SUCID, CENID, AREADID, PRDB03) VALUES (?, 1, 1, 1, 1e12)"),
               {escritor.pucid(3)});
    t.commit();
}

void BM_PostingWithHistory(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QString ready = benchDir("historia") + QStringLiteral("/.ready");
        const bool keep = !g_rebuildHistory && QFile::exists(ready);
        openCompany("historia", !keep, keep);
        dialogs::HeadlessDialogs answers(nullptr);
        dialogs::ScopedDialogs installed(answers);
        TGlobalC& g = GlobalC();
        {
            Escritor escritor;
            if (!keep) {
                const auto inicio = Clock::now();
                buildHistory(escritor);
                std::printf("history of %d lines built in %.1f s\n", kHistoryVouchers * kLines,
                            seconds(Clock::now() - inicio));
                QFile f(ready);
                f.open(QIODevice::WriteOnly);
            }
            // Numbers of this run's vouchers stay apart from earlier runs' in the kept company.
            const QString serie = QString::number(QDateTime::currentSecsSinceEpoch(), 36) + QLatin1Char('-');
            state.ResumeTiming();
            g_historyMs.clear();
            for (int n = 1; n <= kHistoryPosts; ++n) {
                const auto antes = Clock::now();
                db::TransactionGuard t(DatosC().BDActual, g.TD1);
                const qlonglong movid = escritor.escribir(n, serie);
                if (!g.AsentarComprobante(QString::number(movid), true, false))
                    state.SkipWithError("a voucher was refused");
                t.commit();
                g_historyMs.push_back(seconds(Clock::now() - antes) * 1000);
            }
            state.PauseTiming();
        }
        services::destroySharedModules();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_PostingWithHistory)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_PlainInsertOneTransaction)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_PostingPerVoucher)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--rebuild-history") == 0) {
            g_rebuildHistory = true;
            std::copy(argv + i + 1, argv + argc, argv + i);
            --argc;
            break;
        }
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
    if (!g_historyMs.empty()) {
        std::vector<double> ms = g_historyMs;
        std::sort(ms.begin(), ms.end());
        std::printf("\n%d vouchers of %d lines posted over %d lines of history, budget control on, forced writes off:\n"
                    "  per voucher (write, post, commit): min %.1f ms, median %.1f ms, max %.1f ms (target: under 20 ms)\n",
                    int(ms.size()), kLines, kHistoryVouchers * kLines, ms.front(), ms[ms.size() / 2], ms.back());
    }
    benchmark::Shutdown();
    return 0;
}
