// The sales data module against the engine's own cost of the same reads.
//
// Detail view: the lines of a 500-line invoice opened in the invoice dataset while the invoice form
// shows its detail view (so every line fills its display fields), against one SELECT joining the
// same lines with their item and warehouse. Totals: the document totals of a 1,000-line invoice
// against one aggregate SELECT over its lines. Each run uses a fresh demo installation under the
// temp folder (CONTABLE_BENCH_DIR overrides). The totals run inside one transaction, as the postings
// call them, so the disk's commit of each update is not what is measured.

#include "BenchVentas.h"
#include "dialogs/HeadlessDialogs.h"
#include "dialogs/Warnings.h"
#include "schema/Demo.h"
#include "sales/Sales.h"
#include "sales/U_DatosF.h"
#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>

#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// The invoice form showing its detail view.
class FormaDetalle : public patron::FormaDuena {
public:
    QString Texto(const QString&) const override { return QString(); }
    void Enfocar(const QString&) override {}
    void Actualizar(const QString&) override {}
    bool Visible(const QString& control) const override { return control.isEmpty(); }
};

void openCompany(const char* name)
{
    bench::empresaFacturacion(QStringLiteral("ventas-") + QLatin1String(name), bench::Discos::ComoSeCrean);
}

// An invoice of `lineas` lines over 20 items and 3 warehouses; returns its KARDEXID.
qlonglong factura(int lineas)
{
    db::Database& bd = DatosC().BDActual;
    db::TransactionGuard t(bd, GlobalC().TD1);
    std::vector<qlonglong> articulos, bodegas;
    db::Query q(&bd);
    for (int i = 0; i < 20; ++i) {
        q.reset();
        q.setSql(QStringLiteral("INSERT INTO MATERIAL (CODIGO, DESCRIP, UNIDAD, UNIMAY, TIPSERIAL) VALUES (:C, :D, 'UNIDAD', "
                                "'CAJA', 'N') RETURNING MATID"));
        q.setParam(QStringLiteral("C"), QStringLiteral("BENCH%1").arg(i));
        q.setParam(QStringLiteral("D"), QStringLiteral("ARTICULO DE PRUEBA %1").arg(i));
        q.execute();
        articulos.push_back(q.field(0).asInt64());
    }
    for (int i = 0; i < 3; ++i) {
        q.reset();
        q.setSql(QStringLiteral("INSERT INTO BODEGA (CODIGO, NOMBRE) VALUES (:C, 'BODEGA') RETURNING BODID"));
        q.setParam(QStringLiteral("C"), QStringLiteral("B%1").arg(i));
        q.execute();
        bodegas.push_back(q.field(0).asInt64());
    }
    q.reset();
    q.setSql(QStringLiteral("INSERT INTO KARDEX (SUCID, CODCOMP, CODPREFIJO, NUMERO, FECHA, PERIODO, FORMAPAGO) "
                            "VALUES (1, 'FV', '01', :N, :F, '03', 'CO') RETURNING KARDEXID"));
    q.setParam(QStringLiteral("N"), QString::number(lineas));
    q.setParam(QStringLiteral("F"), QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
    q.execute();
    const qlonglong id = q.field(0).asInt64();
    db::Query l(&bd);
    l.setSql(QStringLiteral("INSERT INTO DEKARDEX (KARDEXID, MATID, BODID, TIPUND, CANMAT, CANLISTA, PRECIOLISTA, PRECIOBASE, "
                            "PRECIOIVA, PORCIVA) VALUES (:K, :M, :B, 'D', :C, :C, :P, :P, :I, 19)"));
    for (int i = 0; i < lineas; ++i) {
        l.setParam(QStringLiteral("K"), id);
        l.setParam(QStringLiteral("M"), articulos[size_t(i % 20)]);
        l.setParam(QStringLiteral("B"), bodegas[size_t(i % 3)]);
        l.setParam(QStringLiteral("C"), 1 + i % 5);
        l.setParam(QStringLiteral("P"), 1000.0 + i);
        l.setParam(QStringLiteral("I"), (1000.0 + i) * 0.19);
        l.execute();
    }
    t.commit();
    return id;
}

double g_detalle = 0, g_detalleSql = 0, g_totales = 0, g_totalesSql = 0;
int g_filas = 0;

void BM_DetalleFactura(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        openCompany("detalle");
        dialogs::HeadlessDialogs answers(nullptr);
        dialogs::ScopedDialogs installed(answers);
        const qlonglong id = factura(500);
        FormaDetalle forma;
        patron::FormaRegistrada registrada(QStringLiteral("TVentas"), forma);
        TDatosF& f = DatosF();
        f.TVentas.setCommandText(QStringLiteral("SELECT * FROM KARDEX WHERE KARDEXID = %1").arg(id));
        f.TVentas.open();
        constexpr int kVeces = 10;
        auto inicio = Clock::now();
        state.ResumeTiming();
        for (int i = 0; i < kVeces; ++i) {
            f.TDVentas.close();
            f.TDVentas.open();
        }
        state.PauseTiming();
        g_detalle = seconds(Clock::now() - inicio) / kVeces;
        g_filas = f.TDVentas.recordCount();
        inicio = Clock::now();
        for (int i = 0; i < kVeces; ++i) {
            db::Query q(&DatosC().BDActual);
            q.setSql(QStringLiteral("SELECT D.*, M.CODIGO, M.DESCRIP, M.UNIDAD, M.UNIMAY, M.REFERENCIA, M.TIPSERIAL, M.PORUTIL, "
                                    "B.CODIGO FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID "
                                    "JOIN BODEGA B ON B.BODID = D.BODID WHERE D.KARDEXID = :K"));
            q.setParam(QStringLiteral("K"), id);
            int n = 0;
            for (q.open(); !q.eof(); q.next()) {
                for (int c = 0; c < q.fieldCount(); ++c)
                    benchmark::DoNotOptimize(q.field(c).value());
                ++n;
            }
            benchmark::DoNotOptimize(n);
        }
        g_detalleSql = seconds(Clock::now() - inicio) / kVeces;
        f.TDVentas.close();
        f.TVentas.close();
        services::destroySharedModules();
        state.ResumeTiming();
    }
}

void BM_TotalesDocumento(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        openCompany("totales");
        dialogs::HeadlessDialogs answers(nullptr);
        dialogs::ScopedDialogs installed(answers);
        const qlonglong id = factura(1000);
        constexpr int kVeces = 20;
        auto inicio = Clock::now();
        state.ResumeTiming();
        {
            // As the postings call it: inside their transaction, so the disk's commit is not measured.
            db::TransactionGuard t(DatosC().BDActual, GlobalC().TD1);
            for (int i = 0; i < kVeces; ++i)
                DatosF().CalcularTotKdx(QString::number(id), QStringLiteral("FV"), 2.5, 15, 10, 0);
            t.commit();
        }
        state.PauseTiming();
        g_totales = seconds(Clock::now() - inicio) / kVeces;
        inicio = Clock::now();
        for (int i = 0; i < kVeces; ++i) {
            db::Query q(&DatosC().BDActual);
            q.setSql(QStringLiteral("SELECT SUM(PRECIOBASE * CANLISTA), SUM(PRECIOIVA * CANLISTA), SUM(PRECIOICONSUMO * CANLISTA), "
                                    "SUM(IMPADVA * CANLISTA), SUM(IMPICUI * CANLISTA), SUM(PRECIOIPUU), SUM(DVRINC) "
                                    "FROM DEKARDEX WHERE KARDEXID = :K"));
            q.setParam(QStringLiteral("K"), id);
            q.open();
            benchmark::DoNotOptimize(q.field(0).asFloat());
        }
        g_totalesSql = seconds(Clock::now() - inicio) / kVeces;
        services::destroySharedModules();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_DetalleFactura)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_TotalesDocumento)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (g_detalleSql > 0)
        std::printf("\ndetail view of a %d-line invoice: %.2f ms, one joined SELECT: %.2f ms, ratio %.2f (target 3)\n",
                    g_filas, g_detalle * 1000, g_detalleSql * 1000, g_detalle / g_detalleSql);
    if (g_totalesSql > 0)
        std::printf("totals of a 1,000-line invoice: %.2f ms, one aggregate SELECT: %.2f ms, ratio %.2f (target 2)\n",
                    g_totales * 1000, g_totalesSql * 1000, g_totales / g_totalesSql);
    return 0;
}
