#include "masters/ui/U_ConsolaArticulos.h"

#include "app/ui/U_Consola.h"
#include "app/ui/U_GlobalM.h"
#include "masters/Masters.h"
#include "masters/Servicios.h"
#include "masters/ui/MastersForms.h"
#include "sales/U_GlobalF.h"
#include "sales/ui/U_ConsolaVentas.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/ServicesFixture.h"

#include <gtest/gtest.h>

using dialogs::Kind;
using testsupport::valor;

namespace {

class ConsolaArticulos : public ServicesFixture {
protected:
    void SetUp() override
    {
        masters::registrar();
        ServicesFixture::SetUp();
        connectCompany();
        GlobalC().SucursalActual = 1;
        masters::registrarFormas();
        sales::registrarComandosConsola();
    }
};

TEST_F(ConsolaArticulos, CodigosDeBarraDeTallasYColores)
{
    db::Database& bd = DatosC().BDActual;
    bd.execute(QStringLiteral("INSERT INTO TALLA (TALLAID, CODTALLA) VALUES (71, 'S1')"));
    bd.execute(QStringLiteral("INSERT INTO COLOR (COLORID, CODCOLOR) VALUES (81, 'RJ')"));
    bd.execute(QStringLiteral("INSERT INTO TALLA (TALLAID, CODTALLA) VALUES (72, '12')"));
    bd.execute(QStringLiteral("INSERT INTO COLOR (COLORID, CODCOLOR) VALUES (82, '34')"));
    bd.execute(QStringLiteral("INSERT INTO MATERIAL (MATID, CODIGO, TIPSERIAL) VALUES (301, 'CAM', 'T')"));
    bd.execute(QStringLiteral("INSERT INTO MATERIAL (MATID, CODIGO, TIPSERIAL) VALUES (302, '77001234', 'T')"));
    bd.execute(QStringLiteral("INSERT INTO MATERIAL (MATID, CODIGO, TIPSERIAL) VALUES (303, 'SIN', 'N')"));
    bd.execute(QStringLiteral("INSERT INTO KARDEX (KARDEXID, SUCID, CODCOMP, CODPREFIJO, NUMERO) VALUES (3001, 1, 'FV', '01', '1')"));
    const char* lineas[][2] = {{"301", "S1RJ"}, {"301", "S1RJ"}, {"301", "S1XX"}, {"302", "1234"}, {"303", "S1RJ"}};
    for (const auto& l : lineas)
        bd.execute(QStringLiteral("INSERT INTO DEKARDEX (KARDEXID, MATID, TALLACOLOR) VALUES (3001, ?, ?)"),
                   {QString::fromLatin1(l[0]).toInt(), QLatin1String(l[1])});

    TGlobalC::ValorCargado ean;
    ean.texto = QStringLiteral("S");
    ean.bandera = true;
    GlobalC().FijarCargado(TGlobalC::Tenedor::Facturacion, QStringLiteral("GGENCODEAN13"), ean);
    ASSERT_TRUE(app::EjecutarComando(app::Consola::Inventario, QStringLiteral("acttallacolor")));
    EXPECT_TRUE(dialogs().noMessages()) << dialogs().dump().toStdString();
    // "CAMS1RJ" cannot carry a check digit and is skipped; the numeric one gets it
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DEMATBARRA WHERE MATID = 301")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT CODBARRA FROM DEMATBARRA WHERE MATID = 302 AND TALLAID = 72 AND COLORID = 82")).toString(),
              QStringLiteral("770012341234") + masters::servicios::DigitoControlEAN13(QStringLiteral("770012341234")));

    ean.bandera = false;
    ean.texto = QStringLiteral("N");
    GlobalC().FijarCargado(TGlobalC::Tenedor::Facturacion, QStringLiteral("GGENCODEAN13"), ean);
    app::EjecutarComando(app::Consola::Inventario, QStringLiteral("ACTTALLACOLOR"));
    app::EjecutarComando(app::Consola::Inventario, QStringLiteral("ACTTALLACOLOR"));  // a second run adds nothing
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(CODBARRA) FROM DEMATBARRA WHERE MATID IN (301, 303)")).toString(), QStringLiteral("CAMS1RJ"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DEMATBARRA WHERE MATID = 302")).toInt(), 1);
}

TEST_F(ConsolaArticulos, InterruptoresDelRecalculoDeCostos)
{
    const struct {
        const char* comando;
        bool TGlobalF::*bandera;
        const char* mensaje;
    } casos[] = {
        {"ACTCOSSAL", &TGlobalF::ActCostosNotasNegativas, "Notas de Inventario Negativas y Consumos ACTIVADA!!!"},
        {"ACTCOSNI", &TGlobalF::ActCostosNotas, "Todas las Notas de Inventario y Consumos ACTIVADA!!!"},
        {"ACTSOLOCON", &TGlobalF::ActCostosSoloConsumos, "SOLO Consumos ACTIVADA!!!"},
        {"RECALTODO", &TGlobalF::RecalcularDesdeInicio, "Variable para Recalcular Todo Activada."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.comando);
        GlobalF().*c.bandera = false;
        dialogs().clear();
        ASSERT_TRUE(app::EjecutarComando(app::Consola::Inventario, QLatin1String(c.comando)));
        EXPECT_TRUE(GlobalF().*c.bandera);
        EXPECT_TRUE(dialogs().shown(Kind::Information, QString::fromUtf8(c.mensaje)));
        GlobalF().*c.bandera = false;
    }
    // the menu entries that refresh the date of the last cost voucher
    for (const char* m : {"ActualizarFecha1Click", "ActualizarFechadeCompCostos1Click"})
        EXPECT_TRUE(app::manejadorRegistrado(QLatin1String(m))) << m;
}

} // namespace
