#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "support/ServicesFixture.h"

#include "db/Query.h"

#include <gtest/gtest.h>

class GlobalCEventos : public ServicesFixture {};

// The shared module runs a stored script with the working context: its event parameters, and the
// audit line in the company's log database.
TEST_F(GlobalCEventos, RunsAStoredScriptOnTheWorkingContext)
{
    connectCompany();
    loginAs(QStringLiteral("ADMIN"));
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT, CONCEPTO, CONSCRIPT) VALUES (?, ?, ?)"),
                              {QStringLiteral("ASEN_FACVTA"), QStringLiteral("prueba"),
                               QStringLiteral("begin KVR_GE_GrabaParam(2, 'hecho ' + KVR_GE_LeeParam(1)); end.")});
    TGlobalC& g = GlobalC();
    g.ParametroEvento1 = QStringLiteral("15");

    EXPECT_FALSE(g.EjecutarEvento(QStringLiteral("NO_EXISTE")));
    EXPECT_TRUE(g.EjecutarEvento(QStringLiteral("asen_facvta")));
    EXPECT_EQ(g.ParametroEvento2, QStringLiteral("hecho 15"));

    db::Query q(&DatosC().BDLog);
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM LogAudi WHERE DOCUMENTO STARTING WITH :T"));
    q.setParam(QStringLiteral("T"), QStringLiteral("Ejecuta Evento Personalizado asen_facvta"));
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 1);
    EXPECT_TRUE(dialogs().noMessages());
}
