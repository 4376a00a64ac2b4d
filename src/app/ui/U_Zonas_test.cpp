#include "app/ui/U_Zonas.h"

#include "app/ui/U_GlobalM.h"
#include "db/Query.h"
#include "services/U_DatosC.h"
#include "support/QtHarness.h"
#include "support/ServicesFixture.h"
#include "ui/DBNavigator.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

namespace {

using namespace testsupport;

class Zonas : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        qtApp();
        connectCompany();
    }
    void TearDown() override
    {
        app::destruirGlobalM();
        ServicesFixture::TearDown();
    }
    int filas(const QString& condicion)
    {
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM ZONAS WHERE ") + condicion);
        q.open();
        return q.field(0).asInteger();
    }
};

} // namespace

// The zones master lists and edits its table, and the menus of every module open it.
TEST_F(Zonas, InsertFromTheFormThenTheMenuShowsItInTheList)
{
    {
        app::TZonas form;
        form.show();
        QApplication::setActiveWindow(&form);
        processEvents();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form, Qt::Key_Insert);
        processEvents();
        ASSERT_EQ(form.TZonasDatos().state(), db::DataSetState::Insert);
        // Typed as a user would: the edits write their fields as they change.
        form.EdCampo1()->setFocus();
        QTest::keyClicks(form.EdCampo1(), QStringLiteral("N1"));
        auto* nombre = form.findChild<QLineEdit*>(QStringLiteral("EdNombre"));
        ASSERT_TRUE(nombre);
        nombre->setFocus();
        QTest::keyClicks(nombre, QStringLiteral("NORTE"));
        processEvents();
        form.DBNavigator()->btnClick(ui::DBNavigator::Post);
        EXPECT_EQ(filas(QStringLiteral("CODIGO = \"N1\" AND NOMBRE = \"NORTE\"")), 1);
        form.close();
    }

    app::crearGlobalM();
    for (QMenu* menu : {GlobalM().MainMenuContabilidad, GlobalM().MainMenuTesoreria})
        EXPECT_TRUE(menu->findChild<QAction*>(QStringLiteral("Zonas1")));
    int listadas = -1;
    onNextModal([&listadas](QWidget* w) {
        EXPECT_EQ(w->objectName(), QStringLiteral("TZonas"));
        listadas = static_cast<app::TZonas*>(w)->TZonasDatos().recordCount();
        w->close();
    });
    EXPECT_TRUE(GlobalM().EjecutarManejador(QStringLiteral("Zonas1Click")));
    EXPECT_EQ(listadas, 1);
}

// An empty or repeated code is refused with its reason and the record stays in edit.
TEST_F(Zonas, EmptyOrRepeatedCodeIsRefusedWithItsReason)
{
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO ZONAS (CODIGO, NOMBRE) VALUES ('N1', 'NORTE')"));
    app::TZonas form;
    form.show();
    processEvents();
    struct Caso {
        const char* codigo;
        const char* mensaje;
    };
    for (const Caso& c : {Caso{"", "Debe asignar un Código a la Zona"},
                          Caso{"N1", "Advertencia al Grabar.  Registro ya Existente."}}) {
        dialogs().clear();
        form.DBNavigator()->btnClick(ui::DBNavigator::Insert);
        form.EdCampo1()->setText(QLatin1String(c.codigo));
        form.findChild<QLineEdit*>(QStringLiteral("EdNombre"))->setText(QStringLiteral("OTRA"));
        form.DBNavigator()->btnClick(ui::DBNavigator::Post);
        EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QString::fromUtf8(c.mensaje)))
            << c.codigo << dialogs().dump().toStdString();
        EXPECT_NE(form.TZonasDatos().state(), db::DataSetState::Browse) << c.codigo;
        form.DBNavigator()->btnClick(ui::DBNavigator::Cancel);
        EXPECT_EQ(form.TZonasDatos().changeCount(), 0);
    }
    EXPECT_EQ(filas(QStringLiteral("1=1")), 1);
    EXPECT_TRUE(form.DBNavigator()->btnClick(ui::DBNavigator::Refresh));
}

// The grid titles the columns as the user reads them, at their widths, without the surrogate key.
TEST_F(Zonas, GridShowsCaptionsNotColumnNames)
{
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO ZONAS (CODIGO, NOMBRE) VALUES ('N1', 'NORTE')"));
    app::TZonas form;
    form.show();
    processEvents();
    EXPECT_EQ(form.DBGdDatos()->titles(), QStringList({QStringLiteral("Código"), QStringLiteral("Nombre")}));
    EXPECT_EQ(form.DBGdDatos()->columnWidth(0), 100);
    EXPECT_EQ(form.DBGdDatos()->columnWidth(1), 400);
    // Reopened by a search, the same.
    form.EdBuscar()->setText(QStringLiteral("N"));
    form.bbtnBuscarClick();
    EXPECT_EQ(form.DBGdDatos()->titles(), QStringList({QStringLiteral("Código"), QStringLiteral("Nombre")}));
    EXPECT_EQ(form.DBGdDatos()->columnWidth(1), 400);
}
