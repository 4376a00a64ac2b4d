#pragma once

// Internal to the interpreter: tokens, syntax tree and the run-time context.

#include "script/Interpreter.h"

#include <QElapsedTimer>
#include <QHash>
#include <memory>
#include <vector>

namespace script {

enum class Tok { Ident, Int, Float, Str, Sym, End };

struct Token {
    Tok kind = Tok::End;
    QString text;   // identifiers upper-cased; symbols as written; text literals decoded
    QString raw;    // identifiers as written
    long long ival = 0;
    double fval = 0;
    int line = 1;
    int col = 1;
};

struct CompileError {
    QString message;
    int line;
    int col;
};

// Lenient mode reads host headings: an unterminated text literal ends the text as ''.
std::vector<Token> tokenize(const QString& source, bool lenient = false);
QString serializeTokens(const std::vector<Token>& tokens);
bool deserializeTokens(const QString& form, std::vector<Token>& out);

struct TypeInfo {
    enum Kind { Variant, Int, Float, Str, Bool, Date, Array, Object } kind = Variant;
    long long low = 0, high = -1;  // static arrays
    bool dynamic = true;
    std::shared_ptr<TypeInfo> elem;
};

Value coerce(const Value& v, const TypeInfo& t);
Value defaultValue(const TypeInfo& t);

enum class Flow { Normal, Break, Continue, Exit };

struct Exec;
struct Routine;

struct Expr {
    int line = 0, col = 0;
    virtual ~Expr() = default;
    virtual Value eval(Exec& ex) = 0;
    virtual bool assignable() const { return false; }
    virtual void assign(Exec&, const Value&) {}
};
using ExprPtr = std::unique_ptr<Expr>;

struct Stmt {
    int line = 0, col = 0;
    virtual ~Stmt() = default;
    virtual Flow exec(Exec& ex) = 0;
};
using StmtPtr = std::unique_ptr<Stmt>;

struct Param {
    QString name;
    TypeInfo type;
    bool byRef = false;
    bool hasDefault = false;
    Value def;
};

struct Builtin;

struct Routine {
    QString name;     // as declared
    QString upper;
    std::vector<Param> params;
    bool isFunction = false;
    TypeInfo result;
    // script routines
    int slotCount = 0;        // slot 0 holds Result, parameters follow, then locals
    std::vector<TypeInfo> slotTypes;
    StmtPtr body;
    bool defined = false;
    // host functions
    HostHandler host;
    int minArgs() const;
};

struct Builtin {
    const char* name;
    int minArgs;
    int maxArgs;         // -1: any
    unsigned varMask;    // bit i: argument i is written back
    Value (*fn)(Exec& ex, std::vector<Value>& args);
};
const Builtin* findBuiltin(const QString& upperName);
struct HostScope;
void registerBuiltinNames(HostScope& scope);  // classes and constants every program sees
std::shared_ptr<Object> makeException(const QString& message, const QString& kind);

struct Program {
    std::vector<std::unique_ptr<Routine>> routines;
    std::vector<TypeInfo> globalTypes;
    std::vector<std::pair<int, ExprPtr>> globalInits;  // initialised globals
    QHash<QString, int> globalSlots;                   // upper name -> slot
    StmtPtr main;
    std::vector<Token> tokens;
    QHash<QString, std::vector<Routine*>> routinesByName;
};

// Limits of one run: a time budget that leaves out the time spent in host functions (dialogs,
// queries), and the stack the run may use.
struct RunLimits {
    long long timeLimitMs = 0;  // 0: no limit
    long long hostMs = 0;       // spent inside host functions
    QElapsedTimer timer;
    unsigned counter = 0;
};

// Longest text or array a script may build: beyond it memory runs out before anything useful.
constexpr long long kMaxLength = 64LL * 1024 * 1024;
void checkLength(Exec& ex, long long length);
// Stack a run may use below the point where the outermost run started.
void checkStack(Exec& ex);
// Marks the start of a run on this thread's stack; the outermost one wins.
struct StackBase {
    StackBase();
    ~StackBase();
    StackBase(const StackBase&) = delete;
    StackBase& operator=(const StackBase&) = delete;
    bool owner = false;
};

struct Exec {
    RunLimits* limits = nullptr;
    std::vector<Value>* globals = nullptr;
    Value* frame = nullptr;
    int depth = 0;
    int maxDepth = 256;
    int line = 0, col = 0;
    const std::function<void(int)>* hook = nullptr;
    const bool* stop = nullptr;
    std::vector<ScriptError> handling;  // errors being handled by except blocks, innermost last
};

[[noreturn]] void runtimeError(Exec& ex, const QString& message, const QString& kind = QStringLiteral("Exception"));

// Host declarations the parser sees.
struct HostScope {
    QHash<QString, Routine*> functions;
    QHash<QString, int> variables;       // upper name -> global slot (host variables and objects)
    QHash<QString, Value> constants;
    QHash<QString, ClassFactory> classes;
};

// Parses a whole program; throws CompileError. Host variables occupy global slots
// [0, hostSlotCount) in the order given.
std::unique_ptr<Program> parseProgram(std::vector<Token> tokens, const HostScope& host, int hostSlotCount);
// Parses a routine heading for a host declaration; throws CompileError.
std::unique_ptr<Routine> parseHeading(const QString& declaration);
// Parses an expression against a compiled program's globals.
ExprPtr parseExpression(const QString& text, Program& program, const HostScope& host);

Value callRoutine(Exec& ex, Routine* r, std::vector<Value>& args);

} // namespace script
