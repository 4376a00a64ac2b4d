#pragma once

#include "report/Engine.h"
#include "report/Render.h"

#include <QStringList>
#include <functional>
#include <map>
#include <memory>

// The run API of a report: a report's code holds its queries, a table of its variables and its
// template choice; this finds the template, runs the engine and hands the pages to an output.
namespace report {

// Where templates are looked for: the company- or user-specific folder first, then the program's
// report folder.
struct TemplateFolders {
    QString specific;
    QString program;
};

// The full path of `fileName` in the first folder that has it; empty when none does. The name is
// a bare file name: anything with a folder part is refused (empty result).
QString findTemplate(const QString& fileName, const TemplateFolders& folders);
// The message for a template found in no folder.
QString missingTemplateMessage(const QString& fileName);

// Variables by exact name, by prefix (e.g. "vparRep" followed by a number) and a fall-back.
class VariableTable {
public:
    using Getter = std::function<QVariant()>;
    using PrefixGetter = std::function<bool(const QString& rest, QVariant& value)>;

    void add(const QString& name, Getter get);
    void addPrefix(const QString& prefix, PrefixGetter get, Qt::CaseSensitivity cs = Qt::CaseSensitive);
    // Asked for names no entry answers.
    void setFallback(VariableHandler handler) { fallback_ = std::move(handler); }

    // True when answered; an unanswered name leaves `value` as it came (the template's own value).
    bool answer(const QString& name, QVariant& value) const;
    VariableHandler handler() const;

private:
    std::map<QString, Getter> exact_;
    struct Prefix {
        QString prefix;
        PrefixGetter get;
        Qt::CaseSensitivity cs;
    };
    std::vector<Prefix> prefixes_;
    VariableHandler fallback_;
};

struct PrintOptions {
    QString printer;        // empty: the default one; otherwise the first whose name contains it
    int copies = 1;
    bool showDialog = true; // false prints straight away
    PageRange range;
};

struct PreviewOptions {
    QString title;
    bool designerAllowed = false;       // the designer button appears only with the right
    std::function<void()> openDesigner; // called by the designer button
    std::function<PreparedReport()> reprepare;  // for the preview to refresh after a design change
    QChar csvDelimiter = QLatin1Char(';');       // of the CSV export
};

// Shows and prints prepared reports. The forms layer installs the one with windows; without it
// (batch, server mode, tests) previews are kept for inspection and printing fails with a message.
class PageSpool;

class Presenter {
public:
    virtual ~Presenter() = default;
    virtual void preview(const PreparedReport& report, const PreviewOptions& options) = 0;
    // A report too long to hold whole, paged from its spool; by default shown whole.
    virtual void previewPaged(std::shared_ptr<PageSpool> spool, const PreviewOptions& options);
    virtual void print(const PreparedReport& report, const PrintOptions& options) = 0;
};

Presenter& presenter();
// Installs `p` (not owned) until the returned guard goes; nullptr restores the headless one.
class ScopedPresenter {
public:
    explicit ScopedPresenter(Presenter* p);
    ~ScopedPresenter();
    ScopedPresenter(const ScopedPresenter&) = delete;
    ScopedPresenter& operator=(const ScopedPresenter&) = delete;

private:
    Presenter* previous_;
};
void setPresenter(Presenter* p);

// One report run.
class Report {
public:
    Report() = default;

    // Finds and loads the template; when no folder has it, shows missingTemplateMessage as a
    // warning and returns false. Errors of the file itself are shown as errors (false too).
    bool load(const QString& fileName, const TemplateFolders& folders);
    void setTemplate(Template t) { template_ = std::move(t); loaded_ = true; }
    const Template& reportTemplate() const { return template_; }
    bool isLoaded() const { return loaded_; }

    void setDataSet(const QString& name, db::DataSet* ds) { dataSets_[name] = ds; }
    void setVariables(VariableTable table) { variables_ = std::move(table); }
    VariableTable& variables() { return variables_; }
    std::function<void(BandEvent&)> beforeBand;

    // Prepared afresh on every call.
    PreparedReport prepare();

    // Reports of more than kHeldPreviewPages pages are previewed a page at a time from a spool.
    void showPreview(const PreviewOptions& options = {});
    static constexpr int kHeldPreviewPages = 300;
    void print(const PrintOptions& options = {});
    // Pages go to the file as they are laid out (see writePdfStreamed).
    void exportPdf(const QString& path, PageRange range = {});

private:
    std::unique_ptr<Engine> engine();

    Template template_;
    bool loaded_ = false;
    std::map<QString, db::DataSet*> dataSets_;
    VariableTable variables_;
};

} // namespace report
