#pragma once

#include <QString>

namespace schema {

// Where the demo installation lives. created is true when this call made the databases.
struct DemoPaths {
    QString dir;
    QString admin;    // ADMIN.gdb
    QString company;  // DEMO.GDB
    QString log;      // DEMO.LOG
    QString startup;  // ADMINBD.inf
    QString companyCode;
    bool created = false;
};

// The company code of the demo company in EMPRESAS.
QString demoCompanyCode();

// Makes the demo installation in dir once: the administration database with the demo company,
// the company database with a small chart of accounts, a branch, the "ADMIN" user, a voucher
// prefix and a few third parties, its log database, and "ADMINBD.inf" pointing at them for the
// embedded engine. Later calls find the files and reuse them. Each database is built under a
// temporary name and renamed when complete, so an interrupted run never leaves a half-made one.
DemoPaths ensureDemo(const QString& dir);

// Writes "ADMINBD.inf" for databases in dir under the embedded engine.
void writeStartupFile(const QString& dir, const QString& companyCode);

} // namespace schema
