#include "masters/items/ui/U_DeptoArt.h"

#include "masters/datosi/U_DatosI.h"
#include "services/U_GlobalC.h"

#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <memory>

using namespace testsupport;
using dialogs::Kind;

class FormasDeptoMarca : public ServicesFixture {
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
        DatosI().TDeptoArt.close();
        DatosI().TmarcaArt.close();
        ServicesFixture::TearDown();
    }
};

// Departments and brands share the form; they differ in the system row's edit, the search and the texts.
TEST_F(FormasDeptoMarca, SystemRowNewRowsAndSearchOfEachMaster)
{
    struct Caso {
        const char* nombre;
        std::function<masters::TMaestraPatron*()> crear;
        db::DataSet* ds;
        const char* caja;         // name or description box
        const char* borrarSistema;
        const char* editarSistema; // "" = the edit starts with the code read-only
        const char* insertar;     // audit prefix of a new row
        const char* noEncontrado;
        int hallados;             // rows found for "ARRO" among "ARROZ" and "BARRO"
    };
    const Caso casos[] = {
        {"deptos", [] { return new masters::TDeptoArt(); }, &DatosI().TDeptoArt, "Eddescrip",
         "Registro de Sistema. No se puede Borrar", "Registro de Sistema. No se puede Modificar",
         "Insertar Departamento del Artículo  No. ", "Departamento no Encontrado!!!", 1},
        {"marcas", [] { return new masters::TMarcaArticulo(); }, &DatosI().TmarcaArt, "DBdescripcion",
         "Registro de Sistema. No se puede Editar ni Borrar", "", "Insertar Marca del Artículo No. ",
         "Marca de Artículo no Encontrada!!!", 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        dialogs().clear();
        std::unique_ptr<masters::TMaestraPatron> f(c.crear());
        f->show();
        processEvents();
        db::DataSet& ds = *c.ds;
        ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), QStringLiteral("00")));
        EXPECT_FALSE(f->DBNavigator()->btnClick(ui::DBNavigator::Delete));
        EXPECT_TRUE(dialogs().shownExactly(Kind::Information, QLatin1String(c.borrarSistema)));
        f->DBNavigator()->btnClick(ui::DBNavigator::Edit);
        if (*c.editarSistema) {
            EXPECT_TRUE(dialogs().shownExactly(Kind::Information, QString::fromUtf8(c.editarSistema)));
            EXPECT_EQ(ds.state(), db::DataSetState::Browse);
        } else {
            EXPECT_EQ(ds.state(), db::DataSetState::Edit);
            EXPECT_TRUE(f->EdCampo1()->isReadOnly());
            f->DBNavigator()->btnClick(ui::DBNavigator::Cancel);
        }

        for (const char* nombre : {"ARROZ", "BARRO"}) {
            const QString codigo = QLatin1String(nombre).left(2);
            f->DBNavigator()->btnClick(ui::DBNavigator::Insert);
            f->EdCampo1()->setFocus();
            QTest::keyClicks(f->EdCampo1(), codigo);
            auto* caja = f->findChild<QLineEdit*>(QLatin1String(c.caja));
            caja->setFocus();
            QTest::keyClicks(caja, QString::fromLatin1(nombre).toLower());
            QTest::keyClick(caja, Qt::Key_Return);  // the last box posts
            EXPECT_EQ(ds.state(), db::DataSetState::Browse) << dialogs().dump().toStdString();
            EXPECT_EQ(auditorias(QString::fromUtf8(c.insertar) + codigo), 1);
        }
        f->cboxBuscar()->setCurrentIndex(1);
        f->cboxBuscarClick();
        f->EdBuscar()->setText(QStringLiteral("ARRO"));
        f->bbtnBuscarClick();
        EXPECT_EQ(ds.recordCount(), c.hallados);
        f->EdBuscar()->setText(QStringLiteral("QQ"));
        f->bbtnBuscarClick();
        EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.noEncontrado)));
        EXPECT_EQ(ds.recordCount(), c.hallados);
    }
}

TEST_F(FormasDeptoMarca, AFreeBrandIsDeletedByStatementWithItsAudit)
{
    masters::TMarcaArticulo f;
    f.show();
    processEvents();
    db::DataSet& ds = DatosI().TmarcaArt;
    insertar(QStringLiteral("MARCAART"), QStringLiteral("MARCAARTID"), {QStringLiteral("CODIGO"), QStringLiteral("DESCRIP")},
             {QStringLiteral("LIBRE"), QStringLiteral("SIN ARTICULOS")});
    ds.refresh();
    ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), QStringLiteral("LIBRE")));
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Marca de Articulos"));
    f.DBNavigator()->btnClick(ui::DBNavigator::Delete);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM MARCAART WHERE CODIGO = \"LIBRE\"")).toInt(), 0);
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Marca del Artículo No. LIBRE")), 1);
    EXPECT_EQ(ds.state(), db::DataSetState::Browse);
}
