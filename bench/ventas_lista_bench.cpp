// The sales invoice list against the engine's own cost of the same statement.
//
// 20,000 invoices of one period, each with its customer: the list opened in the invoice dataset with
// the form's conditions (branch, kind, user's prefixes, period, all bound) against the very same
// statement read row by row with every column touched. Each run uses a fresh demo installation under
// the temp folder (CONTABLE_BENCH_DIR overrides).

#include "BenchComun.h"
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

void vlbEmpresa()
{
    QString dir = bench::carpetaRaiz() + QStringLiteral("/ventas-lista");
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    const schema::DemoPaths demo = schema::ensureDemo(dir);
    bench::sinEsperarDisco(demo.company);
    sales::registrar();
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
    g.ModuloActivo = QStringLiteral("FACTURACION");
    dialogs::warnings().setFolder(dir);
}

void vlbFacturas(int n)
{
    db::Database& bd = DatosC().BDActual;
    db::TransactionGuard t(bd, GlobalC().TD1);
    std::vector<qlonglong> clientes;
    db::Query q(&bd);
    for (int i = 0; i < 200; ++i) {
        q.reset();
        q.setSql(QStringLiteral("INSERT INTO TERCEROS (NIT, NOMBRE) VALUES (:N, :D) RETURNING TERID"));
        q.setParam(QStringLiteral("N"), QStringLiteral("BENCH%1").arg(i));
        q.setParam(QStringLiteral("D"), QStringLiteral("CLIENTE DE PRUEBA %1").arg(i));
        q.execute();
        clientes.push_back(q.field(0).asInt64());
    }
    db::Query k(&bd);
    k.setSql(QStringLiteral("INSERT INTO KARDEX (SUCID, CODCOMP, CODPREFIJO, NUMERO, FECHA, PERIODO, FORMAPAGO, CLIENTE, "
                            "VENDEDOR, NETO, VRBASE, VRIVA) VALUES (1, 'FV', '01', :N, :F, '03', 'CO', :C, :C, :V, :V, :V)"));
    for (int i = 0; i < n; ++i) {
        k.setParam(QStringLiteral("N"), QString::number(i + 1));
        k.setParam(QStringLiteral("F"), QDateTime(QDate(2026, 3, 1 + i % 28), QTime(0, 0)));
        k.setParam(QStringLiteral("C"), clientes[size_t(i % 200)]);
        k.setParam(QStringLiteral("V"), 1000.0 + i);
        k.execute();
    }
    t.commit();
}

double g_lista = 0, g_listaSql = 0;
int g_filas = 0;

void BM_ListaVentas(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        vlbEmpresa();
        dialogs::HeadlessDialogs respuestas(nullptr);
        dialogs::ScopedDialogs instaladas(respuestas);
        vlbFacturas(20000);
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
