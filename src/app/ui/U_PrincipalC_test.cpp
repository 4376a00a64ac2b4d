#include "app/ui/U_PrincipalC.h"

#include "app/Session.h"
#include "support/QtHarness.h"
#include "support/TemplateDb.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QDir>

using namespace testsupport;

TEST(TPrincipalC, ShowsTheCompanyAndTheUser)
{
    qtApp();
    app::Empresa empresa;
    empresa.codigo = "0001";
    empresa.nombre = "PANADERÍA LA ESPIGA LTDA";
    TPrincipalC principal(empresa, "ADMIN");
    principal.show();
    processEvents();

    EXPECT_EQ(topLevel("TPrincipalC"), &principal);
    EXPECT_TRUE(principal.windowTitle().contains("PANADERÍA LA ESPIGA LTDA"));
    EXPECT_EQ(find<QLabel>(&principal, "lblEmpresa")->text(), "0001 - PANADERÍA LA ESPIGA LTDA");
    EXPECT_TRUE(find<QLabel>(&principal, "lblUsuario")->text().contains("ADMIN"));
}

// The way the program starts: the demo folder's start-up file leads to its company.
TEST(TPrincipalC, OpensTheDemoCompanyFromItsStartupFile)
{
    qtApp();
    FreshDatabases demo(/*demo*/ true);

    app::Session session;
    session.open(app::readAdminBdInf(QDir(demo.dir()).filePath("ADMINBD.inf")));
    EXPECT_TRUE(session.company().isOpen());
    EXPECT_EQ(session.empresa().codigo, "DEMO");
    EXPECT_EQ(session.company().params().database, demo.company());
    ASSERT_FALSE(session.empresa().nombre.isEmpty());

    TPrincipalC principal(session.empresa(), session.usuario());
    principal.show();
    processEvents();
    EXPECT_TRUE(principal.windowTitle().contains(session.empresa().nombre));
    EXPECT_TRUE(find<QLabel>(&principal, "lblEmpresa")->text().contains(session.empresa().nombre));
    session.close();
}
