#include "sales/U_DatosF_PruebaComun.h"

#include "sales/PruebaVentas.h"

#include "sales/U_DatosFAux_VentasLin.h"

#include "db/Error.h"

#include <functional>

using dialogs::Kind;
using testsupport::FormaPrueba;

// The invoice line save rule through the lines dataset, with the invoice form's boxes filled as the
// user would leave them for a valid line of item A1 from warehouse B1.
class LineasVenta : public PruebaDatosF {
public:
    void SetUp() override
    {
        PruebaDatosF::SetUp();
        GlobalC().AnoFiscal = 2024;
        uvt(40000);
        cliente = testsupport::insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"),
                                        {QStringLiteral("NIT"), QStringLiteral("NOMBRE")},
                                        {QStringLiteral("800100"), QStringLiteral("CLIENTE")});
        item = articuloConSucursal(QStringLiteral("A1"), {QStringLiteral("PRECIOMIND")}, {0.0});
        bod = testsupport::insertar(QStringLiteral("BODEGA"), QStringLiteral("BODID"),
                                    {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"), QStringLiteral("SUCID")},
                                    {QStringLiteral("B1"), QStringLiteral("BODEGA B1"), 1});
        for (const char* clave : {"GPRECIOSLOTE", "GCONTROLARMAXDCTO", "GCONTROLARDCTOLISTA", "GTASACONVVTAS",
                                  "GNOFACULCOS", "GNOFACTURAR", "GMANARTPERECEDERO", "GINSAUTOART"})
            cargar(clave, QString());
        for (const char* clave : {"GPERMDETVALCERO", "GCANTCERO", "GNOFACMENPRECIOLIS", "GMANCOMDIN", "GMANEJADAJUS"})
            GlobalC().GrabarVariable(QString::fromLatin1(clave), QStringLiteral("N"));
        id = documento(QStringLiteral("FV"), QStringLiteral("01"), QStringLiteral("00000007"),
                       {QStringLiteral("FORMAPAGO"), QStringLiteral("CLIENTE")}, {QStringLiteral("CO"), cliente.toLongLong()});
        restablecer();
        forma.vistaDetalle();
    }
    // The boxes of a valid line, the invoice open and the tax unit set.
    void restablecer()
    {
        forma.cajas = {{QStringLiteral("EdArticulo"), QStringLiteral("A1")},
                       {QStringLiteral("EdBodega"), QStringLiteral("B1")},
                       {QStringLiteral("edPorcIva"), QStringLiteral("19")}};
        uvt(40000);
        DatosC().BDActual.execute(QStringLiteral("UPDATE KARDEX SET ASENTANDO = NULL, FECASENTAD = NULL WHERE KARDEXID = ?"),
                                  {id.toLongLong()});
    }
    void TearDown() override
    {
        TDatosFAux::dialogosLineaVenta() = {};
        TDatosFAux::marcasLineaVenta() = {};
        PruebaDatosF::TearDown();
    }
    static void uvt(double valor)
    {
        TGlobalC::ValorCargado v;
        v.texto = QString::number(valor);
        v.decimal = valor;
        GlobalC().FijarCargado(TGlobalC::Tenedor::Global, QStringLiteral("GVALORUVT"), v);
    }
    // An item of kind "PT" with its row of branch 1.
    static QString articuloConSucursal(const QString& codigo, const QStringList& columnasSuc = {},
                                       const QVariantList& valoresSuc = {}, const QStringList& columnas = {},
                                       const QVariantList& valores = {})
    {
        const QString matid =
            articulo(codigo, QStringList{QStringLiteral("TIPMAT")} + columnas, QVariantList{QStringLiteral("PT")} + valores);
        testsupport::insertar(QStringLiteral("MATERIALSUC"), QStringLiteral("MATID"),
                              QStringList{QStringLiteral("MATID"), QStringLiteral("SUCID")} + columnasSuc,
                              QVariantList{matid.toLongLong(), 1} + valoresSuc);
        return matid;
    }
    // A new line through the dataset: the rule writes it itself, so the post always ends silently.
    void nueva(double cantidad, double precio, const std::function<void(db::DataSet&)>& cambios = {})
    {
        abrirVentas();
        ASSERT_TRUE(DatosF().TVentas.locate(QStringLiteral("KARDEXID"), id.toLongLong()));
        db::DataSet& l = DatosF().TDVentas;
        l.append();
        l.field(QStringLiteral("KARDEXID")).setValue(id.toLongLong());
        l.field(QStringLiteral("TIPUND")).setValue(QStringLiteral("D"));
        l.field(QStringLiteral("CANLISTA")).setValue(cantidad);
        l.field(QStringLiteral("CANMAT")).setValue(cantidad);
        l.field(QStringLiteral("PRECIOLISTA")).setValue(precio);
        l.field(QStringLiteral("PRECIOBASE")).setValue(precio);
        l.field(QStringLiteral("PORCIVA")).setValue(19);
        l.field(QStringLiteral("DESCUENTO")).setValue(0);
        if (cambios)
            cambios(l);
        EXPECT_THROW(l.post(), db::Abort);
        if (l.state() != db::DataSetState::Browse)
            l.cancel();
    }
    int lineas() const
    {
        return testsupport::valor(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX WHERE KARDEXID = :P0"), {id.toLongLong()})
            .toInt();
    }
    QVariant deLinea(const QString& columna, const QString& tabla = QStringLiteral("DEKARDEX")) const
    {
        return testsupport::valor(QStringLiteral("SELECT FIRST 1 ") + columna + QStringLiteral(" FROM ") + tabla +
                                      QStringLiteral(" X WHERE X.DEKARDEXID = (SELECT MIN(D.DEKARDEXID) FROM DEKARDEX D "
                                                     "WHERE D.KARDEXID = :P0)"),
                                  {id.toLongLong()});
    }
    // A posted document of the customer with one line of A1.
    QString origen(const QString& codcomp, const QString& numero, double cantidad, double precio = 1000)
    {
        const QString k = documento(codcomp, QStringLiteral("01"), numero,
                                    {QStringLiteral("CLIENTE"), QStringLiteral("FECASENTAD")},
                                    {cliente.toLongLong(), QDateTime(QDate(2024, 3, 10), QTime(0, 0))});
        return linea(k, {QStringLiteral("MATID"), QStringLiteral("BODID"), QStringLiteral("CANMAT"), QStringLiteral("PRECIOLISTA")},
                     {item.toLongLong(), bod.toLongLong(), cantidad, precio});
    }

    FormaPrueba forma{QStringLiteral("TVentas")};
    QString cliente, item, bod, id;
};

TEST_F(LineasVenta, ANewLineIsWrittenWithItsTotalsAuditAndPosition)
{
    nueva(2, 1000);
    EXPECT_TRUE(dialogs().noMessages()) << dialogs().dump().toStdString();
    ASSERT_EQ(lineas(), 1);
    EXPECT_EQ(deLinea(QStringLiteral("MATID")).toString(), item);
    EXPECT_EQ(deLinea(QStringLiteral("BODID")).toString(), bod);
    EXPECT_DOUBLE_EQ(deLinea(QStringLiteral("PRECIOTASA")).toDouble(), 1000);
    EXPECT_DOUBLE_EQ(deLinea(QStringLiteral("DAJUSTEBASE")).toDouble(), 0);
    EXPECT_GT(kardex(id, QStringLiteral("TOTAL")).toDouble(), 0);
    EXPECT_EQ(testsupport::auditorias(QStringLiteral("Insertar Artículo A1 Cant. 2.00 en Venta No. 01 00000007")), 1);
    EXPECT_EQ(DatosF().TDVentas.field(QStringLiteral("DEKARDEXID")).asString(), deLinea(QStringLiteral("DEKARDEXID")).toString());
    EXPECT_TRUE(forma.actualizaciones.contains(QStringLiteral("MostrarDif")));
    EXPECT_FALSE(DatosC().BDActual.inTransaction());
}

TEST_F(LineasVenta, RefusalsNameTheirControlAndWriteNothing)
{
    const QString sinSucursal = articulo(QStringLiteral("A2"), {QStringLiteral("TIPMAT")}, {QStringLiteral("PT")});
    articuloConSucursal(QStringLiteral("A3"), {QStringLiteral("INACTIVO")}, {QStringLiteral("S")});
    articuloConSucursal(QStringLiteral("A4"), {}, {}, {QStringLiteral("FACTOR")}, {QVariant()});
    testsupport::insertar(QStringLiteral("BODEGA"), QStringLiteral("BODID"),
                          {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"), QStringLiteral("SUCID")},
                          {QStringLiteral("B9"), QStringLiteral("OTRA"), 9});
    testsupport::insertar(QStringLiteral("SUCURSAL"), QStringLiteral("SUCID"),
                          {QStringLiteral("SUCID"), QStringLiteral("CODSUC"), QStringLiteral("NOMSUC")},
                          {9, QStringLiteral("09"), QStringLiteral("OTRA")});
    const struct {
        const char* caso;
        std::function<void(LineasVenta&)> preparar;
        std::function<void(db::DataSet&)> cambios;
        QString mensaje;
        QString control;
    } casos[] = {
        {"siendo asentada",
         [](LineasVenta& t) {
             DatosC().BDActual.execute(QStringLiteral("UPDATE KARDEX SET ASENTANDO = 'S' WHERE KARDEXID = ?"), {t.id.toLongLong()});
         },
         {}, QStringLiteral("Factura en proceso de asentar. No se puede modificar"), QString()},
        {"asentada",
         [](LineasVenta& t) {
             DatosC().BDActual.execute(QStringLiteral("UPDATE KARDEX SET ASENTANDO = NULL, FECASENTAD = CURRENT_TIMESTAMP "
                                                      "WHERE KARDEXID = ?"),
                                       {t.id.toLongLong()});
         },
         {}, QStringLiteral("Factura asentada. No se puede modificar"), QString()},
        {"UVT cero", [](LineasVenta&) { uvt(0); }, {},
         QStringLiteral("Debe Parametrizar el Valor de las UVT en Cartera-Configuraciones Generales-Financiamiento"),
         QString()},
        {"sin articulo", [](LineasVenta& t) { t.forma.cajas[QStringLiteral("EdArticulo")] = QString(); }, {},
         QStringLiteral("Debe asignar el Código del Artículo"), QStringLiteral("EdArticulo")},
        {"articulo desconocido", [](LineasVenta& t) { t.forma.cajas[QStringLiteral("EdArticulo")] = QStringLiteral("ZZ"); },
         {}, QStringLiteral("El Artículo No. ZZ no existe"), QStringLiteral("EdArticulo")},
        {"inactivo", [](LineasVenta& t) { t.forma.cajas[QStringLiteral("EdArticulo")] = QStringLiteral("A3"); }, {},
         QStringLiteral("Artículo Inactivo. No permite Movimientos "), QStringLiteral("EdArticulo")},
        {"sin fila de sucursal", [](LineasVenta& t) { t.forma.cajas[QStringLiteral("EdArticulo")] = QStringLiteral("A2"); },
         {}, QStringLiteral("Artículo debe ser Producto Terminado o Materia Prima"), QStringLiteral("EdArticulo")},
        {"bodega de otra sucursal", [](LineasVenta& t) { t.forma.cajas[QStringLiteral("EdBodega")] = QStringLiteral("B9"); },
         {}, QStringLiteral("La Bodega No. B9 no Pertenece a la Sucursal 01"), QStringLiteral("EdBodega")},
        {"unidad mayor sin factor", [](LineasVenta& t) { t.forma.cajas[QStringLiteral("EdArticulo")] = QStringLiteral("A4"); },
         [](db::DataSet& l) { l.field(QStringLiteral("TIPUND")).setValue(QStringLiteral("M")); },
         QStringLiteral("El articulo no tiene factor para unidad mayor"), QStringLiteral("cmbTipund")},
        {"cantidad negativa", {}, [](db::DataSet& l) { l.field(QStringLiteral("CANLISTA")).setValue(-1); },
         QStringLiteral("La cantidad del Artículo no debe ser menor a 0"), QStringLiteral("DBCantidad")},
        {"sin tipo de iva", [](LineasVenta& t) { t.forma.cajas[QStringLiteral("edPorcIva")] = QStringLiteral("7"); }, {},
         QStringLiteral("No existe un tipo de iva con porcentaje 7"), QStringLiteral("edPorcIva")},
        {"pedido y remision",
         [](LineasVenta& t) {
             t.forma.cajas[QStringLiteral("Ednroped")] = QStringLiteral("PV011");
             t.forma.cajas[QStringLiteral("Ednrorem")] = QStringLiteral("RS011");
         },
         {}, QStringLiteral("No puede asignar un Pedido y una Remisión a la Venta. Debe asignar solo uno de los dos"),
         QStringLiteral("Ednroped")},
    };
    Q_UNUSED(sinSucursal);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs().clear();
        forma.focos.clear();
        if (c.preparar)
            c.preparar(*this);
        nueva(1, 1000, c.cambios);
        EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, c.mensaje));
        if (!c.control.isEmpty())
            EXPECT_TRUE(forma.focos.contains(c.control)) << forma.focos.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(lineas(), 0);
        restablecer();
    }
    EXPECT_TRUE(forma.botones.contains(QStringLiteral("DBNavigatorDe.Cancel")));
}

TEST_F(LineasVenta, PriceBelowTheMinimumNeedsTheRightOrASupervisor)
{
    DatosC().BDActual.execute(QStringLiteral("UPDATE MATERIALSUC SET PRECIOMIND = 900 WHERE MATID = ?"), {item.toLongLong()});
    // ADMIN holds every right: no message.
    nueva(1, 800);
    EXPECT_TRUE(dialogs().noMessages()) << dialogs().dump().toStdString();
    EXPECT_EQ(lineas(), 1);

    addUser(QStringLiteral("ANA"));
    loginAs(QStringLiteral("ANA"));
    GlobalC().ModuloActivo = QStringLiteral("FACTURACION");
    // No supervisor signs: refused, focus on the item (the unit price is not shown).
    nueva(1, 800);
    EXPECT_TRUE(dialogs().shown(Kind::Warning, QStringLiteral("El Valor es menor al Precio Mínimo")));
    EXPECT_EQ(forma.focos.last(), QStringLiteral("EdArticulo"));
    EXPECT_EQ(lineas(), 1);

    // A supervisor holding the right signs: the line goes in and the grant is audited.
    const int super = addUser(QStringLiteral("SUPER"), QString(), {QStringLiteral("XB4")});
    const QString sal = clave::nuevaSal();
    DatosC().BDActual.execute(QStringLiteral("UPDATE USUARIOS SET CLAVE = ? WHERE USUID = ?"),
                              {clave::verificador(sal, QStringLiteral("s1")), super});
    setSetting(QStringLiteral("NV") + QString::number(super), sal);
    auto estado = SupervisorGuionado::instalar({{QStringLiteral("SUPER"), QStringLiteral("s1")}});
    dialogs().clear();
    nueva(1, 800);
    EXPECT_EQ(estado->mostrado, 1);
    EXPECT_EQ(lineas(), 2) << dialogs().dump().toStdString();
    EXPECT_EQ(testsupport::auditorias(QStringLiteral("Autorización para Facturar con Precio Menor al Precio de Lista. ")), 1);
    EXPECT_EQ(GlobalC().NombreUsuario, QStringLiteral("ANA"));
    sales::InstalarDialogoSupervisor(nullptr);
}

TEST_F(LineasVenta, MaximumDiscountIsTheLargestWhenNoListPriceMatches)
{
    cargar("GCONTROLARMAXDCTO", QStringLiteral("S"));
    DatosC().BDActual.execute(QStringLiteral("UPDATE MATERIALSUC SET DESCUENTO1 = 10, DESCUENTO2 = 10, PRECIO1 = 5000, "
                                             "PRECIO2 = 6000 WHERE MATID = ?"),
                              {item.toLongLong()});
    nueva(1, 1000, [](db::DataSet& l) { l.field(QStringLiteral("DESCUENTO")).setValue(10); });
    EXPECT_TRUE(dialogs().noMessages()) << dialogs().dump().toStdString();
    nueva(1, 1000, [](db::DataSet& l) { l.field(QStringLiteral("DESCUENTO")).setValue(11); });
    EXPECT_TRUE(dialogs().shownExactly(
        Kind::Warning, QStringLiteral("El Descuento del 11.00% del Artículo sobrepasa al máximo descuento permitido 10.00%")));
    EXPECT_EQ(lineas(), 2);  // ADMIN authorises himself
}

TEST_F(LineasVenta, SerialCountMustMatchTheQuantity)
{
    cargar("GPRECIOSLOTE", QStringLiteral("S"));
    DatosC().BDActual.execute(QStringLiteral("UPDATE MATERIAL SET TIPSERIAL = 'S' WHERE MATID = ?"), {item.toLongLong()});
    QString tecleado = QStringLiteral("S1,\r\nS2");
    TDatosFAux::dialogosLineaVenta().Seriales = [&](const QString&, const QString&, const QString&, const QString& titulo) {
        EXPECT_EQ(titulo, QStringLiteral("Seriales Artículo A1"));
        return tecleado;
    };
    nueva(3, 1000);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning,
                                       QStringLiteral("La Cantidad de Seriales (2) no es la misma Cantidad del Artículo (3)")));
    EXPECT_EQ(forma.focos.last(), QStringLiteral("DBCantidad"));
    EXPECT_EQ(lineas(), 0);

    tecleado = QStringLiteral("S1, S2,S3");
    nueva(3, 1000);
    ASSERT_EQ(lineas(), 1);
    EXPECT_EQ(deLinea(QStringLiteral("SERIALES"), QStringLiteral("DEKARDEXSELF")).toString(), QStringLiteral("S1,S2,S3"));
    EXPECT_EQ(testsupport::auditorias(QStringLiteral("Insertar Lote/Serial S1,S2,S3 del Artículo A1")), 1);
}

TEST_F(LineasVenta, GiftLinesFollowTheBestRuleAndAGiftWithoutStockLeavesNoLine)
{
    const QString regalo = articuloConSucursal(QStringLiteral("R1"));
    const QString otro = articuloConSucursal(QStringLiteral("R2"));
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO SALMATERIAL (MATID, BODID, SUCID, EXISTENC) VALUES (?, ?, 1, 50)"),
                              {regalo.toLongLong(), bod.toLongLong()});
    auto regla = [&](const QString& obsequio, const QVariant& terid) {
        testsupport::insertar(QStringLiteral("OBSEQUIO"), QStringLiteral("OBSEQUIOID"),
                              {QStringLiteral("MATPRIID"), QStringLiteral("MATOBSID"), QStringLiteral("CANTIDAD"),
                               QStringLiteral("CANTPARAOBS"), QStringLiteral("ACTIVO"), QStringLiteral("TERID")},
                              {item.toLongLong(), obsequio.toLongLong(), 1.0, 3.0, QStringLiteral("S"), terid});
    };
    // The general rule names a gift without stock; the customer's own rule wins over it.
    regla(otro, QVariant());
    regla(regalo, cliente.toLongLong());
    nueva(7, 1000);
    ASSERT_EQ(lineas(), 2) << dialogs().dump().toStdString();
    EXPECT_DOUBLE_EQ(testsupport::valor(QStringLiteral("SELECT CANMAT FROM DEKARDEX WHERE KARDEXID = :P0 AND MATID = :P1 "
                                                       "AND PRIORIDAD = '7' AND PRECIOLISTA = 0"),
                                        {id.toLongLong(), regalo.toLongLong()})
                         .toDouble(),
                     2);
    nueva(2, 1000);  // 2 units bring no gift
    EXPECT_EQ(lineas(), 3);

    // Only the rule whose gift has no stock: the line, its gift and its totals are not written.
    DatosC().BDActual.execute(QStringLiteral("DELETE FROM OBSEQUIO WHERE TERID IS NOT NULL"));
    const double total = kardex(id, QStringLiteral("TOTAL")).toDouble();
    nueva(7, 1000);
    EXPECT_TRUE(dialogs().shownExactly(
        Kind::Warning, QStringLiteral("El Articulo a Insertar tiene asignado un Articulo Obsequio que no tiene Existencias")));
    EXPECT_EQ(lineas(), 3);
    EXPECT_DOUBLE_EQ(kardex(id, QStringLiteral("TOTAL")).toDouble(), total);
    EXPECT_FALSE(DatosC().BDActual.inTransaction());
}

TEST_F(LineasVenta, OrderAndRemissionLinesLimitTheQuantityAndAreLinked)
{
    const QString pedido = origen(QStringLiteral("PV"), QStringLiteral("11"), 4);
    forma.cajas[QStringLiteral("Ednroped")] = QStringLiteral("PV0111");
    nueva(5, 1000);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning,
                                       QStringLiteral("La cantidad del artículo excede el saldo pendiente del Pedido. "
                                                      "La máxima cantidad permitida es 4.00")));
    EXPECT_EQ(lineas(), 0);
    nueva(4, 1000);
    ASSERT_EQ(lineas(), 1);
    EXPECT_EQ(deLinea(QStringLiteral("PEDIDOID"), QStringLiteral("DEKARDEXSELF")).toString(), pedido);

    forma.cajas.remove(QStringLiteral("Ednroped"));
    const QString remision = origen(QStringLiteral("RS"), QStringLiteral("12"), 3, 1200);
    forma.cajas[QStringLiteral("Ednrorem")] = QStringLiteral("RS0112");
    dialogs().clear();
    nueva(2, 1000);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("El valor de la unidad del artículo debe ser el "
                                                                     "mismo valor del artículo en la Remisión $1200")));
    nueva(2, 1200);
    EXPECT_EQ(testsupport::valor(QStringLiteral("SELECT COUNT(*) FROM DEKARDEXSELF WHERE REMISIONID = :P0"),
                                 {remision.toLongLong()})
                  .toInt(),
              1);
}

TEST_F(LineasVenta, AnEditedLineIsAppliedAuditedAndKeepsItsOrderLink)
{
    nueva(2, 1000);
    ASSERT_EQ(lineas(), 1);
    db::DataSet& l = DatosF().TDVentas;
    l.edit();
    l.field(QStringLiteral("CANLISTA")).setValue(3);
    l.field(QStringLiteral("CANMAT")).setValue(3);
    l.post();
    EXPECT_DOUBLE_EQ(deLinea(QStringLiteral("CANMAT")).toDouble(), 3);
    EXPECT_EQ(testsupport::auditorias(QStringLiteral("FV.0100000007 Articulo.A1 Cambia Cant. de 2.00 a 3.00")), 1);
    EXPECT_EQ(testsupport::auditorias(QStringLiteral("Editar Artículo A1 en Venta No.0100000007")), 1);
    EXPECT_NEAR(kardex(id, QStringLiteral("VRBASE")).toDouble(), 3000, 0.01);

    // A line saved without an order cannot take one by editing.
    origen(QStringLiteral("PV"), QStringLiteral("11"), 4);
    forma.cajas[QStringLiteral("Ednroped")] = QStringLiteral("PV0111");
    l.edit();
    EXPECT_THROW(l.post(), db::Abort);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning,
                                       QStringLiteral("Para Asignar pedido a este Registro debe Insertarlo de Nuevo")));
    EXPECT_EQ(forma.cajas.value(QStringLiteral("Ednroped")), QString());
    l.cancel();
}

TEST_F(LineasVenta, ALargeInvoiceMovesToAnElectronicPrefixAndGivesTheNumberBack)
{
    DatosC().BDActual.execute(QStringLiteral("UPDATE OR INSERT INTO CONSECUTIVO (SUCID, CODCOMP, CODPREFIJO, CONSECUTIVO) "
                                             "VALUES (1, 'FV', '01', '00000007') MATCHING (SUCID, CODCOMP, CODPREFIJO)"));
    int dialogos = 0;
    TDatosFAux::dialogosLineaVenta().PrefijosFacElec = [&](const QString& k) {
        EXPECT_EQ(k, id);
        ++dialogos;
        return true;
    };
    nueva(1, 150000);  // below 5 UVT
    EXPECT_EQ(dialogos, 0);
    nueva(1, 60000);   // 210000 reaches 5 UVT of 40000
    EXPECT_TRUE(dialogs().shownExactly(Kind::Information, QStringLiteral("El valor supera los 5 UVT, debe cambiar el prefijo")));
    EXPECT_EQ(dialogos, 1);
    EXPECT_EQ(testsupport::valor(QStringLiteral("SELECT CONSECUTIVO FROM CONSECUTIVO WHERE CODCOMP = 'FV' AND CODPREFIJO = '01'"))
                  .toString()
                  .trimmed(),
              QStringLiteral("00000006"));

    // An exempt prefix is not asked to move.
    cargar("GPreArr", QStringLiteral("01"));
    dialogs().clear();
    nueva(1, 1000);
    EXPECT_EQ(dialogos, 1);
    EXPECT_TRUE(dialogs().noMessages()) << dialogs().dump().toStdString();
}

TEST_F(LineasVenta, DynamicComboComponentsAreStoredOnlyWhenAccepted)
{
    GlobalC().GrabarVariable(QStringLiteral("GMANCOMDIN"), QStringLiteral("S"));
    const QString hijo = articuloConSucursal(QStringLiteral("H1"));
    testsupport::insertar(QStringLiteral("COMBOMAT"), QStringLiteral("COMBOMATID"),
                          {QStringLiteral("MATID"), QStringLiteral("MATIDHIJO"), QStringLiteral("CANTIDAD")},
                          {item.toLongLong(), hijo.toLongLong(), 2.0});
    bool aceptar = false;
    TDatosFAux::dialogosLineaVenta().EditarCombo = [&](const QString& titulo, QList<TDatosFAux::FilaCombo>& filas) {
        EXPECT_EQ(titulo, QStringLiteral("Combos Dinamicos Art: A1"));
        EXPECT_EQ(filas.size(), 1);
        filas[0].cantidad = 5;
        return aceptar;
    };
    nueva(1, 1000);
    EXPECT_EQ(testsupport::valor(QStringLiteral("SELECT COUNT(*) FROM COMBOKARDEX")).toInt(), 0);
    aceptar = true;
    nueva(1, 1000);
    EXPECT_DOUBLE_EQ(testsupport::valor(QStringLiteral("SELECT CANTIDAD FROM COMBOKARDEX WHERE MATID = :P0"),
                                        {hijo.toLongLong()})
                         .toDouble(),
                     5);
}

TEST_F(LineasVenta, AnEditedLineGoneMeanwhileIsToldAndNotAudited)
{
    nueva(2, 1000);
    ASSERT_EQ(lineas(), 1);
    db::DataSet& l = DatosF().TDVentas;
    l.edit();
    l.field(QStringLiteral("CANLISTA")).setValue(3);
    l.field(QStringLiteral("CANMAT")).setValue(3);
    // Another workstation removes the line before this one saves it.
    DatosC().BDActual.execute(QStringLiteral("DELETE FROM DEKARDEX WHERE KARDEXID = ?"), {id.toLongLong()});
    dialogs().clear();
    l.post();
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Posiblemente otro usuario está editando este registro. "
                                                                     "Si no es así pulse el botón refrescar antes de editarlo")));
    EXPECT_EQ(testsupport::auditorias(QStringLiteral("FV.0100000007 Articulo.A1 Cambia Cant.")), 0);
    EXPECT_EQ(lineas(), 0);
}

TEST_F(LineasVenta, ASizeAndColourLineNeedsAKnownCodeAndGetsItsBarcode)
{
    cargar("GPRECIOSLOTE", QStringLiteral("S"));
    DatosC().BDActual.execute(QStringLiteral("UPDATE MATERIAL SET TIPSERIAL = 'T' WHERE MATID = ?"), {item.toLongLong()});
    testsupport::insertar(QStringLiteral("TALLA"), QStringLiteral("TALLAID"), {QStringLiteral("CODTALLA"), QStringLiteral("DESTALLA")},
                          {QStringLiteral("T1"), QStringLiteral("TALLA 1")});
    testsupport::insertar(QStringLiteral("COLOR"), QStringLiteral("COLORID"), {QStringLiteral("CODCOLOR"), QStringLiteral("DESCOLOR")},
                          {QStringLiteral("C1"), QStringLiteral("COLOR 1")});
    TDatosFAux::marcasLineaVenta().TallaColorLinea = QStringLiteral("T9C1");
    nueva(1, 1000);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("El Código de Talla T9 No Existe")));
    EXPECT_EQ(lineas(), 0);
    TDatosFAux::marcasLineaVenta().TallaColorLinea = QStringLiteral("T1C1");
    dialogs().clear();
    nueva(1, 1000);
    ASSERT_EQ(lineas(), 1) << dialogs().dump().toStdString();
    EXPECT_EQ(deLinea(QStringLiteral("TALLACOLOR")).toString(), QStringLiteral("T1C1"));
    EXPECT_EQ(testsupport::valor(QStringLiteral("SELECT COUNT(*) FROM DEMATBARRA WHERE MATID = :P0"), {item.toLongLong()}).toInt(), 1);
}
