#pragma once

#include <QString>
#include <QVariant>
#include <memory>
#include <stdexcept>
#include <vector>

// Expressions of report templates: arithmetic, comparisons, and/or/not, IIF, Dataset.FIELD,
// variables answered by the caller, number and date masks, aggregates over a band, page numbers.
namespace report {

class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// What an expression reads while it is evaluated. The engine answers them for the band being
// printed; tests and the designer answer them from tables.
class EvalContext {
public:
    virtual ~EvalContext() = default;
    // Value of Dataset.FIELD at the dataset's current row; throws Error when either is unknown.
    virtual QVariant field(const QString& dataset, const QString& field) = 0;
    // A caller's variable by exact name; false when nobody answers it.
    virtual bool variable(const QString& name, QVariant& value) = 0;
    // The running value of the aggregate the engine numbered `id`.
    virtual QVariant aggregate(int id) = 0;
    // Page numbers are known only once the band is placed: these give markers the renderers replace.
    virtual QVariant pageNumber() = 0;
    virtual QVariant totalPages() = 0;
    virtual int line() = 0;  // row number of the data band being printed, from 1
};

struct Node;

// One aggregate call of an expression: SUM(expr), COUNT(), MIN, MAX, AVG, with an optional band name.
struct AggregateCall {
    QString function;   // upper case
    Node* argument = nullptr;  // nullptr for COUNT()
    QString band;       // the data band whose rows it reads; empty: the engine's default
    int id = -1;        // set by the engine
};

class Expression {
public:
    Expression() = default;
    static Expression parse(const QString& text);  // throws Error naming the position

    bool isEmpty() const { return !root_; }
    QVariant evaluate(EvalContext& ctx) const;
    // The aggregate calls inside, for the engine to number and feed.
    std::vector<AggregateCall*> aggregates() const;
    static QVariant evaluateNode(const Node* node, EvalContext& ctx);
    const QString& text() const { return text_; }

private:
    std::shared_ptr<Node> root_;
    std::shared_ptr<std::vector<std::unique_ptr<AggregateCall>>> aggs_;
    QString text_;
};

// A text with [expression] parts.
class TextTemplate {
public:
    static TextTemplate parse(const QString& text);  // throws Error
    // Literal text plus each part's value, formatted with the display format when one is given.
    QString evaluate(EvalContext& ctx, const QString& displayFormat = QString()) const;
    std::vector<AggregateCall*> aggregates() const;
    bool isLiteral() const;
    // When the whole text is one [expression]: its raw value (pictures, barcodes, numbers for exports).
    bool singleExpression() const { return parts_.size() == 1 && parts_[0].isExpression; }
    QVariant evaluateValue(EvalContext& ctx) const;

private:
    struct Part {
        bool isExpression = false;
        QString literal;
        Expression expression;
    };
    std::vector<Part> parts_;
};

// Markers left in texts for the page number and total pages, replaced when pages are painted.
QString pageMarker();
QString totalPagesMarker();
QString resolvePageMarkers(QString text, int page, int totalPages);

// Value conversions shared by the engine and the exports.
double toNumber(const QVariant& v);
QString toText(const QVariant& v);
bool toBool(const QVariant& v);
bool isNumeric(const QVariant& v);

// Number masks as the routine library writes them: "#,##0.00", "0.###", "$#,##0;($#,##0);-".
// Sections split by ';' (positive;negative;zero), '0' a required digit, '#' an optional one,
// ',' before the point asks for thousands separators, quoted text is literal.
QString formatFloat(const QString& mask, double value, QChar thousands = QLatin1Char(','),
                    QChar decimal = QLatin1Char('.'));
// Date masks in the routine library's letters: dd/mm/yyyy hh:nn:ss, mmm, dddd, am/pm.
QString formatDateTime(const QString& mask, const QDateTime& value);
// A value shown with a display format: numbers through formatFloat, dates through formatDateTime.
QString formatValue(const QVariant& value, const QString& displayFormat);

} // namespace report
