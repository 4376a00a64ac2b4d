#pragma once

#include "db/DataSet.h"

#include <QAbstractTableModel>
#include <QString>
#include <functional>
#include <vector>

namespace ui {

// A grid column: the dataset field shown, its title and width (0 keeps the view's default).
struct GridColumn {
    QString field;
    QString title;
    int width = 0;
};

// A table model over a client dataset for the grids. Changes of rows, order or layout reset the
// model rather than sending one signal per row, so a large set reloads in one step; a change of
// one record's values is one dataChanged for that row.
class DataSetModel : public QAbstractTableModel, private db::DataSetObserver {
public:
    explicit DataSetModel(QObject* parent = nullptr);
    ~DataSetModel() override;

    void setDataSet(db::DataSet* dataSet);
    db::DataSet* dataSet() const { return ds_; }
    // No columns: every visible field, with its display label and width.
    void setColumns(std::vector<GridColumn> columns);
    const std::vector<GridColumn>& columns() const { return columns_; }
    // The columns in force: those set, else the dataset's visible fields.
    const std::vector<GridColumn>& shownColumns() const { return shown_; }
    // Dataset field index shown in a model column, -1 when the field does not exist.
    int fieldIndex(int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Run when the dataset's current row or its state changed.
    std::function<void(int row)> onCurrentRowChanged;
    std::function<void()> onStateChanged;

private:
    void dataSetReset(db::DataSet&) override;
    void recordChanged(db::DataSet&, int row) override;
    void currentChanged(db::DataSet&, int row) override;
    void stateChanged(db::DataSet&) override;
    void dataSetDestroyed(db::DataSet&) override { setDataSet(nullptr); }
    void rebuild();

    db::DataSet* ds_ = nullptr;
    std::vector<GridColumn> columns_;
    std::vector<GridColumn> shown_;   // the columns in force (all fields when none were set)
    std::vector<int> fields_;
    int rows_ = 0;
};

} // namespace ui
