#include "masters/ui/U_Rutas.h"

#include "app/ui/U_GlobalM.h"
#include "masters/Masters.h"
#include "masters/datosi/U_DatosI.h"
#include "masters/ui/MastersForms.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

using namespace testsupport;
using NavRuta = ui::DBNavigator;

class RutasTerceros : public ServicesFixture {
protected:
    void SetUp() override
    {
        masters::registrar();
        ServicesFixture::SetUp();
        qtApp();
        connectCompany();
        GlobalC().UsuarioAdministrador = true;
        form = std::make_unique<masters::TRutas>();
        form->show();
        QApplication::setActiveWindow(form.get());
        processEvents();
        form->btnListaClick();  // detail view
    }
    void TearDown() override
    {
        form.reset();
        app::destruirGlobalM();
        ServicesFixture::TearDown();
    }
    db::DataSet& ds() { return DatosI().TRutas; }
    QComboBox* lista(const char* nombre) { return form->findChild<QComboBox*>(QLatin1String(nombre)); }
    static void escribir(QLineEdit* e, const QString& texto)
    {
        e->selectAll();
        e->del();
        emit e->textEdited(e->text());
        if (!texto.isEmpty())
            QTest::keyClicks(e, texto);
        emit e->editingFinished();
    }
    // A new route with the schedule entries chosen ("" = the blank entry).
    void nueva(const char* codigo, const char* nombre, const char* dia, const char* mes, const char* frecuencia)
    {
        ASSERT_TRUE(form->DBNavigator()->btnClick(NavRuta::Insert));
        escribir(form->EdCampo1(), QLatin1String(codigo));
        escribir(form->findChild<QLineEdit*>(QStringLiteral("EdNombre")), QLatin1String(nombre));
        lista("CmbDiaSemana")->setCurrentIndex(lista("CmbDiaSemana")->findText(QLatin1String(dia)));
        lista("CmbMes")->setCurrentIndex(lista("CmbMes")->findText(QLatin1String(mes)));
        lista("CmbFrecuencia")->setCurrentIndex(lista("CmbFrecuencia")->findText(QLatin1String(frecuencia)));
        form->DBNavigator()->btnClick(NavRuta::Post);
    }
    QString horario(const char* codigo)
    {
        return valor(QStringLiteral("SELECT DIASEMANA || '/' || MES || '/' || FRECUENCIA FROM RUTAS WHERE CODIGO = '%1'")
                         .arg(QLatin1String(codigo)))
            .toString();
    }
    std::unique_ptr<masters::TRutas> form;
};

} // namespace

// The schedule lists store their positions, the blank entries 0.
TEST_F(RutasTerceros, ScheduleListsStoreTheirPositions)
{
    nueva("R1", "norte", "DOMINGO", "DICIEMBRE", "SEMANAL");
    EXPECT_EQ(horario("R1"), QStringLiteral("7/12/4"));
    nueva("R2", "sur", "", "", "");
    EXPECT_EQ(horario("R2"), QStringLiteral("0/0/0"));

    // Shown again from the row, and edited (after an insert the list holds the new route only).
    form->EdBuscar()->setText(QStringLiteral("*"));
    form->bbtnBuscarClick();
    ASSERT_TRUE(ds().locate(QStringLiteral("CODIGO"), QStringLiteral("R1")));
    form->Act_RutasLookup();
    EXPECT_EQ(lista("CmbMes")->currentText(), QStringLiteral("DICIEMBRE"));
    ASSERT_TRUE(form->DBNavigator()->btnClick(NavRuta::Edit));
    lista("CmbFrecuencia")->setCurrentIndex(2);
    form->DBNavigator()->btnClick(NavRuta::Post);
    EXPECT_EQ(horario("R1"), QStringLiteral("7/12/2"));
}

// A new route right after viewing one proposes its weekday.
TEST_F(RutasTerceros, InsertAfterViewingProposesItsWeekday)
{
    nueva("R1", "norte", "LUNES", "ENERO", "");
    ds().refresh();
    ASSERT_TRUE(ds().locate(QStringLiteral("CODIGO"), QStringLiteral("R1")));
    form->Act_RutasLookup();
    ASSERT_TRUE(form->DBNavigator()->btnClick(NavRuta::Insert));
    EXPECT_EQ(lista("CmbDiaSemana")->currentText(), QStringLiteral("LUNES"));
    form->DBNavigator()->btnClick(NavRuta::Cancel);
}

TEST_F(RutasTerceros, CodeAndNameAreRequiredAndTheCodeRefusesQuotes)
{
    ASSERT_TRUE(form->DBNavigator()->btnClick(NavRuta::Insert));
    dialogs().clear();
    EXPECT_FALSE(form->DBNavigator()->btnClick(NavRuta::Post));
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("Debe asignar un Código a la Ruta")));
    escribir(form->EdCampo1(), QStringLiteral("A'B,C\"D"));
    EXPECT_EQ(form->EdCampo1()->text(), QStringLiteral("ABCD"));
    dialogs().clear();
    EXPECT_FALSE(form->DBNavigator()->btnClick(NavRuta::Post));
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("Debe asignar un Nombre a la Ruta")));
    EXPECT_EQ(ds().state(), db::DataSetState::Insert);
    form->DBNavigator()->btnClick(NavRuta::Cancel);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RUTAS")).toInt(), 0);
}

// A route is deleted by statement after the question; the search and the picker find the rest.
TEST_F(RutasTerceros, DeleteSearchAndPick)
{
    nueva("R1", "norte", "", "", "");
    nueva("R2", "sur", "", "", "");
    form->btnListaClick();
    form->EdBuscar()->setText(QStringLiteral("*"));
    form->bbtnBuscarClick();
    ASSERT_TRUE(ds().locate(QStringLiteral("CODIGO"), QStringLiteral("R1")));
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Ruta"));
    form->DBNavigator()->btnClick(NavRuta::Delete);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RUTAS WHERE CODIGO = 'R1'")).toInt(), 0);
    EXPECT_FALSE(ds().locate(QStringLiteral("CODIGO"), QStringLiteral("R1")));

    form->EdBuscar()->setText(QStringLiteral("ZZ"));
    dialogs().clear();
    form->bbtnBuscarClick();
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("Ruta no Encontrada!!")));

    masters::registrarFormas();
    EXPECT_TRUE(app::formaRegistrada(QStringLiteral("TRutas")));
    ASSERT_TRUE(ds().locate(QStringLiteral("CODIGO"), QStringLiteral("R2")));
    GlobalC().CodigoSeleccionado.clear();
    form->DBGdDatos()->setFocus();
    QTest::keyClick(form->DBGdDatos(), Qt::Key_Tab);
    EXPECT_EQ(GlobalC().CodigoSeleccionado.trimmed(), QStringLiteral("R2"));
}
