#include "masters/ui/U_PlanCuentas.h"

#include "app/ui/U_GlobalM.h"
#include "app/ui/U_PrincipalC.h"
#include "db/Query.h"
#include "masters/Masters.h"
#include "masters/ui/MastersForms.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

using namespace testsupport;

class PlanCuentasForma : public ServicesFixture {
protected:
    void SetUp() override
    {
        masters::registrar();
        ServicesFixture::SetUp();
        qtApp();
        connectCompany();
        GlobalC().UsuarioAdministrador = true;
    }
    void TearDown() override
    {
        form.reset();
        app::destruirGlobalM();
        ServicesFixture::TearDown();
    }
    void abrir(const QString& prefijo = QString())
    {
        GlobalC().FiltroCuenta = prefijo;
        form = std::make_unique<masters::TPlanCuentas>();
        form->show();
        QApplication::setActiveWindow(form.get());
        processEvents();
    }
    void buscar(const QString& texto)
    {
        form->EdBuscar()->setText(texto);
        form->bbtnBuscarClick();
    }
    bool ir(const QString& codigo)
    {
        buscar(QStringLiteral("*"));
        return ds().locate(QStringLiteral("CODIGO"), codigo);
    }
    template <class T>
    T* control(const char* nombre)
    {
        return find<T>(form.get(), QLatin1String(nombre));
    }
    QString columna(const QString& codigo, const char* col)
    {
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("SELECT ") + QLatin1String(col) + QStringLiteral(" FROM PLANCUENTAS WHERE CODIGO = :C"));
        q.setParam(QStringLiteral("C"), codigo);
        q.open();
        return q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString().trimmed();
    }
    int dian(const QString& codigo, const QString& nombre)
    {
        return insertar(QStringLiteral("CONCDIAN"), QStringLiteral("CONCDIANID"),
                        {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")}, {codigo, nombre})
            .toInt();
    }
    db::DataSet& ds() { return DatosC().TPlanCuentas; }
    std::unique_ptr<masters::TPlanCuentas> form;
};

} // namespace

TEST_F(PlanCuentasForma, OpensOnTheAccountOneOrOnThePrefixItWasGiven)
{
    abrir();
    ASSERT_EQ(ds().recordCount(), 1);
    EXPECT_EQ(ds().field(QStringLiteral("CODIGO")).asString().trimmed(), QStringLiteral("1"));
    form.reset();
    abrir(QStringLiteral("1105"));
    EXPECT_EQ(ds().recordCount(), 3);  // 1105, 110505, 110505.01
    EXPECT_TRUE(GlobalC().FiltroCuenta.isEmpty());

    // Shown again with a prefix: reopened on it.
    form->hide();
    GlobalC().FiltroCuenta = QStringLiteral("13");
    form->show();
    processEvents();
    EXPECT_EQ(ds().recordCount(), 4);
    buscar(QStringLiteral("CAJA%"));  // the code column: nothing, previous list kept
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("Cuenta no Encontrada!!!")));
    EXPECT_EQ(ds().recordCount(), 4);
}

TEST_F(PlanCuentasForma, LevelOfTheAccountAndTheDotKey)
{
    abrir(QStringLiteral("1105"));
    ASSERT_TRUE(ds().locate(QStringLiteral("CODIGO"), QStringLiteral("110505")));
    form->btnListaClick();
    EXPECT_TRUE(control<QWidget>("pnAux")->isHidden());
    EXPECT_FALSE(control<QWidget>("pnDian")->isHidden());
    ASSERT_TRUE(ds().locate(QStringLiteral("CODIGO"), QStringLiteral("110505.01")));
    form->Actualizarcmb();
    EXPECT_FALSE(control<QWidget>("pnAux")->isHidden());
    EXPECT_EQ(control<QLabel>("lblCtaMayor")->text(), QStringLiteral("CAJA GENERAL"));

    // The "." key only after six characters, once.
    form->DBNavigator()->btnClick(ui::DBNavigator::Insert);
    QLineEdit* codigo = form->EdCampo1();
    codigo->setFocus();
    codigo->clear();
    QTest::keyClicks(codigo, QStringLiteral("1105."));
    EXPECT_EQ(codigo->text(), QStringLiteral("1105"));
    QTest::keyClicks(codigo, QStringLiteral("10.0.1"));
    EXPECT_EQ(codigo->text(), QStringLiteral("110510.01"));
    form->DBNavigator()->btnClick(ui::DBNavigator::Cancel);
}

TEST_F(PlanCuentasForma, ParentCannotBecomeAuxiliaryOnEdit)
{
    abrir(QStringLiteral("1105"));
    ASSERT_TRUE(ds().locate(QStringLiteral("CODIGO"), QStringLiteral("110505.01")));
    form->btnListaClick();
    form->DBNavigator()->btnClick(ui::DBNavigator::Edit);
    setText(form.get(), QStringLiteral("EdCampo1"), QStringLiteral("11050501"));
    EXPECT_FALSE(form->DBNavigator()->btnClick(ui::DBNavigator::Post));
    EXPECT_TRUE(dialogs().shownExactly(
        dialogs::Kind::Warning, QStringLiteral("No puede cambiar el código de una Cuenta Mayor a una Auxiliar o viceversa")));
    EXPECT_EQ(ds().state(), db::DataSetState::Edit);
    form->DBNavigator()->btnClick(ui::DBNavigator::Cancel);
    EXPECT_EQ(columna(QStringLiteral("110505.01"), "NOMBRE"), QStringLiteral("CAJA GENERAL"));
}

TEST_F(PlanCuentasForma, DianConceptHandedDownOnYesOnly)
{
    const int uno = dian(QStringLiteral("1001"), QStringLiteral("SALARIOS"));
    const int dos = dian(QStringLiteral("1002"), QStringLiteral("HONORARIOS"));
    abrir(QStringLiteral("1105"));
    form->btnListaClick();
    struct Caso {
        const char* codigo;
        bool si;
        int esperadoAuxiliar;
    };
    for (const Caso& c : {Caso{"1001", false, 0}, Caso{"1002", true, dos}}) {
        ASSERT_TRUE(ir(QStringLiteral("110505")));
        form->DBNavigator()->btnClick(ui::DBNavigator::Edit);
        control<QLineEdit>("eddian")->setText(QLatin1String(c.codigo));
        dialogs().answerConfirm(c.si, QStringLiteral("Actualizar el Concepto Dian"));
        ASSERT_TRUE(form->DBNavigator()->btnClick(ui::DBNavigator::Post)) << dialogs().dump().toStdString();
        EXPECT_EQ(columna(QStringLiteral("110505"), "CONCDIANID").toInt(), c.si ? dos : uno);
        EXPECT_EQ(columna(QStringLiteral("110505.01"), "CONCDIANID").toInt(), c.esperadoAuxiliar) << c.codigo;
        EXPECT_EQ(columna(QStringLiteral("1105"), "CONCDIANID").toInt(), 0);
    }
    // The same concept again, or none: no question.
    ASSERT_TRUE(ir(QStringLiteral("110505")));
    form->DBNavigator()->btnClick(ui::DBNavigator::Edit);
    EXPECT_EQ(control<QLineEdit>("eddian")->text(), QStringLiteral("1002"));
    control<QLineEdit>("eddian")->clear();
    ASSERT_TRUE(form->DBNavigator()->btnClick(ui::DBNavigator::Post));
    EXPECT_TRUE(columna(QStringLiteral("110505"), "CONCDIANID").isEmpty());
    dialogs().verifyAllAnswered();
}

TEST_F(PlanCuentasForma, SubledgerQuestionOutsideTheThirdPartyGroups)
{
    abrir(QStringLiteral("1"));
    form->btnListaClick();
    for (const char* codigo : {"110505.01", "130505.01"}) {
        ASSERT_TRUE(ir(QLatin1String(codigo)));
        form->DBNavigator()->btnClick(ui::DBNavigator::Edit);
        QCheckBox* terceros = control<QCheckBox>("chkManTer");
        if (QLatin1String(codigo) == QLatin1String("110505.01"))
            dialogs().answerConfirm(false, QStringLiteral("Subdivida en Terceros"));
        terceros->setChecked(false);
        terceros->click();
        form->DBNavigator()->btnClick(ui::DBNavigator::Cancel);
    }
    dialogs().verifyAllAnswered();
}

TEST_F(PlanCuentasForma, CombosStoreOnlyWhileEditingAndTheReturnLinesRoundTrip)
{
    abrir(QStringLiteral("1105"));
    ASSERT_TRUE(ds().locate(QStringLiteral("CODIGO"), QStringLiteral("110505.01")));
    form->btnListaClick();
    QComboBox* iva = control<QComboBox>("cmbDeclaracionImpuestos");
    QComboBox* ret = control<QComboBox>("CmbDeclaRetFuente");
    QComboBox* regcon = control<QComboBox>("CmbRegcon");
    QComboBox* tipo = control<QComboBox>("cmbRetTipo");
    // Browsing: a choice is not stored.
    iva->setCurrentIndex(iva->findText(QStringLiteral("39-Por operaciones no gravadas")));
    emit iva->activated(iva->currentIndex());
    EXPECT_TRUE(ds().field(QStringLiteral("CODIVA")).isNull());

    form->DBNavigator()->btnClick(ui::DBNavigator::Edit);
    iva->setCurrentIndex(iva->findText(QStringLiteral("39-Por operaciones no gravadas")));
    emit iva->activated(iva->currentIndex());
    ret->setCurrentIndex(
        ret->findText(QStringLiteral("73--Ret. a titulo de renta - Pagos o abonos en cuenta al exterior a paises sin convenio")));
    emit ret->activated(ret->currentIndex());
    regcon->setCurrentIndex(regcon->findText(QStringLiteral("V-Pagos por Viaticos")));
    emit regcon->activated(regcon->currentIndex());
    EXPECT_EQ(regcon->toolTip(), QStringLiteral("V-Pagos por Viaticos"));
    tipo->setCurrentIndex(3);  // "Retención de ICA": Asumida off
    emit tipo->activated(3);
    EXPECT_FALSE(control<QCheckBox>("chkASUMIDA")->isEnabled());
    control<QCheckBox>("ChkRetenciones")->setChecked(true);
    // Related accounts and concepts of the other pages.
    control<QLineEdit>("EdDepDB")->setText(QStringLiteral("111005.01"));
    control<QLineEdit>("EdVidaUtil")->setText(QStringLiteral("5"));
    control<QLineEdit>("Edcierrecos")->setText(QStringLiteral("110505"));
    ASSERT_TRUE(form->DBNavigator()->btnClick(ui::DBNavigator::Post)) << dialogs().dump().toStdString();

    EXPECT_EQ(columna(QStringLiteral("110505.01"), "CODIVA"), QStringLiteral("39"));
    EXPECT_EQ(columna(QStringLiteral("110505.01"), "CODRETFTE"), QStringLiteral("73"));
    EXPECT_EQ(columna(QStringLiteral("110505.01"), "REGCON"), QStringLiteral("V"));
    EXPECT_EQ(columna(QStringLiteral("110505.01"), "RETTIPO"), QStringLiteral("C"));
    EXPECT_EQ(columna(QStringLiteral("110505.01"), "RETENCIONES"), QStringLiteral("S"));

    // Read back into the form from the record and its companion row.
    form->btnListaClick();
    form->btnListaClick();
    EXPECT_EQ(iva->currentText(), QStringLiteral("39-Por operaciones no gravadas"));
    EXPECT_EQ(control<QLineEdit>("EdDepDB")->text(), QStringLiteral("111005.01"));
    EXPECT_EQ(control<QLabel>("lblDepDB")->text(), QStringLiteral("BANCO DEMO CUENTA CORRIENTE"));
    EXPECT_EQ(control<QLineEdit>("EdVidaUtil")->text(), QStringLiteral("5"));
    EXPECT_EQ(control<QLineEdit>("Edcierrecos")->text(), QStringLiteral("110505"));
    EXPECT_TRUE(control<QCheckBox>("ChkRetenciones")->isChecked());

    // The empty item stores null.
    form->DBNavigator()->btnClick(ui::DBNavigator::Edit);
    iva->setCurrentIndex(0);
    emit iva->activated(0);
    ASSERT_TRUE(form->DBNavigator()->btnClick(ui::DBNavigator::Post));
    EXPECT_TRUE(columna(QStringLiteral("110505.01"), "CODIVA").isEmpty());
    EXPECT_EQ(iva->currentIndex(), 0);
}

TEST_F(PlanCuentasForma, EnterOrderOfAnAuxiliaryAccount)
{
    abrir(QStringLiteral("1105"));
    ASSERT_TRUE(ds().locate(QStringLiteral("CODIGO"), QStringLiteral("110505.01")));
    form->btnListaClick();
    form->DBNavigator()->btnClick(ui::DBNavigator::Edit);
    form->EdCampo1()->setFocus();
    QStringList recorrido;
    for (int i = 0; i < 12 && QApplication::focusWidget(); ++i) {
        recorrido << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    EXPECT_EQ(recorrido, QStringList({"EdCampo1", "DBHomologo", "DBNombre", "DBNomniifM", "chkManTer", "ChkDeducible",
                                      "Cmbtipcuenta", "EdConceptoNIIF", "cmbRetTipo", "EdRetPorc", "EdRetBaseMin",
                                      "DBChcManImp"}));
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("ChkBienInt"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // to the depreciation page
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("EdDepDB"));
    EXPECT_EQ(control<QTabWidget>("paginas")->currentIndex(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
    EXPECT_EQ(ds().state(), db::DataSetState::Browse);
}

TEST_F(PlanCuentasForma, MenuShortcutAndToolbarOpenItAndItPicksAccounts)
{
    masters::registrarFormas();
    app::crearGlobalM();
    EXPECT_TRUE(GlobalM().MainMenuContabilidad->findChild<QAction*>(QStringLiteral("Cuentas1")));
    TPrincipalC principal;
    GlobalM().Principal = &principal;
    QAction* puc = principal.findChild<QAction*>(QStringLiteral("aPUC"));
    ASSERT_TRUE(puc);
    EXPECT_EQ(puc->shortcut(), QKeySequence(QStringLiteral("Ctrl+T")));
    ASSERT_TRUE(principal.ToolBarContabilidad);
    QAction* boton = principal.ToolBarContabilidad->findChild<QAction*>(QStringLiteral("tlbPUC"));
    ASSERT_TRUE(boton);

    int vistas = 0;
    onNextModal([&](QWidget* w) {
        EXPECT_EQ(w->objectName(), QStringLiteral("TPlanCuentas"));
        ++vistas;
        w->close();
    });
    boton->trigger();
    onNextModal([&](QWidget* w) {
        ++vistas;
        w->close();
    });
    EXPECT_TRUE(GlobalM().EjecutarManejador(QStringLiteral("Cuentas1Click")));
    EXPECT_EQ(vistas, 2);

    // As picker of a code field: the prefix "1105", Tab on the current account.
    GlobalC().FiltroCuenta = QStringLiteral("1105");
    onNextModal([&](QWidget* w) {
        auto* f = static_cast<masters::TPlanCuentas*>(w);
        EXPECT_EQ(DatosC().TPlanCuentas.recordCount(), 3);
        DatosC().TPlanCuentas.locate(QStringLiteral("CODIGO"), QStringLiteral("110505"));
        f->DBGdDatos()->setFocus();
        QTest::keyClick(f->DBGdDatos(), Qt::Key_Tab);
    });
    const auto elegido = masters::SeleccionarCodigo({QStringLiteral("TPlanCuentas"), QStringLiteral("PLANCUENTAS"),
                                                     QString(), {QStringLiteral("CODIGO")}, {QString()}});
    ASSERT_TRUE(elegido);
    EXPECT_EQ(*elegido, QStringLiteral("110505"));
    onNextModal([&](QWidget* w) { w->close(); });
    EXPECT_FALSE(masters::SeleccionarCodigo({QStringLiteral("TPlanCuentas"), QStringLiteral("PLANCUENTAS"), QString(),
                                             {QStringLiteral("CODIGO")}, {QString()}}));
    GlobalM().Principal = nullptr;
}
