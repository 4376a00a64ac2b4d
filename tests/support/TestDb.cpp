#include "support/TestDb.h"

#include <QFile>

namespace testsupport {

namespace {

bool serverRequested()
{
    return qEnvironmentVariable("CONTABLE_DB_MODE") == QLatin1String("server");
}

} // namespace

bool serverMode()
{
    return serverRequested() && !qEnvironmentVariable("CONTABLE_TEST_SERVER").isEmpty();
}

QString serverSkipReason()
{
    if (serverRequested() && !serverMode())
        return QStringLiteral("Modo servidor pedido (CONTABLE_DB_MODE=server) sin servidor configurado "
                              "(CONTABLE_TEST_SERVER); prueba omitida.");
    return QString();
}

db::ConnectionParams connectionFor(const QString& path)
{
    db::ConnectionParams p;
    if (serverMode()) {
        p.database = qEnvironmentVariable("CONTABLE_TEST_SERVER") + u':' + path;
        p.user = QStringLiteral("SYSDBA");
        p.password = qEnvironmentVariable("CONTABLE_TEST_SERVER_PASSWORD");
    } else {
        p.database = path;
        p.user = QStringLiteral("SYSDBA");
    }
    return p;
}

ScratchDir::ScratchDir()
{
    if (dir_.isValid())
        QFile::setPermissions(dir_.path(), QFileDevice::Permissions(0x7777));
}

TestDb::TestDb(db::CharSet charset, const QString& fileName)
    : path_(dir_.file(fileName)), params_(connectionFor(path_)), db_(std::make_unique<db::Database>())
{
    db_->create(params_, charset);
}

TestDb::~TestDb()
{
    try {
        db_->close();
    } catch (...) {
        // the folder goes away regardless
    }
}

std::unique_ptr<db::Database> TestDb::connect() const
{
    auto other = std::make_unique<db::Database>();
    other->open(params_);
    return other;
}

void DbTest::SetUp()
{
    const QString reason = serverSkipReason();
    if (!reason.isEmpty())
        GTEST_SKIP() << reason.toStdString();
    testDb_ = std::make_unique<TestDb>(charset());
}

} // namespace testsupport
