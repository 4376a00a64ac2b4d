#include "report/Export.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QStringConverter>
#include <QTextStream>
#include <algorithm>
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

std::vector<ExportRow> exportRows(const PreparedReport& report)
{
    std::vector<ExportRow> rows;
    for (int p = 0; p < report.pageCount(); ++p) {
        std::map<int, ExportRow> byBand;  // band instances keep their print order
        for (const Item& i : report.pages[size_t(p)].items) {
            if (i.kind != Item::Text || (p > 0 && pageBand(i.bandType)))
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
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* wb = workbook_new(file.constData());
    if (!wb)
        throw Error(QStringLiteral("No se pudo escribir el archivo %1").arg(path));
    lxw_worksheet* ws = workbook_add_worksheet(wb, sheetName.left(31).toUtf8().constData());
    std::map<QString, lxw_format*> formats;
    auto formatFor = [&](const QString& numFormat, bool bold) -> lxw_format* {
        const QString key = numFormat + (bold ? QStringLiteral("|b") : QString());
        auto it = formats.find(key);
        if (it != formats.end())
            return it->second;
        lxw_format* f = workbook_add_format(wb);
        if (!numFormat.isEmpty())
            format_set_num_format(f, numFormat.toUtf8().constData());
        if (bold)
            format_set_bold(f);
        formats[key] = f;
        return f;
    };
    lxw_row_t row = 0;
    for (const ExportRow& r : rows) {
        std::set<int> used;
        for (const Item* i : r.cells) {
            int col = columnOf(cols, *i);
            while (used.count(col))
                ++col;
            used.insert(col);
            const QVariant& v = i->value;
            if (isNumeric(v)) {
                const QString nf = i->displayFormat.isEmpty() ? QString() : excelNumberFormat(i->displayFormat.split(QLatin1Char(';')).first());
                worksheet_write_number(ws, row, lxw_col_t(col), v.toDouble(), formatFor(nf, i->bold));
            } else if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) {
                const QDateTime dt = v.toDateTime();
                lxw_datetime d{dt.date().year(), dt.date().month(), dt.date().day(), dt.time().hour(),
                               dt.time().minute(), double(dt.time().second())};
                worksheet_write_datetime(ws, row, lxw_col_t(col), &d,
                                         formatFor(dt.time() == QTime(0, 0) ? QStringLiteral("dd/mm/yyyy")
                                                                             : QStringLiteral("dd/mm/yyyy hh:mm"),
                                                   i->bold));
            } else {
                const QString text = cellText(report, r, *i);
                if (!text.isEmpty())
                    worksheet_write_string(ws, row, lxw_col_t(col), text.toUtf8().constData(), i->bold ? formatFor(QString(), true) : nullptr);
            }
        }
        ++row;
    }
    if (workbook_close(wb) != LXW_NO_ERROR)
        throw Error(QStringLiteral("No se pudo escribir el archivo %1").arg(path));
}

void exportCsv(const PreparedReport& report, const QString& path, QChar delimiter)
{
    const std::vector<ExportRow> rows = exportRows(report);
    const std::map<long, int> cols = columnsOf(rows);
    QString out;
    for (const ExportRow& r : rows) {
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
        out += line.join(delimiter) + QStringLiteral("\r\n");
    }
    writeFile(path, out.toUtf8());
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
    // a character is a tenth of an inch, as text printers lay out
    constexpr double kCharMm = 2.54;
    const std::vector<ExportRow> rows = exportRows(report);
    QString out;
    int page = 0;
    for (const ExportRow& r : rows) {
        if (r.page != page) {
            out += QLatin1Char('\f');
            page = r.page;
        }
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
        out += line + QLatin1Char('\n');
    }
    writeFile(path, out.toUtf8());
}

} // namespace report
