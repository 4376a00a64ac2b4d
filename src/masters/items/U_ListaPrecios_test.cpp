#include "masters/items/U_ListaPrecios.h"

#include "masters/Masters.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/FormaPrueba.h"
#include "support/QtPrint.h"
#include "support/ServicesFixture.h"

#include "db/Error.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using dialogs::Kind;
using testsupport::auditorias;
using testsupport::valor;

namespace {

class ListaPreciosDatos : public ServicesFixture {
protected:
    void SetUp() override
    {
        masters::registrar();
        ServicesFixture::SetUp();
        connectCompany();
        loginAs(QStringLiteral("ADMIN"));
        GlobalC().SucursalActual = 1;
        GlobalC().ModuloActivo = QStringLiteral("FACTURACION");
        for (const char* c : {"A1", "B2"})
            testsupport::insertar(QStringLiteral("MATERIAL"), QStringLiteral("MATID"),
                                  {QStringLiteral("CODIGO"), QStringLiteral("DESCRIP")},
                                  {QLatin1String(c), QStringLiteral("ARTICULO ") + QLatin1String(c)});
    }
    void TearDown() override
    {
        masters::DatosListaPre().TDListaPre.close();
        masters::DatosListaPre().TListaPre.close();
        ServicesFixture::TearDown();
    }
    static void grabar(db::DataSet& ds)
    {
        try {
            ds.post();
        } catch (const db::Abort&) {
        }
    }
    // A new list of the active module through the dataset.
    QString nuevaLista(const QString& codigo, const QString& descripcion)
    {
        masters::TDatosListaPre& d = masters::DatosListaPre();
        d.AbrirListas();
        d.TListaPre.append();
        d.TListaPre.field(QStringLiteral("CODIGO")).setValue(codigo);
        d.TListaPre.field(QStringLiteral("DESCRIPCION")).setValue(descripcion);
        grabar(d.TListaPre);
        return d.TListaPre.field(QStringLiteral("LISTAPRECIOID")).asString();
    }
    void nuevaLinea(const QString& codigo, double precio, double precioM)
    {
        db::DataSet& ds = masters::DatosListaPre().TDListaPre;
        forma.cajas[QStringLiteral("EdArticulo")] = codigo;
        ds.append();
        ds.field(QStringLiteral("PRECIO")).setValue(precio);
        ds.field(QStringLiteral("PRECIOM")).setValue(precioM);
        grabar(ds);
        if (ds.state() != db::DataSetState::Browse)
            ds.cancel();
    }
    QString ultimoMensaje() { return dialogs().messages().empty() ? QString() : dialogs().messages().back().text; }
    testsupport::FormaPrueba forma{QStringLiteral("TListaPre")};
};

TEST_F(ListaPreciosDatos, ListsAndTheirLinesAreWrittenWithTheirAudit)
{
    EXPECT_EQ(masters::TDatosListaPre::SiguienteCodigo(), QStringLiteral("001"));
    const QString id = nuevaLista(QStringLiteral("001"), QStringLiteral("MAYORISTAS"));
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(valor(QStringLiteral("SELECT MODULO FROM LISTAPRECIO WHERE LISTAPRECIOID = :P0"), {id.toInt()}).toString(),
              QStringLiteral("F"));
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Lista de Precios  No. 001")), 1);
    EXPECT_EQ(masters::TDatosListaPre::SiguienteCodigo(), QStringLiteral("002"));

    nuevaLinea(QString(), 1, 1);
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("Debe asignar un Articulo"));
    nuevaLinea(QStringLiteral("A1"), 1500.5, 14000);
    db::DataSet& lineas = masters::DatosListaPre().TDListaPre;
    EXPECT_EQ(lineas.recordCount(), 1);
    EXPECT_EQ(lineas.field(QStringLiteral("NCODIGO")).asString(), QStringLiteral("A1"));
    EXPECT_EQ(lineas.field(QStringLiteral("NOMBRE")).asString(), QStringLiteral("ARTICULO A1"));
    EXPECT_EQ(lineas.field(QStringLiteral("PRECIO")).asFloat(), 1500.5);
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Articulos Lista Precio No. 001")), 1);
    // a code of no item is kept without an item
    nuevaLinea(QStringLiteral("ZZ"), 1, 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DELISTAPRECIO WHERE MATID IS NULL")).toInt(), 1);

    lineas.first();
    lineas.edit();
    lineas.field(QStringLiteral("PRECIOM")).setValue(15000);
    forma.cajas[QStringLiteral("EdArticulo")] = QStringLiteral("A1");
    grabar(lineas);
    EXPECT_EQ(auditorias(QStringLiteral("Edita Detalle Lista No. ") + id), 1);

    // a list with lines cannot go; its line can
    db::DataSet& listas = masters::DatosListaPre().TListaPre;
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Lista de Precios"));
    try {
        listas.remove();
    } catch (const db::Abort&) {
    }
    EXPECT_EQ(dialogs().texts(Kind::Warning).back(), QStringLiteral("Lista de Precio No se puede Eliminar!!!"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM LISTAPRECIO")).toInt(), 1);
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Articulo"));
    lineas.first();
    lineas.remove();
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Articulo de la Lista de Precios No. ") + id), 1);
}

TEST_F(ListaPreciosDatos, InventoryAndInvoicingListsAreKeptApart)
{
    GlobalC().ModuloActivo = QStringLiteral("INVENTARIO");
    nuevaLista(QStringLiteral("001"), QStringLiteral("INVENTARIO"));
    GlobalC().ModuloActivo = QStringLiteral("CARTERA");
    nuevaLista(QStringLiteral("002"), QStringLiteral("CARTERA"));
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO LISTAPRECIO (CODIGO, DESCRIPCION) VALUES ('003', 'VIEJA')"));
    masters::TDatosListaPre& d = masters::DatosListaPre();
    d.AbrirListas();
    EXPECT_EQ(d.TListaPre.recordCount(), 2);  // CARTERA's list is an invoicing one, so is the one without module
    GlobalC().ModuloActivo = QStringLiteral("INVENTARIO");
    d.AbrirListas();
    ASSERT_EQ(d.TListaPre.recordCount(), 1);
    EXPECT_EQ(d.TListaPre.field(QStringLiteral("CODIGO")).asString(), QStringLiteral("001"));
}

TEST_F(ListaPreciosDatos, ACopyTakesEveryLineOrNothing)
{
    const QString id = nuevaLista(QStringLiteral("001"), QStringLiteral("BASE"));
    nuevaLinea(QStringLiteral("A1"), 10, 100);
    nuevaLinea(QStringLiteral("B2"), 20, 200);
    EXPECT_TRUE(masters::CopiarListaPrecio(id, QStringLiteral("001"), QStringLiteral("X")).isEmpty());
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("Lista de Precio ya Existe"));
    EXPECT_TRUE(masters::CopiarListaPrecio(id, QStringLiteral("002"), QStringLiteral(" ")).isEmpty());
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("Debe Digitar Descripción de la Lista de Precio"));
    const QString copia = masters::CopiarListaPrecio(id, QStringLiteral("002"), QStringLiteral("COPIA"));
    ASSERT_FALSE(copia.isEmpty());
    EXPECT_EQ(valor(QStringLiteral("SELECT SUM(PRECIO + PRECIOM) FROM DELISTAPRECIO WHERE LISTAPRECIOID = :P0"), {copia.toInt()})
                  .toInt(),
              330);
    EXPECT_TRUE(valor(QStringLiteral("SELECT MODULO FROM LISTAPRECIO WHERE LISTAPRECIOID = :P0"), {copia.toInt()}).isNull());

    // a line refused halfway leaves no list behind
    DatosC().BDActual.execute(QStringLiteral("CREATE EXCEPTION E_PRUEBA_LISTA 'linea rechazada'"));
    DatosC().BDActual.execute(QStringLiteral(
        "CREATE TRIGGER T_PRUEBA_LISTA FOR DELISTAPRECIO BEFORE INSERT AS BEGIN EXCEPTION E_PRUEBA_LISTA; END"));
    EXPECT_TRUE(masters::CopiarListaPrecio(id, QStringLiteral("003"), QStringLiteral("OTRA")).isEmpty());
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM LISTAPRECIO")).toInt(), 2);
}

TEST_F(ListaPreciosDatos, ImportWritesGoodLinesAndReportsTheOthers)
{
    const QString id = nuevaLista(QStringLiteral("001"), QStringLiteral("IMPORTADA"));
    QTemporaryDir dir;
    const QString ruta = dir.path() + QStringLiteral("/precios.txt");
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(" A1 , 1 500.25,1800\nB2,abc,10\nNOEXISTE,1,2\nsin comas\nB2,7.5,\n");
    f.close();
    // the decimal point is "." whatever the locale
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Colombia));
    EXPECT_EQ(masters::ImportarPreciosLista(id, ruta), 1);
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(valor(QStringLiteral("SELECT PRECIO FROM DELISTAPRECIO D JOIN MATERIAL M ON M.MATID = D.MATID WHERE M.CODIGO = 'A1'"))
                  .toDouble(),
              1500.25);
    EXPECT_EQ(dialogs().texts(Kind::Warning).back(), QStringLiteral("Se Produjeron Advertencias o Inconsistencias al Importar Datos"));
    QString texto;
    for (const auto& m : dialogs().messages())
        if (m.kind == Kind::WarningsFile) {
            QFile w(m.text);
            w.open(QIODevice::ReadOnly);
            texto = QString::fromUtf8(w.readAll());
        }
    EXPECT_TRUE(texto.contains(QStringLiteral("Advertencia al insertar el Articulo B2  Los campos")));
    EXPECT_TRUE(texto.contains(QStringLiteral("El Articulo NOEXISTE  no Esta Creado!!!.")));
    EXPECT_TRUE(texto.contains(QStringLiteral("El Articulo   no Esta Creado!!!.")));
    ASSERT_EQ(dialogs().progresses().size(), 1u);

    dialogs().clear();
    masters::ImportarPreciosLista(id, dir.path() + QStringLiteral("/falta.txt"));
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("No Existe el Archivo ") + dir.path() +
                                   QStringLiteral("/falta.txt, no se puede Importar"));
}

} // namespace
