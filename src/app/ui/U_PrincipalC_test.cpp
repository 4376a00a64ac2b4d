#include "app/ui/U_PrincipalC.h"

#include "support/QtHarness.h"

#include <gtest/gtest.h>

#include <QLabel>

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
