#include "sales/PruebaVentas.h"
#include "sales/U_GlobalI_Ventas.h"

using dialogs::Kind;

namespace {

class Articulos : public PruebaVentas {};

TEST_F(Articulos, BalanceRowsInEveryWarehouseUnlessThereAreTooMany)
{
    const int a = articulo(QStringLiteral("A"));
    const int b = articulo(QStringLiteral("B"));
    const int servicio = articulo(QStringLiteral("S"), QStringLiteral("N"), grupo(QStringLiteral("00.SV")));
    // with the system warehouse "00", ten in all
    for (int i = 1; i <= 9; ++i)
        bodega(QStringLiteral("B%1").arg(i));
    const int b1 = uno(QStringLiteral("SELECT BODID FROM BODEGA WHERE CODIGO = 'B1'")).toInt();
    exec(QStringLiteral("INSERT INTO SALMATERIAL (MATID, BODID, SUCID, EXISTENC) VALUES (?, ?, 1, 7)"), {a, b1});

    f().CrearArticulosBodegas(QString::number(a), QStringLiteral("1"));  // one item: the existing row is left alone
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM SALMATERIAL WHERE MATID = ?"), {a}).toInt(), 10);
    EXPECT_EQ(uno(QStringLiteral("SELECT EXISTENC FROM SALMATERIAL WHERE MATID = ? AND BODID = ?"), {a, b1}).toInt(), 7);
    f().CrearArticulosBodegas(QString(), QStringLiteral("1"));  // all items but services
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM SALMATERIAL WHERE MATID = ?"), {b}).toInt(), 10);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM SALMATERIAL WHERE MATID = ?"), {servicio}).toInt(), 0);

    bodega(QStringLiteral("B10"));
    const int c = articulo(QStringLiteral("C"));
    f().CrearArticulosBodegas(QString::number(c), QStringLiteral("1"));
    f().CrearArticulosBodegas(QString(), QStringLiteral("1"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM SALMATERIAL WHERE MATID = ?"), {c}).toInt(), 0);
}

TEST_F(Articulos, StockCostAndLastPriceForTheLineEntry)
{
    const int a = articulo(QStringLiteral("A"));
    const int b1 = bodega(QStringLiteral("B1"));
    exec(QStringLiteral("INSERT INTO MATERIALSUC (MATID, SUCID, COSTO, EXISTENC, PRECULTPROV) VALUES (?, 1, 10.5, 40, 9)"), {a});
    exec(QStringLiteral("INSERT INTO SALMATERIAL (MATID, BODID, SUCID, EXISTENC) VALUES (?, ?, 1, 15)"), {a, b1});
    exec(QStringLiteral("INSERT INTO DEMATPROV (MATID, TERID, PRECULTPROV) VALUES (?, 1, 8.25)"), {a});
    f().MostrarExistenciaCosto(QString::number(a), QString::number(b1), QStringLiteral("1"));
    EXPECT_EQ((QStringList{f().UltPrecioProv, f().CostoArticulo, f().ExistenciaSucursal, f().ExistenciaBodega}),
              (QStringList{QStringLiteral("8.25"), QStringLiteral("10.5"), QStringLiteral("40"), QStringLiteral("15")}));
    f().MostrarExistenciaCosto(QString::number(a), QString(), QStringLiteral("2"));  // another supplier: the branch's price
    EXPECT_EQ((QStringList{f().UltPrecioProv, f().ExistenciaBodega}), (QStringList{QStringLiteral("9"), QStringLiteral("0")}));
    f().MostrarExistenciaCosto(QString(), QString(), QString());
    EXPECT_EQ(f().CostoArticulo, QStringLiteral("0"));
}

TEST_F(Articulos, PricesOfANewItemGoToEveryOtherBranch)
{
    exec(QStringLiteral("INSERT INTO SUCURSAL (SUCID, CODSUC, NOMSUC) VALUES (2, '02', 'NORTE')"));
    exec(QStringLiteral("INSERT INTO SUCURSAL (SUCID, CODSUC, NOMSUC) VALUES (3, '03', 'SUR')"));
    const int a = articulo(QStringLiteral("A"));
    exec(QStringLiteral("INSERT INTO MATERIALSUC (MATID, SUCID, EXISTENC, PRECIO1, PRECIO5, PRECIOM2) VALUES (?, 1, 5, 1000, 900, 11000)"), {a});
    exec(QStringLiteral("INSERT INTO MATERIALSUC (MATID, SUCID, EXISTENC, PRECIO1) VALUES (?, 2, 3, 1200)"), {a});
    f().CopiarPreciosSucursales(QString::number(a));
    EXPECT_EQ(filas(QStringLiteral("SELECT SUCID, EXISTENC, PRECIO1, PRECIO5, PRECIOM2 FROM MATERIALSUC WHERE MATID = ? ORDER BY SUCID"), {a}),
              (QList<QStringList>{{QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("1000"), QStringLiteral("900"), QStringLiteral("11000")},
                                  {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1200"), QStringLiteral("0"), QStringLiteral("0")},
                                  {QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("1000"), QStringLiteral("900"), QStringLiteral("11000")}}));
}

TEST_F(Articulos, SupplierLastPurchaseAfterAReversal)
{
    const int a = articulo(QStringLiteral("A"));
    const int proveedor = testsupport::insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"),
                                                {QStringLiteral("NIT"), QStringLiteral("NITTRI"), QStringLiteral("NOMBRE")},
                                                {QStringLiteral("900"), QStringLiteral("900"), QStringLiteral("PROVEEDOR")})
                              .toInt();
    exec(QStringLiteral("INSERT INTO DEMATPROV (MATID, TERID, PRECULTPROV, CANULTPROV, FECULTPROV) VALUES (?, ?, 50, 5, ?)"),
         {a, proveedor, QDate(2026, 3, 1)});
    const auto compra = [&](const QString& numero, const QDate& fecha, double precio, bool asentada) {
        const int k = documento(QStringLiteral("FC"), numero, fecha, asentada);
        exec(QStringLiteral("UPDATE KARDEX SET CLIENTE = ? WHERE KARDEXID = ?"), {proveedor, k});
        const int l = linea(k, a, 0, 4);
        exec(QStringLiteral("UPDATE DEKARDEX SET PRECIOBASE = ? WHERE DEKARDEXID = ?"), {precio, l});
        return k;
    };
    compra(QStringLiteral("1"), QDate(2026, 1, 5), 40, true);
    compra(QStringLiteral("2"), QDate(2026, 2, 5), 45, false);
    const int revertida = compra(QStringLiteral("3"), QDate(2026, 3, 1), 50, false);
    globali::ActualizarUltimaCompraProveedor(QString::number(revertida), QString::number(a));
    EXPECT_EQ(filas(QStringLiteral("SELECT PRECULTPROV, CANULTPROV, FECULTPROV FROM DEMATPROV")).value(0).mid(0, 2),
              (QStringList{QStringLiteral("40"), QStringLiteral("4")}));
    exec(QStringLiteral("UPDATE KARDEX SET FECASENTAD = NULL WHERE CODCOMP = 'FC'"));
    globali::ActualizarUltimaCompraProveedor(QString::number(revertida), QString::number(a));
    EXPECT_EQ(filas(QStringLiteral("SELECT PRECULTPROV, CANULTPROV, FECULTPROV FROM DEMATPROV")).value(0),
              (QStringList{QStringLiteral("0"), QStringLiteral("0"), QString()}));
}

TEST_F(Articulos, SaleWithoutItsVoucherOrReceivableIsUndone)
{
    const auto factura = [&](const QString& numero, double credito) {
        const int k = documento(QStringLiteral("FV"), numero, QDate(2026, 3, 1));
        exec(QStringLiteral("UPDATE KARDEX SET FPCREDITO = ? WHERE KARDEXID = ?"), {credito, k});
        return k;
    };
    // nothing integrated: always consistent
    const int suelta = factura(QStringLiteral("1"), 100);
    EXPECT_TRUE(globali::VerificarAsientoVenta(QString::number(suelta), true));

    setSetting(QStringLiteral("GFACINTEGRAR"), QStringLiteral("S"));
    setSetting(QStringLiteral("GINTFACCAR"), QStringLiteral("S"));
    // "CNC" comes with every company.
    const QVariant cnc = uno(QStringLiteral("SELECT FORMAPAGOID FROM FORMAPAGO WHERE CODIGO = 'CNC'"));
    const auto voucher = [&](const QString& numero) {
        exec(QStringLiteral("INSERT INTO MOVI (SUCID, CODCOMP, CODPREFIJO, NUMERO) VALUES (1, 'FV', '01', ?)"), {numero});
    };
    // cash sale with its voucher
    const int contado = factura(QStringLiteral("2"), 0);
    voucher(QStringLiteral("2"));
    EXPECT_TRUE(globali::VerificarAsientoVenta(QString::number(contado), true));
    // credit paid wholly with credit notes needs no receivable
    const int notas = factura(QStringLiteral("3"), 300);
    voucher(QStringLiteral("3"));
    exec(QStringLiteral("INSERT INTO DEKARDEXFP (KARDEXID, FORMAPAGOID, VALOR) VALUES (?, ?, 300)"), {notas, cnc});
    EXPECT_TRUE(globali::VerificarAsientoVenta(QString::number(notas), true));
    // credit without its receivable: the voucher goes, the invoice is pending again
    const int sinCartera = factura(QStringLiteral("4"), 300);
    voucher(QStringLiteral("4"));
    EXPECT_FALSE(globali::VerificarAsientoVenta(QString::number(sinCartera), true));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("No se pudo asentar la Venta. Por favor intente más tarde.")));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM MOVI WHERE CODCOMP = 'FV' AND NUMERO = '4'")).toInt(), 0);
    EXPECT_TRUE(uno(QStringLiteral("SELECT FECASENTAD FROM KARDEX WHERE KARDEXID = ?"), {sinCartera}).toString().isEmpty());
    // during a reversal: consistent once both are gone, nothing touched otherwise
    EXPECT_TRUE(globali::VerificarAsientoVenta(QString::number(sinCartera), false));
    EXPECT_FALSE(globali::VerificarAsientoVenta(QString::number(contado), false));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM MOVI WHERE CODCOMP = 'FV' AND NUMERO = '2'")).toInt(), 1);
}

} // namespace
