#include "script/Ast.h"

namespace script {

namespace {
[[noreturn]] void failLexer(const QString& msg, int line, int col)
{
    throw CompileError{msg, line, col};
}

bool identStartLexer(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool identPartLexer(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }
} // namespace

std::vector<Token> tokenize(const QString& src, bool lenient)
{
    std::vector<Token> out;
    const int n = static_cast<int>(src.size());
    int i = 0, line = 1, lineStart = 0;
    auto at = [&](int k) { return k < n ? src[k] : QChar(); };
    while (i < n) {
        const QChar c = src[i];
        if (c == QLatin1Char('\n')) {
            ++i;
            ++line;
            lineStart = i;
            continue;
        }
        if (c.isSpace()) {
            ++i;
            continue;
        }
        const int col = i - lineStart + 1;
        // comments
        if (c == QLatin1Char('/') && at(i + 1) == QLatin1Char('/')) {
            while (i < n && src[i] != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('{') || (c == QLatin1Char('(') && at(i + 1) == QLatin1Char('*'))) {
            const bool brace = c == QLatin1Char('{');
            const int sl = line, sc = col;
            i += brace ? 1 : 2;
            for (;;) {
                if (i >= n)
                    failLexer(QStringLiteral("Comentario sin cerrar"), sl, sc);
                if (brace && src[i] == QLatin1Char('}')) {
                    ++i;
                    break;
                }
                if (!brace && src[i] == QLatin1Char('*') && at(i + 1) == QLatin1Char(')')) {
                    i += 2;
                    break;
                }
                if (src[i] == QLatin1Char('\n')) {
                    ++line;
                    lineStart = i + 1;
                }
                ++i;
            }
            continue;
        }
        Token t;
        t.line = line;
        t.col = col;
        if (identStartLexer(c)) {
            const int s = i;
            while (i < n && identPartLexer(src[i]))
                ++i;
            t.kind = Tok::Ident;
            t.raw = src.mid(s, i - s);
            t.text = t.raw.toUpper();
            out.push_back(std::move(t));
            continue;
        }
        if (c.isDigit() || (c == QLatin1Char('$') && i + 1 < n && QString(QStringLiteral("0123456789abcdefABCDEF")).contains(src[i + 1]))) {
            const int s = i;
            if (c == QLatin1Char('$')) {
                ++i;
                while (i < n && QString(QStringLiteral("0123456789abcdefABCDEF")).contains(src[i]))
                    ++i;
                t.kind = Tok::Int;
                t.ival = src.mid(s + 1, i - s - 1).toLongLong(nullptr, 16);
                t.text = src.mid(s, i - s);
                out.push_back(std::move(t));
                continue;
            }
            while (i < n && src[i].isDigit())
                ++i;
            bool isFloat = false;
            // "1..5" is a range, not a number
            if (at(i) == QLatin1Char('.') && at(i + 1).isDigit()) {
                isFloat = true;
                ++i;
                while (i < n && src[i].isDigit())
                    ++i;
            }
            if ((at(i) == QLatin1Char('e') || at(i) == QLatin1Char('E'))
                && (at(i + 1).isDigit() || ((at(i + 1) == QLatin1Char('+') || at(i + 1) == QLatin1Char('-')) && at(i + 2).isDigit()))) {
                isFloat = true;
                i += 2;
                while (i < n && src[i].isDigit())
                    ++i;
            }
            t.text = src.mid(s, i - s);
            if (isFloat) {
                t.kind = Tok::Float;
                t.fval = t.text.toDouble();
            } else {
                bool ok = false;
                t.kind = Tok::Int;
                t.ival = t.text.toLongLong(&ok);
                if (!ok) {
                    t.kind = Tok::Float;
                    t.fval = t.text.toDouble();
                }
            }
            out.push_back(std::move(t));
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('#')) {
            // 'it''s' #13#10 'next': adjacent pieces make one literal
            QString value;
            while (i < n && (src[i] == QLatin1Char('\'') || src[i] == QLatin1Char('#'))) {
                if (src[i] == QLatin1Char('#')) {
                    ++i;
                    const int s = i;
                    bool hex = false;
                    if (at(i) == QLatin1Char('$')) {
                        hex = true;
                        ++i;
                    }
                    while (i < n && (src[i].isDigit() || (hex && QString(QStringLiteral("abcdefABCDEF")).contains(src[i]))))
                        ++i;
                    const QString digits = src.mid(hex ? s + 1 : s, i - (hex ? s + 1 : s));
                    if (digits.isEmpty())
                        failLexer(QStringLiteral("Código de carácter no válido"), line, i - lineStart + 1);
                    value += QChar(static_cast<char16_t>(digits.toInt(nullptr, hex ? 16 : 10)));
                    continue;
                }
                ++i;
                for (;;) {
                    if (i >= n || src[i] == QLatin1Char('\n')) {
                        if (lenient) {
                            value.clear();
                            i = n;
                            break;
                        }
                        failLexer(QStringLiteral("Texto sin cerrar"), t.line, t.col);
                    }
                    if (src[i] == QLatin1Char('\'')) {
                        if (at(i + 1) == QLatin1Char('\'')) {
                            value += QLatin1Char('\'');
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    value += src[i++];
                }
            }
            t.kind = Tok::Str;
            t.text = value;
            out.push_back(std::move(t));
            continue;
        }
        static const char* const two[] = {":=", "<>", "<=", ">=", ".."};
        t.kind = Tok::Sym;
        bool matched = false;
        for (const char* s : two) {
            if (c == QLatin1Char(s[0]) && at(i + 1) == QLatin1Char(s[1])) {
                t.text = QString::fromLatin1(s);
                i += 2;
                matched = true;
                break;
            }
        }
        if (!matched) {
            if (!QString(QStringLiteral("+-*/=<>()[],;:.^@")).contains(c))
                failLexer(QStringLiteral("Carácter no válido '%1'").arg(c), line, col);
            t.text = QString(c);
            ++i;
        }
        out.push_back(std::move(t));
    }
    Token end;
    end.kind = Tok::End;
    end.line = line;
    end.col = i - lineStart + 1;
    out.push_back(end);
    return out;
}

// The compiled form: the token stream with comments and layout gone, one token a line.
namespace {
const QString kHeader = QStringLiteral("KSCRIPT-TOKENS 1");

QString escape(const QString& s)
{
    QString r;
    r.reserve(s.size());
    for (QChar c : s) {
        if (c == QLatin1Char('\\'))
            r += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            r += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            r += QStringLiteral("\\r");
        else if (c == QLatin1Char('\t'))
            r += QStringLiteral("\\t");
        else
            r += c;
    }
    return r;
}

bool unescape(const QString& s, QString& out)
{
    out.clear();
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] != QLatin1Char('\\')) {
            out += s[i];
            continue;
        }
        if (++i >= s.size())
            return false;
        const QChar c = s[i];
        if (c == QLatin1Char('\\')) out += QLatin1Char('\\');
        else if (c == QLatin1Char('n')) out += QLatin1Char('\n');
        else if (c == QLatin1Char('r')) out += QLatin1Char('\r');
        else if (c == QLatin1Char('t')) out += QLatin1Char('\t');
        else return false;
    }
    return true;
}
} // namespace

QString serializeTokens(const std::vector<Token>& tokens)
{
    QString out = kHeader + QLatin1Char('\n');
    for (const Token& t : tokens) {
        const char k = "ifsyxe"[static_cast<int>(t.kind)];
        const QString text = t.kind == Tok::Ident ? t.raw : t.text;
        out += QStringLiteral("%1\t%2\t%3\t%4\n").arg(QLatin1Char(k)).arg(t.line).arg(t.col).arg(escape(text));
    }
    return out;
}

bool deserializeTokens(const QString& form, std::vector<Token>& out)
{
    out.clear();
    QString text = form;
    text.remove(QLatin1Char('\r'));
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.isEmpty() || lines[0] != kHeader)
        return false;
    for (int i = 1; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        const QStringList f = lines[i].split(QLatin1Char('\t'));
        if (f.size() != 4 || f[0].size() != 1)
            return false;
        Token t;
        const int k = QStringLiteral("ifsyxe").indexOf(f[0][0]);
        if (k < 0)
            return false;
        t.kind = static_cast<Tok>(k);
        bool ok1 = false, ok2 = false;
        t.line = f[1].toInt(&ok1);
        t.col = f[2].toInt(&ok2);
        QString value;
        if (!ok1 || !ok2 || !unescape(f[3], value))
            return false;
        switch (t.kind) {
        case Tok::Ident: t.raw = value; t.text = value.toUpper(); break;
        case Tok::Int: {
            t.text = value;
            bool ok = false;
            t.ival = value.startsWith(QLatin1Char('$')) ? value.mid(1).toLongLong(&ok, 16) : value.toLongLong(&ok);
            if (!ok) return false;
            break;
        }
        case Tok::Float: {
            t.text = value;
            bool ok = false;
            t.fval = value.toDouble(&ok);
            if (!ok) return false;
            break;
        }
        default: t.text = value; break;
        }
        out.push_back(std::move(t));
    }
    return !out.empty() && out.back().kind == Tok::End;
}

} // namespace script
