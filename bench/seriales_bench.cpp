// Rebuild of the batch balances (SERIAL) from a year of postings against one grouped SELECT that
// yields the same balances.
//
// Data: 200 batch items, 2 warehouses, 5 batches each; one purchase per item, warehouse and batch on
// the first day, then 98,000 sale lines of one unit spread over the year: 100,000 posted lines in
// 10,000 documents. Measured: TGlobalF::RegenerarSeriales for all items at once, the same item by
// item (as the inventory recalculation calls it), and the grouped SELECT alone. The rebuilt rows are
// compared with the SELECT's balances.

#include "BenchComun.h"
#include "dialogs/HeadlessDialogs.h"
#include "dialogs/Warnings.h"
#include "sales/Sales.h"
#include "sales/U_GlobalF.h"
#include "schema/Demo.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QHash>

#include <chrono>
#include <cstdio>

namespace {

constexpr int kArticulos = 200;
constexpr int kBodegas = 2;
// The bench's warehouses and items take ids past those the demo company brings.
constexpr int kIdBase = 1000;
constexpr int kLotes = 5;
constexpr int kLineas = 100'000;
constexpr int kLineasPorDocumento = 10;

using Clock = std::chrono::steady_clock;
double segundos(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

double g_todos = 0, g_porArticulo = 0, g_consulta = 0;
int g_filas = 0, g_diferencias = -1;

void abrirEmpresa()
{
    QString dir = bench::carpetaRaiz();
    dir += QStringLiteral("/seriales");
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
    dialogs::warnings().setFolder(dir);
}

void sembrar()
{
    db::Database& bd = DatosC().BDActual;
    db::TransactionGuard t(bd, GlobalC().TD1);
    for (int b = 1; b <= kBodegas; ++b)
        bd.execute(QStringLiteral("INSERT INTO BODEGA (BODID, CODIGO, SUCID) VALUES (?, ?, 1)"), {kIdBase + b, QStringLiteral("B%1").arg(b)});
    for (int m = 1; m <= kArticulos; ++m)
        bd.execute(QStringLiteral("INSERT INTO MATERIAL (MATID, CODIGO, TIPSERIAL) VALUES (?, ?, 'L')"),
                   {kIdBase + m, QStringLiteral("LOTE%1").arg(m)});
    db::Query doc(&bd), lin(&bd), self(&bd);
    doc.setSql(QStringLiteral("INSERT INTO KARDEX (KARDEXID, SUCID, CODCOMP, CODPREFIJO, NUMERO, FECHA, FECASENTAD, HORA) "
                              "VALUES (:ID, 1, :K, '01', :N, :F, :F, '08:00')"));
    lin.setSql(QStringLiteral("INSERT INTO DEKARDEX (DEKARDEXID, KARDEXID, MATID, BODID, CANMAT, CANLISTA, PRIORIDAD) "
                              "VALUES (:ID, :K, :M, :B, :C, :C, 1)"));
    self.setSql(QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, SERIALES) VALUES (:ID, :S)"));
    int linea = 0;
    int documento = 0;
    quint32 semilla = 12345;
    const auto azar = [&](int n) {
        semilla = semilla * 1103515245u + 12345u;
        return int((semilla >> 8) % quint32(n));
    };
    while (linea < kLineas) {
        ++documento;
        const bool compra = linea < kArticulos * kBodegas * kLotes;
        const QDate fecha = compra ? QDate(2026, 1, 1) : QDate(2026, 1, 2).addDays(documento % 360);
        doc.setParam(QStringLiteral("ID"), documento);
        doc.setParam(QStringLiteral("K"), compra ? QStringLiteral("FC") : QStringLiteral("FV"));
        doc.setParam(QStringLiteral("N"), QString::number(documento));
        doc.setParam(QStringLiteral("F"), QDateTime(fecha, QTime(0, 0)));
        doc.execute();
        for (int i = 0; i < kLineasPorDocumento && linea < kLineas; ++i) {
            ++linea;
            int m, b, l;
            if (compra) {
                const int n = linea - 1;
                m = n / (kBodegas * kLotes) + 1;
                b = (n / kLotes) % kBodegas + 1;
                l = n % kLotes;
            } else {
                m = azar(kArticulos) + 1;
                b = azar(kBodegas) + 1;
                l = azar(kLotes);
            }
            lin.setParam(QStringLiteral("ID"), linea);
            lin.setParam(QStringLiteral("K"), documento);
            lin.setParam(QStringLiteral("M"), kIdBase + m);
            lin.setParam(QStringLiteral("B"), kIdBase + b);
            lin.setParam(QStringLiteral("C"), compra ? 10000.0 : 1.0);
            lin.execute();
            self.setParam(QStringLiteral("ID"), linea);
            self.setParam(QStringLiteral("S"), QStringLiteral("L%1").arg(l));
            self.execute();
        }
    }
    t.commit();
}

const char* const kConsulta =
    "SELECT D.MATID, D.BODID, S.SERIALES, SUM(CASE WHEN K.CODCOMP IN ('FV', 'DC', 'RS', 'CO', 'OC', 'PS') "
    "THEN -D.CANMAT ELSE D.CANMAT END) FROM DEKARDEX D JOIN KARDEX K ON K.KARDEXID = D.KARDEXID "
    "JOIN MATERIAL M ON M.MATID = D.MATID JOIN DEKARDEXSELF S ON S.DEKARDEXID = D.DEKARDEXID "
    "WHERE K.FECASENTAD IS NOT NULL AND K.FECANULADO IS NULL AND M.TIPSERIAL = 'L' AND K.FECHA >= :INICIO "
    "GROUP BY 1, 2, 3";

QHash<QString, double> saldosConsulta()
{
    QHash<QString, double> r;
    db::Query q(&DatosC().BDActual);
    q.setSql(QLatin1String(kConsulta));
    q.setParam(QStringLiteral("INICIO"), QDate(2026, 1, 1));
    q.open();
    for (; !q.eof(); q.next())
        r.insert(q.field(0).asString() + QLatin1Char('|') + q.field(1).asString() + QLatin1Char('|') + q.field(2).asString(),
                 q.field(3).asFloat());
    q.close();
    return r;
}

int diferencias(const QHash<QString, double>& esperado)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT MATID, BODID, NROSERIAL, SALDO FROM SERIAL"));
    q.open();
    int n = 0, filas = 0;
    for (; !q.eof(); q.next()) {
        ++filas;
        const QString k = q.field(0).asString() + QLatin1Char('|') + q.field(1).asString() + QLatin1Char('|') + q.field(2).asString();
        if (!esperado.contains(k) || std::abs(esperado.value(k) - q.field(3).asFloat()) > 0.001)
            ++n;
    }
    q.close();
    g_filas = filas;
    return n + int(esperado.size()) - filas;
}

void BM_RegenerarSeriales(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        abrirEmpresa();
        sembrar();
        dialogs::HeadlessDialogs respuestas(nullptr);
        dialogs::ScopedDialogs instaladas(respuestas);
        db::Database& bd = DatosC().BDActual;
        state.ResumeTiming();

        auto inicio = Clock::now();
        {
            db::TransactionGuard t(bd, GlobalC().TD1);
            GlobalF().RegenerarSeriales(QString());
            t.commit();
        }
        g_todos = segundos(Clock::now() - inicio);

        inicio = Clock::now();
        {
            db::TransactionGuard t(bd, GlobalC().TD1);
            for (int m = 1; m <= kArticulos; ++m)
                GlobalF().RegenerarSeriales(QString::number(kIdBase + m));
            t.commit();
        }
        g_porArticulo = segundos(Clock::now() - inicio);

        inicio = Clock::now();
        const QHash<QString, double> esperado = saldosConsulta();
        g_consulta = segundos(Clock::now() - inicio);

        state.PauseTiming();
        g_diferencias = diferencias(esperado);
        services::destroySharedModules();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_RegenerarSeriales)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (g_consulta > 0) {
        std::printf("\n%d posted lines, %d batch items, %d balance rows (%d differing from the SELECT):\n", kLineas, kArticulos,
                    g_filas, g_diferencias);
        std::printf("  grouped SELECT of the balances:          %7.3f s\n", g_consulta);
        std::printf("  RegenerarSeriales, all items at once:    %7.3f s  ratio %.2f\n", g_todos, g_todos / g_consulta);
        std::printf("  RegenerarSeriales, item by item (%d):   %7.3f s  ratio %.2f\n", kArticulos, g_porArticulo,
                    g_porArticulo / g_consulta);
    }
    benchmark::Shutdown();
    return 0;
}
