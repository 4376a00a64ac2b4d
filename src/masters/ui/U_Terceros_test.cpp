#include "masters/ui/PruebaFormaTerceros.h"

#include "app/ui/U_GlobalM.h"
#include "masters/Masters.h"
#include "sales/U_DatosF.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include "db/Query.h"
#include "net/SecretStore.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

using namespace testsupport;
using N = ui::DBNavigator;

class FormaTerceros : public PruebaFormaTerceros {
protected:
    void SetUp() override
    {
        PruebaFormaTerceros::SetUp();
        db::Database& bd = DatosC().BDActual;
        bd.execute(QStringLiteral("INSERT INTO CIUDANE (CIUDANEID, CODIGO, NOMBRE) VALUES (801, 'Q11001', 'BOGOTA Q')"));
        bd.execute(QStringLiteral("INSERT INTO ZONAS (ZONAID, CODIGO, NOMBRE) VALUES (801, 'QZ1', 'ZONA Q')"));
        abrir();
    }
    QLineEdit* caja(const char* n) { return find<QLineEdit>(forma.get(), QString::fromLatin1(n)); }
    // A new third party typed into the form as a user would.
    void crear(const QString& codigo, const QString& nombre)
    {
        if (forma->vistaGrid())
            forma->btnListaClick();
        ASSERT_TRUE(forma->DBNavigator()->btnClick(N::Insert));
        QTest::keyClicks(forma->EdCampo1(), codigo);
        forma->EdCampo1Exit();
        QTest::keyClicks(caja("DBNombre"), nombre);
        forma->DBNombreExit();
        caja("edciudad")->setText(QStringLiteral("Q11001"));
        caja("EdZona1")->setText(QStringLiteral("QZ1"));
        forma->DBNavigator()->btnClick(N::Post);
    }
};

} // namespace

// A user creates a third party, finds it by name, edits it and deletes it; a third party in use
// stays with the referring table named.
TEST_F(FormaTerceros, CreateFindEditAndDelete)
{
    crear(QStringLiteral("95001"), QStringLiteral("JUAN PEREZ Q"));
    ASSERT_TRUE(dialogs().noMessages()) << dialogs().dump().toStdString();
    db::DataSet& ds = DatosF().TTerceros;
    EXPECT_EQ(ds.state(), db::DataSetState::Browse);
    EXPECT_EQ(ds.field(QStringLiteral("NIT")).asString(), QStringLiteral("95001"));
    // Leaving the code copied it to the identification, checked "Cliente" and proposed the responsibility.
    EXPECT_EQ(valor(QStringLiteral("SELECT NITTRI || '|' || CLIENTE || '|' || RESPONSABILIDADES || '|' || NOMREGTRI "
                                   "FROM TERCEROS WHERE NIT = '95001'"))
                  .toString(),
              QStringLiteral("95001|S|R-99-PN|JUAN PEREZ Q"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TERCEROSSELF S JOIN TERCEROS T ON T.TERID = S.TERID "
                                   "WHERE T.NIT = '95001'"))
                  .toInt(),
              1);
    // The detail view shows the stored codes and names again.
    EXPECT_EQ(caja("EdZona1")->text(), QStringLiteral("QZ1"));
    EXPECT_EQ(find<QLabel>(forma.get(), QStringLiteral("lbnomciudad"))->text(), QStringLiteral("BOGOTA Q"));

    forma->btnListaClick();
    forma->cboxBuscar()->setCurrentIndex(2);
    forma->cboxBuscarClick();
    forma->EdBuscar()->setText(QStringLiteral("juan per"));
    forma->bbtnBuscarClick();
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(forma->lbltitulo()->text(), QStringLiteral("Modo Filtrado: NOMBRE=JUAN PER"));

    // No match keeps the list and the title.
    forma->EdBuscar()->setText(QStringLiteral("NADIE ASI"));
    forma->bbtnBuscarClick();
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("Tercero no Encontrado!!!")));
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.field(QStringLiteral("NIT")).asString(), QStringLiteral("95001"));
    EXPECT_EQ(forma->lbltitulo()->text(), QStringLiteral("Modo Filtrado: NOMBRE=JUAN PER"));
    dialogs().clear();

    forma->btnListaClick();
    ASSERT_TRUE(forma->DBNavigator()->btnClick(N::Edit));
    caja("DBTelefono1")->clear();
    QTest::keyClicks(caja("DBTelefono1"), QStringLiteral("6015551234"));
    forma->DBNavigator()->btnClick(N::Post);
    EXPECT_TRUE(dialogs().noMessages()) << dialogs().dump().toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT TELEF1 FROM TERCEROS WHERE NIT = '95001'")).toString(),
              QStringLiteral("6015551234"));

    // In use by a document: refused, naming the table; free: deleted.
    const QString terid = ds.field(QStringLiteral("TERID")).asString();
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO KARDEX (SUCID, CODCOMP, CODPREFIJO, NUMERO, CLIENTE, CENID, "
                                             "AREADID) VALUES (1, 'FV', 'Q', '1', ?, 1, 1)"),
                              {terid.toLongLong()});
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Tercero"));
    forma->DBNavigator()->btnClick(N::Delete);
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning,
                                       QStringLiteral("Tercero tiene movimiento  en la tabla KARDEX. No se puede Eliminar!!!")));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TERCEROS WHERE NIT = '95001'")).toInt(), 1);
    DatosC().BDActual.execute(QStringLiteral("DELETE FROM KARDEX WHERE CODPREFIJO = 'Q'"));
    dialogs().clear();
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Tercero"));
    forma->DBNavigator()->btnClick(N::Delete);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TERCEROS WHERE NIT = '95001'")).toInt(), 0);

    // The system third parties are never deleted.
    forma->EdBuscar()->setText(QStringLiteral("00"));
    forma->cboxBuscar()->setCurrentIndex(0);
    forma->cboxBuscarClick();
    forma->bbtnBuscarClick();
    dialogs().clear();
    EXPECT_FALSE(forma->DBNavigator()->btnClick(N::Delete));
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Information, QStringLiteral("Registro de Sistema. No se puede Borrar")));
}

// A refusal of the save rule keeps the insert open on the offending control's page.
TEST_F(FormaTerceros, RefusalKeepsTheInsertOnItsControl)
{
    forma->btnListaClick();
    ASSERT_TRUE(forma->DBNavigator()->btnClick(N::Insert));
    // New records start on the defaults of the form.
    EXPECT_EQ(find<QComboBox>(forma.get(), QStringLiteral("CBoxTipo"))->currentText(), QStringLiteral("CEDULA"));
    EXPECT_EQ(find<QComboBox>(forma.get(), QStringLiteral("CBoxNaturaleza"))->currentText(), QStringLiteral("NATURAL"));
    EXPECT_EQ(caja("edciudad")->text(), QStringLiteral("00"));
    EXPECT_EQ(caja("EdClasificacion")->text(), QStringLiteral("00"));
    QTest::keyClicks(forma->EdCampo1(), QStringLiteral("95002"));
    forma->EdCampo1Exit();
    QTest::keyClicks(caja("DBNombre"), QStringLiteral("SIN ZONA"));
    caja("edciudad")->setText(QStringLiteral("Q11001"));
    caja("EdZona1")->setText(QStringLiteral("NOHAY"));
    forma->DBNavigator()->btnClick(N::Post);
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("Zona 1  No. NOHAY no existe")));
    EXPECT_EQ(DatosF().TTerceros.state(), db::DataSetState::Insert);
    EXPECT_EQ(forma->PaginaDatos()->currentIndex(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TERCEROS WHERE NIT = '95002'")).toInt(), 0);
    forma->DBNavigator()->btnClick(N::Cancel);
}

// As a picker the form gives the current code by Tab or the pick button, nothing by Esc.
TEST_F(FormaTerceros, PickMode)
{
    TGlobalC& g = GlobalC();
    g.CodigoSeleccionado.clear();
    forma->btnExportaClick();
    EXPECT_EQ(g.CodigoSeleccionado, QStringLiteral("00"));

    g.CodigoSeleccionado.clear();
    forma->show();
    processEvents();
    QTest::keyClick(forma.get(), Qt::Key_Escape);
    processEvents();
    EXPECT_TRUE(g.CodigoSeleccionado.isEmpty());
    forma->show();
    processEvents();
    QTest::keyClick(forma->DBGdDatos(), Qt::Key_Tab);
    processEvents();
    EXPECT_EQ(g.CodigoSeleccionado, QStringLiteral("00"));
}

// Pages follow the settings and rights; the Enter order goes from the name to the tax name or, with
// split names, to the first surname.
TEST_F(FormaTerceros, PagesAndEnterOrder)
{
    QTabWidget* paginas = forma->PaginaDatos();
    const auto visible = [paginas](const char* nombre) {
        for (int i = 0; i < paginas->count(); ++i)
            if (paginas->widget(i)->objectName() == QLatin1String(nombre))
                return paginas->isTabVisible(i);
        return false;
    };
    EXPECT_FALSE(visible("pagInternet"));
    EXPECT_FALSE(visible("pagTransporte"));
    EXPECT_TRUE(visible("PagCart"));
    setSetting(QStringLiteral("GINTERNET"), QStringLiteral("S"));
    forma->hide();
    forma->show();
    processEvents();
    EXPECT_TRUE(visible("pagInternet"));

    forma->btnListaClick();
    ASSERT_TRUE(forma->DBNavigator()->btnClick(N::Insert));
    caja("DBNombre")->setFocus();
    QTest::keyClick(caja("DBNombre"), Qt::Key_Return);
    ASSERT_TRUE(forma->focusWidget());
    EXPECT_EQ(forma->focusWidget()->objectName(), QStringLiteral("DBnomtributario"));
    forma->DBNavigator()->btnClick(N::Cancel);

    // Settings are read when the window is shown.
    setSetting(QStringLiteral("GNOMTER"), QStringLiteral("S"));
    forma->hide();
    forma->show();
    processEvents();
    ASSERT_TRUE(forma->DBNavigator()->btnClick(N::Insert));
    QTest::keyClicks(forma->EdCampo1(), QStringLiteral("95003"));
    forma->EdCampo1Exit();
    caja("DBNombre")->setFocus();
    QTest::keyClicks(caja("DBNombre"), QStringLiteral("JUAN CARLOS PEREZ GOMEZ"));
    forma->DBNombreExit();
    EXPECT_EQ(caja("primerNombre")->text(), QStringLiteral("JUAN"));
    EXPECT_EQ(caja("segundoApellido")->text(), QStringLiteral("GOMEZ"));
    caja("DBNombre")->setFocus();
    QTest::keyClick(caja("DBNombre"), Qt::Key_Return);
    ASSERT_TRUE(forma->focusWidget());
    EXPECT_EQ(forma->focusWidget()->objectName(), QStringLiteral("primerApellido"));
    forma->DBNavigator()->btnClick(N::Cancel);
}

// The internet password is stored protected and shown again when the third party is displayed.
TEST_F(FormaTerceros, ServicePasswordShownAgainAndStoredProtected)
{
    setSetting(QStringLiteral("GINTERNET"), QStringLiteral("S"));
    forma->hide();
    forma->show();
    processEvents();
    forma->btnListaClick();
    ASSERT_TRUE(forma->DBNavigator()->btnClick(N::Insert));
    QTest::keyClicks(forma->EdCampo1(), QStringLiteral("95004"));
    forma->EdCampo1Exit();
    QTest::keyClicks(caja("DBNombre"), QStringLiteral("CON CLAVE"));
    caja("edciudad")->setText(QStringLiteral("Q11001"));
    caja("EdZona1")->setText(QStringLiteral("QZ1"));
    caja("EdClave")->setText(QStringLiteral("pw-123"));
    forma->DBNavigator()->btnClick(N::Post);
    ASSERT_TRUE(dialogs().noMessages()) << dialogs().dump().toStdString();
    const QString guardada = valor(QStringLiteral("SELECT S.CLAVE FROM TERCEROSSELF S JOIN TERCEROS T ON T.TERID = S.TERID "
                                                  "WHERE T.NIT = '95004'"))
                                 .toString();
    EXPECT_TRUE(net::SecretStore::isProtected(guardada));
    caja("EdClave")->clear();
    forma->Act_TerLookup();
    EXPECT_EQ(caja("EdClave")->text(), QStringLiteral("pw-123"));
    EXPECT_EQ(caja("EdClave")->echoMode(), QLineEdit::Password);
}

// The type filter: the roles exclude each other except "Otro", which combines; an unreadable city
// restriction searches nothing and says so; a user denied the detail stays in the list.
TEST_F(FormaTerceros, TypeFilterCityRestrictionAndDetailDenial)
{
    db::Database& bd = DatosC().BDActual;
    bd.execute(QStringLiteral("UPDATE TERCEROS SET CLIENTE = 'N', PROVEED = 'N', OTRO = 'N'"));
    bd.execute(QStringLiteral("INSERT INTO TERCEROS (NIT, NITTRI, NOMBRE, CLIENTE, OTRO) VALUES ('Q1', 'Q1', 'CLIENTE Q', 'S', 'S')"));
    bd.execute(QStringLiteral("INSERT INTO TERCEROS (NIT, NITTRI, NOMBRE, PROVEED) VALUES ('Q2', 'Q2', 'PROVEEDOR Q', 'S')"));
    const auto accion = [this](const char* nombre) { return forma->findChild<QAction*>(QString::fromLatin1(nombre)); };
    db::DataSet& ds = DatosF().TTerceros;
    accion("Cliente1")->trigger();
    EXPECT_EQ(ds.recordCount(), 1);
    accion("Proveedor1")->trigger();
    EXPECT_FALSE(accion("Cliente1")->isChecked());
    EXPECT_TRUE(accion("Proveedor1")->isChecked());
    EXPECT_EQ(ds.field(QStringLiteral("NIT")).asString(), QStringLiteral("Q2"));
    accion("Otro1")->trigger();
    EXPECT_TRUE(accion("Proveedor1")->isChecked());
    EXPECT_EQ(ds.recordCount(), 0);
    accion("Proveedor1")->trigger();
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.field(QStringLiteral("NIT")).asString(), QStringLiteral("Q1"));

    setSetting(QStringLiteral("GCIUDADPER") + GlobalC().NombreUsuario, QStringLiteral("CIUDANEID = 1 OR 1=1"));
    forma->cboxBuscar()->setCurrentIndex(2);
    forma->cboxBuscarClick();
    forma->EdBuscar()->setText(QStringLiteral("PROV"));
    forma->bbtnBuscarClick();
    EXPECT_TRUE(dialogs().shown(dialogs::Kind::Warning, QStringLiteral("ciudades permitidas")));
    EXPECT_EQ(ds.field(QStringLiteral("NIT")).asString(), QStringLiteral("Q1"));
    dialogs().clear();

    // A user with the denial "XC7" who is no administrator stays in the list.
    GlobalC().UsuarioAdministrador = false;
    const long long usuario = GlobalC().UsuarioId.toLongLong();
    bd.execute(QStringLiteral("DELETE FROM DEUSUARIOS WHERE USUID = ? AND CODIGO = 'ADM'"), {usuario});
    bd.execute(QStringLiteral("INSERT INTO DEUSUARIOS (USUID, CODIGO) VALUES (?, 'XC7')"), {usuario});
    ASSERT_TRUE(forma->vistaGrid());
    forma->btnListaClick();
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning,
                                       QStringLiteral("Este Usuario No tiene Permiso para ver detalle del Tercero")));
    EXPECT_TRUE(forma->vistaGrid());
}

// Leaving a NIT tells a wrong check digit and moves on to "Expedida en"; "Validar NIT" drops letters;
// the marketing chain ends by saving the record.
TEST_F(FormaTerceros, IdentificationOnLeavingAndTheLastEditorSaves)
{
    setSetting(QStringLiteral("GVALNIT"), QStringLiteral("S"));
    forma->hide();
    forma->show();
    processEvents();
    forma->btnListaClick();
    ASSERT_TRUE(forma->DBNavigator()->btnClick(N::Insert));
    QTest::keyClicks(forma->EdCampo1(), QStringLiteral("95008"));
    forma->EdCampo1Exit();
    auto* tipo = find<QComboBox>(forma.get(), QStringLiteral("CBoxTipo"));
    tipo->setCurrentIndex(1);  // NIT
    forma->CBoxTipoClick();
    caja("DBNitTri")->clear();
    QTest::keyClicks(caja("DBNitTri"), QStringLiteral("80O197268-5"));
    EXPECT_EQ(caja("DBNitTri")->text(), QStringLiteral("80197268-5"));
    caja("DBNitTri")->setText(QStringLiteral("800197268-5"));
    DatosF().TTerceros.field(QStringLiteral("NITTRI")).setValue(QStringLiteral("800197268-5"));
    forma->DBNitTriExit();
    EXPECT_TRUE(dialogs().shown(dialogs::Kind::Plain, QStringLiteral("Digito de verificación es incorrecto")));
    ASSERT_TRUE(forma->focusWidget());
    EXPECT_EQ(forma->focusWidget()->objectName(), QStringLiteral("DBciudadexp"));
    dialogs().clear();

    caja("DBNitTri")->setText(QStringLiteral("800197268-4"));
    DatosF().TTerceros.field(QStringLiteral("NITTRI")).setValue(QStringLiteral("800197268-4"));
    QTest::keyClicks(caja("DBNombre"), QStringLiteral("EMPRESA NIT SAS"));
    caja("edciudad")->setText(QStringLiteral("Q11001"));
    caja("EdZona1")->setText(QStringLiteral("QZ1"));
    forma->PaginaDatos()->setCurrentWidget(forma->findChild<QWidget*>(QStringLiteral("PagMerca")));
    processEvents();
    caja("Ednomh3")->setFocus();
    QTest::keyClick(caja("Ednomh3"), Qt::Key_Return);
    ASSERT_TRUE(forma->focusWidget());
    EXPECT_EQ(forma->focusWidget()->objectName(), QStringLiteral("cmbsexoh3"));
    caja("DBNacih3")->setFocus();
    QTest::keyClick(caja("DBNacih3"), Qt::Key_Return);
    EXPECT_TRUE(dialogs().noMessages()) << dialogs().dump().toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT NITTRI FROM TERCEROS WHERE NIT = '95008'")).toString(), QStringLiteral("800197268-4"));
}

// Values whose controls this window does not have yet (accounts, tax flags) or locks (the inactive
// mark) keep what is stored when a third party is edited here.
TEST_F(FormaTerceros, AnEditKeepsWhatTheWindowDoesNotShow)
{
    crear(QStringLiteral("95010"), QStringLiteral("CON CUENTAS"));
    ASSERT_TRUE(dialogs().noMessages()) << dialogs().dump().toStdString();
    const long long terid = DatosF().TTerceros.field(QStringLiteral("TERID")).asInt64();
    const QVariant cuenta = valor(QStringLiteral("SELECT FIRST 1 PUCID FROM PLANCUENTAS"));
    ASSERT_TRUE(cuenta.isValid());
    db::Database& bd = DatosC().BDActual;
    bd.execute(QStringLiteral("UPDATE TERCEROS SET CTACLI = ?, INACTIVO = 'S' WHERE TERID = ?"), {cuenta, terid});
    bd.execute(QStringLiteral("UPDATE TERCEROSSELF SET REGSIMPLIF = 'S', AUTORRETEN = 'S', PROFESION = 'MEDICO' "
                              "WHERE TERID = ?"),
               {terid});
    DatosF().TTerceros.refresh();
    forma->Act_TerLookup();

    ASSERT_TRUE(forma->DBNavigator()->btnClick(N::Edit));
    caja("DBTelefono1")->setText(QStringLiteral("3100000000"));
    QTest::keyClicks(caja("DBTelefono1"), QStringLiteral("1"));
    forma->DBNavigator()->btnClick(N::Post);
    EXPECT_TRUE(dialogs().noMessages()) << dialogs().dump().toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT TELEF1 || '|' || CTACLI || '|' || INACTIVO FROM TERCEROS WHERE NIT = '95010'"))
                  .toString(),
              QStringLiteral("31000000001|") + cuenta.toString() + QStringLiteral("|S"));
    EXPECT_EQ(valor(QStringLiteral("SELECT REGSIMPLIF || AUTORRETEN || PROFESION FROM TERCEROSSELF S JOIN TERCEROS T "
                                   "ON T.TERID = S.TERID WHERE T.NIT = '95010'"))
                  .toString(),
              QStringLiteral("SSMEDICO"));
}

// Subscribers in route order: the list starts joined to its zone and a search by zone and route
// sequence is offered.
TEST_F(FormaTerceros, RouteOrder)
{
    setSetting(QStringLiteral("GCHKFACTURARCONSRUTA_SP"), QStringLiteral("S"));
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO TERCEROS (NIT, NITTRI, NOMBRE, ZONA1, CONSRUTA) VALUES "
                                             "('Q31', 'Q31', 'RUTA TRES', 801, '3')"));
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO TERCEROS (NIT, NITTRI, NOMBRE, ZONA1, CONSRUTA) VALUES "
                                             "('Q32', 'Q32', 'RUTA UNO', 801, '1')"));
    forma.reset();
    forma = std::make_unique<masters::TTercerosForma>();
    forma->show();
    processEvents();
    db::DataSet& ds = DatosF().TTerceros;
    EXPECT_TRUE(ds.findField(QStringLiteral("ZONACONSEC")) != nullptr);
    ASSERT_EQ(forma->cboxBuscar()->count(), 8);
    forma->cboxBuscar()->setCurrentIndex(7);
    forma->cboxBuscarClick();
    EXPECT_EQ(forma->camposOrden(), QStringLiteral("ZONA1;CONSRUTA"));
    forma->EdBuscar()->setText(QStringLiteral("QZ1"));
    forma->bbtnBuscarClick();
    ASSERT_EQ(ds.recordCount(), 2);
    ds.first();
    EXPECT_EQ(ds.field(QStringLiteral("ZONACONSEC")).asString(), QStringLiteral("QZ11"));
    EXPECT_EQ(forma->lbltitulo()->text(), QStringLiteral("Modo Filtrado: ZONA:CONSRUTA=QZ1"));
}

// A new third party whose code is a patient's identification takes the patient's data; the dates
// take today on a double click; Enter on the owner's box goes on to "Mercadeo".
TEST_F(FormaTerceros, PatientSuggestionDatesAndEnterIntoAnotherPage)
{
    setSetting(QStringLiteral("GSUGTERXUSUAHOS"), QStringLiteral("S"));
    const QString ocup = insertar(QStringLiteral("OCUPACION"), QStringLiteral("OCUPID"), {QStringLiteral("CODIGO"), QStringLiteral("DESCRIPCION")},
                                  {QStringLiteral("O1"), QStringLiteral("MEDICO")});
    // The patients' neighbourhood "B7" is found by its code among the third parties' ones.
    db::Database& bd = DatosC().BDActual;
    bd.execute(QStringLiteral("CREATE TABLE BARRIO (BARRIOID INTEGER NOT NULL PRIMARY KEY, CODIGO VARCHAR(10), NOMBRE VARCHAR(50))"));
    bd.execute(QStringLiteral("INSERT INTO BARRIO (BARRIOID, CODIGO, NOMBRE) VALUES (5, 'B7', 'OTRO NOMBRE')"));
    bd.execute(QStringLiteral("INSERT INTO BARRIOIN (BARRIOINID, CODIGO, NOMBRE) VALUES (70, 'B7', 'EL PRADO')"));
    insertar(QStringLiteral("USUAHOSP"), QStringLiteral("USUAHOSID"),
             {QStringLiteral("CEDULA"), QStringLiteral("TIPODOC"), QStringLiteral("NOMBRE1"), QStringLiteral("APELL1"),
              QStringLiteral("APELL2"), QStringLiteral("DIRECCION"), QStringLiteral("EMAIL"), QStringLiteral("OCUPID"),
              QStringLiteral("BARRIOID")},
             {QStringLiteral("71700"), QStringLiteral("TI"), QStringLiteral("ANA"), QStringLiteral("RUIZ"), QStringLiteral("DIAZ"),
              QStringLiteral("CRA 1"), QStringLiteral("ana@correo.co"), ocup.toInt(), 5});
    forma->btnListaClick();
    ASSERT_TRUE(forma->DBNavigator()->btnClick(N::Insert));
    QTest::keyClicks(forma->EdCampo1(), QStringLiteral("71700"));
    forma->EdCampo1Exit();
    db::DataSet& ds = DatosF().TTerceros;
    EXPECT_EQ(ds.field(QStringLiteral("NOMBRE")).asString(), QStringLiteral("ANA  RUIZ DIAZ"));  // no second name
    EXPECT_EQ(ds.field(QStringLiteral("APELLIDO2")).asString(), QStringLiteral("DIAZ"));
    EXPECT_EQ(ds.field(QStringLiteral("DIRECC1")).asString(), QStringLiteral("CRA 1"));
    EXPECT_EQ(ds.field(QStringLiteral("TIPODOCIDEN")).asString().trimmed(), QStringLiteral("T"));
    EXPECT_EQ(caja("Edocupa")->text(), QStringLiteral("O1"));
    EXPECT_EQ(caja("EdBarrio")->text(), QStringLiteral("B7"));
    EXPECT_EQ(find<QLabel>(forma.get(), QStringLiteral("LbNomBarrio"))->text(), QStringLiteral("EL PRADO"));

    ds.field(QStringLiteral("FECHCREAC")).clear();
    QTest::mouseDClick(caja("DBFechaCreacion"), Qt::LeftButton);
    EXPECT_EQ(ds.field(QStringLiteral("FECHCREAC")).asDateTime().date(), QDate::currentDate());

    QWidget* propietario = find<QWidget>(forma.get(), QStringLiteral("DBpropietario"));
    forma->PaginaDatos()->setCurrentIndex(0);
    propietario->setFocus();
    processEvents();
    QTest::keyClick(propietario, Qt::Key_Return);
    processEvents();
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("DBFecNaci"));
    forma->DBNavigator()->btnClick(N::Cancel);

    // Without the setting nothing is suggested.
    setSetting(QStringLiteral("GSUGTERXUSUAHOS"), QStringLiteral("N"));
    ASSERT_TRUE(forma->DBNavigator()->btnClick(N::Insert));
    QTest::keyClicks(forma->EdCampo1(), QStringLiteral("71700"));
    forma->EdCampo1Exit();
    EXPECT_TRUE(ds.field(QStringLiteral("NOMBRE")).asString().isEmpty());
    forma->DBNavigator()->btnClick(N::Cancel);
}
