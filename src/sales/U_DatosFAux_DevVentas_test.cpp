#include "sales/U_DatosF_PruebaComun.h"

#include "sales/U_DatosFAux_Ventas.h"
#include "sales/U_DatosFAux_VentasLin.h"

#include "db/Error.h"

#include <functional>

using dialogs::Kind;
using testsupport::FormaPrueba;

// The sales return rules through the return datasets, with the return form's boxes of a valid cash
// return of customer 800100.
class ReglasDevVentas : public PruebaDatosF {
public:
    void SetUp() override
    {
        PruebaDatosF::SetUp();
        GlobalC().AnoFiscal = 2024;
        for (const char* clave : {"GMANCEN", "GMANAREA", "GINTFACCAR", "GTASACONVVTAS", "GMANBODPREDDV", "GPRECIOSLOTE",
                                  "GINSAUTOART"})
            cargar(clave, QString());
        cliente = tercero(QStringLiteral("800100"));
        otro = tercero(QStringLiteral("800200"));
        tercero(QStringLiteral("900200"));
        testsupport::insertar(QStringLiteral("BANCO"), QStringLiteral("BCOID"), {QStringLiteral("CODIGO")},
                              {QStringLiteral("B1")});
        motivo = testsupport::insertar(QStringLiteral("MOTIVODEV"), QStringLiteral("MOTIVODEVID"),
                                       {QStringLiteral("CODIGO"), QStringLiteral("DESCRIPCION")},
                                       {QStringLiteral("M1"), QStringLiteral("DAÑADO")});
        DatosC().BDActual.execute(QStringLiteral("INSERT INTO PREFIJO (CODPREFIJO, DESPREFIJO) VALUES ('DV', 'DEVOLUCIONES')"));
        mat = articulo(QStringLiteral("A1"), {QStringLiteral("TIPMAT")}, {QStringLiteral("PT")});
        testsupport::insertar(QStringLiteral("MATERIALSUC"), QStringLiteral("MATID"),
                              {QStringLiteral("MATID"), QStringLiteral("SUCID")}, {mat.toLongLong(), 1});
        bod = testsupport::insertar(QStringLiteral("BODEGA"), QStringLiteral("BODID"),
                                    {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"), QStringLiteral("SUCID")},
                                    {QStringLiteral("B1"), QStringLiteral("B1"), 1});
        factura = documento(QStringLiteral("FV"), QStringLiteral("01"), QStringLiteral("00000003"),
                            {QStringLiteral("FORMAPAGO"), QStringLiteral("CLIENTE"), QStringLiteral("FECASENTAD")},
                            {QStringLiteral("MU"), cliente.toLongLong(), QDateTime(QDate(2024, 3, 10), QTime(0, 0))});
        const QStringList cols = {QStringLiteral("MATID"), QStringLiteral("BODID"), QStringLiteral("CANLISTA"),
                                  QStringLiteral("CANMAT"), QStringLiteral("PRECIOLISTA"), QStringLiteral("PRECIOBASE"),
                                  QStringLiteral("PORCIVA"), QStringLiteral("IMPICUI")};
        const QString l = linea(factura, cols, {mat.toLongLong(), bod.toLongLong(), 2.0, 2.0, 1000.0, 1000.0, 0.0, 7.0});
        // A combo component without a row of the branch: the returned line goes without it.
        const QString componente = articulo(QStringLiteral("C9"));
        DatosC().BDActual.execute(QStringLiteral("INSERT INTO DEKDXCOMBO (DEKARDEXID, MATID, CANTIDAD) VALUES (?, ?, 1)"),
                                  {l.toLongLong(), componente.toLongLong()});
        const QString fp = testsupport::insertar(QStringLiteral("FORMAPAGO"), QStringLiteral("FORMAPAGOID"),
                                                 {QStringLiteral("CODIGO")}, {QStringLiteral("ZZ")});
        DatosC().BDActual.execute(QStringLiteral("INSERT INTO DEKARDEXFP (KARDEXID, FORMAPAGOID, VALOR) VALUES (?, ?, 2000)"),
                                  {factura.toLongLong(), fp.toLongLong()});
        restablecer();
        forma.vistaDetalle();
    }
    void TearDown() override
    {
        TDatosFAux::OrigenFacturaVenta().clear();
        TDatosFAux::dialogosLineaVenta() = {};
        PruebaDatosF::TearDown();
    }
    void restablecer()
    {
        forma.cajas = {{QStringLiteral("EdCodPrefijo"), QStringLiteral("DV")},
                       {QStringLiteral("EdFecha"), QStringLiteral("15/03/2024")},
                       {QStringLiteral("EdNitTer"), QStringLiteral("800100")},
                       {QStringLiteral("EdNitTer2"), QStringLiteral("900200")},
                       {QStringLiteral("EdBanco"), QStringLiteral("B1")},
                       {QStringLiteral("EdMotivodev"), QStringLiteral("M1")},
                       {QStringLiteral("EdArticulo"), QStringLiteral("A1")},
                       {QStringLiteral("EdBodega"), QStringLiteral("B1")},
                       {QStringLiteral("edPorcIva"), QStringLiteral("0")}};
        TDatosFAux::OrigenFacturaVenta() = QStringLiteral("AC");
    }
    static QString tercero(const QString& nit)
    {
        return testsupport::insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"), {QStringLiteral("NIT")}, {nit});
    }
    static void abrir()
    {
        db::DataSet& enc = DatosF().TDevVentas;
        enc.close();
        enc.setCommandText(QStringLiteral("SELECT * FROM KARDEX WHERE CODCOMP = 'DV' ORDER BY KARDEXID"));
        enc.open();
        DatosF().TDDevVentas.open();
    }
    // A new return through the header dataset; its id, empty when none was written.
    QString crear(const QString& numero, const QString& formaPago = QStringLiteral("MU"))
    {
        abrir();
        db::DataSet& v = DatosF().TDevVentas;
        // The new record resets the form's boxes: they are typed again afterwards, as the user would.
        const QHash<QString, QString> cajas = forma.cajas;
        v.append();
        forma.cajas = cajas;
        v.field(QStringLiteral("SUCID")).setValue(1);
        v.field(QStringLiteral("CODPREFIJO")).setValue(QStringLiteral("DV"));
        v.field(QStringLiteral("NUMERO")).setValue(numero);
        v.field(QStringLiteral("FECHA")).setValue(QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
        v.field(QStringLiteral("FORMAPAGO")).setValue(formaPago);
        EXPECT_THROW(v.post(), db::Abort);
        if (v.state() != db::DataSetState::Browse)
            v.cancel();
        return testsupport::valor(QStringLiteral("SELECT MAX(KARDEXID) FROM KARDEX WHERE CODCOMP = 'DV' AND NUMERO = :P0"),
                                  {numero})
            .toString();
    }
    static int contar(const QString& tabla, const QString& k)
    {
        return testsupport::valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabla + QStringLiteral(" WHERE KARDEXID = :P0"),
                                  {k.toLongLong()})
            .toInt();
    }
    static QString contador()
    {
        return testsupport::valor(QStringLiteral("SELECT CONSECUTIVO FROM CONSECUTIVO WHERE CODCOMP = 'DV' AND CODPREFIJO = 'DV'"))
            .toString()
            .trimmed();
    }

    FormaPrueba forma{QStringLiteral("TDevVentas")};
    QString cliente, otro, motivo, mat, bod, factura;
};

TEST_F(ReglasDevVentas, AReturnOfAnInvoiceBringsItsLinesAndPayments)
{
    forma.cajas[QStringLiteral("EdNrofactura")] = QStringLiteral("0100000003");
    dialogs().answerConfirm(true, QStringLiteral("Importar Articulos de la Factura a Devolver?"));
    const QString dv = crear(QStringLiteral("0010"));
    ASSERT_FALSE(dv.isEmpty()) << dialogs().dump().toStdString();
    dialogs().verifyAllAnswered();
    EXPECT_EQ(testsupport::valor(QStringLiteral("SELECT FACTID FROM KARDEXSELF WHERE KARDEXID = :P0"), {dv.toLongLong()})
                  .toString(),
              factura);
    EXPECT_EQ(contar(QStringLiteral("DEKARDEX"), dv), 1);
    EXPECT_DOUBLE_EQ(testsupport::valor(QStringLiteral("SELECT IMPICUI FROM DEKARDEX WHERE KARDEXID = :P0"), {dv.toLongLong()})
                         .toDouble(),
                     7);
    EXPECT_EQ(contar(QStringLiteral("DEKARDEXFP"), dv), 1);
    EXPECT_EQ(testsupport::valor(QStringLiteral("SELECT COUNT(*) FROM DEKDXCOMBO C JOIN DEKARDEX D ON D.DEKARDEXID = "
                                                "C.DEKARDEXID WHERE D.KARDEXID = :P0"),
                                 {dv.toLongLong()})
                  .toInt(),
              0);
    EXPECT_EQ(kardex(dv, QStringLiteral("MOTIVODEVID")).toString(), motivo);
    EXPECT_NEAR(kardex(dv, QStringLiteral("VRBASE")).toDouble(), 2000, 0.01);
    EXPECT_EQ(contador(), QStringLiteral("0010"));
    EXPECT_EQ(testsupport::auditorias(QStringLiteral("Insertar Devolución en Venta No. DV0010")), 1);
    EXPECT_EQ(testsupport::auditorias(QStringLiteral("Insertar  Artículos automaticamente de la FV en Devolución en Venta No. DV0010")),
              1);
    EXPECT_TRUE(GlobalC().NoEditar);
    GlobalC().NoEditar = false;
}

TEST_F(ReglasDevVentas, WithoutAnInvoiceNumbersBelowTheCounterAndDuplicates)
{
    // Without an invoice: no link, no question; the counter follows the number.
    const QString dv = crear(QStringLiteral("0010"), QStringLiteral("CO"));
    ASSERT_FALSE(dv.isEmpty()) << dialogs().dump().toStdString();
    EXPECT_EQ(contar(QStringLiteral("KARDEXSELF"), dv), 0);
    EXPECT_EQ(contador(), QStringLiteral("0010"));
    // "0009" is below "0010": the counter stays.
    EXPECT_FALSE(crear(QStringLiteral("0009"), QStringLiteral("CO")).isEmpty());
    EXPECT_EQ(contador(), QStringLiteral("0010"));
    // The same number again: refused, nothing written, the counter unchanged.
    dialogs().clear();
    crear(QStringLiteral("0010"), QStringLiteral("CO"));
    EXPECT_EQ(testsupport::valor(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CODCOMP = 'DV' AND NUMERO = '0010'")).toInt(), 1);
    EXPECT_FALSE(dialogs().texts(Kind::Error).isEmpty() && dialogs().texts(Kind::Warning).isEmpty());
    EXPECT_EQ(contador(), QStringLiteral("0010"));
    EXPECT_FALSE(DatosC().BDActual.inTransaction());
    GlobalC().NoEditar = false;
}

TEST_F(ReglasDevVentas, AnInsertScriptThatSaysNoLeavesTheLinkButCopiesThePayments)
{
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT, CONCEPTO, CONSCRIPT) VALUES (?, ?, ?)"),
                              {QStringLiteral("INS_DEVVTA"), QStringLiteral("prueba"),
                               QStringLiteral("begin KVR_GE_Retorna('N'); end.")});
    forma.cajas[QStringLiteral("EdNrofactura")] = QStringLiteral("0100000003");
    const QString dv = crear(QStringLiteral("0011"));
    ASSERT_FALSE(dv.isEmpty()) << dialogs().dump().toStdString();
    EXPECT_EQ(contar(QStringLiteral("KARDEXSELF"), dv), 0);
    EXPECT_EQ(contar(QStringLiteral("DEKARDEX"), dv), 0);
    EXPECT_EQ(contar(QStringLiteral("DEKARDEXFP"), dv), 1);
    GlobalC().NoEditar = false;
}

TEST_F(ReglasDevVentas, HeaderRefusals)
{
    const struct {
        const char* caso;
        std::function<void(ReglasDevVentas&)> preparar;
        QString formaPago;
        QString mensaje;
        QString control;
    } casos[] = {
        {"sin motivo", [](ReglasDevVentas& t) { t.forma.cajas.remove(QStringLiteral("EdMotivodev")); }, QStringLiteral("CO"),
         QStringLiteral("Motivo de Devolución NO EXISTE!!!"), QStringLiteral("EdMotivodev")},
        {"contado sin banco", [](ReglasDevVentas& t) { t.forma.cajas.remove(QStringLiteral("EdBanco")); }, QStringLiteral("CO"),
         QStringLiteral("Banco NO EXISTE!!!"), QStringLiteral("EdBanco")},
        {"credito de factura de contado",
         [](ReglasDevVentas& t) { t.forma.cajas[QStringLiteral("EdNrofactura")] = QStringLiteral("0100000003"); },
         QStringLiteral("CR"), QStringLiteral("Factura no Existe"), QStringLiteral("EdNrofactura")},
        {"factura de otro tercero",
         [](ReglasDevVentas& t) {
             t.forma.cajas[QStringLiteral("EdNrofactura")] = QStringLiteral("0100000003");
             t.forma.cajas[QStringLiteral("EdNitTer")] = QStringLiteral("800200");
         },
         QStringLiteral("MU"), QStringLiteral("Factura no pertenece al tercero"), QStringLiteral("EdNrofactura")},
        {"otro año", [](ReglasDevVentas& t) { t.forma.cajas[QStringLiteral("EdFecha")] = QStringLiteral("15/03/2025"); },
         QStringLiteral("CO"), QStringLiteral("Fecha no Corresponde al Año Fiscal de la Empresa"), QStringLiteral("EdFecha")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs().clear();
        forma.focos.clear();
        c.preparar(*this);
        EXPECT_TRUE(crear(QStringLiteral("0020"), c.formaPago).isEmpty());
        EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, c.mensaje));
        EXPECT_EQ(forma.focos.value(0), c.control);
        restablecer();
    }
}

TEST_F(ReglasDevVentas, ReturnLinesCheckQuantitiesAndWarehousesAndKeepTheTotals)
{
    const QString dv = documento(QStringLiteral("DV"), QStringLiteral("DV"), QStringLiteral("0030"));
    abrir();
    db::DataSet& v = DatosF().TDevVentas;
    db::DataSet& l = DatosF().TDDevVentas;
    auto nueva = [&](double cantidad) {
        ASSERT_TRUE(v.locate(QStringLiteral("KARDEXID"), dv.toLongLong()));
        l.append();
        l.field(QStringLiteral("KARDEXID")).setValue(dv.toLongLong());
        l.field(QStringLiteral("CANLISTA")).setValue(cantidad);
        l.field(QStringLiteral("CANMAT")).setValue(cantidad);
        l.field(QStringLiteral("PRECIOLISTA")).setValue(300);
        l.field(QStringLiteral("PRECIOBASE")).setValue(300);
        l.field(QStringLiteral("PORCIVA")).setValue(0);
        EXPECT_THROW(l.post(), db::Abort);
        if (l.state() != db::DataSetState::Browse)
            l.cancel();
    };
    nueva(-1);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("La cantidad del Artículo no debe ser menor a 0")));
    testsupport::insertar(QStringLiteral("BODEGA"), QStringLiteral("BODID"),
                          {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"), QStringLiteral("SUCID")},
                          {QStringLiteral("B9"), QStringLiteral("B9"), 9});
    testsupport::insertar(QStringLiteral("SUCURSAL"), QStringLiteral("SUCID"),
                          {QStringLiteral("SUCID"), QStringLiteral("CODSUC"), QStringLiteral("NOMSUC")},
                          {9, QStringLiteral("09"), QStringLiteral("OTRA")});
    forma.cajas[QStringLiteral("EdBodega")] = QStringLiteral("B9");
    dialogs().clear();
    nueva(1);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("La Bodega No. B9 no Pertenece a la Sucursal 01")));
    EXPECT_EQ(contar(QStringLiteral("DEKARDEX"), dv), 0);

    forma.cajas[QStringLiteral("EdBodega")] = QStringLiteral("B1");
    dialogs().clear();
    nueva(2);
    EXPECT_TRUE(dialogs().noMessages()) << dialogs().dump().toStdString();
    EXPECT_EQ(contar(QStringLiteral("DEKARDEX"), dv), 1);
    EXPECT_NEAR(kardex(dv, QStringLiteral("VRBASE")).toDouble(), 600, 0.01);
    EXPECT_EQ(testsupport::auditorias(QStringLiteral("Insertar Artículo A1 en Devolución en Venta No. DV0030")), 1);

    // Items of a "00" group may go negative.
    DatosC().BDActual.execute(QStringLiteral("UPDATE MATERIAL SET GRUPMATID = 1 WHERE MATID = ?"), {mat.toLongLong()});
    nueva(-1);
    EXPECT_EQ(contar(QStringLiteral("DEKARDEX"), dv), 2);
}
