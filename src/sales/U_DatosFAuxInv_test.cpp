#include "sales/U_DatosFAuxInv.h"

#include "sales/U_DatosF.h"
#include "sales/U_BusquedaArticulos.h"
#include "sales/Sales.h"
#include "services/U_GlobalC.h"

#include "support/FormaPrueba.h"
#include "support/ServicesFixture.h"

#include "db/Error.h"

#include <gtest/gtest.h>

using dialogs::Kind;
using testsupport::auditorias;
using testsupport::valor;

class ReglasArticulo : public ServicesFixture {
protected:
    // The demo company brings the group 01.01.01, the VAT type 19 and the brand 01.
    void SetUp() override
    {
        crearArticulosBodegasOriginal_ = TDatosFAuxInv::serviciosArticulo().CrearArticulosBodegas;
        sales::registrar();
        ServicesFixture::SetUp();
        connectCompany();
        ASSERT_TRUE(hasDatosF());
        GlobalC().SucursalActual = 1;
        db::Database& bd = DatosC().BDActual;
        bd.execute(QStringLiteral("INSERT INTO SUCURSAL (SUCID, CODSUC, NOMSUC) VALUES (2, \"02\", \"NORTE\")"));
        bd.execute(QStringLiteral("INSERT INTO SUCURSAL (SUCID, CODSUC, NOMSUC) VALUES (3, \"03\", \"SUR\")"));
        bd.execute(QStringLiteral("INSERT INTO BODEGA (CODIGO, NOMBRE, SUCID) VALUES (\"02\", \"NORTE\", 2)"));
        bd.execute(QStringLiteral("INSERT INTO BODEGA (CODIGO, NOMBRE, SUCID) VALUES (\"03\", \"SUR\", 3)"));
        bd.execute(QStringLiteral("INSERT INTO BODEGA (CODIGO, NOMBRE, SUCID) VALUES (\"04\", \"SUR 2\", 3)"));
        ds().setCommandText(TDatosF::ConsultaArticulo(QStringLiteral(" AND M.MATID = 1")));
        ds().setParam(QStringLiteral("SUCID"), 1);
        ds().open();
        llenar();
    }
    void TearDown() override
    {
        ds().close();
        TDatosFAuxInv::serviciosArticulo().CrearArticulosBodegas = crearArticulosBodegasOriginal_;
        ServicesFixture::TearDown();
    }
    db::DataSet& ds() { return DatosF().TMaterial; }
    std::function<void(const QString&, const QString&)> crearArticulosBodegasOriginal_;
    // The boxes of a valid new item of the group of goods.
    void llenar()
    {
        forma.cajas = {{"EdGrupo", "01.01.01"}, {"EdIva", "19"}, {"EdLinea", "00"}, {"EdGrupoCont", "00"},
                       {"EdDptoArt", "00"}, {"edmarca", "01"}, {"edFechaAct", "15/03/2026"},
                       {"EdPrecio1", "1,000.50"}, {"EdPrecioM1", "900"}, {"EdExisMinima", "5"}, {"EdExisMaxima", ""},
                       {"EdFactor1", "1"}, {"EdFactor2", ""}, {"Edcosinforma", ""}, {"EdCosIndFab", ""},
                       {"edubicacion", "A-1"}};
        forma.combos = {{"CmbTipoMaterial", 4}, {"CmbConBen", 0}};
    }
    // A new item of that code through the dataset, as the form's post does.
    void nuevo(const QString& codigo, const QString& barra = QString())
    {
        ds().append();
        ds().field(QStringLiteral("CODIGO")).setValue(codigo);
        ds().field(QStringLiteral("DESCRIP")).setValue(QStringLiteral("GASEOSA ") + codigo);
        if (!barra.isEmpty())
            ds().field(QStringLiteral("CODBARRA")).setValue(barra);
        forma.cajas[QStringLiteral("EdCampo1")] = codigo;
    }
    int filas(const QString& sql, const QVariantList& p = {}) { return valor(sql, p).toInt(); }

    testsupport::FormaPrueba forma{QStringLiteral("TArticulos")};
};

TEST_F(ReglasArticulo, NewItemGetsItsRowInEveryBranchAndBalancesInEveryWarehouse)
{
    nuevo(QStringLiteral("A1"));
    EXPECT_THROW(ds().post(), db::Abort);
    EXPECT_TRUE(dialogs().noMessages());
    const QString matid = valor(QStringLiteral("SELECT MATID FROM MATERIAL WHERE CODIGO = \"A1\"")).toString();
    ASSERT_FALSE(matid.isEmpty());
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM MATERIALSUC WHERE MATID = :P0 AND PRECIO1 = 1000.5 AND PRECIOM1 = 900 "
                                   "AND EXISTMIN = 5 AND EXISTMAX = 0 AND EXISTENC = 0 AND FACTOR1 = 1 AND FACTOR2 IS NULL "
                                   "AND PORCOSIND IS NULL AND COSTESTPRD = 0 AND UBICACION = \"A-1\""),
                    {matid}),
              3);
    // a balance row in every warehouse for each branch: 4 warehouses ("00" and three) by 3 branches
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM SALMATERIAL WHERE MATID = :P0"), {matid}), 12);
    EXPECT_EQ(valor(QStringLiteral("SELECT TIPMAT || CONBEN || SINCRONIZADO || IPUU FROM MATERIAL WHERE MATID = :P0"), {matid}).toString(),
              QStringLiteral("PTSNN"));
    EXPECT_EQ(valor(QStringLiteral("SELECT PORVIVA FROM MATERIAL WHERE MATID = :P0"), {matid}).toDouble(), 19.0);
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Artículo No. A1")), 1);
    // The boxes hold the normalised texts, the dataset shows the stored item with its branch price.
    EXPECT_EQ(forma.cajas.value(QStringLiteral("EdPrecio1")), QStringLiteral("1000.50"));
    EXPECT_EQ(forma.cajas.value(QStringLiteral("EdExisMaxima")), QStringLiteral("0"));
    EXPECT_EQ(ds().state(), db::DataSetState::Browse);
    EXPECT_EQ(ds().field(QStringLiteral("CODIGO")).asString(), QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(ds().field(QStringLiteral("precio1")).asFloat(), 1000.5);
    EXPECT_EQ(forma.actualizaciones, QStringList{QStringLiteral("ActualizalockupArticulos")});

    // A service item keeps no stock of its own.
    forma.cajas[QStringLiteral("EdGrupo")] = QStringLiteral("00.00.00");
    nuevo(QStringLiteral("S1"));
    EXPECT_THROW(ds().post(), db::Abort);
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM MATERIALSUC S JOIN MATERIAL M ON M.MATID = S.MATID WHERE M.CODIGO = \"S1\"")), 3);
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM SALMATERIAL S JOIN MATERIAL M ON M.MATID = S.MATID WHERE M.CODIGO = \"S1\"")), 0);
}

TEST_F(ReglasArticulo, AFailureMidwayLeavesNothingAndKeepsTheInsert)
{
    TDatosFAuxInv::serviciosArticulo().CrearArticulosBodegas = [](const QString&, const QString& sucid) {
        if (sucid == QLatin1String("3"))
            throw db::Error(QStringLiteral("disco lleno"));
    };
    nuevo(QStringLiteral("A2"));
    EXPECT_THROW(ds().post(), db::Abort);
    EXPECT_TRUE(dialogs().shown(Kind::Error, QStringLiteral("Advertencia al Insertar el Artículo. disco lleno")));
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM MATERIAL WHERE CODIGO = \"A2\"")), 0);
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM MATERIALSUC WHERE MATID > 1")), 0);
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM SALMATERIAL")), 0);
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Artículo")), 0);
    EXPECT_EQ(ds().state(), db::DataSetState::Insert);
    EXPECT_EQ(ds().field(QStringLiteral("CODIGO")).asString(), QStringLiteral("A2"));
}

TEST_F(ReglasArticulo, CodesAndBarcodesOfOtherItemsAreRefusedByTheirOwnMessage)
{
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO MATERIAL (MATID, CODIGO, CODBARRA, DESCRIP, GRUPMATID) VALUES (50, \"X1\", \"B1\", \"X\", 2)"));
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO DEMATBARRA (MATID, CODBARRA) VALUES (50, \"EB\")"));
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO MATERIALSUC (MATID, SUCID) VALUES (50, 1)"));
    const struct {
        const char* codigo;
        const char* barra;
        const char* mensaje;
        const char* foco;
    } casos[] = {
        {"X1", "", "Debe asignar otro Código al Artículo porque ya Existe un Artículo con ese Código !!!", "EdCampo1"},
        {"B1", "", "Debe asignar otro Código al Artículo porque ya Existe un Artículo con ese Código de Barras !!!", "EdCampo1"},
        {"N1", "X1", "Debe asignar otro Código de Barras porque ya Existe un Artículo con ese Código de Artículo !!!", "DBCodBarras"},
        {"N1", "B1", "Debe asignar otro Código de Barras porque ya Existe un Artículo con ese Código de Barras !!!", "DBCodBarras"},
        {"EB", "", "Debe asignar otro Código al Artículo porque ya Existe en el Detalle de Código de Barras de Artículos !!!", "EdCampo1"},
        {"N2", "EB", "Debe asignar otro Código de Barras al Artículo porque ya Existe el Detalle de Código de Barras de Artículos !!!",
         "DBCodBarras"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        dialogs().clear();
        forma.focos.clear();
        nuevo(QLatin1String(c.codigo), QLatin1String(c.barra));
        EXPECT_THROW(ds().post(), db::Abort);
        EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.mensaje)));
        EXPECT_EQ(forma.focos.value(0), QLatin1String(c.foco));
        EXPECT_EQ(ds().state(), db::DataSetState::Insert);
        ds().cancel();
    }
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM MATERIAL")), 2);

    // Editing a stored item without changing its code is accepted: its own row does not count.
    ds().close();
    ds().setCommandText(TDatosF::ConsultaArticulo(QStringLiteral(" AND M.MATID = 50")));
    ds().setParam(QStringLiteral("SUCID"), 1);
    ds().open();
    forma.cajas[QStringLiteral("EdCampo1")] = QStringLiteral("X1");
    ds().edit();
    EXPECT_FALSE(TDatosFAuxInv::ValidarCodigoArticulo(ds())) << (dialogs().messages().empty() ? QString() : dialogs().messages().back().text).toStdString();
    ds().cancel();
}

TEST_F(ReglasArticulo, RefusalsNameTheirBoxAndPage)
{
    const struct {
        const char* caja;
        const char* texto;
        const char* mensaje;
        const char* pagina;
    } casos[] = {
        {"EdGrupo", "", "Debe asignar el Grupo del Artículo", ""},
        {"EdGrupo", "09.09.09", "El Grupo de Artículo  No. 09.09.09 no existe", ""},
        {"EdGrupo", "01.", "El Grupo de Artículo debe ser un Auxiliar", ""},
        {"EdIva", "77", "El Tipo de Iva No. 77 no existe", ""},
        {"EdDptoArt", "   ", "Debe asignar el Departamento del Artículo ", ""},
        {"edmarca", "", "Debe asignar Marca del Artículo ", ""},
        {"edFechaAct", "31/02/2024", "Fecha de Actualización no válida", ""},
        {"EdExisMinima", "12A", "Existencia mínima no válida", "Pagina3"},
        {"EdPrecio3", "1.2.3", "Precio del artículo no válido", "Pagina4"},
        {"EdDivisor2", "x", "Divisor del artículo no válido", "Pagina4"},
        {"Edcostounit", "abc", "Costo unitario no válido!", "Pagina4"},
        {"EdMedida", "ZZ", "Medida de Artículo  No. ZZ no existe", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensaje);
        dialogs().clear();
        forma.focos.clear();
        forma.paginasMostradas.clear();
        llenar();
        forma.cajas[QLatin1String(c.caja)] = QString::fromUtf8(c.texto);
        nuevo(QStringLiteral("R1"));
        EXPECT_THROW(ds().post(), db::Abort);
        EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.mensaje)));
        EXPECT_EQ(forma.focos.value(0), QLatin1String(c.caja));
        EXPECT_EQ(forma.paginasMostradas.value(0), QLatin1String(c.pagina));
        ds().cancel();
    }
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM MATERIAL WHERE CODIGO = \"R1\"")), 0);

    // IPUU needs a weight.
    llenar();
    forma.marcados.insert(QStringLiteral("chkIPUU"));
    nuevo(QStringLiteral("R2"));
    EXPECT_THROW(ds().post(), db::Abort);
    EXPECT_TRUE(dialogs().shown(Kind::Warning, QStringLiteral("Debe asignar un Valor al Peso Del Artículo")));
    ds().cancel();
}

TEST_F(ReglasArticulo, AnEditWritesTheBranchRowAndOneAuditLinePerChangedValue)
{
    nuevo(QStringLiteral("E1"));
    EXPECT_THROW(ds().post(), db::Abort);
    const QString matid = ds().field(QStringLiteral("MATID")).asString();
    // The form shows the item: boxes as its refresh fills them.
    for (int i = 1; i <= 5; ++i) {
        forma.cajas[QStringLiteral("EdPrecio%1").arg(i)] = QStringLiteral("0.00");
        forma.cajas[QStringLiteral("EdPrecioM%1").arg(i)] = QStringLiteral("0.00");
    }
    forma.cajas[QStringLiteral("EdPrecio1")] = QStringLiteral("1,000.50");
    forma.cajas[QStringLiteral("EdPrecioM1")] = QStringLiteral("900.00");
    forma.cajas[QStringLiteral("EdExisMinima")] = QStringLiteral("5.00");
    forma.cajas[QStringLiteral("EdExisMaxima")] = QStringLiteral("0.00");

    ds().edit();
    DatosF().ArticuloAnterior.Codigo = QStringLiteral("E1");
    DatosF().ArticuloAnterior.Nombre = QStringLiteral("GASEOSA E1");
    EXPECT_EQ(DatosF().ArticuloAnterior.Precio[0], QStringLiteral("1000.50"));
    EXPECT_EQ(DatosF().ArticuloAnterior.ExistMin, QStringLiteral("5.00"));
    ds().post();  // nothing changed
    EXPECT_EQ(auditorias(QStringLiteral("Cambia")), 0);

    ds().edit();
    forma.cajas[QStringLiteral("EdPrecio2")] = QStringLiteral("1,200");
    forma.cajas[QStringLiteral("EdExisMinima")] = QStringLiteral("8");
    forma.marcados.insert(QStringLiteral("CkInactivo"));
    forma.cajas[QStringLiteral("EdDescuento1")] = QStringLiteral("10");
    ds().field(QStringLiteral("FACTOR")).setValue(1.4);  // still 1 as a whole number
    ds().post();
    EXPECT_EQ(auditorias(QStringLiteral("Cambia Precio2  del Articulo: E1 de 0.00 a 1200")), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Cambia Existencia Minima del Articulo: E1 de 5.00 a 8")), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Cambia Estado del Artículo: E1 de activo a inactivo")), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Cambia descuento1 del Artículo: E1 de 0 a 10")), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Cambia factor")), 0);
    EXPECT_EQ(auditorias(QStringLiteral("Cambia Precio1")), 0);
    EXPECT_EQ(auditorias(QStringLiteral("Editar Artículo No. E1")), 2);
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM MATERIALSUC WHERE MATID = :P0 AND SUCID = 1 AND PRECIO2 = 1200 "
                                   "AND INACTIVO = \"S\" AND EXISTMIN = 8"),
                    {matid}),
              1);
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM MATERIALSUC WHERE MATID = :P0 AND SUCID = 2 AND PRECIO2 = 0"), {matid}), 1);

    // A branch without the item's row gets it on the next save.
    DatosC().BDActual.execute(QStringLiteral("DELETE FROM MATERIALSUC WHERE MATID = ? AND SUCID = 1"), {matid.toInt()});
    ds().edit();
    ds().post();
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM MATERIALSUC WHERE MATID = :P0 AND SUCID = 1 AND EXISTENC = 0 "
                                   "AND INACTIVO IS NULL AND PRECIO2 = 1200"),
                    {matid}),
              1);
}

TEST_F(ReglasArticulo, LocksOfItemsWithMovementAndTheSystemItem)
{
    setSetting(QStringLiteral("GPRECIOSLOTE"), QStringLiteral("S"));
    nuevo(QStringLiteral("M1"));
    forma.combos[QStringLiteral("cmbtiposerial")] = 2;  // "Ninguno"
    EXPECT_THROW(ds().post(), db::Abort);
    const int matid = ds().field(QStringLiteral("MATID")).asInteger();
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO KARDEX (KARDEXID, SUCID, CODCOMP, CODPREFIJO, NUMERO) VALUES (80, 1, \"FV\", \"01\", \"1\")"));
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO DEKARDEX (KARDEXID, MATID) VALUES (80, ?)"), {matid});
    EXPECT_FALSE(TDatosFAuxInv::ArticuloConMovimientoAsentado(QString::number(matid)));

    ds().edit();
    forma.combos[QStringLiteral("cmbtiposerial")] = 1;  // "Lote"
    EXPECT_THROW(ds().post(), db::Abort);
    EXPECT_TRUE(dialogs().shown(Kind::Warning, QStringLiteral("Artículo con Movimiento.\nNo puede cambiar el Tipo Serial.")));
    ds().cancel();

    // Deleting an item that a document line holds names the table; the system item is never deleted.
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Artículo"));
    EXPECT_THROW(ds().remove(), db::Abort);
    EXPECT_TRUE(dialogs().shown(Kind::Warning, QStringLiteral("Articulo tiene movimiento en la tabla DEKARDEX. No se puede Eliminar!!!")));
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM MATERIAL WHERE MATID = :P0"), {matid}), 1);
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM MATERIALSUC WHERE MATID = :P0"), {matid}), 3);

    DatosC().BDActual.execute(QStringLiteral("DELETE FROM DEKARDEX WHERE KARDEXID = 80"));
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Artículo"));
    EXPECT_THROW(ds().remove(), db::Abort);
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM MATERIAL WHERE MATID = :P0"), {matid}), 0);
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM SALMATERIAL WHERE MATID = :P0"), {matid}), 0);
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Artículo No. M1")), 1);

    ds().close();
    ds().setCommandText(TDatosF::ConsultaArticulo(QStringLiteral(" AND M.MATID = 1")));
    ds().open();
    EXPECT_THROW(ds().remove(), db::Abort);
    EXPECT_TRUE(dialogs().shown(Kind::Information, QStringLiteral("Registro de Sistema. No se puede Borrar")));
    dialogs().verifyAllAnswered();
}

TEST_F(ReglasArticulo, AnExtraBarcodeMustBeNewAcrossBarcodesAndItemCodes)
{
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO MATERIAL (MATID, CODIGO, CODBARRA, DESCRIP, GRUPMATID) VALUES (50, \"X1\", \"B1\", \"X\", 2)"));
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO DEMATBARRA (DEMATBARRAID, MATID, CODBARRA) VALUES (90, 50, \"EB\")"));
    db::DataSet barras(&DatosC().BDActual);
    barras.setCommandText(QStringLiteral("SELECT DEMATBARRAID, MATID, CODBARRA FROM DEMATBARRA"));
    barras.open();
    const struct {
        const char* barra;
        const char* mensaje;
    } casos[] = {{"EB", "Debe asignar otro Código de Barras porque ya Existe un Detalle con ese Código de Barras !!!"},
                 {"X1", "Debe asignar otro Código de Barras porque ya Existe un Artículo con ese Código de Artículo !!!"},
                 {"B1", "Debe asignar otro Código de Barras porque ya Existe un Artículo con ese Código de Barras !!!"},
                 {"NUEVO", ""}};
    for (const auto& c : casos) {
        dialogs().clear();
        barras.append();
        barras.field(QStringLiteral("CODBARRA")).setValue(QLatin1String(c.barra));
        EXPECT_EQ(TDatosFAuxInv::ValidarCodBarraDetalle(barras), *c.mensaje != 0) << c.barra;
        if (*c.mensaje)
            EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.mensaje))) << c.barra;
        barras.cancel();
    }
    // Its own row does not count once stored.
    ASSERT_TRUE(barras.locate(QStringLiteral("DEMATBARRAID"), 90));
    barras.edit();
    EXPECT_FALSE(TDatosFAuxInv::ValidarCodBarraDetalle(barras));
    barras.cancel();
}

TEST(ReglasArticuloPuntos, DottedGroupCodes)
{
    const struct {
        const char* entrada;
        const char* salida;
    } casos[] = {{"01.02.03", "01.02.03"}, {"01 02 03", "01.02.03"}, {"01", "01."}, {"01.02", "01.02."}, {"01.02.  ", "01.02."}, {"", ""}};
    for (const auto& c : casos)
        EXPECT_EQ(TDatosFAuxInv::FormatearCodigoPuntos(QLatin1String(c.entrada)), QLatin1String(c.salida)) << c.entrada;
}
