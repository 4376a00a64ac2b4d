#include "masters/TercerosImportacion.h"

#include "masters/Masters.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "support/ServicesFixture.h"
#include "support/TemplateDb.h"

#include "db/Database.h"
#include "dialogs/Dialogs.h"
#include "dialogs/Warnings.h"

#include <QDate>
#include <QFile>
#include <gtest/gtest.h>

using testsupport::valor;

namespace {

class DbImportacionTerceros : public ServicesFixture {
protected:
    void SetUp() override
    {
        masters::registrar();
        ServicesFixture::SetUp();
        connectCompany();
        loginAs(QStringLiteral("ADMIN"));
        db::Database& bd = DatosC().BDActual;
        // the current database: city 05001 and classification C1 exist under other keys
        bd.execute(QStringLiteral("INSERT INTO CIUDANE (CIUDANEID, CODIGO, NOMBRE) VALUES (611, '05001', 'MEDELLIN')"));
        bd.execute(QStringLiteral("INSERT INTO CLASIFICA (CLASIFICAID, CODIGO, NOMBRE) VALUES (621, 'C1', 'UNO')"));
        bd.execute(QStringLiteral("INSERT INTO CLASIFICA (CLASIFICAID, CODIGO, NOMBRE) VALUES (622, 'C2', 'DOS')"));
        bd.execute(QStringLiteral("INSERT INTO TERCEROS (TERID, NIT, NITTRI, NOMBRE, CLASIFICAID, OBSERV, FECHACT) "
                                  "VALUES (701, 'EXISTE', 'E-1', 'NOMBRE LOCAL', 622, 'LOCAL', '2020-01-01')"));
        bd.execute(QStringLiteral("INSERT INTO TERCEROS (TERID, NIT, NITTRI, NOMBRE) VALUES (702, 'OTRO', 'O-1', 'OTRO LOCAL')"));

        origen_ = testsupport::freshCompanyDatabase();
        db::Database& o = DatosC().BDAnterior;
        o.open(testsupport::FreshDatabases::params(origen_));
        o.execute(QStringLiteral("INSERT INTO CIUDANE (CIUDANEID, CODIGO, NOMBRE) VALUES (51, '05001', 'MEDELLIN')"));
        o.execute(QStringLiteral("INSERT INTO CIUDANE (CIUDANEID, CODIGO, NOMBRE) VALUES (52, '99999', 'NINGUNA')"));
        o.execute(QStringLiteral("INSERT INTO CLASIFICA (CLASIFICAID, CODIGO, NOMBRE) VALUES (53, 'C1', 'UNO')"));
        o.execute(QStringLiteral("INSERT INTO PLANCUENTAS (PUCID, CODIGO, NOMBRE) VALUES (54, '9999999999', 'NO ESTA')"));
        o.execute(QStringLiteral("INSERT INTO TERCEROS (TERID, NIT, NITTRI, NOMBRE, CIUDANEID, CLASIFICAID, CTACLI, OBSERV, FECHACT) "
                                 "VALUES (81, 'EXISTE', 'E-1', 'NOMBRE REMOTO', 51, 53, 54, 'REMOTO', '2025-05-05')"));
        o.execute(QStringLiteral("INSERT INTO TERCEROS (TERID, NIT, NITTRI, NOMBRE, CIUDANEID, CLASIFICAID, CTACLI, EMAIL) "
                                 "VALUES (82, 'NUEVO', 'N-1', 'NUEVO REMOTO', 52, 53, 54, 'a@b.co')"));
        // the tax identifier of a third party the current database has under another NIT
        o.execute(QStringLiteral("INSERT INTO TERCEROS (TERID, NIT, NITTRI, NOMBRE) VALUES (83, 'CHOCA', 'O-1', 'CHOQUE')"));
        o.execute(QStringLiteral("INSERT INTO TERCEROS (TERID, NIT, NITTRI, NOMBRE) VALUES (84, 'VENDREM', 'VR', 'SOLO REMOTO')"));
        o.execute(QStringLiteral("INSERT INTO TERCEROSSELF (TERID, VENDEDOR1, COBRADOR1, MAXPLAZO, LISTAVALART) "
                                 "VALUES (81, 84, 82, 45, ' 2 ')"));
        o.execute(QStringLiteral("INSERT INTO TERMERCADEO (TERID, ESTCIVIL, NOMCONYU) VALUES (81, 'C', 'PAREJA')"));
        GlobalC().AbrirArchivoAdvertencias();
    }
    void TearDown() override
    {
        DatosC().BDAnterior.close();
        ServicesFixture::TearDown();
    }
    static QString advertencias()
    {
        GlobalC().CerrarArchivoTexto();
        QFile f(dialogs::warnings().path());
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
    static QVariant de(const char* sql) { return valor(QString::fromLatin1(sql)); }
    QString origen_;
};

} // namespace

TEST_F(DbImportacionTerceros, AddOnlyAddsTheMissingTranslatingKeys)
{
    terceros::ImportarTerceros(true);
    // the existing NIT is left alone; the new one comes with its keys translated or fallen back
    EXPECT_EQ(de("SELECT NOMBRE FROM TERCEROS WHERE NIT = 'EXISTE'").toString(), QStringLiteral("NOMBRE LOCAL"));
    EXPECT_EQ(de("SELECT NOMBRE FROM TERCEROS WHERE NIT = 'NUEVO'").toString(), QStringLiteral("NUEVO REMOTO"));
    EXPECT_EQ(de("SELECT CIUDANEID FROM TERCEROS WHERE NIT = 'NUEVO'").toInt(), 1);
    EXPECT_EQ(de("SELECT CLASIFICAID FROM TERCEROS WHERE NIT = 'NUEVO'").toInt(), 621);
    EXPECT_TRUE(de("SELECT CTACLI FROM TERCEROS WHERE NIT = 'NUEVO'").isNull());
    EXPECT_EQ(de("SELECT EMAIL FROM TERCEROS WHERE NIT = 'NUEVO'").toString(), QStringLiteral("a@b.co"));
    // a repeated tax identifier is refused by its unique index, silently
    EXPECT_EQ(de("SELECT COUNT(*) FROM TERCEROS WHERE NIT = 'CHOCA'").toInt(), 0);
    EXPECT_FALSE(advertencias().contains(QStringLiteral("CHOCA")));
    // additional data in both modes; a seller the current database lacks gives NULL
    EXPECT_EQ(de("SELECT MAXPLAZO FROM TERCEROSSELF WHERE TERID = 701").toInt(), 45);
    EXPECT_EQ(de("SELECT LISTAVALART FROM TERCEROSSELF WHERE TERID = 701").toString(), QStringLiteral("2"));
    EXPECT_EQ(de("SELECT COBRADOR1 FROM TERCEROSSELF WHERE TERID = 701"),
              de("SELECT TERID FROM TERCEROS WHERE NIT = 'NUEVO'"));
    EXPECT_EQ(de("SELECT VENDEDOR1 FROM TERCEROSSELF WHERE TERID = 701"),
              de("SELECT TERID FROM TERCEROS WHERE NIT = 'VENDREM'"));
    EXPECT_EQ(de("SELECT NOMCONYU FROM TERMERCADEO WHERE TERID = 701").toString(), QStringLiteral("PAREJA"));
}

TEST_F(DbImportacionTerceros, UpdateKeepsWhatTheLocalRecordHasAndAddsNothing)
{
    terceros::ImportarTerceros(false);
    EXPECT_EQ(de("SELECT COUNT(*) FROM TERCEROS WHERE NIT IN ('NUEVO', 'VENDREM')").toInt(), 0);
    EXPECT_EQ(de("SELECT NOMBRE FROM TERCEROS WHERE NIT = 'EXISTE'").toString(), QStringLiteral("NOMBRE REMOTO"));
    EXPECT_EQ(de("SELECT CIUDANEID FROM TERCEROS WHERE NIT = 'EXISTE'").toInt(), 611);
    EXPECT_EQ(de("SELECT CLASIFICAID FROM TERCEROS WHERE NIT = 'EXISTE'").toInt(), 622);   // kept
    EXPECT_EQ(de("SELECT OBSERV FROM TERCEROS WHERE NIT = 'EXISTE'").toString(), QStringLiteral("LOCAL"));
    EXPECT_EQ(de("SELECT EXTRACT(YEAR FROM FECHACT) FROM TERCEROS WHERE NIT = 'EXISTE'").toInt(), 2020);  // never
    // the seller is not in the current database
    EXPECT_TRUE(de("SELECT VENDEDOR1 FROM TERCEROSSELF WHERE TERID = 701").isNull());
    EXPECT_EQ(de("SELECT ESTCIVIL FROM TERMERCADEO WHERE TERID = 701").toString(), QStringLiteral("C"));
}

// A statement the database refuses is logged with its values and the run goes on.
TEST_F(DbImportacionTerceros, ARefusedRowIsLoggedAndTheRunGoesOn)
{
    DatosC().BDActual.execute(QStringLiteral("CREATE EXCEPTION E_PRUEBA_IMP 'fila rechazada'"));
    DatosC().BDActual.execute(QStringLiteral(
        "CREATE TRIGGER T_PRUEBA_IMP FOR TERMERCADEO ACTIVE BEFORE UPDATE AS BEGIN EXCEPTION E_PRUEBA_IMP; END"));
    terceros::ImportarTerceros(false);
    const QString log = advertencias();
    EXPECT_TRUE(log.contains(QStringLiteral("SQL  : UPDATE TERMERCADEO SET ESTCIVIL = 'C', NOMCONYU = 'PAREJA'"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Advertencia: "))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("fila rechazada"))) << log.toStdString();
    EXPECT_TRUE(GlobalC().HayAdvertencias);
    EXPECT_EQ(de("SELECT NOMBRE FROM TERCEROS WHERE NIT = 'EXISTE'").toString(), QStringLiteral("NOMBRE REMOTO"));
}

TEST(TercerosImportacionTexto, StatementsShowTheirValues)
{
    EXPECT_EQ(terceros::SentenciaConValores(QStringLiteral("UPDATE T SET A = ?, B = ?, C = ? WHERE D = ?"),
                                            {QStringLiteral("O'Brien"), QVariant(), 12.5, QDateTime(QDate(2026, 2, 3), QTime(4, 5, 6))}),
              QStringLiteral("UPDATE T SET A = 'O''Brien', B = NULL, C = 12.5 WHERE D = '03.02.2026 04:05:06'"));
}
