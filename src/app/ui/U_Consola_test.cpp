#include "app/ui/U_Consola.h"
#include "app/ui/U_GlobalM_Acciones.h"

#include "app/KVR_Libreria.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/ServicesFixture.h"

#include "db/DataSet.h"
#include "db/Query.h"
#include "report/Report.h"
#include "services/ReporteGlobal.h"
#include "dialogs/Warnings.h"

#include <QDate>
#include <QDir>
#include <QFile>

using dialogs::Kind;
using testsupport::insertar;
using testsupport::valor;

class ConsolaComandos : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        connectCompany();
        GlobalC().SucursalActual = 1;
        GlobalC().NombreUsuario = QStringLiteral("ADMIN");
        app::acciones::registrar();
    }

    // A voucher line of branch 1 in that period; returns its DMVID.
    QString lineaMovi(const QString& periodo, double monto, const QString& numero)
    {
        const QString movid = insertar(QStringLiteral("MOVI"), QStringLiteral("MOVID"),
                                       {QStringLiteral("SUCID"), QStringLiteral("CODCOMP"), QStringLiteral("CODPREFIJO"),
                                        QStringLiteral("NUMERO"), QStringLiteral("FECHA"), QStringLiteral("PERIODO")},
                                       {1, QStringLiteral("CC"), QStringLiteral("00"), numero,
                                        QDate(2026, 3, 1).startOfDay(), periodo});
        const QVariant pucid = valor(QStringLiteral("SELECT PUCID FROM PLANCUENTAS WHERE CODIGO = '110505.01'"));
        return insertar(QStringLiteral("DEMOVI"), QStringLiteral("DMVID"),
                        {QStringLiteral("MOVID"), QStringLiteral("PUCID"), QStringLiteral("TIPOCD"), QStringLiteral("VALORTRA")},
                        {movid.toInt(), pucid, QStringLiteral("D"), monto});
    }

    double valorLinea(const QString& dmvid)
    {
        return valor(QStringLiteral("SELECT VALORTRA FROM DEMOVI WHERE DMVID = :P0"), {dmvid.toInt()}).toDouble();
    }

    void consola(app::Consola c, const QString& comando)
    {
        dialogs().answerInput(comando, QStringLiteral("Digite un Comando"));
        app::EjecutarConsola(c);
    }
};

TEST_F(ConsolaComandos, RedondeaMovimientosDelPeriodoTecleado)
{
    const struct {
        const char* respuesta;
        double esperado3;  // the period "03" line afterwards
        double esperado23;
        bool error;
    } casos[] = {
        {"3", 10.01, 5.555, false},
        {"123", 10.005, 5.56, false},
        {"abc", 10.005, 5.555, true},
        {"", 10.005, 5.555, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.respuesta);
        DatosC().BDActual.execute(QStringLiteral("DELETE FROM MOVI"));
        dialogs().clear();
        const QString l3 = lineaMovi(QStringLiteral("03"), 10.005, QStringLiteral("1"));
        const QString l23 = lineaMovi(QStringLiteral("23"), 5.555, QStringLiteral("2"));
        dialogs().answerInput(QStringLiteral(" redondeamovi "), QStringLiteral("Digite un Comando"));
        dialogs().answerInput(QString::fromLatin1(c.respuesta), QStringLiteral("Digite el Periodo"));
        app::EjecutarConsola(app::Consola::Contabilidad);
        dialogs().verifyAllAnswered();
        EXPECT_NEAR(valorLinea(l3), c.esperado3, 1e-9);
        EXPECT_NEAR(valorLinea(l23), c.esperado23, 1e-9);
        EXPECT_EQ(bool(dialogs().shownExactly(Kind::Error, QStringLiteral("Periodo no valido"))), c.error);
    }
}

TEST_F(ConsolaComandos, ErrorDeBaseDeDatosNoDejaNadaAMedias)
{
    const QString a = lineaMovi(QStringLiteral("03"), 1.111, QStringLiteral("1"));
    const QString b = lineaMovi(QStringLiteral("03"), 2.222, QStringLiteral("2"));
    db::Database& bd = DatosC().BDActual;
    bd.execute(QStringLiteral("CREATE EXCEPTION E_CONSOLA_PRUEBA 'linea bloqueada'"));
    bd.execute(QStringLiteral("CREATE TRIGGER CONSOLA_PRUEBA FOR DEMOVI ACTIVE BEFORE UPDATE AS "
                              "BEGIN IF (NEW.DMVID = %1) THEN EXCEPTION E_CONSOLA_PRUEBA; END").arg(b));
    dialogs().answerInput(QStringLiteral("REDONDEAMOVI"));
    dialogs().answerInput(QStringLiteral("03"));
    app::EjecutarConsola(app::Consola::Contabilidad);
    EXPECT_TRUE(dialogs().shown(Kind::Error, QStringLiteral("linea bloqueada")));
    EXPECT_FALSE(dialogs().shown(Kind::Error, QStringLiteral("Periodo no valido")));
    EXPECT_NEAR(valorLinea(a), 1.111, 1e-9);
    EXPECT_NEAR(valorLinea(b), 2.222, 1e-9);
}

TEST_F(ConsolaComandos, ComandosDeVariablesYDesconocidos)
{
    consola(app::Consola::Contabilidad, QStringLiteral("manbalxcc"));
    EXPECT_EQ(GlobalC().LeerVariable(QStringLiteral("GMANBALXCC")), QStringLiteral("S"));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Plain, QStringLiteral("Maneja Centros de Costos en Cuentas de Balance Activo")));
    consola(app::Consola::Contabilidad, QStringLiteral("NOMANBALXCC"));
    EXPECT_EQ(GlobalC().LeerVariable(QStringLiteral("GMANBALXCC")), QStringLiteral("N"));
    consola(app::Consola::Contabilidad, QStringLiteral("ACTVALDM"));
    EXPECT_EQ(GlobalC().LeerVariable(QStringLiteral("VACTVALAREA")), QStringLiteral("S"));
    consola(app::Consola::Contabilidad, QStringLiteral("DESACTVALDM"));
    EXPECT_EQ(GlobalC().LeerVariable(QStringLiteral("VACTVALAREA")), QStringLiteral("N"));

    // a command of another console, an unknown one and a form this version lacks do nothing
    dialogs().clear();
    consola(app::Consola::Tesoreria, QStringLiteral("MANBALXCC"));
    consola(app::Consola::Contabilidad, QStringLiteral("NOEXISTE"));
    consola(app::Consola::Contabilidad, QStringLiteral("DISTRISAL"));
    dialogs().answerInput(std::nullopt);
    app::EjecutarConsola(app::Consola::Contabilidad);
    EXPECT_TRUE(dialogs().noMessages());
    EXPECT_EQ(GlobalC().LeerVariable(QStringLiteral("GMANBALXCC")), QStringLiteral("N"));

    consola(app::Consola::Cartera, QStringLiteral("WINMAX"));
    EXPECT_TRUE(app::VentanaConversorVisible());
    EXPECT_TRUE(dialogs().shown(Kind::Information, QStringLiteral("WINMAX Activado en True.")));

    setSetting(QStringLiteral("GCONSFACTEQ"), QStringLiteral("17"));
    dialogs().answerInput(QStringLiteral("ACTCONFACEQ"));
    dialogs().answerInput(QStringLiteral("25"), QStringLiteral("Digite Consecutivo"));
    app::EjecutarConsola(app::Consola::Contabilidad);
    EXPECT_EQ(GlobalC().LeerVariable(QStringLiteral("GCONSFACTEQ")), QStringLiteral("25"));
    dialogs().verifyAllAnswered();
}

TEST_F(ConsolaComandos, ComandosRegistradosPorOtrosModulosYPorPrefijo)
{
    QStringList corridos;
    app::registrarComando(app::Consola::Inventario, QStringLiteral("ACN*"),
                          [&](const QString& c) { corridos << c; });
    consola(app::Consola::Inventario, QStringLiteral(" acn12 "));
    consola(app::Consola::Inventario, QStringLiteral("AC"));
    EXPECT_EQ(corridos, QStringList{QStringLiteral("ACN12")});
    app::quitarComando(app::Consola::Inventario, QStringLiteral("ACN*"));
    EXPECT_FALSE(app::comandoRegistrado(app::Consola::Inventario, QStringLiteral("ACN*")));
}

TEST_F(ConsolaComandos, RedondeaDocumentosSoloDelTipoDeLaConsola)
{
    auto documento = [](const char* tipoie, const char* numero) {
        const QString docuid = insertar(QStringLiteral("DOCUMENTO"), QStringLiteral("DOCUID"),
                                        {QStringLiteral("SUCID"), QStringLiteral("CODCOMP"), QStringLiteral("CODPREFIJO"),
                                         QStringLiteral("NUMERO"), QStringLiteral("TIPOIE"), QStringLiteral("PERIODO"),
                                         QStringLiteral("VALOR"), QStringLiteral("NETO")},
                                        {1, QStringLiteral("FA"), QStringLiteral("01"), QLatin1String(numero),
                                         QLatin1String(tipoie), QStringLiteral("04"), 10.456, 10.456});
        insertar(QStringLiteral("DEDOCUM"), QStringLiteral("DEDOCUMID"),
                 {QStringLiteral("DOCUID"), QStringLiteral("VALORINI"), QStringLiteral("VALOR"), QStringLiteral("SALVAL")},
                 {docuid.toInt(), 10.456, 10.456, 3.333});
        return docuid;
    };
    const QString cxc = documento("I", "901");
    const QString cxp = documento("E", "902");
    dialogs().answerInput(QStringLiteral("REDONDEADOCU"));
    dialogs().answerInput(QStringLiteral("4"));
    app::EjecutarConsola(app::Consola::Tesoreria);
    dialogs().verifyAllAnswered();
    auto neto = [](const QString& id) {
        return valor(QStringLiteral("SELECT NETO FROM DOCUMENTO WHERE DOCUID = :P0"), {id.toInt()}).toDouble();
    };
    EXPECT_NEAR(neto(cxp), 10.46, 1e-9);
    EXPECT_NEAR(neto(cxc), 10.456, 1e-9);
    EXPECT_NEAR(valor(QStringLiteral("SELECT SALBASE FROM DEDOCUM WHERE DOCUID = :P0"), {cxp.toInt()}).toDouble(), 10.46, 1e-9);
    EXPECT_NEAR(valor(QStringLiteral("SELECT SALVAL FROM DEDOCUM WHERE DOCUID = :P0"), {cxp.toInt()}).toDouble(), 3.33, 1e-9);
}

TEST_F(ConsolaComandos, ValidarNitsLimpioYConInconsistencias)
{
    DatosC().BDActual.execute(QStringLiteral("UPDATE TERCEROS SET NITTRI = '123' WHERE NITTRI LIKE '%-%' OR NITTRI LIKE '%.%'"));
    app::acciones::ValidarNits();
    EXPECT_TRUE(dialogs().shownExactly(Kind::Information, QStringLiteral("Proceso Finalizado")));
    EXPECT_EQ(dialogs::warnings().lines().value(0),
              QStringLiteral("  Los siguientes Números de Identificación presentan inconsistencias:"));

    dialogs().clear();
    for (const char* nit : {"80012345_", "900.123", "a@b", "12345K"})
        insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"), {QStringLiteral("NIT"), QStringLiteral("NITTRI"), QStringLiteral("NOMBRE")},
                 {QStringLiteral("N") + QLatin1String(nit), QLatin1String(nit), QStringLiteral("T ") + QLatin1String(nit)});
    app::acciones::ValidarNits();
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Se Produjeron Advertencias al Validar los Nits.")));
    const QStringList lineas = dialogs::warnings().lines();
    EXPECT_TRUE(lineas.contains(QStringLiteral("80012345_           T 80012345_"))) << lineas.join('\n').toStdString();
    EXPECT_TRUE(lineas.contains(QStringLiteral("12345K              T 12345K")));
    EXPECT_TRUE(lineas.contains(QStringLiteral("a@b                 T a@b")));
    EXPECT_FALSE(lineas.join(QLatin1Char('\n')).contains(QStringLiteral("\nANULA ")));
}

TEST_F(ConsolaComandos, ManualDeLaVersionOElSinVersion)
{
    QStringList abiertos;
    app::TLib::Hooks h = app::Lib().hooks();
    const app::TLib::Hooks antes = h;
    h.lanzar = [&](const QString& archivo, const QStringList& args, const QString&) {
        abiertos << archivo + QLatin1Char('|') + args.join(QLatin1Char('|'));
        return true;
    };
    app::Lib().setHooks(h);
    GlobalC().CarpetaPrograma = dir() + QLatin1Char('/');
    GlobalC().Version = QStringLiteral("2024");
    app::acciones::AbrirManual(QStringLiteral("Manual Cartera Ver "), QStringLiteral("Manual Cartera.pdf"));
    QFile f(dir() + QStringLiteral("/Manual Cartera Ver 2024.pdf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    app::acciones::AbrirManual(QStringLiteral("Manual Cartera Ver "), QStringLiteral("Manual Cartera.pdf"));
    app::Lib().setHooks(antes);
    ASSERT_EQ(abiertos.size(), 2);
    EXPECT_TRUE(abiertos[0].endsWith(QStringLiteral("/Manual Cartera.pdf"))) << abiertos[0].toStdString();
    EXPECT_TRUE(abiertos[1].endsWith(QStringLiteral("/Manual Cartera Ver 2024.pdf"))) << abiertos[1].toStdString();
}

TEST_F(ConsolaComandos, InterruptoresDeFacturacion)
{
    DatosC().BDActual.execute(QStringLiteral("DELETE FROM VARIOS WHERE VARIAB = 'CHILKAT'"));
    consola(app::Consola::Facturacion, QStringLiteral("chilkat"));
    EXPECT_EQ(GlobalC().LeerVariable(QStringLiteral("CHILKAT")), QStringLiteral("S"));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Plain, QStringLiteral("Comando Activado Correctamente.")));
    consola(app::Consola::Facturacion, QStringLiteral("CHILKAT"));
    EXPECT_EQ(GlobalC().LeerVariable(QStringLiteral("CHILKAT")), QStringLiteral("N"));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Plain, QStringLiteral("Comando Desactivado.")));
    consola(app::Consola::Facturacion, QStringLiteral("CHILKAT"));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Plain, QStringLiteral("Comando Activado.")));

    // a group code that names no group empties the setting
    setSetting(QStringLiteral("GCODGRUPSER"), QStringLiteral("5"));
    dialogs().answerInput(QStringLiteral("ACTGRUPSER"));
    dialogs().answerInput(QStringLiteral("NOHAY"), QStringLiteral("Digite el Código"));
    app::EjecutarConsola(app::Consola::Facturacion);
    EXPECT_EQ(GlobalC().LeerVariable(QStringLiteral("GCODGRUPSER")), QString());
    dialogs().verifyAllAnswered();
}

TEST_F(ConsolaComandos, ComandasYPreciosPidenAutorizacion)
{
    TGlobalC& g = GlobalC();
    const auto antes = g.AutorizarOperacion;
    g.AutorizarOperacion = nullptr;
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO GRUPMAT (CODIGO, CONSECOMAN) VALUES ('GC1', '0042')"));
    auto consecutivo = [] { return valor(QStringLiteral("SELECT CONSECOMAN FROM GRUPMAT WHERE CODIGO = 'GC1'")).toString(); };
    TGlobalC::ValorCargado fijos;
    fijos.texto = QStringLiteral("S");
    fijos.bandera = true;
    g.FijarCargado(TGlobalC::Tenedor::Facturacion, QStringLiteral("GPRECFIJOS"), fijos);

    // refused while no supervisor check is installed
    consola(app::Consola::Facturacion, QStringLiteral("SETCOMANDAS"));
    consola(app::Consola::Facturacion, QStringLiteral("MODIPREC"));
    EXPECT_EQ(consecutivo(), QStringLiteral("0042"));
    EXPECT_TRUE(g.Cargado(TGlobalC::Tenedor::Facturacion, QStringLiteral("GPRECFIJOS")).bandera);

    QStringList pedidos;
    bool conceder = false;
    g.AutorizarOperacion = [&](const QString& titulo, const QString& grupo, const QString& modo, const QString& texto) {
        pedidos << titulo + QLatin1Char('|') + grupo + QLatin1Char('|') + modo + QLatin1Char('|') + texto;
        return conceder;
    };
    consola(app::Consola::Facturacion, QStringLiteral("SETCOMANDAS"));
    EXPECT_EQ(consecutivo(), QStringLiteral("0042"));
    conceder = true;
    consola(app::Consola::Facturacion, QStringLiteral("SETCOMANDAS"));
    EXPECT_EQ(consecutivo(), QStringLiteral("0000"));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Information, QStringLiteral("Consecutivo de comandas Inicializado")));
    consola(app::Consola::Facturacion, QStringLiteral("MODIPREC"));
    EXPECT_FALSE(g.Cargado(TGlobalC::Tenedor::Facturacion, QStringLiteral("GPRECFIJOS")).bandera);
    EXPECT_EQ(pedidos.value(0), QStringLiteral(
        "Inicializar Consecutivos de las Comandas|Contraseña|T|borrar los consecutivos de las comandas"));
    EXPECT_EQ(pedidos.value(2), QStringLiteral("Permitir Modificar Precios|Contraseña|T|Modificar Precios"));
    g.AutorizarOperacion = antes;
}

TEST_F(ConsolaComandos, ComandosDeInventario)
{
    db::Database& bd = DatosC().BDActual;
    bd.execute(QStringLiteral("INSERT INTO MATERIAL (MATID, CODIGO, FACTOR) VALUES (501, 'A1', 12)"));
    bd.execute(QStringLiteral("INSERT INTO MATERIALSUC (MATID, SUCID, PRECIO1) VALUES (501, 1, 120)"));
    bd.execute(QStringLiteral("INSERT INTO MATERIAL (MATID, CODIGO, FACTOR) VALUES (502, 'A2', 0)"));
    bd.execute(QStringLiteral("INSERT INTO MATERIALSUC (MATID, SUCID, PRECIO1) VALUES (502, 1, 0)"));
    const QString nota = insertar(QStringLiteral("KARDEX"), QStringLiteral("KARDEXID"),
                                  {QStringLiteral("SUCID"), QStringLiteral("CODCOMP"), QStringLiteral("CODPREFIJO"),
                                   QStringLiteral("NUMERO"), QStringLiteral("FECHA"), QStringLiteral("PERIODO")},
                                  {1, QStringLiteral("NI"), QStringLiteral("01"), QStringLiteral("77"),
                                   QDate(2026, 11, 3).startOfDay(), QStringLiteral("01")});
    auto linea = [&](int matid, double canlista, double parcosto) {
        return insertar(QStringLiteral("DEKARDEX"), QStringLiteral("DEKARDEXID"),
                        {QStringLiteral("KARDEXID"), QStringLiteral("MATID"), QStringLiteral("TIPUND"), QStringLiteral("CANLISTA"),
                         QStringLiteral("CANMAT"), QStringLiteral("PARCOSTO"), QStringLiteral("PRECIOVTA")},
                        {nota.toInt(), matid, QStringLiteral("M"), canlista, 0, parcosto, 7});
    };
    const QString l1 = linea(501, 3, 1);
    const QString l2 = linea(502, 2, 5);
    auto campo = [](const QString& id, const char* col) {
        return valor(QStringLiteral("SELECT %1 FROM DEKARDEX WHERE DEKARDEXID = :P0").arg(QLatin1String(col)), {id.toInt()}).toDouble();
    };

    consola(app::Consola::Inventario, QStringLiteral("ACN99"));  // no such note
    EXPECT_DOUBLE_EQ(campo(l1, "PARCOSTO"), 1);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Information, QStringLiteral("Proceso Actualizar Nota de Inv. Culminado con Exito")));
    consola(app::Consola::Inventario, QStringLiteral("acn77"));
    EXPECT_DOUBLE_EQ(campo(l1, "PRECIOVTA"), 100);
    EXPECT_DOUBLE_EQ(campo(l1, "PARCOSTO"), 300);
    EXPECT_DOUBLE_EQ(campo(l2, "PARCOSTO"), 5);  // price 0 leaves the line
    EXPECT_DOUBLE_EQ(campo(l2, "PRECIOVTA"), 7);

    consola(app::Consola::Inventario, QStringLiteral("ACTCANMAT"));
    EXPECT_DOUBLE_EQ(campo(l1, "CANMAT"), 36);
    EXPECT_DOUBLE_EQ(campo(l2, "CANMAT"), 2);  // an empty factor counts as 1

    consola(app::Consola::Inventario, QStringLiteral("ACTTOTNI"));
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT TOTAL FROM KARDEX WHERE KARDEXID = :P0"), {nota.toInt()}).toDouble(), 305);
    consola(app::Consola::Inventario, QStringLiteral("ACTPERIODO"));
    EXPECT_EQ(valor(QStringLiteral("SELECT PERIODO FROM KARDEX WHERE KARDEXID = :P0"), {nota.toInt()}).toString(), QStringLiteral("11"));
    consola(app::Consola::Inventario, QStringLiteral("PRIORIDAD"));
    EXPECT_DOUBLE_EQ(campo(l1, "PRIORIDAD"), 5);

    GlobalC().PeriodoActual = QStringLiteral("01");
    dialogs().clear();
    consola(app::Consola::Inventario, QStringLiteral("GENNOTAINI"));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Information,
                                       QStringLiteral("El Proceso de Generar Nota de Inv. Inicial sólo se ejecuta en el Periodo Inicial ")));
}

namespace {
struct PresentadorConsola : report::Presenter {
    QStringList titulos;
    int filas = -1;
    void preview(const report::PreparedReport&, const report::PreviewOptions& o) override
    {
        titulos << o.title;
        filas = DatosC().QGeneral.recordCount();
    }
    void print(const report::PreparedReport&, const report::PrintOptions&) override {}
};
} // namespace

TEST_F(ConsolaComandos, DocumentosVencidosSinPlantillaYSinVencidos)
{
    GlobalC().CarpetaPrograma = dir() + QStringLiteral("/sinplantillas/");
    QDir().mkpath(GlobalC().CarpetaPrograma);
    PresentadorConsola presentador;
    report::ScopedPresenter instalado(&presentador);
    app::acciones::DocumentosVencidos();
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("No se encuentra el archivo RepCar_CarPendDetIni.fr3 ")));
    EXPECT_TRUE(presentador.titulos.isEmpty());

    services::InstalarReportes(GlobalC().CarpetaPrograma);
    dialogs().clear();
    app::acciones::DocumentosVencidos();
    EXPECT_TRUE(dialogs().noMessages()) << dialogs().dump().toStdString();
    ASSERT_EQ(presentador.titulos.size(), 1);
    EXPECT_EQ(presentador.titulos[0], QStringLiteral("Cartera Pendiente - RepCar_CarPendDetIni.fr3 "));
    EXPECT_EQ(presentador.filas, 0);
}
