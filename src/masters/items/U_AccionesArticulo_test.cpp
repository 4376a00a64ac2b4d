#include "masters/items/U_AccionesArticulo.h"

#include "masters/Masters.h"
#include "sales/U_DatosF.h"
#include "sales/U_GlobalF.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/ServicesFixture.h"

#include <gtest/gtest.h>

using dialogs::Kind;
using testsupport::auditorias;
using testsupport::valor;

namespace {

class AccionesArticulo : public ServicesFixture {
protected:
    void SetUp() override
    {
        masters::registrar();
        ServicesFixture::SetUp();
        connectCompany();
        loginAs(QStringLiteral("ADMIN"));
        GlobalC().SucursalActual = 1;
        GlobalC().AnoFiscal = 2026;
        bodega = testsupport::insertar(QStringLiteral("BODEGA"), QStringLiteral("BODID"),
                                       {QStringLiteral("CODIGO"), QStringLiteral("SUCID")}, {QStringLiteral("B1"), 1})
                     .toInt();
        matid = testsupport::insertar(QStringLiteral("MATERIAL"), QStringLiteral("MATID"),
                                      {QStringLiteral("CODIGO"), QStringLiteral("DESCRIP"), QStringLiteral("GRUPMATID"),
                                       QStringLiteral("FACTOR"), QStringLiteral("TIPSERIAL")},
                                      {QStringLiteral("CAJA"), QStringLiteral("CAJA DE JUGOS"), 3, 1, QStringLiteral("N")})
                    .toInt();
        DatosC().BDActual.execute(QStringLiteral("INSERT INTO MATERIALSUC (MATID, SUCID, EXISTENC) VALUES (?, 1, 99)"), {matid});
        db::DataSet& ds = DatosF().TMaterial;
        ds.close();
        ds.clearParams();
        ds.setCommandText(TDatosF::ConsultaArticulo(QStringLiteral(" AND M.MATID = :MATID")));
        ds.setParam(QStringLiteral("SUCID"), 1);
        ds.setParam(QStringLiteral("MATID"), matid);
        ds.open();
    }
    void TearDown() override
    {
        DatosF().TMaterial.close();
        ServicesFixture::TearDown();
    }
    // One posted line of the item in the warehouse; returns the line id.
    int movimiento(const char* codcomp, int numero, const QDate& fecha, const char* unidad, double lista, double cantidad,
                   double costo)
    {
        const QDateTime f(fecha, QTime(0, 0));
        const int k = testsupport::insertar(QStringLiteral("KARDEX"), QStringLiteral("KARDEXID"),
                                            {QStringLiteral("SUCID"), QStringLiteral("CODCOMP"), QStringLiteral("CODPREFIJO"),
                                             QStringLiteral("NUMERO"), QStringLiteral("FECHA"), QStringLiteral("FECASENTAD"),
                                             QStringLiteral("PERIODO")},
                                            {1, QLatin1String(codcomp), QStringLiteral("01"), QString::number(numero), f, f,
                                             fecha.toString(QStringLiteral("MM"))})
                          .toInt();
        return testsupport::insertar(QStringLiteral("DEKARDEX"), QStringLiteral("DEKARDEXID"),
                                     {QStringLiteral("KARDEXID"), QStringLiteral("MATID"), QStringLiteral("BODID"),
                                      QStringLiteral("TIPUND"), QStringLiteral("CANLISTA"), QStringLiteral("CANMAT"),
                                      QStringLiteral("PARCOSTO"), QStringLiteral("PRIORIDAD")},
                                     {k, matid, bodega, QLatin1String(unidad), lista, cantidad, costo, 1})
            .toInt();
    }
    QString existencia() { return valor(QStringLiteral("SELECT EXISTENC FROM MATERIALSUC WHERE MATID = :P0 AND SUCID = 1"), {matid}).toString(); }
    int bodega = 0, matid = 0;
};

TEST_F(AccionesArticulo, RecalculatingTheItemRebuildsItsStockAndIsAudited)
{
    movimiento("NI", 1, QDate(2026, 1, 5), "D", 10, 10, 1000);
    masters::RecalcularArticulo(DatosF().TMaterial);
    EXPECT_EQ(existencia(), QStringLiteral("10"));
    EXPECT_EQ(auditorias(QStringLiteral("Recalcular Inventario Articulo CAJA")), 1);
    ASSERT_FALSE(dialogs().messages().empty());
    EXPECT_EQ(dialogs().messages().back().text, QStringLiteral("Proceso Realizado con Exito"));
    EXPECT_FALSE(GlobalF().RecalcularDesdeInicio);

    // without the right nothing runs
    GlobalC().UsuarioAdministrador = false;
    GlobalC().UsuarioId = QStringLiteral("999");
    DatosC().BDActual.execute(QStringLiteral("UPDATE MATERIALSUC SET EXISTENC = 5 WHERE MATID = ?"), {matid});
    dialogs().clear();
    masters::RecalcularArticulo(DatosF().TMaterial);
    EXPECT_EQ(existencia(), QStringLiteral("5"));
    ASSERT_EQ(dialogs().messages().size(), 1u);
    EXPECT_TRUE(dialogs().messages().back().text.endsWith(QStringLiteral("No Válida para el Usuario")));
}

TEST_F(AccionesArticulo, TheWholesaleFactorChangesQuantitiesOrNothingAtAll)
{
    movimiento("NI", 1, QDate(2026, 1, 5), "D", 30, 30, 3000);
    const int venta = movimiento("FV", 1, QDate(2026, 2, 5), "M", 2, 2, 200);
    auto cantidad = [&] { return valor(QStringLiteral("SELECT CANMAT FROM DEKARDEX WHERE DEKARDEXID = :P0"), {venta}).toString(); };
    auto factor = [&] { return valor(QStringLiteral("SELECT FACTOR FROM MATERIAL WHERE MATID = :P0"), {matid}).toString(); };

    // not a number: nothing changes
    dialogs().answerConfirm(true, QStringLiteral("Cambiar el Factor"));
    dialogs().answerInput(QStringLiteral("doce"), QStringLiteral("Nuevo Factor"));
    masters::CambiarFactorUnidadMayor(DatosF().TMaterial);
    EXPECT_EQ(dialogs().messages().back().text, QStringLiteral("Valor de Factor no Valido"));
    EXPECT_EQ(factor(), QStringLiteral("1"));

    dialogs().clear();
    dialogs().answerConfirm(true);
    dialogs().answerInput(QStringLiteral("12"));
    masters::CambiarFactorUnidadMayor(DatosF().TMaterial);
    EXPECT_EQ(factor(), QStringLiteral("12"));
    EXPECT_EQ(cantidad(), QStringLiteral("24"));
    EXPECT_EQ(existencia(), QStringLiteral("6"));
    EXPECT_EQ(dialogs().messages().back().text, QStringLiteral("Cambio de Factor Realizado con Exito"));
    EXPECT_EQ(auditorias(QStringLiteral("Cambiar Factor Articulo CAJA de 1 a 12")), 1);

    // a recalculation that leaves warnings (an average cost under a cent) undoes the change
    DatosC().BDActual.execute(QStringLiteral("UPDATE DEKARDEX SET PARCOSTO = 0.03 WHERE MATID = ? AND TIPUND = 'D'"), {matid});
    DatosF().TMaterial.refresh();
    dialogs().clear();
    dialogs().answerConfirm(true);
    dialogs().answerInput(QStringLiteral("1"));
    masters::CambiarFactorUnidadMayor(DatosF().TMaterial);
    EXPECT_EQ(factor(), QStringLiteral("12"));
    EXPECT_EQ(cantidad(), QStringLiteral("24"));
    EXPECT_EQ(dialogs().messages().back().text,
              QStringLiteral("No se pudo Cambiar el Factor de la Unidad Mayor \nya que produciria Saldos Negativos en "
                             "Existencias o en Costos"));
    EXPECT_EQ(auditorias(QStringLiteral("Cambiar Factor Articulo CAJA de 12 a 1")), 1);
}

} // namespace
