// Data-layer speed on a table shaped like the ledger's lines.
//
// The table (dialect 1, as company databases are) has an integer key, an integer, a CHAR(1), a
// VARCHAR(40), a NUMERIC(15,2), a DATE and a TIMESTAMP (in dialect 1 both dates carry a time and the
// engine sends them as timestamps; NUMERIC(15,2) is a double). Three references:
//
//  - raw fetch: the Firebird OO API fetching into its message buffer and converting nothing, the
//    engine's own limit (for orientation only);
//  - raw convert: the same loop that also turns every field into the Qt type a caller wants (int,
//    QString from Windows-1252, double, QDateTime built without a time-zone lookup), the least any
//    client that hands out typed values can do. It runs on the same attachment as the code it is
//    compared with, opened once outside the timed loop.
//
// Query (every field read as its type) and DataSet (rows held in memory) are measured against raw
// convert. A DataSet filled in code by append/post is measured at three sizes to show it is
// linear. Inserts: 100,000 parameterised statements in one transaction against one EXECUTE BLOCK.
//
// The 1,000,000-row database is built once and kept under the temp folder (CONTABLE_BENCH_DIR
// overrides), since making it takes longer than reading it.

#include "BenchComun.h"
#include "db/DataSet.h"
#include "db/Database.h"
#include "db/FbImpl.h"
#include "db/Query.h"

#include <benchmark/benchmark.h>
#include <firebird/Interface.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

constexpr int kBigRows = 1'000'000;
constexpr int kDataSetRows = 100'000;
constexpr int kInsertRows = 100'000;

const char* kSelectAll = "SELECT ID, A, C, E, M, F, T FROM LINES ORDER BY ID";
const char* kSelectFirst = "SELECT FIRST 100000 ID, A, C, E, M, F, T FROM LINES ORDER BY ID";

QString benchDir()
{
    QString dir = bench::carpetaRaiz();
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
                          "INSERT INTO %2 (ID, A, C, E, M, F, T) VALUES (:I, MOD(:I, 1000), "
                          "IIF(MOD(:I, 2) = 0, 'S', 'N'), 'Descripción de la línea ' || :I, "
                          "(MOD(:I, 200000) - 100000) * 1.25, CAST('2020-01-01' AS DATE) + MOD(:I, 2000), "
                          "CAST('2020-01-01 08:00:00' AS TIMESTAMP) + :I / 1440.0); "
                          "I = I + 1; END END")
        .arg(count)
        .arg(QLatin1String(table));
}

const char* kBenchColumns = "(ID INTEGER NOT NULL PRIMARY KEY, A INTEGER, C CHAR(1), E VARCHAR(40), "
                            "M NUMERIC(15,2), F DATE, T TIMESTAMP)";

QString bigDatabase()
{
    const QString path = benchDir() + QStringLiteral("/ledger-lines.fdb");
    const QString ready = path + QStringLiteral(".ready");
    if (QFile::exists(ready))
        return path;
    QFile::remove(path);
    db::Database db;
    db.create(paramsFor(path));
    db.execute(QStringLiteral("CREATE TABLE LINES ") + kBenchColumns);
    db::Query q(&db);
    q.setParamCheck(false);
    q.setSql(fillBlock("LINES", kBigRows));
    db.startTransaction({1, db::Isolation::ReadCommitted, true, -1});
    q.execute();
    db.commit(1);
    db.close();
    QFile f(ready);
    f.open(QIODevice::WriteOnly);
    return path;
}

using namespace Firebird;

// Engine day 0 is 17 Nov 1858.
constexpr qint64 kJulianOfEngineEpoch = 2400001;

// Reads `sql` on the database's own attachment; with convert, turns every field into its type.
long long rawLoop(db::Database& d, const char* sql, bool convert, double* checksum = nullptr)
{
    IAttachment* att = d.impl()->attachment;
    ThrowStatusWrapper st(fb_get_master_interface()->getStatus());
    ITransaction* tra = att->startTransaction(&st, 0, nullptr);
    IStatement* stmt = att->prepare(&st, tra, 0, sql, 1, IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata* meta = stmt->getOutputMetadata(&st);
    const unsigned count = meta->getCount(&st);
    std::vector<unsigned> type(count), off(count), nul(count), len(count);
    for (unsigned i = 0; i < count; ++i) {
        type[i] = meta->getType(&st, i) & ~1u;
        off[i] = meta->getOffset(&st, i);
        nul[i] = meta->getNullOffset(&st, i);
        len[i] = meta->getLength(&st, i);
    }
    std::vector<std::uint64_t> store(meta->getMessageLength(&st) / 8 + 2);
    auto* buf = reinterpret_cast<unsigned char*>(store.data());
    IResultSet* rs = stmt->openCursor(&st, tra, nullptr, nullptr, meta, 0);
    long long n = 0;
    double sum = 0;
    while (rs->fetchNext(&st, buf) == IStatus::RESULT_OK) {
        ++n;
        if (!convert)
            continue;
        for (unsigned i = 0; i < count; ++i) {
            if (*reinterpret_cast<ISC_SHORT*>(buf + nul[i]))
                continue;
            const unsigned char* p = buf + off[i];
            switch (type[i]) {
            case SQL_LONG: {
                ISC_LONG v;
                std::memcpy(&v, p, sizeof v);
                sum += v;
                break;
            }
            case SQL_DOUBLE: {
                double v;
                std::memcpy(&v, p, sizeof v);
                sum += v;
                break;
            }
            case SQL_TEXT: {
                int k = int(len[i]);
                while (k > 0 && p[k - 1] == ' ')
                    --k;
                sum += db::win1252::toUnicode(reinterpret_cast<const char*>(p), k).size();
                break;
            }
            case SQL_VARYING: {
                ISC_USHORT k;
                std::memcpy(&k, p, sizeof k);
                sum += db::win1252::toUnicode(reinterpret_cast<const char*>(p) + 2, k).size();
                break;
            }
            case SQL_TIMESTAMP: {
                ISC_TIMESTAMP ts;
                std::memcpy(&ts, p, sizeof ts);
                const QDateTime dt(QDate::fromJulianDay(qint64(ts.timestamp_date) + kJulianOfEngineEpoch),
                                   QTime::fromMSecsSinceStartOfDay(int(ts.timestamp_time / 10)), Qt::UTC);
                sum += dt.time().msec();
                break;
            }
            default:
                break;
            }
        }
    }
    rs->close(&st);
    meta->release();
    stmt->free(&st);
    tra->commit(&st);
    st.dispose();
    if (checksum)
        *checksum = sum;
    return n;
}

// One attachment for the reading benchmarks, opened outside the timed loops.
db::Database& sharedDb()
{
    static db::Database db;
    if (!db.isOpen())
        db.open(paramsFor(bigDatabase()));
    return db;
}

void BM_RawFetch1M(benchmark::State& state)
{
    db::Database& db = sharedDb();
    for (auto _ : state)
        if (rawLoop(db, kSelectAll, false) != kBigRows)
            state.SkipWithError("row count");
}

void BM_RawConvert1M(benchmark::State& state)
{
    db::Database& db = sharedDb();
    for (auto _ : state) {
        double sum = 0;
        if (rawLoop(db, kSelectAll, true, &sum) != kBigRows)
            state.SkipWithError("row count");
        benchmark::DoNotOptimize(sum);
    }
}

void BM_QueryStream1M(benchmark::State& state)
{
    db::Database& db = sharedDb();
    for (auto _ : state) {
        db::Query q(&db);
        q.setSql(kSelectAll);
        q.open();
        const db::Field id = q.field("ID"), a = q.field("A"), c = q.field("C"), e = q.field("E"),
                        m = q.field("M"), f = q.field("F"), t = q.field("T");
        long long n = 0;
        double sum = 0;
        while (!q.eof()) {
            sum += id.asInteger() + a.asInteger() + m.asFloat();
            sum += c.asString().size() + e.asString().size();
            sum += f.asDateTime().time().msec() + t.asDateTime().time().msec();
            ++n;
            q.next();
        }
        benchmark::DoNotOptimize(sum);
        if (n != kBigRows)
            state.SkipWithError("row count");
    }
}

size_t heapInUse()
{
    struct mallinfo2 mi = mallinfo2();
    return mi.uordblks + mi.hblkhd;
}

double g_dataSetBytes = 0;
double g_rawBytes = 0;

void dataSetLoad(benchmark::State& state, const char* sql, int rows, bool measureMemory)
{
    db::Database& db = sharedDb();
    for (auto _ : state) {
        const size_t before = heapInUse();
        db::DataSet ds(&db);
        ds.setCommandText(sql);
        ds.open();
        const size_t after = heapInUse();
        if (ds.recordCount() != rows)
            state.SkipWithError("row count");
        if (measureMemory)
            g_dataSetBytes = double(after - before);
        state.PauseTiming();
        ds.close();
        state.ResumeTiming();
    }
    if (!measureMemory)
        return;
    // Raw data: the values themselves, text at its real length.
    db::Query q(&db);
    q.setSql(sql);
    q.open();
    double raw = 0;
    while (!q.eof()) {
        raw += 4 + 4 + 1 + q.field("E").asString().toLatin1().size() + 8 + 8 + 8;
        q.next();
    }
    g_rawBytes = raw;
    state.counters["bytes_per_raw_byte"] = g_rawBytes > 0 ? g_dataSetBytes / g_rawBytes : 0;
}

void BM_RawConvert100k(benchmark::State& state)
{
    db::Database& db = sharedDb();
    for (auto _ : state) {
        double sum = 0;
        rawLoop(db, kSelectFirst, true, &sum);
        benchmark::DoNotOptimize(sum);
    }
}

void BM_DataSetLoad100k(benchmark::State& state) { dataSetLoad(state, kSelectFirst, kDataSetRows, true); }
void BM_DataSetLoad1M(benchmark::State& state) { dataSetLoad(state, kSelectAll, kBigRows, false); }

// A set filled in code, as imports and generated listings do: append, set, post.
void BM_DataSetFill(benchmark::State& state)
{
    const int rows = int(state.range(0));
    for (auto _ : state) {
        db::DataSet ds;
        ds.addField({QStringLiteral("ID"), db::FieldType::Integer});
        ds.addField({QStringLiteral("E"), db::FieldType::String, 40});
        ds.addField({QStringLiteral("M"), db::FieldType::Float});
        ds.addField({QStringLiteral("F"), db::FieldType::DateTime});
        ds.createDataSet();
        db::DataField& id = ds.field(0);
        db::DataField& e = ds.field(1);
        db::DataField& m = ds.field(2);
        db::DataField& f = ds.field(3);
        const QDateTime day(QDate(2024, 1, 1), QTime(0, 0));
        const QString text = QStringLiteral("Línea de prueba");
        for (int i = 0; i < rows; ++i) {
            ds.append();
            id.setValue(i);
            e.setValue(text);
            m.setValue(i * 1.25);
            f.setValue(day);
            ds.post();
        }
        if (ds.changeCount() != rows)
            state.SkipWithError("change log");
        state.PauseTiming();
        ds.close();
        state.ResumeTiming();
    }
    state.counters["us_per_row"] = benchmark::Counter(double(rows) * 1e-6,
                                                       benchmark::Counter::kIsIterationInvariantRate
                                                           | benchmark::Counter::kInvert);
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
        q.setSql("INSERT INTO INS (ID, A, C, E, M, F, T) VALUES (:ID, :A, :C, :E, :M, :F, :T)");
        const QDate day0(2020, 1, 1);
        const QDateTime stamp0(day0, QTime(8, 0));
        for (int i = 1; i <= kInsertRows; ++i) {
            q.setParam("ID", i);
            q.setParam("A", i % 1000);
            q.setParam("C", i % 2 == 0 ? QStringLiteral("S") : QStringLiteral("N"));
            q.setParam("E", QStringLiteral("Descripción de la línea %1").arg(i));
            q.setParam("M", ((i % 200000) - 100000) * 1.25);
            q.setParam("F", day0.addDays(i % 2000));
            q.setParam("T", stamp0.addSecs(i * 60));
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
BENCHMARK(BM_RawConvert1M)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_QueryStream1M)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_RawConvert100k)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_DataSetLoad100k)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_DataSetLoad1M)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_DataSetFill)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)
    ->Iterations(1)->UseRealTime();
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
        std::printf("%-40s %8.3f s  vs %-34s %8.3f s  ratio %.2f\n", a, ia->second, b, ib->second,
                    ia->second / ib->second);
    };
    std::printf("\nRatios (lower is better; raw convert turns every field into its type on the same attachment):\n");
    ratio("BM_QueryStream1M/iterations:3/real_time", "BM_RawConvert1M/iterations:3/real_time");
    ratio("BM_DataSetLoad1M/iterations:3/real_time", "BM_RawConvert1M/iterations:3/real_time");
    ratio("BM_DataSetLoad100k/iterations:5/real_time", "BM_RawConvert100k/iterations:5/real_time");
    ratio("BM_RawConvert1M/iterations:3/real_time", "BM_RawFetch1M/iterations:3/real_time");
    ratio("BM_InsertParameterised100k/iterations:2/real_time", "BM_InsertExecuteBlock100k/iterations:2/real_time");
    for (const char* n : {"BM_DataSetFill/10000/iterations:1/real_time", "BM_DataSetFill/100000/iterations:1/real_time",
                          "BM_DataSetFill/1000000/iterations:1/real_time"})
        if (s.count(n))
            std::printf("%-48s %8.3f s\n", n, s[n]);
    if (g_rawBytes > 0)
        std::printf("DataSet memory for 100,000 rows: %.1f MB against %.1f MB of raw data, ratio %.2f\n",
                    g_dataSetBytes / 1e6, g_rawBytes / 1e6, g_dataSetBytes / g_rawBytes);
    benchmark::Shutdown();
    return 0;
}
