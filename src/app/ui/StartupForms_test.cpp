#include "app/Startup.h"
#include "app/ui/StartupForms.h"
#include "app/ui/U_GlobalM.h"
#include "app/ui/U_PrincipalC.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/QtHarness.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include "support/ServicesFixture.h"

namespace {

struct Forms : StartupForms {
    bool looped = false;
    QString modulo, empresa, sucursal;
    bool menuDelModulo = false, barraVisible = false;
    int runEventLoop() override
    {
        looped = true;
        // What the main form shows once the start-up has connected it.
        TPrincipalC* p = principal();
        modulo = p->Label4->text();
        empresa = p->lblEmpresa->text();
        sucursal = p->StatusBar1[1]->text();
        QMenu* menu = GlobalM().MenuModulo(modulo);
        menuDelModulo = menu && p->menuBar()->actions() == menu->actions();
        barraVisible = !p->BarraModulo(modulo)->isHidden();
        EXPECT_EQ(GlobalM().Principal, p);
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
    // The module activation may bring notices; nothing went wrong. The free-disk notice depends on
    // the machine running the test.
    QStringList avisos = dialogs().texts(dialogs::Kind::Warning);
    avisos.removeIf([](const QString& t) { return t.startsWith(QLatin1String("Espacio Disponible en Disco")); });
    EXPECT_TRUE(avisos.isEmpty()) << dialogs().dump().toStdString();
    EXPECT_TRUE(dialogs().texts(dialogs::Kind::Error).isEmpty()) << dialogs().dump().toStdString();
    EXPECT_EQ(GlobalC().NombreUsuario, QStringLiteral("ADMIN"));
    EXPECT_EQ(GlobalC().CodigoSucursal, QStringLiteral("01"));
    EXPECT_EQ(GlobalC().ModuloActivo, QStringLiteral("CONTABILIDAD"));
    EXPECT_EQ(forms.modulo, QStringLiteral("CONTABILIDAD"));
    EXPECT_EQ(forms.empresa, GlobalC().NombreEmpresa);
    EXPECT_EQ(forms.sucursal, QStringLiteral("SUCURSAL: PRINCIPAL"));
    EXPECT_TRUE(forms.menuDelModulo);
    EXPECT_TRUE(forms.barraVisible);
}
