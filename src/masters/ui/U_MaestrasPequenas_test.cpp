#include "masters/ui/U_MaestrasPequenas.h"

#include "app/ui/U_GlobalM.h"
#include "masters/Masters.h"
#include "masters/datosi/U_DatosI.h"
#include "masters/ui/MastersForms.h"
#include "masters/ui/U_SelecCodigos.h"
#include "sales/U_ImporteGiro.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace {

using namespace testsupport;
using N = ui::DBNavigator;

class MaestrasPequenas : public ServicesFixture {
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
    void abrir(const QString& clase)
    {
        form.reset();
        form.reset(masters::CrearPequena(clase));
        form->show();
        QApplication::setActiveWindow(form.get());
        processEvents();
    }
    db::DataSet& ds() { return *form->descriptor().dataSet; }
    QLineEdit* edit(const char* nombre) { return form->findChild<QLineEdit*>(QLatin1String(nombre)); }
    // Typed as the user does, so the bound field and the case rule see it.
    static void escribir(QLineEdit* e, const QString& texto)
    {
        e->selectAll();
        e->del();
        emit e->textEdited(e->text());
        if (!texto.isEmpty())
            QTest::keyClicks(e, texto);
        emit e->editingFinished();  // leaving the edit: a number reaches the record
    }
    int filas(const QString& tabla) { return valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toInt(); }
    std::unique_ptr<masters::TMaestraPatron> form;
};

} // namespace

// Every small master comes with its system record and protects it as its table says.
TEST_F(MaestrasPequenas, SystemRecordsAreSeededAndProtected)
{
    struct Caso {
        const char* clase;
        const char* codigo;
        const char* mensaje;
        bool editaRefusado;
        bool codigoBloqueado;
    };
    const Caso casos[] = {
        {"TZonas", "00", "Registro de Sistema. No se puede Borrar", false, false},
        {"TPais", "CO", "Registro de Sistema. No se puede Borrar", false, true},
        {"TCentros", "00", "Registro de Sistema. No se puede Editar ni Borrar", false, true},
        {"TFuenteRec", "00", "Registro de Sistema. No se puede Editar ni Borrar", true, false},
        {"TConcDian", "00", "Registro de Sistema. No se puede Editar ni Borrar", false, true},
        {"TAread", "00", "Registro de Sistema. No se puede Editar ni Borrar", false, true},
        {"TCiudane", "00", "Registro de Sistema. No se puede Borrar", false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clase);
        abrir(QLatin1String(c.clase));
        const QString tabla = form->descriptor().tabla;
        const int antes = filas(tabla);
        ASSERT_TRUE(ds().locate(form->descriptor().campoCodigo, QLatin1String(c.codigo)));
        dialogs().clear();
        EXPECT_FALSE(form->DBNavigator()->btnClick(N::Delete));
        EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Information, QString::fromUtf8(c.mensaje)));
        EXPECT_EQ(filas(tabla), antes);
        dialogs().clear();
        EXPECT_EQ(form->DBNavigator()->btnClick(N::Edit), !c.editaRefusado);
        if (c.editaRefusado) {
            EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Information, QString::fromUtf8(c.mensaje)));
            continue;
        }
        EXPECT_EQ(form->EdCampo1()->isReadOnly(), c.codigoBloqueado);
        form->DBNavigator()->btnClick(N::Cancel);
        EXPECT_EQ(ds().state(), db::DataSetState::Browse);
    }
}

TEST_F(MaestrasPequenas, ZoneSaveRulesAndItsShortageAccount)
{
    abrir(QStringLiteral("TZonas"));
    form->btnListaClick();  // detail view
    // Missing code: its message and the focus on the code.
    ASSERT_TRUE(form->DBNavigator()->btnClick(N::Insert));
    escribir(edit("DBNombre"), QStringLiteral("norte"));
    EXPECT_FALSE(form->DBNavigator()->btnClick(N::Post));
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("Debe asignar un Código a la Zona")));
    EXPECT_EQ(ds().state(), db::DataSetState::Insert);

    // An unknown account: its message, nothing written.
    escribir(form->EdCampo1(), QStringLiteral("n1"));
    escribir(edit("EdctaFal"), QStringLiteral("999999.99"));
    EXPECT_FALSE(form->DBNavigator()->btnClick(N::Post));
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("La Cuenta 999999.99 no Existe!!")));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ZONAS WHERE CODIGO = \"N1\"")).toInt(), 0);

    escribir(edit("EdctaFal"), QStringLiteral("110505.01"));
    form->DBNavigator()->btnClick(N::Post);
    const QString caja = valor(QStringLiteral("SELECT PUCID FROM PLANCUENTAS WHERE CODIGO = \"110505.01\"")).toString();
    EXPECT_EQ(valor(QStringLiteral("SELECT CTAFALTANTE FROM ZONAS WHERE CODIGO = \"N1\"")).toString(), caja);
    EXPECT_EQ(valor(QStringLiteral("SELECT NOMBRE FROM ZONAS WHERE CODIGO = \"N1\"")).toString().trimmed(),
              QStringLiteral("NORTE"));

    // A new zone inserted from the detail view does not inherit that account.
    ASSERT_TRUE(ds().locate(QStringLiteral("CODIGO"), QStringLiteral("N1")));
    form->Actualizalockup();
    EXPECT_EQ(edit("EdctaFal")->text(), QStringLiteral("110505.01"));
    ASSERT_TRUE(form->DBNavigator()->btnClick(N::Insert));
    EXPECT_TRUE(edit("EdctaFal")->text().isEmpty());
    EXPECT_TRUE(form->findChild<QLabel*>(QStringLiteral("LbNomctaFal"))->text().isEmpty());
    escribir(form->EdCampo1(), QStringLiteral("S1"));
    form->DBNavigator()->btnClick(N::Post);
    EXPECT_TRUE(valor(QStringLiteral("SELECT CTAFALTANTE FROM ZONAS WHERE CODIGO = \"S1\"")).isNull());

    // Emptying the account of a zone clears it.
    form->EdBuscar()->setText(QStringLiteral("N1"));
    form->bbtnBuscarClick();
    ASSERT_TRUE(ds().locate(QStringLiteral("CODIGO"), QStringLiteral("N1")));
    ASSERT_TRUE(form->DBNavigator()->btnClick(N::Edit));
    escribir(edit("EdctaFal"), QString());
    form->DBNavigator()->btnClick(N::Post);
    EXPECT_TRUE(valor(QStringLiteral("SELECT CTAFALTANTE FROM ZONAS WHERE CODIGO = \"N1\"")).isNull());
}

TEST_F(MaestrasPequenas, RefusedRightsLeaveTheZonesUnchanged)
{
    abrir(QStringLiteral("TZonas"));
    addUser(QStringLiteral("AUXILIAR"));
    loginAs(QStringLiteral("AUXILIAR"));
    const int antes = filas(QStringLiteral("ZONAS"));
    EXPECT_FALSE(form->DBNavigator()->btnClick(N::Insert));
    EXPECT_FALSE(form->DBNavigator()->btnClick(N::Edit));
    EXPECT_EQ(ds().state(), db::DataSetState::Browse);
    EXPECT_EQ(filas(QStringLiteral("ZONAS")), antes);
}

TEST_F(MaestrasPequenas, CountryNeedsCodeAndNameAndDianLiteralKeepsTwoLetters)
{
    abrir(QStringLiteral("TPais"));
    form->btnListaClick();
    ASSERT_TRUE(form->DBNavigator()->btnClick(N::Insert));
    escribir(form->EdCampo1(), QStringLiteral("VE"));
    EXPECT_FALSE(form->DBNavigator()->btnClick(N::Post));
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("Debe asignar un Nombre al País")));
    escribir(edit("DBDescripcion"), QStringLiteral("venezuela"));
    form->DBNavigator()->btnClick(N::Post);
    EXPECT_EQ(valor(QStringLiteral("SELECT NOMBRE FROM PAIS WHERE CODIGO = \"VE\"")).toString().trimmed(),
              QStringLiteral("VENEZUELA"));

    abrir(QStringLiteral("TConcDian"));
    form->btnListaClick();
    ASSERT_TRUE(form->DBNavigator()->btnClick(N::Insert));
    escribir(form->EdCampo1(), QStringLiteral("1001"));
    escribir(edit("EdNombre"), QStringLiteral("pagos"));
    auto* literal = form->findChild<QComboBox*>(QStringLiteral("cmbliteral"));
    const int eh = literal->findText(QStringLiteral("EH"));
    literal->setCurrentIndex(eh);
    emit literal->activated(eh);
    form->DBNavigator()->btnClick(N::Post);
    EXPECT_EQ(valor(QStringLiteral("SELECT LITERAL FROM CONCDIAN WHERE CODIGO = \"1001\"")).toString(), QStringLiteral("EH"));
    ds().refresh();
    ASSERT_TRUE(ds().locate(QStringLiteral("CODIGO"), QStringLiteral("1001")));
    EXPECT_EQ(literal->currentText(), QStringLiteral("EH"));
}

// Every form opens from its menu class, and as a picker gives back the current code.
TEST_F(MaestrasPequenas, EachFormOpensByItsClassAndPicksItsCode)
{
    masters::registrarFormas();
    // The reasons have no system record: one of the user's stands in.
    insertar(QStringLiteral("MOTIVODEV"), QStringLiteral("MOTIVODEVID"),
             {QStringLiteral("CODIGO"), QStringLiteral("DESCRIPCION")}, {QStringLiteral("R1"), QStringLiteral("ROTO")});
    insertar(QStringLiteral("TIPOCREE"), QStringLiteral("TIPOCREEID"),
             {QStringLiteral("CODCREE"), QStringLiteral("PORCREE")}, {QStringLiteral("R1"), 0.4});
    insertar(QStringLiteral("TIPOICA2"), QStringLiteral("TIPOICA2ID"),
             {QStringLiteral("CODICA"), QStringLiteral("PORCICA")}, {QStringLiteral("R1"), 4.14});
    insertar(QStringLiteral("IMPORTE"), QStringLiteral("IMPORTEID"),
             {QStringLiteral("RANGOINI"), QStringLiteral("RANGOFIN"), QStringLiteral("VRIMPORTE")}, {1, 10, 1});
    for (const QString& clase : masters::ClasesPequenas()) {
        SCOPED_TRACE(clase.toStdString());
        ASSERT_TRUE(app::formaRegistrada(clase));
        abrir(clase);
        if (clase == QLatin1String("TImporte"))
            continue;  // a fee range has no code to give
        const QString codigo = clase == QLatin1String("TMotivosdev") || clase == QLatin1String("TTipoCREE")
                                       || clase == QLatin1String("TTipoICA")
                                   ? QStringLiteral("R1")
                               : clase == QLatin1String("TTipoIva")  ? QStringLiteral("EXE")
                                                                     : form->descriptor().codigoSistema;
        ASSERT_TRUE(ds().locate(form->descriptor().campoCodigo, codigo));
        GlobalC().CodigoSeleccionado.clear();
        form->DBGdDatos()->setFocus();
        QTest::keyClick(form->DBGdDatos(), Qt::Key_Tab);
        EXPECT_EQ(GlobalC().CodigoSeleccionado, codigo);
    }
}

TEST_F(MaestrasPequenas, CityTakesItsCountryByCode)
{
    abrir(QStringLiteral("TCiudane"));
    form->btnListaClick();
    ASSERT_TRUE(form->DBNavigator()->btnClick(N::Insert));
    escribir(form->EdCampo1(), QStringLiteral("05001"));
    escribir(edit("DBDescripcion"), QStringLiteral("MEDELLIN"));
    EXPECT_FALSE(form->DBNavigator()->btnClick(N::Post));
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("Debe asignar el Pais de la Ciudad")));
    escribir(edit("edpais"), QStringLiteral("XX"));
    EXPECT_FALSE(form->DBNavigator()->btnClick(N::Post));
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("El Pais XX no existe")));
    EXPECT_EQ(filas(QStringLiteral("CIUDANE")), 1);

    escribir(edit("edpais"), QStringLiteral("CO"));
    form->salirEnlazado(QStringLiteral("edpais"));
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("lbnompais"))->text().trimmed(), QStringLiteral("COLOMBIA"));
    form->DBNavigator()->btnClick(N::Post);
    EXPECT_EQ(valor(QStringLiteral("SELECT P.CODIGO FROM CIUDANE C JOIN PAIS P ON P.PAISID = C.PAISID "
                                   "WHERE C.CODIGO = \"05001\"")).toString().trimmed(),
              QStringLiteral("CO"));
}

TEST_F(MaestrasPequenas, ReasonListsStoreTheirCodesAndTheConceptItsKey)
{
    EXPECT_EQ(filas(QStringLiteral("CONCEPTOCORRECCION")), 5);
    abrir(QStringLiteral("TMotivosdev"));
    form->btnListaClick();
    ASSERT_TRUE(form->DBNavigator()->btnClick(N::Insert));
    EXPECT_FALSE(form->DBNavigator()->btnClick(N::Post));
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("Debe asignar el Código del Motivo de Devolución")));
    escribir(form->EdCampo1(), QStringLiteral("D1"));
    EXPECT_FALSE(form->DBNavigator()->btnClick(N::Post));
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning,
                                       QStringLiteral("Debe asignar la Descripción del Motivo de Devolución")));
    escribir(edit("DBDescripcion"), QStringLiteral("averia"));
    auto elegir = [this](const char* lista, int i) {
        auto* c = form->findChild<QComboBox*>(QLatin1String(lista));
        c->setCurrentIndex(i);
        emit c->activated(i);
    };
    elegir("CmbFactElect", 0);            // "Ninguno"
    elegir("cmbCausalRefacturacion", 3);
    escribir(edit("EdConceptoCorreccion"), QStringLiteral("4"));
    form->DBNavigator()->btnClick(N::Post);
    EXPECT_EQ(valor(QStringLiteral("SELECT CODFACTELECT FROM MOTIVODEV WHERE CODIGO = \"D1\"")).toString(), QStringLiteral("0"));
    EXPECT_EQ(valor(QStringLiteral("SELECT CAUSALREFACTURACION FROM MOTIVODEV WHERE CODIGO = \"D1\"")).toString(),
              QStringLiteral("3"));
    EXPECT_EQ(valor(QStringLiteral("SELECT CONCEPTOCORRECCIONID FROM MOTIVODEV WHERE CODIGO = \"D1\"")).toInt(), 4);

    // An unknown concept says nothing and keeps the one stored.
    ASSERT_TRUE(ds().locate(QStringLiteral("CODIGO"), QStringLiteral("D1")));
    ASSERT_TRUE(form->DBNavigator()->btnClick(N::Edit));
    escribir(edit("EdConceptoCorreccion"), QStringLiteral("9"));
    dialogs().clear();
    form->DBNavigator()->btnClick(N::Post);
    EXPECT_TRUE(dialogs().texts(dialogs::Kind::Warning).isEmpty());
    EXPECT_EQ(valor(QStringLiteral("SELECT CONCEPTOCORRECCIONID FROM MOTIVODEV WHERE CODIGO = \"D1\"")).toInt(), 4);
}

TEST_F(MaestrasPequenas, AreaPrefixesPickedKeepPickerOrderAndCancelKeepsTheList)
{
    for (const char* p : {"FV", "FE"})
        DatosC().BDActual.execute(QStringLiteral("INSERT INTO PREFIJO (CODPREFIJO, DESPREFIJO) VALUES (?, ?)"),
                                  {QLatin1String(p), QLatin1String(p)});
    abrir(QStringLiteral("TAread"));
    auto* area = static_cast<masters::TAreadForma*>(form.get());
    form->btnListaClick();
    ASSERT_TRUE(form->DBNavigator()->btnClick(N::Insert));
    escribir(form->EdCampo1(), QStringLiteral("VT"));
    // Cancelled the first time: the empty list stays empty.
    onNextModal([](QWidget* w) { static_cast<masters::TSelecCodigos*>(w)->BtnCancelarClick(); });
    area->btnPrefijoClick();
    EXPECT_TRUE(edit("EdCodPrefijo")->text().isEmpty());
    onNextModal([](QWidget* w) {
        auto* d = static_cast<masters::TSelecCodigos*>(w);
        for (int i = 0; i < d->ChkListaCampos()->count(); ++i) {
            const QString codigo = d->ChkListaCampos()->item(i)->text().left(2).trimmed();
            if (codigo == QLatin1String("FV") || codigo == QLatin1String("FE"))
                d->ChkListaCampos()->item(i)->setCheckState(Qt::Checked);
        }
        d->BtnAceptarClick();
    });
    area->btnPrefijoClick();
    const QString lista = edit("EdCodPrefijo")->text();
    EXPECT_TRUE(lista == QLatin1String("FE,FV") || lista == QLatin1String("FV,FE")) << lista.toStdString();
    onNextModal([](QWidget* w) { static_cast<masters::TSelecCodigos*>(w)->BtnCancelarClick(); });
    area->btnPrefijoClick();
    EXPECT_EQ(edit("EdCodPrefijo")->text(), lista);
    form->DBNavigator()->btnClick(N::Post);
    EXPECT_EQ(valor(QStringLiteral("SELECT CODPREFIJO FROM AREAD WHERE CODAREAD = \"VT\"")).toString(), lista);
}

TEST_F(MaestrasPequenas, VatTypesCheckRateAndAccountsAndKeepTheirSystemTypes)
{
    abrir(QStringLiteral("TTipoIva"));
    const int tipos = filas(QStringLiteral("TIPOIVA"));
    // The system types are never deleted; editing one keeps its code and rate.
    for (const char* codigo : {"00", "EXE", "EXC"}) {
        ASSERT_TRUE(ds().locate(QStringLiteral("CODIGO"), QLatin1String(codigo)));
        EXPECT_FALSE(form->DBNavigator()->btnClick(N::Delete));
        EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Information, QStringLiteral("Registro de Sistema. No se puede Borrar.")));
        dialogs().clear();
    }
    EXPECT_EQ(filas(QStringLiteral("TIPOIVA")), tipos);
    ASSERT_TRUE(ds().locate(QStringLiteral("CODIGO"), QStringLiteral("EXE")));
    form->btnListaClick();
    ASSERT_TRUE(form->DBNavigator()->btnClick(N::Edit));
    EXPECT_TRUE(form->EdCampo1()->isReadOnly());
    EXPECT_TRUE(edit("Porcentaje")->isReadOnly());
    EXPECT_FALSE(edit("EdCtaVta")->isReadOnly());
    form->DBNavigator()->btnClick(N::Cancel);
    EXPECT_FALSE(edit("Porcentaje")->isReadOnly());

    ASSERT_TRUE(form->DBNavigator()->btnClick(N::Insert));
    escribir(form->EdCampo1(), QStringLiteral("X1"));
    EXPECT_FALSE(form->DBNavigator()->btnClick(N::Post));
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("Debe asignar el Valor del Porcentaje al Tipo de Iva")));
    for (const char* malo : {"100.5", "-1"}) {
        dialogs().clear();
        escribir(edit("Porcentaje"), QLatin1String(malo));
        EXPECT_FALSE(form->DBNavigator()->btnClick(N::Post)) << malo;
        EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("Debe asignar un Porcentaje de Iva válido"))) << malo;
    }
    escribir(edit("Porcentaje"), QStringLiteral("100"));
    escribir(edit("Edctacom"), QStringLiteral("999999.99"));
    dialogs().clear();
    EXPECT_FALSE(form->DBNavigator()->btnClick(N::Post));
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("Cuenta de Iva Compras no existe")));
    EXPECT_EQ(QApplication::focusWidget(), edit("Edctacom"));
    EXPECT_EQ(filas(QStringLiteral("TIPOIVA")), tipos);

    // Only the sales account: it alone is shown again.
    escribir(edit("Edctacom"), QString());
    escribir(edit("EdCtaVta"), QStringLiteral("110505.01"));
    form->DBNavigator()->btnClick(N::Post);
    EXPECT_EQ(valor(QStringLiteral("SELECT PORCIVA FROM TIPOIVA WHERE CODIGO = \"X1\"")).toDouble(), 100.0);
    EXPECT_EQ(valor(QStringLiteral("SELECT TIPO FROM TIPOIVA WHERE CODIGO = \"X1\"")).toString(), QStringLiteral("I"));
    ASSERT_TRUE(ds().locate(QStringLiteral("CODIGO"), QStringLiteral("X1")));
    form->Actualizalockup();
    EXPECT_EQ(edit("EdCtaVta")->text(), QStringLiteral("110505.01"));
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("LbNomctavta"))->text(), QStringLiteral("CAJA GENERAL"));
    EXPECT_TRUE(edit("Edctacom")->text().isEmpty());
    EXPECT_TRUE(edit("EdConceIva")->text().isEmpty());
    EXPECT_FALSE(edit("EdConceIva")->isEnabled());  // GGENIVACONCEP is not "S"
}

// The withholding types share their rules: required code, activity and rate, the rate from 0 to
// 100, accounts by code.
TEST_F(MaestrasPequenas, WithholdingTypesCheckTheirRateAndAccounts)
{
    for (const char* clase : {"TTipoCREE", "TTipoICA"}) {
        SCOPED_TRACE(clase);
        const QString nombre = QLatin1String(clase) == QLatin1String("TTipoICA") ? QStringLiteral("Ica") : QStringLiteral("CREE");
        abrir(QLatin1String(clase));
        const QString tabla = form->descriptor().tabla;
        const int antes = filas(tabla);
        form->btnListaClick();
        ASSERT_TRUE(form->DBNavigator()->btnClick(N::Insert));
        escribir(form->EdCampo1(), QStringLiteral("T1"));
        EXPECT_FALSE(form->DBNavigator()->btnClick(N::Post));
        EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("Debe asignar la Actividad del Tipo de ") + nombre));
        escribir(edit("DBActividad"), QStringLiteral("COMERCIO"));
        EXPECT_FALSE(form->DBNavigator()->btnClick(N::Post));
        EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning,
                                           QStringLiteral("Debe asignar el Valor del Porcentaje al Tipo de ") + nombre));
        escribir(edit("DbPorcentaje"), QStringLiteral("100.01"));
        EXPECT_FALSE(form->DBNavigator()->btnClick(N::Post));
        EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("Debe asignar un Porcentaje de ") + nombre +
                                                                       QStringLiteral(" válido")));
        escribir(edit("DbPorcentaje"), QStringLiteral("100"));
        escribir(edit("EdCtaVent"), QStringLiteral("999"));
        EXPECT_FALSE(form->DBNavigator()->btnClick(N::Post));
        EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("cuenta No existe")));
        EXPECT_EQ(filas(tabla), antes);
        // Saved without a purchases account: written, and still listed after the insert.
        escribir(edit("EdCtaVent"), QStringLiteral("110505.01"));
        form->DBNavigator()->btnClick(N::Post);
        EXPECT_EQ(filas(tabla), antes + 1);
        EXPECT_EQ(ds().state(), db::DataSetState::Browse);
        EXPECT_TRUE(ds().locate(form->descriptor().campoCodigo, QStringLiteral("T1")));
        EXPECT_EQ(edit("EdCtaVent")->text(), QStringLiteral("110505.01"));
    }
}

TEST_F(MaestrasPequenas, FeeRangesCheckOnlyANewLowerBoundAndGiveTheFee)
{
    abrir(QStringLiteral("TImporte"));
    form->btnListaClick();
    auto nuevo = [this](const char* ini, const char* fin, const char* fee) {
        dialogs().clear();
        EXPECT_TRUE(form->DBNavigator()->btnClick(N::Insert));
        escribir(form->EdCampo1(), QLatin1String(ini));
        escribir(edit("DBRangoFin"), QLatin1String(fin));
        escribir(edit("DBComision"), QLatin1String(fee));
        form->DBNavigator()->btnClick(N::Post);
        const bool ok = ds().state() == db::DataSetState::Browse && dialogs().texts(dialogs::Kind::Warning).isEmpty();
        if (ds().state() != db::DataSetState::Browse)
            form->DBNavigator()->btnClick(N::Cancel);
        return ok;
    };
    EXPECT_TRUE(nuevo("100", "200", "5"));
    EXPECT_TRUE(nuevo("300", "400", "7"));
    EXPECT_FALSE(nuevo("200", "250", "1"));
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning,
                                       QStringLiteral("El Rango Inicial ya Existe en Algunos de los Rangos Insertados!!!")));
    EXPECT_TRUE(nuevo("201", "250", "1"));
    EXPECT_TRUE(nuevo("50", "500", "1"));
    EXPECT_EQ(filas(QStringLiteral("IMPORTE")), 4);

    // An edit that overlaps is kept.
    form->EdBuscar()->setText(QStringLiteral("*"));
    form->bbtnBuscarClick();
    ASSERT_TRUE(ds().locate(QStringLiteral("RANGOINI"), 300));
    ASSERT_TRUE(form->DBNavigator()->btnClick(N::Edit));
    escribir(form->EdCampo1(), QStringLiteral("150"));
    form->DBNavigator()->btnClick(N::Post);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM IMPORTE WHERE RANGOINI = 150")).toInt(), 1);

    // A search for a value lists the ranges that contain it.
    form->EdBuscar()->setText(QStringLiteral("160"));
    form->bbtnBuscarClick();
    EXPECT_EQ(ds().recordCount(), 3);

    EXPECT_DOUBLE_EQ(sales::ImporteDeRango(2, true, 300000), 6000);
    EXPECT_DOUBLE_EQ(sales::ImporteDeRango(2, false, 300000), 2);
    EXPECT_DOUBLE_EQ(sales::ImporteGiro(60).value_or(-1), 1);   // 50-500
    EXPECT_DOUBLE_EQ(sales::ImporteGiro(120).value_or(-1), 1);  // 50-500 comes first
    EXPECT_FALSE(sales::ImporteGiro(600).has_value());
}

TEST_F(MaestrasPequenas, FeeAmountsShowThousandsOutsideTheirBoxAndSystemCodesAreSkipped)
{
    abrir(QStringLiteral("TImporte"));
    form->btnListaClick();
    ASSERT_TRUE(form->DBNavigator()->btnClick(N::Insert));
    escribir(form->EdCampo1(), QStringLiteral("1000"));
    escribir(edit("DBRangoFin"), QStringLiteral("2500000.5"));
    escribir(edit("DBComision"), QStringLiteral("12"));
    EXPECT_EQ(edit("DBRangoFin")->text(), QStringLiteral("2,500,000.50"));
    edit("DBRangoFin")->setFocus();
    processEvents();
    EXPECT_EQ(edit("DBRangoFin")->text(), QStringLiteral("2500000.50"));
    form->DBNavigator()->btnClick(N::Post);
    EXPECT_TRUE(dialogs().noMessages()) << dialogs().dump().toStdString();
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT RANGOFIN FROM IMPORTE WHERE RANGOINI = 1000")).toDouble(), 2500000.5);
    EXPECT_EQ(edit("DBComision")->text(), QStringLiteral("12.00"));

    // Entering the code of the system city moves on to its name; another city keeps the code box.
    for (const char* clase : {"TCiudane", "TPais"}) {
        SCOPED_TRACE(clase);
        abrir(QLatin1String(clase));
        if (form->vistaGrid())
            form->btnListaClick();
        const QString sistema = QLatin1String(std::string_view(clase) == "TPais" ? "CO" : "00");
        ASSERT_TRUE(ds().locate(form->descriptor().campoCodigo, sistema));
        ASSERT_TRUE(form->DBNavigator()->btnClick(N::Edit));
        form->EdCampo1()->setFocus();
        processEvents();
        processEvents();
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->objectName(),
                  std::string_view(clase) == "TPais" ? QStringLiteral("EdCODEXOGENA") : QStringLiteral("DBDescripcion"));
        form->DBNavigator()->btnClick(N::Cancel);
    }
}
