#include "masters/ui/U_Sucursal.h"

#include "app/ui/U_GlobalM.h"
#include "app/ui/U_PrincipalC.h"
#include "masters/Masters.h"
#include "masters/ui/MastersForms.h"
#include "db/Query.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace {

using namespace testsupport;
using N = ui::DBNavigator;

class SucursalForma : public ServicesFixture {
protected:
    void SetUp() override
    {
        masters::registrar();
        ServicesFixture::SetUp();
        qtApp();
        connectAdmin();
        connectCompany();
        TGlobalC& g = GlobalC();
        g.UsuarioAdministrador = true;
        db::Query q(&DatosC().BDAdmin);
        q.setSql(QStringLiteral("SELECT EMPRESAID FROM EMPRESAS WHERE CODIGO = 'DEMO'"));
        q.open();
        g.EmpresaId = q.field(0).asString();
        q.close();
        for (const char* s : {"02", "03"})
            DatosC().BDActual.execute(QStringLiteral("INSERT INTO SUCURSAL (CODSUC, NOMSUC, CIUDANEID) VALUES (?, ?, 1)"),
                                      {QLatin1String(s), QStringLiteral("SUCURSAL ") + QLatin1String(s)});
        DatosC().TSucursal.open();
    }
    void TearDown() override
    {
        form.reset();
        DatosC().TSucursal.close();
        DatosC().TEmpresas.close();
        app::destruirGlobalM();
        ServicesFixture::TearDown();
    }
    void abrir()
    {
        form = std::make_unique<masters::TSucursal>();
        form->show();
        QApplication::setActiveWindow(form.get());
        processEvents();
    }
    db::DataSet& ds() { return DatosC().TSucursal; }
    template <class T>
    T* control(const char* nombre) { return form->findChild<T*>(QLatin1String(nombre)); }
    static void escribir(QLineEdit* e, const QString& texto)
    {
        e->selectAll();
        e->del();
        emit e->textEdited(e->text());
        if (!texto.isEmpty())
            QTest::keyClicks(e, texto);
        emit e->editingFinished();
    }
    static int sucid(const char* codigo)
    {
        return valor(QStringLiteral("SELECT SUCID FROM SUCURSAL WHERE CODSUC = :P0"), {QLatin1String(codigo)}).toInt();
    }
    std::unique_ptr<masters::TSucursal> form;
};

} // namespace

TEST_F(SucursalForma, CtrlUOpensItAndSelectingABranchMakesItTheWorkingOne)
{
    masters::registrarFormas();
    app::crearGlobalM();
    TPrincipalC principal;
    GlobalM().Principal = &principal;
    QAction* accion = principal.findChild<QAction*>(QStringLiteral("aSucursal"));
    ASSERT_TRUE(accion);
    EXPECT_EQ(accion->shortcut(), QKeySequence(QStringLiteral("Ctrl+U")));
    const int dos = sucid("02");
    onNextModal([&](QWidget* w) {
        auto* f = dynamic_cast<masters::TSucursal*>(w);
        ASSERT_TRUE(f);
        ASSERT_TRUE(DatosC().TSucursal.locate(QStringLiteral("SUCID"), dos));
        f->btnAceptarClick();
        if (f->isVisible())
            f->close();
    });
    accion->trigger();
    EXPECT_EQ(GlobalC().SucursalActual, dos);
    EXPECT_EQ(GlobalC().CodigoSucursal, QStringLiteral("02"));
    EXPECT_EQ(GlobalC().LeerVariable(QStringLiteral("GTIPORECCAJCAR%1").arg(dos)), QStringLiteral("3"));
    GlobalM().Principal = nullptr;
}

TEST_F(SucursalForma, ABranchOutsideTheUsersListIsRefusedAndTheFormStays)
{
    GlobalC().SucursalesUsuario = QStringLiteral("01,02");
    abrir();
    ASSERT_TRUE(ds().locate(QStringLiteral("CODSUC"), QStringLiteral("03")));
    form->btnAceptarClick();
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("El Usuario no tiene permiso para entrar a esta Sucursal ")));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(GlobalC().SucursalActual, 1);
    ASSERT_TRUE(ds().locate(QStringLiteral("CODSUC"), QStringLiteral("02")));
    form->btnAceptarClick();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(GlobalC().SucursalActual, sucid("02"));

    // The system branch is never deleted.
    abrir();
    ASSERT_TRUE(ds().locate(QStringLiteral("SUCID"), 1));
    dialogs().clear();
    EXPECT_FALSE(form->DBNavigator()->btnClick(N::Delete));
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Information, QStringLiteral("Registro de Sistema. No se puede Editar ni Borrar")));
}

TEST_F(SucursalForma, ANewBranchWithItsCargoAccountsAndItsSettings)
{
    setSetting(QStringLiteral("GMODTRANS"), QStringLiteral("S"));
    abrir();
    form->btnListaClick();  // detail view
    EXPECT_TRUE(form->paginadatos()->isTabVisible(1));
    EXPECT_TRUE(control<QWidget>("DBoperacion")->isVisibleTo(form.get()));
    ASSERT_TRUE(form->DBNavigator()->btnClick(N::Insert));
    escribir(form->EdCampo1(), QStringLiteral("04"));
    escribir(control<QLineEdit>("DBDescripcion"), QStringLiteral("sur"));
    escribir(control<QLineEdit>("EdCiudad"), QStringLiteral("00"));
    escribir(control<QLineEdit>("DBoperacion"), QStringLiteral("OP4"));
    escribir(control<QLineEdit>("Ednomepecificos"), QStringLiteral("espsur"));
    escribir(control<QLineEdit>("Edbodper"), QStringLiteral("01,02"));
    escribir(control<QLineEdit>("edctacostos"), QStringLiteral("9999"));
    form->paginadatos()->setCurrentIndex(0);
    EXPECT_FALSE(form->DBNavigator()->btnClick(N::Post));
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("La Cuenta 9999 no Existe!!")));
    EXPECT_EQ(form->paginadatos()->currentIndex(), 1);
    EXPECT_EQ(ds().state(), db::DataSetState::Insert);
    escribir(control<QLineEdit>("edctacostos"), QStringLiteral("110505"));
    dialogs().clear();
    form->DBNavigator()->btnClick(N::Post);
    EXPECT_TRUE(dialogs().texts(dialogs::Kind::Warning).isEmpty());
    const int cuatro = sucid("04");
    ASSERT_GT(cuatro, 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT CTACOSTOS FROM SUCURSAL WHERE SUCID = :P0"), {cuatro}).toString(),
              GlobalC().ConsultarCampo(QStringLiteral("110505"), QStringLiteral("PLANCUENTAS"), QStringLiteral("PUCID"), QStringLiteral("CODIGO")));
    EXPECT_EQ(GlobalC().LeerVariable(QStringLiteral("GNOMESPECIFICOS%1").arg(cuatro)), QStringLiteral("ESPSUR"));
    EXPECT_EQ(GlobalC().LeerVariable(QStringLiteral("GBODEGASPER%1").arg(cuatro)), QStringLiteral("01,02"));

    // Shown again: the codes, the names and the settings of the branch.
    ASSERT_TRUE(ds().locate(QStringLiteral("SUCID"), cuatro));
    form->Actualizalockup();
    EXPECT_EQ(control<QLineEdit>("edctacostos")->text(), QStringLiteral("110505"));
    EXPECT_EQ(control<QLabel>("lblctacostos")->text(), QStringLiteral("CAJA GENERAL"));
    EXPECT_EQ(control<QLineEdit>("EdCiudad")->text(), QStringLiteral("00"));
    EXPECT_EQ(control<QLineEdit>("Edbodper")->text(), QStringLiteral("01,02"));

    // Without the cargo module the pages and the operation code are hidden.
    setSetting(QStringLiteral("GMODTRANS"), QStringLiteral("N"));
    form->FormActivate();
    EXPECT_FALSE(form->paginadatos()->isTabVisible(1));
    EXPECT_FALSE(control<QWidget>("DBoperacion")->isVisibleTo(form.get()));
}

TEST_F(SucursalForma, TheAccountPickerOpensTheChartOnTheTypedDigits)
{
    masters::registrarFormas();
    app::crearGlobalM();
    setSetting(QStringLiteral("GMODTRANS"), QStringLiteral("S"));
    abrir();
    form->btnListaClick();
    ASSERT_TRUE(ds().locate(QStringLiteral("CODSUC"), QStringLiteral("02")));
    auto* cuenta = control<QLineEdit>("Edctaing");
    // While only browsing the picker does nothing.
    QTest::keyClick(cuenta, Qt::Key_Space);
    ASSERT_TRUE(form->DBNavigator()->btnClick(N::Edit));
    escribir(cuenta, QStringLiteral("1105"));
    int vistas = 0;
    onNextModal([&](QWidget* w) {
        ++vistas;
        EXPECT_EQ(w->objectName(), QStringLiteral("TPlanCuentas"));
        EXPECT_EQ(DatosC().TPlanCuentas.recordCount(), 3);
        GlobalC().CodigoSeleccionado = QStringLiteral("110505");
        w->close();
    });
    cuenta->setFocus();
    QTest::keyClick(cuenta, Qt::Key_Space);
    EXPECT_EQ(vistas, 1);
    EXPECT_EQ(cuenta->text(), QStringLiteral("110505"));
    EXPECT_EQ(control<QLabel>("lblctaing")->text(), QStringLiteral("CAJA GENERAL"));
    EXPECT_TRUE(GlobalC().FiltroCuenta.isEmpty());
    form->DBNavigator()->btnClick(N::Cancel);
}
