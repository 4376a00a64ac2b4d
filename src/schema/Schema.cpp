// Database creation from the project's own DDL.
#include "schema/Schema.h"

#include "db/Error.h"
#include "db/Query.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace schema {

namespace {

QString folder(Kind kind)
{
    switch (kind) {
    case Kind::Admin: return QStringLiteral(":/schema/admin");
    case Kind::Company: return QStringLiteral(":/schema/company");
    case Kind::Log: return QStringLiteral(":/schema/log");
    }
    return {};
}

QStringList sqlFiles(const QString& dir)
{
    QDir d(dir);
    QStringList names = d.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (QString& n : names)
        n = d.filePath(n);
    return names;
}

// Tables first (they only reference each other through the constraints), then the constraints,
// then the seed rows in the order of their file names.
QStringList orderedFiles(Kind kind)
{
    const QString base = folder(kind);
    QStringList files = sqlFiles(base);
    files += sqlFiles(base + QStringLiteral("/constraints"));
    files += sqlFiles(base + QStringLiteral("/seed"));
    return files;
}

} // namespace

QString databaseVersion()
{
    return QStringLiteral("20250101");
}

QString upgradeStampKey()
{
    return QStringLiteral("ACTUALIZADAM2020");
}

QString readResource(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw db::Error(QStringLiteral("No se pudo leer el recurso %1").arg(path));
    return QString::fromUtf8(f.readAll());
}

QStringList splitStatements(const QString& script)
{
    QStringList out;
    QString terminator = QStringLiteral(";");
    QString current;
    const int n = script.size();
    int i = 0;
    static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s+"),
                                            QRegularExpression::CaseInsensitiveOption);

    auto flush = [&]() {
        const QString s = current.trimmed();
        if (!s.isEmpty()) {
            const auto m = setTerm.match(s + QLatin1Char(' '));
            if (m.hasMatch())
                terminator = m.captured(1);
            else
                out << s;
        }
        current.clear();
    };

    while (i < n) {
        const QChar c = script.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Quoted text runs to the next unpaired quote of the same kind.
            int j = i + 1;
            while (j < n) {
                if (script.at(j) == c) {
                    if (j + 1 < n && script.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            current += script.mid(i, j - i + 1);
            i = j + 1;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && script.at(i + 1) == QLatin1Char('-')) {
            while (i < n && script.at(i) != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && script.at(i + 1) == QLatin1Char('*')) {
            const int end = script.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            current += QLatin1Char(' ');
            continue;
        }
        // "SET TERM x y" is itself ended by the terminator in force, so the check below sees it.
        if (script.mid(i, terminator.size()) == terminator) {
            flush();
            i += terminator.size();
            continue;
        }
        current += c;
        ++i;
    }
    flush();
    return out;
}

QStringList statements(Kind kind)
{
    QStringList out;
    for (const QString& file : orderedFiles(kind))
        out += splitStatements(readResource(file));
    return out;
}

QStringList tableNames(Kind kind)
{
    static const QRegularExpression createTable(QStringLiteral("^CREATE\\s+TABLE\\s+(\\w+)"),
                                                QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    for (const QString& file : sqlFiles(folder(kind))) {
        for (const QString& s : splitStatements(readResource(file))) {
            const auto m = createTable.match(s);
            if (m.hasMatch())
                names << m.captured(1).toUpper();
        }
    }
    names.sort();
    return names;
}

QByteArray fingerprint()
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(databaseVersion().toUtf8());
    QStringList files;
    QDirIterator it(QStringLiteral(":/schema"), QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    for (const QString& f : files) {
        QFile file(f);
        if (!file.open(QIODevice::ReadOnly))
            continue;  // a folder
        hash.addData(f.toUtf8());
        hash.addData(file.readAll());
    }
    return hash.result().toHex();
}

void build(db::Database& database, Kind kind)
{
    // Definitions commit one by one (a table must exist before rows go in); the rows of each
    // seed file go in one transaction.
    for (const QString& file : orderedFiles(kind)) {
        const QStringList list = splitStatements(readResource(file));
        if (!file.contains(QStringLiteral("/seed/"))) {
            for (const QString& s : list)
                database.execute(s);
            continue;
        }
        db::TransactionGuard tx(database, db::TransactionDesc{1});
        for (const QString& s : list)
            database.execute(s);
        tx.commit();
    }

    if (kind == Kind::Company) {
        db::TransactionGuard tx(database, db::TransactionDesc{1});
        const QString insert = QStringLiteral("INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES (?, ?)");
        database.execute(insert, {QStringLiteral("VERSION"), databaseVersion()});
        database.execute(insert, {upgradeStampKey(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))});
        tx.commit();
    }
}

QStringList createMissingIndexes(db::Database& database)
{
    static const QRegularExpression kIndice(
        QStringLiteral(R"(^\s*CREATE\s+(?:UNIQUE\s+)?(?:(?:ASC|ASCENDING|DESC|DESCENDING)\s+)?INDEX\s+(\w+)\s+ON\s+(\w+))"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList rechazados;
    db::Query existe(&database);
    existe.setSql(QStringLiteral("SELECT (SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = :I), "
                                 "(SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :T) FROM RDB$DATABASE"));
    for (const QString& file : orderedFiles(Kind::Company)) {
        if (file.contains(QStringLiteral("/seed/")))
            continue;
        for (const QString& sql : splitStatements(readResource(file))) {
            const QRegularExpressionMatch m = kIndice.match(sql);
            if (!m.hasMatch())
                continue;
            const QString indice = m.captured(1).toUpper();
            existe.setParam(QStringLiteral("I"), indice);
            existe.setParam(QStringLiteral("T"), m.captured(2).toUpper());
            existe.open();
            const bool falta = existe.field(0).asInteger() == 0 && existe.field(1).asInteger() > 0;
            existe.close();
            if (!falta)
                continue;
            try {
                database.execute(sql);
            } catch (const db::Error& e) {
                rechazados << indice + QStringLiteral(": ") + e.message();
            }
        }
    }
    return rechazados;
}

void create(Kind kind, const db::ConnectionParams& params)
{
    db::Database database;
    database.create(params, db::CharSet::Win1252);
    try {
        build(database, kind);
    } catch (...) {
        try {
            database.drop();
        } catch (...) {
        }
        throw;
    }
    database.close();
}

void createAdmin(const db::ConnectionParams& params)
{
    create(Kind::Admin, params);
}

void createCompany(const db::ConnectionParams& params)
{
    create(Kind::Company, params);
}

void createLog(const db::ConnectionParams& params)
{
    create(Kind::Log, params);
}

QString logPathFor(const QString& companyPath)
{
    if (companyPath.endsWith(QStringLiteral(".GDB"), Qt::CaseInsensitive))
        return companyPath.left(companyPath.size() - 4) + QStringLiteral(".LOG");
    return companyPath + QStringLiteral(".LOG");
}

} // namespace schema
