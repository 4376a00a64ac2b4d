#include "db/DataSet.h"
#include "db/NumberFormat.h"

#include "db/DataSetStore.h"
#include "db/LocalStamp.h"

#include <algorithm>
#include <cmath>

namespace db {

namespace {

bool isText(FieldType t) { return t == FieldType::String || t == FieldType::Text || t == FieldType::Unknown; }

bool isNumber(FieldType t)
{
    return t == FieldType::Integer || t == FieldType::SmallInt || t == FieldType::BigInt || t == FieldType::Float;
}

QStringList splitNames(const QString& names)
{
    QStringList out;
    for (const QString& n : names.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString t = n.trimmed();
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

[[noreturn]] void badValue(const QVariant& v, const DataField& f)
{
    throw Error(QStringLiteral("'%1' no es un valor válido para el campo %2").arg(v.toString(), f.name()));
}

// Brings a value to the field's own type; text that is empty after trimming clears a number or
// a date, as typing nothing in an edit does.
QVariant toFieldType(const DataField& f, const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QVariant();
    const bool fromText = v.typeId() == QMetaType::QString;
    const QString text = fromText ? v.toString().trimmed() : QString();
    if (fromText && text.isEmpty() && !isText(f.type()))
        return QVariant();
    bool ok = true;
    switch (f.type()) {
    case FieldType::Integer:
    case FieldType::SmallInt: {
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
            return QVariant(int(std::llround(v.toDouble())));
        const int i = fromText ? text.toInt(&ok) : v.toInt(&ok);
        if (!ok)
            badValue(v, f);
        return QVariant(i);
    }
    case FieldType::BigInt: {
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
            return QVariant(qlonglong(std::llround(v.toDouble())));
        const qlonglong i = fromText ? text.toLongLong(&ok) : v.toLongLong(&ok);
        if (!ok)
            badValue(v, f);
        return QVariant(i);
    }
    case FieldType::Float: {
        const double d = fromText ? text.toDouble(&ok) : v.toDouble(&ok);
        if (!ok)
            badValue(v, f);
        return QVariant(d);
    }
    case FieldType::DateTime: {
        QDateTime dt = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
        for (const char* f : {"yyyy-MM-dd HH:mm:ss", "dd/MM/yyyy HH:mm:ss"})
            if (fromText && !dt.isValid())
                dt = QDateTime::fromString(text, QLatin1String(f));
        for (const char* f : {"yyyy-MM-dd", "dd/MM/yyyy"})
            if (fromText && !dt.isValid())
                dt = QDate::fromString(text, QLatin1String(f)).startOfDay();
        if (!dt.isValid())
            badValue(v, f);
        return QVariant(dt);
    }
    case FieldType::Date: {
        QDate d = v.toDate();
        for (const char* f : {"yyyy-MM-dd", "dd/MM/yyyy"})
            if (fromText && !d.isValid())
                d = QDate::fromString(text, QLatin1String(f));
        if (!d.isValid())
            badValue(v, f);
        return QVariant(d);
    }
    case FieldType::Time: {
        const QTime t = v.toTime();
        if (!t.isValid())
            badValue(v, f);
        return QVariant(t);
    }
    case FieldType::Boolean: return QVariant(v.toBool());
    case FieldType::Blob: return QVariant(v.toByteArray());
    default: return QVariant(v.toString());
    }
}

} // namespace

// "###,###,##0.00": decimals from the zeros and hashes after the point, grouping when a comma is
// present; the result uses a comma for thousands and a point for decimals.
QString formatNumber(const QString& format, double value)
{
    const int point = format.indexOf(QLatin1Char('.'));
    int maxDec = 0, minDec = 0;
    if (point >= 0) {
        for (int i = point + 1; i < format.size(); ++i) {
            if (format[i] == QLatin1Char('0'))
                ++maxDec, minDec = maxDec;
            else if (format[i] == QLatin1Char('#'))
                ++maxDec;
            else
                break;
        }
    }
    QString s = QString::number(std::fabs(value), 'f', maxDec);
    if (maxDec > minDec) {
        int keep = s.size();
        while (keep > 0 && s.size() - keep < maxDec - minDec && s[keep - 1] == QLatin1Char('0'))
            --keep;
        s.truncate(keep);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    const bool group = format.left(point < 0 ? format.size() : point).contains(QLatin1Char(','));
    int intEnd = s.indexOf(QLatin1Char('.'));
    if (intEnd < 0)
        intEnd = s.size();
    if (group)
        for (int i = intEnd - 3; i > 0; i -= 3)
            s.insert(i, QLatin1Char(','));
    const bool zero = std::none_of(s.cbegin(), s.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    return (value < 0 && !zero) ? QLatin1Char('-') + s : s;
}

namespace {

QString textOf(FieldType t, const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    switch (t) {
    case FieldType::Float: return QString::number(v.toDouble(), 'g', 15);
    case FieldType::DateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case FieldType::Date: return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case FieldType::Time: return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case FieldType::Boolean: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default: return v.toString();
    }
}

// Equality of a stored value and one given by a caller (a master's key, a locate value).
bool sameValue(FieldType t, const QVariant& stored, const QVariant& given)
{
    const bool ns = !stored.isValid() || stored.isNull(), ng = !given.isValid() || given.isNull();
    if (ns || ng)
        return ns && ng;
    if (isNumber(t) || t == FieldType::Boolean) {
        bool ok = false;
        const double g = given.typeId() == QMetaType::QString ? given.toString().trimmed().toDouble(&ok)
                                                              : given.toDouble(&ok);
        return ok && stored.toDouble() == g;
    }
    if (t == FieldType::DateTime)
        return stored.toDateTime() == (given.typeId() == QMetaType::QDate ? given.toDate().startOfDay()
                                                                          : given.toDateTime());
    if (t == FieldType::Date)
        return stored.toDate() == given.toDate();
    return stored.toString() == given.toString();
}

} // namespace

QString foldText(const QString& s)
{
    bool ascii = true;
    for (QChar c : s)
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        return s.toUpper();
    const QString d = s.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(d.size());
    for (QChar c : d)
        if (c.category() != QChar::Mark_NonSpacing)
            out.append(c);
    return out.toUpper();
}

// ---------------------------------------------------------------- DataField

bool DataField::isNull() const
{
    const QVariant v = ds_->readCell(index_);
    return !v.isValid() || v.isNull();
}
QVariant DataField::value() const { return ds_->readCell(index_); }
QString DataField::asString() const { return textOf(def_.type, value()); }
int DataField::asInteger() const
{
    const QVariant v = value();
    if (def_.type == FieldType::Float)
        return int(std::llround(v.toDouble()));
    return isText(def_.type) ? v.toString().trimmed().toInt() : v.toInt();
}
long long DataField::asInt64() const
{
    const QVariant v = value();
    if (def_.type == FieldType::Float)
        return std::llround(v.toDouble());
    return isText(def_.type) ? v.toString().trimmed().toLongLong() : v.toLongLong();
}
double DataField::asFloat() const
{
    const QVariant v = value();
    return isText(def_.type) ? v.toString().trimmed().toDouble() : v.toDouble();
}
QDateTime DataField::asDateTime() const
{
    const QVariant v = value();
    if (def_.type == FieldType::Date)
        return v.isNull() ? QDateTime() : localDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}
QDate DataField::asDate() const
{
    const QVariant v = value();
    return def_.type == FieldType::Date ? v.toDate() : v.toDateTime().date();
}
bool DataField::asBoolean() const
{
    const QVariant v = value();
    if (isText(def_.type)) {
        const QString s = v.toString().trimmed().toUpper();
        return s == QLatin1String("S") || s == QLatin1String("T") || s == QLatin1String("1") || s == QLatin1String("TRUE");
    }
    return v.toBool();
}
QByteArray DataField::asBytes() const { return value().toByteArray(); }

QString DataField::displayText() const
{
    const QVariant v = value();
    if (!def_.displayFormat.isEmpty() && isNumber(def_.type) && !v.isNull())
        return formatNumber(def_.displayFormat, v.toDouble());
    return textOf(def_.type, v);
}

QVariant DataField::oldValue() const
{
    if (ds_->state_ == DataSetState::Insert && ds_->evalRowId_ < 0)
        return QVariant();
    const int r = ds_->evalRowId_ >= 0 ? ds_->evalRowId_
                                       : (ds_->view_.empty() ? -1 : ds_->view_[ds_->cursor_]);
    return r < 0 ? QVariant() : ds_->originalValue(r, index_);
}

void DataField::setValue(const QVariant& v) { ds_->writeCell(index_, v); }

// ---------------------------------------------------------------- construction, fields

DataSet::DataSet() : store_(std::make_unique<Store>()) {}

DataSet::DataSet(Database* db) : DataSet() { db_ = db; }

DataSet::~DataSet()
{
    // Widgets and caches that outlive the dataset (a form's members go before its base's children)
    // let go of it now rather than touching it later.
    const std::vector<DataSetObserver*> observers = std::move(observers_);
    observers_.clear();
    for (DataSetObserver* o : observers)
        o->dataSetDestroyed(*this);
    if (master_)
        std::erase(master_->details_, this);
    for (DataSet* d : details_)
        d->master_ = nullptr;
}

void DataSet::setDatabase(Database* db)
{
    db_ = db;
    tableInfo_.reset();
}

void DataSet::setCommandText(const QString& sql)
{
    commandText_ = sql;
    tableInfo_.reset();
}

void DataSet::setParam(const QString& name, const QVariant& value)
{
    for (auto& p : params_)
        if (p.first.compare(name, Qt::CaseInsensitive) == 0) {
            p.second = value;
            return;
        }
    params_.emplace_back(name, value);
}

QVariant DataSet::param(const QString& name) const
{
    for (const auto& p : params_)
        if (p.first.compare(name, Qt::CaseInsensitive) == 0)
            return p.second;
    return QVariant();
}

void DataSet::clearParams() { params_.clear(); }

void DataSet::addField(const FieldDef& def)
{
    if (isActive())
        throw Error(QStringLiteral("No se pueden agregar campos a un conjunto de datos abierto"));
    defs_.push_back(def);
}

void DataSet::clearFields()
{
    if (isActive())
        throw Error(QStringLiteral("No se pueden quitar campos de un conjunto de datos abierto"));
    defs_.clear();
    fields_.clear();
}

DataField& DataSet::field(int index) { return *fields_.at(size_t(index)); }
const DataField& DataSet::field(int index) const { return *fields_.at(size_t(index)); }

int DataSet::fieldIndex(const QString& name) const
{
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i]->def_.name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

DataField* DataSet::findField(const QString& name)
{
    const int i = fieldIndex(name);
    return i < 0 ? nullptr : fields_[size_t(i)].get();
}

DataField& DataSet::field(const QString& name)
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw Error(QStringLiteral("Campo %1 no encontrado").arg(name));
    return *fields_[size_t(i)];
}

const DataField& DataSet::field(const QString& name) const { return const_cast<DataSet*>(this)->field(name); }

QStringList DataSet::fieldNames() const
{
    QStringList out;
    for (const auto& f : fields_)
        out << f->def_.name;
    return out;
}

std::vector<int> DataSet::fieldList(const QString& names) const
{
    std::vector<int> out;
    for (const QString& n : splitNames(names)) {
        const int i = fieldIndex(n);
        if (i < 0)
            throw Error(QStringLiteral("Campo %1 no encontrado").arg(n));
        out.push_back(i);
    }
    return out;
}

// Field objects of the same name survive a reopen, so handlers and flags set on them stay.
void DataSet::buildFields(const std::vector<FieldDef>& defs)
{
    std::vector<std::unique_ptr<DataField>> old = std::move(fields_);
    fields_.clear();
    std::vector<FieldType> types;
    for (const FieldDef& d : defs) {
        std::unique_ptr<DataField> f;
        for (auto& o : old)
            if (o && o->def_.name.compare(d.name, Qt::CaseInsensitive) == 0) {
                f = std::move(o);
                break;
            }
        if (f) {
            f->def_.type = d.type;
            f->def_.size = d.size;
            f->def_.calculated = d.calculated;
            f->def_.key = f->def_.key || d.key;
            f->def_.required = f->def_.required || d.required;
            f->def_.readOnly = f->def_.readOnly || d.readOnly;
            if (!d.displayFormat.isEmpty())
                f->def_.displayFormat = d.displayFormat;
            if (!d.displayLabel.isEmpty())
                f->def_.displayLabel = d.displayLabel;
            if (d.displayWidth > 0)
                f->def_.displayWidth = d.displayWidth;
            f->def_.visible = f->def_.visible && d.visible;
        } else {
            f.reset(new DataField(this, 0, d));
        }
        f->index_ = int(fields_.size());
        types.push_back(d.type);
        fields_.push_back(std::move(f));
    }
    store_->reset(types);
}

// ---------------------------------------------------------------- life

void DataSet::resetRows()
{
    std::vector<FieldType> types;
    for (const auto& f : fields_)
        types.push_back(f->def_.type);
    store_->reset(types);
    status_.clear();
    order_.clear();
    view_.clear();
    clearLog();
    originals_.clear();
    cursor_ = 0;
}

int DataSet::addRow()
{
    const int r = store_->addRow();
    status_.push_back(Status::Unchanged);
    return r;
}

void DataSet::createDataSet()
{
    if (isActive())
        close();
    buildFields(defs_);
    resetRows();
    state_ = DataSetState::Browse;
    followedValues_ = masterValues();
    if (master_)
        detailFieldIdx_ = fieldList(detailFieldNames_.join(QLatin1Char(';')));
    rebuildView();
    eof_ = bof_ = true;
    notifyState();
    notifyReset();
    mastersMoved();
}

void DataSet::close()
{
    if (!isActive())
        return;
    buffer_.clear();
    editRowId_ = -1;
    resetRows();
    state_ = DataSetState::Inactive;
    eof_ = bof_ = true;
    followedValues_.clear();
    notifyState();
    notifyReset();
    mastersMoved();
}

void DataSet::setState(DataSetState s)
{
    if (state_ == s)
        return;
    state_ = s;
    notifyState();
}

// ---------------------------------------------------------------- record access

QVariant DataSet::storedValue(int rowId, int field) const { return store_->get(field, rowId); }

QVariant DataSet::originalValue(int rowId, int field) const
{
    if (rowId < 0 || rowId >= int(status_.size()) || status_[size_t(rowId)] == Status::Inserted)
        return QVariant();
    const auto it = originals_.find(rowId);
    if (it != originals_.end())
        return it->second[size_t(field)];
    return store_->get(field, rowId);
}

QVariant DataSet::readCell(int field) const
{
    if (evalBuffer_ || (evalRowId_ < 0 && editing()))
        return buffer_[size_t(field)];
    const int r = evalRowId_ >= 0 ? evalRowId_ : (view_.empty() ? -1 : view_[size_t(cursor_)]);
    return r < 0 ? QVariant() : store_->get(field, r);
}

void DataSet::writeCell(int f, const QVariant& v)
{
    DataField& fld = *fields_[size_t(f)];
    if (inCalc_) {
        if (!fld.def_.calculated)
            throw Error(QStringLiteral("Solo los campos calculados se asignan al calcular"));
        const QVariant nv = toFieldType(fld, v);
        if (evalBuffer_)
            buffer_[size_t(f)] = nv;
        else
            store_->set(f, evalRowId_, nv);
        return;
    }
    if (!editing())
        throw Error(QStringLiteral("El conjunto de datos no está en edición ni en inserción"));
    if (fld.def_.readOnly || fld.def_.calculated)
        throw Error(QStringLiteral("El campo %1 no se puede modificar").arg(fld.def_.name));
    const QVariant nv = toFieldType(fld, v);
    const QVariant old = buffer_[size_t(f)];
    buffer_[size_t(f)] = nv;
    if (eventsOff_ == 0) {
        try {
            if (fld.onValidate)
                fld.onValidate(fld);
            if (fld.onChange)
                fld.onChange(fld);
        } catch (...) {
            buffer_[size_t(f)] = old;
            calcBuffer();
            notifyRecord(cursor_);
            throw;
        }
    }
    calcBuffer();
    notifyRecord(cursor_);
}

void DataSet::loadBuffer(int rowId)
{
    buffer_.resize(fields_.size());
    for (size_t i = 0; i < fields_.size(); ++i)
        buffer_[i] = rowId < 0 ? QVariant() : store_->get(int(i), rowId);
}

namespace {
// Restores the row-reading context when a handler throws.
struct EvalScope {
    int& rowRef;
    bool& bufRef;
    bool& calcRef;
    int row;
    bool buf, calc;
    EvalScope(int& r, bool& b, bool& c, int newRow, bool newBuf, bool newCalc)
        : rowRef(r), bufRef(b), calcRef(c), row(r), buf(b), calc(c)
    {
        r = newRow;
        b = newBuf;
        c = newCalc;
    }
    ~EvalScope()
    {
        rowRef = row;
        bufRef = buf;
        calcRef = calc;
    }
};
} // namespace

void DataSet::calcRow(int rowId)
{
    if (!onCalcFields)
        return;
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i]->def_.calculated)
            store_->setNull(int(i), rowId);
    EvalScope scope(evalRowId_, evalBuffer_, inCalc_, rowId, false, true);
    onCalcFields(*this);
}

void DataSet::calcBuffer()
{
    if (!onCalcFields)
        return;
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i]->def_.calculated)
            buffer_[i] = QVariant();
    EvalScope scope(evalRowId_, evalBuffer_, inCalc_, -1, true, true);
    onCalcFields(*this);
}

QVariant DataSet::value(int row, int fieldIndex) const
{
    if (row < 0 || row >= int(view_.size()) || fieldIndex < 0 || fieldIndex >= int(fields_.size()))
        return QVariant();
    if (state_ == DataSetState::Edit && row == cursor_)
        return buffer_[size_t(fieldIndex)];
    return store_->get(fieldIndex, view_[size_t(row)]);
}

QString DataSet::displayText(int row, int fieldIndex) const
{
    const QVariant v = value(row, fieldIndex);
    const FieldDef& d = fields_[size_t(fieldIndex)]->def_;
    if (!d.displayFormat.isEmpty() && isNumber(d.type) && !v.isNull())
        return formatNumber(d.displayFormat, v.toDouble());
    return textOf(d.type, v);
}

// ---------------------------------------------------------------- events and observers

void DataSet::fire(const Handler& h)
{
    if (h && eventsOff_ == 0)
        h(*this);
}

void DataSet::addObserver(DataSetObserver* o)
{
    if (o && std::find(observers_.begin(), observers_.end(), o) == observers_.end())
        observers_.push_back(o);
}

void DataSet::removeObserver(DataSetObserver* o) { std::erase(observers_, o); }

void DataSet::notifyReset()
{
    if (controlsOff_ > 0)
        return;
    for (DataSetObserver* o : std::vector<DataSetObserver*>(observers_))
        o->dataSetReset(*this);
}

void DataSet::notifyRecord(int row)
{
    if (controlsOff_ > 0)
        return;
    for (DataSetObserver* o : std::vector<DataSetObserver*>(observers_))
        o->recordChanged(*this, row);
}

void DataSet::notifyCurrent()
{
    if (controlsOff_ > 0)
        return;
    for (DataSetObserver* o : std::vector<DataSetObserver*>(observers_))
        o->currentChanged(*this, currentRow());
}

void DataSet::notifyState()
{
    if (controlsOff_ > 0)
        return;
    for (DataSetObserver* o : std::vector<DataSetObserver*>(observers_))
        o->stateChanged(*this);
}

void DataSet::disableControls() { ++controlsOff_; }

void DataSet::enableControls()
{
    if (controlsOff_ == 0 || --controlsOff_ > 0)
        return;
    notifyReset();
    if (followPending_) {
        followPending_ = false;
        mastersMoved();
    }
}

// ---------------------------------------------------------------- view

bool DataSet::rowVisible(int rowId) const
{
    const Status s = status_[size_t(rowId)];
    if (s == Status::Deleted || s == Status::Dead)
        return false;
    if (master_) {
        if (size_t(followedValues_.size()) != detailFieldIdx_.size() || detailFieldIdx_.empty())
            return false;
        for (size_t i = 0; i < detailFieldIdx_.size(); ++i) {
            const QVariant& mv = followedValues_[qsizetype(i)];
            const int f = detailFieldIdx_[i];
            if (mv.isNull() || !sameValue(fields_[size_t(f)]->def_.type, store_->get(f, rowId), mv))
                return false;
        }
    }
    if (filtered_ && filter_) {
        EvalScope scope(const_cast<int&>(evalRowId_), const_cast<bool&>(evalBuffer_),
                        const_cast<bool&>(inCalc_), rowId, false, false);
        return filter_(*this);
    }
    return true;
}

bool DataSet::lessRows(int a, int b) const
{
    for (int f : indexFields_) {
        const int c = store_->compare(f, a, b);
        if (c != 0)
            return c < 0;
    }
    return false;
}

void DataSet::rebuildView(int keepRowId)
{
    indexFields_ = indexFieldNames_.isEmpty() ? std::vector<int>() : fieldList(indexFieldNames_);
    view_.clear();
    for (int r : order_)
        if (rowVisible(r))
            view_.push_back(r);
    if (!indexFields_.empty())
        std::stable_sort(view_.begin(), view_.end(), [this](int a, int b) { return lessRows(a, b); });
    int pos = -1;
    if (keepRowId >= 0) {
        const auto it = std::find(view_.begin(), view_.end(), keepRowId);
        if (it != view_.end())
            pos = int(it - view_.begin());
    }
    cursor_ = pos >= 0 ? pos : 0;
    eof_ = bof_ = view_.empty();
}

// Puts one row into the view: by the sort when there is one, else at the given position.
void DataSet::placeRow(int rowId, int at)
{
    if (!rowVisible(rowId)) {
        cursor_ = std::min(cursor_, std::max(0, int(view_.size()) - 1));
        return;
    }
    int pos;
    if (!indexFields_.empty())
        pos = int(std::upper_bound(view_.begin(), view_.end(), rowId,
                                   [this](int a, int b) { return lessRows(a, b); })
                  - view_.begin());
    else
        pos = (at < 0 || at > int(view_.size())) ? int(view_.size()) : at;
    view_.insert(view_.begin() + pos, rowId);
    cursor_ = pos;
}

void DataSet::unplaceRow(int rowId)
{
    const auto it = std::find(view_.begin(), view_.end(), rowId);
    if (it != view_.end())
        view_.erase(it);
}

void DataSet::logChange(int rowId)
{
    if (size_t(rowId) >= logged_.size())
        logged_.resize(std::max(size_t(rowId) + 1, logged_.size() * 2), 0);
    if (logged_[size_t(rowId)])
        return;
    logged_[size_t(rowId)] = 1;
    log_.push_back(rowId);
}

void DataSet::unlogChange(int rowId)
{
    if (size_t(rowId) >= logged_.size() || !logged_[size_t(rowId)])
        return;
    logged_[size_t(rowId)] = 0;
    std::erase(log_, rowId);
}

void DataSet::clearLog()
{
    log_.clear();
    logged_.clear();
}

void DataSet::compactLog()
{
    std::erase_if(log_, [this](int r) { return !logged_[size_t(r)]; });
}

int DataSet::changeCount() const { return int(log_.size()); }

void DataSet::setIndexFieldNames(const QString& fields)
{
    if (isActive())
        fieldList(fields);  // refuse unknown names before changing anything
    indexFieldNames_ = fields.trimmed();
    if (!isActive())
        return;
    checkBrowseMode();
    const int keep = view_.empty() ? -1 : view_[size_t(cursor_)];
    rebuildView(keep);
    notifyReset();
}

void DataSet::setFilter(std::function<bool(const DataSet&)> predicate)
{
    filter_ = std::move(predicate);
    if (isActive() && filtered_) {
        checkBrowseMode();
        rebuildView(view_.empty() ? -1 : view_[size_t(cursor_)]);
        notifyReset();
        mastersMoved();
    }
}

void DataSet::setFiltered(bool on)
{
    if (filtered_ == on)
        return;
    if (isActive())
        checkBrowseMode();
    filtered_ = on;
    if (isActive()) {
        rebuildView(view_.empty() ? -1 : view_[size_t(cursor_)]);
        notifyReset();
        mastersMoved();
    }
}

// ---------------------------------------------------------------- navigation

int DataSet::recNo() const { return view_.empty() ? 0 : cursor_ + 1; }

void DataSet::scrollTo(int row)
{
    checkBrowseMode();
    if (view_.empty()) {
        eof_ = bof_ = true;
        return;
    }
    row = std::clamp(row, 0, int(view_.size()) - 1);
    if (row == cursor_)
        return;
    fire(beforeScroll);
    cursor_ = row;
    eof_ = bof_ = false;
    notifyCurrent();
    mastersMoved();
    fire(afterScroll);
}

void DataSet::first()
{
    if (!isActive())
        return;
    scrollTo(0);
    bof_ = true;
    eof_ = view_.empty();
}

void DataSet::last()
{
    if (!isActive())
        return;
    scrollTo(int(view_.size()) - 1);
    eof_ = true;
    bof_ = view_.empty();
}

void DataSet::next()
{
    if (!isActive())
        return;
    if (cursor_ + 1 >= int(view_.size())) {
        checkBrowseMode();
        eof_ = true;
        return;
    }
    scrollTo(cursor_ + 1);
}

void DataSet::prior()
{
    if (!isActive())
        return;
    if (cursor_ <= 0) {
        checkBrowseMode();
        bof_ = true;
        return;
    }
    scrollTo(cursor_ - 1);
}

bool DataSet::moveTo(int row)
{
    if (!isActive() || row < 0 || row >= int(view_.size()))
        return false;
    scrollTo(row);
    return cursor_ == row;
}

// ---------------------------------------------------------------- editing

void DataSet::checkBrowseMode()
{
    if (editing())
        post();
}

void DataSet::append() { startInsert(-1); }

void DataSet::insert()
{
    if (isActive())
        checkBrowseMode();
    startInsert(view_.empty() ? -1 : cursor_);
}

// at: the view position the new row takes when posted, -1 at the end.
void DataSet::startInsert(int at)
{
    if (!isActive())
        notActiveError();
    checkBrowseMode();
    fire(beforeInsert);
    fire(beforeScroll);
    buffer_.assign(fields_.size(), QVariant());
    insertAt_ = at;
    editRowId_ = -1;
    state_ = DataSetState::Insert;
    try {
        if (master_) {
            const QVariantList mv = masterValues();
            for (size_t i = 0; i < detailFieldIdx_.size() && i < size_t(mv.size()); ++i)
                buffer_[size_t(detailFieldIdx_[i])] = toFieldType(*fields_[size_t(detailFieldIdx_[i])], mv[qsizetype(i)]);
        }
        fire(onNewRecord);
        calcBuffer();
    } catch (...) {
        buffer_.clear();
        state_ = DataSetState::Browse;
        throw;
    }
    notifyState();
    notifyReset();
    fire(afterInsert);
    fire(afterScroll);
}

void DataSet::edit()
{
    if (!isActive())
        notActiveError();
    if (editing())
        return;
    if (view_.empty()) {
        append();
        return;
    }
    fire(beforeEdit);
    editRowId_ = view_[size_t(cursor_)];
    loadBuffer(editRowId_);
    state_ = DataSetState::Edit;
    notifyState();
    fire(afterEdit);
}

void DataSet::post()
{
    if (!editing())
        return;
    const std::vector<QVariant> saved = buffer_;
    try {
        fire(beforePost);
    } catch (...) {
        if (editing()) {
            buffer_ = saved;
            notifyRecord(cursor_);
        }
        throw;
    }
    if (!editing())
        return;  // the handler cancelled or posted it itself
    for (const auto& f : fields_)
        if (f->def_.required && !f->def_.calculated && buffer_[size_t(f->index_)].isNull())
            throw Error(QStringLiteral("El campo %1 es obligatorio").arg(f->def_.name));

    int rowId;
    if (state_ == DataSetState::Insert) {
        rowId = addRow();
        for (size_t i = 0; i < fields_.size(); ++i)
            store_->set(int(i), rowId, buffer_[i]);
        status_[size_t(rowId)] = Status::Inserted;
        logChange(rowId);
        auto natural = order_.end();
        if (insertAt_ >= 0 && insertAt_ < int(view_.size()))
            natural = std::find(order_.begin(), order_.end(), view_[size_t(insertAt_)]);
        order_.insert(natural, rowId);
        placeRow(rowId, insertAt_);
    } else {
        rowId = editRowId_;
        bool changed = false;
        for (size_t i = 0; i < fields_.size(); ++i)
            if (!fields_[i]->def_.calculated && store_->get(int(i), rowId) != buffer_[i])
                changed = true;
        if (changed) {
            if (status_[size_t(rowId)] == Status::Unchanged) {
                std::vector<QVariant> orig(fields_.size());
                for (size_t i = 0; i < fields_.size(); ++i)
                    orig[i] = store_->get(int(i), rowId);
                originals_[rowId] = std::move(orig);
                status_[size_t(rowId)] = Status::Modified;
            }
            logChange(rowId);
        }
        for (size_t i = 0; i < fields_.size(); ++i)
            store_->set(int(i), rowId, buffer_[i]);
        if (!indexFields_.empty() || (filtered_ && filter_) || master_) {
            const int at = cursor_;
            unplaceRow(rowId);
            placeRow(rowId, at);
        }
    }
    buffer_.clear();
    editRowId_ = -1;
    insertAt_ = -1;
    state_ = DataSetState::Browse;
    eof_ = bof_ = view_.empty();
    notifyState();
    notifyReset();
    mastersMoved();
    fire(afterPost);
}

void DataSet::cancel()
{
    if (!editing())
        return;
    fire(beforeCancel);
    buffer_.clear();
    editRowId_ = -1;
    insertAt_ = -1;
    state_ = DataSetState::Browse;
    eof_ = bof_ = view_.empty();
    notifyState();
    notifyReset();
    mastersMoved();
    fire(afterCancel);
}

void DataSet::remove()
{
    if (!isActive())
        notActiveError();
    if (state_ == DataSetState::Insert) {
        cancel();
        return;
    }
    if (view_.empty())
        throw Error(QStringLiteral("No hay registros para eliminar"));
    fire(beforeDelete);
    fire(beforeScroll);
    const int rowId = view_[size_t(cursor_)];
    if (status_[size_t(rowId)] == Status::Inserted) {
        status_[size_t(rowId)] = Status::Dead;
        unlogChange(rowId);
        std::erase(order_, rowId);
    } else {
        status_[size_t(rowId)] = Status::Deleted;
        logChange(rowId);
    }
    view_.erase(view_.begin() + cursor_);
    cursor_ = std::min(cursor_, std::max(0, int(view_.size()) - 1));
    buffer_.clear();
    editRowId_ = -1;
    state_ = DataSetState::Browse;
    eof_ = bof_ = view_.empty();
    notifyState();
    notifyReset();
    mastersMoved();
    fire(afterDelete);
    fire(afterScroll);
}

// ---------------------------------------------------------------- locate

bool DataSet::locate(const QString& fields, const QVariantList& values, int options)
{
    if (!isActive())
        return false;
    checkBrowseMode();
    const std::vector<int> idx = fieldList(fields);
    if (idx.size() != size_t(values.size()))
        throw Error(QStringLiteral("Locate: %1 campos y %2 valores").arg(idx.size()).arg(values.size()));
    const bool fold = options & LocateCaseInsensitive;
    const bool partial = options & LocatePartialKey;
    std::vector<QString> wanted(idx.size());
    for (size_t i = 0; i < idx.size(); ++i)
        if (isText(fields_[size_t(idx[i])]->def_.type) && !values[qsizetype(i)].isNull())
            wanted[i] = fold ? foldText(values[qsizetype(i)].toString()) : values[qsizetype(i)].toString();
    for (int row = 0; row < int(view_.size()); ++row) {
        const int r = view_[size_t(row)];
        bool match = true;
        for (size_t i = 0; i < idx.size() && match; ++i) {
            const int f = idx[i];
            const QVariant& want = values[qsizetype(i)];
            const FieldType t = fields_[size_t(f)]->def_.type;
            if (want.isNull() || !want.isValid()) {
                match = store_->isNull(f, r);
            } else if (isText(t)) {
                if (store_->isNull(f, r)) {
                    match = wanted[i].isEmpty();
                    continue;
                }
                const auto sv = store_->str(f, r);
                QString have = QString(reinterpret_cast<const QChar*>(sv.data()), qsizetype(sv.size()));
                if (fold)
                    have = foldText(have);
                match = partial ? have.startsWith(wanted[i]) : have == wanted[i];
            } else {
                match = sameValue(t, store_->get(f, r), want);
            }
        }
        if (match) {
            scrollTo(row);
            eof_ = bof_ = false;
            return cursor_ == row;
        }
    }
    return false;
}

// ---------------------------------------------------------------- master-detail

void DataSet::setMaster(DataSet* master, const QString& masterFields, const QString& detailFields)
{
    if (master_)
        std::erase(master_->details_, this);
    master_ = master;
    masterFieldNames_ = splitNames(masterFields);
    const QStringList detailNames = splitNames(detailFields);
    if (master_ && masterFieldNames_.size() != detailNames.size())
        throw Error(QStringLiteral("Los campos del maestro y del detalle no corresponden"));
    detailFieldIdx_.clear();
    detailFieldNames_ = detailNames;
    if (master_)
        master_->details_.push_back(this);
    followedValues_.clear();
    if (isActive() && master_) {
        followMaster();
    } else if (isActive()) {
        rebuildView();
        notifyReset();
    }
}

QVariantList DataSet::masterValues() const
{
    QVariantList out;
    if (!master_ || !master_->isActive() || (master_->isEmpty() && master_->state_ != DataSetState::Insert))
        return out;
    for (const QString& n : masterFieldNames_)
        out << master_->field(n).value();
    return out;
}

void DataSet::mastersMoved()
{
    if (details_.empty())
        return;
    if (controlsOff_ > 0) {
        followPending_ = true;
        return;
    }
    for (DataSet* d : std::vector<DataSet*>(details_))
        d->followMaster();
}

} // namespace db
