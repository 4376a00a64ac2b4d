#include "masters/ui/U_Clasificacion.h"

#include "app/ui/U_GlobalM.h"
#include "masters/Masters.h"
#include "masters/datosi/U_DatosI.h"
#include "masters/ui/MastersForms.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

using namespace testsupport;
using NavCla = ui::DBNavigator;

class ClasificacionTerceros : public ServicesFixture {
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
    void abrir(bool servicios)
    {
        GlobalC().GrabarVariable(QStringLiteral("GFACT_SERVPUB"), servicios ? QStringLiteral("S") : QStringLiteral("N"));
        form.reset();
        form = std::make_unique<masters::TClasificacion>();
        form->show();
        QApplication::setActiveWindow(form.get());
        processEvents();
    }
    db::DataSet& ds() { return DatosI().TClasifica; }
    QLineEdit* edit(const char* nombre) { return form->findChild<QLineEdit*>(QLatin1String(nombre)); }
    QComboBox* lista(const char* nombre) { return form->findChild<QComboBox*>(QLatin1String(nombre)); }
    static void escribir(QLineEdit* e, const QString& texto)
    {
        e->selectAll();
        e->del();
        emit e->textEdited(e->text());
        if (!texto.isEmpty())
            QTest::keyClicks(e, texto);
        emit e->editingFinished();
    }
    static void elegir(QComboBox* c, const QString& texto)
    {
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    QVariant columna(const char* col, const char* codigo)
    {
        return valor(QStringLiteral("SELECT %1 FROM CLASIFICA WHERE CODIGO = '%2'").arg(QLatin1String(col), QLatin1String(codigo)));
    }
    std::unique_ptr<masters::TClasificacion> form;
};

} // namespace

// Without utility billing the group is hidden and Enter in the description saves.
TEST_F(ClasificacionTerceros, WithoutUtilitiesEnterInTheDescriptionSaves)
{
    abrir(false);
    EXPECT_TRUE(form->findChild<QGroupBox*>(QStringLiteral("GrpServiciosPublicos"))->isHidden());
    form->btnListaClick();
    ASSERT_TRUE(form->DBNavigator()->btnClick(NavCla::Insert));
    dialogs().clear();
    EXPECT_FALSE(form->DBNavigator()->btnClick(NavCla::Post));
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning,
                                       QStringLiteral("Debe asignar un Código a la Clasificación de Tercero")));
    escribir(form->EdCampo1(), QStringLiteral("c1"));
    escribir(edit("DBDescripcion"), QStringLiteral("mayoristas"));
    edit("DBDescripcion")->setFocus();
    QTest::keyClick(edit("DBDescripcion"), Qt::Key_Return);
    processEvents();
    EXPECT_EQ(columna("NOMBRE", "C1").toString().trimmed(), QStringLiteral("MAYORISTAS"));
}

// With utility billing the lists store their codes, the producer type follows the use class and
// the service codes are stored as keys; unknown codes and browse-only choices change nothing.
TEST_F(ClasificacionTerceros, UtilityFieldsStoreTheirCodes)
{
    insertar(QStringLiteral("CODSERPUB"), QStringLiteral("CODSERPUBID"), {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")},
             {QStringLiteral("ACU01"), QStringLiteral("ACUEDUCTO")});
    abrir(true);
    EXPECT_FALSE(form->findChild<QGroupBox*>(QStringLiteral("GrpServiciosPublicos"))->isHidden());
    form->btnListaClick();
    ASSERT_TRUE(form->DBNavigator()->btnClick(NavCla::Insert));
    escribir(form->EdCampo1(), QStringLiteral("E3"));
    escribir(edit("DBDescripcion"), QStringLiteral("estrato tres"));
    elegir(lista("cmbClaseUso"), QStringLiteral("NR- No Residencial"));
    EXPECT_TRUE(lista("cmbTipoProd")->isEnabled());
    elegir(lista("cmbTipoProd"), QStringLiteral("4- Inmueble Desocupado"));
    elegir(lista("cmbClaseUso"), QStringLiteral("R- Residencial"));
    EXPECT_FALSE(lista("cmbTipoProd")->isEnabled());
    elegir(lista("cmbCodClaseUso"), QStringLiteral("11- Comercial"));
    elegir(lista("CmbFactorProd"), QStringLiteral("10- Gran Productor más de 6 m3"));

    escribir(edit("EdCodSUIAlc"), QStringLiteral("NOHAY"));
    dialogs().clear();
    EXPECT_FALSE(form->DBNavigator()->btnClick(NavCla::Post));
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("El Codigo NOHAY no Existe!!")));
    EXPECT_TRUE(columna("CODIGO", "E3").isNull());

    escribir(edit("EdCodSUIAlc"), QString());
    escribir(edit("EdCodSUI"), QStringLiteral("ACU01"));
    form->DBNavigator()->btnClick(NavCla::Post);
    EXPECT_EQ(columna("CLASEUSO", "E3").toString(), QStringLiteral("R"));
    EXPECT_EQ(columna("TIPOPRODUCTOR", "E3").toString(), QStringLiteral("4"));  // kept though disabled
    EXPECT_EQ(columna("COD_CLASEUSO", "E3").toString(), QStringLiteral("11"));
    EXPECT_EQ(columna("FACTPRODUCCION", "E3").toString(), QStringLiteral("10"));
    EXPECT_EQ(columna("CODSERPUBID", "E3").toString(),
              valor(QStringLiteral("SELECT CODSERPUBID FROM CODSERPUB WHERE CODIGO = 'ACU01'")).toString());
    EXPECT_TRUE(columna("CODSERPUBALCID", "E3").isNull());

    // Shown again from the row; a choice while only browsing is not written.
    ds().refresh();
    ASSERT_TRUE(ds().locate(QStringLiteral("CODIGO"), QStringLiteral("E3")));
    form->Act_ClasificacionLookup();
    EXPECT_EQ(lista("cmbCodClaseUso")->currentText(), QStringLiteral("11- Comercial"));
    EXPECT_EQ(edit("EdCodSUI")->text(), QStringLiteral("ACU01"));
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("LbNomCodSerPub"))->text(), QStringLiteral("ACUEDUCTO"));
    elegir(lista("cmbCodClaseUso"), QStringLiteral("12- Oficial"));
    EXPECT_EQ(columna("COD_CLASEUSO", "E3").toString(), QStringLiteral("11"));
    EXPECT_EQ(ds().field(QStringLiteral("COD_CLASEUSO")).asString(), QStringLiteral("11"));
}

// The classification "00" cannot be deleted and keeps its code; its name can change.
TEST_F(ClasificacionTerceros, SystemClassificationKeepsItsCode)
{
    abrir(false);
    ASSERT_TRUE(ds().locate(QStringLiteral("CODIGO"), QStringLiteral("00")));
    dialogs().clear();
    EXPECT_FALSE(form->DBNavigator()->btnClick(NavCla::Delete));
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Information, QStringLiteral("Registro de Sistema. No se puede Borrar")));
    form->btnListaClick();
    ASSERT_TRUE(form->DBNavigator()->btnClick(NavCla::Edit));
    EXPECT_TRUE(form->EdCampo1()->isReadOnly());
    escribir(edit("DBDescripcion"), QStringLiteral("general de terceros"));
    form->DBNavigator()->btnClick(NavCla::Post);
    EXPECT_EQ(columna("NOMBRE", "00").toString().trimmed(), QStringLiteral("GENERAL DE TERCEROS"));

    // A search that finds nothing keeps the list.
    form->btnListaClick();
    form->EdBuscar()->setText(QStringLiteral("QQ"));
    dialogs().clear();
    form->bbtnBuscarClick();
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("Clasificación de Tercero no Encontrada!!!")));
    EXPECT_TRUE(ds().locate(QStringLiteral("CODIGO"), QStringLiteral("00")));
}

TEST_F(ClasificacionTerceros, OpensByItsClassAndPicksItsCode)
{
    masters::registrarFormas();
    ASSERT_TRUE(app::formaRegistrada(QStringLiteral("TClasificacion")));
    abrir(false);
    ASSERT_TRUE(ds().locate(QStringLiteral("CODIGO"), QStringLiteral("00")));
    GlobalC().CodigoSeleccionado.clear();
    form->DBGdDatos()->setFocus();
    QTest::keyClick(form->DBGdDatos(), Qt::Key_Tab);
    EXPECT_EQ(GlobalC().CodigoSeleccionado.trimmed(), QStringLiteral("00"));
}
