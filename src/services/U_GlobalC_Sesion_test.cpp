#include "services/ReporteGlobal.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include <QTemporaryDir>

using dialogs::Kind;
using testsupport::insertar;
using testsupport::valor;
using L = TGlobalC::LlamadaCarga;
using S = TGlobalC::LlamadaSesion;

namespace {

QDate hoyGlobalCSesion() { return QDate::currentDate(); }
QString diaMes(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

const char* nombre(L l)
{
    switch (l) {
    case L::AsignarCarpetaEspecificos: return "AsignarCarpetaEspecificos";
    case L::ActivarDescuentosFerias: return "ActivarDescuentosFerias";
    case L::CargarGruposPermitidos: return "CargarGruposPermitidos";
    case L::ActualizarFechaCompCostos: return "ActualizarFechaCompCostos";
    case L::CrearFormasLotes: return "CrearFormasLotes";
    case L::CrearLoteTallaColor: return "CrearLoteTallaColor";
    case L::CrearConfBaseCompra: return "CrearConfBaseCompra";
    case L::CrearDevArtprcedero: return "CrearDevArtprcedero";
    case L::AbrirPuertoDisplay: return "AbrirPuertoDisplay";
    case L::FinCarga: return "FinCarga";
    }
    return "?";
}

const char* nombre(S s)
{
    switch (s) {
    case S::InformeFacturasContCartera: return "InformeFacturasContCartera";
    case S::RepFactElectonica: return "RepFactElectonica";
    case S::VentanaAsesores: return "VentanaAsesores";
    }
    return "?";
}

} // namespace

// Every step of the activation leaves a mark in one trace: the hooks, the reports shown (by the
// title before " - "), and the start scripts (through the event parameter they set).
class Activacion : public ServicesFixture, public report::Presenter {
protected:
    void SetUp() override
    {
        testsupport::qtApp();  // the reports lay out text
        ServicesFixture::SetUp();
        connectCompany();
        TGlobalC& g = GlobalC();
        g.CarpetaPrograma = programa_.path();
        services::InstalarReportes(programa_.path());
        g.NombreUsuario = QStringLiteral("ANA");
        g.UsuarioId = QStringLiteral("77");
        g.AnoFiscal = 2020;
        g.LlamadasCarga = [this](L l) { anotar(QLatin1String(nombre(l))); };
        g.LlamadasSesion = [this](S s) { anotar(QLatin1String(nombre(s))); };
        g.TokenServicioFEL = [this] {
            anotar(QStringLiteral("token"));
            return QStringLiteral("TOKEN-SECRETO");
        };
        g.ActualizarDiaOperativo = [this] { anotar(QStringLiteral("dia")); };
        for (const char* evento : {"INI_FAC", "INI_CAR"})
            DatosC().BDActual.execute(QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT, CONSCRIPT) VALUES (?, ?)"),
                                      {QLatin1String(evento),
                                       QStringLiteral("begin KVR_GE_GrabaParam(2, '%1'); end.").arg(QLatin1String(evento))});
    }

    void preview(const report::PreparedReport&, const report::PreviewOptions& o) override
    {
        anotar(o.title.section(QStringLiteral(" - "), 0, 0));
    }
    void print(const report::PreparedReport&, const report::PrintOptions&) override {}

    void anotar(const QString& paso)
    {
        TGlobalC& g = GlobalC();
        if (!g.ParametroEvento2.isEmpty()) {
            traza_ << g.ParametroEvento2;
            g.ParametroEvento2.clear();
        }
        traza_ << paso;
    }
    // One activation as the main form runs it; returns its trace.
    QStringList activar(const QString& modulo, int contador)
    {
        TGlobalC& g = GlobalC();
        traza_.clear();
        g.ModuloActivo = modulo;
        g.ContadorVariables = contador;
        g.CargarVariablesSesion();
        anotar(QString());
        traza_.removeLast();
        return traza_;
    }
    bool bandera(const char* key) { return GlobalC().Cargado(TGlobalC::Tenedor::Facturacion, QLatin1String(key)).bandera; }

    QTemporaryDir programa_;
    report::ScopedPresenter presenter_{this};
    QStringList traza_;
};

TEST_F(Activacion, ModuleChangeRunsEachModulesStepsInOrder)
{
    const char* const ajustes[][2] = {
        {"GDIAALERTADEV", "S"}, {"GDIASDEALERTADEV", "5"}, {"GDIAALERTART", "S"}, {"GDIASALERTART", "5"},
        {"GMOSCUENTACOB", "S"}, {"GDIASCOBRAR", "10"}, {"GMOSCUENTAPAGAR", "S"}, {"GDIASPAGAR", "x"},
        {"GHOLGURAINV", "5"}, {"GMANFACTELEC", "S"}, {"GEMPRESA_CI", "S"}, {"GBODFIJA", "S"}, {"GBODFIJAI", "N"},
        {"GBASEIVAFAC", "S"}, {"GBASEIVACOM", "N"}, {"GEXISBODPRED", "S"}, {"GARTCONEXIST", "S"},
        {"GIVASOBREBASECOMPRA", "S"}, {"GAJUSTARIVASOBREBASE", "S"},
    };
    for (const auto& [k, v] : ajustes)
        setSetting(QLatin1String(k), QLatin1String(v));
    // A remission line to return and a batch that expires, so both inventory alerts have rows.
    const QString grupo = insertar(QStringLiteral("GRUPMAT"), QStringLiteral("GRUPMATID"), {QStringLiteral("CODIGO")},
                                   {QStringLiteral("01")});
    const QString mat = insertar(QStringLiteral("MATERIAL"), QStringLiteral("MATID"),
                                 {QStringLiteral("CODIGO"), QStringLiteral("GRUPMATID"), QStringLiteral("TIPSERIAL")},
                                 {QStringLiteral("L1"), grupo.toInt(), QStringLiteral("L")});
    insertar(QStringLiteral("MATERIALSUC"), QStringLiteral("MATID"), {QStringLiteral("MATID"), QStringLiteral("SUCID")},
             {mat.toInt(), 1});
    insertar(QStringLiteral("SERIAL"), QStringLiteral("SERIALID"), {QStringLiteral("MATID"), QStringLiteral("FECVENCE")},
             {mat.toInt(), hoyGlobalCSesion()});
    const QString rem = insertar(QStringLiteral("KARDEX"), QStringLiteral("KARDEXID"),
                                 {QStringLiteral("CODCOMP"), QStringLiteral("SUCID"), QStringLiteral("FECASENTAD"),
                                  QStringLiteral("CLIENTE")},
                                 {QStringLiteral("RE"), 1, QDateTime::currentDateTime(), 1});
    insertar(QStringLiteral("DEKARDEX"), QStringLiteral("DEKARDEXID"),
             {QStringLiteral("KARDEXID"), QStringLiteral("MATID"), QStringLiteral("CANMAT"), QStringLiteral("FECMAXDEVRE")},
             {rem.toInt(), mat.toInt(), 3.0, hoyGlobalCSesion()});
    // Payables due today and tomorrow: days "x" count as 0.
    for (int dias : {0, 1})
        insertar(QStringLiteral("DOCUMENTO"), QStringLiteral("DOCUID"),
                 {QStringLiteral("TIPOIE"), QStringLiteral("TERID"), QStringLiteral("SUCID"), QStringLiteral("NUMERO"),
                  QStringLiteral("FECVENCE"), QStringLiteral("FECASENT"), QStringLiteral("SALDO")},
                 {QStringLiteral("E"), 1, 1, QString::number(dias), hoyGlobalCSesion().addDays(dias), QDateTime::currentDateTime(), 5.0});

    struct Caso {
        const char* modulo;
        QStringList pasos;
        bool bodegaFija, baseIva, existenciaPred, ivaSobreBaseCompra, ajustarIva;
    };
    const Caso casos[] = {
        {"CONTABILIDAD", {}, false, false, false, false, false},
        {"FACTURACION", {"INI_FAC", "InformeFacturasContCartera", "RepFactElectonica"}, true, true, true, false, true},
        {"INVENTARIO",
         {"Exportaciones por Vencer", "Devoluciones pendientes por entregar", "Articulos por vencer",
          "Existencia de Articulos Inventario"},
         false, false, false, true, false},
        {"CARTERA", {"INI_CAR", "Cuentas Por Cobrar"}, false, false, false, true, false},
        {"TESORERIA", {"Cuentas Por Pagar"}, false, false, false, true, false},
    };
    TGlobalC& g = GlobalC();
    for (const Caso& c : casos) {
        g.AdvertenciasEnVentana = true;
        EXPECT_EQ(activar(QLatin1String(c.modulo), 1), c.pasos) << c.modulo;
        EXPECT_FALSE(g.AdvertenciasEnVentana);
        EXPECT_EQ(bandera("GBODFIJA"), c.bodegaFija) << c.modulo;
        EXPECT_EQ(bandera("GEXISBODPRED"), c.existenciaPred) << c.modulo;
        EXPECT_EQ(bandera("GARTCONEXIST"), c.existenciaPred) << c.modulo;
        EXPECT_EQ(bandera("GIVASOBREBASECOMPRA"), c.ivaSobreBaseCompra) << c.modulo;
        EXPECT_EQ(bandera("GAJUSTARIVASOBREBASE"), c.ajustarIva) << c.modulo;
        EXPECT_EQ(bandera("GBASEIVA"), c.baseIva) << c.modulo;  // other modules keep the last one
    }
    EXPECT_EQ(DatosC().QGeneral.recordCount(), 1);  // payables due today only
    EXPECT_TRUE(g.BanderaCargada(QStringLiteral("GDIAALERTADEV")));
    EXPECT_EQ(g.TextoCargado(QStringLiteral("GDIASDEALERTADEV")), QStringLiteral("5"));
    // No settings load on a module change.
    EXPECT_FALSE(g.ExisteVariableCargada(QStringLiteral("GMOSCUENTACOB")));
    EXPECT_TRUE(dialogs().noMessages()) << dialogs().dump().toStdString();
}

TEST_F(Activacion, FirstActivationLoadsWithItsNoticesAndReportsInPlace)
{
    TGlobalC& g = GlobalC();
    g.AnoFiscal = hoyGlobalCSesion().year();
    setSetting(QStringLiteral("GREPINICIOMODULO"), QStringLiteral("S"));
    setSetting(QStringLiteral("GMOSCUENTACOB"), QStringLiteral("S"));
    setSetting(QStringLiteral("GPROV_TEC_FEL"), QStringLiteral("8"));
    setSetting(QStringLiteral("GMANFACTELEC"), QStringLiteral("S"));
    DatosC().BDActual.execute(QStringLiteral("DELETE FROM SCRIPTS"));

    const QStringList primera{"Cuentas Por Cobrar",  "AsignarCarpetaEspecificos", "VentanaAsesores",
                              "CargarGruposPermitidos", "AbrirPuertoDisplay", "Cartera Pendiente",
                              "ActualizarFechaCompCostos", "token", "dia", "FinCarga"};
    EXPECT_EQ(activar(QStringLiteral("CARTERA"), 0), primera);
    EXPECT_EQ(dialogs().texts(Kind::Information),
              QStringList{QStringLiteral("Pendiente Generar Comprobante de Costos, han transcurrido mas de 45 Días.\n")});
    EXPECT_EQ(g.LeerVariable(QStringLiteral("GMOSTRARINFOSAC77")), diaMes(hoyGlobalCSesion()));

    // Entering again the same day: the module's steps only, whose reports were shown today.
    dialogs().clear();
    EXPECT_EQ(activar(QStringLiteral("CARTERA"), 1), QStringList());
    EXPECT_TRUE(dialogs().noMessages());

    // After the receivables settings were accepted the pending report is no longer offered.
    setSetting(QStringLiteral("GREPCARPENDIENTE"), QString());
    setSetting(QStringLiteral("GMOSCUENTACOB"), QStringLiteral("N"));
    g.ConfCarteraAceptada = true;
    EXPECT_FALSE(activar(QStringLiteral("CARTERA"), 0).contains(QStringLiteral("Cartera Pendiente")));
}

TEST_F(Activacion, AReportThatAbortsEndsTheActivationButExportCertificatesDoNot)
{
    QTemporaryDir vacia;
    TGlobalC& g = GlobalC();
    g.CarpetaPrograma = vacia.path();
    setSetting(QStringLiteral("GMOSCUENTACOB"), QStringLiteral("S"));
    setSetting(QStringLiteral("GEMPRESA_CI"), QStringLiteral("S"));
    g.ModuloActivo = QStringLiteral("CARTERA");
    g.ContadorVariables = 0;
    EXPECT_THROW(g.CargarVariablesSesion(), db::Abort);
    EXPECT_EQ(g.ParametroEvento2, QStringLiteral("INI_CAR"));  // the script ran, the load did not
    EXPECT_TRUE(traza_.isEmpty());
    EXPECT_FALSE(g.ExisteVariableCargada(QStringLiteral("GMOSCUENTACOB")));

    g.ParametroEvento2.clear();
    dialogs().clear();
    EXPECT_EQ(activar(QStringLiteral("INVENTARIO"), 0).value(0), QStringLiteral("AsignarCarpetaEspecificos"));
    EXPECT_EQ(dialogs().texts(Kind::Warning),
              QStringList{QStringLiteral("No se encuentra el archivo RepF_ExportacionesCP.fr3 ")});
    EXPECT_TRUE(g.ExisteVariableCargada(QStringLiteral("GMOSCUENTACOB")));
}

TEST_F(Activacion, StartUpNoticesOnceAWeekAndByCostDateAndModule)
{
    TGlobalC& g = GlobalC();
    const QString costo = QStringLiteral("Pendiente Generar Comprobante de Costos, han transcurrido mas de 45 Días.\n");
    const QString recalculo = QStringLiteral("Pendiente recalcular Inventario por Actualización de Base de Datos");
    struct Caso {
        QString ultimaVentana;
        bool ventana;
        QString fechaCosto;
        int anoFiscal;
        const char* modulo;
        QString recalcular;
        QString aviso;
    };
    const int ano = hoyGlobalCSesion().year();
    const Caso casos[] = {
        {diaMes(hoyGlobalCSesion().addDays(-7)), false, QString(), ano, "CONTABILIDAD", QString(), costo},
        {diaMes(hoyGlobalCSesion().addDays(-8)), true, QString(), ano - 1, "CONTABILIDAD", QString(), QString()},
        {QString(), true, diaMes(hoyGlobalCSesion().addDays(-10)), ano, "FACTURACION", QStringLiteral("N"), recalculo},
        {QStringLiteral("nunca"), true, QStringLiteral("no es fecha"), ano, "INVENTARIO", QStringLiteral("N"),
         costo + recalculo},
        {diaMes(hoyGlobalCSesion()), false, QString(), ano - 1, "CARTERA", QStringLiteral("N"), QString()},
    };
    for (const Caso& c : casos) {
        setSetting(QStringLiteral("GMOSTRARINFOSAC77"), c.ultimaVentana);
        setSetting(QStringLiteral("GULTCOMPCOSTO1"), c.fechaCosto);
        setSetting(QStringLiteral("GRECALACTBD"), c.recalcular);
        g.AnoFiscal = c.anoFiscal;
        g.ModuloActivo = QLatin1String(c.modulo);
        traza_.clear();
        dialogs().clear();
        g.AbrirInfoSAC();
        const QString id = c.ultimaVentana + QLatin1Char('/') + QLatin1String(c.modulo);
        EXPECT_EQ(traza_, c.ventana ? QStringList{QStringLiteral("VentanaAsesores")} : QStringList()) << id.toStdString();
        EXPECT_EQ(g.LeerVariable(QStringLiteral("GMOSTRARINFOSAC77")), c.ventana ? diaMes(hoyGlobalCSesion()) : c.ultimaVentana)
            << id.toStdString();
        EXPECT_EQ(dialogs().texts(Kind::Information), c.aviso.isEmpty() ? QStringList() : QStringList{c.aviso})
            << id.toStdString();
    }
}

TEST_F(Activacion, EndpointsOfTheProviderAndItsTokenProtected)
{
    TGlobalC& g = GlobalC();
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO PROVEEDORFEL (PROVEEDORID, RUTA, URL) VALUES (?, ?, ?)"),
                              {7, QStringLiteral("https://siete/ws?wsdl"), QStringLiteral("https://siete/ws")});
    struct Caso {
        const char* proveedor;
        const char* manejaFel;
        const char* cargado;
        const char* ruta;
        const char* url;
        bool token;
    };
    const Caso casos[] = {
        {"0", "S", "7", "https://siete/ws?wsdl", "https://siete/ws", true},
        {"7", "N", "7", "https://siete/ws?wsdl", "https://siete/ws", false},
        {"8", "S", "8", "", "", true},  // no row: stored empty
        {"3", "S", "3", "", "", false},
        {"7' OR '1'='1", "S", "7' OR '1'='1", "", "", false},
    };
    for (const Caso& c : casos) {
        setSetting(QStringLiteral("GPROV_TEC_FEL"), QLatin1String(c.proveedor));
        setSetting(QStringLiteral("GMANFACTELEC"), QLatin1String(c.manejaFel));
        setSetting(QStringLiteral("GWSDLWS"), QStringLiteral("anterior"));
        setSetting(QStringLiteral("USUARIOFE"), QString());
        traza_.clear();
        g.actualizarEndpointsFEL();
        EXPECT_EQ(g.ProveedorFEL, QLatin1String(c.cargado)) << c.proveedor;
        EXPECT_EQ(g.Cargado(QStringLiteral("GPROV_TEC_FEL")).texto, QLatin1String(c.cargado)) << c.proveedor;
        EXPECT_EQ(g.LeerVariable(QStringLiteral("GWSDLWS")), QLatin1String(c.ruta)) << c.proveedor;
        EXPECT_EQ(g.LeerVariable(QStringLiteral("GURLWS")), QLatin1String(c.url)) << c.proveedor;
        EXPECT_EQ(traza_.contains(QStringLiteral("token")), c.token) << c.proveedor;
        EXPECT_EQ(g.LeerClaveProtegida(QStringLiteral("USUARIOFE")), c.token ? QStringLiteral("TOKEN-SECRETO") : QString());
        EXPECT_FALSE(g.LeerVariable(QStringLiteral("USUARIOFE")).contains(QStringLiteral("TOKEN-SECRETO")));
    }
    // No provider: nothing is written.
    setSetting(QStringLiteral("GPROV_TEC_FEL"), QString());
    setSetting(QStringLiteral("GWSDLWS"), QStringLiteral("anterior"));
    g.actualizarEndpointsFEL();
    EXPECT_EQ(g.LeerVariable(QStringLiteral("GWSDLWS")), QStringLiteral("anterior"));
    EXPECT_EQ(g.ProveedorFEL, QString());
    EXPECT_TRUE(dialogs().noMessages()) << dialogs().dump().toStdString();
}

TEST_F(Activacion, RepairClearsInconsistentElectronicStatesWhileAProviderIsSet)
{
    struct Caso {
        const char* codcomp;
        const char* cufe;
        const char* estado;
        bool limpia;
    };
    const Caso casos[] = {
        {"FV", "CUFE1", "RECHAZADA", true},  {"NC", "CUFE2", "RECHAZADA", false}, {"FV", "CUFE3", nullptr, true},
        {"FV", "CUFE4", "EXITOSA", false},   {"NC", nullptr, "EXITOSA", true},    {"FV", "", "EXITOSA", true},
        {"FV", nullptr, nullptr, false},
    };
    QStringList ids;
    for (const Caso& c : casos)
        ids << insertar(QStringLiteral("KARDEX"), QStringLiteral("KARDEXID"),
                        {QStringLiteral("CODCOMP"), QStringLiteral("NUMERO"), QStringLiteral("CUFE"), QStringLiteral("ESTADODIAN")},
                        {QLatin1String(c.codcomp), QString::number(ids.size() + 1),
                         c.cufe ? QVariant(QLatin1String(c.cufe)) : QVariant(),
                         c.estado ? QVariant(QLatin1String(c.estado)) : QVariant()});
    const auto estado = [&](int i) {
        return valor(QStringLiteral("SELECT COALESCE(CUFE, '') || '|' || COALESCE(ESTADODIAN, '') FROM KARDEX WHERE KARDEXID = :P0"),
                     {ids[i].toInt()})
            .toString();
    };
    TGlobalC& g = GlobalC();
    g.actualizarEndpointsFEL();  // no provider: no repair
    EXPECT_EQ(estado(0), QStringLiteral("CUFE1|RECHAZADA"));

    setSetting(QStringLiteral("GPROV_TEC_FEL"), QStringLiteral("9"));
    g.actualizarEndpointsFEL();
    for (int i = 0; i < int(std::size(casos)); ++i) {
        const Caso& c = casos[i];
        const QString antes = QLatin1String(c.cufe ? c.cufe : "") + QLatin1Char('|') + QLatin1String(c.estado ? c.estado : "");
        EXPECT_EQ(estado(i), c.limpia ? QStringLiteral("|") : antes) << i;
    }
}

class ModuloActivo : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        connectCompany();
    }
};

TEST_F(ModuloActivo, BarRightsAdministratorsAndTheRememberedModule)
{
    const QStringList todas{"XD3", "XD4", "XD5", "XD6", "XD7"};
    addUser(QStringLiteral("DOS"), QString(), {QStringLiteral("XD3"), QStringLiteral("XD4")});
    addUser(QStringLiteral("NADA"), QString(), todas);
    addUser(QStringLiteral("JEFA"), QString(), todas + QStringList{QStringLiteral("ADM")});
    addUser(QStringLiteral("ROLADM"), QStringLiteral("ADMIN"), todas);
    addUser(QStringLiteral("LIBRE"));
    struct Caso {
        const char* usuario;
        bool administrador;  // flag of the login
        const char* activo;
        const char* recordado;
        bool resultado;
        const char* elegido;
    };
    const Caso casos[] = {
        {"DOS", false, "", "CONTABILIDAD", true, "INVENTARIO"},
        {"DOS", false, "", "CARTERA", true, "CARTERA"},
        {"DOS", false, "FACTURACION", "", true, "INVENTARIO"},
        {"NADA", false, "", "CONTABILIDAD", false, ""},
        {"NADA", false, "CARTERA", "", false, "CARTERA"},        // left unchanged
        {"NADA", true, "", "TESORERIA", true, "TESORERIA"},      // administrator flag
        {"JEFA", false, "", "CARTERA", true, "CARTERA"},         // holds "ADM"
        {"ROLADM", false, "", "CONTABILIDAD", true, "CONTABILIDAD"},  // role user "ADMIN"
        {"LIBRE", false, "TESORERIA", "CARTERA", true, "TESORERIA"},
        {"LIBRE", false, "", "cartera", true, "CONTABILIDAD"},
        {"LIBRE", false, "VENTAS", "", true, "CONTABILIDAD"},
    };
    TGlobalC& g = GlobalC();
    for (const Caso& c : casos) {
        loginAs(QLatin1String(c.usuario));
        g.UsuarioAdministrador = c.administrador;
        g.ModuloActivo = QLatin1String(c.activo);
        setSetting(QStringLiteral("GMODULOACTIVO") + QLatin1String(c.usuario), QLatin1String(c.recordado));
        const QString id = QLatin1String(c.usuario) + QLatin1Char('/') + QLatin1String(c.activo) + QLatin1Char('/')
            + QLatin1String(c.recordado);
        EXPECT_EQ(g.DeterminarModuloActivo(), c.resultado) << id.toStdString();
        EXPECT_EQ(g.ModuloActivo, QLatin1String(c.elegido)) << id.toStdString();
    }
    EXPECT_TRUE(dialogs().noMessages());
}
