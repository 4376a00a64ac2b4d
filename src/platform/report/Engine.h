#pragma once

#include "report/Template.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <functional>
#include <map>
#include <memory>

namespace db {
class DataSet;
class Query;
}

namespace report {

// A positioned primitive of a prepared page; coordinates in millimetres from the page's corner.
struct Item {
    enum Kind { Text, Line, Rect, Image };
    Kind kind = Text;
    QRectF rect;              // Line: from topLeft to bottomRight
    QString text;             // may hold page markers (see resolvePageMarkers)
    QVariant value;           // the raw value when the text is one expression (exports keep numbers)
    QString displayFormat;
    QString fontFamily;
    double fontSize = 9;
    bool bold = false, italic = false, underline = false;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = true;
    int frame = 0;
    double frameWidth = 0.2;
    QColor color = Qt::black;
    QColor fill;
    QImage image;
    bool smooth = true;       // false for barcodes: modules must stay sharp
    QString objectName;
    QString bandName;
    BandType bandType = BandType::MasterData;
    int bandIndex = 0;        // counts printed bands over the report, for exports that make rows
};

struct PreparedPage {
    std::vector<Item> items;
};

// The engine's output, shared by preview, printing, PDF and the exports.
struct PreparedReport {
    PageSetup page;
    std::vector<PreparedPage> pages;
    // A streamed report holds one page at a time: pages[0] is page firstPage (0-based) of a report
    // of totalPages pages (0 when not known, and for a report held whole).
    int firstPage = 0;
    int totalPages = 0;

    int pageCount() const { return int(pages.size()); }
    // The item's text as shown on page `pageIndex` (0-based): page markers resolved.
    QString text(const Item& item, int pageIndex) const;
    // Pages (0-based) holding `needle`, compared without letter case.
    std::vector<int> find(const QString& needle) const;
};

// A band about to print. The hook may hide it or change its height.
struct BandEvent {
    const Band& band;
    bool visible = true;
    double height = 0;
    int line = 0;  // row of its data band, from 1
};

// A named source of rows. The engine moves it with first/next (and prior to print group footers
// on the group's last row).
class DataSource {
public:
    virtual ~DataSource() = default;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual void prior() = 0;
    virtual bool eof() const = 0;
    virtual bool isEmpty() const = 0;
    virtual bool value(const QString& field, QVariant& out) const = 0;  // false when the field is missing
};

std::shared_ptr<DataSource> dataSetSource(db::DataSet* ds);
// Rows of a query read as they come, for listings too long to hold in a dataset. The query is
// opened (again) by first(); the one step back the engine takes to print a group footer is served
// from the row before, kept for that.
std::shared_ptr<DataSource> querySource(db::Query* q);

// Answers a report variable by exact name. `value` comes in holding the template's own value
// (invalid when it has none); return false to leave it.
using VariableHandler = std::function<bool(const QString& name, QVariant& value)>;

class Engine {
public:
    explicit Engine(Template t);
    ~Engine();

    const Template& reportTemplate() const { return t_; }

    // Binds a dataset under the name the template uses (Dataset.FIELD and the bands' dataset).
    void setDataSet(const QString& name, db::DataSet* ds);
    void setDataSource(const QString& name, std::shared_ptr<DataSource> source);
    void setVariables(VariableHandler handler) { variables_ = std::move(handler); }
    // Called for every band before its objects are evaluated.
    std::function<void(BandEvent&)> beforeBand;

    // Walks the data and lays out the pages. Throws Error (unknown dataset, field or variable, bad
    // expression); database errors of the variable handler pass through.
    PreparedReport prepare();

    // Lays out the pages and hands each to `sink` as soon as it is complete, holding no more than
    // the page being made: the report given has that one page, with firstPage and totalPages set
    // so its texts resolve as in the whole report. When the template shows the total number of
    // pages, a first pass counts them (its pages go nowhere) and the data is walked twice, with
    // beforeBand called on both passes. Returns the number of pages.
    using PageSink = std::function<void(const PreparedReport& onePage)>;
    int prepareStreamed(const PageSink& sink);
    // Whether some text of the template shows the total number of pages.
    bool showsTotalPages() const;

private:
    struct Run;
    Template t_;
    std::map<QString, std::shared_ptr<DataSource>> sources_;
    VariableHandler variables_;
};

// Text measuring shared with the renderers: the height in mm that `text` needs at `width` mm.
double textHeight(const QString& text, const QString& family, double pointSize, bool bold, bool italic,
                  double width, bool wrap);
// The font of a text item; renderers map mm to pixels by hand, so points stay the design size.
QFont itemFont(const Item& item);

} // namespace report
