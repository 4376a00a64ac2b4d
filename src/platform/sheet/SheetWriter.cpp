#include "sheet/SheetWriter.h"

#include "sheet/MinimalXls.h"

#include <QFile>
#include <stdexcept>
#include <xlsxwriter.h>

namespace sheet {

double dayNumber(const QDate& day)
{
    return double(QDate(1899, 12, 30).daysTo(day));
}

namespace {

[[noreturn]] void fail(const QString& text)
{
    throw std::runtime_error(text.toStdString());
}

class MinimalXlsWriter : public Writer {
public:
    explicit MinimalXlsWriter(const QString& path) : file_(path)
    {
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fail(QStringLiteral("No se pudo crear el archivo %1: %2").arg(path, file_.errorString()));
        XlsInicio(file_);
    }
    ~MinimalXlsWriter() override { file_.close(); }  // closed in any case, finished or not

    void heading(int row, int column, const QString& text) override { XlsTexto(file_, column, row, text); }
    void text(int row, int column, const QString& text) override { XlsTexto(file_, column, row, text); }
    void number(int row, int column, double value) override { XlsNumero(file_, column, row, value); }
    void date(int row, int column, const QDate& day) override { XlsNumero(file_, column, row, dayNumber(day)); }
    void finish() override
    {
        XlsFin(file_);
        if (!file_.flush())
            fail(QStringLiteral("No se pudo escribir el archivo %1").arg(file_.fileName()));
        file_.close();
    }

private:
    QFile file_;
};

class XlsxWriter : public Writer {
public:
    explicit XlsxWriter(const QString& path) : path_(path)
    {
        lxw_workbook_options options = {};
        options.constant_memory = LXW_FALSE;
        book_ = workbook_new_opt(QFile::encodeName(path).constData(), &options);
        if (!book_)
            fail(QStringLiteral("No se pudo crear el libro %1").arg(path));
        sheet_ = workbook_add_worksheet(book_, nullptr);
        bold_ = workbook_add_format(book_);
        format_set_bold(bold_);
        format_set_bottom(bold_, LXW_BORDER_THIN);
        text_ = workbook_add_format(book_);
        format_set_num_format(text_, "@");
        number_ = workbook_add_format(book_);
        format_set_num_format(number_, "###,###,###,##0.00");
        date_ = workbook_add_format(book_);
        format_set_num_format(date_, "dd/mm/yyyy");
    }
    ~XlsxWriter() override
    {
        if (book_)
            workbook_close(book_);
    }

    void heading(int row, int column, const QString& text) override
    {
        check(worksheet_write_string(sheet_, row, lxw_col_t(column), text.toUtf8().constData(), bold_));
    }
    void text(int row, int column, const QString& text) override
    {
        check(worksheet_write_string(sheet_, row, lxw_col_t(column), text.toUtf8().constData(), text_));
    }
    void number(int row, int column, double value) override
    {
        check(worksheet_write_number(sheet_, row, lxw_col_t(column), value, number_));
    }
    void date(int row, int column, const QDate& day) override
    {
        check(worksheet_write_number(sheet_, row, lxw_col_t(column), dayNumber(day), date_));
    }
    void styledText(int row, int column, const QString& value, const CellStyle& style) override
    {
        check(worksheet_write_string(sheet_, row, lxw_col_t(column), value.toUtf8().constData(), format(style)));
    }
    void styledNumber(int row, int column, double value, const CellStyle& style) override
    {
        check(worksheet_write_number(sheet_, row, lxw_col_t(column), value, format(style)));
    }
    void styledBlank(int row, int column, const CellStyle& style) override
    {
        check(worksheet_write_blank(sheet_, row, lxw_col_t(column), format(style)));
    }
    void mergedText(int row, int firstColumn, int lastColumn, const QString& value, const CellStyle& style) override
    {
        check(worksheet_merge_range(sheet_, row, lxw_col_t(firstColumn), row, lxw_col_t(lastColumn),
                                    value.toUtf8().constData(), format(style)));
    }
    void setColumnWidth(int column, double width) override
    {
        check(worksheet_set_column(sheet_, lxw_col_t(column), lxw_col_t(column), width, nullptr));
    }
    void setRowHeight(int row, double height) override { check(worksheet_set_row(sheet_, row, height, nullptr)); }
    void finish() override
    {
        lxw_workbook* book = book_;
        book_ = nullptr;
        const lxw_error err = workbook_close(book);
        if (err != LXW_NO_ERROR)
            fail(QStringLiteral("No se pudo guardar el libro %1: %2").arg(path_, QString::fromUtf8(lxw_strerror(err))));
    }

private:
    // One format per combination of the style's switches, made on first use.
    lxw_format* format(const CellStyle& s)
    {
        const int key = (s.bold ? 1 : 0) | (s.whiteOnTeal ? 2 : 0) | (s.border ? 4 : 0) | (s.center ? 8 : 0) | (s.textFormat ? 16 : 0);
        if (!styles_[key]) {
            lxw_format* f = workbook_add_format(book_);
            if (s.bold)
                format_set_bold(f);
            if (s.whiteOnTeal) {
                format_set_font_color(f, 0xFFFFFF);
                format_set_bg_color(f, 0x008080);
                format_set_pattern(f, LXW_PATTERN_SOLID);
            }
            if (s.border) {
                format_set_border(f, LXW_BORDER_THIN);
                format_set_border_color(f, 0x000000);
            }
            if (s.center) {
                format_set_align(f, LXW_ALIGN_CENTER);
                format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
            }
            if (s.textFormat)
                format_set_num_format(f, "@");
            styles_[key] = f;
        }
        return styles_[key];
    }

    void check(lxw_error err)
    {
        if (err != LXW_NO_ERROR)
            fail(QStringLiteral("No se pudo escribir en el libro: %1").arg(QString::fromUtf8(lxw_strerror(err))));
    }

    QString path_;
    lxw_workbook* book_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* bold_ = nullptr;
    lxw_format* text_ = nullptr;
    lxw_format* number_ = nullptr;
    lxw_format* date_ = nullptr;
    lxw_format* styles_[32] = {};
};

} // namespace

std::unique_ptr<Writer> openMinimalXls(const QString& path)
{
    return std::make_unique<MinimalXlsWriter>(path);
}

std::unique_ptr<Writer> openXlsx(const QString& path)
{
    return std::make_unique<XlsxWriter>(path);
}

} // namespace sheet
