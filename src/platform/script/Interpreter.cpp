#include "script/Interpreter.h"

#include "script/Nodes.h"

#include <algorithm>

namespace script {

struct Interpreter::Impl {
    HostScope host;
    std::vector<std::unique_ptr<Routine>> hostRoutines;
    QStringList hostNames;
    std::vector<Value> hostValues;  // host variables and objects by slot
    QString source;
    std::unique_ptr<Program> prog;
    std::vector<Value> globals;
    QString error;
    int errLine = 0, errCol = 0;
    std::function<void(int)> hook;
    bool stop = false;
    int maxDepth = 200;
    RunLimits limits;

    Impl() { registerBuiltinNames(host); }

    void setError(const QString& message, int line, int col)
    {
        errLine = line;
        errCol = col;
        error = line > 0 ? QStringLiteral("Línea %1, columna %2: %3").arg(line).arg(col).arg(message) : message;
    }

    Exec exec()
    {
        Exec ex;
        ex.globals = &globals;
        ex.maxDepth = maxDepth;
        ex.hook = hook ? &hook : nullptr;
        ex.stop = &stop;
        ex.limits = &limits;
        return ex;
    }

    void initGlobals()
    {
        globals.assign(prog->globalTypes.size(), Value());
        for (size_t i = 0; i < globals.size(); ++i)
            globals[i] = i < hostValues.size() ? hostValues[i] : defaultValue(prog->globalTypes[i]);
        Exec ex = exec();
        for (auto& [slot, init] : prog->globalInits)
            globals[static_cast<size_t>(slot)] = coerce(init->eval(ex), prog->globalTypes[static_cast<size_t>(slot)]);
    }

    bool build(std::vector<Token> tokens)
    {
        prog.reset();
        globals.clear();
        try {
            prog = parseProgram(std::move(tokens), host, static_cast<int>(hostValues.size()));
            initGlobals();
        } catch (const CompileError& e) {
            prog.reset();
            setError(e.message, e.line, e.col);
            return false;
        } catch (const ScriptError& e) {
            prog.reset();
            setError(e.message, e.line, e.column);
            return false;
        }
        error.clear();
        errLine = errCol = 0;
        return true;
    }

    // Errors leave the interpreter as ScriptError with a position, whatever raised them.
    template <class F>
    Value guarded(Exec& ex, F&& f)
    {
        try {
            return f();
        } catch (ScriptError& e) {
            if (e.line == 0) {
                e.line = ex.line;
                e.column = ex.col;
            }
            setError(e.message, e.line, e.column);
            throw;
        } catch (const std::exception& e) {
            ScriptError se(QString::fromStdString(e.what()), QStringLiteral("Exception"), ex.line, ex.col);
            setError(se.message, se.line, se.column);
            throw se;
        }
    }
};

Interpreter::Interpreter() : d_(std::make_unique<Impl>()) {}
Interpreter::~Interpreter() = default;

void Interpreter::addFunction(const QString& declaration, HostHandler handler)
{
    std::unique_ptr<Routine> r;
    try {
        r = parseHeading(declaration);
    } catch (const CompileError& e) {
        throw ScriptError(QStringLiteral("Declaración no válida \"%1\": %2").arg(declaration, e.message));
    }
    r->host = std::move(handler);
    d_->host.functions.insert(r->upper, r.get());
    d_->hostNames << r->name;
    d_->hostRoutines.push_back(std::move(r));
}

void Interpreter::addVariable(const QString& name, const Value& initial)
{
    const QString u = name.toUpper();
    auto it = d_->host.variables.constFind(u);
    if (it != d_->host.variables.constEnd()) {
        d_->hostValues[static_cast<size_t>(it.value())] = initial;
        if (d_->prog)
            d_->globals[static_cast<size_t>(it.value())] = initial;
        return;
    }
    d_->host.variables.insert(u, static_cast<int>(d_->hostValues.size()));
    d_->hostValues.push_back(initial);
}

void Interpreter::addConstant(const QString& name, const Value& value) { d_->host.constants.insert(name.toUpper(), value); }

void Interpreter::addObject(const QString& name, std::shared_ptr<Object> object)
{
    addVariable(name, Value::object(std::move(object)));
}

void Interpreter::addClass(const QString& name, ClassFactory factory) { d_->host.classes.insert(name.toUpper(), std::move(factory)); }

QStringList Interpreter::functionNames() const { return d_->hostNames; }

void Interpreter::clear()
{
    d_->prog.reset();
    d_->globals.clear();
    d_->host = HostScope();
    registerBuiltinNames(d_->host);
    d_->hostRoutines.clear();
    d_->hostNames.clear();
    d_->hostValues.clear();
    d_->source.clear();
    d_->error.clear();
    d_->errLine = d_->errCol = 0;
    d_->stop = false;
}

void Interpreter::setSource(const QString& source)
{
    d_->source = source;
    d_->prog.reset();
}

const QString& Interpreter::source() const { return d_->source; }

bool Interpreter::compile()
{
    std::vector<Token> tokens;
    try {
        tokens = tokenize(d_->source);
    } catch (const CompileError& e) {
        d_->prog.reset();
        d_->setError(e.message, e.line, e.col);
        return false;
    }
    return d_->build(std::move(tokens));
}

bool Interpreter::compiled() const { return d_->prog != nullptr; }
const QString& Interpreter::errorMessage() const { return d_->error; }
int Interpreter::errorLine() const { return d_->errLine; }
int Interpreter::errorColumn() const { return d_->errCol; }

QString Interpreter::compiledForm() const { return d_->prog ? serializeTokens(d_->prog->tokens) : QString(); }

bool Interpreter::loadCompiled(const QString& form)
{
    std::vector<Token> tokens;
    if (!deserializeTokens(form, tokens)) {
        d_->prog.reset();
        d_->setError(QStringLiteral("La forma compilada del programa no es válida"), 0, 0);
        return false;
    }
    return d_->build(std::move(tokens));
}

void Interpreter::run()
{
    if (!d_->prog)
        throw ScriptError(QStringLiteral("El programa no está compilado"));
    d_->stop = false;
    StackBase base;
    d_->limits.timer.start();
    d_->limits.hostMs = 0;
    d_->initGlobals();
    Exec ex = d_->exec();
    d_->guarded(ex, [&] {
        d_->prog->main->exec(ex);
        return Value();
    });
}

Value Interpreter::call(const QString& routine, std::vector<Value> args)
{
    if (!d_->prog)
        throw ScriptError(QStringLiteral("El programa no está compilado"));
    const auto list = d_->prog->routinesByName.value(routine.toUpper());
    Routine* r = nullptr;
    for (Routine* c : list)
        if (static_cast<int>(args.size()) >= c->minArgs() && args.size() <= c->params.size())
            r = c;
    if (!r)
        throw ScriptError(QStringLiteral("No existe la rutina '%1' con %2 argumentos").arg(routine).arg(args.size()));
    StackBase base;
    if (base.owner || !d_->limits.timer.isValid()) {
        // a call from a control of a running script (a button's OnClick) keeps the run's clock
        d_->limits.timer.start();
        d_->limits.hostMs = 0;
    }
    Exec ex = d_->exec();
    return d_->guarded(ex, [&] { return callRoutine(ex, r, args); });
}

Value Interpreter::evaluate(const QString& expression)
{
    if (!d_->prog)
        throw ScriptError(QStringLiteral("El programa no está compilado"));
    ExprPtr e;
    try {
        e = parseExpression(expression, *d_->prog, d_->host);
    } catch (const CompileError& err) {
        throw ScriptError(err.message, QStringLiteral("Exception"), err.line, err.col);
    }
    Exec ex = d_->exec();
    ex.hook = nullptr;
    return d_->guarded(ex, [&] { return e->eval(ex); });
}

Value Interpreter::variable(const QString& name) const
{
    const QString u = name.toUpper();
    if (d_->prog) {
        auto it = d_->prog->globalSlots.constFind(u);
        if (it != d_->prog->globalSlots.constEnd())
            return d_->globals[static_cast<size_t>(it.value())];
    }
    auto it = d_->host.variables.constFind(u);
    if (it != d_->host.variables.constEnd())
        return d_->hostValues[static_cast<size_t>(it.value())];
    return Value();
}

void Interpreter::setVariable(const QString& name, const Value& value)
{
    const QString u = name.toUpper();
    auto hv = d_->host.variables.constFind(u);
    if (hv != d_->host.variables.constEnd())
        d_->hostValues[static_cast<size_t>(hv.value())] = value;
    if (d_->prog) {
        auto it = d_->prog->globalSlots.constFind(u);
        if (it != d_->prog->globalSlots.constEnd())
            d_->globals[static_cast<size_t>(it.value())] = coerce(value, d_->prog->globalTypes[static_cast<size_t>(it.value())]);
    }
}

void Interpreter::setLineHook(std::function<void(int)> hook) { d_->hook = std::move(hook); }
void Interpreter::terminate() { d_->stop = true; }
void Interpreter::setMaxDepth(int depth) { d_->maxDepth = depth; }
void Interpreter::setTimeLimit(long long milliseconds) { d_->limits.timeLimitMs = std::max(0LL, milliseconds); }
long long Interpreter::timeLimit() const { return d_->limits.timeLimitMs; }

} // namespace script
