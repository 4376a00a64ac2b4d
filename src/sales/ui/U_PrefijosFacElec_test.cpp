#include "sales/PruebaVentas.h"
#include "sales/U_PrefijosFacElec.h"
#include "sales/ui/SalesForms.h"
#include "sales/ui/U_PrefijosFacElec.h"

#include "support/QtHarness.h"

#include <QLineEdit>

using dialogs::Kind;

namespace {

class DialogoPrefijosFacElec : public PruebaVentas {
protected:
    void SetUp() override
    {
        PruebaVentas::SetUp();
        testsupport::qtApp();
        sales::registrarFormas();
        exec(QStringLiteral("UPDATE OR INSERT INTO PREFIJO (CODPREFIJO, DESPREFIJO, FACTELECTRONICA) VALUES ('FE', 'ELECTRONICA', 'S') "
                            "MATCHING (CODPREFIJO)"));
    }
    void TearDown() override
    {
        sales::InstalarDialogoPrefijosFacElec(nullptr);
        PruebaVentas::TearDown();
    }
};

TEST_F(DialogoPrefijosFacElec, AcceptMovesTheSaleAndAWrongPrefixKeepsItOpen)
{
    const int id = documento(QStringLiteral("FV"), QStringLiteral("00000007"), QDate(2026, 3, 1), false);
    TPrefijosFacElec d;
    d.IdFactura = QString::number(id);
    d.show();
    EXPECT_TRUE(d.EdPrefijo->text().isEmpty());
    testsupport::setText(&d, QStringLiteral("EdPrefijo"), QStringLiteral("ZZ"));
    testsupport::click(&d, QStringLiteral("BtnAceptar"));
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(d.Resultado.isEmpty());
    EXPECT_TRUE(dialogs().shownExactly(Kind::Information, QStringLiteral("Prefijo no existe!!")));
    testsupport::setText(&d, QStringLiteral("EdPrefijo"), QStringLiteral("FE"));
    testsupport::click(&d, QStringLiteral("BtnAceptar"));
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.Resultado, QStringLiteral("S"));
    EXPECT_EQ(uno(QStringLiteral("SELECT CODPREFIJO || NUMERO FROM KARDEX WHERE KARDEXID = ?"), {id}).toString(),
              QStringLiteral("FE001"));
}

} // namespace
