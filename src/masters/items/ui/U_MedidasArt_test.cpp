#include "masters/items/ui/U_MedidasArt.h"

#include "app/ui/U_GlobalM.h"
#include "masters/datosi/U_DatosI.h"
#include "masters/ui/MastersForms.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/FormaPrueba.h"
#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include "db/Error.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace testsupport;
using dialogs::Kind;

namespace {

class PruebaMedidasArt : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        connectCompany();
        loginAs(QStringLiteral("ADMIN"));
        GlobalC().UsuarioAdministrador = true;
    }
    void TearDown() override
    {
        for (db::DataSet* ds : {&DatosI().TCodCP, &DatosI().TMedida, &DatosI().TObsArt})
            ds->close();
        ServicesFixture::TearDown();
    }
    static void abrirTabla(db::DataSet& ds, const QString& sql)
    {
        ds.close();
        ds.clearParams();
        ds.setCommandText(sql);
        ds.open();
    }
    static int cuenta(const QString& sql) { return valor(sql).toInt(); }
};

} // namespace

// The three datasets' checks and audit lines, headless, each with a stand-in for its form.
TEST_F(PruebaMedidasArt, ChecksAndAuditLinesOfSubheadingsMeasuresAndObservations)
{
    FormaPrueba conceptos{QStringLiteral("TConCertProv")}, medidas{QStringLiteral("TMedidas")}, obs{QStringLiteral("TObsxArt")};
    struct Caso {
        db::DataSet* ds;
        FormaPrueba* forma;
        const char* tabla;
        QList<QPair<const char*, const char*>> valores;
        const char* aviso;  // "" = saved
        const char* foco;
    };
    const QList<Caso> casos = {
        {&DatosI().TCodCP, &conceptos, "CODCP", {{"NOMBRE", "CAFE"}}, "Debe asignar un Código al Concepto ", "EdCampo1"},
        {&DatosI().TCodCP, &conceptos, "CODCP", {{"CODIGO", "2401"}, {"NOMBRE", "CAFE"}}, "", ""},
        {&DatosI().TMedida, &medidas, "MEDIDA", {{"CODMEDIDA", "CAJA X 12"}}, "", ""},
        {&DatosI().TObsArt, &obs, "OBSART", {{"OBSERV", "FRAGIL"}}, "Debe asignar un Código a las Observaciones", "EdCampo1"},
        {&DatosI().TObsArt, &obs, "OBSART", {{"CODIGO", "A1"}, {"OBSERV", "   "}}, "Debe digitar las Observaciones", "DBObserv"},
        {&DatosI().TObsArt, &obs, "OBSART", {{"CODIGO", "A1"}, {"OBSERV", "FRAGIL"}}, "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tabla) + " " + c.aviso);
        abrirTabla(*c.ds, QStringLiteral("SELECT * FROM ") + QLatin1String(c.tabla));
        dialogs().clear();
        c.forma->focos.clear();
        const int antes = cuenta(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(c.tabla));
        c.ds->append();
        for (const auto& v : c.valores)
            c.ds->field(QLatin1String(v.first)).setValue(QLatin1String(v.second));
        EXPECT_THROW(c.ds->post(), db::Abort);  // refused, or inserted by statement
        const int despues = cuenta(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(c.tabla));
        if (*c.aviso) {
            EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.aviso)));
            EXPECT_EQ(c.forma->focos.value(0), QLatin1String(c.foco));
            EXPECT_EQ(despues, antes);
            c.ds->cancel();
        } else {
            EXPECT_EQ(despues, antes + 1) << dialogs().dump().toStdString();
        }
    }
    // Only the measure writes audit lines.
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Medida CAJA X 12")), 1);
    abrirTabla(DatosI().TMedida, QStringLiteral("SELECT * FROM MEDIDA"));
    dialogs().answerConfirm(false, QStringLiteral("Eliminar Medida"));
    EXPECT_THROW(DatosI().TMedida.remove(), db::Abort);
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Medida"));
    DatosI().TMedida.remove();
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM MEDIDA")), 0);
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Medida No. CAJA X 12")), 1);
}

class FormasMedidasArt : public PruebaMedidasArt {
protected:
    void SetUp() override
    {
        PruebaMedidasArt::SetUp();
        qtApp();
        masters::registrarFormas();
        app::crearGlobalM();
        insertar(QStringLiteral("CODCP"), QStringLiteral("CODCPID"), {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")},
                 {QStringLiteral("00"), QStringLiteral("GENERAL")});
        insertar(QStringLiteral("CODCP"), QStringLiteral("CODCPID"), {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")},
                 {QStringLiteral("2401"), QStringLiteral("TABACO NEGRO")});
        insertar(QStringLiteral("CODCP"), QStringLiteral("CODCPID"), {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")},
                 {QStringLiteral("1024"), QStringLiteral("CAFE VERDE")});
        insertar(QStringLiteral("MEDIDA"), QStringLiteral("MEDIDAID"), {QStringLiteral("CODMEDIDA")}, {QStringLiteral("00")});
        insertar(QStringLiteral("MEDIDA"), QStringLiteral("MEDIDAID"), {QStringLiteral("CODMEDIDA")}, {QStringLiteral("KILO")});
        insertar(QStringLiteral("OBSART"), QStringLiteral("OBSARTID"), {QStringLiteral("CODIGO"), QStringLiteral("OBSERV")},
                 {QStringLiteral("A1"), QStringLiteral("FRAGIL")});
    }
    void TearDown() override
    {
        app::destruirGlobalM();
        PruebaMedidasArt::TearDown();
    }
};

TEST_F(FormasMedidasArt, SubheadingsProtectTheirSystemRowStartAsGoodsAndSearchTheDescriptionAnywhere)
{
    ASSERT_TRUE(app::formaRegistrada(QStringLiteral("TConCertProv")));
    masters::TConCertProv f;
    f.show();
    processEvents();
    db::DataSet& ds = DatosI().TCodCP;
    ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), QStringLiteral("00")));
    if (f.vistaGrid())
        f.btnListaClick();
    EXPECT_FALSE(f.DBNavigator()->btnClick(ui::DBNavigator::Delete));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Information, QStringLiteral("Registro del Sistema. No se puede Borrar")));
    f.DBNavigator()->btnClick(ui::DBNavigator::Edit);
    EXPECT_TRUE(f.EdCampo1()->isReadOnly());
    f.DBNavigator()->btnClick(ui::DBNavigator::Cancel);

    f.DBNavigator()->btnClick(ui::DBNavigator::Insert);
    EXPECT_EQ(ds.field(QStringLiteral("TIPOPROD")).asString(), QStringLiteral("Mercancia"));
    EXPECT_EQ(f.findChild<QComboBox*>(QStringLiteral("DBTipoMerc"))->currentText(), QStringLiteral("Mercancia"));
    f.EdCampo1()->setFocus();
    QTest::keyClicks(f.EdCampo1(), QStringLiteral("9Ñ',9"));
    EXPECT_EQ(f.EdCampo1()->text(), QStringLiteral("99"));
    f.DBNavigator()->btnClick(ui::DBNavigator::Cancel);

    // A code from its start (24: 2401, not 1024); a description anywhere in it.
    struct Caso {
        int campo;
        const char* texto;
        int filas;
    };
    for (const Caso& c : {Caso{0, "24", 1}, Caso{1, "VERDE", 1}, Caso{1, "*", 3}}) {
        f.cboxBuscar()->setCurrentIndex(c.campo);
        f.cboxBuscarClick();
        f.EdBuscar()->setText(QLatin1String(c.texto));
        f.bbtnBuscarClick();
        EXPECT_EQ(ds.recordCount(), c.filas) << c.texto;
    }
    f.cboxBuscar()->setCurrentIndex(0);
    f.cboxBuscarClick();
    f.EdBuscar()->setText(QStringLiteral("24"));
    f.bbtnBuscarClick();
    EXPECT_EQ(ds.field(QStringLiteral("CODIGO")).asString().trimmed(), QStringLiteral("2401"));
}

TEST_F(FormasMedidasArt, MeasureCodesStayReadOnlyWhileStockGoesBySizeAndColour)
{
    for (const bool tallas : {false, true}) {
        SCOPED_TRACE(tallas);
        setSetting(QStringLiteral("GLOTETALLACOLOR"), tallas ? QStringLiteral("S") : QStringLiteral("N"));
        GlobalC().ContadorVariables = 0;
        GlobalC().CargarVariablesSesion();
        masters::TMedidas f;
        f.show();
        processEvents();
        db::DataSet& ds = DatosI().TMedida;
        if (f.vistaGrid())
            f.btnListaClick();
        ASSERT_TRUE(ds.locate(QStringLiteral("CODMEDIDA"), QStringLiteral("00")));
        dialogs().clear();
        EXPECT_FALSE(f.DBNavigator()->btnClick(ui::DBNavigator::Delete));
        EXPECT_TRUE(dialogs().shownExactly(Kind::Information, QStringLiteral("Registro de Sistema. No se puede Editar ni Borrar")));
        ASSERT_TRUE(ds.locate(QStringLiteral("CODMEDIDA"), QStringLiteral("KILO")));
        f.DBNavigator()->btnClick(ui::DBNavigator::Edit);
        EXPECT_EQ(f.EdCampo1()->isReadOnly(), tallas);
        f.DBNavigator()->btnClick(ui::DBNavigator::Cancel);
        EXPECT_FALSE(f.EdCampo1()->isReadOnly());
        // As a picker it hands back the measure itself.
        GlobalC().CodigoSeleccionado.clear();
        f.btnExportaClick();
        EXPECT_EQ(GlobalC().CodigoSeleccionado, QStringLiteral("KILO"));
    }
}

TEST_F(FormasMedidasArt, ObservationsSearchInCapitalsAndHandBackTheirText)
{
    masters::TObsxArt f;
    f.show();
    processEvents();
    db::DataSet& ds = DatosI().TObsArt;
    f.cboxBuscar()->setCurrentIndex(1);
    f.cboxBuscarClick();
    f.EdBuscar()->setText(QStringLiteral("fra"));
    f.bbtnBuscarClick();
    EXPECT_EQ(ds.recordCount(), 1);
    f.EdBuscar()->setText(QStringLiteral("ZZ"));
    f.bbtnBuscarClick();
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Observación de Artículo no Encontrada!!!")));
    EXPECT_EQ(ds.recordCount(), 1);
    GlobalC().CodigoSeleccionado.clear();
    f.btnExportaClick();
    EXPECT_EQ(GlobalC().CodigoSeleccionado, QStringLiteral("FRAGIL"));
}
