#include "sales/U_DatosF_PruebaComun.h"
#include "sales/U_DatosF_SerialesLinea.h"
#include "sales/U_DialogosVentas.h"

#include "db/Error.h"

using dialogs::Kind;
using testsupport::auditorias;
using testsupport::FormaPrueba;
using testsupport::valor;

namespace {

class SerialesNotaGuionados : public sales::DialogosLotes {
public:
    ResultadoLote Lote(const PedidoLote&) override { return {}; }
    ResultadoTallaColor TallaColor(const PedidoTallaColor&) override { return {}; }
    void Seriales(const QString&, const QString&, const QString&, const QString&) override {}
    SalidaSerialesArt SerialesArt(const EntradaSerialesArt& e) override
    {
        pedidos << e.Titulo;
        return {respuesta, true};
    }
    QString respuesta;
    QStringList pedidos;
};

} // namespace

class NotasInv : public PruebaDatosF {
protected:
    void SetUp() override
    {
        PruebaDatosF::SetUp();
        GlobalC().AnoFiscal = 2024;
        db::Database& bd = DatosC().BDActual;
        bd.execute(QStringLiteral("UPDATE OR INSERT INTO PREFIJO (CODPREFIJO) VALUES ('01') MATCHING (CODPREFIJO)"));
        proveedor = valor(QStringLiteral("SELECT TERID FROM TERCEROS WHERE NIT = '900123456'")).toString();
        dialogos = std::make_shared<SerialesNotaGuionados>();
        sales::InstalarDialogosLotes(dialogos);
        db::DataSet& ds = DatosF().TNotasInv;
        ds.setCommandText(QStringLiteral("SELECT * FROM KARDEX WHERE CODCOMP = 'NI'"));
        ds.open();
        DatosF().TDNotasInv.open();
    }
    void TearDown() override
    {
        sales::InstalarDialogosLotes(nullptr);
        if (hasDatosF()) {
            DatosF().TDNotasInv.close();
            DatosF().TNotasInv.close();
        }
        PruebaDatosF::TearDown();
    }
    // A new note typed with that number and date; true when it was written.
    bool nueva(const QString& numero, const QDate& fecha, const QString& factura = QString(), double porcentaje = 0)
    {
        db::DataSet& ds = DatosF().TNotasInv;
        ds.append();
        forma.cajas[QStringLiteral("EdCodPrefijo")] = QStringLiteral("01");
        forma.cajas[QStringLiteral("EdNitTer")] = QStringLiteral("900123456");
        forma.cajas[QStringLiteral("EdNrofactura")] = factura;
        ds.field(QStringLiteral("CODPREFIJO")).setValue(QStringLiteral("01"));
        ds.field(QStringLiteral("NUMERO")).setValue(numero);
        ds.field(QStringLiteral("FECHA")).setValue(QDateTime(fecha, QTime(0, 0)));
        if (porcentaje)
            ds.field(QStringLiteral("PORPORPAG")).setValue(porcentaje);
        EXPECT_THROW(ds.post(), db::Abort);
        GlobalC().NoEditar = false;
        const bool escrita =
            valor(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CODCOMP = 'NI' AND NUMERO = :P0"), {numero}).toInt() == 1 &&
            ds.state() == db::DataSetState::Browse;
        if (ds.state() != db::DataSetState::Browse)
            ds.cancel();
        return escrita;
    }
    QString notaId(const QString& numero)
    {
        return valor(QStringLiteral("SELECT KARDEXID FROM KARDEX WHERE CODCOMP = 'NI' AND NUMERO = :P0"), {numero}).toString();
    }
    // A line typed on the current note; true when it was written.
    bool nuevaLinea(const QString& codigo, const QString& bodega, double cantidad, double costo)
    {
        db::DataSet& d = DatosF().TDNotasInv;
        const int antes = d.recordCount();
        d.append();
        forma.cajas[QStringLiteral("EdArticulo")] = codigo;
        forma.cajas[QStringLiteral("EdBodega")] = bodega;
        d.field(QStringLiteral("CANMAT")).setValue(cantidad);
        d.field(QStringLiteral("CANLISTA")).setValue(cantidad);
        d.field(QStringLiteral("PARCOSTO")).setValue(costo);
        EXPECT_THROW(d.post(), db::Abort);
        if (d.state() != db::DataSetState::Browse) {
            d.cancel();
            return false;
        }
        return d.recordCount() == antes + 1;
    }
    // A posted purchase of the supplier; returns its KARDEXID.
    QString compra(const QString& numero)
    {
        return documento(QStringLiteral("FC"), QStringLiteral("01"), numero,
                         {QStringLiteral("CLIENTE"), QStringLiteral("FECASENTAD")},
                         {proveedor.toLongLong(), QDateTime(QDate(2024, 3, 15), QTime(0, 0))});
    }
    FormaPrueba forma{QStringLiteral("TNotasInv")};
    QString proveedor;
    std::shared_ptr<SerialesNotaGuionados> dialogos;
};

TEST_F(NotasInv, PeriodAndNumbering)
{
    const struct {
        const char* caso;
        const char* periodo;
        QDate fecha;
        const char* guardado;  // PERIODO kept, nullptr when refused
        const char* rechazo;
    } casos[] = {
        {"otro mes", "03", QDate(2024, 4, 2), nullptr, "Fecha no Corresponde al Periodo Actual"},
        {"mes actual", "03", QDate(2024, 3, 2), "03", nullptr},
        {"apertura en enero", "00", QDate(2024, 1, 2), "00", nullptr},
        {"cierre en diciembre", "13", QDate(2024, 12, 2), "13", nullptr},
        {"otro año", "03", QDate(2023, 3, 2), nullptr, "Fecha no Corresponde al Año Fiscal de la Empresa"},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs().clear();
        GlobalC().PeriodoActual = QString::fromLatin1(c.periodo);
        const QString numero = QStringLiteral("0000010") + QString::number(++n);
        const bool escrita = nueva(numero, c.fecha);
        if (c.rechazo) {
            EXPECT_FALSE(escrita);
            EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.rechazo)));
            EXPECT_EQ(forma.focos.last(), QStringLiteral("DBFecha"));
        } else {
            ASSERT_TRUE(escrita);
            EXPECT_EQ(kardex(notaId(numero), QStringLiteral("PERIODO")).toString(), QString::fromLatin1(c.guardado));
        }
    }
    GlobalC().PeriodoActual = QStringLiteral("03");
    // A typed number past the counter moves it; an older one leaves it; a repeated one writes nothing.
    DatosC().BDActual.execute(QStringLiteral("UPDATE OR INSERT INTO CONSECUTIVO (SUCID, CODCOMP, CODPREFIJO, CONSECUTIVO) "
                                             "VALUES (1, 'NI', '01', '00000200') MATCHING (SUCID, CODCOMP, CODPREFIJO)"));
    auto consecutivo = [] {
        return valor(QStringLiteral("SELECT CONSECUTIVO FROM CONSECUTIVO WHERE CODCOMP = 'NI' AND CODPREFIJO = '01'")).toString();
    };
    ASSERT_TRUE(nueva(QStringLiteral("00000500"), QDate(2024, 3, 9)));
    EXPECT_EQ(consecutivo(), QStringLiteral("00000500"));
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Nota Inv. No. 0100000500")), 1);
    ASSERT_TRUE(nueva(QStringLiteral("00000300"), QDate(2024, 3, 9)));
    EXPECT_EQ(consecutivo(), QStringLiteral("00000500"));
    dialogs().clear();
    EXPECT_FALSE(nueva(QStringLiteral("00000500"), QDate(2024, 3, 9)));
    EXPECT_EQ(consecutivo(), QStringLiteral("00000500"));
    EXPECT_FALSE(DatosC().BDActual.inTransaction());
    // Unknown third party and unknown purchase.
    dialogs().clear();
    db::DataSet& ds = DatosF().TNotasInv;
    ds.append();
    forma.cajas[QStringLiteral("EdNitTer")] = QStringLiteral("NADIE");
    ds.field(QStringLiteral("CODPREFIJO")).setValue(QStringLiteral("01"));
    ds.field(QStringLiteral("NUMERO")).setValue(QStringLiteral("00000600"));
    ds.field(QStringLiteral("FECHA")).setValue(QDateTime(QDate(2024, 3, 9), QTime(0, 0)));
    EXPECT_THROW(ds.post(), db::Abort);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Tercero No. NADIE no existe")));
    ds.cancel();
    EXPECT_FALSE(nueva(QStringLiteral("00000601"), QDate(2024, 3, 9), QStringLiteral("01X")));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Factura de Compra no Existe")));
}

TEST_F(NotasInv, DiscountLandsOnWhatIsLeftInStock)
{
    const struct {
        double descuento, comprado, existencia, ajuste;
    } casos[] = {{100, 10, 4, 40}, {100, 10, 0, 0}, {100, 10, 12, 100}, {100, 10, 10, 100}, {100, 3, 1, 33.33}};
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(TDatosF::AjusteDctoCondicionado(c.descuento, c.comprado, c.existencia), c.ajuste)
            << c.comprado << " " << c.existencia;
}

// A purchase of 10 units with 4 left in stock: the note carries 40 % of the discount as cost.
TEST_F(NotasInv, ConditionedDiscountCopiesThePurchase)
{
    const QString a = articulo(QStringLiteral("DCA"));
    const QString b1 = bodega(QStringLiteral("B1"));
    const QString fc = compra(QStringLiteral("00000777"));
    const QString l = linea(fc, {QStringLiteral("MATID"), QStringLiteral("BODID"), QStringLiteral("CANMAT"),
                                 QStringLiteral("CANLISTA"), QStringLiteral("PRECIOBASE")},
                            {a.toLongLong(), b1.toLongLong(), 10.0, 10.0, 100.0});
    testsupport::insertar(QStringLiteral("DEKARDEXSELF"), QStringLiteral("DEKARDEXID"),
                          {QStringLiteral("DEKARDEXID"), QStringLiteral("SERIALES")}, {l.toLongLong(), QStringLiteral("L-7")});
    const QString fv = documento(QStringLiteral("FV"), QStringLiteral("01"), QStringLiteral("00000001"),
                                 {QStringLiteral("FECASENTAD")}, {QDateTime(QDate(2024, 3, 16), QTime(0, 0))});
    linea(fv, {QStringLiteral("MATID"), QStringLiteral("BODID"), QStringLiteral("CANMAT")}, {a.toLongLong(), b1.toLongLong(), 6.0});

    ASSERT_TRUE(nueva(QStringLiteral("00000010"), QDate(2024, 3, 20), QStringLiteral("0100000777"), 10));
    const QString ni = notaId(QStringLiteral("00000010"));
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT PARCOSTO FROM DEKARDEX WHERE KARDEXID = :P0"), {ni.toLongLong()}).toDouble(), -40);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT PRECIOTASA FROM DEKARDEX WHERE KARDEXID = :P0"), {ni.toLongLong()}).toDouble(), -100);
    EXPECT_DOUBLE_EQ(kardex(ni, QStringLiteral("TOTAL")).toDouble(), -40);
    EXPECT_EQ(valor(QStringLiteral("SELECT FACTID FROM KARDEXSELF WHERE KARDEXID = :P0"), {ni.toLongLong()}).toString(), fc);
    EXPECT_EQ(valor(QStringLiteral("SELECT S.SERIALES FROM DEKARDEXSELF S JOIN DEKARDEX D ON D.DEKARDEXID = S.DEKARDEXID "
                                   "WHERE D.KARDEXID = :P0"),
                    {ni.toLongLong()})
                  .toString(),
              QStringLiteral("L-7"));
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Artículos automaticamente de la FC en la Nota de Inventario No. 0100000010")), 1);
    // A purchase of another supplier is refused.
    dialogs().clear();
    DatosC().BDActual.execute(QStringLiteral("UPDATE KARDEX SET CLIENTE = 1 WHERE KARDEXID = ?"), {fc.toLongLong()});
    EXPECT_FALSE(nueva(QStringLiteral("00000011"), QDate(2024, 3, 20), QStringLiteral("0100000777"), 10));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Factura no pertenece al Proveedor")));
}

// A line refused by the database part-way leaves no copied line and no link behind.
TEST_F(NotasInv, AFailedCopyLeavesNothing)
{
    const QString a = articulo(QStringLiteral("DCA"));
    const QString malo = articulo(QStringLiteral("DCB"));
    const QString b1 = bodega(QStringLiteral("B1"));
    const QString fc = compra(QStringLiteral("00000778"));
    for (const QString& m : {a, malo, a})
        linea(fc, {QStringLiteral("MATID"), QStringLiteral("BODID"), QStringLiteral("CANMAT"), QStringLiteral("CANLISTA"),
                   QStringLiteral("PRECIOBASE")},
              {m.toLongLong(), b1.toLongLong(), 2.0, 2.0, 50.0});
    db::Database& bd = DatosC().BDActual;
    bd.execute(QStringLiteral("CREATE TRIGGER PRUEBA_FALLA_NI FOR DEKARDEX BEFORE INSERT AS BEGIN "
                              "IF (NEW.PRIORIDAD = '5' AND NEW.MATID = ") +
               malo + QStringLiteral(") THEN NEW.CANMAT = 1 / 0; END"));
    const bool escrita = nueva(QStringLiteral("00000020"), QDate(2024, 3, 20), QStringLiteral("0100000778"), 10);
    bd.execute(QStringLiteral("DROP TRIGGER PRUEBA_FALLA_NI"));
    ASSERT_TRUE(escrita);  // the note itself stays, empty
    const QString ni = notaId(QStringLiteral("00000020"));
    EXPECT_TRUE(dialogs().shown(Kind::Error, QString()));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX WHERE KARDEXID = :P0"), {ni.toLongLong()}).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM KARDEXSELF WHERE KARDEXID = :P0"), {ni.toLongLong()}).toInt(), 0);
    EXPECT_FALSE(bd.inTransaction());
}

TEST_F(NotasInv, SerialListsOfLines)
{
    // pure checks first
    EXPECT_EQ(docf::LimpiarSeriales(QStringLiteral("A1,\r\nA2\n")), QStringLiteral("A1,A2"));
    EXPECT_EQ(docf::VerificarSeriales(QStringLiteral("A1,A2"), -2, false), QString());
    EXPECT_EQ(docf::VerificarSeriales(QStringLiteral("A1,A2"), 3, false),
              QStringLiteral("La Cantidad de Seriales (2) no es la misma Cantidad del Artículo (3)"));
    EXPECT_EQ(docf::VerificarSeriales(QStringLiteral("A1,A2,A3"), 1, true), QString());
    EXPECT_TRUE(docf::VerificarSeriales(QString(41, QLatin1Char('X')), 1, true).startsWith(
        QStringLiteral("La longitud de los seriales no debe ser mayor a 40 caracteres.")));

    GlobalC().GrabarVariable(QStringLiteral("GPRECIOSLOTE"), QStringLiteral("S"));
    articulo(QStringLiteral("SER1"), {QStringLiteral("TIPSERIAL")}, {QStringLiteral("S")});
    bodega(QStringLiteral("B1"));
    ASSERT_TRUE(nueva(QStringLiteral("00000030"), QDate(2024, 3, 20)));
    const QString ni = notaId(QStringLiteral("00000030"));
    dialogos->respuesta = QStringLiteral("S-1,\r\nS-2");
    ASSERT_TRUE(nuevaLinea(QStringLiteral("SER1"), QStringLiteral("B1"), 2, 70));
    EXPECT_EQ(dialogos->pedidos.last(), QStringLiteral("Seriales Artículo SER1"));
    EXPECT_EQ(valor(QStringLiteral("SELECT S.SERIALES FROM DEKARDEXSELF S JOIN DEKARDEX D ON D.DEKARDEXID = S.DEKARDEXID "
                                   "WHERE D.KARDEXID = :P0"),
                    {ni.toLongLong()})
                  .toString(),
              QStringLiteral("S-1,S-2"));
    EXPECT_DOUBLE_EQ(kardex(ni, QStringLiteral("TOTAL")).toDouble(), 70);
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Artículo SER1 en Nota Inv. No. 0100000030")), 1);
    // Wrong count, unknown warehouse, warehouse of another branch: nothing written.
    dialogs().clear();
    EXPECT_FALSE(nuevaLinea(QStringLiteral("SER1"), QStringLiteral("B1"), 3, 10));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning,
                                       QStringLiteral("La Cantidad de Seriales (2) no es la misma Cantidad del Artículo (3)")));
    EXPECT_FALSE(nuevaLinea(QStringLiteral("SER1"), QStringLiteral("ZZ"), 2, 10));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("La Bodega No. ZZ no existe")));
    const QString otra = bodega(QStringLiteral("B9"));
    DatosC().BDActual.execute(QStringLiteral("UPDATE BODEGA SET SUCID = 99 WHERE BODID = ?"), {otra.toLongLong()});
    EXPECT_FALSE(nuevaLinea(QStringLiteral("SER1"), QStringLiteral("B9"), 2, 10));
    EXPECT_TRUE(dialogs().shown(Kind::Warning, QString()));
    EXPECT_EQ(forma.focos.last(), QStringLiteral("EdBodega"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX WHERE KARDEXID = :P0"), {ni.toLongLong()}).toInt(), 1);

    // A serial adjustment takes any number of serials, stored whole however long the list.
    ASSERT_TRUE(nueva(QStringLiteral("AJSER001"), QDate(2024, 3, 20)));
    const QString aj = notaId(QStringLiteral("AJSER001"));
    QStringList muchos;
    for (int i = 0; i < 620; ++i)
        muchos << QStringLiteral("SERIAL-%1").arg(i, 33, 10, QLatin1Char('0'));  // 40 characters each
    const QString lista = muchos.join(QLatin1Char(','));
    ASSERT_GT(lista.size(), 25000);
    dialogos->respuesta = lista;
    ASSERT_TRUE(nuevaLinea(QStringLiteral("SER1"), QStringLiteral("B1"), 1, 5));
    EXPECT_EQ(valor(QStringLiteral("SELECT S.SERIALES FROM DEKARDEXSELF S JOIN DEKARDEX D ON D.DEKARDEXID = S.DEKARDEXID "
                                   "WHERE D.KARDEXID = :P0"),
                    {aj.toLongLong()})
                  .toString(),
              lista);
    dialogos->respuesta = QStringLiteral("CORTO,") + QString(41, QLatin1Char('L'));
    dialogs().clear();
    EXPECT_FALSE(nuevaLinea(QStringLiteral("SER1"), QStringLiteral("B1"), 1, 5));
    EXPECT_TRUE(dialogs().shown(Kind::Warning, QString()));
    EXPECT_EQ(forma.focos.last(), QStringLiteral("DBCantidad"));
}

// Create, edit and delete a note through its datasets.
TEST_F(NotasInv, NoteLifecycle)
{
    articulo(QStringLiteral("ART1"));
    bodega(QStringLiteral("B1"));
    ASSERT_TRUE(nueva(QStringLiteral("00000040"), QDate(2024, 3, 20)));
    const QString ni = notaId(QStringLiteral("00000040"));
    ASSERT_TRUE(nuevaLinea(QStringLiteral("ART1"), QStringLiteral("B1"), 5, 100));
    ASSERT_TRUE(nuevaLinea(QStringLiteral("ART1"), QStringLiteral("B1"), -2, -30));
    EXPECT_DOUBLE_EQ(kardex(ni, QStringLiteral("TOTAL")).toDouble(), 70);

    db::DataSet& d = DatosF().TDNotasInv;
    ASSERT_TRUE(d.locate(QStringLiteral("PARCOSTO"), 100.0));
    d.edit();
    d.field(QStringLiteral("PARCOSTO")).setValue(130.0);
    d.post();
    EXPECT_DOUBLE_EQ(kardex(ni, QStringLiteral("TOTAL")).toDouble(), 100);
    EXPECT_EQ(auditorias(QStringLiteral("Editar Artículo ART1 en Nota Inv. No.0100000040")), 1);

    dialogs().answerConfirm(true);
    d.remove();
    EXPECT_DOUBLE_EQ(kardex(ni, QStringLiteral("TOTAL")).toDouble(), -30);
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Artículo ART1 en Nota Inv. No. 0100000040")), 1);

    db::DataSet& ds = DatosF().TNotasInv;
    ds.edit();
    ds.field(QStringLiteral("OBSERV")).setValue(QStringLiteral("AJUSTE"));
    ds.post();
    EXPECT_EQ(kardex(ni, QStringLiteral("OBSERV")).toString(), QStringLiteral("AJUSTE"));
    EXPECT_EQ(auditorias(QStringLiteral("Editar Nota Inv. No. 0100000040")), 1);

    dialogs().answerConfirm(false);
    EXPECT_THROW(ds.remove(), db::Abort);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE KARDEXID = :P0"), {ni.toLongLong()}).toInt(), 1);
    DatosC().BDActual.execute(QStringLiteral("DELETE FROM DEKARDEX WHERE KARDEXID = ?"), {ni.toLongLong()});
    dialogs().answerConfirm(true);
    ds.remove();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE KARDEXID = :P0"), {ni.toLongLong()}).toInt(), 0);
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Nota Inv. No. 0100000040")), 1);
}
