#include "services/U_EventosScript.h"

#include "db/Query.h"
#include "dialogs/Dialogs.h"

namespace services {

namespace {

long long tiempoMaximoMs(ContextoScript& ctx)
{
    bool ok = false;
    const long long s = ctx.leerVariable(QStringLiteral("GSCRIPTTIEMPOMAX")).trimmed().toLongLong(&ok);
    return (ok && s >= 0 ? s : TEventosScript::kTiempoMaximoSegundos) * 1000;
}

} // namespace

QString TextoErrorScript(const std::exception& e)
{
    const auto* se = dynamic_cast<const script::ScriptError*>(&e);
    if (!se)
        return QString::fromUtf8(e.what());
    QString t;
    if (!se->evento.isEmpty())
        t = QStringLiteral("Error en el evento personalizado %1\n").arg(se->evento);
    if (se->line > 0)
        t += QStringLiteral("Línea %1, columna %2: ").arg(se->line).arg(se->column);
    return t + se->message;
}

void InformarErrorScript(const std::exception& e)
{
    // a silent abort: the function that ended the script has said why
    const auto* se = dynamic_cast<const script::ScriptError*>(&e);
    if (se && se->kind == QLatin1String("EAbort") && se->message.isEmpty())
        return;
    dialogs::current().error(TextoErrorScript(e));
}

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
    interprete.setTimeLimit(tiempoMaximoMs(ctx_));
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
        try {
            interprete.run();
        } catch (script::ScriptError& e) {
            if (e.evento.isEmpty())
                e.evento = nombre;  // the innermost event names the error
            throw;
        }
    }
    ctx_.auditar(QStringLiteral("Ejecuta Evento Personalizado ") + nombre);
    return true;
}

} // namespace services
