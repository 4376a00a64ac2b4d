#include "report/Expression.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace report {

enum class NodeKind { Literal, Field, Variable, Unary, Binary, Call, Aggregate, Builtin };

struct Node {
    NodeKind kind = NodeKind::Literal;
    QVariant value;            // literal
    QString name;              // variable, function, builtin, operator; dataset for a field
    QString field;             // field name
    std::vector<std::unique_ptr<Node>> args;
    AggregateCall* aggregate = nullptr;
};

namespace {

const QChar kMarker(0x1);

enum class Tok { End, Number, String, Ident, Op, LParen, RParen, Comma, Dot };

struct Token {
    Tok kind = Tok::End;
    QString text;
    double number = 0;
    int pos = 0;
};

bool identStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool identPart(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('#'); }

class ParserExpression {
public:
    ParserExpression(const QString& text, std::vector<std::unique_ptr<AggregateCall>>& aggs) : s_(text), aggs_(aggs)
    {
        advance();
    }

    std::unique_ptr<Node> parseAll()
    {
        auto n = parseOr();
        if (tok_.kind != Tok::End)
            fail(QStringLiteral("se esperaba el fin de la expresión"));
        return n;
    }

private:
    [[noreturn]] void fail(const QString& what) const
    {
        throw Error(QStringLiteral("Error en la expresión \"%1\", posición %2: %3").arg(s_).arg(tok_.pos + 1).arg(what));
    }

    void advance()
    {
        while (i_ < s_.size() && s_[i_].isSpace())
            ++i_;
        tok_ = Token();
        tok_.pos = int(i_);
        if (i_ >= s_.size())
            return;
        const QChar c = s_[i_];
        if (c.isDigit()) {
            qsizetype j = i_;
            while (j < s_.size() && (s_[j].isDigit() || s_[j] == QLatin1Char('.')))
                ++j;
            bool ok = false;
            tok_.number = s_.mid(i_, j - i_).toDouble(&ok);
            if (!ok)
                fail(QStringLiteral("número mal escrito"));
            tok_.kind = Tok::Number;
            i_ = j;
            return;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // a doubled quote stands for itself
            QString out;
            qsizetype j = i_ + 1;
            for (;;) {
                if (j >= s_.size())
                    fail(QStringLiteral("falta cerrar el texto"));
                if (s_[j] == c) {
                    if (j + 1 < s_.size() && s_[j + 1] == c) {
                        out += c;
                        j += 2;
                        continue;
                    }
                    break;
                }
                out += s_[j++];
            }
            tok_.kind = Tok::String;
            tok_.text = out;
            i_ = j + 1;
            return;
        }
        if (identStart(c)) {
            qsizetype j = i_;
            while (j < s_.size() && identPart(s_[j]))
                ++j;
            tok_.kind = Tok::Ident;
            tok_.text = s_.mid(i_, j - i_);
            i_ = j;
            return;
        }
        static const QStringList two = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">=")};
        const QString pair = s_.mid(i_, 2);
        if (two.contains(pair)) {
            tok_.kind = Tok::Op;
            tok_.text = pair;
            i_ += 2;
            return;
        }
        ++i_;
        switch (c.unicode()) {
        case '(': tok_.kind = Tok::LParen; return;
        case ')': tok_.kind = Tok::RParen; return;
        case ',': tok_.kind = Tok::Comma; return;
        case '.': tok_.kind = Tok::Dot; return;
        case '+': case '-': case '*': case '/': case '=': case '<': case '>':
            tok_.kind = Tok::Op;
            tok_.text = c;
            return;
        default:
            --i_;
            fail(QStringLiteral("carácter inesperado '%1'").arg(c));
        }
    }

    bool isWord(const char* w) const
    {
        return tok_.kind == Tok::Ident && tok_.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    bool isOp(const char* o) const { return tok_.kind == Tok::Op && tok_.text == QLatin1String(o); }

    static std::unique_ptr<Node> binary(const QString& op, std::unique_ptr<Node> a, std::unique_ptr<Node> b)
    {
        auto n = std::make_unique<Node>();
        n->kind = NodeKind::Binary;
        n->name = op;
        n->args.push_back(std::move(a));
        n->args.push_back(std::move(b));
        return n;
    }

    std::unique_ptr<Node> parseOr()
    {
        auto left = parseAnd();
        while (isWord("or")) {
            advance();
            left = binary(QStringLiteral("OR"), std::move(left), parseAnd());
        }
        return left;
    }
    std::unique_ptr<Node> parseAnd()
    {
        auto left = parseNot();
        while (isWord("and")) {
            advance();
            left = binary(QStringLiteral("AND"), std::move(left), parseNot());
        }
        return left;
    }
    std::unique_ptr<Node> parseNot()
    {
        if (isWord("not")) {
            advance();
            auto n = std::make_unique<Node>();
            n->kind = NodeKind::Unary;
            n->name = QStringLiteral("NOT");
            n->args.push_back(parseNot());
            return n;
        }
        return parseCompare();
    }
    std::unique_ptr<Node> parseCompare()
    {
        auto left = parseAdd();
        while (isOp("=") || isOp("<>") || isOp("<") || isOp(">") || isOp("<=") || isOp(">=")) {
            const QString op = tok_.text;
            advance();
            left = binary(op, std::move(left), parseAdd());
        }
        return left;
    }
    std::unique_ptr<Node> parseAdd()
    {
        auto left = parseMul();
        while (isOp("+") || isOp("-")) {
            const QString op = tok_.text;
            advance();
            left = binary(op, std::move(left), parseMul());
        }
        return left;
    }
    std::unique_ptr<Node> parseMul()
    {
        auto left = parseUnary();
        while (isOp("*") || isOp("/") || isWord("div") || isWord("mod")) {
            const QString op = tok_.text.toUpper();
            advance();
            left = binary(op, std::move(left), parseUnary());
        }
        return left;
    }
    std::unique_ptr<Node> parseUnary()
    {
        if (isOp("-") || isOp("+")) {
            const QString op = tok_.text;
            advance();
            auto n = std::make_unique<Node>();
            n->kind = NodeKind::Unary;
            n->name = op;
            n->args.push_back(parseUnary());
            return n;
        }
        return parsePrimary();
    }

    std::unique_ptr<Node> parsePrimary()
    {
        auto n = std::make_unique<Node>();
        switch (tok_.kind) {
        case Tok::Number:
            n->value = tok_.number;
            advance();
            return n;
        case Tok::String:
            n->value = tok_.text;
            advance();
            return n;
        case Tok::LParen: {
            advance();
            auto inner = parseOr();
            if (tok_.kind != Tok::RParen)
                fail(QStringLiteral("falta cerrar el paréntesis"));
            advance();
            return inner;
        }
        case Tok::Ident: break;
        default: fail(QStringLiteral("se esperaba un valor"));
        }
        const QString name = tok_.text;
        advance();
        if (tok_.kind == Tok::Dot) {
            advance();
            if (tok_.kind != Tok::Ident && tok_.kind != Tok::String)
                fail(QStringLiteral("se esperaba el nombre del campo"));
            n->kind = NodeKind::Field;
            n->name = name;
            n->field = tok_.text;
            advance();
            return n;
        }
        const QString upper = name.toUpper();
        if (tok_.kind == Tok::LParen) {
            advance();
            std::vector<std::unique_ptr<Node>> args;
            if (tok_.kind != Tok::RParen) {
                for (;;) {
                    args.push_back(parseOr());
                    if (tok_.kind == Tok::Comma) {
                        advance();
                        continue;
                    }
                    break;
                }
            }
            if (tok_.kind != Tok::RParen)
                fail(QStringLiteral("falta cerrar el paréntesis de %1").arg(name));
            advance();
            static const QStringList aggregates = {QStringLiteral("SUM"), QStringLiteral("COUNT"), QStringLiteral("MIN"),
                                                   QStringLiteral("MAX"), QStringLiteral("AVG")};
            if (aggregates.contains(upper)) {
                auto call = std::make_unique<AggregateCall>();
                call->function = upper;
                size_t bandArg = 1;
                if (upper == QLatin1String("COUNT")) {
                    bandArg = 0;
                } else {
                    if (args.empty())
                        fail(QStringLiteral("%1 necesita un valor").arg(upper));
                }
                if (args.size() > bandArg) {
                    if (args[bandArg]->kind == NodeKind::Literal)
                        call->band = args[bandArg]->value.toString();
                    else if (args[bandArg]->kind == NodeKind::Variable)
                        call->band = args[bandArg]->name;
                    else
                        fail(QStringLiteral("%1: el segundo valor es el nombre de una banda").arg(upper));
                }
                if (bandArg == 1) {
                    call->argument = args[0].get();
                    n->args.push_back(std::move(args[0]));
                }
                n->kind = NodeKind::Aggregate;
                n->aggregate = call.get();
                aggs_.push_back(std::move(call));
                return n;
            }
            static const QStringList known = {
                QStringLiteral("IIF"), QStringLiteral("FORMATFLOAT"), QStringLiteral("FORMATDATETIME"),
                QStringLiteral("UPPERCASE"), QStringLiteral("LOWERCASE"), QStringLiteral("TRIM"),
                QStringLiteral("COPY"), QStringLiteral("LENGTH"), QStringLiteral("ROUND"), QStringLiteral("ABS"),
                QStringLiteral("INT"), QStringLiteral("STR")};
            if (!known.contains(upper))
                fail(QStringLiteral("función desconocida %1").arg(name));
            n->kind = NodeKind::Call;
            n->name = upper;
            n->args = std::move(args);
            return n;
        }
        static const QStringList builtins = {QStringLiteral("PAGE"),  QStringLiteral("PAGE#"),
                                             QStringLiteral("TOTALPAGES"), QStringLiteral("TOTALPAGES#"),
                                             QStringLiteral("LINE"),  QStringLiteral("LINE#"),
                                             QStringLiteral("DATE"),  QStringLiteral("TIME"),
                                             QStringLiteral("NOW"),   QStringLiteral("TRUE"),
                                             QStringLiteral("FALSE")};
        if (builtins.contains(upper)) {
            n->kind = NodeKind::Builtin;
            n->name = upper;
            n->name.remove(QLatin1Char('#'));
            return n;
        }
        n->kind = NodeKind::Variable;
        n->name = name;
        return n;
    }

    QString s_;
    qsizetype i_ = 0;
    Token tok_;
    std::vector<std::unique_ptr<AggregateCall>>& aggs_;
};

QVariant arithExpression(const QString& op, const QVariant& a, const QVariant& b)
{
    if (op == QLatin1String("+")) {
        const bool textA = a.typeId() == QMetaType::QString;
        const bool textB = b.typeId() == QMetaType::QString;
        if (textA || textB)
            return toText(a) + toText(b);
        if (a.typeId() == QMetaType::QDate || a.typeId() == QMetaType::QDateTime) {
            // date plus days, as the routine library does it
            return a.toDateTime().addSecs(qint64(std::llround(toNumber(b) * 86400.0)));
        }
        return toNumber(a) + toNumber(b);
    }
    if (op == QLatin1String("-")) {
        const bool dateA = a.typeId() == QMetaType::QDate || a.typeId() == QMetaType::QDateTime;
        const bool dateB = b.typeId() == QMetaType::QDate || b.typeId() == QMetaType::QDateTime;
        if (dateA && dateB)
            return double(b.toDateTime().secsTo(a.toDateTime())) / 86400.0;
        return toNumber(a) - toNumber(b);
    }
    if (op == QLatin1String("*"))
        return toNumber(a) * toNumber(b);
    const double d = toNumber(b);
    if (d == 0)
        throw Error(QStringLiteral("División por cero"));
    if (op == QLatin1String("/"))
        return toNumber(a) / d;
    if (op == QLatin1String("DIV"))
        return double(std::trunc(toNumber(a) / d));
    return std::fmod(std::trunc(toNumber(a)), std::trunc(d));
}

int compare(const QVariant& a, const QVariant& b)
{
    if (isNumeric(a) && isNumeric(b)) {
        const double x = toNumber(a), y = toNumber(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const bool dateA = a.typeId() == QMetaType::QDate || a.typeId() == QMetaType::QDateTime;
    const bool dateB = b.typeId() == QMetaType::QDate || b.typeId() == QMetaType::QDateTime;
    if (dateA && dateB) {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (!a.isValid() && isNumeric(b))
        return compare(0.0, b);
    if (!b.isValid() && isNumeric(a))
        return compare(a, 0.0);
    return toText(a).compare(toText(b));
}

} // namespace

QString pageMarker() { return QString(kMarker) + QStringLiteral("P") + kMarker; }
QString totalPagesMarker() { return QString(kMarker) + QStringLiteral("T") + kMarker; }

QString resolvePageMarkers(QString text, int page, int totalPages)
{
    if (!text.contains(kMarker))
        return text;
    text.replace(pageMarker(), QString::number(page));
    text.replace(totalPagesMarker(), QString::number(totalPages));
    return text;
}

bool isNumeric(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

double toNumber(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return 0;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        return ok ? d : 0;
    }
    return v.toDouble();
}

QString toText(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Double: case QMetaType::Float: {
        const double d = v.toDouble();
        if (d == std::trunc(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        if (dt.time() == QTime(0, 0))
            return dt.toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    default: return v.toString();
    }
}

bool toBool(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        return s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || s == QLatin1String("1")
               || s.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
    }
    if (isNumeric(v))
        return toNumber(v) != 0;
    return v.toBool();
}

Expression Expression::parse(const QString& text)
{
    Expression e;
    e.text_ = text;
    e.aggs_ = std::make_shared<std::vector<std::unique_ptr<AggregateCall>>>();
    if (text.trimmed().isEmpty())
        return e;
    ParserExpression p(text, *e.aggs_);
    e.root_ = std::shared_ptr<Node>(p.parseAll().release());
    return e;
}

std::vector<AggregateCall*> Expression::aggregates() const
{
    std::vector<AggregateCall*> out;
    if (aggs_)
        for (auto& a : *aggs_)
            out.push_back(a.get());
    return out;
}

QVariant Expression::evaluate(EvalContext& ctx) const
{
    if (!root_)
        return QVariant();
    return evaluateNode(root_.get(), ctx);
}

QVariant Expression::evaluateNode(const Node* n, EvalContext& ctx)
{
    switch (n->kind) {
    case NodeKind::Literal: return n->value;
    case NodeKind::Field: return ctx.field(n->name, n->field);
    case NodeKind::Variable: {
        QVariant v;
        if (!ctx.variable(n->name, v))
            throw Error(QStringLiteral("Variable desconocida: %1").arg(n->name));
        return v;
    }
    case NodeKind::Builtin:
        if (n->name == QLatin1String("PAGE")) return ctx.pageNumber();
        if (n->name == QLatin1String("TOTALPAGES")) return ctx.totalPages();
        if (n->name == QLatin1String("LINE")) return ctx.line();
        if (n->name == QLatin1String("DATE")) return QDate::currentDate();
        if (n->name == QLatin1String("TIME")) return QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
        if (n->name == QLatin1String("NOW")) return QDateTime::currentDateTime();
        return n->name == QLatin1String("TRUE");
    case NodeKind::Aggregate: return ctx.aggregate(n->aggregate->id);
    case NodeKind::Unary: {
        const QVariant v = evaluateNode(n->args[0].get(), ctx);
        if (n->name == QLatin1String("NOT")) return !toBool(v);
        if (n->name == QLatin1String("-")) return -toNumber(v);
        return toNumber(v);
    }
    case NodeKind::Binary: {
        const QString& op = n->name;
        if (op == QLatin1String("AND"))
            return toBool(evaluateNode(n->args[0].get(), ctx)) && toBool(evaluateNode(n->args[1].get(), ctx));
        if (op == QLatin1String("OR"))
            return toBool(evaluateNode(n->args[0].get(), ctx)) || toBool(evaluateNode(n->args[1].get(), ctx));
        const QVariant a = evaluateNode(n->args[0].get(), ctx);
        const QVariant b = evaluateNode(n->args[1].get(), ctx);
        if (op == QLatin1String("=")) return compare(a, b) == 0;
        if (op == QLatin1String("<>")) return compare(a, b) != 0;
        if (op == QLatin1String("<")) return compare(a, b) < 0;
        if (op == QLatin1String(">")) return compare(a, b) > 0;
        if (op == QLatin1String("<=")) return compare(a, b) <= 0;
        if (op == QLatin1String(">=")) return compare(a, b) >= 0;
        return arithExpression(op, a, b);
    }
    case NodeKind::Call: break;
    }
    const QString& f = n->name;
    auto need = [&](size_t count) {
        if (n->args.size() != count)
            throw Error(QStringLiteral("%1 necesita %2 valores").arg(f).arg(count));
    };
    auto arg = [&](size_t i) { return evaluateNode(n->args[i].get(), ctx); };
    if (f == QLatin1String("IIF")) {
        need(3);
        // only the chosen branch is evaluated, so a variable on the other side is not asked
        return toBool(arg(0)) ? arg(1) : arg(2);
    }
    if (f == QLatin1String("FORMATFLOAT")) {
        need(2);
        return formatFloat(toText(arg(0)), toNumber(arg(1)));
    }
    if (f == QLatin1String("FORMATDATETIME")) {
        need(2);
        return formatDateTime(toText(arg(0)), arg(1).toDateTime());
    }
    if (f == QLatin1String("UPPERCASE")) { need(1); return toText(arg(0)).toUpper(); }
    if (f == QLatin1String("LOWERCASE")) { need(1); return toText(arg(0)).toLower(); }
    if (f == QLatin1String("TRIM")) { need(1); return toText(arg(0)).trimmed(); }
    if (f == QLatin1String("LENGTH")) { need(1); return double(toText(arg(0)).size()); }
    if (f == QLatin1String("STR")) { need(1); return toText(arg(0)); }
    if (f == QLatin1String("ABS")) { need(1); return std::fabs(toNumber(arg(0))); }
    if (f == QLatin1String("INT")) { need(1); return std::trunc(toNumber(arg(0))); }
    if (f == QLatin1String("COPY")) {
        need(3);
        const int from = int(toNumber(arg(1)));
        return toText(arg(0)).mid(std::max(0, from - 1), std::max(0, int(toNumber(arg(2)))));
    }
    // ROUND(value[, decimals]), halves away from zero
    if (n->args.empty() || n->args.size() > 2)
        throw Error(QStringLiteral("ROUND necesita uno o dos valores"));
    const double scale = std::pow(10.0, n->args.size() == 2 ? toNumber(arg(1)) : 0.0);
    // on the decimal text, so 2.675 rounds up as written
    const double scaled = std::stod(QString::number(toNumber(arg(0)) * scale, 'f', 6).toStdString());
    return std::round(scaled) / scale;
}

// --- text with [expression] parts

TextTemplate TextTemplate::parse(const QString& text)
{
    TextTemplate t;
    QString literal;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c != QLatin1Char('[')) {
            literal += c;
            ++i;
            continue;
        }
        // find the closing bracket, skipping quoted texts and nested brackets
        qsizetype j = i + 1;
        int depth = 1;
        QChar quote;
        while (j < text.size()) {
            const QChar d = text[j];
            if (!quote.isNull()) {
                if (d == quote)
                    quote = QChar();
            } else if (d == QLatin1Char('\'') || d == QLatin1Char('"')) {
                quote = d;
            } else if (d == QLatin1Char('[')) {
                ++depth;
            } else if (d == QLatin1Char(']') && --depth == 0) {
                break;
            }
            ++j;
        }
        if (j >= text.size())
            throw Error(QStringLiteral("Falta cerrar el corchete en \"%1\"").arg(text));
        if (!literal.isEmpty()) {
            t.parts_.push_back({false, literal, {}});
            literal.clear();
        }
        t.parts_.push_back({true, QString(), Expression::parse(text.mid(i + 1, j - i - 1))});
        i = j + 1;
    }
    if (!literal.isEmpty())
        t.parts_.push_back({false, literal, {}});
    return t;
}

bool TextTemplate::isLiteral() const
{
    for (const Part& p : parts_)
        if (p.isExpression)
            return false;
    return true;
}

QString TextTemplate::evaluate(EvalContext& ctx, const QString& displayFormat) const
{
    QString out;
    for (const Part& p : parts_) {
        if (!p.isExpression)
            out += p.literal;
        else
            out += formatValue(p.expression.evaluate(ctx), displayFormat);
    }
    return out;
}

QVariant TextTemplate::evaluateValue(EvalContext& ctx) const
{
    if (singleExpression())
        return parts_[0].expression.evaluate(ctx);
    return evaluate(ctx);
}

std::vector<AggregateCall*> TextTemplate::aggregates() const
{
    std::vector<AggregateCall*> out;
    for (const Part& p : parts_)
        for (AggregateCall* a : p.expression.aggregates())
            out.push_back(a);
    return out;
}

// --- masks

namespace {

QString groupThousands(const QString& digits, QChar sep)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += sep;
        out += digits[i];
    }
    return out;
}

QString formatSection(const QString& mask, double value, QChar thousands, QChar decimal)
{
    // split the mask into literal prefix, number picture and literal suffix
    QString prefix, suffix, picture;
    bool inNumber = false, afterNumber = false;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype end = mask.indexOf(c, i + 1);
            const QString lit = mask.mid(i + 1, (end < 0 ? mask.size() : end) - i - 1);
            (afterNumber || inNumber ? suffix : prefix) += lit;
            if (inNumber)
                afterNumber = true, inNumber = false;
            i = end < 0 ? mask.size() : end;
            continue;
        }
        const bool pic = c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',')
                         || c == QLatin1Char('.');
        if (pic && !afterNumber) {
            inNumber = true;
            picture += c;
        } else {
            if (inNumber) {
                inNumber = false;
                afterNumber = true;
            }
            (afterNumber ? suffix : prefix) += c;
        }
    }
    if (picture.isEmpty())
        return prefix + suffix;
    const qsizetype point = picture.indexOf(QLatin1Char('.'));
    const QString intPic = point < 0 ? picture : picture.left(point);
    const QString decPic = point < 0 ? QString() : picture.mid(point + 1);
    const bool group = intPic.contains(QLatin1Char(','));
    const int minInt = int(intPic.count(QLatin1Char('0')));
    const int reqDec = int(decPic.count(QLatin1Char('0')));
    const int maxDec = reqDec + int(decPic.count(QLatin1Char('#')));

    // halves away from zero, on the decimal text to avoid binary noise (2.675 -> 2.68)
    const double scaled = std::fabs(value) * std::pow(10.0, maxDec);
    const double rounded = std::floor(std::stod(QString::number(scaled, 'f', 6).toStdString()) + 0.5);
    QString digits = QString::number(rounded, 'f', 0);
    while (digits.size() <= maxDec)
        digits.prepend(QLatin1Char('0'));
    QString intPart = digits.left(digits.size() - maxDec);
    QString decPart = digits.right(maxDec);
    while (decPart.size() > reqDec && decPart.endsWith(QLatin1Char('0')))
        decPart.chop(1);
    qsizetype zeros = 0;
    while (zeros < intPart.size() && intPart[zeros] == QLatin1Char('0'))
        ++zeros;
    intPart.remove(0, zeros);
    while (intPart.size() < minInt)
        intPart.prepend(QLatin1Char('0'));
    if (group)
        intPart = groupThousands(intPart, thousands);
    QString out = intPart;
    if (!decPart.isEmpty())
        out += decimal + decPart;
    if (out.isEmpty())
        out = QStringLiteral("0");
    return prefix + out + suffix;
}

} // namespace

QString formatFloat(const QString& mask, double value, QChar thousands, QChar decimal)
{
    if (mask.isEmpty())
        return toText(value);
    const QStringList sections = mask.split(QLatin1Char(';'));
    if (value == 0 && sections.size() >= 3 && !sections[2].isEmpty())
        return formatSection(sections[2], value, thousands, decimal);
    if (value < 0 && sections.size() >= 2 && !sections[1].isEmpty())
        return formatSection(sections[1], value, thousands, decimal);
    QString out = formatSection(sections[0], value, thousands, decimal);
    // a negative that rounds to zero loses its sign
    const bool allZero = std::none_of(out.cbegin(), out.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    if (value < 0 && !allZero)
        out.prepend(QLatin1Char('-'));
    return out;
}

QString formatDateTime(const QString& mask, const QDateTime& value)
{
    if (!value.isValid())
        return QString();
    static const QStringList monthsShort = {"ene", "feb", "mar", "abr", "may", "jun",
                                            "jul", "ago", "sep", "oct", "nov", "dic"};
    static const QStringList months = {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio",
                                       "agosto", "septiembre", "octubre", "noviembre", "diciembre"};
    static const QStringList daysShort = {"lun", "mar", "mié", "jue", "vie", "sáb", "dom"};
    static const QStringList days = {"lunes", "martes", "miércoles", "jueves", "viernes", "sábado", "domingo"};
    const QDate d = value.date();
    const QTime t = value.time();
    const bool ampm = mask.contains(QLatin1String("am/pm"), Qt::CaseInsensitive);
    QString out;
    bool lastWasHour = false;
    qsizetype i = 0;
    auto run = [&](QChar c) {
        qsizetype j = i;
        while (j < mask.size() && mask[j].toLower() == c)
            ++j;
        return int(j - i);
    };
    while (i < mask.size()) {
        const QChar c = mask[i].toLower();
        if (mask.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            out += t.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
            i += 5;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype end = mask.indexOf(mask[i], i + 1);
            out += mask.mid(i + 1, (end < 0 ? mask.size() : end) - i - 1);
            i = end < 0 ? mask.size() : end + 1;
            continue;
        }
        const int n = (c == QLatin1Char('y') || c == QLatin1Char('m') || c == QLatin1Char('d') || c == QLatin1Char('h')
                       || c == QLatin1Char('n') || c == QLatin1Char('s'))
                          ? run(c)
                          : 0;
        if (n == 0) {
            out += mask[i++];
            continue;
        }
        i += n;
        auto two = [&](int v, bool pad) { return pad ? QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')) : QString::number(v); };
        switch (c.unicode()) {
        case 'y': out += n <= 2 ? two(d.year() % 100, true) : QString::number(d.year()); break;
        case 'm':
            if (lastWasHour && n <= 2) // "hh:mm" means minutes
                out += two(t.minute(), n == 2);
            else if (n >= 4) out += months[d.month() - 1];
            else if (n == 3) out += monthsShort[d.month() - 1];
            else out += two(d.month(), n == 2);
            break;
        case 'd':
            if (n >= 4) out += days[d.dayOfWeek() - 1];
            else if (n == 3) out += daysShort[d.dayOfWeek() - 1];
            else out += two(d.day(), n == 2);
            break;
        case 'h': {
            int h = t.hour();
            if (ampm) {
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += two(h, n >= 2);
            break;
        }
        case 'n': out += two(t.minute(), n >= 2); break;
        case 's': out += two(t.second(), n >= 2); break;
        }
        lastWasHour = c == QLatin1Char('h');
    }
    return out;
}

QString formatValue(const QVariant& value, const QString& displayFormat)
{
    if (displayFormat.isEmpty())
        return toText(value);
    if (isNumeric(value))
        return formatFloat(displayFormat, value.toDouble());
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return formatDateTime(displayFormat, value.toDateTime());
    if (value.typeId() == QMetaType::QString) {
        // numbers that arrive as text (report variables often are) still take a number mask
        bool ok = false;
        const double d = value.toString().trimmed().toDouble(&ok);
        if (ok && displayFormat.contains(QLatin1Char('0')))
            return formatFloat(displayFormat, d);
    }
    return toText(value);
}

} // namespace report
