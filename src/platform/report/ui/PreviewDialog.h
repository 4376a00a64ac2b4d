#pragma once

#include "report/Report.h"
#include "report/Spool.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace report {

// The report preview: page navigation, zoom, find, print, export and, with the right, the designer.
class PreviewDialog : public QDialog {
public:
    PreviewDialog(PreparedReport report, PreviewOptions options, QWidget* parent = nullptr);
    // A long report read a page at a time from its spool; printing and the spreadsheet exports load
    // it whole, the PDF export goes page by page.
    PreviewDialog(std::shared_ptr<PageSpool> spool, PreviewOptions options, QWidget* parent = nullptr);

    int pageCount() const;
    int currentPage() const { return page_; }  // 0-based
    void setPage(int page);
    double zoom() const { return zoom_; }
    void setZoom(double zoom);
    // Moves to the next page (after the current one, wrapping) that holds `text`; false when none.
    bool findNext(const QString& text);
    // Exports by the format's name: "pdf", "xlsx", "csv", "html", "txt". Errors are shown.
    bool exportTo(const QString& path, const QString& format);
    void setReport(PreparedReport report);
    const PreparedReport& report() const { return report_; }

    // Filled by the print button; defaults to the presenter's printing with its dialog.
    std::function<void(const PreparedReport&)> onPrint;

private:
    void build();
    void render();
    PreparedReport wholeReport() const;
    void exportAsked();
    void printAsked();

    PreparedReport report_;
    std::shared_ptr<PageSpool> spool_;  // set when paging
    PreviewOptions options_;
    int page_ = 0;
    double zoom_ = 1.0;
    QLabel* pageView_;
    QLabel* pageLabel_;
    QComboBox* zoomBox_;
    QLineEdit* findEdit_;
    QScrollArea* scroll_;
};

} // namespace report
