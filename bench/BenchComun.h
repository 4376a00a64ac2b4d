#pragma once

// What the benchmark programs share: where their databases go, how they skip the disk waits and how
// they open a fresh demo company.

#include "dialogs/Warnings.h"
#include "schema/Demo.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Database.h"

#include <QDir>
#include <QString>

namespace bench {

// The folder of the benchmarks' databases: CONTABLE_BENCH_DIR, else "contable-bench" in the temp folder.
inline QString carpetaRaiz()
{
    const QString dir = qEnvironmentVariable("CONTABLE_BENCH_DIR");
    return dir.isEmpty() ? QDir::tempPath() + QStringLiteral("/contable-bench") : dir;
}

// Forced writes off for a scratch database: a benchmark measures the work, not the disk's waits.
inline void sinEsperarDisco(const QString& path)
{
    db::ConnectionParams p;
    p.database = path;
    p.forcedWrites = false;
    db::Database database;
    database.open(p);
    database.close();
}

// Which of a demo installation's databases keep forced writes: a benchmark that measures the disk's
// part of a commit keeps them as created.
enum class Discos { ComoSeCrean, SinEsperarEmpresa, SinEsperarAmbas };

// A demo installation made afresh in `dir` (an earlier run's files are removed).
inline schema::DemoPaths demoNueva(const QString& dir, Discos discos)
{
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    const schema::DemoPaths demo = schema::ensureDemo(dir);
    if (discos != Discos::ComoSeCrean)
        bench::sinEsperarDisco(demo.company);
    if (discos == Discos::SinEsperarAmbas)
        bench::sinEsperarDisco(demo.log);
    return demo;
}

// The shared modules created and connected to the demo company of `dir`, working in branch 1. A
// module's registrar() goes before this.
inline void conectarDemo(const schema::DemoPaths& demo, const QString& dir)
{
    services::createSharedModules();
    TGlobalC& g = GlobalC();
    TDatosC::Conectar(DatosC().BDActual, demo.company, g.ClaveBD);
    TDatosC::Conectar(DatosC().BDLog, demo.log, g.ClaveBD);
    g.SucursalActual = 1;
    dialogs::warnings().setFolder(dir);
}

// The working context of the administrator's login in branch "01", period "03" of 2026.
inline void sesionAdministrador()
{
    TGlobalC& g = GlobalC();
    g.CodigoSucursal = QStringLiteral("01");
    g.PeriodoActual = QStringLiteral("03");
    g.AnoFiscal = 2026;
    g.NombreUsuario = QStringLiteral("ADMIN");
    g.UsuarioAdministrador = true;
}

} // namespace bench
