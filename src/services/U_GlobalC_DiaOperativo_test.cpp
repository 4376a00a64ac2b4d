#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/ServicesFixture.h"

#include "db/Error.h"

using dialogs::Kind;

namespace {

QDateTime diaGlobalCDiaOperativo(int d, int m = 3)
{
    return QDate(2026, m, d).startOfDay();
}

void insertar(const QString& sql, const QVariantList& valores)
{
    DatosC().BDActual.execute(sql, valores);
}

int numero = 0;

void voucher(const QDateTime& fecha, bool asentado)
{
    insertar(QStringLiteral("INSERT INTO MOVI (SUCID, CODCOMP, CODPREFIJO, NUMERO, FECHA, FECASENT, PERIODO) "
                            "VALUES (1, \"CC\", \"01\", ?, ?, ?, \"03\")"),
             {QString::number(++numero), fecha, asentado ? QVariant(fecha) : QVariant()});
}

void kardexGlobalCDiaOperativo(const QString& codcomp, const QDateTime& fecha, bool asentado)
{
    insertar(QStringLiteral("INSERT INTO KARDEX (SUCID, CODCOMP, CODPREFIJO, NUMERO, FECHA, FECASENTAD) "
                            "VALUES (1, ?, \"01\", ?, ?, ?)"),
             {codcomp, QString::number(++numero), fecha, asentado ? QVariant(fecha) : QVariant()});
}

} // namespace

class DiaOperativo : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        connectCompany();
        addUser(QStringLiteral("OPERADOR"));
        loginAs(QStringLiteral("OPERADOR"));
    }
};

TEST_F(DiaOperativo, ModuleWithoutDocumentsRefusesEveryDateUnlessTheUserMaySkipTheCheck)
{
    TGlobalC& g = GlobalC();
    const QStringList modulos = {"F", "I", "D", "R", "DT", "RT", "CGR", "CGM", "CGF", "H", "P", "CO", "PT", "CONT"};
    voucher(diaGlobalCDiaOperativo(10), false);  // an unposted voucher does not set the ledger's day
    for (const QString& m : modulos) {
        EXPECT_FALSE(g.ValidarDiaOperativo(m, QDate(2026, 3, 10))) << m.toStdString();
        EXPECT_FALSE(g.ValidarDiaOperativo(m, QDate(2030, 1, 1))) << m.toStdString();
    }

    insertar(QStringLiteral("UPDATE OR INSERT INTO OPERACION (CODIGO, DESCRIPCION) VALUES (?, ?) MATCHING (CODIGO)"),
             {QStringLiteral("XG5"), QStringLiteral("PRUEBA SILENCIOSA")});
    addUser(QStringLiteral("PRUEBAS"), QString(), {QStringLiteral("XG5")});
    loginAs(QStringLiteral("PRUEBAS"));
    for (const QString& m : modulos)
        EXPECT_TRUE(g.ValidarDiaOperativo(m, QDate(2000, 1, 1))) << m.toStdString();
    EXPECT_TRUE(dialogs().noMessages());
}

TEST_F(DiaOperativo, LaterDayNeedsTwoYesAnswersAndIsRefusedUnattended)
{
    TGlobalC& g = GlobalC();
    voucher(diaGlobalCDiaOperativo(10), true);
    voucher(diaGlobalCDiaOperativo(12), false);

    EXPECT_FALSE(g.ValidarDiaOperativo(QStringLiteral("CONT"), QDate(2026, 3, 9)));
    EXPECT_TRUE(g.ValidarDiaOperativo(QStringLiteral("CONT"), QDate(2026, 3, 10)));
    EXPECT_TRUE(dialogs().noMessages());

    struct Caso {
        std::vector<bool> respuestas;
        bool resultado;
    };
    const Caso casos[] = {{{true, true}, true}, {{true, false}, false}, {{false}, false}};
    for (const Caso& c : casos) {
        dialogs().clear();
        for (bool r : c.respuestas)
            dialogs().answerConfirm(r);
        EXPECT_EQ(g.ValidarDiaOperativo(QStringLiteral("CONT"), QDate(2026, 3, 11)), c.resultado);
        dialogs().verifyAllAnswered();
        const QStringList preguntas = dialogs().texts(Kind::Confirmation);
        ASSERT_EQ(preguntas.size(), int(c.respuestas.size()));
        EXPECT_EQ(preguntas[0], QStringLiteral("Día Operativo Actual: 10/03/2026.\nDesea cambiar a día Operativo:11/03/2026"));
        if (preguntas.size() > 1) {
            EXPECT_EQ(preguntas[1], QStringLiteral("Confirme que desea cambiar día Operativo a 11/03/2026"));
        }
    }

    dialogs().clear();
    g.ModoDesatendido = true;
    EXPECT_FALSE(g.ValidarDiaOperativo(QStringLiteral("CONT"), QDate(2026, 3, 11)));
    EXPECT_TRUE(g.ValidarDiaOperativo(QStringLiteral("CONT"), QDate(2026, 3, 10)));
    g.ModoDesatendido = false;
    EXPECT_TRUE(dialogs().texts(Kind::Confirmation).isEmpty());
}

TEST_F(DiaOperativo, ReceivablesDatedFromTodayWhenTheSystemDateRules)
{
    TGlobalC& g = GlobalC();
    setSetting(QStringLiteral("GDIAFECSIS"), QStringLiteral("S"));
    const QDate hoy = QDate::currentDate();
    for (const char* m : {"R", "D"}) {
        const QString modulo = QLatin1String(m);
        EXPECT_FALSE(g.ValidarDiaOperativo(modulo, hoy.addDays(-1)));
        EXPECT_TRUE(g.ValidarDiaOperativo(modulo, hoy));
    }
    // An earlier receipt changes nothing: no question for a later day either.
    insertar(QStringLiteral("INSERT INTO RECIBO (SUCID, CODCOMP, CODPREFIJO, NUMERO, TIPOIE, FECHA) "
                            "VALUES (1, \"RC\", \"01\", \"1\", \"I\", ?)"),
             {hoy.addDays(-5).startOfDay()});
    EXPECT_FALSE(g.ValidarDiaOperativo(QStringLiteral("R"), hoy.addDays(-1)));
    EXPECT_TRUE(g.ValidarDiaOperativo(QStringLiteral("R"), hoy.addDays(3)));
    // Payables are not under the rule.
    EXPECT_FALSE(g.ValidarDiaOperativo(QStringLiteral("RT"), hoy));
    EXPECT_TRUE(dialogs().noMessages());
    EXPECT_TRUE(dialogs().texts(Kind::Confirmation).isEmpty());
}

TEST_F(DiaOperativo, InvoicingDayIgnoresQuotesAndOrdersCountOnlyForTheCheck)
{
    TGlobalC& g = GlobalC();
    kardexGlobalCDiaOperativo(QStringLiteral("FV"), diaGlobalCDiaOperativo(5), true);
    kardexGlobalCDiaOperativo(QStringLiteral("FV"), diaGlobalCDiaOperativo(20), false);  // not posted
    kardexGlobalCDiaOperativo(QStringLiteral("CT"), diaGlobalCDiaOperativo(25), true);   // quote
    EXPECT_TRUE(g.ValidarDiaOperativo(QStringLiteral("F"), QDate(2026, 3, 5)));
    EXPECT_EQ(g.TextoDiaOperacion(QStringLiteral("F"), QDate(2026, 3, 4)),
              QStringLiteral(" FEC:04/03/2026 DOP:05/03/2026 MOD:FAC"));

    kardexGlobalCDiaOperativo(QStringLiteral("PV"), diaGlobalCDiaOperativo(8), true);  // sales order
    EXPECT_FALSE(g.ValidarDiaOperativo(QStringLiteral("F"), QDate(2026, 3, 5)));
    EXPECT_TRUE(g.ValidarDiaOperativo(QStringLiteral("F"), QDate(2026, 3, 8)));
    EXPECT_EQ(g.TextoDiaOperacion(QStringLiteral("F"), QDate(2026, 3, 5)), QStringLiteral(" SIN DOP "));

    // With its own day kept, a later invoice date is allowed only on that day, without questions.
    setSetting(QStringLiteral("GACTDIAFAC"), QStringLiteral("S"));
    setSetting(QStringLiteral("GFECHAOPERFACT"), QStringLiteral("12/03/2026"));
    int actualizado = 0;
    g.ActualizarDiaOperativo = [&] { ++actualizado; };
    EXPECT_TRUE(g.ValidarDiaOperativo(QStringLiteral("F"), QDate(2026, 3, 12)));
    EXPECT_FALSE(g.ValidarDiaOperativo(QStringLiteral("F"), QDate(2026, 3, 13)));
    EXPECT_EQ(actualizado, 2);
    g.ActualizarDiaOperativo = nullptr;

    // Inventory ignores purchase orders, transfers and requisitions; production and consumption count all.
    kardexGlobalCDiaOperativo(QStringLiteral("PC"), diaGlobalCDiaOperativo(30), true);
    EXPECT_TRUE(g.ValidarDiaOperativo(QStringLiteral("I"), QDate(2026, 3, 25)));
    EXPECT_TRUE(g.ValidarDiaOperativo(QStringLiteral("CO"), QDate(2026, 3, 30)));
    EXPECT_FALSE(g.ValidarDiaOperativo(QStringLiteral("PT"), QDate(2026, 3, 25)));
    EXPECT_TRUE(dialogs().noMessages());
}

TEST_F(DiaOperativo, MarkNamesTheLaterOperatingDayOfTheModule)
{
    TGlobalC& g = GlobalC();
    EXPECT_EQ(g.TextoDiaOperacion(QStringLiteral("C"), QDate(2026, 3, 1)), QStringLiteral(" SIN DOP "));
    voucher(diaGlobalCDiaOperativo(5), false);  // every voucher counts for the mark
    EXPECT_EQ(g.TextoDiaOperacion(QStringLiteral("C"), QDate(2026, 3, 1)),
              QStringLiteral(" FEC:01/03/2026 DOP:05/03/2026 MOD:CON"));
    EXPECT_EQ(g.TextoDiaOperacion(QStringLiteral("C"), QDate(2026, 3, 5)), QStringLiteral(" SIN DOP "));

    insertar(QStringLiteral("INSERT INTO DOCUMENTO (SUCID, CODCOMP, CODPREFIJO, NUMERO, TIPOIE, FECHA) "
                            "VALUES (1, \"DP\", \"01\", \"1\", \"E\", ?)"),
             {diaGlobalCDiaOperativo(7)});
    EXPECT_EQ(g.TextoDiaOperacion(QStringLiteral("DT"), QDate(2026, 3, 6)),
              QStringLiteral(" FEC:06/03/2026 DOP:07/03/2026 MOD:TES"));
    EXPECT_EQ(g.TextoDiaOperacion(QStringLiteral("D"), QDate(2026, 3, 6)), QStringLiteral(" SIN DOP "));
}

TEST_F(DiaOperativo, UnknownModuleIsAnError)
{
    TGlobalC& g = GlobalC();
    EXPECT_THROW(g.ValidarDiaOperativo(QStringLiteral("ZZ"), QDate(2026, 3, 1)), db::Error);
    EXPECT_THROW(g.TextoDiaOperacion(QStringLiteral("CONT"), QDate(2026, 3, 1)), db::Error);  // check-only code
}
