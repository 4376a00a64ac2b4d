#include "masters/ui/U_Bancos.h"

#include "app/ui/U_GlobalM.h"
#include "app/ui/U_PrincipalC.h"
#include "app/ui/U_SaldoCta.h"
#include "masters/Masters.h"
#include "masters/ui/MastersForms.h"
#include "masters/ui/U_ConfCheque.h"
#include "receivables/U_DatosCar.h"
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
#include <QPushButton>
#include <QTest>

namespace {

using namespace testsupport;
using N = ui::DBNavigator;

class FormaBancos : public ServicesFixture {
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
        DatosCar().TBanco.close();
        ServicesFixture::TearDown();
    }
    void abrir()
    {
        form = std::make_unique<masters::TBancos>();
        form->show();
        QApplication::setActiveWindow(form.get());
        processEvents();
    }
    db::DataSet& ds() { return DatosCar().TBanco; }
    QLineEdit* edit(const char* nombre) { return form->findChild<QLineEdit*>(QLatin1String(nombre)); }
    static void escribir(QLineEdit* e, const QString& texto)
    {
        e->selectAll();
        e->del();
        emit e->textEdited(e->text());
        if (!texto.isEmpty())
            QTest::keyClicks(e, texto);
        emit e->editingFinished();
    }
    QString banco(const QString& codigo, const QVariant& pucid = QVariant())
    {
        return insertar(QStringLiteral("BANCO"), QStringLiteral("BCOID"),
                        {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"), QStringLiteral("PUCID")},
                        {codigo, QStringLiteral("BANCO ") + codigo, pucid});
    }
    void ir(const QString& codigo)
    {
        form->EdBuscar()->setText(QStringLiteral("*"));
        form->bbtnBuscarClick();
        ASSERT_TRUE(ds().locate(QStringLiteral("CODIGO"), codigo));
        form->Actualizalockup();
    }
    QString columna(const QString& codigo, const char* c)
    {
        return valor(QStringLiteral("SELECT %1 FROM BANCO WHERE CODIGO = :P0").arg(QLatin1String(c)), {codigo}).toString().trimmed();
    }
    std::unique_ptr<masters::TBancos> form;
};

} // namespace

TEST_F(FormaBancos, MenuToolbarAndPicker)
{
    masters::registrarFormas();
    app::crearGlobalM();
    TPrincipalC principal;
    GlobalM().Principal = &principal;
    QAction* accion = principal.findChild<QAction*>(QStringLiteral("aBancos"));
    ASSERT_TRUE(accion);
    QStringList vistas;
    onNextModal([&](QWidget* w) {
        vistas << w->objectName();
        w->close();
    });
    accion->trigger();
    onNextModal([&](QWidget* w) {
        vistas << w->windowTitle();
        w->close();
    });
    EXPECT_TRUE(GlobalM().EjecutarManejador(QStringLiteral("Bancos1Click")));
    EXPECT_EQ(vistas, (QStringList{QStringLiteral("TBancos"), QStringLiteral("Bancos")}));
    onNextModal([&](QWidget* w) {
        auto* b = static_cast<masters::TBancos*>(w);
        ASSERT_TRUE(DatosCar().TBanco.locate(QStringLiteral("CODIGO"), QStringLiteral("00")));
        b->btnExportaClick();
    });
    const auto codigo = masters::SeleccionarCodigo({QStringLiteral("TBancos"), QStringLiteral("BANCO"), QString(),
                                                    {QStringLiteral("CODIGO")}, {QString()}});
    ASSERT_TRUE(codigo);
    EXPECT_EQ(*codigo, QStringLiteral("00"));
    GlobalM().Principal = nullptr;
}

// A new bank from the detail view: format 3 proposed, cheque range and counter, allowed branches
// and account saved; system banks are protected.
TEST_F(FormaBancos, NewBankAndSystemBanks)
{
    banco(QStringLiteral("BXP"));
    abrir();
    form->btnListaClick();
    auto* cheque = form->findChild<QPushButton*>(QStringLiteral("BtnConfcheque"));
    ASSERT_TRUE(form->DBNavigator()->btnClick(N::Insert));
    EXPECT_EQ(form->findChild<QComboBox*>(QStringLiteral("CmbTipoEgreso"))->currentIndex(), 3);
    EXPECT_FALSE(cheque->isEnabled());
    // Enter walks code, name, account number, account ...
    form->EdCampo1()->setFocus();
    escribir(form->EdCampo1(), QStringLiteral("b1"));
    QTest::keyClick(form->EdCampo1(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), edit("DBNombre"));
    escribir(edit("DBNombre"), QStringLiteral("bancolargo del pais"));
    EXPECT_EQ(edit("DBNombre")->text(), QStringLiteral("BANCOLAR"));
    QTest::keyClick(edit("DBNombre"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), edit("DBNroCtaBco"));
    QTest::keyClick(edit("DBNroCtaBco"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), edit("Edcodcta"));
    escribir(edit("Edcodcta"), QStringLiteral("111005.01"));
    escribir(edit("DBChInicial"), QStringLiteral("100"));
    escribir(edit("DBChFinal"), QStringLiteral("200"));
    escribir(edit("DBConsecheq"), QStringLiteral("101"));
    escribir(edit("EdSUCPER"), QStringLiteral("01,XX"));
    EXPECT_FALSE(form->DBNavigator()->btnClick(N::Post));
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("Sucursal XX NO EXISTE!!!")));
    escribir(edit("EdSUCPER"), QStringLiteral("01"));
    form->findChild<QCheckBox*>(QStringLiteral("chkValSalCont"))->click();
    dialogs().clear();
    edit("DbcodIca")->setFocus();
    QTest::keyClick(edit("DbcodIca"), Qt::Key_Return);  // Enter in the ICA code posts
    EXPECT_TRUE(dialogs().noMessages());
    EXPECT_EQ(columna(QStringLiteral("B1"), "NOMBRE"), QStringLiteral("BANCOLAR"));
    EXPECT_EQ(columna(QStringLiteral("B1"), "CHINICIAL"), QStringLiteral("100"));
    EXPECT_EQ(columna(QStringLiteral("B1"), "CHFINAL"), QStringLiteral("200"));
    EXPECT_EQ(columna(QStringLiteral("B1"), "CONSECHEQ"), QStringLiteral("101"));
    EXPECT_EQ(columna(QStringLiteral("B1"), "SUCPER"), QStringLiteral("01"));
    EXPECT_EQ(columna(QStringLiteral("B1"), "FORMATOCE"), QStringLiteral("3"));
    EXPECT_EQ(columna(QStringLiteral("B1"), "SALDOCONT"), QStringLiteral("S"));
    EXPECT_EQ(columna(QStringLiteral("B1"), "PUCID"),
              valor(QStringLiteral("SELECT PUCID FROM PLANCUENTAS WHERE CODIGO = '111005.01'")).toString());
    EXPECT_EQ(edit("Edcodcta")->text(), QStringLiteral("111005.01"));
    EXPECT_TRUE(cheque->isEnabled());

    // "00": code locked, focus on the name; "BXP": code and name locked, focus on the account number.
    ir(QStringLiteral("00"));
    EXPECT_FALSE(form->DBNavigator()->btnClick(N::Delete));
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Information, QStringLiteral("Registro de Sistema. No se puede Borrar.")));
    ASSERT_TRUE(form->DBNavigator()->btnClick(N::Edit));
    EXPECT_TRUE(form->EdCampo1()->isReadOnly());
    EXPECT_FALSE(edit("DBNombre")->isReadOnly());
    EXPECT_EQ(QApplication::focusWidget(), edit("DBNombre"));
    EXPECT_FALSE(cheque->isEnabled());
    form->DBNavigator()->btnClick(N::Cancel);
    ir(QStringLiteral("BXP"));
    dialogs().clear();
    EXPECT_FALSE(form->DBNavigator()->btnClick(N::Delete));
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Information, QStringLiteral("Registro de Sistema. No se puede Borrar.")));
    ASSERT_TRUE(form->DBNavigator()->btnClick(N::Edit));
    EXPECT_TRUE(edit("DBNombre")->isReadOnly());
    EXPECT_EQ(QApplication::focusWidget(), edit("DBNroCtaBco"));
    form->DBNavigator()->btnClick(N::Post);
    ir(QStringLiteral("B1"));
    ASSERT_TRUE(form->DBNavigator()->btnClick(N::Edit));
    EXPECT_FALSE(edit("DBNombre")->isReadOnly());
    EXPECT_FALSE(form->EdCampo1()->isReadOnly());
    form->DBNavigator()->btnClick(N::Cancel);
}

// The cheque layout: defaults, a refused Accept without the value's position, Cancel drops
// everything, Accept stores.
TEST_F(FormaBancos, ChequeLayout)
{
    banco(QStringLiteral("CH"));
    abrir();
    form->btnListaClick();
    ir(QStringLiteral("CH"));
    masters::TConfCheque* dlg = form->confCheque();
    auto e = [&](const char* n) { return dlg->findChild<QLineEdit*>(QLatin1String(n)); };

    dlg->FormShow();
    EXPECT_EQ(ds().state(), db::DataSetState::Edit);
    dlg->BtnPredeterminadoClick();
    EXPECT_EQ(e("EdFilaAno")->text(), QStringLiteral("24"));
    EXPECT_EQ(e("EdColMes")->text(), QStringLiteral("109"));
    EXPECT_EQ(e("EdColValor")->text(), QStringLiteral("140"));
    EXPECT_EQ(e("EdAncho")->text(), QStringLiteral("160"));
    dlg->BtnCancelarClick();
    EXPECT_EQ(ds().state(), db::DataSetState::Browse);
    EXPECT_TRUE(columna(QStringLiteral("CH"), "CVALOR").isEmpty());

    dlg->FormShow();
    escribir(e("EdFilaValor"), QStringLiteral("22"));
    escribir(e("EdFilaAno"), QStringLiteral("30"));
    // The year, month and day share one row.
    EXPECT_EQ(e("EdFilaMes")->text(), QStringLiteral("30"));
    EXPECT_EQ(e("EdFilaDia")->text(), QStringLiteral("30"));
    dlg->BtnAceptarClick();
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning,
                                       QStringLiteral("Debe asignarle un valor a la fila y a \rla columna del campo Valor.")));
    EXPECT_EQ(ds().state(), db::DataSetState::Edit);
    escribir(e("EdColValor"), QStringLiteral("141"));
    escribir(e("EdRepCheque"), QStringLiteral("cheque.fr3"));
    dlg->findChild<QCheckBox*>(QStringLiteral("ChkMesLetras"))->setChecked(true);
    dialogs().clear();
    dlg->BtnAceptarClick();
    EXPECT_TRUE(dialogs().noMessages());
    EXPECT_EQ(ds().state(), db::DataSetState::Browse);
    EXPECT_EQ(columna(QStringLiteral("CH"), "FVALOR"), QStringLiteral("22"));
    EXPECT_EQ(columna(QStringLiteral("CH"), "CVALOR"), QStringLiteral("141"));
    EXPECT_EQ(columna(QStringLiteral("CH"), "FFECHA"), QStringLiteral("30"));
    EXPECT_EQ(columna(QStringLiteral("CH"), "MESLETRAS"), QStringLiteral("S"));
    EXPECT_EQ(columna(QStringLiteral("CH"), "REPCHEQUE"), QStringLiteral("cheque.fr3"));

    // Opened from the banks form's button, modally over the current bank; Escape cancels.
    onNextModal([&](QWidget* w) {
        EXPECT_EQ(w->objectName(), QStringLiteral("TConfCheque"));
        EXPECT_EQ(e("EdColValor")->text(), QStringLiteral("141"));
        QTest::keyClick(e("EdFilaAno"), Qt::Key_Escape);
    });
    form->findChild<QPushButton*>(QStringLiteral("BtnConfcheque"))->click();
    EXPECT_EQ(ds().state(), db::DataSetState::Browse);
}

// The monthly totals of the bank's ledger account, current branch and all branches.
TEST_F(FormaBancos, MonthlyTotalsOfTheBankAccount)
{
    const QString cuenta = valor(QStringLiteral("SELECT PUCID FROM PLANCUENTAS WHERE CODIGO = '111005.01'")).toString();
    banco(QStringLiteral("MV"), cuenta);
    GlobalC().AnoFiscal = 2025;
    const int anio = GlobalC().AnoFiscal;
    const QString movi = insertar(QStringLiteral("MOVI"), QStringLiteral("MOVID"),
                                  {QStringLiteral("SUCID"), QStringLiteral("CODCOMP"), QStringLiteral("CODPREFIJO"), QStringLiteral("NUMERO"),
                                   QStringLiteral("FECHA"), QStringLiteral("PERIODO"), QStringLiteral("FECASENT")},
                                  {1, QStringLiteral("CC"), QStringLiteral("00"), QStringLiteral("1"), QDate(anio, 3, 5).startOfDay(),
                                   QStringLiteral("03"), QDate(anio, 3, 5).startOfDay()});
    insertar(QStringLiteral("DEMOVI"), QStringLiteral("DMVID"),
             {QStringLiteral("MOVID"), QStringLiteral("PUCID"), QStringLiteral("TIPOCD"), QStringLiteral("VALORTRA")},
             {movi.toInt(), cuenta.toInt(), QStringLiteral("D"), 250.0});
    abrir();
    ir(QStringLiteral("MV"));
    onNextModal([&](QWidget* w) {
        auto* s = static_cast<app::TSaldoCta*>(w);
        EXPECT_EQ(s->lblCodCta()->text(), QStringLiteral("111005.01"));
        EXPECT_TRUE(s->lblCodCta()->isVisible());
        EXPECT_DOUBLE_EQ(DatosC().QSalCtaSuc.field(QStringLiteral("TOTDB03")).asFloat(), 250.0);
        EXPECT_DOUBLE_EQ(DatosC().QSalCtaTot.field(QStringLiteral("SALDO13")).asFloat(), 250.0);
        w->close();
    });
    form->Movimientototalpormes1Click();
    // A bank without account: no totals, empty labels.
    ir(QStringLiteral("00"));
    onNextModal([&](QWidget* w) {
        auto* s = static_cast<app::TSaldoCta*>(w);
        EXPECT_TRUE(s->lblCodCta()->text().isEmpty());
        EXPECT_TRUE(DatosC().QSalCtaSuc.isEmpty());
        w->close();
    });
    form->Movimientototalpormes1Click();
}
