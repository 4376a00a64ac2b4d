#include "services/U_FuncionesScript.h"

#include "db/DataSet.h"
#include "script/Interpreter.h"
#include "support/ContextoScriptPrueba.h"
#include "support/TestDialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using script::ScriptError;
using script::Value;

namespace {

// Records what the functions ask of the working context.
class Contexto : public testsupport::ContextoScriptPrueba {
public:
    QStringList llamadas;
    db::DataSet area;

    Contexto()
    {
        ano = 0;
        sucursal = 0;
        permitir = false;
    }

    bool autorizarOperacion(const QString& titulo, const QString& grupo, const QString& texto, const QString& modo) override
    {
        llamadas << QStringList{QStringLiteral("autorizar"), titulo, grupo, texto, modo}.join(QLatin1Char('|'));
        return modo == QLatin1String("T");
    }
    void actualizarVariablesVentas() override { llamadas << QStringLiteral("actualizar"); }
    db::DataSet* areaTrabajo(int n) override { return n == 3 ? &area : nullptr; }
    bool fijarGeneracionContable(const QString& codigo, bool valor) override
    {
        llamadas << QStringLiteral("gencon|%1|%2").arg(codigo).arg(valor);
        return true;
    }
};

// An edit control of a script's form.
struct Edicion : script::Object {
    long long selStart = -1;
    QString className() const override { return QStringLiteral("TEdit"); }
    bool setProperty(const QString& name, const Value& v) override
    {
        if (name != QLatin1String("SELSTART"))
            return false;
        selStart = v.toInt();
        return true;
    }
};

class FuncionesScript : public ::testing::Test {
protected:
    void SetUp() override
    {
        ctx.area.addField({QStringLiteral("N"), db::FieldType::Integer});
        ctx.area.createDataSet();
        for (int i = 0; i < 4; ++i) {
            ctx.area.append();
            ctx.area.field("N").setValue(i);
            ctx.area.post();
        }
    }

    // Runs `cuerpo` as the main block of a script with R: String and gives back R.
    QString correr(const QString& cuerpo)
    {
        script::Interpreter in;
        funciones.RegistrarFuncionesScript(in);
        in.addObject(QStringLiteral("Edit1"), edicion);
        in.setSource(QStringLiteral("var R: String;\nbegin\n") + cuerpo + QStringLiteral("\nend."));
        if (!in.compile())
            return QStringLiteral("compila: ") + in.errorMessage();
        in.run();
        return in.variable(QStringLiteral("R")).toString();
    }

    Contexto ctx;
    services::TFuncionesScript funciones{ctx};
    std::shared_ptr<Edicion> edicion = std::make_shared<Edicion>();
    testsupport::TestDialogs dlg;
    dialogs::ScopedDialogs scope{dlg};
};

TEST_F(FuncionesScript, FunctionsThatReachTheWorkingContext)
{
    const struct {
        const char* script;
        const char* resultado;
        const char* llamada;  // what the context was asked, "" for nothing
    } cases[] = {
        {"R := BoolToStr(KVR_GE_VALIDAUSU('Permitir Descuento', 'Contraseña', 'descuento', 'T'), True);", "True",
         "autorizar|Permitir Descuento|Contraseña|descuento|T"},
        {"R := BoolToStr(kvr_ge_validausu('Bloquear', 'Contraseña', 'periodos', 'A'), True);", "False",
         "autorizar|Bloquear|Contraseña|periodos|A"},
        {"KVR_GE_ACTUALIZAVAR; R := 'ok';", "ok", "actualizar"},
        {"R := IntToStr(KVR_BD_RecordCount(3) * 10);", "40", ""},
        {"KVR_GE_GenCon('FACT', 'T');", "", "gencon|FACT|1"},
        {"KVR_GE_GenCon('CAR', 't');", "", "gencon|CAR|0"},    // only a capital T switches on
        {"KVR_GE_GenCon('XYZ', 'T');", "", "gencon|XYZ|1"},    // the switches decide what a code means
        {"KVR_GE_GenCar('CAR', 'T'); KVR_GE_GenInv('INV', 'T');", "", ""},  // no switch behind them
        {"KVR_GE_SELSTART(Edit1, 4); R := 'ok';", "ok", ""},
    };
    for (const auto& c : cases) {
        ctx.llamadas.clear();
        EXPECT_EQ(correr(QString::fromUtf8(c.script)), QString::fromUtf8(c.resultado)) << c.script;
        EXPECT_EQ(ctx.llamadas.join(QLatin1Char(';')), QString::fromUtf8(c.llamada)) << c.script;
    }
    EXPECT_EQ(edicion->selStart, 4);

    // an area without a dataset, and a value that is not a control, end the script
    EXPECT_THROW(correr(QStringLiteral("R := IntToStr(KVR_BD_RecordCount(16));")), ScriptError);
    EXPECT_THROW(correr(QStringLiteral("R := IntToStr(KVR_BD_RecordCount(2));")), ScriptError);
    EXPECT_THROW(correr(QStringLiteral("KVR_GE_SELSTART('Edit1', 4);")), ScriptError);
}

TEST_F(FuncionesScript, TemplateVariablesKeepOneSlotPerName)
{
    services::VariablesPlantilla().assign(100, {});
    EXPECT_EQ(correr(QStringLiteral("KVR_VR_AsignarVariable(['cliente', 'ANA']); KVR_VR_AsignarVariable(['cliente', 'LUIS']);"
                                    "KVR_VR_AsignarVariable(['total', 12.5]); KVR_VR_AsignarVariable(['solo']);")),
              QString());
    const auto& v = services::VariablesPlantilla();
    EXPECT_EQ(v[0].nombre + QLatin1Char('=') + v[0].valor, QStringLiteral("cliente=LUIS"));
    EXPECT_EQ(v[1].nombre + QLatin1Char('=') + v[1].valor, QStringLiteral("total=12.5"));
    EXPECT_TRUE(v[2].nombre.isEmpty());  // a name without value is not stored

    for (int i = 2; i < 100; ++i)
        EXPECT_EQ(services::AsignarVariablePlantilla(QStringLiteral("v%1").arg(i), QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_EQ(services::AsignarVariablePlantilla(QStringLiteral("otra"), QStringLiteral("7")),
              QStringLiteral("***Advertencia:  Variables: otra=7"));
    EXPECT_EQ(services::AsignarVariablePlantilla(QStringLiteral("total"), QStringLiteral("9")), QStringLiteral("9"));
    EXPECT_EQ(v[1].valor, QStringLiteral("9"));
    services::VariablesPlantilla().assign(100, {});
}

// A family added under a name declares its functions after the general ones, so its declarations win;
// adding it again replaces it instead of declaring twice.
TEST_F(FuncionesScript, NamedFamiliesReplaceThemselves)
{
    int registros = 0;
    auto familia = [&registros](const QString& texto) {
        return [&registros, texto](script::Interpreter& in) {
            ++registros;
            in.addFunction(QStringLiteral("function KVR_GE_Izq(valor: String, vvar: Integer): String"),
                           [texto](const QString&, std::vector<Value>&) { return Value(texto); });
        };
    };
    funciones.AgregarFamilia(QStringLiteral("prueba"), familia(QStringLiteral("primera")));
    funciones.AgregarFamilia(QStringLiteral("prueba"), familia(QStringLiteral("segunda")));
    EXPECT_EQ(correr(QStringLiteral("R := KVR_GE_Izq('abc', 1);")), QStringLiteral("segunda"));
    EXPECT_EQ(registros, 1);
}

// Two channels, each bound to its own file; a write always goes to the end of the file.
TEST_F(FuncionesScript, PlainFileChannels)
{
    QTemporaryDir dir;
    ctx.carpetas = {dir.path()};
    const QString a = QDir(dir.path()).filePath(QStringLiteral("a.txt"));
    const QString b = QDir(dir.path()).filePath(QStringLiteral("b.txt"));
    const QString vacio = QDir(dir.path()).filePath(QStringLiteral("vacio.txt"));
    QFile(vacio).open(QIODevice::WriteOnly);
    auto con = [&](QString s) {
        return s.replace(QLatin1String("%A"), a).replace(QLatin1String("%B"), b).replace(QLatin1String("%V"), vacio);
    };
    EXPECT_EQ(correr(con(QStringLiteral(
                  "KVR_GE_PlanoCrear('%A'); KVR_GE_PlanoEscribir('uno'); KVR_GE_PlanoEscribir('dós'); KVR_GE_PlanoCerrar;\n"
                  "KVR_GE_PlanoAbrir('%A'); KVR_GE_PlanoCrear2('%B');\n"
                  "while not KVR_GE_PlanoEof do KVR_GE_PlanoEscribir2('[' + KVR_GE_PlanoLeer + ']');\n"
                  "KVR_GE_PlanoCerrar2; KVR_GE_PlanoEscribir('tres'); KVR_GE_PlanoCerrar;\n"
                  "KVR_GE_PlanoAbrir2('%V'); R := BoolToStr(KVR_GE_PlanoEof2, True);"))),
              QStringLiteral("True"));
    auto contenido = [](const QString& ruta) {
        QFile f(ruta);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };
    EXPECT_EQ(contenido(a), QByteArray("uno\r\nd\xf3s\r\ntres\r\n"));
    EXPECT_EQ(contenido(b), QByteArray("[uno]\r\n[d\xf3s]\r\n"));

    // reading after a write, past the end, a missing file, a channel never bound, a folder outside the work folders
    const char* const errores[] = {
        "KVR_GE_PlanoAbrir('%A'); KVR_GE_PlanoEscribir('x'); R := KVR_GE_PlanoLeer;",
        "KVR_GE_PlanoAbrir2('%V'); R := KVR_GE_PlanoLeer2;",
        "KVR_GE_PlanoAbrir('%A.no');",
        "KVR_GE_PlanoCerrar2; R := KVR_GE_PlanoLeer2;",
        "KVR_GE_PlanoCrear('/etc/otro.txt');",
    };
    for (const char* e : errores) {
        services::TFuncionesScript nuevas(ctx);
        script::Interpreter in;
        nuevas.RegistrarFuncionesScript(in);
        in.setSource(QStringLiteral("var R: String;\nbegin\n") + con(QString::fromUtf8(e)) + QStringLiteral("\nend."));
        ASSERT_TRUE(in.compile()) << e;
        EXPECT_THROW(in.run(), ScriptError) << e;
    }
    services::TFuncionesScript nuevas(ctx);
    script::Interpreter in;
    nuevas.RegistrarFuncionesScript(in);
    in.setSource(QStringLiteral("begin KVR_GE_PlanoEscribir('x'); end."));
    ASSERT_TRUE(in.compile());
    EXPECT_THROW(in.run(), ScriptError);
}

} // namespace
