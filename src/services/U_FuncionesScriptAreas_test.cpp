#include "services/U_FuncionesScriptAreas.h"
#include "services/U_EventosScript.h"

#include "db/Database.h"
#include "db/Query.h"
#include "support/ContextoScriptPrueba.h"
#include "support/TemplateDb.h"
#include "support/TestDb.h"
#include "support/TestDialogs.h"

#include <gtest/gtest.h>

using dialogs::Kind;
using script::ScriptError;

namespace {

class ContextoAreasPrueba : public testsupport::ContextoScriptPrueba {
public:
    db::Database db2;
    ContextoAreasPrueba()
    {
        usuario = QStringLiteral("1");
        nombre = QStringLiteral("ANA");
        empresa = QStringLiteral("DEMO");
    }
    db::Database* baseSegunda() override { return &db2; }
};

class AreasScriptPrueba : public ::testing::Test {
protected:
    void SetUp() override
    {
        ctx.db.open(testsupport::connectionFor(testsupport::freshCompanyDatabase()));
        segunda = testsupport::freshCompanyDatabase();
    }
    // Runs the body as a stored event; R is the answer.
    QString correr(const QString& cuerpo)
    {
        ctx.db.execute(QStringLiteral("DELETE FROM SCRIPTS"));
        ctx.db.execute(QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT, CONCEPTO, CONSCRIPT) VALUES ('PRUEBA', 'x', ?)"),
                       {QStringLiteral("var R: String;\nbegin\n") + cuerpo + QStringLiteral("\n  KVR_GE_Retorna(R);\nend.")});
        ctx.retorno.clear();
        try {
            if (!runner.EjecutarEvento(QStringLiteral("PRUEBA")))
                return QStringLiteral("NO CORRIO");
        } catch (const ScriptError& e) {
            return QStringLiteral("ERROR: ") + e.message;
        }
        return ctx.retorno;
    }
    int filas(const QString& sql)
    {
        db::Query q(&ctx.db);
        q.setSql(sql);
        q.open();
        return q.field(0).asInteger();
    }

    ContextoAreasPrueba ctx;
    services::TEventosScript runner{ctx};
    QString segunda;
    testsupport::TestDialogs dlg;
    dialogs::ScopedDialogs scope{dlg};
};

} // namespace

// A function whose service is not installed says so instead of doing nothing.
TEST_F(AreasScriptPrueba, FunctionsWaitingForTheirServiceSaySo)
{
    EXPECT_TRUE(correr(QStringLiteral("KVR_GE_CalValores('1');"))
                    .startsWith(QStringLiteral("ERROR: La función KVR_GE_CalValores no está disponible: necesita el motor de ventas")));
    EXPECT_TRUE(correr(QStringLiteral("R := KVR_GE_QR_VP('1', True);")).contains(QStringLiteral("no está disponible")));
}

TEST_F(AreasScriptPrueba, StatementAndTableAreas)
{
    ctx.db.execute(QStringLiteral("INSERT INTO FACTSER (FACTSERID, FECHA) VALUES (1, NULL)"));
    ctx.db.execute(QStringLiteral("INSERT INTO FACTSER (FACTSERID, FECHA) VALUES (2, '2026-03-04')"));
    const struct {
        const char* nombre;
        const char* cuerpo;
        const char* esperado;
        const char* mensaje;
    } casos[] = {
        {"update in a statement area", "KVR_BD_sql(3, 'UPDATE FACTSER SET FECASENT = ''2026-01-02'' WHERE FACTSERID = 2');"
                                       "KVR_BD_sql(1, 'SELECT COUNT(*) AS N FROM FACTSER WHERE FECASENT IS NOT NULL'); R := KVR_BD_Campo(1, 'N');",
         "1", nullptr},
        {"update refused in a table area", "KVR_BD_sql(7, 'UPDATE FACTSER SET FECASENT = ''2026-01-02''');"
                                           "KVR_BD_sql(1, 'SELECT COUNT(*) AS N FROM FACTSER WHERE FECASENT IS NOT NULL'); R := KVR_BD_Campo(1, 'N');",
         "1", "No se puede ejecutar UPDATE, DELETE o INSERT en esta area de trabajo. Utilice las areas del 1 a 5"},
        {"select naming an update column opens", "KVR_BD_sql(7, 'SELECT FECHA AS FECHAUPDATE, FACTSERID FROM FACTSER ORDER BY 2');"
                                                 "R := IntToStr(KVR_BD_RecordCount(7)) + ' ' + KVR_BD_Campo(7, 'FACTSERID');",
         "2 1", nullptr},
        {"prior refused in a statement area", "KVR_BD_sql(2, 'SELECT FACTSERID FROM FACTSER ORDER BY 1'); KVR_BD_Next(2); KVR_BD_Prior(2);"
                                              "R := KVR_BD_Campo(2, 'FACTSERID');",
         "2", "No se puede ejecutar PRIOR en esta area"},
        {"prior in a table area", "KVR_BD_sql(6, 'SELECT FACTSERID FROM FACTSER ORDER BY 1'); KVR_BD_Last(6); KVR_BD_Prior(6);"
                                  "R := KVR_BD_Campo(6, 'FACTSERID');",
         "1", nullptr},
        {"walk to the end", "KVR_BD_sql(12, 'SELECT FACTSERID FROM FACTSER ORDER BY 1'); while not KVR_BD_eof(12) do begin "
                            "R := R + KVR_BD_Campo(12, 'FACTSERID'); KVR_BD_Next(12); end;",
         "12", nullptr},
        {"locate two columns in any case", "KVR_BD_sql(8, 'SELECT NOMSCRIPT, CONCEPTO FROM SCRIPTS');"
                                           "if KVR_BD_Locate2(8, 'NOMSCRIPT;CONCEPTO', 'prueba', 'X') then R := KVR_BD_Campo(8, 'NOMSCRIPT');",
         "PRUEBA", nullptr},
        {"fill nulls in memory", "KVR_BD_sql(9, 'SELECT FACTSERID, FECHA FROM FACTSER WHERE FACTSERID = 1'); KVR_BD_LLENARCAMPOS(9);"
                                 "R := Copy(KVR_BD_Campo(9, 'FECHA'), 1, 10);",
         "01/01/2000", nullptr},
        {"edit stays in memory", "KVR_BD_sql(10, 'SELECT FACTSERID FROM FACTSER WHERE FACTSERID = 1'); KVR_BD_Edit(10);"
                                 "KVR_BD_AsignaCampo(10, 'FACTSERID', '9'); KVR_BD_Post(10); R := KVR_BD_Campo(10, 'FACTSERID');",
         "9", nullptr},
        {"statement areas are read-only", "KVR_BD_sql(4, 'SELECT FACTSERID FROM FACTSER'); KVR_BD_Edit(4);",
         "ERROR: El área de trabajo 4 es de solo lectura", nullptr},
        {"area without number", "KVR_BD_sql(16, 'SELECT 1 FROM RDB$DATABASE');", "ERROR: El área de trabajo 16 no existe", nullptr},
        {"sql error reaches the script", "try KVR_BD_sql(1, 'SELECT NADA FROM FACTSER'); except R := 'capturado'; end;", "capturado", nullptr},
        {"execute block with its own variables", "KVR_BD_SQLEXECUTEBLOCK(1, 'EXECUTE BLOCK RETURNS (N INTEGER) AS DECLARE X INTEGER = 3;"
                                                 " BEGIN N = :X + :param1; SUSPEND; END', '4'); R := KVR_BD_Campo(5, 'N');",
         "7", nullptr},
        {"script transaction rolls back", "KVR_BD_IniciarTransaccion; KVR_BD_sql(1, 'DELETE FROM FACTSER'); KVR_BD_RollbackTransaccion;"
                                          "KVR_BD_sql(1, 'SELECT COUNT(*) AS N FROM FACTSER'); R := KVR_BD_Campo(1, 'N');",
         "2", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        dlg.clear();
        const QString r = correr(QString::fromUtf8(c.cuerpo));
        if (QByteArray(c.esperado).startsWith("ERROR"))
            EXPECT_TRUE(r.startsWith(QString::fromUtf8(c.esperado))) << r.toStdString();
        else
            EXPECT_EQ(r, QString::fromUtf8(c.esperado));
        if (c.mensaje)
            EXPECT_TRUE(dlg.shownExactly(Kind::Plain, QString::fromUtf8(c.mensaje)));
        else
            EXPECT_TRUE(dlg.noMessages());
    }
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM FACTSER WHERE FACTSERID = 9")), 0);  // memory copy only
}

TEST_F(AreasScriptPrueba, SecondDatabase)
{
    {
        db::Database otra;
        otra.open(testsupport::connectionFor(segunda));
        otra.execute(QStringLiteral("INSERT INTO FACTSER (FACTSERID) VALUES (77)"));
    }
    const QString ruta = testsupport::connectionFor(segunda).database;
    EXPECT_EQ(correr(QStringLiteral("if KVR_BD_Conectar2('%1') then begin KVR_BD_sql2(2, 'SELECT FACTSERID FROM FACTSER');"
                                    " R := KVR_BD_Campo2(2, 'FACTSERID'); KVR_BD_sql2(7, 'DELETE FROM FACTSER'); end;").arg(ruta)),
              QStringLiteral("77"));
    EXPECT_TRUE(dlg.shown(Kind::Plain, QStringLiteral("No se puede ejecutar UPDATE")));
    dlg.clear();
    EXPECT_EQ(correr(QStringLiteral("if not KVR_BD_Conectar2('/no/existe.fdb') then R := 'no';")), QStringLiteral("no"));
    EXPECT_TRUE(dlg.shownExactly(Kind::Plain, QStringLiteral("No se pudo conectar con /no/existe.fdb")));
    EXPECT_EQ(correr(QStringLiteral("if not KVR_BD_Conectar2('') then R := 'vacio';")), QStringLiteral("vacio"));
}
