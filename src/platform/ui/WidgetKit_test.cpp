#include "ui/DBNavigator.h"
#include "ui/DataGrid.h"
#include "ui/DataSetModel.h"
#include "ui/FieldLink.h"
#include "ui/KeyMap.h"

#include "support/QtHarness.h"
#include "support/TestDialogs.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

using testsupport::TestDialogs;

// A small in-memory set: code, name, price, active flag.
void fill(db::DataSet& ds, int rows = 3)
{
    ds.addField({"CODIGO", db::FieldType::String, 10, true, true});
    ds.addField({"NOMBRE", db::FieldType::String, 30});
    ds.addField({"PRECIO", db::FieldType::Float, 0, false, false, "###,###,##0.00"});
    ds.addField({"ACTIVO", db::FieldType::String, 1});
    ds.createDataSet();
    for (int i = 1; i <= rows; ++i) {
        ds.append();
        ds.field("CODIGO").setAsString(QString::number(i * 10));
        ds.field("NOMBRE").setAsString(QStringLiteral("ITEM %1").arg(i));
        ds.field("PRECIO").setAsFloat(i * 1000.5);
        ds.field("ACTIVO").setAsString(i % 2 ? "S" : "N");
        ds.post();
    }
    ds.first();
}

TEST(DataSetModel, PassesTheModelTesterAndResetsInsteadOfRowSignals)
{
    testsupport::qtApp();
    db::DataSet ds;
    fill(ds);
    ui::DataSetModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setDataSet(&ds);
    model.setColumns({{"CODIGO", "Código", 60}, {"PRECIO", "Precio", 0}, {"FALTA", "Falta", 0}});
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QString::fromUtf8("Código"));
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), "2,001.00");
    EXPECT_FALSE(model.data(model.index(1, 2)).isValid());

    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    ds.append();
    ds.field("CODIGO").setAsString("99");
    ds.post();
    ds.setIndexFieldNames("NOMBRE");
    ds.setFilter([](const db::DataSet& d) { return d.field("ACTIVO").asString() == "S"; });
    ds.setFiltered(true);
    EXPECT_EQ(model.rowCount(), 2);
    ds.setFiltered(false);
    ds.first();
    ds.remove();
    ds.edit();
    ds.field("NOMBRE").setAsString("OTRO");
    ds.post();
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_GT(resets.count(), 0);
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_GT(changed.count(), 0);
    ds.close();
    EXPECT_EQ(model.rowCount(), 0);
}

// Without columns of its own, a grid shows the dataset's visible fields by their labels and widths.
TEST(DataSetModel, FieldsGiveTheirLabelsWidthsAndVisibility)
{
    testsupport::qtApp();
    db::DataSet ds;
    fill(ds);
    ds.field("CODIGO").setVisible(false);
    ds.field("NOMBRE").setDisplayLabel(QString::fromUtf8("Descripción"));
    ds.field("NOMBRE").setDisplayWidth(250);
    ui::DataGrid grid;
    grid.setDataSet(&ds);
    EXPECT_EQ(grid.titles(), QStringList({QString::fromUtf8("Descripción"), "PRECIO", "ACTIVO"}));
    EXPECT_EQ(grid.columnWidth(0), 250);
    // A change of layout keeps them.
    ds.setIndexFieldNames("NOMBRE");
    EXPECT_EQ(grid.titles().size(), 3);
    EXPECT_EQ(grid.columnWidth(0), 250);
}

TEST(DataGrid, SelectionFollowsTheRecordBothWays)
{
    testsupport::qtApp();
    db::DataSet ds;
    fill(ds);
    ui::DataGrid grid;
    grid.setDataSet(&ds);
    grid.show();
    ds.last();
    EXPECT_EQ(grid.currentIndex().row(), 2);
    grid.setCurrentIndex(grid.model()->index(1, 0));
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_EQ(grid.titles(), (QStringList{"CODIGO", "NOMBRE", "PRECIO", "ACTIVO"}));
    int clicked = -1;
    grid.onTitleClick = [&](int c) { clicked = c; };
    QTest::mouseClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(grid.columnViewportPosition(1) + 5, 5));
    EXPECT_EQ(clicked, 1);
}

TEST(FieldLink, ControlsShowTheRecordAndWriteOnlyWhileEditing)
{
    testsupport::qtApp();
    TestDialogs dlg;
    dialogs::ScopedDialogs scoped(dlg);
    db::DataSet ds;
    fill(ds);
    QWidget form;
    auto* code = new QLineEdit(&form);
    auto* price = new QLineEdit(&form);
    auto* active = new QCheckBox(&form);
    auto* combo = new QComboBox(&form);
    combo->addItem("Activo", "S");
    combo->addItem("Inactivo", "N");
    auto* memo = new QPlainTextEdit(&form);
    ui::FieldLink::bind(code, &ds, "CODIGO");
    ui::FieldLink::bind(price, &ds, "PRECIO");
    ui::FieldLink::bind(active, &ds, "ACTIVO");
    ui::FieldLink::bind(combo, &ds, "ACTIVO");
    ui::FieldLink::bind(memo, &ds, "NOMBRE");
    form.show();

    EXPECT_EQ(code->text(), "10");
    EXPECT_EQ(price->text(), "1000.5");
    EXPECT_TRUE(active->isChecked());
    EXPECT_EQ(combo->currentText(), "Activo");
    EXPECT_EQ(memo->toPlainText(), "ITEM 1");
    EXPECT_TRUE(code->isReadOnly());
    ds.next();
    EXPECT_EQ(code->text(), "20");
    EXPECT_FALSE(active->isChecked());

    // browsing: typing changes nothing
    QTest::keyClicks(code, "9");
    EXPECT_EQ(ds.field("CODIGO").asString(), "20");

    ds.edit();
    EXPECT_FALSE(code->isReadOnly());
    code->setFocus();
    code->selectAll();
    QTest::keyClicks(code, "21");
    EXPECT_EQ(ds.field("CODIGO").asString(), "21");  // text reaches the record as typed
    price->setFocus();
    price->selectAll();
    QTest::keyClicks(price, "-7.");
    EXPECT_EQ(ds.field("PRECIO").asFloat(), 2001);  // a number waits until it is complete
    QTest::keyClicks(price, "25");
    EXPECT_TRUE(ui::FieldLink::commitAll(&form));
    EXPECT_EQ(ds.field("PRECIO").asFloat(), -7.25);
    active->setChecked(true);
    EXPECT_EQ(ds.field("ACTIVO").asString(), "S");
    EXPECT_EQ(combo->currentText(), "Activo");
    combo->setCurrentIndex(1);
    EXPECT_EQ(ds.field("ACTIVO").asString(), "N");
    EXPECT_FALSE(active->isChecked());
    memo->setPlainText("DOS\nLINEAS");
    EXPECT_EQ(ds.field("NOMBRE").asString(), "DOS\nLINEAS");

    // a value the field refuses is reported and the record's value comes back
    price->setText("abc");
    EXPECT_FALSE(ui::FieldLink::commitAll(&form));
    EXPECT_EQ(price->text(), "-7.25");
    EXPECT_EQ(dlg.texts(dialogs::Kind::Error).size(), 1);
    // a box the form locks after entering edit mode (a right the user lacks) stays locked while
    // other fields change; the next edit unlocks it again
    price->setReadOnly(true);
    memo->setPlainText("OTRO");
    EXPECT_TRUE(price->isReadOnly());
    EXPECT_FALSE(code->isReadOnly());
    ds.post();
    EXPECT_EQ(ds.field("CODIGO").asString(), "21");
    EXPECT_TRUE(code->isReadOnly());
    ds.edit();
    EXPECT_FALSE(price->isReadOnly());
    ds.cancel();

    // an empty set shows empty controls
    ds.close();
    ds.setFiltered(false);
    EXPECT_EQ(code->text(), "");
}

// Amounts keep "," for thousands and "." for decimals whatever the locale; the box shows the
// display format at rest, the edit format (or the plain number) while typed in.
TEST(FieldLink, NumberFormatsWhileBrowsingAndWhileTyping)
{
    testsupport::qtApp();
    TestDialogs dlg;
    dialogs::ScopedDialogs scoped(dlg);
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Case {
        const char* display;
        const char* edit;
        double value;
        const char* shown;
        const char* typed;
        const char* after;  // shown once "2,500.25" was typed
    } cases[] = {
        {"###,###,###,##0.00", "###########0.00", 1234567.5, "1,234,567.50", "1234567.50", "2,500.25"},
        {"###,###,###,##0.00", "", 1234567.5, "1,234,567.50", "1234567.5", "2,500.25"},
        {"###,###,###,###.00", "#############.00", -0.5, "-0.50", "-0.50", "2,500.25"},
        {"###,###,###,##0", "", 999.4, "999", "999.4", "2,500"},
        {"", "", 1234567.5, "1234567.5", "1234567.5", nullptr},  // no format: as before
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        db::DataSet ds;
        fill(ds, 1);
        ds.edit();
        ds.field("PRECIO").setAsFloat(c.value);
        QWidget form;
        auto* other = new QLineEdit(&form);
        auto* price = new QLineEdit(&form);
        ui::FieldLink::bind(other, &ds, "CODIGO");
        ui::FieldLink::bind(price, &ds, "PRECIO");
        ui::FieldLink::setFormats(price, QString::fromLatin1(c.display), QString::fromLatin1(c.edit));
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        other->setFocus();
        EXPECT_EQ(price->text(), c.shown);
        price->setFocus();
        EXPECT_EQ(price->text(), c.typed);
        // leaving without typing stores nothing new; typing a grouped number reads back plain
        other->setFocus();
        EXPECT_EQ(price->text(), c.shown);
        EXPECT_EQ(ds.field("PRECIO").asFloat(), c.value);
        if (c.after) {
            price->setFocus();
            price->setText("2,500.25");
            other->setFocus();
            EXPECT_EQ(ds.field("PRECIO").asFloat(), 2500.25);
            EXPECT_EQ(price->text(), c.after);
        }
    }
    QLocale::setDefault(before);
    EXPECT_TRUE(dlg.texts(dialogs::Kind::Error).isEmpty());
}

TEST(DBNavigator, BeforeActionRefusesAndFailuresAreShown)
{
    testsupport::qtApp();
    TestDialogs dlg;
    dialogs::ScopedDialogs scoped(dlg);
    db::DataSet ds;
    fill(ds, 2);
    ui::DBNavigator nav;
    nav.setDataSet(&ds);
    EXPECT_EQ(nav.button(ui::DBNavigator::Edit)->toolTip(), "Editar (F9)");
    EXPECT_EQ(nav.button(ui::DBNavigator::Refresh)->toolTip(), "Refrescar (F12)");
    std::vector<ui::DBNavigator::Button> after;
    nav.onClick = [&](ui::DBNavigator::Button b) { after.push_back(b); };
    nav.beforeAction = [](ui::DBNavigator::Button b) {
        if (b == ui::DBNavigator::Delete)
            throw db::Abort();
        return b != ui::DBNavigator::Insert;
    };
    EXPECT_FALSE(nav.btnClick(ui::DBNavigator::Delete));
    EXPECT_FALSE(nav.btnClick(ui::DBNavigator::Insert));
    EXPECT_EQ(ds.recordCount(), 2);
    EXPECT_TRUE(nav.btnClick(ui::DBNavigator::Last));
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_FALSE(nav.button(ui::DBNavigator::Next)->isEnabled());

    nav.beforeAction = nullptr;
    // no question before deleting
    EXPECT_TRUE(nav.btnClick(ui::DBNavigator::Delete));
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_TRUE(nav.btnClick(ui::DBNavigator::Insert));
    EXPECT_TRUE(nav.button(ui::DBNavigator::Post)->isEnabled());
    EXPECT_FALSE(nav.button(ui::DBNavigator::Insert)->isEnabled());
    // the code is required: the post is refused with the dataset's message, the insert stays
    EXPECT_FALSE(nav.btnClick(ui::DBNavigator::Post));
    EXPECT_EQ(dlg.texts(dialogs::Kind::Error).size(), 1);
    EXPECT_EQ(ds.state(), db::DataSetState::Insert);
    EXPECT_TRUE(nav.btnClick(ui::DBNavigator::Cancel));
    ds.first();
    ds.remove();
    EXPECT_FALSE(nav.btnClick(ui::DBNavigator::Delete));  // nothing to delete
    EXPECT_FALSE(nav.btnClick(ui::DBNavigator::Edit));
    EXPECT_EQ(after, (std::vector<ui::DBNavigator::Button>{ui::DBNavigator::Last, ui::DBNavigator::Delete,
                                                           ui::DBNavigator::Insert, ui::DBNavigator::Cancel}));
}

TEST(KeyMap, KeysOfTheBaseForms)
{
    using ui::keys::Action;
    struct Case { int key; Qt::KeyboardModifiers mods; bool grid; bool empty; Action expected; };
    const Case cases[] = {
        {Qt::Key_Return, {}, true, true, Action::DetailView},
        {Qt::Key_Enter, {}, true, false, Action::DetailView},
        {Qt::Key_Return, {}, false, true, Action::None},
        {Qt::Key_Escape, {}, true, true, Action::Close},
        {Qt::Key_Escape, {}, false, true, Action::None},
        {Qt::Key_F9, {}, true, true, Action::Edit},
        {Qt::Key_F9, {}, true, false, Action::None},  // the filter box holds text
        {Qt::Key_Insert, {}, false, false, Action::None},
        {Qt::Key_F12, {}, false, true, Action::Refresh},
        {Qt::Key_Insert, {}, true, true, Action::Insert},
        {Qt::Key_Delete, {}, true, true, Action::Delete},
        {Qt::Key_F5, {}, true, true, Action::Selector1},
        {Qt::Key_F8, {}, false, true, Action::Selector4},
        {Qt::Key_Tab, {}, true, true, Action::Export},
        {Qt::Key_Up, {}, true, true, Action::None},  // the grid moves by itself
        {Qt::Key_Up, {}, false, true, Action::First},
        {Qt::Key_Left, {}, false, true, Action::Prior},
        {Qt::Key_Right, {}, false, true, Action::Next},
        {Qt::Key_Down, {}, false, true, Action::Last},
        {Qt::Key_F9, Qt::ControlModifier, true, true, Action::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::keys::form(c.key, c.mods, {c.grid, c.empty}), c.expected) << c.key << " " << c.grid << c.empty;
    EXPECT_EQ(ui::keys::filterStart("m"), "M");
    EXPECT_EQ(ui::keys::filterStart("_"), "_");
    EXPECT_EQ(ui::keys::filterStart("%"), "%");
    EXPECT_EQ(ui::keys::filterStart("*", false), "");
    EXPECT_EQ(ui::keys::filterStart(" "), "");
    EXPECT_EQ(ui::keys::filterStart(QString::fromUtf8("ñ")), "");
    EXPECT_TRUE(ui::keys::blockedInCode(","));
    EXPECT_FALSE(ui::keys::blockedInCode("."));
}

} // namespace

// A form may own its dataset as a member, destroyed before the widgets of its base class that show it:
// the navigator, grid model and edit links then let go of it instead of touching freed memory.
TEST(DataSetModel, WidgetsOutlivingTheirDataSetLetGoOfIt)
{
    testsupport::qtApp();
    ui::DBNavigator nav;
    ui::DataSetModel model;
    QLineEdit edit;
    ui::FieldLink* link = nullptr;
    {
        db::DataSet ds;
        fill(ds);
        nav.setDataSet(&ds);
        model.setDataSet(&ds);
        link = ui::FieldLink::bind(&edit, &ds, QStringLiteral("NOMBRE"));
        EXPECT_EQ(model.rowCount(), 3);
    }
    EXPECT_EQ(nav.dataSet(), nullptr);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(link->dataSet(), nullptr);
}
