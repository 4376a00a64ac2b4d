#include "app/ui/U_SaldoCta.h"

#include "app/KVR_Libreria.h"
#include "app/ui/KVR_MaestraSel.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A company with vouchers of a client account (and a sub-account) for one third party in two
// branches, a year of 2024 as the working one and branch 1 current.
class SaldoCta : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        testsupport::qtApp();
        connectCompany();
        db::Database& db = DatosC().BDActual;
        if (testsupport::valor(QStringLiteral("SELECT COUNT(*) FROM SUCURSAL WHERE SUCID = 2")).toInt() == 0)
            db.execute("INSERT INTO SUCURSAL (SUCID, CODSUC, NOMSUC) VALUES (2, \"Z2\", \"NORTE\")");
        db.execute("INSERT INTO PLANCUENTAS (PUCID, CODIGO, NOMBRE, MANEJATERC) VALUES (9500, \"1399\", \"OTROS\", \"S\")");
        db.execute("INSERT INTO PLANCUENTAS (PUCID, CODIGO, NOMBRE, MANEJATERC) VALUES (9501, \"139905\", \"CLIENTES X\", \"S\")");
        db.execute("INSERT INTO PLANCUENTAS (PUCID, CODIGO, NOMBRE, MANEJATERC) VALUES (9502, \"139910\", \"CLIENTES Y\", \"S\")");
        db.execute("INSERT INTO TERCEROS (TERID, NIT, NOMBRE) VALUES (9700, \"900999\", \"ACME\")");
        linea(1, "2024-01-01", "00", 9501, "D", 100);
        linea(1, "2024-01-15", "01", 9501, "D", 50);
        linea(1, "2024-02-29", "02", 9501, "C", 30);
        linea(2, "2024-03-10", "03", 9501, "D", 1000);
        linea(1, "2024-03-11", "03", 9502, "D", 5);  // a sibling sub-account
        linea(1, "2024-12-31", "13", 9501, "C", 100);
        linea(1, "2024-04-01", "04", 9501, "D", 7, false);  // not posted
        GlobalC().AnoFiscal = 2024;
        GlobalC().SucursalActual = 1;
        app::TSaldoCta::registrar();
    }
    void TearDown() override
    {
        app::TfrmMaestraSelTer::mostrarSaldos() = nullptr;
        app::TfrmMaestraSelTer::tercero() = 0;
        app::Lib().setHooks({});
        delete &app::TSaldoCta::instancia();
        ServicesFixture::TearDown();
    }
    void linea(int suc, const char* fecha, const char* periodo, int pucid, const char* cd, double valor, bool asentado = true)
    {
        ++n;
        DatosC().BDActual.execute(
            "INSERT INTO MOVI (MOVID, SUCID, CODCOMP, CODPREFIJO, NUMERO, FECHA, FECASENT, PERIODO) "
            "VALUES (?, ?, \"CG\", \"1\", ?, ?, ?, ?)",
            {n, suc, QString::number(n), QDate::fromString(fecha, "yyyy-MM-dd").startOfDay(),
             asentado ? QVariant(QDate(2024, 12, 31).startOfDay()) : QVariant(), periodo});
        DatosC().BDActual.execute("INSERT INTO DEMOVI (DMVID, MOVID, PUCID, TERID, TIPOCD, VALORTRA) VALUES (?, ?, ?, ?, ?, ?)",
                                  {n, n, pucid, 9700, cd, valor});
    }
    static QString celda(QWidget* w, const char* grilla, int fila, int col)
    {
        return testsupport::find<QTableWidget>(w, grilla)->item(fila, col)->text();
    }
    int n = 90000;
};

// The third parties' accounts lookup shows the picked account's figures with the plain labels
// and the current branch's page only; afterwards the form is as the chart of accounts uses it.
TEST_F(SaldoCta, LookupShowsTheThirdPartysMonthlyFigures)
{
    app::TfrmMaestraSelTer::tercero() = 9700;
    QStringList visto;
    bool etiquetas = false, codigoOculto = false, todasOculta = false;
    testsupport::onNextModal([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Saldo de la Cuenta"));
        auto* paginas = testsupport::find<QTabWidget>(w, "PageControl1");
        etiquetas = testsupport::find<QLabel>(w, "lblCodCta")->isVisible() && testsupport::find<QLabel>(w, "lbNomCta")->isVisible();
        codigoOculto = !testsupport::find<QLineEdit>(w, "DBCodigo")->isVisible() && !testsupport::find<QLineEdit>(w, "DBNombre")->isVisible();
        todasOculta = !paginas->isTabVisible(1) && paginas->currentIndex() == 0;
        visto << testsupport::find<QLabel>(w, "lblCodCta")->text() << testsupport::find<QLabel>(w, "lbNomCta")->text();
        for (int fila : {0, 1, 2, 3, 13})
            visto << celda(w, "GridSuc", fila, 0) + "|" + celda(w, "GridSuc", fila, 1) + "|" + celda(w, "GridSuc", fila, 2) + "|"
                    + celda(w, "GridSuc", fila, 3);
        visto << celda(w, "GridTot", 3, 1) + "|" + celda(w, "GridTot", 3, 3);
        testsupport::click(w, "Button1");
    });
    app::TfrmMaestraSelTer::mostrarSaldos()("139905");

    EXPECT_TRUE(etiquetas);
    EXPECT_TRUE(codigoOculto);
    EXPECT_TRUE(todasOculta);
    EXPECT_EQ(visto, (QStringList{"139905", "CLIENTES X",
                                  "00 - Inicial|100.00|0.00|100.00",
                                  "01 - Enero|50.00|0.00|150.00",
                                  "02 - Febrero|0.00|30.00|120.00",
                                  "03 - Marzo|0.00|0.00|120.00",
                                  "13 - Cierres|0.00|100.00|20.00",
                                  "1,000.00|1,120.00"}));
    app::TSaldoCta& f = app::TSaldoCta::instancia();
    EXPECT_FALSE(DatosC().QSalCtaSuc.isActive());
    EXPECT_FALSE(DatosC().QSalCtaTot.isActive());
    EXPECT_TRUE(f.PageControl()->isTabVisible(1));
    EXPECT_FALSE(f.lblCodCta()->isVisibleTo(&f));
    EXPECT_TRUE(f.DBCodigo()->isVisibleTo(&f));
}

// The export takes the summary account with its sub-accounts, posted vouchers only, and the
// current branch on the first page or every branch on the second.
TEST_F(SaldoCta, ExportPerPageWithSubAccounts)
{
    QTemporaryDir carpeta;
    app::TLib::Hooks h;
    h.leerVariable = [](const QString& k) { return k == "GSINEXCEL" ? QStringLiteral("S") : QString(); };
    int n = 0;
    h.guardarComo = [&](const QString&, const QString&) -> std::optional<QString> {
        return carpeta.filePath(QStringLiteral("saldo%1.xls").arg(++n));
    };
    app::Lib().setHooks(h);
    app::TSaldoCta& f = app::TSaldoCta::instancia();
    f.PUCID = "9500";
    f.CODIGO = "1399";
    struct Caso {
        int pagina;
        QStringList filas;
    };
    const Caso casos[] = {
        {0, {"00-Inicial|100|0|100", "01-Enero|50|0|150", "02-Febrero|0|30|120", "03-Marzo|5|0|125", "04-Abril|0|0|125",
             "13-Cierres|0|100|25"}},
        {1, {"00-Inicial|100|0|100", "01-Enero|50|0|150", "02-Febrero|0|30|120", "03-Marzo|1005|0|1125", "04-Abril|0|0|1125",
             "13-Cierres|0|100|1025"}},
    };
    for (const Caso& c : casos) {
        f.PageControl()->setCurrentIndex(c.pagina);
        f.btnGridExcelClick();
        db::DataSet& q = DatosC().QGeneral;
        ASSERT_EQ(q.recordCount(), 14);
        QStringList filas;
        double neto = 0;
        for (q.first(); !q.eof(); q.next()) {
            const QString fila = q.field("PERIODO").asString() + "|" + QString::number(q.field("DEBITOS").asFloat()) + "|"
                + QString::number(q.field("CREDITOS").asFloat()) + "|" + QString::number(q.field("SALDO").asFloat());
            neto += q.field("DEBITOS").asFloat() - q.field("CREDITOS").asFloat();
            const int periodo = fila.left(2).toInt();
            if (periodo <= 4 || periodo == 13)
                filas << fila;
        }
        EXPECT_EQ(filas, c.filas) << c.pagina;
        q.last();
        EXPECT_DOUBLE_EQ(q.field("SALDO").asFloat(), neto);
        EXPECT_GT(QFileInfo(carpeta.filePath(QStringLiteral("saldo%1.xls").arg(n))).size(), 0);
    }
}

} // namespace
