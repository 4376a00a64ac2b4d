// The form of third parties: moving through the detail view and the name search, each against the
// engine's own cost of the same statements.
//
// A fresh demo company with 100,000 third parties (half of them with an extension row naming a
// seller, all with a zone, a city and a classification). Moves: the Terceros window in its detail
// view steps through 50,000 of them; each move shows the record. Reference: the
// display's statement alone, prepared once and run per row. Search: a name prefix opened into the
// dataset as the form does, against the same SELECT read row by row through db::Query. The read of
// the display without the window is printed too ("lector").
// CONTABLE_BENCH_DIR overrides the folder.

#include "BenchComun.h"
#include "dialogs/HeadlessDialogs.h"
#include "dialogs/Warnings.h"
#include "masters/Masters.h"
#include "masters/Terceros.h"
#include "masters/ui/U_Terceros.h"
#include "sales/U_DatosF.h"
#include "schema/Demo.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Query.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

constexpr int kTerceros = 100'000;
// CONTABLE_BENCH_MOVIMIENTOS shortens the walk (profiling).
const int kMovimientos = qEnvironmentVariableIsEmpty("CONTABLE_BENCH_MOVIMIENTOS")
                             ? 50'000
                             : qEnvironmentVariableIntValue("CONTABLE_BENCH_MOVIMIENTOS");

bool g_listo = false;

void prepare()
{
    if (g_listo)
        return;
    const QString dir = bench::carpetaRaiz() + QStringLiteral("/terceros");
    const schema::DemoPaths demo = bench::demoNueva(dir, bench::Discos::SinEsperarAmbas);
    masters::registrar();
    bench::conectarDemo(demo, dir);
    TGlobalC& g = GlobalC();
    g.UsuarioAdministrador = true;
    g.NombreUsuario = QStringLiteral("ADMIN");

    db::Database& bd = DatosC().BDActual;
    bd.execute(QStringLiteral("INSERT INTO ZONAS (ZONAID, CODIGO, NOMBRE) VALUES (900001, 'B1', 'ZONA BENCH')"));
    bd.execute(QStringLiteral("INSERT INTO CIUDANE (CIUDANEID, CODIGO, NOMBRE) VALUES (900001, 'B11001', 'CIUDAD BENCH')"));
    db::Query q(&bd);
    q.setParamCheck(false);
    // Names start with one of 20 words, so a three-letter prefix finds about one in twenty.
    q.setSql(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1000; DECLARE P VARCHAR(10); BEGIN "
        "WHILE (I < %1) DO BEGIN "
        "P = SUBSTRING('GASAGUCERLECPANARRFRIHARJABDETCAFAZUSALACEVINGALPOLCARQUEMAN' FROM MOD(I, 20) * 3 + 1 FOR 3); "
        "INSERT INTO TERCEROS (TERID, NIT, NITTRI, NOMBRE, ZONA1, CIUDANEID, CLASIFICAID, CLIENTE, TELEF1, DIRECC1) "
        "VALUES (:I, 'B' || :I, 'B' || :I, :P || ' TERCERO ' || :I, 900001, 900001, 1, 'S', '555' || :I, 'CALLE ' || :I); "
        "IF (MOD(:I, 2) = 0) THEN INSERT INTO TERCEROSSELF (TERID, VENDEDOR1, SUELDO) VALUES (:I, 1, 1000); "
        "I = I + 1; END END")
                 .arg(1000 + kTerceros));
    q.execute();
    q.reset();
    bd.execute(QStringLiteral("SET GENERATOR TERID_gen TO %1").arg(1000 + kTerceros));
    g_listo = true;
}

using Clock = std::chrono::steady_clock;
double g_mover = 0, g_sentencia = 0, g_busquedaDs = 0, g_busquedaQ = 0;
int g_filas = 0;

void abrirMovimientos(db::DataSet& ds)
{
    ds.close();
    ds.clearParams();
    ds.setCommandText(QStringLiteral("SELECT * FROM TERCEROS WHERE TERID >= 1000 AND TERID < %1 ORDER BY TERID")
                          .arg(1000 + kMovimientos));
    ds.open();
}

void BM_MoverDetalle(benchmark::State& state)
{
    prepare();
    auto forma = std::make_unique<masters::TTercerosForma>();
    forma->show();
    forma->btnListaClick();  // the detail view
    db::DataSet& ds = DatosF().TTerceros;
    for (auto _ : state) {
        abrirMovimientos(ds);
        const auto t = Clock::now();
        int n = 0;
        // Each move shows the record (the window follows the dataset).
        for (ds.first(); !ds.eof(); ds.next())
            ++n;
        benchmark::DoNotOptimize(n);
        g_mover = std::chrono::duration<double>(Clock::now() - t).count();
    }
}

void BM_SentenciaSola(benchmark::State& state)
{
    prepare();
    for (auto _ : state) {
        const auto t = Clock::now();
        db::Query q(&DatosC().BDActual);
        q.setSql(terceros::SentenciaTercero());
        for (int i = 1000; i < 1000 + kMovimientos; ++i) {
            q.setParam(QStringLiteral("TERID"), i);
            q.open();
            int columnas = 0;
            for (int c = 0; c < q.fieldCount(); ++c)
                columnas += q.field(c).isNull() ? 0 : 1;
            benchmark::DoNotOptimize(columnas);
            q.close();
        }
        g_sentencia = std::chrono::duration<double>(Clock::now() - t).count();
    }
}

double g_lector = 0;
void BM_LectorSolo(benchmark::State& state)
{
    prepare();
    for (auto _ : state) {
        terceros::LectorTercero l(DatosC().BDActual);
        const auto t = Clock::now();
        for (int i = 1000; i < 1000 + kMovimientos; ++i)
            benchmark::DoNotOptimize(l.Leer(i).size());
        g_lector = std::chrono::duration<double>(Clock::now() - t).count();
    }
}
BENCHMARK(BM_LectorSolo)->Unit(benchmark::kMillisecond)->Iterations(1);

terceros::Consulta busquedaNombre()
{
    return terceros::ConsultaBusqueda(terceros::CampoTercero::Nombre, QStringLiteral("GAS"), terceros::Ciudades(), false);
}

void BM_BusquedaDataSet(benchmark::State& state)
{
    prepare();
    const terceros::Consulta c = busquedaNombre();
    for (auto _ : state) {
        const auto t = Clock::now();
        db::DataSet& ds = DatosF().TTerceros;
        ds.close();
        ds.clearParams();
        ds.setCommandText(c.sql);
        for (const auto& p : c.parametros)
            ds.setParam(p.first, p.second);
        ds.open();
        g_filas = ds.recordCount();
        g_busquedaDs = std::chrono::duration<double>(Clock::now() - t).count();
    }
}

void BM_BusquedaQuery(benchmark::State& state)
{
    prepare();
    const terceros::Consulta c = busquedaNombre();
    for (auto _ : state) {
        const auto t = Clock::now();
        db::Query q(&DatosC().BDActual);
        q.setSql(c.sql);
        for (const auto& p : c.parametros)
            q.setParam(p.first, p.second);
        q.open();
        int n = 0;
        for (; !q.eof(); q.next())
            ++n;
        benchmark::DoNotOptimize(n);
        g_busquedaQ = std::chrono::duration<double>(Clock::now() - t).count();
    }
}

} // namespace

BENCHMARK(BM_MoverDetalle)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SentenciaSola)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BusquedaDataSet)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BusquedaQuery)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    dialogs::HeadlessDialogs respuestas(nullptr);
    dialogs::ScopedDialogs instalados(respuestas);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("detalle: %d movimientos, forma %.3f s, sentencia sola %.3f s, razon %.2fx\n", kMovimientos, g_mover,
                g_sentencia, g_sentencia > 0 ? g_mover / g_sentencia : 0.0);
    std::printf("lector %.3f s\n", g_lector);
    std::printf("busqueda \"GAS\": %d filas, conjunto de datos %.3f s, consulta %.3f s, razon %.2fx\n", g_filas,
                g_busquedaDs, g_busquedaQ, g_busquedaQ > 0 ? g_busquedaDs / g_busquedaQ : 0.0);
    services::destroySharedModules();
    return 0;
}
