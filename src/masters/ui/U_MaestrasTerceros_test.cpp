#include "masters/ui/U_MaestrasTerceros.h"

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
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

using namespace testsupport;
using NavAux = ui::DBNavigator;

class MaestrasTerceros : public ServicesFixture {
protected:
    void SetUp() override
    {
        masters::registrar();
        ServicesFixture::SetUp();
        qtApp();
        connectCompany();
        GlobalC().UsuarioAdministrador = true;
    }
    void TearDown() override
    {
        form.reset();
        app::destruirGlobalM();
        ServicesFixture::TearDown();
    }
    void abrir(const QString& clase)
    {
        form.reset();
        form.reset(masters::CrearAuxiliarTerceros(clase));
        ASSERT_NE(form, nullptr);
        form->show();
        QApplication::setActiveWindow(form.get());
        processEvents();
    }
    db::DataSet& ds() { return *form->descriptor().dataSet; }
    QLineEdit* edit(const char* nombre) { return form->findChild<QLineEdit*>(QLatin1String(nombre)); }
    static void escribir(QLineEdit* e, const QString& texto)
    {
        e->selectAll();
        e->del();
        emit e->textEdited(e->text());
        if (!texto.isEmpty())
            QTest::keyClicks(e, texto);
        emit e->editingFinished();
    }
    int filas(const QString& tabla) { return valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toInt(); }
    std::unique_ptr<masters::TMaestraPatron> form;
};

} // namespace

// The row "00" of each table stays; its code is locked on edit except in the segments.
TEST_F(MaestrasTerceros, SystemRowsAreSeededAndProtected)
{
    struct Caso {
        const char* clase;
        const char* mensaje;
        bool codigoBloqueado;
    };
    const Caso casos[] = {
        {"TMarcasF", "Registro de Sistema. No se puede Editar ni Borrar", true},
        {"TEmpComunica", "Registro de Sistema. No se puede Borrar", true},
        {"TlineasF", "Registro de Sistema. No se puede Editar ni Borrar", true},
        {"TActComer", "Registro de Sistema. No se puede Editar ni Borrar", true},
        {"TOcupacion", "Registro de Sistema. No se puede Editar ni Borrar", true},
        {"TSegmentoMer", "Registro de Sistema. No se puede Borrar", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clase);
        abrir(QLatin1String(c.clase));
        const QString tabla = form->descriptor().tabla;
        const int antes = filas(tabla);
        ASSERT_TRUE(ds().locate(form->descriptor().campoCodigo, QStringLiteral("00")));
        dialogs().clear();
        EXPECT_FALSE(form->DBNavigator()->btnClick(NavAux::Delete));
        EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Information, QString::fromUtf8(c.mensaje)));
        EXPECT_EQ(filas(tabla), antes);
        ASSERT_TRUE(form->DBNavigator()->btnClick(NavAux::Edit));
        EXPECT_EQ(form->EdCampo1()->isReadOnly(), c.codigoBloqueado);
        form->DBNavigator()->btnClick(NavAux::Cancel);
        EXPECT_EQ(ds().state(), db::DataSetState::Browse);
    }
}

// A missing code gives each member's own message; a search that finds nothing, its warning.
TEST_F(MaestrasTerceros, EachMemberNamesAMissingCodeAndAnUnknownSearch)
{
    struct Caso {
        const char* clase;
        const char* sinCodigo;
        const char* noEncontrado;
        const char* otro;  // another edit filled, so only the code is missing
        const char* texto;
    };
    const Caso casos[] = {
        {"TMarcasF", "Debe asignar un Código a la Marca de Vehiculo", "Dato no Encontrado!!!", "DBdescripcion", "x"},
        {"TEmpComunica", "Debe asignar un Código a la Empresa de Comunicaciones",
         "Empresa de Comunicaciones no Encontrada!!!", "DBNombre", "x"},
        {"TlineasF", "Debe asignar un Código a la Linea de Vehiculo", "Línea no Encontrada!!!", "DBdescripcion", "x"},
        {"TActComer", "Debe asignar un Código a la Actividad Comercial", "Actividad Comercial no Encontrada!!!",
         "DBdescripcion", "x"},
        {"TOcupacion", "Debe asignar un Código a la Ocupacion", "Ocupacion no Encontrado!!!", "EdDescrip", "x"},
        {"TSegmentoMer", "Debe asignar un Código al segmento de mercado", "Segmento de Mercado no Encontrada!!!",
         "DBNombre", "x"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clase);
        abrir(QLatin1String(c.clase));
        const int antes = filas(form->descriptor().tabla);
        form->EdBuscar()->setText(QStringLiteral("QQQ"));
        dialogs().clear();
        form->bbtnBuscarClick();
        EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QString::fromUtf8(c.noEncontrado)));
        EXPECT_TRUE(ds().locate(form->descriptor().campoCodigo, QStringLiteral("00")));  // the list is kept

        form->btnListaClick();
        ASSERT_TRUE(form->DBNavigator()->btnClick(NavAux::Insert));
        escribir(edit(c.otro), QLatin1String(c.texto));
        dialogs().clear();
        EXPECT_FALSE(form->DBNavigator()->btnClick(NavAux::Post));
        EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QString::fromUtf8(c.sinCodigo)));
        EXPECT_EQ(ds().state(), db::DataSetState::Insert);
        form->DBNavigator()->btnClick(NavAux::Cancel);
        EXPECT_EQ(filas(form->descriptor().tabla), antes);
    }
}

// A line takes its make by code: an empty or unknown make is refused, a known one is stored
// as its key and shown again with its name; a search by make finds the line.
TEST_F(MaestrasTerceros, LineTakesItsMakeByCode)
{
    insertar(QStringLiteral("MARCA"), QStringLiteral("MARCAID"), {QStringLiteral("CODMARCA"), QStringLiteral("DESMARCA")},
             {QStringLiteral("RN"), QStringLiteral("RENOVA")});
    abrir(QStringLiteral("TlineasF"));
    form->btnListaClick();
    ASSERT_TRUE(form->DBNavigator()->btnClick(NavAux::Insert));
    escribir(form->EdCampo1(), QStringLiteral("L1"));
    escribir(edit("DBlinea"), QStringLiteral("L1"));
    escribir(edit("DBdescripcion"), QStringLiteral("sedan"));
    for (const char* marca : {"", "ZZ"}) {
        SCOPED_TRACE(marca);
        escribir(edit("edmarca"), QLatin1String(marca));
        dialogs().clear();
        EXPECT_FALSE(form->DBNavigator()->btnClick(NavAux::Post));
        EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("Marca de Vehiculo NO EXISTE!!!")));
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM LINEA WHERE CODLINEA = \"L1\"")).toInt(), 0);
    }
    escribir(edit("edmarca"), QStringLiteral("RN"));
    form->salirEnlazado(QStringLiteral("edmarca"));
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("Lbmarca"))->text(), QStringLiteral("RENOVA"));
    form->DBNavigator()->btnClick(NavAux::Post);
    EXPECT_EQ(valor(QStringLiteral("SELECT m.CODMARCA FROM LINEA l JOIN MARCA m ON m.MARCAID = l.MARCAID "
                                   "WHERE l.CODLINEA = \"L1\"")).toString(),
              QStringLiteral("RN"));
    EXPECT_EQ(valor(QStringLiteral("SELECT DESLINEA FROM LINEA WHERE CODLINEA = \"L1\"")).toString(), QStringLiteral("SEDAN"));

    form->btnListaClick();  // list view
    form->cboxBuscar()->setCurrentIndex(2);  // "Marca"
    form->cboxBuscarClick();
    form->EdBuscar()->setText(QStringLiteral("NOV"));
    dialogs().clear();
    form->bbtnBuscarClick();
    EXPECT_TRUE(dialogs().texts(dialogs::Kind::Warning).isEmpty());
    ASSERT_EQ(ds().recordCount(), 1);
    EXPECT_EQ(ds().field(QStringLiteral("CODLINEA")).asString(), QStringLiteral("L1"));
    EXPECT_EQ(ds().field(QStringLiteral("desmarca")).asString().trimmed(), QStringLiteral("RENOVA"));
    form->btnListaClick();
    EXPECT_EQ(edit("edmarca")->text(), QStringLiteral("RN"));

    // The make of a line stays while the line names it.
    abrir(QStringLiteral("TMarcasF"));
    ASSERT_TRUE(ds().locate(QStringLiteral("CODMARCA"), QStringLiteral("RN")));
    dialogs().clear();
    EXPECT_FALSE(form->DBNavigator()->btnClick(NavAux::Delete));
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning,
                                       QStringLiteral("Marca de Vehiculo tiene movimiento. No se puede Eliminar!!!")));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM MARCA WHERE CODMARCA = \"RN\"")).toInt(), 1);
}

TEST_F(MaestrasTerceros, RefusedRightsLeaveMakesLinesAndCompaniesUnchanged)
{
    addUser(QStringLiteral("AUXILIAR"));
    loginAs(QStringLiteral("AUXILIAR"));
    for (const char* clase : {"TMarcasF", "TlineasF", "TEmpComunica"}) {
        SCOPED_TRACE(clase);
        abrir(QLatin1String(clase));
        EXPECT_FALSE(form->DBNavigator()->btnClick(NavAux::Insert));
        EXPECT_FALSE(form->DBNavigator()->btnClick(NavAux::Edit));
        EXPECT_EQ(ds().state(), db::DataSetState::Browse);
    }
}

// A new occupation is for both sexes; the list writes the letter of the chosen entry.
TEST_F(MaestrasTerceros, OccupationSexList)
{
    abrir(QStringLiteral("TOcupacion"));
    form->btnListaClick();
    auto* sexo = form->findChild<QComboBox*>(QStringLiteral("cmbSexo"));
    EXPECT_FALSE(sexo->isEnabled());
    ASSERT_TRUE(form->DBNavigator()->btnClick(NavAux::Insert));
    EXPECT_TRUE(sexo->isEnabled());
    EXPECT_EQ(sexo->currentText(), QStringLiteral("Ambos"));
    escribir(form->EdCampo1(), QStringLiteral("o1"));
    escribir(edit("EdDescrip"), QStringLiteral("docente"));
    form->DBNavigator()->btnClick(NavAux::Post);
    EXPECT_EQ(valor(QStringLiteral("SELECT SEXO FROM OCUPACION WHERE CODIGO = \"O1\"")).toString(), QStringLiteral("A"));

    ASSERT_TRUE(ds().locate(QStringLiteral("CODIGO"), QStringLiteral("O1")));
    ASSERT_TRUE(form->DBNavigator()->btnClick(NavAux::Edit));
    const int f = sexo->findText(QStringLiteral("Femenino"));
    sexo->setCurrentIndex(f);
    emit sexo->activated(f);
    form->DBNavigator()->btnClick(NavAux::Post);
    EXPECT_EQ(valor(QStringLiteral("SELECT SEXO FROM OCUPACION WHERE CODIGO = \"O1\"")).toString(), QStringLiteral("F"));
}

// Every form opens by its menu class and, as a picker, gives back the current code.
TEST_F(MaestrasTerceros, EachFormOpensByItsClassAndPicksItsCode)
{
    masters::registrarFormas();
    for (const QString& clase : masters::ClasesAuxiliaresTerceros()) {
        SCOPED_TRACE(clase.toStdString());
        ASSERT_TRUE(app::formaRegistrada(clase));
        abrir(clase);
        ASSERT_TRUE(ds().locate(form->descriptor().campoCodigo, QStringLiteral("00")));
        GlobalC().CodigoSeleccionado.clear();
        form->DBGdDatos()->setFocus();
        QTest::keyClick(form->DBGdDatos(), Qt::Key_Tab);
        EXPECT_EQ(GlobalC().CodigoSeleccionado.trimmed(), QStringLiteral("00"));
    }
}
