#include "ui/DataGrid.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>

namespace ui {

DataGrid::DataGrid(QWidget* parent) : QTableView(parent), model_(new DataSetModel(this))
{
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->hide();
    QFont bold = horizontalHeader()->font();
    bold.setBold(true);
    horizontalHeader()->setFont(bold);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (onTitleClick)
            onTitleClick(column);
    });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) {
                db::DataSet* ds = model_->dataSet();
                if (following_ || !ds || !current.isValid() || current.row() == ds->currentRow())
                    return;
                try {
                    ds->moveTo(current.row());
                } catch (...) {
                    // a refused move (pending edit that does not post) puts the selection back
                    followDataSet(ds->currentRow());
                }
            });
    model_->onCurrentRowChanged = [this](int row) { followDataSet(row); };
    // A reopened dataset brings its columns again: their widths follow.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { applyWidths(); });
}

void DataGrid::setDataSet(db::DataSet* dataSet)
{
    model_->setDataSet(dataSet);
    applyWidths();
    followDataSet(dataSet ? dataSet->currentRow() : -1);
}

void DataGrid::setColumns(std::vector<GridColumn> columns)
{
    model_->setColumns(std::move(columns));
    applyWidths();
    if (model_->dataSet())
        followDataSet(model_->dataSet()->currentRow());
}

QStringList DataGrid::titles() const
{
    QStringList out;
    for (int c = 0; c < model_->columnCount(); ++c)
        out << model_->headerData(c, Qt::Horizontal).toString();
    return out;
}

void DataGrid::applyWidths()
{
    const auto& cols = model_->shownColumns();
    for (int c = 0; c < int(cols.size()); ++c)
        if (cols[size_t(c)].width > 0)
            setColumnWidth(c, cols[size_t(c)].width);
}

void DataGrid::followDataSet(int row)
{
    following_ = true;
    if (row >= 0 && row < model_->rowCount()) {
        const QModelIndex idx = model_->index(row, std::max(0, currentIndex().column()));
        selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        selectionModel()->clearSelection();
    }
    following_ = false;
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (onDoubleClick)
        onDoubleClick();
}

} // namespace ui
