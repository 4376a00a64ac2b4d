// Purchase and sale statistics of items and third parties ("ACTESTADISTICAS") on a busy company
// against the database's own cost of writing the same values.
//
// Data: 5,000 items, 3,000 third parties, 20,000 posted purchase and sales invoices of 10 lines
// (200,000 lines), generated inside the database. Routine: the whole command, answered with an
// empty previous-year path, headless. Reference: the four values written by plain MERGE statements
// over ROW_NUMBER() windows (the last line per item, the last document per third party) in one
// transaction, with no routine around them.

#include "BenchComun.h"
#include "app/U_EstadisticasInventario.h"
#include "dialogs/HeadlessDialogs.h"
#include "dialogs/Warnings.h"
#include "schema/Demo.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>

#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;
double g_rutina = 0, g_referencia = 0;
QString g_firmaRutina, g_firmaReferencia;

// A digest of the written values, to show both ways wrote the same.
QString firma()
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral(
        "SELECT (SELECT COUNT(*) || '/' || CAST(SUM(COALESCE(ULTPRO, 0) + COALESCE(ULTCLI, 0)) AS INTEGER) || '/' || "
        "CAST(SUM(COALESCE(PRECULTPROV, 0) + COALESCE(PRECULTCLI, 0)) AS INTEGER) FROM MATERIALSUC WHERE SUCID = 1) "
        "|| ' ' || (SELECT COUNT(NROULTCOM) || '/' || COUNT(NROULTVEN) || '/' || CAST(SUM(COALESCE(VRULTCOM, 0) + "
        "COALESCE(VRULTVEN, 0)) AS INTEGER) FROM TERCEROS) FROM RDB$DATABASE"));
    q.open();
    return q.field(0).asString();
}

void limpiar()
{
    db::Database& bd = DatosC().BDActual;
    bd.execute(QStringLiteral("UPDATE MATERIALSUC SET ULTPRO = NULL, FECULTPROV = NULL, CANULTPROV = NULL, PRECULTPROV = 0, "
                              "ULTCLI = NULL, FECULTCLI = NULL, CANULTCLI = NULL, PRECULTCLI = NULL"));
    bd.execute(QStringLiteral("UPDATE TERCEROS SET FECHULTCOM = NULL, VRULTCOM = NULL, NROULTCOM = NULL, FECHULTVEN = NULL, "
                              "VRULTVEN = NULL, NROULTVEN = NULL"));
}

void preparar()
{
    const QString dir = bench::carpetaRaiz() + QStringLiteral("/estadisticas");
    bench::conectarDemo(bench::demoNueva(dir, bench::Discos::SinEsperarAmbas), dir);
    GlobalC().AnoFiscal = 2026;
    db::Database& bd = DatosC().BDActual;
    bd.execute(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 2; BEGIN "
        "WHILE (I <= 5) DO BEGIN INSERT INTO SUCURSAL (SUCID, CODSUC, NOMSUC) VALUES (:I, LPAD(:I, 2, '0'), 'SUCURSAL ' || :I); "
        "I = I + 1; END END"));
    bd.execute(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 3000) DO BEGIN "
        "INSERT INTO TERCEROS (TERID, NIT, NOMBRE) VALUES (100000 + :I, 'B' || :I, 'TERCERO ' || :I); I = I + 1; END END"));
    bd.execute(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 5000) DO BEGIN "
        "INSERT INTO MATERIAL (MATID, CODIGO, DESCRIP) VALUES (100000 + :I, 'BM' || :I, 'ARTICULO ' || :I); "
        "INSERT INTO MATERIALSUC (MATID, SUCID) VALUES (100000 + :I, 1); I = I + 1; END END"));
    bd.execute(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE V INTEGER = 1; DECLARE K INTEGER; DECLARE L INTEGER; BEGIN "
        "WHILE (V <= 20000) DO BEGIN "
        "INSERT INTO KARDEX (SUCID, CODCOMP, CODPREFIJO, NUMERO, FECHA, CLIENTE, TOTAL, FECASENTAD) VALUES "
        "(MOD(:V, 5) + 1, IIF(MOD(:V, 2) = 0, 'FC', 'FV'), '01', :V, DATEADD(MOD(:V, 360) DAY TO CAST('2026-01-01' AS TIMESTAMP)), "
        "100001 + MOD(:V * 7, 3000), :V * 1.5, CURRENT_TIMESTAMP) RETURNING KARDEXID INTO :K; "
        "L = 0; WHILE (L < 10) DO BEGIN "
        "INSERT INTO DEKARDEX (KARDEXID, MATID, CANMAT, CANLISTA, TIPUND, PRECIOBASE, PRECIONETO, PRIORIDAD) VALUES (:K, "
        "100001 + MOD(:V * 13 + :L * 501, 5000), IIF(MOD(:L, 3) = 0, 12, 2), 2, IIF(MOD(:L, 3) = 0, 'M', 'D'), "
        "100 + MOD(:V, 50), 110 + MOD(:V, 50), MOD(:L, 9)); L = L + 1; END "
        "V = V + 1; END END"));
}

void referencia()
{
    db::Database& bd = DatosC().BDActual;
    db::TransactionGuard t(bd, GlobalC().TD1);
    const char* lados[][7] = {{"FC", "D.PRECIOBASE", "ULTPRO", "FECULTPROV", "CANULTPROV", "PRECULTPROV", "COM"},
                              {"FV", "D.PRECIONETO", "ULTCLI", "FECULTCLI", "CANULTCLI", "PRECULTCLI", "VEN"}};
    for (const auto& l : lados) {
        bd.execute(QStringLiteral(
                       "MERGE INTO MATERIALSUC S USING (SELECT * FROM (SELECT D.MATID, K.CLIENTE, K.FECHA, D.CANMAT, "
                       "IIF(D.TIPUND = 'M' AND D.CANMAT > 0, ROUND(D.CANLISTA * %2 / D.CANMAT, 2), %2) AS PRECIO, "
                       "ROW_NUMBER() OVER (PARTITION BY D.MATID ORDER BY K.FECHA DESC, D.PRIORIDAD DESC, K.CODPREFIJO DESC, "
                       "K.NUMERO DESC, D.DEKARDEXID DESC) AS N FROM DEKARDEX D JOIN KARDEX K ON K.KARDEXID = D.KARDEXID "
                       "WHERE K.CODCOMP = '%1' AND K.FECASENTAD IS NOT NULL AND COALESCE(K.CODPREFIJO, '') <> '') U "
                       "WHERE U.N = 1) U ON S.MATID = U.MATID AND S.SUCID = 1 WHEN MATCHED THEN UPDATE SET "
                       "%3 = U.CLIENTE, %4 = U.FECHA, %5 = U.CANMAT, %6 = U.PRECIO")
                       .arg(QLatin1String(l[0]), QLatin1String(l[1]), QLatin1String(l[2]), QLatin1String(l[3]),
                            QLatin1String(l[4]), QLatin1String(l[5])));
        bd.execute(QStringLiteral(
                       "MERGE INTO TERCEROS T USING (SELECT * FROM (SELECT K.CLIENTE, K.FECHA, K.TOTAL, "
                       "SUBSTRING(TRIM(K.CODPREFIJO) || TRIM(K.NUMERO) FROM 1 FOR 10) AS NRO, ROW_NUMBER() OVER "
                       "(PARTITION BY K.CLIENTE ORDER BY K.FECHA DESC, K.CODPREFIJO DESC, K.NUMERO DESC) AS N FROM KARDEX K "
                       "WHERE K.CODCOMP = '%1' AND K.SUCID = 1 AND K.FECASENTAD IS NOT NULL AND K.CLIENTE IS NOT NULL) U "
                       "WHERE U.N = 1) U ON T.TERID = U.CLIENTE WHEN MATCHED THEN UPDATE SET FECHULT%2 = U.FECHA, "
                       "VRULT%2 = U.TOTAL, NROULT%2 = U.NRO")
                       .arg(QLatin1String(l[0]), QLatin1String(l[6])));
    }
    t.commit();
}

void BM_Estadisticas(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        preparar();
        dialogs::HeadlessDialogs respuestas(nullptr);
        dialogs::ScopedDialogs instalados(respuestas);
        state.ResumeTiming();
        const auto inicio = Clock::now();
        app::inventario::ActualizarEstadisticas();
        g_rutina = std::chrono::duration<double>(Clock::now() - inicio).count();
        state.PauseTiming();
        g_firmaRutina = firma();
        limpiar();
        const auto ref = Clock::now();
        referencia();
        g_referencia = std::chrono::duration<double>(Clock::now() - ref).count();
        g_firmaReferencia = firma();
        services::destroySharedModules();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_Estadisticas)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (g_referencia > 0) {
        std::printf("\n5,000 items, 3,000 third parties, 200,000 posted lines:\n");
        std::printf("  statistics (whole command):   %7.3f s  [%s]\n", g_rutina, qPrintable(g_firmaRutina));
        std::printf("  set-based MERGE reference:    %7.3f s  [%s]\n", g_referencia, qPrintable(g_firmaReferencia));
        std::printf("  ratio command / reference: %.2f (target: within 3)\n", g_rutina / g_referencia);
    }
    benchmark::Shutdown();
    return 0;
}
