// Data-layer speed against the engine's own limit.
//
// A raw loop over the Firebird OO API that fetches rows into the message buffer with no conversion is
// the fastest any client can read; Query (every field read as its type) and DataSet (rows held in
// memory) are measured against it on the same database and the same SELECT. Inserts are measured as
// 100,000 parameterised statements in one transaction against the same rows made by one EXECUTE BLOCK.
//
// The 1,000,000-row database is built once and kept under the temp folder (CONTABLE_BENCH_DIR
// overrides), since making it takes longer than reading it.

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Query.h"

#include <benchmark/benchmark.h>
#include <firebird/Interface.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int kBigRows = 1'000'000;
constexpr int kDataSetRows = 100'000;
constexpr int kInsertRows = 100'000;

const char* kSelectAll = "SELECT ID, A, B, C, D, E FROM BIG ORDER BY ID";
const char* kSelectFirst = "SELECT FIRST 100000 ID, A, B, C, D, E FROM BIG ORDER BY ID";

QString benchDir()
{
    QString dir = qEnvironmentVariable("CONTABLE_BENCH_DIR");
    if (dir.isEmpty())
        dir = QDir::tempPath() + QStringLiteral("/contable-bench");
    QDir().mkpath(dir);
    return dir;
}

db::ConnectionParams paramsFor(const QString& path)
{
    db::ConnectionParams p;
    p.database = path;
    return p;
}

// One statement that makes rows 1..count of a bench table inside the engine: the reference for what
// inserts can cost at best. The same values as the parameterised inserts below.
QString fillBlock(const char* table, int count)
{
    return QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN "
                          "WHILE (I <= %1) DO BEGIN "
                          "INSERT INTO %2 (ID, A, B, C, D, E) VALUES (:I, MOD(:I, 1000), :I * 3, "
                          "IIF(MOD(:I, 2) = 0, 'S', 'N'), :I * 1.25, 'Descripción del artículo número ' || :I); "
                          "I = I + 1; END END")
        .arg(count)
        .arg(QLatin1String(table));
}

const char* kBenchColumns = "(ID INTEGER NOT NULL PRIMARY KEY, A INTEGER, B INTEGER, C CHAR(1), "
                            "D DOUBLE PRECISION, E VARCHAR(60))";

// Builds the 1,000,000-row table once: integer key, two integers, a CHAR(1), a double, a VARCHAR(60).
QString bigDatabase()
{
    const QString path = benchDir() + QStringLiteral("/big.fdb");
    const QString ready = path + QStringLiteral(".ready");
    if (QFile::exists(ready))
        return path;
    QFile::remove(path);
    db::Database db;
    db.create(paramsFor(path));
    db.execute(QStringLiteral("CREATE TABLE BIG ") + kBenchColumns);
    db::Query q(&db);
    q.setParamCheck(false);
    q.setSql(fillBlock("BIG", kBigRows));
    db.startTransaction({1, db::Isolation::ReadCommitted, true, -1});
    q.execute();
    db.commit(1);
    db.close();
    QFile f(ready);
    f.open(QIODevice::WriteOnly);
    return path;
}

using namespace Firebird;

// The engine's own limit: fetch into the message buffer, convert nothing.
long long rawFetch(const QString& path, const char* sql)
{
    IMaster* master = fb_get_master_interface();
    ThrowStatusWrapper st(master->getStatus());
    IProvider* prov = master->getDispatcher();
    IXpbBuilder* dpb = master->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
    dpb->insertString(&st, isc_dpb_lc_ctype, "WIN1252");
    const QByteArray file = QFile::encodeName(path);
    IAttachment* att = prov->attachDatabase(&st, file.constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
    ITransaction* tra = att->startTransaction(&st, 0, nullptr);
    IStatement* stmt = att->prepare(&st, tra, 0, sql, 1, IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata* meta = stmt->getOutputMetadata(&st);
    std::vector<unsigned char> buffer(meta->getMessageLength(&st));
    IResultSet* rs = stmt->openCursor(&st, tra, nullptr, nullptr, meta, 0);
    long long n = 0;
    while (rs->fetchNext(&st, buffer.data()) == IStatus::RESULT_OK)
        ++n;
    benchmark::DoNotOptimize(buffer.data());
    rs->close(&st);
    meta->release();
    stmt->free(&st);
    tra->commit(&st);
    att->detach(&st);
    dpb->dispose();
    prov->release();
    st.dispose();
    return n;
}

void BM_RawFetch1M(benchmark::State& state)
{
    const QString path = bigDatabase();
    for (auto _ : state)
        if (rawFetch(path, kSelectAll) != kBigRows)
            state.SkipWithError("row count");
}

void BM_QueryStream1M(benchmark::State& state)
{
    const QString path = bigDatabase();
    for (auto _ : state) {
        db::Database db;
        db.open(paramsFor(path));
        db::Query q(&db);
        q.setSql(kSelectAll);
        q.open();
        const db::Field id = q.field("ID"), a = q.field("A"), b = q.field("B"), c = q.field("C"),
                        d = q.field("D"), e = q.field("E");
        long long n = 0;
        double sum = 0;
        while (!q.eof()) {
            sum += id.asInteger() + a.asInteger() + b.asInteger() + d.asFloat();
            sum += c.asString().size() + e.asString().size();
            ++n;
            q.next();
        }
        benchmark::DoNotOptimize(sum);
        if (n != kBigRows)
            state.SkipWithError("row count");
    }
}

void BM_RawFetch100k(benchmark::State& state)
{
    const QString path = bigDatabase();
    for (auto _ : state)
        rawFetch(path, kSelectFirst);
}

size_t heapInUse()
{
    struct mallinfo2 mi = mallinfo2();
    return mi.uordblks + mi.hblkhd;
}

double g_dataSetBytes = 0;
double g_rawBytes = 0;

void BM_DataSetLoad100k(benchmark::State& state)
{
    const QString path = bigDatabase();
    db::Database db;
    db.open(paramsFor(path));
    for (auto _ : state) {
        const size_t before = heapInUse();
        db::DataSet ds(&db);
        ds.setCommandText(kSelectFirst);
        ds.open();
        const size_t after = heapInUse();
        if (ds.recordCount() != kDataSetRows)
            state.SkipWithError("row count");
        g_dataSetBytes = double(after - before);
        state.PauseTiming();
        ds.close();
        state.ResumeTiming();
    }
    // Raw data: the values themselves, text at its real length.
    db::Query q(&db);
    q.setSql(kSelectFirst);
    q.open();
    double raw = 0;
    while (!q.eof()) {
        raw += 4 * 3 + 1 + 8 + q.field("E").asString().toLatin1().size();
        q.next();
    }
    g_rawBytes = raw;
    state.counters["bytes_per_raw_byte"] = g_rawBytes > 0 ? g_dataSetBytes / g_rawBytes : 0;
}

QString insertDatabase(const char* name)
{
    const QString path = benchDir() + "/" + name;
    QFile::remove(path);
    db::Database db;
    db.create(paramsFor(path));
    db.execute(QStringLiteral("CREATE TABLE INS ") + kBenchColumns);
    return path;
}

void BM_InsertParameterised100k(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = insertDatabase("ins_param.fdb");
        db::Database db;
        db.open(paramsFor(path));
        state.ResumeTiming();
        db::TransactionGuard tr(db, {1, db::Isolation::ReadCommitted, true, -1});
        db::Query q(&db);
        q.setSql("INSERT INTO INS (ID, A, B, C, D, E) VALUES (:ID, :A, :B, :C, :D, :E)");
        for (int i = 1; i <= kInsertRows; ++i) {
            q.setParam("ID", i);
            q.setParam("A", i % 1000);
            q.setParam("B", i * 3);
            q.setParam("C", i % 2 == 0 ? QStringLiteral("S") : QStringLiteral("N"));
            q.setParam("D", i * 1.25);
            q.setParam("E", QStringLiteral("Descripción del artículo número %1").arg(i));
            q.execute();
        }
        tr.commit();
    }
}

void BM_InsertExecuteBlock100k(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = insertDatabase("ins_block.fdb");
        db::Database db;
        db.open(paramsFor(path));
        state.ResumeTiming();
        db::TransactionGuard tr(db, {1, db::Isolation::ReadCommitted, true, -1});
        db::Query q(&db);
        q.setParamCheck(false);
        q.setSql(fillBlock("INS", kInsertRows));
        q.execute();
        tr.commit();
    }
}

// Keeps each benchmark's mean wall time so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.iterations > 0)
                seconds[r.benchmark_name()] = r.real_accumulated_time / double(r.iterations);
    }
};

} // namespace

BENCHMARK(BM_RawFetch1M)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_QueryStream1M)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_RawFetch100k)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_DataSetLoad100k)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_InsertParameterised100k)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_InsertExecuteBlock100k)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& s = reporter.seconds;
    auto ratio = [&](const char* a, const char* b) {
        auto ia = s.find(a), ib = s.find(b);
        if (ia == s.end() || ib == s.end() || ib->second <= 0)
            return;
        std::printf("%-32s %7.3f s  vs %-28s %7.3f s  ratio %.2f\n", a, ia->second, b, ib->second,
                    ia->second / ib->second);
    };
    std::printf("\nRatios (lower is better; the raw loop is the engine's own limit):\n");
    ratio("BM_QueryStream1M/iterations:3/real_time", "BM_RawFetch1M/iterations:3/real_time");
    ratio("BM_DataSetLoad100k/iterations:5/real_time", "BM_RawFetch100k/iterations:5/real_time");
    ratio("BM_InsertParameterised100k/iterations:2/real_time", "BM_InsertExecuteBlock100k/iterations:2/real_time");
    if (g_rawBytes > 0)
        std::printf("DataSet memory for 100,000 rows: %.1f MB against %.1f MB of raw data, ratio %.2f\n",
                    g_dataSetBytes / 1e6, g_rawBytes / 1e6, g_dataSetBytes / g_rawBytes);
    benchmark::Shutdown();
    return 0;
}
