#pragma once

#include "ui/DataSetModel.h"

#include <QTableView>
#include <functional>

namespace ui {

// The data grid of the forms: whole-row selection, bold titles, resizable columns. The selected
// row follows the dataset's current record and a click moves the record.
class DataGrid : public QTableView {
public:
    explicit DataGrid(QWidget* parent = nullptr);

    void setDataSet(db::DataSet* dataSet);
    db::DataSet* dataSet() const { return model_->dataSet(); }
    void setColumns(std::vector<GridColumn> columns);
    const std::vector<GridColumn>& columns() const { return model_->columns(); }
    DataSetModel* dataModel() const { return model_; }

    // Column titles as shown, and the dataset field of each column (-1 when it has none).
    QStringList titles() const;
    int columnField(int column) const { return model_->fieldIndex(column); }

    std::function<void(int column)> onTitleClick;
    std::function<void()> onDoubleClick;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void applyWidths();
    void followDataSet(int row);

    DataSetModel* model_;
    bool following_ = false;
};

} // namespace ui
