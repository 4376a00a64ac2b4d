#include "app/ui/U_EnlaceServicios.h"

#include "app/KVR_Libreria.h"
#include "app/ui/KVR_MaestraCLX.h"
#include "app/ui/KVR_MaestraSel.h"
#include "app/ui/U_LogAdvertencias.h"
#include "db/Query.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {

class EnlaceServicios : public ServicesFixture {
protected:
    void TearDown() override
    {
        app::Lib().setHooks({});
        app::Lib().setQConsulTemp(nullptr);
        app::TfrmMaestra::entorno() = {};
        app::TfrmMaestraSel::codigoSeleccionado() = nullptr;
        ServicesFixture::TearDown();
    }
};

TEST_F(EnlaceServicios, SettingsRightsAndPickedCodeReachTheServices)
{
    testsupport::qtApp();
    connectCompany();
    app::enlazarServicios();
    setSetting("GMONEDA", "DOLARES");
    EXPECT_EQ(app::Lib().ValorLetras(2), "DOS DOLARES");
    EXPECT_EQ(app::Lib().FechaServidor(), QDate::currentDate());

    addUser("VENDEDOR", QString(), {"XI1"});
    loginAs("VENDEDOR");
    ASSERT_FALSE(GlobalC().UsuarioAdministrador);
    EXPECT_TRUE(app::TfrmMaestra::entorno().exportarDenegado());
    addUser("CAJERO");
    loginAs("CAJERO");
    EXPECT_FALSE(app::TfrmMaestra::entorno().exportarDenegado());

    app::TfrmMaestraSel::codigoSeleccionado()("1105");
    EXPECT_EQ(GlobalC().CodigoSeleccionado, "1105");
}

TEST_F(EnlaceServicios, WarningLinesInWindowModeReachTheWarningsWindow)
{
    testsupport::qtApp();
    connectCompany();
    app::enlazarServicios();
    GlobalC().AdvertenciasEnVentana = true;
    GlobalC().EscribirAdvertencia(QStringLiteral("Documento DESBALANCEADO!!! CC 01 0007"));
    GlobalC().MostrarAdvertencias();

    app::TLogAdvertencias* ventana = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = dynamic_cast<app::TLogAdvertencias*>(w))
            ventana = v;
    ASSERT_NE(ventana, nullptr);
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_TRUE(ventana->memoLog()->toPlainText().contains(QStringLiteral("DESBALANCEADO!!! CC 01 0007")));
    EXPECT_FALSE(GlobalC().AdvertenciasEnVentana);
    ventana->close();
}

} // namespace
