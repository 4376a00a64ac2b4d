#include "sales/U_DatosF_PruebaComun.h"

#include "sales/U_DatosFAux_VentasLin.h"

#include "db/Error.h"

#include <functional>

using dialogs::Kind;
using testsupport::FormaPrueba;
using testsupport::valor;

// The outgoing remission line rule through the remission datasets, bound here as the remission
// form's data module will bind them.
class LineasRemision : public PruebaDatosF {
public:
    void SetUp() override
    {
        PruebaDatosF::SetUp();
        for (const char* clave : {"GPRECIOSLOTE", "GNOFACULCOS", "GNOFACTURAR", "GINSAUTOART"})
            cargar(clave, QString());
        cliente = testsupport::insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"), {QStringLiteral("NIT")},
                                        {QStringLiteral("800100")});
        item = articulo(QStringLiteral("A1"));
        testsupport::insertar(QStringLiteral("MATERIALSUC"), QStringLiteral("MATID"),
                              {QStringLiteral("MATID"), QStringLiteral("SUCID"), QStringLiteral("COSTO")},
                              {item.toLongLong(), 1, 500.0});
        bod = testsupport::insertar(QStringLiteral("BODEGA"), QStringLiteral("BODID"),
                                    {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"), QStringLiteral("SUCID")},
                                    {QStringLiteral("B1"), QStringLiteral("B1"), 1});
        rs = documento(QStringLiteral("RS"), QStringLiteral("01"), QStringLiteral("00000040"), {QStringLiteral("CLIENTE")},
                       {cliente.toLongLong()});
        forma.cajas = {{QStringLiteral("EdArticulo"), QStringLiteral("A1")},
                       {QStringLiteral("EdBodega"), QStringLiteral("B1")},
                       {QStringLiteral("edPorcIva"), QStringLiteral("19")}};
        db::DataSet& cab = DatosF().TRemSalida;
        db::DataSet& lin = DatosF().TDRemSalida;
        cab.close();
        cab.setUpdateTable(QStringLiteral("KARDEX"));
        cab.setCommandText(QStringLiteral("SELECT * FROM KARDEX WHERE SUCID = 1 AND CODCOMP = 'RS' ORDER BY KARDEXID"));
        lin.close();
        if (lin.fieldCount() == 0) {
            db::FieldDef llave;
            llave.name = QStringLiteral("DEKARDEXID");
            llave.type = db::FieldType::Integer;
            llave.key = true;
            lin.addField(llave);
        }
        lin.setCommandText(QStringLiteral("DEKARDEX"));
        lin.setMaster(&cab, QStringLiteral("KARDEXID"), QStringLiteral("KARDEXID"));
        lin.beforePost = [](db::DataSet& ds) { DatosF().EjecutarRegla(QStringLiteral("DRemSalidaBeforePost"), ds); };
        lin.afterPost = [](db::DataSet& ds) { ds.applyUpdates(-1); };
        cab.open();
        lin.open();
    }
    void TearDown() override
    {
        DatosF().TDRemSalida.close();
        DatosF().TRemSalida.close();
        PruebaDatosF::TearDown();
    }
    void nueva(double cantidad, double precio)
    {
        db::DataSet& cab = DatosF().TRemSalida;
        db::DataSet& lin = DatosF().TDRemSalida;
        cab.refresh();
        ASSERT_TRUE(cab.locate(QStringLiteral("KARDEXID"), rs.toLongLong()));
        lin.append();
        lin.field(QStringLiteral("KARDEXID")).setValue(rs.toLongLong());
        lin.field(QStringLiteral("TIPUND")).setValue(QStringLiteral("D"));
        lin.field(QStringLiteral("CANLISTA")).setValue(cantidad);
        lin.field(QStringLiteral("CANMAT")).setValue(cantidad);
        lin.field(QStringLiteral("PRECIOLISTA")).setValue(precio);
        lin.field(QStringLiteral("PRECIOBASE")).setValue(precio);
        EXPECT_THROW(lin.post(), db::Abort);
        if (lin.state() != db::DataSetState::Browse)
            lin.cancel();
    }
    int lineas() const
    {
        return valor(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX WHERE KARDEXID = :P0"), {rs.toLongLong()}).toInt();
    }

    FormaPrueba forma{QStringLiteral("TRemSalida")};
    QString cliente, item, bod, rs;
};

TEST_F(LineasRemision, OrderLinesLimitTheQuantityAndEveryNewLineGetsItsExtension)
{
    const QString pedido = documento(QStringLiteral("PV"), QStringLiteral("01"), QStringLiteral("7"),
                                     {QStringLiteral("CLIENTE"), QStringLiteral("FECASENTAD")},
                                     {cliente.toLongLong(), QDateTime(QDate(2024, 3, 1), QTime(0, 0))});
    const QString lp = linea(pedido, {QStringLiteral("MATID"), QStringLiteral("CANMAT"), QStringLiteral("PRECIOLISTA")},
                             {item.toLongLong(), 5.0, 800.0});
    forma.cajas[QStringLiteral("Ednroped")] = QStringLiteral("PV017");
    nueva(6, 800);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("La cantidad del artículo excede el saldo pendiente "
                                                                     "del Pedido. La máxima cantidad permitida es 5.00")));
    dialogs().clear();
    nueva(5, 700);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("El valor de la unidad del artículo debe ser el mismo "
                                                                     "valor del artículo en el Pedido $800")));
    EXPECT_EQ(lineas(), 0);
    dialogs().clear();
    nueva(5, 800);
    ASSERT_EQ(lineas(), 1) << dialogs().dump().toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT S.PEDIDOID FROM DEKARDEXSELF S JOIN DEKARDEX D ON D.DEKARDEXID = S.DEKARDEXID "
                                   "WHERE D.KARDEXID = :P0"),
                    {rs.toLongLong()})
                  .toString(),
              lp);
    EXPECT_NEAR(kardex(rs, QStringLiteral("VRBASE")).toDouble(), 4000, 0.01);

    // Without any source the new line still gets its extension row.
    forma.cajas.remove(QStringLiteral("Ednroped"));
    nueva(1, 800);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DEKARDEXSELF S JOIN DEKARDEX D ON D.DEKARDEXID = S.DEKARDEXID "
                                   "WHERE D.KARDEXID = :P0"),
                    {rs.toLongLong()})
                  .toInt(),
              2);
    EXPECT_EQ(testsupport::auditorias(QStringLiteral("Insertar Artículo A1 en Remisión de Salida No. 0100000040")), 2);
}

TEST_F(LineasRemision, PriceAndQuantityChecks)
{
    cargar("GNOFACTURAR", QStringLiteral("S"));
    nueva(1, 400);  // below the average cost of 500
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("El Valor del Artículo es menor al Costo Promedio.")));
    EXPECT_EQ(lineas(), 0);
    GlobalC().GrabarVariable(QStringLiteral("GFACTPROYULT"), QStringLiteral("S"));
    nueva(1, 400);  // only a warning now
    EXPECT_EQ(lineas(), 1);
    dialogs().clear();
    nueva(0, 600);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("La cantidad del Artículo debe ser mayor a 0")));
    // A posted remission takes no more lines.
    DatosC().BDActual.execute(QStringLiteral("UPDATE KARDEX SET FECASENTAD = CURRENT_TIMESTAMP WHERE KARDEXID = ?"),
                              {rs.toLongLong()});
    dialogs().clear();
    nueva(1, 600);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Remisión de Salida asentada. No se puede modificar.")));
    EXPECT_EQ(lineas(), 1);
}

TEST_F(LineasRemision, GiftLinesCountTheQuantityRoundedToEven)
{
    const QString regalo = articulo(QStringLiteral("R1"));
    const QString otraBodega = testsupport::insertar(QStringLiteral("BODEGA"), QStringLiteral("BODID"),
                                                     {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"), QStringLiteral("SUCID")},
                                                     {QStringLiteral("B2"), QStringLiteral("B2"), 1});
    // The gift has stock only in the other warehouse of the branch.
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO SALMATERIAL (MATID, BODID, SUCID, EXISTENC) VALUES (?, ?, 1, 50)"),
                              {regalo.toLongLong(), otraBodega.toLongLong()});
    testsupport::insertar(QStringLiteral("OBSEQUIO"), QStringLiteral("OBSEQUIOID"),
                          {QStringLiteral("MATPRIID"), QStringLiteral("MATOBSID"), QStringLiteral("CANTIDAD"),
                           QStringLiteral("CANTPARAOBS"), QStringLiteral("ACTIVO")},
                          {item.toLongLong(), regalo.toLongLong(), 2.0, 3.0, QStringLiteral("S")});
    const auto regalado = [&] {
        return valor(QStringLiteral("SELECT SUM(CANMAT) FROM DEKARDEX WHERE KARDEXID = :P0 AND MATID = :P1 AND "
                                    "BODID = :P2 AND OBSEQUIO = :P3 AND PRIORIDAD = '7'"),
                     {rs.toLongLong(), regalo.toLongLong(), otraBodega.toLongLong(), item.toLongLong()})
            .toDouble();
    };
    nueva(7, 800);  // 7 / 3 = 2 groups of 2
    EXPECT_DOUBLE_EQ(regalado(), 4);
    nueva(2.5, 800);  // counts as 2: no gift
    EXPECT_DOUBLE_EQ(regalado(), 4);
    nueva(3.5, 800);  // counts as 4: one group
    EXPECT_DOUBLE_EQ(regalado(), 6);
    EXPECT_EQ(lineas(), 5) << dialogs().dump().toStdString();
}

// The remission header rule through the same datasets.
class EncabezadoRemision : public LineasRemision {
public:
    void SetUp() override
    {
        LineasRemision::SetUp();
        GlobalC().AnoFiscal = 2024;
        for (const char* clave : {"GCADPREFIJOS", "GCONTROLMAXCREDITO", "GALMACENADORA"})
            cargar(clave, QString());
        vendedor = testsupport::insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"), {QStringLiteral("NIT")},
                                         {QStringLiteral("900200")});
        testsupport::insertar(QStringLiteral("BANCO"), QStringLiteral("BCOID"), {QStringLiteral("CODIGO")}, {QStringLiteral("B1")});
        DatosF().TRemSalida.beforePost = [](db::DataSet& ds) {
            DatosF().EjecutarRegla(QStringLiteral("RemSalidaBeforePost"), ds);
        };
        DatosF().TRemSalida.afterPost = [](db::DataSet& ds) { ds.applyUpdates(-1); };
        cajas = {{QStringLiteral("EdCodPrefijo"), QStringLiteral("01")}, {QStringLiteral("EdFecha"), QStringLiteral("15/03/2024")},
                 {QStringLiteral("EdNitTer"), QStringLiteral("800100")}, {QStringLiteral("EdNitTer2"), QStringLiteral("900200")},
                 {QStringLiteral("EdDespachar"), QStringLiteral("800100")}, {QStringLiteral("EdBanco"), QStringLiteral("B1")}};
        forma.vistaDetalle();
    }
    // A new remission; its id, empty when none was written.
    QString crear(const QString& numero, const QDate& fecha = QDate(2024, 3, 15))
    {
        db::DataSet& v = DatosF().TRemSalida;
        v.append();
        forma.cajas = cajas;
        forma.cajas[QStringLiteral("EdFecha")] = fecha.toString(QStringLiteral("dd/MM/yyyy"));
        v.field(QStringLiteral("CODCOMP")).setValue(QStringLiteral("RS"));
        v.field(QStringLiteral("SUCID")).setValue(1);
        v.field(QStringLiteral("CODPREFIJO")).setValue(QStringLiteral("01"));
        v.field(QStringLiteral("NUMERO")).setValue(numero);
        v.field(QStringLiteral("FECHA")).setValue(QDateTime(fecha, QTime(0, 0)));
        v.field(QStringLiteral("FORMAPAGO")).setValue(QStringLiteral("CO"));
        EXPECT_THROW(v.post(), db::Abort);
        if (v.state() != db::DataSetState::Browse)
            v.cancel();
        GlobalC().NoEditar = false;
        return valor(QStringLiteral("SELECT KARDEXID FROM KARDEX WHERE CODCOMP = 'RS' AND NUMERO = :P0"), {numero}).toString();
    }

    QHash<QString, QString> cajas;
    QString vendedor;
};

TEST_F(EncabezadoRemision, AnOrderOfTheCustomerBringsItsLinesWithTheirLinks)
{
    const QString pv = documento(QStringLiteral("PV"), QStringLiteral("01"), QStringLiteral("9"),
                                 {QStringLiteral("CLIENTE"), QStringLiteral("FECASENTAD"), QStringLiteral("FORMAPAGO")},
                                 {cliente.toLongLong(), QDateTime(QDate(2024, 3, 1), QTime(0, 0)), QStringLiteral("CO")});
    const QString lp = linea(pv, {QStringLiteral("MATID"), QStringLiteral("BODID"), QStringLiteral("CANMAT"),
                                  QStringLiteral("CANLISTA"), QStringLiteral("PRECIOLISTA"), QStringLiteral("PRECIOBASE")},
                             {item.toLongLong(), bod.toLongLong(), 3.0, 3.0, 800.0, 800.0});
    cajas[QStringLiteral("EdNroPedVenta")] = QStringLiteral("019");
    dialogs().answerConfirm(true, QStringLiteral("Importar Articulos del Pedido de Venta?"));
    const QString nueva = crear(QStringLiteral("00000050"));
    ASSERT_FALSE(nueva.isEmpty()) << dialogs().dump().toStdString();
    dialogs().verifyAllAnswered();
    EXPECT_EQ(valor(QStringLiteral("SELECT S.PEDIDOID FROM DEKARDEXSELF S JOIN DEKARDEX D ON D.DEKARDEXID = S.DEKARDEXID "
                                   "WHERE D.KARDEXID = :P0"),
                    {nueva.toLongLong()})
                  .toString(),
              lp);
    EXPECT_EQ(valor(QStringLiteral("SELECT PRIORIDAD FROM DEKARDEX WHERE KARDEXID = :P0"), {nueva.toLongLong()}).toString(),
              QStringLiteral("6"));
    EXPECT_NEAR(kardex(nueva, QStringLiteral("VRBASE")).toDouble(), 2400, 0.01);
    EXPECT_TRUE(valor(QStringLiteral("SELECT DETERSUCID FROM KARDEXSELF WHERE KARDEXID = :P0"), {nueva.toLongLong()}).isNull());
    EXPECT_EQ(testsupport::auditorias(QStringLiteral("Insertar Remisión de Salida No. 0100000050")), 1);

    // An order of another customer is refused.
    const QString otro = testsupport::insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"), {QStringLiteral("NIT")},
                                               {QStringLiteral("800300")});
    DatosC().BDActual.execute(QStringLiteral("UPDATE KARDEX SET CLIENTE = ? WHERE KARDEXID = ?"), {otro.toLongLong(), pv.toLongLong()});
    dialogs().clear();
    EXPECT_TRUE(crear(QStringLiteral("00000051")).isEmpty());
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Pedido de Venta no pertenece al tercero")));
}

TEST_F(EncabezadoRemision, TheOpeningPeriodTakesOnlyEarlierYears)
{
    GlobalC().PeriodoActual = QStringLiteral("00");
    EXPECT_TRUE(crear(QStringLiteral("00000060")).isEmpty());
    EXPECT_TRUE(dialogs().shownExactly(
        Kind::Warning, QStringLiteral("Para Remisiones del Periodo Inicial sólo se permiten fecha de años anteriores")));
    const QString vieja = crear(QStringLiteral("00000061"), QDate(2023, 11, 2));
    ASSERT_FALSE(vieja.isEmpty()) << dialogs().dump().toStdString();
    EXPECT_EQ(kardex(vieja, QStringLiteral("PERIODO")).toString().trimmed(), QStringLiteral("00"));
    // Period "13": no new remission fits.
    GlobalC().PeriodoActual = QStringLiteral("13");
    dialogs().clear();
    EXPECT_TRUE(crear(QStringLiteral("00000062"), QDate(2024, 12, 2)).isEmpty());
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Fecha no Corresponde al Periodo Actual")));
}

TEST_F(EncabezadoRemision, AChangedShipToPartyIsAudited)
{
    const QString k = crear(QStringLiteral("00000070"));
    ASSERT_FALSE(k.isEmpty()) << dialogs().dump().toStdString();
    db::DataSet& v = DatosF().TRemSalida;
    ASSERT_TRUE(v.locate(QStringLiteral("KARDEXID"), k.toLongLong()));
    v.edit();
    forma.cajas = cajas;
    forma.cajas[QStringLiteral("EdDespachar")] = QStringLiteral("900200");
    v.post();
    EXPECT_EQ(kardex(k, QStringLiteral("DESPACHAR_A")).toString(), vendedor);
    EXPECT_EQ(testsupport::auditorias(
                  QStringLiteral("Cambia Despachar a de la Remisión de Salida No. 00000070de nit 800100 a nit 900200")),
              1);
}
