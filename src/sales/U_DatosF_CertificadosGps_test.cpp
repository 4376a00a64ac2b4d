#include "sales/U_DatosF_CertificadosGps.h"

#include "sales/Sales.h"
#include "sales/U_DatosF.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/FormaPrueba.h"
#include "support/ServicesFixture.h"

#include "db/Error.h"

#include <gtest/gtest.h>

using dialogs::Kind;
using testsupport::auditorias;
using testsupport::insertar;
using testsupport::valor;

namespace {

// A purchase of 12 units of an item covered by certificate "CP1", and a sale of 10 of it in
// wholesale units of factor 12.
class CertificadosCP : public ServicesFixture {
protected:
    void SetUp() override
    {
        sales::registrar();
        ServicesFixture::SetUp();
        connectCompany();
        loginAs(QStringLiteral("ADMIN"));
        const QString matid = insertar(QStringLiteral("MATERIAL"), QStringLiteral("MATID"),
                                       {QStringLiteral("CODIGO"), QStringLiteral("DESCRIP"), QStringLiteral("FACTOR")},
                                       {QStringLiteral("CPX"), QStringLiteral("ARTICULO CP"), 12});
        const QString compra = insertar(QStringLiteral("KARDEX"), QStringLiteral("KARDEXID"),
                                        {QStringLiteral("CODCOMP"), QStringLiteral("CODPREFIJO"), QStringLiteral("NUMERO")},
                                        {QStringLiteral("FC"), QStringLiteral("00"), QStringLiteral("1")});
        const QString venta = insertar(QStringLiteral("KARDEX"), QStringLiteral("KARDEXID"),
                                       {QStringLiteral("CODCOMP"), QStringLiteral("CODPREFIJO"), QStringLiteral("NUMERO")},
                                       {QStringLiteral("FV"), QStringLiteral("00"), QStringLiteral("1")});
        for (int cantidad : {5, 7})
            insertar(QStringLiteral("DEKARDEX"), QStringLiteral("DEKARDEXID"),
                     {QStringLiteral("KARDEXID"), QStringLiteral("MATID"), QStringLiteral("TIPUND"), QStringLiteral("CANLISTA")},
                     {compra.toInt(), matid.toInt(), QStringLiteral("D"), cantidad});
        linea = insertar(QStringLiteral("DEKARDEX"), QStringLiteral("DEKARDEXID"),
                         {QStringLiteral("KARDEXID"), QStringLiteral("MATID"), QStringLiteral("TIPUND"), QStringLiteral("CANLISTA")},
                         {venta.toInt(), matid.toInt(), QStringLiteral("M"), 10});
        insertar(QStringLiteral("CP"), QStringLiteral("CPID"), {QStringLiteral("CODIGO"), QStringLiteral("NUMERO"), QStringLiteral("KARDEXID")},
                 {QStringLiteral("CP1"), QStringLiteral("CP1"), compra.toInt()});
        ds().close();
        ds().setCommandText(QStringLiteral("SELECT * FROM DEKARDEXCP"));
        ds().open();
    }
    void TearDown() override
    {
        ds().close();
        DatosF().TEmpresaGPS.close();
        ServicesFixture::TearDown();
    }
    static db::DataSet& ds() { return DatosF().TDekardexCP; }
    // An assignment typed in the form: certificate box and quantity.
    void asignar(const char* codigo, double cantidad)
    {
        forma.cajas[QStringLiteral("Edcodigo")] = QLatin1String(codigo);
        ds().append();
        ds().field(QStringLiteral("DEKARDEXID")).setValue(linea.toInt());
        ds().field(QStringLiteral("CANTIDADCP")).setValue(cantidad);
        EXPECT_THROW(ds().post(), db::Abort);  // inserted by statement, or refused
    }
    int asignados() { return valor(QStringLiteral("SELECT COUNT(*) FROM DEKARDEXCP")).toInt(); }
    testsupport::FormaPrueba forma{QStringLiteral("TRegCP")};
    QString linea;
};

} // namespace

TEST_F(CertificadosCP, WholesaleUnitsCountByTheFactorAgainstThePurchasedQuantity)
{
    struct Caso {
        const char* codigo;
        double cantidad;
        const char* aviso;  // "" = stored
        const char* foco;
    };
    const Caso casos[] = {
        {"", 1, "Debe asignar Código CP", "Edcodigo"},
        {"NOHAY", 1, "Código CP no Existe", "Edcodigo"},
        {"CP1", 2, "Cantidad Supera Existencia de CP!!", "EdCantidadCP"},  // 24 against 12
        {"CP1", 1, "", ""},                                                 // 12 against 12
        {"CP1", 1, "Cantidad Supera Existencia de CP!!", "EdCantidadCP"},  // the 12 are taken
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + " " + std::to_string(c.cantidad));
        dialogs().clear();
        forma.focos.clear();
        asignar(c.codigo, c.cantidad);
        if (*c.aviso) {
            EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.aviso))) << dialogs().dump().toStdString();
            EXPECT_EQ(forma.focos.value(0), QLatin1String(c.foco));
            ds().cancel();
        } else {
            EXPECT_TRUE(dialogs().noMessages()) << dialogs().dump().toStdString();
        }
    }
    EXPECT_EQ(asignados(), 1);
    EXPECT_TRUE(forma.actualizaciones.contains(QStringLiteral("Actualizar")));

    // Without the control nothing is counted, but the sale's own quantity still bounds the line.
    setSetting(QStringLiteral("NOCONTROLCPCI"), QStringLiteral("S"));
    dialogs().clear();
    asignar("CP1", 3);
    EXPECT_TRUE(dialogs().noMessages()) << dialogs().dump().toStdString();
    EXPECT_EQ(asignados(), 2);

    // Deleting asks first and writes its audit line.
    ds().refresh();
    ASSERT_FALSE(ds().isEmpty());
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Registro?"));
    EXPECT_THROW(ds().remove(), db::Abort);  // deleted by statement
    EXPECT_EQ(asignados(), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Registro DekardexCP. ")), 1);
}

TEST_F(CertificadosCP, GpsCompanyWithAnEmptyCityBoxKeepsItsCity)
{
    testsupport::FormaPrueba gps{QStringLiteral("TEmpresaGPS")};
    db::DataSet& e = DatosF().TEmpresaGPS;
    e.close();
    e.setCommandText(QStringLiteral("SELECT * FROM EMPRESAGPS ORDER BY NOMBRE"));
    e.open();
    gps.cajas[QStringLiteral("edciudad")] = QStringLiteral("99999");
    e.append();
    e.field(QStringLiteral("NIT")).setValue(QStringLiteral("900100"));
    e.field(QStringLiteral("NOMBRE")).setValue(QStringLiteral("RASTREO SAS"));
    EXPECT_THROW(e.post(), db::Abort);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("La ciudad 99999 no existe")));
    EXPECT_EQ(gps.focos.value(0), QStringLiteral("edciudad"));
    gps.cajas[QStringLiteral("edciudad")] = QStringLiteral("00");
    EXPECT_THROW(e.post(), db::Abort);  // inserted by statement
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Empresa GPS No. 900100")), 1);
    const QVariant ciudad = valor(QStringLiteral("SELECT CIUDANEID FROM EMPRESAGPS WHERE NIT = '900100'"));
    ASSERT_FALSE(ciudad.isNull());

    ASSERT_TRUE(e.locate(QStringLiteral("NIT"), QStringLiteral("900100")));
    gps.cajas[QStringLiteral("edciudad")].clear();
    e.edit();
    e.field(QStringLiteral("TELEFONO")).setValue(QStringLiteral("6011234"));
    e.post();
    EXPECT_EQ(valor(QStringLiteral("SELECT CIUDANEID FROM EMPRESAGPS WHERE NIT = '900100'")), ciudad);
    EXPECT_EQ(valor(QStringLiteral("SELECT TELEFONO FROM EMPRESAGPS WHERE NIT = '900100'")).toString(), QStringLiteral("6011234"));
    EXPECT_EQ(auditorias(QStringLiteral("Editar Empresa GPS No. 900100")), 1);
}
