#include "sales/ui/U_Ventas.h"
#include "sales/ui/PruebaFormaVentas.h"

#include "sales/PruebaVentas.h"
#include "sales/U_DatosF.h"
#include "sales/U_DatosFAux_Ventas.h"
#include "sales/U_VentasOrigen.h"

#include "db/Query.h"
#include "support/QtHarness.h"
#include "support/TemplateDb.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using dialogs::Kind;
using N = ui::DBNavigator;

namespace {

// A new invoice being typed, a posted order "PV 01 5" of customer "900" with seller "901", an ICA
// type, a withholding rate and the export mark, and a credit invoice "FV 01 8" with an exchange factor.
class OrigenVenta : public PruebaFormaVentas {
protected:
    void SetUp() override
    {
        PruebaVentas::SetUp();
        sesionDeHoy();
        exec(QStringLiteral("INSERT INTO PREFIJO (CODPREFIJO, DESPREFIJO, FORMAPAGO) VALUES ('FV', 'P', 'CO')"));
        operaciones({"641", "642"});
        cliente = tercero(QStringLiteral("900"), QStringLiteral("CLIENTE ORIGEN"));
        vendedor = tercero(QStringLiteral("901"), QStringLiteral("VENDEDOR ORIGEN"));
        exec(QStringLiteral("INSERT INTO TIPOICA2 (CODICA, ACTIVIDAD, PORCICA) VALUES ('ICA1', 'COMERCIO', 9.66)"));
        pedido = documento(QStringLiteral("PV"), QStringLiteral("5"), hoy.addDays(-2), true);
        exec(QStringLiteral("UPDATE KARDEX SET CLIENTE = ?, VENDEDOR = ?, DESPACHAR_A = ?, FORMAPAGO = 'CR', RETFTE = 2.5, "
                            "RETIVA = 15, TIPOICA2ID = (SELECT TIPOICA2ID FROM TIPOICA2 WHERE CODICA = 'ICA1'), "
                            "EXPORTACION = 'S', ZONAFRANCA = 'S', CONTRATO = 'K-1' WHERE KARDEXID = ?"),
             {cliente, vendedor, cliente, pedido});
        factura = documento(QStringLiteral("FV"), QStringLiteral("8"), hoy.addDays(-3), true);
        exec(QStringLiteral("UPDATE KARDEX SET CLIENTE = ?, VENDEDOR = ?, DESPACHAR_A = ?, FORMAPAGO = 'CR', RETFTE = 1, "
                            "FACTORCONV = 3900, AREADID = 1, CENID = 1 WHERE KARDEXID = ?"),
             {cliente, vendedor, cliente, factura});
    }
    void TearDown() override
    {
        cerrarForma();
        DatosC().BDAnterior.close();
        PruebaVentas::TearDown();
    }
    int tercero(const QString& nit, const QString& nombre)
    {
        return testsupport::insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"),
                                     {QStringLiteral("NIT"), QStringLiteral("NOMBRE"), QStringLiteral("INACTIVO")},
                                     {nit, nombre, QStringLiteral("N")})
            .toInt();
    }
    // The form with a new invoice being typed.
    void nueva()
    {
        abrirForma();
        GlobalC().PrefijosAdicionales = QStringLiteral("FV");
        ASSERT_TRUE(form->DBNavigator()->btnClick(N::Insert)) << dialogs().dump().toStdString();
        DatosF().TVentas.field(QStringLiteral("OBSERV")).setValue(QStringLiteral("ANTES"));
        dialogs().clear();
    }
    void escribir(const char* control, const QString& texto) { testsupport::setText(form.get(), QLatin1String(control), texto); }
    QString texto(const char* c) const { return form->Texto(QLatin1String(c)); }
    QString campo(const char* c) const { return DatosF().TVentas.field(QLatin1String(c)).asString().trimmed(); }

    int cliente = 0, vendedor = 0, pedido = 0, factura = 0;
};

} // namespace

TEST_F(OrigenVenta, AnOrderNumberFillsTheHeaderAndOtherTextsCopyNothing)
{
    nueva();
    escribir("Edpedido", QStringLiteral("XX015"));
    form->EdpedidoExit();
    EXPECT_TRUE(form->TipoDocOrigen().isEmpty());
    EXPECT_EQ(campo("OBSERV"), QStringLiteral("ANTES"));
    EXPECT_EQ(texto("EdNitTer"), QStringLiteral("00"));

    // by number alone
    escribir("Edpedido", QStringLiteral("PV5"));
    form->EdpedidoExit();
    EXPECT_EQ(form->TipoDocOrigen(), QStringLiteral("PV"));
    EXPECT_EQ(texto("Edpedido"), QStringLiteral("015"));
    EXPECT_EQ(texto("EdNitTer"), QStringLiteral("900"));
    EXPECT_EQ(texto("EdNitTer2"), QStringLiteral("901"));
    EXPECT_EQ(texto("DBCODICA"), QStringLiteral("ICA1"));
    db::DataSet& v = DatosF().TVentas;
    EXPECT_DOUBLE_EQ(v.field(QStringLiteral("RETICA")).asFloat(), 9.66);
    EXPECT_EQ(form->ItemElegido(QStringLiteral("cmbFormapago")), 1);
    EXPECT_EQ(campo("EXPORTACION"), QStringLiteral("S"));
    EXPECT_TRUE(form->Marcado(QStringLiteral("chkZonaFranca")));
    EXPECT_EQ(campo("CONTRATO"), QStringLiteral("K-1"));
    EXPECT_EQ(campo("OBSERV"), QStringLiteral("VIENE DE LA PV 015"));
    EXPECT_TRUE(campo("NROFACTVEN").isEmpty());
    // an unknown number changes nothing more
    escribir("Edpedido", QStringLiteral("RS99"));
    form->EdpedidoExit();
    EXPECT_EQ(campo("OBSERV"), QStringLiteral("VIENE DE LA PV 015"));
    form->DBNavigator()->btnClick(N::Cancel);
}

TEST_F(OrigenVenta, AnInvoiceReferenceOfThisYearCopiesItsFactor)
{
    nueva();
    escribir("EdNrofactura", QStringLiteral("018"));
    form->EdNrofacturaExit();
    EXPECT_EQ(TDatosFAux::OrigenFacturaVenta(), QStringLiteral("AC"));
    EXPECT_EQ(texto("EdNitTer"), QStringLiteral("900"));
    EXPECT_DOUBLE_EQ(DatosF().TVentas.field(QStringLiteral("FACTORCONV")).asFloat(), 3900);
    EXPECT_EQ(campo("OBSERV"), QStringLiteral("VIENE DE LA FV 018"));
    EXPECT_EQ(campo("NROFACTVEN"), QStringLiteral("018"));
    // a source without customer still leaves its reference and observation
    exec(QStringLiteral("UPDATE KARDEX SET CLIENTE = NULL WHERE KARDEXID = ?"), {factura});
    escribir("EdNitTer", QStringLiteral("00"));
    escribir("EdNrofactura", QStringLiteral("8"));
    form->EdNrofacturaExit();
    EXPECT_EQ(texto("EdNitTer"), QStringLiteral("00"));
    EXPECT_EQ(campo("OBSERV"), QStringLiteral("VIENE DE LA FV 018"));
    EXPECT_EQ(campo("NROFACTVEN"), QStringLiteral("8"));
    // nothing found and no previous database: the reference stays for the save rule
    escribir("EdNrofactura", QStringLiteral("77"));
    form->EdNrofacturaExit();
    EXPECT_TRUE(TDatosFAux::OrigenFacturaVenta().isEmpty());
    EXPECT_EQ(campo("NROFACTVEN"), QStringLiteral("77"));
    form->DBNavigator()->btnClick(N::Cancel);
}

TEST_F(OrigenVenta, LastYearsInvoiceIsFoundInThePreviousDatabase)
{
    const QString ruta = testsupport::freshCompanyDatabase();
    {
        db::Database anterior;
        anterior.open(testsupport::FreshDatabases::params(ruta));
        for (const QString& sql :
             {QStringLiteral("INSERT INTO TERCEROS (TERID, NIT) VALUES (77, '900')"),
              QStringLiteral("INSERT INTO TIPOCREE (TIPOCREEID, CODCREE, PORCREE) VALUES (555, 'CR1', 0.4)"),
              QStringLiteral("INSERT INTO KARDEX (KARDEXID, SUCID, CODCOMP, CODPREFIJO, NUMERO, FECHA, FORMAPAGO, CLIENTE, "
                             "VENDEDOR, AREADID, CENID, FACTORCONV, TIPOCREEID, RETCREE) VALUES (901, 1, 'FV', 'AN', '3', "
                             "CURRENT_TIMESTAMP, 'CR', 77, 77, 1, 1, 4100, 555, 0.4)")}) {
            db::Query q(&anterior);
            q.setSql(sql);
            q.execute();
        }
        anterior.close();
    }
    exec(QStringLiteral("INSERT INTO TIPOCREE (CODCREE, PORCREE) VALUES ('CR1', 0.4)"));
    setSetting(QStringLiteral("GCONBDCOMPARATIVO"), ruta);
    nueva();
    const double factor = DatosF().TVentas.field(QStringLiteral("FACTORCONV")).asFloat();
    escribir("EdNrofactura", QStringLiteral("AN3"));
    form->EdNrofacturaExit();
    EXPECT_EQ(TDatosFAux::OrigenFacturaVenta(), QStringLiteral("AN")) << dialogs().dump().toStdString();
    EXPECT_EQ(texto("EdNitTer"), QStringLiteral("900"));
    EXPECT_EQ(campo("OBSERV"), QStringLiteral("VIENE DE LA FV AN3 DEL AÑO ANTERIOR"));
    EXPECT_DOUBLE_EQ(DatosF().TVentas.field(QStringLiteral("FACTORCONV")).asFloat(), factor);
    // the CREE type of this database with the same code
    EXPECT_EQ(campo("TIPOCREEID"), uno(QStringLiteral("SELECT TIPOCREEID FROM TIPOCREE WHERE CODCREE = 'CR1'")).toString());
    form->DBNavigator()->btnClick(N::Cancel);

    // an unreachable previous database is named and the reference left
    setSetting(QStringLiteral("GCONBDCOMPARATIVO"), QStringLiteral("/no/existe.fdb"));
    ASSERT_TRUE(form->DBNavigator()->btnClick(N::Insert));
    escribir("EdNrofactura", QStringLiteral("AN3"));
    form->EdNrofacturaExit();
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Base de Datos Anterior: /no/existe.fdb No Existe!!!")));
    EXPECT_TRUE(TDatosFAux::OrigenFacturaVenta().isEmpty());
    form->DBNavigator()->btnClick(N::Cancel);
}

TEST_F(OrigenVenta, PendingOrderAndRemissionLinesOfTheCustomer)
{
    const int a = articulo(QStringLiteral("A1")), b2 = articulo(QStringLiteral("A2")), bod = bodega(QStringLiteral("B1"));
    const int pendiente = linea(pedido, a, bod, 5);
    const int entregada = linea(pedido, a, bod, 3);
    exec(QStringLiteral("UPDATE DEKARDEX SET REMTOTFAC = 3 WHERE DEKARDEXID = ?"), {entregada});
    const int enlazada = linea(pedido, a, bod, 2);
    exec(QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, PEDIDOID) VALUES (?, 1)"), {enlazada});
    const int redespacho = linea(pedido, b2, bod, 1);
    exec(QStringLiteral("UPDATE DEKARDEX SET REMTOTFAC = 1, REDESPACHO = '2' WHERE DEKARDEXID = ?"), {redespacho});
    const int rs = documento(QStringLiteral("RS"), QStringLiteral("6"), hoy.addDays(-1), true);
    exec(QStringLiteral("UPDATE KARDEX SET CLIENTE = ? WHERE KARDEXID = ?"), {cliente, rs});
    linea(rs, a, bod, 4);
    const int ajena = documento(QStringLiteral("PV"), QStringLiteral("9"), hoy, true);  // another customer
    linea(ajena, a, bod, 4);
    db::DataSet ds(&DatosC().BDActual);
    auto listar = [&](bool pedidos, const QString& codigo) {
        ventas::AbrirPendientes(ds, pedidos, cliente, 1, hoy, codigo);
        QStringList r;
        for (ds.first(); !ds.eof(); ds.next())
            r << ds.field(QStringLiteral("NUMEROPED")).asString().trimmed() + QLatin1Char('=') +
                     QString::number(ds.field(QStringLiteral("SALDO")).asFloat());
        ds.close();
        return r;
    };
    EXPECT_EQ(listar(true, QStringLiteral("A1")), QStringList{QStringLiteral("PV015=5")});
    EXPECT_EQ(listar(true, QString()), (QStringList{QStringLiteral("PV015=5"), QStringLiteral("PV015=2")}));
    EXPECT_EQ(listar(false, QStringLiteral("A1")), QStringList{QStringLiteral("RS016=4")});
    EXPECT_TRUE(listar(false, QStringLiteral("A2")).isEmpty());
    (void)pendiente;
}

TEST_F(OrigenVenta, ImportOnAPostedInvoiceIsRefusedBeforeTheDialog)
{
    int abiertos = 0;
    ventas::dialogosImportacion().DeDocumentos = [&](const QString&, const QString& tipo, const QString& prioridad) {
        ++abiertos;
        EXPECT_EQ(tipo, QStringLiteral("VN"));
        EXPECT_EQ(prioridad, QStringLiteral("7"));
    };
    nueva();
    form->DBNavigator()->btnClick(N::Cancel);
    form->cboxPeriodo()->setCurrentIndex(0);
    form->cboxPeriodoClick();
    form->EdBuscar()->setText(QStringLiteral("*"));
    form->bbtnBuscarClick();
    ASSERT_TRUE(DatosF().TVentas.locate(QStringLiteral("KARDEXID"), factura));
    form->BtnImportarClick();
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Factura de Venta Asentada. No puede importar Artículos.")));
    EXPECT_EQ(abiertos, 0);
    exec(QStringLiteral("UPDATE KARDEX SET FECASENTAD = NULL WHERE KARDEXID = ?"), {factura});
    DatosF().TVentas.refresh();
    ASSERT_TRUE(DatosF().TVentas.locate(QStringLiteral("KARDEXID"), factura));
    form->BtnImportarClick();
    EXPECT_EQ(abiertos, 1);
    EXPECT_EQ(DatosF().TVentas.field(QStringLiteral("KARDEXID")).asInteger(), factura);
    ventas::dialogosImportacion().DeDocumentos = nullptr;
}
