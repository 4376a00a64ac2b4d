#include "services/U_EventosScript.h"

#include "db/Query.h"
#include "dialogs/Dialogs.h"

namespace services {

TEventosScript::TEventosScript(ContextoScript& contexto) : ctx_(contexto), funciones_(contexto)
{
    funciones_.ejecutarEvento = [this](const QString& nombre) { return EjecutarEvento(nombre); };
}

bool TEventosScript::EjecutarEvento(const QString& nombre)
{
    QString fuente, compilado;
    {
        // Both sides are folded by the engine, the same way. On a database of character set NONE
        // the engine folds only ASCII letters, so a name with accented letters that differs in
        // their case is looked for among the names, folded here.
        db::Query q(&ctx_.baseEmpresa());
        q.setSql(QStringLiteral("SELECT CONSCRIPT, COMPILADO FROM SCRIPTS WHERE UPPER(NOMSCRIPT) = UPPER(:NOMBRE)"));
        q.setParam(QStringLiteral("NOMBRE"), nombre);
        q.open();
        if (q.eof()) {
            bool ascii = true;
            for (QChar c : nombre)
                ascii = ascii && c.unicode() < 0x80;
            if (ascii)
                return false;
            QString guardado;
            q.close();
            q.reset();
            q.setSql(QStringLiteral("SELECT NOMSCRIPT FROM SCRIPTS"));
            for (q.open(); !q.eof() && guardado.isNull(); q.next()) {
                if (q.field(0).asString().toUpper() == nombre.toUpper())
                    guardado = q.field(0).asString();
            }
            q.close();
            if (guardado.isNull())
                return false;
            q.reset();
            q.setSql(QStringLiteral("SELECT CONSCRIPT, COMPILADO FROM SCRIPTS WHERE NOMSCRIPT = :NOMBRE"));
            q.setParam(QStringLiteral("NOMBRE"), guardado);
            q.open();
            if (q.eof())
                return false;
        }
        fuente = q.field(0).asString();
        compilado = q.field(1).asString();
    }
    if (fuente.trimmed().isEmpty())
        return false;

    // an event that keeps running events would otherwise exhaust the stack
    if (anidados_ >= kMaxAnidados) {
        script::ScriptError e(QStringLiteral("Demasiados eventos anidados al ejecutar %1").arg(nombre));
        e.fatal = true;
        throw e;
    }
    struct Nivel {
        int& n;
        explicit Nivel(int& v) : n(v) { ++n; }
        ~Nivel() { --n; }
    } nivel(anidados_);

    script::Interpreter interprete;
    funciones_.RegistrarFuncionesScript(interprete);
    if (!compilado.trimmed().isEmpty()) {
        try {
            if (!interprete.loadCompiled(compilado)) {
                dialogs::current().message(interprete.errorMessage());
                return false;
            }
            interprete.run();
        } catch (const script::ScriptError& e) {
            if (e.fatal && anidados_ > 1)
                throw;  // let a runaway chain of events unwind to the outermost run
            dialogs::current().message(interprete.errorMessage().isEmpty() ? e.message : interprete.errorMessage());
            return false;
        } catch (const std::exception& e) {
            dialogs::current().message(QString::fromStdString(e.what()));
            return false;
        }
    } else {
        interprete.setSource(fuente);
        if (!interprete.compile()) {
            dialogs::current().message(interprete.errorMessage());
            return false;
        }
        interprete.run();
    }
    ctx_.auditar(QStringLiteral("Ejecuta Evento Personalizado ") + nombre);
    return true;
}

} // namespace services
