#include "masters/TercerosUnificacion.h"

#include "masters/Masters.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "support/ServicesFixture.h"

#include "db/Database.h"

#include <QDate>
#include <gtest/gtest.h>

using testsupport::auditorias;
using testsupport::valor;

namespace {

class DbUnificacionTerceros : public ServicesFixture {
protected:
    void SetUp() override
    {
        masters::registrar();
        ServicesFixture::SetUp();
        connectCompany();
        loginAs(QStringLiteral("ADMIN"));
        db::Database& bd = DatosC().BDActual;
        bd.execute(QStringLiteral("INSERT INTO CLASIFICA (CLASIFICAID, CODIGO, NOMBRE) VALUES (901, 'C1', 'UNO')"));
        bd.execute(QStringLiteral("INSERT INTO TERCEROS (TERID, NIT, NITTRI, NOMBRE, DIRECC1, CLASIFICAID, CLIENTE) "
                                  "VALUES (501, 'VIEJO', 'V-1', 'NOMBRE VIEJO', 'CALLE 1', NULL, 'S')"));
        bd.execute(QStringLiteral("INSERT INTO TERCEROS (TERID, NIT, NITTRI, NOMBRE, DIRECC1, CLASIFICAID, CLIENTE) "
                                  "VALUES (502, 'NUEVO', 'N-1', 'NOMBRE NUEVO', 'CALLE 2', 901, 'N')"));
        bd.execute(QStringLiteral("INSERT INTO TERCEROS (TERID, NIT, NITTRI, NOMBRE) VALUES (503, 'VEND', 'VD', 'VENDEDOR')"));
        // references: a plain foreign key, an extension row of each, a seller column pointing at the replaced one
        bd.execute(QStringLiteral("INSERT INTO KARDEX (KARDEXID, SUCID, CODCOMP, CODPREFIJO, NUMERO, FECHA, CLIENTE, VENDEDOR) "
                                  "VALUES (801, 1, 'FV', '00', '1', '2026-01-05', 501, 501)"));
        bd.execute(QStringLiteral("INSERT INTO TERCEROSSELF (TERID, MAXPLAZO, VENDEDOR1) VALUES (501, 30, NULL)"));
        bd.execute(QStringLiteral("INSERT INTO TERCEROSSELF (TERID, MAXPLAZO, VENDEDOR1) VALUES (503, 10, 501)"));
        // items: 71 provided by both (the replaced one bought later), 72 only by the replaced, 73 only by the survivor
        for (int mat : {71, 72, 73, 74})
            bd.execute(QStringLiteral("UPDATE OR INSERT INTO MATERIAL (MATID, CODIGO, DESCRIP) VALUES (?, ?, ?) MATCHING (MATID)"),
                       {mat, QStringLiteral("UNI%1").arg(mat), QStringLiteral("ARTICULO %1").arg(mat)});
        const auto prov = [&bd](int ter, int mat, const char* fecha, double precio, const char* barra) {
            bd.execute(QStringLiteral("INSERT INTO DEMATPROV (MATID, TERID, FECULTPROV, PRECULTPROV, CANULTPROV, CODBARRA) "
                                      "VALUES (?, ?, ?, ?, 1, ?)"),
                       {mat, ter, QDate::fromString(QString::fromLatin1(fecha), Qt::ISODate), precio, QString::fromLatin1(barra)});
        };
        prov(501, 71, "2026-03-01", 150, "B-VIEJO");
        prov(502, 71, "2026-02-01", 100, "B-NUEVO");
        prov(501, 72, "2026-01-01", 20, "X");
        prov(502, 73, "2025-01-01", 30, "Y");
        prov(501, 74, "2025-01-01", 40, "OLD");
        prov(502, 74, "2026-01-01", 50, "NEW");
    }
    static long long cuenta(const char* sql) { return valor(QString::fromLatin1(sql)).toLongLong(); }
};

} // namespace

TEST_F(DbUnificacionTerceros, MovesEveryReferenceMergesSupplierItemsAndDeletesTheReplaced)
{
    ASSERT_TRUE(terceros::UnificarTercero(QStringLiteral("VIEJO"), QStringLiteral("NUEVO"), false));
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM TERCEROS WHERE TERID = 501"), 0);
    EXPECT_EQ(cuenta("SELECT CLIENTE FROM KARDEX WHERE KARDEXID = 801"), 502);
    EXPECT_EQ(cuenta("SELECT VENDEDOR FROM KARDEX WHERE KARDEXID = 801"), 502);
    EXPECT_EQ(cuenta("SELECT VENDEDOR1 FROM TERCEROSSELF WHERE TERID = 503"), 502);
    // the extension row of the replaced one is deleted, not moved onto the survivor
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM TERCEROSSELF WHERE TERID IN (501, 502)"), 0);
    // one row per item; the later purchase wins
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM DEMATPROV WHERE TERID = 501"), 0);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM DEMATPROV WHERE TERID = 502"), 4);
    EXPECT_EQ(valor(QStringLiteral("SELECT CODBARRA FROM DEMATPROV WHERE MATID = 71")).toString(), QStringLiteral("B-VIEJO"));
    EXPECT_EQ(cuenta("SELECT PRECULTPROV FROM DEMATPROV WHERE MATID = 71"), 150);
    EXPECT_EQ(valor(QStringLiteral("SELECT CODBARRA FROM DEMATPROV WHERE MATID = 74")).toString(), QStringLiteral("NEW"));
    EXPECT_EQ(cuenta("SELECT PRECULTPROV FROM DEMATPROV WHERE MATID = 73"), 30);
    // without take-over the survivor keeps its own data
    EXPECT_EQ(valor(QStringLiteral("SELECT NOMBRE FROM TERCEROS WHERE TERID = 502")).toString(), QStringLiteral("NOMBRE NUEVO"));
    EXPECT_EQ(auditorias(QStringLiteral("Unifica Tercero VIEJO con NUEVO")), 1);
}

TEST_F(DbUnificacionTerceros, TakeOverCopiesDataButNotTheIdentification)
{
    ASSERT_TRUE(terceros::UnificarTercero(QStringLiteral("VIEJO"), QStringLiteral("NUEVO"), true));
    EXPECT_EQ(valor(QStringLiteral("SELECT NIT FROM TERCEROS WHERE TERID = 502")).toString(), QStringLiteral("NUEVO"));
    EXPECT_EQ(valor(QStringLiteral("SELECT NITTRI FROM TERCEROS WHERE TERID = 502")).toString(), QStringLiteral("N-1"));
    EXPECT_EQ(valor(QStringLiteral("SELECT NOMBRE FROM TERCEROS WHERE TERID = 502")).toString(), QStringLiteral("NOMBRE VIEJO"));
    EXPECT_EQ(valor(QStringLiteral("SELECT DIRECC1 FROM TERCEROS WHERE TERID = 502")).toString(), QStringLiteral("CALLE 1"));
    EXPECT_EQ(valor(QStringLiteral("SELECT CLIENTE FROM TERCEROS WHERE TERID = 502")).toString(), QStringLiteral("S"));
    // an empty classification becomes 1
    EXPECT_EQ(cuenta("SELECT CLASIFICAID FROM TERCEROS WHERE TERID = 502"), 1);
}

// Refusals change nothing: unknown NIT, one record named twice, an event answering "N".
TEST_F(DbUnificacionTerceros, RefusalsLeaveBothRecords)
{
    EXPECT_FALSE(terceros::UnificarTercero(QStringLiteral("NADIE"), QStringLiteral("NUEVO"), false));
    EXPECT_FALSE(terceros::UnificarTercero(QStringLiteral("NUEVO"), QStringLiteral("NUEVO"), true));
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT, CONCEPTO, CONSCRIPT) VALUES (?, ?, ?)"),
                              {QStringLiteral("UNIF_TER"), QStringLiteral("prueba"),
                               QStringLiteral("begin KVR_GE_Retorna('N'); end.")});
    EXPECT_FALSE(terceros::UnificarTercero(QStringLiteral("VIEJO"), QStringLiteral("NUEVO"), false));
    EXPECT_EQ(GlobalC().ParametroEvento1, QStringLiteral("VIEJO"));
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM TERCEROS WHERE TERID IN (501, 502)"), 2);
    EXPECT_EQ(cuenta("SELECT CLIENTE FROM KARDEX WHERE KARDEXID = 801"), 501);
    EXPECT_EQ(auditorias(QStringLiteral("Unifica Tercero")), 0);
}

// A failure inside the merge undoes every statement already run, alone and inside the caller's
// transaction (which the caller then rolls back).
TEST_F(DbUnificacionTerceros, AFailureInsideLeavesBothRecords)
{
    db::Database& bd = DatosC().BDActual;
    // the last statement, the delete of the replaced third party, is refused
    bd.execute(QStringLiteral("CREATE EXCEPTION E_PRUEBA_UNIF 'borrado rechazado'"));
    bd.execute(QStringLiteral("CREATE TRIGGER T_PRUEBA_UNIF FOR TERCEROS ACTIVE BEFORE DELETE AS BEGIN EXCEPTION E_PRUEBA_UNIF; END"));
    EXPECT_ANY_THROW(terceros::UnificarTercero(QStringLiteral("VIEJO"), QStringLiteral("NUEVO"), true));
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM TERCEROS WHERE TERID IN (501, 502)"), 2);
    EXPECT_EQ(cuenta("SELECT CLIENTE FROM KARDEX WHERE KARDEXID = 801"), 501);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM DEMATPROV WHERE TERID = 501"), 3);

    {
        db::TransactionGuard tx(bd, GlobalC().TD1);
        EXPECT_ANY_THROW(terceros::UnificarTercero(QStringLiteral("VIEJO"), QStringLiteral("NUEVO"), true));
        EXPECT_TRUE(tx.active());  // joined, not ended, by the routine
    }
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM TERCEROS WHERE TERID IN (501, 502)"), 2);
    EXPECT_EQ(cuenta("SELECT CLIENTE FROM KARDEX WHERE KARDEXID = 801"), 501);
    EXPECT_EQ(auditorias(QStringLiteral("Unifica Tercero")), 0);
}

TEST_F(DbUnificacionTerceros, HealthUsersMergeSharedContracts)
{
    db::Database& bd = DatosC().BDActual;
    bd.execute(QStringLiteral("INSERT INTO USUAHOSP (USUAHOSID, CEDULA, NOMBRE1, BARRIOID) VALUES (11, 'C-VIEJA', 'ANA', 7)"));
    bd.execute(QStringLiteral("INSERT INTO USUAHOSP (USUAHOSID, CEDULA, NOMBRE1, BARRIOID) VALUES (12, 'C-NUEVA', 'ANITA', NULL)"));
    bd.execute(QStringLiteral("INSERT INTO USUAXCON (USUAXCONID, USUAHOSID, CONTAID) VALUES (21, 11, 5)"));  // shared contract 5
    bd.execute(QStringLiteral("INSERT INTO USUAXCON (USUAXCONID, USUAHOSID, CONTAID) VALUES (22, 12, 5)"));
    bd.execute(QStringLiteral("INSERT INTO USUAXCON (USUAXCONID, USUAHOSID, CONTAID) VALUES (23, 11, 6)"));  // only the replaced
    bd.execute(QStringLiteral("INSERT INTO CITA (CITAID, USUAXCONID) VALUES (31, 21)"));
    bd.execute(QStringLiteral("INSERT INTO FACTSER (FACTSERID, USUAXCONID) VALUES (32, 21)"));
    bd.execute(QStringLiteral("INSERT INTO HISTOCLINICA (HISTOCLINICAID, USUAHOSID) VALUES (33, 11)"));
    bd.execute(QStringLiteral("INSERT INTO USUARES4505 (USUARES4505ID, USUAID) VALUES (34, 11)"));
    bd.execute(QStringLiteral("INSERT INTO USUAXENT (USUAXENTID, USUAHOSID, ENTID) VALUES (35, 11, 1)"));
    ASSERT_TRUE(terceros::UnificarUsuarioHospital(QStringLiteral("C-VIEJA"), QStringLiteral("C-NUEVA"), true));
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM USUAXCON WHERE CONTAID = 5"), 1);
    EXPECT_EQ(cuenta("SELECT USUAXCONID FROM CITA WHERE CITAID = 31"), 22);
    EXPECT_EQ(cuenta("SELECT USUAXCONID FROM FACTSER WHERE FACTSERID = 32"), 22);
    EXPECT_EQ(cuenta("SELECT USUAHOSID FROM USUAXCON WHERE USUAXCONID = 23"), 12);
    EXPECT_EQ(cuenta("SELECT USUAHOSID FROM HISTOCLINICA"), 12);
    EXPECT_EQ(cuenta("SELECT USUAID FROM USUARES4505"), 12);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM USUAXENT"), 0);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM USUAHOSP"), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT CEDULA FROM USUAHOSP")).toString(), QStringLiteral("C-NUEVA"));
    EXPECT_EQ(valor(QStringLiteral("SELECT NOMBRE1 FROM USUAHOSP")).toString(), QStringLiteral("ANA"));
    EXPECT_EQ(cuenta("SELECT OCUPID FROM USUAHOSP"), 1);  // empty key becomes 1
    EXPECT_EQ(auditorias(QStringLiteral("Unifica usuahosp C-VIEJA con C-NUEVA")), 1);
    EXPECT_FALSE(terceros::UnificarUsuarioHospital(QStringLiteral("C-NUEVA"), QStringLiteral("C-NUEVA"), false));
}
