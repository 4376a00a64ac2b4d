#include "app/ui/KVR_MaestraCLX.h"

#include "app/KVR_Libreria.h"
#include "db/DataSet.h"
#include "db/Query.h"
#include "support/AppFixture.h"
#include "support/QtHarness.h"
#include "ui/FieldLink.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using ui::DBNavigator;

// A master form built on the base as the system's masters are: cost centres by code or description.
class FrmCentros : public app::TfrmMaestra {
public:
    explicit FrmCentros(db::Database& db)
    {
        setObjectName("FrmCentros");
        ds.setDatabase(&db);
        ds.addField({"CENID", db::FieldType::Integer, 0, true});
        ds.setUpdateTable("CENTROS");
        ds.afterPost = [](db::DataSet& d) { d.applyUpdates(0); };
        ds.afterDelete = [](db::DataSet& d) { d.applyUpdates(0); };
        edDescrip = new QLineEdit(this);
        edDescrip->setObjectName("EdDescrip");
        detalle()->addRow("Descripción", edDescrip);
        cboxBuscar()->addItems({"Código", "Descripción"});
        abrir(QString());
        enlazar(&ds, "NRO");
        ui::FieldLink::bind(edDescrip, &ds, "DESCRIP");
        cboxBuscar()->setCurrentIndex(0);
        cboxBuscarClick();
    }

    void abrir(const QString& filtro)
    {
        ds.close();
        ds.clearParams();
        QString sql = "SELECT CENID, NRO, DESCRIP FROM CENTROS";
        if (!filtro.isEmpty() && filtro != "*")
            sql += campo == "NRO" ? " WHERE NRO LIKE :TEXTO" : " WHERE DESCRIP LIKE :TEXTO";
        ds.setCommandText(sql + " ORDER BY NRO");
        if (!filtro.isEmpty() && filtro != "*")
            ds.setParam("TEXTO", filtro + "%");
        ds.open();
    }

    void cboxBuscarClick() override
    {
        campo = cboxBuscar()->currentIndex() == 1 ? "DESCRIP" : "NRO";
        ds.setIndexFieldNames(campo);
        TfrmMaestra::cboxBuscarClick();
    }

    void bbtnBuscarClick() override
    {
        const QString texto = EdBuscar()->text().trimmed();
        if (!texto.isEmpty()) {
            abrir(texto);
            if (ds.isEmpty()) {
                dialogs::current().information("Dato no Encontrado!!!");
                abrir(filtro);
            } else {
                filtro = texto;
                if (vistaGrid())
                    lbltitulo()->setText("Modo Filtrado: " + campo + "=" + texto);
            }
        }
        TfrmMaestra::bbtnBuscarClick();
    }

    void btnExportaClick() override
    {
        elegido = ds.field("NRO").asString();
        close();
    }

    db::DataSet ds;
    QLineEdit* edDescrip;
    QString campo, filtro, elegido;
};

class TfrmMaestraTest : public testsupport::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        testsupport::qtApp();
        db::Query q(&companyDb());
        for (const char* s : {"INSERT INTO CENTROS (NRO, DESCRIP) VALUES (\"10\", \"MARKETING\")",
                              "INSERT INTO CENTROS (NRO, DESCRIP) VALUES (\"20\", \"MAR Y PLAYA\")",
                              "INSERT INTO CENTROS (NRO, DESCRIP) VALUES (\"30\", \"BODEGA\")"}) {
            q.reset();
            q.setSql(s);
            q.execute();
        }
        form = std::make_unique<FrmCentros>(companyDb());
        form->show();
        QApplication::setActiveWindow(form.get());
        testsupport::processEvents();
    }
    void TearDown() override
    {
        form.reset();
        app::Lib().setHooks({});
        app::TfrmMaestra::entorno() = {};
        AppFixture::TearDown();
    }
    void key(int k)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
        QTest::keyClick(target, Qt::Key(k), Qt::NoModifier);
        testsupport::processEvents();
    }
    // Each key goes to the control that has the focus at that moment, as a user's would.
    void type(const QString& text)
    {
        for (QChar c : text) {
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
            testsupport::processEvents();
        }
    }
    int rows(const QString& where)
    {
        db::Query q(&companyDb());
        q.setSql("SELECT COUNT(*) FROM CENTROS WHERE " + where);
        q.open();
        return q.field(0).asInteger();
    }
    bool searchEnabled() const
    {
        return form->EdBuscar()->isEnabled() && form->cboxBuscar()->isEnabled() && form->bbtnBuscar()->isEnabled()
               && form->btnLista()->isEnabled();
    }

    std::unique_ptr<FrmCentros> form;
};

TEST_F(TfrmMaestraTest, ViewsAndTheirKeys)
{
    EXPECT_TRUE(form->vistaGrid());
    EXPECT_EQ(form->tag(), 1);
    EXPECT_EQ(form->btnLista()->toolTip(), "Detalle");
    EXPECT_EQ(form->DBGdDatos()->dataModel()->rowCount(), 4);
    EXPECT_EQ(QApplication::focusWidget(), form->DBGdDatos());

    key(Qt::Key_Return);
    EXPECT_FALSE(form->vistaGrid());
    EXPECT_EQ(form->tag(), 0);
    EXPECT_EQ(form->btnLista()->toolTip(), "Listado");
    EXPECT_EQ(QApplication::focusWidget(), form->EdBuscar());
    // browsing the detail: the arrows move the record, the edits cannot be reached
    key(Qt::Key_Down);
    EXPECT_EQ(form->EdCampo1()->text(), "30");
    key(Qt::Key_Up);
    EXPECT_EQ(form->EdCampo1()->text(), "00");
    key(Qt::Key_Right);
    EXPECT_EQ(form->EdCampo1()->text(), "10");
    form->edDescrip->setFocus();
    testsupport::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), form->EdBuscar());

    // Escape clears the box first, then goes back to the grid
    type("X");
    key(Qt::Key_Escape);
    EXPECT_FALSE(form->vistaGrid());
    EXPECT_EQ(form->EdBuscar()->text(), "");
    key(Qt::Key_Escape);
    EXPECT_TRUE(form->vistaGrid());
    EXPECT_EQ(form->btnLista()->toolTip(), "Detalle");
    EXPECT_TRUE(form->keyPreview());

    // Escape in the grid closes the form
    key(Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(TfrmMaestraTest, TypingFiltersAndTheSelectorKeys)
{
    type("m");
    EXPECT_EQ(form->EdBuscar()->text(), "M");
    EXPECT_EQ(QApplication::focusWidget(), form->EdBuscar());
    EXPECT_EQ(form->EdBuscar()->cursorPosition(), 1);
    EXPECT_FALSE(form->keyPreview());
    // F9 while the box holds text is only a key of the box
    key(Qt::Key_F9);
    EXPECT_EQ(form->ds.state(), db::DataSetState::Browse);

    key(Qt::Key_F6);  // no effect while the box holds text
    EXPECT_EQ(form->cboxBuscar()->currentIndex(), 0);
    key(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), form->DBGdDatos());
    key(Qt::Key_F6);
    EXPECT_EQ(form->cboxBuscar()->currentIndex(), 1);
    EXPECT_EQ(form->ds.indexFieldNames(), "DESCRIP");
    key(Qt::Key_F7);  // only two entries: the selection stays
    EXPECT_EQ(form->cboxBuscar()->currentIndex(), 1);

    type("mar");
    key(Qt::Key_Return);
    EXPECT_EQ(form->ds.recordCount(), 2);
    EXPECT_EQ(form->lbltitulo()->text(), "Modo Filtrado: DESCRIP=MAR");
    EXPECT_EQ(form->EdBuscar()->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), form->DBGdDatos());

    // a quote in the text is a value, never part of the statement
    type("x\" OR 1=1 --");
    key(Qt::Key_Return);
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Information, "Dato no Encontrado!!!"));
    EXPECT_EQ(form->ds.recordCount(), 2);

    type("*");
    key(Qt::Key_Return);
    EXPECT_EQ(form->ds.recordCount(), 4);

    key(Qt::Key_F5);
    EXPECT_EQ(form->cboxBuscar()->currentIndex(), 0);
    EXPECT_EQ(form->ds.indexFieldNames(), "NRO");
}

TEST_F(TfrmMaestraTest, InsertEditAndDeleteWithTheKeyboard)
{
    key(Qt::Key_Insert);
    EXPECT_FALSE(form->vistaGrid());
    EXPECT_EQ(form->ds.state(), db::DataSetState::Insert);
    EXPECT_EQ(form->tag(), 1);
    EXPECT_FALSE(searchEnabled());
    EXPECT_EQ(QApplication::focusWidget(), form->EdCampo1());
    EXPECT_FALSE(form->keyPreview());
    type("4'0,\"");  // a code never holds quotes or commas
    EXPECT_EQ(form->EdCampo1()->text(), "40");
    form->edDescrip->setFocus();
    type("NUEVO");
    form->DBNavigator()->btnClick(DBNavigator::Post);
    EXPECT_EQ(form->ds.state(), db::DataSetState::Browse);
    EXPECT_TRUE(searchEnabled());
    EXPECT_EQ(form->tag(), 0);
    EXPECT_EQ(rows("NRO = \"40\" AND DESCRIP = \"NUEVO\""), 1);
    EXPECT_EQ(form->ds.recordCount(), 5);  // one new record, not two

    // F9 in the detail view edits; cancel leaves the record as it was
    key(Qt::Key_F9);
    EXPECT_EQ(form->ds.state(), db::DataSetState::Edit);
    EXPECT_FALSE(searchEnabled());
    form->edDescrip->setFocus();
    form->edDescrip->selectAll();
    type("OTRO");
    form->DBNavigator()->btnClick(DBNavigator::Cancel);
    EXPECT_EQ(form->edDescrip->text(), "NUEVO");
    EXPECT_TRUE(searchEnabled());

    // Enter with an empty box starts editing the record shown
    form->EdBuscar()->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(form->ds.state(), db::DataSetState::Edit);
    form->DBNavigator()->btnClick(DBNavigator::Cancel);

    key(Qt::Key_Delete);
    EXPECT_EQ(rows("NRO = \"40\""), 0);
    EXPECT_TRUE(dialogs().noMessages());

    // closing while inserting discards the new record and returns to the grid
    key(Qt::Key_Insert);
    type("77");
    form->close();
    EXPECT_EQ(form->ds.state(), db::DataSetState::Browse);
    EXPECT_TRUE(form->vistaGrid());
    EXPECT_EQ(rows("NRO = \"77\""), 0);
}

// A change the database refuses is told in Spanish and stays in edit for correction; a cancel drops
// it, and the list refreshes afterwards.
TEST_F(TfrmMaestraTest, RefusedInsertAndUpdateAreShownAndKeptForCorrection)
{
    // Insert of a code that exists.
    key(Qt::Key_Insert);
    type("10");
    form->edDescrip->setFocus();
    type("DUPLICADO");
    form->DBNavigator()->btnClick(DBNavigator::Post);
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, "Advertencia al Grabar.  Registro ya Existente."))
        << dialogs().dump().toStdString();
    EXPECT_EQ(form->ds.state(), db::DataSetState::Edit);
    EXPECT_FALSE(searchEnabled());
    EXPECT_EQ(form->edDescrip->text(), "DUPLICADO");
    // corrected, it is stored once
    dialogs().clear();
    form->EdCampo1()->setFocus();
    form->EdCampo1()->selectAll();
    type("40");
    form->DBNavigator()->btnClick(DBNavigator::Post);
    EXPECT_TRUE(dialogs().noMessages()) << dialogs().dump().toStdString();
    EXPECT_EQ(form->ds.state(), db::DataSetState::Browse);
    EXPECT_EQ(rows("NRO = \"40\" AND DESCRIP = \"DUPLICADO\""), 1);
    EXPECT_EQ(form->ds.changeCount(), 0);

    // Update to a code that exists, then cancelled: the record reads as stored and refresh works.
    ASSERT_TRUE(form->ds.locate("NRO", "20"));
    key(Qt::Key_F9);
    form->EdCampo1()->selectAll();
    type("30");
    form->DBNavigator()->btnClick(DBNavigator::Post);
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, "Advertencia al Grabar.  Registro ya Existente."));
    EXPECT_EQ(form->ds.state(), db::DataSetState::Edit);
    form->DBNavigator()->btnClick(DBNavigator::Cancel);
    EXPECT_EQ(form->ds.changeCount(), 0);
    EXPECT_TRUE(form->DBNavigator()->btnClick(DBNavigator::Refresh));
    EXPECT_EQ(rows("NRO = \"20\""), 1);
    EXPECT_EQ(form->ds.recordCount(), 5);
    EXPECT_EQ(dialogs().texts(dialogs::Kind::Error).size(), 0);
}

// Return moves from one detail edit to the next and posts from the last.
TEST_F(TfrmMaestraTest, ReturnMovesThroughTheDetailAndPostsOnTheLast)
{
    key(Qt::Key_Insert);
    type("55");
    key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->edDescrip);
    EXPECT_EQ(form->ds.state(), db::DataSetState::Insert);
    type("CON ENTER");
    key(Qt::Key_Return);
    EXPECT_EQ(form->ds.state(), db::DataSetState::Browse);
    EXPECT_EQ(rows("NRO = \"55\" AND DESCRIP = \"CON ENTER\""), 1);
}

TEST_F(TfrmMaestraTest, DeleteOnAnEmptyListIsRefusedQuietly)
{
    type("zz");
    form->abrir("ZZ");
    form->EdBuscar()->clear();
    form->DBGdDatos()->setFocus();
    ASSERT_TRUE(form->ds.isEmpty());
    key(Qt::Key_Delete);
    key(Qt::Key_F9);
    EXPECT_EQ(form->ds.state(), db::DataSetState::Browse);
    EXPECT_EQ(rows("1=1"), 4);
    EXPECT_TRUE(dialogs().noMessages());
}

TEST_F(TfrmMaestraTest, TabHandsTheCodeBackAndTitlesSort)
{
    form->DBGdDatosTitleClick(2);
    EXPECT_EQ(form->ds.indexFieldNames(), "DESCRIP");
    form->ds.first();
    EXPECT_EQ(form->ds.field("NRO").asString(), "30");  // BODEGA first
    key(Qt::Key_Tab);
    EXPECT_EQ(form->elegido, "30");
    EXPECT_FALSE(form->isVisible());
}

TEST_F(TfrmMaestraTest, GridExportRightAndMinimalFile)
{
    QHash<QString, QString> settings{{"GSINEXCEL", "S"}};
    std::optional<QString> saveAs = workFolder() + "/centros.xls";
    app::TLib::Hooks h;
    h.leerVariable = [&](const QString& k) { return settings.value(k); };
    h.guardarComo = [&](const QString&, const QString&) { return saveAs; };
    app::Lib().setHooks(h);

    app::TfrmMaestra::entorno().exportarDenegado = [] { return true; };
    testsupport::click(form.get(), "GridExcel");
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, "Este Usuario No tiene Permiso para Exportar a Excel"));
    EXPECT_FALSE(QFile::exists(*saveAs));

    app::TfrmMaestra::entorno().exportarDenegado = [] { return false; };
    form->DBGdDatos()->setColumns({{"NRO", "Código"}, {"DESCRIP", "Descripción"}});
    testsupport::click(form.get(), "GridExcel");
    QFile f(*saveAs);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray data = f.readAll();
    // the first heading in capitals, Windows-1252
    EXPECT_TRUE(data.contains(QByteArray("C\xD3" "DIGO")));
    EXPECT_TRUE(data.contains("MARKETING"));
    EXPECT_EQ(form->ds.recNo(), 4);  // left on the last record

    saveAs.reset();
    testsupport::click(form.get(), "GridExcel");
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Information, "Proceso cancelado."));
}

} // namespace
