#include "masters/ui/PruebaFormaTerceros.h"
#include "masters/ui/U_TercerosDialogos.h"

#include "app/ui/U_GlobalM.h"
#include "masters/Masters.h"
#include "masters/datosi/U_DatosI.h"
#include "sales/U_DatosF.h"
#include "sales/U_DatosF_Terceros.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include "db/Query.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

using namespace testsupport;
using N = ui::DBNavigator;
using dialogs::Kind;

// The tabs, lists, code fields, commands and dialogs the third-party window gained.
class TercerosCompleta : public PruebaFormaTerceros {
protected:
    void SetUp() override
    {
        PruebaFormaTerceros::SetUp();
        db::Database& bd = DatosC().BDActual;
        bd.execute(QStringLiteral("INSERT INTO CIUDANE (CIUDANEID, CODIGO, NOMBRE) VALUES (901, 'R11001', 'BOGOTA R')"));
        bd.execute(QStringLiteral("INSERT INTO ZONAS (ZONAID, CODIGO, NOMBRE) VALUES (901, 'RZ1', 'ZONA R')"));
        bd.execute(QStringLiteral("INSERT INTO PLANCUENTAS (PUCID, CODIGO, NOMBRE) VALUES (901, '139905.77', 'CLIENTES R')"));
        bd.execute(QStringLiteral("INSERT INTO TIPOICA2 (TIPOICA2ID, CODICA, ACTIVIDAD, PORCICA) VALUES (901, 'IR1', 'COMERCIO', 0.5)"));
        bd.execute(QStringLiteral("INSERT INTO LISTAPRECIO (LISTAPRECIOID, CODIGO, DESCRIPCION, MODULO) VALUES (901, 'LV', 'VENTAS R', 'F')"));
        bd.execute(QStringLiteral("INSERT INTO LISTAPRECIO (LISTAPRECIOID, CODIGO, DESCRIPCION, MODULO) VALUES (902, 'LC', 'COMPRAS R', 'I')"));
        abrir();
    }
    template <class T>
    T* w(const char* n)
    {
        return find<T>(forma.get(), QString::fromLatin1(n));
    }
    QLineEdit* caja(const char* n) { return w<QLineEdit>(n); }
    void crear(const QString& codigo, const QString& nombre)
    {
        if (forma->vistaGrid())
            forma->btnListaClick();
        ASSERT_TRUE(forma->DBNavigator()->btnClick(N::Insert));
        QTest::keyClicks(forma->EdCampo1(), codigo);
        forma->EdCampo1Exit();
        QTest::keyClicks(caja("DBNombre"), nombre);
        forma->DBNombreExit();
        caja("edciudad")->setText(QStringLiteral("R11001"));
        caja("EdZona1")->setText(QStringLiteral("RZ1"));
        forma->DBNavigator()->btnClick(N::Post);
        ASSERT_EQ(DatosF().TTerceros.state(), db::DataSetState::Browse) << dialogs().dump().toStdString();
    }
    QString extension(const char* c, const QString& nit)
    {
        return valor(QStringLiteral("SELECT X.%1 FROM TERCEROSSELF X JOIN TERCEROS T ON T.TERID = X.TERID WHERE T.NIT = '%2'")
                         .arg(QLatin1String(c), nit))
            .toString()
            .trimmed();
    }
    QString tercero(const char* c, const QString& nit)
    {
        return valor(QStringLiteral("SELECT %1 FROM TERCEROS WHERE NIT = '%2'").arg(QLatin1String(c), nit)).toString().trimmed();
    }
    QAction* accion(const char* n) { return forma->findChild<QAction*>(QString::fromLatin1(n)); }
};

} // namespace

// The accounting tab keeps its accounts, flags, rates and codes; the regime boxes exclude each
// other while editing; an unknown account is refused by name; the record shows them again.
TEST_F(TercerosCompleta, AccountingTabInterlocksAndStorage)
{
    crear(QStringLiteral("29001"), QStringLiteral("TERCERO CONTABLE"));
    auto* paginas = w<QTabWidget>("PaginaDatos");
    EXPECT_EQ(paginas->widget(2)->objectName(), QStringLiteral("PagCont"));
    EXPECT_EQ(paginas->widget(paginas->count() - 1)->objectName(), QStringLiteral("tsSARLAFT"));

    ASSERT_TRUE(forma->DBNavigator()->btnClick(N::Edit));
    auto* simplif = w<QCheckBox>("ChkRegSimplif");
    auto* gran = w<QCheckBox>("ChkGranContri");
    auto* exento = w<QCheckBox>("ChkTerExento");
    gran->click();
    exento->click();
    EXPECT_FALSE(w<QComboBox>("CboxExento")->isHidden());
    simplif->click();
    EXPECT_FALSE(gran->isChecked());
    EXPECT_FALSE(exento->isChecked());
    EXPECT_TRUE(w<QComboBox>("CboxExento")->isHidden());
    gran->click();
    EXPECT_FALSE(simplif->isChecked());
    exento->click();
    w<QComboBox>("CboxExento")->setCurrentIndex(3);
    w<QComboBox>("CmbRegimen")->setCurrentIndex(2);
    // The subsidised class comes with its box.
    EXPECT_FALSE(w<QWidget>("PnClaseDeudor")->isEnabled());
    w<QCheckBox>("ChkTerTipConSub")->click();
    EXPECT_TRUE(w<QWidget>("PnClaseDeudor")->isEnabled());
    caja("EdClasDeudor")->setText(QStringLiteral("139905.77"));
    forma->DBNavigator()->btnClick(N::Post);
    EXPECT_TRUE(dialogs().shown(Kind::Warning, QStringLiteral("Debe parametrizar las Cuentas Contributivo y Subsidiado")));
    w<QCheckBox>("ChkTerTipConSub")->click();
    dialogs().clear();

    caja("Edctacli")->setText(QStringLiteral("999ZZ"));
    forma->DBNavigator()->btnClick(N::Post);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("La Cuenta 999ZZ no Existe!!")));
    EXPECT_EQ(DatosF().TTerceros.state(), db::DataSetState::Edit);
    dialogs().clear();
    caja("Edctacli")->setText(QStringLiteral("139905.77"));
    caja("EdCodica")->setText(QStringLiteral("IR1"));
    caja("EdPorcRIvaC")->setText(QStringLiteral("15"));
    emit caja("EdPorcRIvaC")->editingFinished();
    // The public-sector data; the participation is the purchase withholding rate.
    QTest::keyClicks(caja("DBCODIGOREGIONAL"), QStringLiteral("rg-7"));
    EXPECT_EQ(caja("DBCODIGOREGIONAL")->text(), QStringLiteral("RG-7"));
    QTest::keyClicks(caja("EdCodRecip"), QStringLiteral("ENT01"));
    caja("DBPorcRecip")->setText(QStringLiteral("4.5"));
    emit caja("DBPorcRecip")->editingFinished();
    caja("EdPorcRetVen")->setText(QStringLiteral("2.5"));
    forma->DBNavigator()->btnClick(N::Post);
    ASSERT_EQ(DatosF().TTerceros.state(), db::DataSetState::Browse) << dialogs().dump().toStdString();
    EXPECT_EQ(tercero("CODIGOREGIONAL", QStringLiteral("29001")), QStringLiteral("RG-7"));
    EXPECT_EQ(tercero("CODRECIP", QStringLiteral("29001")), QStringLiteral("ENT01"));
    EXPECT_DOUBLE_EQ(tercero("PORCRECIP", QStringLiteral("29001")).toDouble(), 4.5);
    EXPECT_DOUBLE_EQ(caja("EdPorcRet")->text().toDouble(), 4.5);

    const QString nit = QStringLiteral("29001");
    EXPECT_EQ(extension("GRANCONTRI", nit), QStringLiteral("S"));
    EXPECT_EQ(extension("REGSIMPLIF", nit), QStringLiteral("N"));
    EXPECT_EQ(extension("TEREXENTO", nit), QStringLiteral("S"));
    EXPECT_EQ(extension("DESCRIPRENTA", nit), QStringLiteral("3"));
    EXPECT_EQ(extension("REGIMEN", nit), QStringLiteral("2"));
    EXPECT_EQ(tercero("CTACLI", nit), QStringLiteral("901"));
    EXPECT_EQ(tercero("CTACLASDEUDOR", nit), QStringLiteral("901"));
    EXPECT_EQ(tercero("PORCRICAV", nit), QStringLiteral("901"));
    EXPECT_TRUE(tercero("PORCRIVAC", nit).isEmpty());  // a large taxpayer carries no VAT withholding on purchases
    EXPECT_DOUBLE_EQ(tercero("PORCRETVEN", nit).toDouble(), 2.5);

    // Shown again after a move.
    forma->Act_TerLookup();
    EXPECT_EQ(caja("Edctacli")->text(), QStringLiteral("139905.77"));
    EXPECT_EQ(w<QLabel>("LbNomctacli")->text(), QStringLiteral("CLIENTES R"));
    EXPECT_EQ(caja("EdCodica")->text(), QStringLiteral("IR1"));
    EXPECT_TRUE(gran->isChecked());
    EXPECT_EQ(w<QComboBox>("CboxExento")->currentIndex(), 3);
    EXPECT_EQ(w<QComboBox>("CmbRegimen")->currentIndex(), 2);
}

// Price lists are checked and written on leaving; the lists of the other tabs store their codes;
// the SARLAFT tab's values reach the extension row.
TEST_F(TercerosCompleta, PriceListsListsAndSarlaft)
{
    crear(QStringLiteral("29002"), QStringLiteral("TERCERO LISTAS"));
    ASSERT_TRUE(forma->DBNavigator()->btnClick(N::Edit));
    caja("EdListaPre")->setText(QStringLiteral("LC"));
    forma->EdListaPreExit(false);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("¡Lista de Precios de ventas no existe!")));
    EXPECT_TRUE(caja("EdListaPre")->text().isEmpty());
    dialogs().clear();
    caja("EdListaPre")->setText(QStringLiteral(" LV "));
    forma->EdListaPreExit(false);
    EXPECT_EQ(w<QLabel>("lblListaPrecios")->text(), QStringLiteral("VENTAS R"));
    caja("edListPreComp")->setText(QStringLiteral("LC"));
    forma->EdListaPreExit(true);
    w<QComboBox>("CmbDeudores")->setCurrentIndex(2);
    w<QComboBox>("cmbEstrato")->setCurrentIndex(0);
    w<QComboBox>("cmbSectorEco")->setCurrentIndex(0);
    w<QComboBox>("cmbTipoDocRLegal")->setCurrentIndex(4);
    emit w<QComboBox>("cmbTipoDocRLegal")->activated(4);
    w<QComboBox>("cmbMoneda")->setCurrentIndex(1);
    w<QComboBox>("cmbMessarlaft")->setCurrentIndex(0);
    w<QComboBox>("cmbViviendaPropio")->setCurrentIndex(1);
    caja("EdProfesionSarlaft")->setText(QStringLiteral("INGENIERA"));
    caja("EdIngMensual")->setText(QStringLiteral("2500000"));
    forma->DBNavigator()->btnClick(N::Post);
    ASSERT_EQ(DatosF().TTerceros.state(), db::DataSetState::Browse) << dialogs().dump().toStdString();

    const QString nit = QStringLiteral("29002");
    EXPECT_EQ(tercero("LISTAPRECIOID", nit), QStringLiteral("901"));
    EXPECT_EQ(tercero("LISTAPRECIOINV", nit), QStringLiteral("902"));
    EXPECT_EQ(tercero("CONCDEUDO", nit), QStringLiteral("2"));
    EXPECT_EQ(tercero("ESTRATO", nit), QStringLiteral("0"));
    EXPECT_EQ(tercero("SECTORECO", nit), QStringLiteral("0"));
    EXPECT_EQ(tercero("TIPODOCRLEGAL", nit), QStringLiteral("U"));
    EXPECT_EQ(extension("MONEDA", nit), QStringLiteral("Dolares"));
    EXPECT_EQ(extension("MESIF", nit), QStringLiteral("01"));
    EXPECT_EQ(extension("VIVIENDAPROPIA", nit), QStringLiteral("N"));
    EXPECT_EQ(extension("PROFESION", nit), QStringLiteral("INGENIERA"));
    EXPECT_DOUBLE_EQ(extension("INGMENSUALES", nit).toDouble(), 2500000);
    // The change audit names the lists by their codes.
    EXPECT_EQ(auditorias(QStringLiteral("Cambia Lista de Precios del Tercero:  de  a LV")), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Cambia Concepto Deudores del Tercero:  de  a Planes Adicionales de Salud")), 1);

    // An empty sales list clears it without a message.
    ASSERT_TRUE(forma->DBNavigator()->btnClick(N::Edit));
    caja("EdListaPre")->clear();
    forma->EdListaPreExit(false);
    forma->DBNavigator()->btnClick(N::Post);
    EXPECT_TRUE(tercero("LISTAPRECIOID", nit).isEmpty());
    forma->Act_TerLookup();
    EXPECT_EQ(caja("edListPreComp")->text(), QStringLiteral("LC"));
    EXPECT_EQ(w<QComboBox>("CmbDeudores")->currentIndex(), 2);
    EXPECT_EQ(w<QComboBox>("cmbMoneda")->currentIndex(), 1);
    EXPECT_EQ(caja("EdProfesionSarlaft")->text(), QStringLiteral("INGENIERA"));
}

// The popup carries the commands of this version; one without its right is refused; the seller
// entry follows the customer flag; the activation caption follows the stored flag.
TEST_F(TercerosCompleta, CommandEntriesByRightAndSetting)
{
    crear(QStringLiteral("29003"), QStringLiteral("TERCERO COMANDOS"));
    for (const char* n : {"Estadisticas1", "CuemtasdelTerceros1", "CuentasdelterceroTodaslasSucursales1", "ActivarTerceros1",
                          "HistorialActivacinInactivacin1", "EHistorialdeEntradas1", "EditarNombreTributario1", "Fiador2", "ClavedeVendedorTouch1",
                          "ReportesPersonalizados1", "HistorialCRM1", "VendedorenTerceroCliente1", "Sucursales1", "Familiares1",
                          "EPresupuestodeVentas1", "LecturadeServicios1"})
        EXPECT_NE(accion(n), nullptr) << n;
    // Forms of later versions stay out of the menu.
    for (const char* n : {"FacturacinAutomtica1", "Recalcularcartera1", "mniVentasDetalladasporClienteVendedorArticulo1"})
        EXPECT_EQ(accion(n), nullptr) << n;
    EXPECT_NE(find<QPushButton>(forma.get(), QStringLiteral("BtnDatosAdicionales")), nullptr);

    forma->popMenuPopup();
    EXPECT_TRUE(accion("VendedorenTerceroCliente1")->isVisible());
    EXPECT_EQ(accion("ActivarTerceros1")->text(), QStringLiteral("Inactivar Tercero"));
    DatosC().BDActual.execute(QStringLiteral("UPDATE TERCEROS SET CLIENTE = 'N', INACTIVO = 'S' WHERE NIT = '29003'"));
    DatosF().TTerceros.refresh();
    forma->popMenuPopup();
    EXPECT_FALSE(accion("VendedorenTerceroCliente1")->isVisible());
    EXPECT_EQ(accion("ActivarTerceros1")->text(), QStringLiteral("Activar Tercero"));

    // A user without "D75" is refused the statistics.
    addUser(QStringLiteral("SINDER"), QString(), {QStringLiteral("106")});
    loginAs(QStringLiteral("SINDER"));
    GlobalC().UsuarioAdministrador = false;
    dialogs().clear();
    accion("Estadisticas1")->trigger();
    EXPECT_FALSE(dialogs().noMessages());
    EXPECT_EQ(forma->findChild<masters::TEstadisticasTerc*>(), nullptr);
}

// Reactivating after a permanent reason needs the administrator or a supervisor; the dialog writes
// the flag with its history and audit.
TEST_F(TercerosCompleta, ActivationNeedsASupervisorAfterAPermanentReason)
{
    crear(QStringLiteral("29004"), QStringLiteral("TERCERO INACTIVO"));
    DatosC().BDActual.execute(
        QStringLiteral("INSERT INTO MOTIVODEV (MOTIVODEVID, CODIGO, DESCRIPCION, PERMANENTE) VALUES (901, 'MP', 'CIERRE', 'S')"));
    const long long terid = DatosF().TTerceros.field(QStringLiteral("TERID")).asInt64();
    terceros::CambiarActivacion(terid, 901, QDate::currentDate(), true);
    DatosF().TTerceros.refresh();

    addUser(QStringLiteral("OPERA"), QString(), {QStringLiteral("102"), QStringLiteral("106")});
    loginAs(QStringLiteral("OPERA"));
    GlobalC().UsuarioAdministrador = false;
    dialogs().clear();
    // No supervisor service: refused.
    GlobalC().AutorizarOperacion = nullptr;
    forma->ActivarTerceros1Click();
    EXPECT_TRUE(dialogs().shownExactly(Kind::Information,
                                       QStringLiteral("No se puede Activar Tercero sin autorización del Administrador")));
    EXPECT_EQ(forma->findChild<masters::TConfMotivInacTer*>(), nullptr);

    // A supervisor refuses, then grants.
    bool concede = false;
    GlobalC().AutorizarOperacion = [&concede](const QString&, const QString&, const QString&, const QString&) { return concede; };
    forma->ActivarTerceros1Click();
    EXPECT_EQ(forma->findChild<masters::TConfMotivInacTer*>(), nullptr);
    concede = true;
    dialogs().answerConfirm(true, QStringLiteral("Desea Activar el Tercero"));
    onNextModal([](QWidget* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Activar Tercero"));
        find<QLineEdit>(d, QStringLiteral("EdMotivo"))->setText(QStringLiteral("MP"));
        find<QPushButton>(d, QStringLiteral("BtnAceptar"))->click();
    });
    forma->ActivarTerceros1Click();
    GlobalC().AutorizarOperacion = nullptr;
    EXPECT_TRUE(tercero("INACTIVO", QStringLiteral("29004")).isEmpty());
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM HISTOTERINAC WHERE TERID = %1 AND ACCION = 'Activar'").arg(terid)).toInt(), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Activar por MP a 29004")), 1);

    // The history lists both changes in order.
    loginAs(QStringLiteral("ADMIN"));
    GlobalC().UsuarioAdministrador = true;
    onNextModal([](QWidget* lista) { lista->close(); });
    accion("HistorialActivacinInactivacin1")->trigger();
    db::DataSet& h = DatosC().QGeneral;
    ASSERT_EQ(h.recordCount(), 2);
    h.first();
    EXPECT_EQ(h.field(QStringLiteral("ACCION")).asString().trimmed(), QStringLiteral("Inactivar"));
    EXPECT_EQ(h.field(QStringLiteral("DESCRIPCION")).asString().trimmed(), QStringLiteral("CIERRE"));
}

// The touch password: the stored one never reaches the dialog, "Mostrar" is the administrator's,
// a wrong old password changes nothing and a right one stores the new verifier.
TEST_F(TercerosCompleta, TouchPasswordDialog)
{
    crear(QStringLiteral("29005"), QStringLiteral("VENDEDOR TOUCH"));
    const long long terid = DatosF().TTerceros.field(QStringLiteral("TERID")).asInt64();
    masters::TClaveTouch d(forma.get());
    d.FormShow();
    auto* clave = find<QLineEdit>(&d, QStringLiteral("EdClave"));
    EXPECT_TRUE(clave->isEnabled());
    EXPECT_TRUE(find<QCheckBox>(&d, QStringLiteral("ChkMostrar"))->isEnabled());
    clave->setText(QStringLiteral("4321"));
    find<QCheckBox>(&d, QStringLiteral("ChkMostrar"))->click();
    EXPECT_EQ(clave->echoMode(), QLineEdit::Normal);
    d.BtnAceptarClick();
    EXPECT_TRUE(terceros::VerificarClaveTouch(terid, QStringLiteral("4321")));
    EXPECT_NE(tercero("CLAVETOUCH", QStringLiteral("29005")), QStringLiteral("4321"));
    EXPECT_EQ(auditorias(QStringLiteral("Modificación Clave Vendedor Touch a Tercero 29005")), 1);

    d.FormShow();
    EXPECT_FALSE(clave->isEnabled());
    EXPECT_TRUE(clave->text().isEmpty());
    d.CambiarContrasena();
    find<QLineEdit>(&d, QStringLiteral("EdClaveAnterior"))->setText(QStringLiteral("1111"));
    find<QLineEdit>(&d, QStringLiteral("EdClaveNueva"))->setText(QStringLiteral("5555"));
    find<QLineEdit>(&d, QStringLiteral("EdConfirmar"))->setText(QStringLiteral("5555"));
    d.BtnAceptarClick();
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral(" La Clave Anterior es Incorrecta !!! ")));
    EXPECT_TRUE(terceros::VerificarClaveTouch(terid, QStringLiteral("4321")));
    find<QLineEdit>(&d, QStringLiteral("EdClaveAnterior"))->setText(QStringLiteral("4321"));
    d.BtnAceptarClick();
    EXPECT_TRUE(terceros::VerificarClaveTouch(terid, QStringLiteral("5555")));

    loginAs(QStringLiteral("OTRO"));
    d.FormShow();
    EXPECT_FALSE(find<QCheckBox>(&d, QStringLiteral("ChkMostrar"))->isEnabled());
}

// The guarantor's dialog refuses missing data, makes the extension row and then updates it; the
// tax name dialog proposes a split and stores it.
TEST_F(TercerosCompleta, GuarantorAndTaxNameDialogs)
{
    crear(QStringLiteral("29006"), QStringLiteral("ANA MARIA PEREZ GOMEZ"));
    const long long terid = DatosF().TTerceros.field(QStringLiteral("TERID")).asInt64();
    DatosC().BDActual.execute(QStringLiteral("DELETE FROM TERCEROSSELF WHERE TERID = ?"), {terid});
    masters::TFiador f(forma.get());
    f.Terid = terid;
    f.FormShow();
    f.BtnAceptarClick();
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("¡Código del fiador Invalido!")));
    find<QLineEdit>(&f, QStringLiteral("EdNitFiador"))->setText(QStringLiteral("55"));
    find<QLineEdit>(&f, QStringLiteral("EdNomFiador"))->setText(QStringLiteral("FIADOR"));
    find<QLineEdit>(&f, QStringLiteral("EdDirFiador"))->setText(QStringLiteral("CALLE"));
    f.BtnAceptarClick();
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("¡Teléfono del fiador Invalido!")));
    find<QLineEdit>(&f, QStringLiteral("EdTelFiador"))->setText(QStringLiteral("123"));
    f.BtnAceptarClick();
    EXPECT_TRUE(dialogs().shownExactly(Kind::Information, QStringLiteral("¡Registro almacenado con existo!")));
    f.BtnAceptarClick();
    EXPECT_TRUE(dialogs().shownExactly(Kind::Information, QStringLiteral("¡Registro acutalizado con existo!")));
    EXPECT_EQ(extension("FIATEL", QStringLiteral("29006")), QStringLiteral("123"));

    DatosC().BDActual.execute(QStringLiteral("UPDATE TERCEROS SET NOMBRE1 = NULL, NOMBRE2 = NULL, APELLIDO1 = NULL, "
                                             "APELLIDO2 = NULL WHERE TERID = ?"),
                              {terid});
    masters::TNombresTer n(forma.get());
    n.FormShow();
    EXPECT_EQ(find<QLineEdit>(&n, QStringLiteral("EdNombre2"))->text(), QStringLiteral("MARIA"));
    EXPECT_EQ(find<QLineEdit>(&n, QStringLiteral("EdApellido2"))->text(), QStringLiteral("GOMEZ"));
    find<QLineEdit>(&n, QStringLiteral("EdNombre2"))->clear();
    n.BtnAceptarClick();
    EXPECT_EQ(tercero("NOMREGTRI", QStringLiteral("29006")), QStringLiteral("ANA  PEREZ GOMEZ"));
    EXPECT_EQ(tercero("APELLIDO1", QStringLiteral("29006")), QStringLiteral("PEREZ"));
}

// The CRM history: a path that cannot be opened, and a third party without calls.
TEST_F(TercerosCompleta, CrmHistory)
{
    crear(QStringLiteral("29007"), QStringLiteral("TERCERO CRM"));
    setSetting(QStringLiteral("GRUTACONTRATO"), QStringLiteral("/no/existe/contratos.fdb"));
    forma->HistorialCRM1Click();
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning,
                                       QStringLiteral("Debe Digitar Correctamente la Ruta Servidor:Ruta de la Base de contratos "
                                                      "en Configuración - Generales")));
    dialogs().clear();
    // The company database stands in for the contracts database.
    db::Database& bd = DatosC().BDActual;
    bd.execute(QStringLiteral("CREATE TABLE LLAMADAS (LLAMADAID INTEGER, NUMERO VARCHAR(10), FECHA TIMESTAMP, CLIENTE INTEGER)"));
    bd.execute(QStringLiteral("CREATE TABLE DELLAMADAS (DELLAMADAID INTEGER, LLAMADAID INTEGER, FECHA TIMESTAMP, HORAINI "
                              "VARCHAR(8), HORAFIN VARCHAR(8), SOLUCION VARCHAR(100), VISTOID INTEGER, TIPOEVENTOID INTEGER, "
                              "GRUPOID INTEGER, SOLUCIONA INTEGER, REASIGNADO INTEGER, CLASIFICACION INTEGER)"));
    bd.execute(QStringLiteral("CREATE TABLE VISTOS (VISTOID INTEGER, CODIGO VARCHAR(5), DESCRIPCION VARCHAR(40))"));
    bd.execute(QStringLiteral("CREATE TABLE TIPOEVENTOS (TIPOEVENTOID INTEGER, CODIGO VARCHAR(5), DESCRIPCION VARCHAR(40))"));
    bd.execute(QStringLiteral("CREATE TABLE GRUPO (GRUPOID INTEGER, CODIGO VARCHAR(5), DESCRIPCION VARCHAR(40))"));
    setSetting(QStringLiteral("GRUTACONTRATO"), companyPath());
    forma->HistorialCRM1Click();
    EXPECT_TRUE(dialogs().shownExactly(Kind::Information, QStringLiteral("El tercero no tiene asociado ningún CRM")));
    EXPECT_FALSE(DatosC().BDAnterior.isOpen());
}

// Exits that write at once: the cities' texts, an emptied occupation, the seller check; a table
// third party stops being a counter; credit terms and prompt-payment steps are stored.
TEST_F(TercerosCompleta, CodeFieldExitsAndCreditTerms)
{
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO CIUDANE (CIUDANEID, CODIGO, NOMBRE, DEPARTAMENTO) VALUES "
                                             "(902, 'R05001', 'MEDELLIN R', 'ANTIOQUIA R')"));
    DatosC().BDActual.execute(QStringLiteral("UPDATE CIUDANE SET DEPARTAMENTO = 'CUNDINAMARCA R' WHERE CIUDANEID = 901"));
    crear(QStringLiteral("29008"), QStringLiteral("TERCERO SALIDAS"));
    db::DataSet& ds = DatosF().TTerceros;
    setSetting(QStringLiteral("VALTERCVEND"), QStringLiteral("S"));
    setSetting(QStringLiteral("GMANPRONPAGO"), QStringLiteral("S"));
    forma->hide();
    forma->show();
    processEvents();
    ASSERT_TRUE(forma->DBNavigator()->btnClick(N::Edit));
    caja("edciudad")->setText(QStringLiteral("R11001"));
    emit caja("edciudad")->editingFinished();
    EXPECT_EQ(ds.field(QStringLiteral("CIUDAD")).asString(), QStringLiteral("BOGOTA R"));
    EXPECT_EQ(ds.field(QStringLiteral("DEPARTAMENTO")).asString(), QStringLiteral("CUNDINAMARCA R"));
    caja("EdCiudadLabora")->setText(QStringLiteral("R05001"));
    emit caja("EdCiudadLabora")->editingFinished();
    EXPECT_EQ(ds.field(QStringLiteral("DEPARTAMENTO")).asString(), QStringLiteral("ANTIOQUIA R"));
    EXPECT_EQ(caja("DBDep")->text(), QStringLiteral("ANTIOQUIA R"));  // shown beside the work city
    ds.field(QStringLiteral("OCUPID")).setValue(5);
    caja("Edocupa")->clear();
    emit caja("Edocupa")->editingFinished();
    EXPECT_TRUE(ds.field(QStringLiteral("OCUPID")).isNull());
    caja("EdVendedor1")->setText(QStringLiteral("29008"));
    emit caja("EdVendedor1")->editingFinished();
    EXPECT_TRUE(dialogs().shownExactly(Kind::Information, QStringLiteral("Tercero 29008 no es Tipo Vendedor!!!")));
    caja("EdVendedor1")->clear();
    dialogs().clear();

    ds.field(QStringLiteral("MOSTRADOR")).setValue(QStringLiteral("S"));
    w<QCheckBox>("DBChkMesa")->click();
    EXPECT_EQ(ds.field(QStringLiteral("MOSTRADOR")).asString(), QStringLiteral("N"));
    EXPECT_EQ(ds.field(QStringLiteral("MESA")).asString(), QStringLiteral("S"));

    // The prompt-payment boxes take one decimal point.
    QTest::keyClicks(caja("EdPorcPP1"), QStringLiteral("12.5.3x"));
    EXPECT_EQ(caja("EdPorcPP1")->text(), QStringLiteral("12.53"));
    caja("EdPlazoPP1")->setText(QStringLiteral("10"));
    caja("EdPlazoPP3")->setText(QStringLiteral("30"));
    caja("EdPorcPP3")->setText(QStringLiteral("1"));
    caja("Edplazo")->setText(QStringLiteral("45"));
    caja("DBMaxCrdias")->setText(QStringLiteral("8"));
    emit caja("DBMaxCrdias")->editingFinished();
    // Amounts are read back without their thousands separators and shown grouped.
    caja("DBMaxCrVen")->setText(QStringLiteral("1,500,000.5"));
    emit caja("DBMaxCrVen")->editingFinished();
    caja("EdBaseRetFteVta")->setText(QStringLiteral("27000"));
    emit caja("EdBaseRetFteVta")->editingFinished();
    forma->DBNavigator()->btnClick(N::Post);
    ASSERT_EQ(ds.state(), db::DataSetState::Browse) << dialogs().dump().toStdString();
    const QString nit = QStringLiteral("29008");
    EXPECT_EQ(ds.field(QStringLiteral("MAXCREDCXC")).asFloat(), 1500000.5);
    EXPECT_EQ(caja("DBMaxCrVen")->text(), QStringLiteral("1,500,000.50"));
    EXPECT_EQ(caja("EdBaseRetFteVta")->text(), QStringLiteral("27,000.00"));
    EXPECT_EQ(tercero("CIUDAD", nit), QStringLiteral("BOGOTA R"));
    EXPECT_EQ(tercero("MAXCREDDIAS", nit), QStringLiteral("8"));
    EXPECT_EQ(extension("MAXPLAZO", nit), QStringLiteral("45"));
    EXPECT_NEAR(extension("PORCPP1", nit).toDouble(), 12.53, 1e-9);
    EXPECT_EQ(extension("PLAZOPP1", nit), QStringLiteral("10"));
    EXPECT_TRUE(extension("PLAZOPP2", nit).isEmpty());
    EXPECT_EQ(extension("PLAZOPP3", nit), QStringLiteral("30"));

    // A user with a fixed zone cannot pick another.
    setSetting(QStringLiteral("GZONAFIJA"), QStringLiteral("S"));
    addUser(QStringLiteral("ZONAFIJA"), QString(), {QStringLiteral("102")});
    loginAs(QStringLiteral("ZONAFIJA"));
    GlobalC().UsuarioAdministrador = false;
    forma->hide();
    forma->show();
    processEvents();
    EXPECT_TRUE(caja("EdZona1")->isReadOnly());
    EXPECT_FALSE(w<QWidget>("btnEdZona1")->isEnabled());
}

// Statistics: nothing found and nothing stored says so; a posted sale is found and stored.
TEST_F(TercerosCompleta, StatisticsOfTheLastDocuments)
{
    crear(QStringLiteral("29009"), QStringLiteral("TERCERO ESTADISTICAS"));
    const long long terid = DatosF().TTerceros.field(QStringLiteral("TERID")).asInt64();
    GlobalC().SucursalActual = 1;
    masters::TEstadisticasTerc d(forma.get());
    d.FormShow();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Estadisticas del Cliente : 29009"));
    d.btnActualizarClick();
    EXPECT_TRUE(dialogs().shownExactly(Kind::Information, QStringLiteral("No hay datos por Actualizar")));
    EXPECT_TRUE(tercero("FECHULTVEN", QStringLiteral("29009")).isEmpty());
    dialogs().clear();
    insertar(QStringLiteral("KARDEX"), QStringLiteral("KARDEXID"),
             {QStringLiteral("SUCID"), QStringLiteral("CODCOMP"), QStringLiteral("CODPREFIJO"), QStringLiteral("NUMERO"),
              QStringLiteral("FECHA"), QStringLiteral("CLIENTE"), QStringLiteral("TOTAL"), QStringLiteral("FECASENTAD")},
             {1, QStringLiteral("FV"), QStringLiteral("01"), QStringLiteral("77"), QDateTime(QDate(2024, 5, 4), QTime(0, 0)),
              terid, 1234.5, QDateTime(QDate(2024, 5, 4), QTime(0, 0))});
    d.btnActualizarClick();
    EXPECT_TRUE(dialogs().shownExactly(Kind::Information, QStringLiteral("Proceso de Actualización de Estadísticas finalizado")));
    EXPECT_DOUBLE_EQ(tercero("VRULTVEN", QStringLiteral("29009")).toDouble(), 1234.5);
    EXPECT_EQ(tercero("NROULTVEN", QStringLiteral("29009")), QStringLiteral("0177"));
    EXPECT_EQ(find<QLabel>(&d, QStringLiteral("lblValorVen"))->text(), QStringLiteral("1,234.50"));
}

// Enter through the accounting tab follows the boxes: the exemption reason only for an exempt
// third party; the subsidised class only with both classes; the last SARLAFT city saves.
TEST_F(TercerosCompleta, EnterOrderOfTheAccountingTab)
{
    crear(QStringLiteral("29010"), QStringLiteral("TERCERO ENTER"));
    ASSERT_TRUE(forma->DBNavigator()->btnClick(N::Edit));
    auto* paginas = w<QTabWidget>("PaginaDatos");
    paginas->setCurrentWidget(w<QWidget>("PagCont"));
    const auto enter = [this](const char* desde) {
        QWidget* c = w<QWidget>(desde);
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Return);
        return forma->focusWidget() ? forma->focusWidget()->objectName() : QString();
    };
    EXPECT_EQ(enter("Edctacli"), QStringLiteral("Edctaretcli"));
    EXPECT_EQ(enter("ChkTerExento"), QStringLiteral("CmbRegimen"));
    w<QCheckBox>("ChkTerExento")->click();
    EXPECT_EQ(enter("ChkTerExento"), QStringLiteral("CboxExento"));
    EXPECT_EQ(enter("ChkTerTipConSub"), QStringLiteral("Edctapro"));
    w<QCheckBox>("ChkTerTipConSub")->click();
    EXPECT_EQ(enter("ChkTerTipConSub"), QStringLiteral("EdClasDeudorSub"));
    w<QCheckBox>("ChkTerTipConSub")->click();
    w<QCheckBox>("ChkTerExento")->click();
    paginas->setCurrentWidget(w<QWidget>("tsSARLAFT"));
    enter("EdCiuComercial");
    EXPECT_EQ(DatosF().TTerceros.state(), db::DataSetState::Browse) << dialogs().dump().toStdString();
}

// Enter that crosses into another tab goes to the first shown of the tabs the field names, in front;
// a tab hidden by a right is passed over. A chain of hidden fields leaves the focus where it is.
TEST_F(TercerosCompleta, EnterCrossesIntoTheShownTabs)
{
    crear(QStringLiteral("29012"), QStringLiteral("TERCERO PAGINAS"));
    ASSERT_TRUE(forma->DBNavigator()->btnClick(N::Edit));
    auto* paginas = w<QTabWidget>("PaginaDatos");
    const auto enter = [this, paginas](const char* desde) {
        QWidget* c = w<QWidget>(desde);
        for (int i = 0; i < paginas->count(); ++i)
            if (paginas->widget(i)->isAncestorOf(c))
                paginas->setCurrentIndex(i);
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Return);
        QWidget* f = forma->focusWidget();
        return f ? f->objectName() + QLatin1Char('@') + paginas->currentWidget()->objectName() : QString();
    };
    const auto mostrar = [paginas, this](const char* pagina, bool visible) {
        paginas->setTabVisible(paginas->indexOf(w<QWidget>(pagina)), visible);
    };
    paginas->setCurrentWidget(w<QWidget>("PagCont"));
    w<QWidget>("segundoNombre")->setFocus();
    QTest::keyClick(w<QWidget>("segundoNombre"), Qt::Key_Return);
    EXPECT_EQ(forma->focusWidget()->objectName(), QStringLiteral("Edctacli"));
    EXPECT_EQ(enter("EdEmpCelular"), QStringLiteral("EdNomEmpresa@Pagina2"));
    EXPECT_EQ(enter("EdNomEmpresa"), QStringLiteral("EdBanco@PagCart"));
    EXPECT_EQ(enter("CmbTipCue"), QStringLiteral("DBNumCue@PagCart"));
    EXPECT_EQ(enter("DBNumCue"), QStringLiteral("Edctacli@PagCont"));
    EXPECT_EQ(enter("EdBaseRetIvaVta"), QStringLiteral("EdVendedor1@PagFact"));
    EXPECT_EQ(enter("edListPreComp"), QStringLiteral("EdCobrador@PagCart"));
    EXPECT_EQ(enter("EdCiudadLabora"), QStringLiteral("DBDep@Pagina2"));
    EXPECT_EQ(enter("DBDep"), QStringLiteral("DBCODIGOREGIONAL@Pagina2"));
    EXPECT_EQ(enter("DBCODIGOREGIONAL"), QStringLiteral("Edctacli@PagCont"));
    w<QCheckBox>("ChkTerExento")->click();
    EXPECT_EQ(enter("CboxExento"), QStringLiteral("EdVendedor1@PagFact"));
    // The public-sector group, when shown, comes after the account number.
    w<QWidget>("grpOficial")->show();
    EXPECT_EQ(enter("DBNumCue"), QStringLiteral("EdCodRecip@Pagina2"));
    EXPECT_EQ(enter("EdCodRecip"), QStringLiteral("DBPorcRecip@Pagina2"));
    EXPECT_EQ(enter("DBPorcRecip"), QStringLiteral("Edctacli@PagCont"));
    mostrar("PagCont", false);  // as without "XF4"
    EXPECT_EQ(enter("DBPorcRecip"), QStringLiteral("DBPorcRecip@Pagina2"));
    w<QWidget>("grpOficial")->hide();
    EXPECT_EQ(enter("DBNumCue"), QStringLiteral("EdVendedor1@PagFact"));
    mostrar("PagFact", false);  // as without "HA9"
    EXPECT_EQ(enter("DBNumCue"), QStringLiteral("EdCobrador@PagCart"));
    EXPECT_EQ(enter("CboxExento"), QStringLiteral("EdCobrador@PagCart"));
    EXPECT_EQ(enter("EdBaseRetIvaVta"), QStringLiteral("EdCobrador@PagCart"));
    mostrar("PagCart", false);  // as without "HA8"
    mostrar("pagInternet", false);
    mostrar("pagTransporte", false);
    EXPECT_EQ(enter("edListPreComp"), QStringLiteral("DBFecNaci@PagMerca"));
    // A hidden field that ends its chain: the focus stays rather than looping.
    w<QWidget>("EdZona2")->hide();
    EXPECT_EQ(enter("DBTelefono2"), QStringLiteral("DBTelefono2@Pagina2"));
    forma->DBNavigator()->btnClick(N::Cancel);
}

// The occupation and route pickers list only the codes that begin with the typed text, in code
// order; zones, communications companies, classifications, segments and cities only the typed code
// itself. The masters list all their rows again afterwards.
TEST_F(TercerosCompleta, CodePickersOpenOnTheTypedCode)
{
    db::Database& bd = DatosC().BDActual;
    int id = 950;
    for (const char* c : {"02B", "021", "02", "03"}) {
        const QString codigo = QString::fromLatin1(c);
        bd.execute(QStringLiteral("INSERT INTO OCUPACION (CODIGO, DESCRIPCION) VALUES (?, ?)"),
                   {codigo, QStringLiteral("OCUPACION ") + codigo});
        bd.execute(QStringLiteral("INSERT INTO RUTAS (CODIGO, NOMBRE) VALUES (?, ?)"), {codigo, QStringLiteral("RUTA ") + codigo});
        for (const char* t : {"ZONAS (ZONAID", "EMPCOMUNICA (EMPCOMUNICAID", "CLASIFICA (CLASIFICAID", "SMERCADO (SMERID",
                              "CIUDANE (CIUDANEID"})
            bd.execute(QStringLiteral("INSERT INTO %1, CODIGO, NOMBRE) VALUES (?, ?, ?)").arg(QLatin1String(t)),
                       {++id, codigo, QStringLiteral("NOMBRE ") + codigo});
    }
    const auto filas = [](const char* tabla) { return valor(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabla)).toInt(); };
    crear(QStringLiteral("29013"), QStringLiteral("TERCERO OCUPADO"));
    ASSERT_TRUE(forma->DBNavigator()->btnClick(N::Edit));
    const QStringList prefijo{QStringLiteral("02"), QStringLiteral("021"), QStringLiteral("02B")};
    const QStringList exacto{QStringLiteral("02")};
    const struct {
        const char* edit;
        db::DataSet* ds;
        const char* tabla;
        QStringList listados;
    } casos[] = {{"Edocupa", &DatosI().TOcupacion, "OCUPACION", prefijo},
                 {"EdRuta", &DatosI().TRutas, "RUTAS", prefijo},
                 {"EdZona1", &DatosI().TZonas, "ZONAS", exacto},
                 {"EdZona2", &DatosI().TZonas, "ZONAS", exacto},
                 {"EdEmpBeeper", &DatosI().TEmpComunica, "EMPCOMUNICA", exacto},
                 {"EdEmpCelular", &DatosI().TEmpComunica, "EMPCOMUNICA", exacto},
                 {"EdClasificacion", &DatosI().TClasifica, "CLASIFICA", exacto},
                 {"EdSegmento", &DatosI().TSegmentoMer, "SMERCADO", exacto},
                 {"edciudad", &DatosF().TCiudane, "CIUDANE", exacto},
                 {"EdCiudadLabora", &DatosF().TCiudane, "CIUDANE", exacto},
                 {"edciudadexp", &DatosF().TCiudane, "CIUDANE", exacto},
                 {"EdCiudadSarlaf", &DatosF().TCiudane, "CIUDANE", exacto},
                 {"EdCiuPersonal", &DatosF().TCiudane, "CIUDANE", exacto},
                 {"EdCiuFamiliar", &DatosF().TCiudane, "CIUDANE", exacto},
                 {"EdCiuComercial", &DatosF().TCiudane, "CIUDANE", exacto}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.edit);
        caja(c.edit)->setText(QStringLiteral("02"));
        QStringList listados;
        onNextModal([&](QWidget* picker) {
            for (c.ds->first(); !c.ds->eof(); c.ds->next())
                listados << c.ds->field(QStringLiteral("CODIGO")).asString().trimmed();
            picker->close();
        });
        forma->abrirPicker(QString::fromLatin1(c.edit));
        EXPECT_EQ(listados, c.listados);
        EXPECT_EQ(c.ds->recordCount(), filas(c.tabla));
    }
    // The second classification opens its master on every row.
    caja("EdClasificacion2")->setText(QStringLiteral("02"));
    int listadas = 0;
    onNextModal([&](QWidget* picker) {
        listadas = DatosI().TClasifica.recordCount();
        picker->close();
    });
    forma->abrirPicker(QStringLiteral("EdClasificacion2"));
    EXPECT_EQ(listadas, filas("CLASIFICA"));
    forma->DBNavigator()->btnClick(N::Cancel);
}

// A photo path that is not .jpg or .bmp is warned about and still shown; a missing file leaves the
// placeholder. "Datos Adicionales..." runs the script with the third party.
TEST_F(TercerosCompleta, PhotoPathsAndAdditionalDataScript)
{
    crear(QStringLiteral("29011"), QStringLiteral("TERCERO FOTO"));
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("foto.Jpg"));
    QImage imagen(4, 4, QImage::Format_RGB32);
    imagen.fill(Qt::red);
    ASSERT_TRUE(imagen.save(ruta, "PNG"));
    ASSERT_TRUE(forma->DBNavigator()->btnClick(N::Edit));
    caja("Edrutafoto")->setText(ruta);
    forma->CargarImagen(QStringLiteral("Edrutafoto"));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Las imagenes deben ser de extensión .JPG o .BMP ")));
    EXPECT_FALSE(w<QLabel>("imgfoto")->pixmap().isNull());
    caja("Edrutafoto")->setText(carpeta.filePath(QStringLiteral("no.jpg")));
    forma->CargarImagen(QStringLiteral("Edrutafoto"));
    EXPECT_TRUE(w<QLabel>("imgfoto")->pixmap().isNull());
    EXPECT_TRUE(w<QLabel>("imgfoto")->text().contains(QLatin1String("F O T O")));
    forma->DBNavigator()->btnClick(N::Cancel);

    DatosC().BDActual.execute(QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT, CONCEPTO, CONSCRIPT) VALUES (?, ?, ?)"),
                              {QStringLiteral("EDIT_TERADIC"), QStringLiteral("prueba"),
                               QStringLiteral("begin KVR_GE_GrabaParam(4, KVR_GE_LeeParam(1) + '|' + KVR_GE_LeeParam(3)); end.")});
    w<QPushButton>("BtnDatosAdicionales")->click();
    EXPECT_EQ(GlobalC().ParametroEvento4,
              DatosF().TTerceros.field(QStringLiteral("TERID")).asString() + QStringLiteral("|ADIC"));
}
