#pragma once

#include "script/Value.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

// Interpreter of the Pascal-like language of the stored event scripts.
//
// A program is an optional `program X;` and `uses` clause, `var`/`const` sections, procedures and
// functions, and a main block `begin ... end.`. Names are case-insensitive. The host declares its
// functions by heading text ("function F(x: Integer; var y: String): String"), with a handler that
// gets the name in capitals and the arguments in declared order (var arguments are written back);
// it adds variables, objects and classes by name. Run-time errors raise ScriptError; the script's
// own try/except sees them first.
namespace script {

// Handler of host functions: declared name in capitals, arguments in declared order (converted to
// the declared types). The result of a procedure is ignored; an empty Value is an empty result.
using HostHandler = std::function<Value(const QString& name, std::vector<Value>& args)>;
using ClassFactory = std::function<std::shared_ptr<Object>(std::vector<Value>& args)>;

struct Program;

class Interpreter {
public:
    Interpreter();
    ~Interpreter();
    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;

    // Declares a host function. Headings are read leniently: a first word other than "function"
    // makes a procedure, a function without result type returns a variant, a default text whose
    // quote is never closed reads as ''. A later declaration of a name hides the earlier one.
    // Throws ScriptError when the heading cannot be read at all.
    void addFunction(const QString& declaration, HostHandler handler);
    void addVariable(const QString& name, const Value& initial = Value());
    void addConstant(const QString& name, const Value& value);
    void addObject(const QString& name, std::shared_ptr<Object> object);
    void addClass(const QString& name, ClassFactory factory);
    QStringList functionNames() const;  // host declarations, as declared

    // Removes the program, the error and every host declaration; the standard routines stay.
    void clear();

    void setSource(const QString& source);
    const QString& source() const;
    bool compile();
    bool compiled() const;
    const QString& errorMessage() const;  // "Línea L, columna C: ..." for compile errors
    int errorLine() const;
    int errorColumn() const;

    // The compiled form of the program as text (stored with a script so that later source edits do
    // not change what runs), and loading it back; loadCompiled fails like compile on bad input.
    QString compiledForm() const;
    bool loadCompiled(const QString& form);

    // Runs the main block. A compile must have succeeded. Run-time errors throw ScriptError with
    // the line and column of the statement; errorMessage() holds the text afterwards.
    void run();
    // Calls a script routine by name after a run or compile (globals keep their values).
    Value call(const QString& routine, std::vector<Value> args = {});
    // Evaluates an expression against the program's globals (the editor's evaluate).
    Value evaluate(const QString& expression);

    Value variable(const QString& name) const;  // script global or host variable; empty when unknown
    void setVariable(const QString& name, const Value& value);

    // Called with the statement's line before each statement runs (stepping, break points); the
    // hook may call terminate().
    void setLineHook(std::function<void(int line)> hook);
    void terminate();          // the run stops with ScriptError "Ejecución detenida"
    void setMaxDepth(int depth);  // nested calls allowed before the run is stopped
    // Time a run may take, leaving out the time spent in host functions; the run then stops with
    // a fatal ScriptError (kind EAbort). 0: no limit. clear() keeps it.
    void setTimeLimit(long long milliseconds);
    long long timeLimit() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

} // namespace script
