// The listings of third parties against the engine's own cost of their statements.
//
// A fresh demo company with 50,000 third parties (half with an extension row, sales for one in ten,
// open credits for one in twenty). Listing: the listing of every third party opened into its
// report dataset, against the same statement read row by row through db::Query. Export: the
// workbook by classification of 20,000 of them, against its statement read alone.
// CONTABLE_BENCH_DIR overrides the folder.

#include "BenchComun.h"
#include "dialogs/HeadlessDialogs.h"
#include "dialogs/Warnings.h"
#include "masters/Masters.h"
#include "masters/TercerosListados.h"
#include "masters/TercerosReportes.h"
#include "schema/Demo.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "db/Query.h"
#include "sheet/SheetWriter.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>

#include <chrono>
#include <cstdio>

namespace {

constexpr int kTerceros = 50'000;
constexpr int kExportados = 20'000;
QString g_dir;
bool g_listo = false;

void prepare()
{
    if (g_listo)
        return;
    g_dir = bench::carpetaRaiz() + QStringLiteral("/terceros_listados");
    const schema::DemoPaths demo = bench::demoNueva(g_dir, bench::Discos::SinEsperarAmbas);
    masters::registrar();
    bench::conectarDemo(demo, g_dir);
    GlobalC().NombreUsuario = QStringLiteral("ADMIN");
    db::Database& bd = DatosC().BDActual;
    bd.execute(QStringLiteral("INSERT INTO ZONAS (ZONAID, CODIGO, NOMBRE) VALUES (900001, 'B1', 'ZONA BENCH')"));
    bd.execute(QStringLiteral("INSERT INTO CIUDANE (CIUDANEID, CODIGO, NOMBRE) VALUES (900001, 'B11001', 'CIUDAD BENCH')"));
    bd.execute(QStringLiteral("INSERT INTO CLASIFICA (CLASIFICAID, CODIGO, NOMBRE) VALUES (900001, 'BCH', 'BENCH')"));
    bd.execute(QStringLiteral("INSERT INTO LINEACRE (LINEACREID, CODIGO, NOMBRE) VALUES (900001, 'CR', 'CREDITO')"));
    db::Query q(&bd);
    q.setParamCheck(false);
    q.setSql(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1000; BEGIN "
        "WHILE (I < %1) DO BEGIN "
        "INSERT INTO TERCEROS (TERID, NIT, NITTRI, NOMBRE, ZONA1, CIUDANEID, CLASIFICAID, CLIENTE, TELEF1, DIRECC1) "
        "VALUES (:I, 'B' || :I, 'B' || :I, 'TERCERO ' || :I, 900001, 900001, IIF(:I < %2, 900001, 1), 'S', '555' || :I, "
        "'CALLE ' || :I); "
        "IF (MOD(:I, 2) = 0) THEN INSERT INTO TERCEROSSELF (TERID, VENDEDOR1, MAXPLAZO) VALUES (:I, 1, 30); "
        "IF (MOD(:I, 10) = 0) THEN INSERT INTO KARDEX (KARDEXID, SUCID, CODCOMP, CODPREFIJO, NUMERO, FECHA, FECASENTAD, "
        "CLIENTE, TOTAL, VRTOTAL) VALUES (:I, 1, 'FV', 'B', :I, '2026-01-01', '2026-01-01', :I, 100, 100); "
        "IF (MOD(:I, 20) = 0) THEN INSERT INTO DOCUFIN (DOCUFINID, TERID, FECASENT, SALDO, LINEACREID) "
        "VALUES (:I, :I, '2026-01-01', 50, 900001); "
        "I = I + 1; END END")
                 .arg(1000 + kTerceros)
                 .arg(1000 + kExportados));
    q.execute();
    q.reset();
    g_listo = true;
}

using Clock = std::chrono::steady_clock;
double g_listado = 0, g_listadoSentencia = 0, g_export = 0, g_exportSentencia = 0;
int g_filasListado = 0, g_filasExport = 0;

double leerSola(const terceros::SentenciaListado& s, int& filas)
{
    const auto t = Clock::now();
    db::Query q(&DatosC().BDActual);
    q.setSql(s.sql);
    for (auto it = s.parametros.constBegin(); it != s.parametros.constEnd(); ++it)
        q.setParam(it.key(), it.value());
    filas = 0;
    for (q.open(); !q.eof(); q.next()) {
        for (int c = 0; c < q.fieldCount(); ++c)
            benchmark::DoNotOptimize(q.field(c).value());
        ++filas;
    }
    q.close();
    return std::chrono::duration<double>(Clock::now() - t).count();
}

terceros::FiltrosListado filtrosBench()
{
    terceros::FiltrosListado f;
    f.codigoInicial = QStringLiteral("B");
    f.ordenAlfabetico = false;
    return f;
}

void BM_Listado(benchmark::State& state)
{
    prepare();
    for (auto _ : state) {
        const auto t = Clock::now();
        terceros::AbrirListado(filtrosBench(), {}, DatosC().QGeneral, nullptr, 2026);
        g_filasListado = DatosC().QGeneral.recordCount();
        g_listado = std::chrono::duration<double>(Clock::now() - t).count();
    }
}

void BM_ListadoSentencia(benchmark::State& state)
{
    prepare();
    for (auto _ : state) {
        int filas = 0;
        g_listadoSentencia = leerSola(terceros::ConstruirSentenciaListado(filtrosBench(), {}, false, QDate(), QDate()), filas);
    }
}

void BM_ExportClasificacion(benchmark::State& state)
{
    prepare();
    for (auto _ : state) {
        const auto t = Clock::now();
        const terceros::SentenciaListado s = terceros::SentenciaTercerosClasificacion(QStringLiteral("BCH"));
        db::DataSet& ds = DatosC().QGeneral;
        ds.close();
        ds.clearFields();
        ds.clearParams();
        ds.setIndexFieldNames(QString());
        ds.setCommandText(s.sql);
        for (auto it = s.parametros.constBegin(); it != s.parametros.constEnd(); ++it)
            ds.setParam(it.key(), it.value());
        ds.open();
        auto w = sheet::openXlsx(g_dir + QStringLiteral("/clasificacion.xlsx"));
        terceros::EscribirTercerosClasificacion(ds, *w);
        w->finish();
        g_filasExport = ds.recordCount();
        g_export = std::chrono::duration<double>(Clock::now() - t).count();
    }
}

void BM_ExportSentencia(benchmark::State& state)
{
    prepare();
    for (auto _ : state) {
        int filas = 0;
        g_exportSentencia = leerSola(terceros::SentenciaTercerosClasificacion(QStringLiteral("BCH")), filas);
    }
}

} // namespace

BENCHMARK(BM_ListadoSentencia)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Listado)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ExportSentencia)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ExportClasificacion)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    dialogs::HeadlessDialogs respuestas(nullptr);
    dialogs::ScopedDialogs instalados(respuestas);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("listado: %d filas, conjunto del reporte %.3f s, sentencia sola %.3f s, razon %.2fx\n", g_filasListado,
                g_listado, g_listadoSentencia, g_listadoSentencia > 0 ? g_listado / g_listadoSentencia : 0.0);
    std::printf("exportacion por clasificacion: %d filas, libro %.3f s, sentencia sola %.3f s, razon %.2fx\n", g_filasExport,
                g_export, g_exportSentencia, g_exportSentencia > 0 ? g_export / g_exportSentencia : 0.0);
    services::destroySharedModules();
    return 0;
}
