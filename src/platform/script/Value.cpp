#include "script/Value.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>

namespace script {

namespace {
const QDate kEpoch(1899, 12, 30);

QString kindName(VType t)
{
    switch (t) {
    case VType::Empty: return QStringLiteral("vacío");
    case VType::Null: return QStringLiteral("nulo");
    case VType::Int: return QStringLiteral("entero");
    case VType::Float: return QStringLiteral("real");
    case VType::Str: return QStringLiteral("texto");
    case VType::Bool: return QStringLiteral("lógico");
    case VType::Date: return QStringLiteral("fecha");
    case VType::Array: return QStringLiteral("arreglo");
    case VType::Object: return QStringLiteral("objeto");
    }
    return {};
}

[[noreturn]] void convertError(const QString& what)
{
    throw ScriptError(what, QStringLiteral("EConvertError"));
}
} // namespace

ScriptError::ScriptError(const QString& m, const QString& k, int l, int c)
    : std::runtime_error(m.toStdString()), message(m), kind(k), line(l), column(c)
{
}

Value Value::object(std::shared_ptr<Object> o)
{
    Value v;
    if (!o)
        return v;
    v.t_ = VType::Object;
    v.h_ = std::move(o);
    return v;
}

long long Value::toInt() const
{
    switch (t_) {
    case VType::Empty:
    case VType::Null: return 0;
    case VType::Int: return i_;
    case VType::Bool: return b_ ? 1 : 0;
    case VType::Float:
    case VType::Date: return static_cast<long long>(std::nearbyint(d_));
    case VType::Str: {
        long long v;
        if (parseInteger(s_, v))
            return v;
        double d;
        if (parseNumber(s_, d))
            return static_cast<long long>(std::nearbyint(d));
        convertError(QStringLiteral("'%1' no es un valor entero válido").arg(s_));
    }
    default: break;
    }
    convertError(QStringLiteral("No se puede convertir un %1 en entero").arg(kindName(t_)));
}

double Value::toFloat() const
{
    switch (t_) {
    case VType::Empty:
    case VType::Null: return 0;
    case VType::Int: return static_cast<double>(i_);
    case VType::Bool: return b_ ? 1 : 0;
    case VType::Float:
    case VType::Date: return d_;
    case VType::Str: {
        double d;
        if (parseNumber(s_, d))
            return d;
        convertError(QStringLiteral("'%1' no es un valor numérico válido").arg(s_));
    }
    default: break;
    }
    convertError(QStringLiteral("No se puede convertir un %1 en número").arg(kindName(t_)));
}

QString Value::toString() const
{
    switch (t_) {
    case VType::Empty:
    case VType::Null: return QString();
    case VType::Int: return QString::number(i_);
    case VType::Float: return floatToString(d_);
    case VType::Str: return s_;
    case VType::Bool: return b_ ? QStringLiteral("True") : QStringLiteral("False");
    case VType::Date: return dateTimeToString(d_);
    default: break;
    }
    convertError(QStringLiteral("No se puede convertir un %1 en texto").arg(kindName(t_)));
}

bool Value::toBool() const
{
    switch (t_) {
    case VType::Empty:
    case VType::Null: return false;
    case VType::Bool: return b_;
    case VType::Int: return i_ != 0;
    case VType::Float:
    case VType::Date: return d_ != 0;
    case VType::Str: {
        const QString u = s_.trimmed().toUpper();
        if (u == QLatin1String("TRUE"))
            return true;
        if (u == QLatin1String("FALSE"))
            return false;
        double d;
        if (parseNumber(s_, d))
            return d != 0;
        convertError(QStringLiteral("'%1' no es un valor lógico válido").arg(s_));
    }
    default: break;
    }
    convertError(QStringLiteral("No se puede convertir un %1 en lógico").arg(kindName(t_)));
}

double Value::toDate() const
{
    if (t_ == VType::Str) {
        double d;
        if (parseDate(s_, d))
            return d;
        convertError(QStringLiteral("'%1' no es una fecha válida").arg(s_));
    }
    return toFloat();
}

std::shared_ptr<ArrayData> Value::toArray() const
{
    if (t_ == VType::Array)
        return std::static_pointer_cast<ArrayData>(h_);
    if (isEmpty())
        return std::make_shared<ArrayData>();
    convertError(QStringLiteral("Se esperaba un arreglo y se encontró un %1").arg(kindName(t_)));
}

std::shared_ptr<Object> Value::toObject() const
{
    if (t_ == VType::Object)
        return std::static_pointer_cast<Object>(h_);
    if (isEmpty())
        return nullptr;
    convertError(QStringLiteral("Se esperaba un objeto y se encontró un %1").arg(kindName(t_)));
}

bool Object::getProperty(const QString&, Value&) { return false; }
bool Object::setProperty(const QString&, const Value&) { return false; }
bool Object::callMethod(const QString&, std::vector<Value>&, Value&) { return false; }
bool Object::getIndexed(const QString&, const std::vector<Value>&, Value&) { return false; }
bool Object::setIndexed(const QString&, const std::vector<Value>&, const Value&) { return false; }

bool parseNumber(const QString& text, double& out)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!re.match(t).hasMatch()) {
        long long i;
        if (parseInteger(t, i)) {
            out = static_cast<double>(i);
            return true;
        }
        return false;
    }
    bool ok = false;
    out = t.toDouble(&ok);
    return ok;
}

bool parseInteger(const QString& text, long long& out)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    if (t.startsWith(QLatin1Char('$')))
        out = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1Char('-')) && t.size() > 1 && t[1] == QLatin1Char('$'))
        out = -t.mid(2).toLongLong(&ok, 16);
    else {
        for (QChar c : t)
            if (!(c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('+')))
                return false;
        out = t.toLongLong(&ok, 10);
    }
    return ok;
}

bool parseDate(const QString& text, double& out)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})(?:\\s+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return false;
    int year = m.captured(3).toInt();
    if (m.captured(3).size() == 2)
        year += year < 50 ? 2000 : 1900;
    const QDate d(year, m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid())
        return false;
    double days = static_cast<double>(kEpoch.daysTo(d));
    if (!m.captured(4).isEmpty()) {
        const int h = m.captured(4).toInt(), n = m.captured(5).toInt(), s = m.captured(6).toInt();
        if (h > 23 || n > 59 || s > 59)
            return false;
        days += (h * 3600 + n * 60 + s) / 86400.0;
    }
    out = days;
    return true;
}

void decodeDate(double days, int& year, int& month, int& day)
{
    const QDate d = kEpoch.addDays(static_cast<long long>(std::floor(days)));
    year = d.year();
    month = d.month();
    day = d.day();
}

void decodeTime(double days, int& hour, int& minute, int& second, int& msec)
{
    double frac = days - std::floor(days);
    long long ms = std::llround(frac * 86400000.0);
    if (ms >= 86400000)
        ms = 86399999;
    hour = static_cast<int>(ms / 3600000);
    minute = static_cast<int>(ms / 60000 % 60);
    second = static_cast<int>(ms / 1000 % 60);
    msec = static_cast<int>(ms % 1000);
}

double encodeDate(int year, int month, int day)
{
    const QDate d(year, month, day);
    if (!d.isValid())
        convertError(QStringLiteral("Fecha no válida: %1/%2/%3").arg(day).arg(month).arg(year));
    return static_cast<double>(kEpoch.daysTo(d));
}

QString dateToString(double days)
{
    int y, m, d;
    decodeDate(days, y, m, d);
    return QStringLiteral("%1/%2/%3").arg(d, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0')).arg(y, 4, 10, QLatin1Char('0'));
}

QString dateTimeToString(double days)
{
    int h, n, s, ms;
    decodeTime(days, h, n, s, ms);
    const QString time = QStringLiteral("%1:%2:%3").arg(h, 2, 10, QLatin1Char('0')).arg(n, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
    if (std::floor(days) == 0 && days != 0)
        return time;
    if (h == 0 && n == 0 && s == 0)
        return dateToString(days);
    return dateToString(days) + QLatin1Char(' ') + time;
}

QString floatToString(double v)
{
    if (std::isnan(v))
        return QStringLiteral("NAN");
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(static_cast<long long>(v));
    QString s = QString::number(v, 'g', 15);
    return s.toUpper();
}

} // namespace script
