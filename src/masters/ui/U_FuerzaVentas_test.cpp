#include "masters/ui/U_FuerzaVentas.h"

#include "app/ui/U_GlobalM.h"
#include "masters/Masters.h"
#include "masters/datosi/U_DatosI.h"
#include "masters/datosi/U_DatosI_Rutas.h"
#include "masters/ui/MastersForms.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace {

using namespace testsupport;
using NavFv = ui::DBNavigator;

class FuerzaVentas : public ServicesFixture {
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
    QLineEdit* edit(const char* nombre) { return form->findChild<QLineEdit*>(QLatin1String(nombre)); }
    static void escribir(QLineEdit* e, const QString& texto)
    {
        e->selectAll();
        e->del();
        emit e->textEdited(e->text());
        if (!texto.isEmpty())
            QTest::keyClicks(e, texto);
        emit e->editingFinished();
    }
    QString tercero(const char* nit, const char* nombre, const char* vendedor)
    {
        return insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"),
                        {QStringLiteral("NIT"), QStringLiteral("NOMBRE"), QStringLiteral("VENDED")},
                        {QLatin1String(nit), QLatin1String(nombre), QLatin1String(vendedor)});
    }
    void programa(int usuid, const QDate& fecha, const char* zonas)
    {
        insertar(QStringLiteral("USURUTA"), QStringLiteral("USURUTAID"),
                 {QStringLiteral("USUID"), QStringLiteral("FECHA"), QStringLiteral("ZONAS")},
                 {usuid, QDateTime(fecha, QTime(0, 0)), QLatin1String(zonas)});
    }
    std::unique_ptr<masters::TMaestraPatron> form;
};

} // namespace

// The clash check compares whole zone codes, leaves the edited programme out and, when an edit
// changes the user, looks at that user's programmes only.
TEST_F(FuerzaVentas, RouteProgrammeClashCheck)
{
    const int ana = addUser(QStringLiteral("ANA"));
    const int luis = addUser(QStringLiteral("LUIS"));
    const QDate dia(2026, 3, 2);
    programa(ana, dia, "01,11,");
    const QVariant propia = valor(QStringLiteral("SELECT MAX(USURUTAID) FROM USURUTA"));
    struct Caso {
        const char* nombre;
        QDate fecha;
        const char* zonas;
        int usuario;
        QVariant editada;
        bool cambioUsuario;
        bool choca;
    };
    const Caso casos[] = {
        {"zone 01 on a day holding 01", dia, "05,01,", luis, QVariant(), false, true},
        {"another day", dia.addDays(1), "01,", luis, QVariant(), false, false},
        {"1 against a stored 11", dia, "1,", luis, QVariant(), false, false},
        {"the edited programme itself", dia, "01,11,", ana, propia, false, false},
        {"an edit moved to another user", dia, "01,", luis, QVariant(999), true, false},
        {"an edit of another programme", dia, "11,", ana, QVariant(999), false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(ChoqueProgramacionRuta(c.fecha, QLatin1String(c.zonas), c.usuario, c.editada, c.cambioUsuario), c.choca);
    }
}

// Through the form: required values in order, the clash refused, an unchanged edit accepted.
TEST_F(FuerzaVentas, RouteProgrammeSaveRules)
{
    addUser(QStringLiteral("ANA"));
    auto* f = abrir<masters::TUsuRuta>();
    db::DataSet& ds = DatosI().TUsuRuta;
    ASSERT_TRUE(f->DBNavigator()->btnClick(NavFv::Insert));
    const auto rechazo = [&](const char* texto) {
        dialogs().clear();
        EXPECT_FALSE(f->DBNavigator()->btnClick(NavFv::Post));
        EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QString::fromUtf8(texto)));
    };
    rechazo("Debe asignar un Usuario");
    escribir(edit("edtUsuario"), QStringLiteral("ana"));
    rechazo("Debe asignar zonas");
    ds.field(QStringLiteral("ZONAS")).setValue(QStringLiteral("01,"));
    rechazo("Debe asignar una fecha");
    edit("edfecha")->setText(QStringLiteral("02/03/2026"));
    f->DBNavigator()->btnClick(NavFv::Post);
    EXPECT_EQ(valor(QStringLiteral("SELECT ZONAS FROM USURUTA")).toString(), QStringLiteral("01,"));
    EXPECT_EQ(valor(QStringLiteral("SELECT PRO_ON_OFF FROM USURUTA")).toString(), QStringLiteral("N"));

    // Another programme of that day with zone 01 is refused.
    ASSERT_TRUE(f->DBNavigator()->btnClick(NavFv::Insert));
    escribir(edit("edtUsuario"), QStringLiteral("ana"));
    ds.field(QStringLiteral("ZONAS")).setValue(QStringLiteral("01,"));
    edit("edfecha")->setText(QStringLiteral("02/03/2026"));
    rechazo("Ya existen Zonas con Programación de ruta para la fecha.");
    f->DBNavigator()->btnClick(NavFv::Cancel);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM USURUTA")).toInt(), 1);

    // Its own edit, unchanged, is saved.
    f->EdBuscar()->setText(QStringLiteral("*"));
    f->bbtnBuscarClick();
    ASSERT_FALSE(ds.isEmpty());
    f->Act_UsuRutaLookup();
    EXPECT_EQ(edit("edtUsuario")->text(), QStringLiteral("ANA"));
    ASSERT_TRUE(f->DBNavigator()->btnClick(NavFv::Edit));
    dialogs().clear();
    f->DBNavigator()->btnClick(NavFv::Post);
    EXPECT_TRUE(dialogs().texts(dialogs::Kind::Warning).isEmpty());
    EXPECT_EQ(ds.state(), db::DataSetState::Browse);
}

// The picker ticks whole codes of the list and gives back the first ten characters of a line.
TEST_F(FuerzaVentas, ZonePickerTicksWholeCodes)
{
    for (const char* codigo : {"1", "11"})
        insertar(QStringLiteral("ZONAS"), QStringLiteral("ZONAID"), {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")},
                 {QLatin1String(codigo), QStringLiteral("ZONA ") + QLatin1String(codigo)});
    masters::TSelecZonas picker;
    const auto marcadas = [&](const char* lista) {
        GlobalC().CodigoSeleccionado = QLatin1String(lista);
        picker.cargar();
        QStringList r;
        for (int i = 0; i < picker.lista()->count(); ++i)
            if (picker.lista()->item(i)->checkState() == Qt::Checked)
                r << picker.lista()->item(i)->text().left(10).trimmed();
        return r.join(QLatin1Char(' '));
    };
    EXPECT_EQ(marcadas("1,11,"), QStringLiteral("1 11"));
    EXPECT_EQ(marcadas("11,"), QStringLiteral("11"));
    picker.lista()->item(0)->setCheckState(Qt::Checked);  // "00" comes first
    EXPECT_EQ(picker.elegidas(), QStringLiteral("00,11,"));
}

// The sellers of a customer: the seller must exist, be a seller and not be there yet; the insert
// is for the customer the form was opened for; a delete takes that pair only.
TEST_F(FuerzaVentas, SellersOfACustomer)
{
    const QString cliente = tercero("900", "CLIENTE UNO", "N");
    tercero("800", "VENDEDOR UNO", "S");
    tercero("801", "VENDEDOR DOS", "S");
    tercero("700", "NO VENDE", "N");
    form.reset();
    auto* f = new masters::TClienteVend();
    form.reset(f);
    masters::TClienteVend::ClienteSiguiente = cliente.toInt();  // as the third parties form hands it over
    f->show();
    processEvents();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Vendedores de: CLIENTE UNO"));
    f->btnListaClick();
    const auto guardar = [&](const char* nit) {
        EXPECT_TRUE(f->DBNavigator()->btnClick(NavFv::Insert));
        escribir(edit("EdVendedor"), QLatin1String(nit));
        dialogs().clear();
        f->DBNavigator()->btnClick(NavFv::Post);
    };
    struct Caso {
        const char* nit;
        const char* mensaje;
    };
    const Caso rechazos[] = {
        {"", "Debe asignar Vendedor!!"},
        {"999", "Vendedor 999 no existe"},
        {"700", "Tercero 700 no es tipo Vendedor!!"},
    };
    for (const Caso& c : rechazos) {
        SCOPED_TRACE(c.nit);
        guardar(c.nit);
        EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QString::fromUtf8(c.mensaje)));
        f->DBNavigator()->btnClick(NavFv::Cancel);
    }
    guardar("800");
    guardar("801");
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CLIVEND WHERE CLIENTEID = ") + cliente).toInt(), 2);
    EXPECT_EQ(DatosI().TCliVend.state(), db::DataSetState::Browse);
    guardar("800");
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("Vendedor 800 ya esta Registrado!! ")));
    f->DBNavigator()->btnClick(NavFv::Cancel);

    f->abrirCliente();
    ASSERT_TRUE(DatosI().TCliVend.locate(QStringLiteral("codvendedor"), QStringLiteral("800")));
    dialogs().answerConfirm(true, QStringLiteral("Esta seguro de Eliminar el Vendedor"));
    f->DBNavigator()->btnClick(NavFv::Delete);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CLIVEND WHERE CLIENTEID = ") + cliente).toInt(), 1);
    EXPECT_EQ(DatosI().TCliVend.recordCount(), 1);
}

// The seller's zone per weekday: zone and seller must exist and a weekday be chosen.
TEST_F(FuerzaVentas, SellerZonePerWeekday)
{
    tercero("800", "VENDEDOR UNO", "S");
    auto* f = abrir<masters::TZonaVenDia>();
    auto* dia = f->findChild<QComboBox*>(QStringLiteral("CmbDiaSemana"));
    EXPECT_EQ(dia->itemText(7), QStringLiteral("DOMINGO"));
    ASSERT_TRUE(f->DBNavigator()->btnClick(NavFv::Insert));
    const auto rechazo = [&](const char* texto) {
        dialogs().clear();
        EXPECT_FALSE(f->DBNavigator()->btnClick(NavFv::Post));
        EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QString::fromUtf8(texto)));
    };
    rechazo("Debe asignar una zona");
    escribir(edit("EdCodZon"), QStringLiteral("ZZ"));
    rechazo("Debe asignar una zona valida");
    escribir(edit("EdCodZon"), QStringLiteral("00"));
    rechazo("Debe asignar un vendedor");
    escribir(edit("EdCodVen"), QStringLiteral("999"));
    rechazo("Debe asignar un Vendedor valido");
    escribir(edit("EdCodVen"), QStringLiteral("800"));
    rechazo("Debe Seleccionar un dia de la semana");
    dia->setCurrentIndex(7);
    f->DBNavigator()->btnClick(NavFv::Post);
    EXPECT_EQ(valor(QStringLiteral("SELECT DIASEMANA FROM ZONAVENDIA")).toInt(), 7);
    db::DataSet& ds = DatosI().TZonavendia;
    ASSERT_FALSE(ds.isEmpty());
    EXPECT_EQ(ds.field(QStringLiteral("nomdia")).asString(), QStringLiteral("DOMINGO"));
    EXPECT_EQ(ds.field(QStringLiteral("codzona")).asString(), QStringLiteral("00"));

    // As a picker it gives the zone code.
    GlobalC().CodigoSeleccionado.clear();
    f->btnExportaClick();
    EXPECT_EQ(GlobalC().CodigoSeleccionado, QStringLiteral("00"));
}

TEST_F(FuerzaVentas, FormsOpenByTheirClass)
{
    masters::registrarFormas();
    for (const char* clase : {"TUsuRuta", "TZonaVenDia", "TClienteVend"})
        EXPECT_TRUE(app::formaRegistrada(QLatin1String(clase))) << clase;
}
