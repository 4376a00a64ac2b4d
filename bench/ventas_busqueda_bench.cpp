// The invoice search of the sales invoice form against the engine's own cost of the same statement.
//
// 20,000 invoices of one period over 200 customers: a search by number ("1234", a prefix match) and
// one by customer name, each built by the form's search (bound text, period, list filter) and opened
// in the invoice dataset, against the very same statement read row by row with every column touched. Each run uses a fresh demo installation under
// the temp folder (CONTABLE_BENCH_DIR overrides).

#include "BenchComun.h"
#include "BenchVentas.h"
#include "dialogs/HeadlessDialogs.h"
#include "dialogs/Warnings.h"
#include "schema/Demo.h"
#include "sales/Sales.h"
#include "sales/U_DatosF.h"
#include "sales/U_VentasBusqueda.h"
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

double vbbSegundos(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

struct VbbMedida {
    const char* nombre;
    double forma = 0, directa = 0;
    int filas = 0;
};
VbbMedida g_medidas[] = {{"number \"1234\""}, {"customer \"CLIENTE DE PRUEBA 7\""}};

void vbbMedir(VbbMedida& m, const ventas::Busqueda& b)
{
    const QString sql = ventas::ConsultaLista(b.condicion.sql, b.orden);
    const ventas::Parametros& params = b.condicion.params;
    db::DataSet& ds = DatosF().TVentas;
    constexpr int kVeces = 5;
    auto inicio = Clock::now();
    for (int i = 0; i < kVeces; ++i) {
        if (ds.isActive())
            ds.close();
        ds.clearParams();
        ds.setCommandText(sql);
        for (const auto& p : params)
            ds.setParam(p.first, p.second);
        ds.open();
    }
    m.forma = vbbSegundos(Clock::now() - inicio) / kVeces;
    m.filas = ds.recordCount();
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
    m.directa = vbbSegundos(Clock::now() - inicio) / kVeces;
}

void BM_BusquedaVentas(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        bench::empresaFacturacion(QStringLiteral("ventas-busqueda"));
        dialogs::HeadlessDialogs respuestas(nullptr);
        dialogs::ScopedDialogs instaladas(respuestas);
        bench::facturasDelPeriodo(20000);
        const ventas::Condicion lista = ventas::FiltroLista();
        const ventas::Condicion periodo = ventas::FiltroPeriodo(ventas::PeriodoLista::Actual, QDate(2026, 3, 10));
        state.ResumeTiming();
        vbbMedir(g_medidas[0], ventas::CondicionBusqueda(ventas::CampoBusqueda::Numero, QStringLiteral("1234"), periodo, lista,
                                                          QStringLiteral("03"), 2026));
        vbbMedir(g_medidas[1], ventas::CondicionBusqueda(ventas::CampoBusqueda::Cliente, QStringLiteral("CLIENTE DE PRUEBA 7"),
                                                          periodo, lista, QStringLiteral("03"), 2026));
        state.PauseTiming();
        services::destroySharedModules();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_BusquedaVentas)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (const VbbMedida& m : g_medidas)
        if (m.directa > 0)
            std::printf("\ninvoice search by %s (%d invoices found): %.1f ms, the same statement read directly: %.1f ms, "
                        "ratio %.2f (target 2)\n",
                        m.nombre, m.filas, m.forma * 1000, m.directa * 1000, m.forma / m.directa);
    return 0;
}
