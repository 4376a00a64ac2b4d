#include "services/U_GlobalC_BorrarTerceros.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/ServicesFixture.h"

#include "db/Query.h"

using dialogs::Kind;
using testsupport::insertar;
using testsupport::valor;

class BorrarTerceros : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        connectCompany();
        GlobalC().SucursalActual = 1;
    }

    int tercero(const QString& nit)
    {
        return insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"),
                        {QStringLiteral("NIT"), QStringLiteral("NITTRI"), QStringLiteral("NOMBRE")},
                        {nit, nit, QStringLiteral("TERCERO ") + nit})
            .toInt();
    }

    bool existe(int terid)
    {
        return valor(QStringLiteral("SELECT COUNT(*) FROM TERCEROS WHERE TERID = :P0"), {terid}).toInt() == 1;
    }
};

TEST_F(BorrarTerceros, SoloLosQueNadaReferenciaYLimpiaLasReferenciasOpcionales)
{
    db::Database& bd = DatosC().BDActual;
    const int libre = tercero(QStringLiteral("7001"));
    const int enMovi = tercero(QStringLiteral("7002"));
    const int segundoFacauto = tercero(QStringLiteral("7003"));
    const int ultimoCliente = tercero(QStringLiteral("7004"));
    const int antes = valor(QStringLiteral("SELECT COUNT(*) FROM TERCEROS")).toInt();
    const int sinReferencias = valor(QStringLiteral(
        "SELECT COUNT(*) FROM TERCEROS T WHERE T.TERID NOT IN (1, 2) AND NOT EXISTS (SELECT 1 FROM DEMOVI D WHERE D.TERID = T.TERID) "
        "AND NOT EXISTS (SELECT 1 FROM KARDEX K WHERE K.CLIENTE = T.TERID OR K.VENDEDOR = T.TERID OR K.DESPACHAR_A = T.TERID) "
        "AND NOT EXISTS (SELECT 1 FROM DOCUMENTO D WHERE D.TERID = T.TERID)")).toInt();

    const QString movid = insertar(QStringLiteral("MOVI"), QStringLiteral("MOVID"),
                                   {QStringLiteral("SUCID"), QStringLiteral("CODCOMP"), QStringLiteral("CODPREFIJO"), QStringLiteral("NUMERO")},
                                   {1, QStringLiteral("CC"), QStringLiteral("00"), QStringLiteral("1")});
    insertar(QStringLiteral("DEMOVI"), QStringLiteral("DMVID"), {QStringLiteral("MOVID"), QStringLiteral("PUCID"), QStringLiteral("TERID")},
             {movid.toInt(), valor(QStringLiteral("SELECT MIN(PUCID) FROM PLANCUENTAS")), enMovi});
    bd.execute(QStringLiteral("INSERT INTO MATERIAL (MATID, CODIGO) VALUES (12345, 'BT1')"));
    bd.execute(QStringLiteral("INSERT INTO FACAUTO (FACAUTOID, TERID, MATID, VALOR, TERID2) VALUES (1, 1, 12345, 0, ?)"),
               {segundoFacauto});
    bd.execute(QStringLiteral("INSERT INTO MATERIALSUC (MATID, SUCID, ULTCLI) VALUES (12345, 1, ?)"), {ultimoCliente});

    const int n = borrarterceros::BorrarTercerosSinMovimiento();

    EXPECT_TRUE(existe(1));
    EXPECT_TRUE(existe(2));
    EXPECT_FALSE(existe(libre));
    EXPECT_FALSE(existe(ultimoCliente));
    EXPECT_TRUE(existe(enMovi));
    EXPECT_TRUE(existe(segundoFacauto));
    EXPECT_EQ(n, sinReferencias - 2);  // less the two kept by the rows above
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TERCEROS")).toInt(), antes - n);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM MATERIALSUC WHERE ULTCLI IS NOT NULL")).toInt(), 0);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Information, QStringLiteral(
        "El proceso ha finalizado con Exito !!!, Se han eliminado %1 terceros").arg(n)));

    // nothing left to remove
    dialogs().clear();
    EXPECT_EQ(borrarterceros::BorrarTercerosSinMovimiento(), 0);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Information,
                                       QStringLiteral("El proceso ha finalizado con Exito !!!, Se han eliminado 0 terceros")));
}

TEST_F(BorrarTerceros, UnaFallaDejaTodo)
{
    db::Database& bd = DatosC().BDActual;
    const int libre = tercero(QStringLiteral("7101"));
    const int otro = tercero(QStringLiteral("7102"));
    bd.execute(QStringLiteral("INSERT INTO MATERIAL (MATID, CODIGO) VALUES (12346, 'BT2')"));
    insertar(QStringLiteral("MATERIALSUC"), QStringLiteral("MATID"), {QStringLiteral("MATID"), QStringLiteral("SUCID"), QStringLiteral("ULTCLI")},
             {12346, 1, libre});
    bd.execute(QStringLiteral("CREATE EXCEPTION E_BT_PRUEBA 'tercero protegido'"));
    bd.execute(QStringLiteral("CREATE TRIGGER BT_PRUEBA FOR TERCEROS ACTIVE BEFORE DELETE AS "
                              "BEGIN IF (OLD.TERID = %1) THEN EXCEPTION E_BT_PRUEBA; END").arg(otro));
    EXPECT_EQ(borrarterceros::BorrarTercerosSinMovimiento(), -1);
    EXPECT_TRUE(dialogs().shown(Kind::Error, QStringLiteral("tercero protegido")));
    EXPECT_TRUE(existe(libre));
    EXPECT_TRUE(existe(otro));
    EXPECT_EQ(valor(QStringLiteral("SELECT ULTCLI FROM MATERIALSUC WHERE MATID = 12346")).toInt(), libre);
}
