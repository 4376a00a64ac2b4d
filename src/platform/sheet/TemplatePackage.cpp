#include "sheet/TemplatePackage.h"
#include "sheet/Workbook.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <unzip.h>
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace sheet {

namespace {

constexpr qint64 kMaxPart = 200ll * 1024 * 1024;  // a hostile file cannot exhaust memory

struct UnzCloser {
    void operator()(void* z) const { unzClose(z); }
};
using UnzHandle = std::unique_ptr<void, UnzCloser>;

// The current member, inflated; false when it is damaged or too large.
bool readCurrent(unzFile z, QByteArray& out)
{
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(z, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK
        || info.uncompressed_size > quint64(kMaxPart) || unzOpenCurrentFile(z) != UNZ_OK)
        return false;
    out.resize(qsizetype(info.uncompressed_size));
    qsizetype got = 0;
    int n = 0;
    while (got < out.size() && (n = unzReadCurrentFile(z, out.data() + got, unsigned(out.size() - got))) > 0)
        got += n;
    const bool whole = unzCloseCurrentFile(z) == UNZ_OK;  // checks the CRC
    return n >= 0 && got == out.size() && whole;
}

bool readMember(unzFile z, const QString& name, QByteArray& out)
{
    return unzLocateFile(z, name.toUtf8().constData(), 0) == UNZ_OK && readCurrent(z, out);
}

struct DocFree {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using Doc = std::unique_ptr<xmlDoc, DocFree>;

Doc parseXml(const QByteArray& data)
{
    // no network, no entity expansion: the parts are outside input
    return Doc(xmlReadMemory(data.constData(), int(data.size()), "part.xml", nullptr,
                             XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
}

// The document as UTF-8 text.
QByteArray serialize(xmlDoc* doc)
{
    xmlChar* buf = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(doc, &buf, &size, "UTF-8");
    QByteArray out(reinterpret_cast<const char*>(buf), size);
    xmlFree(buf);
    return out;
}

bool named(const xmlNode* n, const char* name)
{
    return n && n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, BAD_CAST name) == 0;
}

xmlNode* child(xmlNode* parent, const char* name)
{
    for (xmlNode* n = parent ? parent->children : nullptr; n; n = n->next)
        if (named(n, name))
            return n;
    return nullptr;
}

QString prop(const xmlNode* n, const char* name)
{
    xmlChar* v = xmlGetProp(n, BAD_CAST name);
    const QString s = v ? QString::fromUtf8(reinterpret_cast<const char*>(v)) : QString();
    xmlFree(v);
    return s;
}

void setProp(xmlNode* n, const char* name, const QString& value)
{
    xmlSetProp(n, BAD_CAST name, BAD_CAST value.toUtf8().constData());
}

QString content(const xmlNode* n)
{
    xmlChar* v = xmlNodeGetContent(n);
    const QString s = v ? QString::fromUtf8(reinterpret_cast<const char*>(v)) : QString();
    xmlFree(v);
    return s;
}

// The text of an <si> or <is>: its <t> runs, phonetic runs left out.
QString runText(xmlNode* n)
{
    QString out;
    for (xmlNode* k = n->children; k; k = k->next) {
        if (named(k, "t"))
            out += content(k);
        else if (named(k, "r"))
            out += runText(k);
    }
    return out;
}

void freeChildren(xmlNode* n)
{
    for (xmlNode* k = n->children; k;) {
        xmlNode* next = k->next;
        xmlUnlinkNode(k);
        xmlFreeNode(k);
        k = next;
    }
}

// Characters XML 1.0 cannot carry are left out of a cell's text.
QString xmlSafe(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (QChar c : s)
        if (c.unicode() >= 0x20 || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            if (c.unicode() != 0xFFFE && c.unicode() != 0xFFFF)
                out += c;
    return out;
}

QString cellNumberText(double v)
{
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

// Where the template's rows went.
class RowMap {
public:
    explicit RowMap(const TemplatePackage::SheetFill& f) : shift_(f.shiftAfter)
    {
        for (const auto& p : f.rows)
            outs_[p.templateRow].push_back(p.outputRow);
        for (auto& [r, v] : outs_)
            std::sort(v.begin(), v.end());
    }
    void known(int row) { outs_.try_emplace(row); }  // a template row: no placement means dropped
    const std::vector<int>* outputs(int row) const
    {
        const auto it = outs_.find(row);
        return it == outs_.end() || it->second.empty() ? nullptr : &it->second;
    }
    // The first (or last) output row of a template row; a dropped row gives the position it would
    // have had, so a range made only of dropped rows ends before it begins.
    int position(int row, bool last) const
    {
        if (const auto* o = outputs(row))
            return last ? o->back() : o->front();
        return row + shiftAt(row, last);
    }
    size_t copies(int row) const
    {
        const auto* o = outputs(row);
        return o ? o->size() : 0;
    }
    int copy(int row, size_t k) const { return outputs(row)->at(k); }

private:
    int shiftAt(int row, bool inclusive) const
    {
        auto it = inclusive ? shift_.upper_bound(row) : shift_.lower_bound(row);
        if (it == shift_.begin())
            return 0;
        return std::prev(it)->second;
    }
    std::map<int, std::vector<int>> outs_;
    const std::map<int, int>& shift_;
};

struct RangeRef {
    int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
};

bool parseRange(const QString& text, RangeRef& r)
{
    const int colon = int(text.indexOf(QLatin1Char(':')));
    const QString a = colon < 0 ? text : text.left(colon), b = colon < 0 ? text : text.mid(colon + 1);
    return TemplatePackage::parseCell(a, r.c1, r.r1) && TemplatePackage::parseCell(b, r.c2, r.r2);
}

QString rangeText(const RangeRef& r)
{
    const QString a = TemplatePackage::columnLetters(r.c1) + QString::number(r.r1);
    const QString b = TemplatePackage::columnLetters(r.c2) + QString::number(r.r2);
    return a == b ? a : a + QLatin1Char(':') + b;
}

// A range over rows of one repeated block is repeated with it; any other range stretches from the
// first output of its first row to the last output of its last row.
std::vector<RangeRef> mapRange(const RowMap& m, const RangeRef& r, bool repeat)
{
    std::vector<RangeRef> out;
    const size_t n1 = m.copies(r.r1), n2 = m.copies(r.r2);
    if (repeat && n1 > 1 && n1 == n2) {
        for (size_t k = 0; k < n1; ++k)
            if (m.copy(r.r1, k) <= m.copy(r.r2, k))
                out.push_back({r.c1, m.copy(r.r1, k), r.c2, m.copy(r.r2, k)});
        return out;
    }
    RangeRef x{r.c1, m.position(r.r1, false), r.c2, m.position(r.r2, true)};
    if (x.r1 <= x.r2)
        out.push_back(x);
    return out;
}

// A space-separated list of ranges; untouched items that are not cell ranges (whole columns).
QString mapSqref(const RowMap& m, const QString& sqref)
{
    QStringList out;
    for (const QString& item : sqref.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        RangeRef r;
        if (!parseRange(item, r)) {
            out << item;
            continue;
        }
        for (const RangeRef& x : mapRange(m, r, false))
            out << rangeText(x);
    }
    return out.join(QLatin1Char(' '));
}

// Cell references of a formula moved with their rows: a reference to a row repeated as often as the
// formula's own row follows the same copy; a range over other rows stretches over their outputs.
// Texts in quotes and references to other sheets are left alone.
QString shiftFormula(const QString& f, const RowMap& m, int ownRow, size_t ownCopy)
{
    static const QRegularExpression ref(
        QStringLiteral("(?<![A-Za-z0-9_.!$'\"])(\\$?)([A-Z]{1,3})(\\$?)([0-9]{1,7})(?::(\\$?)([A-Z]{1,3})(\\$?)([0-9]{1,7}))?(?![A-Za-z0-9_(!])"));
    const size_t ownCopies = m.copies(ownRow);
    auto rowOf = [&](int row, bool last) {
        if (ownCopies > 1 && m.copies(row) == ownCopies)
            return m.copy(row, ownCopy);
        return m.position(row, last);
    };
    QString out;
    int last = 0;
    bool quoted = false;
    for (auto it = ref.globalMatch(f); it.hasNext();) {
        const QRegularExpressionMatch x = it.next();
        // quotes between the last match and this one
        for (int i = last; i < x.capturedStart(); ++i)
            if (f[i] == QLatin1Char('"'))
                quoted = !quoted;
        out += f.mid(last, x.capturedStart() - last);
        last = int(x.capturedEnd());
        if (quoted) {
            out += x.captured(0);
            continue;
        }
        const int r1 = x.captured(4).toInt();
        QString t = x.captured(1) + x.captured(2) + x.captured(3);
        if (x.captured(6).isEmpty()) {
            out += t + QString::number(rowOf(r1, false));
            continue;
        }
        const int r2 = x.captured(8).toInt();
        int a = rowOf(r1, false), b = rowOf(r2, true);
        if (b < a)
            b = a;
        out += t + QString::number(a) + QLatin1Char(':') + x.captured(5) + x.captured(6) + x.captured(7) + QString::number(b);
    }
    out += f.mid(last);
    return out;
}

const QRegularExpression& cellReference()
{
    static const QRegularExpression re(QStringLiteral("(?<![A-Za-z0-9_.!$'\"])(\\$?)([A-Z]{1,3})(\\$?)([0-9]{1,7})(?![A-Za-z0-9_(!])"));
    return re;
}

// A shared formula's text as it reads in a cell `columns` and `rows` away from the one holding it:
// references not anchored with "$" move by as much.
QString translateFormula(const QString& f, int columns, int rows)
{
    QString out;
    int last = 0;
    bool quoted = false;
    for (auto it = cellReference().globalMatch(f); it.hasNext();) {
        const QRegularExpressionMatch x = it.next();
        for (int i = last; i < x.capturedStart(); ++i)
            if (f[i] == QLatin1Char('"'))
                quoted = !quoted;
        out += f.mid(last, x.capturedStart() - last);
        last = int(x.capturedEnd());
        int column = 0, row = 0;
        if (quoted || !TemplatePackage::parseCell(x.captured(2) + x.captured(4), column, row)) {
            out += x.captured(0);
            continue;
        }
        if (x.captured(1).isEmpty())
            column += columns;
        if (x.captured(3).isEmpty())
            row += rows;
        out += x.captured(1) + TemplatePackage::columnLetters(std::max(1, column)) + x.captured(3) + QString::number(std::max(1, row));
    }
    out += f.mid(last);
    return out;
}

// Shared formulas written out in full in every cell that uses them, so rows can be copied and moved
// one by one.
void unshareFormulas(const std::map<int, xmlNode*>& rows)
{
    struct Master {
        QString text;
        int column = 0, row = 0;
    };
    std::map<QString, Master> masters;
    std::vector<std::tuple<xmlNode*, int, int>> users;
    for (const auto& [number, row] : rows) {
        int column = 0;
        for (xmlNode* c = row->children; c; c = c->next) {
            if (!named(c, "c"))
                continue;
            int col = 0, r = 0;
            column = TemplatePackage::parseCell(prop(c, "r"), col, r) ? col : column + 1;
            xmlNode* f = child(c, "f");
            if (!f || prop(f, "t") != QLatin1String("shared"))
                continue;
            const QString text = content(f);
            if (!text.isEmpty())
                masters[prop(f, "si")] = {text, column, number};
            users.emplace_back(f, column, number);
        }
    }
    for (const auto& [f, column, row] : users) {
        const auto m = masters.find(prop(f, "si"));
        const QString text = m == masters.end() ? QString() : translateFormula(m->second.text, column - m->second.column, row - m->second.row);
        for (const char* a : {"t", "si", "ref"})
            xmlUnsetProp(f, BAD_CAST a);
        xmlNodeSetContent(f, nullptr);
        xmlNodeAddContent(f, BAD_CAST text.toUtf8().constData());
    }
}

void setCellValue(xmlNode* c, const QVariant& v, bool date1904)
{
    freeChildren(c);
    xmlUnsetProp(c, BAD_CAST "t");
    if (!v.isValid() || v.isNull())
        return;
    auto value = [&](const QString& text) { xmlNewTextChild(c, c->ns, BAD_CAST "v", BAD_CAST text.toUtf8().constData()); };
    const QDate base = date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
        const double d = v.toDouble();
        if (std::isfinite(d))
            value(cellNumberText(d));
        return;
    }
    case QMetaType::QDate:
        if (v.toDate().isValid())
            value(QString::number(base.daysTo(v.toDate())));
        return;
    case QMetaType::QDateTime: {
        const QDateTime t = v.toDateTime();
        if (t.isValid())
            value(cellNumberText(double(base.daysTo(t.date())) + t.time().msecsSinceStartOfDay() / 86400000.0));
        return;
    }
    case QMetaType::Bool:
        setProp(c, "t", QStringLiteral("b"));
        value(v.toBool() ? QStringLiteral("1") : QStringLiteral("0"));
        return;
    default: {
        const QString text = xmlSafe(v.toString());
        if (text.isEmpty())
            return;
        setProp(c, "t", QStringLiteral("inlineStr"));
        xmlNode* is = xmlNewChild(c, c->ns, BAD_CAST "is", nullptr);
        xmlNode* t = xmlNewTextChild(is, c->ns, BAD_CAST "t", BAD_CAST text.toUtf8().constData());
        xmlNodeSetSpacePreserve(t, 1);
        return;
    }
    }
}

// A copied row declares again the namespaces it uses (with made-up prefixes): point its elements
// and attributes back at the worksheet's own declarations and drop the copies.
xmlNs* declaredAtRoot(xmlNode* root, const xmlNs* ns)
{
    for (xmlNs* d = root->nsDef; d; d = d->next)
        if (xmlStrEqual(d->href, ns->href) && xmlStrEqual(d->prefix, ns->prefix))
            return d;
    for (xmlNs* d = root->nsDef; d; d = d->next)
        if (xmlStrEqual(d->href, ns->href))
            return d;
    return nullptr;
}

void pointAtRoot(xmlNode* n, xmlNode* root)
{
    if (n->type != XML_ELEMENT_NODE)
        return;
    if (n->ns)
        if (xmlNs* d = declaredAtRoot(root, n->ns))
            n->ns = d;
    for (xmlAttr* a = n->properties; a; a = a->next)
        if (a->ns)
            if (xmlNs* d = declaredAtRoot(root, a->ns))
                a->ns = d;
    for (xmlNode* k = n->children; k; k = k->next)
        pointAtRoot(k, root);
}

void dropRedeclared(xmlNode* row, xmlNode* root)
{
    pointAtRoot(row, root);
    xmlNs** link = &row->nsDef;
    while (xmlNs* d = *link) {
        if (declaredAtRoot(root, d)) {
            *link = d->next;
            d->next = nullptr;
            xmlFreeNs(d);
        } else {
            link = &d->next;
        }
    }
}

struct Bounds {
    int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
    void add(int c, int r)
    {
        if (c1 == 0 || c < c1) c1 = c;
        if (r1 == 0 || r < r1) r1 = r;
        c2 = std::max(c2, c);
        r2 = std::max(r2, r);
    }
};

// The worksheet rebuilt from the placements; `formulas` tells whether a formula was changed.
QByteArray rewriteSheet(const QByteArray& xml, const TemplatePackage::SheetFill& fill, bool date1904, bool& formulas)
{
    Doc doc = parseXml(xml);
    xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    xmlNode* data = child(root, "sheetData");
    if (!data)
        throw std::runtime_error("la hoja de la plantilla no tiene datos");
    RowMap map(fill);

    // the template's rows, taken out of the sheet
    std::map<int, xmlNode*> templ;
    int previous = 0;
    for (xmlNode* n = data->children; n;) {
        xmlNode* next = n->next;
        xmlUnlinkNode(n);
        if (named(n, "row")) {
            const QString r = prop(n, "r");
            previous = r.isEmpty() ? previous + 1 : r.toInt();
            if (!templ.emplace(previous, n).second)
                xmlFreeNode(n);
            else
                map.known(previous);
        } else {
            xmlFreeNode(n);
        }
        n = next;
    }

    unshareFormulas(templ);

    std::vector<const TemplatePackage::Placement*> order;
    for (const auto& p : fill.rows)
        order.push_back(&p);
    std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->outputRow < b->outputRow; });
    std::map<int, size_t> copyIndex;
    Bounds used;
    int lastOut = 0;
    for (const TemplatePackage::Placement* p : order) {
        const auto t = templ.find(p->templateRow);
        if (t == templ.end() || p->outputRow <= lastOut)
            continue;  // rows must rise; a template row that does not exist has nothing to copy
        lastOut = p->outputRow;
        const size_t k = copyIndex[p->templateRow]++;
        xmlNode* row = xmlDocCopyNode(t->second, doc.get(), 1);
        setProp(row, "r", QString::number(p->outputRow));
        int column = 0;
        for (xmlNode* c = row->children; c; c = c->next) {
            if (!named(c, "c"))
                continue;
            int col = 0, r = 0;
            column = TemplatePackage::parseCell(prop(c, "r"), col, r) ? col : column + 1;
            setProp(c, "r", TemplatePackage::columnLetters(column) + QString::number(p->outputRow));
            used.add(column, p->outputRow);
            const auto v = p->values.find(column);
            if (v != p->values.end()) {
                setCellValue(c, v->second, date1904);
                continue;
            }
            if (xmlNode* f = child(c, "f")) {
                const QString before = content(f);
                const QString after = before.isEmpty() ? before : shiftFormula(before, map, p->templateRow, k);
                if (xmlNode* cached = child(c, "v"); cached && after != before) {
                    xmlUnlinkNode(cached);
                    xmlFreeNode(cached);
                }
                if (after != before) {
                    xmlNodeSetContent(f, nullptr);
                    xmlNodeAddContent(f, BAD_CAST after.toUtf8().constData());
                    formulas = true;
                }
                // an array formula's range moves with its row
                if (const QString ref = prop(f, "ref"); !ref.isEmpty())
                    setProp(f, "ref", mapSqref(map, ref));
            }
        }
        dropRedeclared(row, root);
        xmlAddChild(data, row);
    }
    for (auto& [r, n] : templ)
        xmlFreeNode(n);

    // the rows in use now, over the template's columns (merged cells past the last written one count)
    if (xmlNode* dim = child(root, "dimension"); dim && used.r2 > 0) {
        RangeRef before;
        if (parseRange(prop(dim, "ref"), before)) {
            used.add(before.c1, used.r1);
            used.add(before.c2, used.r1);
        }
        setProp(dim, "ref", rangeText({used.c1, used.r1, used.c2, used.r2}));
    }

    if (xmlNode* merges = child(root, "mergeCells")) {
        std::vector<RangeRef> all;
        for (xmlNode* n = merges->children; n;) {
            xmlNode* next = n->next;
            RangeRef r;
            if (named(n, "mergeCell") && parseRange(prop(n, "ref"), r))
                for (const RangeRef& x : mapRange(map, r, true))
                    all.push_back(x);
            xmlUnlinkNode(n);
            xmlFreeNode(n);
            n = next;
        }
        for (const RangeRef& x : all) {
            xmlNode* m = xmlNewChild(merges, merges->ns, BAD_CAST "mergeCell", nullptr);
            setProp(m, "ref", rangeText(x));
        }
        if (all.empty()) {
            xmlUnlinkNode(merges);
            xmlFreeNode(merges);
        } else {
            setProp(merges, "count", QString::number(all.size()));
        }
    }

    // ranges elsewhere in the sheet follow their rows
    auto moveAll = [&](const char* group, const char* item, const char* attribute) {
        xmlNode* g = group ? child(root, group) : root;
        if (!g)
            return;
        for (xmlNode* n = g->children; n;) {
            xmlNode* next = n->next;
            if (named(n, item)) {
                const QString v = mapSqref(map, prop(n, attribute));
                if (v.isEmpty()) {
                    xmlUnlinkNode(n);
                    xmlFreeNode(n);
                } else {
                    setProp(n, attribute, v);
                }
            }
            n = next;
        }
    };
    moveAll(nullptr, "conditionalFormatting", "sqref");
    moveAll(nullptr, "autoFilter", "ref");
    moveAll("dataValidations", "dataValidation", "sqref");
    moveAll("hyperlinks", "hyperlink", "ref");
    if (xmlNode* breaks = child(root, "rowBreaks"))
        for (xmlNode* b = breaks->children; b; b = b->next)
            if (named(b, "brk") && !prop(b, "id").isEmpty())
                setProp(b, "id", QString::number(map.position(prop(b, "id").toInt(), true)));

    return serialize(doc.get());
}

// The calculation chain lists formula cells by position: it goes, with its mentions, once rows
// move; the workbook recalculates on opening when formulas changed.
QByteArray withoutCalcChain(const QByteArray& xml, const char* element, const char* attribute, const char* endsWith)
{
    Doc doc = parseXml(xml);
    xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!root)
        return xml;
    bool changed = false;
    for (xmlNode* n = root->children; n;) {
        xmlNode* next = n->next;
        if (named(n, element) && prop(n, attribute).endsWith(QLatin1String(endsWith))) {
            xmlUnlinkNode(n);
            xmlFreeNode(n);
            changed = true;
        }
        n = next;
    }
    if (!changed)
        return xml;
    return serialize(doc.get());
}

// Ranges of the filled sheets named in the workbook (print areas, titles, names) follow their rows;
// the workbook recalculates on opening when formulas changed.
QString moveSheetRanges(const QString& text, const QStringList& names, const std::vector<const RowMap*>& maps)
{
    static const QRegularExpression re(QStringLiteral(
        "('(?:[^']|'')+'|[A-Za-z0-9_.]+)!(\\$?)([A-Z]{1,3})(\\$?)([0-9]{1,7})(?::(\\$?)([A-Z]{1,3})(\\$?)([0-9]{1,7}))?"));
    QString out;
    int last = 0;
    for (auto it = re.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch x = it.next();
        out += text.mid(last, x.capturedStart() - last);
        last = int(x.capturedEnd());
        QString sheetName = x.captured(1);
        if (sheetName.startsWith(QLatin1Char('\'')))
            sheetName = sheetName.mid(1, sheetName.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
        const qsizetype k = names.indexOf(sheetName);
        const RowMap* m = k >= 0 && size_t(k) < maps.size() ? maps[size_t(k)] : nullptr;
        if (!m) {
            out += x.captured(0);
            continue;
        }
        const int r1 = m->position(x.captured(5).toInt(), false);
        out += x.captured(1) + QLatin1Char('!') + x.captured(2) + x.captured(3) + x.captured(4) + QString::number(r1);
        if (!x.captured(7).isEmpty())
            out += QLatin1Char(':') + x.captured(6) + x.captured(7) + x.captured(8)
                + QString::number(std::max(r1, m->position(x.captured(9).toInt(), true)));
    }
    out += text.mid(last);
    return out;
}

QByteArray adjustWorkbook(const QByteArray& xml, bool recalculate, const QStringList& names, const std::vector<const RowMap*>& maps)
{
    Doc doc = parseXml(xml);
    xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!root)
        return xml;
    bool changed = false;
    if (xmlNode* calc = child(root, "calcPr"); calc && recalculate) {
        setProp(calc, "fullCalcOnLoad", QStringLiteral("1"));
        changed = true;
    }
    if (xmlNode* defined = child(root, "definedNames"))
        for (xmlNode* n = defined->children; n; n = n->next) {
            if (!named(n, "definedName"))
                continue;
            const QString before = content(n), after = moveSheetRanges(before, names, maps);
            if (after != before) {
                xmlNodeSetContent(n, nullptr);
                xmlNodeAddContent(n, BAD_CAST after.toUtf8().constData());
                changed = true;
            }
        }
    if (!changed)
        return xml;
    return serialize(doc.get());
}

} // namespace

TemplatePackage::TemplatePackage() = default;
TemplatePackage::~TemplatePackage() = default;

QString TemplatePackage::columnLetters(int n)
{
    QString t;
    while (n > 0) {
        t.prepend(QChar(QLatin1Char(char('A' + (n - 1) % 26))));
        n = (n - 1) / 26;
    }
    return t;
}

bool TemplatePackage::parseCell(const QString& text, int& column, int& row)
{
    static const QRegularExpression re(QStringLiteral("^\\$?([A-Za-z]{1,3})\\$?([0-9]{1,7})$"));
    const QRegularExpressionMatch m = re.match(text.trimmed());
    if (!m.hasMatch())
        return false;
    column = 0;
    for (QChar c : m.captured(1))
        column = column * 26 + (c.toUpper().toLatin1() - 'A' + 1);
    row = m.captured(2).toInt();
    return row > 0;
}

bool TemplatePackage::open(const QString& path)
{
    path_ = path;
    error_.clear();
    parts_.clear();
    names_.clear();
    rows_.clear();
    UnzHandle z(unzOpen64(QFile::encodeName(path).constData()));
    QByteArray book, rels, strings;
    if (!z || !readMember(z.get(), QStringLiteral("xl/workbook.xml"), book)
        || !readMember(z.get(), QStringLiteral("xl/_rels/workbook.xml.rels"), rels)) {
        error_ = QStringLiteral("El archivo %1 no es un libro .xlsx").arg(path);
        return false;
    }
    QHash<QString, QString> targets;
    for (QXmlStreamReader x(rels); !x.atEnd();)
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("Relationship"))
            targets.insert(x.attributes().value(QLatin1String("Id")).toString(), x.attributes().value(QLatin1String("Target")).toString());
    for (QXmlStreamReader x(book); !x.atEnd();) {
        if (x.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (x.name() == QLatin1String("workbookPr")) {
            const auto v = x.attributes().value(QLatin1String("date1904"));
            date1904_ = v == QLatin1String("1") || v == QLatin1String("true");
        }
        if (x.name() != QLatin1String("sheet"))
            continue;
        QString rid;
        for (const QXmlStreamAttribute& a : x.attributes())
            if (a.name() == QLatin1String("id"))
                rid = a.value().toString();
        QString target = targets.value(rid);
        target = target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
        parts_ << target;
        names_ << x.attributes().value(QLatin1String("name")).toString();
    }
    QStringList shared;
    if (readMember(z.get(), QStringLiteral("xl/sharedStrings.xml"), strings)) {
        Doc d = parseXml(strings);
        for (xmlNode* si = d ? xmlDocGetRootElement(d.get())->children : nullptr; si; si = si->next)
            if (named(si, "si"))
                shared << runText(si);
    }
    for (const QString& part : std::as_const(parts_)) {
        QByteArray xml;
        if (!readMember(z.get(), part, xml)) {
            error_ = QStringLiteral("No se pudo leer la hoja %1 de %2").arg(part, path);
            return false;
        }
        Doc d = parseXml(xml);
        xmlNode* data = d ? child(xmlDocGetRootElement(d.get()), "sheetData") : nullptr;
        std::vector<Row> rows;
        int previous = 0;
        for (xmlNode* r = data ? data->children : nullptr; r; r = r->next) {
            if (!named(r, "row"))
                continue;
            const QString num = prop(r, "r");
            Row row;
            row.number = previous = num.isEmpty() ? previous + 1 : num.toInt();
            int column = 0;
            for (xmlNode* c = r->children; c; c = c->next) {
                if (!named(c, "c"))
                    continue;
                int col = 0, rr = 0;
                column = parseCell(prop(c, "r"), col, rr) ? col : column + 1;
                const QString type = prop(c, "t");
                QVariant value;
                if (type == QLatin1String("inlineStr")) {
                    if (xmlNode* is = child(c, "is"))
                        value = runText(is);
                } else if (xmlNode* v = child(c, "v")) {
                    value = storedCellValue(type, content(v), shared);
                }
                row.cells.push_back({column, value});
            }
            rows.push_back(std::move(row));
        }
        rows_.push_back(std::move(rows));
    }
    return true;
}

void TemplatePackage::save(const QString& path, const std::vector<SheetFill>& fills) const
{
    UnzHandle in(unzOpen64(QFile::encodeName(path_).constData()));
    if (!in)
        throw std::runtime_error(QStringLiteral("No se pudo leer la plantilla %1").arg(path_).toStdString());
    QHash<QString, size_t> rewritten;
    for (size_t i = 0; i < fills.size() && i < size_t(parts_.size()); ++i)
        rewritten.insert(parts_[qsizetype(i)], i);

    // the rewritten worksheets first: the workbook part depends on whether formulas moved
    QHash<QString, QByteArray> replaced;
    bool formulas = false;
    for (auto it = rewritten.cbegin(); it != rewritten.cend(); ++it) {
        QByteArray xml;
        if (!readMember(in.get(), it.key(), xml))
            throw std::runtime_error(QStringLiteral("No se pudo leer la hoja %1 de la plantilla").arg(it.key()).toStdString());
        replaced.insert(it.key(), rewriteSheet(xml, fills[it.value()], date1904_, formulas));
    }
    std::vector<RowMap> maps;
    std::vector<const RowMap*> mapPointers;
    maps.reserve(fills.size());
    for (size_t i = 0; i < fills.size() && i < rows_.size(); ++i) {
        maps.emplace_back(fills[i]);
        for (const Row& r : rows_[i])
            maps.back().known(r.number);
    }
    for (const RowMap& m : maps)
        mapPointers.push_back(&m);
    const bool dropChain = !rewritten.isEmpty();
    for (const char* name : {"[Content_Types].xml", "xl/_rels/workbook.xml.rels", "xl/workbook.xml"}) {
        QByteArray xml;
        if (!dropChain || !readMember(in.get(), QLatin1String(name), xml))
            continue;
        const QString n = QLatin1String(name);
        if (n.startsWith(QLatin1Char('[')))
            xml = withoutCalcChain(xml, "Override", "PartName", "/calcChain.xml");
        else if (n.endsWith(QLatin1String(".rels")))
            xml = withoutCalcChain(xml, "Relationship", "Type", "/calcChain");
        else
            xml = adjustWorkbook(xml, formulas, names_, mapPointers);
        replaced.insert(n, xml);
    }

    const QString temporary = path + QStringLiteral(".tmp");
    zipFile out = zipOpen64(QFile::encodeName(temporary).constData(), APPEND_STATUS_CREATE);
    if (!out)
        throw std::runtime_error(QStringLiteral("No se pudo crear %1").arg(path).toStdString());
    auto fail = [&](const QString& why) {
        zipClose(out, nullptr);
        QFile::remove(temporary);
        throw std::runtime_error(why.toStdString());
    };
    std::vector<char> name(65536);
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (int rc = unzGoToFirstFile(in.get()); rc == UNZ_OK; rc = unzGoToNextFile(in.get())) {
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(in.get(), &info, name.data(), uLong(name.size()), nullptr, 0, nullptr, 0) != UNZ_OK)
            fail(QStringLiteral("La plantilla %1 está dañada").arg(path_));
        const QString entry = QString::fromUtf8(name.data());
        if (dropChain && entry == QLatin1String("xl/calcChain.xml"))
            continue;
        zip_fileinfo zi{};
        zi.dosDate = info.dosDate;
        zi.internal_fa = info.internal_fa;
        zi.external_fa = info.external_fa;
        const auto r = replaced.constFind(entry);
        if (r != replaced.cend()) {
            if (zipOpenNewFileInZip64(out, name.data(), &zi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0) != ZIP_OK
                || zipWriteInFileInZip(out, r->constData(), unsigned(r->size())) != ZIP_OK || zipCloseFileInZip(out) != ZIP_OK)
                fail(QStringLiteral("No se pudo escribir %1").arg(path));
            continue;
        }
        // every other part is copied as stored, compressed bytes and all
        int method = 0, level = 0;
        if (unzOpenCurrentFile2(in.get(), &method, &level, 1) != UNZ_OK)
            fail(QStringLiteral("La plantilla %1 está dañada").arg(path_));
        const int large = info.uncompressed_size >= 0xffffffffu ? 1 : 0;
        if (zipOpenNewFileInZip2_64(out, name.data(), &zi, nullptr, 0, nullptr, 0, nullptr, method, level, 1, large) != ZIP_OK) {
            unzCloseCurrentFile(in.get());
            fail(QStringLiteral("No se pudo escribir %1").arg(path));
        }
        int n = 0;
        while ((n = unzReadCurrentFile(in.get(), buffer.data(), unsigned(buffer.size()))) > 0)
            if (zipWriteInFileInZip(out, buffer.constData(), unsigned(n)) != ZIP_OK)
                break;
        unzCloseCurrentFile(in.get());
        if (n != 0 || zipCloseFileInZipRaw64(out, info.uncompressed_size, info.crc) != ZIP_OK)
            fail(QStringLiteral("No se pudo copiar %1 de la plantilla").arg(entry));
    }
    if (zipClose(out, nullptr) != ZIP_OK) {
        QFile::remove(temporary);
        throw std::runtime_error(QStringLiteral("No se pudo escribir %1").arg(path).toStdString());
    }
    QFile::remove(path);
    if (!QFile::rename(temporary, path)) {
        QFile::remove(temporary);
        throw std::runtime_error(QStringLiteral("No se pudo escribir %1").arg(path).toStdString());
    }
}

} // namespace sheet
