#include "script/Nodes.h"

#include <cmath>
#include <optional>

namespace script {

void runtimeError(Exec& ex, const QString& message, const QString& kind)
{
    throw ScriptError(message, kind, ex.line, ex.col);
}

void checkLength(Exec& ex, long long length)
{
    if (length > kMaxLength || length < 0)
        runtimeError(ex, QStringLiteral("Texto o arreglo demasiado largo (%1 elementos; el máximo es %2)").arg(length).arg(kMaxLength),
                     QStringLiteral("EOutOfMemory"));
}

namespace {

// Where the outermost run of this thread started; nested runs (events run from scripts) share it.
thread_local const char* tlStackBase = nullptr;
constexpr std::ptrdiff_t kStackBudget = 3 * 1024 * 1024;

[[noreturn]] void fatalError(Exec& ex, const QString& message, const QString& kind)
{
    ScriptError e(message, kind, ex.line, ex.col);
    e.fatal = true;
    throw e;
}

} // namespace

StackBase::StackBase()
{
    char here = 0;
    if (!tlStackBase) {
        tlStackBase = &here;
        owner = true;
    }
}

StackBase::~StackBase()
{
    if (owner)
        tlStackBase = nullptr;
}

void checkStack(Exec& ex)
{
    char here = 0;
    if (tlStackBase && tlStackBase - &here > kStackBudget)
        fatalError(ex, QStringLiteral("Desbordamiento de pila: el programa anida demasiadas llamadas o instrucciones"),
                   QStringLiteral("EStackOverflow"));
}

Value coerce(const Value& v, const TypeInfo& t)
{
    switch (t.kind) {
    case TypeInfo::Variant: return v;
    case TypeInfo::Int: return v.type() == VType::Int ? v : Value(v.toInt());
    case TypeInfo::Float: return v.type() == VType::Float ? v : Value(v.toFloat());
    case TypeInfo::Str: return v.type() == VType::Str ? v : Value(v.toString());
    case TypeInfo::Bool: return v.type() == VType::Bool ? v : Value(v.toBool());
    case TypeInfo::Date: return v.type() == VType::Date ? v : Value::date(v.toDate());
    case TypeInfo::Array: return Value::array(v.toArray());
    case TypeInfo::Object: return v.isEmpty() ? Value() : Value::object(v.toObject());
    }
    return v;
}

Value defaultValue(const TypeInfo& t)
{
    switch (t.kind) {
    case TypeInfo::Int: return Value(0LL);
    case TypeInfo::Float: return Value(0.0);
    case TypeInfo::Str: return Value(QString());
    case TypeInfo::Bool: return Value(false);
    case TypeInfo::Date: return Value::date(0);
    case TypeInfo::Array: {
        auto a = std::make_shared<ArrayData>();
        if (!t.dynamic) {
            a->low = t.low;
            a->items.reserve(static_cast<size_t>(t.high - t.low + 1));
            for (long long i = t.low; i <= t.high; ++i)
                a->items.push_back(t.elem ? defaultValue(*t.elem) : Value());
        }
        return Value::array(a);
    }
    default: return Value();
    }
}

// ---------------------------------------------------------------- operators

namespace {

bool bothInt(const Value& a, const Value& b) { return a.type() == VType::Int && b.type() == VType::Int; }

bool textual(const Value& v) { return v.type() == VType::Str; }

int compareEval(Exec& ex, const Value& a, const Value& b)
{
    if (textual(a) && (textual(b) || b.isEmpty()))
        return a.rawString().compare(b.toString());
    if (textual(b) && a.isEmpty())
        return QString().compare(b.rawString());
    if (a.type() == VType::Object || b.type() == VType::Object || a.type() == VType::Array || b.type() == VType::Array) {
        if (a.type() == b.type() && a.type() == VType::Object)
            return a.toObject() == b.toObject() ? 0 : 1;
        if (a.isEmpty() || b.isEmpty())
            return a.isEmpty() && b.isEmpty() ? 0 : 1;
        runtimeError(ex, QStringLiteral("No se pueden comparar estos valores"));
    }
    if (bothInt(a, b))
        return a.rawInt() < b.rawInt() ? -1 : a.rawInt() > b.rawInt() ? 1 : 0;
    const double x = a.toFloat(), y = b.toFloat();
    return x < y ? -1 : x > y ? 1 : 0;
}

bool equalForCase(Exec& ex, const Value& a, const Value& b) { return compareEval(ex, a, b) == 0; }

Value arith(Exec& ex, Op op, const Value& a, const Value& b)
{
    if (bothInt(a, b)) {
        const long long x = a.rawInt(), y = b.rawInt();
        switch (op) {
        case Op::Add: return Value(x + y);
        case Op::Sub: return Value(x - y);
        case Op::Mul: return Value(x * y);
        case Op::Div:
            if (y == 0) runtimeError(ex, QStringLiteral("División por cero"), QStringLiteral("EZeroDivide"));
            return Value(static_cast<double>(x) / static_cast<double>(y));
        case Op::IntDiv:
            if (y == 0) runtimeError(ex, QStringLiteral("División por cero"), QStringLiteral("EDivByZero"));
            return Value(x / y);
        case Op::Mod:
            if (y == 0) runtimeError(ex, QStringLiteral("División por cero"), QStringLiteral("EDivByZero"));
            return Value(x % y);
        case Op::And: return Value(x & y);
        case Op::Or: return Value(x | y);
        case Op::Xor: return Value(x ^ y);
        case Op::Shl: return Value(static_cast<long long>(static_cast<unsigned long long>(x) << (y & 63)));
        case Op::Shr: return Value(static_cast<long long>(static_cast<unsigned long long>(x) >> (y & 63)));
        default: break;
        }
    }
    switch (op) {
    case Op::Add:
        if ((textual(a) && (textual(b) || b.isEmpty())) || (textual(b) && a.isEmpty())) {
            QString x = a.toString(), y = b.toString();
            checkLength(ex, x.size() + y.size());
            return Value(x + y);
        }
        if (a.type() == VType::Date || b.type() == VType::Date)
            return Value::date(a.toFloat() + b.toFloat());
        [[fallthrough]];
    case Op::Sub:
    case Op::Mul: {
        const double x = a.toFloat(), y = b.toFloat();
        const bool intResult = (a.type() == VType::Int || a.type() == VType::Bool || a.isEmpty() || (textual(a) && !a.rawString().contains(QLatin1Char('.'))))
            && (b.type() == VType::Int || b.type() == VType::Bool || b.isEmpty() || (textual(b) && !b.rawString().contains(QLatin1Char('.'))));
        double r = op == Op::Add ? x + y : op == Op::Sub ? x - y : x * y;
        if (op == Op::Sub && a.type() == VType::Date && b.type() != VType::Date)
            return Value::date(r);
        if (intResult && std::fabs(r) < 9e18)
            return Value(static_cast<long long>(r));
        return Value(r);
    }
    case Op::Div: {
        const double y = b.toFloat();
        if (y == 0) runtimeError(ex, QStringLiteral("División por cero"), QStringLiteral("EZeroDivide"));
        return Value(a.toFloat() / y);
    }
    case Op::IntDiv:
    case Op::Mod:
    case Op::Shl:
    case Op::Shr:
        return arith(ex, op, Value(a.toInt()), Value(b.toInt()));
    case Op::And:
    case Op::Or:
    case Op::Xor:
        if (a.type() == VType::Bool || b.type() == VType::Bool) {
            const bool x = a.toBool(), y = b.toBool();
            return Value(op == Op::And ? (x && y) : op == Op::Or ? (x || y) : (x != y));
        }
        return arith(ex, op, Value(a.toInt()), Value(b.toInt()));
    default: break;
    }
    return Value();
}

// The stop request, the time budget and the stack, checked before each statement and each turn of
// a loop (an empty loop body has no statement).
inline void tick(Exec& ex)
{
    if (ex.stop && *ex.stop) {
        ScriptError e(QStringLiteral("Ejecución detenida"), QStringLiteral("EAbort"), ex.line, ex.col);
        e.fatal = true;
        throw e;
    }
    if (ex.limits && ex.limits->timeLimitMs > 0 && (++ex.limits->counter & 1023u) == 0
        && ex.limits->timer.elapsed() - ex.limits->hostMs > ex.limits->timeLimitMs)
        fatalError(ex, QStringLiteral("Ejecución detenida: se superó el tiempo máximo de %1 segundos").arg(ex.limits->timeLimitMs / 1000.0),
                   QStringLiteral("EAbort"));
    checkStack(ex);
}

inline Flow step(Exec& ex, Stmt* s)
{
    if (!s)
        return Flow::Normal;
    ex.line = s->line;
    ex.col = s->col;
    if (ex.hook && !dynamic_cast<Block*>(s))
        (*ex.hook)(s->line);
    tick(ex);
    return s->exec(ex);
}

void fillPosition(Exec& ex, ScriptError& e)
{
    if (e.line == 0) {
        e.line = ex.line;
        e.column = ex.col;
    }
}

// The array element a[i] (one index).
Value& element(Exec& ex, ArrayData& a, const Value& index)
{
    const long long i = index.toInt() - a.low;
    if (i < 0 || i >= static_cast<long long>(a.items.size()))
        runtimeError(ex, QStringLiteral("Índice fuera de rango (%1)").arg(index.toInt()), QStringLiteral("ERangeError"));
    return a.items[static_cast<size_t>(i)];
}

int score(const Routine* r, const std::vector<Value>& args)
{
    int s = 0;
    for (size_t i = 0; i < args.size() && i < r->params.size(); ++i) {
        const VType v = args[i].type();
        switch (r->params[i].type.kind) {
        case TypeInfo::Variant: s += 1; break;
        case TypeInfo::Int: s += v == VType::Int ? 3 : (v == VType::Float || v == VType::Bool) ? 1 : 0; break;
        case TypeInfo::Float: s += v == VType::Float ? 3 : v == VType::Int ? 2 : 0; break;
        case TypeInfo::Str: s += v == VType::Str ? 3 : 0; break;
        case TypeInfo::Bool: s += v == VType::Bool ? 3 : 0; break;
        case TypeInfo::Date: s += v == VType::Date ? 3 : v == VType::Float ? 1 : 0; break;
        case TypeInfo::Array: s += v == VType::Array ? 3 : 0; break;
        case TypeInfo::Object: s += v == VType::Object ? 3 : 0; break;
        }
    }
    return s;
}

} // namespace

Flow runStmts(Exec& ex, std::vector<StmtPtr>& stmts)
{
    for (auto& s : stmts) {
        const Flow f = step(ex, s.get());
        if (f != Flow::Normal)
            return f;
    }
    return Flow::Normal;
}

// ---------------------------------------------------------------- expressions

void VarExpr::assign(Exec& ex, const Value& v)
{
    ref(ex) = coerce(v, type);
}

Value BinExpr::eval(Exec& ex)
{
    if (op == Op::And || op == Op::Or) {
        Value a = l->eval(ex);
        if (a.type() == VType::Bool) {
            if (op == Op::And && !a.toBool())
                return Value(false);
            if (op == Op::Or && a.toBool())
                return Value(true);
            return Value(r->eval(ex).toBool());
        }
        return arith(ex, op, a, r->eval(ex));
    }
    if (op == Op::In) {
        Value a = l->eval(ex);
        if (auto* s = dynamic_cast<SetExpr*>(r.get()))
            return Value(s->contains(ex, a));
        Value b = r->eval(ex);
        for (const Value& item : b.toArray()->items)
            if (equalForCase(ex, a, item))
                return Value(true);
        return Value(false);
    }
    Value a = l->eval(ex);
    Value b = r->eval(ex);
    switch (op) {
    case Op::Eq: return Value(compareEval(ex, a, b) == 0);
    case Op::Ne: return Value(compareEval(ex, a, b) != 0);
    case Op::Lt: return Value(compareEval(ex, a, b) < 0);
    case Op::Le: return Value(compareEval(ex, a, b) <= 0);
    case Op::Gt: return Value(compareEval(ex, a, b) > 0);
    case Op::Ge: return Value(compareEval(ex, a, b) >= 0);
    default: return arith(ex, op, a, b);
    }
}

Value UnExpr::eval(Exec& ex)
{
    Value v = e->eval(ex);
    switch (kind) {
    case Neg:
        if (v.type() == VType::Int) return Value(-v.rawInt());
        if (v.type() == VType::Date) return Value::date(-v.toFloat());
        return v.type() == VType::Str && !v.rawString().contains(QLatin1Char('.')) ? Value(-v.toInt()) : Value(-v.toFloat());
    case Not:
        if (v.type() == VType::Int) return Value(~v.rawInt());
        return Value(!v.toBool());
    case Plus:
        if (v.type() == VType::Str) v.toFloat();  // +'x' is a conversion error too
        return v;
    }
    return v;
}

Value SetExpr::eval(Exec& ex)
{
    auto a = std::make_shared<ArrayData>();
    for (auto& [lo, hi] : items) {
        Value v = lo->eval(ex);
        if (!hi) {
            a->items.push_back(v);
            continue;
        }
        const Value h = hi->eval(ex);
        if (v.type() == VType::Str && h.type() == VType::Str && v.rawString().size() == 1 && h.rawString().size() == 1) {
            for (char16_t c = v.rawString()[0].unicode(); c <= h.rawString()[0].unicode(); ++c)
                a->items.push_back(Value(QString(QChar(c))));
        } else {
            for (long long i = v.toInt(); i <= h.toInt(); ++i)
                a->items.push_back(Value(i));
        }
    }
    return Value::array(a);
}

bool SetExpr::contains(Exec& ex, const Value& v)
{
    for (auto& [lo, hi] : items) {
        const Value a = lo->eval(ex);
        if (!hi) {
            if (equalForCase(ex, v, a))
                return true;
            continue;
        }
        const Value b = hi->eval(ex);
        if (compareEval(ex, v, a) >= 0 && compareEval(ex, v, b) <= 0)
            return true;
    }
    return false;
}

Value callRoutine(Exec& ex, Routine* r, std::vector<Value>& args)
{
    if (ex.depth >= ex.maxDepth) {
        ScriptError e(QStringLiteral("Demasiadas llamadas anidadas: posible recursión sin fin en '%1'").arg(r->name),
                      QStringLiteral("EStackOverflow"), ex.line, ex.col);
        e.fatal = true;
        throw e;
    }
    const size_t np = r->params.size();
    std::vector<Value> frame(static_cast<size_t>(r->slotCount));
    frame[0] = r->isFunction ? defaultValue(r->result) : Value();
    for (size_t i = 0; i < np; ++i)
        frame[i + 1] = coerce(i < args.size() ? args[i] : r->params[i].def, r->params[i].type);
    for (size_t s = np + 1; s < frame.size(); ++s)
        frame[s] = defaultValue(r->slotTypes[s]);
    struct Restore {
        Exec& ex;
        Value* frame;
        int line, col;
        ~Restore() { ex.frame = frame; --ex.depth; ex.line = line; ex.col = col; }
    } restore{ex, ex.frame, ex.line, ex.col};
    ++ex.depth;
    ex.frame = frame.data();
    step(ex, r->body.get());
    args.resize(np);
    for (size_t i = 0; i < np; ++i)
        if (r->params[i].byRef)
            args[i] = frame[i + 1];
    return frame[0];
}

Value CallExpr::eval(Exec& ex)
{
    std::vector<Value> values;
    values.reserve(args.size());
    for (auto& a : args)
        values.push_back(a->eval(ex));
    if (builtin) {
        Value r = builtin->fn(ex, values);
        if (builtin->varMask)
            for (size_t i = 0; i < args.size() && i < 32; ++i)
                if (builtin->varMask >> i & 1u)
                    args[i]->assign(ex, values[i]);
        return r;
    }
    Routine* r = candidates.front();
    if (candidates.size() > 1) {
        int best = -1;
        for (Routine* c : candidates) {
            const int s = score(c, values);
            if (s > best) {
                best = s;
                r = c;
            }
        }
    }
    Value result;
    if (r->host) {
        const size_t n = values.size();
        values.resize(r->params.size());
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = coerce(i < n ? values[i] : r->params[i].def, r->params[i].type);
        const int line = ex.line, col = ex.col;
        if (ex.limits && ex.limits->timeLimitMs > 0) {
            // dialogs and queries of the host do not count against the script's time
            const long long start = ex.limits->timer.elapsed();
            struct Pause {
                RunLimits& l;
                long long start;
                ~Pause() { l.hostMs += l.timer.elapsed() - start; }
            } pause{*ex.limits, start};
            result = r->host(r->upper, values);
        } else {
            result = r->host(r->upper, values);
        }
        ex.line = line;
        ex.col = col;
        if (!r->isFunction)
            result = Value();
    } else {
        result = callRoutine(ex, r, values);
    }
    for (size_t i = 0; i < args.size(); ++i)
        if (r->params[i].byRef && args[i]->assignable())
            args[i]->assign(ex, values[i]);
    return result;
}

Value IndexExpr::eval(Exec& ex)
{
    std::vector<Value> idx;
    idx.reserve(index.size());
    for (auto& i : index)
        idx.push_back(i->eval(ex));
    if (auto* m = dynamic_cast<MemberExpr*>(base.get()); m && !m->hasArgs) {
        Value out;
        if (m->object(ex)->getIndexed(m->name, idx, out))
            return out;
    }
    Value v = base->eval(ex);
    for (size_t k = 0; k < idx.size(); ++k) {
        switch (v.type()) {
        case VType::Str: {
            const long long i = idx[k].toInt();
            if (i < 1 || i > v.rawString().size())
                runtimeError(ex, QStringLiteral("Índice fuera de rango (%1)").arg(i), QStringLiteral("ERangeError"));
            v = Value(QString(v.rawString()[static_cast<qsizetype>(i - 1)]));
            break;
        }
        case VType::Array: {
            Value e = element(ex, *v.toArray(), idx[k]);
            v = e;
            break;
        }
        case VType::Object: {
            Value out;
            std::vector<Value> rest(idx.begin() + static_cast<long>(k), idx.end());
            if (!v.toObject()->getIndexed(QString(), rest, out))
                runtimeError(ex, QStringLiteral("El objeto %1 no admite índices").arg(v.toObject()->className()));
            return out;
        }
        default:
            runtimeError(ex, QStringLiteral("Este valor no admite índices"));
        }
    }
    return v;
}

void IndexExpr::assign(Exec& ex, const Value& value)
{
    std::vector<Value> idx;
    for (auto& i : index)
        idx.push_back(i->eval(ex));
    if (auto* m = dynamic_cast<MemberExpr*>(base.get()); m && !m->hasArgs) {
        if (m->object(ex)->setIndexed(m->name, idx, value))
            return;
    }
    Value v = base->eval(ex);
    if (v.type() == VType::Str) {
        if (idx.size() != 1)
            runtimeError(ex, QStringLiteral("Un texto lleva un solo índice"));
        QString s = v.rawString();
        const long long i = idx[0].toInt();
        const QString c = value.toString();
        if (i < 1 || i > s.size())
            runtimeError(ex, QStringLiteral("Índice fuera de rango (%1)").arg(i), QStringLiteral("ERangeError"));
        if (c.size() != 1)
            runtimeError(ex, QStringLiteral("Se esperaba un solo carácter"));
        s[static_cast<qsizetype>(i - 1)] = c[0];
        base->assign(ex, Value(s));
        return;
    }
    if (v.type() == VType::Object) {
        if (!v.toObject()->setIndexed(QString(), idx, value))
            runtimeError(ex, QStringLiteral("El objeto %1 no admite índices").arg(v.toObject()->className()));
        return;
    }
    if (v.type() != VType::Array)
        runtimeError(ex, QStringLiteral("Este valor no admite índices"));
    const TypeInfo* t = nullptr;
    if (auto* var = dynamic_cast<VarExpr*>(base.get()))
        t = &var->type;
    auto arr = v.toArray();
    for (size_t k = 0; k + 1 < idx.size(); ++k) {
        arr = element(ex, *arr, idx[k]).toArray();
        t = t && t->elem ? t->elem.get() : nullptr;
    }
    t = t && t->elem ? t->elem.get() : nullptr;
    element(ex, *arr, idx.back()) = t ? coerce(value, *t) : value;
}

std::shared_ptr<Object> MemberExpr::object(Exec& ex)
{
    auto o = base->eval(ex).toObject();
    if (!o)
        runtimeError(ex, QStringLiteral("Objeto no creado (nil) al usar '%1'").arg(name), QStringLiteral("EAccessViolation"));
    return o;
}

Value MemberExpr::eval(Exec& ex)
{
    auto o = object(ex);
    Value out;
    std::vector<Value> values;
    if (!hasArgs && o->getProperty(name, out))
        return out;
    for (auto& a : args)
        values.push_back(a->eval(ex));
    if (o->callMethod(name, values, out))
        return out;
    if (name == QLatin1String("FREE") || name == QLatin1String("DESTROY"))
        return Value();  // objects go when the last reference does
    if (name == QLatin1String("CLASSNAME"))
        return Value(o->className());
    runtimeError(ex, QStringLiteral("%1 no tiene el miembro '%2'").arg(o->className(), name));
}

void MemberExpr::assign(Exec& ex, const Value& v)
{
    auto o = object(ex);
    if (!o->setProperty(name, v))
        runtimeError(ex, QStringLiteral("No se puede asignar '%2' de %1").arg(o->className(), name));
}

Value NewExpr::eval(Exec& ex)
{
    std::vector<Value> values;
    for (auto& a : args)
        values.push_back(a->eval(ex));
    return Value::object(factory(values));
}

// ---------------------------------------------------------------- statements

Flow Block::exec(Exec& ex) { return runStmts(ex, body); }

Flow AssignStmt::exec(Exec& ex)
{
    target->assign(ex, value->eval(ex));
    return Flow::Normal;
}

Flow AppendStmt::exec(Exec& ex)
{
    Value v = value->eval(ex);
    Value& slot = target->ref(ex);
    if (slot.type() == VType::Str && (v.type() == VType::Str || v.isEmpty())) {
        checkLength(ex, slot.rawString().size() + v.rawString().size());
        slot.rawString().append(v.rawString());
    }
    else
        slot = coerce(arith(ex, Op::Add, slot, v), target->type);
    return Flow::Normal;
}

Flow ExprStmt::exec(Exec& ex)
{
    e->eval(ex);
    return Flow::Normal;
}

Flow IfStmt::exec(Exec& ex)
{
    if (cond->eval(ex).toBool())
        return step(ex, then.get());
    return step(ex, otherwise.get());
}

Flow CaseStmt::exec(Exec& ex)
{
    const Value v = selector->eval(ex);
    for (auto& b : branches) {
        for (auto& [lo, hi] : b.labels) {
            const bool hit = hi ? compareEval(ex, v, lo->eval(ex)) >= 0 && compareEval(ex, v, hi->eval(ex)) <= 0
                                : equalForCase(ex, v, lo->eval(ex));
            if (hit)
                return step(ex, b.body.get());
        }
    }
    return step(ex, otherwise.get());
}

Flow WhileStmt::exec(Exec& ex)
{
    while (cond->eval(ex).toBool()) {
        tick(ex);
        const Flow f = step(ex, body.get());
        if (f == Flow::Break) break;
        if (f == Flow::Exit) return f;
    }
    return Flow::Normal;
}

Flow RepeatStmt::exec(Exec& ex)
{
    for (;;) {
        tick(ex);
        const Flow f = runStmts(ex, body);
        if (f == Flow::Break) break;
        if (f == Flow::Exit) return f;
        if (cond->eval(ex).toBool()) break;
    }
    return Flow::Normal;
}

Flow ForStmt::exec(Exec& ex)
{
    const long long a = from->eval(ex).toInt();
    const long long b = to->eval(ex).toInt();
    for (long long i = a; down ? i >= b : i <= b; down ? --i : ++i) {
        var->ref(ex) = Value(i);
        const Flow f = step(ex, body.get());
        if (f == Flow::Break) break;
        if (f == Flow::Exit) return f;
    }
    return Flow::Normal;
}

Flow FlowStmt::exec(Exec& ex)
{
    if (value)
        result->assign(ex, value->eval(ex));
    return flow;
}

Flow TryStmt::exec(Exec& ex)
{
    std::optional<ScriptError> caught;
    Flow f = Flow::Normal;
    try {
        f = runStmts(ex, body);
    } catch (ScriptError& e) {
        fillPosition(ex, e);
        caught = e;
    } catch (const std::exception& e) {
        caught = ScriptError(QString::fromStdString(e.what()), QStringLiteral("Exception"), ex.line, ex.col);
    }
    if (isFinally) {
        const Flow h = runStmts(ex, handler);
        if (caught)
            throw *caught;
        return h != Flow::Normal ? h : f;
    }
    if (!caught)
        return f;
    if (caught->fatal)
        throw *caught;
    ex.handling.push_back(*caught);
    struct Pop {
        Exec& ex;
        ~Pop() { ex.handling.pop_back(); }
    } pop{ex};
    if (ons.empty())
        return runStmts(ex, handler);
    for (auto& on : ons) {
        if (on.kind == QLatin1String("EXCEPTION") || on.kind == caught->kind.toUpper()) {
            if (on.var)
                on.var->ref(ex) = Value::object(makeException(caught->message, caught->kind));
            return step(ex, on.body.get());
        }
    }
    if (!otherwise.empty())
        return runStmts(ex, otherwise);
    throw *caught;
}

Flow RaiseStmt::exec(Exec& ex)
{
    if (!e) {
        if (ex.handling.empty())
            runtimeError(ex, QStringLiteral("'raise' sin una excepción en curso"));
        ScriptError again = ex.handling.back();
        throw again;
    }
    const Value v = e->eval(ex);
    if (v.type() == VType::Object) {
        auto o = v.toObject();
        Value msg;
        if (o->getProperty(QStringLiteral("MESSAGE"), msg))
            throw ScriptError(msg.toString(), o->className(), line, col);
    }
    throw ScriptError(v.toString(), QStringLiteral("Exception"), line, col);
}

} // namespace script
