#pragma once

#include "db/Error.h"
#include "db/Query.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QSet>
#include <QVariant>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace db {

class Database;
class DataSet;

struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0;             // characters for text
    bool key = false;         // part of the update key
    bool required = false;    // post refuses a null
    QString displayFormat;    // e.g. "###,###,###,##0.00"
    bool readOnly = false;    // never written by the user nor back to the table
    bool calculated = false;  // filled by onCalcFields, never stored
    // How grids show the field: title (its name when empty), width in pixels (0: the view's
    // default) and whether it is a column at all (surrogate keys usually are not).
    QString displayLabel;
    int displayWidth = 0;
    bool visible = true;
};

// A column of the dataset's current record (the edit buffer while editing). Null reads as "" / 0
// like db::Field. The as-read value is kept for the update statements.
class DataField {
public:
    const FieldDef& def() const { return def_; }
    const QString& name() const { return def_.name; }
    FieldType type() const { return def_.type; }
    int index() const { return index_; }

    void setKey(bool on) { def_.key = on; }
    void setRequired(bool on) { def_.required = on; }
    void setReadOnly(bool on) { def_.readOnly = on; }
    void setDisplayFormat(const QString& format) { def_.displayFormat = format; }
    void setDisplayLabel(const QString& label) { def_.displayLabel = label; }
    void setDisplayWidth(int width) { def_.displayWidth = width; }
    void setVisible(bool on) { def_.visible = on; }
    // The title grids give the field: its label, else its name.
    QString displayLabel() const { return def_.displayLabel.isEmpty() ? def_.name : def_.displayLabel; }

    bool isNull() const;
    QVariant value() const;  // QVariant() when null
    QString asString() const;
    int asInteger() const;
    long long asInt64() const;
    double asFloat() const;
    QDateTime asDateTime() const;
    QDate asDate() const;
    bool asBoolean() const;
    QByteArray asBytes() const;
    QString displayText() const;  // displayFormat applied to numbers

    QVariant oldValue() const;  // as read from the database (null for an inserted row)

    void setValue(const QVariant& v);  // an invalid QVariant clears
    void setAsString(const QString& v) { setValue(v); }
    void setAsInteger(int v) { setValue(v); }
    void setAsFloat(double v) { setValue(v); }
    void setAsDateTime(const QDateTime& v) { setValue(v); }
    void clear() { setValue(QVariant()); }

    // Run after the value changed in the buffer; a throw puts the previous value back.
    std::function<void(DataField&)> onValidate;
    std::function<void(DataField&)> onChange;

private:
    friend class DataSet;
    DataField(DataSet* ds, int index, FieldDef def) : ds_(ds), index_(index), def_(std::move(def)) {}
    DataSet* ds_;
    int index_;
    FieldDef def_;
};

// Grids and data-aware edits follow the dataset through this interface. While controls are
// disabled nothing is sent; enabling them sends one reset.
class DataSetObserver {
public:
    virtual ~DataSetObserver() = default;
    virtual void dataSetReset(DataSet&) {}             // rows, order or layout changed
    virtual void recordChanged(DataSet&, int /*row*/) {} // values of one row (or the edit buffer)
    virtual void currentChanged(DataSet&, int /*row*/) {}
    virtual void stateChanged(DataSet&) {}
    // The dataset is being destroyed: an observer that keeps a pointer to it forgets it here.
    virtual void dataSetDestroyed(DataSet&) {}
};

enum class DataSetState { Inactive, Browse, Edit, Insert };
enum class UpdateKind { Insert, Modify, Delete };
enum class UpdateMode { WhereKey, WhereAll };
// Skip: leave the row in the change log without counting it; Fail: count it and go on;
// Abort: count it and stop applying.
enum class UpdateAction { Fail, Skip, Abort };

struct UpdateError {
    UpdateKind kind = UpdateKind::Modify;
    bool conflict = false;  // the row was changed or removed by someone else (0 rows affected)
    QString message;
    std::vector<long> codes;  // engine status codes when the database refused the statement
};

enum LocateOption { LocateCaseInsensitive = 1, LocatePartialKey = 2 };

// Rows in memory with states, record events, sort, filter, locate, master-detail and cached
// updates written back through generated statements on the update table.
class DataSet {
public:
    DataSet();
    explicit DataSet(Database* db);
    ~DataSet();
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;

    // --- source
    void setDatabase(Database* db);
    Database* database() const { return db_; }
    // A SELECT or a bare table name; its named parameters are set with setParam.
    void setCommandText(const QString& sql);
    const QString& commandText() const { return commandText_; }
    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const;
    // Off: the command text goes to the engine as written, ':' included (EXECUTE BLOCK bodies).
    void setParamCheck(bool on) { paramCheck_ = on; }
    void clearParams();
    // Statements run in this transaction of the connection (0: the active one).
    void setTransactionId(int id) { transactionId_ = id; }
    int transactionId() const { return transactionId_; }

    // --- fields
    // Before open or createDataSet: the fields of an in-memory set, or the flags and the
    // calculated fields of one fetched from the database.
    void addField(const FieldDef& def);
    void clearFields();
    int fieldCount() const { return int(fields_.size()); }
    DataField& field(int index);
    const DataField& field(int index) const;
    DataField& field(const QString& name);  // case-insensitive; throws when missing
    const DataField& field(const QString& name) const;
    DataField* findField(const QString& name);
    int fieldIndex(const QString& name) const;  // -1 when missing
    QStringList fieldNames() const;

    // --- life
    void open();           // runs the command and fetches every row
    void createDataSet();  // empty set in memory on the fields added
    void close();
    bool isActive() const { return state_ != DataSetState::Inactive; }
    // Re-runs the command (or re-follows the master), keeping the position by key when it can.
    // Refuses with pending changes.
    void refresh();

    // --- state and navigation
    DataSetState state() const { return state_; }
    void first();
    void last();
    void next();
    void prior();
    bool moveTo(int row);      // 0-based index among the visible rows
    int recNo() const;         // 1-based, 0 when empty
    int recordCount() const { return int(view_.size()); }
    bool isEmpty() const { return view_.empty(); }
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }

    void append();
    void insert();
    void edit();
    void post();
    void cancel();
    void remove();
    void checkBrowseMode();  // posts a pending edit or insert

    // --- values of any visible row without moving the cursor (for grids)
    QVariant value(int row, int fieldIndex) const;
    QString displayText(int row, int fieldIndex) const;
    int currentRow() const { return view_.empty() ? -1 : cursor_; }

    // --- order, filter, locate
    void setIndexFieldNames(const QString& fields);  // "A;B"; empty restores the natural order
    const QString& indexFieldNames() const { return indexFieldNames_; }
    // Fields read inside the predicate give the values of the row being tested.
    void setFilter(std::function<bool(const DataSet&)> predicate);
    void setFiltered(bool on);
    bool filtered() const { return filtered_; }
    bool locate(const QString& fields, const QVariantList& values, int options = 0);
    bool locate(const QString& field, const QVariant& value, int options = 0)
    {
        return locate(field, QVariantList{value}, options);
    }

    // --- master-detail: shows only the rows whose detail fields equal the master's current
    // values; a dataset read from the database re-fetches them when the master moves.
    void setMaster(DataSet* master, const QString& masterFields, const QString& detailFields);
    DataSet* master() const { return master_; }

    // --- cached updates
    void setUpdateTable(const QString& table);
    QString updateTable() const;  // set explicitly or taken from the command text
    void setUpdateMode(UpdateMode mode) { updateMode_ = mode; }
    UpdateMode updateMode() const { return updateMode_; }
    int changeCount() const;
    // Returns the number of rows that failed; stops once that number passes maxErrors
    // (negative: no limit).
    int applyUpdates(int maxErrors = -1);
    void cancelUpdates();
    void mergeChangeLog();
    // Fields read inside the handler give the values of the failed row.
    std::function<UpdateAction(DataSet&, const UpdateError&)> onUpdateError;

    // --- events; a throw from a Before handler (db::Abort or any other) leaves the record and
    // the state as they were. After handlers run once the action is done.
    using Handler = std::function<void(DataSet&)>;
    Handler beforeInsert, afterInsert, onNewRecord;
    Handler beforeEdit, afterEdit;
    Handler beforePost, afterPost;
    Handler beforeCancel, afterCancel;
    Handler beforeDelete, afterDelete;
    Handler beforeScroll, afterScroll;
    Handler onCalcFields;

    class EventsSuspended {
    public:
        explicit EventsSuspended(DataSet& ds) : ds_(ds) { ++ds_.eventsOff_; }
        ~EventsSuspended() { --ds_.eventsOff_; }
        EventsSuspended(const EventsSuspended&) = delete;
        EventsSuspended& operator=(const EventsSuspended&) = delete;
    private:
        DataSet& ds_;
    };
    class ControlsDisabled {
    public:
        explicit ControlsDisabled(DataSet& ds) : ds_(ds) { ds_.disableControls(); }
        ~ControlsDisabled() { ds_.enableControls(); }
        ControlsDisabled(const ControlsDisabled&) = delete;
        ControlsDisabled& operator=(const ControlsDisabled&) = delete;
    private:
        DataSet& ds_;
    };
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return controlsOff_ > 0; }

    void addObserver(DataSetObserver* o);
    void removeObserver(DataSetObserver* o);

    struct Store;  // column storage, defined in the source

private:
    friend class DataField;
    enum class Status : unsigned char { Unchanged, Modified, Inserted, Deleted, Dead };

    // record access
    QVariant readCell(int field) const;
    void writeCell(int field, const QVariant& v);
    QVariant storedValue(int rowId, int field) const;
    QVariant originalValue(int rowId, int field) const;
    bool editing() const { return state_ == DataSetState::Edit || state_ == DataSetState::Insert; }

    // events and notifications
    void fire(const Handler& h);
    void notifyReset();
    void notifyRecord(int row);
    void notifyCurrent();
    void notifyState();
    void scrollTo(int row);
    void setState(DataSetState s);
    void startInsert(int at);

    // rows
    void buildFields(const std::vector<FieldDef>& defs);
    void prepareQuery(Query& q) const;
    bool linkedByQuery() const;
    void readRows(Query& q, const QSet<QString>& skip);
    QString rowSignature(int rowId, bool original) const;
    void refetch(bool keepChanged);
    void resetRows();
    int addRow();
    void loadBuffer(int rowId);
    void calcRow(int rowId);
    void calcBuffer();
    bool rowVisible(int rowId) const;
    bool lessRows(int a, int b) const;
    void rebuildView(int keepRowId = -1);
    void placeRow(int rowId, int at);
    void unplaceRow(int rowId);
    void logChange(int rowId);
    void unlogChange(int rowId);
    void clearLog();
    // Drops from the log the rows no longer flagged in logged_, in one pass.
    void compactLog();
    std::vector<int> fieldList(const QString& names) const;

    // master-detail
    void followMaster();
    void mastersMoved();
    QVariantList masterValues() const;

    // apply
    struct TableInfo;
    const TableInfo& tableInfo();
    struct Returned {
        int rowId;
        std::vector<int> fields;
        QVariantList values;
    };
    bool applyRow(int rowId, int txId, std::vector<Returned>& returned, UpdateError& err);
    [[noreturn]] static void notActiveError();

    Database* db_ = nullptr;
    QString commandText_;
    std::vector<std::pair<QString, QVariant>> params_;
    bool paramCheck_ = true;
    int transactionId_ = 0;

    std::vector<FieldDef> defs_;  // as added before open
    std::vector<std::unique_ptr<DataField>> fields_;
    std::unique_ptr<Store> store_;
    std::vector<Status> status_;
    std::vector<int> order_;  // live rows in natural order
    std::vector<int> view_;   // visible rows in shown order
    std::vector<int> log_;    // changed rows in order of first change
    std::vector<unsigned char> logged_;  // by row id: in log_, so a post finds it without a search
    std::unordered_map<int, std::vector<QVariant>> originals_;  // as read, for changed rows
    std::vector<QVariant> buffer_;
    int cursor_ = 0;
    bool eof_ = true;
    bool bof_ = true;
    DataSetState state_ = DataSetState::Inactive;
    int editRowId_ = -1;     // row being edited
    int insertAt_ = -1;      // view position of a pending insert (-1: append)
    int evalRowId_ = -1;     // row read by filter, calc and update-error handlers
    bool evalBuffer_ = false;
    bool inCalc_ = false;

    QString indexFieldNames_;
    std::vector<int> indexFields_;
    std::function<bool(const DataSet&)> filter_;
    bool filtered_ = false;

    DataSet* master_ = nullptr;
    std::vector<int> masterFieldIdx_;
    QStringList masterFieldNames_;
    QStringList detailFieldNames_;
    std::vector<int> detailFieldIdx_;
    std::vector<DataSet*> details_;
    QVariantList followedValues_;
    bool followPending_ = false;

    QString updateTable_;
    UpdateMode updateMode_ = UpdateMode::WhereAll;
    std::unique_ptr<TableInfo> tableInfo_;

    int eventsOff_ = 0;
    int controlsOff_ = 0;
    std::vector<DataSetObserver*> observers_;
};

// Folds case and Spanish accents (Ñ to N, É to E) for in-memory comparisons.
QString foldText(const QString& s);

} // namespace db
