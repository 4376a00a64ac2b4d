#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <vector>

namespace sheet {

// An .xlsx workbook used as a template. Its cells are read as texts, numbers and booleans; the
// output is the same package copied entry by entry, with only the filled worksheets rewritten:
// styles, column widths, number formats, print settings and every other part stay as they are.
// A filled cell keeps its template cell's style; rows below a repeated block move down, with the
// merged ranges, the dimension, links, validations, conditional formats, row breaks, formula
// references and the workbook's named ranges (print area) that point at them. Rows and columns
// from 1.
class TemplatePackage {
public:
    struct Cell {
        int column = 0;
        QVariant value;  // QString, double or bool; invalid when empty
    };
    struct Row {
        int number = 0;
        std::vector<Cell> cells;
    };
    // One output row made from a template row: the cells named in `values` get the value (QString
    // as an inline string, a number, QDate/QDateTime as the serial date, bool; an invalid QVariant
    // empties the cell), every other cell of the row is copied as it stands.
    struct Placement {
        int templateRow = 0;
        int outputRow = 0;
        std::map<int, QVariant> values;
    };
    struct SheetFill {
        std::vector<Placement> rows;  // template rows not placed are left out of the output
        // After a template row (the key), how far the template rows below it that are not placed
        // (empty rows, ranges reaching past the data) have moved.
        std::map<int, int> shiftAfter;
    };

    TemplatePackage();
    ~TemplatePackage();
    TemplatePackage(const TemplatePackage&) = delete;
    TemplatePackage& operator=(const TemplatePackage&) = delete;

    // False when the file is not an .xlsx workbook; error() says why.
    bool open(const QString& path);
    QString error() const { return error_; }
    int sheetCount() const { return int(rows_.size()); }
    // The rows present in a sheet (0-based index), in order.
    const std::vector<Row>& rows(int sheet) const { return rows_.at(size_t(sheet)); }

    // Writes the output: sheet i rewritten from fills[i] (sheets beyond fills are copied). Throws
    // std::runtime_error when it cannot; an existing file is replaced only once the new one is whole.
    void save(const QString& path, const std::vector<SheetFill>& fills) const;

    // Column letters of a 1-based column ("A", "AA"); (column, row) of "B3", false when not a cell.
    static QString columnLetters(int column);
    static bool parseCell(const QString& ref, int& column, int& row);

private:
    QString path_, error_;
    QStringList parts_;  // the worksheet part of each sheet
    QStringList names_;
    std::vector<std::vector<Row>> rows_;
    bool date1904_ = false;
};

} // namespace sheet
