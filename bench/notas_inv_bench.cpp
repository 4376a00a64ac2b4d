// The conditioned-discount copy of a 1,000-line purchase into a new inventory note, as the data
// module runs it (stock of each item read, every line inserted, all in one transaction), against the
// same INSERTs run one by one, each committed on its own (the copy without a transaction of its own).

#include "BenchComun.h"
#include "dialogs/HeadlessDialogs.h"
#include "sales/Sales.h"
#include "sales/U_DatosF.h"
#include "schema/Demo.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>

#include <chrono>
#include <cstdio>

namespace {

constexpr int kLineas = 1000;
constexpr int kIdBase = 1000;
using Clock = std::chrono::steady_clock;
double g_copia = 0, g_sueltas = 0;
int g_copiadas = 0;

double segundos(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

void abrirEmpresa()
{
    QString dir = bench::carpetaRaiz() + QStringLiteral("/notasinv");
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    const schema::DemoPaths demo = schema::ensureDemo(dir);
    for (const QString& path : {demo.company, demo.log})
        bench::sinEsperarDisco(path);
    sales::registrar();
    services::createSharedModules();
    TGlobalC& g = GlobalC();
    TDatosC::Conectar(DatosC().BDActual, demo.company, g.ClaveBD);
    TDatosC::Conectar(DatosC().BDLog, demo.log, g.ClaveBD);
    g.SucursalActual = 1;
    g.AnoFiscal = 2026;
    g.NombreUsuario = QStringLiteral("ADMIN");
    g.UsuarioAdministrador = true;
}

// A posted purchase of kLineas lines (one item each) and two empty notes; returns the purchase id.
long long sembrar()
{
    db::Database& bd = DatosC().BDActual;
    db::TransactionGuard t(bd, GlobalC().TD1);
    bd.execute(QStringLiteral("INSERT INTO BODEGA (BODID, CODIGO, SUCID) VALUES (?, 'BN', 1)"), {kIdBase});
    const QDateTime fecha(QDate(2026, 3, 2), QTime(0, 0));
    for (int id : {kIdBase, kIdBase + 1, kIdBase + 2})
        bd.execute(QStringLiteral("INSERT INTO KARDEX (KARDEXID, SUCID, CODCOMP, CODPREFIJO, NUMERO, FECHA, FECASENTAD, PORPORPAG) "
                                  "VALUES (?, 1, ?, '01', ?, ?, ?, 10)"),
                   {id, id == kIdBase ? QStringLiteral("FC") : QStringLiteral("NI"), QString::number(id), fecha, fecha});
    db::Query m(&bd), l(&bd);
    m.setSql(QStringLiteral("INSERT INTO MATERIAL (MATID, CODIGO) VALUES (:M, :C)"));
    l.setSql(QStringLiteral("INSERT INTO DEKARDEX (KARDEXID, MATID, BODID, CANMAT, CANLISTA, PRECIOBASE, PRIORIDAD) "
                            "VALUES (:K, :M, :B, 10, 10, 100, 2)"));
    for (int i = 1; i <= kLineas; ++i) {
        m.setParam(QStringLiteral("M"), kIdBase + i);
        m.setParam(QStringLiteral("C"), QStringLiteral("DC%1").arg(i));
        m.execute();
        l.setParam(QStringLiteral("K"), kIdBase);
        l.setParam(QStringLiteral("M"), kIdBase + i);
        l.setParam(QStringLiteral("B"), kIdBase);
        l.execute();
    }
    t.commit();
    return kIdBase;
}

void BM_CopiaDctoCondicionado(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        abrirEmpresa();
        const long long fc = sembrar();
        dialogs::HeadlessDialogs respuestas(nullptr);
        dialogs::ScopedDialogs instaladas(respuestas);
        db::Database& bd = DatosC().BDActual;
        state.ResumeTiming();

        auto inicio = Clock::now();
        DatosF().CopiarDctoCondicionado(QString::number(kIdBase + 1), fc);
        g_copia = segundos(Clock::now() - inicio);

        inicio = Clock::now();
        db::Query ins(&bd);
        ins.setSql(QStringLiteral(
            "INSERT INTO DEKARDEX (KARDEXID, MATID, BODID, TIPUND, PRIORIDAD, CANLISTA, CANMAT, PRECIOLISTA, PRECIOVTA, "
            "SALCAN, SALCOST, REMTOTFAC, DAJUSTEBASE, PRECIOTASA, PARCOSTO) "
            "VALUES (:K, :M, :B, 'D', '5', 0, 0, 0, 0, 0, 0, 0, 0, -100, -100)"));
        for (int i = 1; i <= kLineas; ++i) {
            db::TransactionGuard t(bd, GlobalC().TD1);
            ins.setParam(QStringLiteral("K"), kIdBase + 2);
            ins.setParam(QStringLiteral("M"), kIdBase + i);
            ins.setParam(QStringLiteral("B"), kIdBase);
            ins.execute();
            t.commit();
        }
        g_sueltas = segundos(Clock::now() - inicio);

        state.PauseTiming();
        db::Query q(&bd);
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX WHERE KARDEXID = :K"));
        q.setParam(QStringLiteral("K"), kIdBase + 1);
        q.open();
        g_copiadas = q.field(0).asInteger();
        q.close();
        services::destroySharedModules();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_CopiaDctoCondicionado)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (g_copia > 0) {
        std::printf("\nconditioned-discount copy of a %d-line purchase (%d lines written):\n", kLineas, g_copiadas);
        std::printf("  copy in one transaction, with stock reads: %7.3f s\n", g_copia);
        std::printf("  same INSERTs, each committed on its own:   %7.3f s  ratio %.2f\n", g_sueltas, g_sueltas / g_copia);
    }
    benchmark::Shutdown();
    return 0;
}
