#pragma once

// Column storage of db::DataSet; private to its sources.

#include "db/DataSet.h"
#include "db/LocalStamp.h"

#include <QDateTime>
#include <string_view>
#include <unordered_map>

namespace db {

// One typed vector per column instead of a QVariant per cell: a fetched set of 100,000 rows
// stays within a small multiple of its raw size. Text lives in one UTF-16 pool per column.
struct DataSet::Store {
    enum class Kind : unsigned char { I32, I64, F64, Stamp, Str, Bytes };

    struct Column {
        Kind kind = Kind::Str;
        FieldType type = FieldType::String;
        std::vector<unsigned char> nulls;
        std::vector<qint32> i32;
        std::vector<qint64> i64;  // also date-times: julian day * 86400000 + ms of the day
        std::vector<double> f64;
        std::vector<quint32> off, len;
        std::vector<char16_t> pool;
        std::vector<QByteArray> bytes;
    };

    std::vector<Column> cols;
    int rows = 0;

    static Kind kindOf(FieldType t)
    {
        switch (t) {
        case FieldType::Integer:
        case FieldType::SmallInt:
        case FieldType::Boolean: return Kind::I32;
        case FieldType::BigInt: return Kind::I64;
        case FieldType::Float: return Kind::F64;
        case FieldType::DateTime:
        case FieldType::Date:
        case FieldType::Time: return Kind::Stamp;
        case FieldType::Blob: return Kind::Bytes;
        default: return Kind::Str;
        }
    }

    static qint64 packStamp(const QDate& d, const QTime& t)
    {
        return (d.isValid() ? d.toJulianDay() : 0) * 86400000LL + (t.isValid() ? t.msecsSinceStartOfDay() : 0);
    }

    void reset(const std::vector<FieldType>& types)
    {
        cols.clear();
        cols.resize(types.size());
        for (size_t i = 0; i < types.size(); ++i) {
            cols[i].type = types[i];
            cols[i].kind = kindOf(types[i]);
        }
        rows = 0;
    }

    int addRow()
    {
        for (Column& c : cols) {
            c.nulls.push_back(1);
            switch (c.kind) {
            case Kind::I32: c.i32.push_back(0); break;
            case Kind::I64:
            case Kind::Stamp: c.i64.push_back(0); break;
            case Kind::F64: c.f64.push_back(0); break;
            case Kind::Str: c.off.push_back(0); c.len.push_back(0); break;
            case Kind::Bytes: c.bytes.emplace_back(); break;
            }
        }
        return rows++;
    }

    bool isNull(int c, int r) const { return cols[c].nulls[r] != 0; }
    void setNull(int c, int r) { cols[c].nulls[r] = 1; }

    void setI32(int c, int r, qint32 v) { cols[c].i32[r] = v; cols[c].nulls[r] = 0; }
    void setI64(int c, int r, qint64 v) { cols[c].i64[r] = v; cols[c].nulls[r] = 0; }
    void setF64(int c, int r, double v) { cols[c].f64[r] = v; cols[c].nulls[r] = 0; }
    void setStr(int c, int r, const QString& s)
    {
        Column& col = cols[c];
        const auto n = quint32(s.size());
        // A value no longer than the one it replaces reuses its place in the pool.
        if (n > col.len[r] || col.nulls[r]) {
            col.off[r] = quint32(col.pool.size());
            col.pool.insert(col.pool.end(), reinterpret_cast<const char16_t*>(s.utf16()),
                            reinterpret_cast<const char16_t*>(s.utf16()) + n);
        } else {
            std::copy_n(reinterpret_cast<const char16_t*>(s.utf16()), n, col.pool.begin() + col.off[r]);
        }
        col.len[r] = n;
        col.nulls[r] = 0;
    }
    void setBytes(int c, int r, const QByteArray& b) { cols[c].bytes[r] = b; cols[c].nulls[r] = 0; }

    std::u16string_view str(int c, int r) const
    {
        const Column& col = cols[c];
        return std::u16string_view(col.pool.data() + col.off[r], col.len[r]);
    }

    // v is already of the column's type (see DataSet's conversion) or invalid for null.
    void set(int c, int r, const QVariant& v)
    {
        if (!v.isValid() || v.isNull()) {
            setNull(c, r);
            return;
        }
        Column& col = cols[c];
        switch (col.kind) {
        case Kind::I32: setI32(c, r, col.type == FieldType::Boolean ? qint32(v.toBool()) : v.toInt()); break;
        case Kind::I64:
            setI64(c, r, v.toLongLong());
            break;
        case Kind::F64: setF64(c, r, v.toDouble()); break;
        case Kind::Stamp:
            if (col.type == FieldType::Date)
                setI64(c, r, packStamp(v.toDate(), QTime(0, 0)));
            else if (col.type == FieldType::Time)
                setI64(c, r, packStamp(QDate(), v.toTime()));
            else {
                const QDateTime dt = v.toDateTime();
                setI64(c, r, packStamp(dt.date(), dt.time()));
            }
            break;
        case Kind::Str: setStr(c, r, v.toString()); break;
        case Kind::Bytes: setBytes(c, r, v.toByteArray()); break;
        }
    }

    QVariant get(int c, int r) const
    {
        const Column& col = cols[c];
        if (col.nulls[r])
            return QVariant();
        switch (col.kind) {
        case Kind::I32:
            if (col.type == FieldType::Boolean)
                return QVariant(col.i32[r] != 0);
            return QVariant(int(col.i32[r]));
        case Kind::I64: return QVariant(qlonglong(col.i64[r]));
        case Kind::F64: return QVariant(col.f64[r]);
        case Kind::Stamp: {
            const qint64 s = col.i64[r];
            const QDate d = QDate::fromJulianDay(s / 86400000LL);
            const QTime t = QTime::fromMSecsSinceStartOfDay(int(s % 86400000LL));
            if (col.type == FieldType::Date)
                return QVariant(d);
            if (col.type == FieldType::Time)
                return QVariant(t);
            return QVariant(localDateTime(d, t));
        }
        case Kind::Str: {
            const auto v = str(c, r);
            return QVariant(QString(reinterpret_cast<const QChar*>(v.data()), qsizetype(v.size())));
        }
        case Kind::Bytes: return QVariant(col.bytes[r]);
        }
        return QVariant();
    }

    // Nulls first; text by plain code-unit order, numbers and dates by value.
    int compare(int c, int a, int b) const
    {
        const Column& col = cols[c];
        const bool na = col.nulls[a], nb = col.nulls[b];
        if (na || nb)
            return int(nb) - int(na);
        switch (col.kind) {
        case Kind::I32: return col.i32[a] < col.i32[b] ? -1 : col.i32[a] > col.i32[b];
        case Kind::I64:
        case Kind::Stamp: return col.i64[a] < col.i64[b] ? -1 : col.i64[a] > col.i64[b];
        case Kind::F64: return col.f64[a] < col.f64[b] ? -1 : col.f64[a] > col.f64[b];
        case Kind::Str: {
            const int r = str(c, a).compare(str(c, b));
            return r < 0 ? -1 : r > 0;
        }
        case Kind::Bytes: return col.bytes[a] < col.bytes[b] ? -1 : col.bytes[b] < col.bytes[a];
        }
        return 0;
    }

    // Copies row r of another store with the same columns.
    int copyRow(const Store& from, int r)
    {
        const int to = addRow();
        for (int c = 0; c < int(cols.size()); ++c)
            set(c, to, from.get(c, r));
        return to;
    }
};

struct DataSet::TableInfo {
    QString table;
    QSet<QString> columns;  // upper case
};

} // namespace db
