#include "sheet/EditableBook.h"

#include "sheet/Workbook.h"

#include <QFile>
#include <QRegularExpression>

#include <stdexcept>
#include <tuple>
#include <xlsxwriter.h>

namespace sheet {

bool EditableBook::Style::operator<(const Style& o) const
{
    return std::tie(bold, whiteFont, fill, border, centred, middle, numberFormat)
        < std::tie(o.bold, o.whiteFont, o.fill, o.border, o.centred, o.middle, o.numberFormat);
}

bool EditableBook::Style::isDefault() const
{
    return !(*this < Style()) && !(Style() < *this);
}

void EditableBook::create()
{
    sheets_.assign(1, Sheet{QStringLiteral("Hoja1"), {}, {}, {}});
}

void EditableBook::load(Workbook& source)
{
    sheets_.clear();
    const QStringList names = source.sheetNames();
    for (int i = 0; i < source.sheetCount(); ++i) {
        Sheet s;
        s.name = names.value(i, QStringLiteral("Hoja%1").arg(i + 1));
        const Workbook::Rows rows = source.readSheet(i);
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c)
                if (rows[r][c].isValid())
                    s.cells[{int(r), int(c)}].value = rows[r][c].typeId() == QMetaType::Bool ? QVariant(rows[r][c].toString())
                                                                                            : rows[r][c];
        sheets_.push_back(std::move(s));
    }
    if (sheets_.empty())
        create();
}

bool EditableBook::parseCell(const QString& reference, int& row, int& column)
{
    static const QRegularExpression re(QStringLiteral("^\\$?([A-Za-z]{1,3})\\$?([0-9]{1,7})$"));
    const QRegularExpressionMatch m = re.match(reference.trimmed());
    if (!m.hasMatch())
        return false;
    int c = 0;
    for (QChar ch : m.captured(1).toUpper())
        c = c * 26 + (ch.unicode() - 'A' + 1);
    const int r = m.captured(2).toInt();
    if (r < 1 || c < 1 || c > 16384 || r > 1048576)
        return false;
    row = r - 1;
    column = c - 1;
    return true;
}

EditableBook::Range EditableBook::range(const QString& from, const QString& to)
{
    Range g;
    if (!parseCell(from, g.row1, g.column1))
        throw std::invalid_argument(("'" + from + "' no es una celda").toStdString());
    if (!parseCell(to, g.row2, g.column2))
        throw std::invalid_argument(("'" + to + "' no es una celda").toStdString());
    if (g.row2 < g.row1)
        std::swap(g.row1, g.row2);
    if (g.column2 < g.column1)
        std::swap(g.column1, g.column2);
    return g;
}

std::vector<EditableBook::Cell*> EditableBook::cells(int index, const Range& r)
{
    Sheet& s = sheets_.at(size_t(index));
    std::vector<Cell*> out;
    for (int row = r.row1; row <= r.row2; ++row)
        for (int c = r.column1; c <= r.column2; ++c)
            out.push_back(&s.cells[{row, c}]);
    return out;
}

std::vector<std::vector<QVariant>> EditableBook::values(int index) const
{
    const Sheet& s = sheets_.at(size_t(index));
    int rows = 0, columns = 0;
    for (const auto& [pos, cell] : s.cells)
        if (cell.value.isValid()) {
            rows = std::max(rows, pos.first + 1);
            columns = std::max(columns, pos.second + 1);
        }
    std::vector<std::vector<QVariant>> out(static_cast<size_t>(rows), std::vector<QVariant>(static_cast<size_t>(columns)));
    for (const auto& [pos, cell] : s.cells)
        if (cell.value.isValid())
            out[size_t(pos.first)][size_t(pos.second)] = cell.value;
    return out;
}

void EditableBook::save(const QString& path) const
{
    lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
    if (!book)
        throw std::runtime_error(("No se pudo crear el libro " + path).toStdString());
    std::map<Style, lxw_format*> formats;
    auto format = [&](const Style& st) -> lxw_format* {
        if (st.isDefault())
            return nullptr;
        auto it = formats.find(st);
        if (it != formats.end())
            return it->second;
        lxw_format* f = workbook_add_format(book);
        if (st.bold)
            format_set_bold(f);
        if (st.whiteFont)
            format_set_font_color(f, 0xFFFFFF);
        if (st.fill) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, 0x008080);
        }
        if (st.border) {
            format_set_border(f, LXW_BORDER_THIN);
            format_set_border_color(f, 0x000000);
        }
        if (st.centred)
            format_set_align(f, LXW_ALIGN_CENTER);
        if (st.middle)
            format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        if (!st.numberFormat.isEmpty())
            format_set_num_format(f, st.numberFormat.toUtf8().constData());
        formats.emplace(st, f);
        return f;
    };
    for (const Sheet& s : sheets_) {
        lxw_worksheet* ws = workbook_add_worksheet(book, s.name.left(31).toUtf8().constData());
        if (!ws)
            ws = workbook_add_worksheet(book, nullptr);
        for (const auto& [column, width] : s.widths)
            worksheet_set_column(ws, lxw_col_t(column), lxw_col_t(column), width, nullptr);
        auto inMerge = [&](int row, int column) {
            for (const Range& m : s.merges)
                if (row >= m.row1 && row <= m.row2 && column >= m.column1 && column <= m.column2)
                    return true;
            return false;
        };
        for (const Range& m : s.merges) {
            const auto it = s.cells.find({m.row1, m.column1});
            const Cell cell = it == s.cells.end() ? Cell() : it->second;
            worksheet_merge_range(ws, lxw_row_t(m.row1), lxw_col_t(m.column1), lxw_row_t(m.row2), lxw_col_t(m.column2), "",
                                  format(cell.style));
            if (cell.value.typeId() == QMetaType::Double)
                worksheet_write_number(ws, lxw_row_t(m.row1), lxw_col_t(m.column1), cell.value.toDouble(), format(cell.style));
            else if (cell.value.isValid())
                worksheet_write_string(ws, lxw_row_t(m.row1), lxw_col_t(m.column1), cell.value.toString().toUtf8().constData(),
                                       format(cell.style));
        }
        for (const auto& [pos, cell] : s.cells) {
            if (inMerge(pos.first, pos.second))
                continue;
            const lxw_row_t r = lxw_row_t(pos.first);
            const lxw_col_t c = lxw_col_t(pos.second);
            if (cell.value.typeId() == QMetaType::Double)
                worksheet_write_number(ws, r, c, cell.value.toDouble(), format(cell.style));
            else if (cell.value.isValid())
                worksheet_write_string(ws, r, c, cell.value.toString().toUtf8().constData(), format(cell.style));
            else if (!cell.style.isDefault())
                worksheet_write_blank(ws, r, c, format(cell.style));
        }
    }
    const lxw_error err = workbook_close(book);
    if (err != LXW_NO_ERROR)
        throw std::runtime_error(("No se pudo guardar el libro " + path + ": " + QString::fromUtf8(lxw_strerror(err))).toStdString());
}

} // namespace sheet
