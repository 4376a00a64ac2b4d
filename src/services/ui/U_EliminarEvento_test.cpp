#include "services/ui/U_EliminarEvento.h"

#include "services/U_DatosC.h"
#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

using dialogs::Kind;

namespace {

class EliminarEvento : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        testsupport::qtApp();
        connectCompany();
        for (const char* n : {"EV1", "EV2"})
            DatosC().BDActual.execute(QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT, CONCEPTO, CONSCRIPT) VALUES (?, ?, ?)"),
                                      {QLatin1String(n), QStringLiteral("desc ") + QLatin1String(n), QStringLiteral("begin end.")});
        dialogo = std::make_unique<services::TEliminarEvento>(DatosC().BDActual);
        dialogo->alEliminar = [this] { ++avisos; };
        dialogo->show();
        nombre = testsupport::find<QLineEdit>(dialogo.get(), QStringLiteral("EdNombre"));
    }
    int filas(const QString& n)
    {
        return testsupport::valor(QStringLiteral("SELECT COUNT(*) FROM SCRIPTS WHERE NOMSCRIPT = :P0"), {n}).toInt();
    }

    std::unique_ptr<services::TEliminarEvento> dialogo;
    QLineEdit* nombre = nullptr;
    int avisos = 0;
};

TEST_F(EliminarEvento, DeletesOnlyTheExactName)
{
    nombre->setText(QStringLiteral("ev1"));
    testsupport::click(dialogo.get(), QStringLiteral("BtnAceptar"));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Nombre del Evento Personalizado no Existe")));
    EXPECT_EQ(filas(QStringLiteral("EV1")), 1);
    EXPECT_TRUE(dialogo->isVisible());
    EXPECT_EQ(dialogo->focusWidget(), nombre);
    EXPECT_EQ(avisos, 0);

    dialogs().clear();
    nombre->setText(QStringLiteral(" EV1 "));
    testsupport::click(dialogo.get(), QStringLiteral("BtnAceptar"));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Information, QStringLiteral("Proceso Finalizado con Exito")));
    EXPECT_EQ(filas(QStringLiteral("EV1")), 0);
    EXPECT_EQ(filas(QStringLiteral("EV2")), 1);
    EXPECT_EQ(avisos, 1);
    EXPECT_FALSE(dialogo->isVisible());

    // shown again: the field starts empty, and an empty name does nothing
    dialogs().clear();
    dialogo->show();
    EXPECT_TRUE(nombre->text().isEmpty());
    testsupport::click(dialogo.get(), QStringLiteral("BtnAceptar"));
    EXPECT_TRUE(dialogs().noMessages());
    EXPECT_EQ(filas(QStringLiteral("EV2")), 1);
}

TEST_F(EliminarEvento, ThePickerFillsTheNameAndMovesToAceptar)
{
    testsupport::onNextModal([](QWidget* w) {
        auto* grid = testsupport::find<QTableWidget>(w, QStringLiteral("Grid"));
        EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Nombre Script"));
        EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), QStringLiteral("Descripción"));
        EXPECT_EQ(grid->rowCount(), 2);
        grid->selectRow(1);
        testsupport::click(w, QStringLiteral("BtnAceptar"));
    });
    QTest::keyClick(nombre, Qt::Key_Space);
    EXPECT_EQ(nombre->text(), QStringLiteral("EV2"));
    EXPECT_EQ(dialogo->focusWidget(), testsupport::findWidget(dialogo.get(), QStringLiteral("BtnAceptar")));
}

} // namespace
