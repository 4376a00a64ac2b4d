#include "sales/U_GlobalF_AsentarDocsPrueba.h"

#include "support/QtPrint.h"

#include "db/Error.h"
#include "dialogs/Warnings.h"
#include "sales/U_GlobalF_Asentar.h"

#include <algorithm>
#include <functional>

namespace {

// Invoices of a company integrated with accounting: a small chart, one accounting group per sales
// account, a customer with his receivable account, a bank.
class VoucherVentas : public PruebaVentaIntegrada {
protected:
    void SetUp() override
    {
        PruebaVentaIntegrada::SetUp();
        iva19 = testsupport::insertar(QStringLiteral("TIPOIVA"), QStringLiteral("TIPOIVAID"),
                                      {QStringLiteral("CODIGO"), QStringLiteral("PORCIVA"), QStringLiteral("CTAIVAVENTAS")},
                                      {QStringLiteral("V19"), 19, cuenta(QStringLiteral("2408.05"))})
                    .toInt();
        concepto = testsupport::insertar(QStringLiteral("CONCEPTO"), QStringLiteral("CONCID"),
                                         {QStringLiteral("CODIGO"), QStringLiteral("TIPOIE")}, {QStringLiteral("VT"), QStringLiteral("I")})
                       .toInt();
    }
    // An item of its own accounting group selling on that account (none: the group lacks it).
    int item(const QString& codigo, const QString& cuentaVentas, int tipoiva = 0)
    {
        const QVariant vtacr = cuentaVentas.isEmpty() ? QVariant() : QVariant(cuenta(cuentaVentas));
        const int gc = testsupport::insertar(QStringLiteral("GCMAT"), QStringLiteral("GCMATID"),
                                             {QStringLiteral("CODIGO"), QStringLiteral("VTACR"), QStringLiteral("CONVENTAS")},
                                             {QStringLiteral("G") + codigo, vtacr, concepto})
                           .toInt();
        const int m = articulo(codigo);
        exec(QStringLiteral("UPDATE MATERIAL SET GCMATID = ?, TIPOIVAID = ? WHERE MATID = ?"),
             {gc, tipoiva ? QVariant(tipoiva) : QVariant(), m});
        return m;
    }
    int factura(const QString& formapago, double base, double iva)
    {
        const int k = documento(QStringLiteral("FV"), QString::number(++numero_), QDate(2026, 3, 5), false);
        exec(QStringLiteral("UPDATE KARDEX SET FORMAPAGO = ?, CLIENTE = ?, BCOID = ?, VRBASE = ?, VRIVA = ?, TOTAL = ?, NETO = ?, "
                            "FECVENCE = ? WHERE KARDEXID = ?"),
             {formapago, cliente, banco, base, iva, base + iva, base + iva, QDateTime(QDate(2026, 4, 5), QTime(0, 0)), k});
        return k;
    }
    void venta(int k, int matid, double cantidad, double precio, double porcIva = 0)
    {
        const int d = linea(k, matid, b1, cantidad);
        const double iva = precio * porcIva / 100;
        exec(QStringLiteral("UPDATE DEKARDEX SET PRECIOBASE = ?, PRECIOLISTA = ?, PRECIOVTA = ?, PRECIOIVA = ?, PORCIVA = ?, "
                            "PARCVTA = ? WHERE DEKARDEXID = ?"),
             {precio, precio, precio, iva, porcIva, precio * cantidad, d});
    }
    // Stock to sell from.
    void existencia(int matid, double cantidad)
    {
        const int fc = documento(QStringLiteral("FC"), QString::number(++numero_), QDate(2026, 3, 1), false);
        const int d = linea(fc, matid, b1, cantidad);
        exec(QStringLiteral("UPDATE DEKARDEX SET PRIORIDAD = NULL, PARCOSTO = ? WHERE DEKARDEXID = ?"), {cantidad * 10, d});
        ASSERT_EQ(f().AsentarKardex(QString::number(fc), true, false), TGlobalF::ResultadoKardex::Hecho);
    }
    // The invoice's voucher lines as "account side value", in the order written.
    QStringList asiento(int k)
    {
        QStringList r;
        for (const QStringList& fila :
             filas(QStringLiteral("SELECT P.CODIGO, D.TIPOCD, D.VALORTRA FROM DEMOVI D JOIN MOVI M ON M.MOVID = D.MOVID "
                                  "JOIN KARDEX K ON K.CODPREFIJO = M.CODPREFIJO AND K.NUMERO = M.NUMERO "
                                  "JOIN PLANCUENTAS P ON P.PUCID = D.PUCID WHERE M.CODCOMP = 'FV' AND K.KARDEXID = ? "
                                  "ORDER BY D.DMVID"),
                   {k}))
            r << fila[0] + QLatin1Char(' ') + fila[1] + QLatin1Char(' ') + QString::number(fila[2].toDouble(), 'f', 2);
        return r;
    }
    int cuentaFilas(const QString& tabla) { return uno(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toInt(); }
    // Rows of every table a posting writes, to compare before and after a refused one.
    QStringList foto()
    {
        QStringList r;
        for (const QString& t : {QStringLiteral("MOVI"), QStringLiteral("DEMOVI"), QStringLiteral("DOCUMENTO"), QStringLiteral("DEDOCUM"),
                                 QStringLiteral("SALMATERIAL"), QStringLiteral("MATERIALSUC")})
            for (const QStringList& fila : filas(QStringLiteral("SELECT * FROM ") + t))
                r << t + QLatin1Char(':') + fila.join(QLatin1Char('|'));
        for (const QStringList& fila : filas(QStringLiteral("SELECT KARDEXID, FECASENTAD, FECANULADO, MOVID2, DOCUID2, CLIENTE, TOTAL "
                                                            "FROM KARDEX ORDER BY 1")))
            r << QStringLiteral("KARDEX:") + fila.join(QLatin1Char('|'));
        return r;
    }
    bool asentar(int k, bool si = true, bool anular = false)
    {
        return f().AsentarVenta(QString::number(k), si, false, anular, false);
    }

    int iva19 = 0, concepto = 0;

private:
    int numero_ = 0;
};

TEST_F(VoucherVentas, CashAndCreditInvoicesBookTheirVoucherReverseAndAnnul)
{
    const int a = item(QStringLiteral("A1"), QStringLiteral("4135.05"), iva19);
    existencia(a, 10);

    // cash: the bank takes the net with the invoice's own document, revenue and VAT on credit
    const int contado = factura(QStringLiteral("CO"), 200, 38);
    exec(QStringLiteral("UPDATE KARDEX SET TIPODOC = 'EF', DOCUMENTO = '77' WHERE KARDEXID = ?"), {contado});
    venta(contado, a, 2, 100, 19);
    ASSERT_TRUE(asentar(contado)) << dialogs::warnings().lines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(asiento(contado), (QStringList{QStringLiteral("1105.05 D 238.00"), QStringLiteral("4135.05 C 200.00"),
                                             QStringLiteral("2408.05 C 38.00")}));
    EXPECT_EQ(filas(QStringLiteral("SELECT D.TIPDOCUM, D.NRODOCUM, D.OBSTRA FROM DEMOVI D JOIN PLANCUENTAS P ON P.PUCID = D.PUCID "
                                   "WHERE P.CODIGO IN ('1105.05', '2408.05') ORDER BY D.DMVID")),
              (QList<QStringList>{{QStringLiteral("EF"), QStringLiteral("77"), QStringLiteral("Factura de Venta No. 012")},
                                  {QStringLiteral("FV"), QStringLiteral("012"), QStringLiteral("Factura de Venta No. 012")}}));
    EXPECT_EQ(filas(QStringLiteral("SELECT D.BASERET, D.PORCRET FROM DEMOVI D JOIN PLANCUENTAS P ON P.PUCID = D.PUCID "
                                   "WHERE P.CODIGO = '2408.05'")),
              (QList<QStringList>{{QStringLiteral("200"), QStringLiteral("19")}}));
    const QString movid = uno(QStringLiteral("SELECT MOVID FROM MOVI WHERE CODCOMP = 'FV'")).toString();
    EXPECT_EQ(uno(QStringLiteral("SELECT MOVID2 FROM KARDEX WHERE KARDEXID = ?"), {contado}).toString(), movid);
    EXPECT_FALSE(uno(QStringLiteral("SELECT FECASENT FROM MOVI WHERE MOVID = ?"), {movid}).toString().isEmpty());
    EXPECT_EQ(uno(QStringLiteral("SELECT OBS FROM MOVI WHERE MOVID = ?"), {movid}).toString(), QStringLiteral("CLIENTE UNO"));

    // the reversal takes voucher and link away
    ASSERT_TRUE(asentar(contado, false));
    EXPECT_EQ(cuentaFilas(QStringLiteral("MOVI WHERE CODCOMP = 'FV'")), 0);
    EXPECT_TRUE(uno(QStringLiteral("SELECT MOVID2 FROM KARDEX WHERE KARDEXID = ?"), {contado}).toString().isEmpty());

    // credit with receivables integrated: the customer's account, the receivable document and its link
    setSetting(QStringLiteral("GINTFACCAR"), QStringLiteral("S"));
    const int credito = factura(QStringLiteral("CR"), 100, 19);
    venta(credito, a, 1, 100, 19);
    ASSERT_TRUE(asentar(credito)) << dialogs::warnings().lines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(asiento(credito), (QStringList{QStringLiteral("1305.05 D 119.00"), QStringLiteral("4135.05 C 100.00"),
                                             QStringLiteral("2408.05 C 19.00")}));
    EXPECT_EQ(filas(QStringLiteral("SELECT TIPOIE, NUMERO, TERID, VALOR, SALDO, DETALLE FROM DOCUMENTO WHERE CODCOMP = 'FV'")),
              (QList<QStringList>{{QStringLiteral("I"), QStringLiteral("3"), QString::number(cliente), QStringLiteral("119"),
                                   QStringLiteral("119"), QStringLiteral("FACTURA No. 013")}}));
    EXPECT_EQ(filas(QStringLiteral("SELECT DD.ITEM, DD.CONCID, DD.VALOR, DD.SALVAL, DD.VRBASE FROM DEDOCUM DD JOIN DOCUMENTO D "
                                   "ON D.DOCUID = DD.DOCUID WHERE D.CODCOMP = 'FV'")),
              (QList<QStringList>{{QStringLiteral("001"), QString::number(concepto), QStringLiteral("119"), QStringLiteral("119"),
                                   QStringLiteral("100")}}));
    const QString docuid = uno(QStringLiteral("SELECT DOCUID FROM DOCUMENTO WHERE CODCOMP = 'FV'")).toString();
    EXPECT_EQ(uno(QStringLiteral("SELECT DOCUID2 FROM KARDEX WHERE KARDEXID = ?"), {credito}).toString(), docuid);

    // a posted receipt on the document stops the reversal: nothing of it remains
    exec(QStringLiteral("INSERT INTO RECIBO (RECIBOID, SUCID, FECASENT) VALUES (900, 1, '2026-03-20')"));
    exec(QStringLiteral("INSERT INTO DERECIBO (RECIBOID, DEDOCUMID, VALOR) SELECT 900, DEDOCUMID, 50 FROM DEDOCUM WHERE DOCUID = ?"),
         {docuid});
    const QStringList antes = foto();
    dialogs::warnings().begin();
    EXPECT_FALSE(asentar(credito, false));
    EXPECT_TRUE(dialogs::warnings().lines().contains(
        QStringLiteral("Documento No. FV013: No se puede reversar la factura porque el Documento de Cartera tiene abonos.")))
        << dialogs::warnings().lines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(foto(), antes);
    // nor may it be annulled
    EXPECT_FALSE(asentar(credito, false, true));
    EXPECT_EQ(foto(), antes);

    // without the receipt the annulment empties the document and leaves a zero voucher posted
    exec(QStringLiteral("DELETE FROM DERECIBO WHERE RECIBOID = 900"));
    ASSERT_TRUE(asentar(credito, false, true)) << dialogs::warnings().lines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(filas(QStringLiteral("SELECT VALOR, SALDO, TERID, DETALLE FROM DOCUMENTO WHERE DOCUID = ?"), {docuid}),
              (QList<QStringList>{{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("2"),
                                   QStringLiteral("FACTURA No. 013              ** ANULADA **")}}));
    EXPECT_EQ(uno(QStringLiteral("SELECT SUM(VALOR) FROM DEDOCUM WHERE DOCUID = ?"), {docuid}).toDouble(), 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT OBS FROM MOVI WHERE CODCOMP = 'FV'")).toString(), QStringLiteral("A N U L A D A "));
    EXPECT_FALSE(uno(QStringLiteral("SELECT FECASENT FROM MOVI WHERE CODCOMP = 'FV'")).toString().isEmpty());
    EXPECT_EQ(uno(QStringLiteral("SELECT SUM(VALORTRA) FROM DEMOVI")).toDouble(), 0);
    EXPECT_TRUE(dialogs().noMessages());
}

TEST_F(VoucherVentas, RevenueRowsAddUpToTheBaseAndMissingAccountsRefuseFirst)
{
    const int a = item(QStringLiteral("A1"), QStringLiteral("4135.01"));
    const int b = item(QStringLiteral("B1"), QStringLiteral("4135.02"));
    const int c = item(QStringLiteral("C1"), QStringLiteral("4135.03"));
    for (int m : {a, b, c})
        existencia(m, 5);
    const int k = factura(QStringLiteral("CO"), 300.01, 0);
    for (int m : {a, b, c})
        venta(k, m, 1, 100.004);
    ASSERT_TRUE(asentar(k)) << dialogs::warnings().lines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(asiento(k), (QStringList{QStringLiteral("1105.05 D 300.01"), QStringLiteral("4135.01 C 100.00"),
                                       QStringLiteral("4135.02 C 100.00"), QStringLiteral("4135.03 C 100.01")}));

    // a group without sales account: refused with its name before anything stays
    const int sin = item(QStringLiteral("S1"), QString());
    existencia(sin, 5);
    const int k2 = factura(QStringLiteral("CO"), 50, 0);
    venta(k2, sin, 1, 50);
    const QStringList antes = foto();
    dialogs::warnings().begin();
    EXPECT_FALSE(asentar(k2));
    EXPECT_TRUE(dialogs::warnings().lines().contains(
        QStringLiteral("Documento No. FV016: Debe asignar la Cuenta de Ingresos en el grupo Contable GS1")))
        << dialogs::warnings().lines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(foto(), antes);

    // an ICA type without its self-withholding account, whatever the company withholds
    exec(QStringLiteral("UPDATE GCMAT SET VTACR = ? WHERE CODIGO = 'GS1'"), {cuenta(QStringLiteral("4135.04"))});
    const int ica = testsupport::insertar(QStringLiteral("TIPOICA2"), QStringLiteral("TIPOICA2ID"),
                                          {QStringLiteral("CODICA"), QStringLiteral("PUCIDV")}, {QStringLiteral("I7"), cuenta(QStringLiteral("1355.18"))})
                        .toInt();
    exec(QStringLiteral("UPDATE KARDEX SET TIPOICA2ID = ? WHERE KARDEXID = ?"), {ica, k2});
    dialogs::warnings().begin();
    EXPECT_FALSE(asentar(k2));
    EXPECT_TRUE(dialogs::warnings().lines().contains(
        QStringLiteral("Factura FV 01 6: La cuenta AutoRetención Ica en Ventas no está configurada en el Tipo Ica: I7.")))
        << dialogs::warnings().lines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(foto(), antes);
    exec(QStringLiteral("UPDATE TIPOICA2 SET CTAAUTOICAV = ? WHERE TIPOICA2ID = ?"), {cuenta(QStringLiteral("2365.75")), ica});
    EXPECT_TRUE(asentar(k2)) << dialogs::warnings().lines().join(QLatin1Char('\n')).toStdString();
}

TEST_F(VoucherVentas, CardPaymentsBookTheirBankCharges)
{
    const int a = item(QStringLiteral("A1"), QStringLiteral("4135.05"), iva19);
    existencia(a, 5);
    const int tarjeta = testsupport::insertar(QStringLiteral("FORMAPAGO"), QStringLiteral("FORMAPAGOID"),
                                              {QStringLiteral("CODIGO"), QStringLiteral("TIPO"), QStringLiteral("BCOID")},
                                              {QStringLiteral("TC"), QStringLiteral("3"), banco})
                            .toInt();
    const int efectivo = testsupport::insertar(QStringLiteral("FORMAPAGO"), QStringLiteral("FORMAPAGOID"),
                                               {QStringLiteral("CODIGO"), QStringLiteral("TIPO"), QStringLiteral("BCOID")},
                                               {QStringLiteral("EF"), QStringLiteral("1"), banco})
                             .toInt();
    setSetting(QStringLiteral("GPORCRETTARJ"), QStringLiteral("1.5"));
    setSetting(QStringLiteral("GCARETTARJCRED"), QString::number(cuenta(QStringLiteral("1355.20"))));
    const int k = factura(QStringLiteral("MU"), 100000, 19000);
    exec(QStringLiteral("UPDATE KARDEX SET FPCONTADO = 119000 WHERE KARDEXID = ?"), {k});
    venta(k, a, 1, 100000, 19);
    exec(QStringLiteral("INSERT INTO DEKARDEXFP (KARDEXID, FORMAPAGOID, VALOR, TERID) VALUES (?, ?, 100000, ?)"), {k, tarjeta, cliente});
    exec(QStringLiteral("INSERT INTO DEKARDEXFP (KARDEXID, FORMAPAGOID, VALOR, TERID) VALUES (?, ?, 19000, ?)"), {k, efectivo, cliente});
    ASSERT_TRUE(asentar(k)) << dialogs::warnings().lines().join(QLatin1Char('\n')).toStdString();
    // bank form first, then the card with its withholding pair on the bank's third party (none: id 1)
    EXPECT_EQ(asiento(k), (QStringList{QStringLiteral("1105.05 D 19000.00"), QStringLiteral("1105.05 D 100000.00"),
                                       QStringLiteral("1355.20 D 1261.00"), QStringLiteral("1105.05 C 1261.00"),
                                       QStringLiteral("4135.05 C 100000.00"), QStringLiteral("2408.05 C 19000.00")}));
    EXPECT_EQ(filas(QStringLiteral("SELECT D.BASERET, D.PORCRET, D.TERID FROM DEMOVI D JOIN PLANCUENTAS P ON P.PUCID = D.PUCID "
                                   "WHERE P.CODIGO = '1355.20'")),
              (QList<QStringList>{{QStringLiteral("84033.61"), QStringLiteral("1.5"), QStringLiteral("1")}}));
}

TEST_F(VoucherVentas, ReceivableConceptLinesAddUpToTheDocument)
{
    setSetting(QStringLiteral("GINTFACCAR"), QStringLiteral("S"));
    setSetting(QStringLiteral("GFACINTEGRAR"), QStringLiteral("N"));
    const int a = item(QStringLiteral("A1"), QStringLiteral("4135.01"));
    const int b = item(QStringLiteral("B1"), QStringLiteral("4135.02"));
    const int otro = testsupport::insertar(QStringLiteral("CONCEPTO"), QStringLiteral("CONCID"),
                                           {QStringLiteral("CODIGO"), QStringLiteral("TIPOIE")}, {QStringLiteral("V2"), QStringLiteral("I")})
                         .toInt();
    exec(QStringLiteral("UPDATE GCMAT SET CONVENTAS = ? WHERE CODIGO = 'GB1'"), {otro});
    existencia(a, 5);
    existencia(b, 5);
    // lines written to the cent; the document's value decides
    struct Caso {
        double total, pa, pb;
        QStringList lineas;
    } casos[] = {
        {100.00, 50.00, 50.01, {QStringLiteral("001=49.99"), QStringLiteral("002=50.01")}},   // excess: the first gives
        {100.02, 50.00, 50.01, {QStringLiteral("001=50.01"), QStringLiteral("002=50.01")}},   // shortfall: the first takes
        {59.90, 0.30, 60.00, {QStringLiteral("002=59.90")}},                                  // the first emptied and gone
    };
    for (const Caso& caso : casos) {
        const int k = factura(QStringLiteral("CR"), caso.total, 0);
        venta(k, a, 1, caso.pa);
        venta(k, b, 1, caso.pb);
        ASSERT_TRUE(asentar(k)) << dialogs::warnings().lines().join(QLatin1Char('\n')).toStdString();
        QStringList valores;
        for (const QStringList& fila : filas(QStringLiteral("SELECT DD.ITEM, DD.VALOR FROM DEDOCUM DD JOIN DOCUMENTO D ON D.DOCUID = DD.DOCUID "
                                                            "JOIN KARDEX K ON K.NUMERO = D.NUMERO AND K.CODCOMP = D.CODCOMP "
                                                            "WHERE K.KARDEXID = ? ORDER BY DD.ITEM"),
                                             {k}))
            valores << fila[0] + QLatin1Char('=') + QString::number(fila[1].toDouble(), 'f', 2);
        EXPECT_EQ(valores, caso.lineas) << caso.total;
        EXPECT_EQ(uno(QStringLiteral("SELECT D.VALOR FROM DOCUMENTO D JOIN KARDEX K ON K.NUMERO = D.NUMERO WHERE K.KARDEXID = ?"), {k})
                      .toDouble(),
                  caso.total);
    }
}

TEST_F(VoucherVentas, AFaultInTheLastStepUndoesVoucherDocumentAndStock)
{
    setSetting(QStringLiteral("GINTFACCAR"), QStringLiteral("S"));
    const int a = item(QStringLiteral("A1"), QStringLiteral("4135.05"), iva19);
    existencia(a, 5);
    const int k = factura(QStringLiteral("CR"), 100, 19);
    venta(k, a, 1, 100, 19);
    // the link to the receivable document is the last write of a posting and of a reversal
    exec(QStringLiteral("CREATE EXCEPTION E_PRUEBA_ENLACE 'enlace rechazado'"));
    exec(QStringLiteral("CREATE TRIGGER T_PRUEBA_ENLACE FOR KARDEX ACTIVE BEFORE UPDATE POSITION 99 AS BEGIN "
                        "IF ((NEW.DOCUID2 IS DISTINCT FROM OLD.DOCUID2 OR NEW.MOVID2 IS DISTINCT FROM OLD.MOVID2) AND RDB$GET_CONTEXT('USER_SESSION', 'FALLAR') = 'S') "
                        "THEN EXCEPTION E_PRUEBA_ENLACE; END"));
    exec(QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', 'FALLAR', 'S') FROM RDB$DATABASE"));
    const QStringList antes = foto();
    dialogs::warnings().begin();
    EXPECT_FALSE(asentar(k));
    EXPECT_TRUE(dialogs::warnings().lines().join(QLatin1Char('/')).contains(QStringLiteral("Aborta Transacción")))
        << dialogs::warnings().lines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(foto(), antes);

    exec(QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', 'FALLAR', NULL) FROM RDB$DATABASE"));
    ASSERT_TRUE(asentar(k));
    const QStringList asentada = foto();
    exec(QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', 'FALLAR', 'S') FROM RDB$DATABASE"));
    EXPECT_FALSE(asentar(k, false));
    EXPECT_EQ(foto(), asentada);
    EXPECT_FALSE(asentar(k, false, true));
    EXPECT_EQ(foto(), asentada);
}

} // namespace

namespace {

TEST_F(VoucherVentas, AccountChecksNameTheFirstMissingAccountBeforeAnythingIsWritten)
{
    const int a = item(QStringLiteral("A1"), QStringLiteral("4135.05"), iva19);
    existencia(a, 10);
    struct Caso {
        std::function<void(int)> preparar;
        QString formapago, linea;
    };
    const Caso casos[] = {
        {[](int) { GlobalC().BloqueoContabilidad = QStringLiteral("04"); }, QStringLiteral("CO"),
         QStringLiteral(": Periodo 03 bloqueado en Contabilidad.")},
        {[this](int) {
             exec(QStringLiteral("UPDATE TERCEROS SET CTACLI = NULL WHERE TERID = ?"), {cliente});
             setSetting(QStringLiteral("GCTACLI"), QString());
         },
         QStringLiteral("CR"), QStringLiteral(": Tercero no tiene configurada la Cuenta de Auxiliar de Deudores.")},
        {[this](int) { exec(QStringLiteral("UPDATE TIPOIVA SET CTAIVAVENTAS = NULL WHERE CODIGO = 'V19'")); },
         QStringLiteral("CO"), QStringLiteral(": Debe asignar la Cuenta de Ventas en Tipo de Iva con Código V19")},
        {[this](int k) { exec(QStringLiteral("UPDATE KARDEX SET RETIVA = 15 WHERE KARDEXID = ?"), {k}); },
         QStringLiteral("CO"),
         QStringLiteral(": Debe configurar la Cuenta de Rete IVA de Ventas en la Opción Archivo/Configuración/Generales")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.linea.toStdString());
        const int k = factura(caso.formapago, 100, 19);
        venta(k, a, 1, 100, 19);
        caso.preparar(k);
        const QStringList antes = foto();
        dialogs::warnings().begin();
        EXPECT_FALSE(asentar(k));
        const QString numero = uno(QStringLiteral("SELECT NUMERO FROM KARDEX WHERE KARDEXID = ?"), {k}).toString();
        EXPECT_EQ(dialogs::warnings().lines(), QStringList{QStringLiteral("Documento No. FV01") + numero + caso.linea});
        EXPECT_EQ(foto(), antes);
        // put back what the case took away
        GlobalC().BloqueoContabilidad = QStringLiteral("00");
        exec(QStringLiteral("UPDATE TERCEROS SET CTACLI = ? WHERE TERID = ?"), {cuenta(QStringLiteral("1305.05")), cliente});
        exec(QStringLiteral("UPDATE TIPOIVA SET CTAIVAVENTAS = ? WHERE CODIGO = 'V19'"), {cuenta(QStringLiteral("2408.05"))});
        exec(QStringLiteral("DELETE FROM DEKARDEX WHERE KARDEXID = ?"), {k});
    }
}

} // namespace

namespace {

TEST_F(VoucherVentas, PaymentFormsMustCoverTheInvoiceOrAreAdjusted)
{
    setSetting(QStringLiteral("GFACINTEGRAR"), QStringLiteral("N"));
    const int a = item(QStringLiteral("A1"), QStringLiteral("4135.05"));
    existencia(a, 5);
    const int efectivo = testsupport::insertar(QStringLiteral("FORMAPAGO"), QStringLiteral("FORMAPAGOID"),
                                               {QStringLiteral("CODIGO"), QStringLiteral("TIPO"), QStringLiteral("BCOID")},
                                               {QStringLiteral("EF"), QStringLiteral("1"), banco})
                             .toInt();
    const int k = factura(QStringLiteral("MU"), 100, 0);
    venta(k, a, 1, 100);
    exec(QStringLiteral("INSERT INTO DEKARDEXFP (KARDEXID, FORMAPAGOID, VALOR, TERID) VALUES (?, ?, 99.996, ?)"), {k, efectivo, cliente});
    exec(QStringLiteral("UPDATE KARDEX SET FPCONTADO = 99.996 WHERE KARDEXID = ?"), {k});
    // less than a cent apart on both sides passes
    ASSERT_TRUE(asentar(k)) << dialogs::warnings().lines().join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(asentar(k, false));

    // short by 10: refused, nothing changed
    exec(QStringLiteral("UPDATE DEKARDEXFP SET VALOR = 90 WHERE KARDEXID = ?"), {k});
    dialogs::warnings().begin();
    EXPECT_FALSE(asentar(k));
    EXPECT_EQ(dialogs::warnings().lines(),
              QStringList{QStringLiteral("Documento No. FV012: El total de las formas de pago no es igual al total de la factura.")});
    // with automatic adjustment the adjustment form takes the difference, and it stays
    setSetting(QStringLiteral("GAJUSTARPAGOSFAC"), QStringLiteral("S"));
    setSetting(QStringLiteral("GBANCOVTARAP"), QStringLiteral("AJ"));
    dialogs::warnings().begin();
    EXPECT_FALSE(asentar(k));
    EXPECT_EQ(dialogs::warnings().lines(),
              QStringList{QStringLiteral("Documento No. FV 01 2: Banco de Ajustes de Forma de pago Automática no Existe.")});
    testsupport::insertar(QStringLiteral("FORMAPAGO"), QStringLiteral("FORMAPAGOID"),
                          {QStringLiteral("CODIGO"), QStringLiteral("TIPO"), QStringLiteral("BCOID")},
                          {QStringLiteral("AJ"), QStringLiteral("1"), banco});
    EXPECT_TRUE(asentar(k)) << dialogs::warnings().lines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(filas(QStringLiteral("SELECT F.CODIGO, P.VALOR FROM DEKARDEXFP P JOIN FORMAPAGO F ON F.FORMAPAGOID = P.FORMAPAGOID "
                                   "WHERE P.KARDEXID = ? ORDER BY P.DEKARDEXFPID"),
                    {k}),
              (QList<QStringList>{{QStringLiteral("EF"), QStringLiteral("90")}, {QStringLiteral("AJ"), QStringLiteral("10")}}));
}

} // namespace

namespace {

TEST_F(VoucherVentas, RemissionVoucherMovesTheCostBetweenTheRemissionAccounts)
{
    const int a = item(QStringLiteral("A1"), QStringLiteral("4135.05"));
    exec(QStringLiteral("UPDATE GCMAT SET REMVTADB = ?, REMVTACR = ?, REMCOMDB = ?, REMCOMCR = ? WHERE CODIGO = 'GA1'"),
         {cuenta(QStringLiteral("1435.01")), cuenta(QStringLiteral("1435.02")), cuenta(QStringLiteral("1435.03")),
          cuenta(QStringLiteral("1435.04"))});
    const int origen = documento(QStringLiteral("RS"), QStringLiteral("90"), QDate(2026, 3, 1), true);
    const int lo = linea(origen, a, b1, 4);
    exec(QStringLiteral("UPDATE DEKARDEX SET PARCOSTO = 40 WHERE DEKARDEXID = ?"), {lo});
    const int rs = documento(QStringLiteral("RS"), QStringLiteral("91"), QDate(2026, 3, 5), true);
    exec(QStringLiteral("UPDATE KARDEX SET CLIENTE = ? WHERE KARDEXID = ?"), {cliente, rs});
    for (double costo : {10.004, 5.004})
        exec(QStringLiteral("UPDATE DEKARDEX SET PARCOSTO = ? WHERE DEKARDEXID = ?"), {costo, linea(rs, a, b1, 1)});
    const int desdeOtra = linea(rs, a, b1, 1, QVariant(), lo);
    exec(QStringLiteral("UPDATE DEKARDEX SET PARCOSTO = 3 WHERE DEKARDEXID = ?"), {desdeOtra});
    ASSERT_TRUE(f().ComprobanteRemSalida(true, false, QString::number(rs))) << dialogs::warnings().lines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(filas(QStringLiteral("SELECT P.CODIGO, D.TIPOCD, D.VALORTRA, D.TIPDOCUM, D.OBSTRA FROM DEMOVI D JOIN PLANCUENTAS P "
                                   "ON P.PUCID = D.PUCID ORDER BY D.DMVID")),
              (QList<QStringList>{{QStringLiteral("1435.01"), QStringLiteral("D"), QStringLiteral("15.01"), QStringLiteral("01"),
                                   QStringLiteral("Remisión de Salida No. 0191")},
                                  {QStringLiteral("1435.02"), QStringLiteral("C"), QStringLiteral("15.01"), QStringLiteral("01"),
                                   QStringLiteral("Remisión de Salida No. 0191")},
                                  {QStringLiteral("1435.03"), QStringLiteral("C"), QStringLiteral("10"), QStringLiteral("RS"),
                                   QStringLiteral("Remisión de Salida No. 0191")},
                                  {QStringLiteral("1435.04"), QStringLiteral("D"), QStringLiteral("10"), QStringLiteral("RS"),
                                   QStringLiteral("Remisión de Salida No. 0191")}}));
    // the posting counts the totals again from the lines
    EXPECT_EQ(filas(QStringLiteral("SELECT TOTDB, OBS FROM MOVI WHERE CODCOMP = 'RS'")),
              (QList<QStringList>{{QStringLiteral("25.01"), QStringLiteral("CLIENTE UNO")}}));
    ASSERT_TRUE(f().ComprobanteRemSalida(false, false, QString::number(rs)));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM MOVI")).toInt(), 0);
    // nothing to take back is no failure
    EXPECT_TRUE(f().ComprobanteRemSalida(false, false, QString::number(rs)));
}

} // namespace

namespace {

TEST_F(VoucherVentas, AdvancesAndCreditNotesAreCrossedThroughAReceipt)
{
    setSetting(QStringLiteral("GFACINTEGRAR"), QStringLiteral("N"));
    const int a = item(QStringLiteral("A1"), QStringLiteral("4135.05"));
    existencia(a, 10);
    // The crossing payment forms come with every company; here they are of type 6.
    auto forma = [this](const QString& codigo) {
        exec(QStringLiteral("UPDATE FORMAPAGO SET TIPO = '6' WHERE CODIGO = ?"), {codigo});
        return uno(QStringLiteral("SELECT FORMAPAGOID FROM FORMAPAGO WHERE CODIGO = ?"), {codigo}).toInt();
    };
    const int cia = forma(QStringLiteral("CIA")), cnc = forma(QStringLiteral("CNC"));
    const int ia = testsupport::insertar(QStringLiteral("CONCEPTO"), QStringLiteral("CONCID"), {QStringLiteral("CODIGO"), QStringLiteral("TIPOIE")},
                                         {QStringLiteral("IA"), QStringLiteral("I")})
                       .toInt();
    const int bia = testsupport::insertar(QStringLiteral("BANCO"), QStringLiteral("BCOID"), {QStringLiteral("CODIGO")}, {QStringLiteral("BIA")}).toInt();
    // advances of the customer: 150 received, 50 already used
    exec(QStringLiteral("INSERT INTO RECIBO (RECIBOID, SUCID, CODCOMP, CODPREFIJO, NUMERO, FECHA, FECASENT, TERID) "
                        "VALUES (801, 1, 'RC', '01', '7', '2026-03-01', '2026-03-01', ?)"),
         {cliente});
    exec(QStringLiteral("INSERT INTO DERECIBO (RECIBOID, DEDOCUMID, CONCID, VALOR, TERID) VALUES (801, 1, ?, 150, ?)"), {ia, cliente});
    exec(QStringLiteral("INSERT INTO RECIBO (RECIBOID, SUCID, CODCOMP, CODPREFIJO, NUMERO, FECHA, FECASENT, TERID) "
                        "VALUES (802, 1, 'RC', '01', '8', '2026-03-02', '2026-03-02', ?)"),
         {cliente});
    exec(QStringLiteral("INSERT INTO DERECIFP (RECIBOID, BCOID, VALOR, FORMAPAGO, TERID) VALUES (802, ?, 50, 'AN', ?)"), {bia, cliente});
    exec(QStringLiteral("INSERT INTO CONSECUTIVO (SUCID, CODCOMP, CODPREFIJO, CONSECUTIVO) VALUES (1, 'RC', '01', '8')"));
    // a receipt of another branch with the number the crossing will take must stay
    exec(QStringLiteral("INSERT INTO RECIBO (RECIBOID, SUCID, CODCOMP, CODPREFIJO, NUMERO, FECHA) VALUES (803, 2, 'RC', '01', '9', '2026-03-02')"));

    auto facturaCon = [&](int formaId, double valor, const QString& tipodoc = QString(), const QString& documento = QString()) {
        const int k = factura(QStringLiteral("MU"), valor, 0);
        exec(QStringLiteral("UPDATE KARDEX SET FPCONTADO = ? WHERE KARDEXID = ?"), {valor, k});
        venta(k, a, 1, valor);
        exec(QStringLiteral("INSERT INTO DEKARDEXFP (KARDEXID, FORMAPAGOID, VALOR, TERID, TIPODOC, DOCUMENTO) VALUES (?, ?, ?, ?, ?, ?)"),
             {k, formaId, valor, cliente, tipodoc, documento});
        return k;
    };
    // more than the balance of 100 is refused
    const int mucho = facturaCon(cia, 120);
    dialogs::warnings().begin();
    EXPECT_FALSE(asentar(mucho));
    EXPECT_EQ(dialogs::warnings().lines(), QStringList{QStringLiteral("Documento No. FV012: El Cliente no tiene suficientes anticipos.")});
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM RECIBO")).toInt(), 3);

    // 100 against 150 - 50: a posted receipt that consumes the advance
    const int k = facturaCon(cia, 100);
    ASSERT_TRUE(asentar(k)) << dialogs::warnings().lines().join(QLatin1Char('\n')).toStdString();
    const QString recibo = uno(QStringLiteral("SELECT RECIBOID FROM KARDEX WHERE KARDEXID = ?"), {k}).toString();
    EXPECT_EQ(filas(QStringLiteral("SELECT NUMERO, DETALLE, TERID, TOTAL, TOTALFP FROM RECIBO WHERE RECIBOID = ? AND FECASENT IS NOT NULL"), {recibo}),
              (QList<QStringList>{{QStringLiteral("9"), QStringLiteral("CRUCE DE ANTICIPOS DOCUMENTO No. FV-013"), QString::number(cliente),
                                   QStringLiteral("100"), QStringLiteral("0")}}));
    EXPECT_EQ(filas(QStringLiteral("SELECT BCOID, VALOR, FORMAPAGO FROM DERECIFP WHERE RECIBOID = ? ORDER BY DRECIFPID"), {recibo}),
              (QList<QStringList>{{QString::number(bia), QStringLiteral("100"), QStringLiteral("AN")},
                                  {QStringLiteral("1"), QStringLiteral("-100"), QStringLiteral("EF")}}));
    // the reversal takes only that receipt away and gives its number back
    ASSERT_TRUE(asentar(k, false));
    EXPECT_EQ(filas(QStringLiteral("SELECT RECIBOID FROM RECIBO ORDER BY 1")),
              (QList<QStringList>{{QStringLiteral("801")}, {QStringLiteral("802")}, {QStringLiteral("803")}}));
    EXPECT_EQ(uno(QStringLiteral("SELECT TRIM(CONSECUTIVO) FROM CONSECUTIVO WHERE CODCOMP = 'RC'")).toString(), QStringLiteral("8"));

    // credit notes of 200 and 150 pay 300: the receipt applies their instalments, posted by the receivables engine
    // the receivables module's own voucher is off while the receipt is posted or reversed, and back on after
    QStringList llamadas;
    TGlobalC::ValorCargado encendido;
    encendido.texto = QStringLiteral("S");
    encendido.bandera = true;
    GlobalC().FijarCargado(TGlobalC::Tenedor::Cartera, QStringLiteral("GGENCONCAR"), encendido);
    GlobalC().Motores.AsentarReciboCaja = [&](const QString& r, bool si, bool, bool) {
        EXPECT_FALSE(GlobalC().Cargado(TGlobalC::Tenedor::Cartera, QStringLiteral("GGENCONCAR")).bandera);
        llamadas << (si ? QStringLiteral("asienta ") : QStringLiteral("reversa ")) + r;
        exec(QStringLiteral("UPDATE RECIBO SET FECASENT = ? WHERE RECIBOID = ?"), {si ? QVariant(QDateTime(QDate(2026, 3, 5), QTime(0, 0))) : QVariant(), r});
        return true;
    };
    QList<int> cuotas;
    for (const auto& [numero, saldo] : {std::pair{QStringLiteral("1"), 200.0}, std::pair{QStringLiteral("2"), 150.0}}) {
        const QString doc = testsupport::insertar(QStringLiteral("DOCUMENTO"), QStringLiteral("DOCUID"),
                                                  {QStringLiteral("SUCID"), QStringLiteral("CODCOMP"), QStringLiteral("CODPREFIJO"), QStringLiteral("NUMERO"),
                                                   QStringLiteral("TIPOIE"), QStringLiteral("FECASENT"), QStringLiteral("TERID"), QStringLiteral("SALDO")},
                                                  {1, QStringLiteral("NC"), QStringLiteral("01"), numero, QStringLiteral("I"),
                                                   QDateTime(QDate(2026, 3, 1), QTime(0, 0)), cliente, saldo});
        cuotas << testsupport::insertar(QStringLiteral("DEDOCUM"), QStringLiteral("DEDOCUMID"),
                                        {QStringLiteral("DOCUID"), QStringLiteral("ITEM"), QStringLiteral("CONCID"), QStringLiteral("SALVAL")},
                                        {doc, QStringLiteral("001"), concepto, saldo})
                      .toInt();
    }
    const int kn = factura(QStringLiteral("MU"), 300, 0);
    exec(QStringLiteral("UPDATE KARDEX SET FPCONTADO = 300 WHERE KARDEXID = ?"), {kn});
    venta(kn, a, 1, 300);
    for (const auto& [documento, valor] : {std::pair{QStringLiteral("1"), 200.0}, std::pair{QStringLiteral("2"), 100.0}})
        exec(QStringLiteral("INSERT INTO DEKARDEXFP (KARDEXID, FORMAPAGOID, VALOR, TERID, TIPODOC, DOCUMENTO) VALUES (?, ?, ?, ?, '01', ?)"),
             {kn, cnc, valor, cliente, documento});
    ASSERT_TRUE(asentar(kn)) << dialogs::warnings().lines().join(QLatin1Char('\n')).toStdString();
    const QString rn = uno(QStringLiteral("SELECT RECIBOID FROM KARDEX WHERE KARDEXID = ?"), {kn}).toString();
    EXPECT_EQ(filas(QStringLiteral("SELECT DEDOCUMID, VALOR FROM DERECIBO WHERE RECIBOID = ? AND DEDOCUMID <> 1 ORDER BY DRECIBOID"), {rn}),
              (QList<QStringList>{{QString::number(cuotas[0]), QStringLiteral("200")}, {QString::number(cuotas[1]), QStringLiteral("100")}}));
    EXPECT_EQ(llamadas, QStringList{QStringLiteral("asienta ") + rn});
    ASSERT_TRUE(asentar(kn, false));
    EXPECT_EQ(llamadas, (QStringList{QStringLiteral("asienta ") + rn, QStringLiteral("reversa ") + rn}));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM RECIBO WHERE RECIBOID = ?"), {rn}).toInt(), 0);
    EXPECT_TRUE(GlobalC().Cargado(TGlobalC::Tenedor::Cartera, QStringLiteral("GGENCONCAR")).bandera);
    // a receivables engine that refuses or throws still gets its flag back
    GlobalC().Motores.AsentarReciboCaja = [](const QString&, bool, bool, bool) -> bool { throw db::Error(QStringLiteral("caida")); };
    EXPECT_THROW(sales::asentarReciboCruce(rn, true, false), db::Error);
    EXPECT_TRUE(GlobalC().Cargado(TGlobalC::Tenedor::Cartera, QStringLiteral("GGENCONCAR")).bandera);
    GlobalC().Motores.AsentarReciboCaja = nullptr;
}

TEST_F(VoucherVentas, PromptPaymentTermsAndContractClassOfTheReceivableDocument)
{
    setSetting(QStringLiteral("GINTFACCAR"), QStringLiteral("S"));
    setSetting(QStringLiteral("GFACINTEGRAR"), QStringLiteral("N"));
    // the customer's own first term; the second from the company's settings; no third
    setSetting(QStringLiteral("GPORCPP1"), QStringLiteral("9"));
    setSetting(QStringLiteral("GPLAZOPP1"), QStringLiteral("99"));
    setSetting(QStringLiteral("GPORCPP2"), QStringLiteral("1"));
    setSetting(QStringLiteral("GPLAZOPP2"), QStringLiteral("20"));
    exec(QStringLiteral("INSERT INTO TERCEROSSELF (TERID, PORCPP1, PLAZOPP1) VALUES (?, 3, 10)"), {cliente});
    const int a = item(QStringLiteral("A1"), QStringLiteral("4135.01"));
    existencia(a, 5);
    const int contrato = testsupport::insertar(QStringLiteral("CONTRATO"), QStringLiteral("CONTAID"), {QStringLiteral("NUMERO")},
                                               {QStringLiteral("4711")})
                             .toInt();
    struct Caso {
        QString prontoPago, contratoHos;
        QStringList linea;  // VRPRONPAG 1-3, FECPRONPAG 1-3
        QString clase;
    } casos[] = {
        {QStringLiteral("S"), QString::number(contrato),
         {QStringLiteral("30"), QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("2026-03-15"), QStringLiteral("2026-03-25"),
          QString()},
         QStringLiteral("4711")},
        {QStringLiteral("N"), QStringLiteral("no es un id"),
         {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QString(), QString(), QString()},
         QString()},
    };
    for (const Caso& caso : casos) {
        const int k = factura(QStringLiteral("CR"), 1000, 0);
        exec(QStringLiteral("UPDATE KARDEX SET PRONTOPAGO = ? WHERE KARDEXID = ?"), {caso.prontoPago, k});
        exec(QStringLiteral("INSERT INTO KARDEXSELF (KARDEXID, CONTRATOHOS) VALUES (?, ?)"), {k, caso.contratoHos});
        venta(k, a, 1, 1000);
        ASSERT_TRUE(asentar(k)) << dialogs::warnings().lines().join(QLatin1Char('\n')).toStdString();
        const QList<QStringList> r = filas(
            QStringLiteral("SELECT DD.VRPRONPAG, DD.VRPRONPAG2, DD.VRPRONPAG3, CAST(DD.FECPRONPAG AS DATE), CAST(DD.FECPRONPAG2 AS DATE), "
                           "CAST(DD.FECPRONPAG3 AS DATE), D.CLASDOC FROM DEDOCUM DD JOIN DOCUMENTO D ON D.DOCUID = DD.DOCUID "
                           "JOIN KARDEX K ON K.NUMERO = D.NUMERO AND K.CODCOMP = D.CODCOMP WHERE K.KARDEXID = ?"),
            {k});
        ASSERT_EQ(r.size(), 1) << caso.prontoPago.toStdString();
        QStringList fechas;
        for (int i = 3; i < 6; ++i)
            fechas << (r[0][i].isEmpty() ? QString() : QDate::fromString(r[0][i].left(10), Qt::ISODate).toString(Qt::ISODate));
        EXPECT_EQ(r[0].mid(0, 3) + fechas, caso.linea) << caso.prontoPago.toStdString();
        EXPECT_EQ(r[0][6], caso.clase);
    }
}

TEST_F(VoucherVentas, AnInteractivePostingShowsItsProgressAndClosesIt)
{
    setSetting(QStringLiteral("GINTFACCAR"), QStringLiteral("S"));
    const int a = item(QStringLiteral("A1"), QStringLiteral("4135.01"));
    existencia(a, 5);
    const int k = factura(QStringLiteral("CR"), 100, 0);
    venta(k, a, 1, 100);
    dialogs().clear();
    ASSERT_TRUE(f().AsentarVenta(QString::number(k), true, true, false, false)) << dialogs().dump().toStdString();
    auto delAsiento = [this]() {
        std::vector<std::shared_ptr<testsupport::ProgressRecord>> r;
        for (const auto& p : dialogs().progresses())
            if (p->caption.endsWith(QLatin1String("Venta ...")))
                r.push_back(p);
        return r;
    };
    ASSERT_EQ(delAsiento().size(), 1u);
    const testsupport::ProgressRecord& p = *delAsiento().front();
    EXPECT_EQ(p.caption, QStringLiteral("Asentando Venta ..."));
    EXPECT_EQ(p.maximum, 16);
    EXPECT_GT(p.position, 0);
    EXPECT_EQ(p.message, QStringLiteral("Generando Documento de Cartera ..."));
    EXPECT_EQ(p.item, QStringLiteral("Generando Comprobante de Contabilidad ..."));
    EXPECT_TRUE(p.finished);
    // the inventory lines took the window for a while and gave it back
    const std::vector<QString> mensajes = p.messageLog;
    const auto lineas = std::find(mensajes.begin(), mensajes.end(), QStringLiteral("Asentando Documento..."));
    ASSERT_NE(lineas, mensajes.end());
    ASSERT_NE(lineas, mensajes.begin());
    ASSERT_NE(lineas + 1, mensajes.end());
    EXPECT_EQ(*(lineas + 1), *(lineas - 1));
    // a batch run opens none
    ASSERT_TRUE(asentar(k, false));
    EXPECT_EQ(delAsiento().size(), 1u);
}

} // namespace

namespace {

TEST_F(VoucherVentas, LinesOfTheCustomersBranchesTakeTheirCostCentreAndArea)
{
    setSetting(QStringLiteral("GMANTERSUCRSFV"), QStringLiteral("S"));
    const int a = item(QStringLiteral("A1"), QStringLiteral("4135.05"), iva19);
    existencia(a, 10);
    const int c1 = testsupport::insertar(QStringLiteral("CENTROS"), QStringLiteral("CENID"), {QStringLiteral("NRO")}, {QStringLiteral("C1")}).toInt();
    const int c2 = testsupport::insertar(QStringLiteral("CENTROS"), QStringLiteral("CENID"), {QStringLiteral("NRO")}, {QStringLiteral("C2")}).toInt();
    const int ar = testsupport::insertar(QStringLiteral("AREAD"), QStringLiteral("AREADID"), {QStringLiteral("CODAREAD")}, {QStringLiteral("A1")}).toInt();
    const int k = factura(QStringLiteral("CO"), 300, 57);
    venta(k, a, 1, 100, 19);
    venta(k, a, 1, 200, 19);
    const QList<QStringList> ls = filas(QStringLiteral("SELECT DEKARDEXID FROM DEKARDEX WHERE KARDEXID = ? ORDER BY 1"), {k});
    exec(QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, CENID) VALUES (?, ?)"), {ls[0][0], c1});
    exec(QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, CENID, AREADID) VALUES (?, ?, ?)"), {ls[1][0], c2, ar});
    ASSERT_TRUE(asentar(k)) << dialogs::warnings().lines().join(QLatin1Char('\n')).toStdString();
    // one revenue line per branch with its cost centre; the area of a branch stays from its row on
    EXPECT_EQ(filas(QStringLiteral("SELECT P.CODIGO, D.VALORTRA, D.CENID, D.AREADID FROM DEMOVI D JOIN PLANCUENTAS P ON P.PUCID = D.PUCID "
                                   "WHERE P.CODIGO <> '1105.05' ORDER BY D.DMVID")),
              (QList<QStringList>{{QStringLiteral("4135.05"), QStringLiteral("100"), QString::number(c1), QString()},
                                  {QStringLiteral("4135.05"), QStringLiteral("200"), QString::number(c2), QString::number(ar)},
                                  {QStringLiteral("2408.05"), QStringLiteral("19"), QString::number(c1), QString::number(ar)},
                                  {QStringLiteral("2408.05"), QStringLiteral("38"), QString::number(c2), QString::number(ar)}}));
}

} // namespace

namespace {

TEST_F(VoucherVentas, RentInvoicesSplitAmongTheOwnersAndAssociatesHaveTheirIncomeAccount)
{
    setSetting(QStringLiteral("GFACT_INM"), QStringLiteral("S"));
    setSetting(QStringLiteral("GINMDIVFACTCOMXPROP"), QStringLiteral("S"));
    const int canon = item(QStringLiteral("ARR"), QStringLiteral("4155.01"), iva19);
    exec(QStringLiteral("UPDATE GCMAT SET CTADESCUENTO = NULL WHERE CODIGO = 'GARR'"));
    existencia(canon, 10);
    auto tercero = [](const QString& nit) {
        return testsupport::insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"), {QStringLiteral("NIT"), QStringLiteral("NOMBRE")},
                                     {nit, nit})
            .toInt();
    };
    const int p1 = tercero(QStringLiteral("P1")), p2 = tercero(QStringLiteral("P2"));
    const int inmueble = testsupport::insertar(QStringLiteral("INMUEBLE"), QStringLiteral("INMUEBLEID"),
                                               {QStringLiteral("CODIGO"), QStringLiteral("PROPIETARIO1"), QStringLiteral("PROPIETARIO2"),
                                                QStringLiteral("PORCPROP1"), QStringLiteral("PORCPROP2")},
                                               {QStringLiteral("I1"), p1, p2, 60, 40})
                             .toInt();
    const int contrato = testsupport::insertar(QStringLiteral("CONTRATOINM"), QStringLiteral("CONTRATOINMID"),
                                               {QStringLiteral("INMUEBLEID"), QStringLiteral("ARRENDATARIO1"), QStringLiteral("PORCIVA")},
                                               {inmueble, cliente, 19})
                             .toInt();
    const int k = factura(QStringLiteral("CO"), 1000, 190);
    exec(QStringLiteral("UPDATE KARDEX SET CONTRATOINMID = ? WHERE KARDEXID = ?"), {contrato, k});
    venta(k, canon, 1, 1000, 19);
    ASSERT_TRUE(asentar(k)) << dialogs::warnings().lines().join(QLatin1Char('\n')).toStdString();
    auto credito = [&]() {
        return filas(QStringLiteral("SELECT P.CODIGO, D.VALORTRA, T.NIT FROM DEMOVI D JOIN PLANCUENTAS P ON P.PUCID = D.PUCID "
                                    "JOIN TERCEROS T ON T.TERID = D.TERID WHERE D.TIPOCD = 'C' ORDER BY D.DMVID"));
    };
    EXPECT_EQ(credito(), (QList<QStringList>{{QStringLiteral("4155.01"), QStringLiteral("600"), QStringLiteral("P1")},
                                             {QStringLiteral("4155.01"), QStringLiteral("400"), QStringLiteral("P2")},
                                             {QStringLiteral("2408.05"), QStringLiteral("114"), QStringLiteral("P1")},
                                             {QStringLiteral("2408.05"), QStringLiteral("76"), QStringLiteral("P2")}}));
    ASSERT_TRUE(asentar(k, false));

    // without dividing, owner 1 takes all
    setSetting(QStringLiteral("GINMDIVFACTCOMXPROP"), QStringLiteral("N"));
    ASSERT_TRUE(asentar(k)) << dialogs::warnings().lines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(credito(), (QList<QStringList>{{QStringLiteral("4155.01"), QStringLiteral("1000"), QStringLiteral("P1")},
                                             {QStringLiteral("2408.05"), QStringLiteral("190"), QStringLiteral("P1")}}));
    ASSERT_TRUE(asentar(k, false));

    // an associate customer without a lease: the associates' income account
    setSetting(QStringLiteral("GFACT_INM"), QStringLiteral("N"));
    setSetting(QStringLiteral("GCLASIFASO"), QStringLiteral("7"));
    setSetting(QStringLiteral("GCTAINGASO"), QString::number(cuenta(QStringLiteral("4170.01"))));
    exec(QStringLiteral("UPDATE TERCEROS SET CLASIFICAID = 7 WHERE TERID = ?"), {cliente});
    ASSERT_TRUE(asentar(k)) << dialogs::warnings().lines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(credito().first(), (QStringList{QStringLiteral("4170.01"), QStringLiteral("1000"), QStringLiteral("800100")}));
}

} // namespace

namespace {

TEST_F(VoucherVentas, ReturnAndRemissionChecksNameTheMissingGroupAccount)
{
    const int a = item(QStringLiteral("A1"), QStringLiteral("4135.05"));
    const int dv = documento(QStringLiteral("DV"), QStringLiteral("5"), QDate(2026, 3, 5), false);
    exec(QStringLiteral("UPDATE KARDEX SET FORMAPAGO = 'CO', BCOID = ?, TOTAL = 10 WHERE KARDEXID = ?"), {banco, dv});
    venta(dv, a, 1, 10);
    const int rs = documento(QStringLiteral("RS"), QStringLiteral("6"), QDate(2026, 3, 5), false);
    venta(rs, a, 1, 10);
    dialogs::warnings().begin();
    EXPECT_FALSE(f().ValidarCuentasDevVenta(true, false, QStringLiteral("01"), QStringLiteral("5"), QString::number(dv)));
    EXPECT_FALSE(f().ValidarCuentasRemSalida(true, false, QStringLiteral("01"), QStringLiteral("6"), QString::number(rs)));
    EXPECT_EQ(dialogs::warnings().lines(),
              (QStringList{QStringLiteral("Documento No. DV015: Debe asignar la Cuenta de Devolución en Ventas en el grupo Contable GA1"),
                           QStringLiteral("Documento No. RS016: Debe asignar la Cuenta Débito de Remisiones de Salida del Grupo Contable GA1")}));
    // before a reversal only the period counts
    EXPECT_TRUE(f().ValidarCuentasDevVenta(false, false, QStringLiteral("01"), QStringLiteral("5"), QString::number(dv)));
    GlobalC().BloqueoContabilidad = QStringLiteral("04");
    EXPECT_FALSE(f().ValidarCuentasRemSalida(false, false, QStringLiteral("01"), QStringLiteral("6"), QString::number(rs)));
    exec(QStringLiteral("UPDATE GCMAT SET DEVVCR = ?, REMVTADB = ?, REMVTACR = ? WHERE CODIGO = 'GA1'"),
         {cuenta(QStringLiteral("4175.01")), cuenta(QStringLiteral("1435.01")), cuenta(QStringLiteral("1435.02"))});
    GlobalC().BloqueoContabilidad = QStringLiteral("00");
    EXPECT_TRUE(f().ValidarCuentasDevVenta(true, false, QStringLiteral("01"), QStringLiteral("5"), QString::number(dv)));
    EXPECT_TRUE(f().ValidarCuentasRemSalida(true, false, QStringLiteral("01"), QStringLiteral("6"), QString::number(rs)));
}

} // namespace
