#include "masters/items/ui/U_UbicacionxBod.h"

#include "app/ui/U_GlobalM.h"
#include "masters/datosi/U_DatosI.h"
#include "masters/items/U_CompanerosArticulo.h"
#include "masters/items/U_ReglasUbicacion.h"
#include "masters/ui/MastersForms.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/FormaPrueba.h"
#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include "db/Error.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace testsupport;
using dialogs::Kind;

namespace {

// An item "G1" (and another, "H1", with a row of its own) and a second warehouse "01".
class PruebaUbicaciones : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        connectCompany();
        loginAs(QStringLiteral("ADMIN"));
        GlobalC().UsuarioAdministrador = true;
        const auto articulo = [](const char* codigo) {
            return insertar(QStringLiteral("MATERIAL"), QStringLiteral("MATID"),
                            {QStringLiteral("CODIGO"), QStringLiteral("DESCRIP"), QStringLiteral("FACTOR")},
                            {QLatin1String(codigo), QStringLiteral("ARTICULO ") + QLatin1String(codigo), 1});
        };
        matid = articulo("G1");
        otro = articulo("H1");
        bodega01 = insertar(QStringLiteral("BODEGA"), QStringLiteral("BODID"), {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")},
                            {QStringLiteral("01"), QStringLiteral("REPUESTOS")});
        DatosC().BDActual.execute(QStringLiteral("INSERT INTO UBICACIONXBOD (MATID, BODID, UBICACION) VALUES (?, 1, 'AJENA')"),
                                  {otro.toInt()});
    }
    void TearDown() override
    {
        DatosI().TUbicacionxBod.close();
        ServicesFixture::TearDown();
    }
    static db::DataSet& ds() { return DatosI().TUbicacionxBod; }
    void abrirArticulo()
    {
        ds().close();
        ds().clearParams();
        ds().setCommandText(masters::ConsultaUbicacionxBod() + QStringLiteral(" AND u.MATID = :MATID"));
        ds().setParam(QStringLiteral("MATID"), matid.toLongLong());
        ds().open();
    }
    int filas(const QString& condicion = QString())
    {
        return valor(QStringLiteral("SELECT COUNT(*) FROM UBICACIONXBOD WHERE MATID = :P0") + condicion, {matid.toInt()}).toInt();
    }
    QString matid, otro, bodega01;
};

} // namespace

// The save rules, headless, with a stand-in for the owning form.
class ReglasUbicacion : public PruebaUbicaciones {
protected:
    FormaPrueba forma{QStringLiteral("TUbicacionxBod")};
    void nueva(const QString& bodega, const QString& ubicacion)
    {
        forma.cajas[QStringLiteral("EdBodega")] = bodega;
        forma.cajas[QStringLiteral("EdUbicacion")] = ubicacion;
        ds().append();
        ds().field(QStringLiteral("MATID")).setValue(matid.toLongLong());
        ds().field(QStringLiteral("UBICACION")).setValue(ubicacion);
    }
};

TEST_F(ReglasUbicacion, WarehouseAndLocationAreCheckedAndTwoRowsInOneWarehouseAreKept)
{
    abrirArticulo();
    struct Caso {
        const char* bodega;
        const char* ubicacion;
        const char* aviso;  // "" = saved
        const char* foco;
    };
    const Caso casos[] = {
        {"", "PASILLO 1", "Debe digitar el código de la Bodega", "EdBodega"},
        {"ZZ", "PASILLO 1", "El código de la Bodega ZZ no existe", "EdBodega"},
        {"00", "  ", "Debe digitar la Ubicación de la Bodega", "EdUbicacion"},
        {"00", "PASILLO 1", "", ""},
        {"00", "ESTANTE 4", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.bodega) + "/" + c.ubicacion);
        dialogs().clear();
        forma.focos.clear();
        nueva(QLatin1String(c.bodega), QLatin1String(c.ubicacion));
        EXPECT_THROW(ds().post(), db::Abort);  // refused, or inserted by statement
        if (*c.aviso) {
            EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.aviso)));
            EXPECT_EQ(forma.focos.value(0), QLatin1String(c.foco));
            ds().cancel();
        } else {
            EXPECT_EQ(dialogs().messages().size(), 0u) << dialogs().dump().toStdString();
        }
    }
    EXPECT_EQ(filas(), 2);
    EXPECT_EQ(filas(QStringLiteral(" AND BODID = 1")), 2);
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Ubicación por Bodega No. 00 al Articulo No. G1")), 2);
    // The dataset was reopened on the item's rows in that warehouse, with the warehouse's code and name.
    EXPECT_EQ(ds().recordCount(), 2);
    EXPECT_EQ(ds().field(QStringLiteral("codigo")).asString().trimmed(), QStringLiteral("00"));
    EXPECT_FALSE(ds().field(QStringLiteral("descrip")).asString().trimmed().isEmpty());
}

TEST_F(ReglasUbicacion, EditAuditsEachChangeAndDeleteIsConfirmed)
{
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO UBICACIONXBOD (MATID, BODID, UBICACION) VALUES (?, 1, 'PASILLO 1')"),
                              {matid.toInt()});
    abrirArticulo();
    ASSERT_EQ(ds().recordCount(), 1);
    ds().edit();
    forma.cajas[QStringLiteral("EdBodega")] = QStringLiteral("01");
    forma.cajas[QStringLiteral("EdUbicacion")] = QStringLiteral("NEVERA 2");
    ds().field(QStringLiteral("UBICACION")).setValue(QStringLiteral("NEVERA 2"));
    ds().post();
    EXPECT_EQ(filas(QStringLiteral(" AND BODID = ") + bodega01 + QStringLiteral(" AND UBICACION = 'NEVERA 2'")), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Cambia Código de Bodega de 00 a 01 de la Ubicación por Bodega del Art. G1")), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Cambia Ubicación del Art. 01 de PASILLO 1 a NEVERA 2 de la Ubicación del Art. G1")), 1);

    // The same row saved unchanged writes no change line.
    const int antes = auditorias(QStringLiteral("Cambia"));
    ds().refresh();
    ds().edit();
    ds().post();
    EXPECT_EQ(auditorias(QStringLiteral("Cambia")), antes);

    // No keeps the row; Yes deletes it by statement, with its audit line; the other item's row stays.
    dialogs().answerConfirm(false, QStringLiteral("Eliminar Ubicación por Bodega?"));
    EXPECT_THROW(ds().remove(), db::Abort);
    EXPECT_EQ(filas(), 1);
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Ubicación por Bodega?"));
    EXPECT_THROW(ds().remove(), db::Abort);
    EXPECT_EQ(filas(), 0);
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Ubicación por Bodega No. 01 del Artículo No. G1")), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM UBICACIONXBOD WHERE MATID = :P0"), {otro.toInt()}).toInt(), 1);
}

// The form, as the item form's entry shows it.
class FormaUbicacion : public PruebaUbicaciones {
protected:
    void SetUp() override
    {
        PruebaUbicaciones::SetUp();
        qtApp();
        masters::registrarFormas();
        app::crearGlobalM();
    }
    void TearDown() override
    {
        masters::companerosArticulo() = masters::CompanerosArticulo();
        app::destruirGlobalM();
        PruebaUbicaciones::TearDown();
    }
};

TEST_F(FormaUbicacion, ListsOnlyTheItemsRowsAndAddsOneTypedAsAUserWould)
{
    // Installed for the item form's menu entry.
    EXPECT_TRUE(bool(masters::companerosArticulo().UbicacionBodega));

    masters::TUbicacionxBod f;
    f.show();
    f.Abrir(matid);
    processEvents();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Ubicación por Bodega"));
    EXPECT_EQ(ds().recordCount(), 0);  // the other item's row is not listed
    if (f.vistaGrid())
        f.btnListaClick();

    // The picker waits for an insert or an edit.
    auto* bodega = f.findChild<QLineEdit*>(QStringLiteral("EdBodega"));
    auto* ubicacion = f.findChild<QLineEdit*>(QStringLiteral("EdUbicacion"));
    auto* nombre = f.findChild<QLabel*>(QStringLiteral("lbnombre"));
    ASSERT_TRUE(bodega && ubicacion && nombre);
    f.abrirPicker(QStringLiteral("EdBodega"));
    EXPECT_TRUE(bodega->text().isEmpty());

    f.DBNavigator()->btnClick(ui::DBNavigator::Insert);
    ASSERT_EQ(ds().state(), db::DataSetState::Insert);
    EXPECT_EQ(ds().field(QStringLiteral("MATID")).asString(), matid);
    bodega->setFocus();
    QTest::keyClicks(bodega, QStringLiteral("0',1"));
    EXPECT_EQ(bodega->text(), QStringLiteral("01"));
    QTest::keyClick(bodega, Qt::Key_Return);
    EXPECT_EQ(nombre->text(), QStringLiteral("REPUESTOS"));
    ubicacion->setFocus();
    QTest::keyClicks(ubicacion, QStringLiteral("PASILLO 3"));
    QTest::keyClick(ubicacion, Qt::Key_Return);
    EXPECT_EQ(ds().state(), db::DataSetState::Browse) << dialogs().dump().toStdString();
    EXPECT_EQ(filas(QStringLiteral(" AND BODID = ") + bodega01 + QStringLiteral(" AND UBICACION = 'PASILLO 3'")), 1);
    EXPECT_EQ(bodega->text(), QStringLiteral("01"));
    EXPECT_EQ(nombre->text(), QStringLiteral("REPUESTOS"));

    // Search by warehouse code: "*" lists all; a code that matches nothing keeps the list.
    f.Abrir(matid);
    f.EdBuscar()->setText(QStringLiteral("ZZ"));
    f.bbtnBuscarClick();
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Ubicación por Bodega no Encontrado!!!")));
    EXPECT_EQ(ds().recordCount(), 1);
    f.EdBuscar()->setText(QStringLiteral("*"));
    f.bbtnBuscarClick();
    EXPECT_EQ(ds().recordCount(), 1);
    EXPECT_EQ(f.descripcionFiltro(), QStringLiteral("CODIGO = *"));
    f.close();
}
