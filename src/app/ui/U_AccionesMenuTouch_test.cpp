#include "app/ui/U_AccionesMenu.h"
#include "app/ui/U_GlobalM.h"

#include "services/U_DatosC.h"
#include "services/U_Touch.h"
#include "services/ui/U_PantallasTouch.h"

#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include <QDialog>
#include <array>
#include <QPushButton>

namespace {

// The sequence form of the touch sale, as it answers: accepted the first time, closed the second.
class SecuenciaPrueba : public QDialog {
public:
    static int veces;
    void showEvent(QShowEvent* e) override
    {
        QDialog::showEvent(e);
        ++veces;
        QMetaObject::invokeMethod(this, [this] { veces == 1 ? accept() : reject(); }, Qt::QueuedConnection);
    }
};
int SecuenciaPrueba::veces = 0;

class VisualizacionTouch : public ServicesFixture {
protected:
    void SetUp() override
    {
        testsupport::qtApp();
        ServicesFixture::SetUp();
        connectCompany();
        SecuenciaPrueba::veces = 0;
        for (const auto& f : {std::array<const char*, 4>{"DP", "00", "", ""}, {"DP", "10", "", ""}, {"BT", "12", "00", "10"},
                              {"BT", "A", "10", ""}})
            DatosC().BDActual.execute(
                QStringLiteral("INSERT INTO CONFIGTOUCH (TIPO, CODDISPLAY, DESDISPLAY, DISPLAY, ACCION, FILASCOLUM, ALTO, ANCHO, "
                               "COLORFONDO) VALUES (?, ?, ?, ?, ?, 2, 300, 400, 'clWhite')"),
                {QLatin1String(f[0]), QLatin1String(f[1]), QStringLiteral("Pantalla ") + QLatin1String(f[1]),
                 QLatin1String(f[2]), QLatin1String(f[3])});
        touch::motor().Cargar();
    }
    void TearDown() override
    {
        app::destruirGlobalM();
        app::quitarForma(QStringLiteral("TSecuencia"));
        ServicesFixture::TearDown();
    }

    // Walks main screen -> "12" -> screen 10 -> "A" (the path ends) -> "Salir", noting the screens;
    // `vueltas` walks in a row.
    static void recorrer(QStringList& vistas, int vueltas)
    {
        testsupport::onNextModal([&vistas, vueltas](QWidget* principal) {
            vistas << principal->objectName();
            testsupport::onNextModal([&vistas, vueltas](QWidget* segunda) {
                vistas << segunda->objectName() + QLatin1Char(':') + touch::motor().Ruta();
                testsupport::click(segunda, QStringLiteral("BotonTouchA"));
                vistas << QStringLiteral("ruta:") + touch::motor().Ruta();
                if (vueltas > 1)
                    recorrer(vistas, vueltas - 1);
                testsupport::click(segunda, QStringLiteral("btnSalir"));
            });
            testsupport::click(principal, QStringLiteral("BotonTouch12"));
        });
    }
};

TEST_F(VisualizacionTouch, RecorreLasPantallasYRepiteMientrasSeAceptaLaSecuencia)
{
    QStringList vistas;
    recorrer(vistas, 1);
    app::acciones::Visualizacion();
    EXPECT_EQ(vistas, (QStringList{QStringLiteral("PantallaTouch00"), QStringLiteral("PantallaTouch10:12"), QStringLiteral("ruta:12")}));
    EXPECT_TRUE(touch::motor().Pila().empty());
    EXPECT_TRUE(touch::motor().Ruta().isEmpty());
    EXPECT_TRUE(touch::motor().SinEscape());

    // with the sequence form: shown again while it is accepted
    app::registrarForma(QStringLiteral("TSecuencia"), [] { return new SecuenciaPrueba(); });
    app::crearGlobalM();
    vistas.clear();
    recorrer(vistas, 2);
    app::acciones::Visualizacion();
    EXPECT_EQ(SecuenciaPrueba::veces, 2);
    EXPECT_EQ(vistas.size(), 6) << vistas.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(touch::motor().FormaSecuencia());
}

} // namespace
