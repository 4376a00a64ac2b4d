#include "sales/ui/U_Ventas.h"
#include "sales/ui/PruebaFormaVentas.h"

#include "sales/PruebaVentas.h"
#include "sales/U_DatosF.h"
#include "sales/U_VentasAsentar.h"

#include "db/Error.h"
#include "dialogs/Warnings.h"
#include "support/QtHarness.h"

#include <QApplication>
#include <QLineEdit>
#include <QComboBox>

#include <functional>

using dialogs::Kind;

namespace {

// Unposted invoices of prefix "FV" in March 2026 on an item with ten units in stock at 1000 each.
class ChequeosAsentarVentas : public PruebaAsentarVentas {
protected:
    void SetUp() override
    {
        PruebaVentas::SetUp();
        sesion(QStringLiteral("03"));
        operaciones({"647", "648", "XA7"});
        for (const char* p : {"FV", "FE"})
            exec(QStringLiteral("INSERT INTO PREFIJO (CODPREFIJO, DESPREFIJO, FORMAPAGO, FACTELECTRONICA, ENVIARFEASENT) "
                                "VALUES (?, 'P', 'CO', ?, ?)"),
                 {QLatin1String(p), QLatin1String(p) == QLatin1String("FE") ? QStringLiteral("S") : QStringLiteral("N"),
                  QLatin1String(p) == QLatin1String("FE") ? QStringLiteral("S") : QStringLiteral("N")});
        clienteYExistencias();
    }
    void TearDown() override
    {
        form.reset();
        ventas::salidasVenta() = {};
        PruebaAsentarVentas::TearDown();
    }
    int factura(double base, const QString& prefijo = QStringLiteral("FV"))
    {
        const int k = documento(QStringLiteral("FV"), QString::number(++numero_), QDate(2026, 3, 5), false, prefijo);
        exec(QStringLiteral("UPDATE KARDEX SET CLIENTE = ?, FORMAPAGO = 'CO', CENID = 1 WHERE KARDEXID = ?"), {cliente, k});
        linea_ = linea(k, art, b1, 1);
        exec(QStringLiteral("UPDATE DEKARDEX SET PRECIOBASE = ?, PRECIOLISTA = ?, PARCVTA = ? WHERE DEKARDEXID = ?"),
             {base, base, base, linea_});
        return k;
    }
    // F2 on the invoice; the warnings, informations and plain messages shown.
    QStringList asentar(int k)
    {
        presionarF2(k);
        QStringList r;
        for (Kind kind : {Kind::Warning, Kind::Information, Kind::Plain})
            r += dialogs().texts(kind);
        return r;
    }
    bool asentada(int k)
    {
        return !uno(QStringLiteral("SELECT FECASENTAD FROM KARDEX WHERE KARDEXID = ?"), {k}).toString().isEmpty();
    }
    int cuenta(double baseMinima)
    {
        return testsupport::insertar(QStringLiteral("PLANCUENTAS"), QStringLiteral("PUCID"),
                                     {QStringLiteral("CODIGO"), QStringLiteral("RETBASEMIN")},
                                     {QStringLiteral("13551501"), baseMinima})
            .toInt();
    }

    int linea_ = 0;

private:
    int numero_ = 0;
};

} // namespace

TEST_F(ChequeosAsentarVentas, EachCheckRefusesWithItsMessageAndLeavesTheInvoiceUnposted)
{
    const QString u = GlobalC().NombreUsuario;
    struct Caso {
        const char* nombre;
        std::function<void(int k)> preparar;
        QString mensaje;
    };
    const std::vector<Caso> casos = {
        {"electronic without source type",
         [&](int k) {
             setSetting(QStringLiteral("GMANFACTELEC"), QStringLiteral("S"));
             exec(QStringLiteral("UPDATE KARDEX SET RETFTE = 2.5 WHERE KARDEXID = ?"), {k});
         },
         QStringLiteral("Debe Seleccionar un Tipo de Retencion en la Fuente")},
        {"electronic export without Incoterms",
         [&](int k) {
             setSetting(QStringLiteral("GMANFACTELEC"), QStringLiteral("S"));
             exec(QStringLiteral("UPDATE KARDEX SET EXPORTACION = 'S' WHERE KARDEXID = ?"), {k});
         },
         QStringLiteral("Debe Agregar Codigo Incoterms en el Detalle de la factura  !!!")},
        {"free zone without income account",
         [&](int k) {
             const int gc = testsupport::insertar(QStringLiteral("GCMAT"), QStringLiteral("GCMATID"), {QStringLiteral("CODIGO")},
                                                  {QStringLiteral("G1")})
                                .toInt();
             exec(QStringLiteral("UPDATE MATERIAL SET GCMATID = ? WHERE MATID = ?"), {gc, art});
             exec(QStringLiteral("UPDATE KARDEX SET ZONAFRANCA = 'S' WHERE KARDEXID = ?"), {k});
         },
         QStringLiteral("Debe Configurar la cuenta de Ingresos de Zona Franca del Articulo!!!")},
        {"price 0",
         [&](int) {
             setSetting(QStringLiteral("GPERMDETVALCERO"), QStringLiteral("S"));
             exec(QStringLiteral("UPDATE DEKARDEX SET PRECIOLISTA = 0 WHERE DEKARDEXID = ?"), {linea_});
         },
         QStringLiteral("La Factura Tiene Articulos Con Precio 0. No puede asentar la Venta!!!")},
        {"negative price of a stock item",
         [&](int) { exec(QStringLiteral("UPDATE DEKARDEX SET PRECIOLISTA = -1 WHERE DEKARDEXID = ?"), {linea_}); },
         QStringLiteral("El Valor Unitario del Artículo ART1 no debe ser menor a 0!!!")},
        {"below the last purchase cost",
         [&](int) {
             setSetting(QStringLiteral("GNOFACULCOS"), QStringLiteral("S"));
             exec(QStringLiteral("UPDATE MATERIALSUC SET PRECULTPROV = 2000 WHERE MATID = ? AND SUCID = 1"), {art});
             exec(QStringLiteral("UPDATE DEKARDEX SET TIPUND = 'D' WHERE DEKARDEXID = ?"), {linea_});
         },
         QStringLiteral("El Valor Unitario del o los Articulos es menor al último costo!!!\nListado de Articulos: \n"
                        "Codigo Articulo: ART1\nValor Base Articulo: 100.00\nUltimo Costo Articulo: 2000")},
        {"warehouse not allowed to the user",
         [&](int) { setSetting(QStringLiteral("GBODEGASPERFV") + u, QStringLiteral("B7, B8")); },
         QStringLiteral("Bodega B1 No permitida!!!")},
        {"payment form not allowed for the prefix",
         [&](int k) {
             exec(QStringLiteral("UPDATE PREFIJO SET FPPERMITIDAS = 'EF' WHERE CODPREFIJO = 'FV'"));
             const int fp = testsupport::insertar(QStringLiteral("FORMAPAGO"), QStringLiteral("FORMAPAGOID"),
                                                  {QStringLiteral("CODIGO"), QStringLiteral("TIPO")},
                                                  {QStringLiteral("TC"), QStringLiteral("3")})
                                .toInt();
             exec(QStringLiteral("INSERT INTO DEKARDEXFP (KARDEXID, FORMAPAGOID, VALOR) VALUES (?, ?, 100)"), {k, fp});
         },
         QStringLiteral("Forma de Pago TC No permitida!!!")},
        {"cost centre not allowed to the user",
         [&](int) { setSetting(QStringLiteral("GCENCOSTOSPERF") + u, QStringLiteral("01")); },
         QStringLiteral("Centro de Costos 00 No permitido Para el Usuario!!!")},
        {"warehouse other than the prefix's",
         [&](int) {
             setSetting(QStringLiteral("GRESBODPREF"), QStringLiteral("S"));
             exec(QStringLiteral("UPDATE PREFIJO SET BODEGA = ? WHERE CODPREFIJO = 'FV'"), {bodega(QStringLiteral("B9"))});
         },
         QStringLiteral("Bodega B1 No permitida para el prefijo!!!")},
        {"over the minimum base without withholding",
         [&](int) {
             setSetting(QStringLiteral("GFACINTEGRAR"), QStringLiteral("S"));
             setSetting(QStringLiteral("GCTARETCLI"), QString::number(cuenta(50)));
             exec(QStringLiteral("UPDATE KARDEX SET NETOBASE = 100 WHERE CLIENTE = ?"), {cliente});
         },
         QStringLiteral("Valor de la Factura es mayor o Igual a la Base Minima y no tiene R. Fte. No se pueden Asentar!!!")},
    };
    for (const Caso& c : casos) {
        const int k = factura(100);
        c.preparar(k);
        const QStringList m = asentar(k);
        EXPECT_TRUE(m.contains(c.mensaje)) << c.nombre << ": " << m.join(QLatin1Char('/')).toStdString();
        EXPECT_FALSE(asentada(k)) << c.nombre;
        for (const char* a : {"GMANFACTELEC", "GPERMDETVALCERO", "GNOFACULCOS", "GRESBODPREF", "GFACINTEGRAR", "GCTARETCLI"})
            setSetting(QLatin1String(a), QString());
        for (const char* a : {"GBODEGASPERFV", "GCENCOSTOSPERF"})
            setSetting(QLatin1String(a) + u, QString());
        exec(QStringLiteral("UPDATE PREFIJO SET FPPERMITIDAS = NULL, BODEGA = NULL"));
        exec(QStringLiteral("UPDATE MATERIAL SET GCMATID = NULL"));
    }
    // with every setting back the last invoice posts
    const int k = factura(100);
    EXPECT_EQ(asentar(k), QStringList());
    EXPECT_TRUE(asentada(k));
}

TEST_F(ChequeosAsentarVentas, ConfirmationsEndThePostingOnNo)
{
    // consumption tax not managed
    const int inc = factura(100);
    exec(QStringLiteral("UPDATE DEKARDEX SET PRECIOICONSUMO = 8 WHERE DEKARDEXID = ?"), {linea_});
    dialogs().answerConfirm(false, QStringLiteral("Impuesto al Consumo"));
    asentar(inc);
    EXPECT_FALSE(asentada(inc));
    exec(QStringLiteral("UPDATE DEKARDEX SET PRECIOICONSUMO = 0 WHERE KARDEXID = ?"), {inc});

    // a withholding below the minimum base: No ends, Yes posts and is audited
    setSetting(QStringLiteral("GVALRETFUENTE"), QStringLiteral("S"));
    setSetting(QStringLiteral("GCTARETCLI"), QString::number(cuenta(1000000)));
    const int rete = factura(100);
    exec(QStringLiteral("UPDATE KARDEX SET RETFTE = 2.5, VRBASE = 100 WHERE KARDEXID = ?"), {rete});
    dialogs().answerConfirm(false, QStringLiteral("No se le debe aplicar"));
    asentar(rete);
    EXPECT_FALSE(asentada(rete));
    dialogs().answerConfirm(true, QStringLiteral("No se le debe aplicar"));
    asentar(rete);
    EXPECT_TRUE(asentada(rete)) << dialogs().dump().toStdString();
    EXPECT_EQ(testsupport::auditorias(QStringLiteral("Le aplica Ret Fte al cliente 800 con base menor al tope en la FV FV ")), 1);
    dialogs().verifyAllAnswered();
}

TEST_F(ChequeosAsentarVentas, AfterThePostingOutputsReportWithoutUndoingIt)
{
    // an electronic prefix that sends at posting: no provider installed, no CUFE, the user is told
    const int fe = factura(100, QStringLiteral("FE"));
    QStringList m = asentar(fe);
    EXPECT_TRUE(asentada(fe));
    EXPECT_TRUE(m.contains(QStringLiteral("No se Pudo Enviar Facturación Electrónica, Por Favor Verificar Reporte Facturación "
                                          "Pendiente por Enviar!!!")))
        << m.join(QLatin1Char('/')).toStdString();
    // with a provider that gives the CUFE nothing is said
    ventas::salidasVenta().FacturaElectronica = [this](long long k, const QString&) {
        exec(QStringLiteral("UPDATE KARDEX SET CUFE = 'C1' WHERE KARDEXID = ?"), {k});
    };
    const int fe2 = factura(100, QStringLiteral("FE"));
    EXPECT_EQ(asentar(fe2), QStringList());

    // the e-mail: a customer without address is named, the posting stays
    setSetting(QStringLiteral("GENVIAFACEMAIL") + GlobalC().NombreUsuario, QStringLiteral("S"));
    const int correo = factura(100);
    m = asentar(correo);
    EXPECT_TRUE(asentada(correo));
    EXPECT_TRUE(m.contains(QStringLiteral("El cliente no tiene email asignado. No se envio el corrreo")))
        << m.join(QLatin1Char('/')).toStdString();
    exec(QStringLiteral("UPDATE TERCEROS SET EMAIL = 'c@x.co' WHERE TERID = ?"), {cliente});
    const int sinArchivo = factura(100);
    m = asentar(sinArchivo);
    EXPECT_TRUE(m.contains(QStringLiteral("El archivo no se genero correctamente. No se puede enviar")))
        << m.join(QLatin1Char('/')).toStdString();
    setSetting(QStringLiteral("GENVIAFACEMAIL") + GlobalC().NombreUsuario, QString());

    // items without weight go to the warnings
    setSetting(QStringLiteral("GARTSINPESO"), QStringLiteral("S"));
    const int peso = factura(100);
    asentar(peso);
    EXPECT_TRUE(asentada(peso));
    EXPECT_TRUE(dialogs::warnings().lines().join(QLatin1Char('\n')).contains(QStringLiteral("ART1 - ARTICULO ART1")))
        << dialogs::warnings().lines().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ChequeosAsentarVentas, ReversingAndVoidingKeepToTheOperatingDayAndTheirPlatforms)
{
    const int k = factura(100);
    ASSERT_EQ(asentar(k), QStringList());
    const int despues = factura(100);
    ASSERT_EQ(asentar(despues), QStringList());
    exec(QStringLiteral("UPDATE KARDEX SET FECHA = '2026-03-08' WHERE KARDEXID = ?"), {despues});
    const auto accion = [&](int id, bool anular) {
        db::DataSet& v = DatosF().TVentas;
        v.refresh();
        EXPECT_TRUE(v.locate(QStringLiteral("KARDEXID"), id));
        dialogs().clear();
        if (anular)
            form->btnanularClick();
        else
            form->btnReversarClick();
        return dialogs().texts(Kind::Warning);
    };
    // an invoice dated before the operating day is neither reversed nor voided (the administrator
    // holds every right, "XG5" among them, which lifts the rule)
    addUser(QStringLiteral("PEDRO"), QString(), {QStringLiteral("648"), QStringLiteral("XA7")});
    loginAs(QStringLiteral("PEDRO"));
    GlobalC().UsuarioAdministrador = false;
    setSetting(QStringLiteral("GRESDIAOPER"), QStringLiteral("S"));
    for (bool anular : {false, true})
        EXPECT_EQ(accion(k, anular), QStringList{QStringLiteral("Transacción Restringida al Dia Operativo")}) << anular;
    setSetting(QStringLiteral("GRESDIAOPER"), QString());
    EXPECT_TRUE(asentada(k));

    // voiding with the ledger needs an account for the party "ANULA"
    setSetting(QStringLiteral("GFACINTEGRAR"), QStringLiteral("S"));
    EXPECT_EQ(accion(k, true), QStringList{QStringLiteral("Debe Configurar una Cuenta de Deudores al tercero ANULA")});
    setSetting(QStringLiteral("GFACINTEGRAR"), QString());
    EXPECT_TRUE(asentada(k));
    loginAs(QStringLiteral("ADMIN"));
    GlobalC().UsuarioAdministrador = true;

    // an electronic invoice the provider accepted is not reversed
    ventas::salidasVenta().FacturaElectronica = [this](long long id, const QString&) {
        exec(QStringLiteral("UPDATE KARDEX SET CUFE = 'C9' WHERE KARDEXID = ?"), {id});
    };
    const int fe = factura(100, QStringLiteral("FE"));
    ASSERT_EQ(asentar(fe), QStringList());
    exec(QStringLiteral("UPDATE PREFIJO SET PREFE = 'VALIDA' WHERE CODPREFIJO = 'FE'"));
    ventas::salidasVenta().EstadoFacturaElectronica = [](long long) { return QStringLiteral("EXITOSA"); };
    EXPECT_EQ(accion(fe, false), QStringList{QStringLiteral("La Factura ya fue Transmitida, No se Puede Reversar")});
    EXPECT_TRUE(asentada(fe));
    ventas::salidasVenta().EstadoFacturaElectronica = [](long long) { return QStringLiteral("PENDIENTE"); };
    EXPECT_EQ(accion(fe, false), QStringList());
    EXPECT_FALSE(asentada(fe));
}
