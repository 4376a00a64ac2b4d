#pragma once

#include "support/AppFixture.h"
#include "support/TemplateDb.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

// Tests of the shared services: a fresh demo installation (administration, company and log
// databases, "ADMINBD.inf" and the version file) in a folder of its own, and the shared single
// instances pointed at it. Nothing is connected until the test asks.
class ServicesFixture : public testsupport::AppFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    QString dir() const { return databases_->dir(); }
    QString adminPath() const { return databases_->admin(); }
    QString companyPath() const { return databases_->company(); }
    QString logPath() const { return databases_->log(); }

    // Company and log databases of the demo company connected, with no opening checks.
    void connectCompany();
    // The administration database connected and `TEmpresas` on the demo company.
    void connectAdmin();
    // Marks today's integrity check and copy as done, so an opening shows no reminder.
    void markChecksDone();
    // The whole opening of the demo company, with its daily checks and reminders already done
    // today so it shows nothing.
    void openCompany();
    // The user of that login name becomes the current one, as a login would leave it.
    void loginAs(const QString& nombre);
    // A user of the demo company; returns its USUID.
    int addUser(const QString& nombre, const QString& rol = QString(), const QStringList& codigos = {});
    // Writes a company setting directly.
    void setSetting(const QString& key, const QString& value);

private:
    std::unique_ptr<testsupport::FreshDatabases> databases_;
};

namespace testsupport {

// One row into a company table, the values bound as :P0, :P1...; returns the key column read back.
QString insertar(const QString& tabla, const QString& llave, const QStringList& columnas, const QVariantList& valores);
// Audit lines of the company's log whose text starts with `inicio`.
int auditorias(const QString& inicio);
// The first column of the first row of a company query with parameters :P0, :P1... (null when none).
QVariant valor(const QString& sql, const QVariantList& params = {});

} // namespace testsupport
