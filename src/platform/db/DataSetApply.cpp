// The database side of DataSet: fetching rows, following a master by re-query, and writing the
// change log back through generated statements.

#include "db/DataSet.h"

#include "db/DataSetStore.h"

#include <QRegularExpression>
#include <algorithm>

namespace db {

namespace {

bool isIdentifier(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    return re.match(s).hasMatch();
}

bool isBlob(FieldType t) { return t == FieldType::Blob || t == FieldType::Text; }

bool isNullValue(const QVariant& v) { return !v.isValid() || v.isNull(); }

bool sameStored(const QVariant& a, const QVariant& b)
{
    if (isNullValue(a) || isNullValue(b))
        return isNullValue(a) && isNullValue(b);
    return a == b;
}

} // namespace

// ---------------------------------------------------------------- fetching

bool DataSet::linkedByQuery() const
{
    if (!master_ || !db_)
        return false;
    if (isIdentifier(commandText_.trimmed()))
        return true;
    for (const QString& n : masterFieldNames_) {
        const QRegularExpression re(QStringLiteral(":%1\\b").arg(QRegularExpression::escape(n)),
                                    QRegularExpression::CaseInsensitiveOption);
        if (re.match(commandText_).hasMatch())
            return true;
    }
    return false;
}

// A bare table name selects the whole table, or a detail's rows of the master's current record.
void DataSet::prepareQuery(Query& q) const
{
    q.setTransactionId(transactionId_);
    const QString cmd = commandText_.trimmed();
    if (isIdentifier(cmd)) {
        QString sql = QStringLiteral("SELECT * FROM ") + cmd;
        if (master_) {
            for (int i = 0; i < detailFieldNames_.size(); ++i) {
                if (!isIdentifier(detailFieldNames_[i]))
                    throw Error(QStringLiteral("Nombre de campo no válido: %1").arg(detailFieldNames_[i]));
                sql += (i == 0 ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + detailFieldNames_[i]
                       + QStringLiteral(" = :LINK%1").arg(i);
            }
        }
        q.setSql(sql);
        for (int i = 0; master_ && i < detailFieldNames_.size(); ++i)
            q.setParam(QStringLiteral("LINK%1").arg(i), i < followedValues_.size() ? followedValues_[i] : QVariant());
        return;
    }
    q.setParamCheck(paramCheck_);
    q.setSql(cmd);
    for (const auto& p : params_)
        if (q.hasParam(p.first))
            q.setParam(p.first, p.second);
    for (int i = 0; master_ && i < masterFieldNames_.size(); ++i)
        if (q.hasParam(masterFieldNames_[i]))
            q.setParam(masterFieldNames_[i], i < followedValues_.size() ? followedValues_[i] : QVariant());
}

QString DataSet::rowSignature(int rowId, bool original) const
{
    bool anyKey = false;
    for (const auto& f : fields_)
        anyKey = anyKey || (f->def_.key && !f->def_.calculated);
    QString sig;
    for (const auto& f : fields_) {
        const FieldDef& d = f->def_;
        if (d.calculated || isBlob(d.type) || (anyKey && !d.key))
            continue;
        const QVariant v = original ? originalValue(rowId, f->index_) : store_->get(f->index_, rowId);
        sig += isNullValue(v) ? QStringLiteral("\x01") : v.toString();
        sig += QChar(0x1f);
    }
    return sig;
}

void DataSet::readRows(Query& q, const QSet<QString>& skip)
{
    const int n = q.fieldCount();
    std::vector<Field> src;
    std::vector<FieldType> types;
    for (int c = 0; c < n; ++c) {
        src.push_back(q.field(c));
        types.push_back(fields_[size_t(c)]->def_.type);
    }
    while (!q.eof()) {
        const int r = addRow();
        for (int c = 0; c < n; ++c) {
            const Field& f = src[size_t(c)];
            if (f.isNull())
                continue;
            const FieldType t = types[size_t(c)];
            switch (Store::kindOf(t)) {
            case Store::Kind::I32:
                store_->setI32(c, r, t == FieldType::Boolean ? f.asBoolean() : f.asInteger());
                break;
            case Store::Kind::I64: store_->setI64(c, r, f.asInt64()); break;
            case Store::Kind::F64: store_->setF64(c, r, f.asFloat()); break;
            case Store::Kind::Str: store_->setStr(c, r, f.asString()); break;
            case Store::Kind::Stamp:
                // Straight from the engine's day and tick counts, no zone looked up.
                store_->setI64(c, r, Store::packStamp(t == FieldType::Time ? QDate() : f.asDate(),
                                                      t == FieldType::Date ? QTime(0, 0) : f.asTime()));
                break;
            default: store_->set(c, r, f.value()); break;
            }
        }
        if (!skip.isEmpty() && skip.contains(rowSignature(r, false))) {
            status_[size_t(r)] = Status::Dead;  // a row this set holds with changes of its own
        } else {
            order_.push_back(r);
            calcRow(r);
        }
        q.next();
    }
}

void DataSet::open()
{
    if (isActive())
        close();
    if (!db_)
        throw Error(QStringLiteral("El conjunto de datos no tiene base de datos"));
    if (commandText_.trimmed().isEmpty())
        throw Error(QStringLiteral("El conjunto de datos no tiene instrucción"));
    followedValues_ = masterValues();
    Query q(db_);
    prepareQuery(q);
    q.open();

    std::vector<FieldDef> defs;
    for (int i = 0; i < q.fieldCount(); ++i) {
        const Field f = q.field(i);
        FieldDef d;
        d.name = f.name();
        d.type = f.type();
        d.size = f.size();
        for (const FieldDef& own : defs_)
            if (!own.calculated && own.name.compare(d.name, Qt::CaseInsensitive) == 0) {
                d.key = own.key;
                d.required = own.required;
                d.readOnly = own.readOnly;
                d.displayFormat = own.displayFormat;
                d.displayLabel = own.displayLabel;
                d.displayWidth = own.displayWidth;
                d.visible = own.visible;
            }
        defs.push_back(d);
    }
    for (const FieldDef& own : defs_) {
        if (own.calculated) {
            defs.push_back(own);
            continue;
        }
        const bool found = std::any_of(defs.begin(), defs.end(), [&](const FieldDef& d) {
            return d.name.compare(own.name, Qt::CaseInsensitive) == 0;
        });
        if (!found)
            throw Error(QStringLiteral("Campo %1 no encontrado").arg(own.name));
    }
    buildFields(defs);
    resetRows();
    state_ = DataSetState::Browse;
    if (master_)
        detailFieldIdx_ = fieldList(detailFieldNames_.join(QLatin1Char(';')));
    try {
        readRows(q, {});
    } catch (...) {
        resetRows();
        state_ = DataSetState::Inactive;
        throw;
    }
    rebuildView();
    eof_ = view_.empty();
    bof_ = true;
    notifyState();
    notifyReset();
    mastersMoved();
}

// Replaces the fetched rows; with keepChanged, rows with pending changes stay (a detail keeps
// the lines of another master record that were not applied yet).
void DataSet::refetch(bool keepChanged)
{
    std::unique_ptr<Store> old = std::move(store_);
    std::vector<Status> oldStatus = std::move(status_);
    std::vector<int> oldOrder = std::move(order_);
    std::vector<int> oldLog = std::move(log_);
    auto oldOriginals = std::move(originals_);
    store_ = std::make_unique<Store>();
    resetRows();

    QSet<QString> skip;
    if (keepChanged) {
        std::unordered_map<int, int> moved;
        for (int r : oldOrder) {
            const Status s = oldStatus[size_t(r)];
            if (s == Status::Unchanged || s == Status::Dead)
                continue;
            const int nr = store_->copyRow(*old, r);
            status_.push_back(s);
            order_.push_back(nr);
            moved[r] = nr;
            const auto it = oldOriginals.find(r);
            if (it != oldOriginals.end())
                originals_[nr] = it->second;
        }
        for (int r : oldLog)
            if (moved.count(r))
                logChange(moved[r]);
        for (int nr : order_)
            if (status_[size_t(nr)] != Status::Inserted)
                skip.insert(rowSignature(nr, true));
    }

    bool query = db_ && !commandText_.trimmed().isEmpty();
    if (master_ && linkedByQuery())
        query = !followedValues_.isEmpty()
                && std::none_of(followedValues_.begin(), followedValues_.end(), isNullValue);
    if (!query)
        return;
    Query q(db_);
    prepareQuery(q);
    q.open();
    readRows(q, skip);
}

void DataSet::refresh()
{
    if (!isActive())
        notActiveError();
    checkBrowseMode();
    if (changeCount() > 0)
        throw Error(QStringLiteral("Hay cambios sin aplicar: aplíquelos o cancélelos antes de refrescar"));
    std::vector<int> keys;
    for (const auto& f : fields_)
        if (f->def_.key && !f->def_.calculated)
            keys.push_back(f->index_);
    QVariantList keyValues;
    const int oldCursor = cursor_;
    if (!view_.empty())
        for (int k : keys)
            keyValues << store_->get(k, view_[size_t(cursor_)]);
    if (db_ && !commandText_.trimmed().isEmpty())
        refetch(false);
    rebuildView();
    int pos = -1;
    if (!keyValues.isEmpty()) {
        for (int row = 0; row < int(view_.size()) && pos < 0; ++row) {
            bool same = true;
            for (size_t i = 0; i < keys.size() && same; ++i)
                same = sameStored(store_->get(keys[i], view_[size_t(row)]), keyValues[qsizetype(i)]);
            if (same)
                pos = row;
        }
    }
    cursor_ = pos >= 0 ? pos : std::clamp(oldCursor, 0, std::max(0, int(view_.size()) - 1));
    eof_ = bof_ = view_.empty();
    notifyReset();
    notifyCurrent();
    mastersMoved();
}

void DataSet::notActiveError() { throw Error(QStringLiteral("El conjunto de datos no está abierto")); }

void DataSet::followMaster()
{
    if (!master_ || !isActive())
        return;
    checkBrowseMode();
    detailFieldIdx_ = fieldList(detailFieldNames_.join(QLatin1Char(';')));
    const QVariantList values = masterValues();
    if (values == followedValues_ && !values.isEmpty())
        return;
    followedValues_ = values;
    if (linkedByQuery())
        refetch(true);
    rebuildView();
    cursor_ = 0;
    eof_ = view_.empty();
    bof_ = true;
    notifyReset();
    notifyCurrent();
    mastersMoved();
}

// ---------------------------------------------------------------- writing back

void DataSet::setUpdateTable(const QString& table)
{
    updateTable_ = table.trimmed();
    tableInfo_.reset();
}

QString DataSet::updateTable() const
{
    if (!updateTable_.isEmpty())
        return updateTable_.toUpper();
    const QString cmd = commandText_.trimmed();
    if (isIdentifier(cmd))
        return cmd.toUpper();
    static const QRegularExpression from(QStringLiteral("\\bFROM\\s+([A-Za-z][A-Za-z0-9_$]*)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto m = from.match(cmd);
    return m.hasMatch() ? m.captured(1).toUpper() : QString();
}

// The columns of the update table: fields of joined tables and aliases are not written back.
const DataSet::TableInfo& DataSet::tableInfo()
{
    const QString table = updateTable();
    if (table.isEmpty() || !isIdentifier(table))
        throw Error(QStringLiteral("El conjunto de datos no tiene tabla de actualización"));
    if (tableInfo_ && tableInfo_->table == table)
        return *tableInfo_;
    auto info = std::make_unique<TableInfo>();
    info->table = table;
    Query q(db_);
    q.setTransactionId(transactionId_);
    q.setSql(QStringLiteral("SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :T"));
    q.setParam(QStringLiteral("T"), table);
    q.open();
    while (!q.eof()) {
        info->columns.insert(q.field(0).asString().trimmed().toUpper());
        q.next();
    }
    if (info->columns.isEmpty())
        throw Error(QStringLiteral("La tabla %1 no existe").arg(table));
    tableInfo_ = std::move(info);
    return *tableInfo_;
}

// Runs the statement of one changed row. False with err filled when the database refused it or
// the row was no longer there as it was read.
bool DataSet::applyRow(int rowId, int txId, std::vector<Returned>& returned, UpdateError& err)
{
    const TableInfo& info = *tableInfo_;
    const Status st = status_[size_t(rowId)];
    err = UpdateError();
    err.kind = st == Status::Inserted ? UpdateKind::Insert : st == Status::Deleted ? UpdateKind::Delete : UpdateKind::Modify;

    auto inTable = [&](const FieldDef& d) {
        return !d.calculated && isIdentifier(d.name) && info.columns.contains(d.name.toUpper());
    };

    Query q(db_);
    q.setTransactionId(txId);
    QString sql;
    QVariantList binds;
    auto bind = [&](const QVariant& v) {
        binds << v;
        return QStringLiteral(":P%1").arg(binds.size() - 1);
    };
    auto where = [&]() {
        QStringList conds;
        for (const auto& f : fields_) {
            const FieldDef& d = f->def_;
            if (!inTable(d))
                continue;
            const bool use = updateMode_ == UpdateMode::WhereKey ? d.key : (d.key || (!d.readOnly && !isBlob(d.type)));
            if (!use)
                continue;
            const QVariant v = originalValue(rowId, f->index_);
            conds << (isNullValue(v) ? d.name + QStringLiteral(" IS NULL") : d.name + QStringLiteral(" = ") + bind(v));
        }
        if (conds.isEmpty())
            throw Error(QStringLiteral("No hay campos llave para actualizar la tabla %1").arg(info.table));
        return QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
    };

    std::vector<int> returning;
    if (st == Status::Inserted) {
        QStringList cols, vals;
        for (const auto& f : fields_) {
            const FieldDef& d = f->def_;
            if (!inTable(d))
                continue;
            const QVariant v = store_->get(f->index_, rowId);
            if (isNullValue(v)) {
                if (d.key)
                    returning.push_back(f->index_);  // filled by the table's trigger
                continue;
            }
            if (d.readOnly)
                continue;
            cols << d.name;
            vals << bind(v);
        }
        if (cols.isEmpty())
            throw Error(QStringLiteral("No hay valores para insertar en la tabla %1").arg(info.table));
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(info.table, cols.join(QStringLiteral(", ")), vals.join(QStringLiteral(", ")));
        if (!returning.empty()) {
            QStringList names;
            for (int f : returning)
                names << fields_[size_t(f)]->def_.name;
            sql += QStringLiteral(" RETURNING ") + names.join(QStringLiteral(", "));
        }
    } else if (st == Status::Modified) {
        QStringList sets;
        for (const auto& f : fields_) {
            const FieldDef& d = f->def_;
            if (!inTable(d) || d.readOnly)
                continue;
            const QVariant v = store_->get(f->index_, rowId);
            if (!sameStored(v, originalValue(rowId, f->index_)))
                sets << d.name + QStringLiteral(" = ") + bind(v);
        }
        if (sets.isEmpty())
            return true;
        sql = QStringLiteral("UPDATE %1 SET %2").arg(info.table, sets.join(QStringLiteral(", ")));
        sql += where();
    } else {
        sql = QStringLiteral("DELETE FROM ") + info.table + where();
    }

    q.setSql(sql);
    for (int i = 0; i < binds.size(); ++i)
        q.setParam(QStringLiteral("P%1").arg(i), binds[i]);
    try {
        const long long n = q.execute();
        if (n == 0 && st != Status::Inserted) {
            err.conflict = true;
            err.message = QStringLiteral("Los datos han sido modificados por otro usuario");
            return false;
        }
        if (!returning.empty()) {
            QVariantList vals;
            for (int i = 0; i < int(returning.size()); ++i)
                vals << q.field(i).value();
            returned.push_back(Returned{rowId, returning, vals});
        }
    } catch (const Error& e) {
        err.message = e.message();
        err.codes = e.codes();
        return false;
    }
    return true;
}

int DataSet::applyUpdates(int maxErrors)
{
    if (!isActive())
        notActiveError();
    checkBrowseMode();
    if (log_.empty())
        return 0;
    if (!db_)
        throw Error(QStringLiteral("El conjunto de datos no tiene base de datos"));
    tableInfo();

    int txId = 0;
    bool own = false;
    if (transactionId_ != 0 && db_->inTransaction(transactionId_))
        txId = transactionId_;
    else if (transactionId_ != 0 || !db_->activeTransaction()) {
        // All rows of one call go in together or not at all.
        txId = 0x4453;
        while (db_->inTransaction(txId))
            ++txId;
        TransactionDesc desc;
        desc.id = txId;
        db_->startTransaction(desc);
        own = true;
    }

    int errors = 0;
    std::vector<int> done;
    std::vector<Returned> returned;
    try {
        for (int rowId : std::vector<int>(log_)) {
            UpdateError err;
            if (applyRow(rowId, txId, returned, err)) {
                done.push_back(rowId);
                continue;
            }
            UpdateAction action = UpdateAction::Fail;
            if (onUpdateError) {
                const int savedRow = evalRowId_;
                const bool savedBuf = evalBuffer_;
                evalRowId_ = rowId;
                evalBuffer_ = false;
                try {
                    action = onUpdateError(*this, err);
                } catch (...) {
                    evalRowId_ = savedRow;
                    evalBuffer_ = savedBuf;
                    throw;
                }
                evalRowId_ = savedRow;
                evalBuffer_ = savedBuf;
            }
            if (action == UpdateAction::Skip)
                continue;
            ++errors;
            if (action == UpdateAction::Abort || (maxErrors >= 0 && errors > maxErrors))
                break;
        }
        if (own) {
            if (errors > 0) {
                db_->rollback(txId);
                return errors;  // nothing was stored: the whole log stays
            }
            db_->commit(txId);
        }
    } catch (...) {
        if (own && db_->inTransaction(txId))
            db_->rollback(txId);
        throw;
    }

    for (const Returned& r : returned)
        for (size_t i = 0; i < r.fields.size() && i < size_t(r.values.size()); ++i)
            store_->set(r.fields[i], r.rowId, r.values[qsizetype(i)]);
    bool anyDead = false;
    for (int rowId : done) {
        if (status_[size_t(rowId)] == Status::Deleted) {
            status_[size_t(rowId)] = Status::Dead;
            anyDead = true;
        } else {
            status_[size_t(rowId)] = Status::Unchanged;
        }
        originals_.erase(rowId);
        logged_[size_t(rowId)] = 0;
    }
    // One pass each, not one search per row: applying a large log stays linear.
    compactLog();
    if (anyDead)
        std::erase_if(order_, [this](int r) { return status_[size_t(r)] == Status::Dead; });
    if (!returned.empty())
        notifyReset();
    return errors;
}

void DataSet::cancelUpdates()
{
    if (!isActive())
        return;
    if (editing())
        cancel();
    if (log_.empty())
        return;
    const int keep = view_.empty() ? -1 : view_[size_t(cursor_)];
    bool anyDead = false;
    for (int rowId : log_) {
        const Status s = status_[size_t(rowId)];
        if (s == Status::Inserted) {
            status_[size_t(rowId)] = Status::Dead;
            anyDead = true;
            continue;
        }
        const auto it = originals_.find(rowId);
        if (it != originals_.end())
            for (size_t i = 0; i < fields_.size(); ++i)
                store_->set(int(i), rowId, it->second[i]);
        status_[size_t(rowId)] = Status::Unchanged;
        calcRow(rowId);
    }
    if (anyDead)
        std::erase_if(order_, [this](int r) { return status_[size_t(r)] == Status::Dead; });
    clearLog();
    originals_.clear();
    rebuildView(keep);
    notifyReset();
    mastersMoved();
}

void DataSet::mergeChangeLog()
{
    bool anyDead = false;
    for (int rowId : log_) {
        if (status_[size_t(rowId)] == Status::Deleted) {
            status_[size_t(rowId)] = Status::Dead;
            anyDead = true;
        } else {
            status_[size_t(rowId)] = Status::Unchanged;
        }
    }
    if (anyDead)
        std::erase_if(order_, [this](int r) { return status_[size_t(r)] == Status::Dead; });
    clearLog();
    originals_.clear();
}

} // namespace db
