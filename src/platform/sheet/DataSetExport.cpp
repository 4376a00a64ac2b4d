#include "sheet/DataSetExport.h"

#include "db/DataSet.h"

#include <QTime>

namespace sheet {

bool exportsAsText(const db::DataSet& dataSet, int field)
{
    switch (dataSet.field(field).type()) {
    case db::FieldType::String:
    case db::FieldType::Text:
    case db::FieldType::DateTime:
    case db::FieldType::Blob:
    case db::FieldType::Unknown:
        return true;
    default:
        return false;
    }
}

namespace {

QString textOfDataSetExport(const db::DataSet& ds, int record, int field)
{
    const QVariant v = ds.value(record, field);
    if (!v.isValid() || v.isNull())
        return QString();
    if (ds.field(field).type() == db::FieldType::DateTime) {
        const QDateTime dt = v.toDateTime();
        // day/month/year as the workstations show it; the time only when there is one
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                        : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    if (ds.field(field).type() == db::FieldType::Blob)
        return QString::fromLatin1(v.toByteArray());
    return ds.displayText(record, field);
}

} // namespace

void writeHeadings(const std::vector<ExportColumn>& columns, Writer& writer, int row)
{
    for (const ExportColumn& c : columns)
        writer.heading(row, c.column, c.heading.toUpper());
}

void writeRecord(const db::DataSet& ds, int record, const std::vector<ExportColumn>& columns, Writer& writer, int row)
{
    for (const ExportColumn& c : columns) {
        if (exportsAsText(ds, c.field)) {
            writer.text(row, c.column, textOfDataSetExport(ds, record, c.field));
            continue;
        }
        const QVariant v = ds.value(record, c.field);
        switch (ds.field(c.field).type()) {
        case db::FieldType::Date:
            if (v.isNull() || !v.isValid())
                writer.number(row, c.column, 0);
            else
                writer.date(row, c.column, v.toDate());
            break;
        case db::FieldType::Time:
            writer.number(row, c.column, v.isNull() ? 0.0 : v.toTime().msecsSinceStartOfDay() / 86400000.0);
            break;
        case db::FieldType::Boolean:
            writer.number(row, c.column, v.toBool() ? 1 : 0);
            break;
        default:
            writer.number(row, c.column, v.isNull() ? 0.0 : v.toDouble());
        }
    }
}

int writeDataSet(const db::DataSet& ds, const std::vector<ExportColumn>& columns, Writer& writer, int headingRow)
{
    writeHeadings(columns, writer, headingRow);
    int row = headingRow + 1;
    for (int r = 0; r < ds.recordCount(); ++r)
        writeRecord(ds, r, columns, writer, row++);
    return row;
}

} // namespace sheet
