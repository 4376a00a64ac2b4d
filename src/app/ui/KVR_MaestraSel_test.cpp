#include "app/ui/KVR_MaestraSel.h"

#include "db/DataSet.h"
#include "db/Query.h"
#include "support/AppFixture.h"
#include "support/QtHarness.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

using app::TfrmMaestraSel;

class LookupTest : public testsupport::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        testsupport::qtApp();
        ds.addField({"CODIGO", db::FieldType::String, 10});
        ds.addField({"NOMBRE", db::FieldType::String, 30});
        ds.addField({"PRECIO", db::FieldType::Float});
        ds.addField({"CANTIDAD", db::FieldType::Integer});
        ds.createDataSet();
        const std::tuple<const char*, const char*, double, int> rows[] = {
            {"A1", "MARTILLO", 1234.5, 1234}, {"B2", "MARCO", 10, 1}, {"C3", "CLAVO", 0.5, 300}, {"D4", "", 1, 1}};
        for (auto [c, n, p, q] : rows) {
            ds.append();
            ds.field("CODIGO").setAsString(c);
            ds.field("NOMBRE").setAsString(n);
            ds.field("PRECIO").setAsFloat(p);
            ds.field("CANTIDAD").setAsInteger(q);
            ds.post();
        }
        ds.first();
        TfrmMaestraSel::codigoSeleccionado() = [this](const QString& c) { picked = c; };
    }
    void TearDown() override
    {
        app::pickers::liberar();
        TfrmMaestraSel::codigoSeleccionado() = nullptr;
        app::TfrmMaestraSelTer::mostrarSaldos() = nullptr;
        AppFixture::TearDown();
    }
    void type(const QString& text)
    {
        for (QChar c : text) {
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
            testsupport::processEvents();
        }
    }
    void key(int k)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(k));
        testsupport::processEvents();
    }
    void open(TfrmMaestraSel& f, int columns = 2)
    {
        f.DataSetSel = &ds;
        f.Campo = {"CODIGO", columns > 1 ? "NOMBRE" : ""};
        f.Titulo = {"Código", columns > 1 ? "Nombre" : ""};
        f.show();
        QApplication::setActiveWindow(&f);
        testsupport::processEvents();
    }

    db::DataSet ds;
    QString picked = "ANTES";
};

TEST_F(LookupTest, SearchFiltersBySortFieldAndEnterPicks)
{
    TfrmMaestraSel f;
    open(f);
    EXPECT_EQ(f.cboxBuscar()->count(), 2);
    EXPECT_EQ(f.DBGdDatos()->dataModel()->columnCount(), 2);
    EXPECT_EQ(QApplication::focusWidget(), f.DBGdDatos());
    // "%" and "*" typed in the grid start nothing here
    type("%");
    EXPECT_EQ(f.EdBuscar()->text(), "");
    key(Qt::Key_F6);
    EXPECT_EQ(ds.indexFieldNames(), "NOMBRE");
    key(Qt::Key_F7);  // two columns: the entry stays
    EXPECT_EQ(f.cboxBuscar()->currentIndex(), 1);

    type("m");
    EXPECT_EQ(f.EdBuscar()->text(), "M");
    EXPECT_EQ(QApplication::focusWidget(), f.EdBuscar());
    type("ar%o");
    key(Qt::Key_Return);
    EXPECT_EQ(ds.recordCount(), 2);  // MARCO and MARTILLO
    EXPECT_EQ(QApplication::focusWidget(), f.DBGdDatos());
    f.EdBuscar()->setFocus();
    type("*");
    EXPECT_EQ(f.EdBuscar()->text(), "*");
    key(Qt::Key_Return);  // "*" brings every row back
    EXPECT_EQ(ds.recordCount(), 4);

    // an empty search keeps the rows that have a value
    f.EdBuscar()->setFocus();
    f.bbtnBuscarClick();
    EXPECT_EQ(ds.recordCount(), 3);

    ds.locate("CODIGO", "C3");
    f.DBGdDatos()->setFocus();
    key(Qt::Key_Return);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(picked, "C3");
    EXPECT_FALSE(ds.filtered());  // closing removes the filter
}

TEST_F(LookupTest, ReturnFieldOnceAndEscapeKeepsTheCode)
{
    TfrmMaestraSel f;
    f.CampoRetorno = "NOMBRE";
    open(f);
    ds.locate("CODIGO", "B2");
    key(Qt::Key_Tab);
    EXPECT_EQ(picked, "MARCO");
    open(f);
    ds.locate("CODIGO", "B2");
    key(Qt::Key_Tab);
    EXPECT_EQ(picked, "B2");

    picked = "PREVIO";
    open(f);
    key(Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(picked, "PREVIO");
    EXPECT_FALSE(f.elegido());
}

TEST_F(LookupTest, ThirdPartyLookupMovesAndStaysOpen)
{
    app::TfrmMaestraSelTer f;
    QStringList balances;
    app::TfrmMaestraSelTer::mostrarSaldos() = [&](const QString& c) { balances << c; };
    open(f);
    key(Qt::Key_F6);
    type("mar");
    key(Qt::Key_Return);
    EXPECT_EQ(ds.recordCount(), 4);  // nothing hidden
    EXPECT_EQ(ds.field("NOMBRE").asString(), "MARCO");
    key(Qt::Key_Return);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(balances, QStringList{"B2"});
    EXPECT_EQ(picked, "B2");
}

TEST_F(LookupTest, PickersFormatColumnsAndReportCancel)
{
    testsupport::onNextModal([](QWidget* w) {
        auto* f = static_cast<TfrmMaestraSel*>(w);
        EXPECT_EQ(f->lbltitulo()->text(), "Articulos");
        EXPECT_EQ(f->DBGdDatos()->dataModel()->columnCount(), 3);
        const auto* m = f->DBGdDatos()->dataModel();
        EXPECT_EQ(m->data(m->index(0, 1)).toString(), "1,234.50");
        EXPECT_EQ(m->data(m->index(0, 2)).toString(), "1,234");
        EXPECT_EQ(f->DBGdDatos()->font().pixelSize(), 20);
        f->DataSetSel->last();
        QTest::keyClick(f->DBGdDatos(), Qt::Key_Tab);
    });
    const QFont before = app::pickers::frmMaestraSel().DBGdDatos()->font();
    auto r = app::pickers::SeleccionarDataSetFuente(ds, "Articulos", {"CODIGO", "PRECIO", "CANTIDAD"},
                                                    {"Código", "Precio", "Cantidad"}, 20);
    EXPECT_EQ(r, std::optional<QString>("D4"));
    EXPECT_EQ(app::pickers::frmMaestraSel().DBGdDatos()->font(), before);

    testsupport::onNextModal([](QWidget* w) { QTest::keyClick(static_cast<TfrmMaestraSel*>(w)->DBGdDatos(), Qt::Key_Escape); });
    picked = "PREVIO";
    EXPECT_FALSE(app::pickers::SeleccionarDataSet(ds, "Articulos", {"CODIGO"}, {"Código"}).has_value());
    EXPECT_EQ(picked, "PREVIO");
}

TEST_F(LookupTest, SeleccionarTablaListsOneColumnAndClearsTheCode)
{
    db::DataSet seleccion;
    testsupport::onNextModal([](QWidget* w) {
        auto* f = static_cast<TfrmMaestraSel*>(w);
        EXPECT_EQ(f->DBGdDatos()->dataModel()->columnCount(), 1);
        EXPECT_EQ(f->DataSetSel->fieldCount(), 1);
        EXPECT_EQ(f->DataSetSel->field(0).asString(), "00");
        f->close();
    });
    EXPECT_FALSE(app::pickers::SeleccionarTabla(companyDb(), seleccion, "CENTROS", "Centros", {"NRO", "", ""},
                                                {"Código", "", ""}).has_value());
    EXPECT_EQ(picked, "");
    EXPECT_THROW(app::pickers::SeleccionarTabla(companyDb(), seleccion, "CENTROS; DROP TABLE X", "t", {"NRO"}, {"c"}),
                 std::invalid_argument);
}

} // namespace
