#include "report/Export.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QStringConverter>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <cmath>
#include <map>
#include <set>

#include <xlsxwriter.h>

namespace report {

namespace {

bool pageBand(BandType t)
{
    return t == BandType::PageHeader || t == BandType::PageFooter || t == BandType::ColumnHeader;
}

// Column positions shared by all rows: x rounded to half a millimetre.
std::map<long, int> columnsOf(const std::vector<ExportRow>& rows)
{
    std::set<long> xs;
    for (const ExportRow& r : rows)
        for (const Item* i : r.cells)
            xs.insert(std::lround(i->rect.x() * 2));
    std::map<long, int> cols;
    int n = 0;
    for (long x : xs)
        cols[x] = n++;
    return cols;
}

int columnOf(const std::map<long, int>& cols, const Item& i) { return cols.at(std::lround(i.rect.x() * 2)); }

void writeFile(const QString& path, const QByteArray& data)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit())
        throw Error(QStringLiteral("No se pudo escribir el archivo %1").arg(path));
}

QString cellText(const PreparedReport& report, const ExportRow& r, const Item& i)
{
    return report.text(i, r.page).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace

namespace {

// The rows of page p of `report`; page bands count on the report's first page only.
void pageRows(const PreparedReport& report, int p, std::vector<ExportRow>& rows)
{
    std::map<int, ExportRow> byBand;  // band instances keep their print order
    for (const Item& i : report.pages[size_t(p)].items) {
        if (i.kind != Item::Text || (report.firstPage + p > 0 && pageBand(i.bandType)))
            continue;
        ExportRow& r = byBand[i.bandIndex];
        r.page = p;
        r.cells.push_back(&i);
    }
    // the page footer closes the page although it is evaluated last on it anyway
    for (auto& [index, row] : byBand) {
        std::stable_sort(row.cells.begin(), row.cells.end(), [](const Item* a, const Item* b) {
            if (std::fabs(a->rect.y() - b->rect.y()) > 1.0)
                return a->rect.y() < b->rect.y();
            return a->rect.x() < b->rect.x();
        });
        rows.push_back(std::move(row));
    }
}

using RowSink = std::function<void(const PreparedReport&, const ExportRow&)>;

// Every row of the report the engine lays out, one page in memory at a time.
void streamRows(Engine& engine, const RowSink& sink)
{
    engine.prepareStreamed([&](const PreparedReport& one) {
        std::vector<ExportRow> rows;
        pageRows(one, 0, rows);
        for (const ExportRow& r : rows)
            sink(one, r);
    });
}

// Column positions of a streamed report: a pass of its own, since every row must know them.
std::map<long, int> streamedColumns(Engine& engine)
{
    std::set<long> xs;
    streamRows(engine, [&](const PreparedReport&, const ExportRow& r) {
        for (const Item* i : r.cells)
            xs.insert(std::lround(i->rect.x() * 2));
    });
    std::map<long, int> cols;
    int n = 0;
    for (long x : xs)
        cols[x] = n++;
    return cols;
}

// A file written as it goes and put in place only when complete.
class StreamedFile {
public:
    explicit StreamedFile(const QString& path) : path_(path), file_(path)
    {
        if (!file_.open(QIODevice::WriteOnly))
            fail();
    }
    void write(const QString& text)
    {
        const QByteArray data = text.toUtf8();
        if (file_.write(data) != data.size())
            fail();
    }
    void commit()
    {
        if (!file_.commit())
            fail();
    }

private:
    [[noreturn]] void fail() { throw Error(QStringLiteral("No se pudo escribir el archivo %1").arg(path_)); }
    QString path_;
    QSaveFile file_;
};

QString csvLine(const PreparedReport& report, const ExportRow& r, const std::map<long, int>& cols, QChar delimiter)
{
    std::map<int, QString> cells;
    for (const Item* i : r.cells) {
        int col = columnOf(cols, *i);
        while (cells.count(col))
            ++col;
        cells[col] = cellText(report, r, *i);
    }
    const int last = cells.empty() ? -1 : cells.rbegin()->first;
    QStringList line;
    for (int c = 0; c <= last; ++c) {
        QString v = cells.count(c) ? cells[c] : QString();
        if (v.contains(delimiter) || v.contains(QLatin1Char('"')) || v.contains(QLatin1Char('\r'))) {
            v.replace(QLatin1String("\""), QLatin1String("\"\""));
            v = QLatin1Char('"') + v + QLatin1Char('"');
        }
        line << v;
    }
    return line.join(delimiter) + QStringLiteral("\r\n");
}

QString textLine(const PreparedReport& report, const ExportRow& r)
{
    // a character is a tenth of an inch, as text printers lay out
    constexpr double kCharMm = 2.54;
    QString line;
    for (const Item* i : r.cells) {
        QString text = cellText(report, r, *i);
        const int width = std::max(1, int(std::lround(i->rect.width() / kCharMm)));
        int col = int(std::lround((i->rect.x() - report.page.left) / kCharMm));
        if (i->align & Qt::AlignRight)
            col = std::max(col, col + width - int(text.size()));
        else if (i->align & Qt::AlignHCenter)
            col = std::max(col, col + (width - int(text.size())) / 2);
        if (line.size() < col)
            line += QString(col - line.size(), QLatin1Char(' '));
        else if (!line.isEmpty() && !line.endsWith(QLatin1Char(' ')))
            line += QLatin1Char(' ');
        line += text;
    }
    return line + QLatin1Char('\n');
}

// A worksheet written row by row; in constant-memory mode rows go to disk as they are written.
class XlsxSheet {
public:
    XlsxSheet(const QString& path, const QString& sheetName, bool constantMemory) : path_(path)
    {
        const QByteArray file = QFile::encodeName(path);
        lxw_workbook_options options{};
        options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
        wb_ = workbook_new_opt(file.constData(), &options);
        if (!wb_)
            throw Error(QStringLiteral("No se pudo escribir el archivo %1").arg(path));
        ws_ = workbook_add_worksheet(wb_, sheetName.left(31).toUtf8().constData());
    }
    ~XlsxSheet()
    {
        if (wb_)
            workbook_close(wb_);
    }

    void add(const PreparedReport& report, const ExportRow& r, const std::map<long, int>& cols)
    {
        std::set<int> used;
        for (const Item* i : r.cells) {
            int col = columnOf(cols, *i);
            while (used.count(col))
                ++col;
            used.insert(col);
            const QVariant& v = i->value;
            if (isNumeric(v)) {
                const QString nf = i->displayFormat.isEmpty() ? QString() : excelNumberFormat(i->displayFormat.split(QLatin1Char(';')).first());
                worksheet_write_number(ws_, row_, lxw_col_t(col), v.toDouble(), formatFor(nf, i->bold));
            } else if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) {
                const QDateTime dt = v.toDateTime();
                lxw_datetime d{dt.date().year(), dt.date().month(), dt.date().day(), dt.time().hour(),
                               dt.time().minute(), double(dt.time().second())};
                worksheet_write_datetime(ws_, row_, lxw_col_t(col), &d,
                                         formatFor(dt.time() == QTime(0, 0) ? QStringLiteral("dd/mm/yyyy")
                                                                             : QStringLiteral("dd/mm/yyyy hh:mm"),
                                                   i->bold));
            } else {
                const QString text = cellText(report, r, *i);
                if (!text.isEmpty())
                    worksheet_write_string(ws_, row_, lxw_col_t(col), text.toUtf8().constData(),
                                           i->bold ? formatFor(QString(), true) : nullptr);
            }
        }
        ++row_;
    }

    void close()
    {
        lxw_workbook* wb = wb_;
        wb_ = nullptr;
        if (workbook_close(wb) != LXW_NO_ERROR)
            throw Error(QStringLiteral("No se pudo escribir el archivo %1").arg(path_));
    }

private:
    lxw_format* formatFor(const QString& numFormat, bool bold)
    {
        const QString key = numFormat + (bold ? QStringLiteral("|b") : QString());
        auto it = formats_.find(key);
        if (it != formats_.end())
            return it->second;
        lxw_format* f = workbook_add_format(wb_);
        if (!numFormat.isEmpty())
            format_set_num_format(f, numFormat.toUtf8().constData());
        if (bold)
            format_set_bold(f);
        formats_[key] = f;
        return f;
    }

    QString path_;
    lxw_workbook* wb_ = nullptr;
    lxw_worksheet* ws_ = nullptr;
    lxw_row_t row_ = 0;
    std::map<QString, lxw_format*> formats_;
};

} // namespace

std::vector<ExportRow> exportRows(const PreparedReport& report)
{
    std::vector<ExportRow> rows;
    for (int p = 0; p < report.pageCount(); ++p)
        pageRows(report, p, rows);
    return rows;
}

QString excelNumberFormat(const QString& mask)
{
    // our masks are already in the spreadsheet's notation
    return mask;
}

void exportXlsx(const PreparedReport& report, const QString& path, const QString& sheetName)
{
    const std::vector<ExportRow> rows = exportRows(report);
    const std::map<long, int> cols = columnsOf(rows);
    XlsxSheet sheet(path, sheetName, false);
    for (const ExportRow& r : rows)
        sheet.add(report, r, cols);
    sheet.close();
}

void exportXlsxStreamed(Engine& engine, const QString& path, const QString& sheetName)
{
    const std::map<long, int> cols = streamedColumns(engine);
    XlsxSheet sheet(path, sheetName, true);
    streamRows(engine, [&](const PreparedReport& one, const ExportRow& r) { sheet.add(one, r, cols); });
    sheet.close();
}

void exportCsv(const PreparedReport& report, const QString& path, QChar delimiter)
{
    const std::vector<ExportRow> rows = exportRows(report);
    const std::map<long, int> cols = columnsOf(rows);
    QString out;
    for (const ExportRow& r : rows)
        out += csvLine(report, r, cols, delimiter);
    writeFile(path, out.toUtf8());
}

void exportCsvStreamed(Engine& engine, const QString& path, QChar delimiter)
{
    const std::map<long, int> cols = streamedColumns(engine);
    StreamedFile file(path);
    streamRows(engine, [&](const PreparedReport& one, const ExportRow& r) { file.write(csvLine(one, r, cols, delimiter)); });
    file.commit();
}

void exportHtml(const PreparedReport& report, const QString& path, const QString& title)
{
    const std::vector<ExportRow> rows = exportRows(report);
    const std::map<long, int> cols = columnsOf(rows);
    QString out = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>\n"
                                 "<style>table{border-collapse:collapse;font-family:sans-serif;font-size:10pt}"
                                 "td{padding:1px 6px;vertical-align:top}.n{text-align:right}.b{font-weight:bold}"
                                 ".page{page-break-after:always}</style></head><body>\n")
                      .arg(title.toHtmlEscaped());
    int page = -1;
    for (const ExportRow& r : rows) {
        if (r.page != page) {
            if (page >= 0)
                out += QStringLiteral("</table>\n");
            page = r.page;
            out += QStringLiteral("<table class=\"page\" id=\"p%1\">\n").arg(page + 1);
        }
        std::map<int, const Item*> cells;
        for (const Item* i : r.cells) {
            int col = columnOf(cols, *i);
            while (cells.count(col))
                ++col;
            cells[col] = i;
        }
        out += QStringLiteral("<tr>");
        const int last = cells.empty() ? -1 : cells.rbegin()->first;
        for (int c = 0; c <= last; ++c) {
            auto it = cells.find(c);
            if (it == cells.end()) {
                out += QStringLiteral("<td></td>");
                continue;
            }
            QStringList classes;
            if (it->second->align & Qt::AlignRight)
                classes << QStringLiteral("n");
            if (it->second->bold)
                classes << QStringLiteral("b");
            out += classes.isEmpty() ? QStringLiteral("<td>") : QStringLiteral("<td class=\"%1\">").arg(classes.join(QLatin1Char(' ')));
            out += cellText(report, r, *it->second).toHtmlEscaped() + QStringLiteral("</td>");
        }
        out += QStringLiteral("</tr>\n");
    }
    if (page >= 0)
        out += QStringLiteral("</table>\n");
    out += QStringLiteral("</body></html>\n");
    writeFile(path, out.toUtf8());
}

void exportText(const PreparedReport& report, const QString& path)
{
    QString out;
    int page = 0;
    for (const ExportRow& r : exportRows(report)) {
        if (r.page != page) {
            out += QLatin1Char('\f');
            page = r.page;
        }
        out += textLine(report, r);
    }
    writeFile(path, out.toUtf8());
}

void exportTextStreamed(Engine& engine, const QString& path)
{
    StreamedFile file(path);
    int page = 0;
    streamRows(engine, [&](const PreparedReport& one, const ExportRow& r) {
        if (one.firstPage + r.page != page) {
            file.write(QStringLiteral("\f"));
            page = one.firstPage + r.page;
        }
        file.write(textLine(one, r));
    });
    file.commit();
}

} // namespace report
