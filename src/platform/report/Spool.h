#pragma once

#include "report/Engine.h"
#include "report/Render.h"

#include <QTemporaryFile>

#include <memory>
#include <vector>

namespace report {

// The pages of a laid-out report kept in a temporary file rather than in memory, read back one at
// a time: a preview pages through a long listing without holding it. The file goes with the spool.
class PageSpool {
public:
    // Lays the engine's pages out into a new spool (see Engine::prepareStreamed).
    static std::shared_ptr<PageSpool> lay(Engine& engine);

    int pageCount() const { return int(offsets_.size()); }
    const PageSetup& pageSetup() const { return setup_; }
    // Page `index` (0-based) as a one-page report whose texts resolve as in the whole report.
    PreparedReport page(int index) const;
    // Every page in memory, for what needs the whole report at once (printing, spreadsheet exports).
    PreparedReport whole() const;
    // Pages (0-based) holding `needle`, compared without letter case, reading one page at a time.
    std::vector<int> find(const QString& needle) const;

private:
    PageSpool() = default;

    mutable QTemporaryFile file_;
    std::vector<qint64> offsets_;
    PageSetup setup_;
    mutable int cachedIndex_ = -1;
    mutable PreparedPage cached_;
};

// Writes the spool's pages of `range` to a PDF file, one page in memory at a time.
void writePdf(const PageSpool& spool, const QString& path, PageRange range = {}, const QString& title = QString());

} // namespace report
