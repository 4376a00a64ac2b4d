#pragma once

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <vector>

// A PDF file written straight from report items, one page at a time: each page's content goes to
// the file when the page ends; the fonts (subsets of the TrueType faces used, with their text so a
// reader can search and copy) and the page tree at the end. Memory stays flat in the number of
// pages. Coordinates are points from the page's top-left corner.
namespace report {

class PdfDocument {
public:
    PdfDocument(const QString& path, QSizeF pagePoints, const QString& title, const QString& creator);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // False when the file could not be created.
    bool isOpen() const;

    void beginPage();
    void endPage();

    void line(QPointF from, QPointF to, const QColor& color, double width);
    // Outline in `stroke`, filled with `fill` when valid.
    void rect(const QRectF& r, const QColor& stroke, double width, const QColor& fill);
    void fillRect(const QRectF& r, const QColor& fill);
    // Pictures repeated on several pages (a logo) are stored once.
    void image(const QRectF& target, const QImage& image, bool smooth);
    // Laid out as QPainter::drawText(rect, flags, text) lays it out (alignment, word wrap, explicit
    // line breaks); what does not fit the frame is clipped to it.
    void text(const QRectF& r, int flags, const QFont& font, const QColor& color, const QString& text);

    // Text drawn as the glyphs' outlines, as it is for faces whose program cannot be embedded (no
    // TrueType outlines); the text then cannot be searched. Set before the first text.
    void setTextAsOutlines(bool on) { outlines_ = on; }

    // Writes fonts, page tree and cross-reference table; false when anything failed to be written.
    bool finish();

    struct Font;

private:
    int newObject();
    void beginObject(int number);
    void write(const QByteArray& bytes);
    void writeStream(int number, const QByteArray& dictionary, const QByteArray& data, bool compress);
    Font& fontFor(const QFont& font);
    Font& fontByKeyOf(const QFont& font);
    void setFill(const QColor& c);
    void setStroke(const QColor& c, double width);
    void writeFont(Font& f);

    QFile file_;
    qint64 pos_ = 0;
    bool failed_ = false;
    bool finished_ = false;
    bool outlines_ = false;
    QSizeF size_;
    QString title_, creator_;
    std::vector<qint64> offsets_;  // by object number; 0 = not written yet
    std::vector<int> pageObjects_;
    std::vector<std::unique_ptr<Font>> fonts_;
    QHash<QString, Font*> fontByKey_;
    QFont lastQFont_;
    Font* lastFont_ = nullptr;
    QHash<qint64, int> imageByKey_;  // picture cache key -> its object

    // the page being written
    bool inPage_ = false;
    QByteArray content_;
    std::vector<int> pageFonts_, pageImages_;
    QColor fill_, stroke_;
    double strokeWidth_ = -1;
    const Font* textFont_ = nullptr;
    double textSize_ = -1;
};

} // namespace report
