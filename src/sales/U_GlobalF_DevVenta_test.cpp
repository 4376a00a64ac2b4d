#include "sales/U_GlobalF_AsentarDocsPrueba.h"
#include "sales/U_GlobalF_DevVentaComp.h"

#include "db/Error.h"

namespace {

// Returns of an invoice of 100 + 19 % VAT, in a company integrated with accounting and receivables.
class DevolucionesVenta : public PruebaDocumentosVenta {
protected:
    void SetUp() override
    {
        PruebaDocumentosVenta::SetUp();
        setSetting(QStringLiteral("GINTFACCAR"), QStringLiteral("S"));
        setSetting(QStringLiteral("GGENCOASENTAR"), QStringLiteral("S"));
        ventas = concepto(QStringLiteral("VT"), QStringLiteral("I"));
        devoluciones = concepto(QStringLiteral("DVV"), QStringLiteral("I"));
        // the company's advance concept (seeded), given an account
        anticipo = uno(QStringLiteral("SELECT FIRST 1 CONCID FROM CONCEPTO WHERE CODIGO = 'IA' ORDER BY CONCID")).toInt();
        if (anticipo == 0)
            anticipo = concepto(QStringLiteral("IA"), QStringLiteral("I"));
        exec(QStringLiteral("UPDATE CONCEPTO SET CTAVAL = ? WHERE CONCID = ?"), {cuenta(QStringLiteral("2805.05")), anticipo});
        iva = testsupport::insertar(QStringLiteral("TIPOIVA"), QStringLiteral("TIPOIVAID"),
                                    {QStringLiteral("CODIGO"), QStringLiteral("PORCIVA"), QStringLiteral("CTAIVADEVVTA")},
                                    {QStringLiteral("V19"), 19, cuenta(QStringLiteral("2408.10"))})
                  .toInt();
        a = articuloDev(QStringLiteral("A"));
        existencia(a, 10);
        auto& f = GlobalF();
        f.MarcarAsentadoRecibo = [this](const QString& id, bool si) {
            llamadas << QStringLiteral("MarcarAsentadoRecibo ") + (si ? QStringLiteral("+") : QStringLiteral("-"));
            exec(QStringLiteral("UPDATE RECIBO SET FECASENT = ? WHERE RECIBOID = ?"),
                 {si ? QVariant(QDateTime(QDate(2026, 3, 6), QTime(0, 0))) : QVariant(), id.toInt()});
            return true;
        };
    }
    void TearDown() override
    {
        auto& f = GlobalF();
        f.MarcarAsentadoRecibo = nullptr;
        f.ReciboDevVentaContado = nullptr;
        f.DevArriendoCxP = nullptr;
        f.DevArriendoContrato = nullptr;
        PruebaDocumentosVenta::TearDown();
    }
    int concepto(const QString& codigo, const QString& tipo)
    {
        return testsupport::insertar(QStringLiteral("CONCEPTO"), QStringLiteral("CONCID"), {QStringLiteral("CODIGO"), QStringLiteral("TIPOIE")},
                                     {codigo, tipo})
            .toInt();
    }
    // An item whose group books returns on 4175.05 and names the sales and return concepts.
    int articuloDev(const QString& codigo, const QString& grupmat = QString())
    {
        const int m = item(codigo, grupmat);
        exec(QStringLiteral("UPDATE GCMAT SET DEVVCR = ?, CONVENTAS = ?, CONDEVVENTAS = ? WHERE CODIGO = ?"),
             {cuenta(QStringLiteral("4175.05")), ventas, devoluciones, QStringLiteral("G") + codigo});
        exec(QStringLiteral("UPDATE MATERIAL SET TIPOIVAID = ? WHERE MATID = ?"), {iva, m});
        return m;
    }
    // The invoice returned: its header and its receivable document with one instalment still open by `saldo`.
    void factura(double saldo)
    {
        fv = doc(QStringLiteral("FV"));
        exec(QStringLiteral("UPDATE KARDEX SET FECASENTAD = FECHA, TOTAL = 119, VRBASE = 100, VRIVA = 19 WHERE KARDEXID = ?"), {fv});
        db::Query q(&bd());
        q.setSql(QStringLiteral("INSERT INTO DOCUMENTO (TIPOIE, CODCOMP, CODPREFIJO, NUMERO, TERID, SUCID, VALOR, SALDO, FECASENT, FECHA) "
                                "VALUES ('I', 'FV', '01', :NUM, :TER, 1, 119, :SAL, '2026-03-05', '2026-03-05') RETURNING DOCUID"));
        q.setParam(QStringLiteral("NUM"), numero(fv).mid(2));
        q.setParam(QStringLiteral("TER"), cliente);
        q.setParam(QStringLiteral("SAL"), saldo);
        q.execute();
        docFactura = q.field(0).asInteger();
        q.close();
        exec(QStringLiteral("INSERT INTO DEDOCUM (DOCUID, ITEM, CONCID, VALOR, SALVAL, VALORINI, VALBASE, SALBASE, VRBASE) "
                            "VALUES (?, '001', ?, 119, ?, 119, 100, 100, 100)"),
             {docFactura, ventas, saldo});
    }
    // A return of `cantidad` units at 100 + 19 % of the invoice.
    int devolucion(const QString& formapago = QStringLiteral("CR"), double cantidad = 1, int matid = 0)
    {
        const int k = doc(QStringLiteral("DV"), formapago);
        const int d = lin(k, matid ? matid : a, cantidad, 100);
        exec(QStringLiteral("UPDATE DEKARDEX SET PRECIOIVA = 19, PORCIVA = 19 WHERE DEKARDEXID = ?"), {d});
        exec(QStringLiteral("UPDATE KARDEX SET NROFACTVEN = ?, DOCUID = ?, VRBASE = ?, VRIVA = ?, TOTAL = ? WHERE KARDEXID = ?"),
             {fv ? QVariant(numero(fv)) : QVariant(), docFactura ? QVariant(docFactura) : QVariant(), 100 * cantidad, 19 * cantidad,
              119 * cantidad, k});
        return k;
    }
    bool asentar(int k, bool si = true) { return f().AsentarDevVenta(QString::number(k), si, false, false); }
    QStringList comprobante()
    {
        QStringList r;
        for (const QStringList& x : filas(QStringLiteral("SELECT P.CODIGO, D.TIPOCD, D.VALORTRA, D.TIPDOCUM, D.TERID FROM DEMOVI D "
                                                         "JOIN MOVI M ON M.MOVID = D.MOVID JOIN PLANCUENTAS P ON P.PUCID = D.PUCID "
                                                         "WHERE M.CODCOMP = 'DV' ORDER BY D.DMVID")))
            r << x.join(QLatin1Char(' '));
        return r;
    }
    QString cli() const { return QString::number(cliente); }

    int ventas = 0, devoluciones = 0, anticipo = 0, iva = 0, a = 0, fv = 0, docFactura = 0;
    QStringList llamadas;
};

TEST_F(DevolucionesVenta, ACreditReturnIsAppliedToTheInvoicesReceivable)
{
    factura(119);
    const int k = devolucion();
    const QStringList antes = foto();
    dialogs::warnings().begin();
    ASSERT_TRUE(asentar(k)) << lineas().toStdString();
    // the receipt applies 119 to the open instalment and books the returned concept
    EXPECT_EQ(filas(QStringLiteral("SELECT R.NUMERO, R.TOTAL, R.ANTICIPODV, D.DEDOCUMID, D.CONCID, D.VALOR FROM RECIBO R "
                                   "JOIN DERECIBO D ON D.RECIBOID = R.RECIBOID ORDER BY D.DRECIBOID")),
              (QList<QStringList>{{numero(k).mid(2), QStringLiteral("119"), QStringLiteral("S"),
                                   uno(QStringLiteral("SELECT DEDOCUMID FROM DEDOCUM WHERE DOCUID = ?"), {docFactura}).toString(),
                                   QString::number(ventas), QStringLiteral("119")},
                                  {numero(k).mid(2), QStringLiteral("119"), QStringLiteral("S"), QStringLiteral("1"),
                                   QString::number(devoluciones), QStringLiteral("100")}}));
    EXPECT_EQ(llamadas, QStringList{QStringLiteral("MarcarAsentadoRecibo +")});
    // the voucher reverses the sale: the customer credited, income and VAT debited
    EXPECT_EQ(comprobante(), (QStringList{QStringLiteral("1305.05 C 119 01 ") + cli(), QStringLiteral("4175.05 D 100 01 ") + cli(),
                                          QStringLiteral("2408.10 D 19 01 ") + cli()}));
    EXPECT_FALSE(uno(QStringLiteral("SELECT MOVID2 FROM KARDEX WHERE KARDEXID = ?"), {k}).toString().isEmpty());
    EXPECT_EQ(existenciaSuc(a), 11);
    EXPECT_EQ(auditoria(QStringLiteral("Asentar Devolución en Venta No. 01 ") + numero(k).mid(2)), 1);
    // the reversal takes receipt, voucher and stock back
    ASSERT_TRUE(asentar(k, false)) << lineas().toStdString();
    EXPECT_EQ(llamadas.last(), QStringLiteral("MarcarAsentadoRecibo -"));
    auto sinLineas = [](QStringList l) {
        l.removeIf([](const QString& x) { return x.startsWith(QLatin1String("DEKARDEX:")); });
        return l;
    };
    EXPECT_EQ(sinLineas(foto()), sinLineas(antes));
    EXPECT_TRUE(dialogs().noMessages());
}

TEST_F(DevolucionesVenta, APartlyPaidInvoiceTakesTheExcessAsAnAdvanceOrRefuses)
{
    factura(50);
    const int k = devolucion();
    const QStringList antes = foto();
    dialogs::warnings().begin();
    EXPECT_FALSE(asentar(k));
    EXPECT_EQ(dialogs::warnings().lines(),
              QStringList{QStringLiteral("Documento No. DV") + numero(k)
                          + QStringLiteral(": El documento de Cartera no tiene saldo suficiente para hacer la devolución.")});
    EXPECT_EQ(foto(), antes);
    setSetting(QStringLiteral("GGENANTDVCO"), QStringLiteral("S"));
    ASSERT_TRUE(asentar(k)) << lineas().toStdString();
    EXPECT_EQ(filas(QStringLiteral("SELECT D.DEDOCUMID, D.CONCID, D.VALOR FROM DERECIBO D ORDER BY D.DRECIBOID")).mid(0, 2),
              (QList<QStringList>{{uno(QStringLiteral("SELECT DEDOCUMID FROM DEDOCUM WHERE DOCUID = ?"), {docFactura}).toString(),
                                   QString::number(ventas), QStringLiteral("50")},
                                  {QStringLiteral("1"), QString::number(anticipo), QStringLiteral("69")}}));
}

TEST_F(DevolucionesVenta, AReturnWithoutTheInvoicesDocumentWritesACreditNote)
{
    factura(119);
    const int k = devolucion();
    exec(QStringLiteral("UPDATE KARDEX SET DOCUID = NULL WHERE KARDEXID = ?"), {k});
    ASSERT_TRUE(asentar(k)) << lineas().toStdString();
    const QString docuid = uno(QStringLiteral("SELECT DOCUID FROM DOCUMENTO WHERE CODCOMP = 'NC'")).toString();
    ASSERT_FALSE(docuid.isEmpty());
    EXPECT_EQ(filas(QStringLiteral("SELECT O.VALOR, O.SALDO, O.PUCID, E.ITEM, E.CONCID, E.VALOR FROM DOCUMENTO O JOIN DEDOCUM E ON E.DOCUID = O.DOCUID "
                                   "WHERE O.DOCUID = ?"),
                    {docuid}),
              (QList<QStringList>{{QStringLiteral("-119"), QStringLiteral("-119"), QString::number(cuenta(QStringLiteral("1305.05"))),
                                   QStringLiteral("001"), QString::number(devoluciones), QStringLiteral("119")}}));
    // linked whatever its kind, and gone with the reversal
    EXPECT_EQ(uno(QStringLiteral("SELECT DOCUID2 FROM KARDEX WHERE KARDEXID = ?"), {k}).toString(), docuid);
    ASSERT_TRUE(asentar(k, false)) << lineas().toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM DOCUMENTO WHERE CODCOMP = 'NC'")).toInt(), 0);
    EXPECT_TRUE(uno(QStringLiteral("SELECT DOCUID2 FROM KARDEX WHERE KARDEXID = ?"), {k}).toString().isEmpty());
}

TEST_F(DevolucionesVenta, CashReturnsGoThroughTheRefundReceiptAndWaitForIt)
{
    setSetting(QStringLiteral("GGENANTDVCO"), QStringLiteral("S"));
    const int k = devolucion(QStringLiteral("CO"));
    const QStringList antes = foto();
    // the refund receipt: the whole return as the customer's advance, paid from the cash bank, stamped posted
    ASSERT_TRUE(asentar(k)) << lineas().toStdString();
    const QString n = numero(k).mid(2);
    EXPECT_EQ(filas(QStringLiteral("SELECT CODPREFIJO, NUMERO, TERID, DETALLE, TOTAL, NETO, TOTALFP, TOTDESC, IMPORTADO, COBRADOR, "
                                   "CASE WHEN FECASENT IS NULL THEN 'N' ELSE 'S' END FROM RECIBO")),
              (QList<QStringList>{{QStringLiteral("01"), n, cli(), QStringLiteral("DEVOLUCION EN VENTA A CONTADO No. 01") + n,
                                   QStringLiteral("119"), QStringLiteral("119"), QStringLiteral("119"), QStringLiteral("0"),
                                   QStringLiteral("S"), QStringLiteral("1"), QStringLiteral("S")}}));
    EXPECT_EQ(filas(QStringLiteral("SELECT DEDOCUMID, CONCID, VALOR, TERID, AREADID FROM DERECIBO")),
              (QList<QStringList>{{QStringLiteral("1"), QString::number(anticipo), QStringLiteral("119"), cli(), QStringLiteral("1")}}));
    EXPECT_EQ(filas(QStringLiteral("SELECT BCOID, VALOR, FORMAPAGO, TERID FROM DERECIFP")),
              (QList<QStringList>{{QStringLiteral("1"), QStringLiteral("119"), QStringLiteral("EF"), cli()}}));
    // the receivables engine's unapplying step is missing: the reversal is refused and changes nothing
    const QStringList asentada = foto();
    GlobalF().MarcarAsentadoRecibo = nullptr;
    dialogs::warnings().begin();
    EXPECT_FALSE(asentar(k, false));
    EXPECT_TRUE(lineas().contains(QStringLiteral("la rutina MarcarAsentadoRecibo del módulo que lo asienta no está disponible")))
        << lineas().toStdString();
    EXPECT_EQ(foto(), asentada);
    // with it, the receipt goes with the reversal
    GlobalF().MarcarAsentadoRecibo = [](const QString&, bool) { return true; };
    ASSERT_TRUE(asentar(k, false)) << lineas().toStdString();
    auto sinLineas = [](QStringList l) {
        l.removeIf([](const QString& x) { return x.startsWith(QLatin1String("DEKARDEX:")); });
        return l;
    };
    EXPECT_EQ(sinLineas(foto()), sinLineas(antes));

    // a refund settled against advances books the customer side on the advance concept
    for (const bool contraAnticipos : {false, true}) {
        SCOPED_TRACE(contraAnticipos);
        f().ReciboDevVentaContado = [this, contraAnticipos](bool si, bool, const QString&) {
            llamadas << QStringLiteral("ReciboDevVentaContado ") + (si ? QStringLiteral("+") : QStringLiteral("-"));
            f().DevolucionContadoAnticipo = si && contraAnticipos;
            return true;
        };
        ASSERT_TRUE(asentar(k)) << lineas().toStdString();
        EXPECT_EQ(comprobante().value(0), (contraAnticipos ? QStringLiteral("2805.05 C 119 ") : QStringLiteral("1105.05 C 119 ")) + QLatin1Char(' ') + cli());
        EXPECT_FALSE(f().DevolucionContadoAnticipo);
        ASSERT_TRUE(asentar(k, false)) << lineas().toStdString();
    }
    EXPECT_EQ(llamadas.size(), 4);
}

TEST_F(DevolucionesVenta, ReturnedCombosBringTheirComponentsBack)
{
    const int b = articuloDev(QStringLiteral("B"));
    existencia(b, 5);
    const int combo = articuloDev(QStringLiteral("CB"), QStringLiteral("00.CB"));
    const int k = devolucion(QStringLiteral("CO"), 2, combo);
    setSetting(QStringLiteral("GINTFACCAR"), QStringLiteral("N"));
    const int l = uno(QStringLiteral("SELECT MIN(DEKARDEXID) FROM DEKARDEX WHERE KARDEXID = ?"), {k}).toInt();
    exec(QStringLiteral("INSERT INTO DEKDXCOMBO (DEKARDEXID, MATID, CANTIDAD) VALUES (?, ?, 3)"), {l, a});
    exec(QStringLiteral("INSERT INTO DEKDXCOMBO (DEKARDEXID, MATID, CANTIDAD) VALUES (?, ?, 1)"), {l, b});
    ASSERT_TRUE(asentar(k)) << lineas().toStdString();
    EXPECT_EQ(filas(QStringLiteral("SELECT M.CODIGO, D.CANMAT FROM DEKARDEX D JOIN KARDEX K ON K.KARDEXID = D.KARDEXID "
                                   "JOIN MATERIAL M ON M.MATID = D.MATID WHERE K.CODCOMP = 'CO' ORDER BY 1")),
              (QList<QStringList>{{QStringLiteral("A"), QStringLiteral("-6")}, {QStringLiteral("B"), QStringLiteral("-2")}}));
    EXPECT_EQ(existenciaSuc(a), 16);
    EXPECT_EQ(existenciaSuc(b), 7);
    ASSERT_TRUE(asentar(k, false)) << lineas().toStdString();
    EXPECT_EQ(existenciaSuc(a), 10);
    EXPECT_EQ(existenciaSuc(b), 5);
}

TEST_F(DevolucionesVenta, AFailingStepLeavesTheSnapshotAndBatchRunsShowNoDialog)
{
    factura(119);
    const int k = devolucion();
    for (const QString& t : {QStringLiteral("MOVI"), QStringLiteral("DERECIBO"), QStringLiteral("DOCUMENTO")})
        fallarEn(t);
    for (const QString& t : {QStringLiteral("MOVI"), QStringLiteral("DERECIBO")}) {
        SCOPED_TRACE(t.toStdString());
        activarFalla(t);
        const QStringList antes = foto();
        dialogs::warnings().begin();
        EXPECT_FALSE(asentar(k));
        EXPECT_TRUE(lineas().contains(QStringLiteral("Aborta Transacción: "))) << lineas().toStdString();
        EXPECT_EQ(foto(), antes);
        activarFalla(QString());
    }
    // the document form fails in the same way
    exec(QStringLiteral("UPDATE KARDEX SET DOCUID = NULL WHERE KARDEXID = ?"), {k});
    activarFalla(QStringLiteral("DOCUMENTO"));
    const QStringList antes = foto();
    EXPECT_FALSE(asentar(k));
    EXPECT_EQ(foto(), antes);
    activarFalla(QString());
    // a refusing voucher posting (closed accounting period) also leaves it
    GlobalC().BloqueoContabilidad = QStringLiteral("04");
    dialogs::warnings().begin();
    EXPECT_FALSE(asentar(k));
    EXPECT_TRUE(lineas().contains(QStringLiteral("Periodo 03 bloqueado en Contabilidad."))) << lineas().toStdString();
    EXPECT_EQ(foto(), antes);
    EXPECT_TRUE(dialogs().noMessages());
}

TEST_F(DevolucionesVenta, ALeaseInvoicesReturnSplitsVatAmongTheOwnersAndReachesTheirPayables)
{
    setSetting(QStringLiteral("GFACT_INM"), QStringLiteral("S"));
    setSetting(QStringLiteral("GINMDIVFACTCOMXPROP"), QStringLiteral("S"));
    setSetting(QStringLiteral("GINTFACCAR"), QStringLiteral("N"));
    auto tercero = [](const QString& nit) {
        return testsupport::insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"), {QStringLiteral("NIT"), QStringLiteral("NOMBRE")},
                                     {nit, QStringLiteral("PROPIETARIO ") + nit})
            .toInt();
    };
    // owners in the first and third places, none in the second: 60 and 40
    const int p1 = tercero(QStringLiteral("901")), p3 = tercero(QStringLiteral("903"));
    const int inmueble = testsupport::insertar(QStringLiteral("INMUEBLE"), QStringLiteral("INMUEBLEID"),
                                               {QStringLiteral("PROPIETARIO1"), QStringLiteral("PORCPROP1"), QStringLiteral("PROPIETARIO3"),
                                                QStringLiteral("PORCPROP3")},
                                               {p1, 60, p3, 40})
                             .toInt();
    const int contrato = testsupport::insertar(QStringLiteral("CONTRATOINM"), QStringLiteral("CONTRATOINMID"),
                                               {QStringLiteral("INMUEBLEID"), QStringLiteral("ARRENDATARIO1")}, {inmueble, cliente})
                             .toInt();
    factura(119);
    exec(QStringLiteral("UPDATE KARDEX SET CONTRATOINMID = ? WHERE KARDEXID = ?"), {contrato, fv});
    const int k = devolucion(QStringLiteral("CO"));
    exec(QStringLiteral("UPDATE DEKARDEX SET PRECIOBASE = 1000, PRECIOLISTA = 1000, PRECIOIVA = 190, PARCVTA = 1000 WHERE KARDEXID = ?"), {k});
    exec(QStringLiteral("UPDATE KARDEX SET VRBASE = 1000, VRIVA = 190, TOTAL = 1190 WHERE KARDEXID = ?"), {k});
    QStringList pagos;
    f().DevArriendoCxP = [&pagos](bool si, const QString& id, const QString& factura, const QString& c) {
        pagos << QStringLiteral("%1 %2 %3 %4").arg(si).arg(id, factura, c);
        return true;
    };
    ASSERT_TRUE(asentar(k)) << lineas().toStdString();
    EXPECT_EQ(pagos, QStringList{QStringLiteral("1 %1 %2 %3").arg(k).arg(fv).arg(contrato)});
    const QStringList c = comprobante();
    // the VAT of 190 goes 114 and 76 to the owners present and adds up
    EXPECT_TRUE(c.contains(QStringLiteral("2408.10 D 114 FV %1").arg(p1))) << c.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(c.contains(QStringLiteral("2408.10 D 76 FV %1").arg(p3))) << c.join(QLatin1Char('\n')).toStdString();
    // so does the income
    EXPECT_TRUE(c.contains(QStringLiteral("4175.05 D 600 FV %1").arg(p1))) << c.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(c.contains(QStringLiteral("4175.05 D 400 FV %1").arg(p3))) << c.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DevolucionesVenta, CreditConceptLinesNetTheAdvanceFirst)
{
    // the credit document's lines, read in this order: the advance 100, then two other concepts of 60 and 50
    setSetting(QStringLiteral("GCAUSAXCONCEPTO"), QStringLiteral("S"));
    setSetting(QStringLiteral("GGENANTDVCO"), QStringLiteral("S"));
    const int x = concepto(QStringLiteral("X1"), QStringLiteral("E")), y = concepto(QStringLiteral("Y1"), QStringLiteral("E"));
    exec(QStringLiteral("UPDATE CONCEPTO SET CTAVAL = ? WHERE CONCID = ?"), {cuenta(QStringLiteral("1305.10")), x});
    exec(QStringLiteral("UPDATE CONCEPTO SET CTAVAL = ? WHERE CONCID = ?"), {cuenta(QStringLiteral("1305.20")), y});
    const int k = devolucion();
    exec(QStringLiteral("UPDATE DEKARDEX SET PRECIOBASE = 110, PRECIOIVA = 0, PORCIVA = 0 WHERE KARDEXID = ?"), {k});
    exec(QStringLiteral("UPDATE KARDEX SET VRBASE = 110, VRIVA = 0, TOTAL = 110 WHERE KARDEXID = ?"), {k});
    const int d = testsupport::insertar(QStringLiteral("DOCUMENTO"), QStringLiteral("DOCUID"),
                                        {QStringLiteral("TIPOIE"), QStringLiteral("CODCOMP"), QStringLiteral("CODPREFIJO"), QStringLiteral("NUMERO"),
                                         QStringLiteral("SUCID")},
                                        {QStringLiteral("I"), QStringLiteral("NC"), QStringLiteral("01"), numero(k).mid(2), 1})
                      .toInt();
    for (const auto& [concid, valor] : {std::pair{anticipo, 100}, std::pair{x, 60}, std::pair{y, 50}})
        exec(QStringLiteral("INSERT INTO DEDOCUM (DOCUID, CONCID, VALOR) VALUES (?, ?, ?)"), {d, concid, valor});
    ASSERT_TRUE(f().ComprobanteDevVenta(true, false, QString::number(k))) << lineas().toStdString();
    EXPECT_EQ(comprobante().mid(0, 2), (QStringList{QStringLiteral("2805.05 C 100 DV ") + cli(), QStringLiteral("1305.20 C 10 DV ") + cli()}));
    // two customer concept lines: no single receivable account
    EXPECT_TRUE(f().PucidCartera.isEmpty());
    // without a line to read the voucher cannot be built
    exec(QStringLiteral("DELETE FROM DEDOCUM WHERE DOCUID = ?"), {d});
    ASSERT_TRUE(f().ComprobanteDevVenta(false, false, QString::number(k)));
    dialogs::warnings().begin();
    EXPECT_FALSE(f().ComprobanteDevVenta(true, false, QString::number(k)));
    EXPECT_TRUE(lineas().contains(QStringLiteral("El saldo del documento es mayor al valor a devolver."))) << lineas().toStdString();
}

TEST_F(DevolucionesVenta, RemissionLinesAndInvoiceChecks)
{
    factura(119);
    setSetting(QStringLiteral("GINTFACCAR"), QStringLiteral("N"));
    // a remission line fully invoiced; the return gives 2 of its 5 back
    const int rs = doc(QStringLiteral("RS"));
    const int lrs = lin(rs, a, 5, 100);
    exec(QStringLiteral("UPDATE DEKARDEX SET REMTOTFAC = 5 WHERE DEKARDEXID = ?"), {lrs});
    const int k = devolucion(QStringLiteral("CO"), 2);
    exec(QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, REMISIONID) SELECT DEKARDEXID, ? FROM DEKARDEX WHERE KARDEXID = ?"), {lrs, k});
    ASSERT_TRUE(asentar(k)) << lineas().toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT REMTOTFAC FROM DEKARDEX WHERE DEKARDEXID = ?"), {lrs}).toDouble(), 3);
    // invoiced again in full: the return stays posted
    exec(QStringLiteral("UPDATE DEKARDEX SET REMTOTFAC = 5 WHERE DEKARDEXID = ?"), {lrs});
    dialogs::warnings().begin();
    EXPECT_FALSE(asentar(k, false));
    EXPECT_EQ(dialogs::warnings().lines(),
              QStringList{QStringLiteral("Documento No. ") + numero(k) + QStringLiteral(": Contiene Remisión Facturada. No puede reversar el Documento")});
    // with some quantity left it is reversed and the quantity goes back
    exec(QStringLiteral("UPDATE DEKARDEX SET REMTOTFAC = 3 WHERE DEKARDEXID = ?"), {lrs});
    ASSERT_TRUE(asentar(k, false)) << lineas().toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT REMTOTFAC FROM DEKARDEX WHERE DEKARDEXID = ?"), {lrs}).toDouble(), 5);

    // an invoice that does not exist: a batch line, no dialog, nothing written
    const int k2 = devolucion(QStringLiteral("CO"));
    exec(QStringLiteral("UPDATE KARDEX SET NROFACTVEN = '01999' WHERE KARDEXID = ?"), {k2});
    QStringList antes = foto();
    dialogs::warnings().begin();
    EXPECT_FALSE(asentar(k2));
    EXPECT_EQ(dialogs::warnings().lines(), QStringList{QStringLiteral("Numero de Factura Anterior NO EXISTE!")});
    EXPECT_EQ(foto(), antes);

    // several payment forms must cover the return, unless the difference goes to the adjustment form
    const int k3 = devolucion(QStringLiteral("MU"));
    const int caja = testsupport::insertar(QStringLiteral("FORMAPAGO"), QStringLiteral("FORMAPAGOID"),
                                           {QStringLiteral("CODIGO"), QStringLiteral("TIPO"), QStringLiteral("BCOID")},
                                           {QStringLiteral("EFA"), QStringLiteral("1"), banco})
                         .toInt();
    exec(QStringLiteral("INSERT INTO DEKARDEXFP (KARDEXID, FORMAPAGOID, VALOR) VALUES (?, ?, 100)"), {k3, caja});
    antes = foto();
    dialogs::warnings().begin();
    EXPECT_FALSE(asentar(k3));
    EXPECT_EQ(dialogs::warnings().lines(),
              QStringList{QStringLiteral("Documento No. DV") + numero(k3)
                          + QStringLiteral(": El total de las formas de pago no es igual al total de la devolución.")});
    EXPECT_EQ(foto(), antes);
    setSetting(QStringLiteral("GAJUSTARPAGOSFAC"), QStringLiteral("S"));
    setSetting(QStringLiteral("GBANCOVTARAP"), QStringLiteral("EFA"));
    ASSERT_TRUE(asentar(k3)) << lineas().toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT SUM(VALOR) FROM DEKARDEXFP WHERE KARDEXID = ?"), {k3}).toDouble(), 119);
    // a payment line without its own third party is booked on the third party "00"
    EXPECT_EQ(comprobante().mid(0, 1),
              QStringList{QStringLiteral("1105.05 C 119  ") + uno(QStringLiteral("SELECT FIRST 1 TERID FROM TERCEROS WHERE NIT = '00'")).toString()});
    EXPECT_TRUE(dialogs().noMessages());
}

TEST_F(DevolucionesVenta, TheAiuItemBooksItsOwnPairOrReducesTheLaterIncome)
{
    setSetting(QStringLiteral("GMANAIU"), QStringLiteral("S"));
    setSetting(QStringLiteral("GARTICULOAIU"), QStringLiteral("AIU"));
    setSetting(QStringLiteral("GCUENTAAIU"), QStringLiteral("S"));
    const int aiu = articuloDev(QStringLiteral("AIU"), QStringLiteral("00.AIU"));
    exec(QStringLiteral("UPDATE GCMAT SET DEVVCR = ?, VTACR = ? WHERE CODIGO = 'GAIU'"),
         {cuenta(QStringLiteral("4175.09")), cuenta(QStringLiteral("4135.99"))});
    const int k = devolucion(QStringLiteral("CR"), 5);
    exec(QStringLiteral("UPDATE DEKARDEX SET PRECIOBASE = 1000, PRECIOIVA = 0, PORCIVA = 0 WHERE KARDEXID = ?"), {k});
    const int l = lin(k, aiu, 0, 1000);
    exec(QStringLiteral("UPDATE DEKARDEX SET CANMAT = 0 WHERE DEKARDEXID = ?"), {l});
    exec(QStringLiteral("UPDATE KARDEX SET VRBASE = 5000, VRIVA = 0, TOTAL = 5000 WHERE KARDEXID = ?"), {k});
    const QString id = QString::number(k);
    const struct {
        const char* contAiu;
        QStringList lineas;
    } casos[] = {
        {"N", {QStringLiteral("1305.05 C 5000 01 "), QStringLiteral("4135.99 D 1000 01 "), QStringLiteral("4175.09 C 1000 01 "),
               QStringLiteral("4175.05 D 5000 01 ")}},
        {"S", {QStringLiteral("1305.05 C 5000 01 "), QStringLiteral("4175.09 D 1000 01 "), QStringLiteral("4175.05 D 4000 01 ")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.contAiu);
        setSetting(QStringLiteral("GCONTAIU"), QLatin1String(c.contAiu));
        ASSERT_TRUE(f().ComprobanteDevVenta(true, false, id)) << lineas().toStdString();
        QStringList esperado;
        for (const QString& x : c.lineas)
            esperado << x + cli();
        EXPECT_EQ(comprobante(), esperado);
        ASSERT_TRUE(f().ComprobanteDevVenta(false, false, id));
        EXPECT_TRUE(comprobante().isEmpty());
    }
}

TEST(RepartoPropietarios, AmountsAlwaysAddUpToTheValue)
{
    using sales::compdev::repartoPropietarios;
    const struct {
        double valor;
        QList<double> pesos;
        QList<double> esperado;
    } casos[] = {
        {190, {0.6, 0.4}, {114, 76}},
        {100, {1.0 / 3, 1.0 / 3, 1.0 / 3}, {33.33, 33.33, 33.34}},
        {100, {0.5, 0.3}, {50, 50}},  // shares short of the whole: the last owner takes the rest
        {10, {1.0}, {10}},
    };
    for (const auto& c : casos) {
        QList<std::pair<QVariant, double>> pesos;
        for (double p : c.pesos)
            pesos << std::pair{QVariant(1), p};
        QList<double> r;
        for (const auto& [t, v] : repartoPropietarios(c.valor, pesos))
            r << v;
        EXPECT_EQ(r, c.esperado);
    }
}

} // namespace
