// The sales invoice list against the engine's own cost of the same statement.
//
// 20,000 invoices of one period, each with its customer: the list opened in the invoice dataset with
// the form's conditions (branch, kind, user's prefixes, period, all bound) against the very same
// statement read row by row with every column touched. Each run uses a fresh demo installation under
// the temp folder (CONTABLE_BENCH_DIR overrides).

#include "BenchComun.h"
#include "BenchVentas.h"
#include "dialogs/HeadlessDialogs.h"
#include "dialogs/Warnings.h"
#include "schema/Demo.h"
#include "sales/Sales.h"
#include "sales/U_DatosF.h"
#include "sales/U_VentasLista.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>

#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

double vlbSegundos(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

double g_lista = 0, g_listaSql = 0;
int g_filas = 0;

void BM_ListaVentas(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        bench::empresaFacturacion(QStringLiteral("ventas-lista"));
        dialogs::HeadlessDialogs respuestas(nullptr);
        dialogs::ScopedDialogs instaladas(respuestas);
        bench::facturasDelPeriodo(20000);
        const ventas::Condicion lista = ventas::FiltroLista();
        const ventas::Condicion periodo = ventas::FiltroPeriodo(ventas::PeriodoLista::Actual, QDate(2026, 3, 10));
        const QString sql = ventas::ConsultaLista(lista.sql + periodo.sql);
        const ventas::Parametros params = lista.params + periodo.params;
        db::DataSet& ds = DatosF().TVentas;
        constexpr int kVeces = 3;
        auto inicio = Clock::now();
        state.ResumeTiming();
        for (int i = 0; i < kVeces; ++i) {
            if (ds.isActive())
                ds.close();
            ds.clearParams();
            ds.setCommandText(sql);
            for (const auto& p : params)
                ds.setParam(p.first, p.second);
            ds.open();
        }
        state.PauseTiming();
        g_lista = vlbSegundos(Clock::now() - inicio) / kVeces;
        g_filas = ds.recordCount();
        ds.close();
        inicio = Clock::now();
        for (int i = 0; i < kVeces; ++i) {
            db::Query q(&DatosC().BDActual);
            q.setSql(sql);
            for (const auto& p : params)
                q.setParam(p.first, p.second);
            int n = 0;
            for (q.open(); !q.eof(); q.next()) {
                for (int c = 0; c < q.fieldCount(); ++c)
                    benchmark::DoNotOptimize(q.field(c).value());
                ++n;
            }
            benchmark::DoNotOptimize(n);
        }
        g_listaSql = vlbSegundos(Clock::now() - inicio) / kVeces;
        services::destroySharedModules();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_ListaVentas)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (g_listaSql > 0)
        std::printf("\ninvoice list of a period (%d invoices): %.1f ms, the same statement read directly: %.1f ms, "
                    "ratio %.2f (target 2)\n",
                    g_filas, g_lista * 1000, g_listaSql * 1000, g_lista / g_listaSql);
    return 0;
}
