#include "masters/ui/U_RepTerceros.h"
#include "masters/ui/U_RepTercerosVarios.h"

#include "masters/Masters.h"
#include "masters/TercerosReportes.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include "db/Database.h"
#include "report/Report.h"
#include "services/ReporteGlobal.h"
#include "sheet/SheetWriter.h"

#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::click;
using testsupport::setText;
using testsupport::valor;

namespace {

struct PresentadorListados : report::Presenter {
    std::vector<QString> titulos;
    std::vector<QStringList> textos;
    void preview(const report::PreparedReport& r, const report::PreviewOptions& o) override
    {
        titulos.push_back(o.title);
        QStringList t;
        for (int p = 0; p < r.pageCount(); ++p)
            for (const report::Item& i : r.pages[size_t(p)].items)
                if (i.kind == report::Item::Text)
                    t << r.text(i, p);
        textos.push_back(t);
    }
    void print(const report::PreparedReport&, const report::PrintOptions&) override {}
};

class DbFormasListadosTerceros : public ServicesFixture {
protected:
    void SetUp() override
    {
        masters::registrar();
        ServicesFixture::SetUp();
        connectCompany();
        loginAs(QStringLiteral("ADMIN"));
        testsupport::qtApp();
        db::Database& bd = DatosC().BDActual;
        bd.execute(QStringLiteral("INSERT INTO TERCEROS (TERID, NIT, NITTRI, NOMBRE, CLIENTE) VALUES (961, 'C1', 'NC1', 'CLIENTE, UNO', 'S')"));
        bd.execute(QStringLiteral("INSERT INTO TERCEROS (TERID, NIT, NITTRI, NOMBRE, VENDED) VALUES (962, 'V1', 'NV1', 'VENDEDOR UNO', 'S')"));
        bd.execute(QStringLiteral("INSERT INTO TERCEROS (TERID, NIT, NITTRI, NOMBRE, VENDED) VALUES (963, 'V2', 'NV2', 'VENDEDOR DOS', 'S')"));
        bd.execute(QStringLiteral("INSERT INTO TERCEROSSELF (TERID, VENDEDOR1) VALUES (961, 962)"));
        abrirPrevio_ = masters::AbrirLibroTerceros();
        rutaPrevia_ = masters::TfrmRepTerceros::RutaCsv();
        masters::AbrirLibroTerceros() = [this](const QString& ruta) { abiertos_ << ruta; };
    }
    void TearDown() override
    {
        masters::AbrirLibroTerceros() = abrirPrevio_;
        masters::TfrmRepTerceros::RutaCsv() = rutaPrevia_;
        ServicesFixture::TearDown();
    }
    std::function<void(const QString&)> abrirPrevio_;
    std::function<QString()> rutaPrevia_;
    QStringList abiertos_;
    QTemporaryDir dir_;
};

} // namespace

// The CSV of the listing form, and a refused filter that writes no file.
TEST_F(DbFormasListadosTerceros, ListingFormWritesTheCsvAndRefusesBadFilters)
{
    masters::TfrmRepTerceros forma;
    const QString ruta = dir_.filePath(QStringLiteral("terceros.csv"));
    masters::TfrmRepTerceros::RutaCsv() = [ruta] { return ruta; };
    setText(&forma, QStringLiteral("Edcodinicial"), QStringLiteral("C1"));
    setText(&forma, QStringLiteral("Edcodfinal"), QStringLiteral("C1"));
    click(&forma, QStringLiteral("btnCsv"));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("C1,CLIENTE UNO,"));
    f.close();
    QFile::remove(ruta);
    setText(&forma, QStringLiteral("Edfechaini"), QStringLiteral("01/01/2026"));
    forma.findChild<QCheckBox*>(QStringLiteral("ChkClieFacEntFec"))->setChecked(true);
    click(&forma, QStringLiteral("btnCsv"));
    EXPECT_FALSE(QFile::exists(ruta));
    EXPECT_TRUE(dialogs().texts(dialogs::Kind::Warning).contains(QStringLiteral("Debe digitar la Fecha Final ")));
    // "Imprimir Valor de Ventas" unchecks and disables eight options, and gives them back disabled no more
    auto* foto = forma.findChild<QCheckBox*>(QStringLiteral("chkfoto"));
    foto->setChecked(true);
    forma.findChild<QCheckBox*>(QStringLiteral("chkVentas"))->setChecked(true);
    EXPECT_FALSE(foto->isChecked());
    EXPECT_FALSE(foto->isEnabled());
    forma.findChild<QCheckBox*>(QStringLiteral("chkVentas"))->setChecked(false);
    EXPECT_TRUE(foto->isEnabled());
    EXPECT_FALSE(foto->isChecked());
}

TEST_F(DbFormasListadosTerceros, SpreadsheetOfTheListingOpensWithTheDesktop)
{
    masters::TfrmRepTerceros forma;
    setText(&forma, QStringLiteral("Edcodinicial"), QStringLiteral("C1"));
    setText(&forma, QStringLiteral("Edcodfinal"), QStringLiteral("C1"));
    click(&forma, QStringLiteral("BtnGridExcel1"));
    ASSERT_EQ(abiertos_.size(), 1);
    EXPECT_TRUE(QFile::exists(abiertos_.first()));
}

TEST_F(DbFormasListadosTerceros, ChangeOfSellerForm)
{
    masters::TCambTercClientes forma;
    click(&forma, QStringLiteral("BtnAceptar"));
    EXPECT_TRUE(dialogs().texts(dialogs::Kind::Warning).contains(QStringLiteral("Debe Seleccionar el Tercero!")));
    setText(&forma, QStringLiteral("EdCodTer"), QStringLiteral("V1"));
    setText(&forma, QStringLiteral("EdCodNuevoTer"), QStringLiteral("V2"));
    click(&forma, QStringLiteral("BtnAceptar"));
    EXPECT_TRUE(dialogs().texts(dialogs::Kind::Information).contains(QStringLiteral("Proceso Finalizado con Exito!")));
    EXPECT_EQ(valor(QStringLiteral("SELECT VENDEDOR1 FROM TERCEROSSELF WHERE TERID = 961")).toInt(), 963);
}

// "Exportar" gives the sheet to fill; filled and read back, it updates the third parties.
TEST_F(DbFormasListadosTerceros, CreditLimitsFormExportsAndReadsTheSheet)
{
    masters::TImpTerCuposExcel forma;
    click(&forma, QStringLiteral("btnImportar"));
    EXPECT_TRUE(dialogs().texts(dialogs::Kind::Warning).contains(QStringLiteral("Debe seleccionar un chek ")));
    click(&forma, QStringLiteral("btnbguardar"));
    ASSERT_EQ(abiertos_.size(), 1);
    const QString ruta = dir_.filePath(QStringLiteral("cupos.xlsx"));
    {
        auto w = sheet::openXlsx(ruta);
        const QStringList t = terceros::TitulosCupos();
        for (int c = 0; c < t.size(); ++c)
            w->text(0, c, t[c]);
        w->text(1, 0, QStringLiteral(" C1 "));
        w->number(1, 2, 5000);
        w->finish();
    }
    forma.findChild<QCheckBox*>(QStringLiteral("chkDesdeExcel"))->click();
    EXPECT_FALSE(forma.findChild<QWidget*>(QStringLiteral("GrupoValores"))->isEnabled());
    setText(&forma, QStringLiteral("EdArchivo"), ruta);
    click(&forma, QStringLiteral("btnImportar"));
    EXPECT_TRUE(dialogs().texts(dialogs::Kind::Information).contains(QStringLiteral("Actualización Realizada")))
        << dialogs().dump().toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT MAXCREDCXC FROM TERCEROS WHERE TERID = 961")).toInt(), 5000);
}

// The four printed listings through their stock templates in the program folder, and the
// message while a template is missing.
TEST_F(DbFormasListadosTerceros, PrintedListingsPreviewThroughTheirTemplates)
{
    PresentadorListados presentador;
    report::ScopedPresenter instalado(&presentador);
    masters::TfrmRepProvee proveedores;
    click(&proveedores, QStringLiteral("Btnimprimir"));
    EXPECT_TRUE(dialogs().texts(dialogs::Kind::Warning).contains(QStringLiteral("No se encuentra el archivo RepC_Provee.frf ")));
    services::InstalarReportes(GlobalC().CarpetaPrograma);
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO MOTIVODEV (MOTIVODEVID, CODIGO, DESCRIPCION) VALUES (81, 'M1', 'CIERRE')"));
    DatosC().BDActual.execute(QStringLiteral("UPDATE TERCEROS SET MOTIVODEVID = 81, FECHINACTIVO = '2026-02-01', PROVEED = 'S' "
                                             "WHERE TERID = 961"));

    masters::TfrmRepTerceros listado;
    setText(&listado, QStringLiteral("Edcodinicial"), QStringLiteral("C1"));
    setText(&listado, QStringLiteral("Edcodfinal"), QStringLiteral("C1"));
    click(&listado, QStringLiteral("Btnimprimir"));
    setText(&proveedores, QStringLiteral("Edfechaini"), QStringLiteral("  /  /    "));
    setText(&proveedores, QStringLiteral("Edtitulo"), QStringLiteral("MIS PROVEEDORES"));
    click(&proveedores, QStringLiteral("Btnimprimir"));
    masters::TRepLisUsuariosInt internet;
    click(&internet, QStringLiteral("Btnimprimir"));
    masters::TRepMotivInacTer inactivos;
    click(&inactivos, QStringLiteral("BtnImprimir"));
    ASSERT_EQ(presentador.titulos.size(), 4u) << dialogs().dump().toStdString();
    EXPECT_EQ(presentador.titulos[0], QStringLiteral("Listado de Terceros - RepC_Terceros.fr3"));
    EXPECT_TRUE(presentador.textos[0].contains(QStringLiteral("CLIENTE, UNO")));
    EXPECT_EQ(presentador.titulos[1], QStringLiteral("Listado de Terceros. RepC_Provee.frf"));
    EXPECT_TRUE(presentador.textos[1].contains(QStringLiteral("MIS PROVEEDORES")));
    EXPECT_EQ(GlobalC().LeerVariable(QStringLiteral("GTITPROV")), QStringLiteral("MIS PROVEEDORES"));
    EXPECT_EQ(presentador.titulos[2], QStringLiteral("Listado de Usuarios Internet "));
    EXPECT_EQ(presentador.titulos[3], QStringLiteral("Inactivaciones Terceros por Motivo"));
    EXPECT_TRUE(presentador.textos[3].contains(QStringLiteral("Motivo: M1 - CIERRE")));
    EXPECT_TRUE(presentador.textos[3].contains(QStringLiteral("01/02/2026")));
}

// Return follows each dialog's own order, with its turns.
TEST_F(DbFormasListadosTerceros, ReturnFollowsTheDialogsOrder)
{
    masters::TImpTerCuposExcel forma;
    forma.show();
    forma.activateWindow();
    testsupport::processEvents();
    const auto enter = [&forma](const char* desde) {
        QWidget* w = forma.findChild<QWidget*>(QLatin1String(desde));
        QKeyEvent k(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &k);
        testsupport::processEvents();
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    };
    EXPECT_EQ(enter("chkDesdeExcel"), QStringLiteral("EdArchivo"));
    forma.findChild<QCheckBox*>(QStringLiteral("chkDesdeExcel"))->click();
    EXPECT_EQ(enter("chkMasivo"), QStringLiteral("btnImportar"));  // the values are off in this mode
    forma.findChild<QCheckBox*>(QStringLiteral("chkMasivo"))->click();
    EXPECT_EQ(enter("chkMasivo"), QStringLiteral("EdMaxCredCom"));
    EXPECT_EQ(enter("EdPlazoCartera"), QStringLiteral("EdPlazoMaxMora"));
    forma.hide();
}
