#pragma once

#include "db/Database.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

// Test databases open in the embedded engine (a bare path) unless CONTABLE_DB_MODE=server, which
// sends them to the server named by CONTABLE_TEST_SERVER (user SYSDBA, password
// CONTABLE_TEST_SERVER_PASSWORD).
bool serverMode();
// Non-empty when server mode is asked for but no server is configured: such a test skips.
QString serverSkipReason();
// Connection parameters for a database file, embedded or through the server.
db::ConnectionParams connectionFor(const QString& path);

// A folder of its own per test, open to every user so a server running under another account can
// create and open files there; removed with everything in it.
class ScratchDir {
public:
    ScratchDir();
    bool isValid() const { return dir_.isValid(); }
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

// An empty dialect-1 database created in its own scratch folder and left attached.
class TestDb {
public:
    explicit TestDb(db::CharSet charset = db::CharSet::Win1252, const QString& fileName = QStringLiteral("test.fdb"));
    ~TestDb();
    TestDb(const TestDb&) = delete;
    TestDb& operator=(const TestDb&) = delete;

    db::Database& db() { return *db_; }
    const db::ConnectionParams& params() const { return params_; }
    QString path() const { return path_; }
    const ScratchDir& dir() const { return dir_; }
    // A second, independent attachment to the same database.
    std::unique_ptr<db::Database> connect() const;

private:
    ScratchDir dir_;
    QString path_;
    db::ConnectionParams params_;
    std::unique_ptr<db::Database> db_;
};

// Fixture giving each test an empty database; skips in server mode when no server is configured.
class DbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override { testDb_.reset(); }
    // Character set of the database the fixture creates.
    virtual db::CharSet charset() const { return db::CharSet::Win1252; }

    db::Database& db() { return testDb_->db(); }
    TestDb& testDb() { return *testDb_; }

private:
    std::unique_ptr<TestDb> testDb_;
};

} // namespace testsupport

// For tests that build databases without the fixture.
#define CONTABLE_SKIP_WITHOUT_SERVER()                                        \
    do {                                                                      \
        const QString reason_ = testsupport::serverSkipReason();              \
        if (!reason_.isEmpty())                                               \
            GTEST_SKIP() << reason_.toStdString();                            \
    } while (0)
