#pragma once

// Reports seen by a test instead of a preview window: what was shown and the texts on its pages.

#include "report/Engine.h"
#include "report/Report.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace testsupport {

// A presenter keeping every report previewed and the title its window would have had.
struct GrabadorInformes : report::Presenter {
    std::vector<report::PreparedReport> mostrados;
    std::vector<QString> titulos;
    void preview(const report::PreparedReport& r, const report::PreviewOptions& o) override
    {
        mostrados.push_back(r);
        titulos.push_back(o.title);
    }
    void print(const report::PreparedReport&, const report::PrintOptions&) override {}
};

// The text items of every page, in page order.
inline QStringList textosInforme(const report::PreparedReport& r)
{
    QStringList out;
    for (int p = 0; p < r.pageCount(); ++p)
        for (const report::Item& i : r.pages[size_t(p)].items)
            if (i.kind == report::Item::Text)
                out << r.text(i, p);
    return out;
}

} // namespace testsupport
