#include "script/Format.h"

#include <QStringList>

#include <cmath>

namespace script {

namespace {

QString group(const QString& digits)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits[i];
    }
    return out;
}

QStringList splitSections(const QString& mask)
{
    QStringList out;
    QString cur;
    QChar quote;
    for (QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            out << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    out << cur;
    return out;
}

const char* const kMonths[] = {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto",
                               "septiembre", "octubre", "noviembre", "diciembre"};
const char* const kDays[] = {"domingo", "lunes", "martes", "miércoles", "jueves", "viernes", "sábado"};

} // namespace

QString formatFloat(const QString& mask, double value)
{
    const QStringList sections = splitSections(mask);
    QString sec = sections[0];
    bool sign = value < 0;
    if (value < 0 && sections.size() > 1 && !sections[1].isEmpty()) {
        sec = sections[1];
        sign = false;
    } else if (value == 0 && sections.size() > 2 && !sections[2].isEmpty()) {
        sec = sections[2];
    }
    value = std::fabs(value);

    QString prefix, suffix;
    int intZeros = 0, decZeros = 0, decHashes = 0;
    bool grouping = false, seenPoint = false, seenDigit = false;
    QChar quote;
    for (QChar c : sec) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                (seenDigit ? suffix : prefix) += c;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            continue;
        }
        const bool placeholder = c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',') || c == QLatin1Char('.');
        if (placeholder && suffix.isEmpty()) {
            seenDigit = true;
            if (c == QLatin1Char('.')) seenPoint = true;
            else if (c == QLatin1Char(',')) grouping = true;
            else if (seenPoint) (c == QLatin1Char('0') ? decZeros : decHashes)++;
            else if (c == QLatin1Char('0')) intZeros++;
            continue;
        }
        (seenDigit ? suffix : prefix) += c;
    }
    if (!seenDigit)
        return prefix;

    const int maxDec = decZeros + decHashes;
    const QString fixed = QString::number(value, 'f', maxDec);
    QString intPart = fixed.section(QLatin1Char('.'), 0, 0);
    QString decPart = maxDec > 0 ? fixed.section(QLatin1Char('.'), 1, 1) : QString();
    while (decPart.size() > decZeros && decPart.endsWith(QLatin1Char('0')))
        decPart.chop(1);
    const bool zero = fixed.toDouble() == 0;
    if (intPart == QLatin1String("0") && intZeros == 0)
        intPart.clear();
    while (intPart.size() < intZeros)
        intPart.prepend(QLatin1Char('0'));
    if (grouping)
        intPart = group(intPart);
    QString out = prefix + intPart;
    if (!decPart.isEmpty())
        out += QLatin1Char('.') + decPart;
    out += suffix;
    return sign && !zero ? QLatin1Char('-') + out : out;
}

QString formatText(const QString& format, const std::vector<Value>& args, QString* error)
{
    QString out;
    size_t next = 0;
    auto bad = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("Formato '%1' no válido: %2").arg(format, why);
        return QString();
    };
    const qsizetype n = format.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = format[i];
        if (c != QLatin1Char('%')) {
            out += c;
            continue;
        }
        if (++i >= n)
            return bad(QStringLiteral("termina en '%'"));
        if (format[i] == QLatin1Char('%')) {
            out += QLatin1Char('%');
            continue;
        }
        auto readNumber = [&](int& value) {
            bool any = false;
            value = 0;
            if (i < n && format[i] == QLatin1Char('*')) {
                if (next >= args.size()) return false;
                value = static_cast<int>(args[next++].toInt());
                ++i;
                return true;
            }
            while (i < n && format[i].isDigit()) {
                value = value * 10 + format[i].digitValue();
                ++i;
                any = true;
            }
            return any;
        };
        int index = -1, width = -1, prec = -1, num = 0;
        const qsizetype start = i;
        if (readNumber(num) && i < n && format[i] == QLatin1Char(':')) {
            index = num;
            ++i;
        } else {
            i = start;
        }
        bool left = false;
        if (i < n && format[i] == QLatin1Char('-')) {
            left = true;
            ++i;
        }
        if (readNumber(num))
            width = num;
        if (i < n && format[i] == QLatin1Char('.')) {
            ++i;
            prec = readNumber(num) ? num : 0;
        }
        if (i >= n)
            return bad(QStringLiteral("falta el tipo"));
        const QChar type = format[i].toLower();
        if (index >= 0)
            next = static_cast<size_t>(index);
        if (next >= args.size())
            return bad(QStringLiteral("faltan argumentos"));
        const Value& a = args[next++];
        QString piece;
        const bool integral = a.type() == VType::Int || a.type() == VType::Bool;
        const bool numeric = a.isNumeric();
        switch (type.unicode()) {
        case 'd':
        case 'u': {
            if (!integral)
                return bad(QStringLiteral("%d requiere un entero"));
            long long v = a.toInt();
            if (type == QLatin1Char('u')) v = std::llabs(v);
            piece = QString::number(std::llabs(v));
            if (prec > 0) piece = piece.rightJustified(prec, QLatin1Char('0'));
            if (v < 0) piece.prepend(QLatin1Char('-'));
            break;
        }
        case 'f':
        case 'n':
        case 'm':
        case 'e':
        case 'g': {
            if (!numeric)
                return bad(QStringLiteral("%%1 requiere un número").arg(type));
            const double v = a.toFloat();
            if (type == QLatin1Char('e')) {
                piece = QString::number(v, 'E', prec < 0 ? 14 : std::max(prec - 1, 0));
            } else if (type == QLatin1Char('g')) {
                piece = floatToString(v);
            } else {
                const QString fixed = QString::number(std::fabs(v), 'f', prec < 0 ? 2 : prec);
                piece = type == QLatin1Char('f') ? fixed
                    : group(fixed.section(QLatin1Char('.'), 0, 0)) + (fixed.contains(QLatin1Char('.')) ? QLatin1Char('.') + fixed.section(QLatin1Char('.'), 1) : QString());
                if (type == QLatin1Char('m'))
                    piece.prepend(QStringLiteral("$"));
                if (v < 0 && fixed.toDouble() != 0)
                    piece.prepend(QLatin1Char('-'));
            }
            break;
        }
        case 's':
            if (a.type() == VType::Array || a.type() == VType::Object)
                return bad(QStringLiteral("%s requiere un texto"));
            piece = a.toString();
            if (prec >= 0) piece = piece.left(prec);
            break;
        case 'x':
        case 'p':
            if (!integral)
                return bad(QStringLiteral("%x requiere un entero"));
            piece = QString::number(a.toInt(), 16).toUpper();
            if (prec > 0) piece = piece.rightJustified(prec, QLatin1Char('0'));
            break;
        default:
            return bad(QStringLiteral("tipo '%1' desconocido").arg(type));
        }
        if (width > piece.size())
            piece = left ? piece.leftJustified(width) : piece.rightJustified(width);
        out += piece;
    }
    return out;
}

QString formatDateTime(const QString& format, double days)
{
    int y, m, d, h, n, s, ms;
    decodeDate(days, y, m, d);
    decodeTime(days, h, n, s, ms);
    const int dow = static_cast<int>(((static_cast<long long>(std::floor(days)) + 6) % 7 + 7) % 7);
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    QString out;
    bool afterHour = false;
    const qsizetype len = format.size();
    auto take = [&](qsizetype i, const char* tok) {
        const QString t = QString::fromLatin1(tok);
        return format.mid(i, t.size()).compare(t, Qt::CaseInsensitive) == 0;
    };
    bool ampm = false;
    for (qsizetype i = 0; i < len; ++i)
        if (take(i, "am/pm"))
            ampm = true;
    for (qsizetype i = 0; i < len;) {
        const QChar c = format[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype end = format.indexOf(c, i + 1);
            out += format.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? len : end + 1;
            continue;
        }
        if (take(i, "yyyy")) { out += QString::number(y).rightJustified(4, QLatin1Char('0')); i += 4; continue; }
        if (take(i, "yy")) { out += two(y % 100); i += 2; continue; }
        if (take(i, "mmmm")) { out += QString::fromLatin1(kMonths[m - 1]); i += 4; afterHour = false; continue; }
        if (take(i, "mmm")) { out += QString::fromLatin1(kMonths[m - 1]).left(3); i += 3; afterHour = false; continue; }
        if (take(i, "mm")) { out += afterHour ? two(n) : two(m); i += 2; afterHour = false; continue; }
        if (take(i, "m")) { out += QString::number(afterHour ? n : m); i += 1; afterHour = false; continue; }
        if (take(i, "dddd")) { out += QString::fromUtf8(kDays[dow]); i += 4; continue; }
        if (take(i, "ddd")) { out += QString::fromUtf8(kDays[dow]).left(3); i += 3; continue; }
        if (take(i, "dd")) { out += two(d); i += 2; continue; }
        if (take(i, "d")) { out += QString::number(d); i += 1; continue; }
        const int hh = ampm ? (h % 12 == 0 ? 12 : h % 12) : h;
        if (take(i, "hh")) { out += two(hh); i += 2; afterHour = true; continue; }
        if (take(i, "h")) { out += QString::number(hh); i += 1; afterHour = true; continue; }
        if (take(i, "nn")) { out += two(n); i += 2; continue; }
        if (take(i, "n")) { out += QString::number(n); i += 1; continue; }
        if (take(i, "ss")) { out += two(s); i += 2; continue; }
        if (take(i, "s")) { out += QString::number(s); i += 1; continue; }
        if (take(i, "zzz")) { out += QStringLiteral("%1").arg(ms, 3, 10, QLatin1Char('0')); i += 3; continue; }
        if (take(i, "am/pm")) { out += h < 12 ? QStringLiteral("am") : QStringLiteral("pm"); i += 5; continue; }
        if (c != QLatin1Char(' ') && c != QLatin1Char(':'))
            afterHour = false;
        out += c;
        ++i;
    }
    return out;
}

} // namespace script
