#include "TemplateDb.h"

#include "db/Database.h"
#include "schema/Demo.h"
#include "schema/Schema.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include <stdexcept>
#include <vector>

namespace testsupport {

namespace {

const QString kAdmin = QStringLiteral("ADMIN.gdb");
const QString kCompany = QStringLiteral("EMPRESA.GDB");
const QString kLog = QStringLiteral("EMPRESA.LOG");
const QString kDemo = QStringLiteral("demo");
const QStringList kDemoFiles = {QStringLiteral("ADMIN.gdb"), QStringLiteral("DEMO.GDB"), QStringLiteral("DEMO.LOG")};

// Every copy inherits the template's header, forced-writes flag included (off, see params()); the
// demo databases are made with the program's own settings, so they are switched here.
void writeAsynchronously(const QString& path)
{
    db::Database database;
    database.open(FreshDatabases::params(path));
    database.close();
}

void buildTemplates(const QString& dir)
{
    QDir d(dir);
    schema::createAdmin(FreshDatabases::params(d.filePath(kAdmin)));
    schema::createCompany(FreshDatabases::params(d.filePath(kCompany)));
    schema::createLog(FreshDatabases::params(d.filePath(kLog)));
    schema::ensureDemo(d.filePath(kDemo));
    for (const QString& file : kDemoFiles)
        writeAsynchronously(QDir(d.filePath(kDemo)).filePath(file));
}

Templates locate()
{
    const QDir tmp(QDir::tempPath());
    // The suffix changes whenever the way templates are made changes, so an older folder is not reused.
    const QString name = QStringLiteral("contable-templates-") + QString::fromLatin1(schema::fingerprint().left(16))
                         + QStringLiteral("-a");
    const QString finalDir = tmp.filePath(name);

    if (!QDir(finalDir).exists()) {
        QLockFile lock(tmp.filePath(name + QStringLiteral(".lock")));
        lock.setStaleLockTime(10 * 60 * 1000);  // a build takes seconds; a dead builder is detected by pid
        if (!lock.lock())
            throw std::runtime_error("cannot lock the template folder");
        if (!QDir(finalDir).exists()) {
            const QString building = finalDir + QStringLiteral(".build-") + QString::number(QCoreApplication::applicationPid());
            QDir(building).removeRecursively();
            QDir().mkpath(building);
            try {
                buildTemplates(building);
            } catch (...) {
                QDir(building).removeRecursively();
                throw;
            }
            if (!QDir().rename(building, finalDir)) {
                QDir(building).removeRecursively();
                if (!QDir(finalDir).exists())
                    throw std::runtime_error("cannot publish the template folder");
            }
        }
    }

    const QDir d(finalDir);
    return Templates{finalDir, d.filePath(kAdmin), d.filePath(kCompany), d.filePath(kLog), d.filePath(kDemo)};
}

void copyFile(const QString& from, const QString& to)
{
    if (!QFile::copy(from, to))
        throw std::runtime_error(("cannot copy " + from + " to " + to).toStdString());
    QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
}

// Folders handed out by the shorthands, released when the running test ends.
std::vector<std::unique_ptr<FreshDatabases>>& held()
{
    static std::vector<std::unique_ptr<FreshDatabases>> list;
    return list;
}

class ReleaseAtTestEnd : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { held().clear(); }
};

FreshDatabases& hold(bool demo)
{
    static const bool listening = [] {
        testing::UnitTest::GetInstance()->listeners().Append(new ReleaseAtTestEnd);
        return true;
    }();
    (void)listening;
    held().push_back(std::make_unique<FreshDatabases>(demo));
    return *held().back();
}

} // namespace

const Templates& templates()
{
    static const Templates t = locate();
    return t;
}

namespace {

void copyDemo(const QString& dir)
{
    QDir().mkpath(dir);
    for (const QString& f : kDemoFiles)
        copyFile(QDir(templates().demoDir).filePath(f), QDir(dir).filePath(f));
    // The copy's administration database must name the copy's company, not the template's.
    db::Database admin;
    admin.open(FreshDatabases::params(QDir(dir).filePath(kAdmin)));
    admin.execute(QStringLiteral("UPDATE EMPRESAS SET ARCHIVO = ? WHERE CODIGO = ?"),
                  {QDir(dir).filePath(QStringLiteral("DEMO.GDB")), schema::demoCompanyCode()});
    admin.close();
    schema::writeStartupFile(dir, schema::demoCompanyCode());
}

} // namespace

FreshDatabases::FreshDatabases(bool demo)
    : dir_(std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("contable-test-XXXXXX")))),
      demo_(demo)
{
    if (!dir_->isValid())
        throw std::runtime_error("cannot create a temporary folder");
    const Templates& t = templates();
    if (demo) {
        copyDemo(dir());
        return;
    }
    copyFile(t.admin, admin());
    copyFile(t.company, company());
    copyFile(t.log, log());
}

FreshDatabases::~FreshDatabases() = default;

QString FreshDatabases::dir() const
{
    return dir_->path();
}

QString FreshDatabases::admin() const
{
    return QDir(dir()).filePath(kAdmin);
}

QString FreshDatabases::company() const
{
    return QDir(dir()).filePath(demo_ ? QStringLiteral("DEMO.GDB") : kCompany);
}

QString FreshDatabases::log() const
{
    return schema::logPathFor(company());
}

db::ConnectionParams FreshDatabases::params(const QString& path)
{
    db::ConnectionParams p;
    p.database = path;
    // Test databases are thrown away after each test: no wait for the disk on every commit.
    p.forcedWrites = false;
    return p;
}

QString freshCompanyDatabase()
{
    return hold(false).company();
}

QString freshAdminDatabase()
{
    return hold(false).admin();
}

QString freshLogDatabase()
{
    return hold(false).log();
}

QString freshDemoDirectory()
{
    return hold(true).dir();
}

QString freshCompanyDatabase(const QString& dir)
{
    const QString path = QDir(dir).filePath(kCompany);
    copyFile(templates().company, path);
    return path;
}

QString freshAdminDatabase(const QString& dir)
{
    const QString path = QDir(dir).filePath(kAdmin);
    copyFile(templates().admin, path);
    return path;
}

QString freshLogDatabase(const QString& dir)
{
    const QString path = QDir(dir).filePath(kLog);
    copyFile(templates().log, path);
    return path;
}

QString freshDemoDirectory(const QString& dir)
{
    copyDemo(dir);
    return dir;
}

} // namespace testsupport
