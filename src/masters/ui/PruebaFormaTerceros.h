#pragma once

// Fixture of the third-party window's tests: the demo company connected, the administrator logged
// in, and an installation key file of the test's own.

#include "masters/ui/U_Terceros.h"

#include "app/ui/U_GlobalM.h"
#include "masters/Masters.h"
#include "services/U_GlobalC.h"
#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <memory>

class PruebaFormaTerceros : public ServicesFixture {
protected:
    void SetUp() override
    {
        claveAnterior_ = qgetenv("CONTABLE_CLAVE_INSTALACION");
        qputenv("CONTABLE_CLAVE_INSTALACION", llaves_.filePath(QStringLiteral("instalacion.key")).toLocal8Bit());
        masters::registrar();
        ServicesFixture::SetUp();
        testsupport::qtApp();
        connectCompany();
        loginAs(QStringLiteral("ADMIN"));
        GlobalC().UsuarioAdministrador = true;
    }
    void TearDown() override
    {
        forma.reset();
        app::destruirGlobalM();
        ServicesFixture::TearDown();
        qputenv("CONTABLE_CLAVE_INSTALACION", claveAnterior_);
    }
    // The window opened and shown.
    void abrir()
    {
        forma = std::make_unique<masters::TTercerosForma>();
        forma->show();
        testsupport::processEvents();
    }

    QTemporaryDir llaves_;
    QByteArray claveAnterior_;
    std::unique_ptr<masters::TTercerosForma> forma;
};
