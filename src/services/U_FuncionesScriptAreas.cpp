#include "services/U_FuncionesScriptAreas.h"

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QDateTime>

namespace services {

using script::ScriptError;
using script::Value;

namespace {

const QString kPrior = QStringLiteral("No se puede ejecutar PRIOR en esta area");

[[noreturn]] void areaInvalida(long long n)
{
    throw ScriptError(QStringLiteral("El área de trabajo %1 no existe").arg(n), QStringLiteral("ERangeError"));
}

db::DataSet& abierta(db::DataSet* ds, long long n)
{
    if (!ds)
        areaInvalida(n);
    if (!ds->isActive())
        throw ScriptError(QStringLiteral("El área de trabajo %1 no está abierta").arg(n), QStringLiteral("EDatabaseError"));
    return *ds;
}

db::DataField& campoArea(db::DataSet& ds, const QString& nombre)
{
    db::DataField* f = ds.findField(nombre);
    if (!f)
        throw ScriptError(QStringLiteral("Campo %1 no encontrado").arg(nombre), QStringLiteral("EDatabaseError"));
    return *f;
}

// A column as scripts read it: dates as the program shows them.
QString textoArea(const db::DataField& f)
{
    if (f.isNull())
        return QString();
    if (f.type() == db::FieldType::Date)
        return f.asDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (f.type() == db::FieldType::DateTime) {
        const QDateTime t = f.asDateTime();
        return t.time() == QTime(0, 0) ? t.date().toString(QStringLiteral("dd/MM/yyyy"))
                                       : t.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    return f.asString();
}

// Null columns of the current row get a value by their type.
void llenarCampos(db::DataSet& ds)
{
    bool editado = false;
    for (int i = 0; i < ds.fieldCount(); ++i) {
        db::DataField& f = ds.field(i);
        if (!f.isNull() || f.def().calculated)
            continue;
        QVariant v;
        switch (f.type()) {
        case db::FieldType::String:
        case db::FieldType::Text:
        case db::FieldType::Blob: v = QStringLiteral("00"); break;
        case db::FieldType::Integer:
        case db::FieldType::BigInt:
        case db::FieldType::SmallInt: v = 0; break;
        case db::FieldType::Float: v = 0.0; break;
        case db::FieldType::DateTime:
        case db::FieldType::Date: v = QDateTime(QDate(2000, 1, 1), QTime(0, 0)); break;
        default: continue;
        }
        if (!editado && !(ds.state() == db::DataSetState::Edit || ds.state() == db::DataSetState::Insert)) {
            ds.edit();
            editado = true;
        }
        f.setValue(v);
    }
    if (editado)
        ds.post();
}

} // namespace

QString AreasScript::mensajeRechazo()
{
    return QStringLiteral("No se puede ejecutar UPDATE, DELETE o INSERT en esta area de trabajo. Utilice las areas del 1 a 5");
}

AreasScript::AreasScript(std::function<db::Database*()> empresa, std::function<db::Database*()> segunda)
    : empresa_(std::move(empresa)), segunda_(std::move(segunda))
{
    areas_.resize(16);
    areas2_.resize(11);
}

AreasScript::~AreasScript() = default;

db::DataSet* AreasScript::area(int n)
{
    if (n < 1 || n > 15)
        return nullptr;
    if (areaExterna)
        if (db::DataSet* d = areaExterna(n))
            return d;
    if (!areas_[n]) {
        areas_[n] = std::make_unique<db::DataSet>(empresa_());
        areas_[n]->setParamCheck(false);  // the script's SQL goes as written
    }
    return areas_[n].get();
}

db::DataSet* AreasScript::area2(int n)
{
    if (n < 1 || n > 10 || !segunda_)
        return nullptr;
    if (!areas2_[n]) {
        areas2_[n] = std::make_unique<db::DataSet>(segunda_());
        areas2_[n]->setParamCheck(false);
    }
    return areas2_[n].get();
}

void AreasScript::ejecutarEn(db::Database* base, db::DataSet& ds, bool consulta, const QString& sql)
{
    if (!base || !base->isOpen())
        throw ScriptError(QStringLiteral("La base de datos del área no está conectada"), QStringLiteral("EDatabaseError"));
    // What the statement does is the engine's word on the prepared statement, not words in its text
    // (a SELECT of a column named FECHAUPDATE is still a SELECT).
    db::Query q(base);
    q.setSql(sql);
    q.setParamCheck(false);
    const bool filas = q.returnsRows();
    if (!consulta && !filas) {
        dialogs::current().message(mensajeRechazo());
        return;
    }
    ds.close();
    ds.setDatabase(base);
    if (filas) {
        ds.setCommandText(sql);
        ds.open();
    } else {
        ds.setCommandText(QString());
        q.execute();
    }
}

void AreasScript::EjecutarSQLAreaActual(int n, const QString& sql)
{
    db::DataSet* ds = area(n);
    if (!ds)
        areaInvalida(n);
    ejecutarEn(empresa_(), *ds, esConsulta(n), sql);
}

void AreasScript::EjecutarSQLArea(int n, const QString& sql)
{
    db::DataSet* ds = area2(n);
    if (!ds)
        areaInvalida(n);
    ejecutarEn(segunda_(), *ds, esConsulta2(n), sql);
}

bool AreasScript::ConectarBDAnterior(const QString& ruta)
{
    db::Database* b = segunda_ ? segunda_() : nullptr;
    if (ruta.trimmed().isEmpty() || !b)
        return false;
    for (auto& a : areas2_)
        if (a)
            a->close();
    try {
        b->close();
        db::ConnectionParams p = empresa_() ? empresa_()->params() : db::ConnectionParams();
        p.database = ruta;
        b->open(p);
        return true;
    } catch (const std::exception&) {
        dialogs::current().message(QStringLiteral("No se pudo conectar con ") + ruta);
        return false;
    }
}

const QStringList& AreasScript::declaraciones()
{
    static const QStringList d = {
        QStringLiteral("procedure KVR_BD_sql(varea: Integer; vsql: String)"),
        QStringLiteral("procedure KVR_BD_SQLEXECUTEBLOCK(varea: Integer; vsql, vparametros: String)"),
        QStringLiteral("function KVR_BD_eof(varea: Integer): Boolean"),
        QStringLiteral("procedure KVR_BD_Next(varea: Integer)"),
        QStringLiteral("procedure KVR_BD_Prior(varea: Integer)"),
        QStringLiteral("procedure KVR_BD_First(varea: Integer)"),
        QStringLiteral("procedure KVR_BD_Last(varea: Integer)"),
        QStringLiteral("procedure KVR_BD_Insert(varea: Integer)"),
        QStringLiteral("procedure KVR_BD_Append(varea: Integer)"),
        QStringLiteral("procedure KVR_BD_Edit(varea: Integer)"),
        QStringLiteral("procedure KVR_BD_Post(varea: Integer)"),
        QStringLiteral("function KVR_BD_Campo(varea: Integer; vcampo: String): String"),
        QStringLiteral("function KVR_BD_CampoFloat(varea: Integer; vcampo: String): Double"),
        QStringLiteral("function KVR_BD_AsignaCampo(varea: Integer; vcampo, vvalor: String): String"),
        QStringLiteral("function KVR_BD_Locate(varea: Integer; vindice, vval1: String): Boolean"),
        QStringLiteral("function KVR_BD_Locate2(varea: Integer; vindice, vval1, vval2: String): Boolean"),
        QStringLiteral("function KVR_BD_Locate3(varea: Integer; vindice, vval1, vval2, vval3: String): Boolean"),
        QStringLiteral("function KVR_BD_Locate5(varea: Integer; vindice, vval1, vval2, vval3, vval4, vval5: String): Boolean"),
        QStringLiteral("procedure KVR_BD_LLENARCAMPOS(varea: Integer)"),
        QStringLiteral("procedure KVR_BD_OrderBy(vorder: String)"),
        QStringLiteral("procedure KVR_BD_IniciarTransaccion()"),
        QStringLiteral("procedure KVR_BD_CommitTransaccion()"),
        QStringLiteral("procedure KVR_BD_RollbackTransaccion()"),
        QStringLiteral("function KVR_BD_Conectar2(vruta: String): Boolean"),
        QStringLiteral("procedure KVR_BD_sql2(varea: Integer; vsql: String)"),
        QStringLiteral("function KVR_BD_eof2(varea: Integer): Boolean"),
        QStringLiteral("procedure KVR_BD_Next2(varea: Integer)"),
        QStringLiteral("procedure KVR_BD_Prior2(varea: Integer)"),
        QStringLiteral("procedure KVR_BD_First2(varea: Integer)"),
        QStringLiteral("procedure KVR_BD_Last2(varea: Integer)"),
        QStringLiteral("function KVR_BD_Campo2(varea: Integer; vcampo: String): String"),
        QStringLiteral("function KVR_BD_CampoFloat2(varea: Integer; vcampo: String): Double"),
        QStringLiteral("function KVR_BD_AsignaCampo2(varea: Integer; vcampo, vvalor: String): String"),
        QStringLiteral("function KVR_BD_Locate12(varea: Integer; vindice, vval1: String): Boolean"),
        QStringLiteral("function KVR_BD_Locate22(varea: Integer; vindice, vval1, vval2: String): Boolean"),
        QStringLiteral("function KVR_BD_Locate32(varea: Integer; vindice, vval1, vval2, vval3: String): Boolean"),
        QStringLiteral("procedure KVR_BD_Append2(varea: Integer)"),
        QStringLiteral("procedure KVR_BD_Insert2(varea: Integer)"),
        QStringLiteral("procedure KVR_BD_Edit2(varea: Integer)"),
        QStringLiteral("procedure KVR_BD_Post2(varea: Integer)"),
        QStringLiteral("function KVR_BD_RecordCount(varea: Integer): Integer"),
    };
    return d;
}

void AreasScript::registrar(script::Interpreter& in)
{
    auto h = [this](const QString& n, std::vector<Value>& a) { return EjecutarFuncionScript2(n, a); };
    for (const QString& d : declaraciones())
        in.addFunction(d, h);
}

Value AreasScript::EjecutarFuncionScript2(const QString& nombre, std::vector<Value>& a)
{
    QString n = nombre;
    // the functions of the second connection end in "2" (locates in "12", "22", "32")
    const bool segunda = n != QLatin1String("KVR_BD_LOCATE2") && n.endsWith(QLatin1Char('2'));
    if (segunda) {
        n.chop(1);
        if (n.startsWith(QLatin1String("KVR_BD_LOCATE")))
            n = n == QLatin1String("KVR_BD_LOCATE1") ? QStringLiteral("KVR_BD_LOCATE") : n;
    }
    if (n == QLatin1String("KVR_BD_CONECTAR")) return Value(ConectarBDAnterior(a[0].toString()));
    if (n == QLatin1String("KVR_BD_INICIARTRANSACCION") || n == QLatin1String("KVR_BD_COMMITTRANSACCION")
        || n == QLatin1String("KVR_BD_ROLLBACKTRANSACCION")) {
        db::Database* b = empresa_();
        if (n == QLatin1String("KVR_BD_INICIARTRANSACCION"))
            b->startTransaction(db::TransactionDesc{kTransaccionScript, db::Isolation::ReadCommitted});
        else if (!b->inTransaction(kTransaccionScript))
            throw ScriptError(QStringLiteral("No hay una transacción del script abierta"), QStringLiteral("EDatabaseError"));
        else if (n == QLatin1String("KVR_BD_COMMITTRANSACCION"))
            b->commit(kTransaccionScript);
        else
            b->rollback(kTransaccionScript);
        return Value();
    }
    if (n == QLatin1String("KVR_BD_ORDERBY")) {
        abierta(area(6), 6).setIndexFieldNames(a[0].toString());
        return Value();
    }
    if (n == QLatin1String("KVR_BD_SQLEXECUTEBLOCK")) {
        QString sql = a[1].toString();
        sql.replace(QStringLiteral(":param1"), a[2].toString(), Qt::CaseInsensitive);
        db::Database* b = empresa_();
        const db::TransactionDesc td{1, db::Isolation::ReadCommitted};
        b->startTransaction(td);
        try {
            db::DataSet* ds = area(5);
            ds->close();
            ds->setDatabase(b);
            ds->setCommandText(sql);
            ds->open();
            b->commit(td.id);
        } catch (...) {
            // an open posting transaction would hold its locks for the rest of the session
            if (b->inTransaction(td.id))
                b->rollback(td.id);
            throw;
        }
        return Value();
    }

    const long long k = a.empty() ? 0 : a[0].toInt();
    const bool consulta = segunda ? esConsulta2(static_cast<int>(k)) : esConsulta(static_cast<int>(k));
    db::DataSet* ds = segunda ? area2(static_cast<int>(k)) : area(static_cast<int>(k));
    if (n == QLatin1String("KVR_BD_SQL")) {
        if (segunda)
            EjecutarSQLArea(static_cast<int>(k), a[1].toString());
        else
            EjecutarSQLAreaActual(static_cast<int>(k), a[1].toString());
        return Value();
    }
    if (n == QLatin1String("KVR_BD_EOF")) return Value(abierta(ds, k).eof());
    if (n == QLatin1String("KVR_BD_RECORDCOUNT")) return Value(static_cast<long long>(abierta(ds, k).recordCount()));
    if (n == QLatin1String("KVR_BD_NEXT")) { abierta(ds, k).next(); return Value(); }
    if (n == QLatin1String("KVR_BD_FIRST")) { abierta(ds, k).first(); return Value(); }
    if (n == QLatin1String("KVR_BD_LAST")) { abierta(ds, k).last(); return Value(); }
    if (n == QLatin1String("KVR_BD_PRIOR")) {
        db::DataSet& d = abierta(ds, k);
        if (consulta)
            dialogs::current().message(kPrior);  // statement areas read forward only
        else
            d.prior();
        return Value();
    }
    if (n == QLatin1String("KVR_BD_CAMPO")) return Value(textoArea(campoArea(abierta(ds, k), a[1].toString())));
    if (n == QLatin1String("KVR_BD_CAMPOFLOAT")) return Value(campoArea(abierta(ds, k), a[1].toString()).asFloat());
    if (n.startsWith(QLatin1String("KVR_BD_LOCATE"))) {
        const QString campos = a[1].toString();
        QVariantList valores;
        for (size_t i = 2; i < a.size(); ++i)
            valores << a[i].toString();
        return Value(abierta(ds, k).locate(campos, valores, db::LocateCaseInsensitive));
    }
    // memory-copy changes: the statement areas are read-only
    if (n == QLatin1String("KVR_BD_INSERT") || n == QLatin1String("KVR_BD_APPEND") || n == QLatin1String("KVR_BD_EDIT")
        || n == QLatin1String("KVR_BD_POST") || n == QLatin1String("KVR_BD_ASIGNACAMPO") || n == QLatin1String("KVR_BD_LLENARCAMPOS")) {
        db::DataSet& d = abierta(ds, k);
        if (consulta)
            throw ScriptError(QStringLiteral("El área de trabajo %1 es de solo lectura: use las áreas de tabla para editar").arg(k),
                              QStringLiteral("EDatabaseError"));
        if (n == QLatin1String("KVR_BD_INSERT")) d.insert();
        else if (n == QLatin1String("KVR_BD_APPEND")) d.append();
        else if (n == QLatin1String("KVR_BD_EDIT")) d.edit();
        else if (n == QLatin1String("KVR_BD_POST")) d.post();
        else if (n == QLatin1String("KVR_BD_LLENARCAMPOS")) llenarCampos(d);
        else {
            db::DataField& f = campoArea(d, a[1].toString());
            if (d.state() == db::DataSetState::Browse)
                d.edit();
            const QString v = a[2].toString();
            f.setValue(v.isEmpty() && f.type() != db::FieldType::String && f.type() != db::FieldType::Text ? QVariant() : QVariant(v));
        }
        return Value();
    }
    return Value();
}

} // namespace services
