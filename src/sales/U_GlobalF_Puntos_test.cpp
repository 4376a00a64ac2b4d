#include "sales/PruebaVentas.h"

#include "dialogs/Warnings.h"

using dialogs::Kind;

namespace {

class Puntos : public PruebaVentas {
protected:
    void SetUp() override
    {
        PruebaVentas::SetUp();
        b1 = bodega(QStringLiteral("B1"));
    }
    int b1 = 0;
};

TEST_F(Puntos, SalesBasePerProductLineAndPriceType)
{
    const int linea1 = testsupport::insertar(QStringLiteral("LINEAMAT"), QStringLiteral("LINEAMATID"), {QStringLiteral("CODIGO")},
                                             {QStringLiteral("L1")}).toInt();
    const int a = articulo(QStringLiteral("A"));
    const int b = articulo(QStringLiteral("B"));
    exec(QStringLiteral("UPDATE MATERIAL SET LINEAMATID = ?"), {linea1});
    // list prices out of order: sorted they are 100, 200, 300, 400, 500
    for (int m : {a, b})
        exec(QStringLiteral("INSERT INTO MATERIALSUC (MATID, SUCID, PRECIO1, PRECIO2, PRECIO3, PRECIO4, PRECIO5, PRECIOM1) "
                            "VALUES (?, 1, 300, 100, 500, 200, 400, 50)"),
             {m});
    const int fv = documento(QStringLiteral("FV"), QStringLiteral("1"), QDate(2026, 3, 1));
    const auto lineaPrecio = [&](int m, double precio, double cantidad, const char* tipund) {
        const int l = linea(fv, m, b1, cantidad);
        exec(QStringLiteral("UPDATE DEKARDEX SET PRECIOLISTA = ?, PRECIOBASE = ?, CANLISTA = ?, TIPUND = ? WHERE DEKARDEXID = ?"),
             {precio, precio, cantidad, QLatin1String(tipund), l});
    };
    lineaPrecio(a, 250, 2, "D");  // between 2 and 3: type 2
    lineaPrecio(b, 220, 1, "D");  // also type 2: added to the same row
    lineaPrecio(a, 900, 1, "D");  // above all: type 5
    lineaPrecio(a, 10, 1, "D");   // below all: type 1
    lineaPrecio(b, 60, 1, "M");   // wholesale prices: 0,0,0,0,50 -> type 5
    ASSERT_TRUE(f().GenerarBasesLinea(QString::number(fv), false));
    ASSERT_TRUE(f().GenerarBasesLinea(QString::number(fv), true));  // again: rebuilt, not added
    EXPECT_EQ(filas(QStringLiteral("SELECT CODLINEA, TIPOPRECIO, VRBASEL FROM KARDEXLINEA WHERE KARDEXID = ? ORDER BY TIPOPRECIO"), {fv}),
              (QList<QStringList>{{QStringLiteral("L1"), QStringLiteral("1"), QStringLiteral("10")},
                                  {QStringLiteral("L1"), QStringLiteral("2"), QStringLiteral("720")},
                                  {QStringLiteral("L1"), QStringLiteral("5"), QStringLiteral("960")}}));
}

TEST_F(Puntos, LoyaltyPointsOfPostedInvoices)
{
    const int a = articulo(QStringLiteral("A"));
    exec(QStringLiteral("INSERT INTO MATERIALSUC (MATID, SUCID, POS_FACPTO) VALUES (?, 1, 0.01)"), {a});
    exec(QStringLiteral("UPDATE TERCEROS SET TARJETAPUNTOS = 'T-77' WHERE TERID = 1"));
    setSetting(QStringLiteral("GFACTGLOPUN"), QStringLiteral("2"));
    setSetting(QStringLiteral("GBASEPUNTOS"), QStringLiteral("1000"));
    const auto factura = [&](const QString& numero, double parcial, double total, int cliente) {
        const int k = documento(QStringLiteral("FV"), numero, QDate(2026, 3, 5));
        exec(QStringLiteral("UPDATE KARDEX SET TOTAL = ?, CLIENTE = ?, PUNXVEN = 99 WHERE KARDEXID = ?"), {total, cliente, k});
        const int l = linea(k, a, b1, 1);
        exec(QStringLiteral("UPDATE DEKARDEX SET PARCVTA = ? WHERE DEKARDEXID = ?"), {parcial, l});
        return k;
    };
    const int normal = factura(QStringLiteral("1"), 1225, 1225, 1);   // 1225 x 0.01 x 2 = 24.5 -> 24
    const int enBase = factura(QStringLiteral("2"), 1000, 1000, 1);    // not above the minimum: left as it was
    const int sinTarjeta = factura(QStringLiteral("3"), 5000, 5000, 2);
    f().RecalcularPuntos(QString::number(normal));
    EXPECT_EQ(uno(QStringLiteral("SELECT PUNXVEN FROM KARDEX WHERE KARDEXID = ?"), {normal}).toInt(), 24);
    setSetting(QStringLiteral("GSOLOGANAPUN"), QStringLiteral("S"));
    f().RecalcularPuntos(QString(), QStringLiteral("03/01/2026"), QStringLiteral("03/31/2026"));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Information, QStringLiteral("Proceso de recalculo finalizado")));
    EXPECT_EQ(uno(QStringLiteral("SELECT PUNXVEN FROM KARDEX WHERE KARDEXID = ?"), {normal}).toInt(), 24);
    EXPECT_EQ(uno(QStringLiteral("SELECT PUNXVEN FROM KARDEX WHERE KARDEXID = ?"), {enBase}).toInt(), 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT PUNXVEN FROM KARDEX WHERE KARDEXID = ?"), {sinTarjeta}).toInt(), 0);
}

TEST_F(Puntos, ThirdPartyFromWhatWasScannedOrTyped)
{
    exec(QStringLiteral("UPDATE TERCEROS SET TARJETAPUNTOS = 'T-77' WHERE TERID = 1"));
    EXPECT_EQ(f().LeerDocumentoTercero(QStringLiteral("00")), QStringLiteral("00"));
    EXPECT_EQ(f().LeerDocumentoTercero(QStringLiteral("T-77")), QStringLiteral("00"));
    EXPECT_EQ(f().LeerDocumentoTercero(QStringLiteral("nadie")), QString());
    EXPECT_EQ(f().LeerDocumentoTercero(QString()), QString());
    setSetting(QStringLiteral("GLEERDOCTER"), QStringLiteral("S"));
    EXPECT_EQ(f().LeerDocumentoTercero(QStringLiteral("0001234567PEREZ GOMEZ JUAN")), QStringLiteral("1234567"));
}

TEST_F(Puntos, InactiveItemsAndAllowedWarehouses)
{
    const int a = articulo(QStringLiteral("A"));
    const int b = articulo(QStringLiteral("B"));
    exec(QStringLiteral("INSERT INTO MATERIALSUC (MATID, SUCID, INACTIVO) VALUES (?, 1, 'S')"), {a});
    exec(QStringLiteral("INSERT INTO MATERIALSUC (MATID, SUCID, INACTIVO) VALUES (?, 1, 'N')"), {b});
    const int fv = documento(QStringLiteral("FV"), QStringLiteral("1"), QDate(2026, 3, 1), false);
    linea(fv, b, b1, 1);
    EXPECT_FALSE(f().ValidarArticulosInactivos(QString::number(fv)));
    linea(fv, a, b1, 1);
    EXPECT_TRUE(f().ValidarArticulosInactivos(QString::number(fv)));
    EXPECT_EQ(dialogs::warnings().lines(), (QStringList{QStringLiteral("INCONSISTENCIA AL ASENTAR"), QStringLiteral("Articulo A Inactivo")}));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Articulos Inactivos")));

    setSetting(QStringLiteral("GBODEGASPER1"), QStringLiteral("B1,B10"));
    EXPECT_TRUE(f().BodegaPermitida(QStringLiteral("B10")));
    EXPECT_FALSE(f().BodegaPermitida(QStringLiteral("B")));  // a prefix of an allowed code is not allowed
    GlobalC().ModuloActivo = QStringLiteral("INVENTARIO");
    setSetting(QStringLiteral("GBODPERINVADMIN"), QStringLiteral("B7"));
    EXPECT_FALSE(f().BodegaPermitida(QStringLiteral("B1")));
    EXPECT_TRUE(f().BodegaPermitida(QStringLiteral("B7")));
    GlobalC().ModuloActivo = QStringLiteral("FACTURACION");
    setSetting(QStringLiteral("GBODEGASPER1"), QString());
    EXPECT_TRUE(f().BodegaPermitida(QStringLiteral("B9")));
}

} // namespace
