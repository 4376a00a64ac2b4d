#pragma once

// Internal to the interpreter: the syntax tree's node kinds; their evaluation is in Eval.cpp.

#include "script/Ast.h"

namespace script {

struct Literal : Expr {
    Value v;
    explicit Literal(Value value) : v(std::move(value)) {}
    Value eval(Exec&) override { return v; }
};

struct VarExpr : Expr {
    bool global = false;
    int slot = 0;
    TypeInfo type;
    Value& ref(Exec& ex) { return global ? (*ex.globals)[slot] : ex.frame[slot]; }
    Value eval(Exec& ex) override { return ref(ex); }
    bool assignable() const override { return true; }
    void assign(Exec& ex, const Value& v) override;
};

enum class Op { Add, Sub, Mul, Div, IntDiv, Mod, And, Or, Xor, Shl, Shr, Eq, Ne, Lt, Le, Gt, Ge, In };

struct BinExpr : Expr {
    Op op;
    ExprPtr l, r;
    Value eval(Exec& ex) override;
};

struct UnExpr : Expr {
    enum Kind { Neg, Not, Plus } kind;
    ExprPtr e;
    Value eval(Exec& ex) override;
};

// [a, b, c..d]: a set for `in`, otherwise an array (Format's arguments, open arrays).
struct SetExpr : Expr {
    std::vector<std::pair<ExprPtr, ExprPtr>> items;  // second is the range end or null
    Value eval(Exec& ex) override;
    bool contains(Exec& ex, const Value& v);
};

struct CallExpr : Expr {
    std::vector<Routine*> candidates;  // script routines (overloads) or one host function
    const Builtin* builtin = nullptr;
    std::vector<ExprPtr> args;
    Value eval(Exec& ex) override;
};

struct IndexExpr : Expr {
    ExprPtr base;
    std::vector<ExprPtr> index;
    Value eval(Exec& ex) override;
    bool assignable() const override { return true; }
    void assign(Exec& ex, const Value& v) override;
};

struct MemberExpr : Expr {
    ExprPtr base;
    QString name;  // upper
    std::vector<ExprPtr> args;
    bool hasArgs = false;
    std::shared_ptr<Object> object(Exec& ex);
    Value eval(Exec& ex) override;
    bool assignable() const override { return !hasArgs; }
    void assign(Exec& ex, const Value& v) override;
};

struct NewExpr : Expr {
    ClassFactory factory;
    std::vector<ExprPtr> args;
    Value eval(Exec& ex) override;
};

struct Block : Stmt {
    std::vector<StmtPtr> body;
    Flow exec(Exec& ex) override;
};

struct AssignStmt : Stmt {
    ExprPtr target, value;
    Flow exec(Exec& ex) override;
};

// s := s + x on a text variable appends in place instead of copying the whole text.
struct AppendStmt : Stmt {
    std::unique_ptr<VarExpr> target;
    ExprPtr value;
    Flow exec(Exec& ex) override;
};

struct ExprStmt : Stmt {
    ExprPtr e;
    Flow exec(Exec& ex) override;
};

struct IfStmt : Stmt {
    ExprPtr cond;
    StmtPtr then, otherwise;
    Flow exec(Exec& ex) override;
};

struct CaseStmt : Stmt {
    ExprPtr selector;
    struct Branch {
        std::vector<std::pair<ExprPtr, ExprPtr>> labels;
        StmtPtr body;
    };
    std::vector<Branch> branches;
    StmtPtr otherwise;
    Flow exec(Exec& ex) override;
};

struct WhileStmt : Stmt {
    ExprPtr cond;
    StmtPtr body;
    Flow exec(Exec& ex) override;
};

struct RepeatStmt : Stmt {
    std::vector<StmtPtr> body;
    ExprPtr cond;
    Flow exec(Exec& ex) override;
};

struct ForStmt : Stmt {
    std::unique_ptr<VarExpr> var;
    ExprPtr from, to;
    bool down = false;
    StmtPtr body;
    Flow exec(Exec& ex) override;
};

struct FlowStmt : Stmt {
    Flow flow;
    ExprPtr value;          // exit(value)
    std::unique_ptr<VarExpr> result;
    Flow exec(Exec& ex) override;
};

struct TryStmt : Stmt {
    std::vector<StmtPtr> body;
    bool isFinally = false;
    std::vector<StmtPtr> handler;  // finally part, or a plain except part
    struct On {
        QString kind;  // upper class name; EXCEPTION catches all
        std::unique_ptr<VarExpr> var;
        StmtPtr body;
    };
    std::vector<On> ons;
    std::vector<StmtPtr> otherwise;  // else of an except with `on` handlers
    Flow exec(Exec& ex) override;
};

struct RaiseStmt : Stmt {
    ExprPtr e;  // null: raise the error being handled again
    Flow exec(Exec& ex) override;
};

Flow runStmts(Exec& ex, std::vector<StmtPtr>& stmts);

} // namespace script
