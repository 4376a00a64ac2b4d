#include "sales/ui/U_Ventas.h"
#include "sales/ui/PruebaFormaVentas.h"

#include "sales/PruebaVentas.h"
#include "sales/U_DatosF.h"

#include "support/QtHarness.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

using dialogs::Kind;
using N = ui::DBNavigator;

namespace {

// The sales invoice form on the invoices of this month, prefixes "FV" (paper) and "FE" (electronic).
class NuevaVenta : public PruebaFormaVentas {
protected:
    void SetUp() override
    {
        PruebaVentas::SetUp();
        sesionDeHoy();
        TGlobalC& g = GlobalC();
        for (const char* p : {"FV", "FE"})
            exec(QStringLiteral("INSERT INTO PREFIJO (CODPREFIJO, DESPREFIJO, FORMAPAGO, FACTELECTRONICA) VALUES (?, 'P', 'CO', ?)"),
                 {QLatin1String(p), QLatin1String(p) == QLatin1String("FE") ? QStringLiteral("S") : QStringLiteral("N")});
        operaciones({"641", "642"});
        exec(QStringLiteral("INSERT INTO TIPOCREE (CODCREE, ACTIVIDAD, PORCREE) VALUES ('CR1', 'COMERCIO', 0.4)"));
        existente = documento(QStringLiteral("FV"), QStringLiteral("7"), hoy, false, QStringLiteral("FV"));
        exec(QStringLiteral("UPDATE KARDEX SET PERIODO = ? WHERE KARDEXID = ?"), {g.PeriodoActual, existente});
    }
    void abrir()
    {
        abrirForma();
        listarTodas();
    }
    // A new invoice on the prefix; false when the navigator refused it.
    bool nueva(const QString& prefijo)
    {
        // the user's fixed prefix is the one a new record takes
        GlobalC().PrefijosAdicionales = prefijo;
        if (!form)
            abrir();
        dialogs().clear();
        return form->DBNavigator()->btnClick(N::Insert);
    }
    QString campo(const char* c) { return DatosF().TVentas.field(QLatin1String(c)).asString().trimmed(); }
    QString texto(const char* c) { return form->Texto(QLatin1String(c)); }
    void cancelar() { form->DBNavigator()->btnClick(N::Cancel); }

    int existente = 0;
};

} // namespace

TEST_F(NuevaVenta, ANewInvoiceTakesItsDefaults)
{
    setSetting(QStringLiteral("GBANCOCON"), QStringLiteral("B9"));
    setSetting(QStringLiteral("GFPPRED"), QStringLiteral("1"));
    setSetting(QStringLiteral("GEMPAUTOCREE"), QStringLiteral("S"));
    setSetting(QStringLiteral("GRETCREE"), uno(QStringLiteral("SELECT TIPOCREEID FROM TIPOCREE WHERE CODCREE = 'CR1'")).toString());
    ASSERT_TRUE(nueva(QStringLiteral("FV"))) << dialogs().dump().toStdString();
    db::DataSet& v = DatosF().TVentas;
    EXPECT_EQ(v.state(), db::DataSetState::Insert);
    EXPECT_EQ(v.field(QStringLiteral("FECHA")).asDate(), hoy);
    EXPECT_FALSE(campo("NUMERO").isEmpty());
    EXPECT_EQ(campo("USUARIO"), GlobalC().NombreUsuario);
    EXPECT_EQ(campo("HORA").size(), 5);
    EXPECT_EQ(texto("EdNitTer"), QStringLiteral("00"));
    EXPECT_EQ(texto("EdArea"), QStringLiteral("00"));
    EXPECT_EQ(texto("EdCentro"), QStringLiteral("00"));
    EXPECT_EQ(texto("EdBanco"), QStringLiteral("B9"));
    EXPECT_EQ(form->ItemElegido(QStringLiteral("cmbFormapago")), 1);
    EXPECT_EQ(texto("EdRCree"), QStringLiteral("CR1"));
    EXPECT_DOUBLE_EQ(v.field(QStringLiteral("RETCREE")).asFloat(), 0.4);
    EXPECT_EQ(texto("lblTotalFP"), QStringLiteral("0.00"));
    cancelar();

    // the user's bank, area and payment form win over the company's
    const QString u = GlobalC().NombreUsuario;
    setSetting(QStringLiteral("GBANCOPREUSU") + u, QStringLiteral("B1"));
    setSetting(QStringLiteral("GFORMAPAGOVAL") + u, QStringLiteral("2"));
    setSetting(QStringLiteral("GPAGOFIJOFACT"), QStringLiteral("S"));
    exec(QStringLiteral("INSERT INTO AREAD (CODAREAD, NOMAREAD) VALUES ('05', 'VENTAS')"));
    setSetting(QStringLiteral("GFVAREAADMITIVA") + u, QStringLiteral("05"));
    ASSERT_TRUE(nueva(QStringLiteral("FV")));
    EXPECT_EQ(texto("EdBanco"), QStringLiteral("B1"));
    EXPECT_EQ(texto("EdArea"), QStringLiteral("05"));
    EXPECT_EQ(texto("LbNomArea"), QStringLiteral("VENTAS"));
    EXPECT_EQ(form->ItemElegido(QStringLiteral("cmbFormapago")), 2);
    EXPECT_FALSE(form->Habilitado(QStringLiteral("cmbFormapago")));
    cancelar();
}

TEST_F(NuevaVenta, CustomerAndNumberOfANewInvoiceBySettings)
{
    setSetting(QStringLiteral("GMOSTRARCLIENTECTDO"), QStringLiteral("S"));
    setSetting(QStringLiteral("GCLIENTECON"), QStringLiteral("222222"));
    const struct {
        const char* prefijo;
        const char* ajuste;  // numbering setting switched on (nullptr: none)
        const char* cliente;
    } casos[] = {{"FE", nullptr, "222222"}, {"FV", nullptr, "00"}, {"FV", "GCONSECTERMINAL", "00"}, {"FV", "GACTCONSECIMP", "00"}};
    for (const auto& c : casos) {
        for (const char* a : {"GCONSECTERMINAL", "GACTCONSECIMP"})
            setSetting(QLatin1String(a), c.ajuste && QLatin1String(a) == QLatin1String(c.ajuste) ? QStringLiteral("S")
                                                                                               : QStringLiteral("N"));
        ASSERT_TRUE(nueva(QLatin1String(c.prefijo))) << dialogs().dump().toStdString();
        EXPECT_EQ(texto("EdNitTer"), QLatin1String(c.cliente)) << c.prefijo;
        const QString numero = campo("NUMERO");
        if (!c.ajuste)
            EXPECT_FALSE(numero.isEmpty() || numero.startsWith(QLatin1Char('*'))) << numero.toStdString();
        else if (QLatin1String(c.ajuste) == QLatin1String("GCONSECTERMINAL"))
            EXPECT_TRUE(numero.isEmpty()) << numero.toStdString();
        else
            EXPECT_TRUE(numero.startsWith(QLatin1Char('*'))) << numero.toStdString();
        cancelar();
    }
}

TEST_F(NuevaVenta, ControlNumberAdvancesEvenWhenTheInvoiceIsNotSaved)
{
    setSetting(QStringLiteral("GFCCONTROL"), QStringLiteral("S"));
    ASSERT_TRUE(nueva(QStringLiteral("FV")));
    EXPECT_EQ(campo("NROCONTROL"), QStringLiteral("001"));
    cancelar();
    ASSERT_TRUE(nueva(QStringLiteral("FV")));
    EXPECT_EQ(campo("NROCONTROL"), QStringLiteral("002"));
    cancelar();
    EXPECT_EQ(uno(QStringLiteral("SELECT CONTENIDO FROM VARIOS WHERE VARIAB = 'GCONSECNUMCONT'")).toString().trimmed(),
              QStringLiteral("003"));
}

TEST_F(NuevaVenta, LinesNotSentToTheKitchenBlockInsertAndEdit)
{
    const int art = articulo(QStringLiteral("A1"));
    const int b = bodega(QStringLiteral("B1"));
    const int l = linea(existente, art, b, 1);
    setSetting(QStringLiteral("GNOCEMOSTCOM") + GlobalC().NombreUsuario, QStringLiteral("S"));
    abrir();
    ASSERT_TRUE(DatosF().TVentas.locate(QStringLiteral("KARDEXID"), existente));
    for (N::Button boton : {N::Insert, N::Edit}) {
        dialogs().clear();
        EXPECT_FALSE(form->DBNavigator()->btnClick(boton));
        EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("La Factura tiene Articulos sin Comandar")));
    }
    exec(QStringLiteral("UPDATE DEKARDEX SET IMPRESO = 'S' WHERE DEKARDEXID = ?"), {l});
    dialogs().clear();
    EXPECT_TRUE(form->DBNavigator()->btnClick(N::Edit)) << dialogs().dump().toStdString();
    cancelar();
}

TEST_F(NuevaVenta, PreviousAndNextLineSearchHits)
{
    const int b = bodega(QStringLiteral("B1"));
    for (const char* codigo : {"A1", "B1", "A2"})
        linea(existente, articulo(QLatin1String(codigo)), b, 1);
    abrir();
    ASSERT_TRUE(DatosF().TVentas.locate(QStringLiteral("KARDEXID"), existente));
    if (form->vistaGrid())
        form->btnListaClick();
    db::DataSet& l = DatosF().TDVentas;
    l.refresh();
    ASSERT_EQ(l.recordCount(), 3);
    auto codigo = [&] { return l.field(QStringLiteral("codarticulo")).asString().trimmed(); };
    form->EdBuscarDe()->setText(QStringLiteral("A"));
    form->bbtnBuscarDeClick();
    EXPECT_EQ(codigo(), QStringLiteral("A1"));
    form->btnSigBusquedaClick();
    EXPECT_EQ(codigo(), QStringLiteral("A2"));
    form->btnSigBusquedaClick();  // the last hit stays
    EXPECT_EQ(codigo(), QStringLiteral("A2"));
    form->btnAntBusquedaClick();
    EXPECT_EQ(codigo(), QStringLiteral("A1"));
    form->btnAntBusquedaClick();  // the first hit stays
    EXPECT_EQ(codigo(), QStringLiteral("A1"));
}

TEST_F(NuevaVenta, ThePeriodSelectorAloneDoesNotRequeryTheList)
{
    const int vieja = documento(QStringLiteral("FV"), QStringLiteral("3"), hoy.addDays(-45), false, QStringLiteral("FV"));
    exec(QStringLiteral("UPDATE KARDEX SET PERIODO = '00' WHERE KARDEXID = ?"), {vieja});
    abrir();  // all periods
    db::DataSet& v = DatosF().TVentas;
    EXPECT_TRUE(v.locate(QStringLiteral("KARDEXID"), vieja));
    const int todas = v.recordCount();
    form->cboxPeriodo()->setCurrentIndex(2);
    form->cboxPeriodoClick();
    EXPECT_EQ(v.recordCount(), todas);
    // the next search uses the new period
    form->EdBuscar()->setText(QStringLiteral("*"));
    form->bbtnBuscarClick();
    EXPECT_FALSE(v.locate(QStringLiteral("KARDEXID"), vieja));
    EXPECT_TRUE(v.locate(QStringLiteral("KARDEXID"), existente));
}
