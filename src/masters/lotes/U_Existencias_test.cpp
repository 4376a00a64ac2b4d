#include "masters/lotes/PruebaLotes.h"
#include "masters/lotes/U_Existencias.h"
#include "masters/lotes/U_Lotes.h"
#include "masters/lotes/U_PreciosVista.h"
#include "masters/lotes/U_TallasColores.h"

#include "masters/datosi/U_DatosI.h"
#include "sales/U_DatosF.h"
#include "sales/U_DatosF_Combos.h"
#include "sales/U_GlobalI_Combos.h"

#include "support/FormaPrueba.h"

#include "db/Error.h"

#include <gtest/gtest.h>

using dialogs::Kind;
using testsupport::auditorias;

namespace {

// A post as the form runs it: a refusal, and an insert done by statement, end it with db::Abort.
void grabarFila(db::DataSet& ds)
{
    try {
        ds.post();
    } catch (const db::Abort&) {
    }
}

void borrarFilaCombo(db::DataSet& ds)
{
    try {
        ds.remove();
    } catch (const db::Abort&) {
    }
}

class VistasExistencia : public PruebaLotes {
protected:
    void salmaterial(int matid, int bodid, int sucid, double existenc, const QVariantMap& mas = {})
    {
        QStringList columnas = {QStringLiteral("MATID"), QStringLiteral("BODID"), QStringLiteral("SUCID"), QStringLiteral("EXISTENC")};
        QVariantList valores = {matid, bodid, sucid, existenc};
        QStringList marcas = {QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?")};
        for (auto it = mas.begin(); it != mas.end(); ++it) {
            columnas << it.key();
            valores << it.value();
            marcas << QStringLiteral("?");
        }
        exec(QStringLiteral("INSERT INTO SALMATERIAL (%1) VALUES (%2)").arg(columnas.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
             valores);
    }
    QStringList existencias()
    {
        QStringList r;
        db::DataSet& ds = DatosF().TExisBod;
        for (ds.first(); ds.isActive() && !ds.eof(); ds.next())
            r << ds.field(QStringLiteral("CODIGO")).asString().trimmed() + QLatin1Char('=') +
                     QString::number(ds.field(QStringLiteral("VALOR")).asFloat()) + QLatin1Char('@') +
                     ds.field(QStringLiteral("UBICACION")).asString();
        r.sort();
        return r;
    }
};

TEST_F(VistasExistencia, MonthlyTotalsRunningBalancesPerBranchAndSummedWarehouse)
{
    exec(QStringLiteral("INSERT INTO SUCURSAL (SUCID, CODSUC, NOMSUC) VALUES (2, '02', 'NORTE')"));
    const int mat = articulo(QStringLiteral("MES1"));
    // Entries 10 and issues 4 in "00", entries 5 in "01"; a second branch issues more than it holds in "03".
    salmaterial(mat, 1, 1, 11, {{QStringLiteral("ENTCAN00"), 10}, {QStringLiteral("SALCAN00"), 4}, {QStringLiteral("ENTCAN01"), 5},
                                {QStringLiteral("ENTVAL00"), 1000}, {QStringLiteral("SALVAL00"), 400}});
    salmaterial(mat, 1, 2, -2, {{QStringLiteral("ENTCAN00"), 1}, {QStringLiteral("SALCAN03"), 3}});
    masters::existencias::CargarTotalesMes(QString::number(mat), QStringLiteral("1"));
    db::DataSet& suc = DatosF().TTotalesMesSuc;
    db::DataSet& todas = DatosF().TTotalesMes;
    ASSERT_EQ(suc.recordCount(), 1);
    EXPECT_EQ(suc.field(QStringLiteral("COSACCAN00")).asFloat(), 6);
    EXPECT_EQ(suc.field(QStringLiteral("COSACVAL00")).asFloat(), 600);
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(suc.field(QStringLiteral("COSACCAN%1").arg(n, 2, 10, QLatin1Char('0'))).asFloat(), 11) << n;
    EXPECT_EQ(suc.field(QStringLiteral("COSACCAN12")).displayText(), QStringLiteral("11.00"));
    // One warehouse in two branches: the all-branches page sums both rows.
    ASSERT_EQ(todas.recordCount(), 1);
    EXPECT_EQ(todas.field(QStringLiteral("COSACCAN00")).asFloat(), 7);
    EXPECT_EQ(todas.field(QStringLiteral("COSACCAN03")).asFloat(), 9);
    // A negative month in the second branch alone.
    GlobalC().SucursalActual = 2;
    masters::existencias::CargarTotalesMes(QString::number(mat), QString());
    EXPECT_EQ(suc.field(QStringLiteral("COSACCAN03")).asFloat(), -2);
    EXPECT_EQ(suc.field(QStringLiteral("COSACCAN12")).asFloat(), -2);
    // An item without rows gives zero balances.
    masters::existencias::CargarTotalesMes(QString::number(articulo(QStringLiteral("MES2"))), QString());
    EXPECT_EQ(todas.field(QStringLiteral("COSACCAN12")).asFloat(), 0);
}

TEST_F(VistasExistencia, StockPerWarehouseWithLocationsFiltersAndFallback)
{
    const int mat = articulo(QStringLiteral("EXI1"), QStringLiteral("N"), 12);
    const int b2 = bodega(QStringLiteral("02"));
    const int temporal = bodega(QStringLiteral("TT"), 1, QStringLiteral("S"));
    salmaterial(mat, 1, 1, 30);
    salmaterial(mat, b2, 1, 6);
    salmaterial(mat, temporal, 1, 50);
    for (const auto& [bod, ub] : {std::pair{1, "A-1"}, std::pair{1, "B-2"}, std::pair{b2, "C-3"}})
        exec(QStringLiteral("INSERT INTO UBICACIONXBOD (MATID, BODID, UBICACION) VALUES (?, ?, ?)"), {mat, bod, QLatin1String(ub)});
    const QString m = QString::number(mat);
    masters::existencias::CargarExistenciaBodegas(m);
    QStringList r = existencias();
    ASSERT_EQ(r.size(), 2) << r.join(QLatin1Char(' ')).toStdString() << dialogs().dump().toStdString();
    EXPECT_TRUE(r[0] == QStringLiteral("00=30@A-1, B-2") || r[0] == QStringLiteral("00=30@B-2, A-1")) << r[0].toStdString();
    EXPECT_EQ(r[1], QStringLiteral("02=6@C-3"));
    // The wholesale unit divides by the factor; permitted warehouses limit the rows.
    setSetting(QStringLiteral("GUNIDADPRED"), QStringLiteral("1"));
    setSetting(QStringLiteral("GEXISBODPERM"), QStringLiteral("S"));
    GlobalC().FijarCargado(TGlobalC::Tenedor::Facturacion, QStringLiteral("GBODPERFV"), TGlobalC::ValorCargado{QStringLiteral("02,@X")});
    masters::existencias::CargarExistenciaBodegas(m);
    EXPECT_EQ(existencias(), QStringList{QStringLiteral("02=0.5@C-3")});

    // No positive stock: the warehouse of the latest movement of the year with a location, stock 0;
    // a movement of 31 December does not count.
    setSetting(QStringLiteral("GUNIDADPRED"), QStringLiteral("0"));
    setSetting(QStringLiteral("GEXISBODPERM"), QStringLiteral("N"));
    const int sin = articulo(QStringLiteral("EXI2"));
    exec(QStringLiteral("INSERT INTO UBICACIONXBOD (MATID, BODID, UBICACION) VALUES (?, ?, 'EST-9')"), {sin, b2});
    exec(QStringLiteral("INSERT INTO UBICACIONXBOD (MATID, BODID, UBICACION) VALUES (?, 1, 'EST-1')"), {sin});
    linea(documento(QStringLiteral("FV"), QStringLiteral("1"), QDate(2026, 5, 3), true), sin, b2, 1);
    linea(documento(QStringLiteral("FV"), QStringLiteral("2"), QDate(2026, 12, 31), true), sin, 1, 1);
    linea(documento(QStringLiteral("PV"), QStringLiteral("3"), QDate(2026, 6, 3), true), sin, 1, 1);
    masters::existencias::CargarExistenciaBodegas(QString::number(sin));
    EXPECT_EQ(existencias(), QStringList{QStringLiteral("02=0@EST-9")});
}

TEST_F(VistasExistencia, AvailableBalanceAndMinimumMaximum)
{
    const int mat = articulo(QStringLiteral("DIS1"), QStringLiteral("N"), 10);
    exec(QStringLiteral("UPDATE MATERIALSUC SET EXISTENC = 100 WHERE MATID = ?"), {mat});
    linea(documento(QStringLiteral("PC"), QStringLiteral("1"), QDate(2026, 2, 1), true), mat, 1, 30,
          {{QStringLiteral("REMTOTFAC"), 10}});
    linea(documento(QStringLiteral("PV"), QStringLiteral("1"), QDate(2026, 2, 1), true), mat, 1, 50,
          {{QStringLiteral("REMTOTFAC"), 5}, {QStringLiteral("REDESPACHO"), QStringLiteral("2.5")}});
    linea(documento(QStringLiteral("PV"), QStringLiteral("2"), QDate(2026, 2, 1), false), mat, 1, 99);
    const auto s = masters::existencias::CalcularSaldoDisponible(QString::number(mat));
    EXPECT_EQ(s.existencia, 100);
    EXPECT_EQ(s.porRecibir, 20);
    EXPECT_EQ(s.porDespachar, 47.5);
    EXPECT_EQ(s.disponible, 72.5);
    EXPECT_EQ(s.factor, 10);

    const QString m = QString::number(mat);
    EXPECT_TRUE(masters::existencias::LeerMinMax(m, QStringLiteral("1")).minimo.isEmpty());
    QString error;
    EXPECT_FALSE(masters::existencias::GrabarMinMax(m, QStringLiteral("1"), QStringLiteral("x"), QString(), &error));
    EXPECT_EQ(error, QStringLiteral("Digite un valor numérico"));
    EXPECT_TRUE(masters::existencias::GrabarMinMax(m, QStringLiteral("1"), QStringLiteral("1,000.00"), QString(), &error));
    EXPECT_TRUE(masters::existencias::GrabarMinMax(m, QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("80"), &error));
    EXPECT_EQ(filas(QStringLiteral("SELECT EXISTMIN, EXISTMAX FROM MATEXBOD WHERE MATID = ?"), {mat}).size(), 1);
    EXPECT_EQ(masters::existencias::LeerMinMax(m, QStringLiteral("1")).minimo, QStringLiteral("5"));
    EXPECT_EQ(masters::existencias::LeerMinMax(m, QStringLiteral("1")).maximo, QStringLiteral("80"));
}

TEST_F(VistasExistencia, RemoteStockMatchesItemAndBranchByCode)
{
    const int mat = articulo(QStringLiteral("REM1"));
    salmaterial(mat, 1, 1, 9);
    // The synchronisation database here is the company's own file, reached as a bare path.
    setSetting(QStringLiteral("SIN_RUTASINCRONIZA"), companyPath());
    ASSERT_TRUE(masters::existencias::CargarExistenciaRemota(QString::number(mat)));
    db::DataSet& ds = DatosF().TExisBodAnt;
    ASSERT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.field(QStringLiteral("VALOR")).asFloat(), 9);
    EXPECT_FALSE(DatosC().BDAnterior.isOpen());
    setSetting(QStringLiteral("SIN_SERVIDORSINCRONIZA"), QStringLiteral("127.0.0.1"));
    setSetting(QStringLiteral("SIN_RUTASINCRONIZA"), QStringLiteral("/no/existe.fdb"));
    EXPECT_FALSE(masters::existencias::CargarExistenciaRemota(QString::number(mat)));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("No se puede Conectar a 127.0.0.1:/no/existe.fdb")));
    EXPECT_EQ(ds.recordCount(), 0);
}

TEST(PreciosVista, PublicPricesAndMargins)
{
    masters::precios::DatosPVP d;
    d.precio[0] = 20000;
    d.precio[1] = 10000;
    d.precioM[0] = 180000;
    d.descuento[1] = 10;
    d.existenc = 30;
    d.factor = 12;
    const auto detal = masters::precios::CalcularPVP(d, false);
    EXPECT_EQ(detal.pvp[1], QStringLiteral("9,000"));
    EXPECT_EQ(detal.precioLista, QStringLiteral("20,000"));
    const auto mayor = masters::precios::CalcularPVP(d, true);
    EXPECT_EQ(mayor.existencia, QStringLiteral("2.50"));
    EXPECT_EQ(mayor.precioLista, QStringLiteral("180,000"));
    d.factor = 0;
    EXPECT_EQ(masters::precios::CalcularPVP(d, true).existencia, QStringLiteral("0.00"));
    using masters::precios::Margen;
    EXPECT_EQ(Margen(11900, 8000, true, 19), QStringLiteral("20.00"));
    EXPECT_EQ(Margen(0, 8000, true, 19), QStringLiteral("0.00"));
    EXPECT_EQ(Margen(10000, 12000, false, 19), QStringLiteral("-20.00"));
    EXPECT_EQ(Margen(10000, 8000, true, 0), QStringLiteral("20.00"));  // no rate: the price is the base
}

// ------------------------------------------------------------------ sizes and colours

class TallasColores : public PruebaLotes {};

TEST_F(TallasColores, MasterRulesRefuseBadCodes)
{
    struct Caso {
        db::DataSet* ds;
        const char* forma;
        const char* campo;
        const char* codigo;
        const char* mensaje;
    };
    const Caso casos[] = {
        {&DatosI().TTalla, "TTallas", "CODTALLA", "3", "Debe asignar un Código de 2 caracteres "},
        {&DatosI().TTalla, "TTallas", "CODTALLA", "", "Debe asignar un Código a la Talla "},
        {&DatosI().TTalla, "TTallas", "CODTALLA", "Ñ1", "La talla posee carácter no permitido: Ñ"},
        {&DatosI().TColor, "TColoresFac", "CODCOLOR", "AÑ", "El color posee carácter no permitido: Ñ"},
        {&DatosI().TColor, "TColoresFac", "CODCOLOR", "A", "Debe asignar un Código de 2 caracteres "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        testsupport::FormaPrueba forma{QLatin1String(c.forma)};
        db::DataSet& ds = *c.ds;
        ds.setCommandText(c.ds == &DatosI().TTalla ? QStringLiteral("SELECT * FROM TALLA") : QStringLiteral("SELECT * FROM COLOR"));
        ds.open();
        dialogs().clear();
        ds.append();
        ds.field(QLatin1String(c.campo)).setValue(QString::fromUtf8(c.codigo));
        grabarFila(ds);
        EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.mensaje)));
        EXPECT_EQ(forma.focos, QStringList{QStringLiteral("EdCampo1")});
        ds.cancel();
        ds.close();
    }
    // A good colour is inserted with its audit line.
    testsupport::FormaPrueba forma{QStringLiteral("TColoresFac")};
    db::DataSet& ds = DatosI().TColor;
    ds.setCommandText(QStringLiteral("SELECT * FROM COLOR"));
    ds.open();
    ds.append();
    ds.field(QStringLiteral("CODCOLOR")).setValue(QStringLiteral("01"));
    ds.field(QStringLiteral("DESCOLOR")).setValue(QStringLiteral("AZUL"));
    grabarFila(ds);
    EXPECT_EQ(uno(QStringLiteral("SELECT DESCOLOR FROM COLOR WHERE CODCOLOR = '01'")), QStringLiteral("AZUL"));
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Color  No. 01")), 1);
    ds.close();
}

TEST_F(TallasColores, VariantListChecks)
{
    const int corto = articulo(QString(18, QLatin1Char('A')));
    const int largo = articulo(QString(19, QLatin1Char('B')));
    struct Caso {
        const char* tallas;
        const char* colores;
        int matid;
        const char* mensaje;
        const char* control;
    };
    const Caso casos[] = {
        {"", "01", 0, "Debe Digitar las Tallas a Replicar", "EdTallas"},
        {"S,M,XXL", "01", 0, "Los siguientes códigos de talla: XXL no son validos. Máximo 2 dígitos!!!", "EdTallas"},
        {"XXL", "01", 0, "Código de Talla mayor a dos dígitos. Por favor Corrija !!!", "EdTallas"},
        {"S", " ", 0, "Debe Digitar Colores a Replicar ", "edcolores"},
        {"S", "01,ROJO", 0, "Los siguientes códigos de color: ROJO no son validos. Máximo 3 dígitos!!!", "edcolores"},
        {"S", "ROJO", 0, "Código de Color mayor a tres dígitos. Por favor Corrija !!!", "edcolores"},
        {"S,M", "01,02", largo, "El código del Artículo es mayor a 18 dígitos. Por Favor corrija", "edcolores"},
        {"S,M", "01,02", corto, "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tallas);
        QString control;
        EXPECT_EQ(masters::tallas::VerificarListasVariantes(QString::fromUtf8(c.tallas), QString::fromUtf8(c.colores),
                                                            c.matid ? QString::number(c.matid) : QString(), true, &control),
                  QString::fromUtf8(c.mensaje));
        EXPECT_EQ(control, QLatin1String(c.control));
    }
}

TEST_F(TallasColores, SplitOfASalesOrderLineAndTheStockPerCombination)
{
    exec(QStringLiteral("INSERT INTO TALLA (CODTALLA, DESTALLA) VALUES ('32', 'TREINTA Y DOS')"));
    exec(QStringLiteral("INSERT INTO TALLA (CODTALLA, DESTALLA) VALUES ('34', 'TREINTA Y CUATRO')"));
    exec(QStringLiteral("INSERT INTO COLOR (CODCOLOR, DESCOLOR) VALUES ('01', 'AZUL')"));
    const int mat = articulo(QStringLiteral("JEAN"), QStringLiteral("T"));
    const int k = documento(QStringLiteral("PV"), QStringLiteral("1"), QDate(2026, 4, 1));
    const int fuente = linea(k, mat, 1, 5, {{QStringLiteral("PRECIOLISTA"), 50000}, {QStringLiteral("PRECIOBASE"), 30000}});
    masters::lotes::FilaLote a, b, c;
    a.tallaColor = QStringLiteral("3201");
    a.codBarra = QStringLiteral(".");
    a.cantidad = 5;
    b.tallaColor = QStringLiteral("3401");
    b.cantidad = 0;
    c.tallaColor = QStringLiteral("9901");  // no such size: skipped with its message
    c.cantidad = 1;
    ASSERT_TRUE(masters::lotes::DividirLinea(QString::number(fuente), {a, b, c}, masters::lotes::Division::TallaColor));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("El Código de Talla 99 No Existe")));
    EXPECT_EQ(filas(QStringLiteral("SELECT D.TALLACOLOR, D.PARCOSTO, X.SERIALES FROM DEKARDEX D JOIN DEKARDEXSELF X "
                                   "ON X.DEKARDEXID = D.DEKARDEXID WHERE D.KARDEXID = ?"),
                    {k}),
              (QList<QStringList>{{QStringLiteral("3201"), QStringLiteral("0"), QStringLiteral("3201")}}));
    EXPECT_EQ(uno(QStringLiteral("SELECT CODBARRA FROM DEMATBARRA WHERE MATID = ?"), {mat}), QStringLiteral("JEAN3201"));

    // The stock view names the combination from its barcode row, or from the code itself.
    for (const char* nro : {"3201", "3401"})
        exec(QStringLiteral("INSERT INTO SERIAL (MATID, BODID, NROSERIAL, SALDO) VALUES (?, 1, ?, 2)"), {mat, QLatin1String(nro)});
    auto vista = masters::tallas::TallaColorBodega(QString::number(mat), QString(), true);
    ASSERT_EQ(vista.size(), 2);
    EXPECT_EQ(vista[0].talla + QLatin1Char('|') + vista[0].color + QLatin1Char('|') + vista[0].codbarra,
              QStringLiteral("TREINTA Y DOS|AZUL|JEAN3201"));
    EXPECT_EQ(vista[1].talla + vista[1].codbarra, QString());
    setSetting(QStringLiteral("GNOCODBARRATC"), QStringLiteral("S"));
    vista = masters::tallas::TallaColorBodega(QString::number(mat), QString(), true);
    EXPECT_EQ(vista[1].talla + QLatin1Char('|') + vista[1].color, QStringLiteral("TREINTA Y CUATRO|AZUL"));
    bool ninguno = false;
    EXPECT_EQ(masters::tallas::FiltrarTallaColor(QString::number(mat), QStringLiteral("34"), QString(), &ninguno).size(), 1);
    EXPECT_TRUE(masters::tallas::FiltrarTallaColor(QString::number(mat), QStringLiteral("77"), QStringLiteral("77"), &ninguno).isEmpty());
    EXPECT_TRUE(ninguno);
}

// ------------------------------------------------------------------ combos

class CombosArticulo : public PruebaLotes {};

TEST_F(CombosArticulo, ComponentRowsAndTheirAuditLines)
{
    const int combo = articulo(QStringLiteral("COMBO"), QStringLiteral("N"), 1, QStringLiteral("00.00.00"));
    articulo(QStringLiteral("PAPA"));
    articulo(QStringLiteral("GASEOSA"));
    testsupport::FormaPrueba forma{QStringLiteral("TComboArt")};
    db::DataSet& ds = DatosF().TComboMat;
    ds.setCommandText(sales::combos::ConsultaComboMat() + QStringLiteral(" AND c.MATID = :ID"));
    ds.setParam(QStringLiteral("ID"), combo);
    ds.open();
    // Refusals.
    ds.append();
    ds.field(QStringLiteral("MATID")).setValue(combo);
    grabarFila(ds);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Debe digitar el código del artículo")));
    forma.cajas = {{QStringLiteral("EdArticulo"), QStringLiteral("NADA")}};
    grabarFila(ds);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("El código del artículo NADA no existe")));
    forma.cajas = {{QStringLiteral("EdArticulo"), QStringLiteral("PAPA")}, {QStringLiteral("Edcantidad"), QStringLiteral("3")}};
    grabarFila(ds);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Debe digitar el precio del artículo")));
    // Insert by statement with its audit line.
    forma.cajas[QStringLiteral("DBprecio")] = QStringLiteral("1500");
    ds.field(QStringLiteral("CANTIDAD")).setValue(3);
    ds.field(QStringLiteral("PRECIOC")).setValue(1500);
    grabarFila(ds);
    EXPECT_EQ(ds.state(), db::DataSetState::Browse) << dialogs().dump().toStdString();

    EXPECT_EQ(auditorias(QStringLiteral("Insertar Artículo No. PAPA al Combo del Artículo No. COMBO")), 1);
    ASSERT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.field(QStringLiteral("vrparcial")).displayText(), QStringLiteral("4,500.00"));
    EXPECT_EQ(ds.field(QStringLiteral("unidad")).asString(), QStringLiteral("UND"));

    // A change of price alone writes one line; a quantity change below the third decimal none.
    ds.edit();
    ds.field(QStringLiteral("PRECIOC")).setValue(1600);
    ds.field(QStringLiteral("CANTIDAD")).setValue(3.0004);
    forma.cajas[QStringLiteral("DBprecio")] = QStringLiteral("1600");
    grabarFila(ds);
    EXPECT_EQ(auditorias(QStringLiteral("Cambia Precio. del Art. PAPA de 1500 a 1600 del Combo del Art. COMBO")), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Cambia Cant.")), 0);
    EXPECT_EQ(auditorias(QStringLiteral("Cambia Código")), 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT PRECIOC FROM COMBOMAT WHERE MATID = ?"), {combo}).toDouble(), 1600);

    // Delete after the question; No keeps the row.
    dialogs().answerConfirm(false, QStringLiteral("Eliminar Artículo del Combo"));
    borrarFilaCombo(ds);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM COMBOMAT WHERE MATID = ?"), {combo}).toInt(), 1);
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Artículo del Combo"));
    borrarFilaCombo(ds);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM COMBOMAT WHERE MATID = ?"), {combo}).toInt(), 0);
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Artículo No. PAPA del Combo del Artículo No. COMBO")), 1);
    ds.close();
}

TEST_F(CombosArticulo, BudgetAndInventoryComboRows)
{
    const int combo = articulo(QStringLiteral("COMBO2"), QStringLiteral("N"), 1, QStringLiteral("00.00.00"));
    articulo(QStringLiteral("PAN"));
    const int k = documento(QStringLiteral("FV"), QStringLiteral("7"), QDate(2026, 3, 3));
    const int l = linea(k, combo, 1, 2);
    // A combo line of 2 units receives its components per unit of the line.
    exec(QStringLiteral("INSERT INTO COMBOMAT (MATID, MATIDHIJO, CANTIDAD, PRECIOC) SELECT ?, MATID, 3, 10 FROM MATERIAL WHERE CODIGO = 'PAN'"),
         {combo});
    globali::ExpandirComboLinea(QString::number(combo), QString::number(l));
    EXPECT_EQ(uno(QStringLiteral("SELECT CANTIDAD FROM DEKDXCOMBO WHERE DEKARDEXID = ?"), {l}).toDouble(), 3);
    exec(QStringLiteral("DELETE FROM DEKDXCOMBO WHERE DEKARDEXID = ?"), {l});
    sales::combos::Contexto() = {QStringLiteral("FV017"), QStringLiteral("COMBO2")};
    {
        testsupport::FormaPrueba forma{QStringLiteral("TPresuCombo")};
        db::DataSet& ds = DatosF().TPresuCombo;
        ds.setCommandText(sales::combos::ConsultaPresuCombo() + QStringLiteral(" AND c.DEKARDEXID = :ID"));
        ds.setParam(QStringLiteral("ID"), l);
        ds.open();
        ds.append();
        ds.field(QStringLiteral("DEKARDEXID")).setValue(l);
        ds.field(QStringLiteral("CANTIDAD")).setValue(2);
        forma.cajas = {{QStringLiteral("EdArticulo"), QStringLiteral("PAN")}, {QStringLiteral("Edcantidad"), QStringLiteral("2")}};
        grabarFila(ds);
        EXPECT_EQ(auditorias(QStringLiteral("Insertar Artículo No. PAN en el Presupuesto Art. COMBO2 Doc. FV017")), 1);
        ds.edit();
        ds.field(QStringLiteral("CANTIDAD")).setValue(4);
        forma.cajas[QStringLiteral("Edcantidad")] = QStringLiteral("4");
        grabarFila(ds);
        EXPECT_EQ(auditorias(QStringLiteral("Cambia Cant. del Art. PAN de 2 a 4 en Presupuesto del Art. COMBO2 Doc. FV017")), 1);
        EXPECT_EQ(uno(QStringLiteral("SELECT CANTIDAD FROM DEKDXCOMBO WHERE DEKARDEXID = ?"), {l}).toDouble(), 4);
        ds.close();
    }
    {
        testsupport::FormaPrueba forma{QStringLiteral("TComboArtInv")};
        db::DataSet& ds = DatosI().TComboMatInv;
        ds.setCommandText(QStringLiteral("SELECT c.*, m.codigo, m.descrip FROM COMBOMATINV c, material m WHERE c.matidhijo=m.matid "
                                         "AND c.MATID = :ID"));
        ds.setParam(QStringLiteral("ID"), combo);
        ds.open();
        ds.append();
        ds.field(QStringLiteral("MATID")).setValue(combo);
        ds.field(QStringLiteral("CANTIDAD")).setValue(1.5);
        forma.cajas = {{QStringLiteral("EdArticulo"), QStringLiteral("PAN")}};
        grabarFila(ds);
        EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Debe digitar la cantidad del artículo")));
        forma.cajas[QStringLiteral("Edcantidad")] = QStringLiteral("1.5");
        grabarFila(ds);
        EXPECT_EQ(auditorias(QStringLiteral("Insertar Artículo No. PAN al Combo del Artículo No. COMBO2")), 1);
        EXPECT_EQ(uno(QStringLiteral("SELECT CANTIDAD FROM COMBOMATINV WHERE MATID = ?"), {combo}).toDouble(), 1.5);
        ds.close();
    }
}

} // namespace
