#include "masters/ui/MaestraPatron.h"

#include "app/ui/U_GlobalM.h"
#include "db/Query.h"
#include "masters/Masters.h"
#include "masters/ui/MastersForms.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

using namespace testsupport;
using masters::DescriptorMaestra;

// A member form of the pattern over the cost centres, with its two account fields and "00" as
// the system record ("00", in every company) whose code is locked.
class CentrosPatron : public masters::TMaestraPatron {
public:
    static DescriptorMaestra descriptor()
    {
        DescriptorMaestra d;
        d.clase = QStringLiteral("TCentros");
        d.caption = QStringLiteral("Centros de Costos");
        d.dataSet = &DatosC().TCentros;
        d.tabla = QStringLiteral("CENTROS");
        d.llave = QStringLiteral("CENID");
        d.campoCodigo = QStringLiteral("NRO");
        d.busqueda = {{QStringLiteral("Código"), QStringLiteral("NRO")},
                      {QStringLiteral("Descripción"), QStringLiteral("DESCRIP")}};
        d.codigoSistema = QStringLiteral("00");
        d.sistema = masters::Sistema::CodigoBloqueado;
        d.mensajeSistema = QStringLiteral("Centro de Costo del Sistema no se puede Eliminar");
        d.derechoInsertar = QStringLiteral("051");
        d.derechoEditar = QStringLiteral("052");
        d.derechoEliminar = QStringLiteral("054");
        masters::CampoEnlazado util;
        util.control = QStringLiteral("Edctautilcc");
        util.boton = QStringLiteral("btnCtaUtil");
        util.etiqueta = QStringLiteral("lblCtaUtil");
        util.caption = QStringLiteral("Cuenta de Utilidad");
        util.columna = QStringLiteral("CTAUTILCC");
        util.posicionado = true;
        util.soloEditando = true;
        masters::CampoEnlazado perdida = util;
        perdida.control = QStringLiteral("Edctaperejecc");
        perdida.boton = QStringLiteral("btnCtaPer");
        perdida.etiqueta = QStringLiteral("lblCtaPer");
        perdida.columna = QStringLiteral("CTAPEREJECC");
        d.enlazados = {util, perdida};
        return d;
    }

    CentrosPatron() : TMaestraPatron(descriptor())
    {
        auto* nombre = new QLineEdit(this);
        nombre->setObjectName(QStringLiteral("DBDescrip"));
        detalle()->addRow(QStringLiteral("Descripción"), nombre);
        crearEnlazados();
        ordenEntrada({QStringLiteral("EdCampo1"), QStringLiteral("DBDescrip"), QStringLiteral("Edctautilcc"),
                      QStringLiteral("Edctaperejecc")});
        iniciar();
    }
};

class MaestraPatron : public ServicesFixture {
protected:
    void SetUp() override
    {
        masters::registrar();
        ServicesFixture::SetUp();
        qtApp();
        connectCompany();
        GlobalC().UsuarioAdministrador = true;
        insertar(QStringLiteral("CENTROS"), QStringLiteral("CENID"), {QStringLiteral("NRO"), QStringLiteral("DESCRIP")},
                 {QStringLiteral("10"), QStringLiteral("VENTAS")});
        insertar(QStringLiteral("CENTROS"), QStringLiteral("CENID"), {QStringLiteral("NRO"), QStringLiteral("DESCRIP")},
                 {QStringLiteral("20"), QStringLiteral("ADMINISTRACION")});
        form = std::make_unique<CentrosPatron>();
        form->show();
        QApplication::setActiveWindow(form.get());
        processEvents();
    }
    void TearDown() override
    {
        form.reset();
        app::destruirGlobalM();
        ServicesFixture::TearDown();
    }
    void buscar(const QString& texto)
    {
        form->EdBuscar()->setText(texto);
        form->bbtnBuscarClick();
    }
    db::DataSet& ds() { return DatosC().TCentros; }
    std::unique_ptr<CentrosPatron> form;
};

} // namespace

TEST_F(MaestraPatron, FilterBindsItsTextAndKeepsTheListWhenNothingMatches)
{
    const int todos = ds().recordCount();
    buscar(QStringLiteral("1"));
    EXPECT_EQ(ds().recordCount(), 1);
    EXPECT_EQ(form->lbltitulo()->text(), QStringLiteral("Modo Filtrado: NRO=1"));

    // A quote in the text is data, not SQL; nothing matches, so rows and title stay.
    buscar(QStringLiteral("X' OR 1=1 --"));
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("Dato no Encontrado!!!")));
    EXPECT_EQ(ds().recordCount(), 1);
    EXPECT_EQ(form->lbltitulo()->text(), QStringLiteral("Modo Filtrado: NRO=1"));
    EXPECT_EQ(form->descripcionFiltro(), QStringLiteral("NRO=1"));

    buscar(QStringLiteral("*"));
    EXPECT_EQ(ds().recordCount(), todos);
    EXPECT_EQ(form->lbltitulo()->text(), QStringLiteral("Modo Filtrado: NRO=*"));
}

TEST_F(MaestraPatron, FunctionKeysChooseTheSearchFieldThatExists)
{
    QWidget* grid = form->DBGdDatos();
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F6);
    EXPECT_EQ(form->campoBusqueda(), QStringLiteral("DESCRIP"));
    EXPECT_EQ(ds().indexFieldNames(), QStringLiteral("DESCRIP"));
    ds().first();
    EXPECT_EQ(ds().field(QStringLiteral("DESCRIP")).asString().trimmed(), QStringLiteral("ADMINISTRACION"));
    QTest::keyClick(grid, Qt::Key_F7);  // no third entry: nothing changes
    EXPECT_EQ(form->campoBusqueda(), QStringLiteral("DESCRIP"));
    EXPECT_EQ(form->cboxBuscar()->currentIndex(), 1);
}

TEST_F(MaestraPatron, EmptyFilterEditsAndSystemRecordIsProtected)
{
    ASSERT_TRUE(ds().locate(QStringLiteral("NRO"), QStringLiteral("00")));
    // Delete of the system record: the message, and the row stays.
    EXPECT_FALSE(form->DBNavigator()->btnClick(ui::DBNavigator::Delete));
    EXPECT_TRUE(dialogs().shown(dialogs::Kind::Information, QStringLiteral("del Sistema")));
    // The search button with an empty filter edits; the system code is then read-only.
    form->EdBuscar()->clear();
    form->bbtnBuscarClick();
    EXPECT_EQ(ds().state(), db::DataSetState::Edit);
    EXPECT_TRUE(form->EdCampo1()->isReadOnly());
    form->DBNavigator()->btnClick(ui::DBNavigator::Cancel);
    EXPECT_FALSE(form->EdCampo1()->isReadOnly());
    form->DBNavigator()->btnClick(ui::DBNavigator::Edit);
    EXPECT_TRUE(form->EdCampo1()->isReadOnly());
    form->DBNavigator()->btnClick(ui::DBNavigator::Cancel);
    form->DBNavigator()->btnClick(ui::DBNavigator::Insert);
    EXPECT_EQ(ds().state(), db::DataSetState::Insert);
    EXPECT_FALSE(form->EdCampo1()->isReadOnly());
    form->DBNavigator()->btnClick(ui::DBNavigator::Cancel);
}

TEST_F(MaestraPatron, RefusedRightLeavesTheRecord)
{
    addUser(QStringLiteral("AUXILIAR"));
    loginAs(QStringLiteral("AUXILIAR"));
    ASSERT_TRUE(ds().locate(QStringLiteral("NRO"), QStringLiteral("10")));
    EXPECT_FALSE(form->DBNavigator()->btnClick(ui::DBNavigator::Edit));
    EXPECT_FALSE(form->DBNavigator()->btnClick(ui::DBNavigator::Delete));
    EXPECT_FALSE(form->DBNavigator()->btnClick(ui::DBNavigator::Insert));
    EXPECT_EQ(ds().state(), db::DataSetState::Browse);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CENTROS WHERE NRO = \"10\"")).toInt(), 1);
    EXPECT_EQ(dialogs().messages().size(), 3u) << dialogs().dump().toStdString();
}

TEST_F(MaestraPatron, CodeFieldsFilledFromOneJoinAndEnterWalksTheOrder)
{
    const QString caja = valor(QStringLiteral("SELECT PUCID FROM PLANCUENTAS WHERE CODIGO = \"110505.01\"")).toString();
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("UPDATE CENTROS SET CTAUTILCC = :CTA WHERE NRO = \"10\""));
    q.setParam(QStringLiteral("CTA"), caja.toInt());
    q.execute();
    ds().refresh();
    ASSERT_TRUE(ds().locate(QStringLiteral("NRO"), QStringLiteral("10")));
    form->btnListaClick();  // detail view
    EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("Edctautilcc"))->text(), QStringLiteral("110505.01"));
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("lblCtaUtil"))->text(), QStringLiteral("CAJA GENERAL"));
    EXPECT_TRUE(form->findChild<QLineEdit*>(QStringLiteral("Edctaperejecc"))->text().isEmpty());

    // A code typed over shows its name on leaving; one that does not exist, none.
    auto* per = form->findChild<QLineEdit*>(QStringLiteral("Edctaperejecc"));
    per->setText(QStringLiteral("111005.01"));
    form->salirEnlazado(QStringLiteral("Edctaperejecc"));
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("lblCtaPer"))->text(), QStringLiteral("BANCO DEMO CUENTA CORRIENTE"));
    per->setText(QStringLiteral("999"));
    form->salirEnlazado(QStringLiteral("Edctaperejecc"));
    EXPECT_TRUE(form->findChild<QLabel*>(QStringLiteral("lblCtaPer"))->text().isEmpty());

    form->DBNavigator()->btnClick(ui::DBNavigator::Edit);
    QTest::keyClick(form->EdCampo1(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("DBDescrip"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(ds().state(), db::DataSetState::Browse);
}

TEST_F(MaestraPatron, PickWithTabReturnsTheCodeEscapeNothing)
{
    ASSERT_TRUE(ds().locate(QStringLiteral("NRO"), QStringLiteral("20")));
    GlobalC().CodigoSeleccionado.clear();
    form->DBGdDatos()->setFocus();
    QTest::keyClick(form->DBGdDatos(), Qt::Key_Tab);
    EXPECT_EQ(GlobalC().CodigoSeleccionado, QStringLiteral("20"));

    GlobalC().CodigoSeleccionado.clear();
    form->show();
    processEvents();
    form->DBGdDatos()->setFocus();
    QTest::keyClick(form->DBGdDatos(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(GlobalC().CodigoSeleccionado.isEmpty());
}

TEST_F(MaestraPatron, SpaceInAnAccountFieldPicksFromTheChartPositionedOnItsCode)
{
    masters::registrarFormas();
    app::crearGlobalM();
    ASSERT_TRUE(ds().locate(QStringLiteral("NRO"), QStringLiteral("10")));
    form->DBNavigator()->btnClick(ui::DBNavigator::Edit);
    auto* util = form->findChild<QLineEdit*>(QStringLiteral("Edctautilcc"));
    util->setText(QStringLiteral("110505.01"));
    util->setFocus();
    int filas = -1;
    onNextModal([&](QWidget* w) {
        EXPECT_EQ(w->objectName(), QStringLiteral("TPlanCuentas"));
        filas = DatosC().TPlanCuentas.recordCount();
        auto* plan = static_cast<app::TfrmMaestra*>(w);
        plan->DBGdDatos()->setFocus();
        QTest::keyClick(plan->DBGdDatos(), Qt::Key_Tab);
    });
    QTest::keyClick(util, Qt::Key_Space);
    EXPECT_EQ(filas, 1);  // the chart shows that account alone
    EXPECT_EQ(util->text(), QStringLiteral("110505.01"));
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("lblCtaUtil"))->text(), QStringLiteral("CAJA GENERAL"));
    EXPECT_TRUE(GlobalC().CodigoSeleccionado.isEmpty());

    // A code that does not exist: no name, and the save rule refuses it.
    util->setText(QStringLiteral("999999.99"));
    form->salirEnlazado(QStringLiteral("Edctautilcc"));
    EXPECT_TRUE(form->findChild<QLabel*>(QStringLiteral("lblCtaUtil"))->text().isEmpty());
    EXPECT_FALSE(form->DBNavigator()->btnClick(ui::DBNavigator::Post));
    EXPECT_EQ(ds().state(), db::DataSetState::Edit);
    EXPECT_FALSE(dialogs().texts(dialogs::Kind::Warning).isEmpty());
    form->DBNavigator()->btnClick(ui::DBNavigator::Cancel);
}
