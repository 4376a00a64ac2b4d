#include "report/Render.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageSize>

#include <limits>
#include <memory>

namespace report {

namespace {

// Pictures keep their proportions, centred in the frame; barcodes fill it.
QRectF imageTarget(const QRectF& r, const Item& i)
{
    if (!i.smooth)
        return r;
    const QSizeF s = QSizeF(i.image.size()).scaled(r.size(), Qt::KeepAspectRatio);
    return QRectF(r.x() + (r.width() - s.width()) / 2, r.y() + (r.height() - s.height()) / 2, s.width(), s.height());
}

int textFlags(const Item& i)
{
    return int(i.align) | (i.wordWrap ? int(Qt::TextWordWrap) : 0);
}

QPen penFor(const Item& i, double scale)
{
    QPen pen(i.color);
    pen.setWidthF(std::max(1.0, i.frameWidth * scale));
    return pen;
}

void paintItem(const PreparedReport& report, int pageIndex, const Item& i, QPainter& p, double scale, QPointF origin)
{
    const QRectF r(origin.x() + i.rect.x() * scale, origin.y() + i.rect.y() * scale, i.rect.width() * scale,
                   i.rect.height() * scale);
    switch (i.kind) {
    case Item::Line:
        p.setPen(penFor(i, scale));
        p.drawLine(r.topLeft(), r.bottomRight());
        return;
    case Item::Rect:
        p.setPen(penFor(i, scale));
        p.setBrush(i.fill.isValid() ? QBrush(i.fill) : Qt::NoBrush);
        p.drawRect(r);
        p.setBrush(Qt::NoBrush);
        return;
    case Item::Image:
        if (i.fill.isValid())
            p.fillRect(r, i.fill);
        if (!i.image.isNull()) {
            p.setRenderHint(QPainter::SmoothPixmapTransform, i.smooth);
            p.drawImage(imageTarget(r, i), i.image);
        }
        break;
    case Item::Text: {
        if (i.fill.isValid())
            p.fillRect(r, i.fill);
        QFont f = itemFont(i);
        // mm are mapped to pixels by hand, so points follow the device's own resolution
        const int logical = p.device() ? p.device()->logicalDpiY() : 96;
        f.setPointSizeF(f.pointSizeF() * (scale * 25.4) / logical);
        p.setFont(f);
        p.setPen(i.color);
        const int flags = textFlags(i);
        const QString texto = report.text(i, pageIndex);
        // Text is kept inside its frame by a clip, but a clip costs a saved state, a clip path
        // and a restored state in every page stream (a PDF of many lines spends its time writing and
        // compressing them): a single line that fits its frame (so wrapping leaves it as it is) is
        // drawn without one.
        bool cabe = false;
        if (!texto.contains(QLatin1Char('\n'))) {
            // the metrics of the last font on a device of the same resolution
            thread_local QFont fuenteMedida;
            thread_local std::unique_ptr<QFontMetricsF> medida;
            thread_local int dpiX = 0, dpiY = 0;
            QPaintDevice* dispositivo = p.device();
            const int x = dispositivo ? dispositivo->logicalDpiX() : 96, y = dispositivo ? dispositivo->logicalDpiY() : 96;
            if (!medida || dpiX != x || dpiY != y || !(fuenteMedida == f)) {
                fuenteMedida = f;
                dpiX = x;
                dpiY = y;
                medida = dispositivo ? std::make_unique<QFontMetricsF>(f, dispositivo) : std::make_unique<QFontMetricsF>(f);
            }
            if (medida->height() <= r.height() + 1) {
                // a cheap bound first; the exact width only when it is not enough
                cabe = texto.size() * medida->maxWidth() <= r.width() + 1 || medida->horizontalAdvance(texto) <= r.width() + 1;
            }
        }
        if (cabe) {
            p.drawText(r, flags, texto);
        } else {
            p.save();
            p.setClipRect(r.adjusted(-1, -1, 1, 1));
            p.drawText(r, flags, texto);
            p.restore();
        }
        break;
    }
    }
    if (i.frame) {
        p.setPen(penFor(i, scale));
        if (i.frame & FrameLeft) p.drawLine(r.topLeft(), r.bottomLeft());
        if (i.frame & FrameTop) p.drawLine(r.topLeft(), r.topRight());
        if (i.frame & FrameRight) p.drawLine(r.topRight(), r.bottomRight());
        if (i.frame & FrameBottom) p.drawLine(r.bottomLeft(), r.bottomRight());
    }
}

} // namespace

void paintPage(const PreparedReport& report, int pageIndex, QPainter& painter, double dpi, QPointF origin)
{
    if (pageIndex < 0 || pageIndex >= report.pageCount())
        return;
    const double scale = dpi / 25.4;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const Item& i : report.pages[size_t(pageIndex)].items)
        paintItem(report, pageIndex, i, painter, scale, origin);
    painter.restore();
}

QImage pageImage(const PreparedReport& report, int pageIndex, double dpi)
{
    const double scale = dpi / 25.4;
    QImage img(int(report.page.pageWidth() * scale + 0.5), int(report.page.pageHeight() * scale + 0.5),
               QImage::Format_ARGB32_Premultiplied);
    const int dpm = int(dpi / 0.0254 + 0.5);
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    img.fill(Qt::white);
    QPainter p(&img);
    paintPage(report, pageIndex, p, dpi);
    p.end();
    return img;
}

namespace {

std::vector<int> pagesOf(const PreparedReport& report, PageRange range)
{
    std::vector<int> pages;
    const int from = range.from > 0 ? range.from : 1;
    const int to = range.to > 0 ? std::min(range.to, report.pageCount()) : report.pageCount();
    for (int p = from; p <= to; ++p)
        pages.push_back(p - 1);
    return pages;
}

[[noreturn]] void emptyRange(PageRange range)
{
    throw Error(QStringLiteral("El rango de páginas %1-%2 no tiene páginas").arg(range.from).arg(range.to));
}

} // namespace

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr double kThinnestLine = 72.0 / 600;  // what one dot of a 600 dpi printer is

// The PDF counterpart of paintItem: the same geometry in points.
void writeItem(const PreparedReport& report, int pageIndex, const Item& i, PdfDocument& pdf)
{
    const QRectF r(i.rect.x() * kPointsPerMm, i.rect.y() * kPointsPerMm, i.rect.width() * kPointsPerMm,
                   i.rect.height() * kPointsPerMm);
    const double width = std::max(kThinnestLine, i.frameWidth * kPointsPerMm);
    switch (i.kind) {
    case Item::Line:
        pdf.line(r.topLeft(), r.bottomRight(), i.color, width);
        return;
    case Item::Rect:
        pdf.rect(r, i.color, width, i.fill);
        return;
    case Item::Image:
        pdf.fillRect(r, i.fill);
        if (!i.image.isNull())
            pdf.image(imageTarget(r, i), i.image, i.smooth);
        break;
    case Item::Text:
        pdf.fillRect(r, i.fill);
        pdf.text(r, textFlags(i), itemFont(i), i.color, report.text(i, pageIndex));
        break;
    }
    if (i.frame) {
        if (i.frame & FrameLeft) pdf.line(r.topLeft(), r.bottomLeft(), i.color, width);
        if (i.frame & FrameTop) pdf.line(r.topLeft(), r.topRight(), i.color, width);
        if (i.frame & FrameRight) pdf.line(r.topRight(), r.bottomRight(), i.color, width);
        if (i.frame & FrameBottom) pdf.line(r.bottomLeft(), r.bottomRight(), i.color, width);
    }
}

} // namespace

PdfFile::PdfFile(const QString& path, const PageSetup& page, const QString& title)
    : path_(path),
      pdf_(std::make_unique<PdfDocument>(path, QSizeF(page.pageWidth() * kPointsPerMm, page.pageHeight() * kPointsPerMm),
                                         title, QStringLiteral("Contable")))
{
    if (!pdf_->isOpen())
        throw Error(QStringLiteral("No se pudo escribir el archivo %1").arg(path_));
}

PdfFile::~PdfFile() = default;

void PdfFile::add(const PreparedReport& report, int pageIndex)
{
    if (pageIndex < 0 || pageIndex >= report.pageCount())
        return;
    pdf_->beginPage();
    for (const Item& i : report.pages[size_t(pageIndex)].items)
        writeItem(report, pageIndex, i, *pdf_);
    pdf_->endPage();
}

void PdfFile::finish()
{
    if (!pdf_->finish())
        throw Error(QStringLiteral("No se pudo escribir el archivo %1").arg(path_));
}

void writePdf(const PreparedReport& report, const QString& path, PageRange range, const QString& title)
{
    const std::vector<int> pages = pagesOf(report, range);
    if (pages.empty())
        emptyRange(range);
    PdfFile pdf(path, report.page, title);
    for (int page : pages)
        pdf.add(report, page);
    pdf.finish();
}

int writePdfStreamed(Engine& engine, const QString& path, PageRange range, const QString& title)
{
    const int from = range.from > 0 ? range.from : 1;
    const int to = range.to > 0 ? range.to : std::numeric_limits<int>::max();
    std::unique_ptr<PdfFile> pdf;
    int written = 0;
    try {
        engine.prepareStreamed([&](const PreparedReport& one) {
            const int number = one.firstPage + 1;
            if (number < from || number > to)
                return;
            if (!pdf)
                pdf = std::make_unique<PdfFile>(path, one.page, title);
            pdf->add(one, 0);
            ++written;
        });
        if (!pdf)
            emptyRange(range);
        pdf->finish();
    } catch (...) {
        // No half-written file stays behind.
        const bool opened = pdf != nullptr;
        pdf.reset();
        if (opened)
            QFile::remove(path);
        throw;
    }
    return written;
}

QStringList writePdfPerRange(const PreparedReport& report, const QString& folder, const QString& baseName,
                             const std::vector<PageRange>& ranges)
{
    QStringList files;
    int n = 0;
    for (const PageRange& r : ranges) {
        const QString path = QDir(folder).filePath(QStringLiteral("%1-%2.pdf").arg(baseName).arg(++n));
        writePdf(report, path, r);
        files << path;
    }
    return files;
}

} // namespace report
