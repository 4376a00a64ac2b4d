#include "db/Database.h"
#include "db/Query.h"

#include "support/TestDb.h"

#include <QElapsedTimer>

#include <ibase.h>

using testsupport::DbTest;

namespace {

long long scalar(db::Database& d, const QString& sql, int transactionId = 0)
{
    db::Query q(&d);
    q.setTransactionId(transactionId);
    q.setSql(sql);
    q.open();
    return q.field(0).asInt64();
}

const db::TransactionDesc kReadCommitted{1, db::Isolation::ReadCommitted};
const db::TransactionDesc kSnapshot{2, db::Isolation::Snapshot};

} // namespace

// ---------------------------------------------------------------------------------------------
// Connections

TEST(DbConnection, CreatesDialect1DatabasesInEitherCharsetAndReopensThem)
{
    CONTABLE_SKIP_WITHOUT_SERVER();
    for (auto [charset, name] : {std::pair{db::CharSet::Win1252, "WIN1252"}, std::pair{db::CharSet::None, "NONE"}}) {
        QString path;
        testsupport::ScratchDir dir;
        db::ConnectionParams params = testsupport::connectionFor(dir.file("x.fdb"));
        {
            db::Database d;
            d.create(params, charset, 4096);
            EXPECT_TRUE(d.isOpen());
        }
        db::Database d;
        d.open(params);
        EXPECT_EQ(scalar(d, "SELECT MON$SQL_DIALECT FROM MON$DATABASE"), 1);
        EXPECT_EQ(scalar(d, "SELECT MON$PAGE_SIZE FROM MON$DATABASE"), 4096);
        db::Query q(&d);
        q.setSql("SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE");
        q.open();
        EXPECT_EQ(q.field(0).asString(), name);
        EXPECT_TRUE(d.serverVersion().startsWith("3."));
        d.drop();
        EXPECT_FALSE(d.isOpen());
        EXPECT_FALSE(QFile::exists(dir.file("x.fdb")));
    }
}

TEST(DbConnection, MissingDatabaseAndClosedConnectionGiveErrors)
{
    CONTABLE_SKIP_WITHOUT_SERVER();
    testsupport::ScratchDir dir;
    db::Database d;
    EXPECT_THROW(d.open(testsupport::connectionFor(dir.file("none.fdb"))), db::Error);
    EXPECT_FALSE(d.isOpen());
    EXPECT_THROW(d.execute("SELECT 1 FROM RDB$DATABASE"), db::Error);
}

class DbDatabase : public DbTest {};

TEST_F(DbDatabase, GeneratorsAndQueriesAcrossReconnects)
{
    db().execute("CREATE GENERATOR DOC_GEN");
    EXPECT_EQ(db().generatorNext("DOC_GEN"), 1);
    EXPECT_EQ(db().generatorNext("doc_gen", 10), 11);
    for (const char* bad : {"DOC_GEN, 1) FROM RDB$DATABASE --", "1GEN", "", "A B"})
        EXPECT_THROW(db().generatorNext(bad), db::Error) << bad;

    // A query keeps working when its connection is closed and opened again, and outlives it.
    auto q = std::make_unique<db::Query>(&db());
    q->setSql("SELECT GEN_ID(DOC_GEN, 0) FROM RDB$DATABASE");
    q->open();
    EXPECT_EQ(q->field(0).asInt64(), 11);
    db().close();
    db().open(testDb().params());
    q->open();
    EXPECT_EQ(q->field(0).asInt64(), 11);
    {
        auto other = testDb().connect();
        db::Query late(other.get());
        late.setSql("SELECT 1 FROM RDB$DATABASE");
        late.open();
        other.reset();
        EXPECT_EQ(late.database(), nullptr);
    }
}

// ---------------------------------------------------------------------------------------------
// Transactions

class DbTransactions : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (!IsSkipped())
            db().execute("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, V INTEGER)");
    }
};

TEST_F(DbTransactions, TwoOnOneConnectionEachWithItsIsolation)
{
    db().startTransaction(kSnapshot);
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM T", 2), 0);  // the snapshot starts here
    db().startTransaction(kReadCommitted);
    EXPECT_EQ(db().activeTransaction()->id(), 1);

    db().execute("INSERT INTO T (ID, V) VALUES (1, 1)");  // runs in the active one: id 1
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM T"), 1);
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM T", 2), 0);
    db().commit(1);

    EXPECT_EQ(db().activeTransaction()->id(), 2);
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM T", 2), 0);  // still its snapshot
    db().commit(2);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM T"), 1);

    EXPECT_THROW(db().commit(2), db::Error);
    db().startTransaction(kReadCommitted);
    EXPECT_THROW(db().startTransaction(kReadCommitted), db::Error);
    db().rollback(1);
    db::Query q(&db());
    q.setTransactionId(1);
    q.setSql("SELECT 1 FROM RDB$DATABASE");
    EXPECT_THROW(q.open(), db::Error);  // names a transaction that is not open
}

TEST_F(DbTransactions, RollbackAndGuardLeaveNothing)
{
    db().startTransaction(kReadCommitted);
    db().execute("INSERT INTO T (ID, V) VALUES (1, 1)");
    db().rollback(1);
    {
        db::TransactionGuard guard(db(), kSnapshot);
        db().execute("INSERT INTO T (ID, V) VALUES (2, 2)");
        try {
            db().execute("INSERT INTO T (ID, V) VALUES (2, 3)");
        } catch (const db::Error&) {
            // a failing step: the guard rolls back everything on leaving the scope
        }
    }
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM T"), 0);
    {
        db::TransactionGuard guard(db(), kSnapshot);
        db().execute("INSERT INTO T (ID, V) VALUES (3, 3)");
        guard.commit();
    }
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM T"), 1);
}

TEST_F(DbTransactions, StatementsOutsideTransactionsCommitAtOnce)
{
    auto other = testDb().connect();
    db().execute("INSERT INTO T (ID, V) VALUES (1, 1)");
    EXPECT_EQ(scalar(*other, "SELECT COUNT(*) FROM T"), 1);

    db::Query q(&db());
    q.setSql("INSERT INTO T (ID, V) VALUES (:ID, 0) RETURNING ID");
    q.setParam("ID", 2);
    q.execute();
    EXPECT_EQ(scalar(*other, "SELECT COUNT(*) FROM T"), 2);

    // A SELECT read to the end holds no transaction: the other attachment can change its rows
    // without waiting.
    db::Query sel(&db());
    sel.setSql("SELECT ID FROM T FOR UPDATE WITH LOCK");
    sel.open();
    while (!sel.eof())
        sel.next();
    other->startTransaction({1, db::Isolation::ReadCommitted, false});
    EXPECT_EQ(other->execute("UPDATE T SET V = 5"), 2);
    other->commit(1);
}

// ---------------------------------------------------------------------------------------------
// Error classification

class DbErrors : public DbTest {};

TEST_F(DbErrors, KindsOfRefusalAreTold)
{
    db().execute("CREATE TABLE P (ID INTEGER NOT NULL PRIMARY KEY, CODIGO VARCHAR(5))");
    db().execute("CREATE UNIQUE INDEX P_CODIGO ON P (CODIGO)");
    db().execute("CREATE TABLE H (ID INTEGER NOT NULL PRIMARY KEY, P_ID INTEGER REFERENCES P (ID))");
    db().execute("INSERT INTO P (ID, CODIGO) VALUES (1, 'A')");
    db().execute("INSERT INTO H (ID, P_ID) VALUES (1, 1)");

    enum Kind { Duplicate, Foreign, Other };
    const struct {
        const char* sql;
        Kind kind;
        long code;
    } cases[] = {
        {"INSERT INTO P (ID, CODIGO) VALUES (1, 'B')", Duplicate, isc_unique_key_violation},
        {"INSERT INTO P (ID, CODIGO) VALUES (2, 'A')", Duplicate, isc_no_dup},
        {"INSERT INTO H (ID, P_ID) VALUES (2, 99)", Foreign, isc_foreign_key},
        {"DELETE FROM P WHERE ID = 1", Foreign, isc_foreign_key},
        {"SELEC 1 FROM P", Other, isc_dsql_error},
    };
    for (const auto& c : cases) {
        try {
            db().execute(c.sql);
            ADD_FAILURE() << c.sql << " accepted";
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.hasCode(c.code)) << c.sql << ": " << e.message().toStdString();
            EXPECT_EQ(e.isDuplicateKey(), c.kind == Duplicate) << c.sql;
            EXPECT_EQ(e.isForeignKey(), c.kind == Foreign) << c.sql;
            EXPECT_FALSE(e.isLockConflict() || e.isTruncation() || e.isConnectionLost()) << c.sql;
            EXPECT_LT(e.sqlCode(), 0) << c.sql;
            EXPECT_FALSE(e.message().isEmpty());
        }
    }
    // The server's text names the index that refused the row.
    try {
        db().execute("INSERT INTO P (ID, CODIGO) VALUES (3, 'A')");
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.message().contains("P_CODIGO")) << e.message().toStdString();
    }
}

TEST_F(DbErrors, ContendedRowGivesLockConflictNotAHang)
{
    db().execute("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, V INTEGER)");
    db().execute("INSERT INTO T (ID, V) VALUES (1, 0)");
    db().startTransaction(kReadCommitted);
    db().execute("UPDATE T SET V = 1 WHERE ID = 1");

    auto other = testDb().connect();
    const struct {
        db::TransactionDesc desc;
        int minMs;
    } cases[] = {
        {{1, db::Isolation::ReadCommitted, false}, 0},
        {{1, db::Isolation::Snapshot, true, 0}, 0},
        {{1, db::Isolation::ReadCommitted, true, 2}, 900},  // the engine counts whole seconds
    };
    for (const auto& c : cases) {
        QElapsedTimer timer;
        timer.start();
        other->startTransaction(c.desc);
        try {
            other->execute("UPDATE T SET V = 2 WHERE ID = 1");
            ADD_FAILURE() << "update of a locked row went through";
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.isLockConflict()) << e.message().toStdString();
            EXPECT_FALSE(e.isDuplicateKey());
        }
        EXPECT_GE(timer.elapsed(), c.minMs);
        EXPECT_LT(timer.elapsed(), 10000);
        other->rollback(1);
    }
    db().commit(1);

    // A snapshot that read the row before another committed a change cannot update it.
    other->startTransaction({1, db::Isolation::Snapshot, false});
    EXPECT_EQ(scalar(*other, "SELECT V FROM T WHERE ID = 1"), 1);
    db().execute("UPDATE T SET V = 3 WHERE ID = 1");
    try {
        other->execute("UPDATE T SET V = 4 WHERE ID = 1");
        ADD_FAILURE() << "update conflict not reported";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.isLockConflict()) << e.message().toStdString();
    }
    other->rollback(1);
}
