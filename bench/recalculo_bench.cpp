// Accounting recalculation on a busy year against the database's own cost of building the same
// balance rows.
//
// Data: 5 branches, 3,000 auxiliary accounts (half of them kept by third party), 15,000 posted
// vouchers of 20 lines (300,000 lines) over the twelve months, generated inside the database.
// Recalculation: the whole routine (period fix, chart and voucher checks, rebuild of SALCUENTAS,
// budget roll-up) answered Yes, headless. Reference: SALCUENTAS deleted and rebuilt by two
// INSERT ... SELECT ... GROUP BY statements (auxiliary rows, then major rows) in one transaction.

#include "BenchComun.h"
#include "dialogs/HeadlessDialogs.h"
#include "dialogs/Warnings.h"
#include "schema/Demo.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "services/U_GlobalC_Recalcular.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>

#include <chrono>
#include <cstdio>

namespace {

QString benchDir()
{
    QString dir = bench::carpetaRaiz();
    return dir + QStringLiteral("/recalculo");
}

using Clock = std::chrono::steady_clock;
double g_rutina = 0, g_referencia = 0;
long long g_filasRutina = 0, g_filasReferencia = 0;

long long filasSaldos()
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM SALCUENTAS"));
    q.open();
    return q.field(0).asInt64();
}

void preparar()
{
    const QString dir = benchDir();
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    const schema::DemoPaths demo = schema::ensureDemo(dir);
    for (const QString& path : {demo.company, demo.log})
        bench::sinEsperarDisco(path);
    services::createSharedModules();
    TGlobalC& g = GlobalC();
    TDatosC::Conectar(DatosC().BDActual, demo.company, g.ClaveBD);
    TDatosC::Conectar(DatosC().BDLog, demo.log, g.ClaveBD);
    g.SucursalActual = 1;
    g.AnoFiscal = 2026;
    g.NombreUsuario = QStringLiteral("ADMIN");
    dialogs::warnings().setFolder(dir);
    db::Database& bd = DatosC().BDActual;
    bd.execute(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 2; BEGIN "
        "WHILE (I <= 5) DO BEGIN INSERT INTO SUCURSAL (SUCID, CODSUC, NOMSUC) VALUES (:I, LPAD(:I, 2, '0'), 'SUCURSAL ' || :I); "
        "I = I + 1; END END"));
    bd.execute(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN "
        "WHILE (I <= 3000) DO BEGIN "
        "INSERT INTO PLANCUENTAS (CODIGO, NOMBRE, MANEJATERC) VALUES (IIF(MOD(:I, 2) = 0, '413595.', '110505.') || :I, "
        "'AUX ' || :I, IIF(MOD(:I, 4) < 2, 'S', 'N')); I = I + 1; END END"));
    bd.execute(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE V INTEGER = 1; DECLARE L INTEGER; DECLARE M INTEGER; DECLARE MES INTEGER; "
        "DECLARE MINP INTEGER; DECLARE TER INTEGER; BEGIN "
        "SELECT MIN(PUCID) FROM PLANCUENTAS WHERE CODIGO CONTAINING '.' AND NOMBRE STARTING WITH 'AUX' INTO :MINP; "
        "SELECT MAX(TERID) FROM TERCEROS INTO :TER; "
        "WHILE (V <= 15000) DO BEGIN "
        "MES = MOD(V, 12) + 1; "
        "INSERT INTO MOVI (SUCID, CODCOMP, CODPREFIJO, NUMERO, FECHA, PERIODO, AREADID, FECASENT) VALUES "
        "(MOD(:V, 5) + 1, 'CC', '01', :V, CAST('2026-' || :MES || '-10' AS TIMESTAMP), "
        "LPAD(:MES, 2, '0'), 1, CURRENT_TIMESTAMP) RETURNING MOVID INTO :M; "
        "L = 0; WHILE (L < 20) DO BEGIN "
        "INSERT INTO DEMOVI (MOVID, PUCID, TIPOCD, VALORTRA, TERID, CENID, AREADID) VALUES (:M, "
        ":MINP + MOD(:V * 7 + :L * 131, 3000), IIF(MOD(:L, 2) = 0, 'D', 'C'), 1000 + (:L - MOD(:L, 2)) * 8.5 + MOD(:V, 97) * 0.01, "
        "IIF(MOD(:L, 3) = 0, :TER, 1), 1, 1); L = L + 1; END "
        "V = V + 1; END END"));
}

void BM_Recalcular(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        preparar();
        dialogs::HeadlessDialogs respuestas(nullptr);
        respuestas.setConfirmAnswer(true);
        dialogs::ScopedDialogs instalados(respuestas);
        state.ResumeTiming();
        const auto inicio = Clock::now();
        recalculo::RecalcularContabilidad();
        g_rutina = std::chrono::duration<double>(Clock::now() - inicio).count();
        state.PauseTiming();
        g_filasRutina = filasSaldos();

        // the reference on the same data
        db::Database& bd = DatosC().BDActual;
        QStringList cols, sumas, todas, sumasTodas;
        for (const char* lado : {"DB", "CR"})
            for (int p = 0; p <= 13; ++p) {
                const QString per = QStringLiteral("%1").arg(p, 2, 10, QLatin1Char('0'));
                cols << QStringLiteral("TOT") + QLatin1String(lado) + per;
                sumas << QStringLiteral("SUM(IIF(D.TIPOCD = '%1' AND M.PERIODO = '%2', D.VALORTRA, 0))")
                             .arg(QLatin1Char(lado[0]))
                             .arg(per);
            }
        for (const QString& c : std::as_const(cols)) {
            todas << c;
            sumasTodas << QStringLiteral("SUM(S.") + c + QLatin1Char(')');
        }
        const auto ref = Clock::now();
        {
            db::TransactionGuard t(bd, GlobalC().TD1);
            bd.execute(QStringLiteral("DELETE FROM SALCUENTAS"));
            bd.execute(QStringLiteral("INSERT INTO SALCUENTAS (SUCID, AREADID, CENID, TERID, PUCID, %1) "
                                      "SELECT M.SUCID, M.AREADID, D.CENID, IIF(P.MANEJATERC = 'S', D.TERID, 1), D.PUCID, %2 "
                                      "FROM DEMOVI D JOIN MOVI M ON M.MOVID = D.MOVID JOIN PLANCUENTAS P ON P.PUCID = D.PUCID "
                                      "WHERE M.FECASENT IS NOT NULL GROUP BY 1, 2, 3, 4, 5")
                           .arg(cols.join(QStringLiteral(", ")), sumas.join(QStringLiteral(", "))));
            bd.execute(QStringLiteral("INSERT INTO SALCUENTAS (SUCID, AREADID, CENID, TERID, PUCID, %1) "
                                      "SELECT S.SUCID, S.AREADID, S.CENID, 1, MA.PUCID, %2 FROM PLANCUENTAS MA "
                                      "JOIN PLANCUENTAS AU ON AU.CODIGO STARTING WITH TRIM(MA.CODIGO) AND AU.CODIGO CONTAINING '.' "
                                      "JOIN SALCUENTAS S ON S.PUCID = AU.PUCID WHERE MA.CODIGO NOT CONTAINING '.' "
                                      "GROUP BY S.SUCID, S.AREADID, S.CENID, MA.PUCID")
                           .arg(todas.join(QStringLiteral(", ")), sumasTodas.join(QStringLiteral(", "))));
            t.commit();
        }
        g_referencia = std::chrono::duration<double>(Clock::now() - ref).count();
        g_filasReferencia = filasSaldos();
        services::destroySharedModules();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_Recalcular)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (g_referencia > 0) {
        std::printf("\n5 branches, 3,000 auxiliary accounts, 300,000 posted lines:\n");
        std::printf("  recalculation (whole routine):            %7.3f s, %lld balance rows\n", g_rutina, g_filasRutina);
        std::printf("  INSERT ... SELECT ... GROUP BY reference: %7.3f s, %lld balance rows\n", g_referencia,
                    g_filasReferencia);
        std::printf("  ratio recalculation / reference: %.2f (target: within 3)\n", g_rutina / g_referencia);
    }
    benchmark::Shutdown();
    return 0;
}
