#include "report/Report.h"

#include "report/Spool.h"

#include "dialogs/Dialogs.h"

#include <QDir>
#include <QFileInfo>

namespace report {

QString findTemplate(const QString& fileName, const TemplateFolders& folders)
{
    if (fileName.isEmpty() || QFileInfo(fileName).fileName() != fileName || fileName == QLatin1String("..")
        || fileName.contains(QLatin1Char('\\')))
        return QString();
    for (const QString& folder : {folders.specific, folders.program}) {
        if (folder.isEmpty())
            continue;
        const QFileInfo f(QDir(folder).filePath(fileName));
        if (f.isFile())
            return f.absoluteFilePath();
    }
    return QString();
}

QString missingTemplateMessage(const QString& fileName) { return QStringLiteral("No se encuentra el archivo ") + fileName; }

void VariableTable::add(const QString& name, Getter get) { exact_[name] = std::move(get); }

void VariableTable::addPrefix(const QString& prefix, PrefixGetter get, Qt::CaseSensitivity cs)
{
    prefixes_.push_back({prefix, std::move(get), cs});
}

bool VariableTable::answer(const QString& name, QVariant& value) const
{
    auto it = exact_.find(name);
    if (it != exact_.end()) {
        value = it->second();
        return true;
    }
    for (const Prefix& p : prefixes_) {
        if (name.size() > p.prefix.size() && name.startsWith(p.prefix, p.cs)) {
            QVariant v = value;
            if (p.get(name.mid(p.prefix.size()), v)) {
                value = v;
                return true;
            }
        }
    }
    if (fallback_) {
        QVariant v = value;
        if (fallback_(name, v)) {
            value = v;
            return true;
        }
    }
    return false;
}

VariableHandler VariableTable::handler() const
{
    return [table = *this](const QString& name, QVariant& value) { return table.answer(name, value); };
}

// --- presenter

namespace {

class HeadlessPresenter : public Presenter {
public:
    void preview(const PreparedReport&, const PreviewOptions&) override {}
    void print(const PreparedReport&, const PrintOptions&) override
    {
        throw Error(QStringLiteral("No hay impresora disponible en este modo"));
    }
};

HeadlessPresenter headless;
Presenter* current = &headless;

} // namespace

Presenter& presenter() { return *current; }
void setPresenter(Presenter* p) { current = p ? p : &headless; }

ScopedPresenter::ScopedPresenter(Presenter* p) : previous_(current) { setPresenter(p); }
ScopedPresenter::~ScopedPresenter() { current = previous_; }

// --- report

bool Report::load(const QString& fileName, const TemplateFolders& folders)
{
    const QString path = findTemplate(fileName, folders);
    if (path.isEmpty()) {
        dialogs::current().warning(missingTemplateMessage(fileName));
        return false;
    }
    try {
        template_ = loadTemplate(path);
    } catch (const Error& e) {
        dialogs::current().error(e.message());
        return false;
    }
    loaded_ = true;
    return true;
}

std::unique_ptr<Engine> Report::engine()
{
    if (!loaded_)
        throw Error(QStringLiteral("No se ha cargado la plantilla del reporte"));
    auto engine = std::make_unique<Engine>(template_);
    for (const auto& [name, ds] : dataSets_)
        engine->setDataSet(name, ds);
    engine->setVariables(variables_.handler());
    engine->beforeBand = beforeBand;
    return engine;
}

PreparedReport Report::prepare() { return engine()->prepare(); }

void Presenter::previewPaged(std::shared_ptr<PageSpool> spool, const PreviewOptions& options)
{
    preview(spool->whole(), options);
}

void Report::showPreview(const PreviewOptions& options)
{
    PreviewOptions o = options;
    if (o.title.isEmpty())
        o.title = template_.name;
    if (!o.reprepare)
        o.reprepare = [this] { return prepare(); };
    // The pages are laid out into a spool first: a short report is then held whole as before, a
    // long one is paged from the file.
    std::unique_ptr<Engine> e = engine();
    std::shared_ptr<PageSpool> spool = PageSpool::lay(*e);
    if (spool->pageCount() <= kHeldPreviewPages)
        presenter().preview(spool->whole(), o);
    else
        presenter().previewPaged(std::move(spool), o);
}

void Report::print(const PrintOptions& options) { presenter().print(prepare(), options); }

// A file needs no page kept: each goes out as soon as it is laid out.
void Report::exportPdf(const QString& path, PageRange range) { writePdfStreamed(*engine(), path, range, template_.name); }

} // namespace report
