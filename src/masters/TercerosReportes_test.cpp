#include "masters/TercerosReportes.h"

#include "masters/Masters.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "support/ServicesFixture.h"

#include "db/DataSet.h"
#include "db/Database.h"
#include "dialogs/Dialogs.h"
#include "dialogs/Warnings.h"
#include "sheet/SheetWriter.h"
#include "sheet/Workbook.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::valor;

namespace {

class DbHerramientasTerceros : public ServicesFixture {
protected:
    void SetUp() override
    {
        masters::registrar();
        ServicesFixture::SetUp();
        connectCompany();
        loginAs(QStringLiteral("ADMIN"));
        db::Database& bd = DatosC().BDActual;
        for (int i = 0; i < 5; ++i)
            bd.execute(QStringLiteral("INSERT INTO TERCEROS (TERID, NIT, NITTRI, NOMBRE, PROVEED) VALUES (?, ?, ?, ?, 'S')"),
                       {951 + i, QStringLiteral("T%1").arg(i + 1), QStringLiteral("NT%1").arg(i + 1),
                        QStringLiteral("TERCERO %1").arg(i + 1)});
        // T1 and T2 sell to T3 and T4; T5 is the new seller, already assigned to T4
        bd.execute(QStringLiteral("INSERT INTO TERCEROSSELF (TERID, VENDEDOR1, COBRADOR1, MAXPLAZO) VALUES (953, 951, 951, 5)"));
        bd.execute(QStringLiteral("INSERT INTO TERCEROSSELF (TERID, VENDEDOR1, COBRADOR1, MAXPLAZO) VALUES (954, 951, 952, 5)"));
        bd.execute(QStringLiteral("INSERT INTO CLIVEND (CLIENTEID, VENDEDORID) VALUES (953, 951)"));
    }
    static QVariant de(const QString& sql) { return valor(sql); }
    static QString advertencias()
    {
        GlobalC().CerrarArchivoTexto();
        QFile f(dialogs::warnings().path());
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
};

} // namespace

TEST_F(DbHerramientasTerceros, ChangeOfSellerMovesEveryClientInOneGo)
{
    using terceros::RolCambio;
    EXPECT_EQ(terceros::CambiarVendedorClientes(QString(), QStringLiteral("T5"), RolCambio::Vendedor).mensaje,
              QStringLiteral("Debe Seleccionar el Tercero!"));
    EXPECT_EQ(terceros::CambiarVendedorClientes(QStringLiteral("NADIE"), QStringLiteral("T5"), RolCambio::Vendedor).mensaje,
              QStringLiteral("Tercero No Existe"));
    EXPECT_EQ(terceros::CambiarVendedorClientes(QStringLiteral("T1"), QString(), RolCambio::Vendedor).control,
              QStringLiteral("EdCodNuevoTer"));
    EXPECT_EQ(terceros::CambiarVendedorClientes(QStringLiteral("T1"), QStringLiteral("NADIE"), RolCambio::Vendedor).mensaje,
              QStringLiteral("Nuevo Tercero No Existe"));
    // the collector leaves the client's sellers alone
    EXPECT_TRUE(terceros::CambiarVendedorClientes(QStringLiteral("T1"), QStringLiteral("T5"), RolCambio::Cobrador).vacio());
    EXPECT_EQ(de(QStringLiteral("SELECT COBRADOR1 FROM TERCEROSSELF WHERE TERID = 953")).toInt(), 955);
    EXPECT_EQ(de(QStringLiteral("SELECT COBRADOR1 FROM TERCEROSSELF WHERE TERID = 954")).toInt(), 952);
    EXPECT_EQ(de(QStringLiteral("SELECT VENDEDORID FROM CLIVEND")).toInt(), 951);
    EXPECT_TRUE(terceros::CambiarVendedorClientes(QStringLiteral("T1"), QStringLiteral("T5"), RolCambio::Vendedor).vacio());
    EXPECT_EQ(de(QStringLiteral("SELECT COUNT(*) FROM TERCEROSSELF WHERE VENDEDOR1 = 955")).toInt(), 2);
    EXPECT_EQ(de(QStringLiteral("SELECT VENDEDORID FROM CLIVEND")).toInt(), 955);
}

TEST_F(DbHerramientasTerceros, ChangeOfSellerRefusedByAClientAlreadyWithTheNewOneChangesNothing)
{
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO CLIVEND (CLIENTEID, VENDEDORID) VALUES (953, 955)"));
    const terceros::RechazoListado r =
        terceros::CambiarVendedorClientes(QStringLiteral("T1"), QStringLiteral("T5"), terceros::RolCambio::Vendedor);
    EXPECT_EQ(r.mensaje, QStringLiteral("Ocurrió una Advertencia al actualizar el Tercero. Por favor vuelva a intentarlo."));
    EXPECT_EQ(de(QStringLiteral("SELECT COUNT(*) FROM TERCEROSSELF WHERE VENDEDOR1 = 951")).toInt(), 2);
    EXPECT_EQ(de(QStringLiteral("SELECT COUNT(*) FROM CLIVEND WHERE VENDEDORID = 951")).toInt(), 1);
}

TEST_F(DbHerramientasTerceros, CreditLimitsFromRows)
{
    GlobalC().AbrirArchivoAdvertencias();
    using V = QVariant;
    const std::vector<std::vector<QVariant>> soloTitulos{{V("NIT"), V("MAX. CREDITO COMPRAS")}};
    EXPECT_EQ(terceros::ActualizarCuposDesdeFilas(soloTitulos), 0);
    const std::vector<std::vector<QVariant>> filas{
        {V("NIT"), V("A"), V("B"), V("C"), V("D")},
        {V("  T1 "), V(), V(), V(), V(45.0)},               // only column E, NIT with spaces
        {V("T2"), V(100.0), V("200"), V(30.0), V()},
        {V("T3"), V("MUCHO"), V(5.0), V(), V()},            // text in an amount: listed and skipped
        {V("NOEXISTE"), V(1.0), V(), V(), V()},
        {V(), V(9.0)},
    };
    EXPECT_EQ(terceros::ActualizarCuposDesdeFilas(filas), 2);
    EXPECT_EQ(de(QStringLiteral("SELECT MAXCREDDIAS FROM TERCEROS WHERE TERID = 951")).toInt(), 45);
    EXPECT_TRUE(de(QStringLiteral("SELECT MAXCREDCXP FROM TERCEROS WHERE TERID = 951")).isNull());
    EXPECT_EQ(de(QStringLiteral("SELECT MAXCREDCXC FROM TERCEROS WHERE TERID = 952")).toInt(), 200);
    EXPECT_TRUE(de(QStringLiteral("SELECT MAXCREDCXC FROM TERCEROS WHERE TERID = 953")).isNull());
    const QString log = advertencias();
    EXPECT_TRUE(log.contains(QStringLiteral("Tercero con NIT NOEXISTE no Existe!!!.  "))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("T3"))) << log.toStdString();
    EXPECT_TRUE(GlobalC().HayAdvertencias);

    QString mensaje;
    terceros::CuposMasivos m;
    m.plazoCartera = QStringLiteral("60");
    ASSERT_TRUE(terceros::ActualizarCuposMasivo(m, mensaje));
    EXPECT_EQ(de(QStringLiteral("SELECT COUNT(*) FROM TERCEROSSELF WHERE MAXPLAZO <> 60")).toInt(), 0);
    EXPECT_TRUE(de(QStringLiteral("SELECT MAXCREDCXC FROM TERCEROS WHERE TERID = 951")).isNull());
    m.maxCredVentas = QStringLiteral("X");
    EXPECT_FALSE(terceros::ActualizarCuposMasivo(m, mensaje));
    EXPECT_EQ(de(QStringLiteral("SELECT COUNT(*) FROM TERCEROSSELF WHERE MAXPLAZO <> 60")).toInt(), 0);
}

TEST_F(DbHerramientasTerceros, ExportByClassificationReadsFiguresOnce)
{
    db::Database& bd = DatosC().BDActual;
    bd.execute(QStringLiteral("UPDATE TERCEROS SET CODRECIP = '007', NOMBRE = 'O''NEIL' WHERE TERID = 953"));
    bd.execute(QStringLiteral("INSERT INTO LINEACRE (LINEACREID, CODIGO, NOMBRE) VALUES (1, 'CR1', 'CREDITO')"));
    bd.execute(QStringLiteral("INSERT INTO LINEACRE (LINEACREID, CODIGO, NOMBRE) VALUES (2, 'AP1', 'APORTE')"));
    bd.execute(QStringLiteral("INSERT INTO DOCUFIN (DOCUFINID, TERID, FECASENT, SALDO, LINEACREID) VALUES (1, 953, '2026-01-01', 100, 1)"));
    bd.execute(QStringLiteral("INSERT INTO DOCUFIN (DOCUFINID, TERID, FECASENT, SALDO, LINEACREID) VALUES (2, 953, '2026-01-01', 50, 2)"));
    bd.execute(QStringLiteral("INSERT INTO KARDEX (KARDEXID, SUCID, CODCOMP, CODPREFIJO, NUMERO, FECHA, FECASENTAD, CLIENTE, VRTOTAL) "
                              "VALUES (1, 1, 'DV', '00', '1', '2026-01-01', '2026-01-01', 954, 30)"));
    db::DataSet ds(&bd);
    const terceros::SentenciaListado s = terceros::SentenciaTercerosClasificacion(QString());
    ds.setCommandText(s.sql);
    ds.open();
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("clas.xlsx"));
    {
        auto w = sheet::openXlsx(ruta);
        terceros::EscribirTercerosClasificacion(ds, *w);
        w->finish();
    }
    EXPECT_EQ(terceros::ColumnasTercerosIntercambio().size(), 70u);
    sheet::Workbook libro;
    ASSERT_TRUE(libro.open(ruta));
    const sheet::Workbook::Rows filas = libro.readSheet(0);
    ASSERT_EQ(filas[0].size(), 74u);
    EXPECT_EQ(filas[0][73].toString(), QStringLiteral("VALOR CREDITOS"));
    int f3 = -1, f4 = -1;
    for (int i = 1; i < int(filas.size()); ++i) {
        if (filas[i][0].toString() == QLatin1String("T3"))
            f3 = i;
        if (filas[i][0].toString() == QLatin1String("T4"))
            f4 = i;
    }
    ASSERT_GT(f3, 0);
    ASSERT_GT(f4, 0);
    EXPECT_EQ(filas[f3][4].toString(), QStringLiteral("ONEIL"));
    EXPECT_EQ(filas[f3][42].toString(), QStringLiteral("007"));
    EXPECT_EQ(filas[f3][45].toString(), QStringLiteral("T1"));      // CODVENDE from the extension
    EXPECT_EQ(filas[f3][72].toDouble(), 1.0);                       // one open credit, the "AP" line left out
    EXPECT_EQ(filas[f3][73].toDouble(), 100.0);
    EXPECT_EQ(filas[f4][70].toDouble(), -1.0);                      // a return only
    EXPECT_EQ(filas[f4][71].toDouble(), -30.0);
    EXPECT_EQ(filas[f4][72].toDouble(), 0.0);
    // a third party without extension: AT to BR empty
    const int f1 = f3 - 2;
    ASSERT_EQ(filas[f1][0].toString(), QStringLiteral("T1"));
    EXPECT_FALSE(filas[f1].size() > 45 && filas[f1][45].isValid() && !filas[f1][45].toString().isEmpty());
}

TEST_F(DbHerramientasTerceros, SmallListingsFilter)
{
    db::Database& bd = DatosC().BDActual;
    bd.execute(QStringLiteral("INSERT INTO MOTIVODEV (MOTIVODEVID, CODIGO, DESCRIPCION) VALUES (71, 'M1', 'CIERRE')"));
    bd.execute(QStringLiteral("UPDATE TERCEROS SET MOTIVODEVID = 71, FECHINACTIVO = '2026-04-02 15:00' WHERE TERID IN (951, 952)"));
    bd.execute(QStringLiteral("UPDATE TERCEROS SET INACTIVO = NULL WHERE TERID = 952"));  // reactivated, reason kept
    const auto cuenta = [&bd](const terceros::SentenciaListado& s) {
        db::DataSet ds(&bd);
        ds.setCommandText(s.sql);
        for (auto it = s.parametros.constBegin(); it != s.parametros.constEnd(); ++it)
            ds.setParam(it.key(), it.value());
        ds.open();
        return ds.recordCount();
    };
    terceros::FiltrosInactivos fi;
    EXPECT_EQ(cuenta(terceros::SentenciaInactivos(fi)), 2);
    fi.desde = fi.hasta = QDate(2026, 4, 2);
    EXPECT_EQ(cuenta(terceros::SentenciaInactivos(fi)), 2);
    fi.motivo = QStringLiteral("M9");
    EXPECT_EQ(cuenta(terceros::SentenciaInactivos(fi)), 0);

    terceros::FiltrosProveedores fp;
    fp.codigoInicial = QStringLiteral("T");
    EXPECT_EQ(cuenta(terceros::SentenciaProveedores(fp)), 5);
    fp.codigoFinal.clear();
    EXPECT_EQ(cuenta(terceros::SentenciaProveedores(fp)), 0);

    terceros::FiltrosUsuariosInternet fu;
    bd.execute(QStringLiteral("INSERT INTO CLASIFICA (CLASIFICAID, CODIGO, NOMBRE) VALUES (41, 'INT', 'INTERNET')"));
    bd.execute(QStringLiteral("UPDATE TERCEROS SET CLASIFICAID = 41 WHERE TERID IN (953, 954)"));
    bd.execute(QStringLiteral("UPDATE TERCEROSSELF SET TORRE = 'NORTE 1', DIRIP = '10.0.0.1', VENDEDOR2 = 952 WHERE TERID = 953"));
    EXPECT_EQ(cuenta(terceros::SentenciaUsuariosInternet(fu, false)), 2);
    fu.torre = QStringLiteral("NOR");
    EXPECT_EQ(cuenta(terceros::SentenciaUsuariosInternet(fu, false)), 1);
    EXPECT_EQ(cuenta(terceros::SentenciaUsuariosInternet(fu, true)), 1);
    fu = {};
    fu.instalador = QStringLiteral("T2");
    fu.ip = QStringLiteral("10.0.0.1");
    EXPECT_EQ(terceros::FiltroUsuariosInternet(fu), QStringLiteral("INSTALADOR : T2     IP : 10.0.0.1     "));
    EXPECT_EQ(terceros::MesDeTrabajo(QStringLiteral("13"), 2026).second, QDate(2026, 12, 31));
    EXPECT_EQ(terceros::MesDeTrabajo(QStringLiteral("00"), 2026).first, QDate(2026, 1, 1));
}
