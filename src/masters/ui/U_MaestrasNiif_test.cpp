#include "masters/ui/U_CenxCta.h"
#include "masters/ui/U_ConceSARLAFT.h"
#include "masters/ui/U_EstructuraResulIntegral.h"
#include "masters/ui/U_GrupoConNIIF.h"
#include "masters/ui/U_NotasNIIF.h"

#include "app/ui/U_GlobalM.h"
#include "db/DataSet.h"
#include "masters/DatosNiif.h"
#include "masters/Masters.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

using namespace testsupport;
using N = ui::DBNavigator;

class MaestrasNiif : public ServicesFixture {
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
    template <class F>
    F* abrir()
    {
        auto* f = new F();
        form.reset(f);
        f->show();
        QApplication::setActiveWindow(f);
        processEvents();
        if (f->vistaGrid())
            f->btnListaClick();
        return f;
    }
    bool nav(N::Button b) { return form->DBNavigator()->btnClick(b); }
    void escribir(const char* control, const QString& texto) { setText(form.get(), QLatin1String(control), texto); }
    // Posts and checks the warning; the record stays in insert or edit.
    void rechazado(const QString& mensaje)
    {
        dialogs().clear();
        EXPECT_FALSE(nav(N::Post));
        EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, mensaje));
        EXPECT_NE(form->dataSet()->state(), db::DataSetState::Browse);
    }
    static int cuenta(const QString& sql, const QVariantList& p = {}) { return valor(sql, p).toInt(); }
    std::unique_ptr<masters::TMaestraPatron> form;
};

} // namespace

TEST_F(MaestrasNiif, NiifConceptsNeedCodeAndDescriptionAndAUniqueCode)
{
    abrir<masters::TGrupoConNIIF>();
    ASSERT_TRUE(nav(N::Insert));
    rechazado(QStringLiteral("El Código es un dato obligatorio"));
    escribir("EdCampo1", QStringLiteral("101"));
    rechazado(QStringLiteral("La descripción es un dato obligatorio"));
    escribir("DBNOMBRE", QStringLiteral("ingresos"));
    EXPECT_EQ(find<QLineEdit>(form.get(), QStringLiteral("DBNOMBRE"))->text(), QStringLiteral("INGRESOS"));
    nav(N::Post);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM CONCEPTONIIF WHERE CODIGO = '101' AND NOMBRE = 'INGRESOS'")), 1);

    ASSERT_TRUE(nav(N::Insert));
    escribir("EdCampo1", QStringLiteral("101"));
    escribir("DBNOMBRE", QStringLiteral("OTRO"));
    dialogs().clear();
    EXPECT_FALSE(nav(N::Post));
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("El codigo ya Existe")));
    nav(N::Cancel);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM CONCEPTONIIF")), 1);

    // Delete asks; No keeps the row, Yes removes it.
    ASSERT_TRUE(form->dataSet()->locate(QStringLiteral("CODIGO"), QStringLiteral("101")));
    dialogs().answerConfirm(false, QStringLiteral("Esta seguro de eliminar el Grupo de Conceptos"));
    nav(N::Delete);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM CONCEPTONIIF")), 1);
    dialogs().answerConfirm(true, QStringLiteral("Esta seguro de eliminar el Grupo de Conceptos"));
    nav(N::Delete);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM CONCEPTONIIF")), 0);
}

TEST_F(MaestrasNiif, NotesTakeAnExistingConceptOrNone)
{
    insertar(QStringLiteral("CONCEPTONIIF"), QStringLiteral("CONCEPTONIIFID"), {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")},
             {QStringLiteral("201"), QStringLiteral("EFECTIVO")});
    auto* f = abrir<masters::TNotasNIIF>();
    ASSERT_TRUE(nav(N::Insert));
    escribir("DbCODIGO", QStringLiteral("1"));
    escribir("EdConceptoNIIF", QStringLiteral("999"));
    rechazado(QStringLiteral("Concepto NIIF NO EXISTE!!!"));
    escribir("EdConceptoNIIF", QString());
    nav(N::Post);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM NOTASNIIF WHERE CODIGO = '1' AND CONCEPTONIIFID IS NULL")), 1);

    ASSERT_TRUE(nav(N::Insert));
    escribir("DbCODIGO", QStringLiteral("2"));
    escribir("EdConceptoNIIF", QStringLiteral("201"));
    nav(N::Post);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM NOTASNIIF n JOIN CONCEPTONIIF c ON c.CONCEPTONIIFID = "
                                    "n.CONCEPTONIIFID WHERE n.CODIGO = '2' AND c.CODIGO = '201'")),
              1);
    f->EdBuscar()->setText(QStringLiteral("*"));
    f->bbtnBuscarClick();
    ASSERT_TRUE(form->dataSet()->locate(QStringLiteral("CODIGO"), QStringLiteral("2")));
    f->Act_Lookup();
    EXPECT_EQ(find<QLineEdit>(f, QStringLiteral("EdConceptoNIIF"))->text().trimmed(), QStringLiteral("201"));
    ASSERT_TRUE(form->dataSet()->locate(QStringLiteral("CODIGO"), QStringLiteral("1")));
    f->Act_Lookup();
    EXPECT_EQ(find<QLineEdit>(f, QStringLiteral("EdConceptoNIIF"))->text(), QString());
}

TEST_F(MaestrasNiif, SarlaftSystemConceptKeepsItsCodeAndCannotBeDeleted)
{
    insertar(QStringLiteral("CONCEPTOSARLAFT"), QStringLiteral("CONCISARLAFTID"),
             {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"), QStringLiteral("NATURALEZA")},
             {QStringLiteral("00"), QStringLiteral("SISTEMA"), QStringLiteral("D")});
    auto* f = abrir<masters::TConceSARLAFT>();
    auto* naturaleza = find<QComboBox>(f, QStringLiteral("cmbDC"));
    ASSERT_TRUE(f->dataSet()->locate(QStringLiteral("CODIGO"), QStringLiteral("00")));
    f->Actualizar();
    EXPECT_EQ(naturaleza->currentText(), QStringLiteral("Débito"));
    EXPECT_FALSE(nav(N::Delete));
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Information,
                                       QStringLiteral("Registro de Sistema. No se puede Editar ni Borrar")));
    ASSERT_TRUE(nav(N::Edit));
    EXPECT_TRUE(f->EdCampo1()->isReadOnly());
    escribir("EdNombre", QStringLiteral("sin concepto"));
    naturaleza->setCurrentIndex(2);
    nav(N::Post);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM CONCEPTOSARLAFT WHERE CODIGO = '00' AND NOMBRE = "
                                    "'SIN CONCEPTO' AND NATURALEZA = 'C'")),
              1);

    ASSERT_TRUE(nav(N::Insert));
    rechazado(QStringLiteral("Debe asignar un Código al Concepto"));
    nav(N::Cancel);
}

TEST_F(MaestrasNiif, StructureRowsNeedPositionAndNameAndAUniquePosition)
{
    auto* f = abrir<masters::TEstructuraResulIntegral>();
    ASSERT_TRUE(nav(N::Insert));
    rechazado(QStringLiteral("Debe digitar la Posición del campo"));
    escribir("EdCampo1", QStringLiteral("1"));
    rechazado(QStringLiteral("El Nombre del Campo es obligatorio"));
    escribir("DbNomcampos", QStringLiteral("ingresos"));
    find<QCheckBox>(f, QStringLiteral("ChkAcumula"))->setChecked(true);
    escribir("DBConceptos", QStringLiteral("101+102"));
    nav(N::Post);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ESTRUCRESULINT WHERE POSICION = 1 AND NOMCAMPO = 'INGRESOS' "
                                    "AND ACUMULA = 'S' AND CONCEPTOS = '101+102'")),
              1);
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Estructura Resultado Integral 1")), 1);

    ASSERT_TRUE(nav(N::Insert));
    escribir("EdCampo1", QStringLiteral("1"));
    escribir("DbNomcampos", QStringLiteral("OTRA"));
    rechazado(QStringLiteral("La posición ya Existe"));
    nav(N::Cancel);

    ASSERT_TRUE(f->dataSet()->locate(QStringLiteral("POSICION"), 1));
    dialogs().answerConfirm(true, QStringLiteral("Esta seguro de eliminar la Posición"));
    nav(N::Delete);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ESTRUCRESULINT")), 0);
}

TEST_F(MaestrasNiif, ClosingAccountRowsBelongToTheAccountTheFormWasOpenedFor)
{
    const int cuenta510506 = valor(QStringLiteral("SELECT PUCID FROM PLANCUENTAS WHERE CODIGO = '510506.01'")).toInt();
    insertar(QStringLiteral("CENTROS"), QStringLiteral("CENID"), {QStringLiteral("NRO"), QStringLiteral("DESCRIP")},
             {QStringLiteral("10"), QStringLiteral("VENTAS")});
    masters::TCenxCta::PucidActual() = cuenta510506;
    auto* f = abrir<masters::TCenxCta>();
    ASSERT_TRUE(nav(N::Insert));
    rechazado(QStringLiteral("Debe asignar un Centro"));
    escribir("EdCen1", QStringLiteral("10"));
    rechazado(QStringLiteral("Debe asignar una Cuenta"));
    escribir("EdPuc1", QStringLiteral("5905"));
    rechazado(QStringLiteral("la Cuenta No existe"));
    escribir("EdPuc1", QStringLiteral("1105"));
    nav(N::Post);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM CIEXCC x JOIN PLANCUENTAS p ON p.PUCID = x.CTACIERRE "
                                    "WHERE x.PUCID = :P0 AND p.CODIGO = '1105'"),
                     {cuenta510506}),
              1);
    // A filter that matches nothing keeps the list; "*" lists every row of the account.
    f->EdBuscar()->setText(QStringLiteral("99"));
    f->bbtnBuscarClick();
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("Cuenta no Encontrada!!!")));
    EXPECT_EQ(f->dataSet()->recordCount(), 1);
    f->EdBuscar()->setText(QStringLiteral("*"));
    f->bbtnBuscarClick();
    EXPECT_EQ(f->dataSet()->recordCount(), 1);
}
