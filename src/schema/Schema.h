#pragma once

#include "db/Database.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Fresh databases from the program's own DDL. Every table is defined once, in a file of its own
// under src/schema/<database>/, embedded as a resource and run in a fixed order: the tables, then
// the constraints that join them, then the seed rows.
namespace schema {

enum class Kind {
    Admin,    // "ADMIN.gdb": the companies of the installation
    Company,  // one company's data
    Log,      // the company's audit and tracking log, beside it
};

// Database version written into "VERSION" of a new company; the version file of the program
// names the same value.
QString databaseVersion();

// Stamp setting of the structure upgrade. A new company gets today's date in it: its DDL already
// holds everything the upgrade adds.
QString upgradeStampKey();

// Table names of a database of this kind, upper case, sorted.
QStringList tableNames(Kind kind);

// Every statement that builds a database of this kind, in the order they run.
QStringList statements(Kind kind);

// Splits a script into statements at ';' outside quotes and comments, honouring "SET TERM x ;"
// so that trigger bodies keep their own semicolons. Comments are dropped.
QStringList splitStatements(const QString& script);

// The text of a DDL or seed file embedded in the program (a resource path such as ":/schema/...").
QString readResource(const QString& path);

// Digest of all embedded DDL and seeds: changes whenever a database made from it would differ.
QByteArray fingerprint();

// Each creates the database file (dialect 1, WIN1252), runs its DDL and seeds and closes it.
// Throws db::Error on any failure; a half-made file is dropped.
void createAdmin(const db::ConnectionParams& params);
void createCompany(const db::ConnectionParams& params);
void createLog(const db::ConnectionParams& params);
void create(Kind kind, const db::ConnectionParams& params);

// Runs the statements of a kind on an open, empty database.
void build(db::Database& database, Kind kind);

// Creates on an existing company database every index of the program's DDL that it lacks (an older
// company gets the indexes later versions added). An index whose table is missing is left out; one
// the engine refuses is skipped and reported as "name: reason".
QStringList createMissingIndexes(db::Database& database);

// The log database of a company: a final ".GDB" (any case) becomes ".LOG"; otherwise ".LOG" is
// appended.
QString logPathFor(const QString& companyPath);

} // namespace schema
