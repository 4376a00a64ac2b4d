#include "masters/ui/U_Conceptos.h"

#include "app/ui/U_GlobalM.h"
#include "app/ui/U_PrincipalC.h"
#include "masters/Masters.h"
#include "masters/ui/MastersForms.h"
#include "masters/ui/U_ConcxClasificacion.h"
#include "masters/ui/U_GrupoCon.h"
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
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>

namespace {

using namespace testsupport;
using N = ui::DBNavigator;

class FormaConceptos : public ServicesFixture {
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
        grupos.reset();
        app::destruirGlobalM();
        DatosCar().TConcepto.close();
        DatosCar().TGrupoCon.close();
        ServicesFixture::TearDown();
    }
    void abrir()
    {
        form = std::make_unique<masters::TConceptos>();
        form->show();
        QApplication::setActiveWindow(form.get());
        processEvents();
    }
    db::DataSet& ds() { return DatosCar().TConcepto; }
    QLineEdit* edit(const char* nombre) { return form->findChild<QLineEdit*>(QLatin1String(nombre)); }
    template <class W>
    W* control(const char* nombre) { return form->findChild<W*>(QLatin1String(nombre)); }
    static void escribir(QLineEdit* e, const QString& texto)
    {
        e->selectAll();
        e->del();
        emit e->textEdited(e->text());
        if (!texto.isEmpty())
            QTest::keyClicks(e, texto);
        emit e->editingFinished();
    }
    QString concepto(const QString& codigo, const QString& tipo = QStringLiteral("I"))
    {
        return insertar(QStringLiteral("CONCEPTO"), QStringLiteral("CONCID"),
                        {QStringLiteral("CODIGO"), QStringLiteral("DESCRIP"), QStringLiteral("TIPOIE"), QStringLiteral("GRUPOCONCEPTOID")},
                        {codigo, QStringLiteral("CONCEPTO ") + codigo, tipo, 1});
    }
    void ir(const QString& codigo)
    {
        ds().refresh();
        ASSERT_TRUE(ds().locate(QStringLiteral("CODIGO"), codigo));
        form->Actualizalockup();
    }
    QString pucid(const char* codigo)
    {
        return valor(QStringLiteral("SELECT PUCID FROM PLANCUENTAS WHERE CODIGO = :P0"), {QLatin1String(codigo)}).toString();
    }
    std::unique_ptr<masters::TConceptos> form;
    std::unique_ptr<masters::TGrupoCon> grupos;
};

} // namespace

// The menus and the toolbar open the concepts and the groups; both give back the current code as pickers.
TEST_F(FormaConceptos, MenusToolbarAndPickers)
{
    masters::registrarFormas();
    app::crearGlobalM();
    ASSERT_TRUE(GlobalM().MainMenuCartera->findChild<QAction*>(QStringLiteral("Conceptos1")));
    ASSERT_TRUE(GlobalM().MainMenuCartera->findChild<QAction*>(QStringLiteral("GrupodeConceptos1")));
    TPrincipalC principal;
    GlobalM().Principal = &principal;
    QAction* boton = principal.findChild<QAction*>(QStringLiteral("Tlbconceptos"));
    ASSERT_TRUE(boton);
    QStringList vistas;
    onNextModal([&](QWidget* w) {
        vistas << w->objectName() + QLatin1Char('|') + w->windowTitle();
        w->close();
    });
    boton->trigger();
    onNextModal([&](QWidget* w) {
        vistas << w->objectName() + QLatin1Char('|') + w->windowTitle();
        w->close();
    });
    EXPECT_TRUE(GlobalM().EjecutarManejador(QStringLiteral("GrupodeConceptos1Click")));
    onNextModal([&](QWidget* w) {
        vistas << w->objectName();
        w->close();
    });
    EXPECT_TRUE(GlobalM().EjecutarManejador(QStringLiteral("Conceptos1Click")));
    EXPECT_EQ(vistas, (QStringList{QStringLiteral("TConceptos|Conceptos"), QStringLiteral("TGrupoCon|Grupo de Conceptos"),
                                   QStringLiteral("TConceptos")}));

    // Picking: the group picker of the concepts form fills the group box.
    onNextModal([&](QWidget* w) {
        auto* g = static_cast<masters::TGrupoCon*>(w);
        ASSERT_TRUE(DatosCar().TGrupoCon.locate(QStringLiteral("CODIGO"), QStringLiteral("00")));
        g->btnExportaClick();
    });
    const auto grupo = masters::SeleccionarCodigo({QStringLiteral("TGrupoCon"), QStringLiteral("GRUPOCONCEPTO"), QString(),
                                                   {QStringLiteral("CODIGO")}, {QString()}});
    ASSERT_TRUE(grupo);
    EXPECT_EQ(*grupo, QStringLiteral("00"));
    onNextModal([&](QWidget* w) {
        auto* c = static_cast<masters::TConceptos*>(w);
        ASSERT_TRUE(DatosCar().TConcepto.locate(QStringLiteral("CODIGO"), QStringLiteral("MOR")));
        c->DBGdDatos()->setFocus();
        QTest::keyClick(c->DBGdDatos(), Qt::Key_Tab);
    });
    const auto conc = masters::SeleccionarCodigo({QStringLiteral("TConceptos"), QStringLiteral("CONCEPTO"), QString(),
                                                  {QStringLiteral("CODIGO")}, {QString()}});
    ASSERT_TRUE(conc);
    EXPECT_EQ(*conc, QStringLiteral("MOR"));
    GlobalM().Principal = nullptr;
}

// Delete of a system concept is refused though it may be edited; the edit-lock list locks code and
// side until Post or Cancel; some codes pass the focus on to the description.
TEST_F(FormaConceptos, SystemConcepts)
{
    concepto(QStringLiteral("ICP"));
    concepto(QStringLiteral("DECADA"));
    concepto(QStringLiteral("DV"));
    abrir();
    form->btnListaClick();
    auto* tipo = control<QGroupBox>("GroupBox1");

    ir(QStringLiteral("ICP"));
    const int antes = valor(QStringLiteral("SELECT COUNT(*) FROM CONCEPTO")).toInt();
    EXPECT_FALSE(form->DBNavigator()->btnClick(N::Delete));
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Information, QStringLiteral("Registro de Sistema. No se puede Borrar")));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CONCEPTO")).toInt(), antes);
    ASSERT_TRUE(form->DBNavigator()->btnClick(N::Edit));
    EXPECT_FALSE(form->EdCampo1()->isReadOnly());
    EXPECT_TRUE(tipo->isEnabled());
    form->DBNavigator()->btnClick(N::Cancel);

    ir(QStringLiteral("DECADA"));
    ASSERT_TRUE(form->DBNavigator()->btnClick(N::Edit));
    EXPECT_TRUE(form->EdCampo1()->isReadOnly());
    EXPECT_FALSE(tipo->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), edit("DBDescripcion"));
    form->DBNavigator()->btnClick(N::Cancel);
    EXPECT_FALSE(form->EdCampo1()->isReadOnly());
    EXPECT_TRUE(tipo->isEnabled());

    ir(QStringLiteral("DV"));
    ASSERT_TRUE(form->DBNavigator()->btnClick(N::Edit));
    EXPECT_FALSE(form->EdCampo1()->isReadOnly());
    edit("DBDescripcion")->setFocus();
    form->EdCampo1()->setFocus();
    processEvents();
    EXPECT_EQ(QApplication::focusWidget(), edit("DBDescripcion"));
    form->DBNavigator()->btnClick(N::Cancel);
}

// The side of a concept changes only while no instalment uses it.
TEST_F(FormaConceptos, SideChangeRefusedWithInstalments)
{
    const QString libre = concepto(QStringLiteral("LIBRE"));
    const QString usado = concepto(QStringLiteral("USADO"));
    insertar(QStringLiteral("DEDOCUM"), QStringLiteral("DEDOCUMID"), {QStringLiteral("DOCUID"), QStringLiteral("CONCID")}, {1, usado.toInt()});
    abrir();
    form->btnListaClick();
    for (const char* codigo : {"LIBRE", "USADO"}) {
        SCOPED_TRACE(codigo);
        ir(QLatin1String(codigo));
        edit("EdGrupCon")->setText(QStringLiteral("00"));
        ASSERT_TRUE(form->DBNavigator()->btnClick(N::Edit));
        control<QRadioButton>("RdEgreso")->click();
        EXPECT_EQ(ds().field(QStringLiteral("TIPOIE")).asString(), QStringLiteral("E"));
        dialogs().clear();
        form->DBNavigator()->btnClick(N::Post);
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT TIPOIE FROM CONCEPTO WHERE CONCID = :P0"), {libre}).toString(), QStringLiteral("E"));
    EXPECT_EQ(valor(QStringLiteral("SELECT TIPOIE FROM CONCEPTO WHERE CONCID = :P0"), {usado}).toString(), QStringLiteral("I"));
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning,
                                       QStringLiteral("No se puede Cambiar el tipo de concepto porque tiene movimientos")));
    EXPECT_EQ(ds().state(), db::DataSetState::Edit);
    form->DBNavigator()->btnClick(N::Cancel);
}

// Insert keeps the group, creditor and receivable accounts, late-interest concepts, discount code and
// banks of the concept shown, and empties the other lookups; the save stores what was kept.
TEST_F(FormaConceptos, InsertKeepsSomeLookupsAndSavesThem)
{
    const QString base = concepto(QStringLiteral("BASE"));
    const QString grupo = insertar(QStringLiteral("GRUPOCONCEPTO"), QStringLiteral("GRUPOCONCEPTOID"),
                                   {QStringLiteral("CODIGO"), QStringLiteral("DESCRIP")}, {QStringLiteral("G1"), QStringLiteral("UNO")});
    DatosC().BDActual.execute(QStringLiteral("UPDATE CONCEPTO SET GRUPOCONCEPTOID = ?, CTAVAL = ?, CTAORDEN = ?, CTAACREE = ?, "
                                             "CTACARTERA = ?, RETTIPO = 'R', PRIORIDAD = 3, PORCDOCINT = 5 WHERE CONCID = ?"),
                              {grupo, pucid("130505.01"), pucid("110505.01"), pucid("220505.01"), pucid("130505.01"), base});
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO CONCEPTOSELF (CONCID, CONCMORA) VALUES (?, 5)"), {base});
    abrir();
    form->btnListaClick();
    ir(QStringLiteral("BASE"));
    EXPECT_EQ(edit("EdGrupCon")->text(), QStringLiteral("G1"));
    EXPECT_EQ(edit("EdConMora")->text(), QStringLiteral("MOR"));
    EXPECT_EQ(edit("EdPorcDocInt")->text(), QStringLiteral("5"));
    EXPECT_EQ(control<QComboBox>("cmbRetTipo")->currentIndex(), 1);
    EXPECT_EQ(control<QComboBox>("cmbPrioridad")->currentText(), QStringLiteral("3"));
    EXPECT_TRUE(edit("EdTipoFuente")->isEnabled());

    ASSERT_TRUE(form->DBNavigator()->btnClick(N::Insert));
    for (const char* vacio : {"Edctaval", "Edctaorden", "EdPorcDocInt", "EdTipoFuente"})
        EXPECT_TRUE(edit(vacio)->text().isEmpty()) << vacio;
    EXPECT_FALSE(edit("EdTipoFuente")->isEnabled());
    EXPECT_EQ(edit("EdCtaAcreedora")->text(), QStringLiteral("220505.01"));
    EXPECT_EQ(edit("EdCtaCartera")->text(), QStringLiteral("130505.01"));
    EXPECT_EQ(edit("EdConMora")->text(), QStringLiteral("MOR"));
    EXPECT_FALSE(control<QRadioButton>("RdIngreso")->isChecked());
    EXPECT_FALSE(control<QRadioButton>("RdEgreso")->isChecked());
    EXPECT_EQ(control<QComboBox>("cmbRetTipo")->currentText(), QStringLiteral("Ninguna"));
    escribir(form->EdCampo1(), QStringLiteral("nuevo"));
    escribir(edit("DBDescripcion"), QStringLiteral("concepto nuevo"));
    control<QRadioButton>("RdIngreso")->click();
    // The kept creditor account needs the order account the insert emptied.
    EXPECT_FALSE(form->DBNavigator()->btnClick(N::Post));
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning,
                                       QStringLiteral("Para utilizar la cuenta acreedora debe parametrizar la cuenta de orden.")));
    escribir(edit("Edctaorden"), QStringLiteral("110505.01"));
    dialogs().clear();
    form->DBNavigator()->btnClick(N::Post);
    EXPECT_TRUE(dialogs().noMessages());
    const QVariant id = valor(QStringLiteral("SELECT CONCID FROM CONCEPTO WHERE CODIGO = 'NUEVO'"));
    ASSERT_TRUE(id.isValid());
    const auto col = [&](const char* c) {
        return valor(QStringLiteral("SELECT %1 FROM CONCEPTO WHERE CONCID = :P0").arg(QLatin1String(c)), {id}).toString();
    };
    EXPECT_EQ(col("GRUPOCONCEPTOID"), grupo);
    EXPECT_EQ(col("CTAACREE"), pucid("220505.01"));
    EXPECT_EQ(col("CTACARTERA"), pucid("130505.01"));
    EXPECT_TRUE(col("CTAVAL").isEmpty());
    EXPECT_TRUE(col("RETTIPO").isEmpty());
    EXPECT_TRUE(col("PRIORIDAD").isEmpty());
    EXPECT_EQ(col("TIPOIE"), QStringLiteral("I"));
    EXPECT_EQ(valor(QStringLiteral("SELECT CONCMORA FROM CONCEPTOSELF WHERE CONCID = :P0"), {id}).toInt(), 5);
    // Shown again: the combos have no item.
    EXPECT_EQ(control<QComboBox>("cmbRetTipo")->currentIndex(), -1);
    EXPECT_EQ(control<QComboBox>("cmbPrioridad")->currentIndex(), -1);
    EXPECT_TRUE(edit("EdPorcDocInt")->text().isEmpty());
}

// The withholding kind enables its type and empties the others; "Solo NIIF" cleared stores "F".
TEST_F(FormaConceptos, WithholdingKindAndMarks)
{
    concepto(QStringLiteral("RET"));
    insertar(QStringLiteral("TIPOFUENTE"), QStringLiteral("TIPOFUENTEID"), {QStringLiteral("CODIGO"), QStringLiteral("DESCRIPCION")},
             {QStringLiteral("F1"), QStringLiteral("SERVICIOS")});
    abrir();
    form->btnListaClick();
    ir(QStringLiteral("RET"));
    edit("EdGrupCon")->setText(QStringLiteral("00"));
    ASSERT_TRUE(form->DBNavigator()->btnClick(N::Edit));
    auto* combo = control<QComboBox>("cmbRetTipo");
    const auto elegir = [&](int i) {
        combo->setCurrentIndex(i);
        emit combo->activated(i);
    };
    elegir(1);
    EXPECT_TRUE(edit("EdTipoFuente")->isEnabled());
    edit("EdTipoFuente")->setText(QStringLiteral("F1"));
    elegir(7);  // Autoretención en la Fuente starts from an empty type
    EXPECT_TRUE(edit("EdTipoFuente")->text().isEmpty());
    EXPECT_TRUE(edit("EdTipoFuente")->isEnabled());
    elegir(2);
    EXPECT_TRUE(edit("Edctaretiva")->isVisibleTo(form.get()));
    edit("Edctaretiva")->setText(QStringLiteral("236540"));
    elegir(8);
    EXPECT_FALSE(edit("Edctaretiva")->isVisibleTo(form.get()));
    EXPECT_TRUE(edit("Edctaretiva")->text().isEmpty());
    EXPECT_TRUE(edit("EdCodigoica")->isEnabled());
    EXPECT_EQ(ds().field(QStringLiteral("RETTIPO")).asString(), QStringLiteral("A"));
    control<QCheckBox>("DBChksoloniif")->click();
    control<QCheckBox>("DBChksoloniif")->click();
    form->DBNavigator()->btnClick(N::Post);
    EXPECT_EQ(valor(QStringLiteral("SELECT SOLONIIF FROM CONCEPTO WHERE CODIGO = 'RET'")).toString(), QStringLiteral("F"));
    EXPECT_EQ(valor(QStringLiteral("SELECT RETTIPO FROM CONCEPTO WHERE CODIGO = 'RET'")).toString(), QStringLiteral("A"));
}

// Enter walks the detail in its order; the bank group, hidden, lets "Código Descuento" post.
TEST_F(FormaConceptos, EnterOrder)
{
    concepto(QStringLiteral("ORD"));
    abrir();
    form->btnListaClick();
    ir(QStringLiteral("ORD"));
    edit("EdGrupCon")->setText(QStringLiteral("00"));
    ASSERT_TRUE(form->DBNavigator()->btnClick(N::Edit));
    form->EdCampo1()->setFocus();
    processEvents();
    QStringList camino;
    for (int i = 0; i < 9; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        camino << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(camino, (QStringList{"DBChksoloniif", "DBDescripcion", "RdIngreso", "Edctaval", "Edctaorden", "EdCtaAcreedora",
                                   "EdCtaAuxNIIF", "EdCtaCartera", "DBConcTeso"}));
    // From the withholding kind "Ninguna" the first enabled field is the interest-document concept.
    control<QComboBox>("cmbRetTipo")->setFocus();
    QTest::keyClick(control<QComboBox>("cmbRetTipo"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("EdCptoGenDocInt"));
    edit("EdCodDescuent")->setFocus();
    QTest::keyClick(edit("EdCodDescuent"), Qt::Key_Return);
    EXPECT_EQ(ds().state(), db::DataSetState::Browse);
}

// The accounts of a concept by use class round-trip; an unknown code stops the save at the first one.
TEST_F(FormaConceptos, ClassificationAccounts)
{
    const QString id = concepto(QStringLiteral("ACU"));
    abrir();
    ir(QStringLiteral("ACU"));
    masters::TConcxClasificacion dlg;
    dlg.Cargar(id.toInt(), QStringLiteral("ACU"));
    auto e = [&](const char* n) { return dlg.findChild<QLineEdit*>(QLatin1String(n)); };
    EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("lblCodConcepto"))->text(), QStringLiteral("ACU"));
    EXPECT_TRUE(e("Edctaconccom")->text().isEmpty());
    e("Edctaacreecom")->setText(QStringLiteral("999999.99"));
    e("Edctaconcind")->setText(QStringLiteral("888888.88"));
    dlg.btnAceptarClick();
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("Cuenta Acreedora Comercial no Existe!")));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CONCEPTOSELF WHERE CONCID = :P0"), {id}).toInt(), 0);
    e("Edctaacreecom")->setText(QStringLiteral(" 220505.01 "));
    e("Edctaconcind")->setText(QStringLiteral("   "));
    dialogs().clear();
    dlg.btnAceptarClick();
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("Cuenta Concepto Industrial no Existe!")));
    e("Edctaconcind")->clear();
    e("Edctaconcressinmed")->setText(QStringLiteral("130505.01"));
    e("EdConctesofi")->setText(QStringLiteral("T-OFI"));
    dialogs().clear();
    dlg.btnAceptarClick();
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Information, QStringLiteral("Guardado con Exito !!!")));
    const auto col = [&](const char* c) {
        return valor(QStringLiteral("SELECT %1 FROM CONCEPTOSELF WHERE CONCID = :P0").arg(QLatin1String(c)), {id});
    };
    EXPECT_EQ(col("CTAACREECOM").toString(), pucid("220505.01"));
    EXPECT_EQ(col("CTAVALRESSM").toString(), pucid("130505.01"));
    EXPECT_EQ(col("CONVACTOFI").toString().trimmed(), QStringLiteral("T-OFI"));
    EXPECT_FALSE(col("CTAVALIND").isValid());
    dlg.Cargar(id.toInt(), QStringLiteral("ACU"));
    EXPECT_EQ(e("Edctaacreecom")->text(), QStringLiteral("220505.01"));
    EXPECT_EQ(e("Edctaconcressinmed")->text(), QStringLiteral("130505.01"));
    EXPECT_EQ(e("EdConctesofi")->text().trimmed(), QStringLiteral("T-OFI"));
    // Emptied and saved: null.
    e("Edctaacreecom")->clear();
    dialogs().clear();
    dlg.btnAceptarClick();
    EXPECT_FALSE(col("CTAACREECOM").isValid());
    // Enter moves commercial concept -> creditor -> treasury code.
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    processEvents();
    e("Edctaconccom")->setFocus();
    QTest::keyClick(e("Edctaconccom"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), e("Edctaacreecom"));
    QTest::keyClick(e("Edctaacreecom"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), e("EdConctescom"));
    dlg.close();
}

// The concept groups form: "00" keeps its code while edited and cannot be deleted.
TEST_F(FormaConceptos, GroupsForm)
{
    grupos = std::make_unique<masters::TGrupoCon>();
    grupos->show();
    QApplication::setActiveWindow(grupos.get());
    processEvents();
    grupos->btnListaClick();
    db::DataSet& g = DatosCar().TGrupoCon;
    ASSERT_TRUE(g.locate(QStringLiteral("CODIGO"), QStringLiteral("00")));
    EXPECT_FALSE(grupos->DBNavigator()->btnClick(N::Delete));
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Information, QStringLiteral("Registro del Sistema. No se puede Borrar")));
    ASSERT_TRUE(grupos->DBNavigator()->btnClick(N::Edit));
    EXPECT_TRUE(grupos->EdCampo1()->isReadOnly());
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("DBDescrip"));
    grupos->DBNavigator()->btnClick(N::Cancel);
    ASSERT_TRUE(grupos->DBNavigator()->btnClick(N::Insert));
    EXPECT_FALSE(grupos->EdCampo1()->isReadOnly());
    escribir(grupos->EdCampo1(), QStringLiteral("AG"));
    QTest::keyClick(grupos->EdCampo1(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("DBDescrip"));
    escribir(grupos->findChild<QLineEdit*>(QStringLiteral("DBDescrip")), QStringLiteral("agua"));
    dialogs().clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(dialogs().noMessages());
    EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIP FROM GRUPOCONCEPTO WHERE CODIGO = 'AG'")).toString().trimmed(),
              QStringLiteral("AGUA"));
    // Search of "*" lists every group.
    grupos->EdBuscar()->setText(QStringLiteral("*"));
    grupos->bbtnBuscarClick();
    EXPECT_EQ(g.recordCount(), 2);
}
