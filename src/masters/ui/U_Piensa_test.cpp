#include "masters/ui/U_Piensa.h"

#include "app/ui/U_GlobalM.h"
#include "masters/Masters.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

using namespace testsupport;
using N = ui::DBNavigator;

class PiensaForma : public ServicesFixture {
protected:
    void SetUp() override
    {
        masters::registrar();
        ServicesFixture::SetUp();
        qtApp();
        connectCompany();
        connectAdmin();
        GlobalC().UsuarioAdministrador = true;
        DatosC().BDAdmin.execute(QStringLiteral("DELETE FROM PIENSA"));
        DatosC().BDAdmin.execute(QStringLiteral("INSERT INTO PIENSA (CODPEN, AUTOR, DESPEN) VALUES ('000041', 'SENECA', 'NO HAY VIENTO FAVORABLE')"));
        form = std::make_unique<masters::TPiensaForma>();
        form->show();
        processEvents();
    }
    void TearDown() override
    {
        form.reset();
        app::destruirGlobalM();
        ServicesFixture::TearDown();
    }
    int cuantos()
    {
        db::Query q(&DatosC().BDAdmin);
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM PIENSA"));
        q.open();
        return q.field(0).asInteger();
    }
    std::unique_ptr<masters::TPiensaForma> form;
};

} // namespace

TEST_F(PiensaForma, InsertProposesTheNextCodeAndNeedsAuthorAndText)
{
    form->btnListaClick();
    ASSERT_TRUE(form->DBNavigator()->btnClick(N::Insert));
    EXPECT_EQ(form->Datos().field(QStringLiteral("CODPEN")).asString(), QStringLiteral("000042"));
    form->DBNavigator()->btnClick(N::Post);
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("Debe asignar un Autor al pensamiento")));
    auto* autor = form->findChild<QLineEdit*>(QStringLiteral("EdAutor"));
    QTest::keyClicks(autor, QStringLiteral("ANONIMO"));
    form->DBNavigator()->btnClick(N::Post);
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("Debe Describir el pensamiento")));
    EXPECT_EQ(cuantos(), 1);
    form->findChild<QPlainTextEdit*>(QStringLiteral("EdDescripcion"))->setPlainText(QStringLiteral("PASO A PASO"));
    form->DBNavigator()->btnClick(N::Post);
    EXPECT_EQ(cuantos(), 2);

    // A search by the beginning of the author; as a picker it gives the thought's code.
    form->btnListaClick();
    form->cboxBuscar()->setCurrentIndex(1);
    form->cboxBuscarClick();
    form->EdBuscar()->setText(QStringLiteral("SEN"));
    form->bbtnBuscarClick();
    EXPECT_EQ(form->Datos().recordCount(), 1);
    GlobalC().CodigoSeleccionado.clear();
    form->btnExportaClick();
    EXPECT_EQ(GlobalC().CodigoSeleccionado, QStringLiteral("000041"));
}
