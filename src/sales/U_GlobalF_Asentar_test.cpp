#include "sales/PruebaVentas.h"
#include "sales/U_GlobalF_Asentar.h"


#include <QElapsedTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include "sales/U_SocketAsentar.h"

#include "support/QtHarness.h"
#include "support/QtPrint.h"
#include "support/TemplateDb.h"

#include "db/Error.h"
#include "dialogs/Warnings.h"
#include "net/HttpServer.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

class AsentarVentas : public PruebaVentas {
protected:
    void SetUp() override
    {
        PruebaVentas::SetUp();
        GlobalC().SucursalActual = 1;
        GlobalC().PeriodoActual = QStringLiteral("03");
        b1 = bodega(QStringLiteral("B1"));
    }
    int doc(const QString& codcomp, const QDate& fecha, bool asentado = false)
    {
        return documento(codcomp, QString::number(++numero_), fecha, asentado);
    }
    // A line with its cost (entries) and no priority of its own.
    int lin(int kardexid, int matid, double canmat, double costo = 0, int bodid = 0)
    {
        const int id = linea(kardexid, matid, bodid ? bodid : b1, canmat);
        exec(QStringLiteral("UPDATE DEKARDEX SET PRIORIDAD = NULL, PARCOSTO = ? WHERE DEKARDEXID = ?"), {costo, id});
        return id;
    }
    bool existencias(const QString& k, bool asentar, double costo, double cant, int matid, int mes, int bodid = 0)
    {
        return f().ActualizarExistencias(k, QStringLiteral("01X"), false, asentar, costo, cant, QStringLiteral("ART"), 1,
                                         bodid ? bodid : b1, matid, QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')));
    }
    double sal(int matid, const QString& columna)
    {
        return uno(QStringLiteral("SELECT ") + columna + QStringLiteral(" FROM SALMATERIAL WHERE MATID = ? AND BODID = ?"),
                   {matid, b1})
            .toDouble();
    }
    double suc(int matid, const QString& columna)
    {
        return uno(QStringLiteral("SELECT ") + columna + QStringLiteral(" FROM MATERIALSUC WHERE MATID = ? AND SUCID = 1"),
                   {matid})
            .toDouble();
    }
    // Every stock, cost and stamp column the engine writes, as text.
    QStringList foto(int matid)
    {
        QStringList r;
        for (const auto& t : {QStringLiteral("SELECT * FROM SALMATERIAL WHERE MATID = ? ORDER BY BODID"),
                              QStringLiteral("SELECT * FROM MATERIALSUC WHERE MATID = ?"),
                              QStringLiteral("SELECT D.DEKARDEXID, D.SALCAN, D.SALCOST, D.PARCOSTO, K.FECASENTAD, K.FECANULADO "
                                             "FROM DEKARDEX D JOIN KARDEX K ON K.KARDEXID = D.KARDEXID WHERE D.MATID = ? "
                                             "ORDER BY 1")})
            for (const QStringList& fila : filas(t, {matid}))
                r << fila.join(QLatin1Char('|'));
        return r;
    }
    static int auditoria(const QString& texto)
    {
        db::Query q(&DatosC().BDLog);
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM LogAudi WHERE DOCUMENTO CONTAINING :T"));
        q.setParam(QStringLiteral("T"), texto);
        q.open();
        const int n = q.field(0).asInteger();
        q.close();
        return n;
    }
    int b1 = 0;

private:
    int numero_ = 0;
};

TEST_F(AsentarVentas, StockBalancesMoveByKindMonthAndDirection)
{
    const int a = articulo(QStringLiteral("ART1"));
    // the first entry creates both rows
    EXPECT_FALSE(existencias(QStringLiteral("FC"), true, 500, 10, a, 3));
    EXPECT_EQ(sal(a, QStringLiteral("ENTCAN03")), 10);
    EXPECT_EQ(sal(a, QStringLiteral("ENTVAL03")), 500);
    EXPECT_EQ(sal(a, QStringLiteral("EXISTENC")), 10);
    EXPECT_EQ(suc(a, QStringLiteral("EXISTENC")), 10);
    // openings from March on; earlier months untouched
    EXPECT_EQ(sal(a, QStringLiteral("SANCAN03")), 0);
    EXPECT_EQ(sal(a, QStringLiteral("SANCAN04")), 10);
    EXPECT_EQ(sal(a, QStringLiteral("SANVAL12")), 500);
    EXPECT_EQ(sal(a, QStringLiteral("SANCAN02")), 0);

    // value adjustments of an inventory note touch only the value columns
    EXPECT_FALSE(existencias(QStringLiteral("NI"), true, 20, 0, a, 4));
    EXPECT_FALSE(existencias(QStringLiteral("NI"), true, -5, 0, a, 4));
    EXPECT_EQ(sal(a, QStringLiteral("ENTVAL04")), 20);
    EXPECT_EQ(sal(a, QStringLiteral("SALVAL04")), 5);
    EXPECT_EQ(sal(a, QStringLiteral("ENTCAN04")), 0);
    EXPECT_EQ(sal(a, QStringLiteral("SANVAL05")), 515);
    // a negative consumption is an entry of its month
    EXPECT_FALSE(existencias(QStringLiteral("CO"), true, 10, -1, a, 4));
    EXPECT_EQ(sal(a, QStringLiteral("ENTCAN04")), 1);
    EXPECT_EQ(suc(a, QStringLiteral("EXISTENC")), 11);

    // an issue in February leaves February's close (March's opening) negative: refused, period named
    dialogs::warnings().begin();
    EXPECT_TRUE(existencias(QStringLiteral("FV"), true, 50, 1, a, 2));
    EXPECT_EQ(dialogs::warnings().lines(),
              QStringList{QStringLiteral("Documento No. FV 01X: Se generaría Existencia Negativa en Artículo ART. Bodega B1. Periodo 02")});
    EXPECT_EQ(sal(a, QStringLiteral("SANCAN03")), 0);  // openings not written
    EXPECT_EQ(suc(a, QStringLiteral("EXISTENC")), 11);

    // an issue with no branch row inserts it with minus the quantity
    const int b = articulo(QStringLiteral("ART2"));
    exec(QStringLiteral("INSERT INTO SALMATERIAL (MATID, BODID, SUCID, ENTCAN00, EXISTENC) VALUES (?, ?, 1, 5, 5)"), {b, b1});
    for (int m = 1; m <= 12; ++m)
        exec(QStringLiteral("UPDATE SALMATERIAL SET SANCAN%1 = 5 WHERE MATID = ?").arg(m, 2, 10, QLatin1Char('0')), {b});
    EXPECT_FALSE(existencias(QStringLiteral("FV"), true, 30, 2, b, 6));
    EXPECT_EQ(suc(b, QStringLiteral("EXISTENC")), -2);
    EXPECT_EQ(sal(b, QStringLiteral("SANCAN07")), 3);
    EXPECT_EQ(sal(b, QStringLiteral("SANCAN01")), 5);
    // and the reversal restores every column it moved
    EXPECT_FALSE(existencias(QStringLiteral("FV"), false, 30, 2, b, 6));
    EXPECT_EQ(sal(b, QStringLiteral("SALCAN06")), 0);
    EXPECT_EQ(sal(b, QStringLiteral("SALVAL06")), 0);
    EXPECT_EQ(sal(b, QStringLiteral("EXISTENC")), 5);
    EXPECT_EQ(sal(b, QStringLiteral("SANCAN07")), 5);
    EXPECT_EQ(suc(b, QStringLiteral("EXISTENC")), 0);
}

TEST_F(AsentarVentas, AverageCostReplaysTheDayInPriorityOrder)
{
    const int a = articulo(QStringLiteral("ART1"));
    const QDate dia(2026, 3, 10);
    // the invoice has the lower id, the purchase the same day still comes first
    const int fv = doc(QStringLiteral("FV"), dia, true);
    const int lfv = lin(fv, a, 4);
    const int fc = doc(QStringLiteral("FC"), dia, true);
    lin(fc, a, 10, 1000);
    const int fv2 = doc(QStringLiteral("FV"), QDate(2026, 3, 11), true);
    const int lfv2 = lin(fv2, a, 6);
    const int fc0 = doc(QStringLiteral("FC"), QDate(2026, 1, 5), true);
    lin(fc0, a, 3, 100);  // 3 at 33.333...

    EXPECT_FALSE(f().RecalcularCostoPromedio(a, QDate(2026, 1, 1), 1, true, false));
    // 13 units worth 1100: four cost 338.46; the last six take the rest of the value
    EXPECT_DOUBLE_EQ(uno(QStringLiteral("SELECT PARCOSTO FROM DEKARDEX WHERE DEKARDEXID = ?"), {lfv}).toDouble(), 338.46);
    EXPECT_DOUBLE_EQ(uno(QStringLiteral("SELECT SALCAN FROM DEKARDEX WHERE DEKARDEXID = ?"), {lfv}).toDouble(), 9);
    EXPECT_DOUBLE_EQ(uno(QStringLiteral("SELECT PARCOSTO FROM DEKARDEX WHERE DEKARDEXID = ?"), {lfv2}).toDouble(), 1100 - 338.46 - 253.85);
    EXPECT_DOUBLE_EQ(f().SaldoCosteo.Cantidad, 3);
    EXPECT_NEAR(f().SaldoCosteo.Costo, 253.85, 1e-9);
    EXPECT_DOUBLE_EQ(f().SaldoCosteo.UltimoPromedio, 84.62);

    // an issue beyond the stock is refused naming the document, and the replay goes on
    const int fv3 = doc(QStringLiteral("FV"), QDate(2026, 3, 12), true);
    lin(fv3, a, 5);
    dialogs::warnings().begin();
    EXPECT_TRUE(f().RecalcularCostoPromedio(a, QDate(2026, 3, 12), 1, false, false));
    ASSERT_EQ(dialogs::warnings().lines().size(), 1);
    EXPECT_TRUE(dialogs::warnings().lines().first().contains(QStringLiteral("quedaría Existencia Negativa (-2)")));
}

// The posting reads the recent days of all of an invoice's items at once (the day before first, in
// groups of items); each item's replay must come out as with its own read of those days.
TEST_F(AsentarVentas, OneRecentDaysReadForAllItemsReplaysAsEachItemsOwnRead)
{
    const QDate dia(2026, 3, 20);
    auto movimiento = [&](const QString& k, const QDate& fecha, int matid, double cant, double costo, int sucid = 1,
                          bool asentado = true) {
        const int d = doc(k, fecha, asentado);
        if (sucid != 1)
            exec(QStringLiteral("UPDATE KARDEX SET SUCID = ? WHERE KARDEXID = ?"), {sucid, d});
        lin(d, matid, cant, costo);
        return d;
    };
    // 35 items (more than one group), seven histories over the days before the invoice
    std::vector<long long> items;
    for (int i = 0; i < 35; ++i) {
        const int a = articulo(QStringLiteral("R%1").arg(i));
        items.push_back(a);
        movimiento(QStringLiteral("FC"), QDate(2026, 3, 1), a, 100, 1000 + i);
        switch (i % 7) {
        case 0:  // moved the day before; sold again after the invoice
            movimiento(QStringLiteral("FC"), dia.addDays(-1), a, 5, 60);
            movimiento(QStringLiteral("FV"), dia.addDays(2), a, 3, 0);
            break;
        case 1:  // the day before only at another branch; two days before at this one
            movimiento(QStringLiteral("FV"), dia.addDays(-1), a, 3, 0, 2);
            movimiento(QStringLiteral("FC"), dia.addDays(-2), a, 7, 80);
            break;
        case 2:  // the day before only a kind without stock
            movimiento(QStringLiteral("PC"), dia.addDays(-1), a, 9, 0);
            movimiento(QStringLiteral("FV"), dia.addDays(-3), a, 4, 0);
            break;
        case 3:  // nothing lately
            break;
        case 4: {  // a purchase and a sale on the day before: the day ends with the stored priorities' last
            const int compra = movimiento(QStringLiteral("FC"), dia.addDays(-1), a, 2, 30);
            const int venta = movimiento(QStringLiteral("FV"), dia.addDays(-1), a, 6, 0);
            exec(QStringLiteral("UPDATE DEKARDEX SET PRIORIDAD = 8 WHERE KARDEXID = ?"), {compra});
            exec(QStringLiteral("UPDATE DEKARDEX SET PRIORIDAD = 1 WHERE KARDEXID = ?"), {venta});
            break;
        }
        case 5:  // a line on the invoice's own day before it
            movimiento(QStringLiteral("FV"), dia.addDays(-2), a, 1, 0);
            movimiento(QStringLiteral("FC"), dia, a, 8, 90);
            break;
        case 6: {  // unposted and annulled documents do not count
            movimiento(QStringLiteral("FC"), dia.addDays(-1), a, 50, 500, 1, false);
            const int anulada = movimiento(QStringLiteral("FV"), dia.addDays(-2), a, 2, 0);
            exec(QStringLiteral("UPDATE KARDEX SET FECANULADO = FECHA WHERE KARDEXID = ?"), {anulada});
            movimiento(QStringLiteral("FC"), dia.addDays(-3), a, 3, 45);
            break;
        }
        }
        // the history carries its balances, as posting leaves them
        ASSERT_FALSE(f().RecalcularCostoPromedio(a, QDate(2026, 1, 1), 1, true, false));
    }
    // the invoice, the first item on two lines
    const int fv = doc(QStringLiteral("FV"), dia, true);
    for (long long a : items)
        lin(fv, int(a), 1);
    lin(fv, int(items.front()), 2);

    auto replays = [&](bool juntos, bool saldos = true) {
        QStringList r;
        db::TransactionGuard t(bd(), GlobalC().TD1);
        const sales::asiento::MemoAjustes memo;
        std::optional<sales::asiento::LineasRecientesCosteo> recientes;
        if (juntos)
            recientes.emplace(items, dia, 1);
        std::vector<long long> orden = items;
        orden.push_back(items.front());
        for (long long a : orden) {
            if (!saldos) {
                r << foto(int(a));
                continue;
            }
            const bool rechazo = f().RecalcularCostoPromedio(a, dia, 1, false, false);
            const TGlobalF::Saldo& s = f().SaldoCosteo;
            r << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                     .arg(a)
                     .arg(rechazo)
                     .arg(s.Cantidad)
                     .arg(s.Costo)
                     .arg(s.CostoFiscal)
                     .arg(s.Promedio)
                     .arg(s.PromedioFiscal)
                     .arg(s.UltimoPromedio);
            r << foto(int(a));
        }
        t.rollback();
        return r;
    };
    const QStringList antes = replays(false, false);
    const QStringList propias = replays(false);
    EXPECT_EQ(replays(true), propias);
    // the replays wrote balances (each run was rolled back)
    QStringList escritas = propias;
    escritas.erase(std::remove_if(escritas.begin(), escritas.end(), [](const QString& t) { return !t.contains(QLatin1Char('|')); }),
                   escritas.end());
    EXPECT_NE(escritas, antes);
    EXPECT_EQ(replays(false, false), antes);
    // cost vouchers made up to the invoice's day: the replays start after it
    setSetting(QStringLiteral("GULTCOMPCOSTO1"), dia.toString(QStringLiteral("dd/MM/yyyy")));
    const QStringList trasCierre = replays(false);
    EXPECT_NE(trasCierre, propias);
    EXPECT_EQ(replays(true), trasCierre);
}

TEST_F(AsentarVentas, InvoicePostsReversesAndAnnulsThroughTheDispatch)
{
    const int a = articulo(QStringLiteral("ART1"));
    const int compra = doc(QStringLiteral("FC"), QDate(2026, 3, 1));
    lin(compra, a, 10, 1000);
    ASSERT_TRUE(GlobalC().Motores.AsentarVenta);
    ASSERT_TRUE(GlobalC().Motores.LimpiarAnidamientoNotaInv);
    ASSERT_EQ(f().AsentarKardex(QString::number(compra), true, false), TGlobalF::ResultadoKardex::Hecho);
    const QStringList antes = foto(a);

    const int fv = doc(QStringLiteral("FV"), QDate(2026, 3, 5));
    exec(QStringLiteral("UPDATE KARDEX SET FORMAPAGO = 'CO', TOTAL = 1190 WHERE KARDEXID = ?"), {fv});
    lin(fv, a, 4);
    const QString id = QString::number(fv);
    ASSERT_TRUE(GlobalC().Motores.AsentarVenta(id, true, false, false, false));
    EXPECT_FALSE(uno(QStringLiteral("SELECT FECASENTAD FROM KARDEX WHERE KARDEXID = ?"), {fv}).toString().isEmpty());
    EXPECT_EQ(suc(a, QStringLiteral("EXISTENC")), 6);
    EXPECT_EQ(suc(a, QStringLiteral("COSTO")), 100);
    EXPECT_EQ(sal(a, QStringLiteral("SALCAN03")), 4);
    EXPECT_EQ(sal(a, QStringLiteral("SALVAL03")), 400);
    EXPECT_EQ(auditoria(QStringLiteral("Asentar Venta No. 01 2")), 1);
    EXPECT_EQ(auditoria(QStringLiteral("Valor=1,190.00")), 1);

    // a second posting finds the claim taken and changes nothing
    dialogs::warnings().begin();
    const QStringList posteada = foto(a);
    EXPECT_FALSE(f().AsentarVenta(id, true, false, false, false));
    EXPECT_TRUE(dialogs::warnings().lines().contains(QStringLiteral("Documento No. FV012: Factura YA ASENTADA")));
    EXPECT_EQ(foto(a), posteada);

    // reversal by document id restores every column but the stored line balances of the invoice
    ASSERT_TRUE(GlobalC().AsentarDocumentoKardex(id, false));
    EXPECT_EQ(suc(a, QStringLiteral("EXISTENC")), 10);
    EXPECT_EQ(sal(a, QStringLiteral("SALCAN03")), 0);
    EXPECT_EQ(suc(a, QStringLiteral("COSTO")), 100);
    EXPECT_FALSE(f().AsentarVenta(id, false, false, false, false));
    EXPECT_TRUE(dialogs::warnings().lines().contains(QStringLiteral("Documento No. FV012: Factura YA REVERSADA!!!")));
    const QStringList sinFactura = [&]() {
        QStringList r;
        for (const QString& fila : foto(a))
            if (!fila.startsWith(QString::number(fv + 1) + QLatin1Char('|')))
                r << fila;
        return r;
    }();
    Q_UNUSED(sinFactura);
    EXPECT_EQ(foto(a).mid(0, 2), antes.mid(0, 2));

    // posted again then annulled: stock back, invoice emptied, its lines kept at 0, the annulment
    // third party as customer, stamped annulled
    const int anula = uno(QStringLiteral("SELECT TERID FROM TERCEROS WHERE NIT = 'ANULA'")).toInt();
    ASSERT_NE(anula, 0);
    ASSERT_TRUE(f().AsentarVenta(id, true, false, false, false));
    ASSERT_TRUE(f().AsentarVenta(id, false, false, true, false));
    EXPECT_EQ(suc(a, QStringLiteral("EXISTENC")), 10);
    EXPECT_EQ(uno(QStringLiteral("SELECT CLIENTE FROM KARDEX WHERE KARDEXID = ?"), {fv}).toInt(), anula);
    EXPECT_EQ(filas(QStringLiteral("SELECT CANMAT, PRECIOVTA FROM DEKARDEX WHERE KARDEXID = ?"), {fv}),
              (QList<QStringList>{{QStringLiteral("0"), QStringLiteral("0")}}));
    EXPECT_EQ(uno(QStringLiteral("SELECT TOTAL FROM KARDEX WHERE KARDEXID = ?"), {fv}).toDouble(), 0);
    EXPECT_FALSE(uno(QStringLiteral("SELECT FECANULADO FROM KARDEX WHERE KARDEXID = ?"), {fv}).toString().isEmpty());
    EXPECT_EQ(auditoria(QStringLiteral("Anular Venta No. 01 2")), 1);
}

TEST_F(AsentarVentas, AFailingStepRollsTheWholePostingBack)
{
    const int a = articulo(QStringLiteral("ART1"));
    const int compra = doc(QStringLiteral("FC"), QDate(2026, 3, 1));
    lin(compra, a, 3, 300);
    ASSERT_EQ(f().AsentarKardex(QString::number(compra), true, false), TGlobalF::ResultadoKardex::Hecho);

    // not enough stock: the replay refuses the line
    const int fv = doc(QStringLiteral("FV"), QDate(2026, 3, 5));
    exec(QStringLiteral("UPDATE KARDEX SET FORMAPAGO = 'CO' WHERE KARDEXID = ?"), {fv});
    lin(fv, a, 4);
    const QStringList antes = foto(a);
    dialogs::warnings().begin();
    EXPECT_FALSE(f().AsentarVenta(QString::number(fv), true, false, false, false));
    EXPECT_FALSE(dialogs::warnings().lines().isEmpty());
    EXPECT_EQ(foto(a), antes);

    // a later step missing its engine (the ledger voucher) also undoes stock and stamp
    exec(QStringLiteral("UPDATE DEKARDEX SET CANMAT = 1, CANLISTA = 1 WHERE KARDEXID = ?"), {fv});
    setSetting(QStringLiteral("GFACINTEGRAR"), QStringLiteral("S"));
    // the cash account is there, so the account checks pass and the voucher step is reached
    const QString caja = testsupport::insertar(QStringLiteral("PLANCUENTAS"), QStringLiteral("PUCID"),
                                               {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")}, {QStringLiteral("1105.05"), QStringLiteral("CAJA")});
    const QString banco = testsupport::insertar(QStringLiteral("BANCO"), QStringLiteral("BCOID"),
                                                {QStringLiteral("CODIGO"), QStringLiteral("PUCID")}, {QStringLiteral("01"), caja});
    exec(QStringLiteral("UPDATE KARDEX SET BCOID = ? WHERE KARDEXID = ?"), {banco, fv});
    f().ComprobanteVenta = nullptr;
    EXPECT_FALSE(f().AsentarVenta(QString::number(fv), true, false, false, false));
    EXPECT_EQ(foto(a), antes);
    // with a stand-in voucher that fails by a database error the text names the abort
    f().ComprobanteVenta = [](bool, bool, const QString&) -> bool {
        DatosC().BDActual.execute(QStringLiteral("INSERT INTO TABLA_QUE_NO_EXISTE VALUES (1)"));
        return true;
    };
    dialogs::warnings().begin();
    EXPECT_FALSE(f().AsentarVenta(QString::number(fv), true, false, false, false));
    ASSERT_FALSE(dialogs::warnings().lines().isEmpty());
    EXPECT_TRUE(dialogs::warnings().lines().join(QLatin1Char('/')).contains(QStringLiteral("Documento No. FV012: Aborta Transacción: ")))
        << dialogs::warnings().lines().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(foto(a).mid(0, 2), antes.mid(0, 2));
    // a stand-in that writes no voucher: the posting is not committed
    f().ComprobanteVenta = [](bool, bool, const QString&) { return true; };
    dialogs::warnings().begin();
    EXPECT_FALSE(f().AsentarVenta(QString::number(fv), true, false, false, false));
    EXPECT_EQ(dialogs::warnings().lines(),
              QStringList{QStringLiteral("Documento No. FV012: No se pudo asentar la Venta. Por favor intente más tarde.")});
    EXPECT_EQ(foto(a).mid(0, 2), antes.mid(0, 2));
    f().ComprobanteVenta = [](bool, bool, const QString&) {
        DatosC().BDActual.execute(QStringLiteral("INSERT INTO MOVI (SUCID, CODCOMP, CODPREFIJO, NUMERO) VALUES (1, 'FV', '01', '2')"));
        return true;
    };
    EXPECT_TRUE(f().AsentarVenta(QString::number(fv), true, false, false, false));
    EXPECT_EQ(suc(a, QStringLiteral("EXISTENC")), 2);
    // a run without a user got lines, never a dialog
    EXPECT_TRUE(dialogs().noMessages());
}

TEST_F(AsentarVentas, ItemsWithoutStockAndTheDirectCost)
{
    // "00." items: stamp only
    const int servicio = articulo(QStringLiteral("SERV"), QStringLiteral("N"), grupo(QStringLiteral("00.01")));
    const int fv = doc(QStringLiteral("FV"), QDate(2026, 3, 5));
    exec(QStringLiteral("UPDATE KARDEX SET FORMAPAGO = 'CO' WHERE KARDEXID = ?"), {fv});
    lin(fv, servicio, 2);
    EXPECT_TRUE(f().AsentarVenta(QString::number(fv), true, false, false, false));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM SALMATERIAL WHERE MATID = ?"), {servicio}).toInt(), 0);

    // GAVULTCOSTDIA: the latest movement takes the month-12 balance's average
    const int a = articulo(QStringLiteral("ART1"));
    const int compra = doc(QStringLiteral("FC"), QDate(2026, 3, 1));
    lin(compra, a, 3, 100);
    ASSERT_EQ(f().AsentarKardex(QString::number(compra), true, false), TGlobalF::ResultadoKardex::Hecho);
    setSetting(QStringLiteral("GAVULTCOSTDIA"), QStringLiteral("S"));
    const int fv2 = doc(QStringLiteral("FV"), QDate(2026, 3, 6));
    exec(QStringLiteral("UPDATE KARDEX SET FORMAPAGO = 'CO' WHERE KARDEXID = ?"), {fv2});
    const int l = lin(fv2, a, 1);
    EXPECT_TRUE(f().AsentarVenta(QString::number(fv2), true, false, false, false));
    EXPECT_DOUBLE_EQ(uno(QStringLiteral("SELECT PARCOSTO FROM DEKARDEX WHERE DEKARDEXID = ?"), {l}).toDouble(), 33.33);
    EXPECT_DOUBLE_EQ(uno(QStringLiteral("SELECT SALCOST FROM DEKARDEX WHERE DEKARDEXID = ?"), {l}).toDouble(), 66.67);
    EXPECT_DOUBLE_EQ(suc(a, QStringLiteral("COSTO")), 33.33);  // 66.666... / 2, the cost unrounded
}

TEST_F(AsentarVentas, ChecksBeforeTheTransactionRefuseWithoutWriting)
{
    const int a = articulo(QStringLiteral("ART1"));
    const int fv = doc(QStringLiteral("FV"), QDate(2026, 3, 5));
    exec(QStringLiteral("UPDATE KARDEX SET FORMAPAGO = 'CO', CLIENTE = 1 WHERE KARDEXID = ?"), {fv});
    const QString id = QString::number(fv);
    auto refusal = [&]() {
        dialogs::warnings().begin();
        EXPECT_FALSE(f().AsentarVenta(id, true, false, false, false));
        EXPECT_TRUE(uno(QStringLiteral("SELECT FECASENTAD FROM KARDEX WHERE KARDEXID = ?"), {fv}).toString().isEmpty());
        return dialogs::warnings().lines().join(QLatin1Char('/'));
    };
    EXPECT_EQ(refusal(), QStringLiteral("Documento No. FV 01 1: No se puede asentar, La Factura no tiene detalle!!!"));
    const int l = lin(fv, a, 1);
    exec(QStringLiteral("UPDATE TERCEROS SET INACTIVO = 'S' WHERE TERID = 1"));
    EXPECT_EQ(refusal(), QStringLiteral("Documento No. FV011: Cliente Inactivo. No se puede Facturar!!!"));
    exec(QStringLiteral("UPDATE TERCEROS SET INACTIVO = 'N' WHERE TERID = 1"));
    exec(QStringLiteral("UPDATE KARDEX SET PERIODO = '00' WHERE KARDEXID = ?"), {fv});
    EXPECT_EQ(refusal(), QStringLiteral("Documento No. FV 01 1: No puede asentar porque es del Periodo Inicial."));
    exec(QStringLiteral("UPDATE KARDEX SET PERIODO = '03' WHERE KARDEXID = ?"), {fv});
    // a line billed from a remission that is not posted
    const int rs = doc(QStringLiteral("RS"), QDate(2026, 3, 1));
    const int lrs = lin(rs, a, 1);
    exec(QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, REMISIONID) VALUES (?, ?)"), {l, lrs});
    EXPECT_EQ(refusal(), QStringLiteral("Remisión sin asentar!!! No se puede asentar factura."));
    exec(QStringLiteral("DELETE FROM DEKARDEXSELF WHERE DEKARDEXID = ?"), {l});
    // a period locked for invoicing ends the action silently, after its line
    GlobalC().BloqueoFacturacion = QStringLiteral("04");
    dialogs::warnings().begin();
    EXPECT_THROW(f().AsentarVenta(id, true, false, false, false), db::Abort);
    EXPECT_EQ(dialogs::warnings().lines(), QStringList{QStringLiteral("Documento No. FV011: El Periodo 03 esta bloqueado.")});
    GlobalC().BloqueoFacturacion = QStringLiteral("03");  // "03" locks only earlier periods
    EXPECT_FALSE(f().DocumentoAsentado(id));
    EXPECT_FALSE(f().DocumentoAsentado(QStringLiteral("999999")));
    const int fc = doc(QStringLiteral("FC"), QDate(2026, 3, 1));
    lin(fc, a, 5, 50);
    ASSERT_EQ(f().AsentarKardex(QString::number(fc), true, false), TGlobalF::ResultadoKardex::Hecho);
    dialogs::warnings().begin();
    EXPECT_TRUE(f().AsentarVenta(id, true, false, false, false)) << dialogs::warnings().lines().join(QLatin1Char('/')).toStdString();
    EXPECT_TRUE(f().DocumentoAsentado(id));
    EXPECT_TRUE(dialogs().noMessages());
}

TEST_F(AsentarVentas, TwoWorkstationsPostingOneInvoiceMoveTheStockOnce)
{
    const int a = articulo(QStringLiteral("ART1"));
    const int compra = doc(QStringLiteral("FC"), QDate(2026, 3, 1));
    lin(compra, a, 10, 1000);
    ASSERT_EQ(f().AsentarKardex(QString::number(compra), true, false), TGlobalF::ResultadoKardex::Hecho);
    const int fv = doc(QStringLiteral("FV"), QDate(2026, 3, 5));
    exec(QStringLiteral("UPDATE KARDEX SET FORMAPAGO = 'CO' WHERE KARDEXID = ?"), {fv});
    lin(fv, a, 4);
    const QString id = QString::number(fv);
    const db::TransactionDesc antes = GlobalC().TD1;
    GlobalC().TD1.waitOnLocks = false;
    GlobalC().TD1.lockTimeout = 0;

    // the other workstation holds the claim: this one gives up and writes nothing
    db::Database otra;
    otra.open(testsupport::FreshDatabases::params(companyPath()));
    otra.startTransaction(antes);
    ASSERT_EQ(otra.execute(QStringLiteral("UPDATE KARDEX SET FECASENTAD = CURRENT_TIMESTAMP WHERE KARDEXID = ? "
                                          "AND FECASENTAD IS NULL"),
                           {fv}),
              1);
    dialogs::warnings().begin();
    EXPECT_FALSE(f().AsentarVenta(id, true, false, false, false));
    EXPECT_TRUE(dialogs::warnings().lines().join(QLatin1Char('/')).contains(QStringLiteral("Aborta Transacción")));
    EXPECT_EQ(suc(a, QStringLiteral("EXISTENC")), 10);
    // once it has committed, the invoice is taken
    otra.commit(antes.id);
    otra.close();
    dialogs::warnings().begin();
    EXPECT_FALSE(f().AsentarVenta(id, true, false, false, false));
    EXPECT_EQ(dialogs::warnings().lines(), QStringList{QStringLiteral("Documento No. FV012: Factura YA ASENTADA")});
    EXPECT_EQ(suc(a, QStringLiteral("EXISTENC")), 10);
    GlobalC().TD1 = antes;
}

TEST_F(AsentarVentas, OriginQuantitiesAndTheCustomersLastSale)
{
    const int a = articulo(QStringLiteral("ART1"));
    const int compra = doc(QStringLiteral("FC"), QDate(2026, 3, 1));
    lin(compra, a, 10, 1000);
    ASSERT_EQ(f().AsentarKardex(QString::number(compra), true, false), TGlobalF::ResultadoKardex::Hecho);
    const int pedido = doc(QStringLiteral("PV"), QDate(2026, 3, 2));
    const int origen = lin(pedido, a, 3);
    const int fv = doc(QStringLiteral("FV"), QDate(2026, 3, 5));
    exec(QStringLiteral("UPDATE KARDEX SET FORMAPAGO = 'CO', CLIENTE = 1, TOTAL = 500 WHERE KARDEXID = ?"), {fv});
    const int l = lin(fv, a, 3);
    exec(QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, PEDIDOID) VALUES (?, ?)"), {l, origen});
    const QString id = QString::number(fv);
    auto servido = [&]() {
        return uno(QStringLiteral("SELECT REMTOTFAC FROM DEKARDEX WHERE DEKARDEXID = ?"), {origen}).toDouble();
    };
    // exactly the pending quantity: no warning
    ASSERT_TRUE(f().AsentarVenta(id, true, false, false, false));
    EXPECT_EQ(servido(), 3);
    EXPECT_EQ(uno(QStringLiteral("SELECT NROULTVEN FROM TERCEROS WHERE TERID = 1")).toString(), QStringLiteral("013"));
    EXPECT_EQ(uno(QStringLiteral("SELECT VRULTVEN FROM TERCEROS WHERE TERID = 1")).toDouble(), 500);
    ASSERT_TRUE(f().AsentarVenta(id, false, false, false, false));
    EXPECT_EQ(servido(), 0);
    // one unit more than ordered: refused with the largest quantity that fits, nothing kept
    exec(QStringLiteral("UPDATE DEKARDEX SET CANMAT = 4, CANLISTA = 4 WHERE DEKARDEXID = ?"), {l});
    dialogs::warnings().begin();
    EXPECT_FALSE(f().AsentarVenta(id, true, false, false, false));
    EXPECT_EQ(dialogs::warnings().lines(),
              QStringList{QStringLiteral("Documento No. FV013: La máxima cantidad del Artículo ART1 que puede referenciar "
                                         "del documento PV012 es 3.00")});
    EXPECT_EQ(servido(), 0);
}

TEST_F(AsentarVentas, ComboComponentsLeaveThroughAConsumption)
{
    setSetting(QStringLiteral("GGENCOASENTAR"), QStringLiteral("S"));
    const int combo = articulo(QStringLiteral("COMBO"), QStringLiteral("N"), grupo(QStringLiteral("00.CB")));
    const int a = articulo(QStringLiteral("A")), b = articulo(QStringLiteral("B"));
    const int compra = doc(QStringLiteral("FC"), QDate(2026, 3, 1));
    lin(compra, a, 6, 600);
    lin(compra, b, 5, 50);
    ASSERT_EQ(f().AsentarKardex(QString::number(compra), true, false), TGlobalF::ResultadoKardex::Hecho);
    const int fv = doc(QStringLiteral("FV"), QDate(2026, 3, 5));
    exec(QStringLiteral("UPDATE KARDEX SET FORMAPAGO = 'CO', NUMERO = '25' WHERE KARDEXID = ?"), {fv});
    const int l = lin(fv, combo, 2);
    exec(QStringLiteral("INSERT INTO DEKDXCOMBO (DEKARDEXID, MATID, CANTIDAD) VALUES (?, ?, 3)"), {l, a});
    exec(QStringLiteral("INSERT INTO DEKDXCOMBO (DEKARDEXID, MATID, CANTIDAD) VALUES (?, ?, 1)"), {l, b});
    const QString id = QString::number(fv);
    dialogs::warnings().begin();
    ASSERT_TRUE(f().AsentarVenta(id, true, false, false, false)) << dialogs::warnings().lines().join(QLatin1Char('/')).toStdString();
    const QList<QStringList> lineas = filas(
        QStringLiteral("SELECT M.CODIGO, D.CANMAT, D.PARCOSTO, K.NUMERO, K.OBSERV FROM DEKARDEX D JOIN KARDEX K ON K.KARDEXID = D.KARDEXID "
                       "JOIN MATERIAL M ON M.MATID = D.MATID WHERE K.CODCOMP = 'CO' AND K.FECASENTAD IS NOT NULL ORDER BY 1"));
    // the whole stock of A leaves with its whole value; B at its average
    EXPECT_EQ(lineas, (QList<QStringList>{
                          {QStringLiteral("A"), QStringLiteral("6"), QStringLiteral("600"), QStringLiteral("25"),
                           QStringLiteral("Consumo de la Factura de Venta 0125")},
                          {QStringLiteral("B"), QStringLiteral("2"), QStringLiteral("20"), QStringLiteral("25"),
                           QStringLiteral("Consumo de la Factura de Venta 0125")}}));
    EXPECT_EQ(suc(a, QStringLiteral("EXISTENC")), 0);
    EXPECT_EQ(suc(b, QStringLiteral("EXISTENC")), 3);
    // a reversal takes the consumption away with its stock effect
    ASSERT_TRUE(f().AsentarVenta(id, false, false, false, false));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CODCOMP = 'CO'")).toInt(), 0);
    EXPECT_EQ(suc(a, QStringLiteral("EXISTENC")), 6);
    EXPECT_EQ(suc(b, QStringLiteral("EXISTENC")), 5);
}

TEST_F(AsentarVentas, CrossingAdvancesWaitsForTheReceivablesEngine)
{
    const int a = articulo(QStringLiteral("ART1"));
    const int compra = doc(QStringLiteral("FC"), QDate(2026, 3, 1));
    lin(compra, a, 10, 1000);
    ASSERT_EQ(f().AsentarKardex(QString::number(compra), true, false), TGlobalF::ResultadoKardex::Hecho);
    const int fv = doc(QStringLiteral("FV"), QDate(2026, 3, 5));
    exec(QStringLiteral("UPDATE KARDEX SET FORMAPAGO = 'MU', CLIENTE = 1, TOTAL = 100, FPCONTADO = 100 WHERE KARDEXID = ?"), {fv});
    lin(fv, a, 1);
    // "CIA" comes with every company.
    const int forma = testsupport::valor(QStringLiteral("SELECT FORMAPAGOID FROM FORMAPAGO WHERE CODIGO = 'CIA'")).toInt();
    exec(QStringLiteral("INSERT INTO DEKARDEXFP (KARDEXID, FORMAPAGOID, VALOR) VALUES (?, ?, 100)"), {fv, forma});
    const QString id = QString::number(fv);
    const QStringList antes = foto(a);
    dialogs::warnings().begin();
    EXPECT_FALSE(f().AsentarVenta(id, true, false, false, false));
    EXPECT_EQ(dialogs::warnings().lines(), QStringList{QStringLiteral("Documento No. FV012: El Cliente no tiene suficientes anticipos.")});
    EXPECT_EQ(foto(a), antes);

    // with a stand-in for the receivables engine the crossing runs inside the posting, both ways
    QStringList llamadas;
    GlobalC().Motores.AsentarReciboCaja = [](const QString&, bool, bool, bool) { return true; };
    f().CruceFormasPago = [&](bool asentar, bool, const QString& k, const QString&, const QString& p, const QString& n) {
        llamadas << QStringLiteral("%1 %2 %3%4").arg(asentar ? QStringLiteral("cruza") : QStringLiteral("deshace"), k, p, n);
        return true;
    };
    EXPECT_TRUE(f().AsentarVenta(id, true, false, false, false));
    EXPECT_TRUE(f().AsentarVenta(id, false, false, false, false));
    EXPECT_EQ(llamadas, (QStringList{QStringLiteral("cruza %1 012").arg(id), QStringLiteral("deshace %1 012").arg(id)}));
    // a refused crossing undoes the posting
    f().CruceFormasPago = [](bool, bool, const QString&, const QString&, const QString&, const QString&) { return false; };
    EXPECT_FALSE(f().AsentarVenta(id, true, false, false, false));
    EXPECT_TRUE(uno(QStringLiteral("SELECT FECASENTAD FROM KARDEX WHERE KARDEXID = ?"), {fv}).toString().isEmpty());
    GlobalC().Motores.AsentarReciboCaja = nullptr;
}

TEST_F(AsentarVentas, ProvisionalNumberAndResolutionRange)
{
    const int a = articulo(QStringLiteral("ART1"));
    const int compra = doc(QStringLiteral("FC"), QDate(2026, 3, 1));
    lin(compra, a, 10, 1000);
    ASSERT_EQ(f().AsentarKardex(QString::number(compra), true, false), TGlobalF::ResultadoKardex::Hecho);
    exec(QStringLiteral("INSERT INTO CONSECUTIVO (SUCID, CODCOMP, CODPREFIJO, CONSECUTIVO) VALUES (1, 'FV', '01', '010')"));
    if (uno(QStringLiteral("SELECT COUNT(*) FROM PREFIJO WHERE CODPREFIJO = '01'")).toInt() == 0)
        exec(QStringLiteral("INSERT INTO PREFIJO (CODPREFIJO, DESPREFIJO) VALUES ('01', 'UNO')"));
    exec(QStringLiteral("UPDATE PREFIJO SET CHKALERTA = 'S', ALERTINICIAL = '1', ALERTFINAL = '11', FECHARESO_VEN = ? "
                        "WHERE CODPREFIJO = '01'"),
         {QDateTime(QDate(2026, 12, 31), QTime(0, 0))});
    setSetting(QStringLiteral("GACTCONSECIMP"), QStringLiteral("S"));
    auto factura = [&](const QString& numero) {
        const int fv = doc(QStringLiteral("FV"), QDate(2026, 3, 5));
        exec(QStringLiteral("UPDATE KARDEX SET FORMAPAGO = 'CO', NUMERO = ? WHERE KARDEXID = ?"), {numero, fv});
        lin(fv, a, 1);
        return fv;
    };
    // "*7" becomes 011, the provisional number is kept and named in the audit
    const int fv = factura(QStringLiteral("*7"));
    dialogs::warnings().begin();
    ASSERT_TRUE(f().AsentarVenta(QString::number(fv), true, false, false, false))
        << dialogs::warnings().lines().join(QLatin1Char('/')).toStdString() << dialogs().dump().toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT NUMERO FROM KARDEX WHERE KARDEXID = ?"), {fv}).toString(), QStringLiteral("011"));
    EXPECT_EQ(uno(QStringLiteral("SELECT NROCOMANDA FROM KARDEXSELF WHERE KARDEXID = ?"), {fv}).toString(), QStringLiteral("*7"));
    EXPECT_EQ(auditoria(QStringLiteral("Asentar Venta No. 01 *7")), 1);
    EXPECT_EQ(auditoria(QStringLiteral(" como 01011 Valor=")), 1);
    // the next one, 012, lies outside the resolution: refused, number and stock restored
    const int fuera = factura(QStringLiteral("*8"));
    dialogs::warnings().begin();
    EXPECT_FALSE(f().AsentarVenta(QString::number(fuera), true, false, false, false));
    EXPECT_EQ(dialogs::warnings().lines(),
              QStringList{QStringLiteral("No puede asentar la Factura, El numero de la factura esta fuera del rango de la Resolución")});
    EXPECT_EQ(uno(QStringLiteral("SELECT NUMERO FROM KARDEX WHERE KARDEXID = ?"), {fuera}).toString(), QStringLiteral("*8"));
    EXPECT_EQ(uno(QStringLiteral("SELECT CONSECUTIVO FROM CONSECUTIVO WHERE CODCOMP = 'FV' AND CODPREFIJO = '01'")).toString(),
              QStringLiteral("011"));
    EXPECT_EQ(suc(a, QStringLiteral("EXISTENC")), 9);
}

TEST_F(AsentarVentas, ABatchLeftNegativeByLaterDocumentsStopsTheLines)
{
    const int a = articulo(QStringLiteral("LOTE1"), QStringLiteral("L"));
    const int compra = doc(QStringLiteral("FC"), QDate(2026, 3, 1));
    const int lc = lin(compra, a, 5, 50);
    exec(QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, SERIALES) VALUES (?, 'L1')"), {lc});
    ASSERT_EQ(f().AsentarKardex(QString::number(compra), true, false), TGlobalF::ResultadoKardex::Hecho);
    // a later sale took 4 of the batch; reversing the purchase would leave it at -4
    const int fv = doc(QStringLiteral("FV"), QDate(2026, 3, 9));
    const int lv = lin(fv, a, 4);
    exec(QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, SERIALES) VALUES (?, 'L1')"), {lv});
    ASSERT_EQ(f().AsentarKardex(QString::number(fv), true, false), TGlobalF::ResultadoKardex::Hecho);
    dialogs::warnings().begin();
    EXPECT_EQ(f().AsentarKardex(QString::number(compra), false, false), TGlobalF::ResultadoKardex::Advertencias);
    EXPECT_TRUE(dialogs::warnings().lines().join(QLatin1Char('/')).contains(
        QStringLiteral("Documentos Posteriores Dejarian Saldo de Inventario Negativo en el Articulo LOTE1 ")));
}

} // namespace

namespace {

TEST_F(AsentarVentas, DynamicCombosConsumeTheComponentsChosenPerLine)
{
    setSetting(QStringLiteral("GGENCOASENTAR"), QStringLiteral("S"));
    setSetting(QStringLiteral("GMANCOMDIN"), QStringLiteral("S"));
    const int combo = articulo(QStringLiteral("COMBO"), QStringLiteral("N"), grupo(QStringLiteral("00.CB")));
    const int a = articulo(QStringLiteral("A")), b = articulo(QStringLiteral("B"));
    const int compra = doc(QStringLiteral("FC"), QDate(2026, 3, 1));
    lin(compra, a, 10, 1000);
    lin(compra, b, 10, 100);
    ASSERT_EQ(f().AsentarKardex(QString::number(compra), true, false), TGlobalF::ResultadoKardex::Hecho);
    const int fv = doc(QStringLiteral("FV"), QDate(2026, 3, 5));
    exec(QStringLiteral("UPDATE KARDEX SET FORMAPAGO = 'CO' WHERE KARDEXID = ?"), {fv});
    const int l = lin(fv, combo, 2);
    // the fixed components are not what a dynamic combo consumes
    exec(QStringLiteral("INSERT INTO DEKDXCOMBO (DEKARDEXID, MATID, CANTIDAD) VALUES (?, ?, 5)"), {l, a});
    exec(QStringLiteral("INSERT INTO COMBOKARDEX (DEKARDEXID, MATID, CANTIDAD) VALUES (?, ?, 3)"), {l, a});
    exec(QStringLiteral("INSERT INTO COMBOKARDEX (DEKARDEXID, MATID, CANTIDAD) VALUES (?, ?, 1)"), {l, b});
    const QString id = QString::number(fv);
    ASSERT_TRUE(f().AsentarVenta(id, true, false, false, false)) << dialogs::warnings().lines().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(filas(QStringLiteral("SELECT M.CODIGO, D.CANMAT, D.PARCOSTO FROM DEKARDEX D JOIN KARDEX K ON K.KARDEXID = D.KARDEXID "
                                   "JOIN MATERIAL M ON M.MATID = D.MATID WHERE K.CODCOMP = 'CO' ORDER BY 1")),
              (QList<QStringList>{{QStringLiteral("A"), QStringLiteral("6"), QStringLiteral("600")},
                                  {QStringLiteral("B"), QStringLiteral("2"), QStringLiteral("20")}}));
    EXPECT_EQ(suc(a, QStringLiteral("EXISTENC")), 4);
    EXPECT_EQ(suc(b, QStringLiteral("EXISTENC")), 8);
    // posted twice the consumption exists already: refused and rolled back
    exec(QStringLiteral("UPDATE KARDEX SET FECASENTAD = NULL WHERE KARDEXID = ?"), {fv});
    dialogs::warnings().begin();
    EXPECT_FALSE(f().AsentarVenta(id, true, false, false, false));
    EXPECT_TRUE(dialogs::warnings().lines().contains(QStringLiteral("Documento No. CO012: Ya Existe.")))
        << dialogs::warnings().lines().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(suc(a, QStringLiteral("EXISTENC")), 4);
    exec(QStringLiteral("UPDATE KARDEX SET FECASENTAD = '2026-03-05' WHERE KARDEXID = ?"), {fv});
    ASSERT_TRUE(f().AsentarVenta(id, false, false, false, false));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CODCOMP = 'CO'")).toInt(), 0);
    EXPECT_EQ(suc(a, QStringLiteral("EXISTENC")), 10);
    EXPECT_EQ(suc(b, QStringLiteral("EXISTENC")), 10);
}

} // namespace

namespace {

TEST_F(AsentarVentas, InventoryNoteLinesAreCompletedAndValuedBeforePosting)
{
    const int a = articulo(QStringLiteral("ART1"));
    exec(QStringLiteral("UPDATE MATERIAL SET FACTOR = 12 WHERE MATID = ?"), {a});
    const int b = articulo(QStringLiteral("ART2"));
    const int ni = doc(QStringLiteral("NI"), QDate(2026, 3, 5));
    const int mayor = lin(ni, a, 0), base = lin(ni, b, 0), sinPrecio = lin(ni, b, 0);
    exec(QStringLiteral("UPDATE DEKARDEX SET TIPUND = 'M', CANLISTA = 2, PRECIOVTA = 10.005, PRECIOLISTA = NULL, PRECIONETO = NULL "
                        "WHERE DEKARDEXID = ?"),
         {mayor});
    exec(QStringLiteral("UPDATE DEKARDEX SET TIPUND = 'D', CANLISTA = 3, PRECIOVTA = 4, AJUSTECOSTOFISCAL = 1 WHERE DEKARDEXID = ?"), {base});
    exec(QStringLiteral("UPDATE DEKARDEX SET TIPUND = 'D', CANLISTA = 1, PRECIOVTA = 0, PARCOSTO = 7.004 WHERE DEKARDEXID = ?"), {sinPrecio});
    ASSERT_TRUE(f().RecalcularNotaInv(QString::number(ni), false));
    EXPECT_EQ(filas(QStringLiteral("SELECT CANMAT, PARCOSTO, PARCVTA, PARCOSTOFISCAL, PRECIOLISTA, PRECIONETO FROM DEKARDEX "
                                   "WHERE KARDEXID = ? ORDER BY DEKARDEXID"),
                    {ni}),
              (QList<QStringList>{{QStringLiteral("24"), QStringLiteral("20.01"), QStringLiteral("20.01"), QStringLiteral("20.01"),
                                   QStringLiteral("10.005"), QStringLiteral("10.005")},
                                  {QStringLiteral("3"), QStringLiteral("12"), QStringLiteral("12"), QStringLiteral("13"),
                                   QStringLiteral("0"), QStringLiteral("0")},
                                  {QStringLiteral("1"), QStringLiteral("7"), QStringLiteral("7"), QStringLiteral("7"),
                                   QStringLiteral("0"), QStringLiteral("0")}}));
    EXPECT_EQ(uno(QStringLiteral("SELECT TOTAL FROM KARDEX WHERE KARDEXID = ?"), {ni}).toDouble(), 39.01);
    // an impairment note carries no fiscal cost but its adjustment
    exec(QStringLiteral("UPDATE KARDEX SET DETERIORO = 'T' WHERE KARDEXID = ?"), {ni});
    ASSERT_TRUE(f().RecalcularNotaInv(QString::number(ni), false));
    EXPECT_EQ(filas(QStringLiteral("SELECT PARCOSTOFISCAL FROM DEKARDEX WHERE KARDEXID = ? ORDER BY DEKARDEXID"), {ni}),
              (QList<QStringList>{{QStringLiteral("0")}, {QStringLiteral("1")}, {QStringLiteral("0")}}));
}

} // namespace


namespace {

TEST_F(AsentarVentas, PostingHandedToTheSocketServiceTakesItsExactAnswer)
{
    testsupport::qtApp();  // the service answers on this thread's event loop while the client waits
    const int fv = doc(QStringLiteral("FV"), QDate(2026, 3, 5));
    const QString id = QString::number(fv);
    net::HttpServer servicio;
    QStringList tokens;
    QByteArray respuesta = "OK";
    servicio.setHandler([&](const net::ServerRequest& r) {
        const QString token = QString::fromUtf8(r.path.mid(QByteArrayLiteral("/ASENTAR/").size()));
        tokens << token;
        // the service finds the pending row by its token and leaves the reason of a failure
        if (respuesta != "OK")
            exec(QStringLiteral("UPDATE SOCKETPROCESOS SET ESTADO = 'F', MENSAJE = 'sin existencias' WHERE TOKEN = ?"), {token});
        return net::ServerResponse{200, {}, respuesta};
    });
    ASSERT_TRUE(servicio.listen());
    setSetting(QStringLiteral("GASENVTAREM") + GlobalC().NombreUsuario, QStringLiteral("S"));
    setSetting(QStringLiteral("GIPSOCKETWEBLOCAL"), QStringLiteral("127.0.0.1"));
    setSetting(QStringLiteral("GPUERTOSOCKETWEB"), QString::number(servicio.port()));

    EXPECT_TRUE(f().AsentarVenta(id, true, false, false, true));
    ASSERT_EQ(tokens.size(), 1);
    EXPECT_TRUE(tokens[0].startsWith(QStringLiteral("ASS000001"))) << tokens[0].toStdString();
    EXPECT_EQ(filas(QStringLiteral("SELECT KARDEXID, ESTADO, TIPODOC, MODO, ANULAR, CALVAL FROM SOCKETPROCESOS WHERE TOKEN = ?"), {tokens[0]}),
              (QList<QStringList>{{id, QStringLiteral("I"), QStringLiteral("FV"), QStringLiteral("A"), QStringLiteral("N"),
                                   QStringLiteral("S")}}));
    // nothing was posted here: the service did it
    EXPECT_TRUE(uno(QStringLiteral("SELECT FECASENTAD FROM KARDEX WHERE KARDEXID = ?"), {fv}).toString().isEmpty());

    // anything but the exact "OK" is a refusal with the stored reason; two tokens never repeat
    for (const QByteArray& r : {QByteArrayLiteral("ERR-"), QByteArrayLiteral("OK."), QByteArrayLiteral("")}) {
        respuesta = r;
        dialogs::warnings().begin();
        EXPECT_FALSE(f().AsentarVenta(id, false, false, true, false)) << r.toStdString();
        EXPECT_EQ(dialogs::warnings().lines(),
                  QStringList{QStringLiteral("Documento No. FV: ") + QString::fromUtf8(r) + QStringLiteral("sin existencias")});
    }
    EXPECT_EQ(tokens.size(), 4);
    EXPECT_EQ(QSet<QString>(tokens.begin(), tokens.end()).size(), 4);
    EXPECT_EQ(uno(QStringLiteral("SELECT MIN(MODO) || MIN(ANULAR) FROM SOCKETPROCESOS WHERE TOKEN <> ?"), {tokens[0]}).toString(),
              QStringLiteral("RS"));

    // a service that does not answer in time: an empty answer, refused
    servicio.close();
    sales::TiempoSocketAsentarMs = 2000;
    dialogs::warnings().begin();
    EXPECT_FALSE(f().AsentarVenta(id, true, false, false, false));
    sales::TiempoSocketAsentarMs = 120000;

    // a service that takes the call and never answers: the user stops waiting in the waiting window
    const int mudo = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(mudo, 0);
    sockaddr_in dir{};
    dir.sin_family = AF_INET;
    dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t largo = sizeof dir;
    ASSERT_EQ(::bind(mudo, reinterpret_cast<sockaddr*>(&dir), sizeof dir), 0);
    ASSERT_EQ(::listen(mudo, 4), 0);
    ASSERT_EQ(::getsockname(mudo, reinterpret_cast<sockaddr*>(&dir), &largo), 0);
    setSetting(QStringLiteral("GPUERTOSOCKETWEB"), QString::number(ntohs(dir.sin_port)));
    dialogs().clear();
    dialogs().cancelProgressAt(0);
    QElapsedTimer reloj;
    reloj.start();
    EXPECT_FALSE(f().AsentarVenta(id, true, false, false, false));
    EXPECT_LT(reloj.elapsed(), 30000);
    ASSERT_EQ(dialogs().progresses().size(), 1u);
    EXPECT_EQ(dialogs().progresses().front()->caption, QStringLiteral("Asentar Venta"));
    EXPECT_EQ(dialogs().progresses().front()->message, QStringLiteral("ASENTANDO"));
    EXPECT_TRUE(dialogs().progresses().front()->finished);
    ::close(mudo);
}

} // namespace

namespace {

TEST_F(AsentarVentas, LinesAreRecalculatedFromListPriceDiscountsAndTaxes)
{
    const int a = articulo(QStringLiteral("ART1"));
    exec(QStringLiteral("UPDATE MATERIAL SET FACTOR = 12 WHERE MATID = ?"), {a});
    exec(QStringLiteral("INSERT INTO MATERIALSUC (MATID, SUCID, COSTO) VALUES (?, 1, 5)"), {a});
    const int sinSucursal = articulo(QStringLiteral("ART2"));
    const int fv = doc(QStringLiteral("FV"), QDate(2026, 3, 5));
    const int l = lin(fv, a, 2), quieta = lin(fv, sinSucursal, 1);
    exec(QStringLiteral("UPDATE DEKARDEX SET TIPUND = 'M', CANLISTA = 2, PRECIOLISTA = 100, DESCUENTO = 10, PORCIVA = 19, "
                        "PRECIOEXCENTO = NULL WHERE DEKARDEXID = ?"),
         {l});
    exec(QStringLiteral("UPDATE DEKARDEX SET PRECIOLISTA = 50, PRECIOBASE = 7, PORCIVA = 19 WHERE DEKARDEXID = ?"), {quieta});
    const QString id = QString::number(fv);
    const QString columnas = QStringLiteral("SELECT PRECIOVTA, PRECIOBASE, PRECIOIVA, PRECIONETO, PARCVTA, PARCOSTO, CANMAT "
                                            "FROM DEKARDEX WHERE DEKARDEXID = ?");
    ASSERT_TRUE(f().RecalcularDocumento(id, false));
    // 100 less 10 %: base 90, VAT 17.1; two of the larger unit of 12
    EXPECT_EQ(filas(columnas, {l}), (QList<QStringList>{{QStringLiteral("90"), QStringLiteral("90"), QStringLiteral("17.1"),
                                                          QStringLiteral("107.1"), QStringLiteral("214.2"), QStringLiteral("0"),
                                                          QStringLiteral("24")}}));
    // an item without its branch row keeps what it had
    EXPECT_EQ(uno(QStringLiteral("SELECT PRECIOBASE FROM DEKARDEX WHERE DEKARDEXID = ?"), {quieta}).toDouble(), 7);
    EXPECT_EQ(uno(QStringLiteral("SELECT VRBASE FROM KARDEX WHERE KARDEXID = ?"), {fv}).toDouble(), 180 + 7);

    // prices with VAT in: the base is what is left after the tax
    setSetting(QStringLiteral("GPREINCIVA"), QStringLiteral("S"));
    exec(QStringLiteral("UPDATE DEKARDEX SET PRECIOLISTA = 119, DESCUENTO = 0 WHERE DEKARDEXID = ?"), {l});
    ASSERT_TRUE(f().RecalcularDocumento(id, false));
    EXPECT_EQ(filas(columnas, {l}), (QList<QStringList>{{QStringLiteral("119"), QStringLiteral("100"), QStringLiteral("19"),
                                                          QStringLiteral("119"), QStringLiteral("238"), QStringLiteral("0"),
                                                          QStringLiteral("24")}}));
    // the posting's preparation leaves the lines of items with INC alone
    exec(QStringLiteral("UPDATE MATERIAL SET INC = 8 WHERE MATID = ?"), {a});
    exec(QStringLiteral("UPDATE DEKARDEX SET PRECIOLISTA = 238 WHERE DEKARDEXID = ?"), {l});
    ASSERT_TRUE(f().RecalcularDocumentoSinINC(id, false));
    EXPECT_EQ(uno(QStringLiteral("SELECT PRECIOVTA FROM DEKARDEX WHERE DEKARDEXID = ?"), {l}).toDouble(), 119);
}

} // namespace

namespace {

TEST_F(AsentarVentas, ABatchSharedWithALaterDocumentIsRebuiltWhenPosting)
{
    setSetting(QStringLiteral("GPRECIOSLOTE"), QStringLiteral("S"));
    const int lote = articulo(QStringLiteral("LOTE"), QStringLiteral("L"));
    const int compra = doc(QStringLiteral("FC"), QDate(2026, 3, 1));
    exec(QStringLiteral("UPDATE KARDEX SET CLIENTE = 1 WHERE KARDEXID = ?"), {compra});
    const int lc = linea(compra, lote, b1, 5, QStringLiteral("A"));
    exec(QStringLiteral("UPDATE DEKARDEX SET PRIORIDAD = NULL, PARCOSTO = 50 WHERE DEKARDEXID = ?"), {lc});
    // a later posted sale of the same batch
    const int venta = doc(QStringLiteral("FV"), QDate(2026, 3, 5), true);
    exec(QStringLiteral("UPDATE KARDEX SET CLIENTE = 1 WHERE KARDEXID = ?"), {venta});
    linea(venta, lote, b1, 2, QStringLiteral("A"));
    exec(QStringLiteral("INSERT INTO SERIAL (MATID, BODID, NROSERIAL, SALDO) VALUES (?, ?, 'A', 99)"), {lote, b1});
    ASSERT_EQ(f().AsentarKardex(QString::number(compra), true, false), TGlobalF::ResultadoKardex::Hecho);
    EXPECT_EQ(saldos(lote), QStringList{QStringLiteral("B1:A=3")});
}

} // namespace
