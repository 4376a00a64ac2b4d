#include "app/Startup.h"
#include "app/ui/StartupForms.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

namespace {

struct Forms : StartupForms {
    bool looped = false;
    int runEventLoop() override
    {
        looped = true;
        quit();
        return 0;
    }
};

} // namespace

class StartupOnScreen : public ServicesFixture {};

// The demo installation as the run command starts it: its default company opens, ADMIN signs in
// without password, the preselected branch and period are accepted and the main form follows.
TEST_F(StartupOnScreen, DemoCompanyThroughLoginAndBranchToTheMainForm)
{
    testsupport::qtApp();
    markChecksDone();
    testsupport::onNextModal([](QWidget* login) {
        EXPECT_EQ(login->objectName(), QStringLiteral("TPassword"));
        testsupport::setText(login, QStringLiteral("EdUsuario"), QStringLiteral("admin"));
        testsupport::onNextModal([](QWidget* sucper) {
            EXPECT_EQ(sucper->objectName(), QStringLiteral("TfrmSucPer"));
            testsupport::click(sucper, QStringLiteral("BtnAceptar"));
        });
        testsupport::click(login, QStringLiteral("BtnAceptar"));
    });
    Forms forms;
    EXPECT_EQ(app::ProgramMain(app::parseStartArgs({}), forms), 0);
    EXPECT_TRUE(forms.looped);
    EXPECT_TRUE(dialogs().noMessages());
    EXPECT_EQ(GlobalC().NombreUsuario, QStringLiteral("ADMIN"));
    EXPECT_EQ(GlobalC().CodigoSucursal, QStringLiteral("01"));
    EXPECT_EQ(GlobalC().ModuloActivo, QStringLiteral("CONTABILIDAD"));
}
