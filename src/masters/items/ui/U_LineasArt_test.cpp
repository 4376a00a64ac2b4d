#include "masters/items/ui/U_LineasArt.h"

#include "masters/datosi/U_DatosI.h"
#include "services/U_GlobalC.h"

#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace testsupport;
using dialogs::Kind;

class FormaLineasArt : public ServicesFixture {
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
        DatosI().TLineaMat.close();
        ServicesFixture::TearDown();
    }
};

TEST_F(FormaLineasArt, CommissionsTypedAlongTheChainLandInTheirColumns)
{
    GlobalC().GrabarVariable(QStringLiteral("GCarComLineaRan3"), QStringLiteral("45"));
    masters::TLineaMat f;
    f.show();
    processEvents();
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("edrango3"))->text(), QStringLiteral("45 dias"));
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("edrango4"))->text(), QStringLiteral("90 dias"));

    db::DataSet& ds = DatosI().TLineaMat;
    f.DBNavigator()->btnClick(ui::DBNavigator::Insert);
    f.EdCampo1()->setFocus();
    QTest::keyClicks(f.EdCampo1(), QStringLiteral("l1"));
    auto* descrip = f.findChild<QLineEdit*>(QStringLiteral("DBDescripcion"));
    descrip->setFocus();
    QTest::keyClicks(descrip, QStringLiteral("aseo"));
    // Enter walks DB1, db2 ... DB30; the last one posts.
    for (int n = 0; n <= 30; ++n) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_TRUE(w);
        if (w->objectName() == QLatin1String("DB7"))
            QTest::keyClicks(w, QStringLiteral("2.5"));
        if (w->objectName() == QLatin1String("DB30"))
            QTest::keyClicks(w, QStringLiteral("3"));
        QTest::keyClick(w, Qt::Key_Return);
        if (ds.state() == db::DataSetState::Browse)
            break;
    }
    EXPECT_EQ(ds.state(), db::DataSetState::Browse) << dialogs().dump().toStdString();
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT CCP2R2 FROM LINEAMAT WHERE CODIGO = \"L1\"")).toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT CVP5 FROM LINEAMAT WHERE CODIGO = \"L1\"")).toDouble(), 3.0);
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Línea de Artículo No. L1")), 1);
}

TEST_F(FormaLineasArt, EditLocksTheCodeOf00AndDeleteProtects00Dot)
{
    insertar(QStringLiteral("LINEAMAT"), QStringLiteral("LINEAMATID"), {QStringLiteral("CODIGO"), QStringLiteral("DESCRIP")},
             {QStringLiteral("00."), QStringLiteral("SISTEMA")});
    masters::TLineaMat f;
    f.show();
    processEvents();
    db::DataSet& ds = DatosI().TLineaMat;
    ds.refresh();
    ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), QStringLiteral("00.")));
    EXPECT_FALSE(f.DBNavigator()->btnClick(ui::DBNavigator::Delete));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Information, QStringLiteral("Registro de Sistema. No se puede Borrar")));

    ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), QStringLiteral("00")));
    f.DBNavigator()->btnClick(ui::DBNavigator::Edit);
    EXPECT_TRUE(f.EdCampo1()->isReadOnly());
    f.DBNavigator()->btnClick(ui::DBNavigator::Cancel);
    // "00" itself reaches the delete question.
    dialogs().answerConfirm(false, QStringLiteral("Eliminar Línea de Artículo"));
    f.DBNavigator()->btnClick(ui::DBNavigator::Delete);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM LINEAMAT WHERE CODIGO = \"00\"")).toInt(), 1);
}
