#include "masters/ui/U_Fondos.h"

#include "app/ui/U_GlobalM.h"
#include "db/DataSet.h"
#include "masters/DatosFondos.h"
#include "masters/Masters.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>

namespace {

using namespace testsupport;
using N = ui::DBNavigator;

class FormaFondos : public ServicesFixture {
protected:
    void SetUp() override
    {
        masters::registrar();
        ServicesFixture::SetUp();
        qtApp();
        connectCompany();
        loginAs(QStringLiteral("ADMIN"));
        TGlobalC& g = GlobalC();
        g.UsuarioAdministrador = true;
        g.SucursalActual = 1;
        g.PeriodoActual = QStringLiteral("05");
        g.AnoFiscal = 2025;
        form = std::make_unique<masters::TFrmFondos>();
        // The search notice shows once per user.
        onNextModal([](QWidget* w) { w->close(); });
        form->show();
        QApplication::setActiveWindow(form.get());
        processEvents();
        if (form->vistaGrid())
            form->btnListaClick();
    }
    void TearDown() override
    {
        form.reset();
        app::destruirGlobalM();
        ServicesFixture::TearDown();
    }
    void escribir(const char* control, const QString& texto) { setText(form.get(), QLatin1String(control), texto); }
    db::DataSet& ds() { return masters::DatosFondos().TFondos; }
    std::unique_ptr<masters::TFrmFondos> form;
};

} // namespace

TEST_F(FormaFondos, EnteredComputedPostedAndReversed)
{
    ASSERT_TRUE(form->DBNavigator()->btnClick(N::Insert));
    EXPECT_EQ(ds().field(QStringLiteral("CODCOMP")).asString(), QStringLiteral("CG"));
    escribir("EdCodPrefijo", QStringLiteral("01"));
    form->EdCodPrefijoExit();
    escribir("EdCampo1", QStringLiteral("7"));
    escribir("DBFecha", QStringLiteral("10/05/2025"));
    escribir("EdNitTer", QStringLiteral("999"));
    escribir("DBValor", QStringLiteral("1000000"));
    escribir("DBTasa", QStringLiteral("12"));
    escribir("DBCuotas", QStringLiteral("12"));
    escribir("EdcodctaD", QStringLiteral("510506.01"));
    escribir("EdcodctaC", QStringLiteral("220505.01"));
    EXPECT_FALSE(form->DBNavigator()->btnClick(N::Post));
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("Tercero No. 999 no existe")));
    escribir("EdNitTer", QStringLiteral("79123456"));
    form->calcularPago();
    EXPECT_NEAR(ds().field(QStringLiteral("VALCAUSAR")).asFloat(), 892857.14, 0.01);
    form->DBNavigator()->btnClick(N::Post);
    ASSERT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FONDOS WHERE NUMERO = '7' AND PERIODO = '05'")).toInt(), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Fondos No. ")), 1);

    form->EdBuscar()->setText(QStringLiteral("*"));
    form->bbtnBuscarClick();
    ASSERT_TRUE(ds().locate(QStringLiteral("NUMERO"), QStringLiteral("7")));
    form->BtnCalcularClick();
    const int id = ds().field(QStringLiteral("FONDOID")).asInteger();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DEFONDOS WHERE FONDOID = :P0"), {id}).toInt(), 12);
    EXPECT_EQ(masters::DatosFondos().TDeFondos.recordCount(), 12);

    form->btnAsentarClick();
    EXPECT_FALSE(valor(QStringLiteral("SELECT FECASENTAD FROM FONDOS WHERE FONDOID = :P0"), {id}).isNull())
        << dialogs().dump().toStdString();
    EXPECT_FALSE(form->DBNavigator()->btnClick(N::Edit));
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("Fondo Asentado. No se puede Modificar!!!")));
    form->btnReversarClick();
    EXPECT_TRUE(valor(QStringLiteral("SELECT FECASENTAD FROM FONDOS WHERE FONDOID = :P0"), {id}).isNull())
        << dialogs().dump().toStdString();

    // Changing the rate of a stored projection rebuilds its lines; the observations alone do not.
    ASSERT_TRUE(form->DBNavigator()->btnClick(N::Edit));
    escribir("DBCuotas", QStringLiteral("6"));
    form->DBNavigator()->btnClick(N::Post);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DEFONDOS WHERE FONDOID = :P0"), {id}).toInt(), 6)
        << dialogs().dump().toStdString();
}
