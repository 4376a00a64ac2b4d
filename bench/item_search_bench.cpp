// The item search of the item list against the engine's own cost of the same statement.
//
// A fresh demo company with 50,000 items in 3 branches (a branch row each) and 10 warehouses, the
// stock of branch 1 kept in its 4 warehouses. The search runs as a restricted user of invoicing does
// it (stock over two permitted warehouses, only items with stock): once for "*" and once for a
// three-letter prefix of the names. Search: the statement opened into the item dataset, as the form
// does. Reference: the same SELECT with the same parameters read row by row through db::Query.
// CONTABLE_BENCH_DIR overrides the folder.

#include "BenchComun.h"
#include "dialogs/HeadlessDialogs.h"
#include "dialogs/Warnings.h"
#include "sales/U_BusquedaArticulos.h"
#include "schema/Demo.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>

#include <chrono>
#include <cstdio>

namespace {

constexpr int kItems = 50'000;

bool g_listo = false;

void prepare()
{
    if (g_listo)
        return;
    const QString dir = bench::carpetaRaiz() + QStringLiteral("/item-search");
    bench::conectarDemo(bench::demoNueva(dir, bench::Discos::SinEsperarAmbas), dir);

    db::Database& bd = DatosC().BDActual;
    bd.execute(QStringLiteral("INSERT INTO SUCURSAL (SUCID, CODSUC, NOMSUC) VALUES (2, \"02\", \"NORTE\")"));
    bd.execute(QStringLiteral("INSERT INTO SUCURSAL (SUCID, CODSUC, NOMSUC) VALUES (3, \"03\", \"SUR\")"));
    for (int b = 2; b <= 10; ++b)
        bd.execute(QStringLiteral("INSERT INTO BODEGA (BODID, CODIGO, NOMBRE, SUCID) VALUES (?, ?, ?, ?)"),
                   {b, QStringLiteral("%1").arg(b, 2, 10, QLatin1Char('0')), QStringLiteral("BODEGA %1").arg(b), b <= 4 ? 1 : (b <= 7 ? 2 : 3)});
    db::Query q(&bd);
    q.setParamCheck(false);
    // Names start with one of 20 words, so a three-letter prefix finds about one item in twenty.
    q.setSql(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 2; DECLARE P VARCHAR(10); BEGIN "
        "WHILE (I <= %1) DO BEGIN "
        "P = SUBSTRING('GASAGUCERLECPANARRFRIHARJABDETCAFAZUSALACEVINGALPOLCARQUEMAN' FROM MOD(I, 20) * 3 + 1 FOR 3); "
        "INSERT INTO MATERIAL (MATID, CODIGO, DESCRIP, GRUPMATID, MARCAARTID, FACTOR, TIPMAT, CODBARRA) "
        "VALUES (:I, 'A' || :I, :P || 'ARTICULO ' || :I, 2, 1, 1, 'PT', '77' || :I); "
        "INSERT INTO MATERIALSUC (MATID, SUCID, EXISTENC, PRECIO1, PRECIOM1) VALUES (:I, 1, MOD(:I, 7), 1000, 900); "
        "INSERT INTO MATERIALSUC (MATID, SUCID, EXISTENC, PRECIO1, PRECIOM1) VALUES (:I, 2, 1, 1000, 900); "
        "INSERT INTO MATERIALSUC (MATID, SUCID, EXISTENC, PRECIO1, PRECIOM1) VALUES (:I, 3, 1, 1000, 900); "
        "INSERT INTO SALMATERIAL (MATID, BODID, SUCID, EXISTENC) VALUES (:I, 1, 1, MOD(:I, 3)); "
        "INSERT INTO SALMATERIAL (MATID, BODID, SUCID, EXISTENC) VALUES (:I, 2, 1, MOD(:I, 5)); "
        "INSERT INTO SALMATERIAL (MATID, BODID, SUCID, EXISTENC) VALUES (:I, 3, 1, 1); "
        "INSERT INTO SALMATERIAL (MATID, BODID, SUCID, EXISTENC) VALUES (:I, 4, 1, 0); "
        "I = I + 1; END END")
                 .arg(kItems + 1));
    q.execute();
    q.reset();
    bd.execute(QStringLiteral("SET GENERATOR MATID_gen TO %1").arg(kItems + 1));
    g_listo = true;
}

sales::OpcionesBusqueda restringido()
{
    sales::OpcionesBusqueda o;
    o.sucid = 1;
    o.bodegas = {1, 2};
    o.soloConExistencia = true;
    o.existenciaBodegaPred = true;
    o.soloActivos = true;
    return o;
}

using Clock = std::chrono::steady_clock;
double g_ds[2] = {}, g_q[2] = {};
int g_filas[2] = {};

const char* const kTextos[] = {"*", "GAS"};

void BM_BusquedaDataSet(benchmark::State& state)
{
    prepare();
    const int caso = int(state.range(0));
    const sales::ConsultaLista c = sales::ConsultaBusqueda(
        restringido(), caso == 0 ? sales::CampoBusqueda::Codigo : sales::CampoBusqueda::Nombre, QLatin1String(kTextos[caso]));
    for (auto _ : state) {
        const auto t = Clock::now();
        db::DataSet ds(&DatosC().BDActual);
        ds.setCommandText(c.sql);
        for (const auto& p : c.params)
            ds.setParam(p.first, p.second);
        ds.open();
        g_filas[caso] = ds.recordCount();
        g_ds[caso] = std::chrono::duration<double>(Clock::now() - t).count();
    }
}

void BM_BusquedaQuery(benchmark::State& state)
{
    prepare();
    const int caso = int(state.range(0));
    const sales::ConsultaLista c = sales::ConsultaBusqueda(
        restringido(), caso == 0 ? sales::CampoBusqueda::Codigo : sales::CampoBusqueda::Nombre, QLatin1String(kTextos[caso]));
    for (auto _ : state) {
        const auto t = Clock::now();
        db::Query q(&DatosC().BDActual);
        q.setSql(c.sql);
        for (const auto& p : c.params)
            if (q.hasParam(p.first))
                q.setParam(p.first, p.second);
        q.open();
        int n = 0;
        for (; !q.eof(); q.next())
            ++n;
        benchmark::DoNotOptimize(n);
        g_q[caso] = std::chrono::duration<double>(Clock::now() - t).count();
    }
}

} // namespace

BENCHMARK(BM_BusquedaDataSet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BusquedaQuery)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    dialogs::HeadlessDialogs respuestas(nullptr);
    dialogs::ScopedDialogs instalados(respuestas);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (int caso = 0; caso < 2; ++caso)
        std::printf("busqueda \"%s\": %d filas, conjunto de datos %.3f s, consulta %.3f s, razon %.2fx\n", kTextos[caso],
                    g_filas[caso], g_ds[caso], g_q[caso], g_q[caso] > 0 ? g_ds[caso] / g_q[caso] : 0.0);
    services::destroySharedModules();
    return 0;
}
