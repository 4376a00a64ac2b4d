#include "sales/ui/U_Ventas.h"
#include "sales/ui/PruebaFormaVentas.h"

#include "sales/PruebaVentas.h"
#include "sales/U_DatosF.h"
#include "sales/U_DatosF_Patrones.h"
#include "sales/U_VentasAnular.h"
#include "sales/U_VentasAsentar.h"
#include "sales/U_VentasReversarRango.h"

#include "db/Error.h"
#include "dialogs/Warnings.h"
#include "support/QtHarness.h"

#include <QApplication>
#include <QLineEdit>
#include <QComboBox>
#include <QPushButton>

#include <map>

using dialogs::Kind;

namespace {

// Invoices of prefix "FV" in March 2026 on an item with ten units in stock.
class AsentarFormaVentas : public PruebaAsentarVentas {
protected:
    void SetUp() override
    {
        PruebaVentas::SetUp();
        sesion(QStringLiteral("03"));
        operaciones({"647"});
        for (const char* p : {"FV", "FE", "AR"})
            exec(QStringLiteral("INSERT INTO PREFIJO (CODPREFIJO, DESPREFIJO, FORMAPAGO, FACTELECTRONICA) VALUES (?, 'P', 'CO', ?)"),
                 {QLatin1String(p), QLatin1String(p) == QLatin1String("FE") ? QStringLiteral("S") : QStringLiteral("N")});
        clienteYExistencias();
    }
    // An unposted invoice with one line of `cantidad` units at `base` each.
    int factura(double base, double cantidad = 1, const QString& prefijo = QStringLiteral("FV"))
    {
        const int k = documento(QStringLiteral("FV"), QString::number(++numero_), QDate(2026, 3, 5), false, prefijo);
        exec(QStringLiteral("UPDATE KARDEX SET CLIENTE = ?, FORMAPAGO = 'CO', AJUSTENETO = 7 WHERE KARDEXID = ?"), {cliente, k});
        if (cantidad > 0) {
            const int l = linea(k, art, b1, cantidad);
            exec(QStringLiteral("UPDATE DEKARDEX SET PRECIOBASE = ?, PRECIOLISTA = ?, PARCVTA = ? WHERE DEKARDEXID = ?"),
                 {base, base, base * cantidad, l});
        }
        return k;
    }
    // Opens the form on the invoice and presses F2; the messages shown are returned.
    QStringList asentar(int k)
    {
        presionarF2(k);
        QStringList r;
        for (Kind kind : {Kind::Warning, Kind::Information})
            r += dialogs().texts(kind);
        return r;
    }
    bool asentada(int k)
    {
        return !uno(QStringLiteral("SELECT FECASENTAD FROM KARDEX WHERE KARDEXID = ?"), {k}).toString().isEmpty();
    }
    double existencia()
    {
        return uno(QStringLiteral("SELECT EXISTENC FROM MATERIALSUC WHERE MATID = ? AND SUCID = 1"), {art}).toDouble();
    }


private:
    int numero_ = 0;
};

} // namespace

TEST_F(AsentarFormaVentas, F2PostsThroughTheEngineOnceAndClearsTheMark)
{
    const int k = factura(100, 4);
    EXPECT_EQ(asentar(k), QStringList());
    EXPECT_TRUE(asentada(k));
    EXPECT_EQ(existencia(), 6);
    EXPECT_EQ(uno(QStringLiteral("SELECT AJUSTENETO FROM KARDEX WHERE KARDEXID = ?"), {k}).toDouble(), 0);
    EXPECT_TRUE(uno(QStringLiteral("SELECT RESOLUCION FROM KARDEX WHERE KARDEXID = ?"), {k})
                    .toString()
                    .startsWith(QStringLiteral("Autorización de Facturación  Numero ")));
    // a second F2 is refused and moves nothing
    EXPECT_EQ(asentar(k), QStringList{QStringLiteral("Factura YA ASENTADA")});
    EXPECT_EQ(existencia(), 6);
}

TEST_F(AsentarFormaVentas, ChecksRefuseBeforeTheEngineInTheirOrder)
{
    // the user's prefix list comes first, even without lines
    setSetting(QStringLiteral("GFILPREFIJOS") + GlobalC().NombreUsuario, QStringLiteral("AR"));
    const int sinLineas = factura(0, 0);
    EXPECT_EQ(asentar(sinLineas), QStringList{QStringLiteral("El Préfijo FV No es permitido para el Usuario")});
    setSetting(QStringLiteral("GFILPREFIJOS") + GlobalC().NombreUsuario, QString());
    EXPECT_EQ(asentar(sinLineas), QStringList{QStringLiteral("La Factura no tiene detalle. No puede asentar la Venta!!!")});

    // five UVT of 100: 500 and 499.99 are refused on a paper prefix, 499 passes, and so do the
    // electronic and the exempt prefixes
    setSetting(QStringLiteral("GVALORUVT"), QStringLiteral("100"));
    setSetting(QStringLiteral("GPREARR"), QStringLiteral("AR"));
    const QString uvt = QStringLiteral("El Valor Total Supera Las 5 UVT, Debe Cambiar el Préfijo \"FV\" por uno FEL");
    struct Caso {
        double base;
        const char* prefijo;
        bool refusada;
    } casos[] = {{500, "FV", true}, {499.99, "FV", true}, {499, "FV", false}, {500, "FE", false}, {500, "AR", false}};
    for (const Caso& c : casos) {
        const int k = factura(c.base, 1, QLatin1String(c.prefijo));
        const QStringList m = asentar(k);
        EXPECT_EQ(m.contains(uvt), c.refusada) << c.base << c.prefijo;
        EXPECT_EQ(asentada(k), !c.refusada) << c.base << c.prefijo << m.join(QLatin1Char('/')).toStdString();
    }
    setSetting(QStringLiteral("GVALORUVT"), QString());

    // the cash customer "1"
    setSetting(QStringLiteral("GDATOSCLIENCON"), QStringLiteral("S"));
    const int contado = factura(10);
    exec(QStringLiteral("UPDATE KARDEX SET CLIENTE = 1 WHERE KARDEXID = ?"), {contado});
    EXPECT_EQ(asentar(contado), QStringList{QStringLiteral("No puede asentar la Factura, Cliente Contado !!!")});
    setSetting(QStringLiteral("GDATOSCLIENCON"), QString());

    // the prefix's days in arrears: 30 days overdue pass, 31 are refused
    exec(QStringLiteral("UPDATE PREFIJO SET NOFACTERCEROS = 'S', DIASMORA = 30 WHERE CODPREFIJO = 'FV'"));
    exec(QStringLiteral("INSERT INTO DOCUMENTO (TERID, FECASENT, SALDO, FECVENCE) VALUES (?, CURRENT_TIMESTAMP, 100, ?)"),
         {cliente, QDateTime(QDate(2026, 2, 6), QTime(0, 0))});
    const int moroso = factura(10);
    EXPECT_EQ(asentar(moroso), QStringList{QStringLiteral("Tercero Sobrepasa los (30) días de Mora! ")});
    exec(QStringLiteral("UPDATE DOCUMENTO SET FECVENCE = ? WHERE TERID = ?"), {QDateTime(QDate(2026, 2, 7), QTime(0, 0)), cliente});
    EXPECT_EQ(asentar(moroso), QStringList());
    EXPECT_TRUE(asentada(moroso));

    // a voided invoice
    const int anulada = factura(10);
    exec(QStringLiteral("UPDATE KARDEX SET FECANULADO = CURRENT_TIMESTAMP WHERE KARDEXID = ?"), {anulada});
    EXPECT_EQ(asentar(anulada), QStringList{QStringLiteral("Factura Anulada. No se pueden Asentar!!!")});
    EXPECT_FALSE(asentada(anulada));
}

TEST_F(AsentarFormaVentas, LateFinancedInstalmentsNeedXB4OrASupervisor)
{
    // invoices are dated 5 March; the customer may be 30 days late
    exec(QStringLiteral("UPDATE TERCEROS SET MAXCREDDIAS = 30 WHERE TERID = ?"), {cliente});
    const auto cuota = [&](const QDate& vence, const QVariant& refinanciado, const QVariantList& saldos, bool asentado) {
        const QVariant docufin = testsupport::insertar(
            QStringLiteral("DOCUFIN"), QStringLiteral("DOCUFINID"), {QStringLiteral("TERID"), QStringLiteral("REFINANCIADO")},
            {cliente, refinanciado});
        if (asentado)
            exec(QStringLiteral("UPDATE DOCUFIN SET FECASENT = CURRENT_TIMESTAMP WHERE DOCUFINID = ?"), {docufin});
        exec(QStringLiteral("INSERT INTO DDOCUCU (DOCUFINID, NROCUOTA, FECVENCE, SALCAP, SALINT, SALDTO1, SALDTO2) "
                            "VALUES (?, 1, ?, ?, ?, ?, ?)"),
             QVariantList{docufin, QDateTime(vence, QTime(0, 0))} + saldos);
    };
    const QDate dia30(2026, 2, 3), dia31(2026, 2, 2);
    struct Caso {
        QDate vence;
        QVariant refinanciado;
        QVariantList saldos;  // capital, interest, discount 1, discount 2
        bool asentado, moroso;
    } casos[] = {
        {dia30, QStringLiteral("N"), {100, 0, 0, 0}, true, false},
        {dia31, QStringLiteral("N"), {100, 0, 0, 0}, true, true},
        {dia31, QVariant(), {0, 5, 0, 0}, true, true},
        {dia31, QString(), {0, 0, 5, 5}, true, true},
        {dia31, QString(), {0, 0, 5, 0}, true, false},
        {dia31, QStringLiteral("S"), {100, 0, 0, 0}, true, false},
        {dia31, QStringLiteral("N"), {100, 0, 0, 0}, false, false},
        {dia31, QStringLiteral("N"), {0, 0, 0, 0}, true, false},
    };
    const QDate fecha(2026, 3, 5);
    for (const Caso& c : casos) {
        exec(QStringLiteral("DELETE FROM DDOCUCU"));
        exec(QStringLiteral("DELETE FROM DOCUFIN"));
        cuota(c.vence, c.refinanciado, c.saldos, c.asentado);
        EXPECT_EQ(ventas::ClienteMorosoCarteraFinanciera(cliente, fecha), c.moroso)
            << c.vence.toString(Qt::ISODate).toStdString() << c.refinanciado.toString().toStdString() << c.asentado;
    }
    // the earliest instalment still owing decides; no limit means never late
    cuota(dia31, QStringLiteral("N"), {100, 0, 0, 0}, true);
    cuota(QDate(2026, 3, 1), QStringLiteral("N"), {100, 0, 0, 0}, true);
    EXPECT_TRUE(ventas::ClienteMorosoCarteraFinanciera(cliente, fecha));
    exec(QStringLiteral("UPDATE TERCEROS SET MAXCREDDIAS = 0 WHERE TERID = ?"), {cliente});
    EXPECT_FALSE(ventas::ClienteMorosoCarteraFinanciera(cliente, fecha));
    exec(QStringLiteral("UPDATE TERCEROS SET MAXCREDDIAS = 30 WHERE TERID = ?"), {cliente});

    // in the form: only with GNOFACTCARTFIN; a user without "XB4" needs a supervisor
    const QString moroso = QStringLiteral("Cliente Moroso");
    const int sinAjuste = factura(10);
    EXPECT_EQ(asentar(sinAjuste), QStringList());
    EXPECT_TRUE(asentada(sinAjuste));
    setSetting(QStringLiteral("GNOFACTCARTFIN"), QStringLiteral("S"));
    addUser(QStringLiteral("CAJERO"), QString(), {QStringLiteral("647")});
    addUser(QStringLiteral("JEFE"), QString(), {QStringLiteral("647"), QStringLiteral("XB4")});
    DatosC().BDLog.execute(QStringLiteral("DELETE FROM LogAudi"));
    auto supervisor = SupervisorGuionado::instalar({});
    loginAs(QStringLiteral("CAJERO"));
    const int k = factura(10);
    EXPECT_EQ(asentar(k), QStringList{moroso});
    EXPECT_FALSE(asentada(k));
    EXPECT_EQ(supervisor->titulos, QStringList{QStringLiteral("Permitir Asentar|Contraseña")});
    db::Query q(&DatosC().BDLog);
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM LogAudi WHERE DOCUMENTO CONTAINING 'Permitir Asentar. '"));
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 1);
    q.close();
    loginAs(QStringLiteral("JEFE"));
    EXPECT_EQ(asentar(k), QStringList{moroso});
    EXPECT_TRUE(asentada(k));
    EXPECT_EQ(supervisor->mostrado, 1);
    sales::InstalarDialogoSupervisor(nullptr);
    loginAs(QStringLiteral("ADMIN"));
    GlobalC().UsuarioAdministrador = true;
}

TEST_F(AsentarFormaVentas, ScriptVetoAndEngineRefusalLeaveTheInvoiceUnposted)
{
    const int k = factura(100, 2);
    exec(QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT, CONCEPTO, CONSCRIPT) VALUES ('ASEN_FACVTA', 'x', ?)"),
         {QStringLiteral("begin\nKVR_GE_Retorna('N');\nend.")});
    EXPECT_EQ(asentar(k), QStringList());
    EXPECT_FALSE(asentada(k));
    EXPECT_EQ(existencia(), 10);
    exec(QStringLiteral("DELETE FROM SCRIPTS WHERE NOMSCRIPT = 'ASEN_FACVTA'"));

    // the engine refuses an invoice billed from a remission not yet posted
    const int rs = documento(QStringLiteral("RS"), QStringLiteral("77"), QDate(2026, 3, 1), false);
    const int lrs = linea(rs, art, b1, 1);
    const int l = uno(QStringLiteral("SELECT DEKARDEXID FROM DEKARDEX WHERE KARDEXID = ?"), {k}).toInt();
    exec(QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, REMISIONID) VALUES (?, ?)"), {l, lrs});
    exec(QStringLiteral("UPDATE KARDEX SET AJUSTENETO = 5 WHERE KARDEXID = ?"), {k});
    asentar(k);
    EXPECT_FALSE(asentada(k));
    EXPECT_EQ(existencia(), 10);
    EXPECT_EQ(uno(QStringLiteral("SELECT AJUSTENETO FROM KARDEX WHERE KARDEXID = ?"), {k}).toDouble(), 0);
    exec(QStringLiteral("DELETE FROM DEKARDEXSELF WHERE DEKARDEXID = ?"), {l});

    // an abort raised inside the engine still clears the mark
    GlobalC().BloqueoFacturacion = QStringLiteral("04");
    asentar(k);
    EXPECT_FALSE(asentada(k));
}

TEST_F(AsentarFormaVentas, AMarkOfAGoneAttachmentCountsAsClear)
{
    const int k = factura(10);
    const QString id = QString::number(k);
    ventas::MarcarAsentando(k, true);
    EXPECT_TRUE(docf::DocumentoAsentado(id, true));
    // the attachment that set it no longer exists: a workstation that died while posting
    exec(QStringLiteral("UPDATE KARDEX SET ASENTANDOCON = 999999999 WHERE KARDEXID = ?"), {k});
    EXPECT_FALSE(docf::DocumentoAsentado(id, true));
    ventas::MarcarAsentando(k, false);
    EXPECT_FALSE(docf::DocumentoAsentado(id, true));
}

TEST_F(AsentarFormaVentas, F3ReversesThroughTheEngineAndKeepsTheElectronicNumberOnRefusal)
{
    for (const char* op : {"648", "XG2"})
        if (uno(QStringLiteral("SELECT COUNT(*) FROM OPERACION WHERE CODIGO = ?"), {QLatin1String(op)}).toInt() == 0)
            exec(QStringLiteral("INSERT INTO OPERACION (CODIGO, DESCRIPCION) VALUES (?, 'Operacion')"), {QLatin1String(op)});
    const auto reversar = [&](int k) {
        db::DataSet& v = DatosF().TVentas;
        v.refresh();
        EXPECT_TRUE(v.locate(QStringLiteral("KARDEXID"), k));
        dialogs().clear();
        form->FormKeyDown(Qt::Key_F3, Qt::NoModifier);
        QStringList r;
        for (Kind kind : {Kind::Warning, Kind::Information})
            r += dialogs().texts(kind);
        return r;
    };
    const int k = factura(100, 4);
    EXPECT_EQ(asentar(k), QStringList());
    ASSERT_TRUE(asentada(k));
    exec(QStringLiteral("UPDATE KARDEX SET NUMEROFEL = 'F77' WHERE KARDEXID = ?"), {k});
    const auto numeroFel = [&] { return uno(QStringLiteral("SELECT NUMEROFEL FROM KARDEX WHERE KARDEXID = ?"), {k}).toString(); };

    // refusals leave it posted and keep its electronic number
    struct Caso {
        const char* arreglo;
        const char* deshacer;
        const char* mensaje;
    } casos[] = {
        {"UPDATE KARDEX SET IMPORTADO = 'S' WHERE KARDEXID = ?", "UPDATE KARDEX SET IMPORTADO = NULL WHERE KARDEXID = ?",
         "Factura Importada. No se puede Reversar!!!"},
        {"UPDATE KARDEX SET CUFE = 'ABC' WHERE KARDEXID = ?", "UPDATE KARDEX SET CUFE = NULL WHERE KARDEXID = ?",
         "La Factura tiene Asociada Facturación Electrónica. No se puede Reversar!"},
        {"UPDATE KARDEX SET FECRECLAMO = CURRENT_TIMESTAMP WHERE KARDEXID = ?",
         "UPDATE KARDEX SET FECRECLAMO = NULL WHERE KARDEXID = ?",
         "La factura tiene asignado un reclamo. No se puede reversar !!!"},
    };
    for (const Caso& c : casos) {
        exec(QLatin1String(c.arreglo), {k});
        EXPECT_EQ(reversar(k), QStringList{QString::fromUtf8(c.mensaje)});
        exec(QLatin1String(c.deshacer), {k});
        EXPECT_TRUE(asentada(k));
        EXPECT_EQ(numeroFel(), QStringLiteral("F77"));
    }
    // a cash invoice named by a sales return
    const int dv = documento(QStringLiteral("DV"), QStringLiteral("1"), QDate(2026, 3, 6), false);
    exec(QStringLiteral("INSERT INTO KARDEXSELF (KARDEXID, FACTID) VALUES (?, ?)"), {dv, k});
    EXPECT_EQ(reversar(k), QStringList{QStringLiteral("La Factura se encuentra Relacionada en una Devolución. No puede Reversar la Venta!!!")});
    exec(QStringLiteral("DELETE FROM KARDEXSELF WHERE KARDEXID = ?"), {dv});
    EXPECT_EQ(existencia(), 6);
    EXPECT_EQ(numeroFel(), QStringLiteral("F77"));

    // a CUFE on a "VALIDA" prefix passes; the reversal clears the electronic number and the resolution
    exec(QStringLiteral("UPDATE PREFIJO SET PREFE = 'VALIDA' WHERE CODPREFIJO = 'FV'"));
    exec(QStringLiteral("UPDATE KARDEX SET CUFE = 'ABC' WHERE KARDEXID = ?"), {k});
    EXPECT_EQ(reversar(k), QStringList());
    EXPECT_FALSE(asentada(k));
    EXPECT_EQ(existencia(), 10);
    EXPECT_TRUE(numeroFel().isEmpty());
    EXPECT_TRUE(uno(QStringLiteral("SELECT RESOLUCION FROM KARDEX WHERE KARDEXID = ?"), {k}).toString().isEmpty());
    EXPECT_EQ(reversar(k), QStringList{QStringLiteral("Factura YA REVERSADA!!!")});

    // a voided invoice: refused without "XG2"; with it reversed and no longer voided
    exec(QStringLiteral("UPDATE KARDEX SET CUFE = NULL WHERE KARDEXID = ?"), {k});
    EXPECT_EQ(asentar(k), QStringList());
    exec(QStringLiteral("UPDATE KARDEX SET FECANULADO = CURRENT_TIMESTAMP WHERE KARDEXID = ?"), {k});
    addUser(QStringLiteral("PEDRO"), QString(), {QStringLiteral("648")});
    loginAs(QStringLiteral("PEDRO"));
    GlobalC().UsuarioAdministrador = false;
    EXPECT_EQ(reversar(k), QStringList{QStringLiteral("Factura Anulada. No se puede Reversar!!!")});
    EXPECT_TRUE(asentada(k));
    loginAs(QStringLiteral("ADMIN"));
    GlobalC().UsuarioAdministrador = true;
    EXPECT_EQ(reversar(k), QStringList());
    EXPECT_FALSE(asentada(k));
    EXPECT_TRUE(uno(QStringLiteral("SELECT FECANULADO FROM KARDEX WHERE KARDEXID = ?"), {k}).toString().isEmpty());
}

TEST_F(AsentarFormaVentas, VoidNeedsAPostedInvoiceAndAReasonAndKeepsItsText)
{
    const auto anular = [&](int k) {
        db::DataSet& v = DatosF().TVentas;
        v.refresh();
        EXPECT_TRUE(v.locate(QStringLiteral("KARDEXID"), k));
        dialogs().clear();
        form->btnanularClick();
        return dialogs().texts(Kind::Warning);
    };
    const int k = factura(100, 4);
    // a service item (group "00..."): the only kind whose lines may carry a negative price
    const int art2 = articulo(QStringLiteral("ART2"), QStringLiteral("N"), grupo(QStringLiteral("00S")));
    const int fc = documento(QStringLiteral("FC"), QStringLiteral("901"), QDate(2026, 3, 1), false);
    linea(fc, art2, b1, 5);
    ASSERT_EQ(f().AsentarKardex(QString::number(fc), true, false), TGlobalF::ResultadoKardex::Hecho);
    const int l2 = linea(k, art2, b1, 1);
    // posting recalculates the line from its list price
    exec(QStringLiteral("UPDATE DEKARDEX SET PRECIOLISTA = -5, PRECIOBASE = 5, PRECIONETO = -5, PARCVTA = 5 WHERE DEKARDEXID = ?"), {l2});
    asentar(factura(0, 0));  // opens the form on an invoice without lines
    exec(QStringLiteral("UPDATE KARDEX SET IMPORTADO = 'S' WHERE KARDEXID = ?"), {k});
    // the import test comes before the posted one
    EXPECT_EQ(anular(k), QStringList{QStringLiteral("Factura Importada. No se puede Anular!!!")});
    exec(QStringLiteral("UPDATE KARDEX SET IMPORTADO = NULL WHERE KARDEXID = ?"), {k});
    EXPECT_EQ(anular(k), QStringList{QStringLiteral("Factura no asentada. No se puede ANULAR!!!")});
    EXPECT_EQ(asentar(k), QStringList());
    ASSERT_TRUE(asentada(k));
    exec(QStringLiteral("UPDATE KARDEX SET CUFE = 'X1' WHERE KARDEXID = ?"), {k});
    EXPECT_EQ(anular(k), QStringList{QStringLiteral("Factura Enviada Electronicamente, NO puede ser Anular")});
    exec(QStringLiteral("UPDATE KARDEX SET CUFE = NULL WHERE KARDEXID = ?"), {k});

    // no reason given: still posted, but the void text is kept, its lines in reverse order
    int pedidos = 0;
    ventas::InstalarConfirmarMotivo([&](long long) { return ++pedidos > 1; });
    EXPECT_EQ(anular(k), QStringList());
    EXPECT_TRUE(asentada(k));
    EXPECT_TRUE(uno(QStringLiteral("SELECT FECANULADO FROM KARDEX WHERE KARDEXID = ?"), {k}).toString().isEmpty());
    const QString texto = uno(QStringLiteral("SELECT FVANUTXT FROM KARDEXSELF WHERE KARDEXID = ?"), {k}).toString();
    EXPECT_TRUE(texto.contains(QStringLiteral(" ê Observaciones:   ê "))) << texto.toStdString();
    const int a2 = texto.indexOf(QStringLiteral("ART2")), a1 = texto.indexOf(QStringLiteral("ART1"));
    ASSERT_GT(a1, 0);
    EXPECT_LT(a2, a1);  // read ART1 then ART2, written ART2 first
    EXPECT_TRUE(texto.contains(QStringLiteral("5.00        "))) << texto.toStdString();  // absolute values
    EXPECT_TRUE(texto.contains(QStringLiteral("Cliente: 800     CLIENTE")));

    // with a reason: voided through the engine, stock back, the annulment party as customer
    EXPECT_EQ(existencia(), 6);
    EXPECT_EQ(anular(k), QStringList());
    EXPECT_FALSE(uno(QStringLiteral("SELECT FECANULADO FROM KARDEX WHERE KARDEXID = ?"), {k}).toString().isEmpty());
    EXPECT_EQ(existencia(), 10);
    EXPECT_EQ(uno(QStringLiteral("SELECT T.NIT FROM KARDEX K JOIN TERCEROS T ON T.TERID = K.CLIENTE WHERE K.KARDEXID = ?"), {k})
                  .toString(),
              QStringLiteral("ANULA"));
    EXPECT_EQ(anular(k), QStringList{QStringLiteral("Factura ya Anulada!!!")});
    ventas::InstalarConfirmarMotivo(nullptr);
}

TEST_F(AsentarFormaVentas, RangeReversalSkipsStockInvoicesAndComparesNumbersAsText)
{
    // service items (group "00...") can be reversed in a range; stock items are listed and left posted
    const int servicio = articulo(QStringLiteral("SRV1"), QStringLiteral("N"), grupo(QStringLiteral("0001")));
    const int fc = documento(QStringLiteral("FC"), QStringLiteral("902"), QDate(2026, 3, 1), false);
    linea(fc, servicio, b1, 10);
    ASSERT_EQ(f().AsentarKardex(QString::number(fc), true, false), TGlobalF::ResultadoKardex::Hecho);
    std::map<QString, int> ks;
    for (const char* n : {"1", "2", "9", "10", "15"}) {
        const int k = documento(QStringLiteral("FV"), QLatin1String(n), QDate(2026, 3, 5), false, QStringLiteral("FV"));
        exec(QStringLiteral("UPDATE KARDEX SET CLIENTE = ?, FORMAPAGO = 'CO' WHERE KARDEXID = ?"), {cliente, k});
        linea(k, QLatin1String(n) == QLatin1String("2") ? art : servicio, b1, 1);
        ASSERT_TRUE(f().AsentarVenta(QString::number(k), true, false, false, false)) << n;
        ks[QLatin1String(n)] = k;
    }
    ventas::RangoReversar r;
    r.prefijoIni = r.prefijoFin = QStringLiteral("FV");
    EXPECT_EQ(ventas::ValidarRango(ventas::RangoReversar{}).mensaje,
              QStringLiteral("Debe seleccionar un rango de facturas o un rango de fechas."));
    r.numeroIni = QStringLiteral("9");
    EXPECT_EQ(ventas::ValidarRango(r).mensaje, QStringLiteral("Digitar Número Final "));
    r.numeroFin = QStringLiteral("10");
    ASSERT_TRUE(ventas::ValidarRango(r).mensaje.isEmpty());
    int hechas = -1;
    EXPECT_EQ(ventas::ReversarRango(r, &hechas), QStringList());  // "9" sorts after "10": nothing selected
    EXPECT_EQ(hechas, 0);

    r.numeroIni = QStringLiteral("1");
    r.numeroFin = QStringLiteral("2");
    EXPECT_EQ(ventas::ReversarRango(r, &hechas), QStringList{QStringLiteral("FV No. FV-2 Tiene Movimiento de Inventario")});
    EXPECT_EQ(hechas, 3);  // "1", "10" and "15"
    for (const auto& [n, k] : ks)
        EXPECT_EQ(asentada(k), n == QLatin1String("2") || n == QLatin1String("9")) << n.toStdString();
    EXPECT_TRUE(dialogs::warnings().lines().contains(QStringLiteral("FV No. FV-2 Tiene Movimiento de Inventario")));
}

TEST_F(AsentarFormaVentas, RangeDialogRefusesIncompleteFiltersAndClosesWhenAllWereReversed)
{
    const int k = factura(0, 0);
    asentar(k);  // opens the form
    bool visto = false;
    testsupport::onNextModal([&](QWidget* w) {
        visto = true;
        testsupport::setText(w, QStringLiteral("Edfechaini"), QStringLiteral("01/03/2026"));
        qobject_cast<QPushButton*>(testsupport::findWidget(w, QStringLiteral("btnAceptar")))->click();
        EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Digitar Fecha Final")));
        EXPECT_TRUE(w->isVisible());
        testsupport::setText(w, QStringLiteral("Edfechafin"), QStringLiteral("31/03/2026"));
        qobject_cast<QPushButton*>(testsupport::findWidget(w, QStringLiteral("btnAceptar")))->click();
        EXPECT_FALSE(w->isVisible());  // nothing to skip: closed without a file
    });
    qobject_cast<QPushButton*>(testsupport::findWidget(form.get(), QStringLiteral("BtnReversarRango")))->click();
    EXPECT_TRUE(visto);
}
