// Report engine speed and memory on a general-ledger listing: lines grouped by account with
// account totals, a grand total and "Página n de N" on every page, written to PDF.
//
//   report_bench                       runs 10,000, 100,000 and 1,000,000 lines, each in a process of
//                                      its own (peak memory is a process's high-water mark), in the
//                                      modes below, and prints a table
//   report_bench --lines N --mode M    one run: prints lines, pages, seconds and peak resident MB
//
// Modes (the rows come from a database table built once per size under the bench folder,
// CONTABLE_BENCH_DIR overrides):
//   prepared   rows loaded into a DataSet, the whole report prepared, then written (as before)
//   streamed   rows read from the query as they come, pages written as they are laid out (a first
//              pass counts the pages for "de N")
//   text       the same rows written as plain text lines from the query: the least any output costs
// --skip-prepared-1m leaves out the slowest run.

#include "BenchComun.h"
#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Query.h"
#include "report/Engine.h"
#include "report/Render.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

#include <cstdio>
#include <cstring>

namespace {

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

// N ledger lines over accounts of 250 lines each, built once per size.
QString ledgerDatabase(int lines)
{
    const QString path = benchDir() + QStringLiteral("/report-%1.fdb").arg(lines);
    const QString ready = path + QStringLiteral(".ready");
    if (QFile::exists(ready))
        return path;
    QFile::remove(path);
    db::Database db;
    db.create(paramsFor(path));
    db.execute(QStringLiteral("CREATE TABLE LINEAS (ID INTEGER NOT NULL PRIMARY KEY, CUENTA VARCHAR(16), "
                              "NOMBRE VARCHAR(60), FECHA DATE, VALOR NUMERIC(15,2))"));
    db::Query q(&db);
    q.setParamCheck(false);
    q.setSql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                            "INSERT INTO LINEAS VALUES (:I, '1105' || LPAD(CAST(FLOOR(:I / 250.0) AS INTEGER), 6, '0'), "
                            "'Movimiento número ' || :I || ' del tercero de prueba', "
                            "CAST('2026-01-01' AS DATE) + MOD(:I, 365), 1000 + :I * 0.37); "
                            "I = I + 1; END END").arg(lines));
    db.startTransaction({1, db::Isolation::ReadCommitted, true, -1});
    q.execute();
    db.commit(1);
    db.close();
    QFile f(ready);
    f.open(QIODevice::WriteOnly);
    return path;
}

const char* kSelect = "SELECT CUENTA, NOMBRE, FECHA, VALOR FROM LINEAS ORDER BY ID";

const char* kTemplate = R"(<contable-report name="Libro auxiliar">
  <page size="Letter" left="10" top="10" right="10" bottom="10"/>
  <band type="PageHeader" height="12"><text width="120" height="6" bold="true" size="11">Libro auxiliar</text>
    <text x="150" width="45" height="5" align="right">Página [Page#] de [TotalPages#]</text></band>
  <band type="GroupHeader" condition="Data.CUENTA" height="6"><text width="100" height="5" bold="true">Cuenta [Data.CUENTA]</text></band>
  <band type="MasterData" name="Lineas" dataset="Data" height="4.5">
    <text width="25" height="4.5" size="8" format="dd/mm/yyyy">[Data.FECHA]</text>
    <text x="25" width="120" height="4.5" size="8">[Data.NOMBRE]</text>
    <text x="150" width="45" height="4.5" size="8" align="right" format="#,##0.00">[Data.VALOR]</text></band>
  <band type="GroupFooter" height="6"><text x="100" width="95" height="5" bold="true" align="right" format="#,##0.00">Total [SUM(Data.VALOR)]</text></band>
  <band type="Summary" height="6"><text x="100" width="95" height="5" bold="true" align="right" format="#,##0.00">Gran total [SUM(Data.VALOR)]</text></band>
</contable-report>)";

double peakMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

int runOne(int lines, const QString& mode)
{
    const QString path = ledgerDatabase(lines);
    db::Database db;
    db.open(paramsFor(path));
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("auxiliar.pdf"));
    const report::Template t = report::parseTemplate(kTemplate);
    QElapsedTimer timer;
    timer.start();
    int pages = 0;
    if (mode == QLatin1String("prepared")) {
        db::DataSet ds(&db);
        ds.setCommandText(kSelect);
        ds.open();
        report::Engine e(t);
        e.setDataSet(QStringLiteral("Data"), &ds);
        const report::PreparedReport r = e.prepare();
        pages = r.pageCount();
        report::writePdf(r, out);
    } else if (mode == QLatin1String("streamed")) {
        db::Query q(&db);
        q.setSql(kSelect);
        report::Engine e(t);
        e.setDataSource(QStringLiteral("Data"), report::querySource(&q));
        pages = report::writePdfStreamed(e, out);
    } else if (mode == QLatin1String("text")) {
        db::Query q(&db);
        q.setSql(kSelect);
        QFile f(dir.filePath(QStringLiteral("auxiliar.txt")));
        f.open(QIODevice::WriteOnly);
        QTextStream s(&f);
        for (q.open(); !q.eof(); q.next())
            s << q.field(2).asDate().toString(QStringLiteral("dd/MM/yyyy")) << ' ' << q.field(1).asString() << ' '
              << QString::number(q.field(3).asFloat(), 'f', 2) << '\n';
    } else {
        std::fprintf(stderr, "unknown mode\n");
        return 2;
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    std::printf("%d %d %.2f %.1f\n", lines, pages, seconds, peakMb());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    int lines = 0;
    QString mode;
    bool skipPrepared1m = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--lines") && i + 1 < argc)
            lines = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--mode") && i + 1 < argc)
            mode = QString::fromLatin1(argv[++i]);
        else if (!std::strcmp(argv[i], "--skip-prepared-1m"))
            skipPrepared1m = true;
    }
    if (lines > 0)
        return runOne(lines, mode.isEmpty() ? QStringLiteral("streamed") : mode);

    std::printf("%-10s %-9s %8s %10s %10s\n", "lines", "mode", "pages", "seconds", "peak MB");
    for (int n : {10'000, 100'000, 1'000'000}) {
        for (const char* m : {"text", "prepared", "streamed"}) {
            if (skipPrepared1m && n == 1'000'000 && !std::strcmp(m, "prepared"))
                continue;
            QProcess p;
            p.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--lines"), QString::number(n), QStringLiteral("--mode"), QLatin1String(m)});
            p.waitForFinished(-1);
            const QStringList f = QString::fromLatin1(p.readAllStandardOutput()).trimmed().split(u' ');
            if (p.exitCode() != 0 || f.size() != 4) {
                std::printf("%-10d %-9s failed: %s\n", n, m, p.readAllStandardError().constData());
                continue;
            }
            std::printf("%-10d %-9s %8s %10s %10s\n", n, m, qPrintable(f[1]), qPrintable(f[2]), qPrintable(f[3]));
            std::fflush(stdout);
        }
    }
    return 0;
}
