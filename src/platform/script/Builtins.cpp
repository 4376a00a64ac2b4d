#include "script/Ast.h"

#include "dialogs/Dialogs.h"
#include "script/Format.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <cmath>

// The standard routines, constants and classes every script sees.
namespace script {

namespace {

using Args = std::vector<Value>;

QString str(const Args& a, size_t i) { return a[i].toString(); }
long long num(const Args& a, size_t i) { return a[i].toInt(); }
double flt(const Args& a, size_t i) { return a[i].toFloat(); }

double nowDays()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QTime t = now.time();
    return encodeDate(now.date().year(), now.date().month(), now.date().day())
        + (t.hour() * 3600000.0 + t.minute() * 60000.0 + t.second() * 1000.0 + t.msec()) / 86400000.0;
}

Value length(Exec&, Args& a)
{
    if (a[0].type() == VType::Array)
        return Value(static_cast<long long>(a[0].toArray()->items.size()));
    if (a[0].type() == VType::Object) {
        std::vector<Value> none;
        Value out;
        if (a[0].toObject()->callMethod(QStringLiteral("COUNT"), none, out))
            return out;
    }
    return Value(static_cast<long long>(a[0].toString().size()));
}

Value copy(Exec&, Args& a)
{
    const QString s = str(a, 0);
    long long from = num(a, 1);
    long long count = a.size() > 2 ? num(a, 2) : s.size();
    if (from < 1)
        from = 1;
    if (count < 0 || from > s.size())
        return Value(QString());
    return Value(s.mid(static_cast<qsizetype>(from - 1), static_cast<qsizetype>(std::min<long long>(count, s.size()))));
}

Value pos(Exec&, Args& a) { return Value(static_cast<long long>(str(a, 1).indexOf(str(a, 0)) + 1)); }

Value strToInt(Exec& ex, Args& a)
{
    long long v;
    if (!parseInteger(str(a, 0), v))
        runtimeError(ex, QStringLiteral("'%1' no es un valor entero válido").arg(str(a, 0)), QStringLiteral("EConvertError"));
    return Value(v);
}

Value strToIntDef(Exec&, Args& a)
{
    long long v;
    return parseInteger(str(a, 0), v) ? Value(v) : Value(num(a, 1));
}

Value strToFloat(Exec& ex, Args& a)
{
    double v;
    if (!parseNumber(str(a, 0), v))
        runtimeError(ex, QStringLiteral("'%1' no es un valor numérico válido").arg(str(a, 0)), QStringLiteral("EConvertError"));
    return Value(v);
}

Value strToFloatDef(Exec&, Args& a)
{
    double v;
    return parseNumber(str(a, 0), v) ? Value(v) : Value(flt(a, 1));
}

Value strToDate(Exec& ex, Args& a)
{
    double v;
    if (!parseDate(str(a, 0), v))
        runtimeError(ex, QStringLiteral("'%1' no es una fecha válida").arg(str(a, 0)), QStringLiteral("EConvertError"));
    return Value::date(a.size() > 0 && str(a, 0).contains(QLatin1Char(':')) ? v : std::floor(v));
}

Value round(Exec&, Args& a) { return Value(static_cast<long long>(std::nearbyint(flt(a, 0)))); }
Value trunc(Exec&, Args& a) { return Value(static_cast<long long>(std::trunc(flt(a, 0)))); }

Value absv(Exec&, Args& a)
{
    if (a[0].type() == VType::Int)
        return Value(std::llabs(a[0].rawInt()));
    return Value(std::fabs(flt(a, 0)));
}

Value incDec(Args& a, long long sign)
{
    const long long by = a.size() > 1 ? num(a, 1) : 1;
    if (a[0].type() == VType::Float || a[0].type() == VType::Date)
        a[0] = Value(a[0].toFloat() + static_cast<double>(sign * by));
    else
        a[0] = Value(a[0].toInt() + sign * by);
    return Value();
}

Value showMessage(Exec&, Args& a)
{
    dialogs::current().message(str(a, 0));
    return Value();
}

// MessageDlg(text, mtX, [mbX...], help): Yes/No questions go to the confirmation, the rest are messages.
Value messageDlg(Exec&, Args& a)
{
    const long long type = a.size() > 1 ? num(a, 1) : 4;
    bool question = type == 3;
    if (a.size() > 2 && a[2].type() == VType::Array)
        for (const Value& b : a[2].toArray()->items)
            if (b.toInt() == 0)  // mbYes
                question = true;
    if (question)
        return Value(dialogs::current().confirm(str(a, 0)) ? 6LL : 7LL);
    switch (type) {
    case 0: dialogs::current().warning(str(a, 0)); break;
    case 1: dialogs::current().error(str(a, 0)); break;
    case 2: dialogs::current().information(str(a, 0)); break;
    default: dialogs::current().message(str(a, 0)); break;
    }
    return Value(1LL);
}

Value inputBox(Exec&, Args& a)
{
    const auto r = dialogs::current().input(str(a, 0), str(a, 1), str(a, 2));
    return Value(r ? *r : str(a, 2));
}

Value inputQuery(Exec&, Args& a)
{
    const auto r = dialogs::current().input(str(a, 0), str(a, 1), str(a, 2));
    if (r)
        a[2] = Value(*r);
    return Value(r.has_value());
}

Value insert(Exec&, Args& a)
{
    QString s = str(a, 1);
    long long i = std::clamp<long long>(num(a, 2), 1, s.size() + 1);
    s.insert(static_cast<qsizetype>(i - 1), str(a, 0));
    a[1] = Value(s);
    return Value();
}

Value del(Exec&, Args& a)
{
    QString s = str(a, 0);
    const long long i = num(a, 1), n = num(a, 2);
    if (i >= 1 && i <= s.size() && n > 0)
        s.remove(static_cast<qsizetype>(i - 1), static_cast<qsizetype>(n));
    a[0] = Value(s);
    return Value();
}

Value setLength(Exec& ex, Args& a)
{
    const long long n = num(a, 1);
    if (n < 0)
        runtimeError(ex, QStringLiteral("Longitud negativa"), QStringLiteral("ERangeError"));
    checkLength(ex, n);
    if (a[0].type() == VType::Array || a[0].isEmpty()) {
        auto arr = a[0].toArray();
        arr->items.resize(static_cast<size_t>(n));
        a[0] = Value::array(arr);
    } else {
        QString s = a[0].toString();
        s.resize(static_cast<qsizetype>(n), QLatin1Char(' '));
        a[0] = Value(s);
    }
    return Value();
}

Value high(Exec&, Args& a)
{
    if (a[0].type() == VType::Array) {
        auto arr = a[0].toArray();
        return Value(arr->low + static_cast<long long>(arr->items.size()) - 1);
    }
    return Value(static_cast<long long>(a[0].toString().size()));
}

Value low(Exec&, Args& a)
{
    if (a[0].type() == VType::Array)
        return Value(a[0].toArray()->low);
    return Value(1LL);
}

Value ord(Exec& ex, Args& a)
{
    if (a[0].type() == VType::Str) {
        if (a[0].rawString().size() != 1)
            runtimeError(ex, QStringLiteral("Ord espera un solo carácter"));
        return Value(static_cast<long long>(a[0].rawString()[0].unicode()));
    }
    return Value(a[0].toInt());
}

Value chr(Exec&, Args& a) { return Value(QString(QChar(static_cast<char16_t>(num(a, 0))))); }

Value stringReplace(Exec&, Args& a)
{
    QString s = str(a, 0);
    const QString from = str(a, 1), to = str(a, 2);
    bool all = false, ignoreCase = false;
    if (a.size() > 3 && a[3].type() == VType::Array)
        for (const Value& f : a[3].toArray()->items) {
            all = all || f.toInt() == 0;
            ignoreCase = ignoreCase || f.toInt() == 1;
        }
    if (from.isEmpty())
        return Value(s);
    const Qt::CaseSensitivity cs = ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (all)
        return Value(s.replace(from, to, cs));
    const qsizetype i = s.indexOf(from, 0, cs);
    if (i >= 0)
        s.replace(i, from.size(), to);
    return Value(s);
}

Value decodeDateFn(Exec&, Args& a)
{
    int y, m, d;
    decodeDate(a[0].toDate(), y, m, d);
    a[1] = Value(y);
    a[2] = Value(m);
    a[3] = Value(d);
    return Value();
}

Value decodeTimeFn(Exec&, Args& a)
{
    int h, n, s, ms;
    decodeTime(a[0].toDate(), h, n, s, ms);
    a[1] = Value(h);
    a[2] = Value(n);
    a[3] = Value(s);
    a[4] = Value(ms);
    return Value();
}

Value encodeTime(Exec& ex, Args& a)
{
    const long long h = num(a, 0), n = num(a, 1), s = num(a, 2), ms = a.size() > 3 ? num(a, 3) : 0;
    if (h < 0 || h > 23 || n < 0 || n > 59 || s < 0 || s > 59 || ms < 0 || ms > 999)
        runtimeError(ex, QStringLiteral("Hora no válida"), QStringLiteral("EConvertError"));
    return Value::date((h * 3600000.0 + n * 60000.0 + s * 1000.0 + ms) / 86400000.0);
}

Value incMonth(Exec&, Args& a)
{
    const double d = a[0].toDate();
    int y, m, day;
    decodeDate(d, y, m, day);
    const QDate moved = QDate(y, m, 1).addMonths(static_cast<int>(a.size() > 1 ? num(a, 1) : 1));
    const int dd = std::min(day, moved.daysInMonth());
    return Value::date(encodeDate(moved.year(), moved.month(), dd) + (d - std::floor(d)));
}

Value exceptionMessage(Exec& ex, Args&)
{
    return ex.handling.empty() ? Value(QString()) : Value(ex.handling.back().message);
}

const Builtin kBuiltins[] = {
    {"LENGTH", 1, 1, 0, length},
    {"COPY", 2, 3, 0, copy},
    {"POS", 2, 2, 0, pos},
    {"ANSIPOS", 2, 2, 0, pos},
    {"TRIM", 1, 1, 0, [](Exec&, Args& a) { return Value(str(a, 0).trimmed()); }},
    {"TRIMLEFT", 1, 1, 0, [](Exec&, Args& a) {
         QString s = str(a, 0);
         qsizetype i = 0;
         while (i < s.size() && s[i].unicode() <= 32) ++i;
         return Value(s.mid(i));
     }},
    {"TRIMRIGHT", 1, 1, 0, [](Exec&, Args& a) {
         QString s = str(a, 0);
         qsizetype n = s.size();
         while (n > 0 && s[n - 1].unicode() <= 32) --n;
         return Value(s.left(n));
     }},
    {"UPPERCASE", 1, 1, 0, [](Exec&, Args& a) { return Value(str(a, 0).toUpper()); }},
    {"LOWERCASE", 1, 1, 0, [](Exec&, Args& a) { return Value(str(a, 0).toLower()); }},
    {"ANSIUPPERCASE", 1, 1, 0, [](Exec&, Args& a) { return Value(str(a, 0).toUpper()); }},
    {"ANSILOWERCASE", 1, 1, 0, [](Exec&, Args& a) { return Value(str(a, 0).toLower()); }},
    {"INTTOSTR", 1, 1, 0, [](Exec&, Args& a) { return Value(QString::number(num(a, 0))); }},
    {"INTTOHEX", 2, 2, 0, [](Exec&, Args& a) {
         return Value(QString::number(num(a, 0), 16).toUpper().rightJustified(static_cast<qsizetype>(num(a, 1)), QLatin1Char('0')));
     }},
    {"STRTOINT", 1, 1, 0, strToInt},
    {"STRTOINTDEF", 2, 2, 0, strToIntDef},
    {"FLOATTOSTR", 1, 1, 0, [](Exec&, Args& a) { return Value(floatToString(flt(a, 0))); }},
    {"STRTOFLOAT", 1, 1, 0, strToFloat},
    {"STRTOFLOATDEF", 2, 2, 0, strToFloatDef},
    {"FORMATFLOAT", 2, 2, 0, [](Exec&, Args& a) { return Value(formatFloat(str(a, 0), flt(a, 1))); }},
    {"FORMAT", 1, 2, 0, [](Exec& ex, Args& a) {
         std::vector<Value> items;
         if (a.size() > 1)
             items = a[1].type() == VType::Array ? a[1].toArray()->items : std::vector<Value>{a[1]};
         QString error;
         QString r = formatText(str(a, 0), items, &error);
         if (!error.isEmpty())
             runtimeError(ex, error, QStringLiteral("EConvertError"));
         return Value(r);
     }},
    {"QUOTEDSTR", 1, 1, 0, [](Exec&, Args& a) {
         QString s = str(a, 0);
         return Value(QLatin1Char('\'') + s.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''));
     }},
    {"STRINGREPLACE", 3, 4, 0, stringReplace},
    {"STRINGOFCHAR", 2, 2, 0, [](Exec& ex, Args& a) {
         checkLength(ex, num(a, 1));
         const QString c = str(a, 0);
         return Value(c.isEmpty() ? QString() : QString(static_cast<qsizetype>(std::max(0LL, num(a, 1))), c[0]));
     }},
    {"COMPARETEXT", 2, 2, 0, [](Exec&, Args& a) { return Value(static_cast<long long>(str(a, 0).compare(str(a, 1), Qt::CaseInsensitive))); }},
    {"COMPARESTR", 2, 2, 0, [](Exec&, Args& a) { return Value(static_cast<long long>(str(a, 0).compare(str(a, 1)))); }},
    {"SAMETEXT", 2, 2, 0, [](Exec&, Args& a) { return Value(str(a, 0).compare(str(a, 1), Qt::CaseInsensitive) == 0); }},
    {"LEFTSTR", 2, 2, 0, [](Exec&, Args& a) { return Value(str(a, 0).left(static_cast<qsizetype>(std::max(0LL, num(a, 1))))); }},
    {"RIGHTSTR", 2, 2, 0, [](Exec&, Args& a) { return Value(str(a, 0).right(static_cast<qsizetype>(std::max(0LL, num(a, 1))))); }},
    {"BOOLTOSTR", 1, 2, 0, [](Exec&, Args& a) {
         const bool useWords = a.size() > 1 && a[1].toBool();
         return Value(a[0].toBool() ? (useWords ? QStringLiteral("True") : QStringLiteral("-1")) : (useWords ? QStringLiteral("False") : QStringLiteral("0")));
     }},
    {"VARTOSTR", 1, 1, 0, [](Exec&, Args& a) { return Value(str(a, 0)); }},
    {"VARISNULL", 1, 1, 0, [](Exec&, Args& a) { return Value(a[0].type() == VType::Null); }},
    {"VARISEMPTY", 1, 1, 0, [](Exec&, Args& a) { return Value(a[0].type() == VType::Empty); }},
    {"ASSIGNED", 1, 1, 0, [](Exec&, Args& a) { return Value(!a[0].isEmpty()); }},
    {"ORD", 1, 1, 0, ord},
    {"CHR", 1, 1, 0, chr},
    {"INSERT", 3, 3, 2, insert},
    {"DELETE", 3, 3, 1, del},
    {"SETLENGTH", 2, 2, 1, setLength},
    {"HIGH", 1, 1, 0, high},
    {"LOW", 1, 1, 0, low},
    {"INC", 1, 2, 1, [](Exec&, Args& a) { return incDec(a, 1); }},
    {"DEC", 1, 2, 1, [](Exec&, Args& a) { return incDec(a, -1); }},
    {"ROUND", 1, 1, 0, round},
    {"TRUNC", 1, 1, 0, trunc},
    {"INT", 1, 1, 0, [](Exec&, Args& a) { return Value(std::trunc(flt(a, 0))); }},
    {"FRAC", 1, 1, 0, [](Exec&, Args& a) { return Value(flt(a, 0) - std::trunc(flt(a, 0))); }},
    {"ABS", 1, 1, 0, absv},
    {"SQRT", 1, 1, 0, [](Exec& ex, Args& a) {
         if (flt(a, 0) < 0) runtimeError(ex, QStringLiteral("Raíz de un número negativo"), QStringLiteral("EInvalidOp"));
         return Value(std::sqrt(flt(a, 0)));
     }},
    {"SQR", 1, 1, 0, [](Exec&, Args& a) { return a[0].type() == VType::Int ? Value(a[0].rawInt() * a[0].rawInt()) : Value(flt(a, 0) * flt(a, 0)); }},
    {"POWER", 2, 2, 0, [](Exec&, Args& a) { return Value(std::pow(flt(a, 0), flt(a, 1))); }},
    {"EXP", 1, 1, 0, [](Exec&, Args& a) { return Value(std::exp(flt(a, 0))); }},
    {"LN", 1, 1, 0, [](Exec& ex, Args& a) {
         if (flt(a, 0) <= 0) runtimeError(ex, QStringLiteral("Logaritmo de un número no positivo"), QStringLiteral("EInvalidOp"));
         return Value(std::log(flt(a, 0)));
     }},
    {"RANDOM", 0, 1, 0, [](Exec&, Args& a) {
         if (a.empty()) return Value(QRandomGenerator::global()->generateDouble());
         const long long n = num(a, 0);
         return Value(n > 0 ? static_cast<long long>(QRandomGenerator::global()->bounded(static_cast<quint64>(n))) : 0LL);
     }},
    {"RANDOMIZE", 0, 0, 0, [](Exec&, Args&) { return Value(); }},
    {"MAX", 2, 2, 0, [](Exec&, Args& a) { return flt(a, 0) >= flt(a, 1) ? a[0] : a[1]; }},
    {"MIN", 2, 2, 0, [](Exec&, Args& a) { return flt(a, 0) <= flt(a, 1) ? a[0] : a[1]; }},
    {"DATE", 0, 0, 0, [](Exec&, Args&) { return Value::date(std::floor(nowDays())); }},
    {"NOW", 0, 0, 0, [](Exec&, Args&) { return Value::date(nowDays()); }},
    {"TIME", 0, 0, 0, [](Exec&, Args&) { const double n = nowDays(); return Value::date(n - std::floor(n)); }},
    {"DATETOSTR", 1, 1, 0, [](Exec&, Args& a) { return Value(dateToString(a[0].toDate())); }},
    {"DATETIMETOSTR", 1, 1, 0, [](Exec&, Args& a) { return Value(dateTimeToString(a[0].toDate())); }},
    {"TIMETOSTR", 1, 1, 0, [](Exec&, Args& a) { return Value(formatDateTime(QStringLiteral("hh:nn:ss"), a[0].toDate())); }},
    {"STRTODATE", 1, 1, 0, strToDate},
    {"STRTODATETIME", 1, 1, 0, [](Exec& ex, Args& a) {
         double v;
         if (!parseDate(str(a, 0), v))
             runtimeError(ex, QStringLiteral("'%1' no es una fecha válida").arg(str(a, 0)), QStringLiteral("EConvertError"));
         return Value::date(v);
     }},
    {"FORMATDATETIME", 2, 2, 0, [](Exec&, Args& a) { return Value(formatDateTime(str(a, 0), a[1].toDate())); }},
    {"ENCODEDATE", 3, 3, 0, [](Exec&, Args& a) {
         return Value::date(encodeDate(static_cast<int>(num(a, 0)), static_cast<int>(num(a, 1)), static_cast<int>(num(a, 2))));
     }},
    {"DECODEDATE", 4, 4, 14, decodeDateFn},
    {"ENCODETIME", 3, 4, 0, encodeTime},
    {"DECODETIME", 5, 5, 30, decodeTimeFn},
    {"DAYOFWEEK", 1, 1, 0, [](Exec&, Args& a) {
         // 1 = Sunday; day 0 (30/12/1899) was a Saturday
         const long long d = static_cast<long long>(std::floor(a[0].toDate()));
         return Value(((d + 6) % 7 + 7) % 7 + 1);
     }},
    {"INCMONTH", 1, 2, 0, incMonth},
    {"INCDAY", 1, 2, 0, [](Exec&, Args& a) { return Value::date(a[0].toDate() + static_cast<double>(a.size() > 1 ? num(a, 1) : 1)); }},
    {"SHOWMESSAGE", 1, 1, 0, showMessage},
    {"MESSAGEDLG", 2, 4, 0, messageDlg},
    {"INPUTBOX", 3, 3, 0, inputBox},
    {"INPUTQUERY", 3, 3, 4, inputQuery},
    {"EXCEPTIONMESSAGE", 0, 0, 0, exceptionMessage},
};

// ---------------------------------------------------------------- classes

class ExceptionObject : public Object {
public:
    ExceptionObject(QString message, QString kind) : message_(std::move(message)), kind_(std::move(kind)) {}
    QString className() const override { return kind_; }
    bool getProperty(const QString& name, Value& out) override
    {
        if (name == QLatin1String("MESSAGE")) {
            out = Value(message_);
            return true;
        }
        return false;
    }
    bool setProperty(const QString& name, const Value& v) override
    {
        if (name == QLatin1String("MESSAGE")) {
            message_ = v.toString();
            return true;
        }
        return false;
    }

private:
    QString message_;
    QString kind_;
};

class StringList : public Object {
public:
    QString className() const override { return QStringLiteral("TStringList"); }

    bool getProperty(const QString& n, Value& out) override
    {
        if (n == QLatin1String("COUNT")) out = Value(static_cast<long long>(items_.size()));
        else if (n == QLatin1String("TEXT")) out = Value(items_.isEmpty() ? QString() : items_.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        else if (n == QLatin1String("COMMATEXT")) out = Value(delimited(QLatin1Char(',')));
        else if (n == QLatin1String("DELIMITEDTEXT")) out = Value(delimited(delimiter_));
        else if (n == QLatin1String("DELIMITER")) out = Value(QString(delimiter_));
        else if (n == QLatin1String("SORTED")) out = Value(sorted_);
        else return false;
        return true;
    }

    bool setProperty(const QString& n, const Value& v) override
    {
        if (n == QLatin1String("TEXT")) {
            QString t = v.toString();
            t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            items_ = t.split(QLatin1Char('\n'));
            if (t.endsWith(QLatin1Char('\n')) || t.isEmpty())
                items_.removeLast();
        } else if (n == QLatin1String("COMMATEXT")) {
            setDelimited(v.toString(), QLatin1Char(','));
        } else if (n == QLatin1String("DELIMITEDTEXT")) {
            setDelimited(v.toString(), delimiter_);
        } else if (n == QLatin1String("DELIMITER")) {
            const QString d = v.toString();
            delimiter_ = d.isEmpty() ? QLatin1Char(',') : d[0];
        } else if (n == QLatin1String("SORTED")) {
            sorted_ = v.toBool();
            if (sorted_)
                sort();
        } else {
            return false;
        }
        return true;
    }

    bool callMethod(const QString& n, std::vector<Value>& a, Value& out) override
    {
        if ((n == QLatin1String("ADD") || n == QLatin1String("APPEND")) && a.size() == 1) {
            const QString s = a[0].toString();
            qsizetype at = items_.size();
            if (sorted_) {
                at = 0;
                while (at < items_.size() && items_[at].compare(s, Qt::CaseInsensitive) <= 0)
                    ++at;
            }
            items_.insert(at, s);
            out = Value(static_cast<long long>(at));
        } else if (n == QLatin1String("INSERT") && a.size() == 2) {
            const long long i = a[0].toInt();
            check(i, items_.size());
            items_.insert(static_cast<qsizetype>(i), a[1].toString());
        } else if (n == QLatin1String("DELETE") && a.size() == 1) {
            const long long i = a[0].toInt();
            check(i, items_.size() - 1);
            items_.removeAt(static_cast<qsizetype>(i));
        } else if (n == QLatin1String("CLEAR") && a.empty()) {
            items_.clear();
        } else if (n == QLatin1String("INDEXOF") && a.size() == 1) {
            const QString s = a[0].toString();
            long long found = -1;
            for (qsizetype i = 0; i < items_.size(); ++i)
                if (items_[i].compare(s, Qt::CaseInsensitive) == 0) {
                    found = i;
                    break;
                }
            out = Value(found);
        } else if (n == QLatin1String("SORT") && a.empty()) {
            sort();
        } else if (n == QLatin1String("EXCHANGE") && a.size() == 2) {
            const long long i = a[0].toInt(), j = a[1].toInt();
            check(i, items_.size() - 1);
            check(j, items_.size() - 1);
            items_.swapItemsAt(static_cast<qsizetype>(i), static_cast<qsizetype>(j));
        } else if (n == QLatin1String("COUNT") && a.empty()) {
            out = Value(static_cast<long long>(items_.size()));
        } else {
            return false;
        }
        return true;
    }

    bool getIndexed(const QString& p, const std::vector<Value>& idx, Value& out) override
    {
        if (idx.size() != 1)
            return false;
        if (p.isEmpty() || p == QLatin1String("STRINGS")) {
            const long long i = idx[0].toInt();
            check(i, items_.size() - 1);
            out = Value(items_[static_cast<qsizetype>(i)]);
            return true;
        }
        if (p == QLatin1String("VALUES")) {
            const QString key = idx[0].toString();
            out = Value(QString());
            for (const QString& s : items_) {
                const qsizetype eq = s.indexOf(QLatin1Char('='));
                if (eq >= 0 && s.left(eq).compare(key, Qt::CaseInsensitive) == 0) {
                    out = Value(s.mid(eq + 1));
                    break;
                }
            }
            return true;
        }
        if (p == QLatin1String("NAMES")) {
            const long long i = idx[0].toInt();
            check(i, items_.size() - 1);
            const QString& s = items_[static_cast<qsizetype>(i)];
            const qsizetype eq = s.indexOf(QLatin1Char('='));
            out = Value(eq >= 0 ? s.left(eq) : QString());
            return true;
        }
        return false;
    }

    bool setIndexed(const QString& p, const std::vector<Value>& idx, const Value& v) override
    {
        if (idx.size() != 1)
            return false;
        if (p.isEmpty() || p == QLatin1String("STRINGS")) {
            const long long i = idx[0].toInt();
            check(i, items_.size() - 1);
            items_[static_cast<qsizetype>(i)] = v.toString();
            return true;
        }
        if (p == QLatin1String("VALUES")) {
            const QString key = idx[0].toString();
            for (QString& s : items_) {
                const qsizetype eq = s.indexOf(QLatin1Char('='));
                if (eq >= 0 && s.left(eq).compare(key, Qt::CaseInsensitive) == 0) {
                    s = key + QLatin1Char('=') + v.toString();
                    return true;
                }
            }
            items_.append(key + QLatin1Char('=') + v.toString());
            return true;
        }
        return false;
    }

private:
    QStringList items_;
    bool sorted_ = false;
    QChar delimiter_ = QLatin1Char(',');

    static void check(long long i, qsizetype last)
    {
        if (i < 0 || i > last)
            throw ScriptError(QStringLiteral("Índice de lista fuera de rango (%1)").arg(i), QStringLiteral("EStringListError"));
    }
    void sort()
    {
        std::stable_sort(items_.begin(), items_.end(), [](const QString& x, const QString& y) { return x.compare(y, Qt::CaseInsensitive) < 0; });
    }
    QString delimited(QChar d) const
    {
        QStringList parts;
        for (const QString& s : items_) {
            if (s.contains(d) || s.contains(QLatin1Char(' ')) || s.contains(QLatin1Char('"')))
                parts << QLatin1Char('"') + QString(s).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
            else
                parts << s;
        }
        return parts.join(d);
    }
    void setDelimited(const QString& text, QChar d)
    {
        items_.clear();
        QString cur;
        bool quoted = false, any = false;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            any = true;
            if (quoted) {
                if (c == QLatin1Char('"')) {
                    if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                        cur += c;
                        ++i;
                    } else {
                        quoted = false;
                    }
                } else {
                    cur += c;
                }
            } else if (c == QLatin1Char('"')) {
                quoted = true;
            } else if (c == d) {
                items_ << cur;
                cur.clear();
            } else {
                cur += c;
            }
        }
        if (any)
            items_ << cur;
    }
};

} // namespace

const Builtin* findBuiltin(const QString& upperName)
{
    static const QHash<QString, const Builtin*> index = [] {
        QHash<QString, const Builtin*> h;
        for (const Builtin& b : kBuiltins)
            h.insert(QString::fromLatin1(b.name), &b);
        return h;
    }();
    return index.value(upperName, nullptr);
}

std::shared_ptr<Object> makeException(const QString& message, const QString& kind)
{
    return std::make_shared<ExceptionObject>(message, kind);
}

void registerBuiltinNames(HostScope& scope)
{
    scope.classes.insert(QStringLiteral("TSTRINGLIST"), [](std::vector<Value>&) { return std::make_shared<StringList>(); });
    for (const char* kind : {"Exception", "EConvertError", "EAbort"}) {
        const QString k = QString::fromLatin1(kind);
        scope.classes.insert(k.toUpper(), [k](std::vector<Value>& a) {
            return makeException(a.empty() ? QString() : a[0].toString(), k);
        });
    }
    const std::pair<const char*, long long> ints[] = {
        {"MTWARNING", 0}, {"MTERROR", 1}, {"MTINFORMATION", 2}, {"MTCONFIRMATION", 3}, {"MTCUSTOM", 4},
        {"MBYES", 0}, {"MBNO", 1}, {"MBOK", 2}, {"MBCANCEL", 3},
        {"MRNONE", 0}, {"MROK", 1}, {"MRCANCEL", 2}, {"MRYES", 6}, {"MRNO", 7},
        {"RFREPLACEALL", 0}, {"RFIGNORECASE", 1}, {"MAXINT", 2147483647}};
    for (const auto& [name, value] : ints)
        scope.constants.insert(QString::fromLatin1(name), Value(value));
    scope.constants.insert(QStringLiteral("NULL"), Value::null());
    scope.constants.insert(QStringLiteral("UNASSIGNED"), Value());
    scope.constants.insert(QStringLiteral("CRLF"), Value(QStringLiteral("\r\n")));
}

} // namespace script
