#include "app/ui/U_Consola.h"
#include "app/ui/U_GlobalM_Acciones.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/ServicesFixture.h"

#include "db/Query.h"

#include <QDate>
#include <QDir>

using dialogs::Kind;
using testsupport::insertar;
using testsupport::valor;

namespace {

class EstadisticasConsola : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        connectCompany();
        GlobalC().SucursalActual = 1;
        app::acciones::registrar();
        setSetting(QStringLiteral("GPREFIJOAD"), QStringLiteral("AD"));
    }

    // A posted document with one line in `bd`; returns the KARDEXID.
    static long long documentoEst(db::Database& bd, long long id, const char* codcomp, const char* prefijo, const char* numero,
                                  const QDate& fecha, int cliente, double total, int matid, double canmat, double canlista,
                                  const char* tipund, double precio, int sucid = 1)
    {
        bd.execute(QStringLiteral("INSERT INTO KARDEX (KARDEXID, SUCID, CODCOMP, CODPREFIJO, NUMERO, FECHA, CLIENTE, TOTAL, "
                                  "FECASENTAD) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {id, sucid, QLatin1String(codcomp), QLatin1String(prefijo), QLatin1String(numero), fecha.startOfDay(), cliente,
                    total, fecha.startOfDay()});
        bd.execute(QStringLiteral("INSERT INTO DEKARDEX (KARDEXID, MATID, CANMAT, CANLISTA, TIPUND, PRECIOBASE, PRECIONETO) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {id, matid, canmat, canlista, QLatin1String(tipund), precio, precio + 1});
        return id;
    }

    static void maestrosEst(db::Database& bd)
    {
        bd.execute(QStringLiteral("INSERT INTO TERCEROS (TERID, NIT, NOMBRE) VALUES (801, '801', 'PROVEEDOR')"));
        bd.execute(QStringLiteral("INSERT INTO TERCEROS (TERID, NIT, NOMBRE) VALUES (802, '802', 'CLIENTE')"));
        for (int m : {901, 902})
            bd.execute(QStringLiteral("INSERT INTO MATERIAL (MATID, CODIGO) VALUES (?, ?)"), {m, QStringLiteral("S%1").arg(m)});
        for (int m : {901, 902})
            bd.execute(QStringLiteral("INSERT INTO MATERIALSUC (MATID, SUCID) VALUES (?, 1)"), {m});
    }

    QVariant campo(const char* tabla, const char* col, const char* llave, int id)
    {
        return valor(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :P0").arg(QLatin1String(col), QLatin1String(tabla), QLatin1String(llave)), {id});
    }
};

TEST_F(EstadisticasConsola, UltimaCompraYVentaDeArticulosYTerceros)
{
    db::Database& bd = DatosC().BDActual;
    maestrosEst(bd);
    documentoEst(bd, 9001, "FC", "01", "1", QDate(2026, 2, 1), 801, 100, 901, 5, 5, "D", 20);
    documentoEst(bd, 9002, "FC", "01", "2", QDate(2026, 3, 1), 801, 240, 901, 24, 2, "M", 120);  // the last one
    documentoEst(bd, 9003, "FC", "AD", "3", QDate(2026, 4, 1), 801, 1, 901, 1, 1, "D", 1);       // adjustment: left out
    documentoEst(bd, 9004, "FV", "01", "7", QDate(2026, 3, 5), 802, 50, 901, 2, 2, "D", 25);
    documentoEst(bd, 9005, "FC", "01", "9", QDate(2026, 5, 1), 801, 999, 902, 0, 3, "M", 40, 2);  // other branch

    dialogs().answerInput(QString(), QStringLiteral("Digite la ruta de la Empresa Año Anterior."));
    app::EjecutarComando(app::Consola::Inventario, QStringLiteral("ACTESTADISTICAS"));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Information, QStringLiteral("Proceso de Actualizar Estadisticas Culminado con Exito")));
    EXPECT_EQ(campo("MATERIALSUC", "ULTPRO", "MATID", 901).toInt(), 801);
    EXPECT_DOUBLE_EQ(campo("MATERIALSUC", "PRECULTPROV", "MATID", 901).toDouble(), 10);  // 2 x 120 / 24
    EXPECT_DOUBLE_EQ(campo("MATERIALSUC", "CANULTPROV", "MATID", 901).toDouble(), 24);
    EXPECT_EQ(campo("MATERIALSUC", "FECULTPROV", "MATID", 901).toDateTime().date(), QDate(2026, 3, 1));
    EXPECT_EQ(campo("MATERIALSUC", "ULTCLI", "MATID", 901).toInt(), 802);
    EXPECT_DOUBLE_EQ(campo("MATERIALSUC", "PRECULTCLI", "MATID", 901).toDouble(), 26);  // the net price
    // items count every branch's purchases; a package line without base quantity keeps its price
    EXPECT_DOUBLE_EQ(campo("MATERIALSUC", "PRECULTPROV", "MATID", 902).toDouble(), 40);
    // third parties count the current branch's documents only
    EXPECT_EQ(campo("TERCEROS", "NROULTCOM", "TERID", 801).toString(), QStringLiteral("AD3"));  // the adjustment prefix counts for third parties
    EXPECT_DOUBLE_EQ(campo("TERCEROS", "VRULTCOM", "TERID", 801).toDouble(), 1);
    EXPECT_EQ(campo("TERCEROS", "NROULTVEN", "TERID", 802).toString(), QStringLiteral("017"));
    EXPECT_DOUBLE_EQ(campo("TERCEROS", "VRULTVEN", "TERID", 802).toDouble(), 50);
}

TEST_F(EstadisticasConsola, EmpresaDelAnoAnteriorCompletaLoQueFalta)
{
    db::Database& bd = DatosC().BDActual;
    maestrosEst(bd);
    const QString ruta = (QDir().mkpath(dir() + QStringLiteral("/anterior")), testsupport::freshCompanyDatabase(dir() + QStringLiteral("/anterior")));
    {
        db::Database ant;
        db::ConnectionParams p = bd.params();
        p.database = ruta;
        ant.open(p);
        maestrosEst(ant);
        // the supplier has another id there; the item is found by its code
        ant.execute(QStringLiteral("UPDATE TERCEROS SET TERID = 850 WHERE TERID = 801"));
        ant.execute(QStringLiteral("UPDATE MATERIAL SET MATID = 950 WHERE MATID = 901"));
        documentoEst(ant, 9101, "FC", "01", "40", QDate(2025, 11, 1), 850, 77, 950, 4, 4, "D", 15);
        ant.execute(QStringLiteral("UPDATE MATERIALSUC SET ULTCLI = 802, FECULTCLI = '2025-10-01', CANULTCLI = 3, "
                                   "PRECULTCLI = 9 WHERE MATID = 902"));
        ant.execute(QStringLiteral("UPDATE TERCEROS SET FECHULTVEN = '2025-12-24', VRULTVEN = 66, NROULTVEN = '01X' WHERE TERID = 802"));
        ant.close();
    }
    dialogs().answerInput(QStringLiteral("/no/existe/anterior.gdb"), QStringLiteral("Digite la ruta de la Empresa Año Anterior."));
    app::EjecutarComando(app::Consola::Inventario, QStringLiteral("ACTESTADISTICAS"));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("No se pudo conectar con /no/existe/anterior.gdb")));
    EXPECT_TRUE(campo("MATERIALSUC", "FECULTPROV", "MATID", 901).isNull());

    dialogs().clear();
    dialogs().answerInput(ruta, QStringLiteral("Digite la ruta de la Empresa Año Anterior."));
    app::EjecutarComando(app::Consola::Inventario, QStringLiteral("ACTESTADISTICAS"));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Information, QStringLiteral("Proceso de Actualizar Estadisticas Culminado con Exito")));
    EXPECT_EQ(campo("MATERIALSUC", "ULTPRO", "MATID", 901).toInt(), 801);  // by the supplier's NIT
    EXPECT_DOUBLE_EQ(campo("MATERIALSUC", "PRECULTPROV", "MATID", 901).toDouble(), 15);
    EXPECT_EQ(campo("MATERIALSUC", "FECULTPROV", "MATID", 901).toDateTime().date(), QDate(2025, 11, 1));
    // no line there: the previous row's values, copied
    EXPECT_EQ(campo("MATERIALSUC", "ULTCLI", "MATID", 902).toInt(), 802);
    EXPECT_DOUBLE_EQ(campo("MATERIALSUC", "PRECULTCLI", "MATID", 902).toDouble(), 9);
    EXPECT_TRUE(campo("MATERIALSUC", "FECULTPROV", "MATID", 902).isNull());
    EXPECT_DOUBLE_EQ(campo("MATERIALSUC", "PRECULTPROV", "MATID", 902).toDouble(), 0);
    EXPECT_EQ(campo("TERCEROS", "NROULTCOM", "TERID", 801).toString(), QString());  // 850 there: nothing for 801
    EXPECT_EQ(campo("TERCEROS", "NROULTVEN", "TERID", 802).toString(), QStringLiteral("01X"));
    EXPECT_DOUBLE_EQ(campo("TERCEROS", "VRULTVEN", "TERID", 802).toDouble(), 66);
    DatosC().BDAnterior.close();
}

} // namespace
