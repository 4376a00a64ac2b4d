#include "masters/ui/U_FormaPago.h"

#include "app/ui/U_GlobalM.h"
#include "masters/Masters.h"
#include "masters/ui/MastersForms.h"
#include "sales/U_DatosF.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTest>

namespace {

using namespace testsupport;
using N = ui::DBNavigator;

class FormaPagoForma : public ServicesFixture {
protected:
    void SetUp() override
    {
        masters::registrar();
        ServicesFixture::SetUp();
        qtApp();
        connectCompany();
        GlobalC().UsuarioAdministrador = true;
        for (const char* banco : {"B1A1", "B1Z9"})
            insertar(QStringLiteral("BANCO"), QStringLiteral("BCOID"), {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")},
                     {QLatin1String(banco), QStringLiteral("BANCO ") + QLatin1String(banco)});
    }
    void TearDown() override
    {
        form.reset();
        DatosF().TDeFPTasa.close();
        DatosF().TFormaPago.close();
        app::destruirGlobalM();
        ServicesFixture::TearDown();
    }
    void abrir()
    {
        form = std::make_unique<masters::TFormaPago>();
        form->show();
        QApplication::setActiveWindow(form.get());
        processEvents();
        form->btnListaClick();  // detail view
    }
    db::DataSet& ds() { return DatosF().TFormaPago; }
    template <class T>
    T* control(const char* nombre) { return form->findChild<T*>(QLatin1String(nombre)); }
    static void escribir(QLineEdit* e, const QString& texto)
    {
        e->selectAll();
        e->del();
        emit e->textEdited(e->text());
        if (!texto.isEmpty())
            QTest::keyClicks(e, texto);
        emit e->editingFinished();
    }
    QVariant columna(const char* col, const char* codigo)
    {
        return valor(QStringLiteral("SELECT %1 FROM FORMAPAGO WHERE CODIGO = :P0").arg(QLatin1String(col)), {QLatin1String(codigo)});
    }
    bool nueva(const char* codigo, const char* descripcion, const char* radio, const char* banco)
    {
        if (!form->DBNavigator()->btnClick(N::Insert))
            return false;
        escribir(form->EdCampo1(), QLatin1String(codigo));
        escribir(control<QLineEdit>("EdDescrip"), QString::fromUtf8(descripcion));
        control<QRadioButton>(radio)->click();
        escribir(control<QLineEdit>("EdBanco"), QLatin1String(banco));
        return form->DBNavigator()->btnClick(N::Post);
    }
    std::unique_ptr<masters::TFormaPago> form;
};

} // namespace

TEST_F(FormaPagoForma, TypesAdvancesAndQuotesAsTheSaveRuleWantsThem)
{
    masters::registrarFormas();
    app::crearGlobalM();
    int vistas = 0;
    onNextModal([&](QWidget* w) {
        EXPECT_EQ(w->objectName(), QStringLiteral("TFormaPago"));
        ++vistas;
        w->close();
    });
    EXPECT_TRUE(GlobalM().EjecutarManejador(QStringLiteral("FormasdePago1Click")));
    EXPECT_EQ(vistas, 1);

    abrir();
    // A code beginning with "CIA" is an advance whatever type was chosen.
    nueva("CIA9", "anticipo nueve", "rdCredito", "");
    EXPECT_EQ(columna("TIPO", "CIA9").toString(), QStringLiteral("8"));

    // Advances: the bank's terminal (characters 3 to 6) must be the code's.
    dialogs().clear();
    nueva("CEA1", "anticipo proveedor", "rdanticipos", "B1Z9");
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning,
                                       QStringLiteral("El código del Banco debe contener el mismo terminal del código de la Forma de Pago")));
    EXPECT_EQ(ds().state(), db::DataSetState::Insert);
    escribir(control<QLineEdit>("EdBanco"), QStringLiteral("B1A1"));
    dialogs().clear();
    form->DBNavigator()->btnClick(N::Post);  // inserted by statement: the dataset's own post ends quietly
    EXPECT_TRUE(dialogs().texts(dialogs::Kind::Warning).isEmpty());
    EXPECT_EQ(columna("TIPO", "CEA1").toString(), QStringLiteral("8"));
    EXPECT_EQ(columna("BCOID", "CEA1").toString(),
              valor(QStringLiteral("SELECT BCOID FROM BANCO WHERE CODIGO = 'B1A1'")).toString());

    // A quote is stored as typed, on insert and on edit.
    nueva("VAL", "vale d'oro", "rdVales", "");
    EXPECT_EQ(columna("DESCRIP", "VAL").toString(), QStringLiteral("VALE D'ORO"));
    ASSERT_TRUE(ds().locate(QStringLiteral("CODIGO"), QStringLiteral("VAL")));
    ASSERT_TRUE(form->DBNavigator()->btnClick(N::Edit));
    escribir(control<QLineEdit>("EdDescrip"), QStringLiteral("vale 'doble'"));
    ASSERT_TRUE(form->DBNavigator()->btnClick(N::Post));
    EXPECT_EQ(columna("DESCRIP", "VAL").toString(), QStringLiteral("VALE 'DOBLE'"));

    // Only the credit card takes a commission; another type empties it.
    ASSERT_TRUE(form->DBNavigator()->btnClick(N::Edit));
    control<QRadioButton>("rdTarjCred")->click();
    EXPECT_TRUE(control<QLineEdit>("EdPorComi")->isEnabled());
    escribir(control<QLineEdit>("EdPorComi"), QStringLiteral("3.5"));
    EXPECT_DOUBLE_EQ(ds().field(QStringLiteral("PORCOMI")).asFloat(), 3.5);
    control<QRadioButton>("rdCheques")->click();
    EXPECT_FALSE(control<QLineEdit>("EdPorComi")->isEnabled());
    EXPECT_TRUE(ds().field(QStringLiteral("PORCOMI")).isNull());
    form->DBNavigator()->btnClick(N::Cancel);
}

TEST_F(FormaPagoForma, SystemPaymentFormsAreLocked)
{
    abrir();
    const struct {
        const char* codigo;
        bool tiposBloqueados;
        bool descripcionBloqueada;
    } casos[] = {{"CIA", true, false}, {"CC", false, true}, {"00", false, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        ASSERT_TRUE(ds().locate(QStringLiteral("CODIGO"), QLatin1String(c.codigo)));
        dialogs().clear();
        EXPECT_FALSE(form->DBNavigator()->btnClick(N::Delete));
        EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Information, QStringLiteral("Registro de Sistema. No se puede Borrar")));
        ASSERT_TRUE(form->DBNavigator()->btnClick(N::Edit));
        EXPECT_TRUE(form->EdCampo1()->isReadOnly());
        EXPECT_EQ(control<QRadioButton>("rdContado")->isEnabled(), !c.tiposBloqueados);
        EXPECT_EQ(control<QLineEdit>("EdDescrip")->isReadOnly(), c.descripcionBloqueada);
        form->DBNavigator()->btnClick(N::Cancel);
        EXPECT_TRUE(control<QRadioButton>("rdContado")->isEnabled());
        EXPECT_FALSE(form->EdCampo1()->isReadOnly());
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FORMAPAGO WHERE CODIGO IN ('00', 'CIA', 'CNC', 'CEA', 'CC', 'CT')")).toInt(), 6);
}

TEST_F(FormaPagoForma, ExchangeRatesOfAForeignCurrency)
{
    abrir();
    nueva("USD", "dolar", "rdOtros", "");
    ASSERT_TRUE(ds().locate(QStringLiteral("CODIGO"), QStringLiteral("USD")));
    // Not yet in foreign currency: nothing opens.
    auto* tasas = form->findChild<QAction*>(QStringLiteral("asasdeCambio1"));
    ASSERT_TRUE(tasas);
    dialogs().clear();
    tasas->trigger();
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("La forma de pago debe ser moneda extranjera")));
    EXPECT_FALSE(form->tasas());

    ASSERT_TRUE(form->DBNavigator()->btnClick(N::Edit));
    control<QCheckBox>("ChkMonedaExt")->click();
    ASSERT_TRUE(form->DBNavigator()->btnClick(N::Post));
    EXPECT_EQ(columna("MONEDAEXT", "USD").toString(), QStringLiteral("S"));
    ASSERT_TRUE(ds().locate(QStringLiteral("CODIGO"), QStringLiteral("USD")));
    const QString id = ds().field(QStringLiteral("FORMAPAGOID")).asString();

    onNextModal([&](QWidget* w) {
        auto* t = dynamic_cast<masters::TTasaCambio*>(w);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->windowTitle(), QStringLiteral("Tasas de Cambio Forma de Pago DOLAR"));
        t->btnListaClick();
        db::DataSet& rates = DatosF().TDeFPTasa;
        ASSERT_TRUE(t->DBNavigator()->btnClick(N::Insert));
        EXPECT_EQ(rates.field(QStringLiteral("FECHA")).asDate(), QDate::currentDate());
        dialogs().clear();
        EXPECT_FALSE(t->DBNavigator()->btnClick(N::Post));
        EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("Debe ingresar la tasa de cambio")));
        rates.field(QStringLiteral("FECHA")).clear();
        rates.field(QStringLiteral("FACTORCONV")).setValue(4100.5);
        dialogs().clear();
        EXPECT_FALSE(t->DBNavigator()->btnClick(N::Post));
        EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("Debe ingresar la fecha de la tasa de cambio")));
        rates.field(QStringLiteral("FECHA")).setValue(QDateTime(QDate(2026, 3, 2), QTime()));
        t->DBNavigator()->btnClick(N::Post);
        w->close();
    });
    tasas->trigger();
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT FACTORCONV FROM DEFPTASA WHERE FORMAPAGOID = :P0"), {id}).toDouble(), 4100.5);
    EXPECT_EQ(auditorias(QStringLiteral("Inserta Tasa de Cambio del 02/03/2026 a Forma Pago No. USD")), 1);
}

TEST_F(FormaPagoForma, ReturnOrderOfTheCrossingFormsAndTheFilteredTitle)
{
    abrir();
    auto enter = [this](const char* desde) {
        QWidget* w = control<QWidget>(desde);
        w->setFocus();
        processEvents();
        QTest::keyClick(w, Qt::Key_Return);
        processEvents();
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    };
    // An advance form goes from its description to the bank, and Return there saves it.
    ASSERT_TRUE(ds().locate(QStringLiteral("CODIGO"), QStringLiteral("CIA")));
    ASSERT_TRUE(form->DBNavigator()->btnClick(N::Edit));
    EXPECT_EQ(enter("EdDescrip"), QStringLiteral("EdBanco"));
    enter("EdBanco");
    EXPECT_TRUE(dialogs().shown(dialogs::Kind::Warning, QStringLiteral("El código del Banco debe contener")));  // the save ran
    form->DBNavigator()->btnClick(N::Cancel);
    // Any other form goes through the type radios.
    ASSERT_TRUE(ds().locate(QStringLiteral("CODIGO"), QStringLiteral("00")));
    ASSERT_TRUE(form->DBNavigator()->btnClick(N::Edit));
    EXPECT_EQ(enter("EdDescrip"), QStringLiteral("rdContado"));
    EXPECT_EQ(enter("rdanticipos"), QStringLiteral("EdBanco"));
    EXPECT_EQ(enter("EdBanco"), QStringLiteral("EdConcepto"));
    // Without a card type the commission is locked: the saldo check goes on to the foreign currency.
    EXPECT_EQ(enter("DBChkSaldoCta"), QStringLiteral("ChkMonedaExt"));
    form->DBNavigator()->btnClick(N::Cancel);

    form->EdBuscar()->setText(QStringLiteral("C"));
    form->bbtnBuscarClick();
    if (!form->vistaGrid())
        form->btnListaClick();
    form->btnListaClick();
    form->btnListaClick();
    ASSERT_TRUE(form->vistaGrid());
    EXPECT_TRUE(form->lbltitulo()->text().startsWith(QStringLiteral("Modo Filtrado ")));
    EXPECT_EQ(form->lbltitulo()->text(), QStringLiteral("Modo Filtrado ") + form->descripcionFiltro());
}
