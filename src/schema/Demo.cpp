#include "schema/Demo.h"

#include "schema/Schema.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace schema {

namespace {

db::ConnectionParams embedded(const QString& path)
{
    db::ConnectionParams p;
    p.database = path;
    return p;
}

// Builds a database at a scratch name beside its final path and renames it into place.
template <class Fill>
void buildInPlace(const QString& path, Kind kind, Fill fill)
{
    const QString scratch = path + QStringLiteral(".tmp");
    QFile::remove(scratch);
    {
        db::Database database;
        database.create(embedded(scratch), db::CharSet::Win1252);
        try {
            build(database, kind);
            fill(database);
        } catch (...) {
            database.close();
            QFile::remove(scratch);
            throw;
        }
        database.close();
    }
    if (!QFile::rename(scratch, path)) {
        QFile::remove(scratch);
        throw db::Error(QStringLiteral("No se pudo crear el archivo %1").arg(path));
    }
}

void fillCompany(db::Database& database)
{
    db::TransactionGuard tx(database, db::TransactionDesc{1});
    for (const QString& s : splitStatements(readResource(QStringLiteral(":/schema/demo/company.sql"))))
        database.execute(s);
    tx.commit();
}

void fillAdmin(db::Database& database, const QString& companyPath)
{
    db::TransactionGuard tx(database, db::TransactionDesc{1});
    const QDate today = QDate::currentDate();
    database.execute(QStringLiteral(
                         "INSERT INTO EMPRESAS (CODIGO, NOMBRE, NIT, ANOFIS, ARCHIVO, ULTPERIODO, ULTSUC, "
                         "TIPOEMP, CONSOLIDA, REALIZABACKUP, REALIZARESTORE) "
                         "VALUES (?, ?, ?, ?, ?, ?, 1, 1, \"N\", \"N\", \"N\")"),
                     {demoCompanyCode(), QStringLiteral("EMPRESA DE DEMOSTRACION S.A.S."),
                      QStringLiteral("900000001-1"), QString::number(today.year()), companyPath,
                      QStringLiteral("%1").arg(today.month(), 2, 10, QLatin1Char('0'))});
    database.execute(QStringLiteral("INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES (\"ULTEMP\", ?)"),
                     {demoCompanyCode()});
    tx.commit();
}

} // namespace

QString demoCompanyCode()
{
    return QStringLiteral("DEMO");
}

void writeStartupFile(const QString& dir, const QString& companyCode)
{
    QSaveFile f(QDir(dir).filePath(QStringLiteral("ADMINBD.inf")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        throw db::Error(QStringLiteral("No se pudo escribir %1").arg(f.fileName()));
    // Embedded engine (no server), the administration database beside this file, and the company that
    // opens without the selection dialog.
    const QString text = QStringLiteral("SERVIDOR=\nRUTABD=%1\nPREDETERMINADO=S\nEMPRESA=%2\n")
                             .arg(QDir(dir).absoluteFilePath(QStringLiteral("ADMIN.gdb")), companyCode);
    f.write(text.toUtf8());
    if (!f.commit())
        throw db::Error(QStringLiteral("No se pudo escribir %1").arg(f.fileName()));
}

DemoPaths ensureDemo(const QString& dirPath)
{
    QDir dir(dirPath);
    if (!dir.mkpath(QStringLiteral(".")))
        throw db::Error(QStringLiteral("No se pudo crear la carpeta %1").arg(dirPath));

    DemoPaths paths;
    paths.dir = dir.absolutePath();
    paths.admin = dir.absoluteFilePath(QStringLiteral("ADMIN.gdb"));
    paths.company = dir.absoluteFilePath(QStringLiteral("DEMO.GDB"));
    paths.log = logPathFor(paths.company);
    paths.startup = dir.absoluteFilePath(QStringLiteral("ADMINBD.inf"));
    paths.companyCode = demoCompanyCode();

    if (!QFileInfo::exists(paths.company)) {
        buildInPlace(paths.company, Kind::Company, fillCompany);
        paths.created = true;
    }
    if (!QFileInfo::exists(paths.log)) {
        buildInPlace(paths.log, Kind::Log, [](db::Database&) {});
        paths.created = true;
    }
    if (!QFileInfo::exists(paths.admin)) {
        const QString company = paths.company;
        buildInPlace(paths.admin, Kind::Admin, [&](db::Database& d) { fillAdmin(d, company); });
        paths.created = true;
    }
    if (paths.created || !QFileInfo::exists(paths.startup))
        writeStartupFile(paths.dir, paths.companyCode);
    return paths;
}

} // namespace schema
