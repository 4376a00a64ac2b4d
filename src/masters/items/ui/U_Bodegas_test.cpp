#include "masters/items/ui/U_Bodegas.h"

#include "app/ui/U_GlobalM.h"
#include "masters/datosi/U_DatosI.h"
#include "masters/ui/MastersForms.h"
#include "services/U_GlobalC.h"

#include "support/FormaPrueba.h"
#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include "db/Error.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace testsupport;
using dialogs::Kind;

namespace {

const QString kSqlBodegas = QStringLiteral("SELECT * FROM BODEGA ORDER BY CODIGO");

} // namespace

// The warehouse save rules, headless, with a stand-in for the owning form.
class ReglasBodega : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        connectCompany();
        ds().close();
        ds().setCommandText(kSqlBodegas);
        ds().open();
    }
    void TearDown() override
    {
        ds().close();
        ServicesFixture::TearDown();
    }
    static db::DataSet& ds() { return DatosI().TBodega; }
    void nueva(const QString& codigo, const QString& sucursal)
    {
        forma.cajas[QStringLiteral("EdSuc")] = sucursal;
        ds().append();
        ds().field(QStringLiteral("CODIGO")).setValue(codigo);
        ds().field(QStringLiteral("NOMBRE")).setValue(QStringLiteral("BODEGA ") + codigo);
    }
    FormaPrueba forma{QStringLiteral("TBodegas")};
};

TEST_F(ReglasBodega, CodeAndBranchAreCheckedAndTheBranchKeyIsStored)
{
    struct Caso {
        const char* codigo;
        const char* sucursal;
        const char* aviso;   // "" = saved
        const char* foco;
    };
    const Caso casos[] = {
        {"", "01", "Debe asignar un Código a la Bodega", "EdCampo1"},
        {"05", "77", "Sucursal NO EXISTE!!!", "EdSuc"},
        {"05", "01", "", ""},
        {"06", "", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo + std::string("/") + c.sucursal);
        dialogs().clear();
        forma.focos.clear();
        nueva(QLatin1String(c.codigo), QLatin1String(c.sucursal));
        EXPECT_THROW(ds().post(), db::Abort);  // refused, or inserted by statement
        if (*c.aviso) {
            EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.aviso)));
            EXPECT_EQ(forma.focos.value(0), QLatin1String(c.foco));
            ds().cancel();
        } else {
            EXPECT_EQ(auditorias(QStringLiteral("Insertar Bodega No. ") + QLatin1String(c.codigo)), 1);
        }
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM BODEGA WHERE CODIGO = \"05\" AND SUCID = 1")).toInt(), 1);
    EXPECT_TRUE(valor(QStringLiteral("SELECT SUCID FROM BODEGA WHERE CODIGO = \"06\"")).isNull());

    // Emptying the branch box on an edit takes the branch away.
    ds().close();
    ds().setCommandText(kSqlBodegas);
    ds().open();
    ASSERT_TRUE(ds().locate(QStringLiteral("CODIGO"), QStringLiteral("05")));
    forma.cajas[QStringLiteral("EdSuc")].clear();
    ds().edit();
    ds().post();
    EXPECT_TRUE(valor(QStringLiteral("SELECT SUCID FROM BODEGA WHERE CODIGO = \"05\"")).isNull());
    EXPECT_EQ(auditorias(QStringLiteral("Editar Bodega No. 05")), 1);

    // Delete: confirmed, audited.
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Bodega"));
    ds().remove();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM BODEGA WHERE CODIGO = \"05\"")).toInt(), 0);
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Bodega No. 05")), 1);
}

// The form, as the menus, the toolbar and the pickers open it.
class FormaBodegas : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        qtApp();
        connectCompany();
        loginAs(QStringLiteral("ADMIN"));
        GlobalC().UsuarioAdministrador = true;
        masters::registrarFormas();
        app::crearGlobalM();
    }
    void TearDown() override
    {
        app::destruirGlobalM();
        DatosI().TBodega.close();
        ServicesFixture::TearDown();
    }
};

TEST_F(FormaBodegas, SystemWarehouseBranchDisplayAndPrintRoute)
{
    masters::TBodegas f;
    f.show();
    processEvents();
    EXPECT_TRUE(f.PImp()->isHidden());  // kitchen orders not grouped by warehouse
    db::DataSet& ds = DatosI().TBodega;
    ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), QStringLiteral("00")));
    if (f.vistaGrid())
        f.btnListaClick();
    EXPECT_EQ(f.findChild<QLineEdit*>(QStringLiteral("EdSuc"))->text(), QStringLiteral("01"));
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("Lblnomsucursal"))->text(), QStringLiteral("PRINCIPAL"));

    EXPECT_FALSE(f.DBNavigator()->btnClick(ui::DBNavigator::Delete));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Information, QStringLiteral("Registro de Sistema. No se puede Borrar")));
    f.DBNavigator()->btnClick(ui::DBNavigator::Edit);
    EXPECT_TRUE(f.EdCampo1()->isReadOnly());
    f.DBNavigator()->btnClick(ui::DBNavigator::Cancel);

    // A new warehouse typed as a user would; Enter on the branch posts while the route is hidden.
    f.DBNavigator()->btnClick(ui::DBNavigator::Insert);
    f.EdCampo1()->setFocus();
    QTest::keyClicks(f.EdCampo1(), QStringLiteral("b',7x"));
    EXPECT_EQ(f.EdCampo1()->text(), QStringLiteral("B7"));
    auto* nombre = f.findChild<QLineEdit*>(QStringLiteral("DBDescripcion"));
    nombre->setFocus();
    QTest::keyClicks(nombre, QStringLiteral("repuestos"));
    auto* suc = f.findChild<QLineEdit*>(QStringLiteral("EdSuc"));
    suc->setFocus();
    QTest::keyClicks(suc, QStringLiteral("01"));
    QTest::keyClick(suc, Qt::Key_Return);
    EXPECT_EQ(ds.state(), db::DataSetState::Browse) << dialogs().dump().toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT NOMBRE FROM BODEGA WHERE CODIGO = \"B7\" AND SUCID = 1")).toString().trimmed(),
              QStringLiteral("REPUESTOS"));

    // Search: "*" lists all; nothing found keeps the list with the warehouses' own warning.
    f.EdBuscar()->setText(QStringLiteral("B"));
    f.bbtnBuscarClick();
    EXPECT_EQ(ds.recordCount(), 1);
    f.EdBuscar()->setText(QStringLiteral("ZZ"));
    f.bbtnBuscarClick();
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Bodega no Encontrada!!!")));
    EXPECT_EQ(ds.recordCount(), 1);
    f.EdBuscar()->setText(QStringLiteral("*"));
    f.bbtnBuscarClick();
    EXPECT_EQ(ds.recordCount(), 2);
}

TEST_F(FormaBodegas, PrintRouteShownWhenKitchenOrdersGoByWarehouse)
{
    setSetting(QStringLiteral("GTIPOCOMANSIMUL"), QStringLiteral("B"));
    GlobalC().ContadorVariables = 0;
    GlobalC().CargarVariablesSesion();
    masters::TBodegas f;
    f.show();
    processEvents();
    EXPECT_FALSE(f.PImp()->isHidden());
}
