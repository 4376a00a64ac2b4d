#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/ServicesFixture.h"
#include "support/TemplateDb.h"
#include "support/TestDb.h"

#include "db/Error.h"
#include "dialogs/Warnings.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <functional>

using dialogs::Kind;

namespace {

const QDate kHoy(2026, 3, 10);

struct LineaGlobalCAsentar {
    QString cuenta;
    QString tipo;
    double valor;
    QVariant terid = {};
    QVariant cenid = {};
    QVariant actprod = {};
};

enum class Modo { Interactivo, Lote, Desatendido, DesatendidoInteractivo };

// A demo company with the working context of a login on 10/03/2026 (period "03"), and vouchers written
// with plain statements as the posting engines leave them.
class Asiento : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        connectCompany();
        loginAs(QStringLiteral("ADMIN"));
        TGlobalC& g = GlobalC();
        g.Terminal = QStringLiteral("PRUEBAS");
        g.AnoFiscal = kHoy.year();
        g.PeriodoActual = QStringLiteral("03");
        g.BloqueoContabilidad = QStringLiteral("00");
        g.FechaTerminal = [] { return kHoy; };
    }

public:
    // Used by the table of refusals below to build each case.
    using ServicesFixture::setSetting;

    db::Database& base() { return DatosC().BDActual; }

    qlonglong valor(const QString& sql, const QVariantList& valores = {})
    {
        db::Query q(&base());
        q.setSql(sql);
        const QStringList nombres = q.paramNames();
        for (int i = 0; i < nombres.size() && i < valores.size(); ++i)
            q.setParam(nombres[i], valores[i]);
        q.open();
        return q.eof() ? -1 : q.field(0).asInt64();
    }

    // The account's id; an account missing from the demo chart is created active.
    qlonglong cuenta(const QString& codigo, const QString& retTipo = QStringLiteral("N"))
    {
        const qlonglong id = valor(QStringLiteral("SELECT PUCID FROM PLANCUENTAS WHERE CODIGO = :C"), {codigo});
        if (id >= 0)
            return id;
        db::Query q(&base());
        q.setSql(QStringLiteral("INSERT INTO PLANCUENTAS (CODIGO, NOMBRE, MANEJATERC, TIPOC, INACTIVA, RETTIPO) "
                                "VALUES (:C, :C, \"N\", \"A\", \"N\", :R) RETURNING PUCID"));
        q.setParam(QStringLiteral("C"), codigo);
        q.setParam(QStringLiteral("R"), retTipo);
        q.execute();
        return q.field(0).asInt64();
    }

    qlonglong tercero(const QString& nit)
    {
        return valor(QStringLiteral("SELECT TERID FROM TERCEROS WHERE NIT = :N"), {nit});
    }

    QString comprobante(const std::vector<LineaGlobalCAsentar>& lineas, const QString& codcomp = QStringLiteral("CC"),
                        const QVariant& fecha = QDateTime(kHoy, QTime(9, 30)), const QString& periodo = QStringLiteral("03"),
                        const QString& numero = QStringLiteral("0001"))
    {
        db::Query q(&base());
        q.setSql(QStringLiteral("INSERT INTO MOVI (SUCID, CODCOMP, CODPREFIJO, NUMERO, FECHA, PERIODO, AREADID) "
                                "VALUES (1, :K, \"01\", :N, :F, :P, 1) RETURNING MOVID"));
        q.setParam(QStringLiteral("K"), codcomp);
        q.setParam(QStringLiteral("N"), numero);
        q.setParam(QStringLiteral("F"), fecha);
        q.setParam(QStringLiteral("P"), periodo);
        q.execute();
        const qlonglong movid = q.field(0).asInt64();
        for (const LineaGlobalCAsentar& l : lineas)
            base().execute(QStringLiteral("INSERT INTO DEMOVI (MOVID, PUCID, TIPOCD, VALORTRA, VALORTRANIIF, TERID, CENID, "
                                          "ACTPRODID) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                           {movid, cuenta(l.cuenta), l.tipo, l.valor, l.valor, l.terid, l.cenid, l.actprod});
        return QString::number(movid);
    }

    static std::vector<LineaGlobalCAsentar> cuadrado(double v = 100)
    {
        return {{QStringLiteral("110505.01"), QStringLiteral("D"), v}, {QStringLiteral("413595.01"), QStringLiteral("C"), v}};
    }

    QDateTime fecasent(const QString& movid)
    {
        db::Query q(&base());
        q.setSql(QStringLiteral("SELECT FECASENT FROM MOVI WHERE MOVID = :M"));
        q.setParam(QStringLiteral("M"), movid.toLongLong());
        q.open();
        return q.field(0).asDateTime();
    }

    QStringList auditoria()
    {
        db::Query q(&DatosC().BDLog);
        q.setSql(QStringLiteral("SELECT DOCUMENTO FROM LogAudi ORDER BY LOGAUDIID"));
        QStringList out;
        for (q.open(); !q.eof(); q.next())
            out << q.field(0).asString();
        return out;
    }

    QString archivo() { return dialogs::warnings().lines().join(QLatin1Char('\n')); }
};

TEST_F(Asiento, PostsAndReversesWithStampProgressAndAudit)
{
    const QString movid = comprobante(cuadrado(250));
    EXPECT_FALSE(GlobalC().ComprobanteAsentado(movid));

    ASSERT_TRUE(GlobalC().AsentarComprobante(movid, true, true));
    EXPECT_EQ(fecasent(movid), QDateTime(QDate::currentDate(), QTime(0, 0)));  // the server's date
    EXPECT_TRUE(GlobalC().ComprobanteAsentado(movid));
    EXPECT_EQ(valor(QStringLiteral("SELECT TOTDB FROM MOVI WHERE MOVID = :M"), {movid.toLongLong()}), 250);
    EXPECT_TRUE(dialogs().noMessages());
    const auto& p = dialogs().progresses();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0]->caption, QStringLiteral("Validando Comprobante..."));
    EXPECT_EQ(p[0]->maximum, 2);
    EXPECT_EQ(p[0]->position, 2);
    EXPECT_TRUE(p[0]->finished);
    EXPECT_EQ(p[1]->caption, QStringLiteral("Asentando Comprobante Fase 1 de 2..."));
    EXPECT_TRUE(p[1]->finished);

    ASSERT_TRUE(GlobalC().AsentarComprobante(movid, false, false));
    EXPECT_FALSE(fecasent(movid).isValid());
    EXPECT_FALSE(GlobalC().ComprobanteAsentado(movid));
    EXPECT_EQ(dialogs().progresses().size(), 2u);  // a batch call shows none

    EXPECT_EQ(auditoria(), QStringList({QStringLiteral("Asentar Comprobante No. CC 01 0001 SIN DOP  Suc.:01"),
                                        QStringLiteral("Reversar Comprobante No. CC 01 0001 SIN DOP  Suc.:01")}));
    EXPECT_FALSE(GlobalC().HayAdvertencias);
}

TEST_F(Asiento, UnbalancedVoucherReversesButDoesNotPost)
{
    std::vector<LineaGlobalCAsentar> lineas = cuadrado();
    lineas[1].valor = 99.98;
    const QString movid = comprobante(lineas);
    base().execute(QStringLiteral("UPDATE MOVI SET FECASENT = '2026-03-01' WHERE MOVID = ?"), {movid.toLongLong()});
    EXPECT_TRUE(GlobalC().AsentarComprobante(movid, false, false));
    EXPECT_FALSE(fecasent(movid).isValid());
    EXPECT_FALSE(GlobalC().AsentarComprobante(movid, true, false));
    EXPECT_FALSE(fecasent(movid).isValid());
}

TEST_F(Asiento, NegativeLinesChangeSideBeforeTheBalance)
{
    // A debit of -100 is a credit of 100: with it the voucher balances.
    const QString movid = comprobante({{QStringLiteral("110505.01"), QStringLiteral("D"), 100},
                                       {QStringLiteral("413595.01"), QStringLiteral("D"), -100}});
    ASSERT_TRUE(GlobalC().AsentarComprobante(movid, true, false));
    db::Query q(&base());
    q.setSql(QStringLiteral("SELECT D.TIPOCD, D.VALORTRA, D.VALORTRANIIF FROM DEMOVI D JOIN PLANCUENTAS P ON P.PUCID = D.PUCID "
                            "WHERE D.MOVID = :M AND P.CODIGO = '413595.01'"));
    q.setParam(QStringLiteral("M"), movid.toLongLong());
    q.open();
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("C"));
    EXPECT_EQ(q.field(1).asFloat(), 100.0);
    EXPECT_EQ(q.field(2).asFloat(), 100.0);
    q.close();
    EXPECT_EQ(valor(QStringLiteral("SELECT TOTDB FROM MOVI WHERE MOVID = :M"), {movid.toLongLong()}), 100);
    EXPECT_EQ(valor(QStringLiteral("SELECT TOTCR FROM MOVI WHERE MOVID = :M"), {movid.toLongLong()}), 100);
}

TEST_F(Asiento, MemorandumAccountsBalanceWithinOneCent)
{
    struct Caso {
        double deudora, acreedora;
        bool asienta;
    };
    // The other lines make up the difference, so only the memorandum test can refuse.
    const std::vector<Caso> casos = {{100, 99.99, true}, {100, 99.98, false}, {0.3, 0.1 + 0.2, true}, {100, 100.02, false}};
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(n);
        const double resto = c.deudora - c.acreedora;
        const QString movid = comprobante({{QStringLiteral("810505.01"), QStringLiteral("D"), c.deudora},
                                           {QStringLiteral("910505.01"), QStringLiteral("C"), c.acreedora},
                                           {QStringLiteral("110505.01"), QStringLiteral("D"), 50},
                                           {QStringLiteral("413595.01"), QStringLiteral("C"), 50 + resto}},
                                          QStringLiteral("CC"), QDateTime(kHoy, QTime(0, 0)), QStringLiteral("03"),
                                          QString::number(++n));
        dialogs().clear();
        EXPECT_EQ(GlobalC().AsentarComprobante(movid, true, true), c.asienta);
        EXPECT_EQ(fecasent(movid).isValid(), c.asienta);
        if (!c.asienta)
            EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Cuentas de orden desbalanceadas!!!")));
        else
            EXPECT_TRUE(dialogs().noMessages());
    }
}

TEST_F(Asiento, AuditDayMarkTellsAVoucherDatedBeforeToday)
{
    struct Caso {
        QDate fecha;
        QString texto;
    };
    const std::vector<Caso> casos = {
        {kHoy.addDays(-1), QStringLiteral("Asentar Comprobante No. CC 01 1 FEC:09/03/2026 DOP:10/03/2026 MOD: Contabilidad Suc.:01")},
        {kHoy, QStringLiteral("Asentar Comprobante No. CC 01 2 SIN DOP  Suc.:01")},
    };
    int n = 0;
    for (const Caso& c : casos) {
        const QString movid = comprobante(cuadrado(), QStringLiteral("CC"), QDateTime(c.fecha, QTime(0, 0)),
                                          QStringLiteral("03"), QString::number(++n));
        ASSERT_TRUE(GlobalC().AsentarComprobante(movid, true, false));
        EXPECT_EQ(auditoria().constLast(), c.texto);
    }
}

TEST_F(Asiento, WorkstationDateStampsWhenTheUserAsksForIt)
{
    const QString movid = comprobante(cuadrado());
    setSetting(QStringLiteral("GFECHATERMINALADMIN"), QStringLiteral("S"));
    ASSERT_TRUE(GlobalC().AsentarComprobante(movid, true, false));
    EXPECT_EQ(fecasent(movid), QDateTime(kHoy, QTime(0, 0)));

    setSetting(QStringLiteral("GFECHATERMINALADMIN"), QStringLiteral("N"));
    ASSERT_TRUE(GlobalC().AsentarComprobante(movid, false, false));
    ASSERT_TRUE(GlobalC().AsentarComprobante(movid, true, false));
    EXPECT_EQ(fecasent(movid), QDateTime(QDate::currentDate(), QTime(0, 0)));
}

TEST_F(Asiento, PostingInsideATransactionRolledBackChangesNothing)
{
    setSetting(QStringLiteral("GALERTAORIGENF"), QStringLiteral("S"));
    setSetting(QStringLiteral("GMONTO_ORIGENF"), QStringLiteral("1000000"));
    const QString movid = comprobante({{QStringLiteral("110505.01"), QStringLiteral("D"), 100},
                                       {QStringLiteral("413595.01"), QStringLiteral("D"), -100}});
    {
        db::TransactionGuard t(base(), GlobalC().TD1);
        ASSERT_TRUE(GlobalC().AsentarComprobante(movid, true, false));
        EXPECT_TRUE(GlobalC().ComprobanteAsentado(movid));
        t.rollback();
    }
    db::Query q(&base());
    q.setSql(QStringLiteral("SELECT M.FECASENT, M.FIRMADO, M.TOTDB, M.TOTCR, MIN(D.VALORTRA) FROM MOVI M "
                            "JOIN DEMOVI D ON D.MOVID = M.MOVID WHERE M.MOVID = :M GROUP BY 1, 2, 3, 4"));
    q.setParam(QStringLiteral("M"), movid.toLongLong());
    q.open();
    EXPECT_TRUE(q.field(0).isNull());
    EXPECT_TRUE(q.field(1).isNull());
    EXPECT_EQ(q.field(2).asFloat(), 0.0);
    EXPECT_EQ(q.field(3).asFloat(), 0.0);
    EXPECT_EQ(q.field(4).asFloat(), -100.0);
}

TEST_F(Asiento, SourceOfFundsMarksTheVoucher)
{
    setSetting(QStringLiteral("GALERTAORIGENF"), QStringLiteral("S"));
    setSetting(QStringLiteral("GMONTO_ORIGENF"), QStringLiteral("1000"));
    struct Caso {
        double caja;
        QString firmado;
    };
    int n = 0;
    for (const Caso& c : std::vector<Caso>{{999.99, QStringLiteral("NA")}, {1000, QStringLiteral("NO")}}) {
        dialogs().clear();
        const QString movid = comprobante(cuadrado(c.caja), QStringLiteral("CC"), QDateTime(kHoy, QTime(0, 0)),
                                          QStringLiteral("03"), QString::number(++n));
        // The warning shows in every mode and posting goes on.
        ASSERT_TRUE(GlobalC().AsentarComprobante(movid, true, false));
        db::Query q(&base());
        q.setSql(QStringLiteral("SELECT FIRMADO FROM MOVI WHERE MOVID = :M"));
        q.setParam(QStringLiteral("M"), movid.toLongLong());
        q.open();
        EXPECT_EQ(q.field(0).asString(), c.firmado);
        EXPECT_EQ(dialogs().texts(Kind::Warning).size(), c.firmado == QLatin1String("NO") ? 1 : 0);
    }
}

TEST_F(Asiento, UnbalancedInteractivePostingListsTheVoucher)
{
    const QString movid = comprobante({{QStringLiteral("110505.01"), QStringLiteral("D"), 1234567.89},
                                       {QStringLiteral("413595.01"), QStringLiteral("C"), 1000.5}});
    EXPECT_FALSE(GlobalC().AsentarComprobante(movid, true, true));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Documento DESBALANCEADO!!!")));
    EXPECT_TRUE(dialogs().shown(Kind::WarningsFile, QStringLiteral("advertencias.log")));
    EXPECT_EQ(dialogs::warnings().lines(),
              QStringList({QStringLiteral("Comprobante de contabilidad : CC010001"), QString(),
                           QStringLiteral("    CUENTA        | TIPO |          VALOR"),
                           QStringLiteral("--------------------------------------------"),
                           QStringLiteral("110505.01             D         1,234,567.89"),
                           QStringLiteral("413595.01             C             1,000.50")}));
    EXPECT_FALSE(fecasent(movid).isValid());
}

TEST_F(Asiento, OutdatedThirdPartiesStopThePostingWithTheWarningsFile)
{
    setSetting(QStringLiteral("GACTTERSARLAFT"), QStringLiteral("S"));
    const qlonglong viejo = tercero(QStringLiteral("79123456"));
    const qlonglong nuevo = tercero(QStringLiteral("900123456"));
    base().execute(QStringLiteral("UPDATE TERCEROS SET FECHACT = ? WHERE TERID = ?"), {QDateTime(kHoy.addDays(-366), QTime(0, 0)), viejo});
    base().execute(QStringLiteral("UPDATE TERCEROS SET FECHACT = ? WHERE TERID = ?"), {QDateTime(kHoy.addDays(-365), QTime(0, 0)), nuevo});
    const QString movid = comprobante({{QStringLiteral("130505.01"), QStringLiteral("D"), 100, viejo},
                                       {QStringLiteral("220505.01"), QStringLiteral("C"), 100, nuevo}});
    EXPECT_FALSE(GlobalC().AsentarComprobante(movid, true, true));
    EXPECT_EQ(dialogs::warnings().lines(), QStringList({QStringLiteral("SUCEDIERON LAS SIGUIENTES ADVERTENCIAS AL ASENTAR:"),
                                                        QStringLiteral("Actualizar Datos del Tercero 79123456")}));
    EXPECT_TRUE(dialogs().shown(Kind::WarningsFile, QStringLiteral("advertencias.log")));
    EXPECT_FALSE(fecasent(movid).isValid());

    // A third party up to date lets it through.
    base().execute(QStringLiteral("UPDATE TERCEROS SET FECHACT = ? WHERE TERID = ?"), {QDateTime(kHoy, QTime(0, 0)), viejo});
    EXPECT_TRUE(GlobalC().AsentarComprobante(movid, true, false));
}

TEST_F(Asiento, BudgetExcessAsksOnceAndNeedsAnAuthorisedUser)
{
    setSetting(QStringLiteral("GCTRLPRESUPUESTO"), QStringLiteral("S"));
    for (const char* codigo : {"510506.01", "513530.01"})
        base().execute(QStringLiteral("INSERT INTO PRESUPUESTO (PUCID, SUCID, CENID, PRDB03) VALUES (?, 1, 1, 100)"),
                       {cuenta(QLatin1String(codigo))});
    const QString movid = comprobante({{QStringLiteral("510506.01"), QStringLiteral("D"), 150, {}, 1},
                                       {QStringLiteral("513530.01"), QStringLiteral("D"), 150, {}, 1},
                                       {QStringLiteral("110505.01"), QStringLiteral("C"), 300, {}, 1}});
    const QString pregunta = QStringLiteral(" El valor de la Operación Supera el montó presupuestado para la cuenta \n\r"
                                            "Desea Autorizar la Operación ");

    // No: refused without another word; two accounts over budget, one question.
    dialogs().answerConfirm(false, pregunta);
    EXPECT_FALSE(GlobalC().AsentarComprobante(movid, true, true));
    EXPECT_TRUE(dialogs().noMessages());
    EXPECT_FALSE(fecasent(movid).isValid());

    // Yes, by a user without the right and no one to authorise: the whole action is abandoned.
    addUser(QStringLiteral("ANA"));
    loginAs(QStringLiteral("ANA"));
    dialogs().answerConfirm(true);
    EXPECT_THROW(GlobalC().AsentarComprobante(movid, true, true), db::Abort);
    EXPECT_FALSE(fecasent(movid).isValid());

    // A supervisor's authorisation lets it through, with the audit line.
    QStringList pedido;
    GlobalC().AutorizarOperacion = [&](const QString& a, const QString& b, const QString& c, const QString& d) {
        pedido = {a, b, c, d};
        return true;
    };
    dialogs().answerConfirm(true);
    EXPECT_TRUE(GlobalC().AsentarComprobante(movid, true, true));
    EXPECT_EQ(pedido, QStringList({QStringLiteral("Autorizar Configuración"), QStringLiteral("Contraseña"),
                                   QStringLiteral("T"), QStringLiteral("Autorizar el sobrepaso del monto de una Cuenta")}));
    EXPECT_TRUE(auditoria().contains(
        QStringLiteral("Autorización de sobrepasar tope de presupuesto para la cuenta  510506.01 Suc.:01")));
    EXPECT_EQ(dialogs().texts(Kind::Confirmation).size(), 3);
}

TEST_F(Asiento, BudgetCountsWhatPostedVouchersOfThePeriodSpent)
{
    setSetting(QStringLiteral("GCTRLPRESUPUESTO"), QStringLiteral("S"));
    base().execute(QStringLiteral("INSERT INTO PRESUPUESTO (PUCID, SUCID, CENID, PRDB03, PRCR03) VALUES (?, 1, 1, 130, 30)"),
                   {cuenta(QStringLiteral("510506.01"))});
    auto gasto = [&](double v, const QString& numero) {
        return comprobante({{QStringLiteral("510506.01"), QStringLiteral("D"), v, {}, 1},
                            {QStringLiteral("110505.01"), QStringLiteral("C"), v, {}, 1}},
                           QStringLiteral("CC"), QDateTime(kHoy, QTime(0, 0)), QStringLiteral("03"), numero);
    };
    const QString anterior = gasto(60, QStringLiteral("1"));
    const QString movid = gasto(40, QStringLiteral("2"));
    // 60 not yet posted + 40 stays within the budget of 100.
    EXPECT_TRUE(GlobalC().AsentarComprobante(movid, true, false));
    GlobalC().AsentarComprobante(movid, false, false);
    ASSERT_TRUE(GlobalC().AsentarComprobante(anterior, true, false));
    const QString tercero = gasto(40.01, QStringLiteral("3"));
    dialogs().answerConfirm(false);
    EXPECT_FALSE(GlobalC().AsentarComprobante(tercero, true, false));
    EXPECT_TRUE(GlobalC().AsentarComprobante(movid, true, false));  // exactly the budget
}

TEST_F(Asiento, BudgetCountsOnlyTheFiscalYear)
{
    setSetting(QStringLiteral("GCTRLPRESUPUESTO"), QStringLiteral("S"));
    base().execute(QStringLiteral("INSERT INTO PRESUPUESTO (PUCID, SUCID, CENID, PRDB03) VALUES (?, 1, 1, 100)"),
                   {cuenta(QStringLiteral("510506.01"))});
    auto gasto = [&](double v, const QDate& fecha, const QString& numero) {
        return comprobante({{QStringLiteral("510506.01"), QStringLiteral("D"), v, {}, 1},
                            {QStringLiteral("110505.01"), QStringLiteral("C"), v, {}, 1}},
                           QStringLiteral("CC"), QDateTime(fecha, QTime(0, 0)), QStringLiteral("03"), numero);
    };
    // March of last year spent 90 of another budget; it does not count against this year's 100.
    const QString pasado = gasto(90, kHoy.addYears(-1), QStringLiteral("1"));
    base().execute(QStringLiteral("UPDATE MOVI SET FECASENT = ? WHERE MOVID = ?"),
                   {QDateTime(kHoy.addYears(-1), QTime(0, 0)), pasado.toLongLong()});
    EXPECT_TRUE(GlobalC().AsentarComprobante(gasto(60, kHoy, QStringLiteral("2")), true, false));
    EXPECT_TRUE(dialogs().noMessages()) << dialogs().dump().toStdString();
    // This year's 60 does.
    dialogs().answerConfirm(false);
    EXPECT_FALSE(GlobalC().AsentarComprobante(gasto(40.01, kHoy, QStringLiteral("3")), true, false));
}

// Ledger money to the cent: lines an engine wrote with fractions of a cent are stored rounded when
// posted, so the books' debits and credits agree however many such vouchers there are.
TEST_F(Asiento, PostedLinesAreStoredToTheCent)
{
    struct Caso {
        double debito, credito;
        bool asienta;
    };
    const std::vector<Caso> casos = {
        {1.005, 1.01, true},      // 1.005 is 1.01
        {2.675, 2.68, true},      // stored as 2.67499999...
        {0.1 + 0.2, 0.3, true},
        {1.004, 1.01, false},
        {999.995, 1000, true},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(n);
        const QString movid = comprobante({{QStringLiteral("110505.01"), QStringLiteral("D"), c.debito},
                                           {QStringLiteral("413595.01"), QStringLiteral("C"), c.credito}},
                                          QStringLiteral("CC"), QDateTime(kHoy, QTime(9, 30)), QStringLiteral("03"),
                                          QString::number(++n));
        EXPECT_EQ(GlobalC().AsentarComprobante(movid, true, false), c.asienta);
    }
    // Every posted line is a whole number of cents and the posted lines balance exactly.
    db::Query q(&base());
    q.setSql(QStringLiteral("SELECT D.VALORTRA, D.VALORTRANIIF, D.TIPOCD FROM DEMOVI D JOIN MOVI M ON M.MOVID = D.MOVID "
                            "WHERE M.FECASENT IS NOT NULL"));
    long long neto = 0;
    int lineas = 0;
    for (q.open(); !q.eof(); q.next(), ++lineas) {
        const double v = q.field(0).asFloat();
        EXPECT_EQ(v, std::round(v * 100) / 100) << v;
        EXPECT_EQ(q.field(1).asFloat(), v);
        neto += std::llround(v * 100) * (q.field(2).asString() == QLatin1String("D") ? 1 : -1);
    }
    EXPECT_EQ(lineas, 8);
    EXPECT_EQ(neto, 0);
    double db = 0, cr = 0;
    q.close();
    q.reset();
    q.setSql(QStringLiteral("SELECT SUM(M.TOTDB), SUM(M.TOTCR) FROM MOVI M WHERE M.FECASENT IS NOT NULL"));
    q.open();
    db = q.field(0).asFloat();
    cr = q.field(1).asFloat();
    EXPECT_EQ(std::llround(db * 100), std::llround(cr * 100));
}

// Two workstations on one company database: embedded, and through the local server.
class DbAsientoConcurrente : public Asiento {
protected:
    void SetUp() override
    {
        CONTABLE_SKIP_WITHOUT_SERVER();
        Asiento::SetUp();
        if (testsupport::serverMode()) {
            // A server running under its own account must reach the copy.
            QFile::setPermissions(QFileInfo(companyPath()).path(), QFileDevice::Permissions(0x7777));
            QFile::setPermissions(companyPath(), QFileDevice::Permissions(0x6666));
            DatosC().BDActual.close();
            DatosC().BDActual.open(testsupport::connectionFor(companyPath()));
        }
    }
};

// Another workstation posts the voucher first: before this run reads it, or while it is checking it.
// The stamp and audit line stay the other's; this run refuses with the reason.
TEST_F(DbAsientoConcurrente, AVoucherIsPostedOnceWhenAnotherWorkstationGetsThereFirst)
{
    db::Database otra;
    otra.open(testsupport::connectionFor(companyPath()));
    const QDateTime suya(QDate(2026, 3, 9), QTime(0, 0));
    auto asentarDesdeLaOtra = [&](const QString& movid) {
        otra.execute(QStringLiteral("UPDATE MOVI SET FECASENT = ? WHERE MOVID = ?"), {suya, movid.toLongLong()});
    };
    const QString razon = QStringLiteral(" ya fue asentado por otro usuario");

    // Already posted when this run reads it.
    const QString antes = comprobante(cuadrado(), QStringLiteral("CC"), QDateTime(kHoy, QTime(9, 30)), QStringLiteral("03"),
                                      QStringLiteral("0001"));
    asentarDesdeLaOtra(antes);
    EXPECT_FALSE(GlobalC().AsentarComprobante(antes, true, false));
    EXPECT_EQ(fecasent(antes), suya);
    EXPECT_TRUE(archivo().contains(QStringLiteral("Advertencia en Documento CC 01 0001 El Comprobante CC 01 0001") + razon))
        << archivo().toStdString();

    // Posted by the other while this run is checking it (here, while asking for the budget excess).
    setSetting(QStringLiteral("GCTRLPRESUPUESTO"), QStringLiteral("S"));
    base().execute(QStringLiteral("INSERT INTO PRESUPUESTO (PUCID, SUCID, CENID, PRDB03) VALUES (?, 1, 1, 10)"),
                   {cuenta(QStringLiteral("510506.01"))});
    const QString durante = comprobante({{QStringLiteral("510506.01"), QStringLiteral("D"), 50, {}, 1},
                                         {QStringLiteral("110505.01"), QStringLiteral("C"), 50, {}, 1}},
                                        QStringLiteral("CC"), QDateTime(kHoy, QTime(9, 30)), QStringLiteral("03"),
                                        QStringLiteral("0002"));
    addUser(QStringLiteral("ANA"));
    loginAs(QStringLiteral("ANA"));
    GlobalC().AutorizarOperacion = [&](const QString&, const QString&, const QString&, const QString&) {
        asentarDesdeLaOtra(durante);
        return true;
    };
    dialogs().answerConfirm(true);
    EXPECT_FALSE(GlobalC().AsentarComprobante(durante, true, false));
    EXPECT_EQ(fecasent(durante), suya);
    EXPECT_TRUE(archivo().contains(QStringLiteral("El Comprobante CC 01 0002") + razon)) << archivo().toStdString();
    for (const QString& l : auditoria())
        EXPECT_FALSE(l.startsWith(QStringLiteral("Asentar Comprobante"))) << l.toStdString();
    otra.close();
}

// Every refusal: reported through its channel, the voucher's stamp left as it was.
struct Rechazo {
    const char* nombre;
    bool asentar;
    Modo modo;
    std::function<QString(Asiento&)> preparar;  // makes the voucher and its circumstances
    QString dialogo;                            // the warning shown, if any
    QString archivo;                            // the warnings file's text, if any
    QString desatendido;                        // the unattended text, if any
    bool marca = false;                         // the warnings-written flag afterwards
};

class RechazoAsiento : public Asiento, public ::testing::WithParamInterface<Rechazo> {};

const QDateTime kAsentadoAntes(QDate(2026, 3, 1), QTime(0, 0));

std::vector<Rechazo> rechazos()
{
    auto bloqueado = [](Asiento& a) {
        GlobalC().BloqueoContabilidad = QStringLiteral("03");
        return a.comprobante(Asiento::cuadrado(), QStringLiteral("CC"), QDateTime(QDate(2026, 2, 20), QTime(0, 0)),
                             QStringLiteral("02"));
    };
    const QString periodo = QStringLiteral("Periodo bloqueado. No puede asentar el comprobante!!!");
    auto inactiva = [](Asiento& a) {
        const QString movid = a.comprobante({{QStringLiteral("110505.01"), QStringLiteral("D"), 10},
                                             {QStringLiteral("111005.01"), QStringLiteral("D"), 10},
                                             {QStringLiteral("413595.01"), QStringLiteral("C"), 20}});
        DatosC().BDActual.execute(QStringLiteral("UPDATE PLANCUENTAS SET INACTIVA = 'S' WHERE CODIGO IN ('413595.01', '110505.01')"));
        return movid;
    };
    const QString inactivas = QStringLiteral("El Comprobante CC010001 tiene Cuentas Inactivas. \n110505.01\n413595.01\n");
    auto noAuxiliar = [](Asiento& a) {
        return a.comprobante({{QStringLiteral("110505.01"), QStringLiteral("D"), 10}, {QStringLiteral("1105"), QStringLiteral("C"), 10}});
    };
    auto descuadrado = [](Asiento& a) {
        return a.comprobante({{QStringLiteral("110505.01"), QStringLiteral("D"), 10}, {QStringLiteral("413595.01"), QStringLiteral("C"), 9.98}});
    };
    auto ordenDescuadrada = [](Asiento& a) {
        return a.comprobante({{QStringLiteral("810505.01"), QStringLiteral("D"), 10},
                              {QStringLiteral("910505.01"), QStringLiteral("C"), 9.98},
                              {QStringLiteral("413595.01"), QStringLiteral("C"), 0.02}});
    };
    auto prefijoArea = [](Asiento& a) {
        a.setSetting(QStringLiteral("GMANAREA"), QStringLiteral("S"));
        DatosC().BDActual.execute(QStringLiteral("UPDATE AREAD SET CODPREFIJO = ' 02,03 ' WHERE AREADID = 1"));
        return a.comprobante(Asiento::cuadrado());
    };
    auto actividad = [](Asiento& a) {
        a.setSetting(QStringLiteral("GCHKMANPRODABC"), QStringLiteral("S"));
        return a.comprobante({{QStringLiteral("730505.01"), QStringLiteral("D"), 10, {}, {}, 7},
                              {QStringLiteral("720505.01"), QStringLiteral("D"), 10},
                              {QStringLiteral("110505.01"), QStringLiteral("C"), 20}});
    };
    auto areaCuenta = [](Asiento& a) {
        a.setSetting(QStringLiteral("GMANAREA"), QStringLiteral("S"));
        DatosC().BDActual.execute(QStringLiteral("INSERT INTO AREAD (AREADID, CODAREAD, NOMAREAD) VALUES (2, 'VT', 'VENTAS')"));
        DatosC().BDActual.execute(QStringLiteral("INSERT INTO PLANCUENTASSELF (PUCID, AREADID) SELECT PUCID, 2 FROM PLANCUENTAS "
                                                 "WHERE CODIGO = '413595.01'"));
        return a.comprobante(Asiento::cuadrado());
    };
    auto retencion = [](Asiento& a) {
        // The company is in the simplified regime: it may not withhold at source.
        a.setSetting(QStringLiteral("GVALRETXTER"), QStringLiteral("S"));
        a.setSetting(QStringLiteral("GNITTEREMP"), QStringLiteral("900123456"));
        DatosC().BDActual.execute(QStringLiteral("INSERT INTO TERCEROSSELF (TERID, REGSIMPLIF) VALUES (?, 'S')"),
                                  {a.tercero(QStringLiteral("900123456"))});
        const qlonglong proveedor = a.tercero(QStringLiteral("79123456"));
        a.cuenta(QStringLiteral("236540.02"), QStringLiteral("R"));
        return a.comprobante({{QStringLiteral("513530.01"), QStringLiteral("D"), 100},
                              {QStringLiteral("236540.02"), QStringLiteral("C"), 2.5, proveedor},
                              {QStringLiteral("220505.01"), QStringLiteral("C"), 97.5, proveedor}},
                             QStringLiteral("FC"));
    };
    auto sinFecha = [](Asiento& a) {
        a.setSetting(QStringLiteral("GMODTRANS"), QStringLiteral("S"));
        return a.comprobante(Asiento::cuadrado(), QStringLiteral("CC"), QVariant());
    };
    auto otroAno = [](Asiento& a) {
        return a.comprobante(Asiento::cuadrado(), QStringLiteral("CC"), QDateTime(QDate(2025, 3, 5), QTime(0, 0)));
    };
    const QString marca = QStringLiteral("Advertencia en Documento CC 01 0001");

    return {
        {"PeriodoBloqueadoAsentar", true, Modo::Interactivo, bloqueado, periodo, {}, {}},
        {"PeriodoBloqueadoReversarEnLote", false, Modo::Lote, bloqueado, periodo, {}, {}},
        {"PeriodoBloqueadoDesatendido", true, Modo::Desatendido, bloqueado, {}, {}, periodo},
        {"OtroAnoFiscalEnLote", true, Modo::Lote, otroAno, QStringLiteral("Fecha no corresponde al Año Fiscal de la Empresa!!!"), {}, {}},
        {"SinFechaFueraDelAno", true, Modo::Lote, sinFecha, {}, marca + QStringLiteral(" Fecha no Corresponde al Año Fiscal de la Empresa"), {}, true},
        {"SinFechaDesatendido", true, Modo::Desatendido, sinFecha, {}, {}, QStringLiteral("Fecha no Corresponde al Año Fiscal de la Empresa"), true},
        {"InactivaAsentar", true, Modo::Interactivo, inactiva, inactivas + QStringLiteral(" No se puede Asentar"), {}, {}},
        {"InactivaReversarLoteDesatendido", false, Modo::Desatendido, inactiva, {}, inactivas + QStringLiteral(" No se puede Reversar"), {}, true},
        {"InactivaInteractivoDesatendido", true, Modo::DesatendidoInteractivo, inactiva, {}, {}, inactivas + QStringLiteral(" No se puede Asentar")},
        {"NoAuxiliar", true, Modo::Interactivo, noAuxiliar, QStringLiteral(" La Cuenta 1105 No es Auxiliar"), {}, {}},
        {"NoAuxiliarEnLote", true, Modo::Lote, noAuxiliar, {}, marca + QStringLiteral(" La Cuenta 1105 No es Auxiliar"), {}, true},
        {"NoAuxiliarDesatendido", true, Modo::Desatendido, noAuxiliar, {}, {}, QStringLiteral(" La Cuenta 1105 No es Auxiliar"), true},
        {"DescuadradoEnLote", true, Modo::Lote, descuadrado, {}, QStringLiteral("Documento DESBALANCEADO!!!CC 01 0001"), {}, true},
        {"DescuadradoDesatendido", true, Modo::Desatendido, descuadrado, {}, {}, QStringLiteral("Documento DESBALANCEADO!!!"), true},
        {"OrdenDescuadradaEnLote", true, Modo::Lote, ordenDescuadrada, {}, QStringLiteral("Documento con cuentas de orden DESBALANCEADO!!!CC 01 0001"), {}, true},
        {"PrefijoDelArea", true, Modo::Interactivo, prefijoArea, QStringLiteral("Prefijo No permitido para el Area Administrativa"), {}, {}},
        {"PrefijoDelAreaLoteDesatendido", true, Modo::Desatendido, prefijoArea, {}, marca + QStringLiteral(" Prefijo No permitido para el Area Administrativa"), {}, true},
        {"ActividadDeProduccion", true, Modo::Interactivo, actividad, QStringLiteral("Debe Insertar Actividad en el Detalle del Documento de la Cuenta 720505.01"), {}, {}},
        {"ActividadDeProduccionEnLote", true, Modo::Lote, actividad, {}, marca + QStringLiteral(" Debe Insertar Actividad en el Detalle del Documento de la Cuenta 720505.01"), {}, true},
        {"AreaDeLaCuenta", true, Modo::Interactivo, areaCuenta, QStringLiteral("El Area Administrativa 00 no se permite para la Cuenta 413595.01"), {}, {}},
        {"AreaDeLaCuentaLoteDesatendido", true, Modo::Desatendido, areaCuenta, {}, marca + QStringLiteral("El Area Administrativa 00 no está permitida para la Cuenta 413595.01"), {}, true},
        {"RetencionEmpresaSimplificada", true, Modo::Interactivo, retencion, QStringLiteral(" Empresa Regimen Simplificado, No puede Aplicar Retención en la Fuente !!!"), {}, {}},
        {"RetencionEnLote", true, Modo::Lote, retencion, {}, QStringLiteral("En Documento FC 01 0001 Empresa Regimen Simplificado, No puede Aplicar Retención en la Fuente !!!"), {}, true},
    };
}

TEST_P(RechazoAsiento, LeavesTheStampAsItWas)
{
    const Rechazo& c = GetParam();
    const QString movid = c.preparar(*this);
    if (!c.asentar)
        base().execute(QStringLiteral("UPDATE MOVI SET FECASENT = ? WHERE MOVID = ?"), {kAsentadoAntes, movid.toLongLong()});
    TGlobalC& g = GlobalC();
    g.ModoDesatendido = c.modo == Modo::Desatendido || c.modo == Modo::DesatendidoInteractivo;
    const bool interactivo = c.modo == Modo::Interactivo || c.modo == Modo::DesatendidoInteractivo;

    EXPECT_FALSE(g.AsentarComprobante(movid, c.asentar, interactivo));

    EXPECT_EQ(fecasent(movid), c.asentar ? QDateTime() : kAsentadoAntes);
    EXPECT_EQ(dialogs().texts(Kind::Warning), c.dialogo.isEmpty() ? QStringList() : QStringList{c.dialogo});
    EXPECT_EQ(archivo(), c.archivo);
    EXPECT_EQ(g.MensajesDesatendido, c.desatendido);
    EXPECT_EQ(g.HayAdvertencias, c.marca);
    for (const auto& p : dialogs().progresses())
        EXPECT_TRUE(p->finished);
    EXPECT_TRUE(auditoria().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Casos, RechazoAsiento, ::testing::ValuesIn(rechazos()),
                         [](const ::testing::TestParamInfo<Rechazo>& i) { return std::string(i.param.nombre); });

// ActualizarSaldoCuenta keeps one row per branch, area, centre, third party and account.
class SaldoCuenta : public Asiento {
protected:
    std::vector<double> fila(int terid)
    {
        QString sql = QStringLiteral("SELECT ");
        for (const char* p : {"SALAN", "TOTDB", "TOTCR"})
            for (int n = 0; n <= 13; ++n)
                sql += QStringLiteral("%1%2, ").arg(QLatin1String(p)).arg(n, 2, 10, QLatin1Char('0'));
        sql.chop(2);
        db::Query q(&base());
        q.setSql(sql + QStringLiteral(" FROM SALCUENTAS WHERE SUCID = 1 AND AREADID = 1 AND CENID = 1 AND TERID = :T"));
        q.setParam(QStringLiteral("T"), terid);
        q.open();
        std::vector<double> v;
        if (q.eof())
            return v;
        for (int i = 0; i < 42; ++i)
            v.push_back(q.field(i).asFloat());
        return v;
    }
};

TEST_F(SaldoCuenta, AddsToTheColumnAndCarriesTheOpeningBalances)
{
    TGlobalC& g = GlobalC();
    const QString puc = QString::number(cuenta(QStringLiteral("110505.01")));
    const QString u = QStringLiteral("1");
    g.ActualizarSaldoCuenta(u, u, true, QStringLiteral("100"), QStringLiteral("TOTDB03"), QStringLiteral("03"), puc, u, u);
    g.ActualizarSaldoCuenta(u, u, false, QStringLiteral("30"), QStringLiteral("totcr01"), QStringLiteral("01"), puc, u, u);
    g.ActualizarSaldoCuenta(u, u, true, QStringLiteral("12.5"), QStringLiteral("TOTCR01"), QStringLiteral("01"), puc, u, u);
    g.ActualizarSaldoCuenta(u, u, true, QStringLiteral("50"), QStringLiteral("TOTDB13"), QStringLiteral("13"), puc, u, u);
    g.ActualizarSaldoCuenta(u, u, true, QStringLiteral("7"), QStringLiteral("TOTDB00"), QStringLiteral("00"), puc, u, u);

    std::vector<double> esperado(42, 0.0);
    // SALAN00..13, TOTDB00..13, TOTCR00..13
    esperado[14 + 0] = 7;
    esperado[14 + 3] = 100;
    esperado[14 + 13] = 50;
    esperado[28 + 1] = -17.5;
    for (int n = 1; n <= 13; ++n)
        esperado[n] = 7 + (n >= 2 ? 17.5 : 0) + (n >= 4 ? 100 : 0);
    EXPECT_EQ(fila(1), esperado);

    // Another third party is another row; an empty account does nothing.
    g.ActualizarSaldoCuenta(u, u, true, QStringLiteral("5"), QStringLiteral("TOTDB12"), QStringLiteral("12"), puc,
                            QStringLiteral("2"), u);
    EXPECT_EQ(fila(2)[13], 5.0);
    EXPECT_EQ(fila(1), esperado);
    g.ActualizarSaldoCuenta(u, u, true, QStringLiteral("5"), QStringLiteral("TOTDB12"), QStringLiteral("12"), QString(), u, u);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM SALCUENTAS")), 2);

    for (const char* mala : {"TOTDB14", "SALAN01", "TOTDB1", "TOTDB01; DELETE FROM SALCUENTAS", ""})
        EXPECT_THROW(g.ActualizarSaldoCuenta(u, u, true, QStringLiteral("1"), QLatin1String(mala), QString(), puc, u, u),
                     db::Error)
            << mala;
}

} // namespace
