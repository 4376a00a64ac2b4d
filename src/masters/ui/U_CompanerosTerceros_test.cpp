#include "masters/ui/U_CompanerosTerceros.h"

#include "app/ui/U_GlobalM.h"
#include "masters/Masters.h"
#include "masters/datosi/U_DatosI.h"
#include "masters/ui/MastersForms.h"
#include "masters/ui/U_Terceros.h"
#include "masters/ui/U_Vehiculos.h"
#include "sales/U_DatosF.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

using namespace testsupport;
using NavComp = ui::DBNavigator;

class CompanerosFormas : public ServicesFixture {
protected:
    void SetUp() override
    {
        masters::registrar();
        ServicesFixture::SetUp();
        qtApp();
        connectCompany();
        GlobalC().UsuarioAdministrador = true;
        GlobalC().NombreUsuario = QStringLiteral("ADMIN");
    }
    void TearDown() override
    {
        form.reset();
        dialogo.reset();
        app::destruirGlobalM();
        ServicesFixture::TearDown();
    }
    template <class F>
    F* abrir()
    {
        form.reset();
        auto* f = new F();
        form.reset(f);
        form->show();
        QApplication::setActiveWindow(form.get());
        processEvents();
        form->btnListaClick();  // detail view
        return f;
    }
    template <class T = QLineEdit>
    T* hijo(QWidget* w, const char* nombre)
    {
        return w->findChild<T*>(QLatin1String(nombre));
    }
    static void escribir(QLineEdit* e, const QString& texto)
    {
        e->selectAll();
        e->del();
        emit e->textEdited(e->text());
        if (!texto.isEmpty())
            QTest::keyClicks(e, texto);
        emit e->editingFinished();
    }
    static long long tercero(const char* nit, const char* nombre = "TERCERO")
    {
        return insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"),
                        {QStringLiteral("NIT"), QStringLiteral("NITTRI"), QStringLiteral("NOMBRE")},
                        {QLatin1String(nit), QLatin1String(nit), QLatin1String(nombre)})
            .toLongLong();
    }
    bool grabar()
    {
        dialogs().clear();
        return form->DBNavigator()->btnClick(NavComp::Post);
    }
    std::unique_ptr<masters::TMaestraPatron> form;
    std::unique_ptr<QDialog> dialogo;
};

} // namespace

// Branch numbers are proposed, kept unique within the third party, and locked from 500 up.
TEST_F(CompanerosFormas, BranchesOfAThirdParty)
{
    const long long a = tercero("A1");
    const long long b = tercero("B1");
    insertar(QStringLiteral("DETERSUC"), QStringLiteral("DETERSUCID"), {QStringLiteral("TERID"), QStringLiteral("CIUDAD"), QStringLiteral("SEDE")},
             {b, QStringLiteral("OTRA"), 1});
    masters::TDeSucTerForma::Siguiente = a;
    auto* f = abrir<masters::TDeSucTerForma>();
    db::DataSet& ds = DatosF().TDeSucTer;
    EXPECT_EQ(ds.recordCount(), 0);
    const auto nueva = [&](const char* ciudad) {
        EXPECT_TRUE(f->DBNavigator()->btnClick(NavComp::Insert));
        escribir(f->EdCampo1(), QLatin1String(ciudad));
        return ds.field(QStringLiteral("SEDE")).asInteger();
    };
    EXPECT_EQ(nueva("BOGOTA"), 1);
    grabar();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DETERSUC WHERE TERID = :P0"), {a}).toInt(), 1);
    EXPECT_EQ(nueva("CALI"), 2);
    // Branch 1 is this third party's already.
    escribir(hijo(f, "DBSede"), QStringLiteral("1"));
    grabar();
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("Sede No. 1 ya existe en el Tercero ")));
    escribir(hijo(f, "DBSede"), QStringLiteral("500"));
    grabar();
    f->DBNavigator()->btnClick(NavComp::Cancel);
    f->abrirTercero();
    EXPECT_EQ(ds.recordCount(), 2);  // the other third party's branch never shows
    ASSERT_TRUE(ds.locate(QStringLiteral("SEDE"), 500));
    ASSERT_TRUE(f->DBNavigator()->btnClick(NavComp::Edit));
    EXPECT_FALSE(hijo(f, "DBSede")->isEnabled());
    EXPECT_TRUE(hijo<QCheckBox>(f, "DBChkINACTIVA")->isEnabled());
    f->DBNavigator()->btnClick(NavComp::Cancel);
    ASSERT_TRUE(ds.locate(QStringLiteral("SEDE"), 1));
    ASSERT_TRUE(f->DBNavigator()->btnClick(NavComp::Edit));
    EXPECT_TRUE(hijo(f, "DBSede")->isEnabled());
    f->DBNavigator()->btnClick(NavComp::Cancel);
    // The city picker opens on the typed city alone, in the cities' own form.
    masters::registrarFormas();
    app::crearGlobalM();
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO CIUDANE (CIUDANEID, CODIGO, NOMBRE) VALUES (931, 'C931', 'CIUDAD A')"));
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO CIUDANE (CIUDANEID, CODIGO, NOMBRE) VALUES (932, 'C9312', 'CIUDAD B')"));
    ASSERT_TRUE(f->DBNavigator()->btnClick(NavComp::Edit));
    hijo<QLineEdit>(f, "edciudad")->setText(QStringLiteral("C931"));
    QStringList listadas;
    onNextModal([&listadas](QWidget* picker) {
        db::DataSet& c = DatosF().TCiudane;
        for (c.first(); !c.eof(); c.next())
            listadas << c.field(QStringLiteral("CODIGO")).asString().trimmed();
        picker->close();
    });
    f->abrirPicker(QStringLiteral("edciudad"));
    EXPECT_EQ(listadas, QStringList{QStringLiteral("C931")});
    EXPECT_GT(DatosF().TCiudane.recordCount(), 1);  // put back for its own form
    f->DBNavigator()->btnClick(NavComp::Cancel);
    // The search keeps to this third party.
    f->EdBuscar()->setText(QStringLiteral("OT"));
    f->bbtnBuscarClick();
    EXPECT_EQ(ds.recordCount(), 0);
    f->EdBuscar()->setText(QStringLiteral("*"));
    f->bbtnBuscarClick();
    EXPECT_EQ(ds.recordCount(), 2);
    // As a picker it gives the address.
    ds.field(QStringLiteral("DIRECC1"));
    GlobalC().CodigoSeleccionado.clear();
    f->btnExportaClick();
}

TEST_F(CompanerosFormas, FamilyMembers)
{
    const long long t = tercero("900", "AFILIADO");
    tercero("555", "MARIA PEREZ");
    masters::TFamiliares::Siguiente = t;
    auto* f = abrir<masters::TFamiliares>();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Familiares de: AFILIADO"));
    db::DataSet& ds = DatosI().TFamiliar;
    ASSERT_TRUE(f->DBNavigator()->btnClick(NavComp::Insert));
    EXPECT_EQ(ds.field(QStringLiteral("PARENTESCO")).asString(), QStringLiteral("01"));
    EXPECT_EQ(ds.field(QStringLiteral("SEXO")).asString(), QStringLiteral("M"));
    EXPECT_EQ(ds.field(QStringLiteral("FECAFILIACION")).asDate(), QDate::currentDate());
    EXPECT_EQ(hijo<QComboBox>(f, "cmbparentesco")->currentText(), QStringLiteral("CONYUGUE"));
    grabar();
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("Debe digitar una Identificación")));
    // A code that names no third party keeps what was typed.
    escribir(f->EdCampo1(), QStringLiteral("123"));
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("¡Familiar no existe en terceros!")));
    grabar();
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("Debe digitar un Nombre")));
    // A third party's code fills the name.
    escribir(f->EdCampo1(), QStringLiteral("555"));
    EXPECT_EQ(ds.field(QStringLiteral("NOMBRE")).asString(), QStringLiteral("MARIA PEREZ"));
    escribir(hijo(f, "EdZona1"), QStringLiteral("ZZ"));
    grabar();
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("La Zona No. ZZ no existe")));
    escribir(hijo(f, "EdZona1"), QString());
    hijo<QCheckBox>(f, "chkDesafiliado")->setChecked(true);
    hijo<QCheckBox>(f, "chkinhabil")->setChecked(true);
    grabar();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FAMILIAR WHERE TERID = :P0"), {t}).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT INHABIL FROM FAMILIAR")).toString(), QStringLiteral("S"));
    EXPECT_EQ(valor(QStringLiteral("SELECT FECDESAFILIA FROM FAMILIAR")).toDate(), QDate::currentDate());
    EXPECT_EQ(auditorias(QStringLiteral("Inserta Familiar 555 del tercero 900")), 1);
    EXPECT_EQ(ds.field(QStringLiteral("nomparentes")).asString(), QStringLiteral("CONYUGUE"));
    // Unticking the disaffiliation clears it; the display follows the stored flags.
    ASSERT_TRUE(f->DBNavigator()->btnClick(NavComp::Edit));
    hijo<QCheckBox>(f, "chkDesafiliado")->setChecked(false);
    grabar();
    EXPECT_TRUE(valor(QStringLiteral("SELECT FECDESAFILIA FROM FAMILIAR")).isNull());
    f->actualizaLoockup();
    EXPECT_TRUE(hijo<QCheckBox>(f, "chkinhabil")->isChecked());
    EXPECT_FALSE(hijo<QCheckBox>(f, "chkDesafiliado")->isChecked());
    // Closing leaves the detail view as it is; a letter typed in the list starts no filter.
    ASSERT_FALSE(f->vistaGrid());
    f->close();
    EXPECT_FALSE(f->vistaGrid());
    EXPECT_FALSE(f->FormKeyPress(QStringLiteral("M")));
    EXPECT_TRUE(f->EdBuscar()->text().isEmpty());
}

// Vehicles: codes resolved in order, each change audited with old and new values.
TEST_F(CompanerosFormas, VehiclesAuditEachChange)
{
    insertar(QStringLiteral("COLOR"), QStringLiteral("COLORID"), {QStringLiteral("CODCOLOR"), QStringLiteral("DESCOLOR")},
             {QStringLiteral("00"), QStringLiteral("BLANCO")});
    tercero("800", "CONDUCTOR UNO");
    tercero("801", "CONDUCTOR DOS");
    auto* f = abrir<masters::TvehiculosF>();
    db::DataSet& ds = DatosI().TVehiculo;
    ASSERT_TRUE(f->DBNavigator()->btnClick(NavComp::Insert));
    escribir(hijo(f, "DBPlaca"), QStringLiteral("ABC123"));
    escribir(hijo(f, "edpropietario"), QString());
    grabar();
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("PROPIETARIO NO EXISTE!!!")));
    EXPECT_EQ(hijo<QTabWidget>(f, "paginadatos")->currentIndex(), 1);
    escribir(hijo(f, "edlinea"), QStringLiteral("ZZ"));
    grabar();
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("Linea de Vehiculo NO EXISTE!!!")));
    EXPECT_EQ(hijo<QTabWidget>(f, "paginadatos")->currentIndex(), 0);
    escribir(hijo(f, "edlinea"), QStringLiteral("00"));
    escribir(hijo(f, "edpropietario"), QStringLiteral("00"));
    escribir(hijo(f, "edconductor"), QStringLiteral("800"));
    grabar();
    ASSERT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM VEHICULO WHERE PLACA = 'ABC123'")).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT TIPOCARID FROM VEHICULO")).toInt(), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Vehiculo No. ABC123")), 1);
    ASSERT_TRUE(ds.locate(QStringLiteral("PLACA"), QStringLiteral("ABC123")));
    EXPECT_EQ(ds.field(QStringLiteral("descolor")).asString(), QStringLiteral("BLANCO"));

    // Only the driver changes: exactly one change line.
    f->btnListaClick();
    f->btnListaClick();
    ASSERT_TRUE(f->DBNavigator()->btnClick(NavComp::Edit));
    EXPECT_EQ(hijo(f, "edconductor")->text(), QStringLiteral("800"));
    escribir(hijo(f, "edconductor"), QStringLiteral("801"));
    grabar();
    EXPECT_EQ(auditorias(QStringLiteral("Cambia Conductor de vehículo . ABC123 de código 800 a código 801")), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Cambia ")), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT T.NIT FROM VEHICULO V JOIN TERCEROS T ON T.TERID = V.CONDUCTOR")).toString(),
              QStringLiteral("801"));
    // Nothing changed: no change line.
    ASSERT_TRUE(f->DBNavigator()->btnClick(NavComp::Edit));
    grabar();
    EXPECT_EQ(auditorias(QStringLiteral("Cambia ")), 1);
    // Search by make contains the text.
    f->cboxBuscar()->setCurrentIndex(2);
    f->cboxBuscarClick();
    f->EdBuscar()->setText(QStringLiteral("ENER"));
    f->bbtnBuscarClick();
    EXPECT_EQ(ds.recordCount(), 1);
    // Deleting is confirmed and written by statement.
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Vehiculo"));
    f->DBNavigator()->btnClick(NavComp::Delete);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM VEHICULO")).toInt(), 0);
}

TEST_F(CompanerosFormas, SalesBudgetSavesOnClose)
{
    const long long v = tercero("V1", "VENDEDOR");
    masters::TPresVentas::Siguiente = v;
    auto* d = new masters::TPresVentas();
    dialogo.reset(d);
    d->show();
    processEvents();
    EXPECT_EQ(hijo(d, "EdtPreEne")->text(), QStringLiteral("0"));
    EXPECT_EQ(hijo<QLabel>(d, "lbene")->text(), QStringLiteral("0.00"));
    EXPECT_EQ(hijo<QLabel>(d, "lbp1")->text(), QStringLiteral("0.00 %"));
    escribir(hijo(d, "EdtPreEne"), QStringLiteral("1000"));
    escribir(hijo(d, "EdtPreDic"), QStringLiteral("x"));  // unreadable: stored as 0
    QTest::keyClick(hijo(d, "EdtPreEne"), Qt::Key_Escape);
    processEvents();
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT PREENE FROM TERCEROSSELF WHERE TERID = :P0"), {v}).toDouble(), 1000);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT PREDIC FROM TERCEROSSELF WHERE TERID = :P0"), {v}).toDouble(), 0);
}

TEST_F(CompanerosFormas, ServiceReadingsDialog)
{
    const long long t = tercero("S1");
    masters::TLectServicios::Siguiente = t;
    auto* d = new masters::TLectServicios();
    dialogo.reset(d);
    d->show();
    processEvents();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Lecturas de Servicios"));
    escribir(hijo(d, "EdLectIni"), QStringLiteral("10"));
    escribir(hijo(d, "EdLectMar"), QStringLiteral("35"));
    d->btnAceptarClick();
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Information, QStringLiteral("¡Registro almacenado con exito!")));
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT LECTSERVMAR FROM TERCEROSSELF WHERE TERID = :P0"), {t}).toDouble(), 35);
    setSetting(QStringLiteral("GNOMSERVICIOADMIN"), QStringLiteral("AGUA"));
    masters::TLectServicios::Siguiente = t;
    d->show();
    processEvents();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Lecturas de AGUA"));
    EXPECT_EQ(hijo(d, "EdLectMar")->text(), QStringLiteral("35"));
    dialogs().clear();
    d->btnAceptarClick();
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Information, QStringLiteral("¡Registro acutalizado con exito!")));
}

TEST_F(CompanerosFormas, SuspensionDialog)
{
    const long long t = tercero("777");
    insertar(QStringLiteral("MOTIVODEV"), QStringLiteral("MOTIVODEVID"), {QStringLiteral("CODIGO"), QStringLiteral("DESCRIPCION")},
             {QStringLiteral("M1"), QStringLiteral("FALTA DE PAGO")});
    auto* d = new masters::THistoSuspensiones();
    dialogo.reset(d);
    int restaurado = 0;
    d->Restaurar = [&restaurado] { ++restaurado; };
    masters::THistoSuspensiones::Siguiente = t;
    masters::THistoSuspensiones::SuspenderSiguiente = true;
    d->show();
    processEvents();
    EXPECT_EQ(hijo<QLabel>(d, "lblinformativo")->text(), QString());
    EXPECT_EQ(hijo(d, "EdValorSus")->text(), QStringLiteral("0"));
    // The charge value is shown with thousands separators and typed without them.
    hijo(d, "EdValorSus")->setText(QStringLiteral("25000.5"));
    QFocusEvent sale(QEvent::FocusOut);
    QApplication::sendEvent(hijo(d, "EdValorSus"), &sale);
    EXPECT_EQ(hijo(d, "EdValorSus")->text(), QStringLiteral("25,000.50"));
    QFocusEvent entra(QEvent::FocusIn);
    QApplication::sendEvent(hijo(d, "EdValorSus"), &entra);
    EXPECT_EQ(hijo(d, "EdValorSus")->text(), QStringLiteral("25000.50"));
    hijo(d, "EdValorSus")->setText(QStringLiteral("0"));
    hijo<QPushButton>(d, "BtnCancelar")->click();
    EXPECT_EQ(restaurado, 1);

    d->show();
    processEvents();
    d->btnAceptarClick();
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("Motivo no Existe")));
    escribir(hijo(d, "EdMotivo"), QStringLiteral("M1"));
    EXPECT_EQ(hijo<QLabel>(d, "lblmotivo")->text(), QStringLiteral("FALTA DE PAGO"));
    escribir(hijo(d, "EdArticuloSus"), QStringLiteral("SERV"));
    dialogs().answerConfirm(true, QStringLiteral("Desea Suspender el Tercero"));
    dialogs().answerConfirm(false, QStringLiteral("Desea Generar Factura para Suspender"));
    d->btnAceptarClick();
    EXPECT_EQ(valor(QStringLiteral("SELECT SN_SUSPEND FROM TERCEROS WHERE TERID = :P0"), {t}).toString(), QStringLiteral("S"));
    EXPECT_EQ(GlobalC().LeerVariable(QStringLiteral("GARTICULOSUS")), QStringLiteral("SERV"));
    EXPECT_EQ(restaurado, 1);
    // Shown again: the latest row is proposed.
    d->show();
    processEvents();
    EXPECT_TRUE(hijo<QLabel>(d, "lblinformativo")->text().startsWith(QStringLiteral("SUSPENDIDO el ")));
    EXPECT_EQ(hijo(d, "EdArticuloSus")->text(), QStringLiteral("SERV"));
}

TEST_F(CompanerosFormas, IdCardDialogHandsItsReadingOver)
{
    auto* d = new masters::TLecturaCedulaP();
    dialogo.reset(d);
    d->show();
    processEvents();
    EXPECT_EQ(GlobalC().LeerVariable(QStringLiteral("GCONTROLPUSUADMIN")), QStringLiteral("N"));
    auto* memo = hijo<QPlainTextEdit>(d, "edcadena");
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning,
                                       QStringLiteral("No Se Pudo Capturar la Informacion, Intente Nuevamente Por Favor.")));
    memo->setPlainText(QStringLiteral("X,Y,0079123456XPEREZ,GOMEZ,JUAN,CARLOS,0M0198000500722222222A+"));
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(GlobalC().LeerVariable(QStringLiteral("GCONTROLPUSUADMIN")), QStringLiteral("S"));
    EXPECT_EQ(GlobalC().LeerVariable(QStringLiteral("GCEDULAPUSUADMIN")), QStringLiteral("0079123456"));
    EXPECT_EQ(GlobalC().LeerVariable(QStringLiteral("GRHPUSUADMIN")), QStringLiteral("A+"));
}

TEST_F(CompanerosFormas, CommandsOnTheThirdPartiesPopup)
{
    masters::registrarFormas();
    for (const char* clase : {"TDeSucTer", "TFamiliares", "TPresVentas", "TLectServicios", "THistoSuspensiones", "TObservHistoSusp",
                              "TLecturaCedulaP", "TvehiculosF"})
        EXPECT_TRUE(app::formaRegistrada(QLatin1String(clase))) << clase;
    auto* f = new masters::TTercerosForma();
    form.reset(f);
    for (const char* accion : {"Sucursales1", "Familiares1", "EPresupuestodeVentas1", "LecturadeServicios1",
                               "EditarObservacindeSuspensin1"})
        EXPECT_NE(f->popMenu()->findChild<QAction*>(QLatin1String(accion)), nullptr) << accion;
}
