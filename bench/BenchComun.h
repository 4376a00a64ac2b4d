#pragma once

// What the benchmark programs share: where their databases go and how they skip the disk waits.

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

} // namespace bench
