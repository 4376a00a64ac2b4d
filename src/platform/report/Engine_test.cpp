#include "report/Engine.h"
#include "support/QtPrint.h"

#include "db/DataSet.h"
#include "support/QtHarness.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

// 100 x 100 mm page, 10 mm margins: 80 mm of body.
Template tpl(const QString& bands, const QString& extra = QString())
{
    const QString xml = QStringLiteral("<contable-report version=\"1\"><page size=\"custom\" width=\"100\" height=\"100\" "
                                       "left=\"10\" top=\"10\" right=\"10\" bottom=\"10\"/>%1%2</contable-report>")
                            .arg(extra, bands);
    return parseTemplate(xml.toUtf8());
}

void rows(db::DataSet& ds, const std::vector<std::tuple<QString, QString, double>>& data)
{
    ds.addField({QStringLiteral("CUENTA"), db::FieldType::String, 10});
    ds.addField({QStringLiteral("NOMBRE"), db::FieldType::String, 40});
    ds.addField({QStringLiteral("VALOR"), db::FieldType::Float});
    ds.createDataSet();
    for (const auto& [c, n, v] : data) {
        ds.append();
        ds.field("CUENTA").setValue(c);
        ds.field("NOMBRE").setValue(n);
        ds.field("VALOR").setValue(v);
        ds.post();
    }
    ds.mergeChangeLog();
}

// The texts of one page in print order, page markers resolved.
QStringList texts(const PreparedReport& r, int page)
{
    QStringList out;
    for (const Item& i : r.pages[size_t(page)].items)
        if (i.kind == Item::Text)
            out << r.text(i, page);
    return out;
}

const Item* findText(const PreparedReport& r, int page, const QString& text)
{
    for (const Item& i : r.pages[size_t(page)].items)
        if (i.kind == Item::Text && r.text(i, page) == text)
            return &i;
    return nullptr;
}

class ReportEngine : public ::testing::Test {
protected:
    void SetUp() override { testsupport::qtApp(); }
};

} // namespace

TEST_F(ReportEngine, PaginatesWithHeadersFootersAndPageNumbers)
{
    db::DataSet ds;
    std::vector<std::tuple<QString, QString, double>> data;
    for (int i = 1; i <= 14; ++i)
        data.emplace_back(QStringLiteral("C%1").arg(i), QStringLiteral("Fila %1").arg(i), i);
    rows(ds, data);
    Engine e(tpl(QStringLiteral(
        "<band type=\"ReportTitle\" height=\"10\"><text width=\"80\" height=\"5\">Titulo</text></band>"
        "<band type=\"PageHeader\" height=\"10\"><text width=\"80\" height=\"5\">Cabecera</text></band>"
        "<band type=\"MasterData\" dataset=\"Data\" height=\"10\"><text x=\"5\" y=\"1\" width=\"40\" height=\"5\">[Data.NOMBRE]</text></band>"
        "<band type=\"PageFooter\" height=\"10\"><text width=\"80\" height=\"5\">Página [Page#] de [TotalPages#]</text></band>")));
    e.setDataSet(QStringLiteral("Data"), &ds);
    const PreparedReport r = e.prepare();
    // page 1: title 10 + header 10 + 5 rows (50) + footer reserve 10; then 6 rows a page
    ASSERT_EQ(r.pageCount(), 3);
    EXPECT_EQ(texts(r, 0), (QStringList{"Titulo", "Cabecera", "Fila 1", "Fila 2", "Fila 3", "Fila 4", "Fila 5", "Página 1 de 3"}));
    EXPECT_EQ(texts(r, 1).first(), QStringLiteral("Cabecera"));
    EXPECT_EQ(texts(r, 1)[1], QStringLiteral("Fila 6"));
    EXPECT_EQ(texts(r, 2).last(), QStringLiteral("Página 3 de 3"));
    const Item* first = findText(r, 0, QStringLiteral("Fila 1"));
    ASSERT_TRUE(first);
    EXPECT_DOUBLE_EQ(first->rect.x(), 15);   // margin + object x
    EXPECT_DOUBLE_EQ(first->rect.y(), 31);   // margin + title + header + object y
    const Item* footer = findText(r, 1, QStringLiteral("Página 2 de 3"));
    ASSERT_TRUE(footer);
    EXPECT_DOUBLE_EQ(footer->rect.y(), 80);  // at the bottom of the body
    EXPECT_EQ(r.find(QStringLiteral("fila 12")), std::vector<int>{2});
}

TEST_F(ReportEngine, GroupsBreakWithFootersOnTheGroupsLastRowAndTotals)
{
    db::DataSet ds;
    rows(ds, {{"11", "Caja", 100}, {"11", "Caja", 50}, {"13", "Clientes", 30}, {"22", "Proveedores", 5}, {"22", "Proveedores", 7}});
    Engine e(tpl(QStringLiteral(
        "<band type=\"GroupHeader\" condition=\"Copy(Data.CUENTA, 1, 1)\" height=\"5\"><text width=\"50\" height=\"5\">Clase [Copy(Data.CUENTA, 1, 1)]</text></band>"
        "<band type=\"GroupHeader\" name=\"GC\" condition=\"Data.CUENTA\" height=\"5\"><text width=\"50\" height=\"5\">Cuenta [Data.CUENTA]</text></band>"
        "<band type=\"MasterData\" name=\"Lineas\" dataset=\"Data\" height=\"5\"><text width=\"50\" height=\"5\">[Data.VALOR]</text></band>"
        "<band type=\"GroupFooter\" height=\"5\"><text width=\"50\" height=\"5\">Total [Data.NOMBRE] [SUM(Data.VALOR)]</text></band>"
        "<band type=\"GroupFooter\" height=\"5\"><text width=\"50\" height=\"5\">Total clase [SUM(Data.VALOR)] en [COUNT()]</text></band>"
        "<band type=\"Summary\" height=\"5\"><text width=\"50\" height=\"5\">Gran total [SUM(Data.VALOR, 'Lineas')]</text></band>"),
                 QString()));
    e.setDataSet(QStringLiteral("Data"), &ds);
    const PreparedReport r = e.prepare();
    QStringList all;
    for (int p = 0; p < r.pageCount(); ++p)
        all << texts(r, p);
    EXPECT_EQ(all, (QStringList{"Clase 1", "Cuenta 11", "100", "50", "Total Caja 150", "Cuenta 13", "30", "Total Clientes 30",
                                "Total clase 180 en 3", "Clase 2", "Cuenta 22", "5", "7", "Total Proveedores 12",
                                "Total clase 12 en 2", "Gran total 192"}));
}

TEST_F(ReportEngine, AsksEachVariableOncePerBandAndKeepsTemplateValues)
{
    db::DataSet ds;
    rows(ds, {{"1", "a", 1}, {"2", "b", 2}, {"3", "c", 3}});
    Engine e(tpl(QStringLiteral(
                     "<band type=\"MasterData\" dataset=\"Data\" height=\"5\">"
                     "<text width=\"20\" height=\"5\">[vmueve]</text><text x=\"20\" width=\"20\" height=\"5\">[vmueve + 1]</text>"
                     "<text x=\"40\" width=\"20\" height=\"5\" visible=\"[vmueve &gt; 0]\">[vpropia]</text></band>"
                     "<band type=\"Summary\" height=\"5\"><text width=\"50\" height=\"5\">[SUM(vmueve)] [vsinrespuesta]</text></band>"),
                 QStringLiteral("<variable name=\"vpropia\" value=\"'de la plantilla'\"/>"
                                "<variable name=\"vsinrespuesta\" value=\"'queda'\"/>")));
    std::map<QString, int> calls;
    int counter = 0;
    e.setVariables([&](const QString& name, QVariant& v) {
        ++calls[name];
        if (name == QLatin1String("vmueve")) {
            v = double(++counter);  // a variable that moves something: a second ask would show
            return true;
        }
        if (name == QLatin1String("vpropia")) {
            EXPECT_EQ(v.toString(), QStringLiteral("de la plantilla"));
            return false;
        }
        return false;
    });
    e.setDataSet(QStringLiteral("Data"), &ds);
    const PreparedReport r = e.prepare();
    EXPECT_EQ(calls["vmueve"], 3);  // once per printed data band, shared by the total
    EXPECT_EQ(calls["vpropia"], 3);
    EXPECT_EQ(texts(r, 0), (QStringList{"1", "2", "de la plantilla", "2", "3", "de la plantilla", "3", "4", "de la plantilla",
                                        "6 queda"}));
    Engine unknown(tpl(QStringLiteral("<band type=\"Summary\" height=\"5\"><text>[vnadie]</text></band>")));
    EXPECT_THROW(unknown.prepare(), Error);
}

TEST_F(ReportEngine, BandHookHidesAndSizesBands)
{
    db::DataSet ds;
    rows(ds, {{"1", "a", 1}, {"2", "b", 2}, {"3", "c", 3}});
    Engine e(tpl(QStringLiteral("<band type=\"MasterData\" dataset=\"Data\" height=\"5\"><text width=\"20\" height=\"5\">[Data.NOMBRE]</text></band>"
                                "<band type=\"Summary\" height=\"5\"><text width=\"20\" height=\"5\">fin</text></band>")));
    e.setDataSet(QStringLiteral("Data"), &ds);
    std::vector<int> lines;
    e.beforeBand = [&](BandEvent& ev) {
        if (ev.band.type != BandType::MasterData)
            return;
        lines.push_back(ev.line);
        if (ev.line == 2)
            ev.visible = false;
        else
            ev.height = 20;
    };
    const PreparedReport r = e.prepare();
    EXPECT_EQ(lines, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(texts(r, 0), (QStringList{"a", "c", "fin"}));
    EXPECT_DOUBLE_EQ(findText(r, 0, QStringLiteral("c"))->rect.y(), 30);
    EXPECT_DOUBLE_EQ(findText(r, 0, QStringLiteral("fin"))->rect.y(), 50);
}

TEST_F(ReportEngine, MasterDetailFollowsTheDataSetLinkAndTextsGrow)
{
    db::DataSet master, detail;
    rows(master, {{"1", "Factura uno", 0}, {"2", "Factura dos", 0}});
    rows(detail, {{"1", "linea 1a", 10}, {"1", "linea 1b", 20}, {"2", "linea 2a", 5}});
    detail.setMaster(&master, QStringLiteral("CUENTA"), QStringLiteral("CUENTA"));
    const QString longText = QStringLiteral("palabra ").repeated(16);
    Engine e(tpl(QStringLiteral(
        "<band type=\"MasterData\" dataset=\"M\" height=\"5\" can-grow=\"true\"><text width=\"80\" height=\"5\">[M.NOMBRE]</text>"
        "<text y=\"5\" width=\"40\" height=\"4\" can-grow=\"true\">[IIF(M.CUENTA = '1', '%1', '')]</text></band>"
        "<band type=\"DetailData\" dataset=\"D\" height=\"5\"><text x=\"5\" width=\"40\" height=\"5\">[D.NOMBRE]</text></band>"
        "<band type=\"DataFooter\" height=\"5\"><text width=\"40\" height=\"5\">Suma [SUM(D.VALOR)]</text></band>").arg(longText)));
    e.setDataSet(QStringLiteral("M"), &master);
    e.setDataSet(QStringLiteral("D"), &detail);
    const PreparedReport r = e.prepare();
    QStringList all;
    for (int p = 0; p < r.pageCount(); ++p)
        all << texts(r, p);
    all.removeAll(QString());
    all.removeAll(longText);
    EXPECT_EQ(all, (QStringList{"Factura uno", "linea 1a", "linea 1b", "Suma 30", "Factura dos", "linea 2a", "Suma 5"}));
    // the long text wraps to many lines and pushes the details down; its page still holds them
    const Item* grown = nullptr;
    for (const Item& i : r.pages[0].items)
        if (i.text == longText)
            grown = &i;
    ASSERT_TRUE(grown);
    EXPECT_GT(grown->rect.height(), 20);
    const Item* firstLine = findText(r, 0, QStringLiteral("linea 1a"));
    ASSERT_TRUE(firstLine);
    EXPECT_GE(firstLine->rect.y(), grown->rect.bottom() - 0.01);
}

TEST_F(ReportEngine, NewPageAfterKeepTogetherAndChildBands)
{
    db::DataSet ds;
    rows(ds, {{"1", "a", 1}, {"2", "b", 2}, {"3", "c", 3}});
    // 80 mm body: each row with its child takes 30 mm; the third does not fit after two
    Engine e(tpl(QStringLiteral(
        "<band type=\"ReportTitle\" height=\"5\" new-page-after=\"true\"><text width=\"20\" height=\"5\">portada</text></band>"
        "<band type=\"MasterData\" dataset=\"Data\" height=\"20\" keep-together=\"true\" child=\"Hijo\"><text width=\"20\" height=\"5\">[Data.NOMBRE]</text></band>"
        "<band type=\"Child\" name=\"Hijo\" height=\"10\"><text width=\"20\" height=\"5\">hijo [Data.NOMBRE]</text></band>")));
    e.setDataSet(QStringLiteral("Data"), &ds);
    const PreparedReport r = e.prepare();
    ASSERT_EQ(r.pageCount(), 3);
    EXPECT_EQ(texts(r, 0), QStringList{"portada"});
    EXPECT_EQ(texts(r, 1), (QStringList{"a", "hijo a", "b", "hijo b"}));
    EXPECT_EQ(texts(r, 2), (QStringList{"c", "hijo c"}));
}

TEST_F(ReportEngine, ReportsMissingDatasetsAndFields)
{
    db::DataSet ds;
    rows(ds, {{"1", "a", 1}});
    Engine noSet(tpl(QStringLiteral("<band type=\"MasterData\" dataset=\"Data\" height=\"5\"/>")));
    try {
        noSet.prepare();
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Data")));
    }
    Engine noField(tpl(QStringLiteral("<band type=\"MasterData\" dataset=\"Data\" height=\"5\"><text>[Data.NADA]</text></band>")));
    noField.setDataSet(QStringLiteral("Data"), &ds);
    EXPECT_THROW(noField.prepare(), Error);
}

TEST_F(ReportEngine, PicturesCodesAndChartsBecomeImages)
{
    db::DataSet ds;
    rows(ds, {{"770123456789", "Enero", 10}, {"4006381333931", "Febrero", 30}});
    QImage logo(20, 10, QImage::Format_RGB32);
    logo.fill(Qt::red);
    Engine e(tpl(QStringLiteral(
        "<band type=\"MasterData\" name=\"Meses\" dataset=\"Data\" height=\"20\">"
        "<barcode width=\"40\" height=\"15\" symbology=\"ean13\">[Data.CUENTA]</barcode>"
        "<qrcode x=\"45\" width=\"15\" height=\"15\">[Data.NOMBRE]</qrcode>"
        "<picture x=\"65\" width=\"10\" height=\"5\" source=\"variable\">[vlogo]</picture></band>"
        "<band type=\"Summary\" height=\"30\"><chart width=\"60\" height=\"30\" label=\"[Data.NOMBRE]\" band=\"Meses\">[Data.VALOR]</chart></band>")));
    e.setDataSet(QStringLiteral("Data"), &ds);
    e.setVariables([&](const QString& name, QVariant& v) {
        if (name != QLatin1String("vlogo"))
            return false;
        v = logo;
        return true;
    });
    const PreparedReport r = e.prepare();
    std::vector<const Item*> images;
    for (const Item& i : r.pages[0].items) {
        EXPECT_EQ(i.kind, Item::Image);
        EXPECT_FALSE(i.image.isNull()) << i.bandName.toStdString();
        images.push_back(&i);
    }
    ASSERT_EQ(images.size(), 7u);  // two rows of three, and the chart
    EXPECT_FALSE(images[0]->smooth);  // codes keep sharp modules
    EXPECT_EQ(images[2]->image.pixelColor(0, 0), QColor(Qt::red));
    // the chart's taller bar is the second month's
    const QImage chart = images[6]->image;
    auto barTop = [&](int x) {
        for (int y = 0; y < chart.height(); ++y)
            if (chart.pixelColor(x, y) != QColor(Qt::white))
                return y;
        return chart.height();
    };
    EXPECT_LT(barTop(chart.width() * 3 / 4), barTop(chart.width() / 4));
    EXPECT_LT(barTop(chart.width() / 4), chart.height() * 3 / 4);  // 10 of 30 still draws a bar

    Engine bad(tpl(QStringLiteral("<band type=\"MasterData\" dataset=\"Data\" height=\"20\">"
                                  "<barcode width=\"40\" height=\"15\" symbology=\"ean13\">[Data.NOMBRE]</barcode></band>")));
    bad.setDataSet(QStringLiteral("Data"), &ds);
    EXPECT_THROW(bad.prepare(), Error);
}
