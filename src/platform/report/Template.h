#pragma once

#include "report/Expression.h"

#include <QColor>
#include <QString>
#include <vector>

// The report template: page, bands and their objects, read from and written to our own XML
// format (documented in docs/report-templates.md). Units are millimetres, fonts in points.
namespace report {

enum class BandType {
    ReportTitle, PageHeader, ColumnHeader, MasterData, DetailData, GroupHeader, GroupFooter,
    DataFooter, PageFooter, Summary, Child
};
QString bandTypeName(BandType t);

enum class ObjectKind { Text, Line, Rect, Picture, Barcode, QRCode, Chart };

enum Frame { FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8, FrameAll = 15 };

// A numeric attribute: a plain number or an [expression] evaluated when the band prints.
struct NumberAttr {
    double value = 0;
    QString expression;  // empty: value holds
    bool isExpression() const { return !expression.isEmpty(); }
};

struct ReportObject {
    ObjectKind kind = ObjectKind::Text;
    QString name;
    NumberAttr x, y, width, height;
    QString text;            // Text: literal with [expression] parts; Barcode/QR/Picture/Chart: the data
    QString fontFamily = QStringLiteral("DejaVu Sans");
    double fontSize = 9;
    bool bold = false, italic = false, underline = false;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    int frame = 0;           // Frame flags
    double frameWidth = 0.2; // mm
    QColor color = Qt::black;
    QColor fill;             // invalid: no fill
    bool wordWrap = true;
    bool canGrow = false;
    QString displayFormat;
    QString visible;         // expression; empty: visible
    // Picture: source "file" (text is a path or [expression]), "field" or "variable" (bytes or path)
    QString source = QStringLiteral("file");
    QString symbology = QStringLiteral("code128");  // Barcode: code128, ean13, gs1-128
    bool showText = true;    // Barcode: human-readable line
    // Chart: text is the value expression, label the label expression, over the rows of band `chartBand`
    QString label;
    QString chartBand;
};

struct Band {
    BandType type = BandType::MasterData;
    QString name;
    NumberAttr height;
    QString visible;         // expression; empty: visible
    bool canGrow = false;
    bool canShrink = false;
    bool newPageAfter = false;
    bool keepTogether = false;
    QString dataset;         // MasterData/DetailData: the dataset it walks
    QString condition;       // GroupHeader: the expression whose change starts a new group
    QString child;           // name of a Child band printed right after this one
    QString master;          // DetailData: name of its master band (default: the nearest before it)
    int rows = 0;            // MasterData without dataset: print this many times (1 when 0)
    std::vector<ReportObject> objects;
};

struct PageSetup {
    QString size = QStringLiteral("A4");  // A4, Letter, Legal, Half-Letter or custom
    double width = 210, height = 297;     // mm, portrait; filled from size when it is a known name
    bool landscape = false;
    double left = 10, top = 10, right = 10, bottom = 10;
    double pageWidth() const { return landscape ? height : width; }
    double pageHeight() const { return landscape ? width : height; }
};

// A report variable declared in the template with its own value, which stays when the caller
// does not answer the name.
struct TemplateVariable {
    QString name;
    QString value;  // expression
};

struct Template {
    QString name;
    PageSetup page;
    std::vector<TemplateVariable> variables;
    std::vector<Band> bands;
    QString path;            // file it was read from

    const Band* band(const QString& name) const;
};

// The root element of our format; anything else is refused with a message naming the file.
inline constexpr const char* kRootElement = "contable-report";

// Reads a template file; includes are resolved against the file's folder. Throws Error with a
// Spanish message naming the file (missing, of another format, badly formed, wrong attribute).
Template loadTemplate(const QString& path);
Template parseTemplate(const QByteArray& xml, const QString& baseDir = QString(), const QString& fileName = QString());
QByteArray saveTemplate(const Template& t);

} // namespace report
