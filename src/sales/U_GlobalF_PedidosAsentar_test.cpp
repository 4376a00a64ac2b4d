#include "sales/U_GlobalF_AsentarDocsPrueba.h"

#include "db/Error.h"

namespace {

class PedidosCotizaciones : public PruebaDocumentosVenta {
protected:
    void SetUp() override
    {
        PruebaDocumentosVenta::SetUp();
        setSetting(QStringLiteral("GNOPEDIRCORREO"), QStringLiteral("S"));
        unidad = testsupport::insertar(QStringLiteral("CODIGOSUNIDADES"), QStringLiteral("CODUNIDADID"), {QStringLiteral("CODIGO")},
                                       {QStringLiteral("94")})
                     .toInt();
        ciudad = testsupport::insertar(QStringLiteral("CIUDANE"), QStringLiteral("CIUDANEID"), {QStringLiteral("CODIGO")},
                                       {QStringLiteral("05001")})
                     .toInt();
        exec(QStringLiteral("UPDATE TERCEROS SET CIUDANEID = ?, EMAIL = 'c@x.co' WHERE TERID = ?"), {ciudad, cliente});
        if (uno(QStringLiteral("SELECT COUNT(*) FROM PREFIJO WHERE CODPREFIJO = '01'")).toInt() == 0)
            exec(QStringLiteral("INSERT INTO PREFIJO (CODPREFIJO) VALUES ('01')"));
        a = item(QStringLiteral("A"));
        exec(QStringLiteral("UPDATE MATERIAL SET CODUNIDADID = ?, CODUNIDADMAYID = ? WHERE MATID = ?"), {unidad, unidad, a});
    }
    // A document whose lines come from `origen` (order line PEDIDOID or quote line COTIZACIONID).
    int lineaDesde(int k, double cantidad, int origen, const QString& columna)
    {
        const int d = lin(k, a, cantidad, 10);
        exec(QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, ") + columna + QStringLiteral(") VALUES (?, ?)"), {d, origen});
        return d;
    }
    double tomado(int linea) { return uno(QStringLiteral("SELECT REMTOTFAC FROM DEKARDEX WHERE DEKARDEXID = ?"), {linea}).toDouble(); }
    bool asentado(int k) { return !uno(QStringLiteral("SELECT FECASENTAD FROM KARDEX WHERE KARDEXID = ?"), {k}).toString().isEmpty(); }
    bool pedido(int k, bool si = true, bool anular = false)
    {
        return f().AsentarPedidoVenta(QString::number(k), si, false, anular);
    }
    int unidad = 0, ciudad = 0, a = 0;
};

TEST_F(PedidosCotizaciones, OrdersPassTheirQuantitiesToTheQuoteTheyCameFrom)
{
    ASSERT_TRUE(GlobalC().Motores.AsentarPedidoVenta);
    const int ct = doc(QStringLiteral("CT"));
    const int lct = lin(ct, a, 5, 10);
    ASSERT_TRUE(f().AsentarCotizacion(QString::number(ct), true, false, true));
    EXPECT_TRUE(asentado(ct));
    EXPECT_EQ(auditoria(QStringLiteral("Asentar Cotización No. CT ") + numero(ct)), 1);

    const int pv = doc(QStringLiteral("PV"));
    lineaDesde(pv, 3, lct, QStringLiteral("COTIZACIONID"));
    dialogs::warnings().begin();
    ASSERT_TRUE(GlobalC().AsentarDocumentoKardex(QString::number(pv), true)) << lineas().toStdString();
    EXPECT_TRUE(asentado(pv));
    EXPECT_EQ(tomado(lct), 3);
    EXPECT_EQ(auditoria(QStringLiteral("Asentar Pedido de Venta No. ") + numero(pv)), 1);

    // kept as it is: a quote whose lines were taken cannot be reversed
    dialogs::warnings().begin();
    EXPECT_FALSE(f().AsentarCotizacion(QString::number(ct), false, false, false));
    EXPECT_EQ(dialogs::warnings().lines(),
              QStringList{QStringLiteral("Documento No. CT") + numero(ct)
                          + QStringLiteral(": Cotización tiene artículos que han sido facturados o remisionados.")});
    EXPECT_TRUE(asentado(ct));

    // a second order asks for more than is left: refused with the most it could take, nothing kept
    const int pv2 = doc(QStringLiteral("PV"));
    lineaDesde(pv2, 4, lct, QStringLiteral("COTIZACIONID"));
    ASSERT_TRUE(f().RecalcularDocumento(QString::number(pv2), false));
    const QStringList antes = foto();
    dialogs::warnings().begin();
    EXPECT_FALSE(pedido(pv2));
    EXPECT_EQ(dialogs::warnings().lines(),
              QStringList{QStringLiteral("Documento No. ") + numero(pv2) + QStringLiteral(": La máxima cantidad del Artículo A que puede "
                                                                                      "referenciar del documento CT")
                          + numero(ct) + QStringLiteral(" es 2.00")});
    EXPECT_EQ(foto(), antes);

    // the order reversed (and voided) gives the quantity back
    ASSERT_TRUE(GlobalC().AnularDocumentoKardex(QString::number(pv))) << lineas().toStdString();
    EXPECT_EQ(tomado(lct), 0);
    EXPECT_FALSE(uno(QStringLiteral("SELECT FECANULADO FROM KARDEX WHERE KARDEXID = ?"), {pv}).toString().isEmpty());
    EXPECT_EQ(auditoria(QStringLiteral("Anular Pedido de Venta No. 01 ") + numero(pv).mid(2)), 1);
    ASSERT_TRUE(f().AsentarCotizacion(QString::number(ct), false, false, false));
    EXPECT_FALSE(asentado(ct));
    EXPECT_EQ(auditoria(QStringLiteral("Reversar Cotización No. CT ") + numero(ct)), 1);

    // a purchase quote is held by the inventory lock, a sales one by the invoicing lock
    const int tc = doc(QStringLiteral("TC"));
    GlobalC().BloqueoInventario = QStringLiteral("04");
    dialogs::warnings().begin();
    EXPECT_THROW(f().AsentarCotizacion(QString::number(tc), true, false, false), db::Abort);
    EXPECT_EQ(dialogs::warnings().lines(),
              QStringList{QStringLiteral("Documento No. TC") + numero(tc) + QStringLiteral(": El Periodo 03 esta bloqueado.")});
    EXPECT_TRUE(f().AsentarCotizacion(QString::number(ct), true, false, false));
    GlobalC().BloqueoFacturacion = QStringLiteral("04");
    EXPECT_THROW(f().AsentarCotizacion(QString::number(ct), false, false, false), db::Abort);
    EXPECT_TRUE(asentado(ct));
}

TEST_F(PedidosCotizaciones, EveryReasonIsReportedBeforeTheRefusal)
{
    setSetting(QStringLiteral("GNOPEDIRCORREO"), QStringLiteral("N"));
    exec(QStringLiteral("UPDATE TERCEROS SET EMAIL = NULL WHERE TERID = ?"), {cliente});
    exec(QStringLiteral("UPDATE CIUDANE SET CODIGO = '050' WHERE CIUDANEID = ?"), {ciudad});
    exec(QStringLiteral("UPDATE PREFIJO SET FACTELECTRONICA = 'S', RESOLUCION = '187', FECINIFEL = '2026-01-01', "
                        "NUMINIFACELE = '1', NUMFINFACELE = '100' WHERE CODPREFIJO = '01'"));
    const int b = item(QStringLiteral("B"));
    const int pv = doc(QStringLiteral("PV"));
    lin(pv, a, 1, 10);
    lin(pv, b, 1, 10);
    // credit findings of a run without a user refuse the order too
    setSetting(QStringLiteral("GCONTROLMAXPEDIDO"), QStringLiteral("S"));
    exec(QStringLiteral("UPDATE TERCEROS SET MAXCREDCXC = 0 WHERE TERID = ?"), {cliente});
    ASSERT_TRUE(f().RecalcularDocumento(QString::number(pv), false));
    const QStringList antes = foto();
    dialogs::warnings().begin();
    EXPECT_FALSE(pedido(pv));
    const QString cabeza = QStringLiteral("Documento No. ") + numero(pv) + QStringLiteral(": ");
    EXPECT_EQ(dialogs::warnings().lines(),
              (QStringList{QStringLiteral("Documento No. PV") + numero(pv)
                               + QStringLiteral(": Cliente sobrepasa el máximo crédito permitido. Cupo Disponible: 0.00"),
                           cabeza + QStringLiteral("Debe Parametrizar Fecha Final de la Resolución en el Prefijo 01"),
                           cabeza + QStringLiteral("Debe Parametrizar la Clave Técnica en el Prefijo 01"),
                           cabeza + QStringLiteral("Debe Parametrizar Correo del Cliente 800100"),
                           cabeza + QStringLiteral("Debe Asignar un Codigo de Ciudad Valido del Cliente 800100"),
                           cabeza + QStringLiteral("Debe Parametrizar Codigo Unidad en el Articulo B")}));
    EXPECT_EQ(foto(), antes);
    EXPECT_FALSE(asentado(pv));
    // a cash order skips the credit checks
    exec(QStringLiteral("UPDATE KARDEX SET FORMAPAGO = 'CO' WHERE KARDEXID = ?"), {pv});
    dialogs::warnings().begin();
    EXPECT_FALSE(pedido(pv));
    EXPECT_FALSE(lineas().contains(QStringLiteral("Cliente sobrepasa")));
}

class ApartadosPedido : public PedidosCotizaciones {
protected:
    void SetUp() override
    {
        PedidosCotizaciones::SetUp();
        setSetting(QStringLiteral("GAPARTADO"), QStringLiteral("S"));
        setSetting(QStringLiteral("GBODEGAT"), QStringLiteral("BT"));
        bt = bodega(QStringLiteral("BT"));
        testsupport::insertar(QStringLiteral("CONCEPTO"), QStringLiteral("CONCID"), {QStringLiteral("CODIGO"), QStringLiteral("TIPOIE")},
                              {QStringLiteral("IA"), QStringLiteral("I")});
        forma = testsupport::insertar(QStringLiteral("FORMAPAGO"), QStringLiteral("FORMAPAGOID"),
                                      {QStringLiteral("CODIGO"), QStringLiteral("TIPO"), QStringLiteral("BCOID")},
                                      {QStringLiteral("EFX"), QStringLiteral("1"), banco})
                    .toInt();
        existencia(a, 10);
        // the inventory-note and receipt engines: stamps only
        TGlobalC::MotoresAsentamiento& m = GlobalC().Motores;
        m.AsentarNotaInv = [this](const QString& id, bool si, bool) {
            llamadas << QStringLiteral("TR ") + (si ? QStringLiteral("+") : QStringLiteral("-"));
            exec(QStringLiteral("UPDATE KARDEX SET FECASENTAD = ? WHERE KARDEXID = ?"),
                 {si ? QVariant(QDateTime(QDate(2026, 3, 5), QTime(0, 0))) : QVariant(), id.toInt()});
            return true;
        };
        m.AsentarReciboCaja = [this](const QString& id, bool si, bool, bool) {
            llamadas << QStringLiteral("RC ") + (si ? QStringLiteral("+") : QStringLiteral("-"));
            if (!reciboAcepta)
                return false;
            exec(QStringLiteral("UPDATE RECIBO SET FECASENT = ? WHERE RECIBOID = ?"),
                 {si ? QVariant(QDateTime(QDate(2026, 3, 5), QTime(0, 0))) : QVariant(), id.toInt()});
            return true;
        };
    }
    // A cash layaway of 4 A with an advance of 50.
    int apartado()
    {
        const int pv = doc(QStringLiteral("PV"), QStringLiteral("CO"));
        lin(pv, a, 4, 10);
        exec(QStringLiteral("UPDATE KARDEX SET APARTADO = 'S', ANTICIPO = 50 WHERE KARDEXID = ?"), {pv});
        exec(QStringLiteral("INSERT INTO DEKARDEXFP (KARDEXID, FORMAPAGOID, VALOR) VALUES (?, ?, 50)"), {pv, forma});
        EXPECT_TRUE(f().RecalcularDocumento(QString::number(pv), false));
        return pv;
    }
    QList<QStringList> traslado()
    {
        return filas(QStringLiteral("SELECT B.CODIGO, D.CANMAT, D.PARCOSTO FROM DEKARDEX D JOIN KARDEX K ON K.KARDEXID = D.KARDEXID "
                                    "JOIN BODEGA B ON B.BODID = D.BODID WHERE K.CODCOMP = 'TR' ORDER BY D.DEKARDEXID"));
    }
    int bt = 0, forma = 0;
    bool reciboAcepta = true;
    QStringList llamadas;
};

TEST_F(ApartadosPedido, ALayawayMovesItsGoodsAndTakesItsAdvance)
{
    const int pv = apartado();
    ASSERT_TRUE(pedido(pv)) << lineas().toStdString();
    EXPECT_EQ(llamadas, (QStringList{QStringLiteral("TR +"), QStringLiteral("RC +")}));
    EXPECT_EQ(traslado(), (QList<QStringList>{{QStringLiteral("BT"), QStringLiteral("4"), QStringLiteral("40")},
                                              {QStringLiteral("B1"), QStringLiteral("-4"), QStringLiteral("-40")}}));
    EXPECT_EQ(filas(QStringLiteral("SELECT R.TOTAL, C.CODIGO, D.VALOR, F.FORMAPAGO, F.BCOID FROM RECIBO R JOIN DERECIBO D ON D.RECIBOID = R.RECIBOID "
                                   "JOIN CONCEPTO C ON C.CONCID = D.CONCID JOIN DERECIFP F ON F.RECIBOID = R.RECIBOID")),
              (QList<QStringList>{{QStringLiteral("50"), QStringLiteral("IA"), QStringLiteral("50"), QStringLiteral("EF"),
                                   QString::number(banco)}}));
    // reversed: the receipt and the transfer are taken back and deleted
    llamadas.clear();
    ASSERT_TRUE(pedido(pv, false)) << lineas().toStdString();
    EXPECT_EQ(llamadas, (QStringList{QStringLiteral("TR -"), QStringLiteral("RC -")}));
    EXPECT_TRUE(traslado().isEmpty());
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM RECIBO")).toInt(), 0);
    EXPECT_FALSE(asentado(pv));
}

TEST_F(ApartadosPedido, ACombosLayawayMovesItsComponentsAndATransferIsMadeOnce)
{
    const int combo = item(QStringLiteral("CB"), QStringLiteral("00.CB"));
    exec(QStringLiteral("UPDATE MATERIAL SET CODUNIDADID = ?, CODUNIDADMAYID = ? WHERE MATID = ?"), {unidad, unidad, combo});
    exec(QStringLiteral("INSERT INTO COMBOMAT (MATID, MATIDHIJO, CANTIDAD) VALUES (?, ?, 3)"), {combo, a});
    const int pv = doc(QStringLiteral("PV"), QStringLiteral("CO"));
    lin(pv, combo, 1, 10);
    exec(QStringLiteral("UPDATE KARDEX SET APARTADO = 'S', ANTICIPO = 0 WHERE KARDEXID = ?"), {pv});
    exec(QStringLiteral("INSERT INTO DEKARDEXFP (KARDEXID, FORMAPAGOID, VALOR) VALUES (?, ?, 10)"), {pv, forma});
    ASSERT_TRUE(pedido(pv)) << lineas().toStdString();
    // the components leave at the average cost; no advance, no receipt
    EXPECT_EQ(traslado(), (QList<QStringList>{{QStringLiteral("BT"), QStringLiteral("3"), QStringLiteral("30")},
                                              {QStringLiteral("B1"), QStringLiteral("-3"), QStringLiteral("-30")}}));
    EXPECT_EQ(llamadas, QStringList{QStringLiteral("TR +")});
    // without an advance the reversal deletes the transfer
    ASSERT_TRUE(pedido(pv, false)) << lineas().toStdString();
    EXPECT_TRUE(traslado().isEmpty());
    // a transfer of that number already there refuses the posting
    exec(QStringLiteral("INSERT INTO KARDEX (SUCID, CODCOMP, CODPREFIJO, NUMERO) SELECT SUCID, 'TR', CODPREFIJO, NUMERO FROM KARDEX "
                        "WHERE KARDEXID = ?"),
         {pv});
    dialogs::warnings().begin();
    EXPECT_FALSE(pedido(pv));
    EXPECT_EQ(dialogs::warnings().lines(), QStringList{QStringLiteral("Traslado de Apartado Ya Existe")});
    EXPECT_FALSE(asentado(pv));
}

TEST_F(ApartadosPedido, AFailureAfterTheQuantitiesLeavesNothing)
{
    const int ct = doc(QStringLiteral("CT"));
    const int lct = lin(ct, a, 5, 10);
    ASSERT_TRUE(f().AsentarCotizacion(QString::number(ct), true, false, false));
    const int pv = apartado();
    lineaDesde(pv, 2, lct, QStringLiteral("COTIZACIONID"));
    ASSERT_TRUE(f().RecalcularDocumento(QString::number(pv), false));
    struct Caso {
        const char* nombre;
        std::function<void()> preparar;
        QString texto;
    };
    const QList<Caso> casos = {
        {"the receipt engine refuses the advance", [this] { reciboAcepta = false; },
         QStringLiteral("No se Puede asentar Recibo para el anticipo")},
        {"the receipt engine is missing", [this] { GlobalC().Motores.AsentarReciboCaja = nullptr; },
         QStringLiteral("la rutina AsentarReciboCaja del módulo que lo asienta no está disponible")},
        {"an order on credit", [this, pv] { exec(QStringLiteral("UPDATE KARDEX SET FORMAPAGO = 'CR' WHERE KARDEXID = ?"), {pv}); },
         QStringLiteral("La Forma de pago del pedido debe ser CONTADO!!!")},
        {"a batch without stock to lay aside",
         [this, pv] {
             exec(QStringLiteral("UPDATE MATERIAL SET TIPSERIAL = 'L' WHERE MATID = ?"), {a});
             exec(QStringLiteral("UPDATE DEKARDEXSELF SET SERIALES = 'L1' WHERE DEKARDEXID IN (SELECT DEKARDEXID FROM DEKARDEX "
                                 "WHERE KARDEXID = ?)"),
                  {pv});
         },
         QStringLiteral("No es Posible Distribuir Lotes por Falta de Existencias")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        c.preparar();
        ASSERT_TRUE(f().RecalcularDocumento(QString::number(pv), false));
        const QStringList antes = foto();
        dialogs::warnings().begin();
        EXPECT_FALSE(pedido(pv));
        EXPECT_TRUE((lineas() + dialogs().dump()).contains(c.texto))
            << (lineas() + dialogs().dump()).toStdString();
        EXPECT_EQ(foto(), antes);
        EXPECT_EQ(tomado(lct), 0);
    }
}

} // namespace
