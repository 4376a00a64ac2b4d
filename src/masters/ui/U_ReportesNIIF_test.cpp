#include "masters/ui/U_ReportesNIIF.h"

#include "app/ui/U_GlobalM.h"
#include "db/DataSet.h"
#include "masters/DatosNiif.h"
#include "masters/Masters.h"
#include "masters/ui/U_CuentaInforNIIF.h"
#include "report/Engine.h"
#include "report/Report.h"
#include "services/ReporteGlobal.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

using namespace testsupport;
using dialogs::Kind;
using N = ui::DBNavigator;

struct VistaNiifRecorder : report::Presenter {
    std::vector<report::PreparedReport> shown;
    std::vector<QString> titles;
    void preview(const report::PreparedReport& r, const report::PreviewOptions& o) override
    {
        shown.push_back(r);
        titles.push_back(o.title);
    }
    void print(const report::PreparedReport&, const report::PrintOptions&) override {}
};

class FormaReportesNiif : public ServicesFixture {
protected:
    void SetUp() override
    {
        masters::registrar();
        ServicesFixture::SetUp();
        qtApp();
        connectCompany();
        loginAs(QStringLiteral("ADMIN"));
        TGlobalC& g = GlobalC();
        g.UsuarioAdministrador = true;
        g.CarpetaPrograma = programa_.path();
        g.CarpetaEspecificos = QStringLiteral("EMPRESA1");
        form = std::make_unique<masters::TReportesNIIF>();
        // The search notice shows once per user, from the event loop: closed, never waited on.
        onNextModal([](QWidget* w) { w->close(); });
        form->show();
        QApplication::setActiveWindow(form.get());
        processEvents();
    }
    void TearDown() override
    {
        form.reset();
        masters::DatosNiif().TRepucInfNIIF.close();
        masters::DatosNiif().TDereporteNIIF.close();
        masters::DatosNiif().TReporteNIIF.close();
        GlobalC().NoEditar = false;
        app::destruirGlobalM();
        ServicesFixture::TearDown();
    }
    void escribir(const char* control, const QString& texto) { setText(form.get(), QLatin1String(control), texto); }
    QCheckBox* caja(const char* nombre) { return form->findChild<QCheckBox*>(QLatin1String(nombre)); }
    static db::DataSet& cab() { return masters::DatosNiif().TReporteNIIF; }
    static db::DataSet& lin() { return masters::DatosNiif().TDereporteNIIF; }
    void detalle()
    {
        if (form->vistaGrid())
            form->btnListaClick();
    }
    // The header's detail with the lines' grid focused, as after Enter on a report.
    void alasLineas()
    {
        detalle();
        form->DBGdDatosDe()->setFocus();
        processEvents();
    }
    // A line typed through the lines navigator; the kind boxes clicked as a user would.
    void nuevaLinea(const char* item, bool calcula, bool acumula, const char* formula, int cna)
    {
        alasLineas();
        ASSERT_TRUE(form->DBNavigatorDe()->btnClick(N::Insert)) << dialogs().dump().toStdString();
        escribir("EdCampo1De", QLatin1String(item));
        escribir("DBEDESCRIP", QStringLiteral("LINEA ") + QLatin1String(item));
        if (calcula)
            caja("chkCalcula")->click();
        if (acumula)
            caja("chkacumula")->click();
        if (*formula)
            escribir("DBEdit1", QLatin1String(formula));
        form->findChild<QComboBox*>(QStringLiteral("cmbcna"))->setCurrentIndex(cna);
        form->DBNavigatorDe()->btnClick(N::Post);
    }
    QTemporaryDir programa_;
    VistaNiifRecorder recorder_;
    report::ScopedPresenter presenter_{&recorder_};
    std::unique_ptr<masters::TReportesNIIF> form;
};

} // namespace

TEST_F(FormaReportesNiif, ReportAndLinesEnteredKindsKeptApartAndAccountsOpenedOnlyForPlainLines)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Reportes NIIF"));
    detalle();
    ASSERT_TRUE(form->DBNavigator()->btnClick(N::Insert));
    EXPECT_EQ(form->EdCampo1()->text(), QStringLiteral("001"));
    // Enter walks the header: code, NIIF box, date.
    QApplication::setActiveWindow(form.get());
    form->EdCampo1()->setFocus();
    processEvents();
    QTest::keyClick(form->EdCampo1(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), caja("CTIPONIIF"));
    QTest::keyClick(caja("CTIPONIIF"), Qt::Key_Return);
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("DBFecha"));
    escribir("DBFecha", QStringLiteral("31/12/2025"));
    form->findChild<QPlainTextEdit*>(QStringLiteral("DBObservaciones"))->setPlainText(QStringLiteral("ESTADO DE SITUACION"));
    caja("CTIPONIIF")->click();
    form->DBNavigator()->btnClick(N::Post);
    ASSERT_EQ(valor(QStringLiteral("SELECT TIPONIIF FROM REPORTENIIF WHERE CODIGOREP = '001'")).toString(), QStringLiteral("S"))
        << dialogs().dump().toStdString();
    ASSERT_TRUE(cab().locate(QStringLiteral("CODIGOREP"), QStringLiteral("001")));
    GlobalC().NoEditar = false;

    nuevaLinea("A1", false, true, "", 0);
    nuevaLinea("A2", false, false, "", 1);
    // Ticking one kind unticks and locks the other; the formula goes with "Acumula".
    alasLineas();
    ASSERT_TRUE(form->DBNavigatorDe()->btnClick(N::Insert));
    EXPECT_FALSE(form->findChild<QLineEdit*>(QStringLiteral("DBEdit1"))->isEnabled());
    caja("chkCalcula")->click();
    EXPECT_FALSE(caja("chkacumula")->isEnabled());
    EXPECT_TRUE(form->findChild<QLineEdit*>(QStringLiteral("DBEdit1"))->isEnabled());
    EXPECT_TRUE(form->findChild<QLineEdit*>(QStringLiteral("dbedtPorcentaje"))->isEnabled());
    caja("chkCalcula")->click();
    EXPECT_TRUE(caja("chkacumula")->isEnabled());
    caja("chkacumula")->click();
    EXPECT_FALSE(caja("chkCalcula")->isEnabled());
    form->DBNavigatorDe()->btnClick(N::Cancel);
    nuevaLinea("B3", true, false, "(A1+A2)-A9", 2);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Plain, QStringLiteral("Item A9 no Existe!!!"))) << dialogs().dump().toStdString();
    escribir("DBEdit1", QStringLiteral("(A1+A2)"));
    form->DBNavigatorDe()->btnClick(N::Post);
    const int reportid = cab().field(QStringLiteral("REPORTID")).asInteger();
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(ITEM || '/' || COALESCE(CALCULA, '-') || COALESCE(ACUMULA, '-') || CNA, ' ') "
                                   "FROM (SELECT * FROM DEREPORTENIIF WHERE REPORTID = :P0 ORDER BY ITEM)"),
                    {reportid})
                  .toString(),
              QStringLiteral("A1/-SC A2/--N B3/S-T"))
        << dialogs().dump().toStdString();

    // The line controls follow the current line.
    ASSERT_TRUE(lin().locate(QStringLiteral("ITEM"), QStringLiteral("B3")));
    form->ActualizaDetalleReporteNIIF();
    EXPECT_TRUE(caja("chkCalcula")->isChecked());
    EXPECT_FALSE(caja("chkacumula")->isEnabled());
    EXPECT_EQ(form->findChild<QComboBox*>(QStringLiteral("cmbcna"))->currentIndex(), 2);
    // No accounts for a calculated line: Space offers nothing.
    EXPECT_FALSE(form->PopMenuDetPopup());
    form->AsignarCuentas1Click();
    EXPECT_EQ(form->cuentas(), nullptr);

    ASSERT_TRUE(lin().locate(QStringLiteral("ITEM"), QStringLiteral("A1")));
    form->ActualizaDetalleReporteNIIF();
    EXPECT_TRUE(caja("chkacumula")->isChecked());
    EXPECT_TRUE(form->PopMenuDetPopup());
    form->AsignarCuentas1Click();
    ASSERT_NE(form->cuentas(), nullptr);
    EXPECT_TRUE(form->cuentas()->isVisible());
    EXPECT_EQ(masters::DatosNiif().ItemCuentas, lin().field(QStringLiteral("DEREPNIIFID")).asString());
    form->cuentas()->close();

    // The lines filter moves to the line whose item begins with the text.
    form->EdBuscarDe()->setText(QStringLiteral("a2"));
    form->CboxBuscarDe()->setCurrentIndex(0);
    form->bbtnBuscarDeClick();
    EXPECT_EQ(lin().field(QStringLiteral("ITEM")).asString().trimmed(), QStringLiteral("A2"));
}

TEST_F(FormaReportesNiif, SearchCopyAndListing)
{
    const QString r1 = insertar(QStringLiteral("REPORTENIIF"), QStringLiteral("REPORTID"),
                                {QStringLiteral("CODIGOREP"), QStringLiteral("DESCRIPCION"), QStringLiteral("FECHA"), QStringLiteral("TIPONIIF")},
                                {QStringLiteral("001"), QStringLiteral("BALANCE"), QDate(2025, 6, 30), QStringLiteral("S")});
    insertar(QStringLiteral("REPORTENIIF"), QStringLiteral("REPORTID"),
             {QStringLiteral("CODIGOREP"), QStringLiteral("DESCRIPCION"), QStringLiteral("FECHA"), QStringLiteral("TIPONIIF")},
             {QStringLiteral("002"), QStringLiteral("RESULTADOS"), QDate(2025, 12, 31), QStringLiteral("N")});
    const QString acumula = insertar(QStringLiteral("DEREPORTENIIF"), QStringLiteral("DEREPNIIFID"),
                                     {QStringLiteral("REPORTID"), QStringLiteral("ITEM"), QStringLiteral("DESCRIP"), QStringLiteral("ACUMULA"), QStringLiteral("CNA")},
                                     {r1.toInt(), QStringLiteral("A1"), QStringLiteral("EFECTIVO"), QStringLiteral("S"), QStringLiteral("C")});
    const QString plana = insertar(QStringLiteral("DEREPORTENIIF"), QStringLiteral("DEREPNIIFID"),
                                   {QStringLiteral("REPORTID"), QStringLiteral("ITEM"), QStringLiteral("DESCRIP"), QStringLiteral("CNA")},
                                   {r1.toInt(), QStringLiteral("A2"), QStringLiteral("OTROS"), QStringLiteral("T")});
    for (const char* codigo : {"1105", "110505", "1110"})
        DatosC().BDActual.execute(QStringLiteral("INSERT INTO REPUCREPNIIF (DEREPNIIFID, PUCID, OPERAC) "
                                                 "SELECT ?, PUCID, '+' FROM PLANCUENTAS WHERE CODIGO = ?"),
                                  {acumula.toInt(), QLatin1String(codigo)});
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO REPUCREPNIIF (DEREPNIIFID, PUCID, OPERAC) "
                                             "SELECT ?, PUCID, '+' FROM PLANCUENTAS WHERE CODIGO = '1105'"),
                              {plana.toInt()});
    cab().refresh();

    // Search: by date, by number, and a miss that keeps the list and its title.
    form->cboxBuscar()->setCurrentIndex(1);
    form->cboxBuscarClick();
    form->EdBuscar()->setText(QStringLiteral("31/12/2025"));
    form->bbtnBuscarClick();
    ASSERT_EQ(cab().recordCount(), 1);
    EXPECT_EQ(cab().field(QStringLiteral("CODIGOREP")).asString().trimmed(), QStringLiteral("002"));
    form->cboxBuscar()->setCurrentIndex(0);
    form->cboxBuscarClick();
    form->EdBuscar()->setText(QStringLiteral("00"));
    form->bbtnBuscarClick();
    EXPECT_EQ(cab().recordCount(), 2);
    EXPECT_EQ(form->lbltitulo()->text(), QStringLiteral("Modo Filtrado: CODIGOREP ='00'"));
    form->EdBuscar()->setText(QStringLiteral("9"));
    form->bbtnBuscarClick();
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Reporte no Encontrado!!!")));
    EXPECT_EQ(cab().recordCount(), 2);
    EXPECT_EQ(form->lbltitulo()->text(), QStringLiteral("Modo Filtrado: CODIGOREP ='00'"));

    // Copy: the next code, the lines, and the accounts of the accumulating line only.
    ASSERT_TRUE(cab().locate(QStringLiteral("CODIGOREP"), QStringLiteral("001")));
    dialogs().clear();
    form->CopiarReporte1Click();
    EXPECT_TRUE(dialogs().shownExactly(Kind::Information, QStringLiteral("Reporte Copiado con Exito!!!")));
    EXPECT_EQ(cab().field(QStringLiteral("CODIGOREP")).asString().trimmed(), QStringLiteral("003"));
    const int copia = cab().field(QStringLiteral("REPORTID")).asInteger();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DEREPORTENIIF WHERE REPORTID = :P0"), {copia}).toInt(), 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM REPUCREPNIIF A JOIN DEREPORTENIIF D ON D.DEREPNIIFID = A.DEREPNIIFID "
                                   "WHERE D.REPORTID = :P0 AND D.ITEM = 'A1'"),
                    {copia})
                  .toInt(),
              3);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM REPUCREPNIIF A JOIN DEREPORTENIIF D ON D.DEREPNIIFID = A.DEREPNIIFID "
                                   "WHERE D.REPORTID = :P0 AND D.ITEM = 'A2'"),
                    {copia})
                  .toInt(),
              0);

    // Listing: the template missing, then from the program folder.
    ASSERT_TRUE(cab().locate(QStringLiteral("CODIGOREP"), QStringLiteral("001")));
    dialogs().clear();
    form->btnImprimirClick();
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("No se encuentra el archivo RepC_DisRepNIIF.fr3 ")));
    EXPECT_TRUE(recorder_.shown.empty());
    ASSERT_TRUE(services::InstalarReportes(programa_.path()).contains(QStringLiteral("RepC_DisRepNIIF.fr3")));
    form->btnImprimirClick();
    ASSERT_EQ(recorder_.shown.size(), 1u) << dialogs().dump().toStdString();
    EXPECT_EQ(recorder_.titles[0], QStringLiteral("Vista previa del Diseño de Reportes NIIF  RepC_DisRepNIIF.fr3"));
    QStringList textos;
    const report::PreparedReport& r = recorder_.shown[0];
    for (int p = 0; p < r.pageCount(); ++p)
        for (const report::Item& i : r.pages[size_t(p)].items)
            if (i.kind == report::Item::Text)
                textos << r.text(i, p);
    EXPECT_TRUE(textos.contains(QStringLiteral("REPORTE NIIF 001"))) << textos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("CORRIENTE")));
    EXPECT_TRUE(textos.contains(QStringLiteral("NO CORRIENTE")));  // "T" prints as non-current
}
