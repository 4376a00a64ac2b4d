#include "sales/PruebaVentas.h"

#include "services/U_GlobalC.h"

namespace {

class FuncionesScriptVentas : public PruebaVentas {
protected:
    // Runs a stored event script with that body.
    bool correr(const QString& cuerpo)
    {
        exec(QStringLiteral("DELETE FROM SCRIPTS WHERE NOMSCRIPT = 'VENTAS_PRUEBA'"));
        exec(QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT, CONCEPTO, CONSCRIPT) VALUES ('VENTAS_PRUEBA', 'prueba', ?)"),
             {QStringLiteral("begin\n") + cuerpo + QStringLiteral("\nend.")});
        return GlobalC().EjecutarEvento(QStringLiteral("VENTAS_PRUEBA"));
    }
};

// The document functions reach the sales services from a stored script.
TEST_F(FuncionesScriptVentas, RecalculaDocumentosYExpandeCombos)
{
    const int b1 = bodega(QStringLiteral("B1"));
    const int combo = articulo(QStringLiteral("CB"), QStringLiteral("N"), grupo(QStringLiteral("00.CB")));
    const int hijo = articulo(QStringLiteral("H"));
    for (int m : {combo, hijo})
        exec(QStringLiteral("INSERT INTO MATERIALSUC (MATID, SUCID, COSTO) VALUES (?, 1, 2)"), {m});
    exec(QStringLiteral("INSERT INTO COMBOMAT (MATID, MATIDHIJO, CANTIDAD, PRECIOC) VALUES (?, ?, 3, 10)"), {combo, hijo});
    const int fv = documento(QStringLiteral("FV"), QStringLiteral("1"), QDate(2026, 3, 1), false);
    const int l = linea(fv, combo, b1, 2);
    const int otra = linea(fv, hijo, b1, 1);
    exec(QStringLiteral("UPDATE DEKARDEX SET CANLISTA = 1, PRECIOLISTA = 100, DESCUENTO = 10, PORCIVA = 0, PRECIOEXCENTO = NULL "
                        "WHERE DEKARDEXID = ?"),
         {otra});

    ASSERT_TRUE(correr(QStringLiteral("KVR_GE_ActDkdxCombo('%1', '%2');\nKVR_GE_CalValores('%3');\nKVR_GE_RefTrasla('');")
                           .arg(combo)
                           .arg(l)
                           .arg(fv)));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM DEKDXCOMBO WHERE DEKARDEXID = ? AND MATID = ?"), {l, hijo}).toInt(), 1);
    EXPECT_DOUBLE_EQ(uno(QStringLiteral("SELECT PRECIOBASE FROM DEKARDEX WHERE DEKARDEXID = ?"), {otra}).toDouble(), 90);
}

} // namespace
