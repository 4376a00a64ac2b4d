#include "report/Template.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace report {

namespace {

struct BandName {
    BandType type;
    const char* name;
};
const BandName kBandNames[] = {
    {BandType::ReportTitle, "ReportTitle"}, {BandType::PageHeader, "PageHeader"},
    {BandType::ColumnHeader, "ColumnHeader"}, {BandType::MasterData, "MasterData"},
    {BandType::DetailData, "DetailData"}, {BandType::GroupHeader, "GroupHeader"},
    {BandType::GroupFooter, "GroupFooter"}, {BandType::DataFooter, "DataFooter"},
    {BandType::PageFooter, "PageFooter"}, {BandType::Summary, "Summary"}, {BandType::Child, "Child"},
};

struct KindName {
    ObjectKind kind;
    const char* name;
};
const KindName kKindNames[] = {
    {ObjectKind::Text, "text"}, {ObjectKind::Line, "line"}, {ObjectKind::Rect, "rect"},
    {ObjectKind::Picture, "picture"}, {ObjectKind::Barcode, "barcode"}, {ObjectKind::QRCode, "qrcode"},
    {ObjectKind::Chart, "chart"},
};

struct PageSize {
    const char* name;
    double w, h;
};
const PageSize kPageSizes[] = {
    {"A4", 210, 297}, {"A5", 148, 210}, {"Letter", 215.9, 279.4}, {"Legal", 215.9, 355.6},
    {"Half-Letter", 139.7, 215.9},
};

constexpr int kMaxIncludeDepth = 8;

class Reader {
public:
    Reader(QString fileName, QString baseDir, int depth) : file_(std::move(fileName)), base_(std::move(baseDir)), depth_(depth) {}

    [[noreturn]] void fail(const QString& what) const
    {
        throw Error(QStringLiteral("Plantilla %1, línea %2: %3").arg(file_).arg(x_ ? x_->lineNumber() : 0).arg(what));
    }

    void read(const QByteArray& xml, Template& t)
    {
        QXmlStreamReader x(xml);
        x_ = &x;
        if (!x.readNextStartElement()) {
            throw Error(QStringLiteral("El archivo %1 no es una plantilla de reportes de este sistema").arg(file_));
        }
        if (x.name() != QLatin1String(kRootElement)) {
            throw Error(QStringLiteral("El archivo %1 no es una plantilla de reportes de este sistema "
                                       "(su elemento raíz es <%2>)")
                            .arg(file_, x.name().toString()));
        }
        const QString version = x.attributes().value(QLatin1String("version")).toString();
        if (!version.isEmpty() && version != QLatin1String("1"))
            fail(QStringLiteral("versión %1 del formato no soportada").arg(version));
        if (t.name.isEmpty())
            t.name = x.attributes().value(QLatin1String("name")).toString();
        while (x.readNextStartElement()) {
            if (x.name() == QLatin1String("page")) {
                readPage(t.page);
                x.skipCurrentElement();
            } else if (x.name() == QLatin1String("band")) {
                t.bands.push_back(readBand());
            } else if (x.name() == QLatin1String("variable")) {
                TemplateVariable v{attr("name"), checkedExpression(attr("value"))};
                if (v.name.isEmpty())
                    fail(QStringLiteral("variable sin nombre"));
                t.variables.push_back(v);
                x.skipCurrentElement();
            } else if (x.name() == QLatin1String("include")) {
                include(x.attributes().value(QLatin1String("file")).toString(), t);
                x.skipCurrentElement();
            } else {
                fail(QStringLiteral("elemento <%1> desconocido").arg(x.name().toString()));
            }
        }
        if (x.hasError())
            fail(x.errorString());
        x_ = nullptr;
    }

private:
    QString attr(const char* name) const { return x_->attributes().value(QLatin1String(name)).toString(); }
    bool has(const char* name) const { return x_->attributes().hasAttribute(QLatin1String(name)); }

    double number(const char* name, double def) const
    {
        if (!has(name))
            return def;
        bool ok = false;
        const double v = attr(name).toDouble(&ok);
        if (!ok)
            fail(QStringLiteral("el atributo %1 no es un número").arg(QLatin1String(name)));
        return v;
    }

    NumberAttr numberAttr(const char* name, double def) const
    {
        NumberAttr a;
        a.value = def;
        if (!has(name))
            return a;
        const QString v = attr(name).trimmed();
        if (v.startsWith(QLatin1Char('[')) && v.endsWith(QLatin1Char(']'))) {
            a.expression = v.mid(1, v.size() - 2);
            try {
                Expression::parse(a.expression);
            } catch (const Error& e) {
                fail(e.message());
            }
            return a;
        }
        a.value = number(name, def);
        return a;
    }

    bool flag(const char* name, bool def) const
    {
        if (!has(name))
            return def;
        const QString v = attr(name).toLower();
        if (v == QLatin1String("true") || v == QLatin1String("1") || v == QLatin1String("yes"))
            return true;
        if (v == QLatin1String("false") || v == QLatin1String("0") || v == QLatin1String("no"))
            return false;
        fail(QStringLiteral("el atributo %1 debe ser true o false").arg(QLatin1String(name)));
    }

    void readPage(PageSetup& p)
    {
        if (has("size")) {
            p.size = attr("size");
            bool known = false;
            for (const PageSize& s : kPageSizes) {
                if (p.size.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0) {
                    p.width = s.w;
                    p.height = s.h;
                    known = true;
                }
            }
            if (!known && p.size.compare(QLatin1String("custom"), Qt::CaseInsensitive) != 0)
                fail(QStringLiteral("tamaño de página %1 desconocido").arg(p.size));
        }
        p.width = number("width", p.width);
        p.height = number("height", p.height);
        if (has("orientation")) {
            const QString o = attr("orientation").toLower();
            if (o != QLatin1String("portrait") && o != QLatin1String("landscape"))
                fail(QStringLiteral("orientación %1 desconocida").arg(o));
            p.landscape = o == QLatin1String("landscape");
        }
        p.left = number("left", p.left);
        p.top = number("top", p.top);
        p.right = number("right", p.right);
        p.bottom = number("bottom", p.bottom);
        if (p.width <= 0 || p.height <= 0 || p.pageWidth() - p.left - p.right <= 0
            || p.pageHeight() - p.top - p.bottom <= 0)
            fail(QStringLiteral("la página no deja espacio para imprimir"));
    }

    Band readBand()
    {
        Band b;
        const QString type = attr("type");
        bool found = false;
        for (const BandName& n : kBandNames) {
            if (type == QLatin1String(n.name)) {
                b.type = n.type;
                found = true;
            }
        }
        if (!found)
            fail(QStringLiteral("tipo de banda %1 desconocido").arg(type));
        b.name = has("name") ? attr("name") : type;
        b.height = numberAttr("height", 0);
        b.visible = checkedExpression(attr("visible"));
        b.canGrow = flag("can-grow", false);
        b.canShrink = flag("can-shrink", false);
        b.newPageAfter = flag("new-page-after", false);
        b.keepTogether = flag("keep-together", false);
        b.dataset = attr("dataset");
        b.condition = checkedExpression(attr("condition"));
        b.child = attr("child");
        b.master = attr("master");
        b.rows = int(number("rows", 0));
        if (b.type == BandType::GroupHeader && b.condition.isEmpty())
            fail(QStringLiteral("la banda de grupo %1 no tiene condición").arg(b.name));
        while (x_->readNextStartElement())
            b.objects.push_back(readObject());
        return b;
    }

    QString checkedExpression(const QString& text) const
    {
        QString e = text.trimmed();
        if (e.startsWith(QLatin1Char('[')) && e.endsWith(QLatin1Char(']')))
            e = e.mid(1, e.size() - 2);
        try {
            Expression::parse(e);
        } catch (const Error& err) {
            fail(err.message());
        }
        return e;
    }

    ReportObject readObject()
    {
        ReportObject o;
        bool found = false;
        for (const KindName& k : kKindNames) {
            if (x_->name() == QLatin1String(k.name)) {
                o.kind = k.kind;
                found = true;
            }
        }
        if (!found)
            fail(QStringLiteral("objeto <%1> desconocido").arg(x_->name().toString()));
        o.name = attr("name");
        o.x = numberAttr("x", 0);
        o.y = numberAttr("y", 0);
        o.width = numberAttr("width", 0);
        o.height = numberAttr("height", 0);
        if (has("font"))
            o.fontFamily = attr("font");
        o.fontSize = number("size", o.fontSize);
        o.bold = flag("bold", false);
        o.italic = flag("italic", false);
        o.underline = flag("underline", false);
        Qt::Alignment h = Qt::AlignLeft, v = Qt::AlignTop;
        const QString align = attr("align").toLower();
        if (align == QLatin1String("center")) h = Qt::AlignHCenter;
        else if (align == QLatin1String("right")) h = Qt::AlignRight;
        else if (align == QLatin1String("justify")) h = Qt::AlignJustify;
        else if (!align.isEmpty() && align != QLatin1String("left"))
            fail(QStringLiteral("alineación %1 desconocida").arg(align));
        const QString valign = attr("valign").toLower();
        if (valign == QLatin1String("middle")) v = Qt::AlignVCenter;
        else if (valign == QLatin1String("bottom")) v = Qt::AlignBottom;
        else if (!valign.isEmpty() && valign != QLatin1String("top"))
            fail(QStringLiteral("alineación vertical %1 desconocida").arg(valign));
        o.align = h | v;
        for (const QString& side : attr("frame").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString s = side.trimmed().toLower();
            if (s == QLatin1String("all")) o.frame |= FrameAll;
            else if (s == QLatin1String("left")) o.frame |= FrameLeft;
            else if (s == QLatin1String("top")) o.frame |= FrameTop;
            else if (s == QLatin1String("right")) o.frame |= FrameRight;
            else if (s == QLatin1String("bottom")) o.frame |= FrameBottom;
            else fail(QStringLiteral("borde %1 desconocido").arg(s));
        }
        o.frameWidth = number("frame-width", o.frameWidth);
        if (has("color")) o.color = QColor(attr("color"));
        if (has("fill")) o.fill = QColor(attr("fill"));
        if ((has("color") && !o.color.isValid()) || (has("fill") && !o.fill.isValid()))
            fail(QStringLiteral("color no válido"));
        o.wordWrap = flag("wrap", true);
        o.canGrow = flag("can-grow", false);
        o.displayFormat = attr("format");
        o.visible = checkedExpression(attr("visible"));
        if (has("source")) {
            o.source = attr("source").toLower();
            if (o.source != QLatin1String("file") && o.source != QLatin1String("field") && o.source != QLatin1String("variable"))
                fail(QStringLiteral("origen de imagen %1 desconocido").arg(o.source));
        }
        if (has("symbology")) {
            o.symbology = attr("symbology").toLower();
            if (o.symbology != QLatin1String("code128") && o.symbology != QLatin1String("ean13")
                && o.symbology != QLatin1String("gs1-128"))
                fail(QStringLiteral("código de barras %1 desconocido").arg(o.symbology));
        }
        o.showText = flag("show-text", true);
        o.label = attr("label");
        o.chartBand = attr("band");
        o.text = x_->readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        try {
            TextTemplate::parse(o.text);
            TextTemplate::parse(o.label);
        } catch (const Error& e) {
            fail(e.message());
        }
        return o;
    }

    void include(const QString& name, Template& t)
    {
        // includes name a file in the template's own folder, nothing else
        if (name.isEmpty() || QFileInfo(name).fileName() != name || name == QLatin1String("..")
            || name.contains(QLatin1Char('\\')))
            fail(QStringLiteral("inclusión no válida \"%1\": debe ser un archivo de la misma carpeta").arg(name));
        if (depth_ >= kMaxIncludeDepth)
            fail(QStringLiteral("demasiadas inclusiones anidadas en %1").arg(name));
        const QString path = QDir(base_).filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            fail(QStringLiteral("no se encuentra el archivo incluido %1").arg(name));
        Template inner;
        inner.page = t.page;
        Reader r(name, base_, depth_ + 1);
        r.read(f.readAll(), inner);
        for (Band& b : inner.bands)
            t.bands.push_back(std::move(b));
        for (TemplateVariable& v : inner.variables)
            t.variables.push_back(std::move(v));
    }

    QString file_;
    QString base_;
    int depth_;
    QXmlStreamReader* x_ = nullptr;
};

} // namespace

QString bandTypeName(BandType t)
{
    for (const BandName& n : kBandNames)
        if (n.type == t)
            return QLatin1String(n.name);
    return QString();
}

const Band* Template::band(const QString& name) const
{
    for (const Band& b : bands)
        if (b.name == name)
            return &b;
    return nullptr;
}

Template parseTemplate(const QByteArray& xml, const QString& baseDir, const QString& fileName)
{
    Template t;
    Reader r(fileName.isEmpty() ? QStringLiteral("(texto)") : fileName, baseDir, 0);
    r.read(xml, t);
    return t;
}

Template loadTemplate(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("No se encuentra el archivo %1").arg(QFileInfo(path).fileName()));
    const QFileInfo info(path);
    Template t = parseTemplate(f.readAll(), info.absolutePath(), info.fileName());
    t.path = info.absoluteFilePath();
    return t;
}

namespace {

QString numberText(double v) { return QString::number(v, 'g', 10); }

QString numberAttrText(const NumberAttr& a)
{
    return a.isExpression() ? QLatin1Char('[') + a.expression + QLatin1Char(']') : numberText(a.value);
}

} // namespace

QByteArray saveTemplate(const Template& t)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument();
    w.writeStartElement(QLatin1String(kRootElement));
    w.writeAttribute(QStringLiteral("version"), QStringLiteral("1"));
    if (!t.name.isEmpty())
        w.writeAttribute(QStringLiteral("name"), t.name);
    w.writeEmptyElement(QStringLiteral("page"));
    w.writeAttribute(QStringLiteral("size"), t.page.size);
    w.writeAttribute(QStringLiteral("width"), numberText(t.page.width));
    w.writeAttribute(QStringLiteral("height"), numberText(t.page.height));
    w.writeAttribute(QStringLiteral("orientation"), t.page.landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
    w.writeAttribute(QStringLiteral("left"), numberText(t.page.left));
    w.writeAttribute(QStringLiteral("top"), numberText(t.page.top));
    w.writeAttribute(QStringLiteral("right"), numberText(t.page.right));
    w.writeAttribute(QStringLiteral("bottom"), numberText(t.page.bottom));
    for (const TemplateVariable& v : t.variables) {
        w.writeEmptyElement(QStringLiteral("variable"));
        w.writeAttribute(QStringLiteral("name"), v.name);
        w.writeAttribute(QStringLiteral("value"), v.value);
    }
    auto boolAttr = [&](const char* name, bool v, bool def) {
        if (v != def)
            w.writeAttribute(QLatin1String(name), v ? QStringLiteral("true") : QStringLiteral("false"));
    };
    auto textAttr = [&](const char* name, const QString& v) {
        if (!v.isEmpty())
            w.writeAttribute(QLatin1String(name), v);
    };
    for (const Band& b : t.bands) {
        w.writeStartElement(QStringLiteral("band"));
        w.writeAttribute(QStringLiteral("type"), bandTypeName(b.type));
        w.writeAttribute(QStringLiteral("name"), b.name);
        w.writeAttribute(QStringLiteral("height"), numberAttrText(b.height));
        textAttr("visible", b.visible.isEmpty() ? QString() : QLatin1Char('[') + b.visible + QLatin1Char(']'));
        boolAttr("can-grow", b.canGrow, false);
        boolAttr("can-shrink", b.canShrink, false);
        boolAttr("new-page-after", b.newPageAfter, false);
        boolAttr("keep-together", b.keepTogether, false);
        textAttr("dataset", b.dataset);
        textAttr("condition", b.condition);
        textAttr("child", b.child);
        textAttr("master", b.master);
        if (b.rows)
            w.writeAttribute(QStringLiteral("rows"), QString::number(b.rows));
        for (const ReportObject& o : b.objects) {
            const char* kind = "text";
            for (const KindName& k : kKindNames)
                if (k.kind == o.kind)
                    kind = k.name;
            w.writeStartElement(QLatin1String(kind));
            textAttr("name", o.name);
            w.writeAttribute(QStringLiteral("x"), numberAttrText(o.x));
            w.writeAttribute(QStringLiteral("y"), numberAttrText(o.y));
            w.writeAttribute(QStringLiteral("width"), numberAttrText(o.width));
            w.writeAttribute(QStringLiteral("height"), numberAttrText(o.height));
            if (o.kind == ObjectKind::Text) {
                w.writeAttribute(QStringLiteral("font"), o.fontFamily);
                w.writeAttribute(QStringLiteral("size"), numberText(o.fontSize));
                boolAttr("bold", o.bold, false);
                boolAttr("italic", o.italic, false);
                boolAttr("underline", o.underline, false);
                if (o.align & Qt::AlignHCenter) w.writeAttribute(QStringLiteral("align"), QStringLiteral("center"));
                else if (o.align & Qt::AlignRight) w.writeAttribute(QStringLiteral("align"), QStringLiteral("right"));
                else if (o.align & Qt::AlignJustify) w.writeAttribute(QStringLiteral("align"), QStringLiteral("justify"));
                if (o.align & Qt::AlignVCenter) w.writeAttribute(QStringLiteral("valign"), QStringLiteral("middle"));
                else if (o.align & Qt::AlignBottom) w.writeAttribute(QStringLiteral("valign"), QStringLiteral("bottom"));
                boolAttr("wrap", o.wordWrap, true);
                boolAttr("can-grow", o.canGrow, false);
                textAttr("format", o.displayFormat);
            }
            if (o.frame) {
                QStringList sides;
                if (o.frame == FrameAll) sides << QStringLiteral("all");
                else {
                    if (o.frame & FrameLeft) sides << QStringLiteral("left");
                    if (o.frame & FrameTop) sides << QStringLiteral("top");
                    if (o.frame & FrameRight) sides << QStringLiteral("right");
                    if (o.frame & FrameBottom) sides << QStringLiteral("bottom");
                }
                w.writeAttribute(QStringLiteral("frame"), sides.join(QLatin1Char(',')));
            }
            if (o.frame || o.kind == ObjectKind::Line || o.kind == ObjectKind::Rect)
                w.writeAttribute(QStringLiteral("frame-width"), numberText(o.frameWidth));
            if (o.color != QColor(Qt::black)) w.writeAttribute(QStringLiteral("color"), o.color.name());
            if (o.fill.isValid()) w.writeAttribute(QStringLiteral("fill"), o.fill.name());
            textAttr("visible", o.visible.isEmpty() ? QString() : QLatin1Char('[') + o.visible + QLatin1Char(']'));
            if (o.kind == ObjectKind::Picture) w.writeAttribute(QStringLiteral("source"), o.source);
            if (o.kind == ObjectKind::Barcode) {
                w.writeAttribute(QStringLiteral("symbology"), o.symbology);
                boolAttr("show-text", o.showText, true);
            }
            if (o.kind == ObjectKind::Chart) {
                textAttr("label", o.label);
                textAttr("band", o.chartBand);
            }
            if (!o.text.isEmpty())
                w.writeCharacters(o.text);
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

} // namespace report
