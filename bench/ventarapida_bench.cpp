// Quick-sale lines saved through the line save rule against a plain INSERT plus a totals UPDATE per
// line, and the touch-sale lines of a 300-line sale read through the dataset against one SELECT with
// its SUM.
//
// Data: the demo company, 20 items, one warehouse, one unposted quick sale. Measured: 200 lines
// posted on TDVtaRapida (each stored with its companion row and totals in one transaction);
// 200 lines written by a prepared INSERT and a totals UPDATE; the touch dataset opened on a sale of
// 300 lines (display fields and the sale's total); one SELECT of the same lines with the SUM.

#include "BenchComun.h"
#include "dialogs/HeadlessDialogs.h"
#include "dialogs/Warnings.h"
#include "sales/Sales.h"
#include "sales/U_DatosF.h"
#include "schema/Demo.h"
#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QHash>

#include <chrono>
#include <cstdio>

namespace {

constexpr int kLineas = 200;
constexpr int kLineasTouch = 300;
constexpr int kArticulos = 20;
constexpr int kIdBase = 1000;

using Clock = std::chrono::steady_clock;
double segundos(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}
double g_regla = 0, g_plano = 0, g_touch = 0, g_select = 0;

// The quick-sale form as the line rule reads it.
class FormaVenta : public patron::FormaDuena {
public:
    QHash<QString, QString> cajas;
    QString Texto(const QString& c) const override { return cajas.value(c); }
    void Enfocar(const QString&) override {}
    void Actualizar(const QString&) override {}
};

void abrirEmpresa(const QString& nombre)
{
    QString dir = bench::carpetaRaiz() + QLatin1Char('/') + nombre;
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
    TGlobalC::ValorCargado uvt;
    uvt.texto = QStringLiteral("40000");
    uvt.decimal = 40000;
    g.FijarCargado(TGlobalC::Tenedor::Facturacion, QStringLiteral("GVALORUVT"), uvt);
    dialogs::warnings().setFolder(dir);
    db::Database& bd = DatosC().BDActual;
    db::TransactionGuard t(bd, g.TD1);
    bd.execute(QStringLiteral("INSERT INTO BODEGA (BODID, CODIGO, SUCID) VALUES (900, 'BB', 1)"));
    bd.execute(QStringLiteral("UPDATE OR INSERT INTO TIPOIVA (CODIGO, PORCIVA) VALUES ('19', 19) MATCHING (CODIGO)"));
    for (int m = 1; m <= kArticulos; ++m)
        bd.execute(QStringLiteral("INSERT INTO MATERIAL (MATID, CODIGO) VALUES (?, ?)"), {kIdBase + m, QStringLiteral("ART%1").arg(m)});
    bd.execute(QStringLiteral("INSERT INTO KARDEX (KARDEXID, SUCID, CODCOMP, CODPREFIJO, NUMERO, FECHA, PERIODO, VENDEDOR) "
                              "VALUES (1, 1, 'FV', '00', '1', '2026-03-02', '03', 1)"));
    t.commit();
}

void BM_ReglaLinea(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        abrirEmpresa(QStringLiteral("ventarapida"));
        dialogs::HeadlessDialogs respuestas(nullptr);
        dialogs::ScopedDialogs instaladas(respuestas);
        FormaVenta forma;
        patron::FormaRegistrada registro(QStringLiteral("TVtaRapida"), forma);
        forma.cajas[QStringLiteral("lblBodega")] = QStringLiteral("BB");
        forma.cajas[QStringLiteral("DBPorcIva")] = QStringLiteral("19");
        TDatosF& f = DatosF();
        f.TVtaRapida.setCommandText(QStringLiteral("SELECT * FROM KARDEX WHERE KARDEXID = 1"));
        f.TVtaRapida.open();
        f.TDVtaRapida.open();
        state.ResumeTiming();
        const auto inicio = Clock::now();
        for (int i = 0; i < kLineas; ++i) {
            forma.cajas[QStringLiteral("EdArticulo")] = QStringLiteral("ART%1").arg(i % kArticulos + 1);
            f.TDVtaRapida.append();
            f.TDVtaRapida.field(QStringLiteral("CANLISTA")).setValue(1);
            f.TDVtaRapida.field(QStringLiteral("CANMAT")).setValue(1);
            f.TDVtaRapida.field(QStringLiteral("PRECIOLISTA")).setValue(10);
            f.TDVtaRapida.field(QStringLiteral("PRECIOBASE")).setValue(10);
            f.TDVtaRapida.field(QStringLiteral("PARCVTA")).setValue(10);
            try {
                f.TDVtaRapida.post();
            } catch (const db::Abort&) {
            }
        }
        g_regla = segundos(Clock::now() - inicio);
        state.PauseTiming();
        const int n = DatosC().BDActual.execute(QStringLiteral("UPDATE DEKARDEX SET PRIORIDAD = PRIORIDAD WHERE KARDEXID = 1"));
        if (n != kLineas)
            std::printf("stored %d lines of %d\n", n, kLineas);
        f.TDVtaRapida.close();
        f.TVtaRapida.close();
        services::destroySharedModules();
        state.ResumeTiming();
    }
}

void BM_InsertPlano(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        abrirEmpresa(QStringLiteral("ventarapida_plano"));
        db::Database& bd = DatosC().BDActual;
        state.ResumeTiming();
        const auto inicio = Clock::now();
        db::Query ins(&bd), tot(&bd);
        ins.setSql(QStringLiteral("INSERT INTO DEKARDEX (KARDEXID, MATID, BODID, CANMAT, CANLISTA, PRECIOLISTA, PRECIOBASE, PARCVTA, "
                                  "PRIORIDAD) VALUES (1, :M, 900, 1, 1, 10, 10, 10, '7')"));
        tot.setSql(QStringLiteral("UPDATE KARDEX SET VRBASE = (SELECT SUM(PRECIOBASE * CANLISTA) FROM DEKARDEX WHERE KARDEXID = 1), "
                                  "TOTAL = (SELECT SUM(PARCVTA) FROM DEKARDEX WHERE KARDEXID = 1) WHERE KARDEXID = 1"));
        for (int i = 0; i < kLineas; ++i) {
            db::TransactionGuard t(bd, GlobalC().TD1);
            ins.setParam(QStringLiteral("M"), kIdBase + i % kArticulos + 1);
            ins.execute();
            tot.execute();
            t.commit();
        }
        g_plano = segundos(Clock::now() - inicio);
        state.PauseTiming();
        services::destroySharedModules();
        state.ResumeTiming();
    }
}

void BM_LineasTouch(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        abrirEmpresa(QStringLiteral("touch"));
        db::Database& bd = DatosC().BDActual;
        {
            db::TransactionGuard t(bd, GlobalC().TD1);
            db::Query ins(&bd);
            ins.setSql(QStringLiteral("INSERT INTO DEKARDEX (KARDEXID, MATID, BODID, CANMAT, CANLISTA, PARCVTA, TIPUND) "
                                      "VALUES (1, :M, 900, 1, 1, 10, 'D')"));
            for (int i = 0; i < kLineasTouch; ++i) {
                ins.setParam(QStringLiteral("M"), kIdBase + i % kArticulos + 1);
                ins.execute();
            }
            t.commit();
        }
        db::DataSet& ds = DatosF().TDVtaTouch;
        ds.setCommandText(QStringLiteral("SELECT D.* FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID WHERE D.KARDEXID = 1 "
                                         "ORDER BY D.DEKARDEXID"));
        state.ResumeTiming();
        auto inicio = Clock::now();
        ds.open();
        double suma = 0;
        for (ds.first(); !ds.eof(); ds.next())
            suma += ds.field(QStringLiteral("NETO")).asFloat();
        g_touch = segundos(Clock::now() - inicio);
        inicio = Clock::now();
        db::Query q(&bd);
        q.setSql(QStringLiteral("SELECT D.*, M.CODIGO, M.DESCRIP, (SELECT SUM(PARCVTA) FROM DEKARDEX WHERE KARDEXID = 1) "
                                "FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID WHERE D.KARDEXID = 1 ORDER BY D.DEKARDEXID"));
        double suma2 = 0;
        for (q.open(); !q.eof(); q.next())
            suma2 += q.field(q.fieldCount() - 1).asFloat();
        q.close();
        g_select = segundos(Clock::now() - inicio);
        state.PauseTiming();
        if (suma != suma2)
            std::printf("touch totals differ: %.2f / %.2f\n", suma, suma2);
        ds.close();
        services::destroySharedModules();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_ReglaLinea)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_InsertPlano)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_LineasTouch)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (g_regla > 0 && g_plano > 0)
        std::printf("\n%d quick-sale lines: line rule %.3f s (%.2f ms each), INSERT + totals UPDATE %.3f s, ratio %.2f\n", kLineas,
                    g_regla, g_regla * 1000 / kLineas, g_plano, g_regla / g_plano);
    if (g_touch > 0 && g_select > 0)
        std::printf("touch lines of a %d-line sale: dataset %.3f s, one SELECT with its SUM %.3f s, ratio %.2f\n", kLineasTouch,
                    g_touch, g_select, g_touch / g_select);
    benchmark::Shutdown();
    return 0;
}
