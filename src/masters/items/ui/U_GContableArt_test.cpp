#include "masters/items/ui/U_GContableArt.h"

#include "sales/U_DatosF.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include "db/Query.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

using namespace testsupport;
using dialogs::Kind;

class FormaGContableArt : public ServicesFixture {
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
        DatosF().TGCMat.close();
        ServicesFixture::TearDown();
    }
    static QLineEdit* caja(masters::TGContableArt& f, const char* nombre)
    {
        return f.findChild<QLineEdit*>(QLatin1String(nombre));
    }
};

// A group whose income account was removed from the chart keeps that id when only its name is edited;
// the accounts that exist show as codes and are stored back as the same ids.
TEST_F(FormaGContableArt, DanglingAccountSurvivesAnEditAndCodesRoundTrip)
{
    const QString caja1 = valor(QStringLiteral("SELECT PUCID FROM PLANCUENTAS WHERE CODIGO = \"110505.01\"")).toString();
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("UPDATE GCMAT SET VTACR = 987654, COSTVTAS = :CAJA WHERE CODIGO = \"00\""));
    q.setParam(QStringLiteral("CAJA"), caja1.toInt());
    q.execute();

    masters::TGContableArt f;
    f.show();
    processEvents();
    db::DataSet& ds = DatosF().TGCMat;
    ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), QStringLiteral("00")));
    f.btnListaClick();  // detail view
    EXPECT_TRUE(caja(f, "EdVtaCr")->text().isEmpty());
    EXPECT_EQ(caja(f, "EdCostVtas")->text(), QStringLiteral("110505.01"));

    f.DBNavigator()->btnClick(ui::DBNavigator::Edit);
    auto* descrip = caja(f, "DBDescripcion");
    descrip->selectAll();
    descrip->setFocus();
    QTest::keyClicks(descrip, QStringLiteral("mercancia"));
    EXPECT_TRUE(f.DBNavigator()->btnClick(ui::DBNavigator::Post)) << dialogs().dump().toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT VTACR FROM GCMAT WHERE CODIGO = \"00\"")).toInt(), 987654);
    EXPECT_EQ(valor(QStringLiteral("SELECT COSTVTAS FROM GCMAT WHERE CODIGO = \"00\"")).toString(), caja1);
    EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIP FROM GCMAT WHERE CODIGO = \"00\"")).toString().trimmed(),
              QStringLiteral("MERCANCIA"));

    // An existing account emptied by the user is cleared; one without "." is refused.
    f.DBNavigator()->btnClick(ui::DBNavigator::Edit);
    caja(f, "EdCostVtas")->clear();
    caja(f, "EdInventario")->setText(QStringLiteral("1105"));
    EXPECT_FALSE(f.DBNavigator()->btnClick(ui::DBNavigator::Post));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Cuenta de Inventario debe ser Auxiliar")));
    caja(f, "EdInventario")->clear();
    EXPECT_TRUE(f.DBNavigator()->btnClick(ui::DBNavigator::Post));
    EXPECT_TRUE(valor(QStringLiteral("SELECT COSTVTAS FROM GCMAT WHERE CODIGO = \"00\"")).isNull());
}
