#pragma once

#include "support/TestDialogs.h"

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace db {
class Database;
}

namespace testsupport {

// The base of tests that run the system's code: the test dialogs are installed (every message is
// recorded, every question must be scripted), the warnings file goes to a temporary work folder,
// and companyDb() gives the test a fresh company database of its own.
class AppFixture : public ::testing::Test {
protected:
    AppFixture();
    ~AppFixture() override;

    void SetUp() override;
    void TearDown() override;

    TestDialogs& dialogs() { return dialogs_; }
    // The temporary work folder of the test (warnings file, work files); removed afterwards.
    QString workFolder() const { return work_.path(); }
    // A fresh copy of the template company database, opened on first use.
    db::Database& companyDb();

private:
    QTemporaryDir work_;
    TestDialogs dialogs_;
    std::unique_ptr<dialogs::ScopedDialogs> installed_;
    struct Company;
    std::unique_ptr<Company> company_;
};

} // namespace testsupport
