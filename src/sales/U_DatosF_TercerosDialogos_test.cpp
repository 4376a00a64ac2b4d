#include "sales/U_DatosF_PruebaComun.h"
#include "sales/U_DatosF_Terceros.h"

#include "db/Error.h"

using testsupport::valor;

// What the small dialogs of third parties write, on the company database.
class DialogosTercerosDatos : public PruebaDatosF {
protected:
    void SetUp() override
    {
        PruebaDatosF::SetUp();
        terid = testsupport::insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"),
                                      {QStringLiteral("NIT"), QStringLiteral("NITTRI"), QStringLiteral("NOMBRE")},
                                      {QStringLiteral("8001"), QStringLiteral("8001"), QStringLiteral("VENDEDOR")})
                    .toLongLong();
        motivo = testsupport::insertar(QStringLiteral("MOTIVODEV"), QStringLiteral("MOTIVODEVID"),
                                       {QStringLiteral("CODIGO"), QStringLiteral("DESCRIPCION"), QStringLiteral("PERMANENTE")},
                                       {QStringLiteral("M1"), QStringLiteral("CIERRE"), QStringLiteral("S")})
                     .toLongLong();
    }
    QString columna(const char* c) const
    {
        return valor(QStringLiteral("SELECT %1 FROM TERCEROS WHERE TERID = :P0").arg(QLatin1String(c)), {terid}).toString();
    }
    long long terid = 0;
    long long motivo = 0;
};

// The touch password is stored as a verifier, compared trimmed, and an old clear value is saved
// as its verifier on first read; the stored value never equals what was typed.
TEST_F(DialogosTercerosDatos, TouchPasswordIsAVerifier)
{
    EXPECT_TRUE(terceros::ClaveTouchGuardada(terid).isEmpty());
    EXPECT_FALSE(terceros::VerificarClaveTouch(terid, QString()));

    terceros::GuardarClaveTouch(terid, QStringLiteral(" 1234 "));
    const QString guardada = columna("CLAVETOUCH");
    EXPECT_FALSE(guardada.contains(QLatin1String("1234")));
    EXPECT_GT(guardada.size(), 100);
    EXPECT_EQ(terceros::ClaveTouchGuardada(terid), guardada);
    EXPECT_TRUE(terceros::VerificarClaveTouch(terid, QStringLiteral("1234")));
    EXPECT_TRUE(terceros::VerificarClaveTouch(terid, QStringLiteral("1234  ")));
    EXPECT_FALSE(terceros::VerificarClaveTouch(terid, QStringLiteral("1235")));

    // A clear value of an older version.
    DatosC().BDActual.execute(QStringLiteral("UPDATE TERCEROS SET CLAVETOUCH = '9876' WHERE TERID = ?"), {terid});
    EXPECT_TRUE(terceros::VerificarClaveTouch(terid, QStringLiteral("9876")));
    EXPECT_NE(columna("CLAVETOUCH"), QStringLiteral("9876"));
    EXPECT_TRUE(terceros::VerificarClaveTouch(terid, QStringLiteral("9876")));

    terceros::GuardarClaveTouch(terid, QStringLiteral("   "));
    EXPECT_TRUE(columna("CLAVETOUCH").isEmpty());
}

// Inactivation and activation write the flag and the history row together; a failing history row
// leaves the flag as it was.
TEST_F(DialogosTercerosDatos, ActivationWritesFlagAndHistoryTogether)
{
    terceros::CambiarActivacion(terid, motivo, QDate(2024, 5, 2), true);
    EXPECT_EQ(columna("INACTIVO"), QStringLiteral("S"));
    EXPECT_TRUE(terceros::MotivoPermanente(terid));
    terceros::CambiarActivacion(terid, motivo, QDate(2024, 6, 3), false);
    EXPECT_TRUE(columna("INACTIVO").isEmpty());
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(ACCION, ',') FROM (SELECT ACCION FROM HISTOTERINAC WHERE TERID = :P0 "
                                   "ORDER BY HISTOTERINACID)"),
                    {terid})
                  .toString(),
              QStringLiteral("Inactivar,Activar"));
    EXPECT_EQ(valor(QStringLiteral("SELECT USUARIO FROM HISTOTERINAC WHERE TERID = :P0 ROWS 1"), {terid}).toString(),
              QStringLiteral("ADMIN"));

    DatosC().BDActual.execute(QStringLiteral("CREATE EXCEPTION E_HISTO_PRUEBA 'falla'"));
    DatosC().BDActual.execute(QStringLiteral("CREATE TRIGGER T_HISTO_PRUEBA FOR HISTOTERINAC BEFORE INSERT AS BEGIN "
                                             "EXCEPTION E_HISTO_PRUEBA; END"));
    EXPECT_THROW(terceros::CambiarActivacion(terid, motivo, QDate(2024, 7, 1), true), db::Error);
    EXPECT_TRUE(columna("INACTIVO").isEmpty());
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM HISTOTERINAC WHERE TERID = :P0"), {terid}).toInt(), 2);
}

// The guarantor makes the extension row when missing and updates it afterwards; the structure
// upgrade finds nothing to do on a current company.
TEST_F(DialogosTercerosDatos, GuarantorAndUpgrade)
{
    terceros::Fiador f{QStringLiteral("77"), QStringLiteral("FIADOR"), QStringLiteral("CALLE 1"),
                       QStringLiteral("f@x.co"), QStringLiteral("555")};
    EXPECT_FALSE(terceros::GuardarFiador(terid, f));
    f.telefono = QStringLiteral("666");
    EXPECT_TRUE(terceros::GuardarFiador(terid, f));
    const terceros::Fiador leido = terceros::LeerFiador(terid);
    EXPECT_EQ(leido.nombre, QStringLiteral("FIADOR"));
    EXPECT_EQ(leido.telefono, QStringLiteral("666"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TERCEROSSELF WHERE TERID = :P0"), {terid}).toInt(), 1);

    EXPECT_NO_THROW(terceros::ActualizarEstructura(DatosC().BDActual));
    EXPECT_NO_THROW(terceros::ActualizarEstructura(DatosC().BDActual));
}
