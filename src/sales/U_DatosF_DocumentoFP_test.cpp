#include "sales/U_DatosF_PruebaComun.h"

#include "db/Error.h"

using dialogs::Kind;
using testsupport::auditorias;
using testsupport::FormaPrueba;
using testsupport::valor;

class LineasFP : public PruebaDatosF {
protected:
    void SetUp() override
    {
        PruebaDatosF::SetUp();
        for (const char* c : {"EF", "CEA01", "CC", "CC1", "CND"})
            formaPago(QString::fromLatin1(c), QStringLiteral("1"), QStringLiteral("N"));
        usd = formaPago(QStringLiteral("USD"), QStringLiteral("1"), QStringLiteral("S"));
        testsupport::insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"),
                              {QStringLiteral("NIT"), QStringLiteral("NOMBRE")}, {QStringLiteral("800"), QStringLiteral("PAGADOR")});
    }
    static QString formaPago(const QString& codigo, const QString& tipo, const QString& moneda)
    {
        // A system payment form of every company ("CC") is taken as it is, with these values.
        const QVariant existe = testsupport::valor(QStringLiteral("SELECT FORMAPAGOID FROM FORMAPAGO WHERE CODIGO = :P0"),
                                                   {codigo.left(4)});
        if (!existe.isNull()) {
            DatosC().BDActual.execute(QStringLiteral("UPDATE FORMAPAGO SET DESCRIP = ?, TIPO = ?, MONEDAEXT = ? WHERE FORMAPAGOID = ?"),
                                      {QStringLiteral("FORMA ") + codigo, tipo, moneda, existe});
            return existe.toString();
        }
        return testsupport::insertar(QStringLiteral("FORMAPAGO"), QStringLiteral("FORMAPAGOID"),
                                     {QStringLiteral("CODIGO"), QStringLiteral("DESCRIP"), QStringLiteral("TIPO"),
                                      QStringLiteral("MONEDAEXT")},
                                     {codigo.left(4), QStringLiteral("FORMA ") + codigo, tipo, moneda});
    }
    // Opens a document of the kind and its payment lines; returns the KARDEXID.
    QString abrir(db::DataSet& enc, db::DataSet& lineas, const QString& codcomp)
    {
        const QString id = documento(codcomp, QStringLiteral("01"), QStringLiteral("00000001"),
                                     {QStringLiteral("FORMAPAGO")}, {QStringLiteral("MU")});
        enc.close();
        enc.setCommandText(QStringLiteral("SELECT * FROM KARDEX WHERE KARDEXID = ") + id);
        enc.open();
        lineas.open();
        return id;
    }
    // Types a payment line into the form and posts it; true when it was stored.
    bool grabar(FormaPrueba& f, db::DataSet& lineas, const QString& codigo, const QString& valorTexto,
                const QString& nit = QStringLiteral("800"))
    {
        f.cajas[QStringLiteral("EdFormaPago")] = codigo;
        f.cajas[QStringLiteral("EdValor")] = valorTexto;
        f.cajas[QStringLiteral("EdTerFP")] = nit;
        lineas.append();
        const int antes = valor(QStringLiteral("SELECT COUNT(*) FROM DEKARDEXFP")).toInt();
        EXPECT_THROW(lineas.post(), db::Abort);
        const bool guardada = valor(QStringLiteral("SELECT COUNT(*) FROM DEKARDEXFP")).toInt() > antes;
        if (!guardada)
            lineas.cancel();
        return guardada;
    }
    QString usd;
};

// What a sales invoice refuses and what it stores.
TEST_F(LineasFP, SalesInvoicePaymentLines)
{
    FormaPrueba forma(QStringLiteral("TVentas"));
    db::DataSet& fp = DatosF().TDVentasFP;
    const QString id = abrir(DatosF().TVentas, fp, QStringLiteral("FV"));
    const struct {
        const char* codigo;
        const char* valor;
        const char* nit;
        const char* rechazo;
        double guardado;
    } casos[] = {
        {"", "10", "800", "Debe Ingresar la Forma de Pago", 0},
        {" CEA01", "10", "800", "Forma de Pago no Valida para Facturas de Venta", 0},
        {"CND", "10", "800", "Forma de Pago no Valida para Facturas de Venta", 0},
        {"EF", "", "800", "Debe Ingresar el valor de la Forma de Pago", 0},
        {"EF", "12.5.3", "800", "Valor inválido", 0},
        {"EF", "10", "", "Debe ingresar el tercero de la forma de pago", 0},
        {"XX", "10", "800", "Forma de Pago NO Existe!", 0},
        {"EF", "10", "999", "Tercero No Existe!", 0},
        {"EF", "1,250,000.50", "800", nullptr, 1250000.5},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE((QString::fromLatin1(c.codigo) + QLatin1Char('/') + QString::fromLatin1(c.valor)).toStdString());
        dialogs().clear();
        const bool guardada = grabar(forma, fp, QString::fromLatin1(c.codigo), QString::fromLatin1(c.valor),
                                     QString::fromLatin1(c.nit));
        if (c.rechazo) {
            EXPECT_FALSE(guardada);
            EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.rechazo)));
        } else {
            ASSERT_TRUE(guardada);
            EXPECT_DOUBLE_EQ(fp.field(QStringLiteral("VALOR")).asFloat(), c.guardado);
            EXPECT_EQ(auditorias(QStringLiteral("Insertar Forma de Pago EF en Venta No. 01 00000001")), 1);
            EXPECT_TRUE(forma.actualizaciones.contains(QStringLiteral("MostrarTotalFP")));
        }
    }
    // Lines of a posted invoice are neither changed nor deleted.
    DatosC().BDActual.execute(QStringLiteral("UPDATE KARDEX SET FECASENTAD = FECHA WHERE KARDEXID = ?"), {id.toLongLong()});
    dialogs().clear();
    fp.edit();
    EXPECT_THROW(fp.post(), db::Abort);
    fp.cancel();
    EXPECT_THROW(fp.remove(), db::Abort);
    EXPECT_EQ(dialogs().texts(Kind::Warning), (QStringList{QStringLiteral("Factura asentada. No se puede modificar"),
                                                            QStringLiteral("Factura asentada. No se puede modificar")}));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DEKARDEXFP")).toInt(), 1);
}

// Foreign currency: the day's rate, asked for and stored when missing; whole values halves to even.
TEST_F(LineasFP, ForeignCurrencyPaymentLines)
{
    FormaPrueba forma(QStringLiteral("TVentas"));
    forma.vistaDetalle();
    db::DataSet& fp = DatosF().TDVentasFP;
    abrir(DatosF().TVentas, fp, QStringLiteral("FV"));
    // No rate: answered No, then Yes without a number, then Yes with 2.5.
    dialogs().answerConfirm(false, QStringLiteral("No existe tasa de cambio"));
    EXPECT_FALSE(grabar(forma, fp, QStringLiteral("USD"), QStringLiteral("100")));
    dialogs().answerConfirm(true);
    dialogs().answerInput(QStringLiteral("abc"), QStringLiteral("Digite la Tasa de Cambio"));
    EXPECT_FALSE(grabar(forma, fp, QStringLiteral("USD"), QStringLiteral("100")));
    EXPECT_EQ(dialogs().texts(Kind::Warning),
              (QStringList{QStringLiteral("Debe Ingresar la Tasa de Cambio a la Forma de Pago"),
                           QStringLiteral("Factor de Conversión inválido")}));
    // The rate added stays even when the third party then turns out not to exist.
    dialogs().answerConfirm(true);
    dialogs().answerInput(QStringLiteral("2.5"));
    EXPECT_FALSE(grabar(forma, fp, QStringLiteral("USD"), QStringLiteral("100"), QStringLiteral("999")));
    EXPECT_EQ(valor(QStringLiteral("SELECT FACTORCONV FROM DEFPTASA WHERE FORMAPAGOID = :P0"), {usd.toLongLong()}).toDouble(),
              2.5);
    const struct {
        const char* valor;
        double guardado;
    } casos[] = {{"100", 250}, {"1", 2}, {"1.4", 4}};  // 2.5 → 2 and 3.5 → 4
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        ASSERT_TRUE(grabar(forma, fp, QStringLiteral("USD"), QString::fromLatin1(c.valor)));
        EXPECT_DOUBLE_EQ(fp.field(QStringLiteral("VALOR")).asFloat(), c.guardado);
        EXPECT_DOUBLE_EQ(fp.field(QStringLiteral("FACTORCONV")).asFloat(), 2.5);
    }
    fp.first();
    EXPECT_DOUBLE_EQ(fp.field(QStringLiteral("valorconv")).asFloat(), 100);
    EXPECT_EQ(fp.field(QStringLiteral("codigo")).asString(), QStringLiteral("USD"));
}

// A purchase refuses its own codes; a return's payment lines follow its posting too.
TEST_F(LineasFP, PurchaseAndReturnPaymentLines)
{
    FormaPrueba compras(QStringLiteral("TCompras"));
    db::DataSet& fc = DatosF().TDComprasFP;
    abrir(DatosF().TCompras, fc, QStringLiteral("FC"));
    EXPECT_FALSE(grabar(compras, fc, QStringLiteral("CC"), QStringLiteral("10")));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Forma de Pago no Valida para Facturas de Compra")));
    EXPECT_TRUE(grabar(compras, fc, QStringLiteral("CC1"), QStringLiteral("10")));
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Forma de Pago CC1 en Copmra No. 01 00000001")), 1);

    FormaPrueba devoluciones(QStringLiteral("TDevVentas"));
    db::DataSet& dv = DatosF().TDDevVentasFP;
    const QString id = abrir(DatosF().TDevVentas, dv, QStringLiteral("DV"));
    EXPECT_TRUE(grabar(devoluciones, dv, QStringLiteral("EF"), QStringLiteral("15")));
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Forma de Pago EF en Devolución de Venta No. 0100000001")), 1);
    DatosC().BDActual.execute(QStringLiteral("UPDATE KARDEX SET FECASENTAD = FECHA WHERE KARDEXID = ?"), {id.toLongLong()});
    dialogs().clear();
    EXPECT_THROW(dv.remove(), db::Abort);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Devolución asentada. No se puede modificar")));
    EXPECT_EQ(dv.recordCount(), 1);

    // An unposted document's line is confirmed, audited and deleted.
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Forma de Pago de la Compra"));
    fc.remove();
    EXPECT_EQ(fc.recordCount(), 0);
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Forma de Pago CC1 en Compra No. 0100000001")), 1);
}

// On the VAT-exempt day a payment form other than cash or card loses the exemption of capped goods.
TEST_F(LineasFP, VatExemptDayRepricesTheExemptLines)
{
    FormaPrueba forma(QStringLiteral("TVentas"));
    formaPago(QStringLiteral("CHQ"), QStringLiteral("4"), QStringLiteral("N"));
    cargar("GFECEXCENTOIVA", QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    const QString bien = testsupport::insertar(QStringLiteral("TIPOBIEN"), QStringLiteral("TIPOBIENID"),
                                               {QStringLiteral("CODIGO"), QStringLiteral("TOPEUVT")}, {QStringLiteral("B1"), 3.0});
    const QString iva = testsupport::insertar(QStringLiteral("TIPOIVA"), QStringLiteral("TIPOIVAID"),
                                              {QStringLiteral("CODIGO"), QStringLiteral("PORCIVA")}, {QStringLiteral("I19"), 19.0});
    const QString mat = articulo(QStringLiteral("EXENTO"), {QStringLiteral("TIPOBIENID"), QStringLiteral("TIPOIVAID")},
                                 {bien.toLongLong(), iva.toLongLong()});
    const QString id = documento(QStringLiteral("FV"), QStringLiteral("01"), QStringLiteral("00000009"),
                                 {QStringLiteral("FORMAPAGO")}, {QStringLiteral("MU")});
    DatosC().BDActual.execute(QStringLiteral("UPDATE KARDEX SET FECHA = ? WHERE KARDEXID = ?"),
                              {QDateTime(QDate::currentDate(), QTime(0, 0)), id.toLongLong()});
    const QString l = linea(id,
                            {QStringLiteral("MATID"), QStringLiteral("PRECIOBASE"), QStringLiteral("PORCIVA"),
                             QStringLiteral("CANLISTA"), QStringLiteral("PRECIOLISTA"), QStringLiteral("CANMAT")},
                            {mat.toLongLong(), 100.0, 0.0, 2.0, 100.0, 2.0});
    db::DataSet& enc = DatosF().TVentas;
    enc.setCommandText(QStringLiteral("SELECT * FROM KARDEX WHERE KARDEXID = ") + id);
    enc.open();
    db::DataSet& fp = DatosF().TDVentasFP;
    fp.open();
    // Cash keeps the exemption without asking; a cheque asks, and No keeps everything.
    EXPECT_TRUE(grabar(forma, fp, QStringLiteral("EF"), QStringLiteral("200")));
    dialogs().answerConfirm(false, QStringLiteral("Existen Productos Excentos de IVA"));
    EXPECT_FALSE(grabar(forma, fp, QStringLiteral("CHQ"), QStringLiteral("200")));
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT PORCIVA FROM DEKARDEX WHERE DEKARDEXID = :P0"), {l.toLongLong()}).toDouble(), 0);
    dialogs().answerConfirm(true, QStringLiteral("Existen Productos Excentos de IVA"));
    EXPECT_TRUE(grabar(forma, fp, QStringLiteral("CHQ"), QStringLiteral("200")));
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT PORCIVA FROM DEKARDEX WHERE DEKARDEXID = :P0"), {l.toLongLong()}).toDouble(), 19);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT PRECIOIVA FROM DEKARDEX WHERE DEKARDEXID = :P0"), {l.toLongLong()}).toDouble(), 19);
    EXPECT_DOUBLE_EQ(kardex(id, QStringLiteral("NETO")).toDouble(), 238);
    EXPECT_DOUBLE_EQ(fp.field(QStringLiteral("VALOR")).asFloat(), 238);
    EXPECT_TRUE(forma.actualizaciones.contains(QStringLiteral("MostrarDif")));
}
