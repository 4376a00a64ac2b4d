#include "report/PdfDocument.h"

#include <QDateTime>
#include <QPainterPath>
#include <QRawFont>

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

namespace report {

namespace {

constexpr int kCompression = Z_BEST_SPEED;  // page streams are repetitive: the fastest level already shrinks them ~5x
constexpr double kFitSlack = 0.25;          // points a text may pass its frame without being clipped

void appendNumber(QByteArray& out, double v)
{
    long long n = std::llround(v * 100);
    if (n < 0) {
        out += '-';
        n = -n;
    }
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, n / 100);
    out.append(buf, int(r.ptr - buf));
    const int frac = int(n % 100);
    if (frac) {
        out += '.';
        out += char('0' + frac / 10);
        if (frac % 10)
            out += char('0' + frac % 10);
    }
}

void appendInt(QByteArray& out, long long v)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, int(r.ptr - buf));
}

void appendHex4(QByteArray& out, unsigned v)
{
    static const char digits[] = "0123456789ABCDEF";
    char b[4] = {digits[(v >> 12) & 15], digits[(v >> 8) & 15], digits[(v >> 4) & 15], digits[v & 15]};
    out.append(b, 4);
}

void appendColor(QByteArray& out, const QColor& c)
{
    appendNumber(out, std::round(c.redF() * 1000) / 1000);
    out += ' ';
    appendNumber(out, std::round(c.greenF() * 1000) / 1000);
    out += ' ';
    appendNumber(out, std::round(c.blueF() * 1000) / 1000);
}

QByteArray deflate(const QByteArray& data)
{
    uLongf len = compressBound(uLong(data.size()));
    QByteArray out(int(len), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &len, reinterpret_cast<const Bytef*>(data.constData()),
                  uLong(data.size()), kCompression) != Z_OK)
        return {};
    out.resize(int(len));
    return out;
}

// A text for the document information: UTF-16 with its byte-order mark, as a hex string.
QByteArray infoString(const QString& s)
{
    QByteArray out = "<FEFF";
    for (QChar c : s)
        appendHex4(out, c.unicode());
    out += '>';
    return out;
}

quint16 be16(const QByteArray& b, int at)
{
    return quint16((uchar(b[at]) << 8) | uchar(b[at + 1]));
}

quint32 be32(const QByteArray& b, int at)
{
    return (quint32(uchar(b[at])) << 24) | (quint32(uchar(b[at + 1])) << 16) | (quint32(uchar(b[at + 2])) << 8) |
           quint32(uchar(b[at + 3]));
}

void put16(QByteArray& b, int at, quint16 v)
{
    b[at] = char(v >> 8);
    b[at + 1] = char(v);
}

void push16(QByteArray& b, quint16 v)
{
    b += char(v >> 8);
    b += char(v);
}

void push32(QByteArray& b, quint32 v)
{
    b += char(v >> 24);
    b += char(v >> 16);
    b += char(v >> 8);
    b += char(v);
}

quint32 tableChecksum(const QByteArray& t)
{
    quint32 sum = 0;
    QByteArray padded = t;
    while (padded.size() % 4)
        padded += '\0';
    for (int i = 0; i < padded.size(); i += 4)
        sum += be32(padded, i);
    return sum;
}

// The font program with only the glyphs in `used` (and the parts of composite glyphs); every other
// glyph is left empty so glyph numbers stay as they are. Empty when the face is not TrueType.
QByteArray subsetTrueType(const QRawFont& raw, std::vector<quint32> used)
{
    const QByteArray head = raw.fontTable("head"), maxp = raw.fontTable("maxp"), loca = raw.fontTable("loca"),
                     glyf = raw.fontTable("glyf");
    if (head.size() < 54 || maxp.size() < 6 || loca.isEmpty() || glyf.isEmpty())
        return {};
    const bool longOffsets = be16(head, 50) != 0;
    const int glyphs = be16(maxp, 4);
    if (loca.size() < (glyphs + 1) * (longOffsets ? 4 : 2))
        return {};
    auto offsetOf = [&](quint32 g) -> quint32 { return longOffsets ? be32(loca, int(g) * 4) : quint32(be16(loca, int(g) * 2)) * 2; };

    std::vector<bool> keep(size_t(glyphs), false);
    keep[0] = true;
    for (size_t i = 0; i < used.size(); ++i) {
        const quint32 g = used[i];
        if (g >= quint32(glyphs))
            continue;
        keep[g] = true;
        const quint32 a = offsetOf(g), b = offsetOf(g + 1);
        if (b <= a + 10 || b > quint32(glyf.size()) || qint16(be16(glyf, int(a))) >= 0)
            continue;
        // composite glyph: its parts are glyphs too
        int p = int(a) + 10;
        quint16 flags = 0;
        do {
            if (p + 4 > int(b))
                break;
            flags = be16(glyf, p);
            const quint32 part = be16(glyf, p + 2);
            if (part < quint32(glyphs) && !keep[part]) {
                keep[part] = true;
                used.push_back(part);
            }
            p += 4 + ((flags & 0x1) ? 4 : 2);
            if (flags & 0x8)
                p += 2;
            else if (flags & 0x40)
                p += 4;
            else if (flags & 0x80)
                p += 8;
        } while (flags & 0x20);
    }

    QByteArray newGlyf, newLoca;
    for (int g = 0; g < glyphs; ++g) {
        push32(newLoca, quint32(newGlyf.size()));
        if (!keep[size_t(g)])
            continue;
        const quint32 a = offsetOf(quint32(g)), b = offsetOf(quint32(g) + 1);
        if (b > a && b <= quint32(glyf.size()))
            newGlyf += glyf.mid(int(a), int(b - a));
        while (newGlyf.size() % 4)
            newGlyf += '\0';
    }
    push32(newLoca, quint32(newGlyf.size()));
    QByteArray newHead = head;
    put16(newHead, 8, 0);
    put16(newHead, 10, 0);
    put16(newHead, 50, 1);

    struct Table {
        const char* tag;
        QByteArray data;
    };
    std::vector<Table> tables;
    for (const char* tag : {"cvt ", "fpgm", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "prep"}) {
        QByteArray data = !std::strcmp(tag, "glyf")   ? newGlyf
                          : !std::strcmp(tag, "loca") ? newLoca
                          : !std::strcmp(tag, "head") ? newHead
                                                      : raw.fontTable(tag);
        if (!data.isEmpty())
            tables.push_back({tag, data});
    }
    const int n = int(tables.size());
    int power = 1, log2 = 0;
    while (power * 2 <= n) {
        power *= 2;
        ++log2;
    }
    QByteArray out;
    push32(out, 0x00010000);
    push16(out, quint16(n));
    push16(out, quint16(power * 16));
    push16(out, quint16(log2));
    push16(out, quint16(n * 16 - power * 16));
    quint32 offset = quint32(12 + 16 * n);
    for (const Table& t : tables) {
        out.append(t.tag, 4);
        push32(out, tableChecksum(t.data));
        push32(out, offset);
        push32(out, quint32(t.data.size()));
        offset += quint32((t.data.size() + 3) / 4 * 4);
    }
    for (const Table& t : tables) {
        out += t.data;
        while (out.size() % 4)
            out += '\0';
    }
    return out;
}

} // namespace

struct PdfDocument::Font {
    QRawFont raw;
    double upem = 1000;
    bool trueType = true;
    int index = 0;  // in fonts_
    int object = 0;
    QByteArray resource;
    double ascent = 0, descent = 0, leading = 0, underline = 0, thickness = 0;  // in font units
    // glyph and advance of the first 256 characters, looked up once
    quint32 latinGlyph[256] = {};
    double latinAdvance[256] = {};
    bool latinKnown[256] = {};
    QHash<char32_t, std::pair<quint32, double>> other;
    std::map<quint32, std::pair<char32_t, double>> used;  // glyph -> its character and advance

    std::pair<quint32, double> lookup(char32_t c)
    {
        QChar units[2];
        int n = 1;
        if (QChar::requiresSurrogates(c)) {
            units[0] = QChar(QChar::highSurrogate(c));
            units[1] = QChar(QChar::lowSurrogate(c));
            n = 2;
        } else {
            units[0] = QChar(char16_t(c));
        }
        quint32 g[2] = {0, 0};
        int count = 2;
        if (!raw.glyphIndexesForChars(units, n, g, &count) || count < 1)
            return {0, 0};
        QPointF advance;
        raw.advancesForGlyphIndexes(g, &advance, 1, QRawFont::SeparateAdvances | QRawFont::UseDesignMetrics);
        return {g[0], advance.x()};
    }

    std::pair<quint32, double> glyph(char32_t c)
    {
        if (c < 256) {
            if (!latinKnown[c]) {
                const auto [g, a] = lookup(c);
                latinGlyph[c] = g;
                latinAdvance[c] = a;
                latinKnown[c] = true;
            }
            return {latinGlyph[c], latinAdvance[c]};
        }
        const auto it = other.constFind(c);
        if (it != other.constEnd())
            return *it;
        const auto found = lookup(c);
        other.insert(c, found);
        return found;
    }
};

PdfDocument::PdfDocument(const QString& path, QSizeF pagePoints, const QString& title, const QString& creator)
    : file_(path), size_(pagePoints), title_(title), creator_(creator)
{
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        failed_ = true;
        return;
    }
    offsets_.assign(4, 0);  // 1 catalog, 2 page tree, 3 information
    write(QByteArrayLiteral("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"));
    content_.reserve(64 * 1024);
}

PdfDocument::~PdfDocument() = default;

bool PdfDocument::isOpen() const
{
    return file_.isOpen() && !failed_;
}

int PdfDocument::newObject()
{
    offsets_.push_back(0);
    return int(offsets_.size()) - 1;
}

void PdfDocument::write(const QByteArray& bytes)
{
    if (failed_)
        return;
    if (file_.write(bytes) != bytes.size())
        failed_ = true;
    pos_ += bytes.size();
}

void PdfDocument::beginObject(int number)
{
    offsets_[size_t(number)] = pos_;
    QByteArray b;
    appendInt(b, number);
    b += " 0 obj\n";
    write(b);
}

void PdfDocument::writeStream(int number, const QByteArray& dictionary, const QByteArray& data, bool compress)
{
    const QByteArray packed = compress ? deflate(data) : QByteArray();
    const bool packedOk = compress && !packed.isEmpty();
    const QByteArray& body = packedOk ? packed : data;
    beginObject(number);
    QByteArray head = "<< ";
    head += dictionary;
    if (packedOk)
        head += " /Filter /FlateDecode";
    head += " /Length ";
    appendInt(head, body.size());
    head += " >>\nstream\n";
    write(head);
    write(body);
    write(QByteArrayLiteral("\nendstream\nendobj\n"));
}

void PdfDocument::beginPage()
{
    inPage_ = true;
    content_.clear();
    pageFonts_.clear();
    pageImages_.clear();
    fill_ = stroke_ = QColor();
    strokeWidth_ = -1;
    textFont_ = nullptr;
    textSize_ = -1;
    // Lines end square and join bevelled, as the screen draws them.
    content_ += "2 J 2 j\n";
}

void PdfDocument::endPage()
{
    if (!inPage_)
        return;
    inPage_ = false;
    const int contents = newObject();
    writeStream(contents, QByteArray(), content_, true);
    const int page = newObject();
    pageObjects_.push_back(page);
    QByteArray b = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
    appendNumber(b, size_.width());
    b += ' ';
    appendNumber(b, size_.height());
    b += "] /Resources << /ProcSet [/PDF /Text /ImageB /ImageC]";
    if (!pageFonts_.empty()) {
        b += " /Font <<";
        for (int f : pageFonts_) {
            b += " /";
            b += fonts_[size_t(f)]->resource;
            b += ' ';
            appendInt(b, fonts_[size_t(f)]->object);
            b += " 0 R";
        }
        b += " >>";
    }
    if (!pageImages_.empty()) {
        b += " /XObject <<";
        for (int i : pageImages_) {
            b += " /Im";
            appendInt(b, i);
            b += ' ';
            appendInt(b, i);
            b += " 0 R";
        }
        b += " >>";
    }
    b += " >> /Contents ";
    appendInt(b, contents);
    b += " 0 R >>\nendobj\n";
    beginObject(page);
    write(b);
}

void PdfDocument::setFill(const QColor& c)
{
    if (fill_.isValid() && fill_.rgb() == c.rgb())
        return;
    fill_ = c;
    appendColor(content_, c);
    content_ += " rg\n";
}

void PdfDocument::setStroke(const QColor& c, double width)
{
    if (!stroke_.isValid() || stroke_.rgb() != c.rgb()) {
        stroke_ = c;
        appendColor(content_, c);
        content_ += " RG\n";
    }
    if (width != strokeWidth_) {
        strokeWidth_ = width;
        appendNumber(content_, width);
        content_ += " w\n";
    }
}

void PdfDocument::line(QPointF from, QPointF to, const QColor& color, double width)
{
    setStroke(color, width);
    appendNumber(content_, from.x());
    content_ += ' ';
    appendNumber(content_, size_.height() - from.y());
    content_ += " m ";
    appendNumber(content_, to.x());
    content_ += ' ';
    appendNumber(content_, size_.height() - to.y());
    content_ += " l S\n";
}

namespace {

void appendRect(QByteArray& out, const QRectF& r, double pageHeight)
{
    appendNumber(out, r.x());
    out += ' ';
    appendNumber(out, pageHeight - r.bottom());
    out += ' ';
    appendNumber(out, r.width());
    out += ' ';
    appendNumber(out, r.height());
    out += " re";
}

} // namespace

void PdfDocument::rect(const QRectF& r, const QColor& stroke, double width, const QColor& fill)
{
    const bool filled = fill.isValid() && fill.alpha() > 0;
    if (filled)
        setFill(fill);
    setStroke(stroke, width);
    appendRect(content_, r, size_.height());
    content_ += filled ? " B\n" : " S\n";
}

void PdfDocument::fillRect(const QRectF& r, const QColor& fill)
{
    if (!fill.isValid() || fill.alpha() == 0)
        return;
    setFill(fill);
    appendRect(content_, r, size_.height());
    content_ += " f\n";
}

void PdfDocument::image(const QRectF& target, const QImage& img, bool smooth)
{
    if (img.isNull() || target.isEmpty())
        return;
    const qint64 key = img.cacheKey() * 2 + (smooth ? 1 : 0);
    int object = imageByKey_.value(key);
    if (!object) {
        const int w = img.width(), h = img.height();
        const QImage rgb = img.convertToFormat(QImage::Format_RGB888);
        QByteArray pixels;
        pixels.reserve(w * h * 3);
        for (int y = 0; y < h; ++y)
            pixels.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), w * 3);
        int mask = 0;
        if (img.hasAlphaChannel()) {
            const QImage alpha = img.convertToFormat(QImage::Format_Alpha8);
            QByteArray a;
            a.reserve(w * h);
            for (int y = 0; y < h; ++y)
                a.append(reinterpret_cast<const char*>(alpha.constScanLine(y)), w);
            mask = newObject();
            QByteArray d = "/Type /XObject /Subtype /Image /Width ";
            appendInt(d, w);
            d += " /Height ";
            appendInt(d, h);
            d += " /ColorSpace /DeviceGray /BitsPerComponent 8";
            writeStream(mask, d, a, true);
        }
        object = newObject();
        QByteArray d = "/Type /XObject /Subtype /Image /Width ";
        appendInt(d, w);
        d += " /Height ";
        appendInt(d, h);
        d += " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Interpolate ";
        d += smooth ? "true" : "false";
        if (mask) {
            d += " /SMask ";
            appendInt(d, mask);
            d += " 0 R";
        }
        writeStream(object, d, pixels, true);
        imageByKey_.insert(key, object);
    }
    if (std::find(pageImages_.begin(), pageImages_.end(), object) == pageImages_.end())
        pageImages_.push_back(object);
    content_ += "q ";
    appendNumber(content_, target.width());
    content_ += " 0 0 ";
    appendNumber(content_, target.height());
    content_ += ' ';
    appendNumber(content_, target.x());
    content_ += ' ';
    appendNumber(content_, size_.height() - target.bottom());
    content_ += " cm /Im";
    appendInt(content_, object);
    content_ += " Do Q\n";
}

PdfDocument::Font& PdfDocument::fontFor(const QFont& font)
{
    // texts in a row mostly share their font
    if (lastFont_ && font == lastQFont_)
        return *lastFont_;
    lastQFont_ = font;
    lastFont_ = &fontByKeyOf(font);
    return *lastFont_;
}

PdfDocument::Font& PdfDocument::fontByKeyOf(const QFont& font)
{
    const QString key = font.family() + QLatin1Char('|') + QString::number(font.weight()) + QLatin1Char('|') +
                        QString::number(int(font.style())) + QLatin1Char('|') + QString::number(font.stretch());
    if (Font* f = fontByKey_.value(key))
        return *f;
    auto f = std::make_unique<Font>();
    QFont probe = font;
    probe.setUnderline(false);
    probe.setPixelSize(100);
    f->raw = QRawFont::fromFont(probe);
    f->upem = f->raw.isValid() && f->raw.unitsPerEm() > 0 ? f->raw.unitsPerEm() : 1000;
    f->raw.setPixelSize(f->upem);
    f->trueType = !outlines_ && !f->raw.fontTable("glyf").isEmpty() && !f->raw.fontTable("loca").isEmpty();
    f->ascent = f->raw.ascent();
    f->descent = f->raw.descent();
    f->leading = std::max(0.0, f->raw.leading());
    f->underline = f->raw.underlinePosition();
    f->thickness = std::max(f->raw.lineThickness(), f->upem / 20.0);
    f->index = int(fonts_.size());
    f->resource = "F" + QByteArray::number(f->index + 1);
    if (f->trueType)
        f->object = newObject();
    Font* raw = f.get();
    fonts_.push_back(std::move(f));
    fontByKey_.insert(key, raw);
    return *raw;
}

void PdfDocument::text(const QRectF& r, int flags, const QFont& font, const QColor& color, const QString& text)
{
    if (text.isEmpty())
        return;
    Font& f = fontFor(font);
    const double size = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75;
    const double k = size / f.upem;

    // glyphs of the whole text, then lines of it
    struct G {
        quint32 glyph;
        double advance;
        char32_t c;
    };
    thread_local std::vector<G> glyphs;
    glyphs.clear();
    glyphs.reserve(size_t(text.size()));
    const QChar* s = text.constData();
    const int n = int(text.size());
    for (int i = 0; i < n; ++i) {
        char32_t c = s[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && s[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(s[i], s[i + 1]);
            ++i;
        }
        if (c == '\r')
            continue;
        if (c == '\t' || c == 0x2028 || c == 0x2029)
            c = (c == '\t') ? U' ' : U'\n';
        if (c == '\n') {
            glyphs.push_back({0, 0, c});
            continue;
        }
        if (c < 0x20)
            continue;
        const auto [g, a] = f.glyph(c);
        glyphs.push_back({g, a, c});
    }

    struct Line {
        size_t from, to;
        double width;  // font units
    };
    thread_local std::vector<Line> lines;
    lines.clear();
    const bool wrap = flags & Qt::TextWordWrap;
    const double maxWidth = (r.width() + kFitSlack) / k;
    size_t p = 0;
    while (p <= glyphs.size()) {
        size_t end = p;
        while (end < glyphs.size() && glyphs[end].c != '\n')
            ++end;
        // one paragraph [p, end)
        size_t lineFrom = p, lineTo = p;
        double lineWidth = 0, pendingSpace = 0;
        size_t i = p;
        bool first = true;
        while (i < end) {
            const size_t wordFrom = i;
            double word = 0, space = 0;
            if (first)
                while (i < end && glyphs[i].c == ' ')
                    word += glyphs[i++].advance;
            while (i < end && glyphs[i].c != ' ')
                word += glyphs[i++].advance;
            const size_t wordTo = i;
            while (i < end && glyphs[i].c == ' ')
                space += glyphs[i++].advance;
            if (!first && wrap && lineWidth + pendingSpace + word > maxWidth) {
                lines.push_back({lineFrom, lineTo, lineWidth});
                lineFrom = wordFrom;
                lineWidth = word;
            } else {
                lineWidth += (first ? 0 : pendingSpace) + word;
            }
            lineTo = wordTo;
            pendingSpace = space;
            first = false;
        }
        lines.push_back({lineFrom, lineTo, lineWidth});
        p = end + 1;
    }

    const double lineHeight = (f.ascent + f.descent) * k, pitch = lineHeight + f.leading * k;
    const double blockHeight = lines.size() * pitch - f.leading * k;
    double top = r.top();
    if (flags & Qt::AlignBottom)
        top = r.bottom() - blockHeight;
    else if (flags & Qt::AlignVCenter)
        top = r.top() + (r.height() - blockHeight) / 2;
    auto lineLeft = [&](const Line& l) {
        if (flags & Qt::AlignRight)
            return r.right() - l.width * k;
        if (flags & Qt::AlignHCenter)
            return r.left() + (r.width() - l.width * k) / 2;
        return r.left();
    };
    bool fits = blockHeight <= r.height() + kFitSlack;
    for (const Line& l : lines)
        fits = fits && l.width * k <= r.width() + kFitSlack;

    // the tracked state as it was before a clip, given back after it
    const QColor savedFill = fill_, savedStroke = stroke_;
    const double savedWidth = strokeWidth_, savedSize = textSize_;
    const Font* savedFont = textFont_;
    if (!fits) {
        content_ += "q ";
        appendRect(content_, r.adjusted(-kFitSlack, -kFitSlack, kFitSlack, kFitSlack), size_.height());
        content_ += " W n\n";
    }
    setFill(color);
    if (f.trueType && std::find(pageFonts_.begin(), pageFonts_.end(), f.index) == pageFonts_.end())
        pageFonts_.push_back(f.index);

    if (f.trueType)
        content_ += "BT\n";
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        if (l.to <= l.from)
            continue;
        const double x = lineLeft(l), baseline = top + li * pitch + f.ascent * k;
        if (f.trueType) {
            if (textFont_ != &f || textSize_ != size) {
                textFont_ = &f;
                textSize_ = size;
                content_ += '/';
                content_ += f.resource;
                content_ += ' ';
                appendNumber(content_, size);
                content_ += " Tf\n";
            }
            content_ += "1 0 0 1 ";
            appendNumber(content_, x);
            content_ += ' ';
            appendNumber(content_, size_.height() - baseline);
            content_ += " Tm <";
            for (size_t g = l.from; g < l.to; ++g) {
                const G& one = glyphs[g];
                appendHex4(content_, one.glyph);
                if (f.used.find(one.glyph) == f.used.end())
                    f.used.emplace(one.glyph, std::make_pair(one.c, one.advance));
            }
            content_ += "> Tj\n";
        } else {
            // a face without TrueType outlines is drawn as its glyphs' outlines
            double pen = x;
            for (size_t g = l.from; g < l.to; ++g) {
                const QPainterPath path = f.raw.pathForGlyph(glyphs[g].glyph);
                for (int e = 0; e < path.elementCount(); ++e) {
                    const QPainterPath::Element el = path.elementAt(e);
                    appendNumber(content_, pen + el.x * k);
                    content_ += ' ';
                    appendNumber(content_, size_.height() - (baseline + el.y * k));
                    if (el.type == QPainterPath::MoveToElement)
                        content_ += " m\n";
                    else if (el.type == QPainterPath::LineToElement)
                        content_ += " l\n";
                    else if (el.type == QPainterPath::CurveToElement)
                        content_ += ' ';
                    else
                        content_ += (e + 1 < path.elementCount() && path.elementAt(e + 1).type == QPainterPath::CurveToDataElement)
                                        ? " "
                                        : " c\n";
                }
                if (!path.isEmpty())
                    content_ += "f\n";
                pen += glyphs[g].advance * k;
            }
        }
    }
    if (f.trueType)
        content_ += "ET\n";
    if (font.underline()) {
        for (size_t li = 0; li < lines.size(); ++li) {
            const Line& l = lines[li];
            if (l.to <= l.from)
                continue;
            const double x = lineLeft(l), baseline = top + li * pitch + f.ascent * k;
            appendRect(content_, QRectF(x, baseline + f.underline * k, l.width * k, f.thickness * k), size_.height());
            content_ += " f\n";
        }
    }
    if (!fits) {
        content_ += "Q\n";
        fill_ = savedFill;
        stroke_ = savedStroke;
        strokeWidth_ = savedWidth;
        textFont_ = savedFont;
        textSize_ = savedSize;
    }
}

void PdfDocument::writeFont(Font& f)
{
    if (!f.trueType)
        return;
    std::vector<quint32> used;
    used.reserve(f.used.size());
    for (const auto& u : f.used)
        used.push_back(u.first);
    const QByteArray program = subsetTrueType(f.raw, used);
    const double scale = 1000.0 / f.upem;

    // a subset's name: six capitals of its own, then the face's name without spaces
    QByteArray name;
    unsigned tag = unsigned(f.object) * 2654435761u;
    for (int i = 0; i < 6; ++i, tag /= 26)
        name += char('A' + tag % 26);
    name += '+';
    for (QChar c : f.raw.familyName() + QLatin1Char('-') + f.raw.styleName())
        if (c.isLetterOrNumber() && c.unicode() < 128)
            name += char(c.unicode());
        else if (c == QLatin1Char('-'))
            name += '-';

    const int cid = newObject(), descriptor = newObject(), file = newObject(), toUnicode = newObject();
    QByteArray b = "<< /Type /Font /Subtype /Type0 /BaseFont /" + name + " /Encoding /Identity-H /DescendantFonts [";
    appendInt(b, cid);
    b += " 0 R] /ToUnicode ";
    appendInt(b, toUnicode);
    b += " 0 R >>\nendobj\n";
    beginObject(f.object);
    write(b);

    b = "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
        " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor ";
    appendInt(b, descriptor);
    b += " 0 R /CIDToGIDMap /Identity /W [";
    for (const auto& u : f.used) {
        b += ' ';
        appendInt(b, u.first);
        b += " [";
        appendNumber(b, u.second.second * scale);
        b += ']';
    }
    b += "] >>\nendobj\n";
    beginObject(cid);
    write(b);

    const QByteArray head = f.raw.fontTable("head");
    auto headValue = [&](int at) { return head.size() >= at + 2 ? double(qint16(be16(head, at))) * scale : 0.0; };
    b = "<< /Type /FontDescriptor /FontName /" + name + " /Flags 4 /FontBBox [";
    appendNumber(b, headValue(36));
    b += ' ';
    appendNumber(b, headValue(38));
    b += ' ';
    appendNumber(b, headValue(40));
    b += ' ';
    appendNumber(b, headValue(42));
    b += "] /ItalicAngle ";
    b += f.raw.style() == QFont::StyleNormal ? "0" : "-12";
    b += " /Ascent ";
    appendNumber(b, f.ascent * scale);
    b += " /Descent ";
    appendNumber(b, -f.descent * scale);
    b += " /CapHeight ";
    appendNumber(b, f.ascent * scale);
    b += " /StemV 80 /FontFile2 ";
    appendInt(b, file);
    b += " 0 R >>\nendobj\n";
    beginObject(descriptor);
    write(b);

    QByteArray lengths = "/Length1 ";
    appendInt(lengths, program.size());
    writeStream(file, lengths, program, true);

    QByteArray cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    std::vector<std::pair<quint32, char32_t>> pairs;
    for (const auto& u : f.used)
        pairs.emplace_back(u.first, u.second.first);
    for (size_t i = 0; i < pairs.size(); i += 100) {
        const size_t to = std::min(pairs.size(), i + 100);
        appendInt(cmap, qlonglong(to - i));
        cmap += " beginbfchar\n";
        for (size_t j = i; j < to; ++j) {
            cmap += '<';
            appendHex4(cmap, pairs[j].first);
            cmap += "> <";
            const char32_t c = pairs[j].second;
            if (QChar::requiresSurrogates(c)) {
                appendHex4(cmap, QChar::highSurrogate(c));
                appendHex4(cmap, QChar::lowSurrogate(c));
            } else {
                appendHex4(cmap, unsigned(c));
            }
            cmap += ">\n";
        }
        cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    writeStream(toUnicode, QByteArray(), cmap, true);
}

bool PdfDocument::finish()
{
    if (finished_)
        return !failed_;
    finished_ = true;
    if (!file_.isOpen())
        return false;
    endPage();
    for (auto& f : fonts_)
        writeFont(*f);

    QByteArray b = "<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";
    beginObject(1);
    write(b);

    b = "<< /Type /Pages /Count ";
    appendInt(b, qlonglong(pageObjects_.size()));
    b += " /Kids [";
    for (size_t i = 0; i < pageObjects_.size(); ++i) {
        b += (i % 16) ? " " : "\n";
        appendInt(b, pageObjects_[i]);
        b += " 0 R";
    }
    b += "] >>\nendobj\n";
    beginObject(2);
    write(b);

    b = "<< /Producer " + infoString(creator_) + " /Creator " + infoString(creator_);
    if (!title_.isEmpty())
        b += " /Title " + infoString(title_);
    b += " /CreationDate (D:" + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() +
         ") >>\nendobj\n";
    beginObject(3);
    write(b);

    const qint64 xref = pos_;
    b = "xref\n0 ";
    appendInt(b, qlonglong(offsets_.size()));
    b += "\n0000000000 65535 f \n";
    for (size_t i = 1; i < offsets_.size(); ++i) {
        char entry[24];
        std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(offsets_[i]));
        b.append(entry, 20);
    }
    b += "trailer\n<< /Size ";
    appendInt(b, qlonglong(offsets_.size()));
    b += " /Root 1 0 R /Info 3 0 R >>\nstartxref\n";
    appendInt(b, xref);
    b += "\n%%EOF\n";
    write(b);
    file_.close();
    if (file_.error() != QFileDevice::NoError)
        failed_ = true;
    return !failed_;
}

} // namespace report
