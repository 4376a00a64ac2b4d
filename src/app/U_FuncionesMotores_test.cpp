#include "app/U_FuncionesLib.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "support/ServicesFixture.h"

namespace {

class FuncionesMotores : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        connectCompany();
        app::InstalarFuncionesLib(GlobalC().FuncionesScript());
        DatosC().BDActual.execute(
            QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT, CONCEPTO, CONSCRIPT) VALUES ('MOTORES', 'prueba', ?)"),
            {QStringLiteral("begin\n"
                            "  if KVR_GE_ASENTARCI('7', True, False, True) then KVR_GE_GrabaParam(1, 'SI') else KVR_GE_GrabaParam(1, 'NO');\n"
                            "  if KVR_GE_ASENTARCE('8', False, True, False) then KVR_GE_GrabaParam(2, 'SI') else KVR_GE_GrabaParam(2, 'NO');\n"
                            "end.")});
    }
    void TearDown() override
    {
        GlobalC().Motores.AsentarReciboCaja = nullptr;
        GlobalC().Motores.AsentarComprobanteEgreso = nullptr;
        ServicesFixture::TearDown();
    }
};

TEST_F(FuncionesMotores, RecibosYEgresosPorSuRutinaInstalada)
{
    // without the receivables routine the script stops and says what it waits for
    // (a run-time error reaches the caller, which stops its action)
    try {
        GlobalC().EjecutarEvento(QStringLiteral("MOTORES"));
        ADD_FAILURE() << "the script went on";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("KVR_GE_ASENTARCI no está disponible"))) << e.what();
    }

    QStringList llamadas;
    GlobalC().Motores.AsentarReciboCaja = [&](const QString& id, bool asentar, bool mensajes, bool marca) {
        llamadas << QStringLiteral("CI %1 %2 %3 %4").arg(id).arg(asentar).arg(mensajes).arg(marca);
        return true;
    };
    GlobalC().Motores.AsentarComprobanteEgreso = [&](const QString& id, bool asentar, bool mensajes, bool marca) {
        llamadas << QStringLiteral("CE %1 %2 %3 %4").arg(id).arg(asentar).arg(mensajes).arg(marca);
        return false;
    };
    dialogs().clear();
    EXPECT_TRUE(GlobalC().EjecutarEvento(QStringLiteral("MOTORES")));
    EXPECT_EQ(llamadas, (QStringList{QStringLiteral("CI 7 1 0 1"), QStringLiteral("CE 8 0 1 0")}));
    EXPECT_EQ(GlobalC().ParametroEvento1, QStringLiteral("SI"));
    EXPECT_EQ(GlobalC().ParametroEvento2, QStringLiteral("NO"));
}

} // namespace
