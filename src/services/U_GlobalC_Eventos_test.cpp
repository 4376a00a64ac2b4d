#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "services/U_GlobalC_Eventos.h"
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

namespace {

void guardarScript(const QString& nombre, const QString& fuente)
{
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT, CONCEPTO, CONSCRIPT) VALUES (?, ?, ?)"),
                              {nombre, QStringLiteral("prueba"), fuente});
}

} // namespace

// KVR_GE_GenCon changes the loaded copy the postings read; the stored setting stays, and the next load of the
// settings brings it back. "CARF" has no setting and keeps its value.
TEST_F(GlobalCEventos, GenerationSwitchesLastUntilTheSettingsAreLoadedAgain)
{
    connectCompany();
    loginAs(QStringLiteral("ADMIN"));
    TGlobalC& g = GlobalC();
    setSetting(QStringLiteral("GFACINTEGRAR"), QStringLiteral("N"));
    setSetting(QStringLiteral("GGENCONCAR"), QStringLiteral("S"));
    g.ContadorVariables = 0;
    g.CargarVariablesSesion();
    ASSERT_FALSE(InterruptoresActuales(g).facturacionIntegrada);
    ASSERT_TRUE(InterruptoresActuales(g).contableCartera);

    guardarScript(QStringLiteral("GENERAR"), QStringLiteral(
        "begin KVR_GE_GenCon('FACT', 'T'); KVR_GE_GenCon('CAR', 'N'); KVR_GE_GenCon('CARF', 'T'); KVR_GE_GenCon('OTRO', 'T');"
        " KVR_GE_GenInv('INV', 'T'); end."));
    ASSERT_TRUE(g.EjecutarEvento(QStringLiteral("GENERAR")));
    services::InterruptoresGeneracion s = InterruptoresActuales(g);
    EXPECT_TRUE(s.facturacionIntegrada);
    EXPECT_FALSE(s.contableCartera);
    EXPECT_TRUE(s.contablePrestamos);
    EXPECT_FALSE(s.contableInventario || s.contableTesoreria);
    EXPECT_TRUE(g.BanderaCargada(QStringLiteral("GFACINTEGRAR")));
    EXPECT_EQ(g.LeerVariable(QStringLiteral("GFACINTEGRAR")), QStringLiteral("N"));

    g.ContadorVariables = 0;
    g.CargarVariablesSesion();
    s = InterruptoresActuales(g);
    EXPECT_FALSE(s.facturacionIntegrada);
    EXPECT_TRUE(s.contableCartera);
    EXPECT_TRUE(s.contablePrestamos);
}

// The supervisor step and the sales module's cached flags, as the shared module offers them to scripts.
TEST_F(GlobalCEventos, AuthorisationAndSalesFlagsFromScripts)
{
    connectCompany();
    loginAs(QStringLiteral("ADMIN"));
    TGlobalC& g = GlobalC();
    guardarScript(QStringLiteral("AUTORIZA"), QStringLiteral(
        "begin if KVR_GE_VALIDAUSU('Permitir Descuento', 'Contraseña', 'descuento', 'T') then KVR_GE_Retorna('si')"
        " else KVR_GE_Retorna('no'); end."));
    // no authorisation step installed: refused
    ASSERT_TRUE(g.EjecutarEvento(QStringLiteral("AUTORIZA")));
    EXPECT_EQ(g.RetornoEvento, QStringLiteral("no"));
    QStringList pedido;
    g.AutorizarOperacion = [&](const QString& a, const QString& b, const QString& c, const QString& d) {
        pedido = {a, b, c, d};
        return true;
    };
    ASSERT_TRUE(g.EjecutarEvento(QStringLiteral("AUTORIZA")));
    EXPECT_EQ(g.RetornoEvento, QStringLiteral("si"));
    EXPECT_EQ(pedido, (QStringList{QStringLiteral("Permitir Descuento"), QStringLiteral("Contraseña"), QStringLiteral("T"),
                                   QStringLiteral("descuento")}));

    setSetting(QStringLiteral("GPRECIOSLOTE"), QStringLiteral("S"));
    setSetting(QStringLiteral("GMANEJOPACK"), QStringLiteral("s"));
    g.FijarCargado(TGlobalC::Tenedor::Facturacion, QStringLiteral("GLOTETALLACOLOR"), {QStringLiteral("S"), true});
    guardarScript(QStringLiteral("ACTUALIZA"), QStringLiteral("begin KVR_GE_ACTUALIZAVAR; end."));
    ASSERT_TRUE(g.EjecutarEvento(QStringLiteral("ACTUALIZA")));
    const auto bandera = [&](const char* k) { return g.Cargado(TGlobalC::Tenedor::Facturacion, QLatin1String(k)).bandera; };
    EXPECT_TRUE(bandera("GPRECIOSLOTE"));
    EXPECT_FALSE(bandera("GMANEJOPACK"));  // only a capital S
    EXPECT_FALSE(bandera("GPRECIOSXLOTES"));
    EXPECT_FALSE(bandera("GLOTETALLACOLOR"));
}

// The document functions hand the script's arguments to the shared module's routines.
TEST_F(GlobalCEventos, DocumentFunctionsReachThePostingRoutines)
{
    connectCompany();
    loginAs(QStringLiteral("ADMIN"));
    TGlobalC& g = GlobalC();
    g.SucursalActual = 1;
    DatosC().BDActual.execute(QStringLiteral(
        "INSERT INTO KARDEX (KARDEXID, SUCID, CODCOMP, CODPREFIJO, NUMERO) VALUES (9301, 1, \"FV\", \"01\", \"5\")"));
    QStringList llamadas;
    g.Motores.AsentarVenta = [&](const QString& id, bool asentar, bool mensajes, bool anular, bool) {
        llamadas << QStringLiteral("%1 %2 %3 %4").arg(id).arg(asentar).arg(mensajes).arg(anular);
        return true;
    };
    guardarScript(QStringLiteral("DOCS"), QStringLiteral(
        "var R: String;\n"
        "procedure A(b: Boolean); begin R := R + BoolToStr(b, True) + '|'; end;\n"
        "begin\n"
        "  A(KVR_GE_ASENTARDOCUMENTO2('FV', '01', '5', True));\n"
        "  A(KVR_GE_ASENTARDOCUMENTO2('FV', '01', '6', True));\n"
        "  A(KVR_GE_asentarDocumento('9301', False));\n"
        "  A(KVR_GE_asentarDocumento('1', True));\n"
        "  R := R + KVR_GE_Consec('FV', '01') + KVR_GE_Consec('FV', '01') + '|' + KVR_GE_Consecutivo('FV0099');\n"
        "  KVR_GE_Retorna(R);\n"
        "end."));
    ASSERT_TRUE(g.EjecutarEvento(QStringLiteral("DOCS")));
    // a number or id without a document posts nothing and answers false
    EXPECT_EQ(g.RetornoEvento, QStringLiteral("True|False|True|False|001001|FV0100"));
    EXPECT_EQ(llamadas, (QStringList{QStringLiteral("9301 1 1 0"), QStringLiteral("9301 0 1 0")}));
}

TEST_F(GlobalCEventos, SeparatedFieldsAndTheAuditNote)
{
    connectCompany();
    loginAs(QStringLiteral("ADMIN"));
    TGlobalC& g = GlobalC();
    guardarScript(QStringLiteral("CAMPOS"), QStringLiteral(
        "begin KVR_GE_Retorna(KVR_GE_CampoPlano('a;b;c;d', 3, ';') + '|' + KVR_GE_CampoPlano('a;b;c', 3, ';') + '|' +"
        " KVR_GE_CampoPlano('a;b;c', 4, ';')); KVR_GE_AddLog('revisado');"
        " KVR_GE_GrabaParam(1, KVR_GE_NITEMP + '|' + IntToStr(KVR_GE_GSUCURSAL + 1)); end."));
    g.NitEmpresa = QStringLiteral("900123456");
    g.SucursalActual = 4;
    ASSERT_TRUE(g.EjecutarEvento(QStringLiteral("CAMPOS")));
    EXPECT_EQ(g.RetornoEvento, QStringLiteral("c|c|"));
    EXPECT_EQ(g.ParametroEvento1, QStringLiteral("900123456|5"));
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Plain, QStringLiteral("Número de Campo No Existe")));
    db::Query q(&DatosC().BDLog);
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM LogAudi WHERE DOCUMENTO STARTING WITH :T"));
    q.setParam(QStringLiteral("T"), QStringLiteral("PER: revisado"));
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 1);
}
