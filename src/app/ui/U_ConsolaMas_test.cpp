#include "app/KVR_Libreria.h"
#include "app/ui/KVR_MaestraSel.h"
#include "app/ui/U_AccionesMenu.h"
#include "app/ui/U_ActBaseCR.h"
#include "app/ui/U_Consola.h"
#include "app/ui/U_GlobalM.h"
#include "app/ui/U_GlobalM_Acciones.h"
#include "app/ui/U_ImportarPrecioSuc.h"

#include "services/ReporteGlobal.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include "db/DataSet.h"
#include "db/Query.h"
#include "dialogs/Warnings.h"
#include "report/Report.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using dialogs::Kind;
using testsupport::insertar;
using testsupport::valor;

namespace {

struct PresentadorConsolaMas : report::Presenter {
    QStringList titulos;
    int filas = -1;
    void preview(const report::PreparedReport&, const report::PreviewOptions& o) override
    {
        titulos << o.title;
        filas = DatosC().QGeneral.recordCount();
    }
    void print(const report::PreparedReport&, const report::PrintOptions&) override {}
};

class ConsolaMas : public ServicesFixture {
protected:
    void SetUp() override
    {
        testsupport::qtApp();
        ServicesFixture::SetUp();
        connectCompany();
        GlobalC().SucursalActual = 1;
        GlobalC().NombreUsuario = QStringLiteral("ADMIN");
        app::acciones::registrar();
    }

    void consola(app::Consola c, const QString& comando)
    {
        dialogs().answerInput(comando, QStringLiteral("Digite un Comando"));
        app::EjecutarConsola(c);
    }

    db::Database& bd() { return DatosC().BDActual; }

    QString kardex(const QString& codcomp, const QString& prefijo, const QString& numero, const QDate& fecha,
                   const QVariant& cliente = QVariant(), int sucid = 1, double vrbase = 0)
    {
        return insertar(QStringLiteral("KARDEX"), QStringLiteral("KARDEXID"),
                        {QStringLiteral("SUCID"), QStringLiteral("CODCOMP"), QStringLiteral("CODPREFIJO"), QStringLiteral("NUMERO"),
                         QStringLiteral("FECHA"), QStringLiteral("CLIENTE"), QStringLiteral("VRBASE"), QStringLiteral("FECASENTAD")},
                        {sucid, codcomp, prefijo, numero, fecha.startOfDay(), cliente, vrbase, fecha.startOfDay()});
    }

    QString documento(const QString& codcomp, const QString& prefijo, const QString& numero, double saldo, double neto = 0,
                      const QDate& fecha = QDate(2026, 5, 1))
    {
        return insertar(QStringLiteral("DOCUMENTO"), QStringLiteral("DOCUID"),
                        {QStringLiteral("SUCID"), QStringLiteral("CODCOMP"), QStringLiteral("CODPREFIJO"), QStringLiteral("NUMERO"),
                         QStringLiteral("TIPOIE"), QStringLiteral("SALDO"), QStringLiteral("NETO"), QStringLiteral("FECHA"),
                         QStringLiteral("TERID")},
                        {1, codcomp, prefijo, numero, QStringLiteral("I"), saldo, neto, fecha.startOfDay(), 1});
    }

    QString cuota(const QString& docuid, double vrbase)
    {
        return insertar(QStringLiteral("DEDOCUM"), QStringLiteral("DEDOCUMID"),
                        {QStringLiteral("DOCUID"), QStringLiteral("ITEM"), QStringLiteral("VRBASE")}, {docuid.toInt(), QStringLiteral("001"), vrbase});
    }

    double numero(const QString& sql, const QVariantList& p = {}) { return valor(sql, p).toDouble(); }
};

TEST_F(ConsolaMas, RecalcularApartadosSumaSoloLoAsentado)
{
    const QString pedido = kardex(QStringLiteral("PV"), QStringLiteral("01"), QStringLiteral("1"), QDate(2026, 3, 1));
    const QString otro = kardex(QStringLiteral("PV"), QStringLiteral("01"), QStringLiteral("2"), QDate(2026, 3, 1));
    bd().execute(QStringLiteral("UPDATE KARDEX SET ANTICIPOADIC = 99"));
    auto caja = [&](const QString& numero, double valor, bool asentado) {
        insertar(QStringLiteral("CAJAMENOR"), QStringLiteral("CAJAMENORID"),
                 {QStringLiteral("CODPREFIJO"), QStringLiteral("NUMERO"), QStringLiteral("CONCID"), QStringLiteral("FORMAPAGOID"),
                  QStringLiteral("VALOR"), QStringLiteral("FECASENT"), QStringLiteral("KARDEXID"), QStringLiteral("SUCID")},
                 {QStringLiteral("01"), numero, 1, 1, valor, asentado ? QVariant(QDate(2026, 3, 2).startOfDay()) : QVariant(),
                  pedido.toInt(), 1});
    };
    caja(QStringLiteral("1"), 30, true);
    caja(QStringLiteral("2"), 20.5, true);
    caja(QStringLiteral("3"), 1000, false);

    dialogs().answerConfirm(false, QStringLiteral("Recalcular Saldos de Apartados"));
    app::acciones::RecalcularApartados();
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT ANTICIPOADIC FROM KARDEX WHERE KARDEXID = :P0"), {pedido.toInt()}), 99);

    dialogs().answerConfirm(true, QStringLiteral("Recalcular Saldos de Apartados"));
    app::acciones::RecalcularApartados();
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT ANTICIPOADIC FROM KARDEX WHERE KARDEXID = :P0"), {pedido.toInt()}), 50.5);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT ANTICIPOADIC FROM KARDEX WHERE KARDEXID = :P0"), {otro.toInt()}), 0);
}

TEST_F(ConsolaMas, ListadosDeBancosYConceptos)
{
    GlobalC().CarpetaPrograma = dir() + QStringLiteral("/listados/");
    QDir().mkpath(GlobalC().CarpetaPrograma);
    PresentadorConsolaMas presentador;
    report::ScopedPresenter instalado(&presentador);
    app::acciones::ListadoBancos();
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("No se encuentra el archivo RepCar_Bancos.frf ")));
    EXPECT_TRUE(presentador.titulos.isEmpty());

    services::InstalarReportes(GlobalC().CarpetaPrograma);
    dialogs().clear();
    insertar(QStringLiteral("BANCO"), QStringLiteral("BCOID"), {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")},
             {QStringLiteral("B1"), QStringLiteral("BANCO UNO")});
    app::acciones::ListadoBancos();
    app::acciones::ListadoConceptos();
    EXPECT_TRUE(dialogs().noMessages()) << dialogs().dump().toStdString();
    ASSERT_EQ(presentador.titulos, (QStringList{QStringLiteral("Listado de Bancos"), QStringLiteral("Listado de Conceptos")}));
    EXPECT_EQ(presentador.filas, int(numero(QStringLiteral("SELECT COUNT(*) FROM CONCEPTO C JOIN PLANCUENTAS P ON P.PUCID = C.CTAVAL"))));
}

TEST_F(ConsolaMas, BasePrecioProntoYDevoluciones)
{
    const QString abierto = documento(QStringLiteral("FV"), QStringLiteral("01"), QStringLiteral("10"), 500);
    const QString pagado = documento(QStringLiteral("FV"), QStringLiteral("01"), QStringLiteral("11"), 0);
    const QString c1 = cuota(abierto, 1), c2 = cuota(pagado, 7);
    kardex(QStringLiteral("FV"), QStringLiteral("01"), QStringLiteral("10"), QDate(2026, 5, 1), QVariant(), 1, 400);
    kardex(QStringLiteral("FV"), QStringLiteral("01"), QStringLiteral("11"), QDate(2026, 5, 1), QVariant(), 1, 300);
    const QString dv = kardex(QStringLiteral("DV"), QStringLiteral("01"), QStringLiteral("5"), QDate(2026, 5, 2), QVariant(), 1, 2);
    bd().execute(QStringLiteral("UPDATE KARDEX SET DOCUID = ? WHERE KARDEXID = ?"), {pagado.toInt(), dv.toInt()});

    consola(app::Consola::Cartera, QStringLiteral("actbasepp"));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Information, QStringLiteral("Bases de pronto pago actualizada con Exito")));
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT VRBASE FROM DEDOCUM WHERE DEDOCUMID = :P0"), {c1.toInt()}), 400);
    // a paid document keeps its base, less the returns that name it
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT VRBASE FROM DEDOCUM WHERE DEDOCUMID = :P0"), {c2.toInt()}), 5);
}

TEST_F(ConsolaMas, BaseDeDocumentosCredito)
{
    GlobalC().AnoFiscal = 2026;
    const QString conFactura = documento(QStringLiteral("FV"), QStringLiteral("01"), QStringLiteral("20"), 0, 1190);
    const QString sinFactura = documento(QStringLiteral("FV"), QStringLiteral("01"), QStringLiteral("21"), 0, 800);
    const QString credito = kardex(QStringLiteral("FV"), QStringLiteral("01"), QStringLiteral("20"), QDate(2026, 5, 1), QVariant(), 1, 1000);
    bd().execute(QStringLiteral("UPDATE KARDEX SET FORMAPAGO = 'CR', FPCREDITO = 1190 WHERE KARDEXID = ?"), {credito.toInt()});

    consola(app::Consola::Cartera, QStringLiteral("ACTBASECR"));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Se produjeron Advertencias al Actualizar Vrbase en Documentos Crédito.")));
    EXPECT_TRUE(dialogs::warnings().lines().contains(QStringLiteral("Documento crédito No. FV 0121: no existe en el módulo Facturación.")));
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT VRBASE FROM DOCUMENTO WHERE DOCUID = :P0"), {conFactura.toInt()}), 1000);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT VRINICIAL FROM DOCUMENTO WHERE DOCUID = :P0"), {conFactura.toInt()}), 1190);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT VRBASE FROM DOCUMENTO WHERE DOCUID = :P0"), {sinFactura.toInt()}), 0);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT VRINICIAL FROM DOCUMENTO WHERE DOCUID = :P0"), {sinFactura.toInt()}), 800);

    // documents of an earlier year ask for that year's company; cancel changes nothing
    connectAdmin();
    documento(QStringLiteral("FV"), QStringLiteral("01"), QStringLiteral("22"), 0, 50, QDate(2025, 12, 1));
    bd().execute(QStringLiteral("UPDATE DOCUMENTO SET VRBASE = 3 WHERE DOCUID = ?"), {conFactura.toInt()});
    dialogs().clear();
    testsupport::onNextModal([](QWidget* w) { testsupport::click(w, QStringLiteral("btnCancelar")); });
    consola(app::Consola::Cartera, QStringLiteral("ACTBASECR"));
    EXPECT_FALSE(app::EmpresaAnteriorConectada());
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT VRBASE FROM DOCUMENTO WHERE DOCUID = :P0"), {conFactura.toInt()}), 3);
    EXPECT_TRUE(dialogs().noMessages()) << dialogs().dump().toStdString();
}

TEST_F(ConsolaMas, EmpresaAnteriorSeEligeDeLosAnosPrevios)
{
    EXPECT_EQ(app::RutaEmpresaAnterior(QStringLiteral("SERVIDOR"), QStringLiteral("C:\\DATOS\\EMP2023.GDB")),
              QStringLiteral("SERVIDOR:C:\\DATOS\\EMP2023.GDB"));
    EXPECT_EQ(app::RutaEmpresaAnterior(QString(), QStringLiteral("C:\\DATOS\\EMP2023.GDB")), QStringLiteral("C:\\DATOS\\EMP2023.GDB"));

    connectAdmin();
    const QString anterior = (QDir().mkpath(dir() + QStringLiteral("/anterior")), testsupport::freshCompanyDatabase(dir() + QStringLiteral("/anterior")));
    db::Database& admin = DatosC().BDAdmin;
    admin.execute(QStringLiteral("DELETE FROM EMPRESAS WHERE CODIGO IN ('E22', 'E23', 'E24')"));
    const char* sql = "INSERT INTO EMPRESAS (CODIGO, NOMBRE, ANOFIS, ARCHIVO) VALUES (?, ?, ?, ?)";
    admin.execute(QLatin1String(sql), {QStringLiteral("E22"), QStringLiteral("EMPRESA 2022"), QStringLiteral("2022"), QStringLiteral("/no/existe.gdb")});
    admin.execute(QLatin1String(sql), {QStringLiteral("E23"), QStringLiteral("EMPRESA 2023"), QStringLiteral("2023"), anterior});
    admin.execute(QLatin1String(sql), {QStringLiteral("E24"), QStringLiteral("EMPRESA 2024"), QStringLiteral("2024"), anterior});
    GlobalC().AnoFiscal = 2024;
    app::TactbaseCR f;
    f.Cargar();
    QStringList anos;
    for (int i = 0; i < f.GrdEmpresas->rowCount(); ++i)
        if (f.GrdEmpresas->item(i, 0)->text().startsWith(QLatin1Char('E')))
            anos << f.GrdEmpresas->item(i, 2)->text();
    EXPECT_EQ(anos, (QStringList{QStringLiteral("2022"), QStringLiteral("2023")}));
    auto fila = [&](const QString& codigo) {
        for (int i = 0; i < f.GrdEmpresas->rowCount(); ++i)
            if (f.GrdEmpresas->item(i, 0)->text() == codigo)
                return i;
        return -1;
    };
    app::EmpresaAnteriorConectada() = true;
    f.GrdEmpresas->selectRow(fila(QStringLiteral("E22")));
    f.btnTrasladar->click();
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Base de Datos: /no/existe.gdb NO EXISTE!!!")));
    EXPECT_FALSE(app::EmpresaAnteriorConectada());
    f.GrdEmpresas->selectRow(fila(QStringLiteral("E23")));
    f.btnTrasladar->click();
    EXPECT_TRUE(app::EmpresaAnteriorConectada());
    EXPECT_TRUE(DatosC().BDAnterior.isOpen());
    EXPECT_EQ(testsupport::auditorias(QStringLiteral("Actualizando base de documentos credito")), 2);
    DatosC().BDAnterior.close();
}

TEST_F(ConsolaMas, BorradoDeRepetidosYSinMovimiento)
{
    for (int id : {5, 7, 9})
        bd().execute(QStringLiteral("INSERT INTO MATERIAL (MATID, CODIGO) VALUES (?, 'ZA1')"), {id});
    const QString nota = kardex(QStringLiteral("NI"), QStringLiteral("01"), QStringLiteral("1"), QDate(2026, 1, 1));
    bd().execute(QStringLiteral("INSERT INTO DEKARDEX (KARDEXID, MATID) VALUES (?, 7)"), {nota.toInt()});
    consola(app::Consola::Facturacion, QStringLiteral("BORRARMAT"));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Information, QStringLiteral("Proceso Finalizado con Exito!!!")));
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(MATID) FROM (SELECT MATID FROM MATERIAL WHERE CODIGO = 'ZA1' ORDER BY MATID)")).toString(),
              QStringLiteral("5,7"));

    // older databases may hold repeated tax numbers
    bd().execute(QStringLiteral("DROP INDEX IDX_TER_NIT"));
    auto tercero = [&](const QString& nit) {
        return insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"), {QStringLiteral("NIT"), QStringLiteral("NOMBRE")},
                        {nit, QStringLiteral("T ") + nit}).toInt();
    };
    const int a = tercero(QStringLiteral("R1")), b = tercero(QStringLiteral("R1")), c = tercero(QStringLiteral("R1"));
    const int usado = tercero(QStringLiteral("R2")), libre = tercero(QStringLiteral("R3"));
    kardex(QStringLiteral("FV"), QStringLiteral("01"), QStringLiteral("9"), QDate(2026, 1, 2), c);
    const QString doc = documento(QStringLiteral("FV"), QStringLiteral("01"), QStringLiteral("9"), 0);
    bd().execute(QStringLiteral("UPDATE DOCUMENTO SET FIADOR1 = ? WHERE DOCUID = ?"), {usado, doc.toInt()});
    consola(app::Consola::Facturacion, QStringLiteral("BORRARTERREP"));
    auto existe = [&](int terid) { return numero(QStringLiteral("SELECT COUNT(*) FROM TERCEROS WHERE TERID = :P0"), {terid}) > 0; };
    EXPECT_TRUE(existe(a));
    EXPECT_FALSE(existe(b));
    EXPECT_TRUE(existe(c));  // referenced

    consola(app::Consola::Facturacion, QStringLiteral("BORRARTER"));
    EXPECT_TRUE(existe(usado));  // a guarantor counts as a reference
    EXPECT_FALSE(existe(libre));
    EXPECT_TRUE(existe(c));
    EXPECT_TRUE(existe(1));
}

TEST_F(ConsolaMas, ArticulosDeLaSucursalDesdeOtra)
{
    bd().execute(QStringLiteral("INSERT INTO SUCURSAL (SUCID, CODSUC, NOMSUC) VALUES (2, '02', 'NORTE')"));
    bd().execute(QStringLiteral("INSERT INTO MATERIAL (MATID, CODIGO) VALUES (601, 'P1')"));
    bd().execute(QStringLiteral("INSERT INTO MATERIAL (MATID, CODIGO) VALUES (602, 'P2')"));
    bd().execute(QStringLiteral("INSERT INTO MATERIALSUC (MATID, SUCID, PRECIO1, PRECIOM5, EXISTENC) VALUES (601, 1, 10, 1, 4)"));
    bd().execute(QStringLiteral("INSERT INTO MATERIALSUC (MATID, SUCID, PRECIO1, PRECIOM5, IMPCONS) VALUES (601, 2, 50, 55, 8)"));
    bd().execute(QStringLiteral("INSERT INTO MATERIALSUC (MATID, SUCID, PRECIO1) VALUES (602, 2, 70)"));
    auto precio = [&](int matid, const char* col) {
        return valor(QStringLiteral("SELECT %1 FROM MATERIALSUC WHERE MATID = :P0 AND SUCID = 1").arg(QLatin1String(col)), {matid});
    };
    auto usar = [&](const QString& codigo, bool actualizar, bool aceptar) {
        testsupport::onNextModal([=](QWidget* w) {
            testsupport::find<QLineEdit>(w, QStringLiteral("EdSuc"))->setText(codigo);
            testsupport::find<QCheckBox>(w, QStringLiteral("chkactualizar"))->setChecked(actualizar);
            testsupport::click(w, aceptar ? QStringLiteral("BtnAceptar") : QStringLiteral("Btncancelar"));
        });
        consola(app::Consola::Facturacion, QStringLiteral("ACTMATERIALSUC"));
    };
    usar(QStringLiteral("02"), true, false);  // cancel
    EXPECT_TRUE(precio(602, "PRECIO1").isNull());
    usar(QStringLiteral("02"), false, true);  // add the missing row with the source's prices
    EXPECT_DOUBLE_EQ(precio(602, "PRECIO1").toDouble(), 70);
    EXPECT_DOUBLE_EQ(precio(601, "PRECIO1").toDouble(), 10);
    usar(QStringLiteral("02"), true, true);  // update
    EXPECT_DOUBLE_EQ(precio(601, "PRECIO1").toDouble(), 50);
    EXPECT_DOUBLE_EQ(precio(601, "PRECIOM5").toDouble(), 55);
    EXPECT_DOUBLE_EQ(precio(601, "IMPCONS").toDouble(), 8);
    EXPECT_DOUBLE_EQ(precio(601, "EXISTENC").toDouble(), 4);  // stock is never copied

    bd().execute(QStringLiteral("INSERT INTO MATERIAL (MATID, CODIGO) VALUES (603, 'P3')"));
    usar(QStringLiteral("XX"), false, true);  // a code that names no branch: rows without prices
    EXPECT_DOUBLE_EQ(precio(603, "EXISTENC").toDouble(), 0);
    EXPECT_DOUBLE_EQ(precio(603, "PRECIO1").toDouble(), 0);
    EXPECT_DOUBLE_EQ(precio(601, "PRECIO1").toDouble(), 50);
    EXPECT_TRUE(dialogs().noMessages()) << dialogs().dump().toStdString();
}

TEST_F(ConsolaMas, InventarioPorEdadesYSaldoDeLotes)
{
    bd().execute(QStringLiteral("INSERT INTO MATERIAL (MATID, CODIGO, TIPSERIAL) VALUES (701, 'E1', 'L')"));
    bd().execute(QStringLiteral("INSERT INTO MATERIALSUC (MATID, SUCID) VALUES (701, 1)"));
    const QString nota = kardex(QStringLiteral("NI"), QStringLiteral("01"), QStringLiteral("1"), QDate(2026, 1, 1));
    const QString sinAsentar = kardex(QStringLiteral("NI"), QStringLiteral("01"), QStringLiteral("2"), QDate(2026, 1, 1));
    bd().execute(QStringLiteral("UPDATE KARDEX SET PERIODO = '00'"));
    bd().execute(QStringLiteral("UPDATE KARDEX SET FECASENTAD = NULL WHERE KARDEXID = ?"), {sinAsentar.toInt()});
    for (double c : {1.25, 2.0004})
        bd().execute(QStringLiteral("INSERT INTO DEKARDEX (KARDEXID, MATID, BODID, CANMAT) VALUES (?, 701, 1, ?)"), {nota.toInt(), c});
    bd().execute(QStringLiteral("INSERT INTO DEKARDEX (KARDEXID, MATID, BODID, CANMAT) VALUES (?, 701, 1, 100)"), {sinAsentar.toInt()});
    bd().execute(QStringLiteral("INSERT INTO INIINVEDAD (MATID, BODID, SUCID, CANT30) VALUES (701, 9, 1, 5)"));

    consola(app::Consola::Inventario, QStringLiteral("INVEDAD"));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Information, QStringLiteral("Saldos Iniciales de Inv. por Edades Actualizados.")));
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM INIINVEDAD")), 1);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT CANTMAS FROM INIINVEDAD WHERE MATID = 701 AND BODID = 1")), 3.25);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT CANT30 FROM INIINVEDAD WHERE MATID = 701 AND BODID = 1")), 0);

    dialogs().clear();
    consola(app::Consola::Inventario, QStringLiteral("ACTSALLOTE"));
    EXPECT_TRUE(dialogs().shown(Kind::Information, QStringLiteral("Debe Recalcular el Inventario")));
}

TEST_F(ConsolaMas, EntradasDelMenuRegistradas)
{
    for (const char* m : {"RecalcularApartados1Click", "Bancos2Click", "Conceptos2Click", "LogAPI1Click", "Visualizacin1Click"})
        EXPECT_TRUE(app::manejadorRegistrado(QLatin1String(m))) << m;
    for (const char* c : {"ACTBASEPP", "ACTBASECR"})
        EXPECT_TRUE(app::comandoRegistrado(app::Consola::Cartera, QLatin1String(c))) << c;
    for (const char* c : {"BORRARMAT", "BORRARTERREP", "BORRARTER", "ACTMATERIALSUC"})
        EXPECT_TRUE(app::comandoRegistrado(app::Consola::Facturacion, QLatin1String(c))) << c;
    for (const char* c : {"ACTSALLOTE", "INVEDAD", "ACTESTADISTICAS"})
        EXPECT_TRUE(app::comandoRegistrado(app::Consola::Inventario, QLatin1String(c))) << c;
}

} // namespace

namespace {

TEST_F(ConsolaMas, ProgramasCompanerosYEventosDelMenu)
{
    GlobalC().CarpetaPrograma = dir() + QStringLiteral("/prog/");
    GlobalC().RutaUsuario = dir();
    QDir().mkpath(GlobalC().CarpetaPrograma);
    setSetting(QStringLiteral("GRUTAEMPDOS"), QStringLiteral("C:\\DOS\\EMP"));
    QStringList lanzados;
    app::TLib::Hooks h = app::Lib().hooks();
    const app::TLib::Hooks antes = h;
    h.lanzar = [&](const QString& archivo, const QStringList&, const QString&) {
        lanzados << QFileInfo(archivo).fileName();
        return true;
    };
    app::Lib().setHooks(h);
    auto lineas = [](const QString& ruta) {
        QFile f(ruta);
        f.open(QIODevice::ReadOnly | QIODevice::Text);
        return QString::fromLocal8Bit(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    };

    app::acciones::GenerarComprobantesDinarex();
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("No se encuentra el programa Dinarex.exe en la carpeta del programa.")));
    EXPECT_EQ(lineas(dir() + QStringLiteral("/rutaBD.txt")),
              (QStringList{QStringLiteral("C:\\DOS\\EMP"), DatosC().BDActual.params().database, QStringLiteral("1")}));
    QFile(GlobalC().CarpetaPrograma + QStringLiteral("Dinarex.exe")).open(QIODevice::WriteOnly);
    app::acciones::GenerarComprobantesDinarex();
    EXPECT_EQ(lanzados, QStringList{QStringLiteral("Dinarex.exe")});

    app::acciones::ActualizarPreciosOpenCart();
    EXPECT_EQ(lineas(GlobalC().CarpetaPrograma + QStringLiteral("KVR_OpenCart/ConfigOpenCart.inf")),
              (QStringList{QStringLiteral("RUTABD=") + DatosC().BDActual.params().database, QStringLiteral("SERVIDOR="),
                           QStringLiteral("USERSIS=ADMIN")}));
    EXPECT_TRUE(dialogs().shown(Kind::Warning, QStringLiteral("KVR_OpenCart/Tiendex.exe")));
    app::Lib().setHooks(antes);

    // the entries that run a custom event: by the setting's name, or by their own
    db::Database& b = bd();
    for (const char* e : {"EV_RETENCION", "MIGRAR_SALMATERIAL"})
        b.execute(QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT, CONCEPTO, CONSCRIPT) VALUES (?, 'prueba', ?)"),
                  {QLatin1String(e), QStringLiteral("begin KVR_GE_GrabaParam(1, KVR_GE_LeeParam(1) + '%1'); end.").arg(QLatin1String(e))});
    setSetting(QStringLiteral("GSCRIPTREPRET"), QStringLiteral("EV_RETENCION"));
    GlobalC().ParametroEvento1.clear();
    app::crearGlobalM();
    EXPECT_TRUE(GlobalM().EjecutarManejador(QStringLiteral("CompdeRetenciondeIVA1Click")));
    EXPECT_TRUE(GlobalM().EjecutarManejador(QStringLiteral("ImportarArtculosconsaldo0paraReportes1Click")));
    app::destruirGlobalM();
    EXPECT_EQ(GlobalC().ParametroEvento1, QStringLiteral("EV_RETENCIONMIGRAR_SALMATERIAL"));
}

} // namespace

namespace {

TEST_F(ConsolaMas, LogDeApiEnElSelector)
{
    bd().execute(QStringLiteral("INSERT INTO LOGAPI (TIPO, FECHA, HORA, DESCRIPCION) VALUES ('E', '2026-12-01', '10:15', 'Surtidor 3 sin respuesta')"));
    QString titulo;
    int filas = -1;
    testsupport::onNextModal([&](QWidget* w) {
        auto* f = static_cast<app::TfrmMaestraSel*>(w);
        titulo = f->lbltitulo()->text();
        filas = f->DataSetSel->recordCount();
        f->close();
    });
    app::acciones::LogApi();
    EXPECT_EQ(titulo, QStringLiteral("Log de API "));
    EXPECT_EQ(filas, 1);
}

} // namespace
