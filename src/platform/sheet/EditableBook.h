#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <utility>
#include <vector>

namespace sheet {

class Workbook;

// A workbook edited cell by cell and saved as .xlsx: values, a few cell styles (bold, white font,
// teal fill, black border, number format, centred), merged ranges and column widths. Rows and
// columns from 0.
class EditableBook {
public:
    struct Style {
        bool bold = false, whiteFont = false, fill = false, border = false, centred = false, middle = false;
        QString numberFormat;
        bool operator<(const Style& o) const;
        bool isDefault() const;
    };
    struct Cell {
        QVariant value;  // QString or double; invalid when empty
        Style style;
    };
    struct Range {
        int row1 = 0, column1 = 0, row2 = 0, column2 = 0;
    };
    struct Sheet {
        QString name;
        std::map<std::pair<int, int>, Cell> cells;
        std::vector<Range> merges;
        std::map<int, double> widths;
    };

    // One empty sheet.
    void create();
    // Every sheet's values of an opened workbook.
    void load(Workbook& source);
    int sheetCount() const { return int(sheets_.size()); }
    Sheet& sheet(int index) { return sheets_.at(size_t(index)); }

    // "A1" as (row, column); false when it is not a cell reference.
    static bool parseCell(const QString& reference, int& row, int& column);
    // The range between two references, ordered; throws std::invalid_argument on a bad reference.
    static Range range(const QString& from, const QString& to);

    // The cells of a range (made when missing).
    std::vector<Cell*> cells(int sheet, const Range& r);
    // Values of a sheet from A1 to its last used cell, as Workbook::readSheet gives them.
    std::vector<std::vector<QVariant>> values(int sheet) const;

    // Writes the .xlsx file; throws std::runtime_error when it cannot.
    void save(const QString& path) const;

private:
    std::vector<Sheet> sheets_;
};

} // namespace sheet
