#include "script/Interpreter.h"

#include "support/TestDialogs.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using script::Interpreter;
using script::ScriptError;
using script::Value;

namespace {

// Runs a program whose global R holds the answer, as text.
QString runR(const QString& body, const QString& decls = QString())
{
    Interpreter in;
    in.setSource(QStringLiteral("var R: Variant;\n") + decls + QStringLiteral("\nbegin\n") + body + QStringLiteral("\nend."));
    if (!in.compile())
        return QStringLiteral("COMPILE: ") + in.errorMessage();
    try {
        in.run();
    } catch (const ScriptError& e) {
        return QStringLiteral("ERROR: ") + e.message;
    }
    return in.variable(QStringLiteral("R")).toString();
}

struct Case {
    const char* name;
    const char* decls;
    const char* body;
    const char* expected;
};

const Case kCases[] = {
    // operators and precedence
    {"precedence", "", "R := 2 + 3 * 4 - 10 div 3 mod 2;", "13"},
    {"logic precedence", "", "R := not True or True and False;", "False"},
    {"shift and xor", "", "R := 1 shl 4 + 7 shr 1 xor 1;", "18"},
    {"unary minus", "", "R := -2 * -3 - -1;", "7"},
    {"real division", "", "R := 7 / 2;", "3.5"},
    {"comparison chain", "", "R := (1 < 2) = (3 >= 3);", "True"},
    {"in with ranges", "", "R := (3 in [1, 2..5]) and not ('z' in ['a'..'y']);", "True"},
    {"case-insensitive names", "var Total: Integer;", "TOTAL := 4; total := Total + 1; r := toTal;", "5"},
    {"comments", "", "R := 1 { block } + (* old *) 2; // trailing", "3"},
    // strings
    {"indexing from 1", "var s: String;", "s := 'Hola'; R := s[1] + s[4] + Copy(s, 2, 2) + IntToStr(Length(s)) + IntToStr(Pos('la', s));", "Haol43"},
    {"assign a character", "var s: String;", "s := 'abc'; s[2] := 'X'; R := s;", "aXc"},
    {"quote escape and codes", "", "R := 'it''s' + #65#$42 + Chr(67);", "it'sABC"},
    {"index out of range", "var s: String;", "s := 'ab'; R := s[3];", "ERROR: Índice fuera de rango (3)"},
    {"append in place", "var s: String; i: Integer;", "for i := 1 to 5 do s := s + IntToStr(i); R := s;", "12345"},
    {"trim and case", "", "R := UpperCase(Trim('  aé ')) + LowerCase('X');", "AÉx"},
    {"insert delete", "var s: String;", "s := 'abcdef'; Delete(s, 2, 3); Insert('ZZ', s, 2); R := s;", "aZZef"},
    {"string replace", "", "R := StringReplace('a-b-B', 'b', '+', [rfReplaceAll, rfIgnoreCase]);", "a-+-+"},
    // conversions
    {"text to number fails", "", "R := StrToInt('12a');", "ERROR: '12a' no es un valor entero válido"},
    {"text in arithmetic fails", "var v: Variant;", "v := 'abc'; R := v * 2;", "ERROR: 'abc' no es un valor numérico válido"},
    {"numeric text in arithmetic", "var v: Variant;", "v := '12'; R := v + 3;", "15"},
    {"typed assignment fails", "var n: Integer;", "n := 'x1';", "ERROR: 'x1' no es un valor entero válido"},
    {"defaults", "", "R := IntToStr(StrToIntDef('x', 7)) + FloatToStr(StrToFloatDef('2.5', 0));", "72.5"},
    {"float text", "", "R := FloatToStr(StrToFloat('2.5') * 2) + '|' + FloatToStr(0.1 + 0.2);", "5|0.3"},
    {"round half even and trunc", "", "R := IntToStr(Round(2.5)) + IntToStr(Round(3.5)) + IntToStr(Trunc(-2.7));", "24-2"},
    {"format float", "", "R := FormatFloat('#,##0.00', 1234567.891) + '|' + FormatFloat('0000', 42) + '|' + FormatFloat('#.##', 0.5);", "1,234,567.89|0042|.5"},
    {"format", "", "R := Format('%5d|%-4s|%.2f|%n|%3:s', [42, 'ab', 3.14159, 1234.5]);", "   42|ab  |3.14|1,234.50|1234.5"},
    {"format wrong kind", "", "R := Format('%d', ['x']);", "ERROR: Formato '%d' no válido: %d requiere un entero"},
    // dates
    {"date reads dd/mm/yyyy", "var d: TDateTime; s: String;", "d := EncodeDate(2026, 3, 7); s := d; R := s;", "07/03/2026"},
    {"date serial", "", "R := Trunc(EncodeDate(1900, 1, 1));", "2"},
    {"date arithmetic", "var d: TDateTime;", "d := StrToDate('28/02/2024') + 1; R := DateToStr(d) + ' ' + IntToStr(DayOfWeek(d));", "29/02/2024 5"},
    {"bad date", "", "R := StrToDate('31/02/2024');", "ERROR: '31/02/2024' no es una fecha válida"},
    {"format date", "", "R := FormatDateTime('dd/mm/yyyy hh:nn mmmm', EncodeDate(2026, 1, 5) + EncodeTime(14, 7, 0));", "05/01/2026 14:07 enero"},
    {"decode date", "var y, m, d: Integer;", "DecodeDate(EncodeDate(2025, 12, 31), y, m, d); R := y * 10000 + m * 100 + d;", "20251231"},
    {"inc month end", "", "R := DateToStr(IncMonth(StrToDate('31/01/2025')));", "28/02/2025"},
    // statements
    {"if else", "var n: Integer;", "n := 5; if n > 3 then if n > 10 then R := 'a' else R := 'b' else R := 'c';", "b"},
    {"case ranges", "var x: Integer;", "x := 5; case x of 1..3: R := 'a'; 4, 5: R := 'b'; else R := 'c'; end;", "b"},
    {"case text", "", "case 'dos' of 'uno': R := 1; 'dos': R := 2; end;", "2"},
    {"case else", "", "case 9 of 1: R := 1; else begin R := 'x'; R := R + 'y'; end; end;", "xy"},
    {"while", "var i: Integer;", "i := 0; R := 0; while i < 4 do begin Inc(i); R := R + i; end;", "10"},
    {"repeat", "var i: Integer;", "i := 0; repeat Inc(i, 3); until i > 10; R := i;", "12"},
    {"for with continue and break", "var i, n: Integer;", "for i := 1 to 10 do begin if i mod 2 = 0 then continue; if i > 7 then break; n := n + i; end; R := n;", "16"},
    {"for downto", "var i: Integer; s: String;", "for i := 3 downto 1 do s := s + IntToStr(i); R := s;", "321"},
    {"empty for range", "var i, n: Integer;", "for i := 5 to 1 do n := n + 1; R := n;", "0"},
    {"arrays", "var a: array[1..3] of Integer; i: Integer;", "for i := 1 to 3 do a[i] := i * i; R := a[1] + a[2] + a[3] + Low(a) * 100 + High(a) * 1000;", "3114"},
    {"array bounds", "var a: array[1..3] of Integer;", "a[4] := 1;", "ERROR: Índice fuera de rango (4)"},
    {"dynamic array", "var b: array of String;", "SetLength(b, 2); b[0] := 'x'; b[1] := 'y'; R := b[0] + b[1] + IntToStr(High(b));", "xy1"},
    {"matrix", "var m: array[1..2, 1..2] of Integer;", "m[2, 1] := 5; m[1][2] := 3; R := m[2][1] * 10 + m[1, 2];", "53"},
    // routines
    {"var parameters", "var x, y: Integer; procedure Swap(var a, b: Integer); var t: Integer; begin t := a; a := b; b := t; end;",
     "x := 1; y := 2; Swap(x, y); R := IntToStr(x) + IntToStr(y);", "21"},
    {"var parameter on array element", "var a: array[0..1] of Integer; procedure Twice(var v: Integer); begin v := v * 2; end;",
     "a[1] := 4; Twice(a[1]); R := a[1];", "8"},
    {"value and const parameters do not write back", "var x: Integer; procedure P(v: Integer; const c: Integer); begin v := 9; end;",
     "x := 1; P(x, x); R := x;", "1"},
    {"defaults and overloads",
     "function F(a: Integer; b: Integer = 10): Integer; begin Result := a + b; end;\n"
     "function G(s: String): String; overload; begin Result := 'S'; end;\n"
     "function G(i: Integer): String; overload; begin Result := 'I'; end;",
     "R := IntToStr(F(1)) + IntToStr(F(1, 2)) + G('x') + G(3);", "113SI"},
    {"recursion", "function Fact(n: Integer): Integer; begin if n <= 1 then Fact := 1 else Fact := n * Fact(n - 1); end;", "R := Fact(10);", "3628800"},
    {"exit with value", "function F(n: Integer): String; begin if n > 0 then Exit('pos'); Result := 'neg'; end;", "R := F(1) + F(-1);", "posneg"},
    {"exit from main", "", "R := 1; exit; R := 2;", "1"},
    {"forward declaration", "function Even(n: Integer): Boolean; forward;\nfunction Odd2(n: Integer): Boolean; begin if n = 0 then Result := False else Result := Even(n - 1); end;\n"
     "function Even(n: Integer): Boolean; begin if n = 0 then Result := True else Result := Odd2(n - 1); end;", "R := Even(10);", "True"},
    {"constants", "const Base = 10; Nombre = 'x' + 'y'; Limite: Integer = 3;", "R := IntToStr(Base * Limite) + Nombre;", "30xy"},
    // exceptions
    {"except sees message", "", "try R := StrToInt('abc'); except R := 'error: ' + ExceptionMessage; end;", "error: 'abc' no es un valor entero válido"},
    {"finally then except", "", "try try raise Exception.Create('boom'); finally R := 'f'; end; except on E: Exception do R := R + E.Message; end;", "fboom"},
    {"on by class", "", "try R := 1 div 0; except on E: EConvertError do R := 'conv'; on E: EDivByZero do R := 'div'; end;", "div"},
    {"unmatched on propagates", "", "try raise Exception.Create('x'); except on E: EConvertError do R := 'no'; end;", "ERROR: x"},
    {"reraise", "", "try try raise Exception.Create('uno'); except R := 'a'; raise; end; except R := R + ExceptionMessage; end;", "auno"},
    {"finally runs on exit", "procedure P; begin try exit; finally R := 'fin'; end; R := 'no'; end;", "P;", "fin"},
    {"raise text", "", "raise 'plain';", "ERROR: plain"},
    // classes
    {"string list", "var sl: TStringList;",
     "sl := TStringList.Create; sl.Add('b'); sl.Add('a'); sl.Sort; R := sl[0] + sl.Strings[1] + IntToStr(sl.Count) + IntToStr(sl.IndexOf('B')); sl.Free;", "ab21"},
    {"string list text and values", "var sl: TStringList;",
     "sl := TStringList.Create; sl.CommaText := 'x=1,\"y z=2\"'; sl.Values['w'] := '3'; R := sl.Values['y z'] + sl.Names[2] + IntToStr(Length(sl.Text));", "2w17"},
    {"nil object", "var sl: TStringList;", "R := sl.Count;", "ERROR: Objeto no creado (nil) al usar 'COUNT'"},
};

class ScriptCases : public ::testing::TestWithParam<Case> {};

TEST_P(ScriptCases, Result)
{
    const Case& c = GetParam();
    EXPECT_EQ(runR(QString::fromUtf8(c.body), QString::fromUtf8(c.decls)).toStdString(), std::string(c.expected)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Language, ScriptCases, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string n;
    for (const char* p = info.param.name; *p; ++p)
        n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return n;
});

struct CompileCase {
    const char* source;
    int line;
    int col;
    const char* message;
};

TEST(ScriptCompile, ErrorsCarryPosition)
{
    const CompileCase cases[] = {
        {"begin\n  x := 1;\nend.", 2, 3, "Identificador no declarado 'x'"},
        {"var a: Integer;\nbegin\n  a := 1\n  a := 2;\nend.", 4, 3, "Se esperaba ';'"},
        {"begin\n  ShowMessage('abc);\nend.", 2, 15, "Texto sin cerrar"},
        {"begin\nend", 2, 4, "Se esperaba '.'"},
        {"var a: Foo;\nbegin end.", 1, 8, "Tipo desconocido 'FOO'"},
        {"procedure P(var x: Integer); begin end;\nbegin\n  P(1 + 2);\nend.", 3, 3, "debe ser una variable"},
        {"begin\n  IntToStr(1, 2);\nend.", 2, 3, "Número de argumentos incorrecto"},
        {"begin\n  break;\nend.", 2, 3, "fuera de un ciclo"},
        {"{ sin cerrar\nbegin end.", 1, 1, "Comentario sin cerrar"},
        {"begin\n  1 := 2;\nend.", 2, 3, "Se esperaba un identificador"},
        {"begin\n  if 1 = 1 then x;\nend.", 2, 17, "Identificador no declarado 'x'"},
    };
    for (const auto& c : cases) {
        Interpreter in;
        in.setSource(QString::fromUtf8(c.source));
        EXPECT_FALSE(in.compile()) << c.source;
        EXPECT_EQ(in.errorLine(), c.line) << c.source << " -> " << in.errorMessage().toStdString();
        EXPECT_EQ(in.errorColumn(), c.col) << c.source << " -> " << in.errorMessage().toStdString();
        EXPECT_TRUE(in.errorMessage().contains(QString::fromUtf8(c.message))) << in.errorMessage().toStdString();
        EXPECT_TRUE(in.errorMessage().startsWith(QStringLiteral("Línea %1, columna %2: ").arg(c.line).arg(c.col)));
    }
}

TEST(ScriptRun, RuntimeErrorCarriesStatementPosition)
{
    Interpreter in;
    in.setSource(QStringLiteral("var n: Integer;\nbegin\n  n := 0;\n  n := 10 div n;\nend."));
    ASSERT_TRUE(in.compile());
    try {
        in.run();
        FAIL() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.kind, QStringLiteral("EDivByZero"));
        EXPECT_EQ(e.line, 4);
        EXPECT_EQ(e.column, 3);
        EXPECT_EQ(in.errorLine(), 4);
    }
}

TEST(ScriptRun, RunawayRecursionStopsAndIsNotCaughtByScript)
{
    Interpreter in;
    in.setSource(QStringLiteral("var R: Integer;\nprocedure P; begin P; end;\nbegin\n  try P; except R := 1; end;\nend."));
    ASSERT_TRUE(in.compile());
    EXPECT_THROW(in.run(), ScriptError);
    EXPECT_TRUE(in.errorMessage().contains(QStringLiteral("recursión")));
    EXPECT_EQ(in.variable(QStringLiteral("R")).toInt(), 0);
}

TEST(ScriptRun, LineHookSeesEachStatementAndCanStop)
{
    Interpreter in;
    in.setSource(QStringLiteral("var n: Integer;\nbegin\n  n := 1;\n  while True do\n    n := n + 1;\nend."));
    ASSERT_TRUE(in.compile());
    std::vector<int> lines;
    in.setLineHook([&](int line) {
        lines.push_back(line);
        if (lines.size() == 6)
            in.terminate();
    });
    EXPECT_THROW(in.run(), ScriptError);
    EXPECT_EQ(lines, (std::vector<int>{3, 4, 5, 5, 5, 5}));
    EXPECT_EQ(in.errorMessage(), QStringLiteral("Línea 5, columna 5: Ejecución detenida"));
}

TEST(ScriptHost, FunctionsByDeclarationText)
{
    Interpreter in;
    QStringList calls;
    auto handler = [&](const QString& name, std::vector<Value>& args) -> Value {
        calls << name;
        if (name == QLatin1String("KVR_GE_CEROS_I"))
            return Value(QString::number(args[0].toInt()).rightJustified(static_cast<int>(args[1].toInt()), QLatin1Char('0')).right(static_cast<int>(args[1].toInt())));
        if (name == QLatin1String("DOBLAR"))
            args[0] = Value(args[0].toString() + args[0].toString());
        if (name == QLatin1String("KVR_VR_ASIGNARVARIABLE"))
            return Value(static_cast<long long>(args[0].toArray()->items.size()));  // ignored: a procedure
        if (name == QLatin1String("KVR_GE_VALORLETRAS"))
            return Value(args[0].toString() + QLatin1Char('|') + args[1].toString());
        if (name == QLatin1String("SINTIPO"))
            return Value(args[0].toInt() * 2);
        if (name == QLatin1String("DOS"))
            return Value(args.size() == 2 ? QStringLiteral("nueva") : QStringLiteral("vieja"));
        return Value();
    };
    in.addFunction(QStringLiteral("function  KVR_GE_ceros_i(x: Integer; y: Integer):String"), handler);
    in.addFunction(QStringLiteral("Procedure Doblar(var s: String)"), handler);
    in.addFunction(QStringLiteral("precedure KVR_VR_AsignarVariable(const Parameters: array of variant)"), handler);
    in.addFunction(QStringLiteral("function KVR_GE_ValorLetras(vvalor:Double; vmoneda:String='):String"), handler);
    in.addFunction(QStringLiteral("function SinTipo(x: Integer)"), handler);
    in.addFunction(QStringLiteral("function Dos(a: String): String"), handler);
    in.addFunction(QStringLiteral("function Dos(a: String; b: Boolean): String; overload"), handler);
    in.addVariable(QStringLiteral("Total"), Value(5));
    in.setSource(QStringLiteral(
        "var R, s: String;\nbegin\n"
        "  s := 'ab'; Doblar(s);\n"
        "  R := kvr_ge_ceros_i('45', 5) + KVR_GE_CEROS_I(123456, 3) + s + KVR_GE_ValorLetras(2) + IntToStr(SinTipo(4)) + Dos('x', True);\n"
        "  KVR_VR_AsignarVariable(['v', 1]);\n"
        "  Total := Total * 2;\n"
        "end."));
    ASSERT_TRUE(in.compile()) << in.errorMessage().toStdString();
    in.run();
    EXPECT_EQ(in.variable(QStringLiteral("R")).toString(), QStringLiteral("00045456abab2|8nueva"));
    EXPECT_EQ(in.variable(QStringLiteral("total")).toInt(), 10);
    EXPECT_TRUE(calls.contains(QStringLiteral("KVR_VR_ASIGNARVARIABLE")));

    // the later declaration of Dos hides the one-argument form
    in.setSource(QStringLiteral("begin Dos('x'); end."));
    EXPECT_FALSE(in.compile());
    EXPECT_TRUE(in.errorMessage().contains(QStringLiteral("Número de argumentos incorrecto")));

    // a procedure gives no value
    in.setSource(QStringLiteral("var v: Variant; begin v := KVR_VR_AsignarVariable([1]); end."));
    ASSERT_TRUE(in.compile());
    in.run();
    EXPECT_TRUE(in.variable(QStringLiteral("v")).isEmpty());
}

TEST(ScriptHost, HostErrorsReachTheScriptAsExceptions)
{
    Interpreter in;
    in.addFunction(QStringLiteral("procedure Falla"), [](const QString&, std::vector<Value>&) -> Value {
        throw std::runtime_error("sin conexión");
    });
    in.setSource(QStringLiteral("var R: String; begin try Falla; except R := ExceptionMessage; end; Falla; end."));
    ASSERT_TRUE(in.compile());
    EXPECT_THROW(in.run(), ScriptError);
    EXPECT_EQ(in.variable(QStringLiteral("R")).toString(), QStringLiteral("sin conexión"));
    EXPECT_TRUE(in.errorMessage().endsWith(QStringLiteral("sin conexión")));
    EXPECT_THROW(in.addFunction(QStringLiteral("function (x: Integer)"), nullptr), ScriptError);
}

TEST(ScriptCompiled, FormRunsWithoutTheSource)
{
    Interpreter a;
    a.setSource(QStringLiteral("var R: String;\n{ comentario }\nbegin\n  R := 'uno' + #9 + 'dos\\n' + IntToStr($1F);\nend."));
    ASSERT_TRUE(a.compile());
    const QString form = a.compiledForm();
    EXPECT_FALSE(form.contains(QStringLiteral("comentario")));

    Interpreter b;
    ASSERT_TRUE(b.loadCompiled(form)) << b.errorMessage().toStdString();
    b.run();
    EXPECT_EQ(b.variable(QStringLiteral("R")).toString(), QStringLiteral("uno\tdos\\n31"));

    EXPECT_FALSE(b.loadCompiled(QStringLiteral("begin end.")));
    EXPECT_FALSE(b.loadCompiled(form.left(form.size() / 2)));
    EXPECT_FALSE(b.compiled());
}

TEST(ScriptDialogs, MessagesAndQuestionsGoThroughTheDialogs)
{
    testsupport::TestDialogs dlg;
    dialogs::ScopedDialogs scope(dlg);
    dlg.answerConfirm(true, QStringLiteral("¿Seguir?"));
    dlg.answerInput(QStringLiteral("Ana"), QStringLiteral("Nombre"));
    dlg.answerInput(std::nullopt, QStringLiteral("Edad"));
    Interpreter in;
    in.setSource(QStringLiteral(
        "var R: String;\nbegin\n"
        "  ShowMessage('Hola');\n"
        "  if MessageDlg('¿Seguir?', mtConfirmation, [mbYes, mbNo], 0) = mrYes then R := 'si';\n"
        "  R := R + InputBox('Datos', 'Nombre', '') + InputBox('Datos', 'Edad', '30');\n"
        "  MessageDlg('Fallo', mtError, [mbOK], 0);\n"
        "end."));
    ASSERT_TRUE(in.compile()) << in.errorMessage().toStdString();
    in.run();
    EXPECT_EQ(in.variable(QStringLiteral("R")).toString(), QStringLiteral("siAna30"));
    EXPECT_TRUE(dlg.shownExactly(dialogs::Kind::Plain, QStringLiteral("Hola")));
    EXPECT_TRUE(dlg.shownExactly(dialogs::Kind::Error, QStringLiteral("Fallo")));
    dlg.verifyAllAnswered();
}

TEST(ScriptApi, CallAndEvaluateAfterRun)
{
    Interpreter in;
    in.setSource(QStringLiteral("var n: Integer;\nfunction Sum(a, b: Integer): Integer; begin Result := a + b + n; end;\nbegin n := 100; end."));
    ASSERT_TRUE(in.compile());
    in.run();
    EXPECT_EQ(in.call(QStringLiteral("sum"), {Value(1), Value(2)}).toInt(), 103);
    EXPECT_EQ(in.evaluate(QStringLiteral("n * 2 + Sum(0, 0) + mrYes")).toInt(), 306);
    EXPECT_THROW(in.evaluate(QStringLiteral("n +")), ScriptError);
}

} // namespace

namespace {

struct Hostil {
    const char* name;
    QString source;
    bool compiles;       // false: the compiler refuses it with a position
    const char* message;  // part of the message
};

QString repetir(const char* s, int n)
{
    QString r;
    for (int i = 0; i < n; ++i)
        r += QLatin1String(s);
    return r;
}

} // namespace

// Hostile programs end with a clear message instead of crashing or hanging the process.
TEST(ScriptHostil, EveryCaseEndsWithAMessage)
{
    const Hostil cases[] = {
        {"deep parentheses", "var R: Integer; begin R := " + repetir("(", 10000) + "1" + repetir(")", 10000) + "; end.", false,
         "Anidamiento demasiado profundo"},
        {"deep begin blocks", "begin " + repetir("begin ", 10000) + repetir("end; ", 10000) + "end.", false, "Anidamiento demasiado profundo"},
        {"deep if chain", "var R: Integer; begin " + repetir("if R = 0 then ", 10000) + "R := 1; end.", false, "Anidamiento demasiado profundo"},
        {"long operator chain", "var R: Integer; begin R := 1" + repetir(" + 1", 100000) + "; end.", false, "Anidamiento demasiado profundo"},
        {"unary chain", "var R: Boolean; begin R := " + repetir("not ", 10000) + "True; end.", false, "Anidamiento demasiado profundo"},
        {"endless loop", "var R: Integer; begin while True do R := R + 1; end.", true, "tiempo máximo"},
        {"endless repeat", "begin repeat until False; end.", true, "tiempo máximo"},
        {"doubling text", "var s: String; begin s := 'x'; while True do s := s + s; end.", true, "demasiado largo"},
        {"huge string of char", "var s: String; begin s := StringOfChar('x', 2000000000); end.", true, "demasiado largo"},
        {"huge array", "var a: array of Integer; begin SetLength(a, 5000000000); end.", true, "demasiado largo"},
        {"division by zero", "var R: Integer; begin R := 1 div (R - R); end.", true, "División por cero"},
        {"runaway recursion", "procedure P; begin P; end; begin P; end.", true, "recursión"},
        {"unknown function", "begin NoExiste(1); end.", false, "NoExiste"},
    };
    for (const Hostil& c : cases) {
        Interpreter in;
        in.setTimeLimit(300);
        in.setSource(c.source);
        const bool ok = in.compile();
        ASSERT_EQ(ok, c.compiles) << c.name << ": " << in.errorMessage().toStdString();
        if (!ok) {
            EXPECT_TRUE(in.errorMessage().startsWith(QStringLiteral("Línea "))) << c.name;
            EXPECT_TRUE(in.errorMessage().contains(QString::fromUtf8(c.message), Qt::CaseInsensitive))
                << c.name << ": " << in.errorMessage().toStdString();
            continue;
        }
        try {
            in.run();
            ADD_FAILURE() << c.name << " ran to its end";
        } catch (const ScriptError& e) {
            EXPECT_TRUE(e.message.contains(QString::fromUtf8(c.message), Qt::CaseInsensitive)) << c.name << ": " << e.message.toStdString();
            EXPECT_GT(e.line, 0) << c.name;
        }
    }
}

// The time budget leaves out the time spent in host functions (a dialog the user answers slowly).
TEST(ScriptHostil, TimeInHostFunctionsDoesNotCount)
{
    Interpreter in;
    in.setTimeLimit(200);
    in.addFunction(QStringLiteral("procedure Espera"), [](const QString&, std::vector<Value>&) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 50) {
        }
        return Value();
    });
    in.setSource(QStringLiteral("var i: Integer; begin for i := 1 to 8 do Espera; end."));
    ASSERT_TRUE(in.compile());
    EXPECT_NO_THROW(in.run());
}
