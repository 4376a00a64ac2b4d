#include "report/ui/PreviewDialog.h"

#include "dialogs/Dialogs.h"
#include "report/Export.h"
#include "report/Render.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace report {

namespace {

QPushButton* button(QWidget* parent, QLayout* layout, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    layout->addWidget(b);
    return b;
}

} // namespace

PreviewDialog::PreviewDialog(PreparedReport report, PreviewOptions options, QWidget* parent)
    : QDialog(parent), report_(std::move(report)), options_(std::move(options))
{
    build();
}

PreviewDialog::PreviewDialog(std::shared_ptr<PageSpool> spool, PreviewOptions options, QWidget* parent)
    : QDialog(parent), spool_(std::move(spool)), options_(std::move(options))
{
    build();
}

int PreviewDialog::pageCount() const { return spool_ ? spool_->pageCount() : report_.pageCount(); }

PreparedReport PreviewDialog::wholeReport() const { return spool_ ? spool_->whole() : report_; }

void PreviewDialog::build()
{
    setObjectName(QStringLiteral("FrmVistaPrevia"));
    setWindowTitle(options_.title.isEmpty() ? QStringLiteral("Vista previa") : options_.title);
    auto* top = new QHBoxLayout;
    connect(button(this, top, "BtnPrimera", QStringLiteral("|<")), &QPushButton::clicked, this, [this] { setPage(0); });
    connect(button(this, top, "BtnAnterior", QStringLiteral("<")), &QPushButton::clicked, this, [this] { setPage(page_ - 1); });
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("LbPagina"));
    top->addWidget(pageLabel_);
    connect(button(this, top, "BtnSiguiente", QStringLiteral(">")), &QPushButton::clicked, this, [this] { setPage(page_ + 1); });
    connect(button(this, top, "BtnUltima", QStringLiteral(">|")), &QPushButton::clicked, this,
            [this] { setPage(pageCount() - 1); });
    zoomBox_ = new QComboBox(this);
    zoomBox_->setObjectName(QStringLiteral("CbZoom"));
    for (int z : {50, 75, 100, 125, 150, 200})
        zoomBox_->addItem(QStringLiteral("%1%").arg(z), z / 100.0);
    zoomBox_->setCurrentIndex(2);
    connect(zoomBox_, &QComboBox::currentIndexChanged, this, [this](int) { setZoom(zoomBox_->currentData().toDouble()); });
    top->addWidget(zoomBox_);
    findEdit_ = new QLineEdit(this);
    findEdit_->setObjectName(QStringLiteral("EdBuscar"));
    findEdit_->setPlaceholderText(QStringLiteral("Buscar"));
    top->addWidget(findEdit_);
    connect(button(this, top, "BtnBuscar", QStringLiteral("Buscar")), &QPushButton::clicked, this, [this] {
        if (!findNext(findEdit_->text()))
            dialogs::current().information(QStringLiteral("No se encontró el texto \"%1\"").arg(findEdit_->text()));
    });
    connect(button(this, top, "BtnImprimir", QStringLiteral("Imprimir")), &QPushButton::clicked, this, [this] { printAsked(); });
    connect(button(this, top, "BtnExportar", QStringLiteral("Exportar")), &QPushButton::clicked, this, [this] { exportAsked(); });
    QPushButton* designer = button(this, top, "BtnDisenador", QStringLiteral("Diseñador"));
    designer->setVisible(options_.designerAllowed && options_.openDesigner);
    connect(designer, &QPushButton::clicked, this, [this] {
        if (!options_.designerAllowed || !options_.openDesigner)
            return;
        options_.openDesigner();
        if (options_.reprepare)
            setReport(options_.reprepare());
    });
    connect(button(this, top, "BtnCerrar", QStringLiteral("Cerrar")), &QPushButton::clicked, this, &QDialog::accept);
    top->addStretch();

    scroll_ = new QScrollArea(this);
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->setAlignment(Qt::AlignHCenter);
    pageView_ = new QLabel;
    pageView_->setObjectName(QStringLiteral("VistaPagina"));
    scroll_->setWidget(pageView_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(scroll_, 1);
    resize(900, 700);
    render();
}

void PreviewDialog::setReport(PreparedReport report)
{
    report_ = std::move(report);
    spool_.reset();
    page_ = std::min(page_, std::max(0, pageCount() - 1));
    render();
}

void PreviewDialog::setPage(int page)
{
    page_ = std::clamp(page, 0, std::max(0, pageCount() - 1));
    render();
}

void PreviewDialog::setZoom(double zoom)
{
    zoom_ = std::clamp(zoom, 0.25, 4.0);
    render();
}

bool PreviewDialog::findNext(const QString& text)
{
    if (text.isEmpty())
        return false;
    const std::vector<int> pages = spool_ ? spool_->find(text) : report_.find(text);
    if (pages.empty())
        return false;
    for (int p : pages) {
        if (p > page_) {
            setPage(p);
            return true;
        }
    }
    setPage(pages.front());
    return true;
}

void PreviewDialog::render()
{
    const int count = pageCount();
    pageLabel_->setText(QStringLiteral("Página %1 de %2").arg(count ? page_ + 1 : 0).arg(count));
    if (count == 0) {
        pageView_->clear();
        return;
    }
    const QImage img = spool_ ? pageImage(spool_->page(page_), 0, 96 * zoom_) : pageImage(report_, page_, 96 * zoom_);
    pageView_->setPixmap(QPixmap::fromImage(img));
    pageView_->resize(img.size());
}

bool PreviewDialog::exportTo(const QString& path, const QString& format)
{
    try {
        const QString f = format.toLower();
        if (f == QLatin1String("pdf") && spool_) writePdf(*spool_, path, {}, options_.title);
        else if (f == QLatin1String("pdf")) writePdf(report_, path, {}, options_.title);
        else if (f == QLatin1String("xlsx")) exportXlsx(wholeReport(), path);
        else if (f == QLatin1String("csv")) exportCsv(wholeReport(), path, options_.csvDelimiter);
        else if (f == QLatin1String("html")) exportHtml(wholeReport(), path, options_.title);
        else if (f == QLatin1String("txt")) exportText(wholeReport(), path);
        else throw Error(QStringLiteral("Formato de exportación %1 desconocido").arg(format));
    } catch (const Error& e) {
        dialogs::current().error(e.message());
        return false;
    }
    return true;
}

void PreviewDialog::exportAsked()
{
    QString selected;
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Exportar"), QString(),
        QStringLiteral("PDF (*.pdf);;Excel (*.xlsx);;CSV (*.csv);;HTML (*.html);;Texto (*.txt)"), &selected);
    if (path.isEmpty())
        return;
    const QString ext = selected.section(QLatin1String("*."), 1).section(QLatin1Char(')'), 0, 0);
    QString file = path;
    if (!file.endsWith(QLatin1Char('.') + ext, Qt::CaseInsensitive))
        file += QLatin1Char('.') + ext;
    exportTo(file, ext);
}

void PreviewDialog::printAsked()
{
    try {
        if (onPrint)
            onPrint(wholeReport());
        else
            presenter().print(wholeReport(), PrintOptions{});
    } catch (const Error& e) {
        dialogs::current().error(e.message());
    }
}

} // namespace report
