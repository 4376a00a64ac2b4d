#include "masters/ui/U_PlanCuentas.h"

#include "app/ui/U_GlobalM.h"
#include "db/DataSet.h"
#include "masters/Masters.h"
#include "masters/ui/U_AsignaConcepto.h"
#include "masters/ui/U_CenxCta.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>

namespace {

using namespace testsupport;

class ComandosPlan : public ServicesFixture {
protected:
    void SetUp() override
    {
        masters::registrar();
        ServicesFixture::SetUp();
        qtApp();
        connectCompany();
        GlobalC().UsuarioAdministrador = true;
        form = std::make_unique<masters::TPlanCuentas>();
        form->show();
        QApplication::setActiveWindow(form.get());
        processEvents();
    }
    void TearDown() override
    {
        form.reset();
        app::destruirGlobalM();
        ServicesFixture::TearDown();
    }
    void ir(const QString& codigo)
    {
        form->EdBuscar()->setText(QStringLiteral("*"));
        form->bbtnBuscarClick();
        ASSERT_TRUE(DatosC().TPlanCuentas.locate(QStringLiteral("CODIGO"), codigo)) << codigo.toStdString();
        dialogs().clear();
    }
    static QString concepto(const QString& cuenta)
    {
        return valor(QStringLiteral("SELECT c.CODIGO FROM PLANCUENTAS p LEFT JOIN CONCEPTONIIF c ON "
                                    "c.CONCEPTONIIFID = p.CONCEPTONIIFID WHERE p.CODIGO = :P0"),
                     {cuenta})
            .toString()
            .trimmed();
    }
    std::unique_ptr<masters::TPlanCuentas> form;
};

} // namespace

TEST_F(ComandosPlan, ClosingAccountsOnlyForAuxiliariesOfClassesFourToSevenAndMenuEntryBySetting)
{
    const struct {
        const char* cuenta;
        const char* mensaje;  // nullptr: the form opens
    } casos[] = {
        {"5105", "Se debe parametrizar solo cuentas auxiliares"},
        {"110505.01", "Esta Opción aplica solo para cuentas que manejan centros de costos (4,5,6,7)"},
        {"510506.01", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cuenta);
        ir(QLatin1String(c.cuenta));
        QString abierta;
        if (!c.mensaje)
            onNextModal([&](QWidget* w) {
                abierta = w->objectName();
                w->close();
            });
        form->CuentasdeCierreporCCosto1Click();
        if (c.mensaje) {
            EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Information, QString::fromUtf8(c.mensaje)));
        } else {
            EXPECT_EQ(abierta, QStringLiteral("TCenxCta"));
            const int pucid = DatosC().TPlanCuentas.field(QStringLiteral("PUCID")).asInteger();
            EXPECT_EQ(masters::TCenxCta::PucidActual(), pucid);
            EXPECT_EQ(form->PucidActual, pucid);
        }
    }

    auto* accion = form->popMenu()->findChild<QAction*>(QStringLiteral("CuentasdeCierreporCCosto1"));
    ASSERT_NE(accion, nullptr);
    setSetting(QStringLiteral("GMANCEN"), QStringLiteral("N"));
    form->popMenuPopup();
    EXPECT_FALSE(accion->isVisible());
    setSetting(QStringLiteral("GMANCEN"), QStringLiteral("S"));
    form->popMenuPopup();
    EXPECT_TRUE(accion->isVisible());
}

TEST_F(ComandosPlan, NiifConceptGoesToEveryAuxiliaryBelowAParent)
{
    for (const char* codigo : {"A01", "B02"})
        insertar(QStringLiteral("CONCEPTONIIF"), QStringLiteral("CONCEPTONIIFID"), {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")},
                 {QLatin1String(codigo), QStringLiteral("CONCEPTO")});

    for (const char* cuenta : {"1", "110505.01"}) {
        SCOPED_TRACE(cuenta);
        ir(QLatin1String(cuenta));
        form->AsignarConceptoNIF1Click();
        EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Information,
                                           QStringLiteral("No se permite en cuentas auxiliares y las de 1 digito")));
    }

    ir(QStringLiteral("11"));
    QString cuentaDialogo;
    onNextModal([&](QWidget* w) {
        auto* d = dynamic_cast<masters::TAsignaConcepto*>(w);
        ASSERT_NE(d, nullptr);
        cuentaDialogo = d->CodigoCuenta;
        // An unknown concept changes nothing; two assignments leave the second.
        d->Edconcepto()->setText(QStringLiteral("ZZZ"));
        d->BtnAceptarClick();
        d->Edconcepto()->setText(QStringLiteral("A01"));
        d->BtnAceptarClick();
        d->Edconcepto()->setText(QStringLiteral("B02"));
        d->BtnAceptarClick();
        w->close();
    });
    form->AsignarConceptoNIF1Click();
    EXPECT_EQ(cuentaDialogo, QStringLiteral("11"));
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("Concepto NIIF NO EXISTE!!!")));
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Information, QStringLiteral("Se configuro a todos los auxiliares")));
    EXPECT_EQ(concepto(QStringLiteral("110505.01")), QStringLiteral("B02"));
    EXPECT_EQ(concepto(QStringLiteral("111005.01")), QStringLiteral("B02"));
    EXPECT_EQ(concepto(QStringLiteral("110505")), QString());
    EXPECT_EQ(concepto(QStringLiteral("1105")), QString());
    EXPECT_EQ(concepto(QStringLiteral("130505.01")), QString());
    EXPECT_EQ(auditorias(QStringLiteral("Se asigna Concepto NIIF a las cuentas 11")), 2);
}

TEST_F(ComandosPlan, MonthlyTotalsFillBothResultsAndShowTheBalanceForm)
{
    GlobalC().AnoFiscal = 2024;
    ir(QStringLiteral("1105"));
    bool activos = false;
    onNextModal([&](QWidget* w) {
        activos = DatosC().QSalCtaSuc.isActive() && DatosC().QSalCtaTot.isActive();
        w->close();
    });
    form->Saldos1Click();
    EXPECT_TRUE(activos);
}
