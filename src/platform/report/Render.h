#pragma once

#include "report/Engine.h"
#include "report/PdfDocument.h"

#include <QImage>
#include <QPainter>

#include <memory>


// Painting prepared pages: on any QPainter (screen, printer, PDF) and to images.
namespace report {

// Paints page `pageIndex` with its top-left corner at `origin` (device pixels), `dpi` device
// pixels per inch. The painter's device gives the fonts their resolution.
void paintPage(const PreparedReport& report, int pageIndex, QPainter& painter, double dpi, QPointF origin = QPointF());

// One page as an image at `dpi`.
QImage pageImage(const PreparedReport& report, int pageIndex, double dpi = 96);

// A page range, 1-based and inclusive; an empty range means every page.
struct PageRange {
    int from = 0;
    int to = 0;
};

// Writes the pages of `range` to a PDF file; throws Error when the file cannot be written or the
// range has no pages.
void writePdf(const PreparedReport& report, const QString& path, PageRange range = {}, const QString& title = QString());

// A PDF file written one page at a time; the file is complete after finish() (which throws Error
// when it cannot be written).
class PdfFile {
public:
    PdfFile(const QString& path, const PageSetup& page, const QString& title = QString());
    ~PdfFile();
    PdfFile(const PdfFile&) = delete;
    PdfFile& operator=(const PdfFile&) = delete;
    void add(const PreparedReport& report, int pageIndex);
    void finish();

private:
    QString path_;
    std::unique_ptr<PdfDocument> pdf_;
};

// Lays the engine's pages out straight into a PDF file, one page in memory at a time, for reports
// too long to hold whole; the pages are those writePdf would write from engine.prepare(). Throws
// like writePdf (a range without pages leaves no file). Returns the number of pages written.
int writePdfStreamed(Engine& engine, const QString& path, PageRange range = {}, const QString& title = QString());

// One PDF per range (e.g. one per recipient when mailing); returns the files written, named
// `baseName`-1.pdf, -2.pdf ... inside `folder`.
QStringList writePdfPerRange(const PreparedReport& report, const QString& folder, const QString& baseName,
                             const std::vector<PageRange>& ranges);

} // namespace report
