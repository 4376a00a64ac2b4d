#include "services/ui/U_EjecutarScript.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using dialogs::Kind;

namespace {

class EjecutarScript : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        testsupport::qtApp();
        connectCompany();
        loginAs(QStringLiteral("ADMIN"));
        dialogo = std::make_unique<services::TEjecutarScript>();
    }
    void guardarEvento(const QString& nombre, const QString& fuente)
    {
        DatosC().BDActual.execute(QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT, CONCEPTO, CONSCRIPT) VALUES (?, ?, ?)"),
                                  {nombre, QStringLiteral("Descripción de ") + nombre, fuente});
    }
    QLineEdit* campo(const QString& nombre) { return testsupport::find<QLineEdit>(dialogo.get(), nombre); }

    std::unique_ptr<services::TEjecutarScript> dialogo;
};

const QString kJuntaParametros = QStringLiteral(
    "begin KVR_GE_Retorna(KVR_GE_LeeParam(1) + '|' + KVR_GE_LeeParam(2) + '|' + KVR_GE_LeeParam(3) + '|' "
    "+ KVR_GE_LeeParam(4) + '|' + KVR_GE_LeeParam(5)); end.");

TEST_F(EjecutarScript, RunsTheNamedEventWithTheFiveFieldsAsParameters)
{
    guardarEvento(QStringLiteral("JUNTA"), kJuntaParametros);
    campo(QStringLiteral("EdNombre"))->setText(QStringLiteral("junta"));
    for (int i = 1; i <= 5; ++i)
        campo(QStringLiteral("EdParametro%1").arg(i))->setText(QStringLiteral("p%1").arg(i));
    campo(QStringLiteral("EdParametro4"))->clear();  // an empty field empties the parameter
    GlobalC().ParametroEvento4 = QStringLiteral("anterior");
    dialogo->show();

    EXPECT_TRUE(dialogo->Ejecutar());
    EXPECT_EQ(GlobalC().RetornoEvento, QStringLiteral("p1|p2|p3||p5"));
    EXPECT_FALSE(dialogo->isVisible());
    EXPECT_EQ(testsupport::auditorias(QStringLiteral("Ejecuta Evento Personalizado junta")), 1);

    campo(QStringLiteral("EdNombre"))->setText(QStringLiteral("NO_EXISTE"));
    EXPECT_FALSE(dialogo->Ejecutar());
    EXPECT_TRUE(dialogs().noMessages());
}

// The modal loop: "&Ejecutar" runs with the dialog hidden and brings it back; an error that
// leaves the run is shown and the dialog stays closed.
TEST_F(EjecutarScript, ShowsAgainAfterARunThatReturnsAndNotAfterAnError)
{
    guardarEvento(QStringLiteral("CUENTA"), QStringLiteral("begin KVR_GE_Retorna(KVR_GE_LeeParam(1) + 'x'); end."));
    guardarEvento(QStringLiteral("FALLA"), QStringLiteral("begin\n  raise Exception.Create('mal');\nend."));
    campo(QStringLiteral("EdNombre"))->setText(QStringLiteral("CUENTA"));
    campo(QStringLiteral("EdParametro1"))->setText(QStringLiteral("a"));

    int vecesVisto = 0;
    QTimer vigia;
    vigia.setInterval(5);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (!dialogo->isVisible() || QApplication::activeModalWidget() != dialogo.get())
            return;
        ++vecesVisto;
        if (vecesVisto == 1) {
            testsupport::click(dialogo.get(), QStringLiteral("BtnEjecutar"));
        } else if (vecesVisto == 2) {
            EXPECT_EQ(GlobalC().RetornoEvento, QStringLiteral("ax"));
            campo(QStringLiteral("EdNombre"))->setText(QStringLiteral("FALLA"));
            testsupport::click(dialogo.get(), QStringLiteral("BtnEjecutar"));
        } else {
            dialogo->reject();
        }
    });
    // only wait for the loop while it is visible: a leftover watcher must not keep it open
    vigia.start();
    dialogo->Mostrar();
    vigia.stop();
    EXPECT_EQ(vecesVisto, 2);
    EXPECT_FALSE(dialogo->isVisible());
    EXPECT_TRUE(dialogs().shown(Kind::Error, QStringLiteral("mal")));
}

TEST_F(EjecutarScript, EnterWalksTheFieldsAndSpaceInTheNameOpensThePicker)
{
    guardarEvento(QStringLiteral("BETA"), QStringLiteral("begin end."));
    guardarEvento(QStringLiteral("ALFA"), QStringLiteral("begin end."));
    dialogo->show();
    QTest::keyClick(campo(QStringLiteral("EdNombre")), Qt::Key_Return);
    EXPECT_EQ(dialogo->focusWidget(), campo(QStringLiteral("EdParametro1")));
    QTest::keyClick(campo(QStringLiteral("EdParametro5")), Qt::Key_Enter);
    EXPECT_EQ(dialogo->focusWidget(), testsupport::findWidget(dialogo.get(), QStringLiteral("BtnEjecutar")));
    EXPECT_EQ(GlobalC().RetornoEvento, QString());  // Enter in a field runs nothing

    QStringList filas;
    GlobalC().CodigoSeleccionado = QStringLiteral("viejo");
    testsupport::onNextModal([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Eventos Personalizados"));
        auto* grid = testsupport::find<QTableWidget>(w, QStringLiteral("Grid"));
        EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Nombre"));
        for (int i = 0; i < grid->rowCount(); ++i)
            filas << grid->item(i, 0)->text() + QLatin1Char('/') + grid->item(i, 1)->text();
        grid->selectRow(1);
        testsupport::click(w, QStringLiteral("BtnAceptar"));
    });
    QTest::keyClick(campo(QStringLiteral("EdNombre")), Qt::Key_Space);
    EXPECT_EQ(filas, (QStringList{QStringLiteral("ALFA/Descripción de ALFA"), QStringLiteral("BETA/Descripción de BETA")}));
    EXPECT_EQ(campo(QStringLiteral("EdNombre"))->text(), QStringLiteral("BETA"));
    EXPECT_EQ(GlobalC().CodigoSeleccionado, QStringLiteral("BETA"));

    // cancelling the picker leaves the field as it was
    testsupport::onNextModal([](QWidget* w) { testsupport::click(w, QStringLiteral("BtnCancelar")); });
    testsupport::click(dialogo.get(), QStringLiteral("BtnBuscar"));
    EXPECT_EQ(campo(QStringLiteral("EdNombre"))->text(), QStringLiteral("BETA"));

    QTest::keyClick(campo(QStringLiteral("EdParametro2")), Qt::Key_Escape);
    EXPECT_FALSE(dialogo->isVisible());
}

} // namespace
