#include "script/DataSetObject.h"

#include "db/DataSet.h"
#include "db/Query.h"

#include <QDateTime>
#include <cmath>

namespace script {

QVariant toVariant(const Value& v)
{
    switch (v.type()) {
    case VType::Int: return QVariant(v.rawInt());
    case VType::Float: return QVariant(v.rawFloat());
    case VType::Str: return QVariant(v.rawString());
    case VType::Bool: return QVariant(v.toBool());
    case VType::Date: {
        int y, m, d, h, n, s, ms;
        decodeDate(v.rawFloat(), y, m, d);
        decodeTime(v.rawFloat(), h, n, s, ms);
        return QVariant(QDateTime(QDate(y, m, d), QTime(h, n, s, ms)));
    }
    case VType::Empty:
    case VType::Null: return QVariant();
    default: throw ScriptError(QStringLiteral("Este valor no se puede guardar en un campo"));
    }
}

Value fromVariant(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return Value::null();
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
        return Value(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return Value(v.toDouble());
    case QMetaType::Bool: return Value(v.toBool());
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        return Value::date(encodeDate(d.year(), d.month(), d.day()));
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        const QTime t = dt.time();
        return Value::date(encodeDate(dt.date().year(), dt.date().month(), dt.date().day())
                           + (t.hour() * 3600000.0 + t.minute() * 60000.0 + t.second() * 1000.0 + t.msec()) / 86400000.0);
    }
    case QMetaType::QTime: {
        const QTime t = v.toTime();
        return Value::date((t.hour() * 3600000.0 + t.minute() * 60000.0 + t.second() * 1000.0 + t.msec()) / 86400000.0);
    }
    default: return Value(v.toString());
    }
}

namespace {

class DataSetObject;

class FieldObject : public Object {
public:
    FieldObject(std::shared_ptr<DataSetObject> owner, QString name) : owner_(std::move(owner)), name_(std::move(name)) {}
    QString className() const override { return QStringLiteral("TField"); }
    bool getProperty(const QString& n, Value& out) override;
    bool setProperty(const QString& n, const Value& v) override;

private:
    std::shared_ptr<DataSetObject> owner_;
    QString name_;
};

class DataSetObject : public Object {
public:
    explicit DataSetObject(db::Database* database) : ds_(database), db_(database) {}
    QString className() const override { return QStringLiteral("TConsultaScript"); }

    db::DataField& field(const QString& name)
    {
        if (!ds_.isActive())
            throw ScriptError(QStringLiteral("La consulta no está abierta"));
        return ds_.field(name);
    }

    bool getProperty(const QString& n, Value& out) override
    {
        if (n == QLatin1String("SQL")) out = Value(ds_.commandText());
        else if (n == QLatin1String("EOF")) out = Value(!ds_.isActive() || ds_.eof());
        else if (n == QLatin1String("BOF")) out = Value(!ds_.isActive() || ds_.bof());
        else if (n == QLatin1String("ACTIVE")) out = Value(ds_.isActive());
        else if (n == QLatin1String("RECORDCOUNT")) out = Value(ds_.isActive() ? ds_.recordCount() : 0);
        else if (n == QLatin1String("RECNO")) out = Value(ds_.recNo());
        else if (n == QLatin1String("ISEMPTY")) out = Value(!ds_.isActive() || ds_.isEmpty());
        else if (n == QLatin1String("UPDATETABLE")) out = Value(ds_.updateTable());
        else if (n == QLatin1String("FIELDCOUNT")) out = Value(ds_.fieldCount());
        else if (n == QLatin1String("KEYFIELDS")) out = Value(keyFields_);
        else return false;
        return true;
    }

    bool setProperty(const QString& n, const Value& v) override
    {
        if (n == QLatin1String("SQL")) {
            if (ds_.isActive())
                ds_.close();
            ds_.clearParams();
            ds_.setCommandText(v.toString());
        } else if (n == QLatin1String("UPDATETABLE")) {
            ds_.setUpdateTable(v.toString());
        } else if (n == QLatin1String("KEYFIELDS")) {
            keyFields_ = v.toString();
        } else if (n == QLatin1String("ACTIVE")) {
            v.toBool() ? ds_.open() : ds_.close();
        } else {
            return false;
        }
        return true;
    }

    bool callMethod(const QString& n, std::vector<Value>& a, Value& out) override
    {
        if (a.empty()) {
            if (n == QLatin1String("OPEN")) {
                ds_.open();
                for (const QString& k : keyFields_.split(QLatin1Char(';'), Qt::SkipEmptyParts))
                    ds_.field(k.trimmed()).setKey(true);
                return true;
            }
            if (n == QLatin1String("CLOSE")) { ds_.close(); return true; }
            if (n == QLatin1String("FIRST")) { ds_.first(); return true; }
            if (n == QLatin1String("LAST")) { ds_.last(); return true; }
            if (n == QLatin1String("NEXT")) { ds_.next(); return true; }
            if (n == QLatin1String("PRIOR")) { ds_.prior(); return true; }
            if (n == QLatin1String("EDIT")) { ds_.edit(); return true; }
            if (n == QLatin1String("INSERT")) { ds_.insert(); return true; }
            if (n == QLatin1String("APPEND")) { ds_.append(); return true; }
            if (n == QLatin1String("POST")) { ds_.post(); return true; }
            if (n == QLatin1String("CANCEL")) { ds_.cancel(); return true; }
            if (n == QLatin1String("DELETE")) { ds_.remove(); return true; }
            if (n == QLatin1String("REFRESH")) { ds_.refresh(); return true; }
            if (n == QLatin1String("APPLYUPDATES")) {
                ds_.checkBrowseMode();
                const int failed = ds_.applyUpdates(0);
                if (failed > 0)
                    throw ScriptError(QStringLiteral("No se pudieron guardar los cambios de la consulta"));
                ds_.mergeChangeLog();
                return true;
            }
            if (n == QLatin1String("EXECSQL")) {
                // a statement without rows, with the same parameters
                db::Query q(db_);
                q.setSql(ds_.commandText());
                for (auto it = params_.begin(); it != params_.end(); ++it)
                    q.setParam(it.key(), it.value());
                out = Value(q.execute());
                return true;
            }
        }
        if (n == QLatin1String("FIELDBYNAME") && a.size() == 1) {
            const QString name = a[0].toString();
            field(name);  // fails now for a missing field
            out = Value::object(std::make_shared<FieldObject>(std::static_pointer_cast<DataSetObject>(shared_from_this()), name));
            return true;
        }
        if (n == QLatin1String("LOCATE") && (a.size() == 2 || a.size() == 3)) {
            QVariantList values;
            if (a[1].type() == VType::Array)
                for (const Value& v : a[1].toArray()->items)
                    values << toVariant(v);
            else
                values << toVariant(a[1]);
            out = Value(ds_.locate(a[0].toString(), values, a.size() == 3 ? static_cast<int>(a[2].toInt()) : 0));
            return true;
        }
        if (n == QLatin1String("PARAMBYNAME") && a.size() == 2) {
            setParam(a[0].toString(), a[1]);
            return true;
        }
        return false;
    }

    bool getIndexed(const QString& p, const std::vector<Value>& idx, Value& out) override
    {
        if (idx.size() != 1)
            return false;
        if (p.isEmpty() || p == QLatin1String("FIELDVALUES") || p == QLatin1String("FIELDS")) {
            out = idx[0].type() == VType::Int ? fromVariant(ds_.field(static_cast<int>(idx[0].toInt())).value())
                                              : fromVariant(field(idx[0].toString()).value());
            return true;
        }
        if (p == QLatin1String("PARAMS")) {
            out = fromVariant(params_.value(idx[0].toString().toUpper()));
            return true;
        }
        return false;
    }

    bool setIndexed(const QString& p, const std::vector<Value>& idx, const Value& v) override
    {
        if (idx.size() != 1)
            return false;
        if (p.isEmpty() || p == QLatin1String("FIELDVALUES") || p == QLatin1String("FIELDS")) {
            field(idx[0].toString()).setValue(toVariant(v));
            return true;
        }
        if (p == QLatin1String("PARAMS")) {
            setParam(idx[0].toString(), v);
            return true;
        }
        return false;
    }

private:
    db::DataSet ds_;
    db::Database* db_;
    QHash<QString, QVariant> params_;
    QString keyFields_;  // "A;B": the key of the update table

    void setParam(const QString& name, const Value& v)
    {
        const QVariant value = toVariant(v);
        params_.insert(name.toUpper(), value);
        ds_.setParam(name, value);
    }
};

bool FieldObject::getProperty(const QString& n, Value& out)
{
    db::DataField& f = owner_->field(name_);
    if (n == QLatin1String("ASSTRING") || n == QLatin1String("TEXT")) out = Value(f.asString());
    else if (n == QLatin1String("ASINTEGER")) out = Value(f.asInt64());
    else if (n == QLatin1String("ASFLOAT") || n == QLatin1String("ASCURRENCY")) out = Value(f.asFloat());
    else if (n == QLatin1String("ASBOOLEAN")) out = Value(f.asBoolean());
    else if (n == QLatin1String("ASDATETIME")) out = f.isNull() ? Value::date(0) : fromVariant(QVariant(f.asDateTime()));
    else if (n == QLatin1String("VALUE") || n == QLatin1String("ASVARIANT")) out = fromVariant(f.value());
    else if (n == QLatin1String("ISNULL")) out = Value(f.isNull());
    else if (n == QLatin1String("FIELDNAME")) out = Value(f.name());
    else return false;
    return true;
}

bool FieldObject::setProperty(const QString& n, const Value& v)
{
    static const QStringList names = {QStringLiteral("ASSTRING"), QStringLiteral("TEXT"), QStringLiteral("ASINTEGER"),
        QStringLiteral("ASFLOAT"), QStringLiteral("ASCURRENCY"), QStringLiteral("ASBOOLEAN"), QStringLiteral("ASDATETIME"),
        QStringLiteral("VALUE"), QStringLiteral("ASVARIANT")};
    if (!names.contains(n))
        return false;
    owner_->field(name_).setValue(toVariant(v));
    return true;
}

} // namespace

std::shared_ptr<Object> makeDataSetObject(db::Database* database)
{
    return std::make_shared<DataSetObject>(database);
}

} // namespace script
