#pragma once

#include "report/Engine.h"

// Exports of a prepared report. Each printed band becomes a row and its texts the cells, ordered
// by position; page headers, column headers and page footers appear once, from the first page.
namespace report {

struct ExportRow {
    int page = 0;
    std::vector<const Item*> cells;  // texts, left to right
};
std::vector<ExportRow> exportRows(const PreparedReport& report);

// Throw Error with the file's name when it cannot be written.
void exportXlsx(const PreparedReport& report, const QString& path, const QString& sheetName = QStringLiteral("Reporte"));
void exportCsv(const PreparedReport& report, const QString& path, QChar delimiter = QLatin1Char(';'));
void exportHtml(const PreparedReport& report, const QString& path, const QString& title = QString());
void exportText(const PreparedReport& report, const QString& path);

// The same files laid out and written a page at a time from the engine, for listings too long to
// hold (see Engine::prepareStreamed): the spreadsheet and CSV make one more pass first to find the
// columns. A file is put in place only once complete.
void exportXlsxStreamed(Engine& engine, const QString& path, const QString& sheetName = QStringLiteral("Reporte"));
void exportCsvStreamed(Engine& engine, const QString& path, QChar delimiter = QLatin1Char(';'));
void exportTextStreamed(Engine& engine, const QString& path);

// The Excel number format for one of our masks ("#,##0.00" stays; quoted texts keep their quotes).
QString excelNumberFormat(const QString& mask);

} // namespace report
