#pragma once

#include <QDate>
#include <QString>
#include <memory>

namespace sheet {

// The look of a cell of a workbook; the minimal file ignores it.
struct CellStyle {
    bool bold = false;
    bool whiteOnTeal = false;  // white type on a teal fill (red 0, green 128, blue 128)
    bool border = false;       // thin black borders
    bool center = false;       // centred horizontally and vertically
    bool textFormat = false;   // number format "@", so codes keep their leading zeros
};

// A worksheet being written cell by cell, rows and columns from 0. The minimal file keeps only
// texts and numbers; a workbook also gets the heading, text and number formats of the exports.
class Writer {
public:
    virtual ~Writer() = default;
    virtual void heading(int row, int column, const QString& text) = 0;
    virtual void text(int row, int column, const QString& text) = 0;
    virtual void number(int row, int column, double value) = 0;
    // A day: its day number in the minimal file, a date cell in a workbook.
    virtual void date(int row, int column, const QDate& day) = 0;
    // Styled cells, merged ranges and sizes; plain cells where the format has no styles.
    virtual void styledText(int row, int column, const QString& value, const CellStyle& style)
    {
        Q_UNUSED(style);
        text(row, column, value);
    }
    virtual void styledNumber(int row, int column, double value, const CellStyle& style)
    {
        Q_UNUSED(style);
        number(row, column, value);
    }
    virtual void styledBlank(int row, int column, const CellStyle& style)
    {
        Q_UNUSED(row);
        Q_UNUSED(column);
        Q_UNUSED(style);
    }
    virtual void mergedText(int row, int firstColumn, int lastColumn, const QString& value, const CellStyle& style)
    {
        Q_UNUSED(lastColumn);
        styledText(row, firstColumn, value, style);
    }
    virtual void setColumnWidth(int column, double width)
    {
        Q_UNUSED(column);
        Q_UNUSED(width);
    }
    virtual void setRowHeight(int row, double height)
    {
        Q_UNUSED(row);
        Q_UNUSED(height);
    }
    // Writes what is left and closes the file; throws when the file cannot be completed.
    virtual void finish() = 0;
};

// Day number of a date counted from 30 December 1899, as spreadsheets count.
double dayNumber(const QDate& day);

// The minimal file (MinimalXls.h) at path, replacing one that exists. Throws when it cannot be created.
std::unique_ptr<Writer> openMinimalXls(const QString& path);
// A real .xlsx workbook at path: headings in bold, text cells formatted "@", numbers
// "###,###,###,##0.00", dates as dates.
std::unique_ptr<Writer> openXlsx(const QString& path);

} // namespace sheet
