#include "masters/items/ui/U_Articulos.h"

#include "app/ui/U_GlobalM.h"
#include "masters/ui/MastersForms.h"
#include "masters/ui/MaestraPatron.h"
#include "sales/U_DatosF.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace testsupport;

class PaginaClasificacion : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        qtApp();
        connectCompany();
        loginAs(QStringLiteral("ADMIN"));
        GlobalC().SucursalActual = 1;
        GlobalC().UsuarioAdministrador = true;
        masters::registrarFormas();
        app::crearGlobalM();
        DatosC().BDActual.execute(QStringLiteral("INSERT INTO MEDIDA (CODMEDIDA) VALUES ('KILO')"));
        DatosC().BDActual.execute(QStringLiteral("INSERT INTO CODCP (CODIGO, NOMBRE) VALUES ('2401', 'TABACO')"));
    }
    void TearDown() override
    {
        app::destruirGlobalM();
        DatosF().TMaterial.close();
        ServicesFixture::TearDown();
    }
    template <class T>
    static T* hijo(QWidget* f, const char* n)
    {
        return f->findChild<T*>(QLatin1String(n));
    }
    static void escribir(masters::TArticulos& f, const char* n, const QString& texto)
    {
        QLineEdit* e = n == QByteArray("EdCampo1") ? f.EdCampo1() : hijo<QLineEdit>(&f, n);
        ASSERT_TRUE(e) << n;
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, texto);
    }
    static void elegirBeneficio(masters::TArticulos& f, int i)
    {
        auto* c = hijo<QComboBox>(&f, "CmbConBen");
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
};

// The boxes that depend on others, the INC amount never empty, the measure picker, and the tariff
// subheading that "Sin Beneficio" takes away (stored empty).
TEST_F(PaginaClasificacion, DependentBoxesPickerAndTheSubheadingOfTheExportBenefit)
{
    masters::TArticulos f;
    f.show();
    QApplication::setActiveWindow(&f);
    processEvents();
    f.FormShow();
    f.DBNavigator()->btnClick(ui::DBNavigator::Insert);
    processEvents();
    ASSERT_EQ(DatosF().TMaterial.state(), db::DataSetState::Insert);
    escribir(f, "EdCampo1", QStringLiteral("TAB01"));
    escribir(f, "DBNombre", QStringLiteral("tabaco"));
    escribir(f, "EdGrupo", QStringLiteral("01.01.01"));
    escribir(f, "EdGrupoCont", QStringLiteral("00"));
    escribir(f, "EdIva", QStringLiteral("19"));
    escribir(f, "EdDptoArt", QStringLiteral("00"));
    escribir(f, "edmarca", QStringLiteral("01"));

    f.MostrarPagina(QStringLiteral("Pagina1"));
    processEvents();
    auto* icui = hijo<QCheckBox>(&f, "ChkICUI");
    auto* base = hijo<QCheckBox>(&f, "ChkImpBaseExent");
    auto* monto = hijo<QLineEdit>(&f, "EdImpBaseExenta");
    EXPECT_FALSE(base->isEnabled());
    EXPECT_FALSE(monto->isEnabled());
    icui->click();
    EXPECT_TRUE(base->isEnabled());
    EXPECT_FALSE(monto->isEnabled());  // not until the box is checked too
    base->click();
    EXPECT_TRUE(monto->isEnabled());
    icui->click();
    EXPECT_FALSE(base->isEnabled());
    EXPECT_FALSE(monto->isEnabled());

    auto* soloInc = hijo<QCheckBox>(&f, "ChkSoloINC");
    auto* asumido = hijo<QCheckBox>(&f, "ChkINCAsumido");
    soloInc->click();
    asumido->click();
    EXPECT_TRUE(asumido->isChecked());
    EXPECT_FALSE(soloInc->isChecked());

    auto* aux = hijo<QCheckBox>(&f, "ChkUnidadAux");
    auto* nomAux = hijo<QLineEdit>(&f, "DBEdNomArticulo");
    EXPECT_EQ(nomAux->isEnabled(), aux->isChecked());
    aux->click();
    EXPECT_EQ(nomAux->isEnabled(), aux->isChecked());

    // The INC amount left empty shows 0; amounts show two decimals and thousands outside their box.
    auto* inc = hijo<QLineEdit>(&f, "DBINC");
    inc->setFocus();
    inc->clear();
    hijo<QLineEdit>(&f, "DBNombre")->setFocus();
    processEvents();
    EXPECT_EQ(inc->text(), QStringLiteral("0.00"));
    auto* comision = hijo<QLineEdit>(&f, "DBPORCOMISION");
    escribir(f, "DBPORCOMISION", QStringLiteral("8"));
    hijo<QLineEdit>(&f, "DBNombre")->setFocus();
    processEvents();
    EXPECT_EQ(comision->text(), QStringLiteral("8.00"));
    escribir(f, "DbImpADVA", QStringLiteral("1234.5"));
    hijo<QLineEdit>(&f, "DBNombre")->setFocus();
    processEvents();
    EXPECT_EQ(hijo<QLineEdit>(&f, "DbImpADVA")->text(), QStringLiteral("1,234.50"));
    hijo<QLineEdit>(&f, "DbImpADVA")->setFocus();
    processEvents();
    EXPECT_EQ(hijo<QLineEdit>(&f, "DbImpADVA")->text(), QStringLiteral("1234.50"));
    hijo<QLineEdit>(&f, "DBNombre")->setFocus();
    processEvents();

    // Space in the measure box opens the measures form as a picker.
    onNextModal([](QWidget* w) {
        EXPECT_EQ(w->objectName(), QStringLiteral("TMedidas"));
        auto* m = static_cast<masters::TMaestraPatron*>(w);
        ASSERT_TRUE(m->descriptor().dataSet->locate(QStringLiteral("CODMEDIDA"), QStringLiteral("KILO")));
        m->btnExportaClick();
    });
    auto* medida = hijo<QLineEdit>(&f, "EdMedida");
    medida->setFocus();
    QTest::keyClick(medida, Qt::Key_Space);
    EXPECT_EQ(medida->text(), QStringLiteral("KILO"));
    QApplication::setActiveWindow(&f);
    processEvents();

    // The subheading takes input only with the benefit.
    auto* sub = hijo<QLineEdit>(&f, "EdSubAran");
    elegirBeneficio(f, 1);
    EXPECT_TRUE(sub->isEnabled());
    escribir(f, "EdSubAran", QStringLiteral("2401"));
    hijo<QLineEdit>(&f, "DBNombre")->setFocus();
    processEvents();
    EXPECT_EQ(hijo<QLabel>(&f, "LbSubAran")->text(), QStringLiteral("TABACO"));
    f.DBNavigator()->btnClick(ui::DBNavigator::Post);
    processEvents();
    ASSERT_TRUE(dialogs().noMessages()) << dialogs().dump().toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT C.CODIGO || M.CONBEN || D.CODMEDIDA || M.INCASUMIDO || M.SOLOINC FROM MATERIAL M "
                                   "JOIN CODCP C ON C.CODCPID = M.CODCPID JOIN MEDIDA D ON D.MEDIDAID = M.MEDIDAID "
                                   "WHERE M.CODIGO = 'TAB01'"))
                  .toString(),
              QStringLiteral("2401CKILOSN"));
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT IMPADVA FROM MATERIAL WHERE CODIGO = 'TAB01'")).toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT PORCOMISION FROM MATERIAL WHERE CODIGO = 'TAB01'")).toDouble(), 8);

    // "Sin Beneficio" clears the subheading and its name; the item then has none.
    if (f.vistaGrid())
        f.btnListaClick();
    f.DBNavigator()->btnClick(ui::DBNavigator::Edit);
    EXPECT_TRUE(sub->isEnabled());
    elegirBeneficio(f, 0);
    EXPECT_FALSE(sub->isEnabled());
    EXPECT_TRUE(sub->text().isEmpty());
    EXPECT_TRUE(hijo<QLabel>(&f, "LbSubAran")->text().isEmpty());
    f.DBNavigator()->btnClick(ui::DBNavigator::Post);
    processEvents();
    EXPECT_TRUE(valor(QStringLiteral("SELECT CODCPID FROM MATERIAL WHERE CODIGO = 'TAB01'")).isNull());
    EXPECT_EQ(valor(QStringLiteral("SELECT CONBEN FROM MATERIAL WHERE CODIGO = 'TAB01'")).toString(), QStringLiteral("S"));
    f.close();
}

// The Enter path through the header and the pages, with the boxes that settings show, the picker
// buttons and the VAT exclusion written by its own click.
TEST_F(PaginaClasificacion, EnterPathPanelsByTheSettingsAndTheVatExclusion)
{
    setSetting(QStringLiteral("GMANDEC2694"), QStringLiteral("S"));
    setSetting(QStringLiteral("GEMPRESA_CI"), QStringLiteral("S"));
    setSetting(QStringLiteral("GMOSREGSAN"), QStringLiteral("N"));
    masters::TArticulos f;
    f.show();
    QApplication::setActiveWindow(&f);
    processEvents();
    f.FormShow();
    EXPECT_FALSE(hijo<QWidget>(&f, "PnArancelaria")->isHidden());
    EXPECT_TRUE(hijo<QWidget>(&f, "PnRegSanitario")->isHidden());
    for (const char* b : {"btnlinea", "btnDptoArt", "Btnmarca", "BtnSubAran", "BtnMedida", "Btncolor", "BtnUnidad", "BtnUnidadM",
                          "BtnTipoBien", "BtnBienServicio"})
        EXPECT_TRUE(hijo<QToolButton>(&f, b)) << b;
    f.DBNavigator()->btnClick(ui::DBNavigator::Insert);
    processEvents();
    ASSERT_EQ(DatosF().TMaterial.state(), db::DataSetState::Insert);

    auto* exc = hijo<QCheckBox>(&f, "ChkExcIva");
    ASSERT_FALSE(exc->isHidden());
    exc->click();
    EXPECT_EQ(DatosF().TMaterial.field(QStringLiteral("EXCLUIDO")).asString(), QStringLiteral("S"));
    exc->click();
    EXPECT_TRUE(DatosF().TMaterial.field(QStringLiteral("EXCLUIDO")).isNull());

    struct Paso {
        const char* desde;
        const char* hasta;
    };
    const Paso pasos[] = {
        {"DBNombre", "CkInactivo"},     {"CkInactivo", "EdGrupo"},        {"EdGrupo", "CmbTipoMaterial"},
        {"CmbTipoMaterial", "EdIva"},   {"DBUniMay", "EdUnidad"},         {"EdUnidadM", "DBFactor"},
        {"DBFactorglb", "EdLinea"},     {"EdLinea", "EdGrupoCont"},       {"EdGrupoCont", "ChkExcIva"},
        {"CmbConBen", "EdDptoArt"},     {"EdDptoArt", "edmarca"},         {"edmarca", "EdExisMinima"},  // subheading disabled: the page shown
        {"EdTipoBien", "chkIPUU"},      {"DBTiempoServ", "ChkUnidadAux"}, {"ChkUnidadAux", "DBBONO1"},
        {"DBMESGARAN", "CmbResMinAg"},  {"CmbResMinAg", "DBCodBarras"},   {"ChkExcIva", "DBCodBarras"},  // on page 1 now
        {"DBINC", "ChkSoloINC"},        {"ChkINCAsumido", "DBModelo"},    {"DBRutaFoto", "EdPrecio1"},
        {"DBEmpaque", "cmbCanal"},      {"cmbCanal", "DBCRiesgo"},        {"DBFFarmaceutica", "cmbUnidMed"},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(std::string(p.desde) + " -> " + p.hasta);
        QWidget* desde = hijo<QWidget>(&f, p.desde);
        ASSERT_TRUE(desde);
        if (auto* paginas = hijo<QTabWidget>(&f, "PaginaDatos"))
            for (int i = 0; i < paginas->count(); ++i)
                if (paginas->widget(i)->isAncestorOf(desde))
                    paginas->setCurrentIndex(i);
        if (desde->objectName() == QLatin1String("edmarca"))
            hijo<QTabWidget>(&f, "PaginaDatos")->setCurrentIndex(0);
        desde->setFocus();
        processEvents();
        QTest::keyClick(desde, Qt::Key_Return);
        processEvents();
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(p.hasta));
    }
    // With the benefit the subheading comes after the brand.
    elegirBeneficio(f, 1);
    auto* marca = hijo<QLineEdit>(&f, "edmarca");
    marca->setFocus();
    QTest::keyClick(marca, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("EdSubAran"));
    // Escape in a check box cancels the new item.
    auto* ipuu = hijo<QCheckBox>(&f, "chkIPUU");
    f.MostrarPagina(QStringLiteral("Pagina1"));
    ipuu->setFocus();
    QTest::keyClick(ipuu, Qt::Key_Escape);
    EXPECT_EQ(DatosF().TMaterial.state(), db::DataSetState::Browse);
    f.close();
}
