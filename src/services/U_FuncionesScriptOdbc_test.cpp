#include "services/U_FuncionesScriptOdbc.h"

#include "support/TestDialogs.h"

#include <gtest/gtest.h>

// A data source the driver manager does not know is shown and answered false; areas without a
// connection or a query end the script with a clear message.
TEST(OdbcScript, ConnectionFailuresAndClosedAreas)
{
    testsupport::TestDialogs dlg;
    dialogs::ScopedDialogs scope(dlg);
    services::OdbcScript odbc;
    script::Interpreter in;
    odbc.registrar(in);
    auto correr = [&](const QString& cuerpo) {
        in.setSource(QStringLiteral("var R: String;\nbegin\n") + cuerpo + QStringLiteral("\nend."));
        EXPECT_TRUE(in.compile()) << in.errorMessage().toStdString();
        try {
            in.run();
        } catch (const script::ScriptError& e) {
            return QStringLiteral("ERROR: ") + e.message;
        }
        return in.variable(QStringLiteral("R")).toString();
    };
    EXPECT_EQ(correr(QStringLiteral("if not KVR_BD_ConectarODBC('FUENTE_QUE_NO_EXISTE', 'u', 'c') then R := 'no';")), QStringLiteral("no"));
    EXPECT_FALSE(dlg.noMessages());
    EXPECT_EQ(correr(QStringLiteral("KVR_BD_SQLODBC(1, 'SELECT 1');")), QStringLiteral("ERROR: La conexión ODBC no está abierta"));
    EXPECT_EQ(correr(QStringLiteral("R := KVR_BD_CampoODBC(2, 'X');")), QStringLiteral("ERROR: El área ODBC 2 no está abierta"));
    EXPECT_EQ(correr(QStringLiteral("KVR_BD_NextODBC(3);")), QStringLiteral("ERROR: El área ODBC 3 no existe: son la 1 y la 2"));
    EXPECT_EQ(correr(QStringLiteral("if KVR_BD_CERRARODBC then R := 'cerrada';")), QStringLiteral("cerrada"));
}
