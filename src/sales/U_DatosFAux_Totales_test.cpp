#include "sales/U_DatosF_PruebaComun.h"

#include "sales/U_DatosFAux.h"

using testsupport::valor;

namespace {

double num(const QVariant& v)
{
    return v.toDouble();
}

} // namespace

class Totales : public PruebaDatosF {
protected:
    void calcular(const QString& id, const QString& codcomp, double retfte = 0, double retiva = 0, double retica = 0,
                  double retcree = 0)
    {
        DatosF().CalcularTotKdx(id, codcomp, retfte, retiva, retica, retcree);
    }
    // A line with base and VAT per unit at a rate, `cantidad` units.
    QString lineaIva(const QString& id, double base, double porc, double cantidad = 1, double iva = -1)
    {
        return linea(id,
                     {QStringLiteral("PRECIOBASE"), QStringLiteral("PRECIOIVA"), QStringLiteral("PORCIVA"),
                      QStringLiteral("CANLISTA"), QStringLiteral("PRECIOLISTA"), QStringLiteral("CANMAT")},
                     {base, iva >= 0 ? iva : base * porc / 100, porc, cantidad, base, cantidad});
    }
};

TEST(TotalesRedondeo, HalvesAwayFromZeroAndToEven)
{
    EXPECT_EQ(TDatosFAux::Redondear(3, 1000.50 * 0.19), 190.095);
    EXPECT_EQ(TDatosFAux::Redondear(2, 1.005), 1.01);
    EXPECT_EQ(TDatosFAux::Redondear(2, -1.005), -1.01);
    EXPECT_EQ(TDatosFAux::Redondear(0, 2.5), 3.0);
    EXPECT_EQ(TDatosFAux::RedondearPar(2.5), 2.0);
    EXPECT_EQ(TDatosFAux::RedondearPar(3.5), 4.0);
    EXPECT_EQ(TDatosFAux::RedondearPar(190.5), 190.0);
    EXPECT_EQ(TDatosFAux::RedondearPar(191.5), 192.0);
    EXPECT_EQ(TDatosFAux::RedondearPar(-2.5), -2.0);
}

TEST(TotalesAutorretencion, EmptyDateHoldsAlwaysAnInvalidOneNever)
{
    const QDate doc(2024, 3, 15);
    EXPECT_TRUE(TDatosFAux::AutorretencionVigente(true, QString(), doc));
    EXPECT_TRUE(TDatosFAux::AutorretencionVigente(true, QStringLiteral("14/03/2024"), doc));
    EXPECT_FALSE(TDatosFAux::AutorretencionVigente(true, QStringLiteral("15/03/2024"), doc));
    EXPECT_FALSE(TDatosFAux::AutorretencionVigente(true, QStringLiteral("31/02/2020"), doc));
    EXPECT_FALSE(TDatosFAux::AutorretencionVigente(false, QString(), doc));
}

TEST_F(Totales, APostedDocumentKeepsItsStoredTotals)
{
    const QString id = documento(QStringLiteral("FV"), QStringLiteral("01"), QStringLiteral("1"),
                                 {QStringLiteral("FECASENTAD"), QStringLiteral("VRBASE"), QStringLiteral("TOTAL")},
                                 {QDateTime(QDate(2024, 3, 15), QTime(0, 0)), 123.0, 456.0});
    lineaIva(id, 1000, 19);
    calcular(id, QStringLiteral("FV"));
    EXPECT_EQ(num(kardex(id, QStringLiteral("VRBASE"))), 123.0);
    EXPECT_EQ(num(kardex(id, QStringLiteral("TOTAL"))), 456.0);
}

TEST_F(Totales, AMissingDocumentIsAnErrorThatWritesNothing)
{
    EXPECT_THROW(calcular(QStringLiteral("999999"), QStringLiteral("FV")), db::Error);
}

// Sums of an invoice: a value line counts its unit amounts once and its PRECIOIPUU twice; the
// withholdings, the net and the names of the invoice's parties.
TEST_F(Totales, AnInvoiceWithAValueLine)
{
    const QString vendedor = testsupport::insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"),
                                                   {QStringLiteral("NIT"), QStringLiteral("NOMBRE")},
                                                   {QStringLiteral("555"), QStringLiteral("VENDEDOR UNO")});
    const QString id = documento(QStringLiteral("FV"), QStringLiteral("01"), QStringLiteral("1"),
                                 {QStringLiteral("FORMAPAGO"), QStringLiteral("VENDEDOR")},
                                 {QStringLiteral("CO"), vendedor.toLongLong()});
    lineaIva(id, 1000, 19, 2);  // 2000 + 380
    linea(id,
          {QStringLiteral("PRECIOBASE"), QStringLiteral("PRECIOIVA"), QStringLiteral("PORCIVA"), QStringLiteral("CANLISTA"),
           QStringLiteral("PRECIOLISTA"), QStringLiteral("PRECIOIPUU")},
          {500.0, 95.0, 19.0, 0.0, 0.0, 10.0});  // value line: 500 + 95 once, IPUU 10 twice
    calcular(id, QStringLiteral("FV"), 2.5, 15, 10);
    EXPECT_DOUBLE_EQ(num(kardex(id, QStringLiteral("VRBASE"))), 2500);
    EXPECT_DOUBLE_EQ(num(kardex(id, QStringLiteral("VRIVA"))), 475);
    EXPECT_DOUBLE_EQ(num(kardex(id, QStringLiteral("VRIPUU"))), 20);
    EXPECT_DOUBLE_EQ(num(kardex(id, QStringLiteral("VRRFTE"))), 62.5);
    EXPECT_DOUBLE_EQ(num(kardex(id, QStringLiteral("VRRIVA"))), 71.25);
    EXPECT_DOUBLE_EQ(num(kardex(id, QStringLiteral("VRRICA"))), 25);
    const double total = 2500 + 475 + 20 - (62.5 + 71.25 + 25);
    EXPECT_DOUBLE_EQ(num(kardex(id, QStringLiteral("TOTAL"))), total);
    EXPECT_DOUBLE_EQ(num(kardex(id, QStringLiteral("FPCONTADO"))), total);
    EXPECT_DOUBLE_EQ(num(kardex(id, QStringLiteral("FPCREDITO"))), 0);
    EXPECT_DOUBLE_EQ(num(kardex(id, QStringLiteral("VRTOTAL"))), 2500 + 475 + 20);
    EXPECT_DOUBLE_EQ(num(kardex(id, QStringLiteral("NETO"))), total);
    EXPECT_DOUBLE_EQ(num(kardex(id, QStringLiteral("NETOBASE"))), 2500);
    EXPECT_EQ(kardex(id, QStringLiteral("NOMVENDEDOR")).toString(), QStringLiteral("VENDEDOR UNO"));
    EXPECT_EQ(kardex(id, QStringLiteral("CODVEN")).toString(), QStringLiteral("555"));
    EXPECT_FALSE(kardex(id, QStringLiteral("NOMDESPACHA")).isValid());
}

TEST_F(Totales, AnInvoiceWithoutSellerGetsNoSellerName)
{
    const QString id = documento(QStringLiteral("FV"), QStringLiteral("01"), QStringLiteral("1"),
                                 {QStringLiteral("NOMVENDEDOR")}, {QStringLiteral("VIEJO")});
    lineaIva(id, 100, 0);
    calcular(id, QStringLiteral("FV"));
    EXPECT_FALSE(kardex(id, QStringLiteral("NOMVENDEDOR")).isValid());
    EXPECT_FALSE(kardex(id, QStringLiteral("CODVEN")).isValid());
}

// Single-rate documents take the VAT of the whole base, a third decimal of exactly 5 rounding down.
TEST_F(Totales, SingleRateVatOnTheWholeBase)
{
    cargar("GAJUSTARIVASOBREBASE", QStringLiteral("S"));
    const QString id = documento(QStringLiteral("FV"), QStringLiteral("01"), QStringLiteral("1"));
    lineaIva(id, 1000.50, 19, 1, 190.095);
    DatosF().RecalculandoDocumento = true;
    calcular(id, QStringLiteral("FV"));
    EXPECT_DOUBLE_EQ(num(kardex(id, QStringLiteral("VRIVA"))), 190.10);
    EXPECT_NEAR(num(kardex(id, QStringLiteral("AJUSTEIVA"))), -0.01, 1e-9);
    EXPECT_NEAR(num(kardex(id, QStringLiteral("NETOIVA"))), 190.09, 1e-9);
    // Outside a recalculation the line VAT stands.
    DatosF().RecalculandoDocumento = false;
    calcular(id, QStringLiteral("FV"));
    EXPECT_DOUBLE_EQ(num(kardex(id, QStringLiteral("AJUSTEIVA"))), 0);
}

TEST_F(Totales, VatInWholeUnitsRoundsHalvesToEven)
{
    cargar("GAJUSTARIVA", QStringLiteral("S"));
    const struct {
        double iva, ajuste;
    } casos[] = {{190.50, -0.50}, {191.50, 0.50}, {190.40, -0.40}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.iva);
        const QString id = documento(QStringLiteral("FV"), QStringLiteral("01"), QString::number(c.iva));
        lineaIva(id, 1000, 19, 1, c.iva);
        calcular(id, QStringLiteral("FV"));
        EXPECT_NEAR(num(kardex(id, QStringLiteral("AJUSTEIVA"))), c.ajuste, 1e-9);
    }
}

// The customer's source-withholding threshold applies only while the invoice is being posted.
TEST_F(Totales, SourceWithholdingThresholdWhileEditingAndWhilePosting)
{
    const QString cliente = testsupport::insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"),
                                                  {QStringLiteral("NIT"), QStringLiteral("NOMBRE"), QStringLiteral("BASERETFTE"),
                                                   QStringLiteral("BASERETIVA")},
                                                  {QStringLiteral("777"), QStringLiteral("CLIENTE"), 1000000.0, 900000.0});
    const QString id = documento(QStringLiteral("FV"), QStringLiteral("01"), QStringLiteral("1"),
                                 {QStringLiteral("CLIENTE"), QStringLiteral("RETFTE"), QStringLiteral("RETIVA")},
                                 {cliente.toLongLong(), 2.5, 15.0});
    lineaIva(id, 500000, 19);
    abrirVentas();
    calcular(id, QStringLiteral("FV"), 2.5, 15);
    EXPECT_DOUBLE_EQ(num(kardex(id, QStringLiteral("VRRFTE"))), 12500);
    EXPECT_DOUBLE_EQ(num(kardex(id, QStringLiteral("VRRIVA"))), 0);
    EXPECT_DOUBLE_EQ(num(kardex(id, QStringLiteral("RETIVA"))), 0);
    EXPECT_DOUBLE_EQ(num(kardex(id, QStringLiteral("RETFTE"))), 2.5);

    DatosC().BDActual.execute(QStringLiteral("UPDATE KARDEX SET ASENTANDO = 'S' WHERE KARDEXID = ?"), {id.toLongLong()});
    calcular(id, QStringLiteral("FV"), 2.5, 15);
    EXPECT_DOUBLE_EQ(num(kardex(id, QStringLiteral("VRRFTE"))), 0);
    EXPECT_DOUBLE_EQ(num(kardex(id, QStringLiteral("RETFTE"))), 0);

    setSetting(QStringLiteral("GCALSIEMRETENVENTA"), QStringLiteral("S"));
    calcular(id, QStringLiteral("FV"), 2.5, 15);
    EXPECT_DOUBLE_EQ(num(kardex(id, QStringLiteral("VRRFTE"))), 12500);
}

// CREE self-withholding with its date: empty always holds, an impossible date never does.
TEST_F(Totales, CreeSelfWithholdingAddsTheWithholdingBackToTheNet)
{
    cargar("GEMPAUTOCREE", QStringLiteral("S"));
    const QString id = documento(QStringLiteral("FV"), QStringLiteral("01"), QStringLiteral("1"));
    lineaIva(id, 1000, 0);
    const struct {
        const char* fecha;
        double neto;
    } casos[] = {{"", 1000}, {"31/02/2020", 996}, {"01/01/2024", 1000}, {"16/03/2024", 996}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.fecha);
        setSetting(QStringLiteral("FECAUTOCREE"), QString::fromLatin1(c.fecha));
        calcular(id, QStringLiteral("FV"), 0, 0, 0, 0.4);
        EXPECT_DOUBLE_EQ(num(kardex(id, QStringLiteral("VRRCREE"))), 4);
        EXPECT_DOUBLE_EQ(num(kardex(id, QStringLiteral("NETO"))), c.neto);
    }
}

// "MU" splits by the payment forms' type; CO and CR put the whole total on one side.
TEST_F(Totales, PaymentSplitByPaymentFormType)
{
    const QString efectivo = testsupport::insertar(QStringLiteral("FORMAPAGO"), QStringLiteral("FORMAPAGOID"),
                                                   {QStringLiteral("CODIGO"), QStringLiteral("TIPO")},
                                                   {QStringLiteral("EF"), QStringLiteral("1")});
    const QString credito = testsupport::insertar(QStringLiteral("FORMAPAGO"), QStringLiteral("FORMAPAGOID"),
                                                  {QStringLiteral("CODIGO"), QStringLiteral("TIPO")},
                                                  {QStringLiteral("CR"), QStringLiteral("2")});
    const QString mu = documento(QStringLiteral("FV"), QStringLiteral("01"), QStringLiteral("1"),
                                 {QStringLiteral("FORMAPAGO")}, {QStringLiteral("MU")});
    lineaIva(mu, 1000, 0);
    for (const auto& [fp, v] : {std::pair{efectivo, 300.0}, std::pair{credito, 700.0}, std::pair{efectivo, 100.0}})
        testsupport::insertar(QStringLiteral("DEKARDEXFP"), QStringLiteral("DEKARDEXFPID"),
                              {QStringLiteral("KARDEXID"), QStringLiteral("FORMAPAGOID"), QStringLiteral("VALOR")},
                              {mu.toLongLong(), fp.toLongLong(), v});
    calcular(mu, QStringLiteral("FV"));
    EXPECT_DOUBLE_EQ(num(kardex(mu, QStringLiteral("FPCONTADO"))), 400);
    EXPECT_DOUBLE_EQ(num(kardex(mu, QStringLiteral("FPCREDITO"))), 700);

    const QString sinLineas = documento(QStringLiteral("FV"), QStringLiteral("01"), QStringLiteral("2"),
                                        {QStringLiteral("FORMAPAGO")}, {QStringLiteral("MU")});
    calcular(sinLineas, QStringLiteral("FV"));
    EXPECT_DOUBLE_EQ(num(kardex(sinLineas, QStringLiteral("FPCONTADO"))), 0);
    EXPECT_DOUBLE_EQ(num(kardex(sinLineas, QStringLiteral("FPCREDITO"))), 0);

    const QString cr = documento(QStringLiteral("FV"), QStringLiteral("01"), QStringLiteral("3"),
                                 {QStringLiteral("FORMAPAGO")}, {QStringLiteral("CR")});
    lineaIva(cr, 1000, 0);
    calcular(cr, QStringLiteral("FV"));
    EXPECT_DOUBLE_EQ(num(kardex(cr, QStringLiteral("FPCONTADO"))), 0);
    EXPECT_DOUBLE_EQ(num(kardex(cr, QStringLiteral("FPCREDITO"))), 1000);
}

// Discount lines lower the total, all but the types "A" and "U"; a purchase also stores its
// withholdings with their concept lines.
TEST_F(Totales, DiscountLinesAndKindSpecificColumns)
{
    auto concepto = [](const char* tipo) {
        return testsupport::insertar(QStringLiteral("CONCEPTO"), QStringLiteral("CONCID"), {QStringLiteral("RETTIPO")},
                                     {QString::fromLatin1(tipo)});
    };
    const QString r = concepto("R"), a = concepto("A");
    const QString fc = documento(QStringLiteral("FC"), QStringLiteral("01"), QStringLiteral("1"),
                                 {QStringLiteral("FORMAPAGO")}, {QStringLiteral("CR")});
    lineaIva(fc, 1000, 19);
    for (const auto& [c, v] : {std::pair{r, 25.0}, std::pair{a, 5.0}})
        testsupport::insertar(QStringLiteral("DEKARDEXDTO"), QStringLiteral("DEKARDEXDTOID"),
                              {QStringLiteral("KARDEXID"), QStringLiteral("CONCID"), QStringLiteral("VALORDTO")},
                              {fc.toLongLong(), c.toLongLong(), v});
    calcular(fc, QStringLiteral("FC"), 2.5);
    EXPECT_DOUBLE_EQ(num(kardex(fc, QStringLiteral("TOTAL"))), 1190 - 25 - 25);
    EXPECT_DOUBLE_EQ(num(kardex(fc, QStringLiteral("VRDCTOS"))), 25 + 30);
    EXPECT_DOUBLE_EQ(num(kardex(fc, QStringLiteral("CALVRRFTE"))), 50);
    EXPECT_DOUBLE_EQ(num(kardex(fc, QStringLiteral("NETO"))), 1140);

    // An inventory note has no kind-specific columns but still its base, VAT and split.
    const QString ni = documento(QStringLiteral("NI"), QStringLiteral("01"), QStringLiteral("1"),
                                 {QStringLiteral("FORMAPAGO"), QStringLiteral("NETO")}, {QStringLiteral("CO"), 77.0});
    lineaIva(ni, 100, 19);
    calcular(ni, QStringLiteral("NI"));
    EXPECT_DOUBLE_EQ(num(kardex(ni, QStringLiteral("VRBASE"))), 100);
    EXPECT_DOUBLE_EQ(num(kardex(ni, QStringLiteral("FPCONTADO"))), 119);
    EXPECT_DOUBLE_EQ(num(kardex(ni, QStringLiteral("NETO"))), 77);

    // A quote's net base follows its new base.
    const QString ct = documento(QStringLiteral("CT"), QStringLiteral("01"), QStringLiteral("1"));
    lineaIva(ct, 300, 0);
    calcular(ct, QStringLiteral("CT"));
    EXPECT_DOUBLE_EQ(num(kardex(ct, QStringLiteral("NETOBASE"))), 300);
}

// The tip as an item line stays out of the withholding base of an invoice, as does the assumed INC
// out of VRINC.
TEST_F(Totales, TipLineAndAssumedIncLeaveTheirSums)
{
    cargar("GMANEJAPROPINA", QStringLiteral("S"));
    cargar("GARTPROPINA", QStringLiteral("PROP"));
    const QString propina = articulo(QStringLiteral("PROP"));
    const QString asumido = articulo(QStringLiteral("INCA"), {QStringLiteral("INCASUMIDO")}, {QStringLiteral("S")});
    const QString id = documento(QStringLiteral("FV"), QStringLiteral("01"), QStringLiteral("1"));
    lineaIva(id, 1000, 0);
    linea(id,
          {QStringLiteral("MATID"), QStringLiteral("PRECIOBASE"), QStringLiteral("CANLISTA"), QStringLiteral("PRECIOLISTA")},
          {propina.toLongLong(), 100.0, 1.0, 100.0});
    linea(id,
          {QStringLiteral("MATID"), QStringLiteral("PRECIOBASE"), QStringLiteral("CANLISTA"), QStringLiteral("PRECIOLISTA"),
           QStringLiteral("DVRINC")},
          {asumido.toLongLong(), 0.0, 1.0, 0.0, 8.0});
    linea(id, {QStringLiteral("PRECIOBASE"), QStringLiteral("CANLISTA"), QStringLiteral("PRECIOLISTA"), QStringLiteral("DVRINC")},
          {0.0, 1.0, 0.0, 5.0});
    calcular(id, QStringLiteral("FV"), 10);
    EXPECT_DOUBLE_EQ(kardex(id, QStringLiteral("VRBASE")).toDouble(), 1100);
    EXPECT_DOUBLE_EQ(kardex(id, QStringLiteral("VRRFTE")).toDouble(), 100);
    EXPECT_DOUBLE_EQ(kardex(id, QStringLiteral("VRINC")).toDouble(), 5);
}
