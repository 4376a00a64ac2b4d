#include "masters/Servicios.h"

#include "db/DataSet.h"
#include "masters/Masters.h"
#include "sales/U_DatosF.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "support/ServicesFixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace masters::servicios;
using namespace testsupport;

TEST(ServiciosNumeros, ReversalGoesBelowZeroAndWidens)
{
    const struct {
        const char* numero;
        const char* anterior;
    } casos[] = {{"FV0100", "FV0099"}, {"FV0000", "FV-001"}, {"A000", "A-01"}, {"ABC", "ABC-01"}, {"", "-01"}};
    for (const auto& c : casos)
        EXPECT_EQ(ReversarConsecutivo(QLatin1String(c.numero)), QLatin1String(c.anterior)) << c.numero;
    // The decrement of the shared services stops at zero and counts a missing counter as 000.
    for (const auto& [numero, anterior] : {std::pair{"FV0100", "FV0099"}, {"FV0000", "FV0000"}, {"ABC", "ABC000"},
                                           {"", "000"}})
        EXPECT_EQ(TGlobalC::DecrementarConsecutivo(QLatin1String(numero)), QLatin1String(anterior)) << numero;
}

TEST(ServiciosNumeros, EanCheckDigit)
{
    EXPECT_EQ(DigitoControlEAN13(QStringLiteral("400638133393")), QStringLiteral("1"));
    EXPECT_EQ(DigitoControlEAN13(QStringLiteral("1000000000035")), QStringLiteral("0"));  // sum already 10
    EXPECT_EQ(DigitoControlEAN13(QStringLiteral("123456789012")), QStringLiteral("8"));
    EXPECT_THROW(DigitoControlEAN13(QStringLiteral("12345678901A")), std::invalid_argument);
    EXPECT_THROW(DigitoControlEAN13(QStringLiteral("123")), std::invalid_argument);
}

TEST(ServiciosTextos, CommasScramblerAndVersion)
{
    EXPECT_EQ(CaracterEnCadena(QStringLiteral("01,02,03,")), 3);
    EXPECT_EQ(CaracterEnCadena(QStringLiteral("01;02"), QLatin1Char(';')), 0);  // commas only
    for (const QString& t : {QStringLiteral("Documento confidencial 123"), QStringLiteral("ñandú"), QString()}) {
        const QString una = EncriptarCadena(t);
        EXPECT_EQ(una.size(), t.size());
        if (!t.isEmpty())
            EXPECT_NE(una, t);
        EXPECT_EQ(EncriptarXOR(una), t);
    }
    // A character equal to the key's gives the zero character, and back.
    const QString cero = EncriptarXOR(QStringLiteral("L"));
    EXPECT_EQ(cero.at(0).unicode(), 0);
    EXPECT_EQ(EncriptarXOR(cero), QStringLiteral("L"));
    EXPECT_EQ(VersionWindows(), 7);
}

TEST(ServiciosArchivos, CreationTimeOrItsFallback)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("a.txt"));
    QDateTime fecha;
    EXPECT_FALSE(GetFechaCreacionArchivo(ruta, fecha));
    EXPECT_FALSE(fecha.isValid());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    ASSERT_TRUE(GetFechaCreacionArchivo(ruta, fecha));
    EXPECT_TRUE(fecha.isValid());
    EXPECT_LE(qAbs(fecha.secsTo(QDateTime::currentDateTime())), 120);

    EXPECT_THROW(cargarjpg(ruta), std::runtime_error);
    EXPECT_TRUE(Imagen().isNull());
}

namespace {

class ServiciosBd : public ServicesFixture {
protected:
    void SetUp() override
    {
        masters::registrar();
        ServicesFixture::SetUp();
        connectCompany();
    }
};

} // namespace

TEST_F(ServiciosBd, NitCheckDigitAndItsMessages)
{
    EXPECT_TRUE(verificaDigitoVerif(QStringLiteral("800197268-4")));
    EXPECT_TRUE(dialogs().noMessages());
    const struct {
        const char* nit;
        const char* mensaje;
    } casos[] = {
        {"800197268-5", "Digito de verificación es incorrecto"},
        {"8001972684", "NIT no es correcto"},
        {"800.197.268-4", "NIT no es correcto"},
        {"1234567890123456-1", "NIT no es correcto"},  // beyond the 15 weights
        {"-4", "NIT no es correcto"},
        {"800197268-X", "NIT no es correcto"},
    };
    for (const auto& c : casos) {
        dialogs().clear();
        EXPECT_FALSE(verificaDigitoVerif(QLatin1String(c.nit))) << c.nit;
        EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Plain, QString::fromUtf8(c.mensaje))) << c.nit;
    }
}

// The sales data module's third-party rule reaches these services through the hooks masters installs.
TEST_F(ServiciosBd, SalesDataModuleGetsTheThirdPartyHooks)
{
    ASSERT_TRUE(DatosF().VerificarDigitoVerif && DatosF().RenumerarRuta);
    EXPECT_TRUE(DatosF().VerificarDigitoVerif(QStringLiteral("800197268-4")));
    EXPECT_FALSE(DatosF().VerificarDigitoVerif(QStringLiteral("800197268-5")));
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Plain, QStringLiteral("Digito de verificación es incorrecto")));
}

TEST_F(ServiciosBd, ObservationCodesExpand)
{
    insertar(QStringLiteral("OBSART"), QStringLiteral("OBSARTID"), {QStringLiteral("CODIGO"), QStringLiteral("OBSERV")},
             {QStringLiteral("AB"), QStringLiteral("ENTREGAR EN BODEGA")});
    insertar(QStringLiteral("OBSART"), QStringLiteral("OBSARTID"), {QStringLiteral("CODIGO"), QStringLiteral("OBSERV")},
             {QStringLiteral("X"), QStringLiteral("FRAGIL")});
    EXPECT_EQ(ExpandirObservacion(QStringLiteral("Pedido urgente\r\n.ab")), QStringLiteral("Pedido urgenteENTREGAR EN BODEGA"));
    EXPECT_EQ(ExpandirObservacion(QStringLiteral("Caja .X")), QStringLiteral("Caja FRAGIL"));
    EXPECT_EQ(ExpandirObservacion(QStringLiteral("Pedido .ABCD")), QString());
    EXPECT_EQ(ExpandirObservacion(QStringLiteral("Pedido .ZZ")), QString());
    EXPECT_EQ(ReemplazarObservaciones(QStringLiteral("Nota .AB. y .X. fin")), QStringLiteral("Nota ENTREGAR EN BODEGA y FRAGIL fin"));
    // A dot that opens no stored code starts the next candidate.
    EXPECT_EQ(ReemplazarObservaciones(QStringLiteral("v1.5.X. ok")), QStringLiteral("v1.5FRAGIL ok"));
}

TEST_F(ServiciosBd, RouteRenumberedOnlyWithUtilityBilling)
{
    const QString zona = insertar(QStringLiteral("ZONAS"), QStringLiteral("ZONAID"),
                                  {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")}, {QStringLiteral("R1"), QStringLiteral("RUTA")});
    auto tercero = [&](const char* nit, const char* posicion) {
        return insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"),
                        {QStringLiteral("NIT"), QStringLiteral("ZONA1"), QStringLiteral("CONSRUTA")},
                        {QLatin1String(nit), zona.toInt(), QLatin1String(posicion)});
    };
    const QString a = tercero("R-1", "004"), b = tercero("R-2", "005"), c = tercero("R-3", "006");
    const QString nuevo = tercero("R-4", "005");
    auto posicion = [](const QString& id) {
        return valor(QStringLiteral("SELECT CONSRUTA FROM TERCEROS WHERE TERID = :P0"), {id.toInt()}).toString().trimmed();
    };
    setSetting(QStringLiteral("GFACT_SERVPUB"), QStringLiteral("N"));
    RenumerarRuta(zona, nuevo);
    EXPECT_EQ(posicion(b), QStringLiteral("005"));

    setSetting(QStringLiteral("GFACT_SERVPUB"), QStringLiteral("S"));
    RenumerarRuta(zona, nuevo);
    EXPECT_EQ(posicion(a), QStringLiteral("004"));
    EXPECT_EQ(posicion(nuevo), QStringLiteral("005"));
    EXPECT_EQ(posicion(b), QStringLiteral("006"));
    EXPECT_EQ(posicion(c), QStringLiteral("007"));
}

TEST_F(ServiciosBd, QuickSaleHeaderInsertBindsEveryDataField)
{
    db::DataSet ds(&DatosC().BDActual);
    ds.setCommandText(QStringLiteral("SELECT ZONAID, CODIGO, NOMBRE FROM ZONAS WHERE ZONAID = -1"));
    db::FieldDef calc;
    calc.name = QStringLiteral("DESCRIPCION");
    calc.calculated = true;
    ds.addField(calc);
    ds.open();
    ds.insert();
    ds.field(QStringLiteral("CODIGO")).setAsString(QStringLiteral("Q'1"));
    const Sentencia s = InsertarRegistroVtaRapida(ds);
    EXPECT_EQ(s.sql, QStringLiteral("INSERT INTO ZONAS (CODIGO, NOMBRE) VALUES (:CODIGO, :NOMBRE)"));
    ASSERT_EQ(s.parametros.size(), 2);
    EXPECT_EQ(s.parametros[0].second.toString(), QStringLiteral("Q'1"));
    EXPECT_FALSE(s.parametros[1].second.isValid());
    ds.cancel();
}
