#include "report/Engine.h"

#include "db/DataSet.h"
#include "report/Barcode.h"

#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <cmath>
#include <limits>

namespace report {

// --- data sources

namespace {

class DataSetSource : public DataSource {
public:
    explicit DataSetSource(db::DataSet* ds) : ds_(ds) {}
    void first() override { ds_->first(); }
    void next() override { ds_->next(); }
    void prior() override { ds_->prior(); }
    bool eof() const override { return ds_->eof() || ds_->isEmpty(); }
    bool isEmpty() const override { return ds_->isEmpty(); }
    bool value(const QString& field, QVariant& out) const override
    {
        const db::DataField* f = ds_->findField(field);
        if (!f)
            return false;
        out = f->value();
        return true;
    }

private:
    db::DataSet* ds_;
};

constexpr double kMeasureDpi = 600;

} // namespace

std::shared_ptr<DataSource> dataSetSource(db::DataSet* ds) { return std::make_shared<DataSetSource>(ds); }

QFont itemFont(const Item& item)
{
    QFont f(item.fontFamily.isEmpty() ? QStringLiteral("DejaVu Sans") : item.fontFamily);
    f.setPointSizeF(item.fontSize > 0 ? item.fontSize : 9);
    f.setBold(item.bold);
    f.setItalic(item.italic);
    f.setUnderline(item.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

double textHeight(const QString& text, const QString& family, double pointSize, bool bold, bool italic, double width,
                  bool wrap)
{
    static QImage device = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        const int dpm = int(std::lround(kMeasureDpi / 0.0254));
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        return img;
    }();
    Item probe;
    probe.fontFamily = family;
    probe.fontSize = pointSize;
    probe.bold = bold;
    probe.italic = italic;
    const QFontMetricsF fm(itemFont(probe), &device);
    const double px = width * kMeasureDpi / 25.4;
    const QRectF r = fm.boundingRect(QRectF(0, 0, px, 1e7), (wrap ? Qt::TextWordWrap : 0) | Qt::AlignLeft | Qt::AlignTop, text);
    return r.height() * 25.4 / kMeasureDpi;
}

QString PreparedReport::text(const Item& item, int pageIndex) const
{
    return resolvePageMarkers(item.text, firstPage + pageIndex + 1, totalPages > 0 ? totalPages : pageCount());
}

std::vector<int> PreparedReport::find(const QString& needle) const
{
    std::vector<int> out;
    for (int p = 0; p < pageCount(); ++p) {
        for (const Item& i : pages[p].items) {
            if (i.kind == Item::Text && text(i, p).contains(needle, Qt::CaseInsensitive)) {
                out.push_back(p);
                break;
            }
        }
    }
    return out;
}

// --- engine

Engine::Engine(Template t) : t_(std::move(t)) {}
Engine::~Engine() = default;

void Engine::setDataSet(const QString& name, db::DataSet* ds) { sources_[name] = dataSetSource(ds); }
void Engine::setDataSource(const QString& name, std::shared_ptr<DataSource> source) { sources_[name] = std::move(source); }

namespace {

// A data band with its groups, footers and details.
struct DataNode {
    const Band* band = nullptr;
    std::vector<const Band*> groups;       // outer first
    std::vector<const Band*> groupFooters; // same order as groups; may be null
    const Band* footer = nullptr;
    std::vector<std::unique_ptr<DataNode>> details;
    std::vector<Expression> conditions;
};

struct Accumulator {
    AggregateCall* call = nullptr;
    QString sourceBand;
    const Band* owner = nullptr;  // the band that shows it; it restarts after that band prints
    double sum = 0, min = 0, max = 0;
    long long count = 0;
    QVariant value() const
    {
        const QString& f = call->function;
        if (f == QLatin1String("SUM")) return sum;
        if (f == QLatin1String("COUNT")) return double(count);
        if (f == QLatin1String("AVG")) return count ? sum / double(count) : 0.0;
        if (!count) return 0.0;
        return f == QLatin1String("MIN") ? min : max;
    }
    void reset() { sum = min = max = 0; count = 0; }
};

struct ChartData {
    std::vector<std::pair<QString, double>> bars;
};

struct CompiledObject {
    const ReportObject* object = nullptr;
    TextTemplate text;
    TextTemplate label;
    Expression visible;
    Expression x, y, width, height;
};

struct CompiledBand {
    Expression visible;
    Expression height;
    std::vector<CompiledObject> objects;
};

} // namespace

struct Engine::Run : EvalContext {
    Engine& engine;
    const Template& t;
    PreparedReport out;
    std::map<const Band*, CompiledBand> compiled;
    std::vector<std::unique_ptr<DataNode>> roots;
    std::vector<Accumulator> accumulators;
    std::map<const ReportObject*, ChartData> charts;  // keyed by the chart object
    std::map<QString, std::vector<const ReportObject*>> chartsByBand;
    const Band* pageHeader = nullptr;
    const Band* columnHeader = nullptr;
    const Band* pageFooter = nullptr;
    const Band* title = nullptr;
    const Band* summary = nullptr;
    QHash<QString, QVariant> variableCache;  // one band's answers
    int bandCounter = 0;
    double y = 0;
    bool pageOpen = false;
    bool pendingNewPage = false;
    bool inData = false;
    QHash<QString, QImage> pictureCache;

    // Streaming: finished pages go to the sink instead of staying in `out`.
    const PageSink* sink = nullptr;
    int pagesStarted = 0;
    // A pass that only counts pages: what does not move a page break (texts that cannot grow,
    // pictures, codes) is not made, and nothing is placed.
    bool counting = false;

    Run(Engine& e) : engine(e), t(e.t_) {}

    double top() const { return t.page.top; }
    double bottom() const { return t.page.pageHeight() - t.page.bottom; }
    double footerReserve() const { return pageFooter ? pageFooter->height.value : 0; }

    // --- EvalContext
    QVariant field(const QString& dataset, const QString& name) override
    {
        auto it = engine.sources_.find(dataset);
        if (it == engine.sources_.end())
            throw Error(QStringLiteral("El reporte usa el conjunto de datos %1, que no está disponible").arg(dataset));
        QVariant v;
        if (!it->second->value(name, v))
            throw Error(QStringLiteral("El campo %1 no existe en el conjunto de datos %2").arg(name, dataset));
        return v;
    }
    bool variable(const QString& name, QVariant& value) override
    {
        auto cached = variableCache.constFind(name);
        if (cached != variableCache.constEnd()) {
            value = *cached;
            return true;
        }
        bool known = false;
        QVariant v;
        for (const TemplateVariable& tv : t.variables) {
            if (tv.name == name) {
                v = Expression::parse(tv.value).evaluate(*this);
                known = true;
                break;
            }
        }
        if (engine.variables_ && engine.variables_(name, v))
            known = true;
        if (!known)
            return false;
        variableCache.insert(name, v);
        value = v;
        return true;
    }
    QVariant aggregate(int id) override { return accumulators.at(size_t(id)).value(); }
    QVariant pageNumber() override { return pageMarker(); }
    QVariant totalPages() override { return totalPagesMarker(); }
    int line() override { return lineNo; }
    int lineNo = 0;

    // --- set-up
    Expression compile(const QString& text)
    {
        return Expression::parse(text);
    }

    void compileBand(const Band& b, const QString& defaultAggSource)
    {
        CompiledBand cb;
        cb.visible = compile(b.visible);
        cb.height = compile(b.height.expression);
        auto addAggs = [&](const std::vector<AggregateCall*>& calls) {
            for (AggregateCall* c : calls) {
                Accumulator a;
                a.call = c;
                a.sourceBand = c->band.isEmpty() ? defaultAggSource : c->band;
                a.owner = &b;
                c->id = int(accumulators.size());
                accumulators.push_back(a);
            }
        };
        addAggs(cb.visible.aggregates());
        for (const ReportObject& o : b.objects) {
            CompiledObject co;
            co.object = &o;
            co.text = TextTemplate::parse(o.text);
            co.label = TextTemplate::parse(o.label);
            co.visible = compile(o.visible);
            co.x = compile(o.x.expression);
            co.y = compile(o.y.expression);
            co.width = compile(o.width.expression);
            co.height = compile(o.height.expression);
            addAggs(co.text.aggregates());
            addAggs(co.visible.aggregates());
            if (o.kind == ObjectKind::Chart)
                chartsByBand[o.chartBand.isEmpty() ? defaultAggSource : o.chartBand].push_back(&o);
            cb.objects.push_back(std::move(co));
        }
        compiled[&b] = std::move(cb);
    }

    void build()
    {
        DataNode* lastData = nullptr;      // master or detail most recently seen
        DataNode* lastMaster = nullptr;
        std::vector<const Band*> pendingGroups;
        std::map<QString, DataNode*> byName;
        for (const Band& b : t.bands) {
            switch (b.type) {
            case BandType::ReportTitle: title = &b; break;
            case BandType::PageHeader: pageHeader = &b; break;
            case BandType::ColumnHeader: columnHeader = &b; break;
            case BandType::PageFooter: pageFooter = &b; break;
            case BandType::Summary: summary = &b; break;
            case BandType::GroupHeader: pendingGroups.push_back(&b); break;
            case BandType::MasterData:
            case BandType::DetailData: {
                auto node = std::make_unique<DataNode>();
                node->band = &b;
                node->groups = pendingGroups;
                node->groupFooters.assign(pendingGroups.size(), nullptr);
                pendingGroups.clear();
                DataNode* raw = node.get();
                byName[b.name] = raw;
                if (b.type == BandType::MasterData) {
                    roots.push_back(std::move(node));
                    lastMaster = raw;
                } else {
                    DataNode* parent = lastMaster;
                    if (!b.master.isEmpty()) {
                        auto it = byName.find(b.master);
                        if (it == byName.end())
                            throw Error(QStringLiteral("La banda %1 nombra una banda maestra %2 que no existe").arg(b.name, b.master));
                        parent = it->second;
                    }
                    if (!parent)
                        throw Error(QStringLiteral("La banda de detalle %1 no tiene banda maestra").arg(b.name));
                    parent->details.push_back(std::move(node));
                }
                lastData = raw;
                break;
            }
            case BandType::GroupFooter: {
                // footers close groups inner first
                bool placed = false;
                if (lastData) {
                    for (size_t i = lastData->groups.size(); i-- > 0;) {
                        if (!lastData->groupFooters[i]) {
                            lastData->groupFooters[i] = &b;
                            placed = true;
                            break;
                        }
                    }
                }
                if (!placed)
                    throw Error(QStringLiteral("El pie de grupo %1 no corresponde a ningún grupo").arg(b.name));
                break;
            }
            case BandType::DataFooter:
                if (!lastData)
                    throw Error(QStringLiteral("El pie de datos %1 no sigue a ninguna banda de datos").arg(b.name));
                lastData->footer = &b;
                break;
            case BandType::Child: break;
            }
        }
        if (!pendingGroups.empty())
            throw Error(QStringLiteral("La banda de grupo %1 no tiene banda de datos").arg(pendingGroups.front()->name));

        const QString firstData = roots.empty() ? QString() : roots.front()->band->name;
        std::function<void(DataNode&)> compileNode = [&](DataNode& n) {
            compileBand(*n.band, n.band->name);
            for (const Band* g : n.groups) {
                compileBand(*g, n.band->name);
                n.conditions.push_back(compile(g->condition));
            }
            for (const Band* f : n.groupFooters)
                if (f)
                    compileBand(*f, n.band->name);
            if (n.footer)
                compileBand(*n.footer, n.band->name);
            for (auto& d : n.details)
                compileNode(*d);
        };
        for (auto& r : roots)
            compileNode(*r);
        for (const Band& b : t.bands)
            if (!compiled.count(&b))
                compileBand(b, firstData);
        for (const Accumulator& a : accumulators)
            if (!a.sourceBand.isEmpty() && !t.band(a.sourceBand))
                throw Error(QStringLiteral("El total %1 nombra la banda %2, que no existe").arg(a.call->function, a.sourceBand));
    }

    // --- evaluation of one band into items relative to its top
    struct Instance {
        const Band* band = nullptr;
        double height = 0;
        std::vector<Item> items;
    };

    double number(const Expression& e, double def)
    {
        return e.isEmpty() ? def : toNumber(e.evaluate(*this));
    }

    QImage picture(const CompiledObject& co)
    {
        const ReportObject& o = *co.object;
        const QVariant v = co.text.evaluateValue(*this);
        if (v.typeId() == QMetaType::QByteArray) {
            QImage img;
            img.loadFromData(v.toByteArray());
            return img;
        }
        if (v.typeId() == QMetaType::QImage)
            return v.value<QImage>();
        const QString path = toText(v).trimmed();
        if (path.isEmpty())
            return QImage();
        auto it = pictureCache.constFind(path);
        if (it != pictureCache.constEnd())
            return *it;
        QImage img(path);
        if (img.isNull() && o.source == QLatin1String("file") && !QFile::exists(path))
            throw Error(QStringLiteral("No se encuentra la imagen %1").arg(path));
        pictureCache.insert(path, img);
        return img;
    }

    QImage chartImage(const ReportObject& o, double w, double h)
    {
        const ChartData& data = charts[&o];
        const int pxW = std::max(1, int(w * 8)), pxH = std::max(1, int(h * 8));  // 8 px/mm
        QImage img(pxW, pxH, QImage::Format_ARGB32);
        img.fill(Qt::white);
        if (data.bars.empty())
            return img;
        double maxV = 0;
        for (const auto& b : data.bars)
            maxV = std::max(maxV, std::fabs(b.second));
        if (maxV == 0)
            maxV = 1;
        QPainter p(&img);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(std::max(8, pxH / 20));
        p.setFont(f);
        const int labelH = f.pixelSize() + 4;
        const double slot = double(pxW) / double(data.bars.size());
        for (size_t i = 0; i < data.bars.size(); ++i) {
            const double bh = (pxH - labelH) * std::fabs(data.bars[i].second) / maxV;
            const QRectF bar(i * slot + slot * 0.15, pxH - labelH - bh, slot * 0.7, bh);
            p.fillRect(bar, o.fill.isValid() ? o.fill : QColor(70, 110, 170));
            p.drawText(QRectF(i * slot, pxH - labelH, slot, labelH), Qt::AlignCenter, data.bars[i].first);
        }
        return img;
    }

    // Every object once, in order; the variables it asks are answered once for the band.
    std::unique_ptr<Instance> evaluate(const Band& b, bool freshCache = true)
    {
        if (freshCache)
            variableCache.clear();
        const CompiledBand& cb = compiled.at(&b);
        BandEvent ev{b, true, 0, lineNo};
        ev.visible = cb.visible.isEmpty() || toBool(cb.visible.evaluate(*this));
        ev.height = b.height.isExpression() ? number(cb.height, 0) : b.height.value;
        if (engine.beforeBand)
            engine.beforeBand(ev);
        if (!ev.visible)
            return nullptr;
        auto inst = std::make_unique<Instance>();
        inst->band = &b;
        inst->height = ev.height;
        const int index = bandCounter++;
        double grownBottom = 0;
        for (const CompiledObject& co : cb.objects) {
            const ReportObject& o = *co.object;
            if (!co.visible.isEmpty() && !toBool(co.visible.evaluate(*this)))
                continue;
            Item it;
            it.objectName = o.name;
            it.bandName = b.name;
            it.bandType = b.type;
            it.bandIndex = index;
            const double x = o.x.isExpression() ? number(co.x, 0) : o.x.value;
            const double y = o.y.isExpression() ? number(co.y, 0) : o.y.value;
            double w = o.width.isExpression() ? number(co.width, 0) : o.width.value;
            double h = o.height.isExpression() ? number(co.height, 0) : o.height.value;
            it.frame = o.frame;
            it.frameWidth = o.frameWidth;
            it.color = o.color;
            it.fill = o.fill;
            switch (o.kind) {
            case ObjectKind::Text: {
                it.kind = Item::Text;
                if (counting && !o.canGrow) {
                    // its text changes no height
                } else if (co.text.singleExpression()) {
                    it.value = co.text.evaluateValue(*this);
                    it.text = formatValue(it.value, o.displayFormat);
                } else {
                    it.text = co.text.evaluate(*this, o.displayFormat);
                }
                it.displayFormat = o.displayFormat;
                it.fontFamily = o.fontFamily;
                it.fontSize = o.fontSize;
                it.bold = o.bold;
                it.italic = o.italic;
                it.underline = o.underline;
                it.align = o.align;
                it.wordWrap = o.wordWrap;
                if (o.canGrow) {
                    const double need = textHeight(resolvePageMarkers(it.text, 999, 999), o.fontFamily, o.fontSize, o.bold,
                                                   o.italic, w, o.wordWrap);
                    if (need > h) {
                        h = need;
                        grownBottom = std::max(grownBottom, y + h);
                    }
                }
                break;
            }
            case ObjectKind::Line: it.kind = Item::Line; break;
            case ObjectKind::Rect: it.kind = Item::Rect; break;
            case ObjectKind::Picture:
                it.kind = Item::Image;
                if (!counting)
                    it.image = picture(co);
                break;
            case ObjectKind::Barcode:
            case ObjectKind::QRCode: {
                it.kind = Item::Image;
                it.smooth = false;
                if (counting)
                    break;
                const QString data = co.text.evaluate(*this);
                it.value = data;
                if (!data.isEmpty())
                    it.image = o.kind == ObjectKind::QRCode ? qrImage(data) : barcodeImage(o.symbology, data, o.showText);
                break;
            }
            case ObjectKind::Chart:
                it.kind = Item::Image;
                if (!counting)
                    it.image = chartImage(o, w, h);
                break;
            }
            it.rect = QRectF(x, y, w, h);
            inst->items.push_back(std::move(it));
        }
        if (b.canGrow && grownBottom > inst->height)
            inst->height = grownBottom;
        if (b.canShrink && !inst->items.empty()) {
            double bottomMost = 0;
            for (const Item& i : inst->items)
                bottomMost = std::max(bottomMost, i.rect.bottom());
            inst->height = std::min(inst->height, bottomMost);
        }
        return inst;
    }

    // --- accumulators and charts fed by a data band's row
    void feed(const Band& b)
    {
        for (Accumulator& a : accumulators) {
            if (a.sourceBand != b.name)
                continue;
            if (a.call->function == QLatin1String("COUNT")) {
                ++a.count;
                continue;
            }
            const QVariant v = Expression::evaluateNode(a.call->argument, *this);
            const double d = toNumber(v);
            if (a.count == 0) {
                a.min = a.max = d;
            } else {
                a.min = std::min(a.min, d);
                a.max = std::max(a.max, d);
            }
            a.sum += d;
            ++a.count;
        }
        auto it = chartsByBand.find(b.name);
        if (it == chartsByBand.end())
            return;
        for (const ReportObject* o : it->second) {
            const TextTemplate value = TextTemplate::parse(o->text);
            const TextTemplate label = TextTemplate::parse(o->label);
            charts[o].bars.emplace_back(label.evaluate(*this), toNumber(value.evaluateValue(*this)));
        }
    }

    void restart(const Band& owner)
    {
        for (Accumulator& a : accumulators)
            if (a.owner == &owner)
                a.reset();
        for (const ReportObject& o : owner.objects)
            if (o.kind == ObjectKind::Chart)
                charts[&o].bars.clear();
    }

    // --- placing
    void place(const Instance& inst, double atY)
    {
        if (counting)
            return;
        PreparedPage& page = out.pages.back();
        for (const Item& i : inst.items) {
            Item moved = i;
            moved.rect.translate(t.page.left, atY);
            page.items.push_back(std::move(moved));
        }
    }

    void startPage()
    {
        out.pages.emplace_back();
        ++pagesStarted;
        pageOpen = true;
        y = top();
        bodyStart = y;
        if (pagesStarted == 1 && title) {
            printBand(*title);
        }
        if (pageHeader)
            printPageBand(*pageHeader);
        if (inData && columnHeader)
            printPageBand(*columnHeader);
        bodyStart = y;
    }

    void endPage()
    {
        if (!pageOpen)
            return;
        if (pageFooter) {
            auto inst = evaluate(*pageFooter);
            if (inst)
                place(*inst, bottom() - inst->height);
            restart(*pageFooter);
        }
        pageOpen = false;
        if (sink) {
            out.firstPage = pagesStarted - 1;
            (*sink)(out);
            out.pages.clear();
        }
    }

    void newPage()
    {
        endPage();
        startPage();
    }

    // Page header and column header: placed without page checks.
    void printPageBand(const Band& b)
    {
        auto inst = evaluate(b);
        if (!inst)
            return;
        place(*inst, y);
        y += inst->height;
        restart(b);
    }

    void printBand(const Band& b, bool feedRow = false)
    {
        if (pendingNewPage) {
            pendingNewPage = false;
            newPage();
        }
        std::vector<std::unique_ptr<Instance>> chain;
        if (feedRow) {
            // the band's own totals include its row; what they ask is cached for the band too
            variableCache.clear();
            feed(b);
        }
        auto inst = evaluate(b, !feedRow);
        if (!inst)
            return;
        chain.push_back(std::move(inst));
        int guard = 0;
        for (const Band* c = childOf(*chain.back()->band); c && guard < 16; c = childOf(*c), ++guard) {
            auto ci = evaluate(*c);
            if (!ci)
                break;
            chain.push_back(std::move(ci));
        }
        double total = 0;
        for (auto& i : chain)
            total += i->height;
        const double avail = bottom() - footerReserve() - y;
        const bool atTop = y <= firstBodyY() + 1e-6;
        if (b.keepTogether && total > avail && !atTop) {
            newPage();
        }
        for (auto& i : chain) {
            const double room = bottom() - footerReserve() - y;
            if (i->height > room + 1e-6 && y > firstBodyY() + 1e-6)
                newPage();
            place(*i, y);
            y += i->height;
            restart(*i->band);
            if (i->band->newPageAfter)
                pendingNewPage = true;
        }
    }

    double bodyStart = 0;
    double firstBodyY() const { return bodyStart; }

    const Band* childOf(const Band& b) const
    {
        if (b.child.isEmpty())
            return nullptr;
        const Band* c = t.band(b.child);
        if (!c || c->type != BandType::Child)
            throw Error(QStringLiteral("La banda %1 nombra una banda hija %2 que no existe").arg(b.name, b.child));
        return c;
    }

    // --- walking the data
    std::shared_ptr<DataSource> sourceOf(const Band& b)
    {
        if (b.dataset.isEmpty())
            return nullptr;
        auto it = engine.sources_.find(b.dataset);
        if (it == engine.sources_.end())
            throw Error(QStringLiteral("El reporte usa el conjunto de datos %1, que no está disponible").arg(b.dataset));
        return it->second;
    }

    std::vector<QVariant> conditionValues(DataNode& n)
    {
        std::vector<QVariant> v;
        variableCache.clear();
        for (const Expression& e : n.conditions)
            v.push_back(e.evaluate(*this));
        return v;
    }

    static size_t firstChange(const std::vector<QVariant>& a, const std::vector<QVariant>& b)
    {
        for (size_t i = 0; i < a.size(); ++i)
            if (toText(a[i]) != toText(b[i]) || a[i].typeId() != b[i].typeId())
                return i;
        return a.size();
    }

    void walk(DataNode& n)
    {
        auto src = sourceOf(*n.band);
        const int fixedRows = n.band->rows > 0 ? n.band->rows : 1;
        if (src) {
            src->first();
            if (src->isEmpty() || src->eof())
                return;
        }
        const bool wasInData = inData;
        if (!inData) {
            inData = true;
            if (columnHeader)
                printBand(*columnHeader);
        }
        const int savedLine = lineNo;
        int row = 0;
        std::vector<QVariant> current = conditionValues(n);
        size_t startLevel = 0;  // groups to open before the row
        for (;;) {
            ++row;
            lineNo = row;
            for (size_t g = startLevel; g < n.groups.size(); ++g)
                printBand(*n.groups[g]);
            printBand(*n.band, true);
            for (auto& d : n.details)
                walk(*d);
            lineNo = row;
            bool done;
            if (src) {
                src->next();
                done = src->eof();
            } else {
                done = row >= fixedRows;
            }
            if (done) {
                closeGroups(n, 0);
                break;
            }
            std::vector<QVariant> next = conditionValues(n);
            const size_t change = firstChange(current, next);
            if (change < n.groups.size()) {
                // footers show the group's last row
                if (src)
                    src->prior();
                closeGroups(n, change);
                if (src)
                    src->next();
            }
            current = std::move(next);
            startLevel = change;
        }
        if (n.footer)
            printBand(*n.footer);
        lineNo = savedLine;
        inData = wasInData;
    }

    void closeGroups(DataNode& n, size_t fromLevel)
    {
        for (size_t g = n.groups.size(); g-- > fromLevel;)
            if (n.groupFooters[g])
                printBand(*n.groupFooters[g]);
    }

    PreparedReport run()
    {
        build();
        out.page = t.page;
        startPage();
        for (auto& r : roots)
            walk(*r);
        if (summary)
            printBand(*summary);
        endPage();
        return std::move(out);
    }
};

PreparedReport Engine::prepare()
{
    Run run(*this);
    return run.run();
}

int Engine::prepareStreamed(const PageSink& sink)
{
    int total = 0;
    if (showsTotalPages()) {
        const PageSink count = [](const PreparedReport&) {};
        Run counter(*this);
        counter.sink = &count;
        counter.counting = true;
        counter.run();
        total = counter.pagesStarted;
    }
    Run run(*this);
    run.sink = &sink;
    run.out.totalPages = total;
    run.run();
    return run.pagesStarted;
}

bool Engine::showsTotalPages() const
{
    for (const TemplateVariable& v : t_.variables)
        if (v.value.contains(QLatin1String("TOTALPAGES"), Qt::CaseInsensitive))
            return true;
    for (const Band& b : t_.bands)
        for (const ReportObject& o : b.objects)
            if (o.text.contains(QLatin1String("TOTALPAGES"), Qt::CaseInsensitive))
                return true;
    return false;
}

} // namespace report
