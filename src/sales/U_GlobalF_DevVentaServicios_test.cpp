#include "sales/U_GlobalF_AsentarDocsPrueba.h"
#include "sales/U_GlobalF_DevVentaServicios.h"

namespace {

TEST(CodigoAnticipoDevolucion, FollowsThePaymentFormOnlyWhenAsked)
{
    using sales::devservicios::CodigoAnticipo;
    const struct {
        bool porForma;
        const char* forma;
        const char* codigo;
    } casos[] = {{false, "CIA01", "IA"}, {true, "CIA01", "IA01"}, {true, "CIA", "IA"}, {true, "EF", "IA"}, {true, "", "IA"}};
    for (const auto& c : casos)
        EXPECT_EQ(CodigoAnticipo(c.porForma, QLatin1String(c.forma)), QLatin1String(c.codigo)) << c.forma;
}

// Returns whose money goes through the services: a customer, its bank, an item whose group names
// the sales-return concept, and stand-ins for the receivables and payables engines that record
// their calls and stamp what they post.
class ServiciosDevolucion : public PruebaDocumentosVenta {
protected:
    void SetUp() override
    {
        PruebaDocumentosVenta::SetUp();
        devoluciones = concepto(QStringLiteral("DVV"), QStringLiteral("I"));
        anticipo = uno(QStringLiteral("SELECT FIRST 1 CONCID FROM CONCEPTO WHERE CODIGO = 'IA' ORDER BY CONCID")).toInt();
        if (anticipo == 0)
            anticipo = concepto(QStringLiteral("IA"), QStringLiteral("I"));
        a = item(QStringLiteral("A"));
        exec(QStringLiteral("UPDATE GCMAT SET CONDEVVENTAS = ? WHERE CODIGO = 'GA'"), {devoluciones});
        instalarMotores();
    }
    void instalarMotores()
    {
        GlobalF().MarcarAsentadoRecibo = [this](const QString& id, bool si) {
            motores << QStringLiteral("MAR %1 %2").arg(id).arg(si);
            return true;
        };
        auto& m = GlobalC().Motores;
        m.AsentarReciboCaja = [this](const QString& id, bool si, bool, bool) {
            motores << QStringLiteral("RC %1 %2").arg(id).arg(si);
            exec(QStringLiteral("UPDATE RECIBO SET FECASENT = ? WHERE RECIBOID = ?"),
                 {si ? QVariant(QDateTime(QDate(2026, 3, 6), QTime(0, 0))) : QVariant(), id.toInt()});
            return true;
        };
        m.AsentarDocumentoCxP = [this](const QString& id, bool si, bool) {
            motores << QStringLiteral("CXP %1 %2").arg(id).arg(si);
            exec(QStringLiteral("UPDATE DOCUMENTO SET FECASENT = ? WHERE DOCUID = ?"),
                 {si ? QVariant(QDateTime(QDate(2026, 3, 6), QTime(0, 0))) : QVariant(), id.toInt()});
            return true;
        };
    }
    void TearDown() override
    {
        GlobalC().Motores.AsentarDocumentoCxP = nullptr;
        PruebaDocumentosVenta::TearDown();
    }
    int concepto(const QString& codigo, const QString& tipo)
    {
        return testsupport::insertar(QStringLiteral("CONCEPTO"), QStringLiteral("CONCID"), {QStringLiteral("CODIGO"), QStringLiteral("TIPOIE")},
                                     {codigo, tipo})
            .toInt();
    }
    int forma(const QString& codigo, const QString& tipo, const QVariant& bcoid)
    {
        return testsupport::insertar(QStringLiteral("FORMAPAGO"), QStringLiteral("FORMAPAGOID"),
                                     {QStringLiteral("CODIGO"), QStringLiteral("TIPO"), QStringLiteral("BCOID")}, {codigo, tipo, bcoid})
            .toInt();
    }
    // A return of one unit of `matid` at `base` + `iva`.
    int devolucion(const QString& formapago, int matid, double base, double iva = 0)
    {
        const int k = doc(QStringLiteral("DV"), formapago);
        const int d = lin(k, matid, 1, base);
        exec(QStringLiteral("UPDATE DEKARDEX SET PRECIOIVA = ?, PRECIONETO = ? WHERE DEKARDEXID = ?"), {iva, base + iva, d});
        exec(QStringLiteral("UPDATE KARDEX SET VRBASE = ?, VRIVA = ?, TOTAL = ?, NETO = ? WHERE KARDEXID = ?"), {base, iva, base + iva, base + iva, k});
        return k;
    }
    QString t(int v) const { return QString::number(v); }

    int devoluciones = 0, anticipo = 0, a = 0;
    QStringList motores;
};

TEST_F(ServiciosDevolucion, AdvancesGivenBackWithCiaFormsBecomeAPostedAdvanceReceipt)
{
    setSetting(QStringLiteral("GFACINTEGRAR"), QStringLiteral("N"));
    setSetting(QStringLiteral("GINTFACCAR"), QStringLiteral("S"));
    setSetting(QStringLiteral("GDEVOLVERIAENDV"), QStringLiteral("S"));
    const int k = devolucion(QStringLiteral("MU"), a, 100, 19);
    exec(QStringLiteral("INSERT INTO DEKARDEXFP (KARDEXID, FORMAPAGOID, VALOR) VALUES (?, ?, 119)"),
         {k, forma(QStringLiteral("CIA9"), QStringLiteral("8"), banco)});
    const QString id = t(k), n = numero(k).mid(2);
    // without the receivables engine nothing is written
    GlobalC().Motores.AsentarReciboCaja = nullptr;
    const QStringList antes = foto();
    dialogs::warnings().begin();
    EXPECT_FALSE(f().AsentarDevVenta(id, true, false, false));
    EXPECT_TRUE(lineas().contains(QStringLiteral("la rutina AsentarReciboCaja del módulo que lo asienta no está disponible")))
        << lineas().toStdString();
    EXPECT_EQ(foto(), antes);

    instalarMotores();
    ASSERT_TRUE(f().AsentarDevVenta(id, true, false, false)) << lineas().toStdString();
    const QString recibo = uno(QStringLiteral("SELECT RECIBOID FROM RECIBO")).toString();
    EXPECT_EQ(filas(QStringLiteral("SELECT CODPREFIJO, NUMERO, TERID, DETALLE, TOTAL, NETO, TOTALFP, KARDEXID, IMPORTADO FROM RECIBO")),
              (QList<QStringList>{{QStringLiteral("01"), n, t(cliente), QStringLiteral("IA DE DEVOLUCION EN VENTA No. 01") + n, QStringLiteral("119"),
                                   QStringLiteral("119"), QStringLiteral("119"), id, QStringLiteral("S")}}));
    EXPECT_EQ(filas(QStringLiteral("SELECT DEDOCUMID, CONCID, VALOR FROM DERECIBO")),
              (QList<QStringList>{{QStringLiteral("1"), t(anticipo), QStringLiteral("119")}}));
    EXPECT_EQ(filas(QStringLiteral("SELECT BCOID, VALOR, FORMAPAGO FROM DERECIFP")),
              (QList<QStringList>{{t(banco), QStringLiteral("119"), QStringLiteral("EF")}}));
    EXPECT_EQ(motores, QStringList{QStringLiteral("RC %1 1").arg(recibo)});
    // the reversal reverses and removes it
    ASSERT_TRUE(f().AsentarDevVenta(id, false, false, false)) << lineas().toStdString();
    EXPECT_EQ(motores.last(), QStringLiteral("RC %1 0").arg(recibo));
    for (const char* tabla : {"RECIBO", "DERECIBO", "DERECIFP"})
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabla)).toInt(), 0) << tabla;
}

TEST_F(ServiciosDevolucion, ACashRefundOfSeveralFormsPaysCashAndNetsTheAdvanceForm)
{
    setSetting(QStringLiteral("GGENANTDVCO"), QStringLiteral("S"));
    setSetting(QStringLiteral("GCHKMANABONOSANT"), QStringLiteral("S"));
    const int k = devolucion(QStringLiteral("MU"), a, 100, 19);
    const int caja = forma(QStringLiteral("EFX"), QStringLiteral("1"), banco);
    const int ia = forma(QStringLiteral("AN"), QStringLiteral("8"), banco);
    exec(QStringLiteral("INSERT INTO DEKARDEXFP (KARDEXID, FORMAPAGOID, VALOR) VALUES (?, ?, 80)"), {k, caja});
    exec(QStringLiteral("INSERT INTO DEKARDEXFP (KARDEXID, FORMAPAGOID, VALOR) VALUES (?, ?, 39)"), {k, ia});
    f().DevolucionContadoMU = true;
    ASSERT_TRUE(sales::devservicios::ReciboDevVentaContado(true, false, t(k))) << lineas().toStdString();
    EXPECT_EQ(filas(QStringLiteral("SELECT TOTAL, TOTDESC, NETO, TOTALFP FROM RECIBO")),
              (QList<QStringList>{{QStringLiteral("119"), QStringLiteral("39"), QStringLiteral("80"), QStringLiteral("80")}}));
    EXPECT_EQ(filas(QStringLiteral("SELECT CONCID, VALOR FROM DERECIBO ORDER BY DRECIBOID")),
              (QList<QStringList>{{t(anticipo), QStringLiteral("119")}, {t(devoluciones), QStringLiteral("39")}}));
    EXPECT_EQ(filas(QStringLiteral("SELECT BCOID, VALOR FROM DERECIFP")), (QList<QStringList>{{t(banco), QStringLiteral("80")}}));
    EXPECT_TRUE(f().DevolucionContadoAnticipo);
    // once per return
    dialogs::warnings().begin();
    EXPECT_FALSE(sales::devservicios::ReciboDevVentaContado(true, false, t(k)));
    EXPECT_EQ(lineas(), QStringLiteral("Documento No. DV") + numero(k) + QStringLiteral(": Recibo de Caja ya existe en Cartera."));
    // a form without its bank is refused before anything is written
    exec(QStringLiteral("DELETE FROM DERECIBO"));
    exec(QStringLiteral("DELETE FROM DERECIFP"));
    exec(QStringLiteral("DELETE FROM RECIBO"));
    exec(QStringLiteral("UPDATE FORMAPAGO SET BCOID = NULL WHERE FORMAPAGOID = ?"), {caja});
    dialogs::warnings().begin();
    EXPECT_FALSE(sales::devservicios::ReciboDevVentaContado(true, false, t(k)));
    EXPECT_EQ(lineas(), QStringLiteral("Documento No. DV") + numero(k) + QStringLiteral(": Debe Asignar Banco a la Forma de Pago EFX"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM RECIBO")).toInt(), 0);
    // a reversal with no receipt changes nothing
    EXPECT_TRUE(sales::devservicios::ReciboDevVentaContado(false, false, t(k)));
}

TEST_F(ServiciosDevolucion, WithoutWholeAdvancesTheRefundReceiptRecreatesTheAdvanceThatPaidTheSale)
{
    const int k = devolucion(QStringLiteral("MU"), a, 100, 19);
    // no advance form: the header alone, stamped as posted
    ASSERT_TRUE(sales::devservicios::ReciboDevVentaContado(true, false, t(k))) << lineas().toStdString();
    EXPECT_EQ(filas(QStringLiteral("SELECT TOTAL, TOTDESC, NETO, TOTALFP, CASE WHEN FECASENT IS NULL THEN 'N' ELSE 'S' END FROM RECIBO")),
              (QList<QStringList>{{QStringLiteral("119"), QStringLiteral("0"), QStringLiteral("119"), QStringLiteral("119"), QStringLiteral("S")}}));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM DERECIBO")).toInt() + uno(QStringLiteral("SELECT COUNT(*) FROM DERECIFP")).toInt(), 0);
    EXPECT_FALSE(f().DevolucionContadoAnticipo);
    ASSERT_TRUE(sales::devservicios::ReciboDevVentaContado(false, false, t(k))) << lineas().toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM RECIBO")).toInt(), 0);
    // paid 50 with an advance form: the advance and the returned concept, nothing left to pay
    exec(QStringLiteral("INSERT INTO DEKARDEXFP (KARDEXID, FORMAPAGOID, VALOR) VALUES (?, ?, 50)"),
         {k, forma(QStringLiteral("AN"), QStringLiteral("8"), banco)});
    ASSERT_TRUE(sales::devservicios::ReciboDevVentaContado(true, false, t(k))) << lineas().toStdString();
    EXPECT_EQ(filas(QStringLiteral("SELECT TOTAL, TOTDESC, NETO, TOTALFP FROM RECIBO")),
              (QList<QStringList>{{QStringLiteral("50"), QStringLiteral("50"), QStringLiteral("0"), QStringLiteral("0")}}));
    EXPECT_EQ(filas(QStringLiteral("SELECT CONCID, VALOR FROM DERECIBO ORDER BY DRECIBOID")),
              (QList<QStringList>{{t(anticipo), QStringLiteral("50")}, {t(devoluciones), QStringLiteral("50")}}));
}

// The credit of a return above what is still owed on an invoice the customer paid in part.
class AbonoDevolucion : public ServiciosDevolucion {
protected:
    void SetUp() override
    {
        ServiciosDevolucion::SetUp();
        setSetting(QStringLiteral("GEPRECANTDV"), QStringLiteral("AD"));
        setSetting(QStringLiteral("GEDCONCANT"), QStringLiteral("IA"));
        ventas = concepto(QStringLiteral("VT"), QStringLiteral("I"));
        fv = doc(QStringLiteral("FV"));
        docFactura = testsupport::insertar(QStringLiteral("DOCUMENTO"), QStringLiteral("DOCUID"),
                                           {QStringLiteral("TIPOIE"), QStringLiteral("CODCOMP"), QStringLiteral("CODPREFIJO"), QStringLiteral("NUMERO"),
                                            QStringLiteral("TERID"), QStringLiteral("SUCID"), QStringLiteral("SALDO")},
                                           {QStringLiteral("I"), QStringLiteral("FV"), QStringLiteral("01"), numero(fv).mid(2), cliente, 1, 0})
                         .toInt();
        k = devolucion(QStringLiteral("CR"), a, 100, 19);
        exec(QStringLiteral("INSERT INTO KARDEXSELF (KARDEXID, FACTID) VALUES (?, ?)"), {k, fv});
    }
    // An instalment of the invoice with `salval` still owed and a posted receipt that paid `pagado` of it.
    int cuota(double salval, double pagado)
    {
        const int e = testsupport::insertar(QStringLiteral("DEDOCUM"), QStringLiteral("DEDOCUMID"),
                                            {QStringLiteral("DOCUID"), QStringLiteral("CONCID"), QStringLiteral("SALVAL")}, {docFactura, ventas, salval})
                          .toInt();
        exec(QStringLiteral("UPDATE DOCUMENTO SET SALDO = SALDO + ? WHERE DOCUID = ?"), {salval, docFactura});
        const int r = testsupport::insertar(QStringLiteral("RECIBO"), QStringLiteral("RECIBOID"),
                                            {QStringLiteral("TIPOIE"), QStringLiteral("CODCOMP"), QStringLiteral("SUCID"), QStringLiteral("FECASENT"),
                                             QStringLiteral("IMPORTADO")},
                                            {QStringLiteral("I"), QStringLiteral("RC"), 1, QDateTime(QDate(2026, 3, 6), QTime(0, 0)), QStringLiteral("N")})
                          .toInt();
        exec(QStringLiteral("INSERT INTO DERECIBO (RECIBOID, DEDOCUMID, CONCID, VALOR) VALUES (?, ?, ?, ?)"), {r, e, ventas, pagado});
        return e;
    }
    QList<QStringList> lineasRecibo()
    {
        return filas(QStringLiteral("SELECT D.DEDOCUMID, D.CONCID, D.VALOR FROM DERECIBO D JOIN RECIBO R ON R.RECIBOID = D.RECIBOID "
                                    "WHERE R.CODPREFIJO = 'AD' ORDER BY D.DRECIBOID"));
    }
    bool abonar(bool si) { return sales::devservicios::AbonarDevVentaFactura(si, false, t(k)); }

    int ventas = 0, fv = 0, docFactura = 0, k = 0;
};

TEST_F(AbonoDevolucion, TheExcessComesOffThePaidInstalmentsLargestFirstAndStaysAsAnAdvance)
{
    // paid 60 with 10 still owed and paid 40 with 9 owed: the return of 119 exceeds the balance of 19 by 100
    const int e1 = cuota(10, 60), e2 = cuota(9, 40);
    ASSERT_TRUE(abonar(true)) << lineas().toStdString();
    EXPECT_EQ(lineasRecibo(), (QList<QStringList>{{t(e1), t(ventas), QStringLiteral("-10")},
                                                  {t(e2), t(ventas), QStringLiteral("-9")},
                                                  {QStringLiteral("1"), t(anticipo), QStringLiteral("100")}}));
    const QString recibo = uno(QStringLiteral("SELECT RECIBOID FROM RECIBO WHERE CODPREFIJO = 'AD'")).toString();
    EXPECT_EQ(filas(QStringLiteral("SELECT NUMERO, TERID, ANTICIPODV, IMPORTADO, COBRADOR FROM RECIBO WHERE RECIBOID = ?"), {recibo}),
              (QList<QStringList>{{numero(k).mid(2), t(cliente), QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("1")}}));
    EXPECT_EQ(motores, QStringList{QStringLiteral("RC %1 1").arg(recibo)});
    // the receipts that paid the invoice can no longer be annulled
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM RECIBO WHERE IMPORTADO = 'S' AND ANTICIPODV IS NULL")).toInt(), 2);
    // the reversal removes the receipt and frees them
    ASSERT_TRUE(abonar(false));
    EXPECT_EQ(motores.last(), QStringLiteral("RC %1 0").arg(recibo));
    EXPECT_TRUE(lineasRecibo().isEmpty());
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM RECIBO WHERE IMPORTADO = 'N'")).toInt(), 2);
    EXPECT_TRUE(abonar(false));  // nothing left to reverse
}

TEST_F(AbonoDevolucion, ASingleOrUnownedInstalmentTakesTheWholeRemainder)
{
    const struct {
        const char* caso;
        QList<std::pair<double, double>> cuotas;  // owed, paid
        QList<double> lineas;                     // the negative lines, then the advance
    } casos[] = {
        {"one paid instalment", {{30, 89}}, {-89, 89}},
        {"an instalment owing nothing ends the spread", {{0, 70}, {19, 30}}, {-100, 100}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        exec(QStringLiteral("DELETE FROM DERECIBO"));
        exec(QStringLiteral("DELETE FROM RECIBO"));
        exec(QStringLiteral("DELETE FROM DEDOCUM WHERE DOCUID = ?"), {docFactura});
        exec(QStringLiteral("UPDATE DOCUMENTO SET SALDO = 0 WHERE DOCUID = ?"), {docFactura});
        for (const auto& [saldo, pagado] : c.cuotas)
            cuota(saldo, pagado);
        ASSERT_TRUE(abonar(true)) << lineas().toStdString();
        QList<double> r;
        for (const QStringList& l : lineasRecibo())
            r << l[2].toDouble();
        EXPECT_EQ(r, c.lineas);
    }
}

TEST_F(AbonoDevolucion, NothingIsWrittenWithoutExcessOrWhatTheReceiptNeeds)
{
    // no posted payment, or a balance that covers the return
    EXPECT_TRUE(abonar(true));
    cuota(119, 10);
    EXPECT_TRUE(abonar(true));
    EXPECT_TRUE(lineasRecibo().isEmpty());
    exec(QStringLiteral("UPDATE DEDOCUM SET SALVAL = 50 WHERE DOCUID = ?"), {docFactura});
    exec(QStringLiteral("UPDATE DOCUMENTO SET SALDO = 50 WHERE DOCUID = ?"), {docFactura});
    const struct {
        const char* caso;
        std::function<void()> preparar;
        QString linea;
    } casos[] = {
        {"no prefix", [this] { setSetting(QStringLiteral("GEPRECANTDV"), QString()); },
         QStringLiteral("Debe Configurar Prefijo Anticipos en Configuración/Integración.")},
        {"no receivables engine", [] { GlobalC().Motores.AsentarReciboCaja = nullptr; },
         QStringLiteral("la rutina AsentarReciboCaja del módulo que lo asienta no está disponible")},
        {"a group without its return concept", [] { exec(QStringLiteral("UPDATE GCMAT SET CONDEVVENTAS = NULL WHERE CODIGO = 'GA'")); },
         QStringLiteral("El Grupo Contable del Articulo A no tiene Concepto Dev. Ventas.")},
        {"no advances concept", [this] { setSetting(QStringLiteral("GEDCONCANT"), QStringLiteral("NOEXISTE")); },
         QStringLiteral("Debe Configurar Concepto Anticipos en Configuración/Integración.")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        setSetting(QStringLiteral("GEPRECANTDV"), QStringLiteral("AD"));
        setSetting(QStringLiteral("GEDCONCANT"), QStringLiteral("IA"));
        exec(QStringLiteral("UPDATE GCMAT SET CONDEVVENTAS = ? WHERE CODIGO = 'GA'"), {devoluciones});
        instalarMotores();
        c.preparar();
        const QStringList antes = foto();
        dialogs::warnings().begin();
        EXPECT_FALSE(abonar(true));
        EXPECT_TRUE(lineas().contains(c.linea)) << lineas().toStdString();
        EXPECT_EQ(foto(), antes);
    }
}

// A leased property with owners in the first and third places, and its contract with the customer as tenant.
class ArriendoDevolucion : public ServiciosDevolucion {
protected:
    void SetUp() override
    {
        ServiciosDevolucion::SetUp();
        setSetting(QStringLiteral("GPRECXP"), QStringLiteral("AP"));
        setSetting(QStringLiteral("GARR"), QStringLiteral("ARR"));
        setSetting(QStringLiteral("GCXPARR"), QStringLiteral("CXA"));
        setSetting(QStringLiteral("GCONCECANONDV"), QStringLiteral("CAN"));
        cxa = concepto(QStringLiteral("CXA"), QStringLiteral("E"));
        canon = concepto(QStringLiteral("CAN"), QStringLiteral("E"));
        arr = item(QStringLiteral("ARR"));
        p1 = tercero(QStringLiteral("901"));
        p3 = tercero(QStringLiteral("903"));
        inmueble = testsupport::insertar(QStringLiteral("INMUEBLE"), QStringLiteral("INMUEBLEID"),
                                         {QStringLiteral("PROPIETARIO1"), QStringLiteral("PORCPROP1"), QStringLiteral("PROPIETARIO3"),
                                          QStringLiteral("PORCPROP3")},
                                         {p1, 60, p3, 40})
                       .toInt();
        contrato = testsupport::insertar(QStringLiteral("CONTRATOINM"), QStringLiteral("CONTRATOINMID"),
                                         {QStringLiteral("NUMERO"), QStringLiteral("INMUEBLEID"), QStringLiteral("ARRENDATARIO1")},
                                         {QStringLiteral("C-7"), inmueble, cliente})
                       .toInt();
        fv = doc(QStringLiteral("FV"));
    }
    static int tercero(const QString& nit)
    {
        return testsupport::insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"), {QStringLiteral("NIT"), QStringLiteral("NOMBRE")},
                                     {nit, QStringLiteral("PROPIETARIO ") + nit})
            .toInt();
    }
    QList<QStringList> notas()
    {
        return filas(QStringLiteral("SELECT O.TIPOIE, O.CODCOMP, O.CODPREFIJO, O.TERID, O.DETALLE, O.VALOR, O.SALDO, O.PERIODO, O.CONCARID, "
                                    "O.CONTRATOINMID, E.ITEM, E.CONCID, E.VALOR, E.SALVAL, E.TERID FROM DOCUMENTO O JOIN DEDOCUM E ON E.DOCUID = O.DOCUID "
                                    "WHERE O.CODCOMP = 'DV' ORDER BY O.DOCUID, E.ITEM"));
    }
    QStringList nota(int terid, const QString& item, int concid, const QString& linea, const QString& total, int lineaTer = 0) const
    {
        return {QStringLiteral("E"), QStringLiteral("DV"), QStringLiteral("AP"), t(terid), QStringLiteral("Arrdo.  Marzo 2026 Cont. C-7"), total, total,
                QStringLiteral("03"), t(cxa), t(contrato), item, t(concid), linea, linea, t(lineaTer ? lineaTer : terid)};
    }

    int cxa = 0, canon = 0, arr = 0, p1 = 0, p3 = 0, inmueble = 0, contrato = 0, fv = 0;
};

TEST_F(ArriendoDevolucion, EachOwnerGivesBackItsShareOfTheRentInAPostedNote)
{
    const struct {
        const char* caso;
        double porc1, porc3;
        const char *renta1, *renta3;
    } casos[] = {{"60 and 40 percent", 60, 40, "600", "400"}, {"no percentages: an even split", 0, 0, "500", "500"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        exec(QStringLiteral("DELETE FROM DEDOCUM WHERE DOCUID IN (SELECT DOCUID FROM DOCUMENTO WHERE CODCOMP = 'DV')"));
        exec(QStringLiteral("DELETE FROM DOCUMENTO WHERE CODCOMP = 'DV'"));
        exec(QStringLiteral("UPDATE INMUEBLE SET PORCPROP1 = ?, PORCPROP3 = ?"), {c.porc1, c.porc3});
        motores.clear();
        const int k = devolucion(QStringLiteral("CR"), arr, 1000);
        ASSERT_TRUE(sales::devservicios::DevArriendoCxP(true, t(k), t(fv), t(contrato))) << lineas().toStdString();
        EXPECT_EQ(notas(), (QList<QStringList>{nota(p1, QStringLiteral("001"), canon, QLatin1String(c.renta1), QLatin1String(c.renta1)),
                                               nota(p3, QStringLiteral("001"), canon, QLatin1String(c.renta3), QLatin1String(c.renta3))}));
        EXPECT_EQ(motores.size(), 2);
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM DOCUMENTO WHERE CODCOMP = 'DV' AND FECASENT IS NOT NULL")).toInt(), 2);
        // each note drew its own number
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(DISTINCT NUMERO) FROM DOCUMENTO WHERE CODCOMP = 'DV'")).toInt(), 2);
        EXPECT_EQ(auditoria(QStringLiteral(" del Contrato ") + t(contrato) + QStringLiteral(" fue generada")), 2 * (&c - casos + 1));
        // a reversal leaves them
        const QStringList antes = foto();
        EXPECT_TRUE(sales::devservicios::DevArriendoCxP(false, t(k), t(fv), t(contrato)));
        EXPECT_EQ(foto(), antes);
    }
}

TEST_F(ArriendoDevolucion, AMissingWithholdingConceptOrPayablesEngineFailsTheReturn)
{
    const int k = devolucion(QStringLiteral("CR"), arr, 1000);
    exec(QStringLiteral("UPDATE KARDEX SET VRRICA = 10 WHERE KARDEXID = ?"), {k});
    setSetting(QStringLiteral("GRETPROPCXP"), QStringLiteral("S"));
    // without the payables engine nothing is written
    GlobalC().Motores.AsentarDocumentoCxP = nullptr;
    const QStringList antes = foto();
    dialogs::warnings().begin();
    EXPECT_FALSE(sales::devservicios::DevArriendoCxP(true, t(k), t(fv), t(contrato)));
    EXPECT_TRUE(lineas().contains(QStringLiteral("la rutina AsentarDocumentoCxP del módulo que lo asienta no está disponible")))
        << lineas().toStdString();
    EXPECT_EQ(foto(), antes);
    // the ICA withheld has no concept: the notes are posted without it, and the result is false
    instalarMotores();
    dialogs::warnings().begin();
    EXPECT_FALSE(sales::devservicios::DevArriendoCxP(true, t(k), t(fv), t(contrato)));
    EXPECT_TRUE(lineas().contains(QStringLiteral("Debe configurar: Rete ICA Propietario CXP en Configuracion/Generales")))
        << lineas().toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM DOCUMENTO WHERE CODCOMP = 'DV' AND FECASENT IS NOT NULL")).toInt(), 2);
    // a note whose withholdings exceed its value is refused by its posting
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM DEDOCUM E JOIN DOCUMENTO O ON O.DOCUID = E.DOCUID WHERE O.CODCOMP = 'DV'")).toInt(), 2);
    const QString docuid = uno(QStringLiteral("SELECT MIN(DOCUID) FROM DOCUMENTO WHERE CODCOMP = 'DV'")).toString();
    exec(QStringLiteral("UPDATE DOCUMENTO SET FECASENT = NULL WHERE DOCUID = ?"), {docuid});
    exec(QStringLiteral("INSERT INTO DEDOCRET (DOCUID, VALOR) VALUES (?, 5000)"), {docuid});
    dialogs::warnings().begin();
    EXPECT_FALSE(sales::devservicios::AsentarCxPArriendo(docuid, true, false));
    EXPECT_EQ(lineas(), QStringLiteral("El total de los descuentos excede el valor del documento."));
}

TEST_F(ArriendoDevolucion, TheOwnerBilledGivesBackTheCommissionAndAShareOfInsuranceAndWithholdings)
{
    // three owners; the return of the owner's commission and of the insurance, with income tax withheld
    const int p2 = tercero(QStringLiteral("902"));
    exec(QStringLiteral("UPDATE INMUEBLE SET PROPIETARIO2 = ?"), {p2});
    setSetting(QStringLiteral("GCOMARR"), QStringLiteral("COM"));
    setSetting(QStringLiteral("GSEGUROADM"), QStringLiteral("SEG"));
    setSetting(QStringLiteral("GCONCSEGUROADM"), QStringLiteral("SGC"));
    setSetting(QStringLiteral("GCONCECOMISIONDV"), QStringLiteral("COMI"));
    setSetting(QStringLiteral("GCONCERETEFTEDV"), QStringLiteral("RFT"));
    setSetting(QStringLiteral("GRETPROPCXP"), QStringLiteral("S"));
    const int comi = concepto(QStringLiteral("COMI"), QStringLiteral("E")), sgc = concepto(QStringLiteral("SGC"), QStringLiteral("E"));
    const int rft = concepto(QStringLiteral("RFT"), QStringLiteral("I"));
    const int com = item(QStringLiteral("COM")), seg = item(QStringLiteral("SEG"));
    const int k = devolucion(QStringLiteral("CR"), com, 100, 19);
    exec(QStringLiteral("UPDATE KARDEX SET CLIENTE = ? WHERE KARDEXID = ?"), {p3, k});
    const int l = lin(k, seg, 1, 30);
    exec(QStringLiteral("UPDATE DEKARDEX SET PRECIONETO = 30 WHERE DEKARDEXID = ?"), {l});
    exec(QStringLiteral("INSERT INTO DEKARDEXDTO (KARDEXID, CONCID, VALORDTO) VALUES (?, ?, 9)"), {k, rft});
    // the commission concept is required
    setSetting(QStringLiteral("GCONCECOMISIONDV"), QString());
    dialogs::warnings().begin();
    EXPECT_FALSE(sales::devservicios::DevArriendoContrato(true, t(k), t(fv), t(contrato)));
    EXPECT_TRUE(lineas().contains(QStringLiteral("Debe configurar el Concepto de Comision, en Configuraciones Generales - Inmobiliarias")))
        << lineas().toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM DOCUMENTO WHERE CODCOMP = 'DV'")).toInt(), 0);
    setSetting(QStringLiteral("GCONCECOMISIONDV"), QStringLiteral("COMI"));
    ASSERT_TRUE(sales::devservicios::DevArriendoContrato(true, t(k), t(fv), t(contrato))) << lineas().toStdString();
    // 119 + 30 / 3 - 9 / 3
    EXPECT_EQ(notas(), (QList<QStringList>{nota(p3, QStringLiteral("001"), comi, QStringLiteral("119"), QStringLiteral("126")),
                                           nota(p3, QStringLiteral("002"), sgc, QStringLiteral("10"), QStringLiteral("126")),
                                           nota(p3, QStringLiteral("003"), rft, QStringLiteral("3"), QStringLiteral("126"))}));
    EXPECT_EQ(motores.size(), 1);
    EXPECT_TRUE(sales::devservicios::DevArriendoContrato(false, t(k), t(fv), t(contrato)));
}

TEST_F(ArriendoDevolucion, ATenantsReturnWritesTheNotesInsideItsPostingAndLosesThemWithIt)
{
    setSetting(QStringLiteral("GFACT_INM"), QStringLiteral("S"));
    setSetting(QStringLiteral("GINTFACCAR"), QStringLiteral("N"));
    setSetting(QStringLiteral("GFACINTEGRAR"), QStringLiteral("N"));
    existencia(arr, 5);
    exec(QStringLiteral("UPDATE KARDEX SET CONTRATOINMID = ? WHERE KARDEXID = ?"), {contrato, fv});
    const int k = devolucion(QStringLiteral("CO"), arr, 1000);
    exec(QStringLiteral("UPDATE KARDEX SET NROFACTVEN = ? WHERE KARDEXID = ?"), {numero(fv), k});
    const QString id = t(k);
    // the ICA withheld has no concept: the return is refused and the notes go with it
    exec(QStringLiteral("UPDATE KARDEX SET VRRICA = 10 WHERE KARDEXID = ?"), {k});
    setSetting(QStringLiteral("GRETPROPCXP"), QStringLiteral("S"));
    const QStringList antes = foto();
    dialogs::warnings().begin();
    EXPECT_FALSE(f().AsentarDevVenta(id, true, false, false));
    EXPECT_TRUE(lineas().contains(QStringLiteral("Debe configurar: Rete ICA Propietario CXP en Configuracion/Generales")))
        << lineas().toStdString();
    EXPECT_EQ(foto(), antes);
    // without withholdings passed on it posts with the owners' notes
    setSetting(QStringLiteral("GRETPROPCXP"), QStringLiteral("N"));
    motores.clear();
    ASSERT_TRUE(f().AsentarDevVenta(id, true, false, false)) << lineas().toStdString();
    EXPECT_EQ(notas(), (QList<QStringList>{nota(p1, QStringLiteral("001"), canon, QStringLiteral("600"), QStringLiteral("600")),
                                           nota(p3, QStringLiteral("001"), canon, QStringLiteral("400"), QStringLiteral("400"))}));
    EXPECT_EQ(motores.size(), 2);
    // its reversal leaves them to the payables module
    ASSERT_TRUE(f().AsentarDevVenta(id, false, false, false)) << lineas().toStdString();
    EXPECT_EQ(notas().size(), 2);
}

} // namespace
