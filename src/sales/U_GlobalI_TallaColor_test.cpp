#include "sales/PruebaVentas.h"
#include "sales/U_GlobalI_TallaColor.h"

using dialogs::Kind;

namespace {

class TallaColorBarras : public PruebaVentas {
protected:
    void SetUp() override
    {
        PruebaVentas::SetUp();
        exec(QStringLiteral("INSERT INTO TALLA (TALLAID, CODTALLA, DESTALLA) VALUES (1, 'M ', 'MEDIANA')"));
        exec(QStringLiteral("INSERT INTO TALLA (TALLAID, CODTALLA, DESTALLA) VALUES (2, 'XL', 'EXTRA')"));
        exec(QStringLiteral("INSERT INTO COLOR (COLORID, CODCOLOR, DESCOLOR) VALUES (3, 'AZ', 'AZUL')"));
        camisa = articulo(QStringLiteral("CAM1"), QStringLiteral("T"));
        otro = articulo(QStringLiteral("PAN1"), QStringLiteral("T"));
    }
    QList<QStringList> barras(int matid)
    {
        return filas(QStringLiteral("SELECT CODBARRA, TALLAID, COLORID FROM DEMATBARRA WHERE MATID = ? ORDER BY CODBARRA"),
                     {matid});
    }
    int camisa = 0, otro = 0;
};

TEST_F(TallaColorBarras, RowsAreKeptMadeOrRefusedWithTheirMessage)
{
    exec(QStringLiteral("INSERT INTO DEMATBARRA (MATID, CODBARRA, TALLAID, COLORID) VALUES (?, 'TOMADO', 2, 3)"), {otro});
    const QString id = QString::number(camisa);
    const struct {
        const char* codigo;
        const char* barra;
        bool ok;
        const char* mensaje;
    } casos[] = {
        {"", "", false, "El Artículo no tiene asociado Talla/Color"},
        {"SSAZ", "", false, "El Código de Talla SS No Existe"},
        {"M RO", "", false, "El Código de Color RO No Existe"},
        {"M AZ", "", true, ""},          // made from the item code
        {"M AZ", "OTRA", true, ""},      // that size and colour already has its row: kept
        {"XLAZ", "TOMADO", false,
         "El Código de Barras TOMADO ya Existe. Está asociado a otra Talla y Color. O el Código del Artículo sobrepasa el limite "},
        {"XLAZ", "770XL", true, ""},
    };
    for (const auto& c : casos) {
        dialogs().clear();
        EXPECT_EQ(globali::CrearCodBarraTallaColor(QString::fromUtf8(c.codigo), QString::fromUtf8(c.barra), id), c.ok)
            << c.codigo << " " << c.barra;
        if (*c.mensaje) {
            ASSERT_EQ(dialogs().messages().size(), 1u) << c.codigo;
            EXPECT_EQ(dialogs().messages().back().kind, Kind::Warning);
            EXPECT_EQ(dialogs().messages().back().text, QString::fromUtf8(c.mensaje));
        } else {
            EXPECT_TRUE(dialogs().messages().empty()) << c.codigo;
        }
    }
    EXPECT_EQ(barras(camisa), (QList<QStringList>{{QStringLiteral("770XL"), QStringLiteral("2"), QStringLiteral("3")},
                                                  {QStringLiteral("CAM1M AZ"), QStringLiteral("1"), QStringLiteral("3")}}));
}

TEST_F(TallaColorBarras, ALineDeletionDropsTheLastUseOfItsBarcodeOnly)
{
    const QString id = QString::number(camisa);
    ASSERT_TRUE(globali::CrearCodBarraTallaColor(QStringLiteral("M AZ"), QString(), id));
    ASSERT_TRUE(globali::CrearCodBarraTallaColor(QStringLiteral("XLAZ"), QString(), id));
    const int b = bodega(QStringLiteral("B1"));
    const int doc = documento(QStringLiteral("FV"), QStringLiteral("1"), QDate(2026, 3, 1), false);
    const int l1 = linea(doc, camisa, b, 1);
    const int l2 = linea(doc, camisa, b, 1);
    const int l3 = linea(doc, camisa, b, 1);
    exec(QStringLiteral("UPDATE DEKARDEX SET TALLACOLOR = 'M AZ' WHERE DEKARDEXID IN (?, ?)"), {l1, l2});
    exec(QStringLiteral("UPDATE DEKARDEX SET TALLACOLOR = 'XLAZ' WHERE DEKARDEXID = ?"), {l3});

    // without size/colour batches nothing is dropped
    globali::BorrarCodBarraTallaColor(QString::number(l3), id);
    EXPECT_EQ(barras(camisa).size(), 2);

    setSetting(QStringLiteral("GLOTETALLACOLOR"), QStringLiteral("S"));
    globali::BorrarCodBarraTallaColor(QString::number(l1), id);  // another line still carries "M AZ"
    globali::BorrarCodBarraTallaColor(QString::number(l3), id);  // the last line of "XLAZ"
    EXPECT_EQ(barras(camisa), (QList<QStringList>{{QStringLiteral("CAM1M AZ"), QStringLiteral("1"), QStringLiteral("3")}}));
}

} // namespace
