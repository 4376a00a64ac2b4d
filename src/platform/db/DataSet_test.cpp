#include "db/DataSet.h"

#include <gtest/gtest.h>

#include <stdexcept>

using db::DataSet;
using db::DataSetState;
using db::FieldDef;
using db::FieldType;

namespace {

// CODIGO, NOMBRE, VALOR, with the rows given.
void buildItems(DataSet& ds, const std::vector<std::tuple<QVariant, QVariant, QVariant>>& rows)
{
    ds.addField({QStringLiteral("CODIGO"), FieldType::Integer, 0, true});
    ds.addField({QStringLiteral("NOMBRE"), FieldType::String, 40});
    ds.addField({QStringLiteral("VALOR"), FieldType::Float});
    ds.createDataSet();
    for (const auto& [c, n, v] : rows) {
        ds.append();
        ds.field("CODIGO").setValue(c);
        ds.field("NOMBRE").setValue(n);
        ds.field("VALOR").setValue(v);
        ds.post();
    }
    ds.mergeChangeLog();
    ds.first();
}

QStringList column(DataSet& ds, const QString& name)
{
    QStringList out;
    const int f = ds.fieldIndex(name);
    for (int r = 0; r < ds.recordCount(); ++r)
        out << (ds.value(r, f).isNull() ? QStringLiteral("null") : ds.value(r, f).toString());
    return out;
}

struct Recorder : db::DataSetObserver {
    QStringList seen;
    void dataSetReset(DataSet&) override { seen << "reset"; }
    void recordChanged(DataSet&, int) override { seen << "record"; }
    void currentChanged(DataSet&, int r) override { seen << QStringLiteral("current %1").arg(r); }
    void stateChanged(DataSet&) override { seen << "state"; }
};

} // namespace

TEST(DbDataSet, EventsFireInOrder)
{
    DataSet ds;
    buildItems(ds, {{1, "uno", 1.0}, {2, "dos", 2.0}});
    QStringList log;
    auto on = [&](const char* name) { return [&log, name](DataSet&) { log << name; }; };
    ds.beforeInsert = on("BeforeInsert");
    ds.afterInsert = on("AfterInsert");
    ds.onNewRecord = on("NewRecord");
    ds.beforeEdit = on("BeforeEdit");
    ds.afterEdit = on("AfterEdit");
    ds.beforePost = on("BeforePost");
    ds.afterPost = on("AfterPost");
    ds.beforeCancel = on("BeforeCancel");
    ds.afterCancel = on("AfterCancel");
    ds.beforeDelete = on("BeforeDelete");
    ds.afterDelete = on("AfterDelete");
    ds.beforeScroll = on("BeforeScroll");
    ds.afterScroll = on("AfterScroll");
    ds.field("NOMBRE").onValidate = [&](db::DataField&) { log << "Validate"; };
    ds.field("NOMBRE").onChange = [&](db::DataField&) { log << "Change"; };

    ds.append();
    ds.field("NOMBRE").setAsString("tres");
    ds.post();
    ds.first();
    ds.edit();
    ds.cancel();
    ds.remove();
    EXPECT_EQ(log, QStringList({"BeforeInsert", "BeforeScroll", "NewRecord", "AfterInsert", "AfterScroll",
                                "Validate", "Change", "BeforePost", "AfterPost",
                                "BeforeScroll", "AfterScroll",
                                "BeforeEdit", "AfterEdit", "BeforeCancel", "AfterCancel",
                                "BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll"}));

    log.clear();
    {
        DataSet::EventsSuspended quiet(ds);
        ds.edit();
        ds.field("NOMBRE").setAsString("x");
        ds.post();
    }
    EXPECT_TRUE(log.isEmpty());
}

// A throw from a Before handler, silent or not, leaves the record and the state as they were.
TEST(DbDataSet, RefusalLeavesRecordAndState)
{
    struct Case {
        const char* name;
        bool silent;
    };
    for (const Case c : {Case{"abort", true}, Case{"other", false}}) {
        SCOPED_TRACE(c.name);
        auto refuse = [&](DataSet&) {
            if (c.silent)
                throw db::Abort();
            throw std::runtime_error("no");
        };
        DataSet ds;
        buildItems(ds, {{1, "uno", 1.0}, {2, "dos", 2.0}});
        ds.next();

        // BeforePost keeps the edit state and the values typed, undoing what the handler set.
        ds.edit();
        ds.field("NOMBRE").setAsString("editado");
        ds.beforePost = [&](DataSet& d) {
            d.field("VALOR").setAsFloat(99);
            refuse(d);
        };
        EXPECT_ANY_THROW(ds.post());
        EXPECT_EQ(ds.state(), DataSetState::Edit);
        EXPECT_EQ(ds.field("NOMBRE").asString(), "editado");
        EXPECT_EQ(ds.field("VALOR").asFloat(), 2.0);
        ds.beforePost = nullptr;
        ds.cancel();
        EXPECT_EQ(ds.field("NOMBRE").asString(), "dos");

        // BeforeDelete keeps the row and the cursor on it.
        ds.beforeDelete = refuse;
        EXPECT_ANY_THROW(ds.remove());
        EXPECT_EQ(ds.recordCount(), 2);
        EXPECT_EQ(ds.recNo(), 2);
        EXPECT_EQ(ds.changeCount(), 0);

        // BeforeEdit, NewRecord and BeforeScroll leave it browsing where it was.
        ds.beforeEdit = refuse;
        EXPECT_ANY_THROW(ds.edit());
        EXPECT_EQ(ds.state(), DataSetState::Browse);
        ds.onNewRecord = refuse;
        EXPECT_ANY_THROW(ds.append());
        EXPECT_EQ(ds.state(), DataSetState::Browse);
        EXPECT_EQ(ds.recordCount(), 2);
        ds.beforeScroll = refuse;
        EXPECT_ANY_THROW(ds.first());
        EXPECT_EQ(ds.recNo(), 2);
        ds.beforeScroll = nullptr;

        // A field's validation puts the previous value back.
        ds.beforeEdit = nullptr;
        ds.edit();
        ds.field("VALOR").onValidate = [&](db::DataField& f) {
            if (f.asFloat() < 0)
                refuse(ds);
        };
        EXPECT_ANY_THROW(ds.field("VALOR").setAsFloat(-5));
        EXPECT_EQ(ds.field("VALOR").asFloat(), 2.0);
        EXPECT_EQ(ds.state(), DataSetState::Edit);
    }
}

TEST(DbDataSet, FieldsReadNullsAndConvertValues)
{
    DataSet ds;
    buildItems(ds, {{1, QVariant(), QVariant()}});
    EXPECT_TRUE(ds.field("NOMBRE").isNull());
    EXPECT_EQ(ds.field("NOMBRE").asString(), "");
    EXPECT_EQ(ds.field("VALOR").asFloat(), 0.0);
    EXPECT_EQ(ds.field("VALOR").asInteger(), 0);

    ds.edit();
    ds.field("VALOR").setAsString(" 12.5 ");
    EXPECT_EQ(ds.field("VALOR").asFloat(), 12.5);
    ds.field("CODIGO").setAsString("");
    EXPECT_TRUE(ds.field("CODIGO").isNull());
    EXPECT_THROW(ds.field("CODIGO").setAsString("abc"), db::Error);
    ds.field("CODIGO").setAsFloat(6.6);
    EXPECT_EQ(ds.field("CODIGO").asInteger(), 7);
    EXPECT_EQ(ds.field("CODIGO").oldValue().toInt(), 1);
    ds.post();
    EXPECT_EQ(ds.field("CODIGO").oldValue().toInt(), 1);  // kept until the change is applied
    ds.mergeChangeLog();
    EXPECT_EQ(ds.field("CODIGO").oldValue().toInt(), 7);

    EXPECT_THROW(ds.field("CODIGO").setAsInteger(3), db::Error);  // browsing
    EXPECT_THROW(ds.field("NOEXISTE"), db::Error);

    ds.field("VALOR").setDisplayFormat("###,###,###,##0.00");
    ds.edit();
    for (const auto& [v, text] : std::vector<std::pair<double, QString>>{
             {1234.5, "1,234.50"}, {-1234567.891, "-1,234,567.89"}, {0.0, "0.00"}, {999.999, "1,000.00"}}) {
        ds.field("VALOR").setAsFloat(v);
        EXPECT_EQ(ds.field("VALOR").displayText(), text) << v;
    }
}

TEST(DbDataSet, RequiredFieldRefusesPost)
{
    DataSet ds;
    ds.addField({QStringLiteral("CODIGO"), FieldType::String, 10, true, true});
    ds.createDataSet();
    ds.append();
    EXPECT_THROW(ds.post(), db::Error);
    EXPECT_EQ(ds.state(), DataSetState::Insert);
    ds.field("CODIGO").setAsString("A");
    ds.post();
    EXPECT_EQ(ds.recordCount(), 1);
}

TEST(DbDataSet, NavigatesAndEditsInPlace)
{
    DataSet ds;
    buildItems(ds, {{1, "a", 1}, {2, "b", 2}, {3, "c", 3}});
    QStringList seen;
    for (ds.first(); !ds.eof(); ds.next())
        seen << ds.field("NOMBRE").asString();
    EXPECT_EQ(seen, QStringList({"a", "b", "c"}));
    EXPECT_EQ(ds.recNo(), 3);
    ds.prior();
    ds.prior();
    ds.prior();
    EXPECT_TRUE(ds.bof());
    EXPECT_EQ(ds.recNo(), 1);

    ds.next();
    ds.insert();  // before the current row
    ds.field("CODIGO").setAsInteger(9);
    ds.next();    // posts on the way
    EXPECT_EQ(column(ds, "CODIGO"), QStringList({"1", "9", "2", "3"}));
    EXPECT_EQ(ds.changeCount(), 1);

    ds.locate("CODIGO", 2);
    ds.remove();
    EXPECT_EQ(ds.field("CODIGO").asInteger(), 3);
    EXPECT_EQ(ds.changeCount(), 2);
    ds.locate("CODIGO", 9);
    ds.remove();  // an inserted row removed leaves no change behind
    EXPECT_EQ(ds.changeCount(), 1);

    ds.cancelUpdates();
    EXPECT_EQ(column(ds, "CODIGO"), QStringList({"1", "2", "3"}));
    EXPECT_EQ(ds.changeCount(), 0);
}

TEST(DbDataSet, SortsByFieldLists)
{
    DataSet ds;
    buildItems(ds, {{10, "b", 2}, {9, "B", 1}, {QVariant(), "a", 2}, {2, QVariant(), 2}, {1, "b", 1}});
    ds.setIndexFieldNames("CODIGO");
    EXPECT_EQ(column(ds, "CODIGO"), QStringList({"null", "1", "2", "9", "10"}));  // numbers by value
    ds.setIndexFieldNames("NOMBRE");
    EXPECT_EQ(column(ds, "NOMBRE"), QStringList({"null", "B", "a", "b", "b"}));  // plain text order
    EXPECT_EQ(column(ds, "CODIGO"), QStringList({"2", "9", "null", "10", "1"})); // stable among equals
    ds.setIndexFieldNames("VALOR;CODIGO");
    EXPECT_EQ(column(ds, "CODIGO"), QStringList({"1", "9", "null", "2", "10"}));

    // A posted row takes its place in the order.
    ds.append();
    ds.field("CODIGO").setAsInteger(5);
    ds.field("VALOR").setAsFloat(1.5);
    ds.post();
    EXPECT_EQ(column(ds, "CODIGO"), QStringList({"1", "9", "5", "null", "2", "10"}));
    EXPECT_EQ(ds.field("CODIGO").asInteger(), 5);
    ds.setIndexFieldNames("");
    EXPECT_EQ(column(ds, "CODIGO"), QStringList({"10", "9", "null", "2", "1", "5"}));
    EXPECT_THROW(ds.setIndexFieldNames("NADA"), db::Error);
}

TEST(DbDataSet, FiltersByPredicate)
{
    DataSet ds;
    buildItems(ds, {{1, "a", 5}, {2, "b", 50}, {3, "c", 500}});
    ds.last();
    ds.setFilter([](const DataSet& d) { return d.field("VALOR").asFloat() >= 50; });
    EXPECT_EQ(ds.recordCount(), 3);  // not filtered until switched on
    ds.setFiltered(true);
    EXPECT_EQ(column(ds, "CODIGO"), QStringList({"2", "3"}));
    EXPECT_EQ(ds.field("CODIGO").asInteger(), 3);  // the current row stays when it still shows

    ds.first();
    ds.edit();
    ds.field("VALOR").setAsFloat(1);  // edited out of the filter
    ds.post();
    EXPECT_EQ(column(ds, "CODIGO"), QStringList({"3"}));
    ds.setFiltered(false);
    EXPECT_EQ(column(ds, "CODIGO"), QStringList({"1", "2", "3"}));
}

TEST(DbDataSet, LocatesWithCaseAndAccents)
{
    DataSet ds;
    buildItems(ds, {{1, "Ñandú", 10}, {2, "ÉPOCA", 20}, {3, "nandu", 20}, {4, "Árbol", 30}});
    struct Case {
        QString fields;
        QVariantList values;
        int options;
        int found;  // CODIGO, 0 when not found
    };
    const std::vector<Case> cases = {
        {"NOMBRE", {"nandu"}, 0, 3},
        {"NOMBRE", {"NANDU"}, 0, 0},
        {"NOMBRE", {"NANDU"}, db::LocateCaseInsensitive, 1},
        {"NOMBRE", {"Ñandú"}, 0, 1},
        {"NOMBRE", {"época"}, db::LocateCaseInsensitive, 2},
        {"NOMBRE", {"arb"}, db::LocateCaseInsensitive | db::LocatePartialKey, 4},
        {"NOMBRE", {"arb"}, db::LocateCaseInsensitive, 0},
        {"NOMBRE", {"Ár"}, db::LocatePartialKey, 4},
        {"NOMBRE;VALOR", {"NANDU", 20}, db::LocateCaseInsensitive, 3},
        {"VALOR", {"30"}, 0, 4},
        {"VALOR", {31}, 0, 0},
    };
    for (const Case& c : cases) {
        ds.first();
        const bool ok = ds.locate(c.fields, c.values, c.options);
        EXPECT_EQ(ok, c.found != 0) << c.fields.toStdString() << " " << c.values[0].toString().toStdString();
        EXPECT_EQ(ds.field("CODIGO").asInteger(), c.found ? c.found : 1) << c.values[0].toString().toStdString();
    }
}

TEST(DbDataSet, CalculatedFieldsFollowTheRecord)
{
    DataSet ds;
    ds.addField({QStringLiteral("CANT"), FieldType::Integer});
    ds.addField({QStringLiteral("PRECIO"), FieldType::Float});
    FieldDef total{QStringLiteral("TOTAL"), FieldType::Float};
    total.calculated = true;
    ds.addField(total);
    ds.onCalcFields = [](DataSet& d) {
        d.field("TOTAL").setAsFloat(d.field("CANT").asInteger() * d.field("PRECIO").asFloat());
    };
    ds.createDataSet();
    ds.append();
    ds.field("CANT").setAsInteger(3);
    ds.field("PRECIO").setAsFloat(2.5);
    EXPECT_EQ(ds.field("TOTAL").asFloat(), 7.5);  // while editing
    EXPECT_THROW(ds.field("TOTAL").setAsFloat(1), db::Error);
    ds.post();
    EXPECT_EQ(ds.value(0, ds.fieldIndex("TOTAL")).toDouble(), 7.5);
}

TEST(DbDataSet, DetailFollowsMaster)
{
    DataSet movi;
    movi.addField({QStringLiteral("MOVID"), FieldType::Integer, 0, true});
    movi.createDataSet();
    for (int id : {1, 2}) {
        movi.append();
        movi.field("MOVID").setAsInteger(id);
        movi.post();
    }
    DataSet demovi;
    demovi.addField({QStringLiteral("DEMOVID"), FieldType::Integer, 0, true});
    demovi.addField({QStringLiteral("MOVID"), FieldType::Integer});
    demovi.createDataSet();
    for (auto [line, mov] : std::vector<std::pair<int, int>>{{10, 1}, {11, 1}, {20, 2}}) {
        demovi.append();
        demovi.field("DEMOVID").setAsInteger(line);
        demovi.field("MOVID").setAsInteger(mov);
        demovi.post();
    }
    demovi.setMaster(&movi, "MOVID", "MOVID");

    movi.first();
    EXPECT_EQ(column(demovi, "DEMOVID"), QStringList({"10", "11"}));
    movi.next();
    EXPECT_EQ(column(demovi, "DEMOVID"), QStringList({"20"}));

    demovi.append();  // a new line takes the voucher's key
    EXPECT_EQ(demovi.field("MOVID").asInteger(), 2);
    demovi.field("DEMOVID").setAsInteger(21);
    demovi.post();
    EXPECT_EQ(column(demovi, "DEMOVID"), QStringList({"20", "21"}));

    // While the master's controls are disabled the detail waits, then catches up once.
    {
        DataSet::ControlsDisabled off(movi);
        movi.first();
        EXPECT_EQ(column(demovi, "DEMOVID"), QStringList({"20", "21"}));
    }
    EXPECT_EQ(column(demovi, "DEMOVID"), QStringList({"10", "11"}));

    movi.close();
    EXPECT_EQ(demovi.recordCount(), 0);
}

TEST(DbDataSet, ObserversFollowUnlessControlsDisabled)
{
    DataSet ds;
    buildItems(ds, {{1, "a", 1}, {2, "b", 2}});
    Recorder rec;
    ds.addObserver(&rec);
    ds.next();
    ds.edit();
    ds.field("NOMBRE").setAsString("x");
    EXPECT_EQ(rec.seen, QStringList({"current 1", "state", "record"}));

    rec.seen.clear();
    {
        DataSet::ControlsDisabled off(ds);
        ds.post();
        ds.first();
        ds.append();
        ds.cancel();
        {
            DataSet::ControlsDisabled nested(ds);
        }
        EXPECT_TRUE(rec.seen.isEmpty());
    }
    EXPECT_EQ(rec.seen, QStringList({"reset"}));
    ds.removeObserver(&rec);
    ds.last();
    EXPECT_EQ(rec.seen.size(), 1);
}

// The change log holds each row once however often it changes, and forgets rows that end up
// unchanged; filling a large set in code goes through it once per post.
TEST(DbDataSet, ChangeLogHoldsEachRowOnce)
{
    DataSet ds;
    std::vector<std::tuple<QVariant, QVariant, QVariant>> none;
    buildItems(ds, none);
    constexpr int kRows = 20000;
    for (int i = 1; i <= kRows; ++i) {
        ds.append();
        ds.field("CODIGO").setValue(i);
        ds.field("VALOR").setValue(i * 0.5);
        ds.post();
    }
    EXPECT_EQ(ds.changeCount(), kRows);
    ds.moveTo(10);
    for (int k = 0; k < 2; ++k) {
        ds.edit();
        ds.field("NOMBRE").setValue(QStringLiteral("Editado %1").arg(k));
        ds.post();
    }
    EXPECT_EQ(ds.changeCount(), kRows);
    ds.moveTo(11);
    ds.remove();  // an inserted row removed leaves no trace
    EXPECT_EQ(ds.changeCount(), kRows - 1);

    ds.mergeChangeLog();
    EXPECT_EQ(ds.changeCount(), 0);
    ds.moveTo(10);
    ds.edit();
    ds.field("VALOR").setValue(-1);
    ds.post();
    ds.edit();
    ds.field("VALOR").setValue(-2);
    ds.post();
    ds.moveTo(0);
    ds.remove();
    EXPECT_EQ(ds.changeCount(), 2);

    ds.cancelUpdates();
    EXPECT_EQ(ds.changeCount(), 0);
    EXPECT_EQ(ds.recordCount(), kRows - 1);
    EXPECT_EQ(ds.value(10, ds.fieldIndex("VALOR")).toDouble(), 5.5);
    EXPECT_EQ(ds.value(0, ds.fieldIndex("CODIGO")).toInt(), 1);
    EXPECT_EQ(ds.value(11, ds.fieldIndex("CODIGO")).toInt(), 13);
}
