#include "sales/U_DatosF_PruebaComun.h"

#include "db/Error.h"

using dialogs::Kind;
using testsupport::auditorias;
using testsupport::FormaPrueba;
using testsupport::valor;

class RemEntrada : public PruebaDatosF {
protected:
    void SetUp() override
    {
        PruebaDatosF::SetUp();
        GlobalC().AnoFiscal = 2024;
        testsupport::insertar(QStringLiteral("BANCO"), QStringLiteral("BCOID"), {QStringLiteral("CODIGO")}, {QStringLiteral("B1")});
        DatosF().TRemEntrada.setCommandText(DatosF().ConsultaRemEntrada());
        DatosF().TRemEntrada.open();
        DatosF().TDRemEntrada.open();
    }
    void TearDown() override
    {
        if (hasDatosF()) {
            DatosF().TDRemEntrada.close();
            DatosF().TRemEntrada.close();
        }
        PruebaDatosF::TearDown();
    }
    bool nueva(const QString& numero, const QDate& fecha)
    {
        db::DataSet& ds = DatosF().TRemEntrada;
        ds.append();
        forma.cajas[QStringLiteral("EdNitTer")] = QStringLiteral("900123456");
        forma.cajas[QStringLiteral("EdNitTer2")] = QStringLiteral("79123456");
        forma.cajas[QStringLiteral("EdBanco")] = QStringLiteral("B1");
        forma.cajas[QStringLiteral("EdCodPrefijo")] = QStringLiteral("01");
        ds.field(QStringLiteral("CODPREFIJO")).setValue(QStringLiteral("01"));
        ds.field(QStringLiteral("NUMERO")).setValue(numero);
        ds.field(QStringLiteral("FECHA")).setValue(QDateTime(fecha, QTime(0, 0)));
        EXPECT_THROW(ds.post(), db::Abort);
        GlobalC().NoEditar = false;
        const bool escrita =
            valor(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CODCOMP = 'RE' AND NUMERO = :P0"), {numero}).toInt() == 1 &&
            ds.state() == db::DataSetState::Browse;
        if (ds.state() != db::DataSetState::Browse)
            ds.cancel();
        EXPECT_FALSE(DatosC().BDActual.inTransaction());
        return escrita;
    }
    bool nuevaLinea(const QVariant& cantidad, double precio)
    {
        db::DataSet& d = DatosF().TDRemEntrada;
        const int antes = d.recordCount();
        d.append();
        d.field(QStringLiteral("CANLISTA")).setValue(cantidad);
        d.field(QStringLiteral("CANMAT")).setValue(cantidad);
        d.field(QStringLiteral("PRECIOLISTA")).setValue(precio);
        d.field(QStringLiteral("PRECIOBASE")).setValue(precio);
        EXPECT_THROW(d.post(), db::Abort);
        if (d.state() != db::DataSetState::Browse)
            d.cancel();
        return d.recordCount() == antes + 1;
    }
    void teclearLinea(const QString& articulo, const QString& bodega = QStringLiteral("00"))
    {
        forma.cajas[QStringLiteral("EdArticulo")] = articulo;
        forma.cajas[QStringLiteral("EdBodega")] = bodega;
        forma.cajas[QStringLiteral("edPorcIva")] = QStringLiteral("0");
    }
    static QString ultimo()
    {
        return valor(QStringLiteral("SELECT CONSECUTIVO FROM CONSECUTIVO WHERE SUCID = 1 AND CODCOMP = 'RE' AND CODPREFIJO = '01'"))
            .toString();
    }
    FormaPrueba forma{QStringLiteral("TRemEntrada")};
};

TEST_F(RemEntrada, OpeningPeriodNumbersAndDuplicates)
{
    DatosC().BDActual.execute(QStringLiteral("UPDATE OR INSERT INTO CONSECUTIVO (SUCID, CODCOMP, CODPREFIJO, CONSECUTIVO) "
                                             "VALUES (1, 'RE', '01', '00000020') MATCHING (SUCID, CODCOMP, CODPREFIJO)"));
    GlobalC().PeriodoActual = QStringLiteral("00");
    EXPECT_FALSE(nueva(QStringLiteral("00000030"), QDate(2024, 1, 5)));
    EXPECT_TRUE(dialogs().shownExactly(
        Kind::Warning, QStringLiteral("Para Remisiones del Periodo Inicial sólo se permiten fecha de años anteriores")));
    ASSERT_TRUE(nueva(QStringLiteral("00000030"), QDate(2023, 12, 5)));
    EXPECT_EQ(ultimo(), QStringLiteral("00000030"));
    EXPECT_EQ(valor(QStringLiteral("SELECT PERIODO FROM KARDEX WHERE CODCOMP = 'RE' AND NUMERO = '00000030'")).toString(),
              QStringLiteral("00"));
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Remisión de Entrada No. 0100000030")), 1);
    GlobalC().PeriodoActual = QStringLiteral("03");
    ASSERT_TRUE(nueva(QStringLiteral("00000025"), QDate(2024, 3, 5)));
    EXPECT_EQ(ultimo(), QStringLiteral("00000030"));
    dialogs().clear();
    EXPECT_FALSE(nueva(QStringLiteral("00000030"), QDate(2024, 3, 6)));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Error, QStringLiteral("Advertencia al Insertar.  Registro ya Existente.")));
    EXPECT_EQ(ultimo(), QStringLiteral("00000030"));
    // Remissions kept to the supplier's cost list: a supplier with none is held back silently.
    DatosC().BDActual.execute(QStringLiteral("UPDATE OR INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES ('GREMLISTPRE', 'S') "
                                             "MATCHING (VARIAB)"));
    dialogs().clear();
    EXPECT_FALSE(nueva(QStringLiteral("00000040"), QDate(2024, 3, 6)));
    EXPECT_TRUE(dialogs().noMessages());
    EXPECT_EQ(forma.focos.last(), QStringLiteral("EdNitTer"));
}

TEST_F(RemEntrada, LineChecksLinksAndCompanionRow)
{
    articulo(QStringLiteral("RA1"));
    const QString matid = valor(QStringLiteral("SELECT MATID FROM MATERIAL WHERE CODIGO = 'RA1'")).toString();
    const QString proveedor = valor(QStringLiteral("SELECT TERID FROM TERCEROS WHERE NIT = '900123456'")).toString();
    ASSERT_TRUE(nueva(QStringLiteral("00000050"), QDate(2024, 3, 20)));
    const QString id = DatosF().TRemEntrada.field(QStringLiteral("KARDEXID")).asString();
    // A warehouse of another branch.
    testsupport::insertar(QStringLiteral("SUCURSAL"), QStringLiteral("SUCID"),
                          {QStringLiteral("SUCID"), QStringLiteral("CODSUC"), QStringLiteral("NOMSUC")},
                          {6, QStringLiteral("06"), QStringLiteral("OTRA")});
    testsupport::insertar(QStringLiteral("BODEGA"), QStringLiteral("BODID"),
                          {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"), QStringLiteral("SUCID")},
                          {QStringLiteral("B6"), QStringLiteral("B6"), 6});
    teclearLinea(QStringLiteral("RA1"), QStringLiteral("B6"));
    EXPECT_FALSE(nuevaLinea(1.0, 5));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("La Bodega No. B6 no Pertenece a la Sucursal 01")));
    teclearLinea(QStringLiteral("RA1"));
    dialogs().clear();
    EXPECT_FALSE(nuevaLinea(0.0, 5));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("La cantidad del Artículo debe ser mayor a 0")));
    // A posted purchase order line with nothing pending, then with 3 pending.
    const QString pc = documento(QStringLiteral("PC"), QStringLiteral("01"), QStringLiteral("00000008"),
                                 {QStringLiteral("CLIENTE"), QStringLiteral("FECASENTAD")},
                                 {proveedor.toLongLong(), QDateTime(QDate(2024, 3, 1), QTime(0, 0))});
    const QString lpc = linea(pc, {QStringLiteral("MATID"), QStringLiteral("BODID"), QStringLiteral("CANMAT"),
                                   QStringLiteral("REMTOTFAC")},
                              {matid.toLongLong(), 1, 5.0, 5.0});
    forma.cajas[QStringLiteral("Ednroped")] = QStringLiteral("PC0100000008");
    dialogs().clear();
    EXPECT_FALSE(nuevaLinea(1.0, 5));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning,
                                       QStringLiteral("Artículo en el Pedido No. PC0100000008 no tiene saldo pendiente a facturar")));
    DatosC().BDActual.execute(QStringLiteral("UPDATE DEKARDEX SET REMTOTFAC = 2 WHERE DEKARDEXID = ?"), {lpc.toLongLong()});
    dialogs().clear();
    EXPECT_FALSE(nuevaLinea(4.0, 5));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("La cantidad del artículo excede el saldo pendiente del "
                                                                     "Pedido. La máxima cantidad permitida es 3.00")));
    // A latest return date before the remission.
    forma.cajas[QStringLiteral("DBFecMaxDevRE")] = QStringLiteral("19/03/2024");
    dialogs().clear();
    EXPECT_FALSE(nuevaLinea(3.0, 5));
    EXPECT_TRUE(dialogs().shownExactly(
        Kind::Warning, QStringLiteral("La Fecha de Maxima de Devolución debe ser mayor que la Fecha de la Remisión.")));
    // The same date passes; unit value 0 passes; VAT carried as expense: 2 at 119 with 19% gives 38.00.
    forma.cajas[QStringLiteral("DBFecMaxDevRE")] = QStringLiteral("20/03/2024");
    QVariant iva19 = valor(QStringLiteral("SELECT MIN(TIPOIVAID) FROM TIPOIVA WHERE PORCIVA = 19"));
    if (iva19.isNull())
        iva19 = testsupport::insertar(QStringLiteral("TIPOIVA"), QStringLiteral("TIPOIVAID"),
                                      {QStringLiteral("CODIGO"), QStringLiteral("PORCIVA")}, {QStringLiteral("I9"), 19.0});
    DatosC().BDActual.execute(QStringLiteral("UPDATE MATERIAL SET IVAMAYOR = 'S', TIPOIVAID = ? WHERE MATID = ?"),
                              {iva19.toLongLong(), matid.toLongLong()});
    dialogs().clear();
    EXPECT_TRUE(nuevaLinea(2.0, 119));
    EXPECT_TRUE(dialogs().noMessages());
    const QString l = DatosF().TDRemEntrada.field(QStringLiteral("DEKARDEXID")).asString();
    EXPECT_EQ(valor(QStringLiteral("SELECT PEDIDOID FROM DEKARDEXSELF WHERE DEKARDEXID = :P0"), {l.toLongLong()}).toString(), lpc);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT IVAGASTO FROM DEKARDEXSELF WHERE DEKARDEXID = :P0"), {l.toLongLong()}).toDouble(), 38);
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Artículo RA1 en Remisión de Entrada No. 0100000050")), 1);
    forma.cajas[QStringLiteral("Ednroped")].clear();
    forma.cajas[QStringLiteral("DBFecMaxDevRE")] = QStringLiteral("  /  /    ");
    DatosC().BDActual.execute(QStringLiteral("UPDATE MATERIAL SET IVAMAYOR = 'N' WHERE MATID = ?"), {matid.toLongLong()});
    EXPECT_TRUE(nuevaLinea(1.0, 0));
    const QString l2 = DatosF().TDRemEntrada.field(QStringLiteral("DEKARDEXID")).asString();
    // No link, no serials, no VAT expense: no companion row.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DEKARDEXSELF WHERE DEKARDEXID = :P0"), {l2.toLongLong()}).toInt(), 0);
    EXPECT_DOUBLE_EQ(kardex(id, QStringLiteral("VRBASE")).toDouble(), 238);

    // An edited line is applied and its changes audited; the remission is then deleted.
    db::DataSet& d = DatosF().TDRemEntrada;
    ASSERT_TRUE(d.locate(QStringLiteral("DEKARDEXID"), l2.toLongLong()));
    d.edit();
    d.field(QStringLiteral("CANLISTA")).setValue(4.0);
    d.field(QStringLiteral("CANMAT")).setValue(4.0);
    d.post();
    EXPECT_EQ(auditorias(QStringLiteral("Editar Artículo RA1 en Remisión de Entrada No.0100000050")), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Cambia Cantidad de la Remisión de Entrada de 1 a 4")), 1);
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Remisión de Entrada"));
    EXPECT_THROW(DatosF().TRemEntrada.remove(), db::Abort);
    EXPECT_FALSE(kardex(id, QStringLiteral("KARDEXID")).isValid());
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Remisión de Entrada No. 0100000050")), 1);
}

// Serial items need as many serials as units, none longer than 40 characters, line breaks dropped.
TEST_F(RemEntrada, SerialsAreCountedAfterTheirLineBreaksGo)
{
    articulo(QStringLiteral("RS1"), {QStringLiteral("TIPSERIAL")}, {QStringLiteral("S")});
    cargar("GPRECIOSLOTE", QStringLiteral("S"));
    ASSERT_TRUE(nueva(QStringLiteral("00000060"), QDate(2024, 3, 20)));
    teclearLinea(QStringLiteral("RS1"));
    QString memo;
    DatosF().CapturarSeriales = [&memo](const QString&, const QString& titulo) {
        EXPECT_EQ(titulo, QStringLiteral("Seriales Artículo RS1"));
        return memo;
    };
    memo = QStringLiteral("A1,\r\nA2");
    EXPECT_FALSE(nuevaLinea(3.0, 10));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning,
                                       QStringLiteral("La Cantidad de Seriales (2) no es la misma Cantidad del Artículo (3)")));
    memo = QStringLiteral("A1,A2,") + QString(41, QLatin1Char('X'));
    dialogs().clear();
    EXPECT_FALSE(nuevaLinea(3.0, 10));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("La longitud de los seriales no debe ser mayor a 40 "
                                                                     "caracteres.\n\nHay 1 Serial(es) mayor(es) a 40 caracteres")));
    memo = QStringLiteral("A1,\nA2,A3");
    dialogs().clear();
    EXPECT_TRUE(nuevaLinea(3.0, 10));
    const QString l = DatosF().TDRemEntrada.field(QStringLiteral("DEKARDEXID")).asString();
    EXPECT_EQ(valor(QStringLiteral("SELECT SERIALES FROM DEKARDEXSELF WHERE DEKARDEXID = :P0"), {l.toLongLong()}).toString(),
              QStringLiteral("A1,A2,A3"));
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Lote/Serial A1,A2,A3 del Artículo RS1 en Remisión de Entrada No. 0100000060")), 1);
    DatosF().CapturarSeriales = nullptr;
}
