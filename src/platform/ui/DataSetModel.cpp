#include "ui/DataSetModel.h"

namespace ui {

DataSetModel::DataSetModel(QObject* parent) : QAbstractTableModel(parent) {}

DataSetModel::~DataSetModel()
{
    if (ds_)
        ds_->removeObserver(this);
}

void DataSetModel::setDataSet(db::DataSet* dataSet)
{
    beginResetModel();
    if (ds_)
        ds_->removeObserver(this);
    ds_ = dataSet;
    if (ds_)
        ds_->addObserver(this);
    rebuild();
    endResetModel();
}

void DataSetModel::setColumns(std::vector<GridColumn> columns)
{
    beginResetModel();
    columns_ = std::move(columns);
    rebuild();
    endResetModel();
}

void DataSetModel::rebuild()
{
    shown_ = columns_;
    if (shown_.empty() && ds_) {
        for (int i = 0; i < ds_->fieldCount(); ++i) {
            const db::DataField& f = ds_->field(i);
            if (f.def().visible)
                shown_.push_back({f.name(), f.displayLabel(), f.def().displayWidth});
        }
    }
    fields_.clear();
    for (const GridColumn& c : shown_)
        fields_.push_back(ds_ && ds_->isActive() ? ds_->fieldIndex(c.field) : -1);
    rows_ = ds_ && ds_->isActive() ? ds_->recordCount() : 0;
}

int DataSetModel::fieldIndex(int column) const
{
    return column >= 0 && column < int(fields_.size()) ? fields_[size_t(column)] : -1;
}

int DataSetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int DataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(shown_.size());
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_ || !ds_)
        return QVariant();
    const int f = fieldIndex(index.column());
    if (f < 0)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole: return ds_->displayText(index.row(), f);
    case Qt::EditRole: return ds_->value(index.row(), f);
    case Qt::TextAlignmentRole: {
        const db::FieldType t = ds_->field(f).type();
        const bool number = t == db::FieldType::Float || t == db::FieldType::Integer || t == db::FieldType::BigInt
                            || t == db::FieldType::SmallInt;
        return QVariant::fromValue(Qt::Alignment((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    }
    default: return QVariant();
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= int(shown_.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return shown_[size_t(section)].title;
    return QVariant();
}

void DataSetModel::dataSetReset(db::DataSet&)
{
    beginResetModel();
    rebuild();
    endResetModel();
    if (ds_ && onCurrentRowChanged)
        onCurrentRowChanged(ds_->currentRow());
}

void DataSetModel::recordChanged(db::DataSet&, int row)
{
    if (row >= 0 && row < rows_ && !shown_.empty())
        emit dataChanged(index(row, 0), index(row, int(shown_.size()) - 1));
}

void DataSetModel::currentChanged(db::DataSet&, int row)
{
    if (onCurrentRowChanged)
        onCurrentRowChanged(row);
}

void DataSetModel::stateChanged(db::DataSet&)
{
    if (onStateChanged)
        onStateChanged();
}

} // namespace ui
