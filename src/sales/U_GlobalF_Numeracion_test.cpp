#include "sales/PruebaVentas.h"

#include "support/TemplateDb.h"

using dialogs::Kind;

namespace {

class Numeracion : public PruebaVentas {
protected:
    QString numero(int kardexid) { return uno(QStringLiteral("SELECT NUMERO FROM KARDEX WHERE KARDEXID = ?"), {kardexid}).toString(); }
    QString serie()
    {
        return uno(QStringLiteral("SELECT CONSECUTIVO FROM CONSECUTIVO WHERE SUCID = 1 AND CODCOMP = 'FV' AND CODPREFIJO = '01'"))
            .toString();
    }
    static db::TransactionDesc sinEspera()
    {
        db::TransactionDesc d = GlobalC().TD1;
        d.waitOnLocks = false;
        d.lockTimeout = 0;
        return d;
    }
};

TEST_F(Numeracion, InvoiceTakesTheNextNumberOfItsSeriesInThePosting)
{
    exec(QStringLiteral("INSERT INTO CONSECUTIVO (SUCID, CODCOMP, CODPREFIJO, CONSECUTIVO) VALUES (1, 'FV', '01', '007')"));
    const int fv = documento(QStringLiteral("FV"), QStringLiteral("*5"), QDate(2026, 3, 1), false);
    {
        db::TransactionGuard tx(bd(), GlobalC().TD1);
        ASSERT_TRUE(f().CambiarNumeroFactura(QStringLiteral("01"), QString::number(fv)));
        tx.commit();
    }
    EXPECT_EQ(numero(fv), QStringLiteral("008"));
    EXPECT_EQ(serie(), QStringLiteral("008"));
    EXPECT_EQ(testsupport::auditorias(QStringLiteral("Numero de Factura Modificado No. Anterior FV01*5 Nuevo No FV01008")), 1);

    // a number already used in the prefix: refused, and the caller's rollback leaves everything as it was
    documento(QStringLiteral("FV"), QStringLiteral("009"), QDate(2026, 3, 1));
    const int otra = documento(QStringLiteral("FV"), QStringLiteral("*6"), QDate(2026, 3, 2), false);
    {
        db::TransactionGuard tx(bd(), GlobalC().TD1);
        EXPECT_FALSE(f().CambiarNumeroFactura(QStringLiteral("01"), QString::number(otra)));
    }
    EXPECT_TRUE(dialogs().shownExactly(
        Kind::Warning, QStringLiteral("Ya Existe una Factura con Número 009\n\nDebe Modificar el consecutivo de Facturas para este "
                                      "Prefijo en la Opción: Archivo - Configuración - Consecutivos de Documentos")));
    EXPECT_EQ(numero(otra), QStringLiteral("*6"));
    EXPECT_EQ(serie(), QStringLiteral("008"));
}

TEST_F(Numeracion, TwoWorkstationsNeverShareANumber)
{
    exec(QStringLiteral("INSERT INTO CONSECUTIVO (SUCID, CODCOMP, CODPREFIJO, CONSECUTIVO) VALUES (1, 'FV', '01', '010')"));
    const int a = documento(QStringLiteral("FV"), QStringLiteral("*1"), QDate(2026, 3, 1), false);
    const int b = documento(QStringLiteral("FV"), QStringLiteral("*2"), QDate(2026, 3, 1), false);

    // the other workstation draws 011 in its posting and has not committed yet
    db::Database otra;
    otra.open(testsupport::FreshDatabases::params(companyPath()));
    otra.startTransaction(GlobalC().TD1);
    ASSERT_EQ(TGlobalC::SiguienteConsecutivo(otra, 1, QStringLiteral("FV"), QStringLiteral("01")), QStringLiteral("011"));
    otra.execute(QStringLiteral("UPDATE KARDEX SET NUMERO = '011' WHERE KARDEXID = ?"), {b});
    ASSERT_TRUE(TGlobalC::GrabarConsecutivo(otra, 1, QStringLiteral("FV"), QStringLiteral("01"), QStringLiteral("011")));

    // this one asks at the same time: refused, nothing kept
    {
        db::TransactionGuard tx(bd(), sinEspera());
        EXPECT_FALSE(f().CambiarNumeroFactura(QStringLiteral("01"), QString::number(a)));
    }
    EXPECT_TRUE(dialogs().shown(Kind::Warning, QStringLiteral("Ya Existe una Factura con Número 011")));
    otra.commit(GlobalC().TD1.id);
    otra.close();

    // asked again, it gets the next one
    {
        db::TransactionGuard tx(bd(), sinEspera());
        ASSERT_TRUE(f().CambiarNumeroFactura(QStringLiteral("01"), QString::number(a)));
        tx.commit();
    }
    EXPECT_EQ(numero(b), QStringLiteral("011"));
    EXPECT_EQ(numero(a), QStringLiteral("012"));
    EXPECT_EQ(serie(), QStringLiteral("012"));
}

TEST_F(Numeracion, TemporaryNumbersCountOnAndABusyCounterGivesNone)
{
    EXPECT_EQ(f().ConsecutivoTemporal(), QStringLiteral("*1"));
    EXPECT_EQ(f().ConsecutivoTemporal(), QStringLiteral("*2"));
    EXPECT_EQ(GlobalC().LeerVariable(QStringLiteral("GCONSECTEMP")), QStringLiteral("2"));

    db::Database otra;
    otra.open(testsupport::FreshDatabases::params(companyPath()));
    otra.startTransaction(GlobalC().TD1);
    otra.execute(QStringLiteral("UPDATE VARIOS SET CONTENIDO = '7' WHERE VARIAB = 'GCONSECTEMP'"));
    EXPECT_EQ(f().ConsecutivoTemporal(), QString());
    otra.commit(GlobalC().TD1.id);
    otra.close();
    EXPECT_EQ(f().ConsecutivoTemporal(), QStringLiteral("*8"));
}

TEST_F(Numeracion, PrintedInvoiceLock)
{
    const int fv = documento(QStringLiteral("FV"), QStringLiteral("100"), QDate(2026, 3, 1));
    exec(QStringLiteral("UPDATE KARDEX SET IMPRESA = 'S' WHERE KARDEXID = ?"), {fv});
    const int sinImprimir = documento(QStringLiteral("FV"), QStringLiteral("101"), QDate(2026, 3, 1));
    addUser(QStringLiteral("ANA"));
    addUser(QStringLiteral("JEFE"), QString(), {QStringLiteral("ADM")});
    struct Caso {
        const char* bloqueo;
        const char* usuario;
        int documento;
        bool bloqueada;
    };
    const Caso casos[] = {{"S", "ANA", fv, true},           {"S", "ADMIN", fv, false}, {"S", "JEFE", fv, false},
                          {"S", "ANA", sinImprimir, false}, {"N", "ANA", fv, false}};
    for (const Caso& c : casos) {
        setSetting(QStringLiteral("GBLOQVTAIMP"), QLatin1String(c.bloqueo));
        loginAs(QLatin1String(c.usuario));
        EXPECT_EQ(f().FacturaImpresaBloqueada(QString::number(c.documento)), c.bloqueada) << c.bloqueo << c.usuario;
    }
}

TEST_F(Numeracion, CountPostingStampsTheWorkstationDateWhenTheUserAsks)
{
    const int fisico = testsupport::insertar(QStringLiteral("FISICO"), QStringLiteral("FISICOID"), {QStringLiteral("NUMERO")},
                                             {QStringLiteral("0042")})
                           .toInt();
    GlobalC().FechaTerminal = [] { return QDate(2020, 1, 15); };
    setSetting(QStringLiteral("GFECHATERMINALADMIN"), QStringLiteral("S"));
    EXPECT_TRUE(f().AsentarInvFisico(QString::number(fisico), true));
    EXPECT_EQ(testsupport::valor(QStringLiteral("SELECT FECASENTAD FROM FISICO WHERE FISICOID = :P0"), {fisico}).toDateTime().date(),
              QDate(2020, 1, 15));
    setSetting(QStringLiteral("GFECHATERMINALADMIN"), QStringLiteral("N"));
    EXPECT_TRUE(f().AsentarInvFisico(QString::number(fisico), true));
    EXPECT_EQ(testsupport::valor(QStringLiteral("SELECT FECASENTAD FROM FISICO WHERE FISICOID = :P0"), {fisico}).toDateTime().date(),
              QDate::currentDate());
    EXPECT_TRUE(f().AsentarInvFisico(QString::number(fisico), false));
    EXPECT_TRUE(uno(QStringLiteral("SELECT FECASENTAD FROM FISICO WHERE FISICOID = ?"), {fisico}).toString().isEmpty());
    EXPECT_EQ(testsupport::auditorias(QStringLiteral("Asentar Inv. Físico No. 0042")), 2);
    EXPECT_EQ(testsupport::auditorias(QStringLiteral("Reversar Inv. Físico No. 0042")), 1);
}

TEST_F(Numeracion, CostVoucherDateFollowsTheLatestPostedCostVoucher)
{
    f().ActualizarFechaCompCostos(true);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Information, QStringLiteral("No hay Comprobantes de Costos Actualmente")));
    for (const auto& [numero, dia, asentado] : {std::tuple{"COS001", 5, true}, std::tuple{"COS002", 20, true},
                                                std::tuple{"COS003", 28, false}, std::tuple{"OTRO01", 30, true}})
        exec(QStringLiteral("INSERT INTO MOVI (SUCID, CODCOMP, CODPREFIJO, NUMERO, FECHA, FECASENT) VALUES (1, 'CC', '00', ?, ?, ?)"),
             {QLatin1String(numero), QDate(2026, 4, dia), asentado ? QVariant(QDate(2026, 4, dia)) : QVariant()});
    // the load of the session's settings runs it through the shared load point
    ASSERT_TRUE(bool(GlobalC().LlamadasCarga));
    GlobalC().LlamadasCarga(TGlobalC::LlamadaCarga::ActualizarFechaCompCostos);
    EXPECT_EQ(f().FechaCompCostos, QStringLiteral("20/04/2026"));
    EXPECT_EQ(GlobalC().LeerVariable(QStringLiteral("GULTCOMPCOSTO1")), QStringLiteral("20/04/2026"));
}

} // namespace
