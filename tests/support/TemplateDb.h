#pragma once

#include "db/Database.h"

#include <QString>
#include <memory>

class QTemporaryDir;

namespace testsupport {

// Template databases built once per test run from the embedded DDL, shared by every test process:
// they live in a folder of the temp dir named after the DDL's fingerprint, built under a lock file
// and published by renaming the finished folder, so a concurrent test never sees a half-made one.
struct Templates {
    QString dir;
    QString admin;    // empty administration database
    QString company;  // empty company database (reserved and code rows only)
    QString log;      // empty log database
    QString demoDir;  // the demo installation: ADMIN.gdb, DEMO.GDB, DEMO.LOG, ADMINBD.inf
};
const Templates& templates();

// Copies of the templates in a folder of their own, removed when the object goes. Each copy is
// independent of the templates and of every other copy.
class FreshDatabases {
public:
    // demo: the folder holds the demo installation (its ADMIN.gdb names the copied DEMO.GDB and
    // ADMINBD.inf this folder) instead of the empty databases.
    explicit FreshDatabases(bool demo = false);
    ~FreshDatabases();
    FreshDatabases(const FreshDatabases&) = delete;
    FreshDatabases& operator=(const FreshDatabases&) = delete;

    QString dir() const;
    QString admin() const;
    QString company() const;
    QString log() const;

    static db::ConnectionParams params(const QString& path);

private:
    std::unique_ptr<QTemporaryDir> dir_;
    bool demo_;
};

// Shorthands for a single database whose folder is removed when the running test ends.
QString freshCompanyDatabase();
QString freshAdminDatabase();
QString freshLogDatabase();
QString freshDemoDirectory();

// The same into a folder the caller owns (and removes); returns the new file's path. The demo
// form copies the demo installation into dir and returns dir.
QString freshCompanyDatabase(const QString& dir);
QString freshAdminDatabase(const QString& dir);
QString freshLogDatabase(const QString& dir);
QString freshDemoDirectory(const QString& dir);

} // namespace testsupport
