#include "script/Nodes.h"

#include <QSet>
#include <optional>

namespace script {

namespace {

const QSet<QString>& reserved()
{
    static const QSet<QString> words = {
        QStringLiteral("AND"), QStringLiteral("ARRAY"), QStringLiteral("BEGIN"), QStringLiteral("CASE"),
        QStringLiteral("CONST"), QStringLiteral("DIV"), QStringLiteral("DO"), QStringLiteral("DOWNTO"),
        QStringLiteral("ELSE"), QStringLiteral("END"), QStringLiteral("EXCEPT"), QStringLiteral("FINALLY"),
        QStringLiteral("FOR"), QStringLiteral("FUNCTION"), QStringLiteral("IF"), QStringLiteral("IN"),
        QStringLiteral("MOD"), QStringLiteral("NIL"), QStringLiteral("NOT"), QStringLiteral("OF"),
        QStringLiteral("OR"), QStringLiteral("PROCEDURE"), QStringLiteral("PROGRAM"), QStringLiteral("RAISE"),
        QStringLiteral("REPEAT"), QStringLiteral("SHL"), QStringLiteral("SHR"), QStringLiteral("THEN"),
        QStringLiteral("TO"), QStringLiteral("TRY"), QStringLiteral("UNTIL"), QStringLiteral("USES"),
        QStringLiteral("VAR"), QStringLiteral("WHILE"), QStringLiteral("WITH"), QStringLiteral("XOR"),
        QStringLiteral("TYPE"), QStringLiteral("ON")};
    return words;
}

struct Sym {
    enum Kind { Var, Const } kind = Var;
    bool global = false;
    int slot = 0;
    TypeInfo type;
    Value value;
};

class Parser {
public:
    Parser(std::vector<Token> tokens, Program& prog, const HostScope& host, bool lenient = false)
        : t_(std::move(tokens)), prog_(prog), host_(host), lenient_(lenient)
    {
    }

    void program();
    std::unique_ptr<Routine> heading();
    ExprPtr expressionOnly()
    {
        for (auto it = prog_.globalSlots.begin(); it != prog_.globalSlots.end(); ++it) {
            Sym s;
            s.global = true;
            s.slot = it.value();
            s.type = prog_.globalTypes[it.value()];
            globals_.insert(it.key(), s);
        }
        for (auto it = host_.constants.begin(); it != host_.constants.end(); ++it) {
            Sym s;
            s.kind = Sym::Const;
            s.value = it.value();
            globals_.insert(it.key(), s);
        }
        ExprPtr e = expr();
        if (peek().kind != Tok::End)
            fail(QStringLiteral("Se esperaba el fin de la expresión"));
        return e;
    }

private:
    std::vector<Token> t_;
    size_t p_ = 0;
    Program& prog_;
    const HostScope& host_;
    bool lenient_;
    QHash<QString, Sym> globals_;
    QHash<QString, Sym>* locals_ = nullptr;
    Routine* cur_ = nullptr;
    bool constOnly_ = false;
    int loopDepth_ = 0;
    int nest_ = 0;  // statements and expressions open around the current token

    // Deeper nesting would exhaust the stack while parsing or running; no real script comes near.
    static constexpr int kMaxNest = 400;
    struct Nest {
        Parser& p;
        int added;
        Nest(Parser& parser, int n = 1) : p(parser), added(0) { more(n); }
        void more(int n = 1)
        {
            p.nest_ += n;
            added += n;
            if (p.nest_ > kMaxNest)
                p.fail(QStringLiteral("Anidamiento demasiado profundo (más de %1 niveles)").arg(kMaxNest));
        }
        ~Nest() { p.nest_ -= added; }
    };

    const Token& peek(size_t k = 0) const { return t_[std::min(p_ + k, t_.size() - 1)]; }
    const Token& next() { const Token& t = t_[p_]; if (p_ + 1 < t_.size()) ++p_; return t; }
    bool isSym(const char* s, size_t k = 0) const { return peek(k).kind == Tok::Sym && peek(k).text == QLatin1String(s); }
    bool isKw(const char* s, size_t k = 0) const { return peek(k).kind == Tok::Ident && peek(k).text == QLatin1String(s); }
    bool acceptSym(const char* s) { if (isSym(s)) { next(); return true; } return false; }
    bool acceptKw(const char* s) { if (isKw(s)) { next(); return true; } return false; }

    [[noreturn]] void fail(const QString& msg) const { throw CompileError{msg, peek().line, peek().col}; }
    [[noreturn]] void failAt(const QString& msg, const Token& t) const { throw CompileError{msg, t.line, t.col}; }

    QString describe(const Token& t) const
    {
        switch (t.kind) {
        case Tok::End: return QStringLiteral("el fin del texto");
        case Tok::Str: return QStringLiteral("'%1'").arg(t.text);
        case Tok::Ident: return QStringLiteral("'%1'").arg(t.raw);
        default: return QStringLiteral("'%1'").arg(t.text);
        }
    }
    void expectSym(const char* s)
    {
        if (!acceptSym(s))
            fail(QStringLiteral("Se esperaba '%1' y se encontró %2").arg(QLatin1String(s), describe(peek())));
    }
    void expectKw(const char* s)
    {
        if (!acceptKw(s))
            fail(QStringLiteral("Se esperaba '%1' y se encontró %2").arg(QString::fromLatin1(s).toLower(), describe(peek())));
    }
    Token ident()
    {
        if (peek().kind != Tok::Ident || reserved().contains(peek().text))
            fail(QStringLiteral("Se esperaba un identificador y se encontró %1").arg(describe(peek())));
        return next();
    }

    template <class T>
    std::unique_ptr<T> node(const Token& at)
    {
        auto n = std::make_unique<T>();
        n->line = at.line;
        n->col = at.col;
        return n;
    }

    // ---- types and declarations

    TypeInfo type();
    Value constant();
    void varSection(bool global);
    void constSection(bool global);
    void routine();
    void params(Routine& r);
    int addLocal(const QString& upper, const TypeInfo& type, const Token& at);
    int addGlobal(const QString& upper, const TypeInfo& type, const Token& at);
    const Sym* lookup(const QString& upper) const;
    std::unique_ptr<VarExpr> varRef(const Sym& s) const
    {
        auto v = std::make_unique<VarExpr>();
        v->global = s.global;
        v->slot = s.slot;
        v->type = s.type;
        return v;
    }

    // ---- statements

    StmtPtr statement();
    void statements(std::vector<StmtPtr>& out, std::initializer_list<const char*> enders);
    StmtPtr compound();
    StmtPtr ifStmt();
    StmtPtr caseStmt();
    StmtPtr whileStmt();
    StmtPtr repeatStmt();
    StmtPtr forStmt();
    StmtPtr tryStmt();
    StmtPtr simple();

    // ---- expressions

    ExprPtr expr();
    ExprPtr simpleExpr();
    ExprPtr term();
    ExprPtr factor();
    ExprPtr designator();
    ExprPtr call(const Token& at, std::vector<Routine*> candidates, const Builtin* builtin);
    std::vector<ExprPtr> argList(const char* close);
    ExprPtr setLiteral();
    ExprPtr binary(Op op, ExprPtr l, ExprPtr r, const Token& at)
    {
        auto b = node<BinExpr>(at);
        b->op = op;
        b->l = std::move(l);
        b->r = std::move(r);
        return b;
    }
};

// ---------------------------------------------------------------- declarations

TypeInfo Parser::type()
{
    TypeInfo t;
    const Token at = peek();
    if (acceptKw("ARRAY")) {
        if (acceptSym("[")) {
            // array[a..b, c..d] of T is an array of arrays
            std::vector<std::pair<long long, long long>> dims;
            do {
                const long long lo = constant().toInt();
                expectSym("..");
                const long long hi = constant().toInt();
                if (hi < lo)
                    failAt(QStringLiteral("Límites de arreglo no válidos"), at);
                dims.emplace_back(lo, hi);
            } while (acceptSym(","));
            expectSym("]");
            expectKw("OF");
            TypeInfo inner = type();
            for (auto it = dims.rbegin(); it != dims.rend(); ++it) {
                TypeInfo a;
                a.kind = TypeInfo::Array;
                a.dynamic = false;
                a.low = it->first;
                a.high = it->second;
                a.elem = std::make_shared<TypeInfo>(inner);
                inner = a;
            }
            return inner;
        }
        expectKw("OF");
        t.kind = TypeInfo::Array;
        t.elem = std::make_shared<TypeInfo>(acceptKw("CONST") ? TypeInfo() : type());
        return t;
    }
    if (peek().kind != Tok::Ident)
        fail(QStringLiteral("Se esperaba un tipo y se encontró %1").arg(describe(peek())));
    const QString n = next().text;
    static const QSet<QString> ints = {QStringLiteral("INTEGER"), QStringLiteral("INT64"), QStringLiteral("LONGINT"),
        QStringLiteral("CARDINAL"), QStringLiteral("BYTE"), QStringLiteral("WORD"), QStringLiteral("SMALLINT"),
        QStringLiteral("SHORTINT"), QStringLiteral("LONGWORD")};
    static const QSet<QString> floats = {QStringLiteral("DOUBLE"), QStringLiteral("REAL"), QStringLiteral("EXTENDED"),
        QStringLiteral("SINGLE"), QStringLiteral("CURRENCY")};
    static const QSet<QString> strs = {QStringLiteral("STRING"), QStringLiteral("CHAR"), QStringLiteral("ANSISTRING"),
        QStringLiteral("WIDESTRING"), QStringLiteral("SHORTSTRING"), QStringLiteral("WIDECHAR"), QStringLiteral("ANSICHAR"),
        QStringLiteral("PCHAR")};
    if (ints.contains(n))
        t.kind = TypeInfo::Int;
    else if (floats.contains(n))
        t.kind = TypeInfo::Float;
    else if (strs.contains(n)) {
        t.kind = TypeInfo::Str;
        if (acceptSym("[")) {  // string[20]: the length is not enforced
            constant();
            expectSym("]");
        }
    } else if (n == QLatin1String("BOOLEAN"))
        t.kind = TypeInfo::Bool;
    else if (n == QLatin1String("VARIANT") || n == QLatin1String("OLEVARIANT"))
        t.kind = TypeInfo::Variant;
    else if (n == QLatin1String("TDATETIME") || n == QLatin1String("TDATE") || n == QLatin1String("TTIME"))
        t.kind = TypeInfo::Date;
    else if (host_.classes.contains(n) || n == QLatin1String("TOBJECT"))
        t.kind = TypeInfo::Object;
    else if (lenient_)
        t.kind = TypeInfo::Variant;  // host headings may name types of the host (TEdit)
    else
        failAt(QStringLiteral("Tipo desconocido '%1'").arg(n), at);
    return t;
}

Value Parser::constant()
{
    const bool saved = constOnly_;
    constOnly_ = true;
    ExprPtr e = expr();
    constOnly_ = saved;
    Exec ex;
    try {
        return e->eval(ex);
    } catch (const ScriptError& err) {
        throw CompileError{err.message, e->line, e->col};
    }
}

int Parser::addGlobal(const QString& upper, const TypeInfo& type, const Token& at)
{
    if (globals_.contains(upper) || host_.variables.contains(upper))
        failAt(QStringLiteral("Identificador repetido '%1'").arg(at.raw), at);
    const int slot = static_cast<int>(prog_.globalTypes.size());
    prog_.globalTypes.push_back(type);
    prog_.globalSlots.insert(upper, slot);
    Sym s;
    s.global = true;
    s.slot = slot;
    s.type = type;
    globals_.insert(upper, s);
    return slot;
}

int Parser::addLocal(const QString& upper, const TypeInfo& type, const Token& at)
{
    if (locals_->contains(upper))
        failAt(QStringLiteral("Identificador repetido '%1'").arg(at.raw), at);
    const int slot = cur_->slotCount++;
    cur_->slotTypes.push_back(type);
    Sym s;
    s.slot = slot;
    s.type = type;
    locals_->insert(upper, s);
    return slot;
}

const Sym* Parser::lookup(const QString& upper) const
{
    if (locals_) {
        auto it = locals_->constFind(upper);
        if (it != locals_->constEnd())
            return &it.value();
    }
    auto it = globals_.constFind(upper);
    if (it != globals_.constEnd())
        return &it.value();
    return nullptr;
}

void Parser::varSection(bool global)
{
    while (peek().kind == Tok::Ident && !reserved().contains(peek().text)) {
        std::vector<Token> names{ident()};
        while (acceptSym(","))
            names.push_back(ident());
        expectSym(":");
        const TypeInfo t = type();
        ExprPtr init;
        if (acceptSym("=")) {
            if (names.size() != 1)
                fail(QStringLiteral("Solo se puede dar valor inicial a una variable a la vez"));
            init = std::make_unique<Literal>(constant());
        }
        expectSym(";");
        for (const Token& n : names) {
            if (global) {
                const int slot = addGlobal(n.text, t, n);
                if (init)
                    prog_.globalInits.emplace_back(slot, std::move(init));
            } else {
                if (init)
                    failAt(QStringLiteral("Las variables locales no llevan valor inicial"), n);
                addLocal(n.text, t, n);
            }
        }
    }
}

void Parser::constSection(bool global)
{
    while (peek().kind == Tok::Ident && !reserved().contains(peek().text)) {
        const Token n = ident();
        if (acceptSym(":")) {  // typed constant: an initialised variable
            const TypeInfo t = type();
            expectSym("=");
            const Value v = coerce(constant(), t);
            expectSym(";");
            if (!global)
                failAt(QStringLiteral("Las constantes con tipo solo se permiten en el programa"), n);
            const int slot = addGlobal(n.text, t, n);
            prog_.globalInits.emplace_back(slot, std::make_unique<Literal>(v));
            continue;
        }
        expectSym("=");
        Sym s;
        s.kind = Sym::Const;
        s.value = constant();
        expectSym(";");
        auto& scope = global ? globals_ : *locals_;
        if (scope.contains(n.text))
            failAt(QStringLiteral("Identificador repetido '%1'").arg(n.raw), n);
        scope.insert(n.text, s);
    }
}

void Parser::params(Routine& r)
{
    if (!acceptSym("("))
        return;
    if (acceptSym(")"))
        return;
    do {
        bool byRef = false;
        if (acceptKw("VAR") || acceptKw("OUT"))
            byRef = true;
        else
            acceptKw("CONST");
        std::vector<Token> names{ident()};
        while (acceptSym(","))
            names.push_back(ident());
        TypeInfo t;
        if (acceptSym(":"))
            t = type();
        bool hasDefault = false;
        Value def;
        if (acceptSym("=")) {
            hasDefault = true;
            def = coerce(constant(), t);
        }
        for (const Token& n : names) {
            Param p;
            p.name = n.raw;
            p.type = t;
            p.byRef = byRef;
            p.hasDefault = hasDefault;
            p.def = def;
            r.params.push_back(p);
        }
    } while (acceptSym(";") || (lenient_ && acceptSym(",")));
    if (!(lenient_ && peek().kind == Tok::End))  // a heading cut short by an unclosed default text
        expectSym(")");
    bool seenDefault = false;
    for (const Param& p : r.params) {
        if (seenDefault && !p.hasDefault)
            fail(QStringLiteral("Los parámetros con valor por omisión deben ir al final"));
        seenDefault = seenDefault || p.hasDefault;
    }
}

std::unique_ptr<Routine> Parser::heading()
{
    auto r = std::make_unique<Routine>();
    // anything but "function" declares a procedure
    r->isFunction = isKw("FUNCTION");
    next();
    const Token n = ident();
    r->name = n.raw;
    r->upper = n.text;
    params(*r);
    if (r->isFunction && acceptSym(":"))
        r->result = type();
    return r;
}

void Parser::routine()
{
    const Token at = peek();
    const bool isFunction = isKw("FUNCTION");
    next();
    const Token n = ident();
    auto r = std::make_unique<Routine>();
    r->name = n.raw;
    r->upper = n.text;
    r->isFunction = isFunction;
    params(*r);
    if (isFunction) {
        expectSym(":");
        r->result = type();
    }
    expectSym(";");
    bool forward = false;
    static const QSet<QString> directives = {QStringLiteral("OVERLOAD"), QStringLiteral("FORWARD"),
        QStringLiteral("STDCALL"), QStringLiteral("REGISTER"), QStringLiteral("CDECL"), QStringLiteral("PASCAL")};
    while (peek().kind == Tok::Ident && directives.contains(peek().text)) {
        forward = forward || peek().text == QLatin1String("FORWARD");
        next();
        acceptSym(";");
    }
    if (lookup(n.text))
        failAt(QStringLiteral("Identificador repetido '%1'").arg(n.raw), n);

    // a definition completes an earlier forward declaration with the same parameters
    Routine* target = nullptr;
    auto& list = prog_.routinesByName[n.text];
    for (Routine* existing : list) {
        if (existing->params.size() != r->params.size())
            continue;
        bool same = true;
        for (size_t i = 0; i < r->params.size(); ++i)
            same = same && existing->params[i].type.kind == r->params[i].type.kind && existing->params[i].byRef == r->params[i].byRef;
        if (!same)
            continue;
        if (existing->defined || forward)
            failAt(QStringLiteral("Rutina repetida '%1'").arg(n.raw), n);
        target = existing;
    }
    if (!target) {
        target = r.get();
        prog_.routines.push_back(std::move(r));
        list.push_back(target);
    }
    if (forward)
        return;

    target->defined = true;
    target->slotCount = 0;
    target->slotTypes.clear();
    QHash<QString, Sym> scope;
    locals_ = &scope;
    cur_ = target;
    target->slotCount = 1;
    target->slotTypes.push_back(target->isFunction ? target->result : TypeInfo());
    if (target->isFunction) {
        Sym res;
        res.slot = 0;
        res.type = target->result;
        scope.insert(QStringLiteral("RESULT"), res);
    }
    for (const Param& p : target->params)
        addLocal(p.name.toUpper(), p.type, at);
    for (;;) {
        if (acceptKw("VAR"))
            varSection(false);
        else if (acceptKw("CONST"))
            constSection(false);
        else if (isKw("PROCEDURE") || isKw("FUNCTION"))
            fail(QStringLiteral("Las rutinas anidadas no están permitidas"));
        else
            break;
    }
    if (!isKw("BEGIN"))
        fail(QStringLiteral("Se esperaba 'begin' y se encontró %1").arg(describe(peek())));
    target->body = compound();
    expectSym(";");
    locals_ = nullptr;
    cur_ = nullptr;
}

void Parser::program()
{
    for (auto it = host_.variables.begin(); it != host_.variables.end(); ++it) {
        Sym s;
        s.global = true;
        s.slot = it.value();
        globals_.insert(it.key(), s);
        prog_.globalSlots.insert(it.key(), it.value());
    }
    for (auto it = host_.constants.begin(); it != host_.constants.end(); ++it) {
        Sym s;
        s.kind = Sym::Const;
        s.value = it.value();
        globals_.insert(it.key(), s);
    }
    if (acceptKw("PROGRAM")) {
        ident();
        expectSym(";");
    }
    if (acceptKw("USES")) {
        do ident(); while (acceptSym(","));
        expectSym(";");
    }
    for (;;) {
        if (acceptKw("VAR"))
            varSection(true);
        else if (acceptKw("CONST"))
            constSection(true);
        else if (isKw("PROCEDURE") || isKw("FUNCTION"))
            routine();
        else if (isKw("TYPE"))
            fail(QStringLiteral("Las declaraciones de tipo no están permitidas"));
        else
            break;
    }
    if (!isKw("BEGIN"))
        fail(QStringLiteral("Se esperaba 'begin' y se encontró %1").arg(describe(peek())));
    prog_.main = compound();
    expectSym(".");
    for (const auto& r : prog_.routines)
        if (!r->defined)
            throw CompileError{QStringLiteral("Falta el cuerpo de la rutina '%1'").arg(r->name), 0, 0};
}

// ---------------------------------------------------------------- statements

void Parser::statements(std::vector<StmtPtr>& out, std::initializer_list<const char*> enders)
{
    auto atEnd = [&] {
        for (const char* e : enders)
            if (isKw(e))
                return true;
        return false;
    };
    for (;;) {
        if (atEnd())
            return;
        if (peek().kind == Tok::End)
            fail(QStringLiteral("Se esperaba '%1' y se encontró el fin del texto").arg(QString::fromLatin1(*enders.begin()).toLower()));
        if (StmtPtr s = statement())
            out.push_back(std::move(s));
        if (acceptSym(";"))
            continue;
        if (!atEnd())
            fail(QStringLiteral("Se esperaba ';' y se encontró %1").arg(describe(peek())));
    }
}

StmtPtr Parser::compound()
{
    auto b = node<Block>(peek());
    expectKw("BEGIN");
    statements(b->body, {"END"});
    expectKw("END");
    return b;
}

StmtPtr Parser::statement()
{
    Nest nest(*this);
    const Token& t = peek();
    if (t.kind == Tok::Sym && t.text == QLatin1String(";"))
        return nullptr;
    if (t.kind == Tok::Ident) {
        const QString& k = t.text;
        if (k == QLatin1String("BEGIN")) return compound();
        if (k == QLatin1String("IF")) return ifStmt();
        if (k == QLatin1String("CASE")) return caseStmt();
        if (k == QLatin1String("WHILE")) return whileStmt();
        if (k == QLatin1String("REPEAT")) return repeatStmt();
        if (k == QLatin1String("FOR")) return forStmt();
        if (k == QLatin1String("TRY")) return tryStmt();
        if (k == QLatin1String("WITH")) fail(QStringLiteral("La instrucción 'with' no está permitida"));
        if (k == QLatin1String("END") || k == QLatin1String("UNTIL") || k == QLatin1String("ELSE")
            || k == QLatin1String("EXCEPT") || k == QLatin1String("FINALLY"))
            return nullptr;
        if (k == QLatin1String("BREAK") || k == QLatin1String("CONTINUE")) {
            if (!lookup(k)) {
                auto f = node<FlowStmt>(t);
                f->flow = k == QLatin1String("BREAK") ? Flow::Break : Flow::Continue;
                if (loopDepth_ == 0)
                    fail(QStringLiteral("'%1' fuera de un ciclo").arg(t.raw));
                next();
                return f;
            }
        }
        if (k == QLatin1String("EXIT") && !lookup(k)) {
            auto f = node<FlowStmt>(t);
            f->flow = Flow::Exit;
            next();
            if (acceptSym("(")) {
                if (!cur_ || !cur_->isFunction)
                    fail(QStringLiteral("'exit' con valor solo se permite en funciones"));
                f->value = expr();
                expectSym(")");
                Sym res;
                res.slot = 0;
                res.type = cur_->result;
                f->result = varRef(res);
            }
            return f;
        }
        if (k == QLatin1String("RAISE")) {
            auto r = node<RaiseStmt>(t);
            next();
            if (!isSym(";") && !isKw("END") && !isKw("ELSE") && !isKw("UNTIL") && !isKw("EXCEPT") && !isKw("FINALLY"))
                r->e = expr();
            return r;
        }
    }
    return simple();
}

StmtPtr Parser::simple()
{
    const Token at = peek();
    ExprPtr target;
    // the function's own name on the left of := sets its result
    if (cur_ && cur_->isFunction && at.kind == Tok::Ident && at.text == cur_->upper && isSym(":=", 1)) {
        next();
        Sym res;
        res.slot = 0;
        res.type = cur_->result;
        target = varRef(res);
    } else {
        target = designator();
    }
    if (acceptSym(":=")) {
        if (!target->assignable())
            failAt(QStringLiteral("No se puede asignar a esta expresión"), at);
        ExprPtr value = expr();
        // s := s + x on a text variable
        if (auto* v = dynamic_cast<VarExpr*>(target.get()); v && v->type.kind == TypeInfo::Str) {
            if (auto* b = dynamic_cast<BinExpr*>(value.get()); b && b->op == Op::Add) {
                if (auto* l = dynamic_cast<VarExpr*>(b->l.get()); l && l->global == v->global && l->slot == v->slot) {
                    auto a = node<AppendStmt>(at);
                    a->target.reset(static_cast<VarExpr*>(target.release()));
                    a->value = std::move(b->r);
                    return a;
                }
            }
        }
        auto a = node<AssignStmt>(at);
        a->target = std::move(target);
        a->value = std::move(value);
        return a;
    }
    if (isSym("="))
        fail(QStringLiteral("Se esperaba ':=' y se encontró '='"));
    if (!dynamic_cast<CallExpr*>(target.get()) && !dynamic_cast<MemberExpr*>(target.get()) && !dynamic_cast<NewExpr*>(target.get()))
        failAt(QStringLiteral("Se esperaba una instrucción"), at);
    auto s = node<ExprStmt>(at);
    s->e = std::move(target);
    return s;
}

StmtPtr Parser::ifStmt()
{
    auto s = node<IfStmt>(next());
    s->cond = expr();
    expectKw("THEN");
    s->then = statement();
    if (acceptKw("ELSE"))
        s->otherwise = statement();
    return s;
}

StmtPtr Parser::caseStmt()
{
    auto s = node<CaseStmt>(next());
    s->selector = expr();
    expectKw("OF");
    while (!isKw("ELSE") && !isKw("END")) {
        CaseStmt::Branch b;
        do {
            ExprPtr lo = expr();
            ExprPtr hi;
            if (acceptSym(".."))
                hi = expr();
            b.labels.emplace_back(std::move(lo), std::move(hi));
        } while (acceptSym(","));
        expectSym(":");
        b.body = statement();
        s->branches.push_back(std::move(b));
        if (!acceptSym(";") && !isKw("ELSE") && !isKw("END"))
            fail(QStringLiteral("Se esperaba ';' y se encontró %1").arg(describe(peek())));
    }
    if (acceptKw("ELSE")) {
        auto b = node<Block>(peek());
        statements(b->body, {"END"});
        s->otherwise = std::move(b);
    }
    expectKw("END");
    return s;
}

StmtPtr Parser::whileStmt()
{
    auto s = node<WhileStmt>(next());
    s->cond = expr();
    expectKw("DO");
    ++loopDepth_;
    s->body = statement();
    --loopDepth_;
    return s;
}

StmtPtr Parser::repeatStmt()
{
    auto s = node<RepeatStmt>(next());
    ++loopDepth_;
    statements(s->body, {"UNTIL"});
    --loopDepth_;
    expectKw("UNTIL");
    s->cond = expr();
    return s;
}

StmtPtr Parser::forStmt()
{
    auto s = node<ForStmt>(next());
    const Token v = ident();
    const Sym* sym = lookup(v.text);
    if (!sym || sym->kind != Sym::Var)
        failAt(QStringLiteral("Se esperaba una variable para el ciclo y se encontró '%1'").arg(v.raw), v);
    s->var = varRef(*sym);
    expectSym(":=");
    s->from = expr();
    if (acceptKw("DOWNTO"))
        s->down = true;
    else
        expectKw("TO");
    s->to = expr();
    expectKw("DO");
    ++loopDepth_;
    s->body = statement();
    --loopDepth_;
    return s;
}

StmtPtr Parser::tryStmt()
{
    auto s = node<TryStmt>(next());
    statements(s->body, {"EXCEPT", "FINALLY"});
    if (acceptKw("FINALLY")) {
        s->isFinally = true;
        statements(s->handler, {"END"});
    } else {
        expectKw("EXCEPT");
        if (isKw("ON")) {
            while (acceptKw("ON")) {
                TryStmt::On on;
                Token kindTok = ident();
                std::optional<Token> varTok;
                if (acceptSym(":")) {
                    varTok = kindTok;
                    kindTok = ident();
                }
                on.kind = kindTok.text;
                expectKw("DO");
                std::optional<Sym> shadowed;
                if (varTok) {
                    TypeInfo t;
                    t.kind = TypeInfo::Object;
                    auto& scope = locals_ ? *locals_ : globals_;
                    if (scope.contains(varTok->text))
                        shadowed = scope.take(varTok->text);
                    Sym sym;
                    if (locals_) {
                        sym.slot = cur_->slotCount++;
                        cur_->slotTypes.push_back(t);
                    } else {
                        sym.global = true;
                        sym.slot = static_cast<int>(prog_.globalTypes.size());
                        prog_.globalTypes.push_back(t);
                    }
                    sym.type = t;
                    scope.insert(varTok->text, sym);
                    on.var = varRef(sym);
                    on.body = statement();
                    scope.remove(varTok->text);
                    if (shadowed)
                        scope.insert(varTok->text, *shadowed);
                } else {
                    on.body = statement();
                }
                s->ons.push_back(std::move(on));
                acceptSym(";");
            }
            if (acceptKw("ELSE"))
                statements(s->otherwise, {"END"});
        } else {
            statements(s->handler, {"END"});
        }
    }
    expectKw("END");
    return s;
}

// ---------------------------------------------------------------- expressions

ExprPtr Parser::expr()
{
    ExprPtr l = simpleExpr();
    const Token at = peek();
    Op op;
    if (isSym("=")) op = Op::Eq;
    else if (isSym("<>")) op = Op::Ne;
    else if (isSym("<")) op = Op::Lt;
    else if (isSym("<=")) op = Op::Le;
    else if (isSym(">")) op = Op::Gt;
    else if (isSym(">=")) op = Op::Ge;
    else if (isKw("IN")) op = Op::In;
    else return l;
    next();
    return binary(op, std::move(l), simpleExpr(), at);
}

ExprPtr Parser::simpleExpr()
{
    Nest chain(*this, 0);  // a long chain a + b + c ... builds a tree as deep as the chain
    ExprPtr l = term();
    for (;;) {
        const Token at = peek();
        Op op;
        if (isSym("+")) op = Op::Add;
        else if (isSym("-")) op = Op::Sub;
        else if (isKw("OR")) op = Op::Or;
        else if (isKw("XOR")) op = Op::Xor;
        else return l;
        chain.more();
        next();
        l = binary(op, std::move(l), term(), at);
    }
}

ExprPtr Parser::term()
{
    Nest chain(*this, 0);
    ExprPtr l = factor();
    for (;;) {
        const Token at = peek();
        Op op;
        if (isSym("*")) op = Op::Mul;
        else if (isSym("/")) op = Op::Div;
        else if (isKw("DIV")) op = Op::IntDiv;
        else if (isKw("MOD")) op = Op::Mod;
        else if (isKw("AND")) op = Op::And;
        else if (isKw("SHL")) op = Op::Shl;
        else if (isKw("SHR")) op = Op::Shr;
        else return l;
        chain.more();
        next();
        l = binary(op, std::move(l), factor(), at);
    }
}

ExprPtr Parser::factor()
{
    Nest nest(*this);
    const Token t = peek();
    auto unary = [&](UnExpr::Kind k) {
        next();
        auto u = node<UnExpr>(t);
        u->kind = k;
        u->e = factor();
        return u;
    };
    if (isKw("NOT")) return unary(UnExpr::Not);
    if (isSym("-")) return unary(UnExpr::Neg);
    if (isSym("+")) return unary(UnExpr::Plus);
    ExprPtr e;
    switch (t.kind) {
    case Tok::Int: next(); e = std::make_unique<Literal>(Value(t.ival)); break;
    case Tok::Float: next(); e = std::make_unique<Literal>(Value(t.fval)); break;
    case Tok::Str: next(); e = std::make_unique<Literal>(Value(t.text)); break;
    case Tok::Sym:
        if (t.text == QLatin1String("(")) {
            next();
            e = expr();
            expectSym(")");
        } else if (t.text == QLatin1String("[")) {
            e = setLiteral();
        } else {
            fail(QStringLiteral("Expresión no válida: %1").arg(describe(t)));
        }
        break;
    case Tok::Ident:
        if (t.text == QLatin1String("NIL")) { next(); e = std::make_unique<Literal>(Value()); break; }
        if (t.text == QLatin1String("TRUE")) { next(); e = std::make_unique<Literal>(Value(true)); break; }
        if (t.text == QLatin1String("FALSE")) { next(); e = std::make_unique<Literal>(Value(false)); break; }
        return designator();
    case Tok::End:
        fail(QStringLiteral("Se esperaba una expresión y se encontró el fin del texto"));
    }
    e->line = t.line;
    e->col = t.col;
    return e;
}

ExprPtr Parser::setLiteral()
{
    auto s = node<SetExpr>(next());
    if (!acceptSym("]")) {
        do {
            ExprPtr lo = expr();
            ExprPtr hi;
            if (acceptSym(".."))
                hi = expr();
            s->items.emplace_back(std::move(lo), std::move(hi));
        } while (acceptSym(","));
        expectSym("]");
    }
    return s;
}

std::vector<ExprPtr> Parser::argList(const char* close)
{
    std::vector<ExprPtr> args;
    if (acceptSym(close))
        return args;
    do
        args.push_back(expr());
    while (acceptSym(","));
    expectSym(close);
    return args;
}

ExprPtr Parser::call(const Token& at, std::vector<Routine*> candidates, const Builtin* builtin)
{
    auto c = node<CallExpr>(at);
    c->candidates = std::move(candidates);
    c->builtin = builtin;
    if (acceptSym("("))
        c->args = argList(")");
    const int n = static_cast<int>(c->args.size());
    if (builtin) {
        if (n < builtin->minArgs || (builtin->maxArgs >= 0 && n > builtin->maxArgs))
            failAt(QStringLiteral("Número de argumentos incorrecto en la llamada a '%1'").arg(at.raw), at);
        for (int i = 0; i < n && i < 32; ++i)
            if ((builtin->varMask >> i & 1u) && !c->args[i]->assignable())
                failAt(QStringLiteral("El argumento %1 de '%2' debe ser una variable").arg(i + 1).arg(at.raw), at);
        return c;
    }
    std::vector<Routine*> fit;
    for (Routine* r : c->candidates)
        if (n >= r->minArgs() && n <= static_cast<int>(r->params.size()))
            fit.push_back(r);
    if (fit.empty())
        failAt(QStringLiteral("Número de argumentos incorrecto en la llamada a '%1'").arg(at.raw), at);
    for (Routine* r : fit)
        for (int i = 0; i < n; ++i)
            if (r->params[i].byRef && !r->host && !c->args[i]->assignable() && fit.size() == 1)
                failAt(QStringLiteral("El argumento %1 de '%2' debe ser una variable").arg(i + 1).arg(at.raw), at);
    c->candidates = std::move(fit);
    return c;
}

ExprPtr Parser::designator()
{
    const Token at = ident();
    const QString& n = at.text;
    ExprPtr e;
    if (const Sym* s = lookup(n)) {
        if (constOnly_ && s->kind == Sym::Var)
            failAt(QStringLiteral("Se esperaba una constante"), at);
        if (s->kind == Sym::Const) {
            e = std::make_unique<Literal>(s->value);
            e->line = at.line;
            e->col = at.col;
        } else {
            auto v = varRef(*s);
            v->line = at.line;
            v->col = at.col;
            e = std::move(v);
        }
    } else if (constOnly_) {
        if (const Builtin* b = findBuiltin(n))
            e = call(at, {}, b);
        else
            failAt(QStringLiteral("Se esperaba una constante"), at);
    } else if (auto it = prog_.routinesByName.constFind(n); it != prog_.routinesByName.constEnd() && !it->empty()) {
        e = call(at, *it, nullptr);
    } else if (auto hf = host_.functions.constFind(n); hf != host_.functions.constEnd()) {
        e = call(at, {hf.value()}, nullptr);
    } else if (const Builtin* b = findBuiltin(n)) {
        e = call(at, {}, b);
    } else if (auto cl = host_.classes.constFind(n); cl != host_.classes.constEnd()) {
        expectSym(".");
        const Token m = ident();
        if (m.text != QLatin1String("CREATE"))
            failAt(QStringLiteral("Se esperaba 'Create' y se encontró '%1'").arg(m.raw), m);
        auto ne = node<NewExpr>(at);
        ne->factory = cl.value();
        if (acceptSym("("))
            ne->args = argList(")");
        e = std::move(ne);
    } else {
        failAt(QStringLiteral("Identificador no declarado '%1'").arg(at.raw), at);
    }
    for (;;) {
        const Token t = peek();
        if (acceptSym(".")) {
            const Token m = ident();
            auto me = node<MemberExpr>(m);
            me->base = std::move(e);
            me->name = m.text;
            if (acceptSym("(")) {
                me->hasArgs = true;
                me->args = argList(")");
            }
            e = std::move(me);
        } else if (acceptSym("[")) {
            auto ie = node<IndexExpr>(t);
            ie->base = std::move(e);
            ie->index = argList("]");
            if (ie->index.empty())
                failAt(QStringLiteral("Falta el índice"), t);
            e = std::move(ie);
        } else {
            return e;
        }
    }
}

} // namespace

int Routine::minArgs() const
{
    int n = 0;
    for (const Param& p : params)
        if (!p.hasDefault)
            ++n;
    return n;
}

std::unique_ptr<Program> parseProgram(std::vector<Token> tokens, const HostScope& host, int hostSlotCount)
{
    auto prog = std::make_unique<Program>();
    prog->globalTypes.resize(static_cast<size_t>(hostSlotCount));
    prog->tokens = tokens;
    Parser p(std::move(tokens), *prog, host);
    p.program();
    return prog;
}

std::unique_ptr<Routine> parseHeading(const QString& declaration)
{
    Program scratch;
    HostScope none;
    Parser p(tokenize(declaration, true), scratch, none, true);
    return p.heading();
}

ExprPtr parseExpression(const QString& text, Program& program, const HostScope& host)
{
    Parser p(tokenize(text), program, host);
    return p.expressionOnly();
}

} // namespace script
