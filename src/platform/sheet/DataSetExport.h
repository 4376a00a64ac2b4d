#pragma once

#include "sheet/SheetWriter.h"

#include <QString>
#include <vector>

namespace db {
class DataSet;
}

namespace sheet {

// One exported column: the dataset field whose values fill it, its heading and where it goes.
struct ExportColumn {
    int field = -1;
    QString heading;
    int column = 0;
};

// String, memo, timestamp and blob fields go out as text; every other field as a number
// (a date as its day number).
bool exportsAsText(const db::DataSet& dataSet, int field);

// Writes the headings (in capitals) in headingRow and one row per visible record below it, reading
// the rows without moving the cursor, so no record events run and the position stays.
// Returns the row after the last one written.
int writeDataSet(const db::DataSet& dataSet, const std::vector<ExportColumn>& columns, Writer& writer,
                 int headingRow);
// One record's values in row (used for a document and its lines).
void writeRecord(const db::DataSet& dataSet, int record, const std::vector<ExportColumn>& columns,
                 Writer& writer, int row);
void writeHeadings(const std::vector<ExportColumn>& columns, Writer& writer, int row);

} // namespace sheet
