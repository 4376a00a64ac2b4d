#pragma once

#include "db/Error.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

namespace Firebird {
class ITransaction;
}

namespace db {

class Transaction;
class Query;

enum class Isolation {
    ReadCommitted,  // read committed, record versions
    Snapshot,       // repeatable read
};

// What a transaction is: the id by which callers name it on its connection, its isolation and
// whether it waits on locked rows. lockTimeout in seconds; -1 waits without limit, 0 never waits.
struct TransactionDesc {
    int id = 0;
    Isolation isolation = Isolation::ReadCommitted;
    bool waitOnLocks = true;
    int lockTimeout = -1;
};

// An explicit transaction open on a connection; owned by its Database until committed or rolled back.
class Transaction {
public:
    Transaction(const TransactionDesc& desc, Firebird::ITransaction* handle, unsigned long long serial)
        : desc_(desc), handle_(handle), serial_(serial) {}

    const TransactionDesc& desc() const { return desc_; }
    int id() const { return desc_.id; }
    Firebird::ITransaction* handle() const { return handle_; }
    // Tells successive transactions of one id apart, so a cursor knows whether its own is still open.
    unsigned long long serial() const { return serial_; }

private:
    TransactionDesc desc_;
    Firebird::ITransaction* handle_;
    unsigned long long serial_;
};

struct ConnectionParams {
    // A bare path opens the embedded engine in-process; "host:path" or "host/port:path" goes to a
    // Firebird server.
    QString database;
    QString user = QStringLiteral("SYSDBA");
    QString password;  // never logged or shown
    QString role;
    int dialect = 1;
    // When set, the attachment writes the database's forced-writes flag (kept in its header, so
    // copies of the file inherit it). Databases we create keep the engine's default: on.
    std::optional<bool> forcedWrites;
};

enum class CharSet {
    Win1252,  // what we create: text columns of WIN1252
    None,     // as installations' existing databases: character set NONE holding Windows-1252 bytes
};

// One attachment to one database. Text goes to and from the engine as Windows-1252 bytes whatever
// the database's character set, so NONE databases of existing installations and the WIN1252
// databases we create read and write Spanish text alike.
//
// Transactions are named by id: a statement runs in the transaction its caller names, else in the
// connection's active one (the most recently started that is still open); with none open, the
// statement runs in a transaction of its own that commits at once.
class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void open(const ConnectionParams& params);
    void close();
    bool isOpen() const;
    const ConnectionParams& params() const;

    // Creates a new database file in dialect 1 and leaves this object attached to it.
    void create(const ConnectionParams& params, CharSet charset = CharSet::Win1252, int pageSize = 8192);
    // Drops (deletes) the attached database.
    void drop();

    // Transactions by descriptor.
    void startTransaction(const TransactionDesc& desc);
    void commit(int id);
    void rollback(int id);
    bool inTransaction(int id) const;
    bool inTransaction() const;  // any explicit transaction open
    // The open transaction with this id, or nullptr.
    Transaction* transaction(int id) const;
    // The transaction a statement runs in when its caller names none: the most recently started
    // explicit one still open, or nullptr (autocommit).
    Transaction* activeTransaction() const;

    // Runs one statement outside any result handling (DDL, updates) in the active transaction or
    // autocommit; returns rows affected.
    long long execute(const QString& sql);
    // Runs one statement with positional values bound for '?' markers.
    long long execute(const QString& sql, const QVariantList& values);

    // The generator's name must be a plain identifier (letters, digits, '_', '$').
    long long generatorNext(const QString& generator, int step = 1);
    QString serverVersion();  // e.g. "3.0.11"

    // Engine objects, for this layer's own classes.
    struct Impl;
    Impl* impl() const { return d_.get(); }

private:
    void attach(const ConnectionParams& params, bool create, CharSet charset, int pageSize);

    std::unique_ptr<Impl> d_;
};

// Writes happen inside a guard that commits only when told to and rolls back when it goes out of
// scope otherwise, so an exception anywhere in a posting leaves nothing half written.
class TransactionGuard {
public:
    TransactionGuard(Database& db, const TransactionDesc& desc);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    void commit();
    void rollback();
    bool active() const { return active_; }
    int id() const { return id_; }

private:
    Database& db_;
    int id_;
    bool active_ = true;
};

} // namespace db
