#include "app/U_FuncionesLib.h"

#include "app/KVR_Libreria.h"
#include "script/Interpreter.h"
#include "services/U_DatosC.h"
#include "services/U_FuncionesScript.h"
#include "services/U_GlobalC.h"
#include "support/ServicesFixture.h"

#include <gtest/gtest.h>

namespace {

class FuncionesLib : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        connectCompany();
        app::TLib::Hooks h;
        h.leerVariable = [](const QString& k) { return GlobalC().LeerVariable(k); };
        app::Lib().setHooks(h);
    }
    void TearDown() override
    {
        app::Lib().setHooks(app::TLib::Hooks());
        ServicesFixture::TearDown();
    }
};

} // namespace

// The family reaches the stored scripts through the shared module's library; adding it twice keeps one.
TEST_F(FuncionesLib, AmountsInWordsFromAStoredScript)
{
    setSetting(QStringLiteral("GMONEDA"), QStringLiteral("PESOS"));
    app::InstalarFuncionesLib(GlobalC().FuncionesScript());
    app::InstalarFuncionesLib(GlobalC().FuncionesScript());
    DatosC().BDActual.execute(
        QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT, CONCEPTO, CONSCRIPT) VALUES (?, ?, ?)"),
        {QStringLiteral("LETRAS"), QStringLiteral("prueba"),
         QStringLiteral("begin\n"
                        "  KVR_GE_GrabaParam(1, KVR_GE_Monto_Esc(1500.25));\n"
                        "  KVR_GE_GrabaParam(2, kvr_ge_monto_esc2(2000000, 'DOLARES'));\n"
                        "  KVR_GE_GrabaParam(3, KVR_GE_ValorLetras(21.5, 'EUROS'));\n"
                        "  KVR_GE_GrabaParam(4, KVR_GE_ValorLetras(7));\n"
                        "  KVR_GE_GrabaParam(5, KVR_GE_DIASEMANALETRAS('17/12/2026') + '|' + KVR_GE_FECHADIALETRAS('3/1/2027'));\n"
                        "end.")});
    ASSERT_TRUE(GlobalC().EjecutarEvento(QStringLiteral("LETRAS")));
    EXPECT_EQ(GlobalC().ParametroEvento1, QStringLiteral("UN MIL QUINIENTOS PESOS CON 25/100"));
    EXPECT_EQ(GlobalC().ParametroEvento2, QStringLiteral("DOS MILLONES DE DOLARES"));
    EXPECT_EQ(GlobalC().ParametroEvento3, QStringLiteral("VEINTIUN EUROS CON 50/100"));
    EXPECT_EQ(GlobalC().ParametroEvento4, QStringLiteral("SIETE "));  // the default currency is empty
    EXPECT_EQ(GlobalC().ParametroEvento5, QStringLiteral("Jueves|Domingo, Enero 3 de 2027"));

    script::Interpreter in;
    GlobalC().FuncionesScript().RegistrarFuncionesScript(in);
    EXPECT_EQ(in.functionNames().filter(QStringLiteral("KVR_GE_Monto_Esc2")).size(), 1);
}
