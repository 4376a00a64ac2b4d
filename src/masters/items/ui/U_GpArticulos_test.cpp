#include "masters/items/ui/U_GpArticulos.h"

#include "app/ui/U_GlobalM.h"
#include "sales/U_DatosF.h"
#include "services/U_GlobalC.h"

#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

using namespace testsupport;
using dialogs::Kind;

class FormaGpArticulos : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        qtApp();
        connectCompany();
        loginAs(QStringLiteral("ADMIN"));
        GlobalC().UsuarioAdministrador = true;
    }
    void TearDown() override
    {
        DatosF().TGrupMat.close();
        ServicesFixture::TearDown();
    }
    // A group typed into the detail as a user would, saved with Enter through the entry order.
    static void nuevoGrupo(masters::TGpArticulos& f, const QString& codigo, const QString& nombre)
    {
        f.DBNavigator()->btnClick(ui::DBNavigator::Insert);
        f.EdCampo1()->setFocus();
        QTest::keyClicks(f.EdCampo1(), codigo);
        auto* descrip = f.findChild<QLineEdit*>(QStringLiteral("DBDescripcion"));
        descrip->setFocus();
        QTest::keyClicks(descrip, nombre);
        f.DBNavigator()->btnClick(ui::DBNavigator::Post);
    }
};

TEST_F(FormaGpArticulos, ThreeLevelsTypedFromTheFormWithTheirParents)
{
    masters::TGpArticulos f;
    f.show();
    processEvents();
    db::DataSet& ds = DatosF().TGrupMat;

    nuevoGrupo(f, QStringLiteral("07"), QStringLiteral("bebidas"));
    EXPECT_EQ(ds.state(), db::DataSetState::Browse) << dialogs().dump().toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIP FROM GRUPMAT WHERE CODIGO = \"07.\"")).toString().trimmed(),
              QStringLiteral("BEBIDAS"));

    // A second level without its parent is refused and stays in insert.
    nuevoGrupo(f, QStringLiteral("02.05"), QStringLiteral("sin padre"));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("El Grupo Mayor : 02. No Existe")));
    EXPECT_EQ(ds.state(), db::DataSetState::Insert);
    f.DBNavigator()->btnClick(ui::DBNavigator::Cancel);

    nuevoGrupo(f, QStringLiteral("07.02"), QStringLiteral("gaseosas"));
    nuevoGrupo(f, QStringLiteral("07.02.03"), QStringLiteral("cola"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM GRUPMAT WHERE CODIGO IN (\"07.02.\", \"07.02.03\")")).toInt(), 2);

    // The third-level boxes follow the current row.
    auto* inactivo = f.findChild<QCheckBox*>(QStringLiteral("chkInactivo"));
    ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), QStringLiteral("07.02.03")));
    f.Actualizalockup();
    EXPECT_FALSE(inactivo->isHidden());
    EXPECT_TRUE(f.findChild<QCheckBox*>(QStringLiteral("ChkExcIva"))->isHidden());  // decree setting off
    f.visibilidadTercerNivel(QStringLiteral("01."));
    EXPECT_TRUE(inactivo->isHidden());
}

TEST_F(FormaGpArticulos, SystemGroupProtectedAndSearchKeepsTheList)
{
    masters::TGpArticulos f;
    f.show();
    processEvents();
    db::DataSet& ds = DatosF().TGrupMat;
    ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), QStringLiteral("00.")));
    EXPECT_FALSE(f.DBNavigator()->btnClick(ui::DBNavigator::Delete));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Information, QStringLiteral("Registro de Sistema. No se puede Borrar")));
    f.DBNavigator()->btnClick(ui::DBNavigator::Edit);
    EXPECT_TRUE(f.EdCampo1()->isReadOnly());
    f.DBNavigator()->btnClick(ui::DBNavigator::Cancel);

    f.EdBuscar()->setText(QStringLiteral("00.0"));
    f.bbtnBuscarClick();
    EXPECT_EQ(ds.recordCount(), 1);
    f.EdBuscar()->setText(QStringLiteral("9"));
    f.bbtnBuscarClick();
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Grupo de Artículo no Encontrado!!!")));
    EXPECT_EQ(ds.recordCount(), 1);
}
