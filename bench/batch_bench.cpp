// Batch posting of pending ledger vouchers: 10,000 pending vouchers of a demo company posted by the
// accounting menu's run (one transaction per voucher, oldest first), with its wall time and the
// process's peak memory. The vouchers are made by one EXECUTE BLOCK before the timed run; the demo
// installation lives under the temp folder (CONTABLE_BENCH_DIR overrides) and is made afresh.

#include "BenchComun.h"
#include "dialogs/HeadlessDialogs.h"
#include "dialogs/Warnings.h"
#include "schema/Demo.h"
#include "services/U_AsentarPendientes.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>

#include <sys/resource.h>

#include <cstdio>

namespace {

constexpr int kVouchers = 10'000;

QString benchDir()
{
    QString dir = bench::carpetaRaiz();
    return dir + QStringLiteral("/batch");
}

long peakKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Balanced two-line vouchers on auxiliary accounts without third parties, dated through the year's
// third month, all in period "03".
QString pendingVouchers(int count)
{
    return QStringLiteral(
               "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE M INTEGER; "
               "DECLARE CAJA INTEGER; DECLARE VENTAS INTEGER; BEGIN "
               "SELECT PUCID FROM PLANCUENTAS WHERE CODIGO = '110505.01' INTO :CAJA; "
               "SELECT PUCID FROM PLANCUENTAS WHERE CODIGO = '413595.01' INTO :VENTAS; "
               "WHILE (I <= %1) DO BEGIN "
               "INSERT INTO MOVI (SUCID, CODCOMP, CODPREFIJO, NUMERO, FECHA, PERIODO, OBS) "
               "VALUES (1, 'CC', '01', :I, CAST('2026-03-01' AS TIMESTAMP) + MOD(:I, 28), '03', 'PENDIENTE') "
               "RETURNING MOVID INTO :M; "
               "INSERT INTO DEMOVI (MOVID, PUCID, TIPOCD, VALORTRA, TERID, CENID, FUENTERECID) "
               "VALUES (:M, :CAJA, 'D', 1000 + :I, 1, 1, 1); "
               "INSERT INTO DEMOVI (MOVID, PUCID, TIPOCD, VALORTRA, TERID, CENID, FUENTERECID) "
               "VALUES (:M, :VENTAS, 'C', 1000 + :I, 1, 1, 1); "
               "I = I + 1; END END")
        .arg(count);
}

long g_peakBeforeKb = 0;
long g_peakAfterKb = 0;
int g_posted = 0;

void BM_BatchPosting10k(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QDir(benchDir()).removeRecursively();
        QDir().mkpath(benchDir());
        const schema::DemoPaths demo = schema::ensureDemo(benchDir());
        services::createSharedModules();
        TGlobalC& g = GlobalC();
        TDatosC::Conectar(DatosC().BDActual, demo.company, g.ClaveBD);
        TDatosC::Conectar(DatosC().BDLog, demo.log, g.ClaveBD);
        g.SucursalActual = 1;
        g.PeriodoActual = QStringLiteral("03");
        g.AnoFiscal = 2026;
        g.NombreUsuario = QStringLiteral("ADMIN");
        g.UsuarioAdministrador = true;
        g.BloqueoContabilidad = QStringLiteral("00");
        DatosC().BDActual.execute(pendingVouchers(kVouchers));
        dialogs::warnings().setFolder(benchDir());
        dialogs::HeadlessDialogs answers(nullptr);
        answers.setConfirmAnswer(true);
        dialogs::ScopedDialogs installed(answers);
        g_peakBeforeKb = peakKb();
        state.ResumeTiming();

        asentarpendientes::Ejecutar(asentarpendientes::Tipo::Comprobantes,
                                    [](const QString&) { return int(asentarpendientes::PeriodoActual); });

        state.PauseTiming();
        g_peakAfterKb = peakKb();
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM MOVI WHERE FECASENT IS NOT NULL"));
        q.open();
        g_posted = q.field(0).asInteger();
        q.close();
        services::destroySharedModules();
        state.ResumeTiming();
    }
    state.counters["vouchers"] = kVouchers;
}

} // namespace

BENCHMARK(BM_BatchPosting10k)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\nBatch posting of %d pending vouchers: %d posted; peak memory %.1f MB before the run, %.1f MB "
                "after it\n",
                kVouchers, g_posted, g_peakBeforeKb / 1024.0, g_peakAfterKb / 1024.0);
    benchmark::Shutdown();
    return 0;
}
