#include "masters/InformesTercero.h"
#include "masters/FacturaCartera.h"

#include "masters/Masters.h"
#include "receivables/MovimientosCliente.h"
#include "services/ReporteGlobal.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "treasury/MovimientosProveedor.h"
#include "support/InformesPrueba.h"
#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include "db/Query.h"
#include "report/Render.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using testsupport::GrabadorInformes;
using testsupport::insertar;
using testsupport::textosInforme;
using testsupport::valor;

class InformesTercero : public ServicesFixture {
protected:
    void SetUp() override
    {
        masters::registrar();
        ServicesFixture::SetUp();
        testsupport::qtApp();
        connectCompany();
        TGlobalC& g = GlobalC();
        g.SucursalActual = 1;
        g.AnoFiscal = 2026;
        g.UsuarioAdministrador = true;
        g.NombreEmpresa = QStringLiteral("EMPRESA PRUEBA");
        g.CarpetaPrograma = programa_.path();
        services::InstalarReportes(programa_.path());
        cliente = tercero("800100", "CLIENTE UNO");
        ingreso = insertar(QStringLiteral("CONCEPTO"), QStringLiteral("CONCID"), {QStringLiteral("CODIGO"), QStringLiteral("TIPOIE")},
                           {QStringLiteral("FAC"), QStringLiteral("I")})
                      .toLongLong();
    }
    static long long tercero(const char* nit, const char* nombre)
    {
        return insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"), {QStringLiteral("NIT"), QStringLiteral("NOMBRE")},
                        {QLatin1String(nit), QLatin1String(nombre)})
            .toLongLong();
    }
    // A posted receivable document with one instalment, and a receipt paying part of it.
    long long documento(const char* tipoie, int sucid, double valor, double abono)
    {
        const long long docu = insertar(QStringLiteral("DOCUMENTO"), QStringLiteral("DOCUID"),
                                        {QStringLiteral("SUCID"), QStringLiteral("CODCOMP"), QStringLiteral("CODPREFIJO"),
                                         QStringLiteral("NUMERO"), QStringLiteral("TIPOIE"), QStringLiteral("TERID"),
                                         QStringLiteral("FECHA"), QStringLiteral("FECASENT"), QStringLiteral("VALOR"),
                                         QStringLiteral("SALDO")},
                                        {sucid, QStringLiteral("FV"), QStringLiteral("01"), QString::number(++numero_),
                                         QLatin1String(tipoie), cliente, QDateTime(QDate(2026, 3, 1), QTime()),
                                         QDateTime(QDate(2026, 3, 1), QTime()), valor, valor - abono})
                                  .toLongLong();
        const long long dd = insertar(QStringLiteral("DEDOCUM"), QStringLiteral("DEDOCUMID"),
                                      {QStringLiteral("DOCUID"), QStringLiteral("CONCID"), QStringLiteral("VALOR"), QStringLiteral("SALVAL")},
                                      {docu, ingreso, valor, valor - abono})
                                 .toLongLong();
        if (abono > 0) {
            const long long r = insertar(QStringLiteral("RECIBO"), QStringLiteral("RECIBOID"),
                                         {QStringLiteral("SUCID"), QStringLiteral("CODCOMP"), QStringLiteral("CODPREFIJO"),
                                          QStringLiteral("NUMERO"), QStringLiteral("TIPOIE"), QStringLiteral("TERID"),
                                          QStringLiteral("FECHA"), QStringLiteral("FECASENT")},
                                         {sucid, QStringLiteral("RC"), QStringLiteral("01"), QString::number(++numero_),
                                          QLatin1String(tipoie), cliente, QDateTime(QDate(2026, 3, 5), QTime()),
                                          QDateTime(QDate(2026, 3, 5), QTime())})
                                    .toLongLong();
            insertar(QStringLiteral("DERECIBO"), QStringLiteral("DRECIBOID"),
                     {QStringLiteral("RECIBOID"), QStringLiteral("DEDOCUMID"), QStringLiteral("CONCID"), QStringLiteral("VALOR"),
                      QStringLiteral("INTERES")},
                     {r, dd, ingreso, abono, -5});
        }
        return docu;
    }
    QTemporaryDir programa_;
    GrabadorInformes grabador_;
    report::ScopedPresenter presentador_{&grabador_};
    long long cliente = 0, ingreso = 0;
    int numero_ = 0;
};

} // namespace

// "XH2" withholds the reports from a user who is not an administrator.
TEST_F(InformesTercero, XH2WithholdsFromNonAdministrators)
{
    TGlobalC& g = GlobalC();
    g.UsuarioAdministrador = false;
    const QString usuario = insertar(QStringLiteral("USUARIOS"), QStringLiteral("USUID"), {QStringLiteral("NOMBRE")}, {QStringLiteral("PEPE")});
    g.UsuarioId = usuario;
    insertar(QStringLiteral("DEUSUARIOS"), QStringLiteral("DEUSUID"), {QStringLiteral("USUID"), QStringLiteral("CODIGO")},
             {usuario, QStringLiteral("XH2")});
    for (const auto& informe : {informes::MovimientoCliente, informes::MovimientoProveedor, informes::VentasDetalladas}) {
        dialogs().clear();
        EXPECT_FALSE(informe(cliente));
        EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning,
                                           QStringLiteral("Este Usuario No tiene Permiso para ver Informes del Tercero")));
    }
    // Holding "ADM" too lets the user through.
    insertar(QStringLiteral("DEUSUARIOS"), QStringLiteral("DEUSUID"), {QStringLiteral("USUID"), QStringLiteral("CODIGO")},
             {usuario, QStringLiteral("ADM")});
    EXPECT_TRUE(informes::AccesoInformesTercero());
    // Without "XH2" nobody is barred.
    g.UsuarioId = insertar(QStringLiteral("USUARIOS"), QStringLiteral("USUID"), {QStringLiteral("NOMBRE")}, {QStringLiteral("ANA")});
    EXPECT_TRUE(informes::AccesoInformesTercero());
}

TEST_F(InformesTercero, NoMovementsAndTheDetailsAreUnlinked)
{
    EXPECT_FALSE(informes::MovimientoCliente(cliente));
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Information, QStringLiteral("Cliente CLIENTE UNO No Tiene Movimiento a la Fecha")));
    EXPECT_EQ(DatosC().QInforme.master(), nullptr);
    EXPECT_EQ(DatosC().QDocumento.master(), nullptr);
    dialogs().clear();
    EXPECT_FALSE(informes::MovimientoCliente(999999));
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Information, QStringLiteral("Ningún Cliente Tiene Movimiento a la Fecha")));
    dialogs().clear();
    EXPECT_FALSE(informes::MovimientoProveedor(cliente));
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Information, QStringLiteral("Cliente CLIENTE UNO No Tiene Movimiento a la Fecha")));
    EXPECT_EQ(DatosC().QTemporal.master(), nullptr);
    EXPECT_TRUE(grabador_.mostrados.empty());
}

TEST_F(InformesTercero, ClientMovementWithDocumentsReceiptsAndAdvances)
{
    documento("I", 1, 1000, 400);
    documento("I", 2, 700, 0);  // another branch: left out
    documento("E", 1, 300, 0);  // payables: not a receivable
    // An advance received.
    const long long anticipo = insertar(QStringLiteral("CONCEPTO"), QStringLiteral("CONCID"), {QStringLiteral("CODIGO"), QStringLiteral("TIPOIE")},
                                        {QStringLiteral("IA"), QStringLiteral("I")})
                                   .toLongLong();
    const long long r = insertar(QStringLiteral("RECIBO"), QStringLiteral("RECIBOID"),
                                 {QStringLiteral("SUCID"), QStringLiteral("CODCOMP"), QStringLiteral("CODPREFIJO"), QStringLiteral("NUMERO"),
                                  QStringLiteral("TIPOIE"), QStringLiteral("TERID"), QStringLiteral("FECHA"), QStringLiteral("FECASENT")},
                                 {1, QStringLiteral("RC"), QStringLiteral("01"), QStringLiteral("900"), QStringLiteral("I"), cliente,
                                  QDateTime(QDate(2026, 2, 1), QTime()), QDateTime(QDate(2026, 2, 1), QTime())})
                            .toLongLong();
    insertar(QStringLiteral("DERECIBO"), QStringLiteral("DRECIBOID"),
             {QStringLiteral("RECIBOID"), QStringLiteral("DEDOCUMID"), QStringLiteral("CONCID"), QStringLiteral("VALOR"), QStringLiteral("TERID")},
             {r, 1, anticipo, 250, cliente});

    cartera::FiltroMovimientosCliente f;
    f.nit = QStringLiteral("800100");
    cartera::ConsultarMovimientosCliente(f);
    TDatosC& d = DatosC();
    ASSERT_EQ(d.QGeneral.recordCount(), 1);
    EXPECT_EQ(d.QInforme.recordCount(), 1);
    EXPECT_DOUBLE_EQ(d.QInforme.field(QStringLiteral("NETO")).asFloat(), 1000);
    ASSERT_EQ(d.QTemporal.recordCount(), 1);
    EXPECT_DOUBLE_EQ(d.QTemporal.field(QStringLiteral("VALOR")).asFloat(), 400);
    ASSERT_EQ(d.QSeleccion.recordCount(), 1);
    EXPECT_DOUBLE_EQ(d.QSeleccion.field(QStringLiteral("ABONO")).asFloat(), 250);
    // The variables answer by name from the current rows.
    const report::VariableTable v = informes::VariablesTercero(cliente);
    const auto pedir = [&v](const char* n) {
        QVariant x;
        EXPECT_TRUE(v.answer(QLatin1String(n), x)) << n;
        return x;
    };
    EXPECT_DOUBLE_EQ(pedir("vdocneto").toDouble(), 1000);
    EXPECT_DOUBLE_EQ(pedir("vtotalabono").toDouble(), 400);   // a negative interest counts as 0
    EXPECT_DOUBLE_EQ(pedir("vtotalabono2").toDouble(), -400);
    EXPECT_DOUBLE_EQ(pedir("vanticip").toDouble(), 250);
    EXPECT_EQ(pedir("vimprimir").toInt(), 0);
    EXPECT_EQ(pedir("vimprimir1").toInt(), 0);
    EXPECT_EQ(pedir("vnombre").toString(), QStringLiteral("CLIENTE UNO"));
    EXPECT_EQ(pedir("vfecini").toString(), QStringLiteral("01/01/2026"));
    EXPECT_EQ(pedir("vdespachara").toString(), QStringLiteral("Todos"));
    EXPECT_EQ(pedir("vnomemp").toString(), QStringLiteral("EMPRESA PRUEBA"));
    cartera::DesenlazarMovimientos();

    // The report previews from the stock template.
    EXPECT_TRUE(informes::MovimientoCliente(cliente));
    ASSERT_EQ(grabador_.mostrados.size(), 1u);
    EXPECT_EQ(grabador_.titulos[0], QStringLiteral(" Movimiento del Cliente  RepCar_MovCli.fr3"));
    EXPECT_TRUE(textosInforme(grabador_.mostrados[0]).contains(QStringLiteral("CLIENTE UNO")));
    EXPECT_EQ(d.QSeleccion.master(), nullptr);
}

TEST_F(InformesTercero, CompanyFolderTemplateWins)
{
    documento("I", 1, 1000, 0);
    GlobalC().CarpetaEspecificos = QStringLiteral("EMPRESA1");
    QDir(programa_.path()).mkpath(QStringLiteral("EMPRESA1"));
    QFile f(QDir(programa_.path()).filePath(QStringLiteral("EMPRESA1/RepCar_MovCli.fr3")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<contable-report version=\"1\" name=\"x\">"
            "<page size=\"Letter\"/><band type=\"ReportTitle\" height=\"10\"><text x=\"0\" y=\"0\" width=\"100\" height=\"5\">"
            "PLANTILLA DE LA EMPRESA</text></band></contable-report>");
    f.close();
    EXPECT_TRUE(informes::MovimientoCliente(cliente));
    ASSERT_EQ(grabador_.mostrados.size(), 1u);
    EXPECT_TRUE(textosInforme(grabador_.mostrados[0]).contains(QStringLiteral("PLANTILLA DE LA EMPRESA")));
    // A template in no folder: the message, nothing shown.
    QFile::remove(QDir(programa_.path()).filePath(QStringLiteral("RepF_VenDetArtDirecta.fr3")));
    EXPECT_FALSE(informes::VentasDetalladas(cliente));
    EXPECT_TRUE(dialogs().shown(dialogs::Kind::Warning, QStringLiteral("No se encuentra el archivo RepF_VenDetArtDirecta.fr3")));
}

TEST_F(InformesTercero, SupplierMovementAndSubscriberHistory)
{
    documento("E", 1, 300, 100);
    tesoreria::FiltroMovimientosProveedor f;
    f.nit = QStringLiteral("800100");
    tesoreria::ConsultarMovimientosProveedor(f);
    TDatosC& d = DatosC();
    ASSERT_EQ(d.QGeneral.recordCount(), 1);
    EXPECT_EQ(d.QInforme.recordCount(), 1);
    EXPECT_EQ(d.QTemporal.recordCount(), 1);
    f.corte = QDate(2026, 3, 2);  // the payment of 5 March is after the cut
    tesoreria::ConsultarMovimientosProveedor(f);
    EXPECT_EQ(d.QTemporal.recordCount(), 0);
    cartera::DesenlazarMovimientos();
    EXPECT_TRUE(informes::MovimientoProveedor(cliente));
    EXPECT_EQ(grabador_.titulos.back(), QStringLiteral("Movimiento del Proveedor"));

    // The history needs a classification and a zone 1 (inner joins).
    testsupport::insertar(QStringLiteral("MOTIVODEV"), QStringLiteral("MOTIVODEVID"), {QStringLiteral("CODIGO"), QStringLiteral("DESCRIPCION")},
                          {QStringLiteral("M1"), QStringLiteral("FALTA DE PAGO")});
    DatosC().BDActual.execute(QStringLiteral("UPDATE TERCEROS SET CLASIFICAID = 1, ZONA1 = (SELECT MIN(ZONAID) FROM ZONAS) WHERE TERID = ?"),
                              {cliente});
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO HISTOSUSP (TERID, FECHA, MOTIVODEVID, ESTADOSUSP) "
                                             "SELECT ?, CURRENT_TIMESTAMP, MOTIVODEVID, 'S' FROM MOTIVODEV WHERE CODIGO = 'M1'"),
                              {cliente});
    EXPECT_TRUE(informes::HistoricoServiciosPublicos(cliente));
    EXPECT_EQ(grabador_.titulos.back(), QStringLiteral("Historico de Servicios Publicos - RepF_RepHistoServPub.fr3"));
    const QStringList textos = textosInforme(grabador_.mostrados.back());
    EXPECT_TRUE(textos.contains(QStringLiteral("Suspendido"))) << textos.join(QLatin1Char('|')).toStdString();
}

// The bill restates the receivables; nothing is written or numbered.
TEST_F(InformesTercero, CurrentReceivablesBill)
{
    setSetting(QStringLiteral("GFACTVENC_SP"), QStringLiteral("3"));
    setSetting(QStringLiteral("GPERIODOSGRAFICO_SP"), QStringLiteral("4"));
    setSetting(QStringLiteral("GCHKCONSUNTUARIO_SP"), QStringLiteral("S"));
    setSetting(QStringLiteral("GCONSBASICO_SP"), QStringLiteral("20"));
    setSetting(QStringLiteral("GCONSUNTUARIO_SP"), QStringLiteral("40"));
    setSetting(QStringLiteral("PERS_ACUEDUCTO"), QStringLiteral("ACU"));
    setSetting(QStringLiteral("GARTSP"), QStringLiteral("M3"));
    setSetting(QStringLiteral("GCHKCONSUMOACTUAL_SP"), QStringLiteral("S"));
    setSetting(QStringLiteral("GPREFIJOSDOCREC_SP"), QStringLiteral("RF,"));
    // A long receipt-prefix list is bound item by item.
    setSetting(QStringLiteral("GPREFIJOSREC_SP"), QStringLiteral("01,A1,A2,A3,A4,A5,A6,A7,A8,A9,B1"));
    // Three overdue invoices (before the last document's date), one refinancing instalment.
    for (int i = 0; i < 3; ++i)
        documento("I", 1, 100, 0);
    const long long ref = documento("I", 1, 50, 0);
    DatosC().BDActual.execute(QStringLiteral("UPDATE DOCUMENTO SET CODPREFIJO = 'RF' WHERE DOCUID = ?"), {ref});
    DatosC().BDActual.execute(QStringLiteral("UPDATE DEDOCUM SET FECVENCE = '2026-03-01'"));
    // The last sales document: 25 m3 of water.
    const QString grupo = insertar(QStringLiteral("GRUPMAT"), QStringLiteral("GRUPMATID"), {QStringLiteral("CODIGO")}, {QStringLiteral("ACU")});
    const QString m3 = insertar(QStringLiteral("MATERIAL"), QStringLiteral("MATID"), {QStringLiteral("CODIGO"), QStringLiteral("DESCRIP"), QStringLiteral("GRUPMATID")},
                                {QStringLiteral("M3"), QStringLiteral("CONSUMO AGUA"), grupo});
    const QString k = insertar(QStringLiteral("KARDEX"), QStringLiteral("KARDEXID"),
                               {QStringLiteral("SUCID"), QStringLiteral("CODCOMP"), QStringLiteral("CODPREFIJO"), QStringLiteral("NUMERO"),
                                QStringLiteral("FECHA"), QStringLiteral("FECASENTAD"), QStringLiteral("CLIENTE"), QStringLiteral("TOTAL")},
                               {1, QStringLiteral("FV"), QStringLiteral("SP"), QStringLiteral("77"), QDateTime(QDate(2026, 4, 1), QTime()),
                                QDateTime(QDate(2026, 4, 1), QTime()), cliente, 2500});
    insertar(QStringLiteral("DEKARDEX"), QStringLiteral("DEKARDEXID"),
             {QStringLiteral("KARDEXID"), QStringLiteral("MATID"), QStringLiteral("PRECIOLISTA"), QStringLiteral("CANLISTA"), QStringLiteral("PARCVTA")},
             {k, m3, 100, 25, 2500});
    const int kardexAntes = valor(QStringLiteral("SELECT COUNT(*) FROM KARDEX")).toInt();

    factura::Factura f;
    ASSERT_TRUE(factura::ConstruirFactura(cliente, f)) << dialogs().dump().toStdString();
    const auto col = [&f](const char* n) { return f.columnas.value(QLatin1String(n)); };
    EXPECT_EQ(col("NROFACTVENC").toInt(), 4);
    EXPECT_EQ(col("FECVENCE").toString(), QStringLiteral("INMEDIATO"));
    EXPECT_EQ(col("ACU11").toString(), QStringLiteral("20"));
    EXPECT_EQ(col("ACU12").toString(), QStringLiteral("5"));
    EXPECT_EQ(col("ACU42").toString(), QStringLiteral("2000.00"));
    EXPECT_EQ(col("ACU43").toString(), QStringLiteral("500.00"));
    EXPECT_DOUBLE_EQ(col("ACU5").toDouble(), 2500);
    EXPECT_TRUE(col("OTR2").toString().contains(QStringLiteral("FACTURAS VENCIDAS ")));
    // Overdue balance 350 (every document prefix) and the refinancing instalment of 50.
    EXPECT_DOUBLE_EQ(col("SUBTOTAL2").toDouble(), 350 + 50);
    EXPECT_TRUE(col("OTR2").toString().contains(QStringLiteral("FAC")));
    ASSERT_FALSE(f.historia.isEmpty());
    EXPECT_EQ(f.historia.first().periodo, QStringLiteral("ABRIL"));
    setSetting(QStringLiteral("GFACTVENC_SP"), QStringLiteral("5"));
    ASSERT_TRUE(factura::ConstruirFactura(cliente, f));
    EXPECT_NE(f.columnas.value(QStringLiteral("FECVENCE")).toString(), QStringLiteral("INMEDIATO"));
    EXPECT_TRUE(f.columnas.value(QStringLiteral("FECSUSPE")).toString().isEmpty());
    // A document under claim shows apart and leaves the overdue balance.
    DatosC().BDActual.execute(QStringLiteral("UPDATE DOCUMENTO SET FECRECLAMO = '2026-03-10' WHERE NUMERO = '1'"));
    setSetting(QStringLiteral("GCHKMOSTRARRECLAMACION_SP"), QStringLiteral("S"));
    ASSERT_TRUE(factura::ConstruirFactura(cliente, f));
    EXPECT_EQ(f.columnas.value(QStringLiteral("NROFACTREC")).toInt(), 1);
    EXPECT_DOUBLE_EQ(f.columnas.value(QStringLiteral("TOTFACTREC")).toDouble(), 100);
    EXPECT_DOUBLE_EQ(f.columnas.value(QStringLiteral("SUBTOTAL2")).toDouble(), 250 + 50);

    EXPECT_TRUE(factura::FacturaCarteraAct(cliente));
    EXPECT_EQ(grabador_.titulos.back(), QStringLiteral("Factura de la Cartera Actual - RepF_FacturaCarActual.fr3"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM KARDEX")).toInt(), kardexAntes);
    // A missing consumption limit stops the bill.
    setSetting(QStringLiteral("GCONSBASICO_SP"), QString());
    dialogs().clear();
    EXPECT_FALSE(factura::ConstruirFactura(cliente, f));
    EXPECT_TRUE(dialogs().shown(dialogs::Kind::Warning, QStringLiteral("Debe Asignar Consumo Basico y Consumo Suntuario")));
}

// Per concept each instalment concept of a document is a row of its own.
TEST_F(InformesTercero, ClientDocumentsPerConcept)
{
    const long long docu = documento("I", 1, 1000, 0);
    const long long otro = insertar(QStringLiteral("CONCEPTO"), QStringLiteral("CONCID"), {QStringLiteral("CODIGO"), QStringLiteral("TIPOIE")},
                                    {QStringLiteral("INT"), QStringLiteral("I")})
                               .toLongLong();
    insertar(QStringLiteral("DEDOCUM"), QStringLiteral("DEDOCUMID"),
             {QStringLiteral("DOCUID"), QStringLiteral("CONCID"), QStringLiteral("VALOR"), QStringLiteral("SALVAL")}, {docu, otro, 30, 30});
    cartera::FiltroMovimientosCliente f;
    f.nit = QStringLiteral("800100");
    cartera::ConsultarMovimientosCliente(f);
    EXPECT_EQ(DatosC().QInforme.recordCount(), 1);
    EXPECT_DOUBLE_EQ(DatosC().QInforme.field(QStringLiteral("NETO")).asFloat(), 1030);
    f.porConcepto = true;
    cartera::ConsultarMovimientosCliente(f);
    EXPECT_EQ(DatosC().QInforme.recordCount(), 2);
    // One document: nothing else of the customer.
    f.porConcepto = false;
    f.documento = QStringLiteral("FV01") + valor(QStringLiteral("SELECT NUMERO FROM DOCUMENTO WHERE DOCUID = :P0"), {docu}).toString();
    cartera::ConsultarMovimientosCliente(f);
    EXPECT_EQ(DatosC().QInforme.recordCount(), 1);
    EXPECT_EQ(DatosC().QSeleccion.recordCount(), 0);
    cartera::DesenlazarMovimientos();
}
