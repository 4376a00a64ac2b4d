#include "sales/U_BusquedaArticulos.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/ServicesFixture.h"

#include "db/DataSet.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using sales::CampoBusqueda;
using sales::OpcionesBusqueda;
using testsupport::valor;

class BusquedaArticulos : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        connectCompany();
        GlobalC().SucursalActual = 1;
        ds_ = std::make_unique<db::DataSet>(&DatosC().BDActual);
        db::Database& bd = DatosC().BDActual;
        bd.execute(QStringLiteral("INSERT INTO GRUPMAT (GRUPMATID, CODIGO, DESCRIP) VALUES (60, \"02.01.01\", \"BEBIDAS GASEOSAS\")"));
        // code, name, group, brand, reference, barcode, factor, type, stock, wholesale price, location, inactive, branch row
        articulo(61, "COCA", "COLA NEGRA", 60, 1, "R1", "770A", 2, "PT", 5, 900, "est-1", "", true);
        articulo(62, "CORONA", "CERVEZA CORONA", 60, 1, "R2", "", 1, "PP", 0, 0, "", "", true);
        articulo(63, "AGUA", "AGUA MANANTIAL", 3, 1, "", "", 1, "PT", 0, 0, "", "S", true);
        articulo(64, "SERV", "SERVICIO TECNICO", 2, 1, "", "", 1, "PT", 0, 0, "", "", true);
        articulo(65, "SINMARCA", "SIN MARCA", 60, 0, "", "", 1, "PT", 9, 0, "", "", true);
        articulo(66, "SINSUC", "SIN SUCURSAL", 60, 1, "", "", 1, "PT", 9, 0, "", "", false);
        bd.execute(QStringLiteral("INSERT INTO DEMATBARRA (MATID, CODBARRA) VALUES (62, \"XB99\")"));
        bd.execute(QStringLiteral("INSERT INTO SALMATERIAL (MATID, BODID, SUCID, EXISTENC) VALUES (61, 1, 1, 3)"));
    }
    void articulo(int matid, const char* codigo, const char* nombre, int grupo, int marca, const char* ref, const char* barra,
                  double factor, const char* tipo, double existencia, double mayor, const char* ubicacion, const char* inactivo,
                  bool sucursal)
    {
        db::Database& bd = DatosC().BDActual;
        bd.execute(QStringLiteral("INSERT INTO MATERIAL (MATID, CODIGO, DESCRIP, GRUPMATID, MARCAARTID, REFERENCIA, CODBARRA, FACTOR, TIPMAT) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {matid, QLatin1String(codigo), QLatin1String(nombre), grupo, marca ? QVariant(marca) : QVariant(),
                    QLatin1String(ref), QLatin1String(barra), factor, QLatin1String(tipo)});
        if (sucursal)
            bd.execute(QStringLiteral("INSERT INTO MATERIALSUC (MATID, SUCID, EXISTENC, PRECIO1, PRECIOM1, DESCUENTO1, UBICACION, INACTIVO) "
                                      "VALUES (?, 1, ?, 1000, ?, 10, ?, ?)"),
                       {matid, existencia, mayor, QLatin1String(ubicacion), *inactivo ? QVariant(QLatin1String(inactivo)) : QVariant()});
    }
    QStringList codigos(const OpcionesBusqueda& o, CampoBusqueda campo, const QString& texto)
    {
        const sales::ConsultaLista c = sales::ConsultaBusqueda(o, campo, texto);
        ds_->close();
        ds_->clearParams();
        ds_->setCommandText(c.sql);
        for (const auto& p : c.params)
            ds_->setParam(p.first, p.second);
        ds_->open();
        QStringList r;
        for (ds_->first(); !ds_->eof(); ds_->next())
            r << ds_->field(QStringLiteral("CODIGO")).asString();
        return r;
    }
    OpcionesBusqueda base() const
    {
        OpcionesBusqueda o;
        o.sucid = 1;
        return o;
    }
    void TearDown() override
    {
        ds_.reset();
        ServicesFixture::TearDown();
    }
    std::unique_ptr<db::DataSet> ds_;
};

TEST_F(BusquedaArticulos, FieldAndTextFindTheItemsOfTheBranchWithABrand)
{
    const struct {
        CampoBusqueda campo;
        const char* texto;
        QStringList esperados;
    } casos[] = {
        {CampoBusqueda::Codigo, "*", {"00", "AGUA", "COCA", "CORONA", "SERV"}},
        {CampoBusqueda::Codigo, "CO", {"COCA", "CORONA"}},
        {CampoBusqueda::Codigo, "C%NA", {"CORONA"}},
        {CampoBusqueda::Codigo, "%", {"00", "AGUA", "COCA", "CORONA", "SERV"}},
        {CampoBusqueda::Codigo, "770", {"COCA"}},
        {CampoBusqueda::Codigo, "XB9", {"CORONA"}},
        {CampoBusqueda::Codigo, "SIN", {}},
        {CampoBusqueda::Codigo, "' OR 1=1 --", {}},
        {CampoBusqueda::Codigo, "\"); DELETE FROM MATERIAL; --", {}},
        {CampoBusqueda::Nombre, "AGUAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
                                "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
                                "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", {}},
        {CampoBusqueda::Nombre, "*", {"AGUA MANANTIAL", "ARTICULO DEL SISTEMA", "CERVEZA CORONA", "COLA NEGRA", "SERVICIO TECNICO"}},
        {CampoBusqueda::Nombre, "COLA", {"COCA"}},
        {CampoBusqueda::GrupoArticulo, "BEB:CE", {"CORONA"}},
        {CampoBusqueda::GrupoArticulo, "BEB", {"CERVEZA CORONA", "COLA NEGRA"}},
        {CampoBusqueda::Referencia, "R", {"COCA", "CORONA"}},
        {CampoBusqueda::Marca, "GEN", {"00", "AGUA", "COCA", "CORONA", "SERV"}},
        {CampoBusqueda::Ubicacion, "EST", {"COCA"}},
    };
    for (const auto& c : casos) {
        QStringList r = codigos(base(), c.campo, QLatin1String(c.texto));
        // Name orders are compared by name.
        if (c.campo == CampoBusqueda::Nombre && QLatin1String(c.texto) == QLatin1String("*")) {
            r.clear();
            for (ds_->first(); !ds_->eof(); ds_->next())
                r << ds_->field(QStringLiteral("DESCRIP")).asString();
        }
        if (c.campo == CampoBusqueda::GrupoArticulo && QLatin1String(c.texto) == QLatin1String("BEB")) {
            r.clear();
            for (ds_->first(); !ds_->eof(); ds_->next())
                r << ds_->field(QStringLiteral("DESCRIP")).asString();
        }
        if (c.campo == CampoBusqueda::Marca || c.campo == CampoBusqueda::Referencia)
            r.sort();
        EXPECT_EQ(r, c.esperados) << c.texto;
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM MATERIAL")).toInt(), 7);
}

TEST_F(BusquedaArticulos, StockActiveFinishedAndWholesaleRules)
{
    OpcionesBusqueda o = base();
    o.soloConExistencia = true;  // branch stock, or a service group
    EXPECT_EQ(codigos(o, CampoBusqueda::Codigo, QStringLiteral("*")), (QStringList{"00", "COCA", "SERV"}));
    o.existenciaBodegaPred = true;
    o.bodegas = {1};
    EXPECT_EQ(codigos(o, CampoBusqueda::Codigo, QStringLiteral("*")), QStringList{"COCA"});
    EXPECT_DOUBLE_EQ(ds_->field(QStringLiteral("existenc")).asFloat(), 3.0);  // the warehouse's stock

    o = base();
    o.soloActivos = true;
    o.soloTerminados = true;
    EXPECT_EQ(codigos(o, CampoBusqueda::Codigo, QStringLiteral("*")), (QStringList{"00", "COCA", "SERV"}));

    o = base();
    o.precioConDcto = true;
    codigos(o, CampoBusqueda::Codigo, QStringLiteral("COCA"));
    EXPECT_DOUBLE_EQ(ds_->field(QStringLiteral("precio1")).asFloat(), 900.0);  // 1000 less 10%
    o = base();
    o.unidadMayor = true;
    codigos(o, CampoBusqueda::Codigo, QStringLiteral("COCA"));
    EXPECT_DOUBLE_EQ(ds_->field(QStringLiteral("precio1")).asFloat(), 900.0);  // the wholesale price
    EXPECT_DOUBLE_EQ(ds_->field(QStringLiteral("existenc")).asFloat(), 2.5);   // 5 units in wholesale units of 2
}

TEST_F(BusquedaArticulos, SessionDecidesTheStockFilterByModuleCallerAndUser)
{
    loginAs(QStringLiteral("ADMIN"));
    setSetting(QStringLiteral("GARTCONEXIST"), QStringLiteral("S"));
    GlobalC().ModuloActivo = QStringLiteral("FACTURACION");
    EXPECT_TRUE(OpcionesBusqueda::DeSesion(QStringLiteral("F")).soloConExistencia);
    EXPECT_TRUE(OpcionesBusqueda::DeSesion(QStringLiteral("FV")).soloConExistencia);
    EXPECT_FALSE(OpcionesBusqueda::DeSesion(QString()).soloConExistencia);
    GlobalC().ModuloActivo = QStringLiteral("INVENTARIO");
    EXPECT_FALSE(OpcionesBusqueda::DeSesion(QStringLiteral("F")).soloConExistencia);
    GlobalC().ModuloActivo = QStringLiteral("FACTURACION");
    setSetting(QStringLiteral("GVERTODOSART") + GlobalC().NombreUsuario, QStringLiteral("S"));
    EXPECT_FALSE(OpcionesBusqueda::DeSesion(QStringLiteral("F")).soloConExistencia);
}

TEST_F(BusquedaArticulos, ACombosStockIsItsPricedComponentsWhenSubstitutionIsOn)
{
    db::Database& bd = DatosC().BDActual;
    bd.execute(QStringLiteral("INSERT INTO BODEGA (BODID, CODIGO, NOMBRE, SUCID) VALUES (72, 'B2', 'B2', 1)"));
    bd.execute(QStringLiteral("INSERT INTO BODEGA (BODID, CODIGO, NOMBRE, SUCID) VALUES (73, 'B3', 'B3', 1)"));
    bd.execute(QStringLiteral("INSERT INTO SALMATERIAL (MATID, BODID, SUCID, EXISTENC) VALUES (61, 72, 1, 5)"));
    bd.execute(QStringLiteral("INSERT INTO SALMATERIAL (MATID, BODID, SUCID, EXISTENC) VALUES (61, 73, 1, -4)"));
    bd.execute(QStringLiteral("UPDATE MATERIAL SET FACTOR = 2 WHERE MATID = 64"));
    // the combo SERV: a component without price share first, then COCA priced 1
    bd.execute(QStringLiteral("INSERT INTO COMBOMAT (MATID, MATIDHIJO, CANTIDAD, PRECIOC) VALUES (64, 62, 1, 0)"));
    bd.execute(QStringLiteral("INSERT INTO COMBOMAT (MATID, MATIDHIJO, CANTIDAD, PRECIOC) VALUES (64, 61, 1, 1)"));
    auto existencias = [this](const OpcionesBusqueda& o) {
        codigos(o, CampoBusqueda::Codigo, QStringLiteral("*"));
        QStringList r;
        for (ds_->first(); !ds_->eof(); ds_->next())
            r << ds_->field(QStringLiteral("CODIGO")).asString() + QLatin1Char('=') +
                     QString::number(ds_->field(QStringLiteral("existenc")).asFloat());
        return r.filter(QRegularExpression(QStringLiteral("^(COCA|SERV)=")));
    };
    OpcionesBusqueda o = base();
    EXPECT_EQ(existencias(o), (QStringList{QStringLiteral("COCA=5"), QStringLiteral("SERV=0")}));
    o.reemplazoCombos = true;
    // positive stock of the component in the branch, in units of the combo's factor 2
    EXPECT_EQ(existencias(o), (QStringList{QStringLiteral("COCA=5"), QStringLiteral("SERV=4")}));
    o.bodegas = {72};
    EXPECT_EQ(existencias(o), (QStringList{QStringLiteral("COCA=5"), QStringLiteral("SERV=2.5")}));
    // the statement that reopens one item substitutes alike
    ds_->close();
    ds_->clearParams();
    ds_->setCommandText(sales::ConsultaArticulo(o, QStringLiteral(" AND M.MATID = 64")));
    ds_->setParam(QStringLiteral("SUCID"), 1);
    ds_->open();
    EXPECT_DOUBLE_EQ(ds_->field(QStringLiteral("existenc")).asFloat(), 4.0);
}
