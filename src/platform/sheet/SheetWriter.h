#pragma once

#include <QDate>
#include <QString>
#include <memory>

namespace sheet {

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
