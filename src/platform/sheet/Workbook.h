#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace sheet {

// What the stored text of an .xlsx cell stands for, by the cell's type attribute ("s" an index into
// the shared strings, "b" a boolean, "str"/"e" text, anything else a number).
QVariant storedCellValue(const QString& type, const QString& text, const QStringList& shared);

// A workbook opened for reading by the importers: .xlsx, .xls or a CSV text (";" or ","
// separated, chosen by the first line). Cells come back as QString, double or bool; empty cells
// as an invalid QVariant.
class Workbook {
public:
    using Rows = std::vector<std::vector<QVariant>>;

    Workbook();
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // False when the file cannot be read as a workbook; error() says why.
    bool open(const QString& path);
    void close();
    bool isOpen() const { return open_; }
    QString error() const { return error_; }

    int sheetCount() const { return int(names_.size()); }
    QStringList sheetNames() const { return names_; }
    // The cells of a sheet (0-based) from A1 to its last used cell; empty for a sheet out of range.
    Rows readSheet(int index);

private:
    bool openXlsx(const QString& path);
    bool openXls(const QString& path);
    bool openCsv(const QString& path);
    Rows readXlsx(int index);
    Rows readXls(int index);

    bool open_ = false;
    QString path_;
    QString error_;
    enum class Format { None, Xlsx, Xls, Csv } format_ = Format::None;
    QStringList names_;
    QStringList xlsxParts_;     // worksheet part of each sheet
    QStringList shared_;        // shared strings of an .xlsx
    Rows csv_;
    const void* xls_ = nullptr;
};

// "A" for 1, "AA" for 27; column number of a cell reference's letters ("B3" gives 2).
int columnFromReference(const QString& ref);

} // namespace sheet
