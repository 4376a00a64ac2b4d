#include "services/U_EventosScript.h"

#include "db/Database.h"
#include "db/Query.h"
#include "support/TemplateDb.h"
#include "support/TestDb.h"
#include "support/TestDialogs.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using dialogs::Kind;
using script::ScriptError;
using services::TEventosScript;

namespace {

class ContextoPrueba : public services::ContextoScript {
public:
    db::Database db;
    QString params[5];
    QString retorno;
    QStringList auditoria;
    QHash<QString, QString> variables;
    QStringList carpetas;
    QStringList permisosConsultados;

    db::Database& baseEmpresa() override { return db; }
    QString& parametroEvento(int n) override { return params[n - 1]; }
    QString& retornoEvento() override { return retorno; }
    void auditar(const QString& texto) override { auditoria << texto; }
    QString usuarioId() override { return QStringLiteral("7"); }
    QString nombreUsuario() override { return QStringLiteral("ANA"); }
    QString nombreEmpresa() override { return QStringLiteral("DEMO S.A.S."); }
    int anoFiscal() override { return 2026; }
    int sucursalId() override { return 3; }
    QString leerVariable(const QString& clave) override { return variables.value(clave); }
    void grabarVariable(const QString& clave, const QString& valor) override { variables[clave] = valor; }
    bool permiso(const QString& op) override
    {
        permisosConsultados << op;
        return op == QLatin1String("SI");
    }
    bool verificarClave(const QString& u, const QString& c) override { return u == QLatin1String("ANA") && c == QLatin1String("x1"); }
    QStringList carpetasTrabajo() override { return carpetas; }
};

class EventosScript : public ::testing::Test {
protected:
    void SetUp() override
    {
        ctx.db.open(testsupport::connectionFor(testsupport::freshCompanyDatabase()));
    }

    void guardar(const QString& nombre, const QString& fuente, const QString& compilado = QString())
    {
        ctx.db.execute(QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT, CONCEPTO, CONSCRIPT, COMPILADO) VALUES (?, ?, ?, ?)"),
                       {nombre, QStringLiteral("prueba"), fuente, compilado.isNull() ? QVariant() : QVariant(compilado)});
    }

    // What every caller that offers a veto does.
    bool permite(TEventosScript& r, const QString& nombre, const QString& id)
    {
        ctx.retorno = QStringLiteral("S");
        ctx.params[0] = id;
        r.EjecutarEvento(nombre);
        return ctx.retorno != QLatin1String("N");
    }

    ContextoPrueba ctx;
    testsupport::TestDialogs dlg;
    dialogs::ScopedDialogs scope{dlg};
};

QString compiladoDe(services::TFuncionesScript& f, const QString& fuente)
{
    script::Interpreter in;
    f.RegistrarFuncionesScript(in);
    in.setSource(fuente);
    EXPECT_TRUE(in.compile()) << in.errorMessage().toStdString();
    return in.compiledForm();
}

TEST_F(EventosScript, FindsTheRowByNameInAnyCaseAndAudits)
{
    guardar(QStringLiteral("Asen_FacVta"), QStringLiteral("begin KVR_GE_GrabaParam(2, 'hecho ' + KVR_GE_LeeParam(1)); end."));
    TEventosScript r(ctx);
    ctx.params[0] = QStringLiteral("15");
    EXPECT_TRUE(r.EjecutarEvento(QStringLiteral("asen_facvta")));
    EXPECT_EQ(ctx.params[1], QStringLiteral("hecho 15"));
    EXPECT_EQ(ctx.auditoria, QStringList{QStringLiteral("Ejecuta Evento Personalizado asen_facvta")});
    EXPECT_TRUE(dlg.noMessages());
}

TEST_F(EventosScript, MissingOrEmptySourceIsFalseSilently)
{
    TEventosScript r(ctx);
    guardar(QStringLiteral("VACIO"), QStringLiteral("  "), compiladoDe(r.funciones(), QStringLiteral("begin KVR_GE_Retorna('X'); end.")));
    EXPECT_FALSE(r.EjecutarEvento(QStringLiteral("NO_EXISTE")));
    EXPECT_FALSE(r.EjecutarEvento(QStringLiteral("VACIO")));
    EXPECT_TRUE(ctx.retorno.isEmpty());
    EXPECT_TRUE(ctx.auditoria.isEmpty());
    EXPECT_TRUE(dlg.noMessages());
}

TEST_F(EventosScript, StoredCompiledFormRunsInsteadOfTheSource)
{
    TEventosScript r(ctx);
    const QString viejo = compiladoDe(r.funciones(), QStringLiteral("begin KVR_GE_Retorna('compilado'); end."));
    guardar(QStringLiteral("EV"), QStringLiteral("begin KVR_GE_Retorna('fuente'); end."), viejo);
    EXPECT_TRUE(r.EjecutarEvento(QStringLiteral("EV")));
    EXPECT_EQ(ctx.retorno, QStringLiteral("compilado"));

    ctx.db.execute(QStringLiteral("UPDATE SCRIPTS SET COMPILADO = NULL WHERE NOMSCRIPT = ?"), {QStringLiteral("EV")});
    EXPECT_TRUE(r.EjecutarEvento(QStringLiteral("EV")));
    EXPECT_EQ(ctx.retorno, QStringLiteral("fuente"));
}

TEST_F(EventosScript, CaughtAndPropagatedErrors)
{
    TEventosScript r(ctx);
    guardar(QStringLiteral("SINTAXIS"), QStringLiteral("begin\n  KVR_GE_Retorna('x')\n  x := 1;\nend."));
    guardar(QStringLiteral("FALLA"), QStringLiteral("begin\n  KVR_GE_Retorna('antes');\n  KVR_GE_Retorna(IntToStr(StrToInt('abc')));\nend."));
    guardar(QStringLiteral("FALLA_COMP"), QStringLiteral("begin end."),
            compiladoDe(r.funciones(), QStringLiteral("begin\n  KVR_GE_Retorna('antes');\n  raise Exception.Create('sin saldo');\nend.")));
    guardar(QStringLiteral("DANADO"), QStringLiteral("begin end."), QStringLiteral("no es una forma compilada"));

    // a compile error is shown and the caller goes on
    EXPECT_FALSE(r.EjecutarEvento(QStringLiteral("SINTAXIS")));
    EXPECT_TRUE(dlg.shown(Kind::Plain, QStringLiteral("Línea 3, columna 3: Se esperaba ';'")));

    // a run-time error of a compiled form is shown; the return text keeps what was set before it
    ctx.retorno = QStringLiteral("S");
    EXPECT_FALSE(r.EjecutarEvento(QStringLiteral("FALLA_COMP")));
    EXPECT_EQ(ctx.retorno, QStringLiteral("antes"));
    EXPECT_TRUE(dlg.shown(Kind::Plain, QStringLiteral("sin saldo")));
    EXPECT_FALSE(r.EjecutarEvento(QStringLiteral("DANADO")));
    EXPECT_TRUE(dlg.shown(Kind::Plain, QStringLiteral("forma compilada")));

    // a run-time error of a script compiled from its source reaches the caller
    dlg.clear();
    try {
        r.EjecutarEvento(QStringLiteral("FALLA"));
        FAIL() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.message, QStringLiteral("'abc' no es un valor entero válido"));
        EXPECT_EQ(e.line, 3);
    }
    EXPECT_EQ(ctx.retorno, QStringLiteral("antes"));
    EXPECT_TRUE(dlg.noMessages());
    EXPECT_TRUE(ctx.auditoria.isEmpty());
}

TEST_F(EventosScript, VetoOnlyOnExactlyN)
{
    TEventosScript r(ctx);
    const struct {
        const char* retorno;
        bool permite;
    } cases[] = {{"N", false}, {"n", true}, {"NO", true}, {"", true}, {"S", true}};
    for (const auto& c : cases) {
        ctx.db.execute(QStringLiteral("DELETE FROM SCRIPTS"));
        guardar(QStringLiteral("ASEN_FACVTA"), QStringLiteral("begin if KVR_GE_LeeParam(1) = '9' then KVR_GE_Retorna('%1'); end.").arg(QString::fromLatin1(c.retorno)));
        EXPECT_EQ(permite(r, QStringLiteral("ASEN_FACVTA"), QStringLiteral("9")), c.permite) << c.retorno;
    }
    // no event: the action goes on
    EXPECT_TRUE(permite(r, QStringLiteral("REVE_FACVTA"), QStringLiteral("9")));
}

TEST_F(EventosScript, NestedEventsShareTheParameters)
{
    guardar(QStringLiteral("EXTERNO"), QStringLiteral(
        "begin\n  KVR_GE_GrabaParam(2, 'a');\n  KVR_GE_EjecutarEvento('interno');\n"
        "  KVR_GE_GrabaParam(3, KVR_GE_LeeParam(2) + '!');\nend."));
    guardar(QStringLiteral("INTERNO"), QStringLiteral("begin KVR_GE_GrabaParam(2, KVR_GE_LeeParam(2) + 'b'); KVR_GE_Retorna('N'); end."));
    TEventosScript r(ctx);
    ctx.params[3] = QStringLiteral("previo");
    EXPECT_TRUE(r.EjecutarEvento(QStringLiteral("EXTERNO")));
    EXPECT_EQ(ctx.params[1], QStringLiteral("ab"));
    EXPECT_EQ(ctx.params[2], QStringLiteral("ab!"));
    EXPECT_EQ(ctx.params[3], QStringLiteral("previo"));  // neither caller set it
    EXPECT_EQ(ctx.retorno, QStringLiteral("N"));
    EXPECT_EQ(ctx.auditoria.size(), 2);
}

TEST_F(EventosScript, EventsRunningThemselvesStop)
{
    guardar(QStringLiteral("BUCLE"), QStringLiteral("begin KVR_GE_EjecutarEvento('BUCLE'); end."));
    TEventosScript r(ctx);
    EXPECT_THROW(r.EjecutarEvento(QStringLiteral("BUCLE")), ScriptError);

    ctx.db.execute(QStringLiteral("DELETE FROM SCRIPTS"));
    guardar(QStringLiteral("BUCLE"), QStringLiteral("begin end."), compiladoDe(r.funciones(), QStringLiteral("begin KVR_GE_EjecutarEvento('BUCLE'); end.")));
    EXPECT_FALSE(r.EjecutarEvento(QStringLiteral("BUCLE")));
    EXPECT_TRUE(dlg.shown(Kind::Plain, QStringLiteral("Demasiados eventos anidados")));
}

TEST_F(EventosScript, GeneralFunctions)
{
    ctx.variables[QStringLiteral("GMONEDA")] = QStringLiteral("PESOS");
    guardar(QStringLiteral("GENERAL"), QStringLiteral(
        "var R: String;\n"
        "procedure A(s: String); begin R := R + s + '|'; end;\n"
        "begin\n"
        "  A(KVR_GE_ceros_i(7, 3)); A(kvr_ge_CEROS_i(12345, 3)); A(KVR_GE_ceros_i(45, 5));\n"
        "  A(KVR_GE_Padl('abc', '*', 2)); A(KVR_GE_Padr('ab', 'xyz', 5)); A(KVR_GE_Padl('7', '', 3));\n"
        "  A(KVR_GE_Izq('hola', 2) + KVR_GE_Der('hola', 9)); A(KVR_DE_StringReplace('aAa', 'a', 'o'));\n"
        "  A(KVR_GE_FormatoTxt('#,##0.00', 12.5)); A(KVR_GE_FormatoTxt('#0', 12345));\n"
        "  A(KVR_GE_MesLetras(0) + KVR_GE_MesLetras(12) + KVR_GE_MesLetras(13) + KVR_GE_MesLetras(14));\n"
        "  A(KVR_GE_FecUltdia(2, 2024)); A(KVR_GE_FecUltdia(2, 2025)); A(KVR_GE_FecPridia(3, 2025));\n"
        "  A(KVR_GE_FechaLetras('05/01/2026')); A(KVR_GE_Fecha_mda('5/1/2026'));\n"
        "  A(IntToStr(KVR_GE_Fecha_dd('05/01/2026') + KVR_GE_Fecha_mm('05/01/2026') * 100 + KVR_GE_Fecha_aa('05/01/2026') * 10000));\n"
        "  A(FloatToStr(KVR_GE_Redondea(2.675, '2')) + ' ' + FloatToStr(KVR_GE_Redondea(-1250, '-2')) + ' ' + FloatToStr(KVR_GE_Redondea(2.5, '0')));\n"
        "  A(IntToStr(KVR_GE_LeeParam(7) + 1) + VarToStr(KVR_GE_LeeParam(6)));\n"
        "  KVR_GE_GrabaParam(6, 'nada'); KVR_GE_GrabaVar('gNuevo', 'v');\n"
        "  A(KVR_GE_LeeVar('gmoneda') + KVR_GE_LeeVar('GNUEVO') + KVR_GE_LeeVar('FALTA'));\n"
        "  A(KVR_GE_GUSUARIO + KVR_GE_NOMUSUARIO + KVR_GE_GNOMEMP + IntToStr(KVR_GE_ANOFIS + 1));\n"
        "  A(BoolToStr(KVR_GE_PERMISO('SI'), True) + BoolToStr(KVR_GE_PERMISO('NO'), True) + BoolToStr(KVR_GE_verificlave('ANA', 'x1'), True));\n"
        "  A(KVR_GE_input('Valor'));\n"
        "  KVR_VR_MasterDetalle([1, 2]);\n"
        "  KVR_GE_GrabaParam(1, R);\n"
        "end."));
    dlg.answerInput(QStringLiteral("tecleado"), QStringLiteral("Valor"));
    TEventosScript r(ctx);
    ASSERT_TRUE(r.EjecutarEvento(QStringLiteral("GENERAL")));
    const QStringList got = ctx.params[0].split(QLatin1Char('|'));
    const QStringList want = {
        QStringLiteral("007"), QStringLiteral("345"), QStringLiteral("00045"),
        QStringLiteral("abc"), QStringLiteral("abxxx"), QStringLiteral("7"),
        QStringLiteral("hohola"), QStringLiteral("oAo"),
        QStringLiteral("   12.50"), QStringLiteral("45"),
        QStringLiteral("InicialDiciembreCierres"),
        QStringLiteral("29/02/2024"), QStringLiteral("28/02/2025"), QStringLiteral("01/03/2025"),
        QStringLiteral("Enero 5 de 2026"), QStringLiteral("01/05/2026"),
        QStringLiteral("20260105"),
        QStringLiteral("2.68 -1300 3"),
        QStringLiteral("4"),
        QStringLiteral("PESOSv"),
        QStringLiteral("7ANADEMO S.A.S.2027"),
        QStringLiteral("TrueFalseTrue"),
        QStringLiteral("tecleado"),
        QString()};
    EXPECT_EQ(got, want);
    EXPECT_EQ(ctx.variables.value(QStringLiteral("GNUEVO")), QStringLiteral("v"));
    EXPECT_EQ(ctx.permisosConsultados, (QStringList{QStringLiteral("SI"), QStringLiteral("NO")}));
    EXPECT_TRUE(dlg.shown(Kind::Input, QStringLiteral("Valor")));
}

TEST_F(EventosScript, CopiesAndProgramsReachAnyPathPlainFilesStayInTheWorkFolders)
{
    QTemporaryDir trabajo, fuera;
    ctx.carpetas = {trabajo.path()};
    QFile f(QDir(trabajo.path()).filePath(QStringLiteral("a.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("hola");
    f.close();
    QFile g(QDir(fuera.path()).filePath(QStringLiteral("b.txt")));
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.close();
    const QString a = QDir(trabajo.path()).filePath(QStringLiteral("a.txt"));
    const QString copia = QDir(trabajo.path()).filePath(QStringLiteral("c.txt"));
    const QString afuera = QDir(fuera.path()).filePath(QStringLiteral("b.txt"));
    const QString escape = trabajo.path() + QStringLiteral("/../") + QFileInfo(fuera.path()).fileName() + QStringLiteral("/x.txt");

    guardar(QStringLiteral("COPIA"), QStringLiteral("begin if KVR_GE_CopyFileTo(KVR_GE_LeeParam(1), KVR_GE_LeeParam(2)) then KVR_GE_Retorna('ok'); end."));
    TEventosScript r(ctx);
    auto copiar = [&](const QString& de, const QString& a2) {
        ctx.params[0] = de;
        ctx.params[1] = a2;
        ctx.retorno.clear();
        return r.EjecutarEvento(QStringLiteral("COPIA"));
    };
    EXPECT_TRUE(copiar(a, copia));
    EXPECT_EQ(ctx.retorno, QStringLiteral("ok"));
    EXPECT_TRUE(QFile::exists(copia));
    // any path the user may write
    EXPECT_TRUE(copiar(afuera, copia));
    EXPECT_TRUE(copiar(a, escape));
    EXPECT_TRUE(QFile::exists(QDir(fuera.path()).filePath(QStringLiteral("x.txt"))));
    ctx.retorno.clear();
    EXPECT_TRUE(copiar(QDir(fuera.path()).filePath(QStringLiteral("no-existe.txt")), copia));
    EXPECT_TRUE(ctx.retorno.isEmpty());  // the copy failed: false

    // installed programs run with an argument list, never through a shell
    guardar(QStringLiteral("PROGRAMA"), QStringLiteral("begin KVR_GE_EjecutarExe('touch', KVR_GE_LeeParam(1)); end."));
    ctx.params[0] = QStringLiteral("\"%1/$(echo z)\" \"%1/dos palabras\"").arg(fuera.path());
    EXPECT_TRUE(r.EjecutarEvento(QStringLiteral("PROGRAMA")));
    const QString literal = QDir(fuera.path()).filePath(QStringLiteral("$(echo z)"));
    const QString dos = QDir(fuera.path()).filePath(QStringLiteral("dos palabras"));
    // the program runs detached: give a loaded machine time to start it
    for (int i = 0; i < 500 && !(QFile::exists(literal) && QFile::exists(dos)); ++i)
        QThread::msleep(20);
    EXPECT_TRUE(QFile::exists(literal));
    EXPECT_TRUE(QFile::exists(dos));

    r.funciones().setModoRestringido(true);
    EXPECT_THROW(copiar(a, copia), ScriptError);
}

TEST(GeneracionContable, CodesChangeOnlyTheirSwitch)
{
    services::InterruptoresGeneracion s;
    EXPECT_TRUE(services::FijarGeneracionContable(s, QStringLiteral("FACT"), true));
    EXPECT_TRUE(s.facturacionIntegrada);
    EXPECT_FALSE(s.contableCartera || s.contableTesoreria || s.contableInventario || s.contablePrestamos);
    const services::InterruptoresGeneracion antes = s;
    EXPECT_FALSE(services::FijarGeneracionContable(s, QStringLiteral("XYZ"), false));
    EXPECT_EQ(std::make_tuple(s.contableCartera, s.contableTesoreria, s.facturacionIntegrada, s.contableInventario, s.contablePrestamos),
              std::make_tuple(antes.contableCartera, antes.contableTesoreria, antes.facturacionIntegrada, antes.contableInventario, antes.contablePrestamos));
    for (const char* c : {"CAR", "TES", "INV", "CARF"})
        EXPECT_TRUE(services::FijarGeneracionContable(s, QString::fromLatin1(c), true));
    EXPECT_TRUE(s.contableCartera && s.contableTesoreria && s.contableInventario && s.contablePrestamos);
}

} // namespace

namespace {

TEST_F(EventosScript, ScriptDatasetsReadLocateAndWriteThroughTheDataLayer)
{
    guardar(QStringLiteral("UNO"), QStringLiteral("begin end."));
    guardar(QStringLiteral("DOS"), QStringLiteral("begin end."));
    guardar(QStringLiteral("TABLA"), QStringLiteral(
        "var q: TConsultaScript; R: String;\n"
        "begin\n"
        "  q := TConsultaScript.Create;\n"
        "  q.SQL := 'SELECT NOMSCRIPT, CONCEPTO FROM SCRIPTS WHERE NOMSCRIPT <> :N ORDER BY NOMSCRIPT';\n"
        "  q.Params['N'] := 'TABLA';\n"
        "  q.UpdateTable := 'SCRIPTS'; q.KeyFields := 'NOMSCRIPT';\n"
        "  q.Open;\n"
        "  while not q.Eof do begin R := R + q['NOMSCRIPT'] + ';'; q.Next; end;\n"
        "  R := R + IntToStr(q.RecordCount);\n"
        "  if q.Locate('NOMSCRIPT', 'UNO') then begin\n"
        "    q.Edit; q.FieldByName('CONCEPTO').AsString := 'cambiado ' + KVR_GE_LeeParam(1); q.Post; q.ApplyUpdates;\n"
        "  end;\n"
        "  KVR_GE_Retorna(R);\n"
        "end."));
    TEventosScript r(ctx);
    ctx.params[0] = QStringLiteral("x'); DROP TABLE SCRIPTS; --");
    ASSERT_TRUE(r.EjecutarEvento(QStringLiteral("TABLA")));
    EXPECT_EQ(ctx.retorno, QStringLiteral("DOS;UNO;2"));
    db::Query q(&ctx.db);
    q.setSql(QStringLiteral("SELECT CONCEPTO FROM SCRIPTS WHERE NOMSCRIPT = 'UNO'"));
    q.open();
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("cambiado x'); DROP TABLE SCRIPTS; --"));
}

} // namespace

// An existing installation's database (character set NONE): the engine folds only ASCII letters, the
// program folds accents too. An event whose name has lowercase accented letters is still found.
TEST(EventosScriptNone, NameWithAccentedLettersIsFoundInAnyCase)
{
    testsupport::TestDb none(db::CharSet::None);
    none.db().execute(QStringLiteral("CREATE TABLE SCRIPTS (NOMSCRIPT VARCHAR(20) NOT NULL PRIMARY KEY, CONCEPTO VARCHAR(100), "
                                     "CONSCRIPT BLOB SUB_TYPE TEXT, COMPILADO BLOB SUB_TYPE TEXT)"));
    none.db().execute(QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT, CONSCRIPT) VALUES (?, ?)"),
                      {QStringLiteral("Acción_Año"), QStringLiteral("begin KVR_GE_GrabaParam(2, 'hecho'); end.")});
    ContextoPrueba ctx;
    ctx.db.open(none.params());
    testsupport::TestDialogs dlg;
    dialogs::ScopedDialogs scope{dlg};
    TEventosScript r(ctx);
    for (const QString& nombre : {QStringLiteral("Acción_Año"), QStringLiteral("ACCIÓN_AÑO"), QStringLiteral("acción_año")}) {
        ctx.params[1].clear();
        EXPECT_TRUE(r.EjecutarEvento(nombre)) << nombre.toStdString();
        EXPECT_EQ(ctx.params[1], QStringLiteral("hecho")) << nombre.toStdString();
    }
    EXPECT_FALSE(r.EjecutarEvento(QStringLiteral("ACCION_ANO")));
    EXPECT_TRUE(dlg.noMessages());
}

// Hostile stored scripts: each ends with a clear message naming the event, and the caller goes on.
TEST_F(EventosScript, HostileScriptsEndWithAMessageNamingTheEvent)
{
    ctx.variables[QStringLiteral("GSCRIPTTIEMPOMAX")] = QStringLiteral("1");
    const struct {
        const char* nombre;
        QString fuente;
        bool compila;
        const char* mensaje;
    } cases[] = {
        {"PROFUNDO", QStringLiteral("var R: Integer; begin R := ") + QString(20000, QLatin1Char('(')) + QStringLiteral("1")
                         + QString(20000, QLatin1Char(')')) + QStringLiteral("; end."),
         false, "Anidamiento demasiado profundo"},
        {"SINFIN", QStringLiteral("var i: Integer;\nbegin\n  while True do i := i + 1;\nend."), true, "tiempo máximo de 1 segundos"},
        {"ENORME", QStringLiteral("var s: String;\nbegin\n  s := 'x';\n  while True do s := s + s;\nend."), true, "demasiado largo"},
        {"CERO", QStringLiteral("var i: Integer;\nbegin\n  i := 1 div i;\nend."), true, "División por cero"},
        {"DESCONOCIDA", QStringLiteral("begin\n  KVR_NO_Existe(1);\nend."), false, "KVR_NO_Existe"},
    };
    TEventosScript r(ctx);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nombre);
        dlg.clear();
        guardar(QLatin1String(c.nombre), c.fuente);
        if (!c.compila) {
            EXPECT_FALSE(r.EjecutarEvento(QLatin1String(c.nombre)));
            EXPECT_TRUE(dlg.shown(Kind::Plain, QString::fromUtf8(c.mensaje)));
            EXPECT_TRUE(dlg.shown(Kind::Plain, QStringLiteral("Línea ")));
            continue;
        }
        try {
            r.EjecutarEvento(QLatin1String(c.nombre));
            ADD_FAILURE() << "ran to its end";
        } catch (const ScriptError& e) {
            const QString texto = services::TextoErrorScript(e);
            EXPECT_TRUE(texto.contains(QStringLiteral("evento personalizado ") + QLatin1String(c.nombre))) << texto.toStdString();
            EXPECT_TRUE(texto.contains(QString::fromUtf8(c.mensaje))) << texto.toStdString();
            EXPECT_TRUE(texto.contains(QStringLiteral("Línea "))) << texto.toStdString();
        }
    }
    // the runner still works afterwards
    guardar(QStringLiteral("BIEN"), QStringLiteral("begin KVR_GE_Retorna('ok'); end."));
    EXPECT_TRUE(r.EjecutarEvento(QStringLiteral("BIEN")));
    EXPECT_EQ(ctx.retorno, QStringLiteral("ok"));
}
