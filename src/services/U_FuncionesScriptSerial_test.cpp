#include "services/U_FuncionesScriptSerial.h"

#include "services/U_FuncionesScript.h"
#include "support/ContextoScriptPrueba.h"
#include "support/QtHarness.h"

#include <QThread>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

using ContextoSerialPrueba = testsupport::ContextoScriptPrueba;

} // namespace

// A serial device stands in as a pseudo-terminal: the script opens it by number with the list
// positions, writes, and polls what the device sent.
TEST(SerialScript, OpenWriteAndPollAStandInDevice)
{
    testsupport::qtApp();
    int maestro = -1, esclavo = -1;
    char nombre[256] = {};
    ASSERT_EQ(openpty(&maestro, &esclavo, nombre, nullptr, nullptr), 0);
    termios t{};
    tcgetattr(esclavo, &t);
    cfmakeraw(&t);
    tcsetattr(esclavo, TCSANOW, &t);
    const QString anterior = services::SerialScript::PlantillaDispositivo();
    services::SerialScript::PlantillaDispositivo() = QString::fromLatin1(nombre);

    ContextoSerialPrueba ctx;
    services::TFuncionesScript funciones(ctx);
    script::Interpreter in;
    funciones.RegistrarFuncionesScript(in);
    auto correr = [&](const char* cuerpo) {
        in.setSource(QStringLiteral("var R: String;\nbegin\n") + QString::fromUtf8(cuerpo) + QStringLiteral("\nend."));
        EXPECT_TRUE(in.compile()) << in.errorMessage().toStdString();
        in.run();
        return in.variable(QStringLiteral("R")).toString();
    };
    EXPECT_EQ(correr("if KVR_GE_AbrirCom(1, '6', '1', '3') and KVR_GE_ActivoCom then R := 'abierto';"), QStringLiteral("abierto"));
    EXPECT_EQ(correr("R := '[' + KVR_GE_LeerCom + ']';"), QStringLiteral("[]"));  // nothing waiting: no wait
    EXPECT_EQ(correr("if KVR_GE_EscribirCom('P') then R := 'escrito';"), QStringLiteral("escrito"));
    char leido[8] = {};
    QThread::msleep(50);
    EXPECT_EQ(read(maestro, leido, sizeof leido), 1);
    EXPECT_EQ(leido[0], 'P');
    ASSERT_EQ(write(maestro, "12.5kg", 6), 6);
    QThread::msleep(50);
    EXPECT_EQ(correr("R := KVR_GE_LeerCom;"), QStringLiteral("12.5kg"));
    EXPECT_EQ(correr("KVR_GE_CerrarCom; if not KVR_GE_ActivoCom then R := 'cerrado';"), QStringLiteral("cerrado"));
    EXPECT_THROW(correr("R := KVR_GE_LeerCom;"), script::ScriptError);
    EXPECT_THROW(correr("KVR_GE_AbrirCom(1, '15', '1', '3');"), script::ScriptError);

    services::SerialScript::PlantillaDispositivo() = anterior;
    close(maestro);
    close(esclavo);
}
