#include "sales/U_DatosF_PruebaComun.h"

#include "sales/U_DatosFAux_Copia.h"
#include "sales/U_DatosFAux_Ventas.h"

#include "support/TemplateDb.h"

#include "db/Error.h"

#include <functional>

using dialogs::Kind;
using testsupport::FormaPrueba;

// Debit notes ("ND") and the copy of a source document's lines into the invoice being saved.
class NotaDebito : public PruebaDatosF {
public:
    void SetUp() override
    {
        PruebaDatosF::SetUp();
        GlobalC().AnoFiscal = 2024;
        for (const char* clave : {"GFILPREFIJOS", "GCADPREFIJOS", "GFILEXCPREFACT", "GCADEXCPREFACT", "GCONTROLTERCEROS",
                                  "GCONTROLMAXCREDITO", "GTASACONVVTAS", "GINTFACCAR", "GMANBODPREDDV"})
            cargar(clave, QString());
        cliente = tercero(QStringLiteral("800100"));
        otro = tercero(QStringLiteral("800200"));
        tercero(QStringLiteral("900200"));
        testsupport::insertar(QStringLiteral("BANCO"), QStringLiteral("BCOID"), {QStringLiteral("CODIGO")},
                              {QStringLiteral("B1")});
        DatosC().BDActual.execute(QStringLiteral("INSERT INTO PREFIJO (CODPREFIJO, DESPREFIJO) VALUES ('ND', 'NOTAS')"));
        DatosC().BDActual.execute(
            QStringLiteral("UPDATE PREFIJO SET PREFE = 'SETP', NOENVIARFE = 'N' WHERE CODPREFIJO = '01'"));
        forma.cajas = {{QStringLiteral("EdCodPrefijo"), QStringLiteral("ND")},
                       {QStringLiteral("EdFecha"), QStringLiteral("15/03/2024")},
                       {QStringLiteral("EdNitTer"), QStringLiteral("800100")},
                       {QStringLiteral("EdNitTer2"), QStringLiteral("900200")},
                       {QStringLiteral("EdDespachar"), QStringLiteral("800100")},
                       {QStringLiteral("EdBanco"), QStringLiteral("B1")},
                       {QStringLiteral("EdNrofactura"), QStringLiteral("0100000003")}};
        forma.vistaDetalle();
        mat = articulo(QStringLiteral("A1"));
        bod = bodega(QStringLiteral("B1"));
        // The referenced invoice: posted, paid "MU", two lines (one with its serial), a payment line
        // and a combo component.
        factura = documento(QStringLiteral("FV"), QStringLiteral("01"), QStringLiteral("00000003"),
                            {QStringLiteral("FORMAPAGO"), QStringLiteral("CLIENTE"), QStringLiteral("FECASENTAD"),
                             QStringLiteral("CUFE"), QStringLiteral("HORAASEN")},
                            {QStringLiteral("MU"), cliente.toLongLong(), QDateTime(QDate(2024, 3, 10), QTime(0, 0)),
                             QStringLiteral("CUFE123"), QStringLiteral("10:30")});
        const QStringList cols = {QStringLiteral("MATID"), QStringLiteral("BODID"), QStringLiteral("CANLISTA"),
                                  QStringLiteral("CANMAT"), QStringLiteral("PRECIOLISTA"), QStringLiteral("PRECIOBASE"),
                                  QStringLiteral("PORCIVA"), QStringLiteral("PRECIOTASA")};
        l1 = linea(factura, cols, {mat.toLongLong(), bod.toLongLong(), 2.0, 2.0, 1000.0, 1000.0, 0.0, 1000.0});
        linea(factura, cols, {mat.toLongLong(), bod.toLongLong(), 1.0, 1.0, 500.0, 500.0, 0.0, 500.0});
        DatosC().BDActual.execute(QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, SERIALES) VALUES (?, 'L-77')"),
                                  {l1.toLongLong()});
        DatosC().BDActual.execute(QStringLiteral("INSERT INTO DEKDXCOMBO (DEKARDEXID, MATID, CANTIDAD, PRECIOC) "
                                                 "VALUES (?, ?, 2, 10)"),
                                  {l1.toLongLong(), mat.toLongLong()});
        DatosC().BDActual.execute(QStringLiteral("UPDATE MATERIALSUC SET COSTO = 1500.257 WHERE MATID = ? AND SUCID = 1"),
                                  {mat.toLongLong()});
        if (testsupport::valor(QStringLiteral("SELECT COUNT(*) FROM MATERIALSUC WHERE MATID = :P0"), {mat.toLongLong()})
                .toInt() == 0)
            testsupport::insertar(QStringLiteral("MATERIALSUC"), QStringLiteral("MATID"),
                                  {QStringLiteral("MATID"), QStringLiteral("SUCID"), QStringLiteral("COSTO")},
                                  {mat.toLongLong(), 1, 1500.257});
        formaPago = testsupport::valor(QStringLiteral("SELECT FIRST 1 FORMAPAGOID FROM FORMAPAGO")).toString();
        if (formaPago.isEmpty())
            formaPago = testsupport::insertar(QStringLiteral("FORMAPAGO"), QStringLiteral("FORMAPAGOID"),
                                              {QStringLiteral("CODIGO")}, {QStringLiteral("EF")});
        DatosC().BDActual.execute(QStringLiteral("INSERT INTO DEKARDEXFP (KARDEXID, FORMAPAGOID, VALOR) VALUES (?, ?, 2500)"),
                                  {factura.toLongLong(), formaPago.toLongLong()});
        TDatosFAux::OrigenFacturaVenta() = QStringLiteral("AC");
    }
    void TearDown() override
    {
        TDatosFAux::OrigenFacturaVenta().clear();
        PruebaDatosF::TearDown();
    }
    static QString tercero(const QString& nit)
    {
        return testsupport::insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"),
                                     {QStringLiteral("NIT"), QStringLiteral("CLIENTE"), QStringLiteral("VENDED")},
                                     {nit, QStringLiteral("S"), QStringLiteral("S")});
    }
    // A new debit note through the header dataset; its id, empty when none was written.
    QString insertar(const QString& forma_ = QStringLiteral("MU"))
    {
        abrirVentas();
        db::DataSet& v = DatosF().TVentas;
        v.append();
        v.field(QStringLiteral("CODCOMP")).setValue(QStringLiteral("FV"));
        v.field(QStringLiteral("SUCID")).setValue(1);
        v.field(QStringLiteral("CODPREFIJO")).setValue(QStringLiteral("ND"));
        v.field(QStringLiteral("NUMERO")).setValue(QStringLiteral("00000001"));
        v.field(QStringLiteral("FECHA")).setValue(QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
        v.field(QStringLiteral("FORMAPAGO")).setValue(forma_);
        EXPECT_THROW(v.post(), db::Abort);
        if (v.state() != db::DataSetState::Browse)
            v.cancel();
        return testsupport::valor(QStringLiteral("SELECT KARDEXID FROM KARDEX WHERE CODPREFIJO = 'ND'")).toString();
    }
    static int contar(const QString& tabla, const QString& nota)
    {
        return testsupport::valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabla + QStringLiteral(" WHERE KARDEXID = :P0"),
                                  {nota.toLongLong()})
            .toInt();
    }

    FormaPrueba forma{QStringLiteral("TVentas")};
    QString cliente, otro, mat, bod, factura, l1, formaPago;
};

TEST_F(NotaDebito, AReferencedMultipleInvoiceBringsItsLinesAndPaymentLines)
{
    dialogs().answerConfirm(true, QStringLiteral("Importar Articulos de la Factura?"));
    const QString nota = insertar();
    ASSERT_FALSE(nota.isEmpty()) << dialogs().dump().toStdString();
    dialogs().verifyAllAnswered();
    EXPECT_EQ(testsupport::valor(QStringLiteral("SELECT FACTID FROM KARDEXSELF WHERE KARDEXID = :P0"), {nota.toLongLong()})
                  .toString(),
              factura);
    EXPECT_EQ(kardex(nota, QStringLiteral("CUFEFACTANT")).toString().trimmed(), QStringLiteral("CUFE123"));
    EXPECT_EQ(kardex(nota, QStringLiteral("NUMEROFACTANT")).toString().trimmed(), QStringLiteral("00000003"));
    EXPECT_EQ(kardex(nota, QStringLiteral("PREFIJOFACTANT")).toString().trimmed(), QStringLiteral("SETP"));
    EXPECT_EQ(kardex(nota, QStringLiteral("FECHAFACTANT")).toString().trimmed(), QStringLiteral("15/03/2024 10:30"));
    EXPECT_EQ(contar(QStringLiteral("DEKARDEX"), nota), 2);
    EXPECT_EQ(contar(QStringLiteral("DEKARDEXFP"), nota), 1);
    // Only the line with a serial gets an extension row; the price in currency travels (variant A).
    EXPECT_EQ(testsupport::valor(QStringLiteral("SELECT COUNT(*) FROM DEKARDEXSELF S JOIN DEKARDEX D ON D.DEKARDEXID = "
                                                "S.DEKARDEXID WHERE D.KARDEXID = :P0 AND S.SERIALES = 'L-77'"),
                                 {nota.toLongLong()})
                  .toInt(),
              1);
    EXPECT_EQ(testsupport::valor(QStringLiteral("SELECT COUNT(*) FROM DEKARDEXSELF S JOIN DEKARDEX D ON D.DEKARDEXID = "
                                                "S.DEKARDEXID WHERE D.KARDEXID = :P0"),
                                 {nota.toLongLong()})
                  .toInt(),
              1);
    EXPECT_DOUBLE_EQ(testsupport::valor(QStringLiteral("SELECT SUM(PRECIOTASA) FROM DEKARDEX WHERE KARDEXID = :P0"),
                                        {nota.toLongLong()})
                         .toDouble(),
                     1500);
    // Both copied lines of the combo item get the components of every source line of that item.
    EXPECT_DOUBLE_EQ(testsupport::valor(QStringLiteral("SELECT MAX(C.COSTO) FROM DEKDXCOMBO C JOIN DEKARDEX D ON "
                                                       "D.DEKARDEXID = C.DEKARDEXID WHERE D.KARDEXID = :P0"),
                                        {nota.toLongLong()})
                         .toDouble(),
                     3000.51);
    EXPECT_NEAR(kardex(nota, QStringLiteral("VRBASE")).toDouble(), 2500, 0.01);
    EXPECT_EQ(testsupport::auditorias(QStringLiteral("Insertar  Artículos automaticamente de la FV en Venta No. ND00000001")), 1);
}

TEST_F(NotaDebito, ReferenceRefusalsAndAnEmptyReference)
{
    const struct {
        const char* caso;
        std::function<void(NotaDebito&)> preparar;
        QString mensaje;
    } casos[] = {
        {"no encontrada por la forma", [](NotaDebito&) { TDatosFAux::OrigenFacturaVenta().clear(); },
         QStringLiteral("Factura no Existe")},
        {"no asentada",
         [](NotaDebito& t) {
             DatosC().BDActual.execute(QStringLiteral("UPDATE KARDEX SET FECASENTAD = NULL WHERE KARDEXID = ?"),
                                       {t.factura.toLongLong()});
         },
         QStringLiteral("Factura no Existe")},
        {"de otro tercero",
         [](NotaDebito& t) {
             DatosC().BDActual.execute(QStringLiteral("UPDATE KARDEX SET CLIENTE = ? WHERE KARDEXID = ?"),
                                       {t.otro.toLongLong(), t.factura.toLongLong()});
         },
         QStringLiteral("Factura no pertenece al tercero")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs().clear();
        forma.focos.clear();
        c.preparar(*this);
        EXPECT_TRUE(insertar().isEmpty());
        EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, c.mensaje));
        EXPECT_EQ(forma.focos.value(0), QStringLiteral("EdNrofactura"));
        DatosC().BDActual.execute(QStringLiteral("UPDATE KARDEX SET CLIENTE = ?, FECASENTAD = CURRENT_TIMESTAMP "
                                                 "WHERE KARDEXID = ?"),
                                  {cliente.toLongLong(), factura.toLongLong()});
        TDatosFAux::OrigenFacturaVenta() = QStringLiteral("AC");
    }
    // Without a reference the note is saved unlinked.
    forma.cajas[QStringLiteral("EdNrofactura")] = QString();
    dialogs().clear();
    const QString nota = insertar(QStringLiteral("CO"));
    ASSERT_FALSE(nota.isEmpty()) << dialogs().dump().toStdString();
    EXPECT_TRUE(kardex(nota, QStringLiteral("DOCUID")).isNull());
    EXPECT_EQ(contar(QStringLiteral("DEKARDEX"), nota), 0);
}

TEST_F(NotaDebito, ACreditNoteLinksTheReceivableDocumentOfTheCustomer)
{
    cargar("GINTFACCAR", QStringLiteral("S"));
    DatosC().BDActual.execute(QStringLiteral("UPDATE KARDEX SET FORMAPAGO = 'CR' WHERE KARDEXID = ?"), {factura.toLongLong()});
    const QString docu = testsupport::insertar(
        QStringLiteral("DOCUMENTO"), QStringLiteral("DOCUID"),
        {QStringLiteral("SUCID"), QStringLiteral("CODCOMP"), QStringLiteral("CODPREFIJO"), QStringLiteral("NUMERO"),
         QStringLiteral("TIPOIE"), QStringLiteral("TERID"), QStringLiteral("SALDO")},
        {1, QStringLiteral("FV"), QStringLiteral("01"), QStringLiteral("00000003"), QStringLiteral("I"), cliente.toLongLong(),
         100.0});
    dialogs().answerConfirm(false, QStringLiteral("Importar Articulos de la Factura?"));
    abrirVentas();
    db::DataSet& v = DatosF().TVentas;
    v.append();
    v.field(QStringLiteral("CODCOMP")).setValue(QStringLiteral("FV"));
    v.field(QStringLiteral("SUCID")).setValue(1);
    v.field(QStringLiteral("CODPREFIJO")).setValue(QStringLiteral("ND"));
    v.field(QStringLiteral("NUMERO")).setValue(QStringLiteral("00000001"));
    v.field(QStringLiteral("FECHA")).setValue(QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
    v.field(QStringLiteral("FECVENCE")).setValue(QDateTime(QDate(2024, 4, 15), QTime(0, 0)));
    v.field(QStringLiteral("FORMAPAGO")).setValue(QStringLiteral("CR"));
    EXPECT_THROW(v.post(), db::Abort);
    const QString nota = testsupport::valor(QStringLiteral("SELECT KARDEXID FROM KARDEX WHERE CODPREFIJO = 'ND'")).toString();
    ASSERT_FALSE(nota.isEmpty()) << dialogs().dump().toStdString();
    EXPECT_EQ(kardex(nota, QStringLiteral("DOCUID")).toString(), docu);
    EXPECT_EQ(contar(QStringLiteral("DEKARDEX"), nota), 0);
}

TEST_F(NotaDebito, AnOrderCopyTakesNoCurrencyPriceAndTheDefaultWarehouseWhenAsked)
{
    cargar("GMANBODPREDDV", QStringLiteral("S"));
    cargar("GBODEGA", QStringLiteral("B1"));
    const QString pedido = documento(QStringLiteral("PV"), QStringLiteral("01"), QStringLiteral("00000009"));
    const QString otraBodega = bodega(QStringLiteral("B2"));
    linea(pedido, {QStringLiteral("MATID"), QStringLiteral("BODID"), QStringLiteral("CANMAT"), QStringLiteral("PRECIOTASA")},
          {mat.toLongLong(), otraBodega.toLongLong(), 3.0, 77.0});
    const QString destino = documento(QStringLiteral("FV"), QStringLiteral("01"), QStringLiteral("00000010"));
    ASSERT_TRUE(TDatosFAux::CopiarLineasFuente(TDatosFAux::VarianteCopia::C, pedido, destino, 1));
    EXPECT_EQ(testsupport::valor(QStringLiteral("SELECT BODID FROM DEKARDEX WHERE KARDEXID = :P0"), {destino.toLongLong()})
                  .toString(),
              bod);
    EXPECT_TRUE(testsupport::valor(QStringLiteral("SELECT PRECIOTASA FROM DEKARDEX WHERE KARDEXID = :P0"), {destino.toLongLong()})
                    .isNull());
    EXPECT_EQ(testsupport::valor(QStringLiteral("SELECT PRIORIDAD FROM DEKARDEX WHERE KARDEXID = :P0"), {destino.toLongLong()})
                  .toString(),
              QStringLiteral("4"));
}

// A debit note on an invoice of the previous year's database: found by its branch code, its ids
// carried over by their codes when its lines are imported.
TEST_F(NotaDebito, AnInvoiceOfThePreviousYearIsLinkedAndItsLinesCarriedOverByCode)
{
    const QString ruta = testsupport::freshCompanyDatabase();
    {
        db::Database anterior;
        anterior.open(testsupport::FreshDatabases::params(ruta));
        const auto insertar = [&](const QString& sql, const QVariantList& valores) {
            db::Query q(&anterior);
            q.setSql(sql + QStringLiteral(" RETURNING 1"));
            for (int i = 0; i < valores.size(); ++i)
                q.setParam(QStringLiteral("P%1").arg(i), valores[i]);
            q.execute();
        };
        insertar(QStringLiteral("INSERT INTO TERCEROS (TERID, NIT) VALUES (77, '800100')"), {});
        insertar(QStringLiteral("INSERT INTO MATERIAL (MATID, CODIGO, DESCRIP) VALUES (501, 'A1', 'A1')"), {});
        insertar(QStringLiteral("INSERT INTO BODEGA (BODID, CODIGO, NOMBRE) VALUES (601, 'B1', 'B1')"), {});
        insertar(QStringLiteral("INSERT INTO KARDEX (KARDEXID, SUCID, CODCOMP, CODPREFIJO, NUMERO, FECHA, FECASENTAD, "
                                "FORMAPAGO, CLIENTE, CUFE) VALUES (901, 1, 'FV', '01', '00000003', :P0, :P0, 'CO', 77, 'ANT')"),
                 {QDateTime(QDate(2023, 12, 1), QTime(0, 0))});
        insertar(QStringLiteral("INSERT INTO DEKARDEX (KARDEXID, MATID, BODID, CANMAT, CANLISTA, PRECIOLISTA, PRECIOBASE, "
                                "PRECIOTASA) VALUES (901, 501, 601, 4, 4, 250, 250, 9)"),
                 {});
        anterior.close();
    }
    GlobalC().GrabarVariable(QStringLiteral("GCONBDCOMPARATIVO"), ruta);
    TDatosFAux::OrigenFacturaVenta() = QStringLiteral("AN");
    dialogs().answerConfirm(true, QStringLiteral("Importar Articulos de la Factura a Devolver?"));
    const QString nota = insertar(QStringLiteral("CO"));
    DatosC().BDAnterior.close();
    ASSERT_FALSE(nota.isEmpty()) << dialogs().dump().toStdString();
    dialogs().verifyAllAnswered();
    EXPECT_EQ(testsupport::valor(QStringLiteral("SELECT FACTID FROM KARDEXSELF WHERE KARDEXID = :P0"), {nota.toLongLong()})
                  .toString(),
              QStringLiteral("901"));
    EXPECT_EQ(kardex(nota, QStringLiteral("CUFEFACTANT")).toString().trimmed(), QStringLiteral("ANT"));
    // The line takes this database's item and warehouse of the same codes, and no currency price.
    EXPECT_EQ(testsupport::valor(QStringLiteral("SELECT MATID FROM DEKARDEX WHERE KARDEXID = :P0"), {nota.toLongLong()})
                  .toString(),
              mat);
    EXPECT_EQ(testsupport::valor(QStringLiteral("SELECT BODID FROM DEKARDEX WHERE KARDEXID = :P0"), {nota.toLongLong()})
                  .toString(),
              bod);
    EXPECT_TRUE(testsupport::valor(QStringLiteral("SELECT PRECIOTASA FROM DEKARDEX WHERE KARDEXID = :P0"), {nota.toLongLong()})
                    .isNull());
}
