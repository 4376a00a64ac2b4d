#pragma once

#include "db/Database.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace db {

enum class FieldType { Unknown, String, Integer, BigInt, SmallInt, Float, DateTime, Date, Time, Blob, Text /* text blob */, Boolean };

// A column of the current row of an open query. Reads convert on demand from the fetched row;
// a null reads as "" for text and 0 for numbers.
class Field {
public:
    const QString& name() const;  // alias as the engine reports it, upper case unless quoted
    FieldType type() const;
    int size() const;             // characters for text columns
    int scale() const;            // negative decimal scale of NUMERIC/DECIMAL columns

    bool isNull() const;
    QString asString() const;     // CHAR values come back without trailing blanks
    int asInteger() const;
    long long asInt64() const;
    double asFloat() const;
    // Dates and times decode straight from the engine's day and tick counts; asDateTime gives the
    // stored wall-clock value as a local-time instant. All invalid when null.
    QDateTime asDateTime() const;
    QDate asDate() const;
    QTime asTime() const;
    QByteArray asBytes() const;   // raw value of a binary blob
    bool asBoolean() const;
    QVariant value() const;       // QVariant() when null

    struct Impl;
    explicit Field(Impl* d) : d_(d) {}
private:
    Impl* d_;
};

// A statement with named parameters (":NAME"). Names inside quoted strings and comments are not
// parameters; parsing can be switched off for statements that hold ':' of their own (EXECUTE BLOCK
// bodies). A query is reset (closed, text and parameters cleared) before it is reused.
//
// Outside any transaction a plain SELECT reads in a read-only transaction of its own, committed as
// soon as the last row has been read or the query is closed (so blobs of such a query are readable
// only before the end); any other statement commits right after it runs.
class Query {
public:
    explicit Query(Database* db = nullptr);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    void setDatabase(Database* db);
    Database* database() const;
    // Runs in this transaction id of the connection instead of the active one; 0 clears it.
    void setTransactionId(int id);
    int transactionId() const;

    void setSql(const QString& sql);
    void addSql(const QString& line);  // appends a line to the text
    const QString& sql() const;
    void setParamCheck(bool on);       // default on
    bool paramCheck() const;

    // Closes, clears the text and the parameters.
    void reset();

    // Parameters by name, case-insensitive. Unknown names throw.
    void setParam(const QString& name, const QVariant& value);  // null QVariant binds NULL
    QVariant param(const QString& name) const;
    QStringList paramNames() const;    // in order of first appearance, upper case
    bool hasParam(const QString& name) const;

    // Prepares (when the text changed) and opens the result set on the first row.
    void open();
    bool isOpen() const;
    bool eof() const;
    void next();
    void close();

    // Prepares the statement and tells whether the engine classes it as one that returns rows (a
    // SELECT, also one whose text names columns like UPDATE or DELETE); nothing runs.
    bool returnsRows();

    // Runs a statement that returns no rows (or one row of RETURNING values, readable after it by
    // field()); returns rows affected.
    long long execute();

    int fieldCount() const;
    Field field(int index) const;
    Field field(const QString& name) const;  // case-insensitive; throws when missing
    bool hasField(const QString& name) const;
    int fieldIndex(const QString& name) const;  // -1 when missing
    QStringList fieldNames() const;

    struct Impl;
private:
    friend class Database;  // runs its positional statements through a query
    std::unique_ptr<Impl> d_;
};

// Windows-1252 conversions used at the engine boundary. Characters with no Windows-1252 form make
// fromUnicode throw db::Error rather than store something else.
namespace win1252 {
QString toUnicode(const char* data, int size);
QByteArray fromUnicode(const QString& text);
bool representable(const QString& text);
}

} // namespace db
