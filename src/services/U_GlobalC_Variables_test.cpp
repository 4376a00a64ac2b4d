#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/ServicesFixture.h"

#include "db/Query.h"

#include <optional>

using dialogs::Kind;
using Tenedor = TGlobalC::Tenedor;

namespace {

// The row as stored, or nothing when the key has no row.
std::optional<QString> fila(const QString& key)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT CONTENIDO FROM VARIOS WHERE VARIAB = :K"));
    q.setParam(QStringLiteral("K"), key);
    q.open();
    std::optional<QString> out;
    if (!q.eof())
        out = q.field(0).asString();
    q.close();
    return out;
}

} // namespace

class SettingsLoad : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        connectCompany();
        GlobalC().NombreUsuario = QStringLiteral("ANA");
        GlobalC().AnoFiscal = 2024;
    }
    void load()
    {
        GlobalC().ContadorVariables = 0;
        GlobalC().CargarVariablesSesion();
    }
    TGlobalC& g() { return GlobalC(); }
};

TEST_F(SettingsLoad, MissingKeysTakeTheirKindsDefaultAndOnlySomeAreStored)
{
    load();
    struct Case {
        Tenedor tenedor;
        const char* key;
        const char* texto;
        bool bandera;
        long long entero;
        const char* storedKey;  // row the load must have written, or none
        const char* stored;
    };
    const Case cases[] = {
        {Tenedor::Global, "GMANAREA", "", false, 0, nullptr, nullptr},
        {Tenedor::Global, "GFECHOR", "", true, 0, nullptr, nullptr},  // open flag
        {Tenedor::Global, "GLONGCCTXT", "66", false, 66, nullptr, nullptr},
        {Tenedor::Global, "GTIPOIMPRESORA", "1", false, 1, nullptr, nullptr},
        {Tenedor::Global, "GTIPOPRESU", "0", false, 0, nullptr, nullptr},
        {Tenedor::Facturacion, "GASENTARIMP", "S", true, 0, nullptr, nullptr},
        {Tenedor::Facturacion, "GNOMBRESERVICIO", "Habitación", false, 0, nullptr, nullptr},
        {Tenedor::Facturacion, "GPREFIJOPV", "00", false, 0, nullptr, nullptr},
        {Tenedor::Facturacion, "GFVP_FPAGO", "S", true, 0, nullptr, nullptr},
        {Tenedor::Facturacion, "GFVP_NUFACERO", "N", false, 0, nullptr, nullptr},
        {Tenedor::Facturacion, "GFVP_DETIVA", "B", false, 0, nullptr, nullptr},
        {Tenedor::Facturacion, "GINHABILIBTNFACTURA", "", true, 0, nullptr, nullptr},
        {Tenedor::Facturacion, "GTAMPREDGT", "11", false, 11, nullptr, nullptr},
        {Tenedor::Facturacion, "GFVP_VEND", "N", false, 0, nullptr, nullptr},
        {Tenedor::Facturacion, "GFVP_ANCHO", "40", false, 40, "GFVP_ANCHO", "40"},
        {Tenedor::Facturacion, "GFVP_CDANCHO", "13", false, 13, "GFVP_CDANCHO", "13"},
        {Tenedor::Facturacion, "GREDONDEARRETFAC", "N", false, 0, "GREDONDEARRETFAC", "N"},
        {Tenedor::Facturacion, "GARCHFACEST", "RepF_FactVenEst.frf", false, 0, "GARCHFACEST", "RepF_FactVenEst.frf"},
        {Tenedor::Facturacion, "GFVP_TEXTO7", "", false, 0, "GFVP_TEXTO7", ""},
        {Tenedor::Facturacion, "GFVP_COPIAS", "1", false, 1, "GFVP_COPIASANA", "1"},
        {Tenedor::Facturacion, "GBODEGA", "00", false, 0, "GBODEGAANA", "00"},
        {Tenedor::Facturacion, "GPREFIJO", "00", false, 0, "GPREFIJOANA", "00"},
        {Tenedor::Facturacion, "GPREFIJORS", "00", false, 0, "GPREFIJORSANA", "00"},
        {Tenedor::Facturacion, "GPREFIJOFC", "00", false, 0, "GPREFIJOFCANA", "00"},
        {Tenedor::Facturacion, "GUNIDADPRED", "0", false, 0, "GUNIDADPREDANA", "0"},
        {Tenedor::Facturacion, "GTIPOFACTVEN", "7", false, 7, "GTIPOFACTVENANA", ""},
        {Tenedor::Cartera, "GRCC_PIE1", "____________________", false, 0, "GRCC_PIE1", "____________________"},
        {Tenedor::Cartera, "GRCC_PIE2", "FIRMA Y SELLO", false, 0, "GRCC_PIE2", "FIRMA Y SELLO"},
        {Tenedor::Cartera, "GRCC_LONGREC", "33", false, 33, "GRCC_LONGREC", "33"},
        {Tenedor::Cartera, "GTIPORECCAJCAR", "3", false, 3, "GTIPORECCAJCAR1", "3"},
        {Tenedor::Cartera, "GFVCENTRO", "00", false, 0, nullptr, nullptr},
        {Tenedor::Facturacion, "GFVCENTRO", "", false, 0, nullptr, nullptr},
        {Tenedor::Cartera, "GTIPDOCESP", "0", false, 0, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const TGlobalC::ValorCargado v = g().Cargado(c.tenedor, QLatin1String(c.key));
        EXPECT_EQ(v.texto, QString::fromUtf8(c.texto)) << c.key;
        EXPECT_EQ(v.bandera, c.bandera) << c.key;
        EXPECT_EQ(v.entero, c.entero) << c.key;
        if (c.storedKey)
            EXPECT_EQ(fila(QLatin1String(c.storedKey)), std::optional<QString>(QString::fromUtf8(c.stored))) << c.key;
        else
            EXPECT_EQ(fila(QLatin1String(c.key)), std::nullopt) << c.key;
    }
    EXPECT_EQ(fila(QStringLiteral("GIMPDETRC")), std::optional<QString>(QStringLiteral("N")));
    EXPECT_EQ(fila(QStringLiteral("GGENPROPI")), std::optional<QString>(QStringLiteral("S")));
    EXPECT_EQ(g().GeneradorManifiesto, QStringLiteral("P"));
    EXPECT_EQ(fila(QStringLiteral("GRUTAUSUANA")), std::optional<QString>(g().RutaUsuario));
    EXPECT_EQ(g().TerceroCeroId, QStringLiteral("1"));
    EXPECT_EQ(g().FuenteRecursoCeroId, QStringLiteral("1"));
    EXPECT_TRUE(dialogs().noMessages());
}

TEST_F(SettingsLoad, StoredValuesReadByTheirKind)
{
    struct Case {
        const char* setKey;
        const char* setValue;
        Tenedor tenedor;
        const char* key;
        const char* texto;
        bool bandera;
        long long entero;
    };
    const Case cases[] = {
        {"gmanarea", "S", Tenedor::Global, "GMANAREA", "S", true, 0},  // lower-case row
        {"GFECHOR", "N", Tenedor::Global, "GFECHOR", "N", false, 0},
        {"GTAMPREDGT", "1", Tenedor::Facturacion, "GTAMPREDGT", "15", false, 15},
        {"GTAMPREDGT", "3", Tenedor::Facturacion, "GTAMPREDGT", "25", false, 25},
        {"GTAMPREDGT", "9", Tenedor::Facturacion, "GTAMPREDGT", "11", false, 11},
        {"GTAMPREDGT", "x", Tenedor::Facturacion, "GTAMPREDGT", "11", false, 11},
        {"GBANCOCARANA", "01,02,03", Tenedor::Global, "GBANCOCAR", "\"01\",\"02\",\"03\"", false, 0},
        {"GBANCOCARANA", "01", Tenedor::Global, "GBANCOCAR", "\"01\"", false, 0},
        {"GBANCOCARANA", "", Tenedor::Global, "GBANCOCAR", "", false, 0},
        {"GFVP_VEND", "C", Tenedor::Facturacion, "GFVP_VEND", "C", false, 0},
        {"GFVP_IMPHORA", "X", Tenedor::Facturacion, "GFVP_IMPHORA", "N", false, 0},
        {"GINHABILIBTNFACTURA", "S", Tenedor::Facturacion, "GINHABILIBTNFACTURA", "S", false, 0},
        // Numbers that do not read as such: the default, or 0.
        {"GFVP_ANCHO", "ancho", Tenedor::Facturacion, "GFVP_ANCHO", "ancho", false, 40},
        {"GRCC_LININI", " 7 ", Tenedor::Cartera, "GRCC_LININI", "7", false, 7},
        {"GFACTGLOPUN", "1,5", Tenedor::Facturacion, "GFACTGLOPUN", "1,5", false, 0},
        {"GFVCENTROANA", " 02 ", Tenedor::Cartera, "GFVCENTRO", "02", false, 0},
        {"GTIPFACESP", " 12 ", Tenedor::Facturacion, "GTIPFACESP", "12", false, 0},
        {"GPTOMONEDERO", "3", Tenedor::Facturacion, "GPTOMONE", "3", false, 3},
        {"GFPPRED", "2", Tenedor::Facturacion, "GFPPRED", "2", false, 2},  // no payment form of the user
    };
    for (const Case& c : cases) {
        setSetting(QLatin1String(c.setKey), QString::fromUtf8(c.setValue));
        load();
        const TGlobalC::ValorCargado v = g().Cargado(c.tenedor, QLatin1String(c.key));
        EXPECT_EQ(v.texto, QString::fromUtf8(c.texto)) << c.setKey << "=" << c.setValue;
        EXPECT_EQ(v.bandera, c.bandera) << c.setKey << "=" << c.setValue;
        EXPECT_EQ(v.entero, c.entero) << c.setKey << "=" << c.setValue;
    }
    // Keys read by callers through the snapshot keep working, whatever the case asked.
    EXPECT_EQ(g().LeerVariableCargada(QStringLiteral("GManArea")), QStringLiteral("S"));
    EXPECT_TRUE(g().BanderaCargada(QStringLiteral("gmanarea")));
}

TEST_F(SettingsLoad, KeysThatDependOnOtherKeys)
{
    setSetting(QStringLiteral("GAJUSTARPRECITEM"), QStringLiteral("S"));
    setSetting(QStringLiteral("GTASACONVVTAS"), QStringLiteral("S"));
    setSetting(QStringLiteral("GINVINTEGRAR"), QStringLiteral("S"));
    setSetting(QStringLiteral("GIMPCONSUMO"), QStringLiteral("S"));
    setSetting(QStringLiteral("GIMPCONSUMOINV"), QStringLiteral("N"));
    setSetting(QStringLiteral("GARTPROPINA"), QStringLiteral("PROP"));
    setSetting(QStringLiteral("GMANEJAPROPINA"), QStringLiteral("S"));
    setSetting(QStringLiteral("GGENTENEDOR"), QStringLiteral("S"));
    setSetting(QStringLiteral("GGENCONDUCTOR"), QStringLiteral("S"));
    setSetting(QStringLiteral("GFPPRED"), QStringLiteral("2"));
    setSetting(QStringLiteral("GFORMAPAGOVALANA"), QStringLiteral("5"));
    setSetting(QStringLiteral("GPREFIJOANA"), QStringLiteral("FV"));
    setSetting(QStringLiteral("GTIPOFACTVEN"), QStringLiteral("4"));
    setSetting(QStringLiteral("GFET_LONGFAC"), QStringLiteral("60"));
    setSetting(QStringLiteral("GFVS_ARTI1"), QStringLiteral("ART1"));
    setSetting(QStringLiteral("GDECVALORESDETFAC"), QStringLiteral("4"));
    setSetting(QStringLiteral("GIVA4DECIMALESFAC"), QStringLiteral("S"));
    load();

    EXPECT_FALSE(g().BanderaCargada(QStringLiteral("GAJUSTARPRECITEM")));
    EXPECT_TRUE(g().BanderaCargada(QStringLiteral("GTASACONVVTAS")));
    EXPECT_TRUE(g().BanderaCargada(QStringLiteral("GINVINTTESO")));
    EXPECT_TRUE(g().Cargado(Tenedor::Facturacion, QStringLiteral("GIMPCONSUMOFAC")).bandera);
    EXPECT_EQ(fila(QStringLiteral("GIMPCONSUMOFAC")), std::optional<QString>(QStringLiteral("S")));
    EXPECT_FALSE(g().Cargado(Tenedor::Inventario, QStringLiteral("GIMPCONSUMOINV")).bandera);
    EXPECT_TRUE(g().BanderaCargada(QStringLiteral("GPROPCOMOART")));
    EXPECT_EQ(fila(QStringLiteral("GPROPCOMOART")), std::optional<QString>(QStringLiteral("S")));
    EXPECT_EQ(g().GeneradorManifiesto, QStringLiteral("C"));
    EXPECT_EQ(g().EnteroCargado(QStringLiteral("GFPPRED")), 5);
    EXPECT_EQ(g().TextoCargado(QStringLiteral("GPREFIJOFC")), QStringLiteral("FV"));
    EXPECT_EQ(fila(QStringLiteral("GPREFIJOFCANA")), std::optional<QString>(QStringLiteral("FV")));
    // The invoice-type groups: the fixed-text group only for type 4, the special items never here.
    EXPECT_EQ(g().EnteroCargado(QStringLiteral("GFET_LONGFAC")), 60);
    EXPECT_EQ(g().EnteroCargado(QStringLiteral("GFET_LININI")), 1);
    EXPECT_EQ(g().TextoCargado(QStringLiteral("GFET_MODENC3")), QStringLiteral("C"));
    EXPECT_EQ(g().TextoCargado(QStringLiteral("GFVS_ARTI1")), QString());
    EXPECT_EQ(g().MascaraDecimalesFac, QStringLiteral(".0000"));
    EXPECT_EQ(g().MascaraDecimalesInv, QStringLiteral(".00"));

    // A load with another invoice type keeps what the skipped group held.
    setSetting(QStringLiteral("GTIPOFACTVENANA"), QStringLiteral("3"));
    setSetting(QStringLiteral("GFET_LONGFAC"), QStringLiteral("80"));
    setSetting(QStringLiteral("GTIPFACESP"), QStringLiteral("12"));
    load();
    EXPECT_EQ(g().EnteroCargado(QStringLiteral("GTIPOFACTVEN")), 3);
    EXPECT_EQ(g().EnteroCargado(QStringLiteral("GFET_LONGFAC")), 60);
    EXPECT_EQ(g().TextoCargado(QStringLiteral("GFVS_ARTI1")), QStringLiteral("ART1"));
}

TEST_F(SettingsLoad, FirstLoginCompletesUserKeysWhichThenStayHis)
{
    setSetting(QStringLiteral("GFVP_ENCAB1"), QStringLiteral("EMPRESA DEMO"));
    setSetting(QStringLiteral("GPTOTEXTO"), QStringLiteral("/dev/lp0"));
    setSetting(QStringLiteral("GBODEGAPRED"), QStringLiteral("02"));
    setSetting(QStringLiteral("GTIPOFACTVEN"), QStringLiteral("5"));
    setSetting(QStringLiteral("GPRECFIJOS"), QStringLiteral("S"));
    load();
    EXPECT_EQ(g().TextoCargado(QStringLiteral("GFVP_ENCAB1")), QStringLiteral("EMPRESA DEMO"));
    EXPECT_EQ(g().PuertoTexto, QStringLiteral("/dev/lp0"));
    EXPECT_EQ(g().TextoCargado(QStringLiteral("GBODEGA")), QStringLiteral("02"));
    EXPECT_EQ(g().EnteroCargado(QStringLiteral("GTIPOFACTVEN")), 5);
    for (const char* key : {"GFVP_ENCAB1ANA", "GPTOTEXTOANA", "GBODEGAANA", "GTIPOFACTVENANA", "GPRECFIJOSANA"})
        EXPECT_TRUE(fila(QLatin1String(key)).has_value()) << key;

    setSetting(QStringLiteral("GFVP_ENCAB1"), QStringLiteral("OTRA"));
    setSetting(QStringLiteral("GBODEGAPRED"), QStringLiteral("03"));
    setSetting(QStringLiteral("GTIPOFACTVEN"), QStringLiteral("6"));
    setSetting(QStringLiteral("GPRECFIJOS"), QStringLiteral("N"));
    load();
    EXPECT_EQ(g().TextoCargado(QStringLiteral("GFVP_ENCAB1")), QStringLiteral("EMPRESA DEMO"));
    EXPECT_EQ(g().TextoCargado(QStringLiteral("GBODEGA")), QStringLiteral("02"));
    EXPECT_EQ(g().EnteroCargado(QStringLiteral("GTIPOFACTVEN")), 5);
    EXPECT_TRUE(g().BanderaCargada(QStringLiteral("GPRECFIJOS")));

    // Another user starts from the general values of today.
    g().NombreUsuario = QStringLiteral("LUIS");
    load();
    EXPECT_EQ(g().TextoCargado(QStringLiteral("GFVP_ENCAB1")), QStringLiteral("OTRA"));
    EXPECT_EQ(g().TextoCargado(QStringLiteral("GBODEGA")), QStringLiteral("03"));
    EXPECT_FALSE(g().BanderaCargada(QStringLiteral("GPRECFIJOS")));
}

TEST_F(SettingsLoad, BranchKeys)
{
    setSetting(QStringLiteral("GULTCOMPCOSTO"), QStringLiteral("15/12/2023"));
    setSetting(QStringLiteral("GTIPORECCAJ"), QStringLiteral("4"));
    setSetting(QStringLiteral("GNITICA"), QStringLiteral("900123456"));
    load();
    // An earlier fiscal year's date is not used, but its row stays.
    EXPECT_EQ(g().TextoCargado(QStringLiteral("GULTCOMPCOSTO")), QString());
    EXPECT_EQ(fila(QStringLiteral("GULTCOMPCOSTO1")), std::optional<QString>(QStringLiteral("15/12/2023")));
    EXPECT_EQ(g().EnteroCargado(QStringLiteral("GTIPORECCAJCAR")), 4);
    EXPECT_EQ(fila(QStringLiteral("GTIPORECCAJCAR1")), std::optional<QString>(QStringLiteral("4")));
    EXPECT_EQ(fila(QStringLiteral("GNITICA1")), std::optional<QString>(QStringLiteral("900123456")));

    setSetting(QStringLiteral("GULTCOMPCOSTO1"), QStringLiteral("02/01/2024"));
    load();
    EXPECT_EQ(g().Cargado(QStringLiteral("GULTCOMPCOSTO")).fecha, QDate(2024, 1, 2));
    setSetting(QStringLiteral("GULTCOMPCOSTO1"), QStringLiteral("no es fecha"));
    load();
    EXPECT_EQ(g().TextoCargado(QStringLiteral("GULTCOMPCOSTO")), QString());

    // Another branch completes its own keys.
    g().SucursalActual = 2;
    load();
    EXPECT_EQ(fila(QStringLiteral("GULTCOMPCOSTO2")), std::optional<QString>(QStringLiteral("15/12/2023")));
    EXPECT_EQ(fila(QStringLiteral("GTIPORECCAJCAR2")), std::optional<QString>(QStringLiteral("4")));
}

TEST_F(SettingsLoad, OperatingDateOfInvoicing)
{
    load();
    const QString hoy = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(g().TextoCargado(QStringLiteral("GFECHAOPERFACT")), hoy);
    EXPECT_EQ(fila(QStringLiteral("GFECHAOPERFACT")), std::optional<QString>(hoy));

    setSetting(QStringLiteral("GFECHAOPERFACT"), QStringLiteral("01/02/2024"));
    load();
    EXPECT_EQ(g().Cargado(QStringLiteral("GFECHAOPERFACT")).fecha, QDate(2024, 2, 1));

    // Moving by hour: a closing hour later than any time keeps the day before.
    setSetting(QStringLiteral("GACTDIAFAC"), QStringLiteral("S"));
    setSetting(QStringLiteral("GHORAFAC"), QStringLiteral("99:99"));
    load();
    EXPECT_EQ(g().Cargado(QStringLiteral("GFECHAOPERFACT")).fecha, QDate::currentDate().addDays(-1));
    setSetting(QStringLiteral("GHORAFAC"), QStringLiteral("00:00"));
    load();
    EXPECT_EQ(g().Cargado(QStringLiteral("GFECHAOPERFACT")).fecha, QDate::currentDate());
}

TEST_F(SettingsLoad, ReloadOnlyWhenTheCounterIsReset)
{
    setSetting(QStringLiteral("GGENCONCAR"), QStringLiteral("S"));
    setSetting(QStringLiteral("GGENCONTES"), QStringLiteral("S"));
    load();
    EXPECT_TRUE(g().BanderaCargada(QStringLiteral("GGENCONCAR")));

    setSetting(QStringLiteral("GMANAREA"), QStringLiteral("S"));
    g().ContadorVariables = 1;
    g().CargarVariablesSesion();
    EXPECT_FALSE(g().BanderaCargada(QStringLiteral("GMANAREA")));
    EXPECT_EQ(g().LeerVariableSesion(QStringLiteral("GMANAREA")), QString());

    // The settings forms set their own values; later loads keep them.
    g().ConfCarteraAceptada = true;
    g().ConfTesoreriaAceptada = true;
    g().FijarCargado(Tenedor::Cartera, QStringLiteral("GGENCONCAR"), TGlobalC::ValorCargado{});
    g().FijarCargado(Tenedor::Tesoreria, QStringLiteral("GGENCONTES"), TGlobalC::ValorCargado{});
    load();
    EXPECT_TRUE(g().BanderaCargada(QStringLiteral("GMANAREA")));
    EXPECT_FALSE(g().BanderaCargada(QStringLiteral("GGENCONCAR")));
    EXPECT_FALSE(g().BanderaCargada(QStringLiteral("GGENCONTES")));
}

TEST_F(SettingsLoad, NiifSwitchOnlyInAccounting)
{
    setSetting(QStringLiteral("GNOMANNIIF"), QStringLiteral("S"));
    g().ModuloActivo = QStringLiteral("FACTURACION");
    load();
    EXPECT_FALSE(g().BanderaCargada(QStringLiteral("GNOMANNIIF")));
    g().ModuloActivo = QStringLiteral("CONTABILIDAD");
    load();
    EXPECT_TRUE(g().BanderaCargada(QStringLiteral("GNOMANNIIF")));
    g().ModuloActivo = QStringLiteral("FACTURACION");
    setSetting(QStringLiteral("GNOMANNIIF"), QStringLiteral("N"));
    load();
    EXPECT_TRUE(g().BanderaCargada(QStringLiteral("GNOMANNIIF")));
}

TEST_F(SettingsLoad, SalesFilterByUserRights)
{
    setSetting(QStringLiteral("GFILVENTUSU"), QStringLiteral("S"));
    DatosC().BDActual.execute(QStringLiteral("UPDATE OR INSERT INTO OPERACION (CODIGO, DESCRIPCION) VALUES (?, ?)"),
                              {QStringLiteral("XB4"), QStringLiteral("Ver documentos de todos los usuarios")});
    addUser(QStringLiteral("VEND"));
    addUser(QStringLiteral("JEFE"), QString(), {QStringLiteral("XB4")});
    addUser(QStringLiteral("SUPER"), QString(), {QStringLiteral("ADM")});
    struct Case {
        const char* user;
        bool filtered;
    };
    for (const Case& c : {Case{"VEND", true}, Case{"JEFE", false}, Case{"SUPER", false}}) {
        loginAs(QLatin1String(c.user));
        load();
        const TGlobalC::ValorCargado v = g().Cargado(QStringLiteral("GFILVENTUSU"));
        EXPECT_EQ(v.bandera, c.filtered) << c.user;
        EXPECT_EQ(v.texto, c.filtered ? QStringLiteral(" AND USUARIO = :USUARIO ") : QStringLiteral(" ")) << c.user;
    }
    setSetting(QStringLiteral("GFILVENTUSU"), QStringLiteral("N"));
    loginAs(QStringLiteral("VEND"));
    load();
    EXPECT_EQ(g().TextoCargado(QStringLiteral("GFILVENTUSU")), QStringLiteral(" "));
}

TEST_F(SettingsLoad, HostileNamesAndValuesAreStoredAsTyped)
{
    const QString nombre = QStringLiteral("O'N\";--");
    const QString valor = QStringLiteral("x' OR '1'='1\"); DELETE FROM VARIOS; --");
    setSetting(QStringLiteral("GFVP_ENCAB2"), valor);
    setSetting(QStringLiteral("GBANCOCAR") + nombre, QStringLiteral("01,\"02"));
    g().NombreUsuario = nombre;
    load();
    EXPECT_EQ(g().TextoCargado(QStringLiteral("GFVP_ENCAB2")), valor);
    EXPECT_EQ(fila(QStringLiteral("GFVP_ENCAB2") + nombre), std::optional<QString>(valor));
    EXPECT_EQ(fila(QStringLiteral("GBODEGA") + nombre), std::optional<QString>(QStringLiteral("00")));
    EXPECT_EQ(g().TextoCargado(QStringLiteral("GBANCOCAR")), QStringLiteral("\"01\",\"\"02\""));
    EXPECT_TRUE(fila(QStringLiteral("GFVP_ANCHO")).has_value());
}

TEST_F(SettingsLoad, FailuresDoNotStopTheLoad)
{
    // No third party "00": a warning, then the load goes on.
    DatosC().BDActual.execute(QStringLiteral("UPDATE TERCEROS SET NIT = ? WHERE NIT = ?"),
                              {QStringLiteral("000"), QStringLiteral("00")});
    // The user's invoice type cannot be stored.
    DatosC().BDActual.execute(QStringLiteral("CREATE EXCEPTION E_SIN_FILA 'sin fila'"));
    DatosC().BDActual.execute(QStringLiteral(
        "CREATE TRIGGER T_SIN_FILA FOR VARIOS BEFORE INSERT AS BEGIN "
        "IF (NEW.VARIAB = 'GTIPOFACTVENANA') THEN EXCEPTION E_SIN_FILA; END"));
    setSetting(QStringLiteral("GTIPOFACTVEN"), QStringLiteral("2"));
    setSetting(QStringLiteral("GVALORUVT"), QStringLiteral("no"));
    setSetting(QStringLiteral("GLONGNCTXT"), QStringLiteral("ochenta"));
    load();
    EXPECT_EQ(g().TerceroCeroId, QString());
    EXPECT_EQ(g().EnteroCargado(QStringLiteral("GTIPOFACTVEN")), 2);
    EXPECT_EQ(g().DecimalCargado(QStringLiteral("GVALORUVT")), 0.0);
    EXPECT_EQ(g().EnteroCargado(QStringLiteral("GLONGNCTXT")), 66);
    EXPECT_EQ(fila(QStringLiteral("GFVP_ANCHO")), std::optional<QString>(QStringLiteral("40")));
    int warnings = 0;
    bool tercero = false;
    bool tipo = false;
    for (const testsupport::Message& m : dialogs().messages()) {
        if (m.kind == Kind::Warning) {
            ++warnings;
            tercero |= m.text.startsWith(QStringLiteral("Esta empresa No tiene creado el Tercero 00. \nPor favor"));
            tipo |= m.text.startsWith(QStringLiteral("Debe optimizar la Base de datos para que la configuración"));
        }
    }
    EXPECT_TRUE(tercero);
    EXPECT_TRUE(tipo);
}

TEST_F(SettingsLoad, CallsOfOtherModulesInLoadOrder)
{
    using L = TGlobalC::LlamadaCarga;
    std::vector<L> calls;
    g().LlamadasCarga = [&](L l) {
        calls.push_back(l);
        if (l == L::CrearFormasLotes)
            throw std::runtime_error("sin forma");
        if (l == L::ActualizarFechaCompCostos) {
            TGlobalC::ValorCargado v;
            v.fecha = QDate(2024, 3, 1);
            v.texto = QStringLiteral("01/03/2024");
            g().FijarCargado(Tenedor::Facturacion, QStringLiteral("GULTCOMPCOSTO"), v);
        }
    };
    setSetting(QStringLiteral("GPRECIOSLOTE"), QStringLiteral("S"));
    g().ModuloActivo = QStringLiteral("CONTABILIDAD");
    load();
    const std::vector<L> expected{L::AsignarCarpetaEspecificos, L::CargarGruposPermitidos,
                                  L::CrearFormasLotes, L::AbrirPuertoDisplay, L::ActualizarFechaCompCostos,
                                  L::FinCarga};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(g().TextoCargado(QStringLiteral("GULTCOMPCOSTO")), QStringLiteral("01/03/2024"));
}

// --- user lists

class UserLists : public SettingsLoad {};

TEST_F(UserLists, WarehousesAndCostCentresCompareItemsAsStored)
{
    setSetting(QStringLiteral("GBODPERFVANA"), QStringLiteral("01, 02"));
    setSetting(QStringLiteral("GBODPERINVANA"), QStringLiteral("03"));
    setSetting(QStringLiteral("GCCOSTOSPERFANA"), QStringLiteral("10,20,"));
    setSetting(QStringLiteral("GCCOSTOSPERIANA"), QStringLiteral("30"));
    load();
    struct Case {
        const char* list;
        const char* module;
        const char* code;
        bool allowed;
    };
    const Case cases[] = {
        {"fac", "", "01", true},         {"fac", "", " 01 ", true},      {"fac", "", "02", false},
        {"fac", "", " 02", false},       {"fac", "", "03", false},       {"inv", "", "03", true},
        {"inv", "", "01", false},        {"cc", "FACTURACION", "20", true}, {"cc", "FACTURACION", "30", false},
        {"cc", "INVENTARIO", "30", true}, {"cc", "INVENTARIO", "10", false},
        {"fac", "", "01' OR '1'='1", false},
    };
    for (const Case& c : cases) {
        g().ModuloActivo = QLatin1String(c.module);
        const QString code = QString::fromUtf8(c.code);
        const bool got = QLatin1String(c.list) == QLatin1String("fac") ? g().BodegaPermitidaFac(code)
            : QLatin1String(c.list) == QLatin1String("inv")            ? g().BodegaPermitidaInv(code)
                                                                        : g().CCostosPermitidos(code);
        EXPECT_EQ(got, c.allowed) << c.list << " " << c.module << " [" << c.code << "]";
    }

    // Empty lists restrict nothing.
    g().NombreUsuario = QStringLiteral("LUIS");
    load();
    EXPECT_TRUE(g().BodegaPermitidaFac(QStringLiteral("99")));
    EXPECT_TRUE(g().BodegaPermitidaInv(QStringLiteral("99")));
    EXPECT_TRUE(g().CCostosPermitidos(QStringLiteral("99")));
}

TEST_F(UserLists, AccountsByTheirCode)
{
    const auto pucid = [&](const char* codigo) {
        return g().ConsultarCampo(QLatin1String(codigo), QStringLiteral("PLANCUENTAS"), QStringLiteral("PUCID"),
                                  QStringLiteral("CODIGO"));
    };
    EXPECT_TRUE(g().buscarCuenta(pucid("110505")));
    // Read at every check, without a reload.
    setSetting(QStringLiteral("GCUENTASPERANA"), QStringLiteral("1105,1110,"));
    struct Case {
        QString pucid;
        bool allowed;
    };
    for (const Case& c : {Case{pucid("1110"), true}, Case{pucid("1105"), true}, Case{pucid("110505"), false},
                          Case{QStringLiteral("999999"), false}, Case{QString(), false},
                          Case{QStringLiteral("1 OR 1=1"), false}})
        EXPECT_EQ(g().buscarCuenta(c.pucid), c.allowed) << c.pucid.toStdString();
}

TEST_F(UserLists, PasswordCheckOfUnknownOrHostileNamesIsFalseAndSilent)
{
    for (const QString& name : {QStringLiteral("NADIE"), QStringLiteral("' OR 1=1 --"), QString(),
                                QStringLiteral("ADMIN\" --")})
        EXPECT_FALSE(g().VerificarClaveUsuario(name, QStringLiteral("Clave123"))) << name.toStdString();
    EXPECT_TRUE(dialogs().noMessages());
}

TEST_F(UserLists, PrefixListsLoadedWithTheSettings)
{
    setSetting(QStringLiteral("GAD_PREFPRANA"), QStringLiteral("XX"));  // not the user's key
    setSetting(QStringLiteral("GAD_PREFPR_ANA"), QStringLiteral(" 01,,02, "));
    setSetting(QStringLiteral("GAD_PREFSI_ANA"), QStringLiteral(" 05 "));
    load();
    QStringList codes;
    EXPECT_EQ(g().FiltroPrefijosUsuario(QString(), &codes),
              QStringLiteral(" AND (CODPREFIJO = :PREF1 OR CODPREFIJO = :PREF2 OR CODPREFIJO = :PREF3 ) "));
    EXPECT_EQ(codes, (QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("05")}));
    EXPECT_TRUE(g().PrefijoPermitido(QStringLiteral("02")));
    EXPECT_FALSE(g().PrefijoPermitido(QStringLiteral("05")));
    EXPECT_FALSE(g().PrefijoPermitido(QStringLiteral("XX")));
}
