// Report engine speed: 10,000 rows in groups with totals laid out to about 200 pages and written to
// PDF, against writing the same rows as plain text lines (the least any output can cost). Peak
// memory is the process's resident high-water mark after each run.

#include "db/DataSet.h"
#include "report/Engine.h"
#include "report/Render.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

namespace {

constexpr int kRows = 10'000;

db::DataSet& rows()
{
    static db::DataSet ds;
    if (!ds.isActive()) {
        ds.addField({QStringLiteral("CUENTA"), db::FieldType::String, 16});
        ds.addField({QStringLiteral("NOMBRE"), db::FieldType::String, 60});
        ds.addField({QStringLiteral("FECHA"), db::FieldType::Date});
        ds.addField({QStringLiteral("VALOR"), db::FieldType::Float});
        ds.createDataSet();
        for (int i = 0; i < kRows; ++i) {
            ds.append();
            ds.field("CUENTA").setValue(QStringLiteral("1105%1").arg(i / 250, 2, 10, QLatin1Char('0')));
            ds.field("NOMBRE").setValue(QStringLiteral("Movimiento número %1 del tercero de prueba").arg(i));
            ds.field("FECHA").setValue(QDate(2026, 1, 1).addDays(i % 365));
            ds.field("VALOR").setValue(1000.0 + i * 0.37);
            ds.post();
        }
        ds.mergeChangeLog();
    }
    return ds;
}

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

long peakKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

void BM_ReportToPdf(benchmark::State& state)
{
    db::DataSet& ds = rows();
    const report::Template t = report::parseTemplate(kTemplate);
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        report::Engine e(t);
        e.setDataSet(QStringLiteral("Data"), &ds);
        const report::PreparedReport r = e.prepare();
        pages = r.pageCount();
        report::writePdf(r, dir.filePath(QStringLiteral("auxiliar.pdf")));
    }
    state.counters["pages"] = pages;
    state.counters["peak_MB"] = double(peakKb()) / 1024.0;
    state.counters["pdf_KB"] = double(QFile(dir.filePath(QStringLiteral("auxiliar.pdf"))).size()) / 1024.0;
}

void BM_PlainTextLines(benchmark::State& state)
{
    db::DataSet& ds = rows();
    QTemporaryDir dir;
    for (auto _ : state) {
        QFile f(dir.filePath(QStringLiteral("auxiliar.txt")));
        f.open(QIODevice::WriteOnly);
        QTextStream out(&f);
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.field("FECHA").asDate().toString(QStringLiteral("dd/MM/yyyy")) << ' ' << ds.field("NOMBRE").asString() << ' '
                << QString::number(ds.field("VALOR").asFloat(), 'f', 2) << '\n';
    }
    state.counters["peak_MB"] = double(peakKb()) / 1024.0;
}

} // namespace

BENCHMARK(BM_PlainTextLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportToPdf)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
