#pragma once

#include "report/Report.h"

#include <QStringList>

class QPrinter;

namespace report {

// Previews in a window and prints through the system's printers. The start-up installs it.
class QtPresenter : public Presenter {
public:
    void preview(const PreparedReport& report, const PreviewOptions& options) override;
    void previewPaged(std::shared_ptr<PageSpool> spool, const PreviewOptions& options) override;
    void print(const PreparedReport& report, const PrintOptions& options) override;
};

// The first of `available` whose name contains `wanted` (letter case ignored), preferring an exact
// match; empty when none does.
QString matchPrinter(const QString& wanted, const QStringList& available);

// Paints the pages of `range` on a printer that is already set up.
void printTo(const PreparedReport& report, QPrinter& printer, PageRange range = {});

} // namespace report
