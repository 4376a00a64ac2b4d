// Invoice posting through TGlobalF::AsentarVenta against the same rows written by prepared statements.
//
// Data: 100 items with stock bought on the first day in one warehouse. Measured: 500 cash invoices of
// 20 lines, each posted in its own transaction by AsentarVenta; the same 500 invoices' effect (stamp,
// SALMATERIAL month columns, MATERIALSUC stock, line balances) written by prepared statements, one
// transaction per invoice; and the average-cost replay of one item over 100,000 posted movements
// against one SQL aggregate of the same balance; and one invoice at a time on an empty year against a
// year of 100,000 posted lines.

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

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kArticulos = 100;
// The bench\'s items take ids past those the demo company brings.
constexpr int kIdBase = 1000;
constexpr int kFacturas = 500;
constexpr int kLineasFactura = 20;
constexpr int kMovimientos = 100'000;

using Clock = std::chrono::steady_clock;
double segundos(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

double g_motor = 0, g_sentencias = 0, g_replay = 0, g_agregado = 0;

void abrirEmpresa(const QString& nombre)
{
    QString dir = bench::carpetaRaiz();
    dir += QLatin1Char('/') + nombre;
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
    g.PeriodoActual = QStringLiteral("03");
    g.NombreUsuario = QStringLiteral("ADMIN");
    g.UsuarioAdministrador = true;
    dialogs::warnings().setFolder(dir);
}

// Items, a warehouse and one posted purchase of each item (with its balances) on 1 March.
void sembrarArticulos(db::Database& bd)
{
    bd.execute(QStringLiteral("INSERT INTO BODEGA (BODID, CODIGO, SUCID) VALUES (900, 'BB', 1)"));
    bd.execute(QStringLiteral("INSERT INTO KARDEX (KARDEXID, SUCID, CODCOMP, CODPREFIJO, NUMERO, FECHA, FECASENTAD, PERIODO) "
                              "VALUES (1, 1, 'FC', '01', '1', '2026-03-01', '2026-03-01', '03')"));
    for (int m = 1; m <= kArticulos; ++m) {
        bd.execute(QStringLiteral("INSERT INTO MATERIAL (MATID, CODIGO) VALUES (?, ?)"), {kIdBase + m, QStringLiteral("ART%1").arg(m)});
        bd.execute(QStringLiteral("INSERT INTO DEKARDEX (KARDEXID, MATID, BODID, CANMAT, CANLISTA, PARCOSTO, SALCAN, SALCOST) "
                                  "VALUES (1, ?, 900, 100000, 100000, 1000000, 100000, 1000000)"),
                   {kIdBase + m});
        bd.execute(QStringLiteral("INSERT INTO MATERIALSUC (MATID, SUCID, EXISTENC, COSTO) VALUES (?, 1, 100000, 10)"), {kIdBase + m});
        QString sets;
        for (int k = 4; k <= 12; ++k)
            sets += QStringLiteral(", SANCAN%1 = 100000, SANVAL%1 = 1000000").arg(k, 2, 10, QLatin1Char('0'));
        bd.execute(QStringLiteral("INSERT INTO SALMATERIAL (MATID, BODID, SUCID, ENTCAN03, ENTVAL03, EXISTENC) "
                                  "VALUES (?, 900, 1, 100000, 1000000, 100000)"),
                   {kIdBase + m});
        bd.execute(QStringLiteral("UPDATE SALMATERIAL SET MATID = MATID") + sets + QStringLiteral(" WHERE MATID = ?"), {kIdBase + m});
    }
}

// `cantidad` cash invoices of 20 lines, numbered from `primera`; `fecha` gives each one's date. Posted
// ones carry the stamp and each line its cost and the item's balance after it, as posting leaves them
// (the opening purchase of 100,000 units at 10 before them); the others are left to post.
void sembrarFacturas(db::Database& bd, int primera, int cantidad, const std::function<QDate(int)>& fecha, bool asentadas = false)
{
    db::Query doc(&bd), lin(&bd);
    doc.setSql(QStringLiteral("INSERT INTO KARDEX (KARDEXID, SUCID, CODCOMP, CODPREFIJO, NUMERO, FECHA, PERIODO, FORMAPAGO, TOTAL, "
                              "FECASENTAD) VALUES (:ID, 1, 'FV', '01', :N, :F, :P, 'CO', 1000, :A)"));
    lin.setSql(QStringLiteral("INSERT INTO DEKARDEX (KARDEXID, MATID, BODID, CANMAT, CANLISTA, PARCOSTO, SALCAN, SALCOST) "
                              "VALUES (:K, :M, 900, 1, 1, :C, :SC, :SV)"));
    std::vector<int> vendidas(kArticulos + 1, 0);
    for (int f = 0; f < cantidad; ++f) {
        const int id = primera + f;
        const QDate dia = fecha(f);
        doc.setParam(QStringLiteral("ID"), id);
        doc.setParam(QStringLiteral("N"), QString::number(id));
        doc.setParam(QStringLiteral("F"), QDateTime(dia, QTime(0, 0)));
        doc.setParam(QStringLiteral("P"), QStringLiteral("%1").arg(dia.month(), 2, 10, QLatin1Char('0')));
        doc.setParam(QStringLiteral("A"), asentadas ? QVariant(QDateTime(dia, QTime(0, 0))) : QVariant());
        doc.execute();
        for (int l = 0; l < kLineasFactura; ++l) {
            const int m = (f * kLineasFactura + l) % kArticulos + 1;
            const double saldo = 100000 - ++vendidas[m];
            lin.setParam(QStringLiteral("K"), id);
            lin.setParam(QStringLiteral("M"), kIdBase + m);
            lin.setParam(QStringLiteral("C"), asentadas ? QVariant(10.0) : QVariant());
            lin.setParam(QStringLiteral("SC"), asentadas ? QVariant(saldo) : QVariant());
            lin.setParam(QStringLiteral("SV"), asentadas ? QVariant(saldo * 10) : QVariant());
            lin.execute();
        }
    }
}

// The items and the unposted invoices, numbered from `primeraFactura`, in March.
void sembrar(int primeraFactura)
{
    db::Database& bd = DatosC().BDActual;
    db::TransactionGuard t(bd, GlobalC().TD1);
    sembrarArticulos(bd);
    sembrarFacturas(bd, primeraFactura, kFacturas, [](int f) { return QDate(2026, 3, 2).addDays(f / 25); });
    t.commit();
}

void BM_AsentarVenta(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        abrirEmpresa(QStringLiteral("asentar"));
        sembrar(1000);
        dialogs::HeadlessDialogs respuestas(nullptr);
        dialogs::ScopedDialogs instaladas(respuestas);
        state.ResumeTiming();
        const auto inicio = Clock::now();
        for (int f = 0; f < kFacturas; ++f)
            if (!GlobalF().AsentarVenta(QString::number(1000 + f), true, false, false, false))
                std::printf("invoice %d refused\n", 1000 + f);
        g_motor = segundos(Clock::now() - inicio);
        state.PauseTiming();
        services::destroySharedModules();
        state.ResumeTiming();
    }
}

void BM_Sentencias(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        abrirEmpresa(QStringLiteral("sentencias"));
        sembrar(1000);
        db::Database& bd = DatosC().BDActual;
        state.ResumeTiming();
        const auto inicio = Clock::now();
        db::Query sello(&bd), lineas(&bd), sal(&bd), suc(&bd), linea(&bd);
        sello.setSql(QStringLiteral("UPDATE KARDEX SET FECASENTAD = CURRENT_TIMESTAMP WHERE KARDEXID = :ID AND FECASENTAD IS NULL"));
        lineas.setSql(QStringLiteral("SELECT DEKARDEXID, MATID, CANMAT FROM DEKARDEX WHERE KARDEXID = :ID"));
        sal.setSql(QStringLiteral("UPDATE SALMATERIAL SET EXISTENC = EXISTENC - :C, SALCAN03 = SALCAN03 + :C, "
                                  "SALVAL03 = SALVAL03 + :V WHERE MATID = :M AND BODID = 900 AND SUCID = 1"));
        suc.setSql(QStringLiteral("UPDATE MATERIALSUC SET EXISTENC = EXISTENC - :C WHERE MATID = :M AND SUCID = 1"));
        linea.setSql(QStringLiteral("UPDATE DEKARDEX SET PARCOSTO = :V, SALCAN = 0, SALCOST = 0 WHERE DEKARDEXID = :ID"));
        for (int f = 0; f < kFacturas; ++f) {
            db::TransactionGuard t(bd, GlobalC().TD1);
            sello.setParam(QStringLiteral("ID"), 1000 + f);
            sello.execute();
            lineas.setParam(QStringLiteral("ID"), 1000 + f);
            QList<QVariantList> ls;
            for (lineas.open(); !lineas.eof(); lineas.next())
                ls << QVariantList{lineas.field(0).value(), lineas.field(1).value(), lineas.field(2).asFloat()};
            lineas.close();
            for (const QVariantList& l : ls) {
                sal.setParam(QStringLiteral("C"), l[2]);
                sal.setParam(QStringLiteral("V"), 10.0);
                sal.setParam(QStringLiteral("M"), l[1]);
                sal.execute();
                suc.setParam(QStringLiteral("C"), l[2]);
                suc.setParam(QStringLiteral("M"), l[1]);
                suc.execute();
                linea.setParam(QStringLiteral("V"), 10.0);
                linea.setParam(QStringLiteral("ID"), l[0]);
                linea.execute();
            }
            t.commit();
        }
        g_sentencias = segundos(Clock::now() - inicio);
        state.PauseTiming();
        services::destroySharedModules();
        state.ResumeTiming();
    }
}

void BM_Replay(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        abrirEmpresa(QStringLiteral("replay"));
        db::Database& bd = DatosC().BDActual;
        {
            db::TransactionGuard t(bd, GlobalC().TD1);
            bd.execute(QStringLiteral("INSERT INTO MATERIAL (MATID, CODIGO) VALUES (1001, 'ART1')"));
            bd.execute(QStringLiteral("INSERT INTO BODEGA (BODID, CODIGO, SUCID) VALUES (900, 'BB', 1)"));
            db::Query doc(&bd), lin(&bd);
            doc.setSql(QStringLiteral("INSERT INTO KARDEX (KARDEXID, SUCID, CODCOMP, CODPREFIJO, NUMERO, FECHA, FECASENTAD, PERIODO) "
                                      "VALUES (:ID, 1, :K, '01', :N, :F, :F, '01')"));
            lin.setSql(QStringLiteral("INSERT INTO DEKARDEX (KARDEXID, MATID, BODID, CANMAT, CANLISTA, PARCOSTO) "
                                      "VALUES (:K, 1001, 900, :C, :C, :V)"));
            for (int i = 1; i <= kMovimientos; ++i) {
                const bool compra = i % 2 == 1;
                doc.setParam(QStringLiteral("ID"), i);
                doc.setParam(QStringLiteral("K"), compra ? QStringLiteral("FC") : QStringLiteral("FV"));
                doc.setParam(QStringLiteral("N"), QString::number(i));
                doc.setParam(QStringLiteral("F"), QDateTime(QDate(2026, 1, 1).addDays(i * 360 / kMovimientos), QTime(0, 0)));
                doc.execute();
                lin.setParam(QStringLiteral("K"), i);
                lin.setParam(QStringLiteral("C"), compra ? 2.0 : 1.0);
                lin.setParam(QStringLiteral("V"), compra ? 20.0 + (i % 7) : 0.0);
                lin.execute();
            }
            t.commit();
        }
        {
            // a first replay writes the balances, so the measured one only reads
            db::TransactionGuard t(bd, GlobalC().TD1);
            GlobalF().RecalcularCostoPromedio(kIdBase + 1, QDate(2026, 1, 1), 1, true, false);
            t.commit();
        }
        state.ResumeTiming();
        auto inicio = Clock::now();
        {
            db::TransactionGuard t(bd, GlobalC().TD1);
            GlobalF().RecalcularCostoPromedio(kIdBase + 1, QDate(2026, 1, 1), 1, true, false);
            t.commit();
        }
        g_replay = segundos(Clock::now() - inicio);
        inicio = Clock::now();
        db::Query q(&bd);
        q.setSql(QStringLiteral("SELECT SUM(CASE WHEN K.CODCOMP = 'FC' THEN D.CANMAT ELSE -D.CANMAT END) FROM DEKARDEX D "
                                "JOIN KARDEX K ON K.KARDEXID = D.KARDEXID WHERE D.MATID = 1001 AND K.FECASENTAD IS NOT NULL"));
        q.open();
        q.close();
        g_agregado = segundos(Clock::now() - inicio);
        state.PauseTiming();
        services::destroySharedModules();
        state.ResumeTiming();
    }
}

// One invoice at a time on a company whose year is empty (only the opening purchase) and on one whose
// year already holds 100,000 posted sales lines (March to November); the measured invoices are dated in
// December, so the history lies before them and only its size differs.
constexpr int kHistoria = 100'000;
constexpr int kFacturasHistoria = 50;
double g_historia[2] = {0, 0};
std::vector<double> g_historiaVeces[2];

void BM_Historia(benchmark::State& state)
{
    const int caso = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        abrirEmpresa(caso ? QStringLiteral("historia") : QStringLiteral("vacia"));
        db::Database& bd = DatosC().BDActual;
        {
            db::TransactionGuard t(bd, GlobalC().TD1);
            sembrarArticulos(bd);
            if (caso) {
                const int facturas = kHistoria / kLineasFactura;
                sembrarFacturas(
                    bd, 100'000, facturas, [facturas](int f) { return QDate(2026, 3, 2).addDays(qint64(f) * 273 / facturas); }, true);
            }
            sembrarFacturas(bd, 1000, kFacturasHistoria, [](int f) { return QDate(2026, 12, 1).addDays(f / 5); });
            t.commit();
        }
        GlobalC().PeriodoActual = QStringLiteral("12");
        dialogs::HeadlessDialogs respuestas(nullptr);
        dialogs::ScopedDialogs instaladas(respuestas);
        state.ResumeTiming();
        const auto inicio = Clock::now();
        for (int f = 0; f < kFacturasHistoria; ++f) {
            const auto una = Clock::now();
            if (!GlobalF().AsentarVenta(QString::number(1000 + f), true, false, false, false)) {
                std::printf("invoice %d refused\n", 1000 + f);
                continue;
            }
            g_historiaVeces[caso].push_back(segundos(Clock::now() - una) * 1000);
        }
        g_historia[caso] = segundos(Clock::now() - inicio);
        state.PauseTiming();
        services::destroySharedModules();
        state.ResumeTiming();
    }
}

double mediana(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

BENCHMARK(BM_Historia)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_AsentarVenta)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_Sentencias)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_Replay)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (g_motor > 0 && g_sentencias > 0)
        std::printf("\n%d cash invoices of %d lines: AsentarVenta %.3f s (%.1f ms each), prepared statements %.3f s, ratio %.2f\n",
                    kFacturas, kLineasFactura, g_motor, g_motor * 1000 / kFacturas, g_sentencias, g_motor / g_sentencias);
    if (g_replay > 0 && g_agregado > 0)
        std::printf("cost replay over %d movements (no writes): %.3f s, one SQL aggregate %.3f s, ratio %.1f\n", kMovimientos,
                    g_replay, g_agregado, g_replay / g_agregado);
    if (g_historia[0] > 0 && g_historia[1] > 0)
        std::printf("one invoice of %d lines, empty year: median %.1f ms; year of %d posted lines: median %.1f ms; ratio %.2f\n",
                    kLineasFactura, mediana(g_historiaVeces[0]), kHistoria, mediana(g_historiaVeces[1]),
                    mediana(g_historiaVeces[1]) / mediana(g_historiaVeces[0]));
    benchmark::Shutdown();
    return 0;
}
