// Saving the lines of a sales invoice one by one through the line save rule, against the engine's
// own cost of the same writes: a plain INSERT of the line plus one totals UPDATE of the header per
// line. 200 lines; each run uses a fresh demo installation under the temp folder
// (CONTABLE_BENCH_DIR overrides).

#include "BenchVentas.h"
#include "dialogs/HeadlessDialogs.h"
#include "dialogs/Warnings.h"
#include "schema/Demo.h"
#include "sales/Sales.h"
#include "sales/U_DatosF.h"
#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>

#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kLineas = 200;

double segundos(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The invoice form with the boxes of a valid line.
class FormaLinea : public patron::FormaDuena {
public:
    QString Texto(const QString& control) const override
    {
        if (control == QLatin1String("EdArticulo"))
            return QStringLiteral("BLIN1");
        if (control == QLatin1String("EdBodega"))
            return QStringLiteral("BL1");
        if (control == QLatin1String("edPorcIva"))
            return QStringLiteral("19");
        return QString();
    }
    void Enfocar(const QString&) override {}
    void Actualizar(const QString&) override {}
};

struct Datos {
    qlonglong kardexid = 0, matid = 0, bodid = 0;
};

Datos preparar(const char* nombre)
{
    bench::empresaFacturacion(QStringLiteral("lineas-") + QLatin1String(nombre), bench::Discos::SinEsperarAmbas);
    TGlobalC::ValorCargado uvt;
    uvt.texto = QStringLiteral("47065");
    uvt.decimal = 47065;
    GlobalC().FijarCargado(TGlobalC::Tenedor::Global, QStringLiteral("GVALORUVT"), uvt);
    db::Database& bd = DatosC().BDActual;
    Datos d;
    db::Query q(&bd);
    q.setSql(QStringLiteral("INSERT INTO MATERIAL (CODIGO, DESCRIP, UNIDAD, UNIMAY, TIPSERIAL, TIPMAT) VALUES ('BLIN1', "
                            "'ARTICULO', 'UNIDAD', 'CAJA', 'N', 'PT') RETURNING MATID"));
    q.execute();
    d.matid = q.field(0).asInt64();
    q.reset();
    bd.execute(QStringLiteral("INSERT INTO MATERIALSUC (MATID, SUCID) VALUES (?, 1)"), {d.matid});
    // A large invoice goes out on an electronic prefix: no prefix switch is offered line after line.
    bd.execute(QStringLiteral("UPDATE PREFIJO SET FACTELECTRONICA = 'S' WHERE CODPREFIJO = '01'"));
    q.setSql(QStringLiteral("INSERT INTO BODEGA (CODIGO, NOMBRE, SUCID) VALUES ('BL1', 'BODEGA', 1) RETURNING BODID"));
    q.execute();
    d.bodid = q.field(0).asInt64();
    q.reset();
    q.setSql(QStringLiteral("INSERT INTO KARDEX (SUCID, CODCOMP, CODPREFIJO, NUMERO, FECHA, PERIODO, FORMAPAGO) "
                            "VALUES (1, 'FV', '01', :N, :F, '03', 'CO') RETURNING KARDEXID"));
    q.setParam(QStringLiteral("N"), QString::fromLatin1(nombre));
    q.setParam(QStringLiteral("F"), QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
    q.execute();
    d.kardexid = q.field(0).asInt64();
    return d;
}

double g_reglas = 0, g_sql = 0;

void BM_LineasPorLaRegla(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const Datos d = preparar("regla");
        dialogs::HeadlessDialogs respuestas(nullptr);
        dialogs::ScopedDialogs instaladas(respuestas);
        FormaLinea forma;
        patron::FormaRegistrada registrada(QStringLiteral("TVentas"), forma);
        TDatosF& f = DatosF();
        f.TVentas.setCommandText(QStringLiteral("SELECT * FROM KARDEX WHERE KARDEXID = %1").arg(d.kardexid));
        f.TVentas.open();
        f.TDVentas.open();
        const auto inicio = Clock::now();
        state.ResumeTiming();
        for (int i = 0; i < kLineas; ++i) {
            f.TDVentas.append();
            f.TDVentas.field(QStringLiteral("KARDEXID")).setValue(d.kardexid);
            f.TDVentas.field(QStringLiteral("TIPUND")).setValue(QStringLiteral("D"));
            f.TDVentas.field(QStringLiteral("CANLISTA")).setValue(1 + i % 5);
            f.TDVentas.field(QStringLiteral("CANMAT")).setValue(1 + i % 5);
            f.TDVentas.field(QStringLiteral("PRECIOLISTA")).setValue(1000.0 + i);
            f.TDVentas.field(QStringLiteral("PRECIOBASE")).setValue(1000.0 + i);
            f.TDVentas.field(QStringLiteral("PRECIOIVA")).setValue((1000.0 + i) * 0.19);
            f.TDVentas.field(QStringLiteral("PORCIVA")).setValue(19);
            try {
                f.TDVentas.post();
            } catch (const db::Abort&) {
            }
            if (f.TDVentas.state() != db::DataSetState::Browse)
                f.TDVentas.cancel();
        }
        state.PauseTiming();
        g_reglas = segundos(Clock::now() - inicio);
        if (f.TDVentas.recordCount() != kLineas)
            std::fprintf(stderr, "the rule saved %d lines of %d\n", f.TDVentas.recordCount(), kLineas);
        f.TDVentas.close();
        f.TVentas.close();
        services::destroySharedModules();
        state.ResumeTiming();
    }
}

void BM_LineasPorSql(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const Datos d = preparar("sql");
        db::Database& bd = DatosC().BDActual;
        const auto inicio = Clock::now();
        state.ResumeTiming();
        for (int i = 0; i < kLineas; ++i) {
            db::TransactionGuard t(bd, GlobalC().TD1);
            bd.execute(QStringLiteral("INSERT INTO DEKARDEX (KARDEXID, MATID, BODID, TIPUND, CANMAT, CANLISTA, PRECIOLISTA, "
                                      "PRECIOBASE, PRECIOIVA, PORCIVA) VALUES (?, ?, ?, 'D', ?, ?, ?, ?, ?, 19)"),
                       {d.kardexid, d.matid, d.bodid, 1 + i % 5, 1 + i % 5, 1000.0 + i, 1000.0 + i, (1000.0 + i) * 0.19});
            bd.execute(QStringLiteral("UPDATE KARDEX SET VRBASE = (SELECT SUM(PRECIOBASE * CANLISTA) FROM DEKARDEX WHERE "
                                      "KARDEXID = ?), VRIVA = (SELECT SUM(PRECIOIVA * CANLISTA) FROM DEKARDEX WHERE "
                                      "KARDEXID = ?) WHERE KARDEXID = ?"),
                       {d.kardexid, d.kardexid, d.kardexid});
            t.commit();
        }
        state.PauseTiming();
        g_sql = segundos(Clock::now() - inicio);
        services::destroySharedModules();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_LineasPorLaRegla)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_LineasPorSql)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (g_sql > 0)
        std::printf("\n%d invoice lines saved through the line rule: %.1f ms (%.2f ms a line); plain INSERT and one "
                    "totals UPDATE a line: %.1f ms (%.2f ms a line); ratio %.2f\n",
                    kLineas, g_reglas * 1000, g_reglas * 1000 / kLineas, g_sql * 1000, g_sql * 1000 / kLineas,
                    g_reglas / g_sql);
    return 0;
}
