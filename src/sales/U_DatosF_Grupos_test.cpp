#include "sales/U_DatosF.h"

#include "sales/Sales.h"
#include "services/U_GlobalC.h"

#include "support/FormaPrueba.h"
#include "support/ServicesFixture.h"

#include "db/Error.h"

#include <gtest/gtest.h>

using dialogs::Kind;
using testsupport::auditorias;
using testsupport::valor;

class GruposArticulo : public ServicesFixture {
protected:
    void SetUp() override
    {
        sales::registrar();
        ServicesFixture::SetUp();
        connectCompany();
    }
    void TearDown() override
    {
        DatosF().TGrupMat.close();
        DatosF().TGCMat.close();
        ServicesFixture::TearDown();
    }
};

TEST_F(GruposArticulo, CodesAreDottedNeedTheirParentAndAValidProfit)
{
    testsupport::FormaPrueba forma(QStringLiteral("TGpArticulos"));
    db::DataSet& ds = DatosF().TGrupMat;
    ds.setCommandText(QStringLiteral("SELECT * FROM GRUPMAT ORDER BY CODIGO"));
    ds.open();
    const struct {
        const char* codigo;
        const char* utilidad;
        const char* mensaje;  // "" stored
        const char* guardado;
    } casos[] = {
        {"05", "", "", "05."},
        {"05 07", "100", "", "05.07."},
        {"06.01.", "", "El Grupo Mayor : 06. No Existe", ""},
        {"05.0 .01", "", "Grupo de Artículo Invalido", ""},
        {"05.07.01", "100.01", "Debe asignar un Porcentaje de Utilidad válido", ""},
        {"05.07.01", "-1", "Debe asignar un Porcentaje de Utilidad válido", ""},
        {"05.07.01", "X", "Debe asignar un Porcentaje de Descuento válido", ""},
        {"", "", "Debe asignar un Código al Grupo del Artículo", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        dialogs().clear();
        forma.cajas[QStringLiteral("DBPorUtil")] = QLatin1String(c.utilidad);
        ds.append();
        ds.field(QStringLiteral("CODIGO")).setValue(QLatin1String(c.codigo));
        ds.field(QStringLiteral("DESCRIP")).setValue(QStringLiteral("GRUPO"));
        EXPECT_THROW(ds.post(), db::Abort);
        if (*c.mensaje) {
            EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.mensaje)));
            ds.cancel();
        } else {
            EXPECT_TRUE(dialogs().noMessages());
            EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM GRUPMAT WHERE CODIGO = :P0"), {QLatin1String(c.guardado)}).toInt(), 1);
            EXPECT_EQ(auditorias(QStringLiteral("Insertar Grupo de Artículo No. ") + QLatin1String(c.guardado)), 1);
        }
    }
}

TEST_F(GruposArticulo, AccountingGroupAccountsMustExistAndBeAuxiliary)
{
    testsupport::FormaPrueba forma(QStringLiteral("TGContableArt"));
    db::DataSet& ds = DatosF().TGCMat;
    ds.setCommandText(QStringLiteral("SELECT * FROM GCMAT ORDER BY CODIGO"));
    ds.open();
    const struct {
        const char* cuenta;
        const char* mensaje;
    } casos[] = {{"999999.99", "Cuenta de Ingresos no existe"}, {"1105", "Cuenta de Ingresos debe ser Auxiliar"}, {"110505.01", ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cuenta);
        dialogs().clear();
        forma.cajas[QStringLiteral("EdVtaCr")] = QLatin1String(c.cuenta);
        forma.focos.clear();
        ds.append();
        ds.field(QStringLiteral("CODIGO")).setValue(QStringLiteral("01"));
        ds.field(QStringLiteral("DESCRIP")).setValue(QStringLiteral("MERCANCIAS"));
        EXPECT_THROW(ds.post(), db::Abort);
        if (*c.mensaje) {
            EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.mensaje)));
            EXPECT_EQ(forma.focos.value(0), QStringLiteral("EdVtaCr"));
            ds.cancel();
        }
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT P.CODIGO FROM GCMAT G JOIN PLANCUENTAS P ON P.PUCID = G.VTACR WHERE G.CODIGO = \"01\""))
                  .toString()
                  .trimmed(),
              QStringLiteral("110505.01"));
    EXPECT_TRUE(valor(QStringLiteral("SELECT COSTVTAS FROM GCMAT WHERE CODIGO = \"01\"")).isNull());
}
