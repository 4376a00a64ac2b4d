#include "report/ui/QtPresenter.h"

#include "report/Render.h"
#include "report/ui/PreviewDialog.h"

#include <QApplication>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace report {

QString matchPrinter(const QString& wanted, const QStringList& available)
{
    for (const QString& p : available)
        if (p.compare(wanted, Qt::CaseInsensitive) == 0)
            return p;
    for (const QString& p : available)
        if (p.contains(wanted, Qt::CaseInsensitive))
            return p;
    return QString();
}

void printTo(const PreparedReport& report, QPrinter& printer, PageRange range)
{
    printer.setPageSize(QPageSize(QSizeF(report.page.pageWidth(), report.page.pageHeight()), QPageSize::Millimeter));
    printer.setFullPage(true);
    QPainter p;
    if (!p.begin(&printer))
        throw Error(QStringLiteral("No se pudo imprimir en %1").arg(printer.printerName()));
    const int from = range.from > 0 ? range.from : 1;
    const int to = range.to > 0 ? std::min(range.to, report.pageCount()) : report.pageCount();
    const double dpi = printer.resolution();
    for (int page = from; page <= to; ++page) {
        if (page > from)
            printer.newPage();
        paintPage(report, page - 1, p, dpi);
    }
    p.end();
}

void QtPresenter::preview(const PreparedReport& report, const PreviewOptions& options)
{
    PreviewDialog dlg(report, options, QApplication::activeWindow());
    dlg.exec();
}

void QtPresenter::previewPaged(std::shared_ptr<PageSpool> spool, const PreviewOptions& options)
{
    PreviewDialog dlg(std::move(spool), options, QApplication::activeWindow());
    dlg.exec();
}

void QtPresenter::print(const PreparedReport& report, const PrintOptions& options)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!options.printer.isEmpty()) {
        const QString name = matchPrinter(options.printer, QPrinterInfo::availablePrinterNames());
        if (name.isEmpty())
            throw Error(QStringLiteral("No se encuentra la impresora %1").arg(options.printer));
        printer.setPrinterName(name);
    }
    printer.setCopyCount(std::max(1, options.copies));
    PageRange range = options.range;
    if (options.showDialog) {
        QPrintDialog dlg(&printer, QApplication::activeWindow());
        dlg.setMinMax(1, report.pageCount());
        if (dlg.exec() != QDialog::Accepted)
            return;
        if (printer.printRange() == QPrinter::PageRange)
            range = {printer.fromPage(), printer.toPage()};
    }
    printTo(report, printer, range);
}

} // namespace report
