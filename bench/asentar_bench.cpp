// Invoice posting through TGlobalF::AsentarVenta against the same rows written by prepared statements.
//
// Data: 100 items with stock bought on the first day in one warehouse. Measured: 500 cash invoices of
// 20 lines, each posted in its own transaction by AsentarVenta; the same 500 invoices' effect (stamp,
// SALMATERIAL month columns, MATERIALSUC stock, line balances) written by prepared statements, one
// transaction per invoice; and the average-cost replay of one item over 100,000 posted movements
// against one SQL aggregate of the same balance.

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

#include <chrono>
#include <cstdio>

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

// Items, a warehouse and one posted purchase of each item (with its balances) on 1 March; then the
// unposted invoices, numbered from `primerNumero`.
void sembrar(int primeraFactura)
{
    db::Database& bd = DatosC().BDActual;
    db::TransactionGuard t(bd, GlobalC().TD1);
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
    db::Query doc(&bd), lin(&bd);
    doc.setSql(QStringLiteral("INSERT INTO KARDEX (KARDEXID, SUCID, CODCOMP, CODPREFIJO, NUMERO, FECHA, PERIODO, FORMAPAGO, TOTAL) "
                              "VALUES (:ID, 1, 'FV', '01', :N, :F, '03', 'CO', 1000)"));
    lin.setSql(QStringLiteral("INSERT INTO DEKARDEX (KARDEXID, MATID, BODID, CANMAT, CANLISTA) VALUES (:K, :M, 900, 1, 1)"));
    for (int f = 0; f < kFacturas; ++f) {
        const int id = primeraFactura + f;
        doc.setParam(QStringLiteral("ID"), id);
        doc.setParam(QStringLiteral("N"), QString::number(id));
        doc.setParam(QStringLiteral("F"), QDateTime(QDate(2026, 3, 2).addDays(f / 25), QTime(0, 0)));
        doc.execute();
        for (int l = 0; l < kLineasFactura; ++l) {
            lin.setParam(QStringLiteral("K"), id);
            lin.setParam(QStringLiteral("M"), kIdBase + (f * kLineasFactura + l) % kArticulos + 1);
            lin.execute();
        }
    }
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

} // namespace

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
    benchmark::Shutdown();
    return 0;
}
