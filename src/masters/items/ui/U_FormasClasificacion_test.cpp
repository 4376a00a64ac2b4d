#include "app/ui/KVR_MaestraCLX.h"
#include "app/ui/U_GlobalM.h"
#include "app/ui/U_PrincipalC.h"
#include "masters/datosi/U_DatosI.h"
#include "sales/U_DatosF.h"
#include "masters/ui/MastersForms.h"
#include "services/U_GlobalC.h"

#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>

using namespace testsupport;

// The warehouse and item classification masters as the menus, the toolbar and the pickers open them.
class FormasClasificacion : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        qtApp();
        connectCompany();
        loginAs(QStringLiteral("ADMIN"));
        GlobalC().UsuarioAdministrador = true;
        masters::registrarFormas();
        app::crearGlobalM();
    }
    void TearDown() override
    {
        app::destruirGlobalM();
        DatosI().TBodega.close();
        DatosI().TDeptoArt.close();
        DatosI().TmarcaArt.close();
        DatosI().TLineaMat.close();
        DatosF().TGrupMat.close();
        DatosF().TGCMat.close();
        ServicesFixture::TearDown();
    }
};

TEST_F(FormasClasificacion, EachMenuEntryOpensItsFormAndTabHandsBackTheSystemCode)
{
    struct Caso {
        const char* entrada;  // entry of the invoicing menu
        const char* clase;
        const char* codigo;   // the system row, first in the list
    };
    const Caso casos[] = {
        {"Bodegas1", "TBodegas", "00"},
        {"GruposdeArtculos1", "TGpArticulos", "00."},
        {"GrupoContabledeArtculos1", "TGContableArt", "00"},
        {"DepartamentodeArtculos1", "TDeptoArt", "00"},
        {"Marcas1", "TMarcaArticulo", "00"},
        {"LineasdeArtculos1", "TLineaMat", "00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clase);
        EXPECT_TRUE(GlobalM().MainMenuFacturacion->findChild<QAction*>(QLatin1String(c.entrada)));
        GlobalC().CodigoSeleccionado = QStringLiteral("viejo");
        QString abierta;
        onNextModal([&abierta](QWidget* w) {
            abierta = w->objectName();
            auto* f = static_cast<app::TfrmMaestra*>(w);
            f->DBGdDatos()->setFocus();
            QTest::keyClick(f->DBGdDatos(), Qt::Key_Tab);
        });
        EXPECT_TRUE(GlobalM().EjecutarManejador(QLatin1String(c.entrada) + QStringLiteral("Click")));
        EXPECT_EQ(abierta, QLatin1String(c.clase));
        EXPECT_EQ(GlobalC().CodigoSeleccionado, QLatin1String(c.codigo));
    }
}

TEST_F(FormasClasificacion, ToolbarButtonsOpenWarehousesAndGroups)
{
    TPrincipalC principal;
    for (auto [boton, clase] : {std::pair{"TBtnBodegas", "TBodegas"}, std::pair{"TBtnGrupos", "TGpArticulos"}}) {
        QAction* a = principal.findChild<QAction*>(QLatin1String(boton));
        ASSERT_TRUE(a) << boton;
        QString abierta;
        onNextModal([&abierta](QWidget* w) {
            abierta = w->objectName();
            w->close();
        });
        a->trigger();
        EXPECT_EQ(abierta, QLatin1String(clase));
    }
}
