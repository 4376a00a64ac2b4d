#include "app/ui/U_EnlaceServicios.h"

#include "app/KVR_Libreria.h"
#include "app/ui/KVR_MaestraCLX.h"
#include "app/ui/KVR_MaestraSel.h"
#include "app/ui/U_LogAdvertencias.h"
#include "db/Query.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "services/U_PlantillasExcel.h"
#include "dialogs/HeadlessDialogs.h"
#include "sheet/SheetWriter.h"
#include "sheet/Workbook.h"
#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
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
        services::plantillas::Seleccionar() = nullptr;
        app::pickers::liberar();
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

// A template cell calling KVR_GE_SELECCIONAR opens the table picker and takes the chosen code,
// filled through a stored script; without a screen the cell gets the reason at once.
TEST_F(EnlaceServicios, TemplatePickerAnswersOrGivesTheReasonWithoutAScreen)
{
    testsupport::qtApp();
    connectCompany();
    app::enlazarServicios();
    GlobalC().RutaUsuario = dir();
    const QString guia = dir() + QStringLiteral("/seleccion.xlsx");
    {
        auto w = sheet::openXlsx(guia);
        w->text(0, 0, QStringLiteral("Centro: <#KVR_GE_SELECCIONAR(CENTROS;Centros;NRO;;;Código;;)>"));
        w->finish();
    }
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT, CONCEPTO, CONSCRIPT) VALUES ('ELEGIR', 'x', ?)"),
                              {QStringLiteral("begin KVR_ES_VISUALREPORT('%1', 'seleccion_salida.xlsx', False); end.").arg(guia)});
    struct Caso {
        const char* nombre;
        bool sinPantalla;
    };
    for (const Caso& c : {Caso{"elegido en el selector", false}, Caso{"sin pantalla", true}}) {
        SCOPED_TRACE(c.nombre);
        GlobalC().CodigoSeleccionado = QStringLiteral("PREVIO");
        QString elegido;
        dialogs::HeadlessDialogs sinPantalla(nullptr);
        std::optional<dialogs::ScopedDialogs> alcance;
        if (c.sinPantalla)
            alcance.emplace(sinPantalla);
        else
            testsupport::onNextModal([&elegido](QWidget* w) {
                auto* f = static_cast<app::TfrmMaestraSel*>(w);
                f->DataSetSel->last();
                elegido = f->DataSetSel->field(0).asString();
                QTest::keyClick(f->DBGdDatos(), Qt::Key_Tab);
            });
        ASSERT_TRUE(GlobalC().EjecutarEvento(QStringLiteral("ELEGIR")));
        sheet::Workbook w;
        ASSERT_TRUE(w.open(dir() + QStringLiteral("/seleccion_salida.xlsx")));
        const QString celda = w.readSheet(0).at(0).at(0).toString();
        if (c.sinPantalla) {
            EXPECT_EQ(celda, QStringLiteral("Centro: ***KVR_GE_SELECCIONAR: No se puede mostrar la selección \"Centros\": "
                                            "el programa corre sin pantalla"));
            EXPECT_EQ(GlobalC().CodigoSeleccionado, QString());
        } else {
            ASSERT_FALSE(elegido.isEmpty());
            EXPECT_EQ(celda, QStringLiteral("Centro: ") + elegido);
            EXPECT_EQ(GlobalC().CodigoSeleccionado, elegido);
        }
    }
}

} // namespace
