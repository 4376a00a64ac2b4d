#include "sales/U_DatosFAux_ComprasPrueba.h"

#include <functional>

using dialogs::Kind;
using testsupport::auditorias;
using testsupport::FormaPrueba;
using testsupport::valor;

// The save rules of purchase invoice lines, through TDCompras under a stand-in of the purchase form.
class ComprasLineas : public PruebaCompras {
public:
    void SetUp() override
    {
        PruebaCompras::SetUp();
        factura = doc(QStringLiteral("FC"), QStringLiteral("00000100"), false);
        a1 = item(QStringLiteral("A1"));
        db::DataSet& h = DatosF().TCompras;
        h.setCommandText(QStringLiteral("SELECT k.* FROM kardex k WHERE k.CODCOMP = 'FC' ORDER BY k.KARDEXID"));
        h.open();
        EXPECT_TRUE(h.locate(QStringLiteral("KARDEXID"), factura.toLongLong()));
        DatosF().TDCompras.open();
        forma.cajas = {{QStringLiteral("EdArticulo"), QStringLiteral("A1")},
                       {QStringLiteral("EdBodega"), QStringLiteral("B1")},
                       {QStringLiteral("edPorcIva"), QStringLiteral("19")}};
    }
    // A new line of `cantidad` units at `costo`; the preparation may change boxes and fields.
    // Returns the new DEKARDEXID, "" when nothing was written.
    QString nueva(double cantidad, double costo, const std::function<void(db::DataSet&)>& preparar = {})
    {
        db::DataSet& d = DatosF().TDCompras;
        const int antes = lineas(factura);
        d.append();
        d.field(QStringLiteral("CANLISTA")).setValue(cantidad);
        d.field(QStringLiteral("CANMAT")).setValue(cantidad);
        d.field(QStringLiteral("PRECIOLISTA")).setValue(costo);
        d.field(QStringLiteral("PRECIOBASE")).setValue(costo / 1.19);
        d.field(QStringLiteral("PRECIOIVA")).setValue(costo - costo / 1.19);
        d.field(QStringLiteral("PORCIVA")).setValue(19);
        if (preparar)
            preparar(d);
        EXPECT_FALSE(postear(d));
        if (lineas(factura) == antes) {
            if (d.state() != db::DataSetState::Browse)
                d.cancel();
            return QString();
        }
        EXPECT_EQ(d.state(), db::DataSetState::Browse);
        return d.field(QStringLiteral("DEKARDEXID")).asString();
    }
    // A posted source document of the branch with one line of A1; returns the line id.
    QString fuente(const QString& codcomp, const QString& numero, double cantidad, double costo = 0)
    {
        const QString k = doc(codcomp, numero, true);
        return linea(k, {QStringLiteral("MATID"), QStringLiteral("BODID"), QStringLiteral("CANMAT"), QStringLiteral("CANLISTA"),
                         QStringLiteral("PRECIOLISTA"), QStringLiteral("REMTOTFAC")},
                     {a1.toLongLong(), bodega1.toLongLong(), cantidad, cantidad, costo, 0});
    }

    FormaPrueba forma{QStringLiteral("TCompras")};
    QString factura, a1;
};

TEST_F(ComprasLineas, ANewLineIsStoredWithItsVatAsCostTotalsAndAudit)
{
    const QString a2 = item(QStringLiteral("A2"), QStringLiteral("N"), true);
    forma.cajas[QStringLiteral("EdArticulo")] = QStringLiteral("A2");
    const QString id = nueva(2, 119);
    ASSERT_FALSE(id.isEmpty()) << dialogs().dump().toStdString();
    EXPECT_TRUE(dialogs().noMessages()) << dialogs().dump().toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT MATID FROM DEKARDEX WHERE DEKARDEXID = :P0"), {id.toLongLong()}).toString(), a2);
    EXPECT_EQ(valor(QStringLiteral("SELECT BODID FROM DEKARDEX WHERE DEKARDEXID = :P0"), {id.toLongLong()}).toString(), bodega1);
    // 19 of VAT in each unit of 119, two units.
    EXPECT_DOUBLE_EQ(extension(id, "IVAGASTO").toDouble(), 38);
    EXPECT_TRUE(extension(id, "SERIALES").isNull());
    EXPECT_GT(kardex(factura, QStringLiteral("TOTAL")).toDouble(), 0);
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Artículo A2 en Compra No. 0100000100")), 1);
    EXPECT_TRUE(forma.actualizaciones.contains(QStringLiteral("ActualizalockupDeCompras")));
    // Without VAT as cost and without tracking no extension row is made.
    forma.cajas[QStringLiteral("EdArticulo")] = QStringLiteral("A1");
    const QString otra = nueva(1, 50);
    ASSERT_FALSE(otra.isEmpty());
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM DEKARDEXSELF WHERE DEKARDEXID = :P0"), {otra.toLongLong()}), 0);
}

TEST_F(ComprasLineas, RefusalsNameTheirControlAndWriteNothing)
{
    testsupport::insertar(QStringLiteral("SUCURSAL"), QStringLiteral("SUCID"), {QStringLiteral("CODSUC")}, {QStringLiteral("02")});
    const QString otraSucursal = valor(QStringLiteral("SELECT SUCID FROM SUCURSAL WHERE CODSUC = '02'")).toString();
    bodegaSucursal(QStringLiteral("B2"), otraSucursal.toLongLong());
    item(QStringLiteral("SINFACTOR"));
    bd().execute(QStringLiteral("UPDATE MATERIAL SET FACTOR = NULL WHERE CODIGO = 'SINFACTOR'"));
    const QString inactivo = item(QStringLiteral("INACT"));
    bd().execute(QStringLiteral("INSERT INTO MATERIALSUC (MATID, SUCID, INACTIVO) VALUES (?, 1, 'S')"), {inactivo.toLongLong()});
    auto caja = [](const char* c, const char* t) {
        return [c, t](ComprasLineas& f, db::DataSet&) { f.forma.cajas[QString::fromLatin1(c)] = QString::fromLatin1(t); };
    };
    const struct {
        const char* caso;
        std::function<void(ComprasLineas&, db::DataSet&)> preparar;
        double cantidad, costo;
        QString mensaje, control;
    } casos[] = {
        {"sin artículo", caja("EdArticulo", ""), 1, 10, QStringLiteral("Debe asignar el Código del Artículo"), QStringLiteral("EdArticulo")},
        {"artículo desconocido", caja("EdArticulo", "ZZ"), 1, 10, QStringLiteral("El Artículo No. ZZ no existe"), QStringLiteral("EdArticulo")},
        {"artículo inactivo", caja("EdArticulo", "INACT"), 1, 10, QStringLiteral("Artículo Inactivo. No permite Movimientos "),
         QStringLiteral("EdArticulo")},
        {"sin bodega", caja("EdBodega", ""), 1, 10, QStringLiteral("Debe asignar el Código de la Bodega"), QStringLiteral("EdBodega")},
        {"bodega desconocida", caja("EdBodega", "ZZ"), 1, 10, QStringLiteral("La Bodega No. ZZ no existe"), QStringLiteral("EdBodega")},
        {"bodega de otra sucursal", caja("EdBodega", "B2"), 1, 10, QStringLiteral("La Bodega No. B2 no Pertenece a la Sucursal 01"),
         QStringLiteral("EdBodega")},
        {"unidad mayor sin factor",
         [](ComprasLineas& f, db::DataSet& d) {
             f.forma.cajas[QStringLiteral("EdArticulo")] = QStringLiteral("SINFACTOR");
             d.field(QStringLiteral("TIPUND")).setValue(QStringLiteral("M"));
         },
         1, 10, QStringLiteral("El articulo no tiene factor para unidad mayor"), QStringLiteral("cmbTipund")},
        {"costo negativo", {}, 1, -1, QStringLiteral("El Valor Unitario del Artículo no debe ser menor a 0"), QStringLiteral("DBVrUnidad")},
        {"cantidad negativa", {}, -1, 10, QStringLiteral("La cantidad del Artículo no debe ser menor a 0"), QStringLiteral("DBCantidad")},
        {"tasa de iva desconocida", caja("edPorcIva", "7"), 1, 10, QStringLiteral("No existe un tipo de iva con porcentaje 7"),
         QStringLiteral("edPorcIva")},
        {"pedido, remisión y requisición",
         [](ComprasLineas& f, db::DataSet&) {
             f.forma.cajas[QStringLiteral("Ednroped")] = QStringLiteral("PC011");
             f.forma.cajas[QStringLiteral("Ednrorem")] = QStringLiteral("RE011");
             f.forma.cajas[QStringLiteral("EdnroReq")] = QStringLiteral("RQ011");
         },
         1, 10,
         QStringLiteral("No puede asignar un Pedido, una Remisión y una Requsición a la Compra. Debe asignar solo uno de los tres"),
         QStringLiteral("Ednroped")},
        {"pedido que no existe", caja("Ednroped", "PC0199"), 1, 10,
         QStringLiteral("Pedido No. PC0199 no existe ó no tiene relacionado el Artículo y el Proveedor de la Compra "),
         QStringLiteral("Ednroped")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs().clear();
        forma.focos.clear();
        forma.cajas = {{QStringLiteral("EdArticulo"), QStringLiteral("A1")},
                       {QStringLiteral("EdBodega"), QStringLiteral("B1")},
                       {QStringLiteral("edPorcIva"), QStringLiteral("19")}};
        EXPECT_TRUE(nueva(c.cantidad, c.costo, [&](db::DataSet& d) {
                        if (c.preparar)
                            c.preparar(*this, d);
                    }).isEmpty());
        EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, c.mensaje));
        EXPECT_EQ(forma.focos.value(0), c.control);
    }
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM DEKARDEXSELF")), 0);

    // A posted purchase refuses before anything else and resets both navigators.
    bd().execute(QStringLiteral("UPDATE KARDEX SET FECASENTAD = CURRENT_TIMESTAMP WHERE KARDEXID = ?"), {factura.toLongLong()});
    dialogs().clear();
    forma.cajas.clear();
    EXPECT_TRUE(nueva(1, 10).isEmpty());
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Compra asentada. No se puede modificar")));
    EXPECT_EQ(dialogs().messages().size(), 1u);
    EXPECT_TRUE(forma.botones.contains(QStringLiteral("DBNavigatorDe.Cancel")));
    EXPECT_TRUE(forma.botones.contains(QStringLiteral("DBNavigator.Refresh")));
}

TEST_F(ComprasLineas, ServiceItemsMayCostLessThanNothingAndZeroUnitsPass)
{
    item(QStringLiteral("SERV"), QStringLiteral("N"), false, grupoServicio);
    forma.cajas[QStringLiteral("EdArticulo")] = QStringLiteral("SERV");
    EXPECT_FALSE(nueva(1, -5).isEmpty()) << dialogs().dump().toStdString();
    forma.cajas[QStringLiteral("EdArticulo")] = QStringLiteral("A1");
    EXPECT_FALSE(nueva(0, 10).isEmpty()) << dialogs().dump().toStdString();
}

TEST_F(ComprasLineas, SourcesAreLinkedAndTheirBalancesGuarded)
{
    const QString pedido = fuente(QStringLiteral("PC"), QStringLiteral("00000001"), 10);
    const QString requisicion = fuente(QStringLiteral("RQ"), QStringLiteral("00000002"), 5);
    forma.cajas[QStringLiteral("Ednroped")] = QStringLiteral("PC0100000001");
    forma.cajas[QStringLiteral("EdnroReq")] = QStringLiteral("RQ0100000002");
    // Two sources are allowed and both stay linked.
    const QString id = nueva(4, 10);
    ASSERT_FALSE(id.isEmpty()) << dialogs().dump().toStdString();
    EXPECT_EQ(extension(id, "PEDIDOID").toString(), pedido);
    EXPECT_EQ(extension(id, "REQUISICIONID").toString(), requisicion);
    EXPECT_TRUE(extension(id, "REMISIONID").isNull());

    dialogs().clear();
    forma.focos.clear();
    EXPECT_TRUE(nueva(6, 10).isEmpty());
    EXPECT_TRUE(dialogs().shownExactly(
        Kind::Warning,
        QStringLiteral("La cantidad del artículo excede el saldo pendiente de la Requisición. La máxima cantidad permitida es  5.00")));
    EXPECT_EQ(forma.focos.value(0), QStringLiteral("DBCantidad"));

    // An order of another supplier is not this purchase's.
    bd().execute(QStringLiteral("UPDATE KARDEX SET CLIENTE = ? WHERE CODCOMP = 'PC'"), {vendedor.toLongLong()});
    dialogs().clear();
    EXPECT_TRUE(nueva(1, 10).isEmpty());
    EXPECT_TRUE(dialogs().shown(Kind::Warning, QStringLiteral("Pedido No. PC0100000001 no existe")));
}

TEST_F(ComprasLineas, TheRemissionCostIsComparedAtTwoDecimals)
{
    const QString remision = fuente(QStringLiteral("RE"), QStringLiteral("00000003"), 5, 10.004);
    forma.cajas[QStringLiteral("Ednrorem")] = QStringLiteral("RE0100000003");
    const QString id = nueva(1, 10.001);
    ASSERT_FALSE(id.isEmpty()) << dialogs().dump().toStdString();
    EXPECT_EQ(extension(id, "REMISIONID").toString(), remision);

    EXPECT_TRUE(nueva(1, 10.006).isEmpty());
    EXPECT_TRUE(dialogs().shownExactly(
        Kind::Warning,
        QStringLiteral("El valor de la unidad del artículo debe ser el mismo valor del artículo en la Remisión $10.00")));
    EXPECT_EQ(forma.focos.last(), QStringLiteral("DBVrUnidad"));
}

TEST_F(ComprasLineas, SerialsMatchTheQuantityAndTheirLengthAndTravelWhole)
{
    cargar("GPRECIOSLOTE", QStringLiteral("S"));
    item(QStringLiteral("SER"), QStringLiteral("S"));
    forma.cajas[QStringLiteral("EdArticulo")] = QStringLiteral("SER");
    QString escrito;
    sales::DialogosLotes::EntradaSerialesArt pedido;
    auto dialogo = LotesGuion::instalar();
    dialogo->seriales = [&](const sales::DialogosLotes::EntradaSerialesArt& e) {
        pedido = e;
        return escrito;
    };

    escrito = QStringLiteral("S1,S2");
    EXPECT_TRUE(nueva(3, 10).isEmpty());
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning,
                                       QStringLiteral("La Cantidad de Seriales (2) no es la misma Cantidad del Artículo (3)")));
    EXPECT_EQ(pedido.Titulo, QStringLiteral("Seriales Artículo SER"));
    EXPECT_EQ(pedido.TipoLinea, QStringLiteral("K"));
    EXPECT_FALSE(pedido.DesdeExistencia);

    dialogs().clear();
    escrito = QStringLiteral("S1,") + QString(41, QLatin1Char('X'));
    EXPECT_TRUE(nueva(2, 10).isEmpty());
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("La longitud de los seriales no debe ser mayor a 40 "
                                                                     "caracteres.\r\n\r\nHay 1 Serial(es) mayor(es) a 40 caracteres")));

    dialogs().clear();
    escrito = QStringLiteral("S1,\r\nS2,S3 ");
    const QString id = nueva(3, 10);
    ASSERT_FALSE(id.isEmpty()) << dialogs().dump().toStdString();
    EXPECT_EQ(extension(id, "SERIALES").toString(), QStringLiteral("S1,S2,S3"));
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Lote/Serial S1,S2,S3 del Artículo SER en Compra No. 0100000100")), 1);

    // A long list goes in whole, as one value.
    QStringList muchos;
    for (int i = 0; i < 50; ++i)
        muchos << QStringLiteral("%1").arg(i, 39, 10, QLatin1Char('0'));
    escrito = muchos.join(QLatin1Char(','));
    const QString largo = nueva(50, 10);
    ASSERT_FALSE(largo.isEmpty()) << dialogs().dump().toStdString();
    EXPECT_EQ(extension(largo, "SERIALES").toString(), escrito);

    // More than the column holds: the database refuses and neither the line nor its row stays.
    muchos.clear();
    for (int i = 0; i < 1125; ++i)
        muchos << QStringLiteral("%1").arg(i, 39, 10, QLatin1Char('0'));
    escrito = muchos.join(QLatin1Char(','));
    ASSERT_EQ(escrito.size(), 44999);
    dialogs().clear();
    const int antes = lineas(factura);
    EXPECT_TRUE(nueva(1125, 10).isEmpty());
    EXPECT_EQ(lineas(factura), antes);
    EXPECT_EQ(dialogs().texts(Kind::Error).size(), 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM DEKARDEXSELF")), 2);
}

TEST_F(ComprasLineas, AnEditedLineIsAppliedAuditedAndTotalled)
{
    const QString id = nueva(1, 119);
    ASSERT_FALSE(id.isEmpty());
    const double antes = kardex(factura, QStringLiteral("TOTAL")).toDouble();
    db::DataSet& d = DatosF().TDCompras;
    ASSERT_TRUE(d.locate(QStringLiteral("DEKARDEXID"), id.toLongLong()));
    d.edit();
    d.field(QStringLiteral("CANLISTA")).setValue(3);
    d.field(QStringLiteral("CANMAT")).setValue(3);
    EXPECT_TRUE(postear(d)) << dialogs().dump().toStdString();
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT CANLISTA FROM DEKARDEX WHERE DEKARDEXID = :P0"), {id.toLongLong()}).toDouble(), 3);
    EXPECT_EQ(auditorias(QStringLiteral("Editar Artículo A1 en Compra No.0100000100")), 1);
    EXPECT_NEAR(kardex(factura, QStringLiteral("TOTAL")).toDouble(), 3 * antes, 0.01);
}

TEST_F(ComprasLineas, SizeAndColourMakeTheirBarcodeUnlessTheEditedLineChangedItem)
{
    cargar("GPRECIOSLOTE", QStringLiteral("S"));
    cargar("GLOTETALLACOLOR", QStringLiteral("S"));
    testsupport::insertar(QStringLiteral("TALLA"), QStringLiteral("TALLAID"), {QStringLiteral("CODTALLA"), QStringLiteral("DESTALLA")},
                          {QStringLiteral("01"), QStringLiteral("PEQUEÑA")});
    testsupport::insertar(QStringLiteral("COLOR"), QStringLiteral("COLORID"), {QStringLiteral("CODCOLOR"), QStringLiteral("DESCOLOR")},
                          {QStringLiteral("02"), QStringLiteral("ROJO")});
    const QString t1 = item(QStringLiteral("T1"), QStringLiteral("T"));
    const QString t2 = item(QStringLiteral("T2"), QStringLiteral("T"));
    auto dialogo = LotesGuion::instalar();
    dialogo->codigo = QStringLiteral("0102");
    auto barras = [](const QString& matid) {
        return contar(QStringLiteral("SELECT COUNT(*) FROM DEMATBARRA WHERE MATID = :P0"), {matid.toLongLong()});
    };

    forma.cajas[QStringLiteral("EdArticulo")] = QStringLiteral("T1");
    const QString id = nueva(1, 10);
    ASSERT_FALSE(id.isEmpty()) << dialogs().dump().toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT TALLACOLOR FROM DEKARDEX WHERE DEKARDEXID = :P0"), {id.toLongLong()}).toString(),
              QStringLiteral("0102"));
    EXPECT_EQ(barras(t1), 1);

    // The edit began on T1 and the user typed T2: the code is kept, no barcode is made for T2.
    db::DataSet& d = DatosF().TDCompras;
    ASSERT_TRUE(d.locate(QStringLiteral("DEKARDEXID"), id.toLongLong()));
    d.edit();
    forma.cajas[QStringLiteral("EdArticulo")] = QStringLiteral("T2");
    EXPECT_TRUE(postear(d)) << dialogs().dump().toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT MATID FROM DEKARDEX WHERE DEKARDEXID = :P0"), {id.toLongLong()}).toString(), t2);
    EXPECT_EQ(valor(QStringLiteral("SELECT TALLACOLOR FROM DEKARDEX WHERE DEKARDEXID = :P0"), {id.toLongLong()}).toString(),
              QStringLiteral("0102"));
    EXPECT_EQ(barras(t2), 0);

    // Leaving the dialog without a choice ends the save.
    dialogo->codigo = QStringLiteral("N");
    dialogs().clear();
    EXPECT_TRUE(nueva(1, 10).isEmpty());
    EXPECT_TRUE(dialogs().noMessages());
    EXPECT_EQ(forma.focos.last(), QStringLiteral("EdArticulo"));
}

TEST_F(ComprasLineas, TheLineEventRunsOncePerSaveAndRemissionLinesMayGoUntracked)
{
    bd().execute(QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT, CONCEPTO, CONSCRIPT) VALUES ('EDIT_DEFACCOM', 'prueba', 'begin end.')"));
    const QString id = nueva(1, 10);
    ASSERT_FALSE(id.isEmpty()) << dialogs().dump().toStdString();
    EXPECT_EQ(auditorias(QStringLiteral("Ejecuta Evento Personalizado EDIT_DEFACCOM")), 1);
    EXPECT_EQ(GlobalC().ParametroEvento2, id);
    db::DataSet& d = DatosF().TDCompras;
    ASSERT_TRUE(d.locate(QStringLiteral("DEKARDEXID"), id.toLongLong()));
    d.edit();
    d.field(QStringLiteral("CANLISTA")).setValue(2);
    EXPECT_TRUE(postear(d)) << dialogs().dump().toStdString();
    EXPECT_EQ(auditorias(QStringLiteral("Ejecuta Evento Personalizado EDIT_DEFACCOM")), 2);

    // With "GNOPEDSE" a line drawn on a remission asks for no serials.
    cargar("GPRECIOSLOTE", QStringLiteral("S"));
    setSetting(QStringLiteral("GNOPEDSE"), QStringLiteral("S"));
    const QString ser = item(QStringLiteral("SER"), QStringLiteral("S"));
    const QString re = doc(QStringLiteral("RE"), QStringLiteral("00000004"), true);
    linea(re, {QStringLiteral("MATID"), QStringLiteral("BODID"), QStringLiteral("CANMAT"), QStringLiteral("PRECIOLISTA")},
          {ser.toLongLong(), bodega1.toLongLong(), 2, 10});
    int preguntas = 0;
    LotesGuion::instalar()->seriales = [&](const sales::DialogosLotes::EntradaSerialesArt&) {
        ++preguntas;
        return QString();
    };
    forma.cajas[QStringLiteral("EdArticulo")] = QStringLiteral("SER");
    forma.cajas[QStringLiteral("Ednrorem")] = QStringLiteral("RE0100000004");
    EXPECT_FALSE(nueva(2, 10).isEmpty()) << dialogs().dump().toStdString();
    EXPECT_EQ(preguntas, 0);
}

TEST_F(ComprasLineas, TheDetailViewShowsItemWarehouseAndAmounts)
{
    const QString id = nueva(2, 119);
    ASSERT_FALSE(id.isEmpty());
    db::DataSet& d = DatosF().TDCompras;
    forma.vistaDetalle();
    d.refresh();
    ASSERT_TRUE(d.locate(QStringLiteral("DEKARDEXID"), id.toLongLong()));
    EXPECT_EQ(d.field(QStringLiteral("codarticulo")).asString(), QStringLiteral("A1"));
    EXPECT_EQ(d.field(QStringLiteral("Nomarticulo")).asString(), QStringLiteral("ARTICULO A1"));
    EXPECT_EQ(d.field(QStringLiteral("Codbodega")).asString(), QStringLiteral("B1"));
    EXPECT_EQ(d.field(QStringLiteral("Nomunidad")).asString(), QStringLiteral("UNI"));
    EXPECT_NEAR(d.field(QStringLiteral("VrBase")).asFloat(), 200, 0.01);
    EXPECT_NEAR(d.field(QStringLiteral("VrIva")).asFloat(), 38, 0.01);
    EXPECT_TRUE(d.field(QStringLiteral("lotec")).asString().isEmpty());
}

TEST_F(ComprasLineas, ANewBatchKeepsItsExpiryAndPrices)
{
    cargar("GPRECIOSLOTE", QStringLiteral("S"));
    cargar("GPRECIOSXLOTES", QStringLiteral("S"));
    item(QStringLiteral("LOT"), QStringLiteral("L"));
    forma.cajas[QStringLiteral("EdArticulo")] = QStringLiteral("LOT");
    auto dialogo = LotesGuion::instalar();
    sales::DialogosLotes::EntradaLoteArt pedido;
    sales::DialogosLotes::SalidaLoteArt respuesta;
    dialogo->lotes = [&](const sales::DialogosLotes::EntradaLoteArt& e) {
        pedido = e;
        return respuesta;
    };
    respuesta.edFecha = sales::DialogosLotes::FechaVacia();
    EXPECT_TRUE(nueva(1, 10).isEmpty());
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Debe asignar el Número del Lote del Artículo")));
    EXPECT_EQ(pedido.LoteEntrada, QStringLiteral("S"));
    EXPECT_EQ(pedido.Titulo, QStringLiteral("Lote de Artículo LOT"));

    respuesta = {QStringLiteral(" LT1 "), QStringLiteral("31/12/2025"), QStringLiteral("1,500.004"), QStringLiteral("1,200"),
                 QStringLiteral("5")};
    const QString id = nueva(1, 10);
    ASSERT_FALSE(id.isEmpty()) << dialogs().dump().toStdString();
    EXPECT_EQ(extension(id, "SERIALES").toString(), QStringLiteral("LT1"));
    EXPECT_EQ(extension(id, "FECVENLOTE").toDate(), QDate(2025, 12, 31));
    EXPECT_DOUBLE_EQ(extension(id, "PRECIOVTALOTE").toDouble(), 1500);
    EXPECT_DOUBLE_EQ(extension(id, "PRECIOMAYLOTE").toDouble(), 1200);
    EXPECT_DOUBLE_EQ(extension(id, "DESCUENTOLOTE").toDouble(), 5);
}

TEST_F(ComprasLineas, AnItemWithAuxiliaryUnitOpensItsDialogForTheStoredLine)
{
    item(QStringLiteral("AUX"));
    bd().execute(QStringLiteral("UPDATE MATERIAL SET CHKUNIDADAUX = 'S' WHERE CODIGO = 'AUX'"));
    QStringList pedidos;
    TDatosFAuxInv::dialogosCompras().UnidadAuxiliar = [&](const QString& tabla, const QString& id) {
        pedidos << tabla + QLatin1Char(':') + id + QLatin1Char(':') + QString::number(lineas(factura));
    };
    forma.cajas[QStringLiteral("EdArticulo")] = QStringLiteral("AUX");
    const QString id = nueva(1, 10);
    ASSERT_FALSE(id.isEmpty()) << dialogs().dump().toStdString();
    EXPECT_EQ(pedidos, QStringList{QStringLiteral("dekardex:") + id + QStringLiteral(":1")});
}
