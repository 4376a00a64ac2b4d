#include "app/ui/KVR_MaestraMDCLX.h"

#include "app/KVR_Libreria.h"
#include "db/DataSet.h"
#include "db/Query.h"
#include "sheet/SheetWriter.h"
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
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <map>

namespace {

using ui::DBNavigator;

// A document form built on the base as the system's document forms are: ledger vouchers, by
// number or remarks, scoped to all periods, the current one or the current day, and their lines,
// searched by remark or kind.
class FrmComprobantes : public app::TfrmMaestraMD {
public:
    explicit FrmComprobantes(db::Database& db)
    {
        setObjectName("FrmComprobantes");
        cab.setDatabase(&db);
        cab.addField({"MOVID", db::FieldType::Integer, 0, true});
        cab.setUpdateTable("MOVI");
        cab.afterPost = [](db::DataSet& d) { d.applyUpdates(0); };
        cab.afterDelete = [](db::DataSet& d) { d.applyUpdates(0); };
        cab.onNewRecord = [](db::DataSet& d) {
            d.field("SUCID").setAsInteger(1);
            d.field("CODCOMP").setAsString("CC");
            d.field("CODPREFIJO").setAsString("01");
        };
        lin.setDatabase(&db);
        lin.addField({"DMVID", db::FieldType::Integer, 0, true});
        lin.setUpdateTable("DEMOVI");
        lin.setUpdateMode(db::UpdateMode::WhereKey);  // a new line's defaults are set by the table
        lin.setCommandText("SELECT DMVID, MOVID, PUCID, TIPOCD, VALORTRA, OBSTRA FROM DEMOVI WHERE MOVID = :MOVID "
                           "ORDER BY DMVID");
        lin.afterPost = [](db::DataSet& d) { d.applyUpdates(0); };
        lin.afterDelete = [](db::DataSet& d) { d.applyUpdates(0); };
        lin.onNewRecord = [](db::DataSet& d) { d.field("PUCID").setAsInteger(10); };

        edObs = new QLineEdit(this);
        edObs->setObjectName("EdObs");
        detalle()->addRow("Observaciones", edObs);
        edObsDe = new QLineEdit(this);
        edObsDe->setObjectName("EdObsDe");
        detalleDe()->addRow("Detalle", edObsDe);
        btnAsentar = new QPushButton("Asentar", pnOpciones());
        btnAsentar->setObjectName("btnAsentar");
        static_cast<QVBoxLayout*>(pnOpciones()->layout())->insertWidget(0, btnAsentar);

        cboxBuscar()->addItems({"Número", "Observaciones"});
        CboxBuscarDe()->addItems({"Detalle", "Tipo"});
        cboxPeriodo()->addItem("Dia Actual");
        abrir(QString());
        lin.setMaster(&cab, "MOVID", "MOVID");
        lin.open();
        enlazar(&cab, "NUMERO");
        ui::FieldLink::bind(edObs, &cab, "OBS");
        enlazarDe(&lin, "TIPOCD");
        ui::FieldLink::bind(edObsDe, &lin, "OBSTRA");
        cboxBuscar()->setCurrentIndex(0);
        cboxBuscarClick();
        CboxBuscarDe()->setCurrentIndex(0);
        CboxBuscarDeClick();
    }

    void abrir(const QString& filtro)
    {
        cab.close();
        cab.clearParams();
        QStringList donde;
        if (cboxPeriodo()->currentIndex() == PeriodoActual)
            donde << "PERIODO = :PER";
        else if (cboxPeriodo()->currentIndex() == 2)
            donde << "FECHA = :DIA";
        if (!filtro.isEmpty() && filtro != "*")
            donde << (campo == "NUMERO" ? "NUMERO LIKE :TEXTO" : "OBS LIKE :TEXTO");
        QString sql = "SELECT MOVID, SUCID, CODCOMP, CODPREFIJO, NUMERO, FECHA, PERIODO, OBS FROM MOVI";
        if (!donde.isEmpty())
            sql += " WHERE " + donde.join(" AND ");
        cab.setCommandText(sql + " ORDER BY NUMERO");
        if (cboxPeriodo()->currentIndex() == PeriodoActual)
            cab.setParam("PER", periodo);
        else if (cboxPeriodo()->currentIndex() == 2)
            cab.setParam("DIA", QDateTime(dia, QTime(0, 0)));
        if (!filtro.isEmpty() && filtro != "*")
            cab.setParam("TEXTO", filtro + "%");
        cab.open();
    }

    void cboxBuscarClick() override
    {
        campo = cboxBuscar()->currentIndex() == 1 ? "OBS" : "NUMERO";
        cab.setIndexFieldNames(campo);
        TfrmMaestraMD::cboxBuscarClick();
    }

    void cboxPeriodoClick() override
    {
        abrir(filtro);
        TfrmMaestraMD::cboxPeriodoClick();
    }

    void bbtnBuscarClick() override
    {
        const QString texto = EdBuscar()->text().trimmed();
        if (!texto.isEmpty()) {
            abrir(texto);
            if (cab.isEmpty()) {
                dialogs::current().information("Dato no Encontrado!!!");
                abrir(filtro);
            } else {
                filtro = texto;
            }
        }
        TfrmMaestraMD::bbtnBuscarClick();
    }

    void CboxBuscarDeClick() override
    {
        campoDe = CboxBuscarDe()->currentIndex() == 1 ? "TIPOCD" : "OBSTRA";
        TfrmMaestraMD::CboxBuscarDeClick();
    }

    // The line search finds the first line from `desde` on (or back) whose field starts with the text.
    bool buscarLinea(int desde, int paso)
    {
        for (int r = desde; r >= 0 && r < lin.recordCount(); r += paso) {
            if (lin.value(r, lin.fieldIndex(campoDe)).toString().startsWith(buscado)) {
                lin.moveTo(r);
                return true;
            }
        }
        return false;
    }

    void bbtnBuscarDeClick() override
    {
        const QString texto = EdBuscarDe()->text().trimmed();
        if (!texto.isEmpty()) {
            buscado = texto;
            buscarLinea(0, 1);
        }
        TfrmMaestraMD::bbtnBuscarDeClick();
    }
    void btnSigBusquedaClick() override { buscarLinea(lin.recNo(), 1); }
    void btnAntBusquedaClick() override { buscarLinea(lin.recNo() - 2, -1); }

    db::DataSet cab, lin;
    QLineEdit* edObs;
    QLineEdit* edObsDe;
    QPushButton* btnAsentar;
    QString campo, campoDe, filtro, buscado;
    QString periodo = "02";
    QDate dia{2026, 12, 17};
};

// Cells as a worksheet receives them.
struct Hoja : sheet::Writer {
    std::map<std::pair<int, int>, QString> celdas;
    void heading(int r, int c, const QString& t) override { celdas[{r, c}] = "H:" + t; }
    void text(int r, int c, const QString& t) override { celdas[{r, c}] = t; }
    void number(int r, int c, double v) override { celdas[{r, c}] = QString::number(v); }
    void date(int r, int c, const QDate& d) override { celdas[{r, c}] = d.toString(Qt::ISODate); }
    void finish() override {}
    QStringList fila(int r) const
    {
        QStringList out;
        for (const auto& [rc, t] : celdas)
            if (rc.first == r)
                out << QString::number(rc.second) + "=" + t;
        return out;
    }
    int ultimaFila() const { return celdas.empty() ? -1 : celdas.rbegin()->first.first; }
};

class TfrmMaestraMDTest : public testsupport::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        testsupport::qtApp();
        db::Query q(&companyDb());
        for (const char* s :
             {"INSERT INTO PLANCUENTAS (PUCID, CODIGO, NOMBRE) VALUES (10, \"110505.01\", \"CAJA GENERAL\")",
              "INSERT INTO MOVI (MOVID, SUCID, CODCOMP, CODPREFIJO, NUMERO, PERIODO, FECHA, OBS) "
              "VALUES (1, 1, \"CC\", \"01\", \"001\", \"01\", \"2026-01-15\", \"ARRIENDOS ENERO\")",
              "INSERT INTO MOVI (MOVID, SUCID, CODCOMP, CODPREFIJO, NUMERO, PERIODO, FECHA, OBS) "
              "VALUES (2, 1, \"CC\", \"01\", \"002\", \"02\", \"2026-02-10\", \"NOMINA\")",
              "INSERT INTO MOVI (MOVID, SUCID, CODCOMP, CODPREFIJO, NUMERO, PERIODO, FECHA, OBS) "
              "VALUES (3, 1, \"CC\", \"01\", \"003\", \"02\", \"2026-12-17\", \"SIN LINEAS\")",
              "INSERT INTO DEMOVI (DMVID, MOVID, PUCID, TIPOCD, VALORTRA, OBSTRA) VALUES (11, 1, 10, \"D\", 100, \"ARRIENDO\")",
              "INSERT INTO DEMOVI (DMVID, MOVID, PUCID, TIPOCD, VALORTRA, OBSTRA) VALUES (12, 1, 10, \"C\", 60, \"CAJA MENOR\")",
              "INSERT INTO DEMOVI (DMVID, MOVID, PUCID, TIPOCD, VALORTRA, OBSTRA) VALUES (13, 1, 10, \"C\", 40, \"ARRIENDO BODEGA\")",
              "INSERT INTO DEMOVI (DMVID, MOVID, PUCID, TIPOCD, VALORTRA, OBSTRA) VALUES (21, 2, 10, \"D\", 500, \"SUELDOS\")"}) {
            q.reset();
            q.setSql(s);
            q.execute();
        }
        settings = {{"GAYUDABUSCARADMIN", "N"}};
        app::TLib::Hooks h;
        h.leerVariable = [this](const QString& k) { return settings.value(k); };
        h.usuario = [] { return QString("ADMIN"); };
        h.guardarComo = [this](const QString&, const QString&) { return saveAs; };
        h.lanzar = [this](const QString& file, const QStringList&, const QString&) {
            abierto = file;
            return abre;
        };
        app::Lib().setHooks(h);
        form = std::make_unique<FrmComprobantes>(companyDb());
        form->show();
        QApplication::setActiveWindow(form.get());
        testsupport::processEvents();
    }
    void TearDown() override
    {
        form.reset();
        app::Lib().setHooks({});
        app::TfrmMaestraMD::entorno() = {};
        AppFixture::TearDown();
    }
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
        QTest::keyClick(target, Qt::Key(k), mods);
        testsupport::processEvents();
    }
    void type(const QString& text)
    {
        for (QChar c : text) {
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
            testsupport::processEvents();
        }
    }
    QWidget* foco() const { return QApplication::focusWidget(); }
    int lineas(int movid)
    {
        db::Query q(&companyDb());
        q.setSql("SELECT COUNT(*) FROM DEMOVI WHERE MOVID = :M");
        q.setParam("M", movid);
        q.open();
        return q.field(0).asInteger();
    }
    QString obs(int movid)
    {
        db::Query q(&companyDb());
        q.setSql("SELECT OBS FROM MOVI WHERE MOVID = :M");
        q.setParam("M", movid);
        q.open();
        return q.field(0).asString();
    }
    // Header detail view on the first voucher, the lines grid focused.
    void alasLineas()
    {
        key(Qt::Key_Return);
        form->DBGdDatosDe()->setFocus();
        testsupport::processEvents();
        ASSERT_EQ(foco(), form->DBGdDatosDe());
    }
    bool cabeceraHabilitada() const
    {
        return form->PnBarra()->isEnabled() && form->ScBoxDatos()->isEnabled() && form->pnOpciones()->isEnabled();
    }

    QHash<QString, QString> settings;
    std::optional<QString> saveAs;
    QString abierto;   // the workbook handed to the desktop
    bool abre = true;  // whether the desktop has a program for it
    std::unique_ptr<FrmComprobantes> form;
};

TEST_F(TfrmMaestraMDTest, HeaderAndLinesMoveTogether)
{
    EXPECT_TRUE(form->vistaGrid());
    EXPECT_FALSE(form->paginas()->isVisible());
    EXPECT_EQ(form->DBGdDatos()->dataModel()->rowCount(), 3);
    EXPECT_EQ(foco(), form->DBGdDatos());
    EXPECT_EQ(form->btnLista()->toolTip(), "Detalle");
    EXPECT_EQ(form->DBNavigator()->button(DBNavigator::Refresh)->toolTip(), "Refrescar(F12)");
    EXPECT_EQ(form->DBNavigatorDe()->button(DBNavigator::Refresh)->toolTip(), "Refrescar");

    // Escape in the header grid leaves the form open
    key(Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());

    key(Qt::Key_Return);
    EXPECT_FALSE(form->vistaGrid());
    EXPECT_TRUE(form->paginas()->isVisible());
    EXPECT_EQ(form->paginas()->tabText(0), "Detalle de Documento");
    EXPECT_EQ(form->tag(), 0);
    EXPECT_EQ(form->btnLista()->toolTip(), "Listado");
    EXPECT_EQ(foco(), form->EdBuscar());
    EXPECT_EQ(form->EdCampo1()->text(), "001");
    EXPECT_EQ(form->DBGdDatosDe()->dataModel()->rowCount(), 3);

    // the arrows move the header; its lines follow
    const struct {
        int tecla;
        const char* numero;
        int lineas;
    } pasos[] = {{Qt::Key_Right, "002", 1}, {Qt::Key_Down, "003", 0}, {Qt::Key_Left, "002", 1}, {Qt::Key_Up, "001", 3}};
    for (const auto& p : pasos) {
        key(p.tecla);
        EXPECT_EQ(form->EdCampo1()->text(), p.numero);
        EXPECT_EQ(form->DBGdDatosDe()->dataModel()->rowCount(), p.lineas) << p.numero;
    }

    // Escape clears the box first, then goes back to the grid
    type("X");
    key(Qt::Key_Escape);
    EXPECT_FALSE(form->vistaGrid());
    key(Qt::Key_Escape);
    EXPECT_TRUE(form->vistaGrid());
    EXPECT_FALSE(form->paginas()->isVisible());
    EXPECT_TRUE(form->keyPreview());
    key(Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(TfrmMaestraMDTest, LinesViewsAndTheirKeys)
{
    alasLineas();
    EXPECT_FALSE(form->keyPreview());
    // the toolbar in use is marked
    EXPECT_EQ(form->pnBarraDet()->palette().color(QPalette::Window), form->palette().color(QPalette::Midlight));
    EXPECT_EQ(form->PnBarra()->palette().color(QPalette::Window), form->palette().color(QPalette::Window));

    key(Qt::Key_Return);
    EXPECT_FALSE(form->vistaGridDe());
    EXPECT_EQ(form->tagDe(), 0);
    EXPECT_EQ(form->btnListaDe()->toolTip(), "Listado");
    EXPECT_EQ(foco(), form->EdBuscarDe());
    EXPECT_EQ(form->EdCampo1De()->text(), "D");
    key(Qt::Key_Down);
    EXPECT_EQ(form->edObsDe->text(), "ARRIENDO BODEGA");
    key(Qt::Key_Left);
    EXPECT_EQ(form->edObsDe->text(), "CAJA MENOR");
    key(Qt::Key_Up);
    EXPECT_EQ(form->edObsDe->text(), "ARRIENDO");
    EXPECT_EQ(form->EdCampo1()->text(), "001");  // the header stays
    // browsing a line, its edits cannot be reached
    form->edObsDe->setFocus();
    testsupport::processEvents();
    EXPECT_EQ(foco(), form->EdBuscarDe());

    key(Qt::Key_Escape);
    EXPECT_TRUE(form->vistaGridDe());
    EXPECT_EQ(form->btnListaDe()->toolTip(), "Detalle");
    EXPECT_EQ(foco(), form->DBGdDatosDe());
    // Escape in the lines grid goes to the header's filter box
    key(Qt::Key_Escape);
    EXPECT_EQ(foco(), form->EdBuscar());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->PnBarra()->palette().color(QPalette::Window), form->palette().color(QPalette::Midlight));
}

TEST_F(TfrmMaestraMDTest, LineSearchAndFieldSelector)
{
    alasLineas();
    type("a");  // a typed letter starts the search
    EXPECT_EQ(form->EdBuscarDe()->text(), "A");
    EXPECT_EQ(foco(), form->EdBuscarDe());
    EXPECT_EQ(form->EdBuscarDe()->cursorPosition(), 1);
    type("rr");
    key(Qt::Key_Return);
    EXPECT_EQ(form->lin.recNo(), 1);
    EXPECT_EQ(foco(), form->DBGdDatosDe());
    EXPECT_EQ(form->EdBuscarDe()->text(), "");
    key(Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(form->edObsDe->text(), "ARRIENDO BODEGA");
    key(Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(form->edObsDe->text(), "ARRIENDO");

    // "*" is no search; "%" is
    type("*");
    EXPECT_EQ(foco(), form->DBGdDatosDe());
    type("%");
    EXPECT_EQ(form->EdBuscarDe()->text(), "%");
    key(Qt::Key_F6);  // a key of the box while it holds text
    EXPECT_EQ(form->CboxBuscarDe()->currentIndex(), 0);
    key(Qt::Key_Escape);
    EXPECT_EQ(foco(), form->DBGdDatosDe());

    key(Qt::Key_F6);
    EXPECT_EQ(form->CboxBuscarDe()->currentIndex(), 1);
    EXPECT_EQ(form->campoDe, "TIPOCD");
    key(Qt::Key_F7);  // two entries only
    EXPECT_EQ(form->CboxBuscarDe()->currentIndex(), 1);
    type("c");
    key(Qt::Key_Return);
    EXPECT_EQ(form->edObsDe->text(), "CAJA MENOR");
    key(Qt::Key_F5);
    EXPECT_EQ(form->campoDe, "OBSTRA");
    // the header's selector is a separate one
    EXPECT_EQ(form->cboxBuscar()->currentIndex(), 0);
}

TEST_F(TfrmMaestraMDTest, PeriodSelectorScopesTheHeaders)
{
    EXPECT_EQ(form->cboxPeriodo()->toolTip(), "F4: Cambia el Periodo de busqueda");
    EXPECT_EQ(form->cboxPeriodo()->itemText(0), "Todos los Periodos");
    EXPECT_EQ(form->cboxPeriodo()->itemText(1), "Periodo Actual");
    // F4 goes to the current period from all, and to all from any other entry
    const struct {
        int antes, despues, documentos;
    } casos[] = {{0, 1, 2}, {1, 0, 3}, {2, 0, 3}};
    for (const auto& c : casos) {
        form->cboxPeriodo()->setCurrentIndex(c.antes);
        key(Qt::Key_F4);
        EXPECT_EQ(form->cboxPeriodo()->currentIndex(), c.despues) << c.antes;
        EXPECT_EQ(form->cab.recordCount(), c.documentos) << c.antes;
        EXPECT_EQ(foco(), form->DBGdDatos());
    }
    // the third entry the form adds: the day's documents
    form->cboxPeriodo()->setCurrentIndex(2);
    form->cboxPeriodoClick();
    EXPECT_EQ(form->cab.recordCount(), 1);
    EXPECT_EQ(form->EdCampo1()->text(), "003");

    // the filter keeps to the period in force
    form->cboxPeriodo()->setCurrentIndex(1);
    form->cboxPeriodoClick();
    key(Qt::Key_F6);
    type("nom");
    key(Qt::Key_Return);
    EXPECT_EQ(form->cab.recordCount(), 1);
    type("arr");
    key(Qt::Key_Return);
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Information, "Dato no Encontrado!!!"));
    EXPECT_EQ(form->EdCampo1()->text(), "002");
}

TEST_F(TfrmMaestraMDTest, LinesNeedAHeader)
{
    // a new header with nothing typed yet
    key(Qt::Key_Insert);
    EXPECT_EQ(form->cab.state(), db::DataSetState::Insert);
    EXPECT_FALSE(form->paginas()->isEnabled());
    EXPECT_FALSE(form->pnOpciones()->isEnabled());
    EXPECT_FALSE(form->btnGridExcel()->isEnabled());
    EXPECT_EQ(foco(), form->EdCampo1());
    form->DBNavigatorDe()->btnClick(DBNavigator::Insert);
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Information, "Debe Insertar primero el encabezado del documento"));
    EXPECT_EQ(form->lin.state(), db::DataSetState::Browse);
    EXPECT_TRUE(form->paginas()->isVisible());
    form->DBNavigator()->btnClick(DBNavigator::Cancel);
    EXPECT_TRUE(form->paginas()->isEnabled());
    EXPECT_TRUE(form->btnGridExcel()->isEnabled());
    EXPECT_EQ(foco(), form->DBGdDatosDe());  // after cancel the lines come next

    // a period without documents: no header at all
    form->periodo = "09";
    key(Qt::Key_Escape);
    key(Qt::Key_Escape);
    ASSERT_TRUE(form->vistaGrid());
    key(Qt::Key_F4);
    ASSERT_TRUE(form->cab.isEmpty());
    form->DBNavigatorDe()->btnClick(DBNavigator::First);
    EXPECT_EQ(dialogs().texts(dialogs::Kind::Information).size(), 2);
    // delete without a line is refused before anything is said
    form->DBNavigatorDe()->btnClick(DBNavigator::Delete);
    EXPECT_EQ(dialogs().texts(dialogs::Kind::Information).size(), 2);
}

TEST_F(TfrmMaestraMDTest, EditingALineLocksTheHeader)
{
    alasLineas();
    key(Qt::Key_Insert);
    EXPECT_EQ(form->lin.state(), db::DataSetState::Insert);
    EXPECT_FALSE(form->vistaGridDe());
    EXPECT_EQ(form->tagDe(), 1);
    EXPECT_FALSE(cabeceraHabilitada());
    EXPECT_FALSE(form->btnAsentar->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{form->EdBuscarDe(), form->CboxBuscarDe(), form->bbtnBuscarDe(),
                                                      form->btnListaDe()})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(foco(), form->EdCampo1De());
    type("C");
    form->edObsDe->setFocus();
    type("NUEVA");
    form->DBNavigatorDe()->btnClick(DBNavigator::Post);
    EXPECT_EQ(form->lin.state(), db::DataSetState::Browse);
    EXPECT_TRUE(cabeceraHabilitada());
    EXPECT_TRUE(form->btnAsentar->isEnabled());
    EXPECT_TRUE(form->EdBuscarDe()->isEnabled());
    EXPECT_EQ(form->tagDe(), 0);
    EXPECT_EQ(foco(), form->EdBuscarDe());
    EXPECT_EQ(lineas(1), 4);
    EXPECT_EQ(form->lin.recordCount(), 4);  // one new line, not two

    // F9 on a line edits it; cancel gives the header back and leaves the line as it was
    key(Qt::Key_F9);
    EXPECT_EQ(form->lin.state(), db::DataSetState::Edit);
    EXPECT_FALSE(cabeceraHabilitada());
    form->edObsDe->setFocus();
    form->edObsDe->selectAll();
    type("OTRA");
    form->DBNavigatorDe()->btnClick(DBNavigator::Cancel);
    EXPECT_TRUE(cabeceraHabilitada());
    EXPECT_EQ(form->edObsDe->text(), "NUEVA");

    // back in the lines grid, Delete removes the line without asking
    key(Qt::Key_Escape);
    ASSERT_EQ(foco(), form->DBGdDatosDe());
    key(Qt::Key_Delete);
    EXPECT_EQ(lineas(1), 3);
    EXPECT_TRUE(dialogs().noMessages());
}

TEST_F(TfrmMaestraMDTest, HeaderEditAndTheDocumentButtons)
{
    key(Qt::Key_F9);
    EXPECT_EQ(form->cab.state(), db::DataSetState::Edit);
    EXPECT_FALSE(form->vistaGrid());
    EXPECT_EQ(form->tag(), 1);
    EXPECT_FALSE(form->keyPreview());
    EXPECT_FALSE(form->pnOpciones()->isEnabled());
    EXPECT_FALSE(form->btnAsentar->isEnabled());
    EXPECT_FALSE(form->paginas()->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{form->EdBuscar(), form->cboxBuscar(), form->bbtnBuscar(),
                                                      form->btnLista(), form->btnGridExcel()})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    form->edObs->setFocus();
    form->edObs->selectAll();
    type("ARRIENDOS DE ENERO");
    form->DBNavigator()->btnClick(DBNavigator::Post);
    EXPECT_EQ(obs(1), "ARRIENDOS DE ENERO");
    EXPECT_TRUE(form->pnOpciones()->isEnabled());
    EXPECT_TRUE(form->btnAsentar->isEnabled());
    EXPECT_TRUE(form->paginas()->isEnabled());
    EXPECT_EQ(form->tag(), 0);
    EXPECT_EQ(foco(), form->DBGdDatosDe());

    // Enter with an empty box edits the header shown; closing drops the change
    form->EdBuscar()->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(form->cab.state(), db::DataSetState::Edit);
    form->edObs->setFocus();
    type("X");
    form->close();
    EXPECT_EQ(form->cab.state(), db::DataSetState::Browse);
    EXPECT_TRUE(form->vistaGrid());
    EXPECT_EQ(obs(1), "ARRIENDOS DE ENERO");
}

TEST_F(TfrmMaestraMDTest, ClosingDropsALinePending)
{
    alasLineas();
    key(Qt::Key_Insert);
    type("D");
    form->close();
    EXPECT_EQ(form->lin.state(), db::DataSetState::Browse);
    EXPECT_EQ(lineas(1), 3);
    EXPECT_TRUE(cabeceraHabilitada());
}

TEST_F(TfrmMaestraMDTest, SearchHelpUntilTheUserSaysNo)
{
    form->close();
    settings.clear();
    QString visto;
    testsupport::onNextModal([&](QWidget* w) {
        visto = w->objectName();
        static_cast<QDialog*>(w)->reject();
    });
    form->show();
    for (int i = 0; i < 50 && visto.isEmpty(); ++i)
        QTest::qWait(10);
    EXPECT_EQ(visto, "TAyudaBuscar");

    form->close();
    settings = {{"GAYUDABUSCARADMIN", "N"}};
    form->show();
    QTest::qWait(30);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(TfrmMaestraMDTest, OpensInTheMainFormsArea)
{
    QMdiArea area;
    area.show();
    app::TfrmMaestraMD::entorno().areaMdi = [&] { return &area; };
    auto* hijo = new FrmComprobantes(companyDb());
    hijo->Mostrar();
    hijo->Mostrar();  // opening it again shows the same window
    testsupport::processEvents();
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(hijo->parentWidget()));
    EXPECT_EQ(area.subWindowList().size(), 1);
    EXPECT_TRUE(hijo->isVisible());
    EXPECT_EQ(hijo->DBGdDatos()->dataModel()->rowCount(), 3);
    QApplication::setActiveWindow(&area);
    hijo->DBGdDatos()->setFocus();
    QTest::keyClick(hijo->DBGdDatos(), Qt::Key_Escape);
    testsupport::processEvents();
    EXPECT_TRUE(hijo->isVisible());
    EXPECT_EQ(area.subWindowList().size(), 1);
}

TEST_F(TfrmMaestraMDTest, ExportLayoutWithAndWithoutLines)
{
    form->DBGdDatos()->setColumns({{"NUMERO", "Número"}, {"OBS", "Observaciones"}});
    form->DBGdDatosDe()->setColumns({{"TIPOCD", "Tipo"}, {"VALORTRA", "Valor"}, {"OBSTRA", "Detalle"}});

    Hoja sola;
    form->escribirDocumentos(sola, false, true);
    EXPECT_EQ(sola.fila(0), QStringList({"0=H:NÚMERO", "1=H:OBSERVACIONES"}));
    EXPECT_EQ(sola.fila(3), QStringList({"0=003", "1=SIN LINEAS"}));
    EXPECT_EQ(form->cab.recNo(), 3);

    // per document: its headings and values, the lines' headings and lines, two empty rows; the
    // workbook shifts every lines column one place, the file drops the first one
    const struct {
        bool archivo;
        QStringList titulosDe, lineaDe;
    } casos[] = {
        {false, {"1=H:TIPO", "2=H:VALOR", "3=H:DETALLE"}, {"1=D", "2=100", "3=ARRIENDO"}},
        {true, {"1=H:VALOR", "2=H:DETALLE"}, {"1=100", "2=ARRIENDO"}},
    };
    for (const auto& c : casos) {
        form->cab.first();
        Hoja h;
        form->escribirDocumentos(h, true, c.archivo);
        EXPECT_EQ(h.fila(0), QStringList({"0=H:NÚMERO", "1=H:OBSERVACIONES"}));
        EXPECT_EQ(h.fila(1), QStringList({"0=001", "1=ARRIENDOS ENERO"}));
        EXPECT_EQ(h.fila(2), c.titulosDe);
        EXPECT_EQ(h.fila(3), c.lineaDe);
        EXPECT_TRUE(h.fila(6).isEmpty() && h.fila(7).isEmpty());
        EXPECT_EQ(h.fila(8), QStringList({"0=H:NÚMERO", "1=H:OBSERVACIONES"}));  // 002 and its one line
        EXPECT_EQ(h.fila(9), QStringList({"0=002", "1=NOMINA"}));
        // 003 has no lines: its heading rows, then the two empty rows end the sheet
        EXPECT_EQ(h.fila(15), QStringList({"0=003", "1=SIN LINEAS"}));
        EXPECT_EQ(h.fila(16), c.titulosDe);
        EXPECT_EQ(h.ultimaFila(), 16);
        EXPECT_FALSE(form->vistaGrid());
        EXPECT_EQ(form->cab.recNo(), 3);
    }
}

TEST_F(TfrmMaestraMDTest, ExportToTheMinimalFile)
{
    settings.insert("GSINEXCEL", "S");
    saveAs = workFolder() + "/comprobantes.xls";
    dialogs().answerConfirm(true, "Exportar los Respectivos Detalles");
    testsupport::click(form.get(), "btnGridExcel");
    QFile f(*saveAs);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray data = f.readAll();
    EXPECT_TRUE(data.contains("ARRIENDO BODEGA"));
    EXPECT_TRUE(data.contains("SUELDOS"));
    EXPECT_FALSE(form->vistaGrid());
    EXPECT_EQ(form->cab.recNo(), 3);

    saveAs.reset();
    testsupport::click(form.get(), "btnGridExcel");
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Information, "Proceso cancelado."));
}

TEST_F(TfrmMaestraMDTest, ExportToAWorkbook)
{
    form->cab.moveTo(1);
    dialogs().answerConfirm(true, "Exportar los Respectivos Detalles");
    testsupport::click(form.get(), "btnGridExcel");
    EXPECT_TRUE(abierto.endsWith(".xlsx") && QFile::exists(abierto)) << abierto.toStdString();
    EXPECT_TRUE(form->vistaGrid());           // back to the list
    EXPECT_EQ(form->EdCampo1()->text(), "002");  // on the document it was on
    EXPECT_TRUE(dialogs().noMessages());
    QFile::remove(abierto);  // the desktop's to delete; a test leaves nothing behind

    // nothing on the desktop opens workbooks: the workbook is not left in the temporary folder
    abre = false;
    dialogs().answerConfirm(false, "Exportar los Respectivos Detalles");
    testsupport::click(form.get(), "btnGridExcel");
    EXPECT_FALSE(QFile::exists(abierto));
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Error,
                                       "No Tiene Instalado el Excel,\n"
                                       "Recuerde en Administración parametrizar\n"
                                       "la opción \"No Utiliza Excel\" en:\n"
                                       "LOG y Configuración/Configuración/Continuación"));
}

} // namespace
