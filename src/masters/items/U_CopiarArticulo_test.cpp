#include "masters/items/U_CopiarArticulo.h"

#include "masters/Masters.h"
#include "sales/U_DatosF.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/FormaPrueba.h"
#include "support/QtPrint.h"
#include "support/ServicesFixture.h"

#include "db/Error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

using dialogs::Kind;
using testsupport::auditorias;
using testsupport::valor;

namespace {

class CodBarrasArticulo : public ServicesFixture {
protected:
    void SetUp() override
    {
        masters::registrar();
        ServicesFixture::SetUp();
        connectCompany();
        loginAs(QStringLiteral("ADMIN"));
        GlobalC().SucursalActual = 1;
        matid = articulo("CAMISA", "CAMISA LINO", "7701");
        otro = articulo("PANTALON", "PANTALON", "7702");
        DatosC().BDActual.execute(
            QStringLiteral("INSERT INTO MATERIALSUC (MATID, SUCID, EXISTENC, COSTO, PRECIO1, PRECIOM1, OBSERV) "
                           "VALUES (?, 1, 9, 500, 1000, 900, 'NOTA')"),
            {matid});
        abrir(matid);
    }
    void TearDown() override
    {
        DatosF().TDeMatBarra.close();
        DatosF().TDeMatProv.close();
        DatosF().TMaterial.close();
        ServicesFixture::TearDown();
    }
    static int articulo(const char* codigo, const char* descrip, const char* barra)
    {
        return testsupport::insertar(QStringLiteral("MATERIAL"), QStringLiteral("MATID"),
                                     {QStringLiteral("CODIGO"), QStringLiteral("DESCRIP"), QStringLiteral("CODBARRA"),
                                      QStringLiteral("GRUPMATID"), QStringLiteral("FACTOR"), QStringLiteral("UNIDAD"),
                                      QStringLiteral("TIPOIVAID")},
                                     {QLatin1String(codigo), QLatin1String(descrip), QLatin1String(barra), 2, 6,
                                      QStringLiteral("UND"), 1})
            .toInt();
    }
    void abrir(int id)
    {
        TDatosF& f = DatosF();
        f.TMaterial.close();
        f.TMaterial.clearParams();
        f.TMaterial.setCommandText(TDatosF::ConsultaArticulo(QStringLiteral(" AND M.MATID = :MATID")));
        f.TMaterial.setParam(QStringLiteral("SUCID"), 1);
        f.TMaterial.setParam(QStringLiteral("MATID"), id);
        f.TMaterial.open();
        if (!f.TDeMatBarra.isActive())
            f.TDeMatBarra.open();
        if (!f.TDeMatProv.isActive())
            f.TDeMatProv.open();
    }
    // Posts the current barcode row; false when a rule refused it.
    bool grabar(db::DataSet& ds)
    {
        try {
            ds.post();
            return true;
        } catch (const db::Abort&) {
            return ds.state() == db::DataSetState::Browse;
        }
    }
    bool nuevaBarra(const QString& barra)
    {
        db::DataSet& ds = DatosF().TDeMatBarra;
        ds.append();
        ds.field(QStringLiteral("CODBARRA")).setValue(barra);
        const int antes = filas("DEMATBARRA");
        grabar(ds);
        if (ds.state() != db::DataSetState::Browse)
            ds.cancel();
        return filas("DEMATBARRA") > antes;
    }
    static int filas(const char* tabla)
    {
        return valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabla))).toInt();
    }
    QString ultimoMensaje() { return dialogs().messages().empty() ? QString() : dialogs().messages().back().text; }
    QString archivoAdvertencias()
    {
        for (auto it = dialogs().messages().rbegin(); it != dialogs().messages().rend(); ++it)
            if (it->kind == Kind::WarningsFile) {
                QFile f(it->text);
                if (f.open(QIODevice::ReadOnly | QIODevice::Text))
                    return QString::fromUtf8(f.readAll());
            }
        return QString();
    }
    int matid = 0, otro = 0;
    testsupport::FormaPrueba barras{QStringLiteral("TDeMatBarra")};
    testsupport::FormaPrueba proveedores{QStringLiteral("TDeMatProv")};
};

TEST_F(CodBarrasArticulo, ABarcodeIsUniqueAcrossTheItemMaster)
{
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO DEMATBARRA (MATID, CODBARRA) VALUES (?, 'X-OTRO')"), {otro});
    DatosF().TDeMatBarra.refresh();
    const struct {
        const char* barra;
        const char* mensaje;  // "" accepted
    } casos[] = {
        {"", "Debe asignar un Código de Barras al Artículo"},
        {"X-OTRO", "Debe asignar otro Código de Barras porque ya Existe un Detalle con ese Código de Barras !!!"},
        {"PANTALON", "Debe asignar otro Código de Barras porque ya Existe un Artículo con ese Código de Artículo !!!"},
        {"7701", "Debe asignar otro Código de Barras porque ya Existe un Artículo con ese Código de Barras !!!"},
        {"CAMISA", "Debe asignar otro Código de Barras porque ya Existe un Artículo con ese Código de Artículo !!!"},
        {"NUEVA-1", ""},
    };
    for (const auto& c : casos) {
        dialogs().clear();
        const bool aceptado = nuevaBarra(QLatin1String(c.barra));
        EXPECT_EQ(aceptado, *c.mensaje == 0) << c.barra;
        if (*c.mensaje)
            EXPECT_EQ(ultimoMensaje(), QString::fromUtf8(c.mensaje)) << c.barra;
    }
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Cód. de Barras NUEVA-1 de Artículo CAMISA")), 1);
    // the new row carries the item and is the dataset's current row
    db::DataSet& ds = DatosF().TDeMatBarra;
    EXPECT_EQ(ds.field(QStringLiteral("CODBARRA")).asString(), QStringLiteral("NUEVA-1"));
    EXPECT_EQ(ds.field(QStringLiteral("MATID")).asInteger(), matid);

    // saved unchanged, the row does not collide with itself
    dialogs().clear();
    ds.edit();
    EXPECT_TRUE(grabar(ds));
    EXPECT_EQ(auditorias(QStringLiteral("Editar Cód. de Barras NUEVA-1 de Artículo CAMISA")), 1);

    // deletion asks first
    dialogs().answerConfirm(false, QStringLiteral("Eliminar Código de Barras"));
    try {
        ds.remove();
    } catch (const db::Abort&) {
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DEMATBARRA WHERE MATID = :P0"), {matid}).toInt(), 1);
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Código de Barras"));
    ds.remove();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DEMATBARRA WHERE MATID = :P0"), {matid}).toInt(), 0);
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Cód. de Barras NUEVA-1 de Artículo CAMISA")), 1);
}

TEST_F(CodBarrasArticulo, SizeAndColourBarcodesAreProtectedOnceTheyHaveMovements)
{
    setSetting(QStringLiteral("GLOTETALLACOLOR"), QStringLiteral("S"));
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO TALLA (CODTALLA, DESTALLA) VALUES ('S', 'PEQUEÑA')"));
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO COLOR (CODCOLOR, DESCOLOR) VALUES ('01', 'ROJO')"));
    barras.cajas[QStringLiteral("Edtalla")] = QStringLiteral("S");
    barras.cajas[QStringLiteral("Edcolor")] = QStringLiteral("09");
    EXPECT_FALSE(nuevaBarra(QStringLiteral("B-S01")));
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("Color No Existe"));
    barras.cajas[QStringLiteral("Edcolor")] = QStringLiteral("01");
    EXPECT_TRUE(nuevaBarra(QStringLiteral("B-S01")));
    db::DataSet& ds = DatosF().TDeMatBarra;
    EXPECT_EQ(ds.field(QStringLiteral("descolor")).asString(), QStringLiteral("ROJO"));
    // one barcode per size and colour of an item
    EXPECT_FALSE(nuevaBarra(QStringLiteral("B-S01-BIS")));
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("Para el artículo ya existe un Código de Barras con la misma Talla y Color"));

    // a stock serial of that size and colour: no deletion for anyone, edits only with "092"
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO SERIAL (MATID, NROSERIAL) VALUES (?, 'S01')"), {matid});
    ds.last();
    try {
        ds.remove();
    } catch (const db::Abort&) {
    }
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("Articulo tiene movimiento. No se puede Eliminar!!!"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DEMATBARRA WHERE MATID = :P0"), {matid}).toInt(), 1);
    ds.edit();
    EXPECT_TRUE(barras.actualizaciones.contains(QStringLiteral("BloquearTallaColor")));
    ds.cancel();
    GlobalC().UsuarioAdministrador = false;
    GlobalC().UsuarioId = QStringLiteral("999");
    dialogs().clear();
    try {
        ds.edit();
    } catch (const db::Abort&) {
    }
    EXPECT_EQ(ds.state(), db::DataSetState::Browse);
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("Articulo tiene movimiento. No se puede Editar!!!"));
}

TEST_F(CodBarrasArticulo, SupplierCodesNeedAKnownSupplierAndShowTheLastPurchase)
{
    const QString terid = testsupport::insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"),
                                                {QStringLiteral("NIT"), QStringLiteral("NOMBRE")},
                                                {QStringLiteral("900123"), QStringLiteral("TEXTILES SA")});
    db::DataSet& ds = DatosF().TDeMatProv;
    auto nuevo = [&](const QString& nit) {
        proveedores.cajas[QStringLiteral("EdNitTer")] = nit;
        ds.append();
        ds.field(QStringLiteral("CODBARRA")).setValue(QStringLiteral("PROV-77"));
        grabar(ds);
        if (ds.state() != db::DataSetState::Browse)
            ds.cancel();
    };
    nuevo(QString());
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("Debe asignar un Código de Proveedor"));
    nuevo(QStringLiteral("111' OR '1'='1"));
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("Proveedor NO EXISTE!!!"));
    EXPECT_EQ(filas("DEMATPROV"), 0);
    nuevo(QStringLiteral("900123"));
    nuevo(QStringLiteral("900123"));  // the same supplier twice is allowed
    EXPECT_EQ(filas("DEMATPROV"), 2);
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Cód. de Proveedor 900123 de Artículo CAMISA")), 2);
    // purchases keep the last purchase; the rows show it with the supplier's name
    DatosC().BDActual.execute(QStringLiteral("UPDATE DEMATPROV SET PRECULTPROV = 1500, CANULTPROV = 3 WHERE TERID = ?"),
                              {terid.toInt()});
    ds.refresh();
    EXPECT_EQ(ds.field(QStringLiteral("TERCERO")).asString(), QStringLiteral("TEXTILES SA"));
    EXPECT_EQ(ds.field(QStringLiteral("NIT")).asString(), QStringLiteral("900123"));
    EXPECT_EQ(ds.field(QStringLiteral("PRECULTPROV")).asFloat(), 1500);
    EXPECT_EQ(ds.field(QStringLiteral("CODBARRA")).asString(), QStringLiteral("PROV-77"));
}

TEST_F(CodBarrasArticulo, ACopyIsANewItemWithItsBranchRowsAndComboOrNothing)
{
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO COMBOMAT (MATID, MATIDHIJO, CANTIDAD, PRECIOC) VALUES (?, ?, 2, 1)"),
                              {matid, otro});
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO DEMATBARRA (MATID, CODBARRA) VALUES (?, 'NO-SE-COPIA')"), {matid});
    const QString id = masters::CopiarArticulo(QString::number(matid), QStringLiteral(" CAMISA2 "), QStringLiteral("CAMISA AZUL"));
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(valor(QStringLiteral("SELECT CODIGO || '|' || DESCRIP || '|' || CAST(FACTOR AS INTEGER) || '|' || CAST(FACTORGLB AS INTEGER) || '|' || "
                                   "COALESCE(CODBARRA, '-') FROM MATERIAL WHERE MATID = :P0"),
                    {id.toInt()})
                  .toString(),
              QStringLiteral("CAMISA2|CAMISA AZUL|6|1|-"));
    EXPECT_EQ(valor(QStringLiteral("SELECT CAST(EXISTENC AS INTEGER) || '|' || CAST(COSTO AS INTEGER) || '|' || CAST(PRECIO1 AS INTEGER) || '|' || "
                                   "CAST(PRECIOM1 AS INTEGER) || '|' || OBSERV "
                                   "FROM MATERIALSUC WHERE MATID = :P0 AND SUCID = 1"),
                    {id.toInt()})
                  .toString(),
              QStringLiteral("0|0|1000|900|NOTA"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM COMBOMAT WHERE MATID = :P0 AND MATIDHIJO = :P1"), {id.toInt(), otro}).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DEMATBARRA WHERE MATID = :P0"), {id.toInt()}).toInt(), 0);

    // a code already in use: a warning and nothing written
    const int items = filas("MATERIAL");
    EXPECT_TRUE(masters::CopiarArticulo(QString::number(matid), QStringLiteral("PANTALON"), QStringLiteral("X")).isEmpty());
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("Ya Existe un Articulo con este Código"));
    EXPECT_TRUE(masters::CopiarArticulo(QString::number(matid), QStringLiteral("  "), QStringLiteral("X")).isEmpty());
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("Debe Digitar Código del Nuevo Articulo"));
    EXPECT_EQ(filas("MATERIAL"), items);

    // a failure after the item row (a branch row refused) leaves no item behind
    DatosC().BDActual.execute(QStringLiteral(
        "CREATE EXCEPTION E_PRUEBA_SUC 'sucursal rechazada'"));
    DatosC().BDActual.execute(QStringLiteral(
        "CREATE TRIGGER T_PRUEBA_SUC FOR MATERIALSUC BEFORE INSERT AS BEGIN EXCEPTION E_PRUEBA_SUC; END"));
    EXPECT_TRUE(masters::CopiarArticulo(QString::number(matid), QStringLiteral("CAMISA3"), QStringLiteral("X")).isEmpty());
    EXPECT_EQ(dialogs().messages().back().kind, Kind::Error);
    EXPECT_EQ(filas("MATERIAL"), items);
}

TEST_F(CodBarrasArticulo, SizeColourVariantsAreCreatedOneByOneAndFailuresReported)
{
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO COLOR (CODCOLOR, DESCOLOR) VALUES ('01', 'ROJO')"));
    const int antes = filas("MATERIAL");
    EXPECT_EQ(masters::CrearTallasColores(QString::number(matid), QStringLiteral("S,M"), QStringLiteral("01,02")), 2);
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("Copia de Articulos realizada con Exito"));
    EXPECT_EQ(filas("MATERIAL"), antes + 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT M.DESCRIP || '|' || CAST(S.EXISTENC AS INTEGER) || '|' || CAST(S.COSTO AS INTEGER) || '|' || "
                                   "CAST(S.PRECIO1 AS INTEGER) FROM MATERIAL M "
                                   "JOIN MATERIALSUC S ON S.MATID = M.MATID WHERE M.CODIGO = 'CAMISA M 01'"))
                  .toString(),
              QStringLiteral("CAMISA LINO M ROJO|0|0|1000"));
    // the blank after a comma is kept; a combination already there is reported and the others go on
    EXPECT_EQ(masters::CrearTallasColores(QString::number(matid), QStringLiteral("S, L"), QStringLiteral("01")), 1);
    EXPECT_EQ(dialogs().texts(Kind::Warning).back(), QStringLiteral("Ocurrieron Advertencias al Copiar Articulos."));
    EXPECT_TRUE(archivoAdvertencias().contains(QStringLiteral("Articulo CAMISA S 01 ya existe!!!.")));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM MATERIAL WHERE CODIGO = 'CAMISA  L 01'")).toInt(), 1);
}

TEST_F(CodBarrasArticulo, ATechnicalSheetIsCopiedIntoItsFolderAndOnlyOurCopiesAreDeleted)
{
    QTemporaryDir dir;
    const QString carpeta = dir.path() + QStringLiteral("/fichas");
    setSetting(QStringLiteral("GRUTAFICHAS"), carpeta);
    auto archivo = [&](const QString& nombre) {
        QFile f(dir.path() + QLatin1Char('/') + nombre);
        f.open(QIODevice::WriteOnly);
        f.write("hoja");
        return f.fileName();
    };
    // a sheet typed by hand outside the folder is never deleted
    const QString fuera = archivo(QStringLiteral("Manual.Pdf"));
    DatosC().BDActual.execute(QStringLiteral("UPDATE MATERIAL SET RUTAFICHA = ? WHERE MATID = ?"), {fuera, matid});
    const QString nueva = masters::AsignarFichaTecnica(QString::number(matid), archivo(QStringLiteral("Ficha.Docx")));
    EXPECT_EQ(nueva, QDir::cleanPath(carpeta) + QStringLiteral("/FT%1.Docx").arg(matid));
    EXPECT_TRUE(QFile::exists(nueva));
    EXPECT_TRUE(QFile::exists(fuera));
    // our own earlier copy goes when another sheet is assigned
    DatosC().BDActual.execute(QStringLiteral("UPDATE MATERIAL SET RUTAFICHA = ? WHERE MATID = ?"), {nueva, matid});
    const QString otra = masters::AsignarFichaTecnica(QString::number(matid), archivo(QStringLiteral("hoja.txt")));
    EXPECT_TRUE(QFile::exists(otra));
    EXPECT_FALSE(QFile::exists(nueva));
    // a copy that fails is reported and gives no path
    dialogs().clear();
    EXPECT_TRUE(masters::AsignarFichaTecnica(QString::number(matid), dir.path() + QStringLiteral("/no-existe.pdf")).isEmpty());
    EXPECT_EQ(dialogs().texts(Kind::Warning).size(), 1);

    EXPECT_EQ(masters::TipoArchivoArticulo(QStringLiteral("/a/b.jpeg")), QStringLiteral("JPEG"));
    EXPECT_EQ(masters::TipoArchivoArticulo(QStringLiteral("/a/b.Docx")), QStringLiteral("DOCX"));
    EXPECT_EQ(masters::TipoArchivoArticulo(QStringLiteral("/a/b.exe")), QString());
}

} // namespace
